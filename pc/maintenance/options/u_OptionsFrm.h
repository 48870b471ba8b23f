#pragma once
// "仪表设置": the ADSL tester's option set and company text. The values come
// from Parameter.dll at creation, from a stored set or from the instrument,
// and go back to Parameter.dll when the window closes; the field rules are in
// option_rules, the instrument exchange in option_exchange.
#include "option_exchange.h"
#include "option_rules.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class TIPEdit;
class TRadioGroup;

class Tfrm_Options : public QDialog, public TOptionHost {
    Q_OBJECT
  public:
    explicit Tfrm_Options(QWidget* owner = nullptr);
    ~Tfrm_Options() override;

    // Parameter.dll beside the program.
    static QString ParameterFilePath();
    // config.ini [OPTION] ScrambleKey, 4679 when missing.
    static std::uint16_t ScrambleKey();

    void LoadSettingsFile();
    // Copies the controls into IniOptions; with `write` saves Parameter.dll.
    // False (shown) when the file could not be written.
    bool SaveSettingsFile(bool write);
    // Bits: 1 a ticked pair with an empty bound, 2 VPI empty, 4 VCI empty.
    int CheckEmptyFields() const;
    // Mode 1 inserts, mode 2 replaces the row of that name. Throws on a
    // database failure.
    bool StoreOptionSet(int mode, const QString& name);
    // The window's values as the settings file and the block hold them.
    TIniOptionValues ControlValues() const;

    void btn_ReadClick();
    void btn_WriteClick();
    void btnFontLibClick();
    void btnwritedbClick();
    void btnreaddbClick();
    void btn_lookClick();
    void btn_connectionClick();
    void aplctnvntsIdle();
    void upperExit(OptionPair pair);

    // TOptionHost
    void SetControlsEnabled(bool enabled) override;
    OptionParameterBlock ParameterBlock() const override;
    QByteArray CompanyBytes() const override;
    void ShowParameterBlock(const OptionParameterBlock& block) override;
    bool KeepCompanyText(QString* error) override;
    void ShowWaitWindow() override;
    void LinkEnded() override;
    void SaveToDatabase() override;
    int ShowMessage(const QString& text, const QString& caption, unsigned flags) override;

    QString BaseCaption;
    QString OptionSetName;

    QTabWidget* pgc1 = nullptr;
    QWidget* ts_Parm = nullptr;
    QWidget* ts_Area = nullptr;
    std::array<QCheckBox*, kOptionPairCount> Checks{};
    std::array<QLineEdit*, kOptionPairCount> LowerEdits{};
    std::array<QLineEdit*, kOptionPairCount> UpperEdits{};
    TIPEdit* ipdt_lanip = nullptr;
    TIPEdit* ipdt_mask = nullptr;
    TIPEdit* ipdt1 = nullptr;
    TIPEdit* ipdt2 = nullptr;
    TIPEdit* ipdt3 = nullptr;
    QComboBox* cbb_adsl_stand = nullptr;
    QLineEdit* edt_VPI = nullptr;
    QLineEdit* edt_VCI = nullptr;
    TRadioGroup* rg_protocol = nullptr;
    QSpinBox* se_PingCount = nullptr;
    QSpinBox* se_lossCount = nullptr;
    QLineEdit* edt_username = nullptr;
    QLineEdit* edt_password = nullptr;
    QSpinBox* se_id = nullptr;
    QCheckBox* chk_change = nullptr;
    QComboBox* cbb_power_off = nullptr;
    QPushButton* btn_Write = nullptr;
    QPushButton* btn_Read = nullptr;
    QPushButton* btn_Close = nullptr;
    QPushButton* btnreaddb = nullptr;
    QPushButton* btnwritedb = nullptr;
    QPushButton* btn_look = nullptr;
    QPushButton* btn_connection = nullptr;
    QLineEdit* edt_info = nullptr;
    QPushButton* btnFontLib = nullptr;
    QPushButton* btnClose = nullptr;
    TOptionExchange Exchange;

  protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildParameterTab();
    QWidget* buildLinePairs();
    QWidget* buildModem();
    QWidget* buildInstrument();
    QWidget* buildAreaTab();
    void wireRules();
    void lowerChanged(OptionPair pair);
    void boundChanged(OptionPair pair, bool lower);
    void checkClicked(OptionPair pair);
    void setCheck(OptionPair pair, bool on);
    void setBounds(const OptionParameterBlock& block, BoundStyle style);
    void setChecksFrom(const OptionParameterBlock& block);
    void setOtherFields(const OptionParameterBlock& block);
    void rg_protocolClick(int index);
    void se_PingCountChange();
    void se_lossCountChange();
    void ipFieldChange(TIPEdit* sender, int field, int value);
    void ipChange(TIPEdit* sender);
    void ts_AreaShow();
    void tabShown(int index);

    QTimer* idle_ = nullptr;
    bool closed_ = false;
};
