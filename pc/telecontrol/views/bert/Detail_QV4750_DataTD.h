#pragma once
// The data-channel error-test detail window: the channel's settings, the
// error analysis, alarm seconds and the G.821 analysis.
#include "error_test_detail_window.h"

class TDetail_QV4750_DataTDFrm : public TErrorTestDetailWindow {
    Q_OBJECT
  public:
    explicit TDetail_QV4750_DataTDFrm(QWidget* parent = nullptr);

    QToolButton* ToolButton1;
    QToolButton* ToolButton3;
    QToolButton* ToolButton2;
};
