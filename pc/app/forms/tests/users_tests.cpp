/*
 * Tests the password hashing helpers, the add and change-password rule checks, and the user store,
 * login-attempt counter and automatic sign-in against the fixture's UserManage table. New
 * passwords are salted argon2id strings. Older 32-character hex digests are still accepted and are
 * rewritten as hashes on the first successful sign-in. The Users fixture plants rows directly with
 * insertRow, so legacy digests, duplicate names and mixed-case admin names can be tested, and
 * reads them back with storedPassword and idOf. Where the code under test writes both to the
 * settings and to the database, both are checked.
 */
#include "forms_fixture.h"

#include "ini_file.h"
#include "password_hash.h"
#include "sign_in.h"
#include "sql_query.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The value LegacyDigest returns for abc, as OldDigestsAreRecognised checks; used to plant legacy
// rows.
const QString kMd5OfAbc = QStringLiteral("900150983cd24fb0d6963f7d28e17f72");

TEST(Passwords, HashesAreSaltedAndVerify)
{
    const QString h1 = pwd::HashPassword(QStringLiteral("abc"));
    const QString h2 = pwd::HashPassword(QStringLiteral("abc"));
    // Each call salts anew, so two hashes of the same password differ and neither contains the
    // password.
    EXPECT_TRUE(h1.startsWith(QStringLiteral("$argon2id$"))) << h1.toStdString();
    EXPECT_NE(h1, h2);
    EXPECT_FALSE(h1.contains(QStringLiteral("abc")));
    EXPECT_EQ(pwd::VerifyPassword(h1, QStringLiteral("abc")), pwd::Match::Yes);
    EXPECT_EQ(pwd::VerifyPassword(h1, QStringLiteral("abd")), pwd::Match::No);
    // An empty password, an empty hash and a string that is no hash all give No rather than an
    // error.
    EXPECT_EQ(pwd::VerifyPassword(h1, QString()), pwd::Match::No);
    EXPECT_EQ(pwd::VerifyPassword(QString(), QString()), pwd::Match::No);
    EXPECT_EQ(pwd::VerifyPassword(QStringLiteral("garbage"), QStringLiteral("garbage")), pwd::Match::No);
}

TEST(Passwords, OldDigestsAreRecognised)
{
    EXPECT_EQ(pwd::LegacyDigest(QStringLiteral("abc")), kMd5OfAbc);
    EXPECT_EQ(pwd::VerifyPassword(kMd5OfAbc, QStringLiteral("abc")), pwd::Match::YesLegacy);
    // Legacy digests match in either hex case but give YesLegacy, not Yes, which lets callers
    // upgrade them; the digest itself used as a password does not match.
    EXPECT_EQ(pwd::VerifyPassword(kMd5OfAbc.toUpper(), QStringLiteral("abc")), pwd::Match::YesLegacy);
    EXPECT_EQ(pwd::VerifyPassword(kMd5OfAbc, QStringLiteral("ABC")), pwd::Match::No);
    EXPECT_EQ(pwd::VerifyPassword(kMd5OfAbc, kMd5OfAbc), pwd::Match::No);
    // 31 characters is one short of a legacy digest, so it is not taken as one.
    EXPECT_FALSE(pwd::IsLegacyDigest(kMd5OfAbc.left(31)));
}

TEST(Passwords, TokensAreRandom)
{
    const QString a = pwd::NewLoginToken();
    // Tokens are 64 characters and fresh on each call, and their digest form differs from the
    // token itself.
    EXPECT_EQ(a.size(), 64);
    EXPECT_NE(a, pwd::NewLoginToken());
    EXPECT_NE(pwd::TokenDigest(a), a);
}

