// The jitter, pulse-mask and level detail windows, offscreen, their controls
// found by name, and the rules behind them.
#include "DataFunc.h"
#include "Detail_QV4830_JITTER.h"
#include "Detail_QV4830_Level.h"
#include "Detail_QV4830_Pulse.h"
#include "PageFunc.h"
#include "chart.h"
#include "detail_windows.h"
#include "e1_quality_rules.h"
#include "e1_record_fixture.h"
#include "e1_report_routines.h"
#include "message_box.h"
#include "picture_folder.h"
#include "res_strings.h"
#include "u_data_list.h"
#include "utf8_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

namespace {

using e1_fixture::E1Record;

// SetUp switches the language so the resource texts match the Russian strings below. It also
// replaces message boxes with a handler that records each text and answers Ok, so a window waiting
// on a box carries on. TearDown resets the global state the windows read or write: report
// routines, handler, view data, pulse-mask globals and language. This keeps one test's record from
// leaking into the next.
class QualityWindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The language is saved so that TearDown restores whatever the process had before, not a
        // fixed value.
        savedLanguage_ = LanguageName;
        LanguageName = QStringLiteral("RUSSIAN");
        qv::setMessageHandler([this](const qv::MessageRequest& r) {
            messages.push_back(r.text);
            return int(qv::IdOk);
        });
    }
    void TearDown() override
    {
        // Only these two routines are reset, because the level window's tests register under
        // E1Report::Jitter.
        for (E1Report r : {E1Report::Jitter, E1Report::Pulse})
            SetE1ReportRoutine(r, {});
        qv::setMessageHandler({});
        e1_fixture::ClearView();
        // The pulse window reads these globals, which openPulse fills, and the window writes
        // PulseAmplitudeLabel back.
        PulseAmplitudeLabel.clear();
        PulseMaskScale = {};
        UpperMaskPoints.clear();
        LowerMaskPoints.clear();
        PulsePoints.clear();
        LanguageName = savedLanguage_;
    }

    // Each window gets a record number of its own with the machine type.
    QString addRecord(int machineType)
    {
        // The counter is incremented before formatting and padded to four digits, so the first
        // call gives "20240500001". Each window therefore gets a distinct Master_Result row.
        const QString bianh = QStringLiteral("2024050%1").arg(++records_, 4, 10, QLatin1Char('0'));
        db.addMasterResult(bianh, machineType);
        return bianh;
    }
    // A missing label records a failure but returns an empty text, so the test goes on checking
    // the other controls.
    static QString text(const QWidget& w, const char* name)
    {
        const auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(l, nullptr) << name;
        return l ? l->text() : QString();
    }
    // isHidden reflects the control's own hide call, independent of whether its parents are on
    // screen.
    static bool shown(const QWidget& w, const char* name)
    {
        const auto* c = w.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c && !c->isHidden();
    }
    // The lookup result is used without a check, so the window must have a tool button named
    // btnreport.
    static void clickReport(const QWidget& w)
    {
        w.findChild<QToolButton*>(QStringLiteral("btnreport"))->click();
    }

    e1_fixture::TempDatabase db;
    std::vector<QString> messages;

  private:
    QString savedLanguage_;
    int records_ = 0;
};

// Jitter window.

void loadJitterTexts()
{
    // Every field holds its own name, so a label shows which field fed it. The two current
    // hit-second values are "-", which the result-list test expects in its third column.
    // openJitter calls this after load().
    auto& j = TJITTER_PULSE;
    j.total_peak_peak = QStringLiteral("total_peak_peak");
    j.cur_peak_peak = QStringLiteral("cur_peak_peak");
    j.total_plus_peak = QStringLiteral("total_plus_peak");
    j.cur_plus_peak = QStringLiteral("cur_plus_peak");
    j.total_hit_secs = QStringLiteral("total_hit_secs");
    j.total_hit_free_secs = QStringLiteral("total_hit_free_secs");
    j.cur_hit_secs = QStringLiteral("-");
    j.cur_hit_free_secs = QStringLiteral("-");
    auto& s = TSetInfo;
    s.insert_signal_idle_word = QStringLiteral("s_insert_signal_idle_word");
    s.hit_threshold = QStringLiteral("s_hit_threshold");
    s.jitter_freq = QStringLiteral("s_jitter_freq");
    s.jitter_ampl = QStringLiteral("s_jitter_ampl");
}

