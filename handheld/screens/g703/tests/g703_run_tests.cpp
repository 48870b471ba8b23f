// A whole G.703 test through the program's own module list and main dialog
// on the simulated board (the port looped) and a virtual clock: main menu
// code 6 opens the set-up page, its Start opens the result window live, a
// few seconds of results with one inserted error, Stop, Save, and the
// stored record shown again as the record browser opens it; the same on the
// board a fresh program folder's Board.ini gives, with errors inserted at a
// rate; and the leave check after a save the full record store refused.
#include "CAlarmStat.h"
#include "CBaseAnalysis.h"
#include "CErrorInsertion.h"
#include "CG703Function.h"
#include "CMainDlg.h"
#include "CQVMessageBox.h"
#include "CSignalAnalysis.h"
#include "CSkinButton.h"
#include "CTesterApp.h"
#include "DbAccess.h"
#include "app_files.h"
#include "board_setup.h"
#include "data_res_pages.h"
#include "g703_res_warn_sec_dlg.h"
#include "g703_result_dlg.h"
#include "g703_set_pages.h"
#include "globals.h"
#include "hw_instances.h"
#include "list_ctrl.h"
#include "main_dialog_fixture.h"
#include "modal_runner.h"
#include "module_registry.h"
#include "program_modules.h"
#include "recording_engine.h"
#include "start_settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using W = CG703ResultDlg;

// Starts the whole program (module list, test system and main dialog) on top of the stored-engine
// fixture.
class G703RunTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        startProgram();
    }
    // Kept separate so the fresh-folder test can install its own board before the program starts.
    void startProgram()
    {
        RegisterAppMessages();
        StartTestSystem(modules_);
        main_ = OpenMainDialog(modules_);
    }
    void TearDown() override
    {
        CloseMainDialog(main_);
        // Stops the engine only if startFromTheMenu found it and a run is still in progress.
        if (engine_ && g_testRunning)
            engine_->Stop();
        g_testRunning = 0;
        g_resultUnsaved = 0;
        ResetStartSettings();
        StoredEngineTest::TearDown();
    }
    // Waits in real time, 5 ms at a time for up to 10 s, while Qt delivers events; returns the
    // last check, so a condition that becomes true at the deadline still counts.
    static bool waitUntil(const std::function<bool()>& cond)
    {
        QDeadlineTimer deadline(10000);
        while (!cond() && !deadline.hasExpired())
            QTest::qWait(5);
        return cond();
    }
    // One string per row, "label=value1=value2…", e.g. a label X with value 1 gives "X=1".
    static QStringList rows(const CResultListPage* page, int valueColumns)
    {
        const HhListCtrl* l = page->GetList();
        QStringList out;
        for (int r = 0; r < l->GetItemCount(); ++r) {
            QString row = l->GetItemText(r, 0);
            for (int c = 1; c <= valueColumns; ++c)
                row += '=' + l->GetItemText(r, c);
            out << row;
        }
        return out;
    }
    // Main menu code 6, then Start on the set-up page: the live window.
    W* startFromTheMenu()
    {
        // Returns nullptr if code 6 did not show the set-up page or the active engine is not a
        // CG703Function.
        main_->OnMenuSelect(6);
        auto* setup = dynamic_cast<CG703SetBaseDlg*>(main_->CurrentPage());
        if (!setup)
            return nullptr;
        engine_ = dynamic_cast<CG703Function*>(main_->GetActiveEngine());
        if (!engine_)
            return nullptr;
        // Single-error mode is set before Start, so the live window shows the single-error button.
        engine_->SetErrorMode(CErrorInsertion::kSingle);
        {
            // The changed settings are not kept under a name.
            MessageBoxRecorder no(IDCANCEL);
            setup->Item<CSkinButton>(G703SetBaseModel::kStart)->click();
        }
        QCoreApplication::sendPostedEvents();
        return dynamic_cast<W*>(main_->CurrentPage());
    }
    // The result of AdvanceClock, which the tests assert true.
    bool advance(int ms) { return timers().AdvanceClock(clock(), std::chrono::milliseconds(ms)); }

    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
    CG703Function* engine_ = nullptr;
};

} // namespace

