// The datacom detail window, offscreen, its controls found by name.
#include "Detail_QV4830_Data.h"
#include "detail_windows.h"
#include "e1_record_fixture.h"
#include "e1_report_routines.h"
#include "message_box.h"
#include "utf8_text.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QStackedWidget>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

namespace {

using e1_fixture::E1Record;
using DataWindow = TDetail_QV4830_DataFrm;

// Inputs for open(). Tests build it positionally as {syncCode, pattern, txClockCode}, so
// reordering the fields silently changes every case.
struct DataRecord {
    // 0 gives the synchronous setup and result pages, while 1 and 2 give the asynchronous ones.
    // Code 1 with pattern 9 makes a message-text record, but code 2 with pattern 9 does not.
    int syncCode = 0;
    int pattern = 0;
    // With 0, the edge cell shows Нет and the transmit-rate cell shows its setting; codes 1 and 2
    // do the reverse.
    int txClockCode = 0;
    QString bianh = QStringLiteral("20240507001");
};

// Same fixture shape as the converter tests, for the datacom window and its Data report slot.
class DataWindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Answers every message box with OK and records its text, so no dialog blocks the
        // offscreen test.
        qv::setMessageHandler([this](const qv::MessageRequest& r) {
            messages.push_back(r.text);
            return int(qv::IdOk);
        });
    }
    void TearDown() override
    {
        // Clears the Data report slot, whose lambda in SettingsReportEscAndRegistry holds a
        // reference to a local of that test.
        SetE1ReportRoutine(E1Report::Data, {});
        qv::setMessageHandler({});
        e1_fixture::ClearView();
    }
    std::unique_ptr<DataWindow> open(const DataRecord& r)
    {
        // Only the pattern, record number and function go through the builder; frame type, model
        // and slot maps keep the builder's defaults.
        E1Record{}.withPattern(r.pattern).withBianh(r.bianh).withFunction(S("F")).load();
        auto& s = TSetInfo;
        // The two codes are numbers that pick pages and rules. The text settings below hold their
        // own names, so each cell shows its source field.
        s.sync_async_mode_code = r.syncCode;
        s.tx_clk_mode_code = r.txClockCode;
        for (auto [field, name] : {std::pair{&s.line_interface3, "s_line_interface3"},
                                   {&s.DTE_DCE_mode, "s_DTE_DCE_mode"},
                                   {&s.sync_async_mode, "s_sync_async_mode"},
                                   {&s.block_len, "s_block_len"},
                                   {&s.tx_clk_mode, "s_tx_clk_mode"},
                                   {&s.tx_clk_out_edge, "s_tx_clk_out_edge"},
                                   {&s.rx_clk_mode, "s_rx_clk_mode"},
                                   {&s.rx_clk_edge, "s_rx_clk_edge"},
                                   {&s.tx_clk_edge, "s_tx_clk_edge"},
                                   {&s.sync_tx_rate, "s_sync_tx_rate"},
                                   {&s.pkt_data_len, "s_pkt_data_len"},
                                   {&s.pkt_start_bit, "s_pkt_start_bit"},
                                   {&s.pkt_stop_bit, "s_pkt_stop_bit"},
                                   {&s.pkt_parity, "s_pkt_parity"},
                                   {&s.pkt_tx_rate, "s_pkt_tx_rate"}})
            *field = QString::fromLatin1(name);
        // Analysis and alarm-second fields read by the result cells, each holding its own name.
        TBasicAnalyse.Bai_efs_BT = QStringLiteral("Bai_efs_BT");
        TBasicAnalyse.Blockcount = QStringLiteral("Blockcount");
        TBasicAnalyse.Block_avg_er = QStringLiteral("Block_avg_er");
        TWanrnSecond.Clock_loss = QStringLiteral("Clock_loss");
        // Built after every global is set, then shown and given one event pass before the test
        // reads it.
        auto w = std::make_unique<DataWindow>();
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    static QString text(const DataWindow& w, const char* name)
    {
        const auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(l, nullptr) << name;
        return l ? l->text() : QString();
    }
    // Reads the control's own hidden flag, so a control inside a hidden parent can still count as
    // shown. A missing control fails the expectation and counts as not shown.
    static bool shown(const DataWindow& w, const char* name)
    {
        const auto* c = w.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c && !c->isHidden();
    }
    // Current page index of a stacked widget found by name, used for the setup and result
    // notebooks.
    static int page(const DataWindow& w, const char* notebook)
    {
        return w.findChild<QStackedWidget*>(QString::fromLatin1(notebook))->currentIndex();
    }

    // A fresh temporary database for each test; only the pattern-word test adds machine types to
    // it.
    e1_fixture::TempDatabase db;
    std::vector<QString> messages;
};

