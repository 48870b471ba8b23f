// The pulse mask test through the main dialog on the simulated board and a
// virtual clock: the E1 menu's code 14, Start, the one measurement half a
// second later, Save, the restart with its save offer, the record limit, and
// the stored record shown again as the record browser opens it.
#include "CMainDlg.h"
#include "CPulseFunction.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTestFunctionManager.h"
#include "CTesterApp.h"
#include "dialog_timers.h"
#include "e1_test_pages.h"
#include "globals.h"
#include "key_driver.h"
#include "list_ctrl.h"
#include "main_dialog_fixture.h"
#include "modal_runner.h"
#include "module_registry.h"
#include "pulse_mask_graph.h"
#include "pulse_result_dlg.h"
#include "pulse_result_pages.h"
#include "pulse_set_dlg.h"
#include "recording_engine.h"
#include "shell_messages.h"
#include "time_info_dlg.h"
#include "ui_test_util.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

using G = CPulseResSubDlg;

// The answer the message-box recorder gives where these tests decline the restart's save offer.
constexpr int kPulseNo = 2;

class PulseResultTest : public StoredEngineTest {
  protected:
    // Base set-up comes first. Pages and the engine factory must be registered before the main
    // dialog opens, because OpenMainDialog is handed the registry.
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        RegisterAppMessages();
        manager_ = std::make_unique<CTestFunctionManager>(MakeProgramEngine);
        RegisterE1TestPages(modules_);
        RegisterPulsePages(modules_);
        // The factory fills pulse_ only when the Pulse engine is activated, so pulse_ stays null
        // until the result window has been opened.
        modules_.RegisterEngine(EngineKind::Pulse, [this]() -> ActiveEngine* {
            pulse_ = static_cast<CPulseFunction*>(manager_->SelectModuleManager().ActivatePulse());
            return pulse_;
        });
        main_ = OpenMainDialog(modules_);
    }
    // The dialog closes before the manager is reset, and the globals are cleared so the next test
    // does not start with a running, unsaved or viewed result.
    void TearDown() override
    {
        CloseMainDialog(main_);
        g_testRunning = 0;
        g_resultUnsaved = 0;
        g_viewedRecordName.clear();
        manager_.reset();
        StoredEngineTest::TearDown();
    }
    // Polls every 5 ms while processing events, for up to 10 s. It returns the condition checked
    // once more, so a condition that turns true at the deadline still passes.
    static bool waitUntil(const std::function<bool()>& cond)
    {
        QDeadlineTimer deadline(10000);
        while (!cond() && !deadline.hasExpired())
            QTest::qWait(5);
        return cond();
    }
    // The E1 menu, code 14, Start: the live result window.
    CPulseResultDlg* openLive()
    {
        // Main menu, then sub-menu code 14. Posted events are flushed so the set-up page becomes
        // the current page.
        qv::sendMessage(main_.get(), WM_MAIN_MENU, 0, 1);
        qv::sendMessage(main_.get(), WM_SUB_MENU, 0, 14);
        QCoreApplication::sendPostedEvents();
        auto* setup = dynamic_cast<CPulseSetDlg*>(main_->CurrentPage());
        // Null tells the caller the menu did not land on the set-up page; every test asserts on
        // it.
        if (!setup)
            return nullptr;
        {
            // Any box that Start raises is answered IDCANCEL. The recorder ends with this scope,
            // before the result window is looked up.
            MessageBoxRecorder no(IDCANCEL);
            setup->Item<CSkinButton>(PulseSetModel::kStart)->click();
        }
        QCoreApplication::sendPostedEvents();
        return dynamic_cast<CPulseResultDlg*>(main_->CurrentPage());
    }
    // Half a second on the clock and the first measurement done.
    bool firstMeasurement(CPulseResultDlg* w)
    {
        // The virtual clock moves by the first-measurement delay. A Restart button that becomes
        // enabled is then taken as the sign that the measurement finished.
        if (!timers().AdvanceClock(clock(), std::chrono::milliseconds(PulseMeasureFlow::kFirstMeasurementMs)))
            return false;
        return waitUntil([w] { return w->GetDlgItem(CPulseResultDlg::kRestartId)->isEnabled(); });
    }
    static bool enabled(CPulseResultDlg* w, int id) { return w->GetDlgItem(id)->isEnabled(); }
    // Column 1 holds the values, row by row.
    static QStringList tableValues(CPulseResultDlg* w)
    {
        QStringList values;
        const HhListCtrl* list = w->TablePage()->GetList();
        for (int r = 0; r < list->GetItemCount(); ++r)
            values << list->GetItemText(r, 1);
        return values;
    }
    // A trace shows as Pixel steps drawn in the trace colour; the mask is drawn in other pens.
    static bool hasTrace(const G* graph)
    {
        const auto steps = graph->Picture().Steps();
        return std::any_of(steps.begin(), steps.end(), [](const ChartStep& s) {
            return s.kind == ChartStep::Pixel && s.pen == CPulseMaskGraph::kTraceColour;
        });
    }
    // A recursive query inserts rows R1 to Rn with FunctionType 6, the type Save is shown storing
    // for a pulse record, to fill storage up to a record count.
    void fillRecords(int n)
    {
        cli(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                           "INSERT INTO StorgeResult (NAME, FunctionType) SELECT 'R' || i, 6 FROM k")
                .arg(n));
    }

    std::unique_ptr<CTestFunctionManager> manager_;
    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
    CPulseFunction* pulse_ = nullptr;
};

} // namespace

