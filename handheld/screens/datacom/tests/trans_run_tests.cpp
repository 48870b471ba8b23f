// A whole converter test through the program's own module list and main
// dialog on the simulated board (the device under test looped) and a virtual
// clock: main-menu code 4, the first page set to Demux on V.35, its settings
// wizard, Start into the live result window of the data side, a single error,
// Stop, Save, and the stored record shown again as the record browser opens
// it.
#include "CDataConverterFunction.h"
#include "CMainDlg.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTestFunctionManager.h"
#include "CTesterApp.h"
#include "data_res_pages.h"
#include "data_set_ex3_dlg.h"
#include "globals.h"
#include "list_ctrl.h"
#include "main_dialog_fixture.h"
#include "modal_runner.h"
#include "module_registry.h"
#include "program_modules.h"
#include "recording_engine.h"
#include "shell_messages.h"
#include "start_settings.h"
#include "terminal_fakes.h"
#include "trans_result_dlg.h"
#include "trans_set_base_dlg.h"
#include "ui_test_util.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using B = TransSetBaseModel;

class TransRunTest : public StoredEngineTest {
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
        if (engine_ && g_testRunning)
            engine_->Stop();
        // No status monitor left running into the program's exit.
        CTestFunctionManager::GetInstance().DeactivateAll();
        g_testRunning = 0;
        g_resultUnsaved = 0;
        g_deviceVariant = 0;
        ResetStartSettings();
        StoredEngineTest::TearDown();
    }
    // The first page from the main menu, with scripted pop-ups.
    CTransSetBaseDlg& openSetup()
    {
        qv::sendMessage(main_.get(), WM_MAIN_MENU, 0, 4);
        auto* page = dynamic_cast<CTransSetBaseDlg*>(main_->CurrentPage());
        EXPECT_NE(page, nullptr);
        engine_ = dynamic_cast<CDataConverterFunction*>(
            CTestFunctionManager::GetInstance().GetFunction(CDataConverterFunction::kFunctionType));
        EXPECT_NE(engine_, nullptr);
        page->SetPopups(&popups_);
        return *page;
    }
    static void click(const HhDialog& d, int id) { d.Item<CSkinButton>(id)->click(); }
    static bool waitUntil(const std::function<bool()>& cond)
    {
        QDeadlineTimer deadline(10000);
        while (!cond() && !deadline.hasExpired())
            QTest::qWait(5);
        return cond();
    }
    static QString cell(const QWidget* page, int row, int col)
    {
        return dynamic_cast<const CResultListPage*>(page)->GetList()->GetItemText(row, col);
    }
    // Label and count of every row of a page.
    static QStringList counts(const QWidget* page)
    {
        const HhListCtrl* l = dynamic_cast<const CResultListPage*>(page)->GetList();
        QStringList out;
        for (int r = 0; r < l->GetItemCount(); ++r)
            out << l->GetItemText(r, 0) + '=' + l->GetItemText(r, 1);
        return out;
    }

    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
    CDataConverterFunction* engine_ = nullptr;
    ScriptedPopups popups_;
};

} // namespace

