#pragma once
// The IEC 104 master-station simulation detail window: the record's settings
// with the command it sent, and the frames exchanged with their verdicts.
#include "iec104_detail_window.h"

class TDetail_QV4760_FZ104Frm : public TIec104DetailWindow {
    Q_OBJECT
  public:
    explicit TDetail_QV4760_FZ104Frm(QWidget* parent = nullptr);

    QToolButton* ToolButton7;
    QToolButton* btnzzz;
    QToolButton* ToolButton14;
    QToolButton* ToolButton16;
    QToolButton* ToolButton10;
    QTextEdit* edtwwwfsk;
    QMenu* PopupMenu;

    void ResetCaptions();
    void ShowRecord() override;

  public slots:
    void ToolButton7Click();
    void btnzzzClick();
    void ToolButton14Click();
    void ToolButton16Click();
    void ToolButton10Click();

  protected:
    void clearView() override { ResetCaptions(); }
};
