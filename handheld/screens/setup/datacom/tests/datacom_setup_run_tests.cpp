// The datacom test from the main menu on the simulated board (the datacom
// line looped) and a virtual clock, through the program's own module list:
// the set-up page, its setting pages, Start into the result frame, Stop,
// Save, and Back to the set-up page.
#include "CDatacomFunction.h"
#include "CMainDlg.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTestFunctionManager.h"
#include "CTesterApp.h"
#include "data_res_pages.h"
#include "data_set_ex4_model.h"
#include "data_set_ex_model.h"
#include "datacom_result_dlg.h"
#include "globals.h"
#include "list_ctrl.h"
#include "main_dialog_fixture.h"
#include "modal_runner.h"
#include "module_registry.h"
#include "program_modules.h"
#include "recording_engine.h"
#include "set_data_fst_dlg.h"
#include "shell_messages.h"
#include "start_settings.h"
#include "terminal_fakes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using W = CDataResultDlg;
using P = SetDataFstModel;

// Each test starts the program's module list and opens the main dialog over the stored engine.
// Tear-down closes the dialog first, stops a datacom run that is still marked running, and clears
// the global running and unsaved flags so that the next test starts idle.
class DatacomSetupRunTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        RegisterAppMessages();
        StartTestSystem(modules_);
        main_ = OpenMainDialog(modules_);
    }
    void TearDown() override
    {
        CloseMainDialog(main_);
        if (auto* engine = CTestFunctionManager::GetInstance().GetFunction(CDatacomFunction::kFunctionType);
            engine && g_testRunning)
            engine->Stop();
        g_testRunning = 0;
        g_resultUnsaved = 0;
        ResetStartSettings();
        StoredEngineTest::TearDown();
    }
    static bool waitUntil(const std::function<bool()>& cond)
    {
        // Polls every 5 ms of real time for up to 10 s while queued events run. The last cond()
        // call decides the result, so a condition met right at the deadline still counts.
        QDeadlineTimer deadline(10000);
        while (!cond() && !deadline.hasExpired())
            QTest::qWait(5);
        return cond();
    }
    // Calls click() directly rather than sending a mouse event. A failed ASSERT_NE returns only
    // from this helper, not from the calling test.
    static void click(const HhDialog& d, int id)
    {
        auto* b = d.Item<CSkinButton>(id);
        ASSERT_NE(b, nullptr) << id;
        b->click();
    }

    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
};

} // namespace

TEST_F(DatacomSetupRunTest, FromTheMainMenuToAStoredRecordAndBack)
{
    // The main-menu message makes the datacom set-up page the current page and sets the dialog's
    // title.
    qv::sendMessage(main_.get(), WM_MAIN_MENU, 0, 2);
    auto* page = dynamic_cast<CSetDataFstDlg*>(main_->CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(main_->Title(), QStringLiteral("Передача данных"));
    auto* engine = dynamic_cast<CDatacomFunction*>(
        CTestFunctionManager::GetInstance().GetFunction(CDatacomFunction::kFunctionType));
    ASSERT_NE(engine, nullptr);

    ScriptedPopups popups;
    page->SetPopups(&popups);
    popups.answers = {1, 0, 0}; // V.35, DTE, synchronous
    click(*page, P::kInterface);
    click(*page, P::kMode);
    click(*page, P::kTransmission);
    EXPECT_EQ(page->GetDlgItemText(P::kInterface), QStringLiteral("V.35"));
    EXPECT_EQ(page->GetDlgItemText(P::kMode), QStringLiteral("DTE"));
    EXPECT_EQ(page->GetDlgItemText(P::kTransmission), QStringLiteral("Синх"));

    // The wizard is answered with pattern 1 and rate code 7, with N given as the text "4".
    // duringWizard runs while the wizard holds its two pages, so these clicks act on the live
    // pages.
    popups.answers = {E1PatternValue{1, 0}, SyncRateValue{7, QStringLiteral("4")}};
    popups.duringWizard = [&](const QList<HhDialog*>& pages) {
        ASSERT_EQ(pages.size(), 2);
        click(*pages[0], DataSetExModel::kPattern);
        click(*pages[1], DataSetEx4Model::kRate);
        EXPECT_EQ(pages[0]->GetDlgItemText(DataSetExModel::kPattern), QStringLiteral("2^15-1"));
    };
    click(*page, P::kSettings);
    ASSERT_EQ(popups.wizards.size(), 1u);
    EXPECT_EQ(popups.wizards[0].first, QStringLiteral("Передача данных"));
    EXPECT_EQ(engine->GetPattern(), 1);
    EXPECT_EQ(engine->GetSyncTxRate(), 7);
    EXPECT_EQ(engine->GetSpeedN(), 4);

    {
        MessageBoxRecorder boxes;
        boxes.answers = {IDCANCEL}; // keep no configuration
        click(*page, P::kStart);
        // One box is shown, the offer to keep changed settings. Declining it leaves the
        // configuration name at "Default".
        EXPECT_EQ(boxes.shown.size(), 1u);
    }
    EXPECT_EQ(page->GetDlgItemText(P::kConfig), QStringLiteral("Default"));
    auto* live = dynamic_cast<W*>(main_->CurrentPage());
    ASSERT_NE(live, nullptr);
    // Posted events are delivered so that the run started by Start is under way before the running
    // flag and the title are checked.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(g_testRunning.load(), 1);
    EXPECT_EQ(live->GetDlgItemText(W::kTitleId), QStringLiteral("Базовый анализ(1/5)"));

    // The virtual clock moves by 4.5 s, but the elapsed text is waited for in real time because
    // the page updates through the event loop.
    ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(4500)));
    ASSERT_TRUE(waitUntil([&] { return live->GetDlgItemText(W::kElapsedId).endsWith("00D00H00M03S"); }))
        << live->GetDlgItemText(W::kElapsedId).toStdString();
    EXPECT_EQ(live->SignalPage()->GetList()->GetItemText(0, 1), QStringLiteral("256000 Hz"));

    {
        // The recorder answers the stop confirmation, after which the running flag must read 0.
        MessageBoxRecorder yes;
        click(*live, W::kStartStopId);
    }
    ASSERT_EQ(g_testRunning.load(), 0);
    {
        KeypadRecorder keys;
        // The keypad supplies the record name. Saving must show no message box, and the stored row
        // then holds that name with the function type the query returns.
        keys.answers = {QStringLiteral("D2")};
        MessageBoxRecorder boxes;
        click(*live, W::kSaveId);
        EXPECT_TRUE(boxes.shown.empty());
    }
    EXPECT_EQ(cli(QStringLiteral("SELECT NAME, FunctionType FROM StorgeResult")), QStringLiteral("D2|9"));

    // Back, once posted events are delivered, must return to the same set-up page object and leave
    // it visible.
    main_->OnBack();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(main_->CurrentPage(), page);
    EXPECT_TRUE(page->isVisible());
}
