#pragma once
// "设置阻抗": reads and writes the instrument's seven impedance values one at a time.
#include "u_item_exchange.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmSetR : public QDialog, public TItemHost {
    Q_OBJECT
  public:
    explicit TfrmSetR(QWidget* parent = nullptr);
    ~TfrmSetR() override;

    // RadioButton1..7 ("OUT_R0".."OUT_R3", "IN_R0".."IN_R2") and Edit1..7.
    std::array<QRadioButton*, 7> RadioButtons{};
    std::array<QLineEdit*, 7> Edits{};
    QPushButton* btnRead;
    QPushButton* btnWrite;
    TSetRExchange Exchange;

    void btnReadClick();
    void btnWriteClick();

    QString EditText(int index) const override;
    void SetEditText(int index, const QString& text) override;
    void ShowMessage(const QString& text, const QString& caption, unsigned flags) override;

  protected:
    void done(int result) override;
};
