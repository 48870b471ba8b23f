#pragma once
// TDetail_QV4730_LineBERTFrm: one uploaded QV4730 bit-error test over the ADSL
// line, read-only, from the current-record view: the settings and the three
// bit counts.
#include "adsl_detail_frame.h"

#include <QDialog>

class QGroupBox;

class TDetail_QV4730_LineBERTFrm : public QDialog {
    Q_OBJECT

  public:
    explicit TDetail_QV4730_LineBERTFrm(QWidget* owner = nullptr);

    static constexpr int kClientWidth = 600;
    static constexpr int kClientHeight = 320;

    void FormShow();
    void ClearTexts();
    void ShowData();

    adsl_detail::FrameControls frame;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void retranslateUi();

    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    bool shown_ = false;
};
