/*
 * Stores desktop users in the UserManage table of the program's database. rows is the one reader
 * behind List, SignIn, AddUser, ChangePassword and DeleteUser: it runs the fixed column list with
 * an optional WHERE clause and one bound parameter, and maps each row to TUserInfo. Passwords go
 * through pwd::VerifyPassword and pwd::HashPassword, tokens through pwd::TokenDigest, and rights
 * come from MayManageUsers. The two Refusal functions only check text and touch no database.
 */
#include "user_store.h"

#include "password_hash.h"
#include "sql_query.h"
#include "u_dm_comm.h"

#include <QCoreApplication>

namespace {
const QString kColumns = QStringLiteral(R"(SELECT Id, "User", Password, IsAdmin FROM UserManage )");
const QString kProtectedName = QStringLiteral("ADMIN");
} // namespace

TUserStore TUserStore::Program()
{
    // A missing data module and a closed connection end in the same DbError.
    if (!dm_comm || !dm_comm->cnnQuorvanePro.isOpen())
        throw qv::DbError(QCoreApplication::translate("user_store", "База данных не открыта"));
    return TUserStore(dm_comm->cnnQuorvanePro);
}

std::vector<TUserInfo> TUserStore::rows(const QString& where, const QString& param, const QVariant& value)
{
    qv::SqlQuery q(db_, kColumns + where + QStringLiteral(" ORDER BY Id"));
    // An empty param means there is no placeholder to bind, which is how List reads every row,
    // ordered by Id.
    if (!param.isEmpty())
        q.bindRaw(param, value); // names as typed: no trimming
    q.open();
    std::vector<TUserInfo> out;
    for (; !q.eof(); q.next()) {
        TUserInfo u;
        u.Id = static_cast<std::int32_t>(q.toInt(QStringLiteral("Id")));
        u.User = q.value(QStringLiteral("User")).toString();
        u.Password = q.text(QStringLiteral("Password"));
        u.IsAdmin = static_cast<std::uint8_t>(q.toInt(QStringLiteral("IsAdmin")));
        out.push_back(u);
    }
    return out;
}

std::vector<TUserInfo> TUserStore::List()
{
    return rows({}, {}, {});
}

void TUserStore::setPasswordHash(int id, const QString& hash)
{
    qv::SqlQuery q(db_, QStringLiteral("UPDATE UserManage SET Password = :Password WHERE Id = :Id"));
    q.bind(QStringLiteral("Password"), hash).bind(QStringLiteral("Id"), id).exec();
}

std::optional<TUserInfo> TUserStore::SignIn(const QString& name, const QString& password)
{
    std::optional<TUserInfo> found;
    bool legacy = false;
    int matches = 0;
    // Every row of that name is checked, not just the first, and found and legacy come from the
    // last match. Example: two rows named BOB that both verify the password give matches 2 and no
    // user.
    for (const TUserInfo& u :
         rows(QStringLiteral(R"(WHERE "User" = :User)"), QStringLiteral("User"), name.toUpper())) {
        const pwd::Match m = pwd::VerifyPassword(u.Password, password);
        if (m == pwd::Match::No)
            continue;
        ++matches;
        found = u;
        legacy = m == pwd::Match::YesLegacy;
    }
    if (matches != 1)
        return std::nullopt;
    // The rehash is written both to the row and to the returned copy.
    if (legacy) {
        found->Password = pwd::HashPassword(password);
        setPasswordHash(found->Id, found->Password);
    }
    return found;
}

std::optional<TUserInfo> TUserStore::FindByToken(const QString& name, const QString& token)
{
    if (token.isEmpty())
        return std::nullopt;
    qv::SqlQuery q(db_, kColumns + QStringLiteral(R"(WHERE "User" = :User AND LoginToken = :Token)"));
    // The token is compared as its digest, the form in which SetLoginToken stores it.
    q.bindRaw(QStringLiteral("User"), name.toUpper()).bind(QStringLiteral("Token"), pwd::TokenDigest(token));
    q.open();
    if (q.eof())
        return std::nullopt;
    TUserInfo u;
    u.Id = static_cast<std::int32_t>(q.toInt(QStringLiteral("Id")));
    u.User = q.value(QStringLiteral("User")).toString();
    u.Password = q.text(QStringLiteral("Password"));
    u.IsAdmin = static_cast<std::uint8_t>(q.toInt(QStringLiteral("IsAdmin")));
    // Stepping once more tells one row from several, and a second row makes the result empty.
    q.next();
    return q.eof() ? std::optional<TUserInfo>(u) : std::nullopt;
}

