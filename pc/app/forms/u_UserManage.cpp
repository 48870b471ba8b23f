/*
 * User-list dialog over the program's user store. Each show reloads users_ from the store and
 * rebuilds one tree row per user, so row index equals users_ index, which the selection and delete
 * handlers rely on. Add and delete depend on MayManageUsers for CurrentUser. Password change needs
 * a positive CurrentUser Id, and after a selection also needs the user's own row. Add, change and
 * delete each reload the list. Any close saves the auto-login choice and then resets CurrentUser.
 */
#include "u_UserManage.h"

#include "sign_in.h"
#include "u_AddUser.h"
#include "u_ChangePassword.h"
#include "user_boxes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <stdexcept>

TUserManageFrm::TUserManageFrm(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(tr("用户管理"));
    lvUsers = new QTreeWidget(this);
    lvUsers->setRootIsDecorated(false);
    lvUsers->setHeaderLabels({tr("用户名"), tr("密码")});
    lvUsers->header()->resizeSection(0, 160);
    btnAdd = new QPushButton(tr("新建用户"), this);
    btnDelete = new QPushButton(tr("删除用户"), this);
    btnChangePassword = new QPushButton(tr("修改密码"), this);
    chk_autoLogin = new QCheckBox(tr("自动登陆"), this);
    // Without autoDefault, Enter pressed in the dialog fires none of these three buttons.
    for (QPushButton* b : {btnAdd, btnDelete, btnChangePassword})
        b->setAutoDefault(false);
    connect(btnAdd, &QPushButton::clicked, this, &TUserManageFrm::btnAddClick);
    connect(btnDelete, &QPushButton::clicked, this, &TUserManageFrm::btnDeleteClick);
    connect(btnChangePassword, &QPushButton::clicked, this, &TUserManageFrm::btnChangePasswordClick);
    connect(lvUsers, &QTreeWidget::itemSelectionChanged, this, &TUserManageFrm::lvUsersSelect);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnChangePassword);
    buttons->addStretch();
    buttons->addWidget(chk_autoLogin);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lvUsers, 1);
    layout->addLayout(buttons);
    resize(420, 260);

    // Only an administrator may add and delete users.
    const bool admin = MayManageUsers(CurrentUser);
    btnAdd->setEnabled(admin);
    btnDelete->setEnabled(admin);
}

void TUserManageFrm::showEvent(QShowEvent* event)
{
    LoadUsers();
    QDialog::showEvent(event);
}

void TUserManageFrm::LoadUsers()
{
    // Both are emptied first, so a failed List leaves an empty list rather than stale rows.
    lvUsers->clear();
    users_.clear();
    try {
        users_ = TUserStore::Program().List();
    } catch (const std::exception& e) {
        UserError(QString::fromStdString(e.what()));
    }
    // Rows are added in users_ order, keeping tree row and users_ index equal.
    for (const TUserInfo& u : users_)
        new QTreeWidgetItem(lvUsers, {u.User, QString()});
    // The built-in account's password is a setting, not changed here.
    btnChangePassword->setEnabled(CurrentUser.Id > 0);
}

void TUserManageFrm::lvUsersSelect()
{
    const int row = lvUsers->indexOfTopLevelItem(lvUsers->currentItem());
    // A row outside users_, such as -1 with no current item, leaves the button as it was.
    if (row < 0 || row >= static_cast<int>(users_.size()))
        return;
    // Id > 0 excludes the built-in account; otherwise only the signed-in user's own row enables
    // the change.
    btnChangePassword->setEnabled(CurrentUser.Id > 0 && users_[row].User == CurrentUser.User);
}

void TUserManageFrm::btnAddClick()
{
    // Checked again at click time, not left to the disabled button alone.
    if (!MayManageUsers(CurrentUser))
        return;
    TfrmAddUser dialog(this);
    dialog.exec();
    LoadUsers();
}

void TUserManageFrm::btnChangePasswordClick()
{
    TfrmChangePassword dialog(this);
    dialog.exec();
    LoadUsers();
}

void TUserManageFrm::btnDeleteClick()
{
    const int row = lvUsers->indexOfTopLevelItem(lvUsers->currentItem());
    // The current item must also be selected; a current but deselected row deletes nothing.
    if (row < 0 || row >= static_cast<int>(users_.size()) || !lvUsers->currentItem()->isSelected())
        return;
    try {
        // Protected warns and returns without reloading; any other result, and an exception once
        // it is shown, goes on to reload the list.
        if (TUserStore::Program().DeleteUser(CurrentUser, users_[row].Id) ==
            TUserStore::DeleteResult::Protected) {
            UserWarning(tr("Стереть имя пользователя невозможно!"));
            return;
        }
    } catch (const std::exception& e) {
        UserError(QString::fromStdString(e.what()));
    }
    LoadUsers();
}

void TUserManageFrm::done(int result)
{
    try {
        TUserSettings settings;
        TUserStore store = TUserStore::Program();
        SaveAutoLogin(chk_autoLogin->isChecked(), CurrentUser, settings, store);
    } catch (const std::exception& e) {
        UserError(QString::fromStdString(e.what()));
    }
    // Runs even when saving failed, so closing always signs the user out.
    ResetCurrentUser();
    QDialog::done(result);
}
