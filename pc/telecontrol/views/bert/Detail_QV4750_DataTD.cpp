/*
 * Data-channel error-test detail window: the shared error-test body without the FSK-only rows.
 */
#include "Detail_QV4750_DataTD.h"

TDetail_QV4750_DataTDFrm::TDetail_QV4750_DataTDFrm(QWidget* parent)
    : TErrorTestDetailWindow(false, {"ToolButton1", "ToolButton3", "ToolButton2"}, parent),
      ToolButton1(reportButton), ToolButton3(exitButton), ToolButton2(printButton)
{
    setObjectName(QStringLiteral("Detail_QV4750_DataTDFrm"));
}