// Before any measurement the title reads page 1/2, Save and Restart are disabled, the verdict is
// empty and all nine table values are "0".
TEST_F(PulseResultTest, OneMeasurementHalfASecondAfterOpeningThenSavedAndShownAgain)
{
    CPulseResultDlg* live = openLive();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->GetDlgItemText(CPulseResultDlg::kTitleId), QStringLiteral("Графики(1/2)"));
    EXPECT_FALSE(enabled(live, CPulseResultDlg::kSaveId));
    EXPECT_FALSE(enabled(live, CPulseResultDlg::kRestartId));
    EXPECT_TRUE(live->GraphPage()->GetDlgItemText(G::kVerdictId).isEmpty());
    EXPECT_EQ(tableValues(live), QStringList(9, QStringLiteral("0")));
    const int captures = board().pulseCaptures();
    // 400 ms is short of the first measurement. Waiting three poll intervals gives any pending
    // poll a chance to fire, so an unchanged capture count means nothing was measured early.
    ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(400)));
    QTest::qWait(3 * DialogTimers::kPollMs);
    EXPECT_EQ(board().pulseCaptures(), captures) << "not before 500 ms";

    ASSERT_TRUE(firstMeasurement(live));
    EXPECT_EQ(board().pulseCaptures(), captures + 1);
    EXPECT_EQ(live->GraphPage()->GetDlgItemText(G::kVerdictId), QStringLiteral("OK"));
    EXPECT_TRUE(enabled(live, CPulseResultDlg::kSaveId));
    EXPECT_EQ(g_resultUnsaved.load(), 1);
    EXPECT_EQ(g_testRunning.load(), 0);
    const QStringList measured = tableValues(live);
    // Row 8 is the pulse level in volts, as the table's labels show.
    EXPECT_TRUE(measured[8].startsWith(QStringLiteral("2.3"))) << qPrintable(measured[8]);
    // The trace is left out while a measurement runs.
    EXPECT_TRUE(hasTrace(live->GraphPage()));
    g_testRunning = 1;
    EXPECT_FALSE(hasTrace(live->GraphPage()));
    g_testRunning = 0;
    // Left and Right both toggle the two pages.
    qv::sendMessage(live, WM_PAGE_KEY, qv::KeyRight, 0);
    EXPECT_EQ(live->GetDlgItemText(CPulseResultDlg::kTitleId), QStringLiteral("Таблицы(2/2)"));
    EXPECT_TRUE(live->TablePage()->isVisibleTo(live));
    EXPECT_FALSE(live->GraphPage()->isVisibleTo(live));
    qv::sendMessage(live, WM_PAGE_KEY, qv::KeyRight, 0);
    EXPECT_EQ(live->GetCurrentPage(), 1);
    qv::sendMessage(live, WM_PAGE_KEY, qv::KeyLeft, 0);
    EXPECT_EQ(live->GetDlgItemText(CPulseResultDlg::kTitleId), QStringLiteral("Таблицы(2/2)"));

    {
        // The keypad supplies the record name. No message box appears, the record is stored as P1
        // with type 6, and Save is disabled after that.
        KeypadRecorder keys;
        keys.answers = {QStringLiteral("P1")};
        MessageBoxRecorder boxes;
        live->Item<CSkinButton>(CPulseResultDlg::kSaveId)->click();
        EXPECT_TRUE(boxes.shown.empty());
    }
    EXPECT_EQ(cli(QStringLiteral("SELECT NAME, FunctionType FROM StorgeResult")), QStringLiteral("P1|6"));
    EXPECT_FALSE(enabled(live, CPulseResultDlg::kSaveId));

    // As the record browser opens a record.
    pulse_->LoadResult(QStringLiteral("P1"));
    g_viewedRecordName = QStringLiteral("P1");
    ASSERT_TRUE(main_->ShowPulseResult(pulse_, 0));
    auto* review = dynamic_cast<CPulseResultDlg*>(main_->CurrentPage());
    ASSERT_NE(review, nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(review->GraphPage()->GetDlgItemText(G::kVerdictId), QStringLiteral("OK"));
    EXPECT_EQ(tableValues(review), measured);
    // In review Save is hidden. The other two buttons take its place, labelled as settings and
    // time information, and Restart opens the time dialog instead of measuring.
    EXPECT_FALSE(review->GetDlgItem(CPulseResultDlg::kSaveId)->isVisibleTo(review));
    EXPECT_EQ(review->GetDlgItem(CPulseResultDlg::kSettingsId)->geometry(),
              QRect(QPoint(2, 297), QPoint(133, 345)));
    EXPECT_EQ(review->GetDlgItem(CPulseResultDlg::kRestartId)->geometry(),
              QRect(QPoint(136, 297), QPoint(267, 345)));
    EXPECT_EQ(review->GetDlgItemText(CPulseResultDlg::kSettingsId),
              QStringLiteral("информация \nо настройках"));
    EXPECT_EQ(review->GetDlgItemText(CPulseResultDlg::kRestartId), QStringLiteral("информация \nо времени"));
    bool timeShown = false;
    // The modal handler ends the dialog with IDOK so that click() returns.
    whenModal<CViewTimeInfoDlg>([&](CViewTimeInfoDlg& d) {
        timeShown = true;
        d.EndDialog(IDOK);
    });
    const int before = board().pulseCaptures();
    review->Item<CSkinButton>(CPulseResultDlg::kRestartId)->click();
    EXPECT_TRUE(timeShown);
    EXPECT_EQ(board().pulseCaptures(), before) << "no measurement in review";
}