TEST(UserRules, AddChecksInOrder)
{
    const struct {
        const char* name;
        const char* password;
        const char* confirm;
        const char* refusal;
    } cases[] = {
        {"用户名字", "a", "b", "非法用户名，用户名不要使用中文字符!"}, // before the mismatch
        {"tester", "abc", "abd", "Пароль не верен!"},
        {"test", "abc", "abc", "Имя пользователя не может быть короче 5 символов."},
        {"test", "", "", "Имя пользователя не может быть короче 5 символов."},
        {"tester", "", "", "Пароль не может быть пустым!"},
        {"tester", "abc", "abc", ""},
    };
    // The first case shows the name check runs before the confirmation check, and the two
    // short-name cases show the length check comes before the empty-password check. An empty
    // refusal means the input is accepted.
    for (const auto& c : cases)
        EXPECT_EQ(AddUserRefusal(QString::fromUtf8(c.name), QString::fromUtf8(c.password),
                                 QString::fromUtf8(c.confirm)),
                  QString::fromUtf8(c.refusal))
            << c.name;
    // A mismatch and an empty password each get their own refusal, and an empty result again means
    // accepted.
    EXPECT_EQ(ChangePasswordRefusal(QStringLiteral("a"), QStringLiteral("b")),
              QStringLiteral("Неверный пароль!"));
    EXPECT_EQ(ChangePasswordRefusal(QString(), QString()), QStringLiteral("Пароль не может быть пустым!"));
    EXPECT_EQ(ChangePasswordRefusal(QStringLiteral("a"), QStringLiteral("a")), QString());
}

class Users : public FormsTest {
  protected:
    // Bound to the fixture's connection, so every test works on the same table that insertRow and
    // storedPassword touch.
    TUserStore store{dm.cnnQuorvanePro};

    // Writes name and password exactly as given, with no hashing or upper-casing, so legacy
    // digests and duplicate or mixed-case names can be planted.
    void insertRow(const QString& name, const QString& password, int isAdmin)
    {
        qv::SqlQuery q(
            dm.cnnQuorvanePro,
            QStringLiteral(R"(INSERT INTO UserManage("User", Password, IsAdmin) VALUES (:U, :P, :A))"));
        q.bindRaw(QStringLiteral("U"), name)
            .bind(QStringLiteral("P"), password)
            .bind(QStringLiteral("A"), isAdmin);
        q.exec();
    }
    QString storedPassword(const QString& name)
    {
        qv::SqlQuery q(dm.cnnQuorvanePro,
                       QStringLiteral(R"(SELECT Password FROM UserManage WHERE "User" = :U)"));
        q.bind(QStringLiteral("U"), name).open();
        // Returns an empty string when no row has exactly that name.
        return q.eof() ? QString() : q.text(QStringLiteral("Password"));
    }
    int idOf(const QString& name)
    {
        // Looks the id up through List by exact name and gives -1 when there is no such row.
        for (const TUserInfo& u : store.List())
            if (u.User == name)
                return u.Id;
        return -1;
    }
};

TEST_F(Users, AddedUserIsUpperCaseWithASaltedHashAndSignsIn)
{
    // New users get an upper-cased name, IsAdmin 1 and an argon2id hash rather than the legacy
    // digest.
    ASSERT_EQ(store.AddUser(kBuiltIn, QStringLiteral("tester"), QStringLiteral("abc")),
              TUserStore::AddResult::Added);
    const auto list = store.List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].User, QStringLiteral("TESTER"));
    EXPECT_EQ(list[0].IsAdmin, 1);
    EXPECT_TRUE(list[0].Password.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_NE(list[0].Password, pwd::LegacyDigest(QStringLiteral("abc")));

    const auto signedIn = store.SignIn(QStringLiteral("tester"), QStringLiteral("abc"));
    ASSERT_TRUE(signedIn.has_value());
    EXPECT_EQ(signedIn->User, QStringLiteral("TESTER"));
    EXPECT_EQ(signedIn->Id, list[0].Id);
    // Names match regardless of case, passwords only exactly.
    EXPECT_FALSE(store.SignIn(QStringLiteral("tester"), QStringLiteral("ABC")).has_value());
    EXPECT_FALSE(store.SignIn(QStringLiteral("nobody"), QStringLiteral("abc")).has_value());
}

