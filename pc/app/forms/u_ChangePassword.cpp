/*
 * Dialog in which the signed-in user changes their own password; CurrentUser's name is appended to
 * the title. OK first checks the new password against its confirmation with ChangePasswordRefusal,
 * and only the store's ChangePassword verifies the old one. Any result other than Changed is
 * reported as a wrong current password and keeps the dialog open, as does an exception.
 */
#include "u_ChangePassword.h"

#include "user_boxes.h"
#include "user_store.h"

#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>

TfrmChangePassword::TfrmChangePassword(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("修改密码") + QStringLiteral("--") + CurrentUser.User);
    edtOld = NewPasswordEdit(this);
    edtNew = NewPasswordEdit(this);
    edtConfirm = NewPasswordEdit(this);
    btnOK = new QPushButton(tr("确定(&O)"), this);
    btnCancel = new QPushButton(tr("取消(&C)"), this);
    connect(btnOK, &QPushButton::clicked, this, &TfrmChangePassword::btnOKClick);
    LayOutUserForm(this, {{tr("旧密码:"), edtOld}, {tr("新密码:"), edtNew}, {tr("确认密码:"), edtConfirm}},
                   btnOK, btnCancel);
}

void TfrmChangePassword::btnOKClick()
{
    // The old password takes no part in this check; it is judged only by the store.
    const QString refusal = ChangePasswordRefusal(edtNew->text(), edtConfirm->text());
    if (!refusal.isEmpty()) {
        UserError(refusal);
        return;
    }
    TUserStore::ChangeResult result;
    try {
        result = TUserStore::Program().ChangePassword(CurrentUser, edtOld->text(), edtNew->text());
    } catch (const std::exception& e) {
        UserError(QString::fromStdString(e.what()));
        return;
    }
    if (result != TUserStore::ChangeResult::Changed) {
        UserError(tr("Неправильно введен текущий пароль!"));
        return;
    }
    UserInformation(tr("Изменение пароля проведено успешно!"));
    accept();
}
