/*
 * Tests the handheld's main dialog and its menu pages. Each test writes a control-ID word, builds
 * a RecordingMainDlg and drives it with board key presses, direct window messages and timer ticks
 * called by hand. Keys from the board are posted, so press() flushes posted events before anything
 * is checked. The dialog's timers are stopped on open, so the tests call OnTimer(n) themselves to
 * step the clock, battery, line-status, running-icon and beeper updates. g_testRunning,
 * g_beepOnError, g_boardVariant and the battery monitor singleton are process-wide, so each test
 * sets the values it relies on.
 */
#include "CBatteryMonitor.h"
#include "CColorLabel.h"
#include "CMainListDlg.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "key_driver.h"
#include "shell_fixture.h"
#include "shell_messages.h"
#include "string_table.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// Records the menu codes that reach the main dialog, and how.
class RecordingMainDlg final : public CMainDlg {
  public:
    // Every code that reaches OnMenuSelect, in arrival order. Comparing it before and after
    // flushing posted events shows whether a code was called at once or posted.
    std::vector<int> menuCodes;
    // The override does not call the base, so a menu choice opens no page and only its code is
    // kept.
    void OnMenuSelect(int code) override { menuCodes.push_back(code); }
};

// A page that records the keys handed to it.
class KeyPage final : public HhDialog {
  public:
    KeyPage() : HhDialog(217) {}
    std::vector<int> keys;

  protected:
    // Handles WM_PAGE_KEY only, keeping wParam as the key code and marking the message handled;
    // any other message returns false and gets the default handling.
    bool OnWindowMessage(qv::MessageEvent& m) override
    {
        if (m.message != WM_PAGE_KEY)
            return false;
        keys.push_back(static_cast<int>(m.wParam));
        m.result = -1;
        return true;
    }
};

// A pop-up that keeps the key messages it gets.
class KeyPopUp final : public HhDialog {
  public:
    KeyPopUp() : HhDialog(177) {}
    std::vector<int> keys;

  protected:
    // Takes g_keyMessage itself, the raw key message, so the test can see a key that reached the
    // pop-up directly rather than as a page key.
    bool OnWindowMessage(qv::MessageEvent& m) override
    {
        if (m.message != g_keyMessage)
            return false;
        keys.push_back(static_cast<int>(m.wParam));
        return true;
    }
};

// Owns the one main dialog a test opens; open() may be called again to replace it.
class MainDlgTest : public ShellTest {
  protected:
    // Shows a main dialog of the device variant the control-ID word gives.
    void open(std::uint16_t controlId = 0)
    {
        // The word goes low byte first: 0x8001 is written as 0x01 then 0x80.
        const char word[2] = {static_cast<char>(controlId & 0xFF), static_cast<char>(controlId >> 8)};
        writeHomeFile(QStringLiteral("ControlID.txt"), QByteArray(word, 2));
        // The program's one battery monitor keeps its readings from test to test.
        for (int i = 0; i < CBatteryMonitor::kRingSize; ++i)
            CBatteryMonitor::GetInstance().GetBatteryLevel();
        main_ = std::make_unique<RecordingMainDlg>();
        SetMainWnd(main_.get());
        main_->show();
        // Stopping the timers right after show keeps ticks from landing between assertions.
        main_->StopTimers();
        // Each simulated key press is posted as a front-panel key, so it reaches the dialog only
        // when posted events are dispatched.
        board_.setKeyListener([](int code) { qv::postFrontPanelKey(code); });
    }
    void TearDown() override
    {
        // The dialog is destroyed before the base teardown runs.
        main_.reset();
        ShellTest::TearDown();
    }
    void press(int code)
    {
        board_.pressKey(code);
        // Dispatching the posted key here lets the very next assertion see its effect.
        QCoreApplication::sendPostedEvents();
    }
    // Valid only after open() has made the dialog.
    CMenuPageDlg& menu() const { return *main_->MainMenuPage(); }
    // The bitmap id the icon control with that ID shows.
    int iconOf(int id) const { return main_->Item<CIconStatic>(id)->BitmapId(); }