TEST_F(Users, SameNameWithAnotherPasswordIsAUserOfItsOwn)
{
    ASSERT_EQ(store.AddUser(kBuiltIn, QStringLiteral("tester"), QStringLiteral("abc")),
              TUserStore::AddResult::Added);
    // The same name with the same password counts as existing, but with another password it
    // becomes a second row, and each password then selects its own row.
    EXPECT_EQ(store.AddUser(kBuiltIn, QStringLiteral("TESTER"), QStringLiteral("abc")),
              TUserStore::AddResult::Exists);
    EXPECT_EQ(store.AddUser(kBuiltIn, QStringLiteral("Tester"), QStringLiteral("xyz")),
              TUserStore::AddResult::Added);
    EXPECT_EQ(store.List().size(), 2u);
    // Each password picks exactly one row.
    EXPECT_TRUE(store.SignIn(QStringLiteral("tester"), QStringLiteral("abc")).has_value());
    EXPECT_TRUE(store.SignIn(QStringLiteral("tester"), QStringLiteral("xyz")).has_value());
}

TEST_F(Users, TwoRowsThatBothVerifyDoNotSignIn)
{
    insertRow(QStringLiteral("TWIN1"), pwd::HashPassword(QStringLiteral("abc")), 1);
    insertRow(QStringLiteral("TWIN1"), kMd5OfAbc, 1);
    // When more than one row with the name verifies the password, SignIn refuses rather than
    // choosing one.
    EXPECT_FALSE(store.SignIn(QStringLiteral("twin1"), QStringLiteral("abc")).has_value());
}

TEST_F(Users, QuotesInTheNameAreJustCharacters)
{
    ASSERT_EQ(store.AddUser(kBuiltIn, QStringLiteral("tester"), QStringLiteral("abc")),
              TUserStore::AddResult::Added);
    // Quotes are taken as characters of the name, so these names match no user.
    EXPECT_FALSE(store.SignIn(QStringLiteral("X' OR '1'='1"), QStringLiteral("abc")).has_value());
    EXPECT_FALSE(store.SignIn(QStringLiteral("' OR 1=1 --"), QStringLiteral("abc")).has_value());
    // Such a name can even be a user, and stays exactly that text.
    ASSERT_EQ(store.AddUser(kBuiltIn, QStringLiteral("o'brien"), QStringLiteral("pw")),
              TUserStore::AddResult::Added);
    // The quoted name is stored like any other and signs in under another case.
    EXPECT_TRUE(store.SignIn(QStringLiteral("O'Brien"), QStringLiteral("pw")).has_value());
    EXPECT_EQ(store.List().size(), 2u);
}