// With sync code 0 the window shows the synchronous setup and result pages, and the transmit-clock
// code then decides whether the edge cell or the rate cell is filled.
TEST_F(DataWindowTest, SynchronousRecordByTransmitClockMode)
{
    const struct {
        int txClockCode;
        const char* edge;
        const char* rate;
    } cases[] = {{0, "Нет", "s_sync_tx_rate"}, {1, "s_tx_clk_edge", "Нет"}, {2, "s_tx_clk_edge", "Нет"}};
    for (const auto& c : cases) {
        const auto w = open({0, 0, c.txClockCode});
        EXPECT_EQ(page(*w, "NotebookSetup"), DataWindow::kSyncSetup);
        EXPECT_EQ(text(*w, "txts_tx_clk_edge"), S(c.edge)) << c.txClockCode;
        EXPECT_EQ(text(*w, "txts_sync_tx_rate"), S(c.rate)) << c.txClockCode;
        EXPECT_EQ(text(*w, "txts_tx_clk_out_edge"), S("s_tx_clk_out_edge"));
        EXPECT_EQ(text(*w, "txts_rx_clk_mode"), S("s_rx_clk_mode"));
        // On a synchronous record, the asynchronous packet settings and the asynchronous event-sum
        // cell stay blank.
        EXPECT_EQ(text(*w, "txts_pkt_data_len"), QString());
        EXPECT_EQ(page(*w, "NotebookResult"), DataWindow::kSyncPage);
        EXPECT_EQ(text(*w, "txtr_Event_sum_sync"), S("Event_sum"));
        EXPECT_EQ(text(*w, "txtr_Line_frq"), S("Line_frq"));
        EXPECT_EQ(text(*w, "txtr_Event_sum"), QString());
        EXPECT_TRUE(shown(*w, "lblr_Clock_loss"));
        EXPECT_EQ(text(*w, "txtr_Clock_loss"), S("Clock_loss"));
    }
}

// In these cases, clock slip is shown only for sync code 0 with pattern 0 or 4, not 5. Clock loss
// is shown only for sync code 0.
TEST_F(DataWindowTest, ClockSlipOnlyForSynchronousPseudoRandomPatterns)
{
    const struct {
        int syncCode;
        int pattern;
        bool slip;
        bool clockLoss;
    } cases[] = {{0, 4, true, true}, {0, 0, true, true}, {0, 5, false, true},
                 {1, 3, false, false}, {2, 3, false, false}};
    for (const auto& c : cases) {
        const auto w = open({c.syncCode, c.pattern, 0});
        EXPECT_EQ(shown(*w, "lblr_clock_slip"), c.slip) << c.syncCode << "/" << c.pattern;
        EXPECT_EQ(shown(*w, "txtr_clock_slip"), c.slip) << c.syncCode << "/" << c.pattern;
        // When hidden, the slip cell is also left empty.
        EXPECT_EQ(text(*w, "txtr_clock_slip"), c.slip ? S("clock_slip") : QString());
        EXPECT_EQ(shown(*w, "lblr_Clock_loss"), c.clockLoss) << c.syncCode;
        EXPECT_EQ(shown(*w, "txtr_Clock_loss"), c.clockLoss) << c.syncCode;
    }
}

