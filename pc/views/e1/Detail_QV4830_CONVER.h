#pragma once
// TDetail_QV4830_CONVERFrm: one uploaded interface-converter ("Mux & Demux")
// record, read-only, from the current-record view. The converter type
// decides the sixteen settings positions, the basic-analysis page, the tabs
// and the alarm cells.
#include "e1_detail_widgets.h"

#include <QDialog>

class QGroupBox;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

class TDetail_QV4830_CONVERFrm : public QDialog {
    Q_OBJECT

  public:
    explicit TDetail_QV4830_CONVERFrm(QWidget* owner = nullptr);

    // Tab sheets of the results, in order; pages of the basic-analysis notebook.
    enum Sheet { kBasicSheet, kG821Sheet, kG826Sheet, kM2100Sheet, kAlarmSheet, kSignalSheet, kEventSheet };
    enum BasicPage { kTerminalPage, kDataPage };

    void FormShow();
    void ClearValues();
    void ShowRecord();
    void ClearSettingCells();
    void ShowSlotGrid();
    void ShowSettings();
    void ClearBasicSheet();
    void ClearAlarmSheet();
    void ClearSignalSheet();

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
    void placePosition(int index, int valueX);

    e1_frame::FrameControls frame_;
    QGroupBox* grpSettings = nullptr;
    QGroupBox* grpResults = nullptr;
    QTableWidget* slotGrid = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QStackedWidget* NotebookBasic = nullptr;
    int machineType_ = 0;
    bool filled_ = false;
};
