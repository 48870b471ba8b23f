#pragma once
// TDetail_QV4830_DataFrm: one uploaded datacom BER test record, read-only,
// from the current-record view. Results are stacked group boxes; a
// message-text record (asynchronous, pattern code above 8) shows an event
// summary in place of the G.821 figures.
#include "e1_detail_widgets.h"

#include <QDialog>

class QGroupBox;
class QStackedWidget;

class TDetail_QV4830_DataFrm : public QDialog {
    Q_OBJECT

  public:
    explicit TDetail_QV4830_DataFrm(QWidget* owner = nullptr);

    // Pages of the line-settings notebook and of the results notebook.
    enum SetupPage { kSyncSetup, kAsyncSetup };
    enum ResultPage { kAsyncPage, kSyncPage };

    void FormShow();
    void ClearValues();
    void ShowRecord();
    void ClearG821Sheet();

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
    QGroupBox* grpResults = nullptr;
    QGroupBox* grpBasic = nullptr;
    QGroupBox* grpWarn = nullptr;
    QGroupBox* grpG821 = nullptr;
    QGroupBox* grpEventAsync = nullptr;
    QGroupBox* grpEventSync = nullptr;
    QGroupBox* grpSignal = nullptr;
    QStackedWidget* NotebookSetup = nullptr;
    QStackedWidget* NotebookResult = nullptr;
    bool filled_ = false;
};
