/*
 * Declares the password-change dialog: fields for the old, the new and the confirming password,
 * with OK wired to btnOKClick.
 */
#pragma once
// Changes the signed-in user's own password.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmChangePassword : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmChangePassword(QWidget* parent = nullptr);

    QLineEdit* edtOld;
    QLineEdit* edtNew;
    QLineEdit* edtConfirm;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void btnOKClick();
};