class JitterWindowTest : public QualityWindowTest {
  protected:
    // The record is copied before the new number is attached, so a caller's record stays
    // unchanged. The globals are filled before the window is built and shown, because the window
    // reads them then.
    std::unique_ptr<TDetail_QV4830_JITTERFrm> openJitter(const E1Record& record, int machineType)
    {
        E1Record(record).withBianh(addRecord(machineType)).load();
        loadJitterTexts();
        auto w = std::make_unique<TDetail_QV4830_JITTERFrm>();
        w->show();
        return w;
    }
    // The control's cell is found in the grid nested as the first item of the grpSettings box's
    // layout. Its column is returned as x and its row as y, so two controls in one cell compare
    // equal.
    static QPoint gridPlace(const QWidget& w, const char* name)
    {
        auto* box = w.findChild<QGroupBox*>(QStringLiteral("grpSettings"));
        auto* grid = qobject_cast<QGridLayout*>(box->layout()->itemAt(0)->layout());
        int row = -1, col = -1, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(w.findChild<QWidget*>(QString::fromLatin1(name))), &row, &col,
                              &rs, &cs);
        return {col, row};
    }
    // The item is dereferenced without a check, so the cell must exist in slotGrid.
    static QString slot(const QWidget& w, int row, int column)
    {
        return w.findChild<QTableWidget*>(QStringLiteral("slotGrid"))->item(row, column)->text();
    }
};

// Type 39 with frame type 0 hides the basic sheet, keeps the signal sheet and opens on the jitter
// sheet. The title takes the record number that load() put into TPublicInfo.
TEST_F(JitterWindowTest, NewModelUnframedRecord)
{
    const auto w = openJitter(E1Record{}.withFrameType(0), 39);
    EXPECT_EQ(w->windowTitle(), S("QV4830 FДетали записи [") + TPublicInfo.Bianh + u']');
    auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    EXPECT_FALSE(tabs->isTabVisible(TDetail_QV4830_JITTERFrm::kBasicSheet));
    EXPECT_TRUE(tabs->isTabVisible(TDetail_QV4830_JITTERFrm::kSignalSheet));
    EXPECT_EQ(tabs->currentIndex(), TDetail_QV4830_JITTERFrm::kJitterSheet);

    // Generator pairs in the places of the idle-word and statistics pairs, which are hidden.
    EXPECT_TRUE(shown(*w, "lbl_jitter_freq"));
    EXPECT_EQ(text(*w, "lbl_jitter_freq"), S("Частота:"));
    EXPECT_EQ(text(*w, "txts_jitter_freq"), S("s_jitter_freq"));
    EXPECT_EQ(text(*w, "lbl_jitter_ampl"), S("Амплитуда:"));
    EXPECT_EQ(text(*w, "txts_jitter_ampl"), S("s_jitter_ampl"));
    // The generator frequency caption shares the idle-word caption's cell, and the amplitude value
    // shares the statistics-interval value's cell. The pairs that owned those cells are hidden.
    EXPECT_EQ(gridPlace(*w, "lbl_jitter_freq"), gridPlace(*w, "lbls_insert_signal_idle_word"));
    EXPECT_EQ(gridPlace(*w, "txts_jitter_ampl"), gridPlace(*w, "txts_statistics_interval"));
    EXPECT_FALSE(shown(*w, "lbls_insert_signal_idle_word"));
    EXPECT_FALSE(shown(*w, "txts_statistics_interval"));
    // The transmit clock went into the hidden idle-word cell.
    EXPECT_EQ(text(*w, "txts_insert_signal_idle_word"), S("s_tx_clk_type"));
    // The transmit-clock pair now carries the hit-threshold caption and value, and the threshold
    // pair itself is hidden.
    EXPECT_EQ(text(*w, "lbls_tx_clk_type"), S("Порог всплесков:"));
    EXPECT_EQ(text(*w, "txts_tx_clk_type"), S("s_hit_threshold"));
    EXPECT_FALSE(shown(*w, "lbls_hit_threshold"));
    EXPECT_FALSE(shown(*w, "txts_hit_threshold"));
    EXPECT_FALSE(shown(*w, "slotGrid"));
    EXPECT_EQ(text(*w, "lblslotbianh"), QString());
}

