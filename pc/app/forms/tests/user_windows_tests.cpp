/*
 * Drives the login, user-list, add-user and change-password dialogs against the fixture's
 * database, checking what they show, what they store and which message boxes they raise. Message
 * boxes are recorded in boxes.shown rather than displayed, so each test can check their text,
 * caption and icon in order. Every test starts with one user added by the built-in account in
 * SetUp. insertRow adds further rows straight into UserManage without AddUser's rules, so a name
 * like admin can stay in lower case. Modal dialogs opened inside the code under test are answered
 * through WhenModal callbacks.
 */
#include "forms_fixture.h"

#include "password_hash.h"
#include "sql_query.h"
#include "u_AddUser.h"
#include "u_ChangePassword.h"
#include "u_LoginFrm.h"
#include "u_UserManage.h"

#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class UserWindows : public FormsTest {
  protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // AddUser needs an administrator as caller, so the built-in account is used; the row ends
        // up as TESTER with password abc, which the login tests rely on.
        TUserStore store(dm.cnnQuorvanePro);
        ASSERT_EQ(store.AddUser(kBuiltIn, QStringLiteral("tester"), QStringLiteral("abc")),
                  TUserStore::AddResult::Added);
    }
    void insertRow(const QString& name, int isAdmin)
    {
        qv::SqlQuery q(
            dm.cnnQuorvanePro,
            QStringLiteral(R"(INSERT INTO UserManage("User", Password, IsAdmin) VALUES (:U, :P, :A))"));
        // The name is written as given and the password as a fresh hash of pw, so these rows can
        // be listed and deleted by name.
        q.bindRaw(QStringLiteral("U"), name)
            .bind(QStringLiteral("P"), pwd::HashPassword(QStringLiteral("pw")));
        q.bind(QStringLiteral("A"), isAdmin).exec();
    }
    static QString lastLogin() { return TUserSettings().LastLogin(QStringLiteral("<none>")); }
    QStringList shownTexts() const
    {
        QStringList out;
        for (const auto& r : boxes.shown)
            out << r.text;
        return out;
    }
    // Calls the click handler directly rather than clicking, so the outcome is settled when it
    // returns.
    static void login(TLoginFrm& w, const QString& user, const QString& password)
    {
        w.edtUser->setText(user);
        w.edtPassword->setText(password);
        w.btnLoginClick();
    }
};

TEST_F(UserWindows, LoginWithALowerCaseNameSignsInAndRemembersTheName)
{
    TLoginFrm w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("登录"));
    // With no LastLogin stored, the user field starts with Admin.
    EXPECT_EQ(w.edtUser->text(), QStringLiteral("Admin")); // no LastLogin yet
    EXPECT_EQ(w.edtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.edtPassword->maxLength(), 16);
    w.show();
    login(w, QStringLiteral("tester"), QStringLiteral("abc"));
    EXPECT_TRUE(w.OK);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
    // The name matches regardless of case and CurrentUser holds it in upper case, while LastLogin
    // keeps the text as typed, which the next window shows.
    EXPECT_EQ(CurrentUser.User, QStringLiteral("TESTER"));
    EXPECT_EQ(CurrentUser.IsAdmin, 1);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(lastLogin(), QStringLiteral("tester"));
    TLoginFrm next;
    EXPECT_EQ(next.edtUser->text(), QStringLiteral("tester"));
}

