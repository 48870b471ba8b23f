#pragma once
// TDetail_QV4830_HIZFrm: one uploaded E1 monitoring or through test record of
// the QV4810 and QV4820 families (one receive channel), read-only, from the
// current-record view. Its rules are in e1_monitor_rules; the result boxes
// are stacked at fixed tops that depend on the frame type.
#include "e1_detail_widgets.h"

#include <QDialog>

class QGroupBox;

class TDetail_QV4830_HIZFrm : public QDialog {
    Q_OBJECT

  public:
    explicit TDetail_QV4830_HIZFrm(QWidget* owner = nullptr);

    void FormShow();
    void ClearValues();
    void ArrangeResults();
    void ShowRecord();
    void ClearErrorCounts();
    void ClearAlarmSheet();

  public slots:
    void btnreportClick();
    void btnExitClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void retranslateUi();
    QLabel* label(const char* name) const;

    e1_frame::FrameControls frame_;
    QGroupBox* grpSettings = nullptr;
    QGroupBox* GroupBox_Result = nullptr;
    QGroupBox* GroupBox_Error = nullptr;
    QGroupBox* GroupBox_M2100 = nullptr;
    QGroupBox* GroupBox_Warn = nullptr;
    QGroupBox* GroupBox_Signal = nullptr;
    QGroupBox* GroupBox_Event = nullptr;
    bool filled_ = false;
};