TEST_F(G703RunTest, FromTheMainMenuToAStoredRecordShownAgain)
{
    W* live = startFromTheMenu();
    ASSERT_NE(live, nullptr);
    ASSERT_EQ(g_testRunning.load(), 1);
    EXPECT_EQ(live->GetDlgItemText(W::kTitleId), QStringLiteral("Базовый анализ(1/5)"));

    // After 3 s, the signal page's frequency row must read 64000 Hz.
    ASSERT_TRUE(advance(3000));
    ASSERT_TRUE(waitUntil([&] { return live->SignalPage()->GetList()->GetItemText(0, 1) == "64000 Hz"; }))
        << live->SignalPage()->GetList()->GetItemText(0, 1).toStdString();
    EXPECT_TRUE(
        live->GetDlgItemText(W::kElapsedId).startsWith(QStringLiteral("начало тестов          00D00H00M0")))
        << live->GetDlgItemText(W::kElapsedId).toStdString();
    EXPECT_EQ(live->BasePage()->GetList()->GetItemText(0, 1), QStringLiteral("0"));

    // One inserted error makes the first base-analysis row read "1".
    live->Item<CSkinButton>(W::kSingleErrorId)->click();
    ASSERT_TRUE(advance(2000));
    ASSERT_TRUE(waitUntil([&] { return live->BasePage()->GetList()->GetItemText(0, 1) == "1"; }))
        << live->BasePage()->GetList()->GetItemText(0, 1).toStdString();

    {
        MessageBoxRecorder yes;
        live->Item<CSkinButton>(W::kStartStopId)->click();
        ASSERT_EQ(yes.shown.size(), 1u);
    }
    ASSERT_EQ(g_testRunning.load(), 0);
    ASSERT_TRUE(live->GetDlgItem(W::kSaveId)->isEnabled());
    // A snapshot of the stopped result, compared with the same record once it is loaded back.
    const QStringList base = rows(live->BasePage(), 1);
    const QStringList alarms = rows(live->AlarmPage(), 1);
    // The last 12 characters are the DDHHMMSS part, e.g. "00D00H00M05S".
    const QString elapsed = live->GetDlgItemText(W::kElapsedId).right(12);
    {
        KeypadRecorder keys;
        keys.answers = {QStringLiteral("G1")};
        MessageBoxRecorder boxes;
        live->Item<CSkinButton>(W::kSaveId)->click();
        EXPECT_TRUE(boxes.shown.empty());
    }
    EXPECT_FALSE(live->GetDlgItem(W::kSaveId)->isEnabled());
    EXPECT_EQ(cli(QStringLiteral("SELECT NAME, FunctionType FROM StorgeResult")), QStringLiteral("G1|10"));

    // As the record browser opens it.
    engine_->LoadResult(QStringLiteral("G1"));
    ASSERT_TRUE(main_->ShowG703Result(engine_, 0));
    auto* review = dynamic_cast<W*>(main_->CurrentPage());
    ASSERT_NE(review, nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(review->Live(), 0);
    EXPECT_EQ(review->BasePage()->GetList()->GetItemText(0, 1), QStringLiteral("1"));
    EXPECT_EQ(rows(review->BasePage(), 1).mid(0, 2), base.mid(0, 2));
    EXPECT_EQ(rows(review->AlarmPage(), 1), alarms);
    EXPECT_EQ(review->G821Page()->GetList()->GetItemText(0, 1), QStringLiteral("1"));
    EXPECT_EQ(review->SignalPage()->GetList()->GetItemText(0, 1), QStringLiteral("64000 Hz"));
    // In review the elapsed label starts with "Время" but shows the same time as the live run.
    EXPECT_EQ(review->GetDlgItemText(W::kElapsedId), QStringLiteral("Время               ") + elapsed);
}

// The board of a fresh program folder: its Board.ini names no key of the
// G.703 port.
class G703FreshFolderTest : public G703RunTest {
  protected:
    // Calls StoredEngineTest::SetUp directly, skipping G703RunTest::SetUp, so the program starts
    // only after the folder's board is in place.
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        QString error;
        ASSERT_TRUE(InstallMissingFiles(&error)) << qPrintable(error);
        folderBoard_ = OpenBoardFromSettings(&error);
        ASSERT_TRUE(folderBoard_) << qPrintable(error);
        // The hardware instances are reset before the new board is set, and the program is started
        // last.
        ResetHardwareInstances();
        qv::setBoard(folderBoard_.get());
        startProgram();
    }

    std::unique_ptr<qv::Board> folderBoard_;
};

