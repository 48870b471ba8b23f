/*
 * FSK error-test detail window: the shared error-test body with the FSK rows and the level group.
 */
#include "Detail_QV4750_FSK.h"

TDetail_QV4750_FSKFrm::TDetail_QV4750_FSKFrm(QWidget* parent)
    : TErrorTestDetailWindow(true, {"btnreport", "btnExit", "btnprint"}, parent), btnreport(reportButton),
      btnExit(exitButton), btnprint(printButton)
{
    setObjectName(QStringLiteral("Detail_QV4750_FSKFrm"));
}