// Type 14 with frame type 0 keeps the basic sheet and hides the generator pair. It reuses the
// threshold cell for the resolution caption with the statistics-interval value and leaves the
// statistics caption empty. The txtr_ values are fixture field names.
TEST_F(JitterWindowTest, OldModelUnframedRecordShowsTheResolutionInTheThresholdCell)
{
    const auto w = openJitter(E1Record{}.withFrameType(0), 14);
    auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    EXPECT_TRUE(tabs->isTabVisible(TDetail_QV4830_JITTERFrm::kBasicSheet));
    EXPECT_FALSE(shown(*w, "lbl_jitter_freq"));
    EXPECT_TRUE(shown(*w, "lbls_hit_threshold"));
    EXPECT_EQ(text(*w, "lbls_hit_threshold"), S("Разрешение:"));
    EXPECT_EQ(text(*w, "txts_hit_threshold"), S("s_statistics_interval"));
    EXPECT_EQ(text(*w, "lbls_insert_signal_idle_word"), S("Синхронизация передатчика:"));
    EXPECT_EQ(text(*w, "lbls_statistics_interval"), QString());
    EXPECT_EQ(text(*w, "txtr_Total_errors_BT"), S("Total_errors_BT"));
    EXPECT_EQ(text(*w, "lblr_Efs_BT"), S("EFS:"));
    EXPECT_EQ(text(*w, "txtr_Line_frq_dif"), S("Line_frq_dif"));
    EXPECT_EQ(text(*w, "lblr_Line_frq"), S("Скорость линии на приеме:"));
}

TEST_F(JitterWindowTest, FramedRecordsShowTheGrid)
{
    const struct {
        int frame;
        bool signalling;
    } cases[] = {{1, true}, {2, true}, {3, false}, {4, false}};
    // The transmit map marks slots 0 and 2 and the receive map marks slot 31. Row 1 column 0
    // therefore shows '*' while row 2 keeps F. Frame types 1 and 2 reserve slot 16 with S, and 3
    // and 4 leave it '.'.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        const auto w = openJitter(E1Record{}.withFrameType(c.frame).withSlots(S("*.*") + QString(29, u'.'),
                                                                              QString(31, u'.') + u'*'),
                                  14);
        EXPECT_TRUE(shown(*w, "slotGrid"));
        EXPECT_EQ(text(*w, "lblslotbianh"), S("Номер таймслота:"));
        EXPECT_EQ(text(*w, "lbls_tx_slot"), S("Таймслот передатчика:"));
        EXPECT_EQ(text(*w, "lbls_rx_slot"), S("Таймслот приемника:"));
        for (int row : {1, 2}) {
            EXPECT_EQ(slot(*w, row, 0), row == 1 ? S("*") : S("F"));
            EXPECT_EQ(slot(*w, row, 16), c.signalling ? S("S") : S("."));
        }
        EXPECT_EQ(slot(*w, 1, 2), S("*"));
        EXPECT_EQ(slot(*w, 2, 31), S("*"));
        EXPECT_EQ(slot(*w, 0, 31), S("31"));
        EXPECT_EQ(text(*w, "lbls_insert_signal_idle_word"), S("空闲时隙编码："));
        EXPECT_EQ(text(*w, "txts_insert_signal_idle_word"), S("s_insert_signal_idle_word"));
        EXPECT_EQ(text(*w, "lbls_tx_clk_type"), S("Синхронизация передатчика:"));
        EXPECT_EQ(text(*w, "lbls_hit_threshold"), S("Порог всплесков:"));
        EXPECT_EQ(text(*w, "lbls_statistics_interval"), S("Разрешение:"));
        EXPECT_EQ(text(*w, "lbls_slot_mode"), S("Выбор таймслота:"));
        EXPECT_EQ(text(*w, "txts_slot_mode"), S("s_slot_mode"));
        // The view is cleared before the next iteration opens its window. The current window is
        // destroyed at the end of the loop body.
        e1_fixture::ClearView();
    }
}

// Code 7 matches no frame type, so the five cells that each frame type fills stay empty and the
// slot grid stays hidden.
TEST_F(JitterWindowTest, AFrameCodeOutsideTheTableLeavesTheFiveCellsEmpty)
{
    const auto w = openJitter(E1Record{}.withFrameType(7), 14);
    for (const char* name : {"lbls_insert_signal_idle_word", "txts_tx_clk_type", "lbls_hit_threshold",
                             "txts_statistics_interval", "lbls_slot_mode"})
        EXPECT_EQ(text(*w, name), QString()) << name;
    EXPECT_FALSE(shown(*w, "slotGrid"));
}

