#pragma once
// TDetail_QV4830_TERMINALFrm: one uploaded E1 termination test record of the
// QV4810, QV4820 or QV4830 families, read-only, from the current-record view.
// The rules it applies are in e1_detail_frame; this class holds the controls.
#include "e1_detail_widgets.h"

#include <QDialog>

class QGroupBox;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

class TDetail_QV4830_TERMINALFrm : public QDialog {
    Q_OBJECT

  public:
    explicit TDetail_QV4830_TERMINALFrm(QWidget* owner = nullptr);

    // The sheets of PageControl1, in order.
    enum Sheet { kBasicSheet, kG821Sheet, kG826Sheet, kM2100Sheet, kAlarmSheet, kSignalSheet, kEventSheet };

    void FormShow();
    void ClearValues();
    void ShowRecord();
    void ClearBasicSheet();
    void ClearFrameAlarmCells();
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

    e1_frame::FrameControls frame_;
    QTabWidget* PageControl1 = nullptr;
    QStackedWidget* Notebook1 = nullptr;
    QTableWidget* slotGrid = nullptr;
    QGroupBox* grpSettings = nullptr;
    QGroupBox* grpResults = nullptr;
    bool filled_ = false;
};
