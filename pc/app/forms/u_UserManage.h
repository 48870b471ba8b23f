#pragma once
// The user list: add and delete users (administrators), change one's own
// password, and choose automatic sign-in. Closing it signs the user out.
#include "users.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QPushButton;
class QTreeWidget;

class TUserManageFrm : public QDialog {
    Q_OBJECT
  public:
    explicit TUserManageFrm(QWidget* owner = nullptr);

    QTreeWidget* lvUsers; // "用户名", "密码" (the password column stays blank)
    QPushButton* btnAdd;
    QPushButton* btnDelete;
    QPushButton* btnChangePassword;
    QCheckBox* chk_autoLogin;

    void LoadUsers();
    void lvUsersSelect();
    void btnAddClick();
    void btnDeleteClick();
    void btnChangePasswordClick();
    const std::vector<TUserInfo>& users() const { return users_; }

    // Keeps the automatic sign-in choice, then resets CurrentUser.
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    std::vector<TUserInfo> users_;
};
