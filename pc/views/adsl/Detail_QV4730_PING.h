#pragma once
// TDetail_QV4730_PINGFrm: one uploaded QV4730 ping test over the LAN or the
// WAN side of the modem, read-only, from the current-record view: the
// settings, one notebook page of the ping's own settings (PPPoE, bridge, MER,
// IPoA or LAN) and the message counts. The rules are in adsl_detail_rules.
#include "adsl_detail_frame.h"

#include <QDialog>

class QGroupBox;
class QStackedWidget;

class TDetail_QV4730_PINGFrm : public QDialog {
    Q_OBJECT

  public:
    explicit TDetail_QV4730_PINGFrm(QWidget* owner = nullptr);

    static constexpr int kClientWidth = 600;
    static constexpr int kClientHeight = 420;

    void FormShow();
    void ClearTexts();
    void ShowData();

    adsl_detail::FrameControls frame;
    QStackedWidget* Notebook1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void retranslateUi();

    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    bool shown_ = false;
};
