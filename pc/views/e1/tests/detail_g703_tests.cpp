// The G.703 co-directional detail window, offscreen, its controls found by name.
#include "Detail_QV4830_G703.h"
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
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

namespace {

using e1_fixture::E1Record;
using G703Window = TDetail_QV4830_G703Frm;

// Each test gets its own temporary database in db. A message handler stores every message-box text
// in messages instead of showing a box. TearDown then removes whatever the test installed and
// clears the view globals, so no test inherits another's routine, handler or record.
class G703WindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Offscreen a real message box would block the test. This lambda records the text and
        // answers IdOk at once, so a test can later assert that no message was raised.
        qv::setMessageHandler([this](const qv::MessageRequest& r) {
            messages.push_back(r.text);
            return int(qv::IdOk);
        });
    }
    // Both the report routine and the handler are replaced with empty ones because the lambdas a
    // test installs capture its local variables, which no longer exist once the test body has
    // ended.
    void TearDown() override
    {
        SetE1ReportRoutine(E1Report::G703, {});
        qv::setMessageHandler({});
        e1_fixture::ClearView();
    }
    // Loads the record with the G.703-only fields and shows a new window.
    std::unique_ptr<G703Window> open(const E1Record& record, int octetCode = 0)
    {
        // load() fills the shared view globals first. The G.703-only fields are assigned after it
        // so these values are the ones in place when the window is built. Each value is its own
        // field name, so a label showing the wrong name points at the global it was wrongly bound
        // to.
        record.load();
        TSetInfo.byte_8t = QStringLiteral("s_byte_8t");
        // octetCode decides the octet-loss line. OctetLossOnlyWithOctetTiming shows that only code
        // 1 fills it, while 0 and 2 leave it empty.
        TSetInfo.byte_8t_code = octetCode;
        TSetInfo.block_len = QStringLiteral("s_block_len");
        TBasicAnalyse.Bai_efs_BT = QStringLiteral("Bai_efs_BT");
        TBasicAnalyse.Blockcount = QStringLiteral("Blockcount");
        TBasicAnalyse.Block_avg_er = QStringLiteral("Block_avg_er");
        TWanrnSecond.Octet_loss = QStringLiteral("Octet_loss");
        // The window is created only after every global is set. processEvents lets show-time work
        // and layout finish before the test reads sizes or texts.
        auto w = std::make_unique<G703Window>();
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    // Looks a label up by object name. A missing label fails the test through EXPECT_NE but still
    // returns an empty string, so the remaining checks run instead of dereferencing null.
    static QString text(const G703Window& w, const char* name)
    {
        const auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(l, nullptr) << name;
        return l ? l->text() : QString();
    }
    // Uses isHidden rather than isVisible, so the result depends only on the widget's own hidden
    // flag and not on whether its parents are on screen. A missing widget fails the test and
    // counts as not shown.
    static bool shown(const G703Window& w, const char* name)
    {
        const auto* c = w.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c && !c->isHidden();
    }

    // Per-test temporary database; PatternWordByTheDatabaseMachineType writes Master_Result rows
    // into it.
    e1_fixture::TempDatabase db;
    // Every message-box text raised during the test, in order.
    std::vector<QString> messages;
};