    std::unique_ptr<RecordingMainDlg> main_;
};

TEST_F(MainDlgTest, StartsWithTheMainMenuOfTheDeviceVariant)
{
    struct Case {
        std::uint16_t word;
        int deviceVariant;
        bool newList;
    };
    // 0x8001 gives device variant 2 and 0x0003 gives variant 1 with the new-list page. 0x0000
    // gives variant 0. Each open() replaces the previous dialog.
    for (const Case c : {Case{0x8001, 2, false}, Case{0x0003, 1, true}, Case{0x0000, 0, false}}) {
        open(c.word);
        EXPECT_EQ(g_deviceVariant.load(), c.deviceVariant) << c.word;
        EXPECT_EQ(dynamic_cast<CMainNewListDlg*>(main_->MainMenuPage()) != nullptr, c.newList) << c.word;
        EXPECT_EQ(main_->TopIndex(), 0);
        EXPECT_EQ(main_->CurrentPage(), main_->MainMenuPage());
        // The main menu page fills the page area of the dialog.
        EXPECT_EQ(main_->MainMenuPage()->geometry(), main_->PageArea());
        EXPECT_TRUE(main_->MainMenuPage()->isVisible());
    }
}

TEST_F(MainDlgTest, KeysForThePageArriveAsPageKeysAndHomeAndBackStayWithTheDialog)
{
    open();
    // The test never deletes the page; once shown it is left to the dialog.
    auto* page = new KeyPage;
    main_->ShowPage(page);
    // ShowPage stacks the page above the main menu at index 1 and hides the menu.
    EXPECT_EQ(main_->TopIndex(), 1);
    EXPECT_FALSE(menu().isVisible());
    // Only 7, 8, 16, 24 and 32 are handed to the page; 14 and 99 do not arrive, as the check below
    // shows.
    for (int code : {7, 8, 16, 24, 32, 15 - 1, 99})
        press(code);
    EXPECT_EQ(page->keys, (std::vector<int>{7, 8, 16, 24, 32}));

    // Back pops the page and uncovers the main menu again.
    press(23); // Back
    EXPECT_EQ(main_->TopIndex(), 0);
    EXPECT_TRUE(menu().isVisible());

    // Two stacked pages and a changed title and result index give Home something to undo: index 0,
    // the main menu title and kNoModule.
    main_->ShowPage(new KeyPage);
    main_->ShowPage(new KeyPage);
    main_->SetTitle(QStringLiteral("E1"));
    main_->SetResultIndex(0);
    press(15); // Home
    EXPECT_EQ(main_->TopIndex(), 0);
    EXPECT_EQ(main_->CurrentPage(), main_->MainMenuPage());
    EXPECT_TRUE(menu().isVisible());
    EXPECT_EQ(main_->Title(), QStringLiteral("Главное меню"));
    EXPECT_EQ(main_->ResultIndex(), CMainDlg::kNoModule);
}

TEST_F(MainDlgTest, BackOnTheMainMenuHandsTheScreenToTheLauncherOnly)
{
    open();
    std::vector<qv::WPARAM> launcher;
    // Records the wParam of each launcher message sent to the dialog.
    qv::onMessage(main_.get(), g_launcherMessage, [&](qv::WPARAM w, qv::LPARAM) {
        launcher.push_back(w);
        return 0;
    });
    press(23);
    // A second flush picks up anything posted while the Back key was handled.
    QCoreApplication::sendPostedEvents();
    // Back on the main menu sends one launcher message with wParam 2 and leaves the stack at index
    // 0.
    EXPECT_EQ(launcher, std::vector<qv::WPARAM>{2});
    EXPECT_EQ(main_->TopIndex(), 0);
}

