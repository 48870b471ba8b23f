#pragma once
// The master-station simulation detail window of the QV4750 family: the
// record's settings (the command among them), its stored frame statistics with
// lost frames, and the capture rendered as the master's commands and the
// outstation's replies with verdicts and coloured markers.
#include "capture_detail_window.h"

class TDetail_QV4750_FZFrm : public TCaptureDetailWindow {
    Q_OBJECT
  public:
    explicit TDetail_QV4750_FZFrm(QWidget* parent = nullptr);

    QToolButton* ToolButton7;
    QToolButton* btnzzz;
    QToolButton* ToolButton14;
    QToolButton* ToolButton16;
    QGroupBox* GroupBox13;
    QGroupBox* gbxBWLR;
    QTextEdit* edtwwwfsk;
    QMenu* PopupMenu2;
    QLabel* lblr_lost_msgs;
    QLabel* lblr_msg_lost_rate;

    void FormShow() override;
    void ResetView();
    void ClearStatistics();
    void InitialHeight();
    void ShowRecord();

  public slots:
    void ToolButton7Click();
    void btnzzzClick();
    void ToolButton14Click();
    void ToolButton10Click();
    void MenuItem3Click();
    void btnExitClick();
};