// The fixture writes every view field as its own name, so each value label must show exactly the
// field it is bound to. A swapped binding shows up as another field's name.
TEST_F(G703WindowTest, EveryValueFromTheView)
{
    const auto w = open(E1Record{}.withFunction(S("F")).withPattern(0));
    // The title joins the model, the function text given by withFunction with no separator, a
    // fixed caption and the record number in brackets.
    EXPECT_EQ(w->windowTitle(), S("QV4830 FДетали записи [20240507001]"));
    const struct {
        const char* label;
        const char* value;
    } cases[] = {
        {"txtrecord_Name", "record_Name"},
        {"txts_function_type", "F"},
        {"txts_tx_clk_type", "s_tx_clk_type"},
        {"txtTest_start_time", "Test_start_time"},
        {"txtTest_stop_time", "Test_stop_time"},
        {"txtr_test_seconds", "r_test_seconds"},
        {"txts_pattern", "s_pattern"},
        {"txts_PRBS_Stand", "s_PRBS_Stand"},
        {"txts_insert_error_type", "s_insert_error_type"},
        {"txts_insert_error_mode", "s_insert_error_mode"},
        {"txts_insert_error_rate", "s_insert_error_rate"},
        {"txts_byte_8t", "s_byte_8t"},
        {"txts_block_len", "s_block_len"},
        {"txts_statistics_interval", "s_statistics_interval"},
        {"txtr_Total_errors_BT", "Total_errors_BT"},
        {"txtr_Efs_BT", "Efs_BT"},
        {"txtr_Avg_error_rate_BT", "Avg_error_rate_BT"},
        {"txtr_Bai_efs_BT", "Bai_efs_BT"},
        {"txtr_Blockcount", "Blockcount"},
        {"txtr_Eb", "Eb"},
        {"txtr_Block_avg_er", "Block_avg_er"},
        {"txtr_signal_loss", "signal_loss"},
        {"txtr_ais", "ais"},
        {"txtr_pattern_loss", "pattern_loss"},
        {"txtr_clock_slip", "clock_slip"},
        {"txtr_es821", "es821"},
        {"txtr_Baiunava821", "Baiunava821"},
        {"txtr_Baidm", "Baidm"},
        {"txtr_Line_frq", "Line_frq"},
        {"txtr_Line_frq_dif", "Line_frq_dif"},
        {"txtr_Event_sum", "Event_sum"},
    };
    // The label name is streamed into the failure message, so a failing case names the control
    // that was wrong.
    for (const auto& c : cases)
        EXPECT_EQ(text(*w, c.label), S(c.value)) << c.label;
    // Captions are fixed texts; only the value labels come from the view.
    EXPECT_EQ(text(*w, "lbls_tx_clk_type"), S("Тактовая частота передатчика:"));
    EXPECT_EQ(text(*w, "lblr_ais"), S("AIS\xEF\xBC\x9A"));
    EXPECT_EQ(text(*w, "lblr_Eb"), S("пакетные ошибки:"));
    EXPECT_EQ(text(*w, "lblr_Baidm"), S("DM %:"));
    EXPECT_EQ(text(*w, "lblr_Event_sum"), S("Суссарное количество записей о событиях:"));
    // The G.703 window has no signal-level value label at all, so findChild must return null here
    // rather than find a hidden one.
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("txtr_signal_level")), nullptr);
}

// Pattern codes 0 and 4 show the clock-slip row and 5 and 9 hide it. The caption keeps its text in
// every case, but the value label is emptied when the row is hidden.
TEST_F(G703WindowTest, ClockSlipByPatternCode)
{
    const struct {
        int pattern;
        bool shown;
    } cases[] = {{0, true}, {4, true}, {5, false}, {9, false}};
    for (const auto& c : cases) {
        // Each case opens a fresh window; the previous one is destroyed when its unique_ptr goes
        // out of scope at the end of the iteration.
        const auto w = open(E1Record{}.withPattern(c.pattern));
        EXPECT_EQ(shown(*w, "lblr_clock_slip"), c.shown) << c.pattern;
        EXPECT_EQ(shown(*w, "txtr_clock_slip"), c.shown) << c.pattern;
        EXPECT_EQ(text(*w, "lblr_clock_slip"), S("Скольжение часов:"));
        EXPECT_EQ(text(*w, "txtr_clock_slip"), c.shown ? S("clock_slip") : QString()) << c.pattern;
    }
}

// The caption and the value share one label. With code 1 the label reads the caption followed
// directly by Octet_loss, with no separator.
TEST_F(G703WindowTest, OctetLossOnlyWithOctetTiming)
{
    // The temporary window returned by open lives until the end of the full expression, so
    // dereferencing it inside text() is valid.
    EXPECT_EQ(text(*open(E1Record{}, 0), "lblr_Octet_loss"), QString());
    EXPECT_EQ(text(*open(E1Record{}, 2), "lblr_Octet_loss"), QString());
    EXPECT_EQ(text(*open(E1Record{}, 1), "lblr_Octet_loss"), S("Потеря октета времени:Octet_loss"));
}

// The machine type stored in Master_Result against the record number, together with the pattern
// code, chooses the polarity row. Type 15 with pattern 7 gives the change caption with the 16-bit
// word. Types 35 and 39 with pattern 8 give the 32-bit word. Type 15 with pattern 8, and type 39
// with pattern 7, give the polarity caption.
TEST_F(G703WindowTest, PatternWordByTheDatabaseMachineType)
{
    const struct {
        const char* bianh;
        int type;
        int pattern;
        const char* caption;
        const char* value;
    } cases[] = {
        {"20240507015", 15, 7, "Изменить:", "s_pattern_16bit"},
        {"20240507115", 15, 8, "Полярность:", "s_polarity"},
        {"20240507039", 39, 8, "Изменить:", "s_pattern_32bit"},
        {"20240507035", 35, 8, "Изменить:", "s_pattern_32bit"},
        {"20240507139", 39, 7, "Полярность:", "s_polarity"},
    };
    for (const auto& c : cases) {
        // Each case uses a different record number, so the Master_Result rows added to the one
        // per-test database never collide.
        db.addMasterResult(S(c.bianh), c.type);
        const auto w = open(E1Record{}.withBianh(S(c.bianh)).withPattern(c.pattern));
        EXPECT_EQ(text(*w, "lbls_polarity"), S(c.caption)) << c.bianh;
        EXPECT_EQ(text(*w, "txts_polarity"), S(c.value)) << c.bianh;
    }
    // None of the database lookups may raise a message box, not even for the type and pattern
    // pairs that fall back to polarity.
    EXPECT_TRUE(messages.empty());
}