TEST_F(MainDlgTest, AKeyWhileAPopUpIsInFrontReachesOnlyThePopUp)
{
    open();
    KeyPopUp popup;
    // A zero-delay timer fires inside DoModal's nested loop, so the key is pressed while the
    // pop-up is in front. The inner timer then ends the pop-up.
    QTimer::singleShot(0, &popup, [&] {
        board_.pressKey(qv::KeyOk);
        // A copy addressed to the main dialog itself is dropped while it is not in front.
        qv::postMessage(main_.get(), g_keyMessage, qv::KeyOk);
        QTimer::singleShot(0, &popup, [&] { popup.EndDialog(IDOK); });
    });
    popup.DoModal();
    // Flushes anything still queued after DoModal returns, so a key that had gone to the main
    // dialog would show in menuCodes.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(popup.keys, std::vector<int>{qv::KeyOk});
    EXPECT_TRUE(main_->menuCodes.empty());
    // The menu highlight stays on its starting entry 1.
    EXPECT_EQ(menu().Selection(), 1);
}

TEST_F(MainDlgTest, OkOnTheMainMenuPostsTheHighlightedCode)
{
    open();
    // In the variant 0 grid {{1,2},{3,4},...}, Down from 1 moves to 3, so OK posts 3.
    press(qv::KeyDown);
    press(qv::KeyOk);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(main_->menuCodes, std::vector<int>{3});
    // A click posts its code too and moves the highlight there.
    menu().ButtonOfCode(8)->click();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(main_->menuCodes, (std::vector<int>{3, 8}));
    EXPECT_EQ(menu().Selection(), 8);
    EXPECT_EQ(menu().PreviousSelection(), 3);
    EXPECT_EQ(menu().ButtonOfCode(8)->GetColor(CSkinButton::kColorBkOut), CMenuPageDlg::kSelectionColor);
    EXPECT_NE(menu().ButtonOfCode(3)->GetColor(CSkinButton::kColorBkOut), CMenuPageDlg::kSelectionColor);
}

// --- Menu pages ---

using Grid = std::vector<std::vector<int>>;

// One layout. boardVariant goes into g_boardVariant before the page is built. Each key is checked
// against the selection it should leave.
struct NavCase {
    const char* what;
    std::uint16_t boardVariant;
    int deviceVariant;
    Grid grid;
    std::vector<std::pair<int, int>> keys; // key, expected selection after it
};

class MenuPageTest : public ShellTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(MenuPageTest, ShowsItsGridAndMovesTheHighlight)
{
    const NavCase& c = GetParam();
    g_boardVariant = c.boardVariant;
    std::unique_ptr<CMenuPageDlg> page;
    // Variant 1 uses CMainNewListDlg; the other variants use CMainListDlg built with their variant
    // number.
    if (c.deviceVariant == 1)
        page = std::make_unique<CMainNewListDlg>(1);
    else
        page = std::make_unique<CMainListDlg>(c.deviceVariant);
    page->show();
    // VisibleGrid lists the shown codes row by row, as they are laid out on screen.
    EXPECT_EQ(page->VisibleGrid(), c.grid);
    EXPECT_EQ(page->Selection(), 1);
    for (const auto& [key, expected] : c.keys) {
        // sendMessage is handled at once, with the page taking WM_PAGE_KEY itself and no main
        // dialog involved.
        qv::sendMessage(page.get(), WM_PAGE_KEY, static_cast<qv::WPARAM>(key));
        EXPECT_EQ(page->Selection(), expected) << "key " << key;
    }
}

constexpr int U = qv::KeyUp, D = qv::KeyDown, L = qv::KeyLeft, R = qv::KeyRight;

