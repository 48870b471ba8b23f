// The drop and insert test from the main menu on the simulated board and a
// virtual clock, through the program's own module list: the set-up page, the
// insert page's timeslots, Start into the live insert result, and Back.
#include "CDropInsertFunction.h"
#include "CMainDlg.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTestFunctionManager.h"
#include "CTesterApp.h"
#include "drop_insert_set_base_dlg.h"
#include "drop_insert_set_model.h"
#include "globals.h"
#include "insert_res_dlg.h"
#include "main_dialog_fixture.h"
#include "module_registry.h"
#include "program_modules.h"
#include "recording_engine.h"
#include "shell_messages.h"
#include "start_settings.h"
#include "string_table.h"
#include "terminal_fakes.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

using B = DropInsertSetBaseModel;

// Runs against the program's real module list and main dialog, so the page flow under test is the
// one the program itself uses.
class DropInsertSetupRunTest : public StoredEngineTest {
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
        // The engine is stopped only while a test is still running, so a failed assertion does not
        // leave a running test for the next case.
        if (auto* engine = CTestFunctionManager::GetInstance().GetFunction(CDropInsertFunction::kFunctionType);
            engine && g_testRunning)
            engine->Stop();
        g_testRunning = 0;
        g_resultUnsaved = 0;
        ResetStartSettings();
        StoredEngineTest::TearDown();
    }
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

TEST_F(DropInsertSetupRunTest, FromTheMainMenuToALiveInsertResultAndBack)
{
    // The menu message with 5 is expected to open the drop and insert set-up page; the assertions
    // below check that page, its title and the active engine.
    qv::sendMessage(main_.get(), WM_MAIN_MENU, 0, 5);
    auto* page = dynamic_cast<CDropInsertSetBaseDlg*>(main_->CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(main_->Title(), QStringLiteral("Drop && Insert"));
    auto& manager = CTestFunctionManager::GetInstance();
    EXPECT_EQ(manager.GetActiveFunctionType(), CDropInsertFunction::kFunctionType);
    auto* engine = dynamic_cast<CDropInsertFunction*>(manager.GetFunction(CDropInsertFunction::kFunctionType));
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(page->GetDlgItemText(B::kTestType), QStringLiteral("Insert"));

    ScriptedPopups popups;
    page->SetPopups(&popups);
    // Answers are used in order: the first by the interface pick, the second by the timeslot
    // picker inside the wizard.
    popups.answers = {1, slotFlags({1, 2})}; // V.35, then timeslots 1 and 2
    click(*page, B::kInterface);
    // The wizard hands over its pages before they exist as windows, so the page must be created
    // before its Slots button can be clicked.
    popups.duringWizard = [&](const QList<HhDialog*>& pages) {
        ASSERT_EQ(pages.size(), 1);
        pages[0]->Create();
        click(*pages[0], DropInsertSetModel::kSlots);
    };
    click(*page, B::kSettings);
    ASSERT_EQ(popups.wizards.size(), 1u);
    EXPECT_EQ(popups.wizards[0].first, QStringLiteral("Insert"));
    std::uint16_t words[4] = {};
    engine->GetSlots(words);
    // 0x0006 sets bits 1 and 2 of the insert low word, which are timeslots 1 and 2.
    EXPECT_EQ(words[0], 0x0006);

    {
        MessageBoxRecorder boxes;
        boxes.answers = {IDCANCEL}; // keep no configuration
        click(*page, B::kStart);
    }
    EXPECT_EQ(g_testRunning.load(), 1);
    auto* live = dynamic_cast<CInsertResDlg*>(main_->CurrentPage());
    ASSERT_NE(live, nullptr);
    // Delivers the events that were posted while the live page opened, so that Back acts on a
    // settled page.
    QCoreApplication::sendPostedEvents();

    {
        MessageBoxRecorder yes;
        main_->OnBack();
        // Back deletes the live page later, so deferred deletes are flushed before checking which
        // page is current.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(yes.shown.empty());
        EXPECT_EQ(yes.shown[0].text, LoadStringById(586));
    }
    EXPECT_EQ(g_testRunning.load(), 0);
    // Returning lands on the same set-up page object and leaves no test running.
    EXPECT_EQ(main_->CurrentPage(), page);
}