// On type 14, pattern 3 shows s_polarity, patterns 4 and 6 show resource 65166 in its place,
// pattern 7 shows the 16-bit word, and 8 and -1 blank the pair. The sequence caption and PRBS
// value are the same for every case.
TEST_F(JitterWindowTest, PatternWordByModel)
{
    const struct {
        int machineType;
        int pattern;
        const char* caption;
        const char* value;
    } cases[] = {
        {14, 3, "Полярность:", "s_polarity"},
        {14, 4, "Полярность:", "Нет"},
        {14, 6, "Полярность:", "Нет"},
        {14, 7, "Изменить:", "s_pattern_16bit"},
        {14, 8, "", ""},
        {14, -1, "", ""},
        {34, 4, "Полярность:", "s_polarity"},
        {34, 7, "Полярность:", "Нет"},
        {35, 5, "Полярность:", "Нет"},
        {39, 8, "Изменить:", "s_pattern_32bit"},
        {41, 9, "", ""},
        {0, 7, "Изменить:", "s_pattern_16bit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.machineType << " / " << c.pattern);
        const auto w = openJitter(E1Record{}.withPattern(c.pattern), c.machineType);
        EXPECT_EQ(text(*w, "lbls_polarity"), S(c.caption));
        EXPECT_EQ(text(*w, "txts_polarity"), S(c.value));
        EXPECT_EQ(text(*w, "lbls_pattern"), S("Последовательность:"));
        EXPECT_EQ(text(*w, "txts_PRBS_Stand"), S("s_PRBS_Stand"));
    }
}

// Column 0 carries no text and is 1 pixel wide. Captions fill column 1 at 255 pixels, totals fill
// column 2 at 150 pixels, and column 3 holds current values.
TEST_F(JitterWindowTest, ResultListHasFourRows)
{
    const auto w = openJitter(E1Record{}, 14);
    auto* list = w->findChild<TDataListView*>(QStringLiteral("DLVResult"));
    ASSERT_EQ(list->rowCount(), 4);
    EXPECT_EQ(list->headerText(2), S("Общее"));
    EXPECT_EQ(list->headerText(3), S("Текущий"));
    const char* rows[4][3] = {
        {"Джиттер от пика до пика:", "total_peak_peak", "cur_peak_peak"},
        {"Фильтр (18-100 кГц):", "total_plus_peak", "cur_plus_peak"},
        {"Время всплесков:", "total_hit_secs", "-"},
        {"Секунды без событий:", "total_hit_free_secs", "-"},
    };
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(list->text(r, 0), QString());
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(list->text(r, c + 1), S(rows[r][c])) << r << "," << c;
    }
    // Totals and current values centred under their centred captions.
    for (int c : {2, 3}) {
        EXPECT_EQ(list->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                  Qt::AlignCenter);
        EXPECT_EQ(list->model()->index(0, c).data(Qt::TextAlignmentRole).toInt(), Qt::AlignCenter);
    }
    EXPECT_EQ(list->columnWidth(0), 1);
    EXPECT_EQ(list->columnWidth(1), 255);
    EXPECT_EQ(list->columnWidth(2), 150);
}

// One click runs the registered jitter routine exactly once and leaves the window open.
TEST_F(JitterWindowTest, ReportCallsTheJitterDispatcher)
{
    int calls = 0;
    SetE1ReportRoutine(E1Report::Jitter, [&] { ++calls; });
    const auto w = openJitter(E1Record{}, 40);
    clickReport(*w);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(w->isVisible());
}

// Interface rule.

