#pragma once
// TDetail_QV4830_G703Frm: one uploaded G.703 co-directional 64 kbit/s BER
// test record, read-only, from the current-record view. Results are stacked
// group boxes; the window keeps its design size.
#include "e1_detail_widgets.h"

#include <QDialog>

class QGroupBox;

class TDetail_QV4830_G703Frm : public QDialog {
    Q_OBJECT

  public:
    explicit TDetail_QV4830_G703Frm(QWidget* owner = nullptr);

    void FormShow();
    void ClearValues();
    void ShowRecord();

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
    QGroupBox* grpSignal = nullptr;
    QGroupBox* grpEvent = nullptr;
    bool filled_ = false;
};