// Variant 0 from entry 1: Up wraps to the bottom of the column (7) and Down wraps back to 1. Left
// from 1 goes to the last entry 8, and Right from 8 wraps to 1. In variant 2, Right from 1 goes to
// 7, the start of the next row, and Left from 3 goes to 8.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MenuPageTest,
    ::testing::Values(
        NavCase{"variant 0",
                0,
                0,
                Grid{{1, 2}, {3, 4}, {5, 6}, {7, 8}},
                {{U, 7}, {D, 1}, {L, 8}, {R, 1}, {R, 2}, {D, 4}, {D, 6}, {D, 8}, {D, 2}, {L, 1}}},
        NavCase{"variant 2",
                0,
                2,
                Grid{{3, 1}, {7, 8}},
                {{U, 8}, {D, 1}, {R, 7}, {R, 8}, {R, 3}, {R, 1}, {L, 3}, {L, 8}, {L, 7}, {U, 3}}},
        NavCase{
            "variant 1, board 0", 0, 1, Grid{{1, 2}, {6, 29}, {3, 26}, {7, 8}}, {{D, 6}, {R, 29}, {U, 2}}},
        NavCase{"variant 1, board 1: no system, no converter",
                1,
                1,
                Grid{{1, 2}, {6, 26}, {3, 7}},
                {{U, 3}, {R, 7}, {R, 1}, {L, 7}, {D, 2}}},
        NavCase{"variant 1, board 2", 2, 1, Grid{{1, 26}, {3, 7}}, {{R, 26}, {D, 7}, {R, 1}, {U, 3}}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(MainDlgTest, TheVariantOnePageCallsTheMainDialogDirectlyOnOk)
{
    // 0x0001 selects device variant 1 and its new-list main page.
    open(0x0001);
    qv::sendMessage(&menu(), WM_PAGE_KEY, qv::KeyRight);
    // Right moves from 1 to 2. OK then calls OnMenuSelect synchronously, so 2 is there before any
    // flush.
    qv::sendMessage(&menu(), WM_PAGE_KEY, qv::KeyOk);
    EXPECT_EQ(main_->menuCodes, std::vector<int>{2}) << "called, not posted";
    // The click on 29 is posted, so it shows only after the flush below.
    menu().ButtonOfCode(29)->click();
    EXPECT_EQ(main_->menuCodes.size(), 1u) << "a click is posted";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(main_->menuCodes, (std::vector<int>{2, 29}));
}

TEST_F(MainDlgTest, TheConverterMenuStartsOnItsFirstEntryAndSwapsWithUpAndDown)
{
    open(0x0001);
    // The converter menu is built with the main dialog and starts on its first entry, 4.
    auto* trans = new CTransListDlg(main_.get());
    main_->ShowPage(trans);
    EXPECT_EQ(trans->Selection(), 4);
    EXPECT_EQ(trans->VisibleGrid(), (Grid{{4}, {5}}));
    for (const auto& [key, expected] :
         std::vector<std::pair<int, int>>{{L, 4}, {R, 4}, {D, 5}, {U, 4}, {U, 5}})
        EXPECT_EQ((press(key), trans->Selection()), expected) << "key " << key;
    press(qv::KeyOk);
    EXPECT_EQ(main_->menuCodes, std::vector<int>{5});
    // The click is counted without any flush, so the converter menu reports it directly.
    trans->ButtonOfCode(4)->click();
    EXPECT_EQ(main_->menuCodes, (std::vector<int>{5, 4}));
}

// --- Timers ---

TEST_F(MainDlgTest, TheClockShowsHoursAndMinutesAndChangesInSecondZero)
{
    open();
    // The clock button shows hours and minutes and is checked.
    auto* clock = main_->Item<CSkinButton>(CMainDlg::kClockId);
    EXPECT_EQ(clock->text(), QStringLiteral("10:28"));
    EXPECT_EQ(clock->GetCheck(), 1);
    clock_.setNow(QDateTime(QDate(2024, 5, 6), QTime(9, 5, 31)));
    // OnTimer(1) refreshes the clock only in second 0: at 09:05:31 the text stays, and at 09:06:00
    // it becomes the zero-padded "09:06".
    main_->OnTimer(1);
    EXPECT_EQ(clock->text(), QStringLiteral("10:28")) << "not in second 0";
    clock_.setNow(QDateTime(QDate(2024, 5, 6), QTime(9, 6, 0)));
    main_->OnTimer(1);
    EXPECT_EQ(clock->text(), QStringLiteral("09:06"));
}

TEST_F(MainDlgTest, TheBatteryIconFollowsTheLevel)
{
    open();
    // The recorder keeps every message box; none is expected here.
    MessageBoxRecorder boxes;
    EXPECT_EQ(iconOf(CMainDlg::kBatteryId), 130);
    board_.setMainsPresent(true);
    // With mains present one tick gives level 0 and icon 533.
    main_->OnTimer(1);
    EXPECT_EQ(main_->ShownBatteryLevel(), 0);
    EXPECT_EQ(iconOf(CMainDlg::kBatteryId), 533);
    board_.setMainsPresent(false);
    board_.setBatteryReading(622);
    // After one tick per ring slot at reading 622, the shown level is 3.
    for (int i = 0; i < CBatteryMonitor::kRingSize; ++i)
        main_->OnTimer(1);
    EXPECT_EQ(main_->ShownBatteryLevel(), 3);
    EXPECT_EQ(iconOf(CMainDlg::kBatteryId), 223);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MainDlgTest, LineStatusIconsShowTheActiveEnginesStateAndGoBlankWithoutOne)
{
    open();
    FakeEngine engine;
    main_->SetActiveEngine(&engine);
    // OnTimer(2) sets the alarm, clock-loss and receive-state icons from the active engine's
    // status. All three are 288 while the status is clear.
    main_->OnTimer(2);
    for (int id : {CMainDlg::kAlarmIconId, CMainDlg::kClockLossIconId, CMainDlg::kRxStateIconId})
        EXPECT_EQ(iconOf(id), 288);
    engine.status.latchedAlarm = true;
    engine.status.clockLoss = true;
    engine.status.rxState = 2;
    main_->OnTimer(2);
    EXPECT_EQ(iconOf(CMainDlg::kAlarmIconId), 239);
    EXPECT_EQ(iconOf(CMainDlg::kClockLossIconId), 241);
    EXPECT_EQ(iconOf(CMainDlg::kRxStateIconId), 243);
    // Receive state 1 and 2 show different icons, 242 and 243.
    engine.status.rxState = 1;
    main_->OnTimer(2);
    EXPECT_EQ(iconOf(CMainDlg::kRxStateIconId), 242);
    // With no active engine the three icons go back to 288.
    main_->SetActiveEngine(nullptr);
    main_->OnTimer(2);
    for (int id : {CMainDlg::kAlarmIconId, CMainDlg::kClockLossIconId, CMainDlg::kRxStateIconId})
        EXPECT_EQ(iconOf(id), 288);
}

TEST_F(MainDlgTest, TheRunningIconAlternatesWhileATestRuns)
{
    open();
    EXPECT_EQ(iconOf(CMainDlg::kRunningIconId), 281);
    g_testRunning = 1;
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
        // While g_testRunning is set, each OnTimer(3) flips between 282 and 281, starting from
        // 281, so the first tick shows 282.
        main_->OnTimer(3);
        shown.push_back(iconOf(CMainDlg::kRunningIconId));
    }
    EXPECT_EQ(shown, (std::vector<int>{282, 281, 282}));
    g_testRunning = 0;
    // One tick after the test stops, the icon is back to 281.
    main_->OnTimer(3);
    EXPECT_EQ(iconOf(CMainDlg::kRunningIconId), 281);
}

TEST_F(MainDlgTest, TheBeeperSoundsOnAlarmsOnlyWhenTheVariantFileAllowsIt)
{
    open();
    FakeEngine engine;
    engine.status.frameLoss = true;
    main_->SetActiveEngine(&engine);
    // Clearing the trace leaves only the writes of the ticks below.
    board_.clearTrace();
    for (int i = 0; i < 5; ++i)
        main_->OnTimer(4);
    main_->SetActiveEngine(nullptr);
    main_->OnTimer(4);
    // With g_beepOnError 0, neither offset 0x10 nor 0x14 of the port is written during the five
    // alarm ticks or the tick without an engine.
    for (const qv::BusWrite& w : board_.trace())
        EXPECT_FALSE(w.offset == 0x10 || w.offset == 0x14) << "port B written with g_beepOnError 0";

    g_beepOnError = 1;
    // Setting every bit of offset 0x14 first makes the clearing of bit 2 (mask 4) visible.
    board_.gpio().write32(0x14, 0xFF);
    main_->SetActiveEngine(&engine);
    main_->OnTimer(4);
    EXPECT_EQ(board_.stored(qv::BusBlock::Gpio, 0x14) & 4u, 0u);
    EXPECT_TRUE(board_.beeperSounding());
    engine.status.frameLoss = false;
    // Once the frame loss clears, the next tick silences the beeper; another indication sounds it
    // again.
    main_->OnTimer(4);
    EXPECT_FALSE(board_.beeperSounding());
    engine.status.remoteMfAlarm = true;
    main_->OnTimer(4);
    EXPECT_TRUE(board_.beeperSounding());
    main_->SetActiveEngine(nullptr);
    // Dropping the engine silences the beeper and clears BeeperOn.
    main_->OnTimer(4);
    EXPECT_FALSE(board_.beeperSounding());
    EXPECT_FALSE(main_->BeeperOn());
}

TEST_F(MainDlgTest, EachOfTheThirteenIndicationsAloneSoundsTheBeeper)
{
    struct Case {
        const char* name;
        // Points at the one status field each case sets.
        bool LineIndications::*flag;
        int alarm; // its place among the thirteen
    };
    const Case cases[] = {
        {"signal loss", &LineIndications::signalLoss, 0},
        {"clock loss", &LineIndications::clockLoss, 1},
        {"AIS", &LineIndications::ais, 2},
        {"pattern loss", &LineIndications::patternLoss, 3},
        {"errors", &LineIndications::errors, 4},
        {"clock slip", &LineIndications::clockSlip, 5},
        {"octet loss", &LineIndications::octetLoss, 6},
        {"frame loss", &LineIndications::frameLoss, 7},
        {"multiframe loss", &LineIndications::mfLoss, 8},
        {"CAS multiframe loss", &LineIndications::casMfLoss, 9},
        {"CRC-4 multiframe loss", &LineIndications::crcMfLoss, 10},
        {"remote alarm", &LineIndications::remoteAlarm, 11},
        {"remote multiframe alarm", &LineIndications::remoteMfAlarm, 12},
    };
    // Keeps the table in step with the alarm count.
    static_assert(LineIndications::kAlarmCount == 13);
    open();
    g_beepOnError = 1;
    FakeEngine engine;
    main_->SetActiveEngine(&engine);
    for (const Case& c : cases) {
        // Each case starts from a clear status and checks silence first; ASSERT stops the loop if
        // the beeper is still on.
        engine.status = LineIndications{};
        main_->OnTimer(4);
        ASSERT_FALSE(board_.beeperSounding()) << c.name;
        engine.status.*c.flag = true;
        main_->OnTimer(4);
        EXPECT_TRUE(board_.beeperSounding()) << c.name;
        const auto alarms = engine.status.Alarms();
        // The case's own flag is at its place among the thirteen Alarms() entries.
        EXPECT_TRUE(alarms[static_cast<std::size_t>(c.alarm)]) << c.name;
    }
    // Either kind of multiframe loss is also the combined indication.
    for (bool LineIndications::*kind : {&LineIndications::casMfLoss, &LineIndications::crcMfLoss}) {
        LineIndications s;
        s.*kind = true;
        EXPECT_TRUE(s.MultiframeLoss());
        const auto alarms = s.Alarms();
        // Setting only the CAS or only the CRC-4 kind lights two entries: that kind and the
        // combined multiframe loss.
        EXPECT_EQ(std::count(alarms.begin(), alarms.end(), true), 2) << "the kind and the combined one";
    }
    EXPECT_FALSE(LineIndications{}.MultiframeLoss());
    // The receive state and the latched alarm are icons, not beeper indications.
    LineIndications icons;
    icons.latchedAlarm = true;
    icons.rxState = 2;
    EXPECT_FALSE(icons.AnyAlarm());
    // Leaves the beeper silenced for later tests.
    main_->SetActiveEngine(nullptr);
    main_->OnTimer(4);
}

// --- Low battery ---

class LowBatteryTest : public MainDlgTest {
  protected:
    // A database, an active fake engine, result index 0 and a running test set up the state in
    // which a low battery saves the test.
    void SetUp() override
    {
        MainDlgTest::SetUp();
        createDatabase();
        open();
        main_->SetActiveEngine(&engine_);
        main_->SetResultIndex(0);
        g_testRunning = 1;
    }
    // Ticks at the given reading until the shown level is 1; the number of ticks.
    int tickUntilLowest()
    {
        // At reading 560 the level falls. The loop returns the first tick on which level 1 shows,
        // or -1 if it does not show within kRingSize ticks.
        board_.setBatteryReading(560);
        for (int ticks = 1; ticks <= CBatteryMonitor::kRingSize; ++ticks) {
            main_->OnTimer(1);
            if (main_->ShownBatteryLevel() == 1)
                return ticks;
        }
        return -1;
    }
    // Keeps the ids of boxes whose text is 273, 543 or 1601, in the order shown; other boxes are
    // skipped.
    static std::vector<int> textsOf(const MessageBoxRecorder& boxes)
    {
        std::vector<int> ids;
        for (const MessageBoxCall& c : boxes.shown)
            for (int id : {273, 543, 1601})
                if (c.text == LoadStringById(id))
                    ids.push_back(id);
        return ids;
    }

    FakeEngine engine_;
};

TEST_F(LowBatteryTest, ARunningTestIsSavedAtOnceAndAgainEvery300Ticks)
{
    MessageBoxRecorder boxes;
    ASSERT_GT(tickUntilLowest(), 0);
    // Reaching level 1 saves the running test at once as "~lowbat" and shows one box: caption 270,
    // text 273, one button, icon kind 2.
    EXPECT_EQ(storedTestTime(QStringLiteral("~lowbat")), 100u);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, LoadStringById(270));
    EXPECT_EQ(boxes.shown[0].text, LoadStringById(273));
    EXPECT_EQ(boxes.shown[0].oneButton, 1);
    EXPECT_EQ(boxes.shown[0].iconKind, 2);

    // After 299 more ticks the counter reads 0 and there is still one save; the 300th tick brings
    // the second.
    for (int i = 0; i < 299; ++i)
        main_->OnTimer(1);
    EXPECT_EQ(engine_.saves, 1);
    EXPECT_EQ(main_->LowBatteryTicks(), 0);
    main_->OnTimer(1);
    EXPECT_EQ(engine_.saves, 2);
    // The second save replaces the first record, so one record remains, now with test time 200.
    EXPECT_EQ(storedRecordCount(), 1) << "the new ~lowbat replaces the old";
    EXPECT_EQ(storedTestTime(QStringLiteral("~lowbat")), 200u);
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(engine_.savesOutsideScope, 0) << "the running test's totals read as the pages read them";
}