TEST(InterfaceRuleTest, Table)
{
    // The mask text comes from code1: 0 gives 75 Ohm and 1 gives 120 Ohm. Code1 2 defers to code2,
    // which gives 120 for 1, 75 for 0, and stored2 otherwise. The interface text is replaced only
    // for code1 2 with code2 0 or 1 on types 38, 35 and 41, in the key's language. An empty or
    // unknown key returns both stored texts.
    const e1_quality::InterfaceTexts stored{QStringLiteral("stored1"), QStringLiteral("stored2")};
    const struct {
        int machineType, code1, code2;
        const char* key;
        const char* interfaceText;
        const char* maskText;
    } cases[] = {
        {38, 2, 1, "simple_chinese", "Высокоомный Сбалансированный", "120 Ohm"},
        {38, 2, 0, "simple_chinese", "Высокоомный Несбалансированный", "75 Ohm"},
        {14, 2, 1, "simple_chinese", "stored1", "120 Ohm"},
        {35, 2, 1, "english_desc", "HI-Z Balance", "120 Ohm"},
        {41, 2, 0, "english_desc", "HI-Z UNBalance", "75 Ohm"},
        {9, 2, 0, "english_desc", "stored1", "75 Ohm"},
        {38, 0, 5, "simple_chinese", "stored1", "75 Ohm"},
        {14, 1, 0, "english_desc", "stored1", "120 Ohm"},
        {38, 2, 2, "simple_chinese", "stored1", "stored2"},
        {38, 3, 1, "simple_chinese", "stored1", "stored2"},
        {38, 2, 1, "", "stored1", "stored2"},
        {38, 1, 1, "other", "stored1", "stored2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.machineType << " " << c.code1 << "/" << c.code2 << " " << c.key);
        const auto out =
            e1_quality::InterfaceRule(c.machineType, c.code1, c.code2, QString::fromLatin1(c.key), stored);
        EXPECT_EQ(out.interfaceText, S(c.interfaceText));
        EXPECT_EQ(out.maskText, S(c.maskText));
    }
}

// With a known key, polarity 1 gives +Vp and any other tested value gives -Vp. An empty key
// returns the fallback unchanged.
TEST(PulseLevelCaptionTest, ByPolarityAndKey)
{
    EXPECT_EQ(e1_quality::PulseLevelCaption(1, S("simple_chinese"), S("x")), S("+Vp:"));
    EXPECT_EQ(e1_quality::PulseLevelCaption(0, S("english_desc"), S("x")), S("-Vp:"));
    EXPECT_EQ(e1_quality::PulseLevelCaption(2, S("simple_chinese"), S("x")), S("-Vp:"));
    EXPECT_EQ(e1_quality::PulseLevelCaption(1, QString(), S("x")), S("x"));
}

// Pulse-mask window.

class PulseWindowTest : public QualityWindowTest {
  protected:
    // Both mask outlines are built on the same scale as PulseMaskScale, and 100 pulse points fill
    // the trace. previousCaption is written only when set, so most tests start with the label
    // TearDown cleared.
    std::unique_ptr<TDetail_QV4830_PulseFrm> openPulse(int machineType, int code1, int code2, double max,
                                                       double min)
    {
        E1Record{}.withBianh(addRecord(machineType)).load();
        TSetInfo.line_interface1_code = code1;
        TSetInfo.line_interface2_code = code2;
        TSetInfo.pulse_polarity = QStringLiteral("s_pulse_polarity");
        TSetInfo.pulse_polarity_code = polarity;
        TJITTER_PULSE.mask_result = QStringLiteral("mask_result");
        TJITTER_PULSE.width_ratio = QStringLiteral("width_ratio");
        TJITTER_PULSE.pulse_summary = QStringLiteral("2.37V(0.0dB)");
        TJITTER_PULSE.pulse_graph_file = pictureFile;
        PulseMaskScale = {128, max, min, 7};
        TSpecialValue::PulseMaskOutline(QStringLiteral("OUT"), 7, max, min);
        TSpecialValue::PulseMaskOutline(QStringLiteral("IN"), 7, max, min);
        PulsePoints.assign(100, TPulsePoint{1, 1});
        if (!previousCaption.isEmpty())
            PulseAmplitudeLabel = previousCaption;
        auto w = std::make_unique<TDetail_QV4830_PulseFrm>();
        w->show();
        return w;
    }
    static qv::Chart& chart(const QWidget& w)
    {
        return *w.findChild<qv::Chart*>(QStringLiteral("ChartPulse"));
    }

    int polarity = 1;
    QString pictureFile;
    QString previousCaption; // PulseAmplitudeLabel before the window shows
};

// The left-axis step is (max - min) / 7. For example, (3.6 + 0.6) / 7 = 0.6 and (2.844 + 0.474) /
// 7 = 0.474. The series hold the upper outline (7 points), an empty series, 9 points and the 100
// pulse points.
TEST_F(PulseWindowTest, ChartAxesAndSeriesBothScales)
{
    const struct {
        int code1, code2;
        double max, min, step;
    } cases[] = {{1, 0, 3.6, -0.6, 0.6}, {2, 0, 2.844, -0.474, 0.474}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code1);
        const auto w = openPulse(38, c.code1, c.code2, c.max, c.min);
        qv::Chart& ch = chart(*w);
        EXPECT_DOUBLE_EQ(ch.leftAxis().minimum(), c.min);
        EXPECT_DOUBLE_EQ(ch.leftAxis().maximum(), c.max);
        EXPECT_NEAR(ch.leftAxis().increment(), c.step, 1e-12);
        EXPECT_FALSE(ch.leftAxis().automatic());
        EXPECT_DOUBLE_EQ(ch.bottomAxis().minimum(), -260);
        EXPECT_DOUBLE_EQ(ch.bottomAxis().maximum(), 260);
        EXPECT_DOUBLE_EQ(ch.bottomAxis().increment(), 50);
        EXPECT_EQ(ch.bottomAxis().labelAngle(), 90);
        ASSERT_EQ(ch.seriesCount(), 4);
        EXPECT_EQ(ch.series(0).title(), S("Series_Line_Top"));
        EXPECT_EQ(ch.series(0).count(), 7);
        EXPECT_EQ(ch.series(1).count(), 0);
        EXPECT_EQ(ch.series(2).count(), 9);
        EXPECT_EQ(ch.series(3).count(), 100);
        EXPECT_EQ(ch.series(0).colour(), QColor(Qt::blue));
        EXPECT_EQ(ch.series(3).colour(), QColor(Qt::red));
        EXPECT_FALSE(ch.legendVisible());
        EXPECT_EQ(ch.size(), QSize(719, 285));
        // The upper outline's first point: time -250 ns, level min + (max - min) / 7 / 2 * 3.
        EXPECT_DOUBLE_EQ(ch.series(0).points().front().x, -250);
        // For the first scale this is -0.6 + 0.6 / 2 * 3 = 0.3.
        EXPECT_NEAR(ch.series(0).points().front().y, c.min + (c.max - c.min) / 7 / 2 * 3, 1e-12);
        e1_fixture::ClearView();
    }
}

