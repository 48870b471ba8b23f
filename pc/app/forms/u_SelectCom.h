#pragma once
// Asked before connecting: network ("NET", with the instrument's address) or
// USB. The caller reads rg_ConnectType's index and the address text.
#include <QDialog>

class QLabel;
class QPushButton;
class TIPEdit;
class TRadioGroup;

class TFrm_Sel_Com : public QDialog {
    Q_OBJECT
  public:
    explicit TFrm_Sel_Com(QWidget* owner = nullptr);
    ~TFrm_Sel_Com() override;

    enum { NetIndex = 0, UsbIndex = 1 };

    TRadioGroup* rg_ConnectType;
    QLabel* lbl_IP;
    TIPEdit* ipdt_testIP;
    QPushButton* btnOK;

    // Shows the address only for the network link and fits the window to it.
    void rg_ConnectTypeClick();
    // Sets the captions in the current UI language (again after a language change).
    void retranslateUi();

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// The window made at start-up (null before and after).
extern TFrm_Sel_Com* Frm_Sel_Com;
