#pragma once
// Adds a user (name upper-cased, password hashed, no administrator rights).
#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmAddUser : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmAddUser(QWidget* parent = nullptr);

    QLineEdit* edtUser;
    QLineEdit* edtPassword;
    QLineEdit* edtConfirm;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void btnOKClick();
};