// Codes 1 and 2, with pattern 3 and transmit-clock code 1, take the asynchronous pages and fill
// the full set of block and G.821 result cells.
TEST_F(DataWindowTest, AsynchronousRecordWithAPseudoRandomPattern)
{
    for (int syncCode : {1, 2}) {
        // Code 2 is asynchronous for the line settings and pages, but a
        // pattern above 8 would still not make it a message-text record.
        const auto w = open({syncCode, 3, 1});
        EXPECT_EQ(page(*w, "NotebookSetup"), DataWindow::kAsyncSetup);
        EXPECT_EQ(text(*w, "txts_pkt_data_len"), S("s_pkt_data_len"));
        EXPECT_EQ(text(*w, "txts_pkt_parity"), S("s_pkt_parity"));
        EXPECT_EQ(text(*w, "txts_pkt_tx_rate"), S("s_pkt_tx_rate"));
        EXPECT_EQ(text(*w, "txts_sync_tx_rate"), S("Нет")); // clock rule runs whatever the page
        EXPECT_EQ(page(*w, "NotebookResult"), DataWindow::kAsyncPage);
        EXPECT_TRUE(shown(*w, "NotebookResult"));
        EXPECT_EQ(text(*w, "txtr_Event_sum"), S("Event_sum"));
        EXPECT_EQ(text(*w, "txtr_Line_frq"), QString());
        // Caption and value of each result cell. The block-average caption ends with a space and
        // is matched as it is.
        const struct {
            const char* caption;
            const char* value;
            const char* captionText;
            const char* valueText;
        } cells[] = {
            {"lblr_Total_errors_BT", "txtr_Total_errors_BT", "Ошибки:", "Total_errors_BT"},
            {"lblr_Efs_BT", "txtr_Efs_BT", "EFS:", "Efs_BT"},
            {"lblr_Avg_error_rate_BT", "txtr_Avg_error_rate_BT", "Средняя скорость:", "Avg_error_rate_BT"},
            {"lblr_Bai_efs_BT", "txtr_Bai_efs_BT", "EFS%:", "Bai_efs_BT"},
            {"lblr_Blockcount", "txtr_Blockcount", "Блок:", "Blockcount"},
            {"lblr_Eb", "txtr_Eb", "EB:", "Eb"},
            {"lblr_Block_avg_er", "txtr_Block_avg_er", "EBR: ", "Block_avg_er"},
            {"lblr_es821", "txtr_es821", "ES:", "es821"},
            {"lblr_Baidm", "txtr_Baidm", "DM%:", "Baidm"},
            {"lblr_Baiunava821", "txtr_Baiunava821", "UAS%:", "Baiunava821"},
        };
        for (const auto& c : cells) {
            EXPECT_EQ(text(*w, c.caption), S(c.captionText)) << c.caption;
            EXPECT_EQ(text(*w, c.value), S(c.valueText)) << c.value;
        }
        EXPECT_EQ(w->findChild<QGroupBox*>(QStringLiteral("grpG821"))->title(), S("Анализ по G.821"));
    }
    // Code 2 with pattern 9 keeps the normal error rate and G.821 values, unlike code 1 in
    // MessageTextRecord.
    const auto code2 = open({2, 9, 1});
    EXPECT_EQ(text(*code2, "txts_insert_error_rate"), S("s_insert_error_rate"));
    EXPECT_EQ(text(*code2, "txtr_es821"), S("es821"));
}

// Sync code 1 with pattern 9 makes a message-text record. The error-rate cell shows a fixed
// caption, and the G.821 group becomes an event log whose first caption carries the event sum. The
// result notebook is hidden, and the block cells are blanked while the error, EFS and average-rate
// cells stay.
TEST_F(DataWindowTest, MessageTextRecord)
{
    const auto w = open({1, 9, 1});
    EXPECT_EQ(text(*w, "txts_insert_error_rate"), S("БИТ"));
    EXPECT_EQ(w->findChild<QGroupBox*>(QStringLiteral("grpG821"))->title(), S("Журнал событий:"));
    EXPECT_EQ(text(*w, "lblr_es821"), S("Суммарное количество записей о событиях:Event_sum"));
    for (const char* cell : {"txtr_es821", "lblr_Ses821", "txtr_Ses821", "lblr_Baiunava821", "txtr_Baiunava821"})
        EXPECT_EQ(text(*w, cell), QString()) << cell;
    EXPECT_FALSE(shown(*w, "NotebookResult"));
    EXPECT_EQ(text(*w, "lblr_Total_errors_BT"), S("Ошибки:"));
    EXPECT_EQ(text(*w, "lblr_Efs_BT"), S("EFS:"));
    EXPECT_EQ(text(*w, "lblr_Avg_error_rate_BT"), S("Средняя скорость:"));
    EXPECT_EQ(text(*w, "txtr_Avg_error_rate_BT"), S("Avg_error_rate_BT"));
    for (const char* cell : {"lblr_Bai_efs_BT", "txtr_Bai_efs_BT", "lblr_Blockcount", "txtr_Blockcount", "lblr_Eb",
                             "lblr_Block_avg_er", "txtr_Block_avg_er"})
        EXPECT_EQ(text(*w, cell), QString()) << cell;
}