TEST_F(G703FreshFolderTest, TheStoredRecordHoldsThePortsRateAndTheInsertedErrors)
{
    W* live = startFromTheMenu();
    ASSERT_NE(live, nullptr);
    // Bit errors inserted at 1E-3: 64 a second of the port's 64 kbit/s.
    engine_->SetErrorMode(CErrorInsertion::kRate);
    // Ratio code 1 in rate mode, set after the run has started.
    engine_->SetErrorRatio(1);
    ASSERT_TRUE(advance(12000));
    {
        MessageBoxRecorder yes;
        live->Item<CSkinButton>(W::kStartStopId)->click();
    }
    ASSERT_EQ(g_testRunning.load(), 0);
    const CBitErrorStat& bits = CBaseAnalysis::GetInstance1().GetBitErrors();
    const std::uint64_t errors = bits.GetTotalErrors();
    // At least 11 whole seconds of the 12 advanced are counted.
    EXPECT_GE(bits.GetElapsedSeconds(), 11u);
    // Exactly 64 errors per counted second, e.g. 12 s gives 768.
    EXPECT_EQ(errors, 64u * bits.GetElapsedSeconds());
    EXPECT_EQ(CSignalAnalysis::GetInstance1().GetFrequency(), 64000u);
    {
        KeypadRecorder keys;
        keys.answers = {QStringLiteral("G1")};
        MessageBoxRecorder boxes;
        live->Item<CSkinButton>(W::kSaveId)->click();
        EXPECT_TRUE(boxes.shown.empty());
    }
    // The stored signal row keeps the port's rate, with no frequency difference.
    EXPECT_EQ(cli(QStringLiteral("SELECT Freq, FreqDif FROM SignalAnalysisResult WHERE NAME = 'G1'")),
              QStringLiteral("64000|0.0"));
    // As the record browser reads it back.
    engine_->LoadResult(QStringLiteral("G1"));
    // Once loaded back, the error count equals the one taken before the save, and no signal-loss
    // seconds are counted.
    EXPECT_EQ(CBaseAnalysis::GetInstance1().GetBitErrors().GetTotalErrors(), errors);
    EXPECT_EQ(CSignalAnalysis::GetInstance1().GetFrequency(), 64000u);
    EXPECT_EQ(CAlarmStat::GetMainInstance().GetSignalLossSeconds(), 0u);
}

// 100 stored records fill the store, so the save is refused with one message and Save stays
// enabled. Leaving through OnBack then asks to save; No clears the unsaved flag and the store
// still holds 100 records.
TEST_F(G703RunTest, AResultTheFullStoreRefusedIsOfferedAgainOnLeaving)
{
    {
        CDbAccess& db = CDbAccess::GetInstance();
        CDbTransaction t;
        RecordSummary r;
        r.start = r.stop = {2024, 1, 1, 0, 0, 0};
        for (int i = 0; i < 100; ++i)
            db.InsertStorgeResult(r, QStringLiteral("rec%1").arg(i));
        ASSERT_EQ(t.Commit(), 1);
    }
    W* live = startFromTheMenu();
    ASSERT_NE(live, nullptr);
    ASSERT_TRUE(advance(2500));
    {
        MessageBoxRecorder yes;
        live->Item<CSkinButton>(W::kStartStopId)->click();
    }
    {
        KeypadRecorder keys;
        keys.answers = {QStringLiteral("G1")};
        MessageBoxRecorder boxes;
        live->Item<CSkinButton>(W::kSaveId)->click();
        ASSERT_EQ(boxes.shown.size(), 1u);
    }
    EXPECT_TRUE(live->GetDlgItem(W::kSaveId)->isEnabled());
    MessageBoxRecorder no(IDCANCEL);
    main_->OnBack();
    ASSERT_EQ(no.shown.size(), 1u);
    EXPECT_EQ(no.shown[0].text, QStringLiteral("Сохранить результаты?"));
    EXPECT_EQ(g_resultUnsaved.load(), 0);
    EXPECT_EQ(cli(QStringLiteral("SELECT COUNT(*) FROM StorgeResult")), QStringLiteral("100"));
}

TEST_F(G703RunTest, TheAlarmPageCountsWhatThePortHears)
{
    // Row 0 counts signal loss, row 1 counts AIS.
    qv::sim::G703Port noSignal, ais;
    noSignal.signal = false;
    ais.ais = true;
    board().setG703Port(noSignal);
    W* live = startFromTheMenu();
    ASSERT_NE(live, nullptr);
    const HhListCtrl* rows = live->AlarmPage()->GetList();
    ASSERT_TRUE(advance(3500));
    ASSERT_TRUE(waitUntil([&] { return rows->GetItemText(0, 1).toUInt() > 0; }))
        << rows->GetItemText(0, 1).toStdString();
    // Without a signal, no AIS seconds are counted.
    EXPECT_EQ(rows->GetItemText(1, 1), QStringLiteral("0"));
    // The signal back, with AIS: the AIS row counts from then on.
    board().setG703Port(ais);
    // The signal-loss count at the moment the port switches to signal with AIS.
    const unsigned lost = rows->GetItemText(0, 1).toUInt();
    ASSERT_TRUE(advance(3500));
    ASSERT_TRUE(waitUntil([&] { return rows->GetItemText(1, 1).toUInt() > 0; }))
        << rows->GetItemText(1, 1).toStdString();
    // After the switch, signal loss may grow by at most one more second.
    EXPECT_LE(rows->GetItemText(0, 1).toUInt(), lost + 1);
}
