#pragma once
// TDetail_QV4720_LineparmFrm: one uploaded QV4720 (ADSL2+) line-parameter
// test, read-only, from TPublicInfo and TStr_4720_result: the settings, the
// alarm limits the instrument applied and the ten measured values, each with
// its verdict as an icon and a colour. The rules are in adsl_detail_rules.
#include "adsl_detail_frame.h"

#include <QDialog>

class QGroupBox;
class QLabel;

class TDetail_QV4720_LineparmFrm : public QDialog {
    Q_OBJECT

  public:
    // The window belongs to the application, not to the window that opens it.
    explicit TDetail_QV4720_LineparmFrm(QWidget* owner = nullptr);

    static constexpr int kClientWidth = 620;
    static constexpr int kClientHeight = 640;

    void FormShow();
    void ClearTexts();
    void ShowData();

    // The il_result index an icon label shows (-1 for none).
    static int iconOf(const QLabel* image);

    adsl_detail::FrameControls frame;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void retranslateUi();

    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    std::array<QPixmap, 3> il_result;
    bool shown_ = false;
};
