/*
 * Login window and the two entry points that rely on it. TLoginFrm pre-fills the last login name,
 * falling back to Admin, and moves focus to the password once shown. Each click is handed to its
 * TLoginAttempts member together with the built-in account and the store factory. OK records
 * success, and every close saves the typed name. SignInForTarget tries the automatic sign-in first
 * and falls back to this window; ShowUserManager opens the user manager only after a sign-in.
 */
#include "u_LoginFrm.h"

#include "u_UserManage.h"
#include "user_boxes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>

TLoginFrm::TLoginFrm(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(tr("登录"));
    edtUser = new QLineEdit(this);
    edtUser->setMaxLength(kUserFieldLength);
    edtPassword = NewPasswordEdit(this);
    btnLogin = new QPushButton(tr("登陆(&L)"), this);
    btnCancel = new QPushButton(tr("取消(&C)"), this);
    connect(btnLogin, &QPushButton::clicked, this, &TLoginFrm::btnLoginClick);
    LayOutUserForm(this, {{tr("用户名:"), edtUser}, {tr("密码:"), edtPassword}}, btnLogin, btnCancel);

    edtUser->setText(TUserSettings().LastLogin(QStringLiteral("Admin")));
}

void TLoginFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // After the window system has activated the window.
    QTimer::singleShot(0, edtPassword, [this] { edtPassword->setFocus(); });
}

void TLoginFrm::btnLoginClick()
{
    using Outcome = TLoginAttempts::Outcome;
    Outcome outcome;
    try {
        TUserSettings settings;
        outcome =
            attempts_.Attempt(edtUser->text(), edtPassword->text(), settings.BuiltIn(), &TUserStore::Program);
    } catch (const std::exception& e) { // the database or the password library failed
        OK = false;
        UserError(QString::fromStdString(e.what()));
        return;
    }
    switch (outcome) {
    case Outcome::SignedIn:
        OK = true;
        accept();
        return;
    case Outcome::Refused:
        OK = false;
        UserError(tr("Имя пользователя или пароль не корректно!"));
        // On a refusal the window stays open with the password selected, so the next typing
        // replaces it.
        edtPassword->setFocus();
        edtPassword->selectAll();
        return;
    // attempts_ is a member, so failures are counted over this window's lifetime; this outcome
    // closes the window with OK false.
    case Outcome::TooManyFailures:
        OK = false;
        UserError(tr("Последовательная ошибка в течение 3 раз, окно будет закрыто!!"));
        reject();
        return;
    }
}

void TLoginFrm::done(int result)
{
    try {
        // A settings failure is only reported; QDialog::done still runs, so the window always
        // closes.
        TUserSettings().setLastLogin(edtUser->text());
    } catch (const std::exception& e) {
        UserError(QString::fromStdString(e.what()));
    }
    QDialog::done(result);
}

bool SignInForTarget(QWidget* owner)
{
    const TUserSettings settings;
    if (settings.AutoLogin()) {
        try {
            TUserStore store = TUserStore::Program();
            // A false return, like an exception, falls through to the login window.
            if (AutoSignIn(settings, store))
                return true;
        } catch (const std::exception& e) {
            // The login window still offers the built-in account.
            UserError(QString::fromStdString(e.what()));
        }
    }
    TLoginFrm login(owner);
    login.exec();
    // The exec code is ignored; only OK tells a sign-in apart from Cancel or the too-many-failures
    // close, which both leave it false.
    return login.OK;
}

void ShowUserManager(QWidget* owner)
{
    if (!SignInForTarget(owner))
        return;
    TUserManageFrm manager(owner);
    // The box is set from the setting before exec; TUserManageFrm::done writes the choice back.
    manager.chk_autoLogin->setChecked(TUserSettings().AutoLogin());
    manager.exec();
}
