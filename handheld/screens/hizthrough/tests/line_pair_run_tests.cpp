// A whole monitoring and a whole through test through the program's own
// module list and main dialog on the simulated board (both lines fed by a
// framed external source) and a virtual clock: the E1 menu code, the setting
// page's Start, a few seconds of results, Stop, Save, and the stored record
// shown again by a review window.
#include "CE1LinePairFunction.h"
#include "CMainDlg.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTestFunctionManager.h"
#include "CTesterApp.h"
#include "globals.h"
#include "hizthrough_set_pages.h"
#include "line_pair_result_dlg.h"
#include "list_ctrl.h"
#include "main_dialog_fixture.h"
#include "modal_runner.h"
#include "module_registry.h"
#include "program_modules.h"
#include "recording_engine.h"
#include "result_list_page.h"
#include "shell_messages.h"
#include "start_settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using W = LinePairResultDlg;
using P = LinePairPage;

// One parametrised run holds: the name the record is saved under, the sub-menu code sent to the
// main dialog, the mode the setting page must report, the function type of the engine that must
// become active, and whether the result window must be the monitoring one.
struct RunCase {
    const char* name;
    int menuCode;
    int mode;
    int functionType;
    // The rows of the lines shown on the signal page.
    std::vector<const char*> rateRows;
    bool monitoringWindow;
};

class LinePairRunTest : public StoredEngineTest, public ::testing::WithParamInterface<RunCase> {
  protected:
    // The fixture comes first, then message registration, the test system on the module list, and
    // the main dialog opened over it.
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        RegisterAppMessages();
        StartTestSystem(modules_);
        main_ = OpenMainDialog(modules_);
    }
    // The main dialog closes first. An engine still running, for example after an assertion ended
    // the test early, is stopped. The globals are then cleared so the next case starts idle with
    // nothing unsaved.
    void TearDown() override
    {
        CloseMainDialog(main_);
        if (engine_ && g_testRunning)
            engine_->Stop();
        g_testRunning = 0;
        g_resultUnsaved = 0;
        ResetStartSettings();
        StoredEngineTest::TearDown();
    }
    // Feeds the line from an external source with the given framing, so the receivers see the
    // frame type the engine expects.
    void feed(int line, int framing)
    {
        qv::sim::E1Source s;
        s.kind = qv::sim::E1Source::Kind::External;
        s.framing = static_cast<std::uint8_t>(framing);
        board().setE1Source(line, s);
    }
    // Polls with real waits for up to 10 s, because the window refreshes on real timers. It
    // returns a final check, so a timeout reads as false.
    static bool waitUntil(const std::function<bool()>& cond)
    {
        QDeadlineTimer deadline(10000);
        while (!cond() && !deadline.hasExpired())
            QTest::qWait(5);
        return cond();
    }
    // The cell of the row whose label is given.
    static QString cell(const W& w, P page, const QString& label, int col)
    {
        // Every page looked up here is taken to be a result list page; the row is found by its
        // label in column 0.
        const HhListCtrl* l = static_cast<CResultListPage*>(w.Page(page))->GetList();
        for (int r = 0; r < l->GetItemCount(); ++r)
            if (l->GetItemText(r, 0) == label)
                return l->GetItemText(r, col);
        // A missing row gives a marked text, not an empty one, so the failure message names the
        // label.
        return QStringLiteral("<no row %1>").arg(label);
    }
    // The counts (column 1) of every row of a page.
    static QStringList counts(const W& w, P page)
    {
        // Each row becomes "label=count", so the live and review windows compare as whole lists.
        const HhListCtrl* l = static_cast<CResultListPage*>(w.Page(page))->GetList();
        QStringList out;
        for (int r = 0; r < l->GetItemCount(); ++r)
            out << l->GetItemText(r, 0) + '=' + l->GetItemText(r, 1);
        return out;
    }

    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
    CE1LinePairFunction* engine_ = nullptr;
};

} // namespace

