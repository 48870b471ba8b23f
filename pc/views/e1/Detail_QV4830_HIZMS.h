#pragma once
// TDetail_QV4830_HIZMSFrm: one uploaded E1 monitoring or through test record
// of the QV4830 models that watch two E1 lines, read-only: channel A from
// MainResult ("11"), channel B from SlaveResult ("10"). A single-channel
// record of these models uses it with the channel B page hidden. Its rules
// are in e1_monitor_rules.
#include "e1_detail_widgets.h"

#include <QDialog>

class QGroupBox;
class QTabWidget;

class TDetail_QV4830_HIZMSFrm : public QDialog {
    Q_OBJECT

  public:
    explicit TDetail_QV4830_HIZMSFrm(QWidget* owner = nullptr);

    // The sheets of each channel's page control, in order.
    enum Sheet { kErrorSheet, kM2100Sheet, kAlarmSheet, kSignalSheet, kEventSheet };
    // The pages of PageControlResult.
    enum Page { kChannelA, kChannelB };

    void FormShow();
    void ClearValues();
    void ShowRecord();
    void ShowChannel(const QString& mode);
    void ShowChannelPages();
    void ClearMainErrorCells();
    void ClearMainAlarmCells();
    void ClearSlaveErrorCells(const QString& mode);
    void ClearSlaveAlarmCells(const QString& mode);

  public slots:
    void btnreportClick();
    void btnExitClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void retranslateUi();
    void relabelForMachineType();
    void showSettingsPair(const char* lbl, const char* txt, int captionId, const QString& value);
    QLabel* label(const QString& name) const;
    QLabel* label(const char* name) const;

    e1_frame::FrameControls frame_;
    QGroupBox* grpSettings = nullptr;
    QGroupBox* grpResults = nullptr;
    QTabWidget* PageControlResult = nullptr;
    QTabWidget* PageControlMain = nullptr;
    QTabWidget* PageControlSlave = nullptr;
    int machineType_ = 0;
    bool machineTypeRead_ = false;
    bool filled_ = false;
};
