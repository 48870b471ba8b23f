#pragma once
// TDetail_QV4710_E1Frm: an E1 bit-error record of the PCM tester (function
// code 8), read-only, from TStr_4710_result and TPublicInfo: the settings with
// the time-slot map, the counts of five error kinds, the G.821 analysis, the
// signal and the warning seconds. Its report reads the setting texts it leaves
// in TShareData. The rules are in vf_channel/pcm_e1_rules; this class holds
// the controls.
#include "u_Detail_template.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QTableWidget;
class QTabWidget;
class QWidget;

class TDetail_QV4710_E1Frm : public TfrmDetailTemplate {
    Q_OBJECT

  public:
    explicit TDetail_QV4710_E1Frm(QWidget* owner = nullptr);

    static constexpr int kClientWidth = 688;
    static constexpr int kClientHeight = 560;
    static constexpr int kSettingsHeight = 236;

    QLabel* label(const char* name) const;

    QGroupBox* grp_setupinfo = nullptr;
    QWidget* pnlslot = nullptr;
    QTableWidget* slotgrid = nullptr;
    QGroupBox* grp_result = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTabWidget* pgc_base = nullptr; // ts_bit, ts_fas, ts_code, ts_crc4, ts_e_bit
    QGridLayout* warningGrid = nullptr;

  protected:
    void ShowData() override;
    void PrepareReport() override;
    void changeEvent(QEvent* event) override;

  private:
    QWidget* buildSettings();
    QWidget* buildResults();
    void retranslateUi();
    void showSettings();
    void showValues();
    void showSlots();
    void showPattern();
    void showFrameLayout();
};