// Texts as the loader writes them, a record name as a technician types it:
// the design width leaves little room beside the three settings columns.
TEST_F(G703WindowTest, KeepsItsDesignSizeAndEverythingFits)
{
    // Here the window is constructed before the texts are set and is shown after them, so
    // show-time reading sees these realistic values rather than the field names.
    E1Record record;
    record.load();
    const auto w = std::make_unique<G703Window>();
    TPublicInfo.record_name = QStringLiteral("G703 line 4");
    TPublicInfo.start_time = TPublicInfo.stop_time = QStringLiteral("2024-05-07 08:09:10");
    TPublicInfo.test_duration = QStringLiteral("86400");
    TSetInfo.function_type = S("G.703 CO");
    TSetInfo.tx_clk_type = S("Внутренняя");
    TSetInfo.pattern = QStringLiteral("2^15-1");
    TSetInfo.polarity = S("Инверсная");
    TSetInfo.PRBS_Stand = S("МСЭ-Т");
    TSetInfo.insert_error_type = S("Бит");
    TSetInfo.insert_error_mode = S("Одиночная");
    TSetInfo.insert_error_rate = QStringLiteral("1.0E-3");
    TSetInfo.byte_8t = S("Вкл");
    TSetInfo.byte_8t_code = 1;
    TSetInfo.block_len = QStringLiteral("1000");
    // Resetting TBasicAnalyse empties every field not assigned below, instead of leaving the field
    // names that load() wrote.
    TBasicAnalyse = {};
    TBasicAnalyse.Total_errors_BT = TBasicAnalyse.Efs_BT = TBasicAnalyse.Blockcount = QStringLiteral("86400");
    TBasicAnalyse.Avg_error_rate_BT = TBasicAnalyse.Block_avg_er = QStringLiteral("1.2345E-03");
    TBasicAnalyse.Bai_efs_BT = TBasicAnalyse.Eb = QStringLiteral("100.0000");
    TSetInfo.statistics_interval = S("15 минут");
    TWanrnSecond.Octet_loss = QStringLiteral("86400");
    w->show();
    QCoreApplication::processEvents();
    // The window keeps its design size of 745 by 563. The resize to 900 by 700 that follows must
    // leave it unchanged.
    EXPECT_EQ(w->size(), QSize(745, 563));
    w->resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->size(), QSize(745, 563));
    // The layout's minimum must fit inside the fixed size; otherwise the layout would squeeze
    // widgets below what they need.
    const QSize least = w->layout()->minimumSize();
    EXPECT_LE(least.width(), w->width());
    EXPECT_LE(least.height(), w->height());
    // Hidden labels are skipped. A word-wrapped label is judged by the height it needs at its
    // current width, and any other label by its preferred width, so no text is cut off.
    for (const QLabel* l : w->findChildren<QLabel*>()) {
        if (!l->isVisible())
            continue;
        if (l->wordWrap())
            EXPECT_LE(l->heightForWidth(l->width()), l->height()) << l->objectName().toStdString();
        else
            EXPECT_LE(l->sizeHint().width(), l->width()) << l->objectName().toStdString();
    }
    // Each group box must be at least as wide as its minimum size hint, so its title and contents
    // fit.
    for (const QWidget* box : w->findChildren<QGroupBox*>())
        EXPECT_LE(box->minimumSizeHint().width(), box->width()) << box->objectName().toStdString();
}

// The report button calls the routine registered for G703 exactly once and leaves the window open.
// Esc then hides the window, and the program registry knows the window by its class name.
TEST_F(G703WindowTest, ReportEscAndRegistry)
{
    int calls = 0;
    // The routine only counts its invocations through the captured reference to calls.
    SetE1ReportRoutine(E1Report::G703, [&] { ++calls; });
    const auto w = open(E1Record{});
    auto* report = w->findChild<QToolButton*>(QStringLiteral("btnreport"));
    // ASSERT ends the test if the button is disabled, since clicking a disabled button would do
    // nothing and the call count would be meaningless.
    ASSERT_TRUE(report->isEnabled());
    report->click();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(w->isVisible());
    // A synthetic Esc key press is sent straight to the window, with no focus handling involved.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &esc);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(ProgramDetailWindows().has(S("TDetail_QV4830_G703Frm")));
}

} // namespace
