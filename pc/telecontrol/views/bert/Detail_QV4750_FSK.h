#pragma once
// The FSK error-test detail window: the modem channel's settings, the error
// analysis, alarm seconds, received level and the G.821 analysis.
#include "error_test_detail_window.h"

class TDetail_QV4750_FSKFrm : public TErrorTestDetailWindow {
    Q_OBJECT
  public:
    explicit TDetail_QV4750_FSKFrm(QWidget* parent = nullptr);

    QToolButton* btnreport;
    QToolButton* btnExit;
    QToolButton* btnprint;
};