// Each block checks what a Restart after a measurement does, depending on the answer to the save
// offer and on how many records are stored.
TEST_F(PulseResultTest, RestartOffersToSaveAndTheRecordLimitKeepsTheResult)
{
    CPulseResultDlg* live = openLive();
    ASSERT_NE(live, nullptr);
    ASSERT_TRUE(firstMeasurement(live));
    int captures = board().pulseCaptures();

    // "No" discards the result and measures again.
    {
        // Declining shows one box with the offer's text and caption, then measures once more.
        MessageBoxRecorder no(kPulseNo);
        live->Item<CSkinButton>(CPulseResultDlg::kRestartId)->click();
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_EQ(no.shown[0].text, QStringLiteral("Сохранить текущие результаты и начать тесты заново?"));
        EXPECT_EQ(no.shown[0].caption, QStringLiteral("Внимание"));
    }
    EXPECT_EQ(board().pulseCaptures(), ++captures);

    // "Yes" with 100 records: refused, nothing measured, the result stays
    // unsaved with Save enabled, and the next restart asks again.
    fillRecords(100);
    {
        KeypadRecorder keys;
        keys.answers = {QStringLiteral("P2")};
        // With the 100 R rows stored, accepting shows the offer and then the memory-full box.
        // Nothing is measured and the result stays unsaved.
        MessageBoxRecorder yes(IDOK);
        live->Item<CSkinButton>(CPulseResultDlg::kRestartId)->click();
        ASSERT_EQ(yes.shown.size(), 2u);
        EXPECT_EQ(yes.shown[1].text, QStringLiteral("Не удалось сохранить результаты, память переполнена. "
                                                    "Сотрите часть записей и попробуйте еще."));
    }
    EXPECT_EQ(board().pulseCaptures(), captures);
    EXPECT_TRUE(enabled(live, CPulseResultDlg::kSaveId));
    EXPECT_TRUE(enabled(live, CPulseResultDlg::kRestartId));
    EXPECT_EQ(g_resultUnsaved.load(), 1);

    // Room again: "Yes" stores the record first, then measures.
    cli(QStringLiteral("DELETE FROM StorgeResult WHERE NAME = 'R1'"));
    {
        KeypadRecorder keys;
        keys.answers = {QStringLiteral("P2")};
        MessageBoxRecorder yes(IDOK);
        live->Item<CSkinButton>(CPulseResultDlg::kRestartId)->click();
        EXPECT_EQ(yes.shown.size(), 1u);
    }
    EXPECT_EQ(cli(QStringLiteral("SELECT FunctionType FROM StorgeResult WHERE NAME = 'P2'")),
              QStringLiteral("6"));
    EXPECT_EQ(board().pulseCaptures(), ++captures);

    // After a Save the restart measures at once.
    cli(QStringLiteral("DELETE FROM StorgeResult WHERE NAME LIKE 'R%'"));
    {
        KeypadRecorder keys;
        keys.answers = {QStringLiteral("P3")};
        MessageBoxRecorder none;
        // Save stores P3 first, so the Restart that follows asks nothing. A new unsaved result
        // follows the measurement.
        live->Item<CSkinButton>(CPulseResultDlg::kSaveId)->click();
        live->Item<CSkinButton>(CPulseResultDlg::kRestartId)->click();
        EXPECT_TRUE(none.shown.empty());
    }
    EXPECT_EQ(board().pulseCaptures(), ++captures);
    EXPECT_EQ(g_resultUnsaved.load(), 1);

    // No signal on line A: "no pulse" and no trace.
    board().setE1Source(0, qv::sim::E1Source{});
    run(2500);
    {
        MessageBoxRecorder no(kPulseNo);
        live->Item<CSkinButton>(CPulseResultDlg::kRestartId)->click();
    }
    EXPECT_EQ(live->GraphPage()->GetDlgItemText(G::kVerdictId),
              QStringLiteral("Нет импульса на входном интерфейсе"));
}
