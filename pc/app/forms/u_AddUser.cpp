/*
 * Dialog that collects a new user's name, password and confirmation and hands them to the
 * program's user store. The OK click first asks AddUserRefusal for a refusal text, and if there is
 * one it shows it and leaves the dialog open. Otherwise it calls AddUser on behalf of CurrentUser.
 * A thrown exception, or the Exists result, is shown and also keeps the dialog open; NotAllowed
 * rejects it, and Added informs and accepts.
 */
#include "u_AddUser.h"

#include "user_boxes.h"
#include "user_store.h"

#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>

TfrmAddUser::TfrmAddUser(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("创建用户"));
    edtUser = new QLineEdit(this);
    // The name is capped at kUserFieldLength characters, the same limit the login window puts on
    // its user field.
    edtUser->setMaxLength(kUserFieldLength);
    edtPassword = NewPasswordEdit(this);
    edtConfirm = NewPasswordEdit(this);
    btnOK = new QPushButton(tr("确定(&O)"), this);
    btnCancel = new QPushButton(tr("取消(&C)"), this);
    connect(btnOK, &QPushButton::clicked, this, &TfrmAddUser::btnOKClick);
    LayOutUserForm(this,
                   {{tr("用户名:"), edtUser}, {tr("密码:"), edtPassword}, {tr("确认密码:"), edtConfirm}},
                   btnOK, btnCancel);
}

void TfrmAddUser::btnOKClick()
{
    const QString refusal = AddUserRefusal(edtUser->text(), edtPassword->text(), edtConfirm->text());
    if (!refusal.isEmpty()) {
        UserError(refusal);
        return;
    }
    TUserStore::AddResult result;
    try {
        // Only reached after the local checks pass, so the store sees no input that AddUserRefusal
        // refused.
        result = TUserStore::Program().AddUser(CurrentUser, edtUser->text(), edtPassword->text());
    } catch (const std::exception& e) {
        UserError(QString::fromStdString(e.what()));
        return;
    }
    switch (result) {
    case TUserStore::AddResult::Exists:
        UserError(tr("Имя пользователя доступно, ввести его!"));
        return;
    case TUserStore::AddResult::NotAllowed:
        reject();
        return;
    case TUserStore::AddResult::Added:
        UserInformation(tr("Пользователь добавлен!"));
        accept();
        return;
    }
}