// Type 38 with codes 2 and 1 writes its texts into both the labels and TSetInfo. Type 14 keeps the
// fixture's stored interface text, but its mask text still follows the codes.
TEST_F(PulseWindowTest, InterfaceTextsWrittenBack)
{
    const auto w = openPulse(38, 2, 1, 3.6, -0.6);
    EXPECT_EQ(text(*w, "txts_line_interface1"), S("Высокоомный Сбалансированный"));
    EXPECT_EQ(text(*w, "txts_line_interface2"), S("120 Ohm"));
    EXPECT_EQ(TSetInfo.line_interface1, S("Высокоомный Сбалансированный"));
    EXPECT_EQ(TSetInfo.line_interface2, S("120 Ohm"));
    EXPECT_EQ(text(*w, "txts_pulse_polarity"), S("s_pulse_polarity"));
    EXPECT_EQ(text(*w, "txtmask_result"), S("mask_result"));
    EXPECT_EQ(text(*w, "txtr_jp_pulse_level"), S("2.37V(0.0dB)"));
    EXPECT_EQ(text(*w, "lbls_line_interface2"), S("Показ маски:"));
    e1_fixture::ClearView();
    const auto old = openPulse(14, 2, 1, 3.6, -0.6);
    EXPECT_EQ(text(*old, "txts_line_interface1"), S("s_line_interface1"));
    EXPECT_EQ(text(*old, "txts_line_interface2"), S("120 Ohm"));
}

// The window sets the global PulseAmplitudeLabel as well as its label. Reassigning w builds the
// new window before the old one is destroyed.
TEST_F(PulseWindowTest, LevelCaptionByPolarity)
{
    polarity = 0;
    auto w = openPulse(40, 0, 0, 2.844, -0.474);
    EXPECT_EQ(text(*w, "lblr_jp_pulse_Level"), S("-Vp:"));
    EXPECT_EQ(PulseAmplitudeLabel, S("-Vp:"));
    polarity = 1;
    w = openPulse(40, 0, 0, 2.844, -0.474);
    EXPECT_EQ(text(*w, "lblr_jp_pulse_Level"), S("+Vp:"));
    EXPECT_EQ(PulseAmplitudeLabel, S("+Vp:"));
    // A language without a key leaves the previous caption.
    LanguageName = QStringLiteral("KLINGON");
    previousCaption = S("+Vp:");
    polarity = 0;
    w = openPulse(40, 0, 0, 2.844, -0.474);
    EXPECT_EQ(PulseAmplitudeLabel, S("+Vp:"));
    EXPECT_EQ(text(*w, "lblr_jp_pulse_Level"), S("+Vp:"));
}

