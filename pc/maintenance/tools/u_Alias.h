#pragma once
// "配置指标别名": the display names of the eleven VF-channel test items,
// edited here, kept in basic.ini and read from or written into the instrument.
#include "u_item_exchange.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrm_Alias : public QDialog, public TItemHost {
    Q_OBJECT
  public:
    explicit TFrm_Alias(QWidget* parent = nullptr);
    ~TFrm_Alias() override;

    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    // edt_TERM_0_CN .. edt_TERM_10_CN, edt_TERM_0_EN .. edt_TERM_10_EN.
    std::array<QLineEdit*, kAliasCount> Edits{};
    std::array<QLabel*, kAliasCount> Labels{};
    QPushButton* btnread;
    QPushButton* btnsyn;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    TAliasExchange Exchange;

    void btnreadClick();
    void btnsynClick();
    void btnOKClick();
    void btnCancelClick();
    void SetAliasButtons(bool on);

    // TItemHost
    QString EditText(int index) const override;
    void SetEditText(int index, const QString& text) override;
    void ShowMessage(const QString& text, const QString& caption, unsigned flags) override;
    void SetButtons(bool on) override { SetAliasButtons(on); }
    void SetProgress(int percent) override;
    void SetBusyCursor(bool busy) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

  private:
    void Start(TAliasExchange::Mode mode);
    void FormClose();
    bool closed_ = false;
};
