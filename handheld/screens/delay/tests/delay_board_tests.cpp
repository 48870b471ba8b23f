// The delay, APS and listen/speak screens through the program's menus on the
// simulated board, with the clock moved on in 100 ms steps.
#include "CDelayFunction.h"
#include "CFrameAnalysis.h"
#include "CMainDlg.h"
#include "CPCMSpeakerFunction.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTestFunctionManager.h"
#include "CTesterApp.h"
#include "delay_list_dlg.h"
#include "delay_res_dlg.h"
#include "delay_set_pages.h"
#include "globals.h"
#include "key_driver.h"
#include "list_ctrl.h"
#include "listen_speak_pages.h"
#include "main_dialog_fixture.h"
#include "module_registry.h"
#include "program_modules.h"
#include "recording_engine.h"
#include "shell_messages.h"
#include "terminal_fakes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

namespace {

// Opens the real main dialog over the registered modules for each test. Pages are reached through
// menu messages, the way a user reaches them.
class DelayBoardTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        RegisterAppMessages();
        // Modules are started before the main dialog opens on them.
        StartTestSystem(modules_);
        main_ = OpenMainDialog(modules_);
    }
    void TearDown() override
    {
        CloseMainDialog(main_);
        // The running flag is global, so it is reset for the next test.
        g_testRunning = 0;
        StoredEngineTest::TearDown();
    }
    void post(unsigned message, int code)
    {
        // Posted events are flushed, so the page switch has happened by the time post returns.
        qv::sendMessage(main_.get(), message, 0, code);
        QCoreApplication::sendPostedEvents();
    }
    void key(int k)
    {
        // Keys go to the current page, not to the main dialog.
        qv::sendMessage(main_->CurrentPage(), WM_PAGE_KEY, k, 0);
        QCoreApplication::sendPostedEvents();
    }
    // Virtual time in 100 ms steps, each with a real look for the window timers.
    void runUntil(int maxMs, const std::function<bool()>& done)
    {
        // Stops when done() holds or after maxMs/100 steps; 5000 ms allows at most 50 steps.
        for (int t = 0; t < maxMs && !done(); t += 100) {
            run(100);
            // The real wait lets the pages' Qt timers fire between virtual steps.
            QTest::qWait(DialogTimersPollMs());
        }
    }
    static int DialogTimersPollMs() { return 60; }
    QString result(CDelayResDlg& page)
    {
        // Row 0, column 1 of the result list is the value cell.
        return page.Item<HhListCtrl>(CDelayResDlg::kListId)->GetItemText(0, 1);
    }

    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
};

} // namespace

TEST_F(DelayBoardTest, LoopDelayFromTheE1MenuReadsTheBoardsDelay)
{
    // Main menu 1, then sub-menu 12, opens the delay test list.
    post(WM_MAIN_MENU, 1);
    post(WM_SUB_MENU, 12);
    ASSERT_NE(dynamic_cast<CDelayListDlg*>(main_->CurrentPage()), nullptr);
    // OK on the list opens the first entry, the loop delay set-up of kind 1.
    key(qv::KeyOk);
    auto* setup = dynamic_cast<CDelaySetBaseDlg*>(main_->CurrentPage());
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->Kind(), 1);
    EXPECT_EQ(main_->Title(), QStringLiteral("Измерение задержки"));
    setup->OnStart();
    auto* page = dynamic_cast<CDelayResDlg*>(main_->CurrentPage());
    ASSERT_NE(page, nullptr);
    auto* start = page->Item<CSkinButton>(CDelayResDlg::kStartStopId);
    // The loop delay runs at once and cannot be stopped, so its button is disabled.
    EXPECT_FALSE(start->isEnabled());
    runUntil(5000, [&] { return result(*page) != QStringLiteral("-"); });
    // The simulated board reports 124 us.
    EXPECT_EQ(result(*page), QStringLiteral("124 us"));
    EXPECT_EQ(start->text(), QStringLiteral("Старт"));
    EXPECT_TRUE(start->isEnabled());
}

TEST_F(DelayBoardTest, ApsRunsUntilTheSwitchIsTimed)
{
    post(WM_MAIN_MENU, 1);
    post(WM_SUB_MENU, 12);
    // Sub-menu 18 from the delay list opens the APS set-up directly.
    post(WM_SUB_MENU, 18);
    auto* setup = dynamic_cast<CDelaySetBaseDlg*>(main_->CurrentPage());
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->Kind(), 0);
    setup->OnStart();
    auto* page = dynamic_cast<CDelayResDlg*>(main_->CurrentPage());
    ASSERT_NE(page, nullptr);
    auto* start = page->Item<CSkinButton>(CDelayResDlg::kStartStopId);
    // APS can be stopped, so the button reads Stop while it runs.
    EXPECT_EQ(start->text(), QStringLiteral("Стоп"));
    runUntil(5000, [&] { return result(*page) != QStringLiteral("-"); });
    EXPECT_EQ(result(*page), QStringLiteral("50000 us"));
    EXPECT_EQ(start->text(), QStringLiteral("Старт"));
    // Start again: the cell is cleared, and the next switch is timed too.
    page->OnStartStop();
    EXPECT_EQ(result(*page), QStringLiteral("-"));
    EXPECT_EQ(start->text(), QStringLiteral("Стоп"));
    runUntil(5000, [&] { return result(*page) != QStringLiteral("-"); });
    EXPECT_EQ(result(*page), QStringLiteral("50000 us"));
}

TEST_F(DelayBoardTest, ListenSpeakFromTheVfMenuSwitchesTheSpeakerOn)
{
    post(WM_MAIN_MENU, 1);
    post(WM_SUB_MENU, 13);
    // Main menu 1, sub-menu 13, then 28 reaches listen/speak.
    post(WM_SUB_MENU, 28);
    auto* setup = dynamic_cast<CListenSpeakSetBaseDlg*>(main_->CurrentPage());
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(main_->Title(), QStringLiteral("Говорить и слушать"));
    // The base settings button is hidden on this page.
    EXPECT_TRUE(setup->GetDlgItem(LineSetBaseModel::kMoreSettings)->isHidden());
    ScriptedPopups popups;
    SlotFlags ts1{};
    ts1[1] = 1;
    // The scripted pop-up answers with only timeslot 1 set.
    popups.answers = {ts1};
    setup->SetPopups(&popups);
    setup->OnSlot();
    // One pick opened exactly one one-slot pop-up.
    ASSERT_EQ(popups.oneSlotPickers.size(), 1u);
    // The changed map is not kept as a configuration.
    MessageBoxRecorder boxes(2);
    setup->OnStart();
    auto* page = dynamic_cast<CListenSpeakResDlg*>(main_->CurrentPage());
    ASSERT_NE(page, nullptr);
    // One 100 ms step lets the started engine act on the board.
    run(100);
    auto* engine = dynamic_cast<CPCMSpeakerFunction*>(CTestFunctionManager::GetInstance().GetFunction(15));
    ASSERT_NE(engine, nullptr);
    // Opening the page started the engine, and the speaker reports on.
    EXPECT_EQ(engine->GetFrameAnalysis()->GetSpeakerOn(), 1);
    EXPECT_EQ(page->Item<CSkinButton>(CListenSpeakResDlg::kStartStopId)->text(), QStringLiteral("Стоп"));
    EXPECT_EQ(g_testRunning, 1);
    // The graph stands the page area's top below the hidden static.
    EXPECT_EQ(page->GraphRect(),
              page->GetDlgItem(CListenSpeakResDlg::kGraphAreaId)->geometry().translated(0, 36));
}
