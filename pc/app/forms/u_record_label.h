#pragma once
// The label window of the record browser: edits the label of one record.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TRecordLabelfrm : public QDialog {
    Q_OBJECT
  public:
    explicit TRecordLabelfrm(QWidget* parent = nullptr);

    void FormShow();
    void btnSaveClick();
    void btnCancelClick();

    // Record number, set by the caller before showing.
    QLineEdit* cmbBianh_N;
    QLineEdit* edtRecordLabel;
    QPushButton* btnSave;
    QPushButton* btnCancel;

    // Read by the caller after the window closed: 1 nothing saved, 0 saved;
    // when saved, the label as stored.
    int Cancel = 1;
    QString SavedLabel;

  protected:
    void showEvent(QShowEvent* event) override;
};