TEST_F(LowBatteryTest, OtherModulesAndIdleTestsAreWarnedButNotSaved)
{
    MessageBoxRecorder boxes;
    // Result index 3 gets the warning but no save.
    main_->SetResultIndex(3);
    ASSERT_GT(tickUntilLowest(), 0);
    EXPECT_EQ(engine_.saves, 0);
    EXPECT_EQ(textsOf(boxes), std::vector<int>{273});

    // An idle test at index 0 is warned again 300 ticks later but is not saved, and nothing is
    // stored.
    main_->SetResultIndex(0);
    g_testRunning = 0;
    for (int i = 0; i < 300; ++i)
        main_->OnTimer(1);
    EXPECT_EQ(engine_.saves, 0);
    EXPECT_EQ(textsOf(boxes), (std::vector<int>{273, 273}));
    EXPECT_EQ(storedRecordCount(), 0);
}

TEST_F(LowBatteryTest, AHigherLevelNeverResetsTheCounter)
{
    MessageBoxRecorder boxes;
    ASSERT_GT(tickUntilLowest(), 0);
    // The counter is 1 at the tick level 1 appears, so nine more ticks make it 10.
    for (int i = 0; i < 9; ++i)
        main_->OnTimer(1);
    EXPECT_EQ(main_->LowBatteryTicks(), 10);
    board_.setMainsPresent(true);
    // Level 0 on mains shows its own icon and leaves the counter unchanged; the next low tick
    // continues it at 11.
    main_->OnTimer(1);
    EXPECT_EQ(iconOf(CMainDlg::kBatteryId), 533);
    EXPECT_EQ(main_->LowBatteryTicks(), 10);
    board_.setMainsPresent(false);
    main_->OnTimer(1);
    EXPECT_EQ(main_->LowBatteryTicks(), 11);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(LowBatteryTest, AFullMemoryKeepsNothingAndSaysSo)
{
    {
        CDbAccess& db = CDbAccess::GetInstance();
        CDbTransaction t;
        RecordSummary s;
        s.start = s.stop = {2024, 1, 1, 0, 0, 0};
        // 100 records are stored in one transaction, and Commit returns 1 on success.
        for (int i = 0; i < 100; ++i)
            db.InsertStorgeResult(s, QStringLiteral("rec%1").arg(i));
        ASSERT_EQ(t.Commit(), 1);
    }
    MessageBoxRecorder boxes;
    ASSERT_GT(tickUntilLowest(), 0);
    EXPECT_EQ(engine_.saves, 0);
    EXPECT_EQ(storedRecordCount(), 100);
    // With these records stored the save is refused: no save call, the count stays, and box 543
    // with caption 252 follows the warning.
    EXPECT_EQ(textsOf(boxes), (std::vector<int>{273, 543}));
    EXPECT_EQ(boxes.shown[1].caption, LoadStringById(252));
}

TEST_F(LowBatteryTest, AFailedSaveKeepsTheEarlierRecordAndIsReported)
{
    MessageBoxRecorder boxes;
    ASSERT_GT(tickUntilLowest(), 0);
    ASSERT_EQ(storedTestTime(QStringLiteral("~lowbat")), 100u);
    // Makes the second save fail. The save is still attempted, so saves counts 2.
    engine_.failSave = true;
    for (int i = 0; i < 300; ++i)
        main_->OnTimer(1);
    EXPECT_EQ(engine_.saves, 2);
    EXPECT_EQ(storedTestTime(QStringLiteral("~lowbat")), 100u) << "the old record is kept";
    // The failure is reported with 1601 after the second warning, and the earlier "~lowbat" with
    // time 100 remains.
    EXPECT_EQ(textsOf(boxes), (std::vector<int>{273, 273, 1601}));
}

// --- The look ---

TEST_F(MainDlgTest, RendersTheMainScreen)
{
    open();
    main_->OnTimer(1);
    EXPECT_EQ(main_->size(), QSize(272, 480));
    EXPECT_EQ(main_->Title(), QStringLiteral("Главное меню"));
    // BkColor holds the title colour with its red and blue bytes in the opposite order to the
    // pixel value checked below.
    EXPECT_EQ(main_->Item<CColorLabel>(CMainDlg::kTitleId)->BkColor(), 0x996633u);
    EXPECT_EQ(iconOf(CMainDlg::kBatteryId), 130);
    EXPECT_EQ(menu().VisibleGrid().size(), 4u);
    // grab renders the dialog into an image of its full size.
    const QImage shot = main_->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(272, 480));
    // The title row is the title colour (#336699) across.
    EXPECT_EQ(shot.pixel(4, 4) & 0xFFFFFF, 0x336699u);
    // The highlighted E1 button of the menu.
    const QPoint e1 =
        main_->PageArea().topLeft() + menu().ButtonOfCode(1)->geometry().topLeft() + QPoint(3, 60);
    // Masking with 0xFFFFFF drops the alpha byte of the pixel.
    EXPECT_EQ(shot.pixel(e1) & 0xFFFFFF, 0x336699u);
    // Writes the screenshot into the build directory; the test fails if it cannot be written.
    ASSERT_TRUE(shot.save(QStringLiteral(QV_BINARY_DIR "/vyrk7340-main.png")));
}

} // namespace
