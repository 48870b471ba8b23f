#pragma once
// The login window, and the sign-in asked before the instrument settings and
// the user manager open.
#include "sign_in.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TLoginFrm : public QDialog {
    Q_OBJECT
  public:
    explicit TLoginFrm(QWidget* owner = nullptr);

    QLineEdit* edtUser;
    QLineEdit* edtPassword;
    QPushButton* btnLogin;
    QPushButton* btnCancel;
    // True after a successful login.
    bool OK = false;

    void btnLoginClick();
    // Whatever the outcome, the typed user name becomes LastLogin.
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TLoginAttempts attempts_;
};

// The sign-in rule: the automatic sign-in when AutoLogin is on and the token
// matches, otherwise the login window. True when someone is signed in.
bool SignInForTarget(QWidget* owner);
// Signs in and then shows the user manager, its "自动登陆" box set from AutoLogin.
void ShowUserManager(QWidget* owner);
