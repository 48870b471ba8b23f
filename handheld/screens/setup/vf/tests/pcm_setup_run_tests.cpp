// The VF-channel set-up page in the running program: reached through the
// main dialog's menus on the simulated board (line A hears its own
// transmitter), its choices in the engine, Start into the result frame, and
// a timed run that leaves the start kind manual again.
#include "CMainDlg.h"
#include "CPCMFunction.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTestFunctionManager.h"
#include "CTesterApp.h"
#include "globals.h"
#include "list_ctrl.h"
#include "main_dialog_fixture.h"
#include "module_registry.h"
#include "pcm_result_dlg.h"
#include "pcm_result_pages.h"
#include "pcm_set_base_dlg.h"
#include "pcm_set_pages.h"
#include "program_modules.h"
#include "recording_engine.h"
#include "result_screen_checks.h"
#include "shell_messages.h"
#include "start_settings.h"
#include "terminal_fakes.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using M = PcmSetBaseModel;
using W = CPCMResultDlg;
// The answer that every recorded message box returns, so Start's offer to keep changed settings is
// declined and the test goes on straight to the result frame.
constexpr int kNo = 2;

// Each test gets the program's messages, a started test system and an open main dialog, set up in
// that order. Teardown undoes them so that no run, flag or start setting leaks into the next test.
class PcmSetupRunTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        RegisterAppMessages();
        StartTestSystem(modules_);
        main_ = OpenMainDialog(modules_);
    }
    // The dialog closes first, and then a run still going is stopped. After that the running and
    // unsaved flags are cleared and every start setting returns to manual with the default length.
    void TearDown() override
    {
        CloseMainDialog(main_);
        if (g_testRunning)
            if (CPCMFunction* engine = vfEngine())
                engine->Stop();
        g_testRunning = 0;
        g_resultUnsaved = 0;
        ResetStartSettings();
        StoredEngineTest::TearDown();
    }
    // Main menu E1, its VF-channel entry, the VF-channel set-up entry.
    CPCMSetBaseDlg* openSetup()
    {
        // Each message has its posted events delivered before the next one is sent, so the menu
        // that the next code picks from is already showing. A page of another class gives nullptr,
        // which the tests assert against.
        for (auto [message, code] : {std::pair{WM_MAIN_MENU, 1}, {WM_SUB_MENU, 13}, {WM_SUB_MENU, 27}}) {
            qv::sendMessage(main_.get(), message, 0, code);
            QCoreApplication::sendPostedEvents();
        }
        return dynamic_cast<CPCMSetBaseDlg*>(main_->CurrentPage());
    }
    static CPCMFunction* vfEngine()
    {
        // Null when the function manager holds no function of this type or one of another class.
        return dynamic_cast<CPCMFunction*>(CTestFunctionManager::GetInstance().GetFunction(CPCMFunction::kFunctionType));
    }
    // Clicks the skin button with this id, the same path a user's tap takes, so the page's own
    // command handler runs.
    void tap(HhDialog& page, int id) { QTest::mouseClick(page.Item<CSkinButton>(id), Qt::LeftButton); }

    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
    ScriptedPopups popups_;
};

} // namespace

TEST_F(PcmSetupRunTest, FromTheMenusThroughStartIntoTheResultFrame)
{
    CPCMSetBaseDlg* page = openSetup();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(main_->Title(), QStringLiteral("Эмуляция ТЧ канала"));
    CPCMFunction* engine = vfEngine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(MakePCMSetBasePage(nullptr), nullptr);
    page->SetPopups(&popups_);

    // PCM30 sending a remote alarm to itself.
    popups_.answers = {1, 6};
    tap(*page, M::kFrameType);
    tap(*page, M::kAlarm);
    EXPECT_EQ(page->Item<CSkinButton>(M::kFrameType)->text(), QStringLiteral("PCM30"));
    EXPECT_EQ(page->Item<CSkinButton>(M::kAlarm)->text(), QStringLiteral("Удал. Ошибки"));
    EXPECT_EQ(engine->GetFrameType(), 1);
    EXPECT_EQ(engine->GetErrorType(), 1);
    EXPECT_EQ(engine->GetAlarmType(), 6);

    {
        // The recorder lives only for this block, answering the one box that Start shows.
        MessageBoxRecorder boxes(kNo);
        tap(*page, M::kStart);
        EXPECT_EQ(boxes.shown.size(), 1u) << "the changed settings are offered for keeping";
    }
    auto* w = dynamic_cast<W*>(main_->CurrentPage());
    ASSERT_NE(w, nullptr);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(g_testRunning.load(), 1);
    // After 4500 ms of simulated time the elapsed field is awaited at 3 seconds. Since line A
    // hears its own transmitter, the signal page reports 2048000 Hz and the remote-alarm row has
    // counted at least twice.
    ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(4500)));
    ASSERT_TRUE(WaitUntil([&] { return w->GetDlgItemText(W::kElapsedId).endsWith("00D00H00M03S"); }));
    EXPECT_EQ(w->SignalPage()->GetList()->GetItemText(0, 1), QStringLiteral("2048000 Hz"));
    const QStringList names = ListColumn(w->AlarmPage(), 0);
    const int remote = static_cast<int>(names.indexOf(QStringLiteral("Удал. Ошибки")));
    ASSERT_GE(remote, 0);
    EXPECT_GE(w->AlarmPage()->GetList()->GetItemText(remote, 1).toInt(), 2);
}

TEST_F(PcmSetupRunTest, TimedStartSetOnTheSecondPageStopsAndLeavesTheStartManual)
{
    CPCMSetBaseDlg* page = openSetup();
    ASSERT_NE(page, nullptr);
    page->SetPopups(&popups_);
    // Runs while the more-settings wizard is open. Its second page holds the start settings, where
    // 1 picks the timed start and the length is set to 10 seconds, and a timed start shows its
    // start time as N/A.
    popups_.duringWizard = [&](const QList<HhDialog*>& pages) {
        ASSERT_EQ(pages.size(), 2);
        popups_.answers = {1, TestLengthValue{0, 0, 0, 10}};
        tap(*pages[1], StartSettingsEditor::kStartTypeId);
        tap(*pages[1], StartSettingsEditor::kTestLengthId);
        EXPECT_EQ(pages[1]->Item<CSkinButton>(StartSettingsEditor::kStartTimeId)->text(), QStringLiteral("N/A"));
    };
    tap(*page, M::kMoreSettings);
    EXPECT_EQ(PcmStartType, kTimedStart);
    EXPECT_EQ(PcmTestLength, 10u);

    {
        MessageBoxRecorder boxes(kNo);
        tap(*page, M::kStart);
    }
    auto* w = dynamic_cast<W*>(main_->CurrentPage());
    ASSERT_NE(w, nullptr);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(g_testRunning.load(), 1);
    // The run is still going at 11499 ms of simulated time and has stopped one millisecond later.
    ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(11499)));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(g_testRunning.load(), 1);
    ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(1)));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(g_testRunning.load(), 0);

    // Back returns to the set-up page, and delivering the deferred deletes removes the result
    // window. Reopening the wizard then shows that the ended timed run put the start kind back to
    // manual.
    main_->OnBack();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(main_->CurrentPage(), page);
    QString startKind;
    popups_.duringWizard = [&](const QList<HhDialog*>& pages) {
        startKind = pages.back()->Item<CSkinButton>(StartSettingsEditor::kStartTypeId)->text();
    };
    tap(*page, M::kMoreSettings);
    EXPECT_EQ(startKind, QStringLiteral("Вручную"));
}
