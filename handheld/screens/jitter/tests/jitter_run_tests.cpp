// The jitter test through the program's module list and main dialog on the
// simulated board (line A hears its own transmitter, whose generated jitter
// the DSP measures) and a virtual clock: the E1 menu's code 15, the settings
// page, Start, the two pages, Stop, Save with its refusals, the restart with
// its save offer, and the stored record shown again as the record browser
// opens it.
#include "CJitterAnalysis.h"
#include "CJitterFunction.h"
#include "CJitterGenerator.h"
#include "CMainDlg.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTestFunctionManager.h"
#include "CTesterApp.h"
#include "globals.h"
#include "jitter_result_dlg.h"
#include "jitter_set_pages.h"
#include "key_driver.h"
#include "list_ctrl.h"
#include "main_dialog_fixture.h"
#include "modal_runner.h"
#include "module_registry.h"
#include "program_modules.h"
#include "recording_engine.h"
#include "result_screen_checks.h"
#include "shell_messages.h"
#include "terminal_fakes.h"
#include "test_run_control.h"
#include "time_info_dlg.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

using W = CJitterResultDlg;
using M = JitterSetEx1Model;
// The reply the message box recorders give where a test declines a box, as opposed to IDOK where
// it accepts one.
constexpr int kNo = 2;

// Each test gets a fresh main dialog over modules_; TearDown closes it, stops any jitter engine
// and resets the process-wide flags, so that no running or unsaved result leaks from one test into
// the next.
class JitterRunTest : public StoredEngineTest {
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
        // The dialog is closed before the engine is stopped; the stop also covers tests that left
        // early through a failed ASSERT while the engine was still running.
        CloseMainDialog(main_);
        if (CTestFunction* engine =
                CTestFunctionManager::GetInstance().GetModuleManager().GetJitterFunction())
            engine->Stop();
        // These globals outlive each test, so they are cleared here to keep the order of tests
        // from mattering.
        g_testRunning = 0;
        g_resultUnsaved = 0;
        g_viewedRecordName.clear();
        StoredEngineTest::TearDown();
    }
    void run(std::int64_t ms)
    {
        // A failed ASSERT here returns only from run(); the caller carries on, and its later
        // checks fail instead.
        ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(ms)));
        // Flushing posted events lets the refreshes fired by the advanced timers reach the pages
        // before the caller reads any cells.
        QCoreApplication::sendPostedEvents();
    }
    // The E1 menu, code 15: the set-up page, its pop-ups scripted.
    CJitterSetBaseDlg* openSetup()
    {
        qv::sendMessage(main_.get(), WM_MAIN_MENU, 0, 1);
        qv::sendMessage(main_.get(), WM_SUB_MENU, 0, 15);
        QCoreApplication::sendPostedEvents();
        // Null when the menu did not open the jitter set-up page; the scripted pop-ups are
        // attached only when it did.
        auto* setup = dynamic_cast<CJitterSetBaseDlg*>(main_->CurrentPage());
        if (setup)
            setup->SetPopups(&popups_);
        // Taken after the menu activated the jitter module; it may be null, which the tests check
        // with ASSERT_NE.
        engine_ = dynamic_cast<CJitterFunction*>(
            CTestFunctionManager::GetInstance().GetModuleManager().GetJitterFunction());
        return setup;
    }
    // Settings: the keypad answers typed on the settings page's buttons, in order.
    void settings(CJitterSetBaseDlg& setup, std::vector<std::pair<int, QString>> entries,
                  QStringList* captions = nullptr)
    {
        // Runs when the base page starts its wizard; the wizard holds only the settings page,
        // taken as pages[0], and ASSERT_NE leaves the lambda if it is missing.
        popups_.duringWizard = [&](const QList<HhDialog*>& pages) {
            HhDialog* page = pages.value(0);
            ASSERT_NE(page, nullptr);
            for (const auto& [id, text] : entries) {
                // A new recorder with a single answer for each button, so each click consumes
                // exactly one typed text.
                KeypadRecorder keys;
                keys.answers = {text};
                page->Item<CSkinButton>(id)->click();
            }
            // Captions are read after all entries, amplitude first, so the expected lists read
            // "UI" then "HZ".
            if (captions)
                for (int id : {M::kAmplitude, M::kFrequency})
                    *captions << page->GetDlgItemText(id);
        };
        setup.Item<CSkinButton>(LineSetBaseModel::kMoreSettings)->click();
    }
    // Start, not keeping the changed settings: the live frame.
    W* start(CJitterSetBaseDlg& setup)
    {
        {
            // The recorder's scope ends before posted events are flushed; the page then current is
            // the frame that Start opened, or null if none opened.
            MessageBoxRecorder no(kNo);
            setup.Item<CSkinButton>(LineSetBaseModel::kStart)->click();
        }
        QCoreApplication::sendPostedEvents();
        return dynamic_cast<W*>(main_->CurrentPage());
    }
    static QString cell(const CResultListPage* page, int row, int col)
    {
        return page->GetList()->GetItemText(row, col);
    }
    static QStringList jitterCells(const W* w)
    {
        QStringList out;
        // Rows 1 to 4, maximum then current column, giving eight cells; before any reading the hit
        // and hit-free rows show "-" in the current column, at list indexes 5 and 7.
        for (int r = 1; r <= 4; ++r)
            out << cell(w->JitterPage(), r, 1) << cell(w->JitterPage(), r, 2);
        return out;
    }
    void click(W* w, int id) { w->Item<CSkinButton>(id)->click(); }
    void fillRecords(int n)
    {
        // A recursive query adds n rows named R1 to Rn with FunctionType 7, the same type the
        // saved jitter record J1 gets.
        cli(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                           "INSERT INTO StorgeResult (NAME, FunctionType) SELECT 'R' || i, 7 FROM k")
                .arg(n));
    }

    // modules_ is declared before main_, so the dialog opened over it is destroyed first.
    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
    ScriptedPopups popups_;
    CJitterFunction* engine_ = nullptr;
};

} // namespace