// Pattern 8 puts the pattern word in the polarity pair, 16-bit for machine type 13 and 32-bit for
// 39 and 35; pattern 7 keeps polarity.
TEST_F(DataWindowTest, PatternWordTestsCodeEightForEveryModel)
{
    const struct {
        const char* bianh;
        int type;
        int pattern;
        const char* caption;
        const char* value;
    } cases[] = {
        {"20240507013", 13, 8, "Изменить:", "s_pattern_16bit"},
        {"20240507039", 39, 8, "Изменить:", "s_pattern_32bit"},
        {"20240507035", 35, 8, "Изменить:", "s_pattern_32bit"},
        {"20240507113", 13, 7, "Полярность:", "s_polarity"},
    };
    for (const auto& c : cases) {
        db.addMasterResult(S(c.bianh), c.type);
        // Built positionally: sync code 0, the case's pattern, clock code 0 and the case's record
        // number.
        DataRecord r{0, c.pattern, 0, S(c.bianh)};
        const auto w = open(r);
        EXPECT_EQ(text(*w, "lbls_polarity"), S(c.caption)) << c.bianh;
        EXPECT_EQ(text(*w, "txts_polarity"), S(c.value)) << c.bianh;
    }
    EXPECT_TRUE(messages.empty());
}

// Checks the size, title, settings and result fields of a synchronous record, then the Report
// button, Esc and the registry entry.
TEST_F(DataWindowTest, SettingsReportEscAndRegistry)
{
    int calls = 0;
    SetE1ReportRoutine(E1Report::Data, [&] { ++calls; });
    const auto w = open({0, 0, 0});
    EXPECT_EQ(w->size(), QSize(736, 575));
    EXPECT_EQ(w->windowTitle(), S("QV4830 FДетали записи [20240507001]"));
    const struct {
        const char* label;
        const char* value;
    } cases[] = {
        {"txtrecord_Name", "record_Name"},       {"txts_function_type", "F"},
        {"txts_statistics_interval", "s_statistics_interval"},
        {"txtTest_start_time", "Test_start_time"}, {"txtr_test_seconds", "r_test_seconds"},
        {"txts_line_interface3", "s_line_interface3"}, {"txts_DTE_DCE_mode", "s_DTE_DCE_mode"},
        {"txts_sync_async_mode", "s_sync_async_mode"}, {"txts_pattern", "s_pattern"},
        {"txts_PRBS_Stand", "s_PRBS_Stand"},     {"txts_insert_error_mode", "s_insert_error_mode"},
        {"txts_insert_error_rate", "s_insert_error_rate"}, {"txts_block_len", "s_block_len"},
        {"txtr_signal_loss", "signal_loss"},     {"txtr_pattern_loss", "pattern_loss"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(*w, c.label), S(c.value)) << c.label;
    EXPECT_EQ(text(*w, "lbls_pkt_start_bit"), S("Сартовый бит:"));
    // The layout's minimum height must not exceed the window's height, so every row fits without
    // being squeezed.
    const QSize least = w->layout()->minimumSize();
    EXPECT_LE(least.height(), w->height());
    // Report must reach the routine registered above exactly once.
    w->findChild<QToolButton*>(QStringLiteral("btnreport"))->click();
    EXPECT_EQ(calls, 1);
    // w is used after Esc, so closing must hide the window without deleting it.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &esc);
    EXPECT_FALSE(w->isVisible());
    // The registry is looked up by the window's class name.
    EXPECT_TRUE(ProgramDetailWindows().has(S("TDetail_QV4830_DataFrm")));
}

} // namespace