TEST_F(Users, AnOldDigestSignsInOnceAndIsThenAHash)
{
    insertRow(QStringLiteral("OLDUSER"), kMd5OfAbc, 1);
    // The first successful sign-in with a legacy digest rewrites it as an argon2id hash, and the
    // returned user already carries that new hash.
    const auto first = store.SignIn(QStringLiteral("olduser"), QStringLiteral("abc"));
    ASSERT_TRUE(first.has_value());
    const QString stored = storedPassword(QStringLiteral("OLDUSER"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << stored.toStdString();
    EXPECT_EQ(first->Password, stored);
    EXPECT_TRUE(store.SignIn(QStringLiteral("olduser"), QStringLiteral("abc")).has_value());
    // After the upgrade the old digest is no longer accepted as a password.
    EXPECT_FALSE(store.SignIn(QStringLiteral("olduser"), kMd5OfAbc).has_value());
    // A wrong password leaves an old digest as it was.
    insertRow(QStringLiteral("OLDUSER2"), kMd5OfAbc, 1);
    EXPECT_FALSE(store.SignIn(QStringLiteral("olduser2"), QStringLiteral("abd")).has_value());
    EXPECT_EQ(storedPassword(QStringLiteral("OLDUSER2")), kMd5OfAbc);
}

TEST_F(Users, AdminAndTheLastAdministratorStay)
{
    insertRow(QStringLiteral("admin"), kMd5OfAbc, 1);
    insertRow(QStringLiteral("BOSS01"), kMd5OfAbc, 0);
    insertRow(QStringLiteral("PLAIN1"), kMd5OfAbc, 1);
    // PLAIN1 has IsAdmin 1 and so may not delete; BOSS01 is the only row with IsAdmin 0.
    const TUserInfo plain{idOf(QStringLiteral("PLAIN1")), QStringLiteral("PLAIN1"), QString(), 1};

    EXPECT_EQ(store.DeleteUser(plain, idOf(QStringLiteral("BOSS01"))), TUserStore::DeleteResult::NotAllowed);
    // The admin name is protected, and so is the only remaining IsAdmin 0 row.
    EXPECT_EQ(store.DeleteUser(kBuiltIn, idOf(QStringLiteral("admin"))), TUserStore::DeleteResult::Protected);
    EXPECT_EQ(store.DeleteUser(kBuiltIn, idOf(QStringLiteral("BOSS01"))),
              TUserStore::DeleteResult::Protected);
    insertRow(QStringLiteral("BOSS02"), kMd5OfAbc, 0);
    // With BOSS02 added, BOSS01 is no longer the last and can go; BOSS02 then becomes the last and
    // is protected.
    EXPECT_EQ(store.DeleteUser(kBuiltIn, idOf(QStringLiteral("BOSS01"))), TUserStore::DeleteResult::Deleted);
    EXPECT_EQ(store.DeleteUser(kBuiltIn, idOf(QStringLiteral("BOSS02"))),
              TUserStore::DeleteResult::Protected);
    EXPECT_EQ(store.DeleteUser(kBuiltIn, idOf(QStringLiteral("PLAIN1"))), TUserStore::DeleteResult::Deleted);
    // An id with no row reports NotFound; admin and BOSS02 remain.
    EXPECT_EQ(store.DeleteUser(kBuiltIn, 9999), TUserStore::DeleteResult::NotFound);
    EXPECT_EQ(store.List().size(), 2u);
    // admin is protected in any mix of case.
    for (const char* name : {"Admin", "ADMIN", "aDmIn"}) {
        insertRow(QString::fromLatin1(name), kMd5OfAbc, 1);
        EXPECT_EQ(store.DeleteUser(kBuiltIn, idOf(QString::fromLatin1(name))),
                  TUserStore::DeleteResult::Protected)
            << name;
    }
}

TEST_F(Users, OnlyAnAdministratorAdds)
{
    const TUserInfo plain{5, QStringLiteral("PLAIN1"), QString(), 1};
    // A user with IsAdmin 1, or a default TUserInfo, may not add, and nothing is written.
    EXPECT_EQ(store.AddUser(plain, QStringLiteral("tester"), QStringLiteral("abc")),
              TUserStore::AddResult::NotAllowed);
    EXPECT_EQ(store.AddUser(TUserInfo{}, QStringLiteral("tester"), QStringLiteral("abc")),
              TUserStore::AddResult::NotAllowed);
    EXPECT_TRUE(store.List().empty());
}

TEST_F(Users, ChangePasswordChecksTheUsersOwnRow)
{
    ASSERT_EQ(store.AddUser(kBuiltIn, QStringLiteral("tester"), QStringLiteral("abc")),
              TUserStore::AddResult::Added);
    ASSERT_EQ(store.AddUser(kBuiltIn, QStringLiteral("tester"), QStringLiteral("other")),
              TUserStore::AddResult::Added);
    TUserInfo me = *store.SignIn(QStringLiteral("tester"), QStringLiteral("abc"));
    // The other row's password is not this user's.
    EXPECT_EQ(store.ChangePassword(me, QStringLiteral("other"), QStringLiteral("new")),
              TUserStore::ChangeResult::WrongPassword);
    EXPECT_EQ(store.ChangePassword(me, QStringLiteral("abc"), QStringLiteral("new")),
              TUserStore::ChangeResult::Changed);
    // Only me's row changed: abc is gone, new signs in as me, and the other row still signs in
    // with its own password.
    EXPECT_FALSE(store.SignIn(QStringLiteral("tester"), QStringLiteral("abc")).has_value());
    EXPECT_EQ(store.SignIn(QStringLiteral("tester"), QStringLiteral("new"))->Id, me.Id);
    EXPECT_EQ(store.SignIn(QStringLiteral("tester"), QStringLiteral("other"))->User,
              QStringLiteral("TESTER"));

    TUserInfo builtIn = kBuiltIn;
    // The built-in account is not a row, so its password cannot be changed through the store.
    EXPECT_EQ(store.ChangePassword(builtIn, QStringLiteral("RmTp"), QStringLiteral("x")),
              TUserStore::ChangeResult::NotAllowed);
}

TEST_F(Users, BuiltInAccountIsAHashedSettingComparedExactly)
{
    TUserSettings settings;
    const BuiltInAccount account = settings.BuiltIn();
    EXPECT_EQ(account.name, QStringLiteral("RmTp"));
    QFile file(TUserSettings::DefaultPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The settings file holds an argon2id hash for the built-in password, never the plain text.
    EXPECT_TRUE(text.contains("BuiltInPassword=$argon2id$")) << text.constData();
    EXPECT_FALSE(text.contains("BuiltInPassword=RmTp"));

    TLoginAttempts attempts;
    // Both the name and the password of the built-in account compare case-sensitively, and success
    // sets Id 0 and IsAdmin 0 without adding a row.
    EXPECT_EQ(attempts.Attempt(QStringLiteral("rmtp"), QStringLiteral("RmTp"), account, store),
              TLoginAttempts::Outcome::Refused);
    EXPECT_EQ(attempts.Attempt(QStringLiteral("RmTp"), QStringLiteral("rmtp"), account, store),
              TLoginAttempts::Outcome::Refused);
    EXPECT_EQ(CurrentUser.Id, -1);
    EXPECT_EQ(attempts.Attempt(QStringLiteral("RmTp"), QStringLiteral("RmTp"), account, store),
              TLoginAttempts::Outcome::SignedIn);
    EXPECT_EQ(CurrentUser.Id, 0);
    EXPECT_EQ(CurrentUser.IsAdmin, 0);
    EXPECT_EQ(CurrentUser.User, QStringLiteral("RmTp"));
    EXPECT_TRUE(store.List().empty()); // not a row

    // Another name and password in the setting replace the default one.
    qv::IniFile ini(TUserSettings::DefaultPath());
    // Writing another name and a fresh hash into the User section replaces the default account,
    // whose pair is then refused.
    ini.writeString(QStringLiteral("User"), QStringLiteral("BuiltInUser"), QStringLiteral("Service"));
    ini.writeString(QStringLiteral("User"), QStringLiteral("BuiltInPassword"),
                    pwd::HashPassword(QStringLiteral("s3cret")));
    const BuiltInAccount changed = TUserSettings().BuiltIn();
    TLoginAttempts again;
    EXPECT_EQ(again.Attempt(QStringLiteral("RmTp"), QStringLiteral("RmTp"), changed, store),
              TLoginAttempts::Outcome::Refused);
    EXPECT_EQ(again.Attempt(QStringLiteral("Service"), QStringLiteral("s3cret"), changed, store),
              TLoginAttempts::Outcome::SignedIn);
}

TEST_F(Users, ThirdFailureEndsTheAttempts)
{
    ASSERT_EQ(store.AddUser(kBuiltIn, QStringLiteral("tester"), QStringLiteral("abc")),
              TUserStore::AddResult::Added);
    const BuiltInAccount account = TUserSettings().BuiltIn();
    TLoginAttempts attempts;
    using O = TLoginAttempts::Outcome;
    // Failures count per TLoginAttempts object: the third, whatever its cause, returns
    // TooManyFailures and leaves CurrentUser reset (Id -1, IsAdmin 255).
    EXPECT_EQ(attempts.Attempt(QStringLiteral("tester"), QStringLiteral("x"), account, store), O::Refused);
    EXPECT_EQ(attempts.Attempt(QStringLiteral("X' OR '1'='1"), QStringLiteral("abc"), account, store),
              O::Refused);
    EXPECT_EQ(attempts.Attempt(QStringLiteral("tester"), QStringLiteral("y"), account, store),
              O::TooManyFailures);
    EXPECT_EQ(CurrentUser.Id, -1);
    EXPECT_EQ(CurrentUser.IsAdmin, 255);
    TLoginAttempts fresh; // a new showing of the window starts again
    EXPECT_EQ(fresh.Attempt(QStringLiteral("tester"), QStringLiteral("abc"), account, store), O::SignedIn);
    EXPECT_EQ(CurrentUser.User, QStringLiteral("TESTER"));
}

TEST_F(Users, AutomaticSignInNeedsTheTokenOfThatUser)
{
    ASSERT_EQ(store.AddUser(kBuiltIn, QStringLiteral("tester"), QStringLiteral("abc")),
              TUserStore::AddResult::Added);
    ASSERT_EQ(store.AddUser(kBuiltIn, QStringLiteral("second"), QStringLiteral("abc")),
              TUserStore::AddResult::Added);
    TUserSettings settings;
    settings.setLastLogin(QStringLiteral("tester"));
    settings.setAutoLogin(true);
    // AutoLogin set and a known name, but no token, must not sign in.
    EXPECT_FALSE(AutoSignIn(settings, store)) << "a name alone must grant nothing";
    EXPECT_EQ(CurrentUser.Id, -1);

    const TUserInfo tester = *store.SignIn(QStringLiteral("tester"), QStringLiteral("abc"));
    // Saving auto-login for tester writes a 64-character token; a freshly read TUserSettings then
    // signs tester in, which shows the token was persisted.
    SaveAutoLogin(true, tester, settings, store);
    const QString token = settings.LoginToken();
    EXPECT_EQ(token.size(), 64);
    ASSERT_TRUE(AutoSignIn(TUserSettings(), store));
    EXPECT_EQ(CurrentUser.Id, tester.Id);
    EXPECT_EQ(CurrentUser.User, QStringLiteral("TESTER"));
    ResetCurrentUser();

    // The token is no key to another user, and a changed token opens nothing.
    settings.setLastLogin(QStringLiteral("second"));
    EXPECT_FALSE(AutoSignIn(settings, store));
    // TESTER in upper case still names tester, so the refusals that follow come from the token and
    // the flag alone.
    settings.setLastLogin(QStringLiteral("TESTER"));
    settings.setLoginToken(pwd::NewLoginToken());
    EXPECT_FALSE(AutoSignIn(settings, store));
    settings.setLoginToken(token);
    settings.setAutoLogin(false);
    EXPECT_FALSE(AutoSignIn(settings, store));

    // Unchecking clears both copies.
    SaveAutoLogin(false, tester, settings, store);
    EXPECT_TRUE(settings.LoginToken().isEmpty());
    qv::SqlQuery q(dm.cnnQuorvanePro,
                   QStringLiteral("SELECT COUNT(*) AS N FROM UserManage WHERE LoginToken IS NOT NULL"));
    q.open();
    EXPECT_EQ(q.toInt(QStringLiteral("N")), 0);
    EXPECT_FALSE(TUserSettings().AutoLogin());
}

TEST_F(Users, TheBuiltInAccountGetsNoToken)
{
    TUserSettings settings;
    // The built-in account has no row, so saving sets only the flag, no token is written and auto
    // sign-in fails.
    SaveAutoLogin(true, kBuiltIn, settings, store);
    EXPECT_TRUE(settings.AutoLogin());
    EXPECT_TRUE(settings.LoginToken().isEmpty());
    settings.setLastLogin(QStringLiteral("RmTp"));
    EXPECT_FALSE(AutoSignIn(settings, store));
}

} // namespace