TEST_F(JitterRunTest, GeneratedJitterIsMeasuredSavedAndShownAgain)
{
    CJitterSetBaseDlg* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    ASSERT_NE(engine_, nullptr);
    // No result module is shown before Start.
    EXPECT_EQ(main_->ResultIndex(), CMainDlg::kNoModule);
    settings(*setup, {{M::kFrequency, QStringLiteral("50000")}, {M::kAmplitude, QStringLiteral("0.5")}});
    // Each keypad answer is already in the generator when the wizard returns, with no Start
    // needed.
    EXPECT_DOUBLE_EQ(engine_->GetGenerator()->GetFrequency(), 50000);
    EXPECT_DOUBLE_EQ(engine_->GetGenerator()->GetAmplitude(), 0.5);

    W* live = start(*setup);
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(engine_->IsStarted());
    EXPECT_EQ(g_testRunning.load(), 1);
    EXPECT_EQ(main_->ResultIndex(), 7);
    EXPECT_EQ(live->GetDlgItemText(W::kTitleId), QStringLiteral("Анализ джиттера(1/2)"));
    // Save is disabled while the test runs.
    EXPECT_FALSE(live->GetDlgItem(W::kSaveId)->isEnabled());
    EXPECT_EQ(ListColumn(live->JitterPage(), 0),
              (QStringList{"     ", "Джиттер пик-пик (UI)", "Фильтр  (18-100 кГц UI", "Сек. с событиями",
                           "Сек. без событий", "", "", ""}));
    EXPECT_EQ(jitterCells(live), (QStringList{"*", "*", "*", "*", "*", "-", "*", "-"}));

    // The first refresh comes before the first reading.
    run(1500);
    // WaitUntil polls until the first refresh has written the starting status line.
    ASSERT_TRUE(WaitUntil(
        [&] { return cell(live->JitterPage(), 7, 0) == QStringLiteral("Состояние: идет запуск теста"); }));
    run(7500);
    ASSERT_TRUE(WaitUntil([&] { return cell(live->JitterPage(), 1, 2) != QStringLiteral("*"); }));
    EXPECT_EQ(cell(live->JitterPage(), 7, 0), QString());
    const double peakPeak = cell(live->JitterPage(), 1, 2).toDouble();
    // The 0.5 UI generated earlier is measured back within 0.05 UI, since line A hears its own
    // transmitter.
    EXPECT_NEAR(peakPeak, 0.50, 0.05);
    EXPECT_TRUE(cell(live->SignalPage(), 0, 1).endsWith(QStringLiteral(" Hz")));
    EXPECT_TRUE(cell(live->SignalPage(), 1, 1).endsWith(QStringLiteral(" PPM")));
    // Only the leading part is compared; the minutes are still zero after 9 s, and the seconds
    // depend on timing.
    EXPECT_TRUE(
        live->GetDlgItemText(W::kElapsedId).startsWith(QStringLiteral("начало тестов          00D00H00M")));

    // Left and Right page, wrapping.
    qv::sendMessage(live, WM_PAGE_KEY, qv::KeyLeft, 0);
    EXPECT_EQ(live->GetDlgItemText(W::kTitleId), QStringLiteral("Анализ сигнала(2/2)"));
    EXPECT_TRUE(live->SignalPage()->isVisibleTo(live));
    qv::sendMessage(live, WM_PAGE_KEY, qv::KeyRight, 0);
    EXPECT_EQ(live->GetDlgItemText(W::kTitleId), QStringLiteral("Анализ джиттера(1/2)"));

    // Stop, then Save.
    {
        // IDOK confirms the stop question, which must be the only box shown.
        MessageBoxRecorder yes(IDOK);
        click(live, W::kStartStopId);
        ASSERT_EQ(yes.shown.size(), 1u);
        EXPECT_EQ(yes.shown[0].text, QStringLiteral("Остановить тест?"));
    }
    EXPECT_FALSE(engine_->IsStarted());
    EXPECT_TRUE(live->GetDlgItem(W::kSaveId)->isEnabled());
    EXPECT_EQ(live->GetDlgItemText(W::kStartStopId), QStringLiteral("Старт"));
    // Snapshot of the stopped result, compared later with the same cells filled from the stored
    // record.
    const QStringList measured = jitterCells(live);
    {
        KeypadRecorder keys;
        keys.answers = {QStringLiteral("J1")};
        MessageBoxRecorder none;
        click(live, W::kSaveId);
        EXPECT_TRUE(none.shown.empty());
    }
    EXPECT_EQ(cli(QStringLiteral("SELECT NAME, FunctionType FROM StorgeResult")), QStringLiteral("J1|7"));
    EXPECT_FALSE(live->GetDlgItem(W::kSaveId)->isEnabled());

    // As the record browser opens a record, here on an analysis without a
    // reading of its own (as after the program's start): the stored values
    // are shown all the same.
    engine_->GetJitterAnalysis()->Reset();
    engine_->LoadResult(QStringLiteral("J1"));
    g_viewedRecordName = QStringLiteral("J1");
    // A live flag of 0 opens the frame in review mode over the loaded record.
    ASSERT_TRUE(main_->ShowJitterResult(engine_, 0));
    auto* review = dynamic_cast<W*>(main_->CurrentPage());
    ASSERT_NE(review, nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(jitterCells(review), measured);
    EXPECT_TRUE(review->GetDlgItemText(W::kElapsedId).startsWith(QStringLiteral("Время          00D00H00M")));
    // In review Save is hidden, and the settings and start/stop buttons take other captions.
    EXPECT_FALSE(review->GetDlgItem(W::kSaveId)->isVisibleTo(review));
    EXPECT_EQ(review->GetDlgItemText(W::kSettingsId), QStringLiteral("информация \nо настройках"));
    EXPECT_EQ(review->GetDlgItemText(W::kStartStopId), QStringLiteral("информация \nо времени"));
    const QStringList listed = SettingsListTexts(*review, W::kSettingsId);
    // The stored settings are listed in the model's caption formats, "%.2f UI" and "%.0f HZ".
    EXPECT_TRUE(listed.contains(QStringLiteral("0.50 UI"))) << qPrintable(listed.join('|'));
    EXPECT_TRUE(listed.contains(QStringLiteral("50000 HZ"))) << qPrintable(listed.join('|'));
    bool timeShown = false;
    // whenModal closes the time-info dialog with IDOK as soon as it opens; timeShown proves the
    // start/stop button opened it.
    whenModal<CViewTimeInfoDlg>([&](CViewTimeInfoDlg& d) {
        timeShown = true;
        d.EndDialog(IDOK);
    });
    click(review, W::kStartStopId);
    EXPECT_TRUE(timeShown);
    EXPECT_FALSE(engine_->IsStarted()) << "nothing runs in review";
}

TEST_F(JitterRunTest, RestartOffersToSaveAndRefusedSavesKeepTheResult)
{
    CJitterSetBaseDlg* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    W* live = start(*setup);
    ASSERT_NE(live, nullptr);
    const auto stop = [&] {
        MessageBoxRecorder yes(IDOK);
        click(live, W::kStartStopId);
    };
    stop();

    // "No" to 589: the result is dropped and a new run starts.
    {
        // With a stopped, unsaved result, start/stop asks whether to save first; declining drops
        // the result and starts a new run.
        MessageBoxRecorder no(kNo);
        click(live, W::kStartStopId);
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_EQ(no.shown[0].text, QStringLiteral("Сохранить текущие результаты и начать тесты заново?"));
        EXPECT_EQ(no.shown[0].caption, QStringLiteral("Внимание"));
    }
    EXPECT_TRUE(engine_->IsStarted());
    EXPECT_EQ(g_testRunning.load(), 1);
    EXPECT_EQ(g_resultUnsaved.load(), 0);
    EXPECT_FALSE(live->GetDlgItem(W::kSaveId)->isEnabled());
    EXPECT_EQ(live->GetDlgItemText(W::kStartStopId), QStringLiteral("Стоп"));
    stop();

    // "Yes", then the keyboard cancelled: no new run, the result still pending.
    {
        // An empty keypad answer cancels the name entry after "Yes", so no run starts and the
        // result stays pending.
        KeypadRecorder keys;
        keys.answers = {std::nullopt};
        MessageBoxRecorder yes(IDOK);
        click(live, W::kStartStopId);
    }
    EXPECT_FALSE(engine_->IsStarted());
    EXPECT_EQ(g_resultUnsaved.load(), 1);
    EXPECT_TRUE(live->GetDlgItem(W::kSaveId)->isEnabled());

    // A hundred records: 543, nothing stored, Save stays.
    fillRecords(100);
    {
        KeypadRecorder keys;
        keys.answers = {QStringLiteral("J2")};
        MessageBoxRecorder boxes;
        click(live, W::kSaveId);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Не удалось сохранить результаты, память переполнена. "
                                                      "Сотрите часть записей и попробуйте еще."));
    }
    EXPECT_EQ(cli(QStringLiteral("SELECT COUNT(*) FROM StorgeResult WHERE NAME = 'J2'")),
              QStringLiteral("0"));
    EXPECT_TRUE(live->GetDlgItem(W::kSaveId)->isEnabled());
    EXPECT_EQ(g_resultUnsaved.load(), 1);
}