TEST_F(UserWindows, EnterInTheUserFieldDoesNotLogInButInThePasswordFieldDoes)
{
    TLoginFrm w;
    w.show();
    w.edtUser->setText(QStringLiteral("tester"));
    w.edtPassword->setText(QStringLiteral("abc"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return in the user field does not log in; only in the password field does it trigger the
    // login.
    QApplication::sendEvent(w.edtUser, &enter);
    EXPECT_FALSE(w.OK);
    EXPECT_TRUE(w.isVisible());
    QApplication::sendEvent(w.edtPassword, &enter);
    EXPECT_TRUE(w.OK);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(UserWindows, TheThirdWrongPasswordClosesTheWindow)
{
    TLoginFrm w;
    w.show();
    login(w, QStringLiteral("tester"), QStringLiteral("x"));
    // A name with quotes is just an unknown user and counts as the second failure.
    login(w, QStringLiteral("X' OR '1'='1"), QStringLiteral("abc"));
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Имя пользователя или пароль не корректно!"));
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("错误"));
    EXPECT_EQ(boxes.shown[0].icon, qv::MsgIcon::Error);
    // The third consecutive failure shows its own message, closes the window as rejected and
    // leaves nobody signed in, yet LastLogin is still written from the user field.
    login(w, QStringLiteral("tester"), QStringLiteral("y"));
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[2].text,
              QStringLiteral("Последовательная ошибка в течение 3 раз, окно будет закрыто!!"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.OK);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(CurrentUser.Id, -1);
    EXPECT_EQ(lastLogin(), QStringLiteral("tester"));
}

TEST_F(UserWindows, CancelStillWritesLastLogin)
{
    TLoginFrm w;
    w.show();
    w.edtUser->setText(QStringLiteral("someone"));
    // Cancel writes the typed name to LastLogin even though nobody signed in.
    w.btnCancel->click();
    EXPECT_FALSE(w.OK);
    EXPECT_EQ(lastLogin(), QStringLiteral("someone"));
}

TEST_F(UserWindows, ClosingKeepsTheCommentsAndOtherLinesOfTheSettingsFile)
{
    // Comments, a line with no equals sign, the blank line, the other section and the CRLF endings
    // must all survive; only the LastLogin value may change, from old to someone.
    const QByteArray before = "; written by the installer\r\n"
                              "[User]\r\n"
                              "; the name shown first\r\n"
                              "LastLogin=old\r\n"
                              "a line without an equals sign\r\n"
                              "\r\n"
                              "[COMPANY]\r\n"
                              "Name=Quorvane\r\n";
    {
        QFile f(TUserSettings::DefaultPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    TLoginFrm w;
    w.show();
    w.edtUser->setText(QStringLiteral("someone"));
    w.btnCancel->click();
    QFile f(TUserSettings::DefaultPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(before).replace("LastLogin=old", "LastLogin=someone"));
}

TEST_F(UserWindows, ADatabaseFailureIsShownNotCountedAsSuccess)
{
    // With dm_comm cleared the database lookup fails; the window must report it as an error and
    // stay open rather than accept.
    dm_comm = nullptr;
    TLoginFrm w;
    w.show();
    login(w, QStringLiteral("tester"), QStringLiteral("abc"));
    EXPECT_FALSE(w.OK);
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("错误"));
    // The built-in account needs no database.
    login(w, QStringLiteral("RmTp"), QStringLiteral("RmTp"));
    EXPECT_TRUE(w.OK);
    EXPECT_EQ(CurrentUser.Id, 0);
}

TEST_F(UserWindows, AutoLoginWithoutAMatchingTokenAsksTheLoginWindow)
{
    TUserSettings settings;
    settings.setAutoLogin(true);
    // Without a stored token the name alone must not sign in, so SignInForTarget falls back to the
    // login window; rejecting it gives false and no user.
    settings.setLastLogin(QStringLiteral("tester")); // an existing user, but no token
    bool shown = false;
    WhenModal<TLoginFrm>([](TLoginFrm* w) { w->reject(); }, &shown);
    EXPECT_FALSE(SignInForTarget(nullptr));
    EXPECT_TRUE(shown);
    EXPECT_EQ(CurrentUser.Id, -1);

    // Signing in through the window opens the target.
    WhenModal<TLoginFrm>([](TLoginFrm* w) { login(*w, QStringLiteral("tester"), QStringLiteral("abc")); });
    EXPECT_TRUE(SignInForTarget(nullptr));
    EXPECT_EQ(CurrentUser.User, QStringLiteral("TESTER"));
}

TEST_F(UserWindows, UserListShowsNoPasswordsAndClosingKeepsTheAutoLoginChoice)
{
    TUserStore store(dm.cnnQuorvanePro);
    CurrentUser = *store.SignIn(QStringLiteral("tester"), QStringLiteral("abc"));
    const int testerId = CurrentUser.Id;
    {
        TUserManageFrm w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("用户管理"));
        EXPECT_FALSE(w.btnAdd->isEnabled()); // IsAdmin 1
        EXPECT_FALSE(w.btnDelete->isEnabled());
        w.show();
        // Signing in as the IsAdmin 1 user disables Add and Delete, and the list's second column
        // stays empty for the password.
        ASSERT_EQ(w.lvUsers->topLevelItemCount(), 1);
        EXPECT_EQ(w.lvUsers->topLevelItem(0)->text(0), QStringLiteral("TESTER"));
        EXPECT_EQ(w.lvUsers->topLevelItem(0)->text(1), QString());
        EXPECT_TRUE(w.btnChangePassword->isEnabled());
        w.chk_autoLogin->setChecked(true);
        // Closing the list signs the user out (Id -1, IsAdmin 255) but keeps the auto-login
        // choice, which the next step relies on to sign tester in by token.
        w.reject();
    }
    EXPECT_EQ(CurrentUser.Id, -1);
    EXPECT_EQ(CurrentUser.IsAdmin, 255);
    EXPECT_TRUE(TUserSettings().AutoLogin());
    TUserSettings settings;
    settings.setLastLogin(QStringLiteral("tester"));
    // If the login window appears at all, the token was ignored, so its callback fails the test;
    // the watcher timer is deleted afterwards so it cannot catch a later window.
    QPointer<QTimer> watch = WhenModal<TLoginFrm>([](TLoginFrm* w) {
        ADD_FAILURE() << "the login window was asked despite the token";
        w->reject();
    });
    EXPECT_TRUE(SignInForTarget(nullptr));
    EXPECT_EQ(CurrentUser.Id, testerId);
    delete watch.data();
}

TEST_F(UserWindows, DeletingAdminIsRefusedAndOthersGoAtOnce)
{
    insertRow(QStringLiteral("admin"), 1);
    insertRow(QStringLiteral("PLAIN1"), 1);
    // The built-in account may add and delete. The list order here is TESTER from SetUp, then
    // admin, then PLAIN1, and the index-based selections below rely on it.
    CurrentUser = kBuiltIn;
    TUserManageFrm w;
    EXPECT_TRUE(w.btnAdd->isEnabled());
    EXPECT_TRUE(w.btnDelete->isEnabled());
    w.show();
    EXPECT_FALSE(w.btnChangePassword->isEnabled()); // the built-in account's password is a setting
    ASSERT_EQ(w.lvUsers->topLevelItemCount(), 3);
    w.lvUsers->setCurrentItem(w.lvUsers->topLevelItem(1)); // admin
    // Deleting admin is refused with a warning and the list keeps all three rows.
    w.btnDeleteClick();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Стереть имя пользователя невозможно!"));
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("предупреждение"));
    EXPECT_EQ(w.lvUsers->topLevelItemCount(), 3);
    w.lvUsers->setCurrentItem(w.lvUsers->topLevelItem(2)); // PLAIN1
    // Deleting PLAIN1 raises no further box, so there is no confirmation step, and the row goes at
    // once, leaving admin last.
    w.btnDeleteClick();
    EXPECT_EQ(boxes.shown.size(), 1u);
    ASSERT_EQ(w.lvUsers->topLevelItemCount(), 2);
    EXPECT_EQ(w.lvUsers->topLevelItem(1)->text(0), QStringLiteral("admin"));
    w.reject();
}

TEST_F(UserWindows, ChangePasswordIsOfferedOnlyOnOnesOwnRow)
{
    insertRow(QStringLiteral("OTHER1"), 1);
    TUserStore store(dm.cnnQuorvanePro);
    CurrentUser = *store.SignIn(QStringLiteral("tester"), QStringLiteral("abc"));
    TUserManageFrm w;
    w.show();
    // Row 1 is OTHER1 and row 0 is the signed-in TESTER; the button follows the current row.
    w.lvUsers->setCurrentItem(w.lvUsers->topLevelItem(1));
    EXPECT_FALSE(w.btnChangePassword->isEnabled());
    w.lvUsers->setCurrentItem(w.lvUsers->topLevelItem(0));
    EXPECT_TRUE(w.btnChangePassword->isEnabled());
    w.reject();
}

TEST_F(UserWindows, AddUserDialogAddsAndRefuses)
{
    CurrentUser = kBuiltIn;
    TfrmAddUser w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("创建用户"));
    w.show();
    w.edtUser->setText(QStringLiteral("tester"));
    w.edtPassword->setText(QStringLiteral("abc"));
    w.edtConfirm->setText(QStringLiteral("abc"));
    // An existing name is refused with a message and the dialog stays open for another try.
    w.btnOKClick();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Имя пользователя доступно, ввести его!"));
    EXPECT_TRUE(w.isVisible());

    w.edtUser->setText(QStringLiteral("newbie"));
    w.edtConfirm->setText(QStringLiteral("abd"));
    // A mismatched confirmation is refused with its own message.
    w.btnOKClick();
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Пароль не верен!"));

    w.edtConfirm->setText(QStringLiteral("abc"));
    // Valid input shows a confirmation, accepts the dialog and stores the user, who then signs in
    // under the upper-cased name.
    w.btnOKClick();
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Пользователь добавлен!"));
    EXPECT_EQ(boxes.shown.back().caption, QStringLiteral("Приглашение"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(
        TUserStore(dm.cnnQuorvanePro).SignIn(QStringLiteral("NEWBIE"), QStringLiteral("abc")).has_value());
}

TEST_F(UserWindows, ChangePasswordDialogChecksTheOldPassword)
{
    TUserStore store(dm.cnnQuorvanePro);
    CurrentUser = *store.SignIn(QStringLiteral("tester"), QStringLiteral("abc"));
    TfrmChangePassword w;
    // The title carries the signed-in user's name.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("修改密码--TESTER"));
    w.show();
    w.edtOld->setText(QStringLiteral("wrong"));
    w.edtNew->setText(QStringLiteral("new"));
    w.edtConfirm->setText(QStringLiteral("new"));
    // A wrong old password yields exactly one message and changes nothing.
    w.btnOKClick();
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Неправильно введен текущий пароль!")});
    w.edtOld->setText(QStringLiteral("abc"));
    // With the right old password the change succeeds, the new password signs in and the old one
    // no longer does.
    w.btnOKClick();
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Изменение пароля проведено успешно!"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(store.SignIn(QStringLiteral("tester"), QStringLiteral("new")).has_value());
    EXPECT_FALSE(store.SignIn(QStringLiteral("tester"), QStringLiteral("abc")).has_value());
}

} // namespace
