#pragma once
// TDetail_QV4830_JITTERFrm: one uploaded E1 jitter test record, read-only,
// from the current-record view. Its rules are in e1_quality_rules.
#include "e1_detail_widgets.h"

#include <QDialog>

class QGroupBox;
class QTabWidget;
class QTableWidget;
class TDataListView;

class TDetail_QV4830_JITTERFrm : public QDialog {
    Q_OBJECT

  public:
    explicit TDetail_QV4830_JITTERFrm(QWidget* owner = nullptr);

    // The sheets of PageControl, in order.
    enum Sheet { kJitterSheet, kBasicSheet, kSignalSheet };

    void FormShow();
    void ClearValues();
    void ShowRecord();
    void ClearSlotCells();
    void ClearResultList();
    void ShowJitterList();
    void ShowSlotGrid();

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
    int machineType();
    // Puts the generator pairs where the idle-word and statistics pairs sit.
    void UseNewModelLayout();

    e1_frame::FrameControls frame_;
    QTabWidget* PageControl = nullptr;
    TDataListView* DLVResult = nullptr;
    QTableWidget* slotGrid = nullptr;
    QGroupBox* grpSettings = nullptr;
    QGroupBox* grpResults = nullptr;
    QGridLayout* settingsGrid_ = nullptr;
    int machineType_ = 0;
    bool newLayout_ = false;
    bool filled_ = false;
};