TEST_F(JitterRunTest, TheMasksLowerTheOtherValueOnTheRealGenerator)
{
    CJitterSetBaseDlg* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    CJitterGenerator& generator = *engine_->GetGenerator();

    // AMI, amplitude 5, then 5000 Hz: the amplitude drops to 3 UI.
    popups_.answers = {1};
    setup->Item<CSkinButton>(LineSetBaseModel::kCoding)->click();
    EXPECT_EQ(engine_->GetHDB3AIM(), 1);
    QStringList captions;
    // 5 UI fits at 1000 Hz, but entering 5000 Hz makes ClampAmplitudeMaskB lower the amplitude to
    // 3, which the page rewrites as "3.00 UI".
    settings(*setup,
             {{M::kFrequency, QStringLiteral("1000")},
              {M::kAmplitude, QStringLiteral("5")},
              {M::kFrequency, QStringLiteral("5000")}},
             &captions);
    EXPECT_EQ(captions, (QStringList{"3.00 UI", "5000 HZ"}));
    EXPECT_DOUBLE_EQ(generator.GetAmplitude(), 3);
    EXPECT_DOUBLE_EQ(generator.GetFrequency(), 5000);

    // HDB3, 500 Hz, then 60 UI: the frequency drops to 400 Hz.
    popups_.answers = {0};
    setup->Item<CSkinButton>(LineSetBaseModel::kCoding)->click();
    captions.clear();
    // ClampFrequencyMaskA(60) lowers 500 Hz to 400, shown as "400 HZ"; the amplitude caption keeps
    // the typed "60" rather than "60.00".
    settings(*setup, {{M::kFrequency, QStringLiteral("500")}, {M::kAmplitude, QStringLiteral("60")}},
             &captions);
    EXPECT_EQ(captions, (QStringList{"60 UI", "400 HZ"}));
    EXPECT_DOUBLE_EQ(generator.GetFrequency(), 400);
    EXPECT_DOUBLE_EQ(generator.GetAmplitude(), 60);

    // 60 UI at 400 Hz fits mask B too; 10 UI at 5000 Hz does not (limit 3).
    popups_.answers = {1};
    // Switching to AMI runs SetHDB3AIM's check at the present 400 Hz; 60 UI fits mask B, so
    // nothing changes.
    setup->Item<CSkinButton>(LineSetBaseModel::kCoding)->click();
    EXPECT_DOUBLE_EQ(generator.GetAmplitude(), 60);
    popups_.answers = {0};
    setup->Item<CSkinButton>(LineSetBaseModel::kCoding)->click();
    // Under HDB3, 10 UI at 5000 Hz is accepted; switching to AMI then lowers it to 3 through
    // SetHDB3AIM.
    settings(*setup, {{M::kFrequency, QStringLiteral("5000")}, {M::kAmplitude, QStringLiteral("10")}});
    popups_.answers = {1};
    setup->Item<CSkinButton>(LineSetBaseModel::kCoding)->click();
    EXPECT_DOUBLE_EQ(generator.GetAmplitude(), 3);
}

