#pragma once
// The message-monitoring detail window of the QV4750 family: the record's
// settings, its frame statistics (recounted for records the live console
// saved) and the capture rendered as frames with verdicts and coloured markers.
#include "capture_detail_window.h"

class TDetail_QV4750_BWFrm : public TCaptureDetailWindow {
    Q_OBJECT
  public:
    explicit TDetail_QV4750_BWFrm(QWidget* parent = nullptr);

    QToolButton* ToolButton4;
    QToolButton* btnsave;
    QToolButton* btnpringbaoweng;
    QToolButton* ToolButton5;
    QGroupBox* GroupBox6;
    QGroupBox* gbxbwlr;
    QTextEdit* edtbaoweng;
    QMenu* PopupMenu1;

    void FormShow() override;
    void ResetView();
    void ClearInvalidCount();
    void InitialHeight();
    void ShowRecord();

  public slots:
    void btnreportClick();
    void btnsaveClick();
    void btnpringbaowengClick();
    void btncopyClick();
    void N2Click();
    void btnExitClick();

  private:
    void showStatistics();
};