// This table pins the resource texts the quality windows and their reports quote.
TEST(QualityResStringTest, TextsByIdAsTheWindowsQuoteThem)
{
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {64498, "75 Ohm"},
        {64499, "120 Ohm"},
        {64881, "Джиттер от пика до пика:"},
        {65097, "Фильтр (18-100 кГц):"},
        {64882, "Время всплесков:"},
        {64884, "Секунды без событий:"},
        {64916, "Порог всплесков:"},
        {64948, "\xE7\xA9\xBA\xE9\x97\xB2\xE6\x97\xB6\xE9\x9A\x99\xE7\xBC\x96\xE7\xA0\x81\xEF\xBC\x9A"},
        {65008, "Разрешение:"},
        {65033, "Синхронизация передатчика:"},
        {65024, "Выбор таймслота:"},
        {65027, "Номер таймслота:"},
        {64919, "Таймслот передатчика:"},
        {64921, "Таймслот приемника:"},
        {65102, "Название отчета:"},
        {65056, "Время начала:"},
        {65057, "Время окончания:"},
        {65058, "Продолжительность:"},
        {65044, "Функция:"},
        {65045, "Интерфейс:"},
        {65047, "Линейное кодирование:"},
        {65051, "Тип кадра Е1:"},
        {65052, "Последовательность:"},
        {65055, "Стандартная ПСП:"},
        {65094, "Ссылка:"},
        {65166, "Нет"},
        {64974, "Скорость линии на приеме:"},
        {64944, "Сдвиг частоты приемника:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::ResString(c.id), S(c.text)) << c.id;
}

// The routine reads the image size during its own call. A 719 x 285 size therefore proves the
// chart was saved before dispatch. Removing the file and clicking again shows that each report
// writes it anew.
TEST_F(PulseWindowTest, ReportWritesTheChartBeforeTheDispatcher)
{
    std::vector<QSize> seen;
    SetE1ReportRoutine(E1Report::Pulse,
                       [&] { seen.push_back(QImageReader(TJITTER_PULSE.pulse_graph_file).size()); });
    const auto w = openPulse(40, 1, 0, 3.6, -0.6);
    // An empty path field gets the process's picture folder.
    EXPECT_TRUE(TJITTER_PULSE.pulse_graph_file.isEmpty());
    clickReport(*w);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], QSize(719, 285));
    EXPECT_EQ(TJITTER_PULSE.pulse_graph_file, DetailPicturePath(QStringLiteral("TempPulseGraph.bmp")));
    const QString file = TJITTER_PULSE.pulse_graph_file;
    QFile::remove(file);
    clickReport(*w);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(messages.empty());
    QFile::remove(file);
}

// The target folder does not exist, so saving fails. The user gets one message naming the path and
// the routine is never called.
TEST_F(PulseWindowTest, AnUnwritablePictureGivesAMessageAndNoReport)
{
    int calls = 0;
    SetE1ReportRoutine(E1Report::Pulse, [&] { ++calls; });
    QTemporaryDir dir;
    pictureFile = dir.filePath(QStringLiteral("missing/folder/TempPulseGraph.bmp"));
    const auto w = openPulse(40, 1, 0, 3.6, -0.6);
    clickReport(*w);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(pictureFile));
}

// Level window.

class LevelWindowTest : public QualityWindowTest {
  protected:
    // A white 647 x 229 BMP is saved at the diagram path before each test. If it cannot be saved,
    // the test stops in SetUp.
    void SetUp() override
    {
        QualityWindowTest::SetUp();
        // A blank diagram beside the program, unless a test takes it away.
        QDir().mkpath(QFileInfo(TDetail_QV4830_LevelFrm::DiagramPath()).absolutePath());
        QImage diagram(647, 229, QImage::Format_RGB32);
        diagram.fill(Qt::white);
        ASSERT_TRUE(diagram.save(TDetail_QV4830_LevelFrm::DiagramPath(), "BMP"));
    }
    std::unique_ptr<TDetail_QV4830_LevelFrm> openLevel(int machineType)
    {
        // With codes 2 and 0, type 39 yields the high-impedance unbalanced text and 75 Ohm. All
        // five level strings are non-empty, so each draws text onto the diagram.
        E1Record{}.withBianh(addRecord(machineType)).load();
        TSetInfo.line_interface1_code = 2;
        TSetInfo.line_interface2_code = 0;
        TLevel.p_level_db = QStringLiteral("WWWW");
        TLevel.n_level_db = QStringLiteral("WWWW");
        TLevel.level_db = QStringLiteral("WWWW");
        TLevel.p_level = QStringLiteral("WWWW");
        TLevel.n_level = QStringLiteral("WWWW");
        TLevel.level_graph_file = pictureFile;
        auto w = std::make_unique<TDetail_QV4830_LevelFrm>();
        w->show();
        return w;
    }
    // Navy pixels in the 40 x 15 box at the point.
    static int navyAt(const QImage& image, QPoint at)
    {
        int n = 0;
        for (int y = at.y(); y < at.y() + 15 && y < image.height(); ++y)
            for (int x = at.x(); x < at.x() + 40 && x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A pixel counts when blue exceeds 60 while red and green stay below 60, so the
                // white background counts zero.
                n += c.blue() > 60 && c.red() < 60 && c.green() < 60;
            }
        return n;
    }
    QString pictureFile;
};