TUserStore::AddResult TUserStore::AddUser(const TUserInfo& actor, const QString& name,
                                          const QString& password)
{
    if (!MayManageUsers(actor))
        return AddResult::NotAllowed;
    const QString upper = name.toUpper();
    // Only a row of the same name whose password also verifies blocks the insert.
    for (const TUserInfo& u : rows(QStringLiteral(R"(WHERE "User" = :User)"), QStringLiteral("User"), upper))
        if (pwd::VerifyPassword(u.Password, password) != pwd::Match::No)
            return AddResult::Exists;
    qv::SqlQuery q(
        db_,
        QStringLiteral(R"(INSERT INTO UserManage("User", Password, IsAdmin) VALUES (:User, :Password, 1))"));
    q.bindRaw(QStringLiteral("User"), upper)
        .bind(QStringLiteral("Password"), pwd::HashPassword(password))
        .exec();
    return AddResult::Added;
}

TUserStore::ChangeResult TUserStore::ChangePassword(TUserInfo& user, const QString& oldPassword,
                                                    const QString& newPassword)
{
    if (user.Id <= 0) // nobody, or the built-in account, whose password is a setting
        return ChangeResult::NotAllowed;
    // The old password is checked against the row in the table, not against the hash held in
    // `user`, and a missing row counts as a wrong password.
    const auto own = rows(QStringLiteral("WHERE Id = :Id"), QStringLiteral("Id"), user.Id);
    if (own.empty() || pwd::VerifyPassword(own.front().Password, oldPassword) == pwd::Match::No)
        return ChangeResult::WrongPassword;
    user.Password = pwd::HashPassword(newPassword);
    setPasswordHash(user.Id, user.Password);
    return ChangeResult::Changed;
}

TUserStore::DeleteResult TUserStore::DeleteUser(const TUserInfo& actor, int id)
{
    if (!MayManageUsers(actor))
        return DeleteResult::NotAllowed;
    // The reads, the admin count and the delete share one transaction, which is committed only on
    // the delete path.
    qv::Transaction t(db_);
    const auto target = rows(QStringLiteral("WHERE Id = :Id"), QStringLiteral("Id"), id);
    if (target.empty())
        return DeleteResult::NotFound;
    if (target.front().User.toUpper() == kProtectedName)
        return DeleteResult::Protected;
    // The count matters only when the target is itself an administrator. Example: with one IsAdmin
    // 0 row, N is 1 and deleting that row is refused.
    if (target.front().IsAdmin == 0) {
        qv::SqlQuery admins(db_, QStringLiteral("SELECT COUNT(*) AS N FROM UserManage WHERE IsAdmin = 0"));
        admins.open();
        if (admins.toInt(QStringLiteral("N")) <= 1)
            return DeleteResult::Protected;
    }
    qv::SqlQuery q(db_, QStringLiteral("DELETE FROM UserManage WHERE Id = :Id"));
    q.bind(QStringLiteral("Id"), id).exec();
    t.commit();
    return DeleteResult::Deleted;
}

void TUserStore::SetLoginToken(int id, const QString& token)
{
    qv::Transaction t(db_);
    // Clearing every token and then setting one in the same transaction leaves only row `id`
    // holding a digest.
    ClearLoginTokens();
    qv::SqlQuery q(db_, QStringLiteral("UPDATE UserManage SET LoginToken = :Token WHERE Id = :Id"));
    q.bind(QStringLiteral("Token"), pwd::TokenDigest(token)).bind(QStringLiteral("Id"), id).exec();
    t.commit();
}

void TUserStore::ClearLoginTokens()
{
    qv::SqlQuery q(db_,
                   QStringLiteral("UPDATE UserManage SET LoginToken = NULL WHERE LoginToken IS NOT NULL"));
    q.exec();
}

QString AddUserRefusal(const QString& name, const QString& password, const QString& confirm)
{
    // The checks run in this order and the first failure wins: a non-ASCII name, a mismatched
    // confirmation, a name under 5 characters, an empty password. Example: name "ab" with a
    // mismatched confirmation gets the mismatch message.
    for (const QChar c : name)
        if (c.unicode() > 127)
            return QCoreApplication::translate("user_store", "非法用户名，用户名不要使用中文字符!");
    if (password != confirm)
        return QCoreApplication::translate("user_store", "Пароль не верен!");
    if (name.size() < 5)
        return QCoreApplication::translate("user_store", "Имя пользователя не может быть короче 5 символов.");
    if (password.isEmpty())
        return QCoreApplication::translate("user_store", "Пароль не может быть пустым!");
    return {};
}

QString ChangePasswordRefusal(const QString& newPassword, const QString& confirm)
{
    // A mismatch is reported before an empty password.
    if (newPassword != confirm)
        return QCoreApplication::translate("user_store", "Неверный пароль!");
    if (newPassword.isEmpty())
        return QCoreApplication::translate("user_store", "Пароль не может быть пустым!");
    return {};
}