TEST_P(LinePairRunTest, FromTheE1MenuToAStoredRecord)
{
    const RunCase& c = GetParam();
    // Main menu 1 followed by the case's sub-menu code opens the setting page. Posted events are
    // flushed so that CurrentPage returns the new page.
    qv::sendMessage(main_.get(), WM_MAIN_MENU, 0, 1);
    qv::sendMessage(main_.get(), WM_SUB_MENU, 0, c.menuCode);
    QCoreApplication::sendPostedEvents();
    auto* setup = dynamic_cast<CHizThroughSetBaseDlg*>(main_->CurrentPage());
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->Mode(), c.mode);
    engine_ =
        dynamic_cast<CE1LinePairFunction*>(CTestFunctionManager::GetInstance().GetFunction(c.functionType));
    ASSERT_NE(engine_, nullptr);
    EXPECT_EQ(CTestFunctionManager::GetInstance().GetActiveFunctionType(), c.functionType);
    // Both receivers see the framing the engine expects.
    const int frameType = engine_->GetFrameType();
    feed(0, frameType);
    feed(1, frameType);
    {
        // Not stored as a configuration.
        MessageBoxRecorder no(IDCANCEL);
        // The recorder answers IDCANCEL to the box that asks to store the setup.
        QTest::mouseClick(setup->Item<CSkinButton>(LineSetBaseModel::kStart), Qt::LeftButton);
    }
    QCoreApplication::sendPostedEvents();
    auto* live = dynamic_cast<W*>(main_->CurrentPage());
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(dynamic_cast<CHizThroughResultDlg*>(live) != nullptr, c.monitoringWindow);
    EXPECT_EQ(live->Live(), 1);
    EXPECT_EQ(live->FrameType(), frameType);
    ASSERT_NE(live->RunControl(), nullptr);

    // 4.5 s of virtual time pass; the window then has to show 3 elapsed seconds, and each listed
    // line must show its 2048000 Hz rate.
    ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(4500)));
    ASSERT_EQ(g_testRunning.load(), 1);
    ASSERT_TRUE(waitUntil([&] { return live->GetDlgItemText(W::kElapsedId).endsWith("00D00H00M03S"); }))
        << live->GetDlgItemText(W::kElapsedId).toStdString();
    for (const char* row : c.rateRows)
        ASSERT_TRUE(waitUntil([&] { return cell(*live, P::Signal, row, 1) == "2048000 Hz"; }))
            << row << ": " << cell(*live, P::Signal, row, 1).toStdString();
    // While running, the start/stop button shows the stop caption and Save is disabled.
    EXPECT_EQ(live->GetDlgItemText(W::kStartStopId), QStringLiteral("Стоп"));
    EXPECT_FALSE(live->GetDlgItem(W::kSaveId)->isEnabled());

    {
        // The default recorder answers yes to the one stop confirmation.
        MessageBoxRecorder yes;
        QTest::mouseClick(live->Item<CSkinButton>(W::kStartStopId), Qt::LeftButton);
        ASSERT_EQ(yes.shown.size(), 1u);
    }
    ASSERT_EQ(g_testRunning.load(), 0);
    EXPECT_EQ(live->GetDlgItemText(W::kStartStopId), QStringLiteral("Старт"));
    ASSERT_TRUE(live->GetDlgItem(W::kSaveId)->isEnabled());
    const QStringList errors = counts(*live, P::Error);
    const QStringList alarms = counts(*live, P::AlarmSeconds);
    EXPECT_FALSE(errors.isEmpty());
    // Keeps the last 12 characters, the day-to-second field, because the review window puts a
    // different prefix before the same time.
    const QString elapsed = live->GetDlgItemText(W::kElapsedId).right(12);
    {
        // The keypad supplies the record name. No message box may appear, and Save turns disabled
        // again. The stored table then holds just this name with the case's function type.
        KeypadRecorder keys;
        keys.answers = {QString::fromUtf8(c.name)};
        MessageBoxRecorder boxes;
        QTest::mouseClick(live->Item<CSkinButton>(W::kSaveId), Qt::LeftButton);
        EXPECT_TRUE(boxes.shown.empty());
    }
    EXPECT_FALSE(live->GetDlgItem(W::kSaveId)->isEnabled());
    EXPECT_EQ(cli(QStringLiteral("SELECT NAME, FunctionType FROM StorgeResult")),
              QStringLiteral("%1|%2").arg(QString::fromUtf8(c.name)).arg(c.functionType));

    // The frame type is zeroed first, so the next assertion proves that LoadResult restored it
    // from the record.
    engine_->SetFrameType(0);
    engine_->LoadResult(QString::fromUtf8(c.name));
    ASSERT_EQ(engine_->GetFrameType(), frameType);
    // The review opens with live 0 on the loaded engine. Its counts must equal the live window's
    // counts at stop, and its elapsed text is the review prefix plus the same time.
    ASSERT_TRUE(main_->ShowHizThroughResult(engine_, c.mode, frameType, 0));
    auto* review = dynamic_cast<W*>(main_->CurrentPage());
    ASSERT_NE(review, nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(dynamic_cast<CHizThroughResultDlg*>(review) != nullptr, c.monitoringWindow);
    EXPECT_EQ(review->Live(), 0);
    EXPECT_EQ(counts(*review, P::Error), errors);
    EXPECT_EQ(counts(*review, P::AlarmSeconds), alarms);
    for (const char* row : c.rateRows)
        EXPECT_EQ(cell(*review, P::Signal, row, 1), QStringLiteral("2048000 Hz")) << row;
    EXPECT_EQ(review->GetDlgItemText(W::kElapsedId), QStringLiteral("Время          ") + elapsed);
    EXPECT_EQ(g_testRunning.load(), 0);
}

// Monitoring case M1 uses menu code 10, mode 1, function type 1 and both lines' rate rows. Through
// case TH1 uses code 11, mode 0, function type 2 and the single rate row. Test names come from the
// window kind.
INSTANTIATE_TEST_SUITE_P(
    Modes, LinePairRunTest,
    ::testing::Values(RunCase{"M1", 10, 1, 1, {"Лин. скорость прием.(A)", "Лин. скорость прием.(B)"}, true},
                      RunCase{"TH1", 11, 0, 2, {"Лин. скорость прием."}, false}),
    [](const ::testing::TestParamInfo<RunCase>& info) {
        return std::string(info.param.monitoringWindow ? "Monitoring" : "Through");
    });
