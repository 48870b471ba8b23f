#pragma once
// Users of the desktop program in the table UserManage. Names are kept and
// compared in upper case; passwords only as salted hashes. Every name and
// hash reaches SQL as a bound parameter.
#include "users.h"

#include <optional>
#include <vector>

namespace qv {
class Database;
}

class TUserStore {
  public:
    explicit TUserStore(qv::Database& db) : db_(db) {}
    // The store on the program's database; throws qv::DbError when it is not open.
    static TUserStore Program();

    // All rows in table order.
    std::vector<TUserInfo> List();
    // The one row named `name` (upper-cased) whose password verifies; none when
    // no row or more than one row does. An old MD5 row that verifies is
    // rewritten with a salted hash before it is returned.
    std::optional<TUserInfo> SignIn(const QString& name, const QString& password);
    // The row named `name` (upper-cased) holding the token's digest.
    std::optional<TUserInfo> FindByToken(const QString& name, const QString& token);

    enum class AddResult { Added, Exists, NotAllowed };
    // Refused as Exists when a row of that name already verifies the password;
    // the same name with another password is a user of its own. New users get IsAdmin 1.
    AddResult AddUser(const TUserInfo& actor, const QString& name, const QString& password);

    enum class ChangeResult { Changed, WrongPassword, NotAllowed };
    // Checks the old password against the user's own row; updates user.Password.
    ChangeResult ChangePassword(TUserInfo& user, const QString& oldPassword, const QString& newPassword);

    enum class DeleteResult { Deleted, Protected, NotAllowed, NotFound };
    // "ADMIN" in any case and the last administrator (IsAdmin 0) are Protected.
    DeleteResult DeleteUser(const TUserInfo& actor, int id);

    // The token's digest goes into the row `id`, and out of every other row.
    void SetLoginToken(int id, const QString& token);
    void ClearLoginTokens();

  private:
    std::vector<TUserInfo> rows(const QString& where, const QString& param, const QVariant& value);
    void setPasswordHash(int id, const QString& hash);

    qv::Database& db_;
};

// The checks of the new-user dialog in their order; the message of the first
// that fails, or an empty text.
QString AddUserRefusal(const QString& name, const QString& password, const QString& confirm);
// The checks of the change-password dialog before the old password is tried.
QString ChangePasswordRefusal(const QString& newPassword, const QString& confirm);
