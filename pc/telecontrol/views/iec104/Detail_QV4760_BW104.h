#pragma once
// The IEC 104 message-monitoring detail window: the record's Ethernet
// settings and the captured frames of both stations with their verdicts.
#include "iec104_detail_window.h"

class TDetail_QV4760_BW104Frm : public TIec104DetailWindow {
    Q_OBJECT
  public:
    explicit TDetail_QV4760_BW104Frm(QWidget* parent = nullptr);

    QToolButton* ToolButton4;
    QToolButton* btnsave;
    QToolButton* btnpringbaoweng;
    QToolButton* ToolButton5;
    QToolButton* btncopy;
    QTextEdit* edtbaoweng;

    void ClearCounts();
    void ShowRecord() override;

  public slots:
    void ToolButton4Click();
    void btnsaveClick();
    void btnpringbaowengClick();
    void ToolButton5Click();
    void btncopyClick();

  protected:
    void clearView() override { ClearCounts(); }
};