TEST(JitterResultRows, ValuesStarsAndSignal)
{
    JitterRows rows;
    JitterValues v;
    rows.Show(v);
    EXPECT_EQ(rows.Cell(1, 1), QStringLiteral("*"));
    EXPECT_EQ(rows.Cell(4, 1), QStringLiteral("*"));
    EXPECT_EQ(rows.Cell(3, 2), QStringLiteral("-"));
    EXPECT_EQ(rows.Cell(JitterRows::kStatusRow, 0), QStringLiteral("Состояние: идет запуск теста"));
    EXPECT_EQ(rows.Cell(0, 1), QStringLiteral("Макс."));
    EXPECT_EQ(rows.Cell(0, 2), QStringLiteral("Текущ"));

    // Aggregate order is valid, maxPeakPeak, curPeakPeak, maxFiltered, curFiltered, hitSeconds,
    // hitFreeSeconds; in hundredths, 12345 shows as "123.45" and 5 as "0.05".
    v = {true, 12345, 5, 50, 0, 7, 4294967295u};
    rows.Show(v);
    EXPECT_EQ(rows.Cell(1, 1), QStringLiteral("123.45"));
    EXPECT_EQ(rows.Cell(1, 2), QStringLiteral("0.05"));
    EXPECT_EQ(rows.Cell(2, 1), QStringLiteral("0.50"));
    EXPECT_EQ(rows.Cell(2, 2), QStringLiteral("0.00"));
    EXPECT_EQ(rows.Cell(3, 1), QStringLiteral("7"));
    // The largest uint32_t is printed whole.
    EXPECT_EQ(rows.Cell(4, 1), QStringLiteral("4294967295"));
    EXPECT_EQ(rows.Cell(JitterRows::kStatusRow, 0), QString());

    JitterSignalRows signal;
    EXPECT_EQ(signal.Cell(0, 0), QStringLiteral("Скорость"));
    EXPECT_EQ(signal.Cell(1, 0), QStringLiteral("Смещение частоты"));
    // Before the first Show, the rate cell reads "0".
    EXPECT_EQ(signal.Cell(0, 1), QStringLiteral("0"));
    const struct {
        std::uint32_t hz;
        float ppm;
        const char* rate;
        const char* offset;
    } cases[] = {{9, 1.0f, "N/A", "N/A"},
                 {2047993, -3.4f, "2047993 Hz", "-3 PPM"},
                 {2048010, 4.6f, "2048010 Hz", "5 PPM"}};
    for (const auto& c : cases) {
        signal.Show({c.hz, c.ppm});
        EXPECT_EQ(signal.Cell(0, 1), QString::fromLatin1(c.rate));
        EXPECT_EQ(signal.Cell(1, 1), QString::fromLatin1(c.offset));
    }
}

TEST(JitterResultRows, ElapsedTimeLine)
{
    // Ten spaces separate the label from the time.
    const QString gap(10, QLatin1Char(' '));
    // 90061 s is 86400 + 3600 + 60 + 1, so one of each unit.
    EXPECT_EQ(TestRunControl::ElapsedText(90061, true),
              QStringLiteral("начало тестов") + gap + "01D01H01M01S");
    // A 300-day run widens the day field to three digits.
    EXPECT_EQ(TestRunControl::ElapsedText(300u * 86400u, true),
              QStringLiteral("начало тестов") + gap + "300D00H00M00S");
    // false selects the review label "Время" instead of the live one.
    EXPECT_EQ(TestRunControl::ElapsedText(59, false), QStringLiteral("Время") + gap + "00D00H00M59S");
}