// The values are painted into the picture at fixed points, and their own labels stay empty. Index
// 2 is level_db at (149, 129).
TEST_F(LevelWindowTest, ValuesDrawnAtTheirPlaces)
{
    const auto w = openLevel(39);
    const QPoint expected[] = {{390, 87}, {390, 175}, {149, 129}, {350, 49}, {354, 202}};
    for (int i = 0; i < e1_quality::kLevelTextCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w->TextPosition(static_cast<e1_quality::LevelText>(i)), expected[i]);
        EXPECT_GT(navyAt(w->Picture(), expected[i]), 0);
    }
    // Nothing written elsewhere on the blank diagram, e.g. the top left corner.
    EXPECT_EQ(navyAt(w->Picture(), {5, 5}), 0);
    for (const char* name : {"txtp_level_db", "txtn_level_db", "txtlevel_db", "txtp_level", "txtn_level"})
        EXPECT_EQ(text(*w, name), QString()) << name;
    EXPECT_EQ(text(*w, "lbls_line_interface2"), S("Ссылка:"));
    EXPECT_EQ(text(*w, "lblrecord_Name"), S("Название отчета:"));
    EXPECT_EQ(text(*w, "txts_line_interface1"), S("Высокоомный Несбалансированный"));
    EXPECT_EQ(text(*w, "txts_line_interface2"), S("75 Ohm"));
    EXPECT_EQ(TSetInfo.line_interface2, S("75 Ohm"));
    EXPECT_TRUE(messages.empty());
}

// A missing diagram gives one message naming its path. The window still paints the values on a
// picture of the same 647 x 229 size.
TEST_F(LevelWindowTest, AMissingDiagramIsReportedAndTheValuesStillShow)
{
    ASSERT_TRUE(QFile::remove(TDetail_QV4830_LevelFrm::DiagramPath()));
    const auto w = openLevel(14);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(TDetail_QV4830_LevelFrm::DiagramPath()));
    EXPECT_EQ(w->Picture().size(), QSize(647, 229));
    EXPECT_GT(navyAt(w->Picture(), {390, 87}), 0);
    EXPECT_EQ(text(*w, "txtrecord_Name"), S("record_Name"));
}

// Level reports go through the jitter routine, and the image is read during the call. Clearing
// level_db and calling ShowRecord redraws the picture, so the second report's file has nothing at
// (149, 129).
TEST_F(LevelWindowTest, ReportWritesThePictureWithItsValuesBeforeTheDispatcher)
{
    std::vector<QImage> seen;
    SetE1ReportRoutine(E1Report::Jitter, [&] { seen.push_back(QImage(TLevel.level_graph_file)); });
    const auto w = openLevel(40);
    clickReport(*w);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(TLevel.level_graph_file, DetailPicturePath(QStringLiteral("TempLevelGraph.bmp")));
    EXPECT_EQ(seen[0].size(), QSize(647, 229));
    EXPECT_GT(navyAt(seen[0], {149, 129}), 0);
    // A second report overwrites the file.
    TLevel.level_db.clear();
    w->ShowRecord();
    clickReport(*w);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(navyAt(seen[1], {149, 129}), 0);
    QFile::remove(TLevel.level_graph_file);
}

// Saving into a missing folder gives one message and no call to the routine.
TEST_F(LevelWindowTest, AnUnwritablePictureGivesAMessageAndNoReport)
{
    int calls = 0;
    SetE1ReportRoutine(E1Report::Jitter, [&] { ++calls; });
    QTemporaryDir dir;
    pictureFile = dir.filePath(QStringLiteral("missing/TempLevelGraph.bmp"));
    const auto w = openLevel(40);
    clickReport(*w);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(messages.size(), 1u);
}

// The registry must know all three classes by name.
TEST(QualityWindowRegistryTest, TheProgramKnowsTheThreeWindows)
{
    const TDetailWindowRegistry registry = ProgramDetailWindows();
    for (const char* name :
         {"TDetail_QV4830_JITTERFrm", "TDetail_QV4830_PulseFrm", "TDetail_QV4830_LevelFrm"})
        EXPECT_TRUE(registry.has(QString::fromLatin1(name))) << name;
}

} // namespace
