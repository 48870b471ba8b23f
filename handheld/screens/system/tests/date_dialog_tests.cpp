// The date and time dialog over the program's virtual clock: it follows the
// clock each second until a value is typed, checks the date on OK and sets the
// program's clock and the main window's clock label.
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CSystemListDlg.h"
#include "CSystemSetDataDlg.h"
#include "app_files.h"
#include "dialog_timers.h"
#include "main_dialog_fixture.h"
#include "modal_runner.h"
#include "program_modules.h"
#include "shell_fixture.h"
#include "shell_messages.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

using D = SystemDateModel;

class DateDialogTest : public ShellTest {
  protected:
    void TearDown() override
    {
        // The dialog goes before the main dialog, whose clock label it may set.
        dlg_.reset();
        CloseMainDialog(main_);
        ShellTest::TearDown();
    }
    // The dialog shown (not modal) at the clock's time.
    CSystemSetDataDlg& openDialog()
    {
        // Each call builds a new dialog, and the assignment destroys the previous one.
        dlg_ = std::make_unique<CSystemSetDataDlg>();
        dlg_->show();
        QCoreApplication::processEvents();
        return *dlg_;
    }
    QStringList captions() const
    {
        QStringList texts;
        // Captions are read in kButtonIds order: year, month, day, hours, minutes, seconds, as the
        // expected lists show.
        for (int id : D::kButtonIds)
            texts << dlg_->GetDlgItemText(id);
        return texts;
    }
    void tap(int id)
    {
        QTest::mouseClick(dlg_->Item<CSkinButton>(id), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void advanceSeconds(int s)
    {
        for (int i = 0; i < s; ++i) {
            // The virtual clock moves one second per step, then the wait gives the dialog's
            // polling timer three periods to notice it and refresh.
            clock_.advance(std::chrono::seconds(1));
            QTest::qWait(3 * DialogTimers::kPollMs);
        }
    }
    // Types the values into their fields, one keypad run each.
    void type(std::initializer_list<std::pair<int, const char*>> entries)
    {
        for (const auto& [field, text] : entries) {
            // A new recorder per field answers just that field's keypad run with its text.
            KeypadRecorder keypad;
            keypad.answers = {QString::fromLatin1(text)};
            tap(D::kButtonIds[static_cast<std::size_t>(field)]);
        }
    }

    std::unique_ptr<CSystemSetDataDlg> dlg_;
    std::unique_ptr<CMainDlg> main_;
};

TEST_F(DateDialogTest, AllSixValuesFollowTheClockAcrossTheYearEnd)
{
    // 23:59:59 on the last day of the year makes a single second roll every field; month, day and
    // time then show without leading zeros.
    clock_.setNow(QDateTime(QDate(2011, 12, 31), QTime(23, 59, 59)));
    openDialog();
    EXPECT_EQ(captions(), (QStringList{"2011", "12", "31", "23", "59", "59"}));
    EXPECT_EQ(dlg_->GetDlgItemText(CSystemSetDataDlg::kTitleId), QStringLiteral("Время && дата"));
    advanceSeconds(1);
    EXPECT_EQ(captions(), (QStringList{"2012", "1", "1", "0", "0", "0"}));
}

TEST_F(DateDialogTest, TypingTheMinutesFreezesEveryValueAndOkSetsThemAsShown)
{
    main_ = OpenMainDialog(ProgramModules());
    openDialog();
    // The fixture's clock starts at 10:28:30 on 2024-05-06.
    advanceSeconds(2); // 10:28:32
    type({{D::Minutes, "45"}});
    advanceSeconds(5);
    // After typing, the seconds stay at 32 while the clock moves on five seconds, because every
    // field stops following it.
    EXPECT_EQ(captions(), (QStringList{"2024", "5", "6", "10", "45", "32"}));
    EXPECT_TRUE(dlg_->Model().Edited());
    MessageBoxRecorder boxes;
    tap(IDOK);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(dlg_->isVisible());
    EXPECT_EQ(dlg_->result(), IDOK);
    EXPECT_EQ(clock_.now(), QDateTime(QDate(2024, 5, 6), QTime(10, 45, 32)));
    // The main window's clock label shows hours and minutes of the new time.
    EXPECT_EQ(main_->GetDlgItemText(CMainDlg::kClockId), QStringLiteral("10:45"));
}

TEST_F(DateDialogTest, TheKeypadOfEachValueHasItsPromptKindAndTheClocksText)
{
    openDialog();
    // The start texts are the fixture clock's fields at 10:28:30, shown without leading zeros.
    const struct {
        int field;
        const char* prompt;
        int kind;
        const char* start;
    } rows[] = {{D::Year, "год", 5, "2024"},     {D::Month, "месяц", 6, "5"},
                {D::Day, "день", 7, "6"},        {D::Hours, "Часы", 2, "10"},
                {D::Minutes, "Минута", 3, "28"}, {D::Seconds, "Секунда", 4, "30"}};
    for (const auto& r : rows) {
        // A recorder with no answers cancels its keypad.
        KeypadRecorder keypad; // cancels
        tap(D::kButtonIds[static_cast<std::size_t>(r.field)]);
        ASSERT_EQ(keypad.asked.size(), 1u);
        EXPECT_EQ(keypad.asked[0].prompt, QString::fromUtf8(r.prompt));
        EXPECT_EQ(keypad.asked[0].inputKind, r.kind);
        EXPECT_EQ(keypad.asked[0].initialText, QString::fromLatin1(r.start));
        EXPECT_EQ(keypad.asked[0].keypad, Keypad::Numbers);
    }
    EXPECT_FALSE(dlg_->Model().Edited()) << "a cancelled keypad changes nothing";

    // The keypad refuses what its kind does not take; a second run starts from
    // the clock's text again, not from what was typed.
    {
        MessageBoxRecorder boxes;
        KeypadRecorder keypad;
        // The first two years are refused, each with a box, and the keypad asks again until 2030
        // is taken.
        keypad.answers = {QStringLiteral("2008"), QStringLiteral("2100"), QStringLiteral("2030")};
        tap(D::kButtonIds[D::Year]);
        EXPECT_EQ(boxes.shown.size(), 2u);
    }
    EXPECT_EQ(dlg_->GetDlgItemText(D::kButtonIds[D::Year]), QStringLiteral("2030"));
    KeypadRecorder again;
    tap(D::kButtonIds[D::Year]);
    ASSERT_EQ(again.asked.size(), 1u);
    // The second run is preset from the clock's year, 2024, not from the typed 2030.
    EXPECT_EQ(again.asked[0].initialText, QStringLiteral("2024"));
}

TEST_F(DateDialogTest, OnlyExistingDatesSetTheClock)
{
    const struct {
        const char *year, *month, *day;
        bool valid;
    } dates[] = {{"2012", "2", "29", true},
                 {"2013", "2", "29", false},
                 {"2014", "4", "31", false},
                 {"2099", "12", "31", true}};
    for (const auto& d : dates) {
        SCOPED_TRACE(std::string(d.year) + "-" + d.month + "-" + d.day);
        // The clock is reset for each case, since a valid case sets it.
        clock_.setNow(QDateTime(QDate(2024, 5, 6), QTime(10, 28, 30)));
        openDialog();
        type({{D::Year, d.year}, {D::Month, d.month}, {D::Day, d.day}});
        MessageBoxRecorder boxes;
        tap(IDOK);
        if (d.valid) {
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_FALSE(dlg_->isVisible());
            EXPECT_EQ(clock_.now(),
                      QDateTime(QDate(atoi(d.year), atoi(d.month), atoi(d.day)), QTime(10, 28, 30)));
            continue;
        }
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Ошибка"));
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Неправильная дата"));
        EXPECT_EQ(boxes.shown[0].oneButton, 1);
        EXPECT_EQ(boxes.shown[0].iconKind, 3);
        EXPECT_TRUE(dlg_->isVisible()) << "the dialog stays";
        // A refused date stays in the captions, so it can be corrected without retyping.
        EXPECT_EQ(captions().mid(0, 3), (QStringList{d.year, d.month, d.day}));
        EXPECT_EQ(clock_.now(), QDateTime(QDate(2024, 5, 6), QTime(10, 28, 30)));
    }
}

// A clock that tells the time but cannot be set.
class FixedClock final : public qv::Clock {
  public:
    // Every reading and waiting call is forwarded to inner, and nothing else is overridden, so
    // setting the time is left to qv::Clock's own handling, which the test expects to fail.
    explicit FixedClock(qv::Clock& inner) : inner_(inner) {}
    QDateTime now() const override { return inner_.now(); }
    qint64 monotonicMs() const override { return inner_.monotonicMs(); }
    void sleepFor(Ms d) override { inner_.sleepFor(d); }
    void waitUntil(qint64 deadline, WaitTicket t) override { inner_.waitUntil(deadline, t); }

  private:
    qv::Clock& inner_;
};

TEST_F(DateDialogTest, AClockThatCannotBeSetIsReportedAndTheDialogStaysWhileCancelChangesNothing)
{
    FixedClock fixed(clock_);
    qv::setClock(&fixed);
    openDialog();
    type({{D::Hours, "7"}});
    MessageBoxRecorder boxes;
    tap(IDOK);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Ошибка"));
    EXPECT_FALSE(boxes.shown[0].text.isEmpty());
    EXPECT_EQ(boxes.shown[0].iconKind, 3);
    EXPECT_TRUE(dlg_->isVisible());
    tap(IDCANCEL);
    EXPECT_FALSE(dlg_->isVisible());
    EXPECT_EQ(dlg_->result(), IDCANCEL);
    // The real clock is restored before it is read, so the check sees the time the dialog failed
    // to change.
    qv::setClock(&clock_);
    EXPECT_EQ(clock_.now(), QDateTime(QDate(2024, 5, 6), QTime(10, 28, 30)));
}

// From the main menu: "Система", then "Время && дата", a value typed, OK.
TEST_F(DateDialogTest, TheSystemMenuRunsTheDialogModally)
{
    QString error;
    // The system menu needs the program's files installed in the home.
    ASSERT_TRUE(InstallMissingFiles(&error)) << qPrintable(error);
    ModuleRegistry modules;
    StartTestSystem(modules);
    main_ = OpenMainDialog(modules);
    // Main-menu entry 8 opens the system list page.
    qv::sendMessage(main_.get(), WM_MAIN_MENU, 0, 8);
    auto* menu = dynamic_cast<CSystemListDlg*>(main_->CurrentPage());
    ASSERT_NE(menu, nullptr);
    KeypadRecorder keypad;
    keypad.answers = {QStringLiteral("2030")};
    bool sawDialog = false;
    // The date button's click blocks in the dialog's modal loop, where this timer runs; any other
    // modal widget is closed so the click can return and the test fail plainly.
    QTimer::singleShot(0, [&] {
        auto* dlg = dynamic_cast<CSystemSetDataDlg*>(QApplication::activeModalWidget());
        sawDialog = dlg != nullptr;
        if (!dlg) {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        QTest::mouseClick(dlg->Item<CSkinButton>(D::kButtonIds[D::Year]), Qt::LeftButton);
        QTest::mouseClick(dlg->Item<CSkinButton>(IDOK), Qt::LeftButton);
    });
    QTest::mouseClick(menu->Item<CSkinButton>(CSystemListDlg::kDateId), Qt::LeftButton);
    EXPECT_TRUE(sawDialog);
    // Only the year was typed, so the month and day come from the clock's 5 and 6.
    EXPECT_EQ(clock_.now().date(), QDate(2030, 5, 6));
    EXPECT_EQ(main_->CurrentPage(), menu);
}

} // namespace
