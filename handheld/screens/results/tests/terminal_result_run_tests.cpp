// A whole termination test through the main dialog on the simulated board
// (line A looped, PCM31, 2^15-1) and a virtual clock: the E1 menu, the
// setting page's Start, three seconds of results, Stop, Save, and the stored
// record shown again by a review window.
#include "CE1Line.h"
#include "CErrorInsertion.h"
#include "CMainDlg.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTerminalFunction.h"
#include "CTerminalResAnalysisDlgs.h"
#include "CTerminalResBaseDlg.h"
#include "CTestFunctionManager.h"
#include "CTesterApp.h"
#include "e1_test_pages.h"
#include "globals.h"
#include "key_driver.h"
#include "list_ctrl.h"
#include "main_dialog_fixture.h"
#include "modal_runner.h"
#include "module_registry.h"
#include "recording_engine.h"
#include "shell_messages.h"
#include "start_settings.h"
#include "terminal_result_dlg.h"
#include "terminal_set_base_dlg.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <array>
#include <memory>

namespace {

using W = CTerminalResultDlg;

// Opens the main dialog over a registry that holds the E1 pages, the termination result page and a
// factory for the Terminal engine. The engine is created only when the dialog asks the registry
// for it.
class TerminalRunTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        RegisterAppMessages();
        manager_ = std::make_unique<CTestFunctionManager>(MakeProgramEngine);
        RegisterE1TestPages(modules_);
        RegisterTerminalResultPage(modules_);
        // The factory activates the termination engine through the manager and overrides its
        // pattern, error mode, slots and framing. It keeps the pointer in terminal_ so TearDown
        // can stop a run the test left going.
        modules_.RegisterEngine(EngineKind::Terminal, [this]() -> ActiveEngine* {
            auto* t = static_cast<CTerminalFunction*>(manager_->SelectModuleManager().ActivateTerminal());
            // The loop's settings in place of the preset's.
            t->SetPattern(2, 0);
            t->SetErrorMode(CErrorInsertion::kOff);
            // Four 16-bit slot words, handed to the engine as they are.
            const std::array<std::uint16_t, 4> all = {0xFFFE, 0xFFFF, 0xFFFE, 0xFFFF};
            t->SetSlots(all.data());
            t->SetFrameType(CE1Line::kPcm31);
            terminal_ = t;
            return t;
        });
        main_ = OpenMainDialog(modules_);
    }
    // The dialog is closed before a running test is stopped. The globals and start settings are
    // then cleared so the next test starts idle, and the manager is dropped before the base
    // TearDown.
    void TearDown() override
    {
        CloseMainDialog(main_);
        if (terminal_ && g_testRunning)
            terminal_->Stop();
        g_testRunning = 0;
        g_resultUnsaved = 0;
        ResetStartSettings();
        manager_.reset();
        StoredEngineTest::TearDown();
    }
    // Polls cond every 5 ms of real time, processing events, for up to 10 s. It returns one last
    // evaluation, so a timeout yields false rather than hanging.
    static bool waitUntil(const std::function<bool()>& cond)
    {
        QDeadlineTimer deadline(10000);
        while (!cond() && !deadline.hasExpired())
            QTest::qWait(5);
        return cond();
    }
    static QString cell(const HhListCtrl* list, int row, int col) { return list->GetItemText(row, col); }

    std::unique_ptr<CTestFunctionManager> manager_;
    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
    CTerminalFunction* terminal_ = nullptr;
};

} // namespace

TEST_F(TerminalRunTest, FromTheE1MenuToAStoredRecordShownAgain)
{
    // The menu message and the OK key drive the shell. Posted events are then flushed before the
    // current page is checked for the setup page.
    qv::sendMessage(main_.get(), WM_MAIN_MENU, 0, 1);
    qv::sendMessage(main_->CurrentPage(), WM_PAGE_KEY, qv::KeyOk, 0);
    QCoreApplication::sendPostedEvents();
    auto* setup = dynamic_cast<CTerminalSetBaseDlg*>(main_->CurrentPage());
    ASSERT_NE(setup, nullptr);
    {
        // Not stored as a configuration.
        MessageBoxRecorder no(IDCANCEL);
        // Any box shown while Start runs is answered with IDCANCEL.
        setup->Item<CSkinButton>(TerminalSetBaseModel::kStart)->click();
    }
    auto* live = dynamic_cast<W*>(main_->CurrentPage());
    ASSERT_NE(live, nullptr);
    QCoreApplication::sendPostedEvents();
    // Start must have set g_testRunning before any virtual time passes.
    ASSERT_EQ(g_testRunning.load(), 1);
    // Moves the virtual clock 4500 ms. The elapsed text is then polled in real time until it reads
    // 3 seconds.
    ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(4500)));
    ASSERT_TRUE(waitUntil([&] { return live->GetDlgItemText(W::kElapsedId).endsWith("00D00H00M03S"); }));
    const HhListCtrl* bits = live->BasePage()->GetSubPage(0)->GetList();
    // A live PCM31 window has the seven-page set.
    EXPECT_EQ(live->GetDlgItemText(W::kTitleId), QStringLiteral("Базовый анализ(1/7)"));
    EXPECT_EQ(cell(bits, 0, 1), QStringLiteral("0"));
    EXPECT_EQ(cell(live->SignalPage()->GetList(), 0, 1), QStringLiteral("2048000 Hz"));

    {
        // The default recorder confirms the stop. Exactly one box, the confirmation, must appear.
        MessageBoxRecorder yes;
        live->Item<CSkinButton>(W::kStartStopId)->click();
        ASSERT_EQ(yes.shown.size(), 1u);
    }
    ASSERT_EQ(g_testRunning.load(), 0);
    // Captured after the stop so the same cells can be compared once the record is loaded back.
    const QString errors = cell(bits, 0, 1);
    const QString efs = cell(bits, 1, 1);
    {
        KeypadRecorder keys;
        // The keypad answers "T1" as the record name, and the save must finish without any message
        // box.
        keys.answers = {QStringLiteral("T1")};
        MessageBoxRecorder boxes;
        live->Item<CSkinButton>(W::kSaveId)->click();
        EXPECT_TRUE(boxes.shown.empty());
    }
    // cli joins the row's columns with "|". The one stored row is named T1 with FunctionType 0.
    EXPECT_EQ(cli(QStringLiteral("SELECT NAME, FunctionType FROM StorgeResult")), QStringLiteral("T1|0"));

    terminal_->LoadResult(QStringLiteral("T1"));
    // Live flag 0 opens the record as a review. For the framed engine that is the six-page set
    // checked below.
    ASSERT_TRUE(main_->ShowTerminalResult(terminal_, terminal_->GetFrameType(), 0));
    auto* review = dynamic_cast<W*>(main_->CurrentPage());
    ASSERT_NE(review, nullptr);
    QCoreApplication::sendPostedEvents();
    const HhListCtrl* stored = review->BasePage()->GetSubPage(0)->GetList();
    EXPECT_EQ(review->GetDlgItemText(W::kTitleId), QStringLiteral("Базовый анализ(1/6)"));
    EXPECT_EQ(cell(stored, 0, 1), errors);
    EXPECT_EQ(cell(stored, 1, 1), efs);
    EXPECT_EQ(cell(review->SignalPage()->GetList(), 0, 1), QStringLiteral("2048000 Hz"));
    // The review shows the stored 3 seconds with its own prefix, not the live one.
    EXPECT_EQ(review->GetDlgItemText(W::kElapsedId), QStringLiteral("Время          00D00H00M03S"));
}