TEST_F(TransRunTest, FromTheMainMenuToAStoredRecordShownAgain)
{
    CTransSetBaseDlg& setup = openSetup();
    EXPECT_EQ(main_->Title(), QStringLiteral("Mux && Demux"));
    // The shipped preset: Mux from V.24.
    EXPECT_EQ(setup.GetDlgItemText(B::kTestType), QStringLiteral("Mux"));
    EXPECT_EQ(setup.GetDlgItemText(B::kInterface), QStringLiteral("V.24"));
    EXPECT_EQ(setup.GetDlgItemText(B::kConfig), QStringLiteral("Default"));

    popups_.answers = {1, 1}; // Demux, then V.35
    click(setup, B::kTestType);
    click(setup, B::kInterface);
    EXPECT_EQ(setup.GetDlgItemText(B::kTestType), QStringLiteral("Demux"));
    EXPECT_EQ(setup.GetDlgItemText(B::kInterfaceLabel), QStringLiteral("Интерфейс приема"));
    EXPECT_EQ(setup.GetDlgItemText(B::kInterface), QStringLiteral("V.35"));
    EXPECT_EQ(engine_->GetTxType(), 8);
    EXPECT_EQ(engine_->GetRxType(), 1);
    EXPECT_EQ(engine_->GetDirection(), CDataConverterFunction::kE1ToData);

    click(setup, B::kSettings);
    ASSERT_EQ(popups_.wizards.size(), 1u);
    EXPECT_EQ(popups_.wizards[0].first, QStringLiteral("Mux && Demux"));
    EXPECT_EQ(popups_.wizards[0].second, (std::vector<int>{260, 265, 266}));

    {
        // The changed settings are not kept as a configuration.
        MessageBoxRecorder no(IDCANCEL);
        click(setup, B::kStart);
        ASSERT_EQ(no.shown.size(), 1u);
    }
    auto* live = dynamic_cast<CTransResultToDataDlg*>(main_->CurrentPage());
    ASSERT_NE(live, nullptr);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(g_testRunning.load(), 1);
    EXPECT_EQ(live->Live(), 1);
    EXPECT_EQ(live->GetDlgItemText(CTransResultDlg::kTitleId), QStringLiteral("Базовый анализ(1/5)"));

    ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(5000)));
    QCoreApplication::sendPostedEvents();
    click(*live, CTransResultDlg::kSingleErrorId);
    ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(3000)));
    ASSERT_TRUE(waitUntil([&] {
        return live->GetDlgItemText(CTransResultDlg::kElapsedId).endsWith("00D00H00M07S");
    })) << live->GetDlgItemText(CTransResultDlg::kElapsedId).toStdString();
    {
        MessageBoxRecorder yes;
        click(*live, CTransResultDlg::kStartStopId);
        ASSERT_EQ(yes.shown.size(), 1u);
    }
    ASSERT_EQ(g_testRunning.load(), 0);
    EXPECT_EQ(live->GetDlgItemText(CTransResultDlg::kStartStopId), QStringLiteral("Старт"));
    EXPECT_EQ(cell(live->GetPage(1), 0, 1), QStringLiteral("1")) << "one bit error";
    EXPECT_EQ(cell(live->GetPage(2), 0, 1), QStringLiteral("1")) << "one errored second";
    const QStringList base = counts(live->GetPage(1));
    const QStringList g821 = counts(live->GetPage(2));
    const QStringList alarms = counts(live->GetPage(3));
    const QString rate = cell(live->GetPage(4), 0, 1);
    EXPECT_EQ(rate, QStringLiteral("64000 Hz"));
    const QString elapsed = live->GetDlgItemText(CTransResultDlg::kElapsedId).right(12);
    {
        KeypadRecorder keys;
        keys.answers = {QStringLiteral("conv1")};
        MessageBoxRecorder boxes;
        click(*live, CTransResultDlg::kSaveId);
        EXPECT_TRUE(boxes.shown.empty());
    }
    EXPECT_FALSE(live->GetDlgItem(CTransResultDlg::kSaveId)->isEnabled());
    EXPECT_EQ(cli(QStringLiteral("SELECT NAME, FunctionType FROM StorgeResult")), QStringLiteral("conv1|12"));

    // As the record browser opens it.
    engine_->LoadResult(QStringLiteral("conv1"));
    ASSERT_TRUE(main_->ShowTransResultToData(engine_, 0));
    auto* review = dynamic_cast<CTransResultToDataDlg*>(main_->CurrentPage());
    ASSERT_NE(review, nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(review->Live(), 0);
    EXPECT_EQ(cell(review->GetPage(1), 0, 1), QStringLiteral("1"));
    // The stored set has no current rate.
    QStringList storedBase = base;
    storedBase.removeAt(2);
    EXPECT_EQ(counts(review->GetPage(1)), storedBase);
    EXPECT_EQ(counts(review->GetPage(2)).mid(0, 2), g821.mid(0, 2));
    EXPECT_EQ(counts(review->GetPage(3)), alarms);
    EXPECT_EQ(cell(review->GetPage(4), 0, 1), rate);
    EXPECT_EQ(review->GetDlgItemText(CTransResultDlg::kElapsedId),
              QStringLiteral("Время          ") + elapsed);
    EXPECT_EQ(g_testRunning.load(), 0);
}

TEST_F(TransRunTest, SettingsOpensTheWizardOfTheDirectionUnderTheVariantsTitle)
{
    CTransSetBaseDlg& setup = openSetup();
    // The shipped preset sends data to E1.
    g_deviceVariant = 1;
    click(setup, B::kSettings);
    ASSERT_EQ(popups_.wizards.size(), 1u);
    EXPECT_EQ(popups_.wizards[0].first, QStringLiteral("Эмуляция конвертера интерфейсов"));
    EXPECT_EQ(popups_.wizards[0].second, (std::vector<int>{267, 265, 266}));

    // Mux: the leads of the transmitting interface (side A), V.24.
    int leadsInterface = -1;
    whenModal<CDataSetEx3Dlg>([&](CDataSetEx3Dlg& leads) {
        leadsInterface = leads.Model().Interface();
        leads.EndDialog(IDOK);
    });
    click(setup, B::kLeads);
    EXPECT_EQ(leadsInterface, 0);

    popups_.answers = {9}; // G.703 to E1
    click(setup, B::kInterface);
    EXPECT_FALSE(setup.GetDlgItem(B::kMode)->isVisibleTo(&setup));
    EXPECT_FALSE(setup.GetDlgItem(B::kLeads)->isEnabled());
    click(setup, B::kSettings);
    ASSERT_EQ(popups_.wizards.size(), 2u);
    EXPECT_EQ(popups_.wizards[1].second, (std::vector<int>{269, 265, 266}));

    // Demux on X.21: the leads of the receiving interface (side B).
    popups_.answers = {1, 3};
    click(setup, B::kTestType);
    click(setup, B::kInterface);
    whenModal<CDataSetEx3Dlg>([&](CDataSetEx3Dlg& leads) {
        leadsInterface = leads.Model().Interface();
        leads.EndDialog(IDOK);
    });
    click(setup, B::kLeads);
    EXPECT_EQ(leadsInterface, 3);

    // A stored pair without an E1 side: Demux, and Settings opens nothing.
    engine_->SetTxType(3);
    engine_->SetRxType(2);
    setup.RefreshDisplay();
    EXPECT_EQ(setup.GetDlgItemText(B::kTestType), QStringLiteral("Demux"));
    EXPECT_EQ(setup.GetDlgItemText(B::kInterface), QStringLiteral("V.36"));
    click(setup, B::kSettings);
    EXPECT_EQ(popups_.wizards.size(), 2u);
}
