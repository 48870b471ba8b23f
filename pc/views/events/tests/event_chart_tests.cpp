// The event timeline: its query on a real database, the chart logic headless,
// and the window offscreen (read-outs, saving, printing).
#include "DEvent_QV4830_Chart.h"
#include "DataFunc.h"
#include "chart.h"
#include "e1_record_fixture.h"
#include "event_chart_logic.h"
#include "message_box.h"
#include "utf8_text.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QXYSeries>

#include <map>
#include <memory>

#include <gtest/gtest.h>

using namespace event_chart;

namespace {

// 2024-05-07 as a day number.
constexpr double kMay7 = 45419;
constexpr double kHour = 1.0 / 24;

// Runs an external command-line program and returns its trimmed standard output, so results can be
// checked outside the code under test. If the program cannot start or runs past 30 seconds, it
// returns a "did not finish" text instead; a comparison or toInt on that text then fails visibly
// rather than passing by chance.
QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return QStringLiteral("<%1 did not finish>").arg(program);
    // Trimming drops the tool's trailing newline, so a count such as "3\n" converts cleanly with
    // toInt.
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The settings as the record browser leaves them: all slots reset, then the
// listed kinds enabled (alarm rows numbered in the order given).
void resetSettings(std::initializer_list<EventSlot> enabled, int errorKinds = 5)
{
    // Assigning a default-constructed settings object first clears every slot, so kinds enabled by
    // an earlier test cannot leak into this one.
    AncestorEventFrm = TAncestorEventSettings{};
    AncestorEventFrm.SetEventTable(QStringLiteral("Event_QV4830_Struct"));
    AncestorEventFrm.SetEventMode(QStringLiteral("-1"));
    AncestorEventFrm.SetErrorKindCount(errorKinds);
    // Only alarm kinds take a row; error kinds are enabled but get no row or caption. The first
    // logic test enables signal loss, AIS, CRC MF loss, error count and FAS, so the three alarm
    // kinds get rows 0, 1 and 2.
    int row = 0;
    for (EventSlot s : enabled) {
        TEvent& e = AncestorEventFrm.slot(s);
        e.Active = true;
        e.FieldName = QLatin1String(Slots()[s].column);
        if (Slots()[s].alarm) {
            e.Row = row++;
            // The caption is the column name itself, so the alarm chart's left axis reads
            // "signal_loss_event", "Ais_event" and so on, as the window tests expect.
            e.Caption = QLatin1String(Slots()[s].column);
        }
    }
}

// Builds one timeline entry from day-number times; only the slots named in the map are written.
EventRow row(double start, double stop, std::map<EventSlot, double> values)
{
    EventRow r;
    r.start = start;
    r.stop = stop;
    for (auto [s, v] : values)
        r.values[s] = v;
    return r;
}

// Sets the language to RUSSIAN, so every notice and read-out checked below is the Russian text.
// TearDown resets the global event settings and clears the view, because both outlive a single
// test.
class EventDb : public ::testing::Test {
  protected:
    void SetUp() override { LanguageName = QStringLiteral("RUSSIAN"); }
    void TearDown() override
    {
        AncestorEventFrm = TAncestorEventSettings{};
        e1_fixture::ClearView();
    }

    // Inserts one event row with ais_event 0 and Fas_event NULL. Extra "alarm" sets
    // signal_loss_event to 1, extra "errors" sets Error_count_event to 5, and anything else leaves
    // both at 0. Mode is stored in Is_reslut_main, the channel column (11 or 10). The times are
    // bound as text, so malformed times can be stored on purpose.
    void addEvent(const QString& bianh, const QString& start, const QString& stop, int mode,
                  const QString& extra = QString())
    {
        qv::SqlQuery q(
            dm_comm->cnnQuorvanePro,
            QStringLiteral("insert into Event_QV4830_Struct(bianh, event_start_time, event_stop_time, "
                           "signal_loss_event, ais_event, Error_count_event, Fas_event, Is_reslut_main) "
                           "values (:B, :S, :E, :L, 0, :C, NULL, :M)"));
        q.bind(QStringLiteral("B"), bianh)
            .bind(QStringLiteral("S"), start)
            .bind(QStringLiteral("E"), stop)
            .bind(QStringLiteral("L"), extra == QLatin1String("alarm") ? 1 : 0)
            .bind(QStringLiteral("C"), extra == QLatin1String("errors") ? 5 : 0)
            .bind(QStringLiteral("M"), mode)
            .exec();
    }
    // Counts rows with the sqlite3 command-line tool on the database file, so each insert is
    // confirmed without going through the application's own connection. If the tool is missing,
    // the output is not a number, toInt gives 0, and the calling ASSERT stops the test.
    int cliCount(const QString& where)
    {
        return runTool(QStringLiteral("sqlite3"),
                       {Tdm_comm::databasePath(),
                        QStringLiteral("select count(*) from Event_QV4830_Struct where ") + where})
            .toInt();
    }

    e1_fixture::TempDatabase db;
};

} // namespace

// ------------------------------------------------------------------ the query

TEST_F(EventDb, QueryReadsTheRecordsRowsOfTheChosenChannelAndNothingElse)
{
    // Record 17 gets two rows on channel 11 and one on channel 10, and record 18 gets one row. The
    // query must keep the records apart and filter by channel.
    addEvent("17", "2024-05-07 08:00:00", "2024-05-07 08:15:00", 11);
    addEvent("17", "2024-05-07 08:15:00", "2024-05-07 08:30:00", 11);
    addEvent("17", "2024-05-07 08:00:00", "2024-05-07 08:15:00", 10);
    addEvent("18", "2024-05-07 08:00:00", "2024-05-07 08:15:00", 11);
    ASSERT_EQ(cliCount("bianh='17'"), 3);
    ASSERT_EQ(cliCount("bianh='17' and Is_reslut_main=11"), 2);
    ASSERT_EQ(cliCount("bianh='17' and Is_reslut_main=10"), 1);

    // Each case lists table name, mode, bianh and the expected row count. Mode "-1" takes both
    // channels (3 rows), "11" and "10" take one channel each, and the padded " 17 " still finds
    // its row. An unknown mode, an empty mode, a bianh carrying quotes or SQL text, and any table
    // name other than the event table all give zero rows.
    struct Case {
        const char* table;
        const char* mode;
        const char* bianh;
        size_t rows;
    } cases[] = {
        {"Event_QV4830_Struct", "-1", "17", 3},
        {"Event_QV4830_Struct", "11", "17", 2},
        {"Event_QV4830_Struct", "10", " 17 ", 1},
        {"Event_QV4830_Struct", "12", "17", 0},
        {"Event_QV4830_Struct", "", "17", 0},
        {"Event_QV4830_Struct", "-1", "x' OR '1'='1", 0},
        {"Event_QV4830_Struct", "11", "17' --", 0},
        {"Master_Result", "-1", "17", 0},
        {"Event_QV4830_Struct where 1=1 --", "-1", "17", 0},
    };
    // RunEventQuery reads the table and mode from the global settings, so each case writes them
    // there before the call.
    for (const Case& c : cases) {
        AncestorEventFrm.SetEventTable(QLatin1String(c.table));
        AncestorEventFrm.SetEventMode(QLatin1String(c.mode));
        const QueryResult r =
            RunEventQuery(dm_comm->cnnQuorvanePro, AncestorEventFrm, QString::fromUtf8(c.bianh));
        EXPECT_EQ(r.rows.size(), c.rows) << c.table << " / " << c.mode << " / " << c.bianh;
        // An empty error text is required even where no rows come back, so a rejected table or
        // bianh yields no rows rather than a reported failure.
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    }
}

TEST_F(EventDb, NullColumnsReadZeroAndRowsWithoutUsableTimesAreLeftOut)
{
    // Only the first row has two parseable times. The second has a start that is not a date at
    // all, and the third has a stop with month 13, so both are dropped.
    addEvent("17", "2024-05-07 08:00:00", "2024-05-07 08:15:00", 11, "errors");
    addEvent("17", "yesterday", "2024-05-07 08:30:00", 11, "errors");
    addEvent("17", "2024-05-07 08:30:00", "2024-13-07 08:45:00", 11, "errors");
    AncestorEventFrm.SetEventTable(QStringLiteral("Event_QV4830_Struct"));
    AncestorEventFrm.SetEventMode(QStringLiteral("-1"));
    const QueryResult r = RunEventQuery(dm_comm->cnnQuorvanePro, AncestorEventFrm, QStringLiteral("17"));
    ASSERT_EQ(r.rows.size(), 1u);
    // kMay7 + 8 * kHour is day 45419 plus one third, which is 08:00. The stop adds a quarter hour
    // more, 8.25 hours in all.
    EXPECT_DOUBLE_EQ(r.rows[0].start, kMay7 + 8 * kHour);
    EXPECT_DOUBLE_EQ(r.rows[0].stop, kMay7 + 8.25 * kHour);
    // A NULL column and a column never written both read as 0, not as missing.
    EXPECT_EQ(r.rows[0].values[Fas_event], 0); // NULL
    EXPECT_EQ(r.rows[0].values[Error_count_event], 5);
    EXPECT_EQ(r.rows[0].values[Crc_mf_ls_event], 0); // column never written
}

// ------------------------------------------------------------- scan and fill

TEST(EventChartLogic, AlarmsGiveAStartMarkerPerEnabledKindAndABarPerIntervalInTheirRowAndColour)
{
    // Alarm rows come out as signal loss 0, AIS 1 and CRC MF loss 2. Error count and FAS are
    // enabled as error kinds.
    resetSettings({signal_loss_event, Ais_event, Crc_mf_ls_event, Error_count_event, Fas_event});
    const double start = kMay7 + 8 * kHour;
    // The third entry carries Octet loss, which is not enabled, so it must add nothing to either
    // chart; its FAS value of 3 still counts.
    const std::vector<EventRow> rows = {
        row(start, start + 0.25 * kHour, {{signal_loss_event, 1}, {Error_count_event, 5}}),
        row(start + 0.25 * kHour, start + 0.5 * kHour,
            {{Ais_event, 1}, {Crc_mf_ls_event, 2}, {Error_count_event, 0}}),
        row(start + 0.5 * kHour, start + 0.75 * kHour,
            {{Octet_loss_event, 1}, {Fas_event, 3}}), // Octet not enabled
    };
    // Presence records that alarms occurred and gives an error value, here 5 from the first
    // entry's error count.
    const Presence p = ScanEvents(rows, AncestorEventFrm);
    EXPECT_TRUE(p.alarms());
    EXPECT_EQ(p.errorValue, 5);

    // FillCharts puts the start markers at the given start time: one zero-width bar per enabled
    // alarm kind, here three.
    const ChartFill f = FillCharts(rows, AncestorEventFrm, p, start);
    EXPECT_EQ(f.markerCount, 3);
    // Five alarm bars are expected: three markers first, then a signal-loss bar for the first
    // interval and an AIS bar for the second. The second entry's CRC MF loss value of 2 yields no
    // bar.
    ASSERT_EQ(f.warns.size(), 5u);
    // Markers in processing order: signal loss, AIS, CRC MF loss.
    const struct {
        double start, end;
        int row;
        QColor colour;
        const char* caption;
    } expected[] = {
        {start, start, 0, QColor(255, 0, 0), "signal_loss_event"},
        {start, start, 1, QColor(0, 128, 0), "Ais_event"},
        {start, start, 2, QColor(0, 255, 0), "Crc_mf_ls_event"},
        {start, start + 0.25 * kHour, 0, QColor(255, 0, 0), "signal_loss_event"},
        {start + 0.25 * kHour, start + 0.5 * kHour, 1, QColor(0, 128, 0), "Ais_event"},
    };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(f.warns[i].start, expected[i].start) << i;
        EXPECT_DOUBLE_EQ(f.warns[i].end, expected[i].end) << i;
        EXPECT_EQ(f.warns[i].row, expected[i].row) << i;
        EXPECT_EQ(f.warns[i].colour, expected[i].colour) << i;
        EXPECT_EQ(f.warns[i].caption, QLatin1String(expected[i].caption)) << i;
    }
    // The error count's 0 in the second entry adds no bar, so only the 5 at the first entry's
    // start remains. FAS gets a single bar of 3, and CRC4 stays empty because no entry carries it.
    ASSERT_EQ(f.errors[Series_BT].size(), 1u); // the 0 of the second row adds none
    EXPECT_DOUBLE_EQ(f.errors[Series_BT][0].x, start);
    EXPECT_EQ(f.errors[Series_BT][0].height, 5);
    ASSERT_EQ(f.errors[Series_FAS].size(), 1u);
    EXPECT_EQ(f.errors[Series_FAS][0].height, 3);
    EXPECT_TRUE(f.errors[Series_CRC4].empty());
    // The error range is the earliest x of any bar, which here is the first entry's start.
    EXPECT_DOUBLE_EQ(CalcErrorRange(f.errors), start);
}

TEST(EventChartLogic, EnabledAlarmsThatNeverOccurredAddNoMarkerWhenErrorsArePresent)
{
    // Crc4_event is enabled as an error kind with value 7, while Octet loss is not enabled. With
    // no alarm present, the enabled alarm kinds get no markers at all.
    resetSettings({signal_loss_event, Ais_event, Crc4_event});
    const std::vector<EventRow> rows = {row(kMay7, kMay7 + kHour, {{Crc4_event, 7}, {Octet_loss_event, 1}})};
    const Presence p = ScanEvents(rows, AncestorEventFrm);
    EXPECT_FALSE(p.alarms());
    EXPECT_TRUE(p.errors());
    const ChartFill f = FillCharts(rows, AncestorEventFrm, p, kMay7);
    EXPECT_EQ(f.markerCount, 0);
    EXPECT_TRUE(f.warns.empty());
    ASSERT_EQ(f.errors[Series_CRC4].size(), 1u);
    EXPECT_EQ(f.errors[Series_CRC4][0].height, 7);
}

TEST(EventChartLogic, ErrorRangeIsTheEarliestNonZeroTimeOfTheSeriesWithBars)
{
    // With all series empty the range is 0. Otherwise the smallest non-zero x across all series
    // wins: FAS at +0.2 beats its own +0.5 and EBIT at +0.3, and CORD's bar at x 0 is ignored.
    std::array<std::vector<ErrorBar>, kErrorSeriesCount> bars;
    EXPECT_EQ(CalcErrorRange(bars), 0);
    bars[Series_FAS] = {{kMay7 + 0.5, 1}, {kMay7 + 0.2, 1}};
    bars[Series_EBIT] = {{kMay7 + 0.3, 1}};
    bars[Series_CORD] = {{0, 2}}; // a series at 0 does not count
    EXPECT_DOUBLE_EQ(CalcErrorRange(bars), kMay7 + 0.2);
}

TEST(EventChartLogic, SeriesAndLegendFollowPresenceAndTheEnabledKinds)
{
    // With two error kinds enabled and no errors present, every series keeps its visibility as it
    // is. Every series is set in the legend, and that setting is to leave it out.
    resetSettings({Error_count_event, Crc4_event}, 2);
    auto plan = PlanSeries(Presence{1, -1}, AncestorEventFrm);
    for (const SeriesPlan& p : plan) {
        EXPECT_FALSE(p.setVisible);
        EXPECT_TRUE(p.setInLegend);
        EXPECT_FALSE(p.inLegend);
    }
    // Once errors are present, the enabled kinds (BT, CRC4) are shown and listed. FAS is not
    // enabled, so it is explicitly hidden and left out of the legend.
    plan = PlanSeries(Presence{-1, 3}, AncestorEventFrm);
    EXPECT_TRUE(plan[Series_BT].visible && plan[Series_BT].inLegend);
    EXPECT_TRUE(plan[Series_CRC4].visible && plan[Series_CRC4].inLegend);
    EXPECT_FALSE(plan[Series_FAS].visible || plan[Series_FAS].inLegend);
    EXPECT_TRUE(plan[Series_FAS].setVisible && plan[Series_FAS].setInLegend);

    // With exactly one error kind, visibility is still set per kind, but the legend is left
    // untouched.
    resetSettings({Fas_event}, 1); // one kind: the legend keeps its designed entries
    plan = PlanSeries(Presence{-1, 3}, AncestorEventFrm);
    for (int i = 0; i < kErrorSeriesCount; ++i) {
        EXPECT_TRUE(plan[i].setVisible);
        EXPECT_EQ(plan[i].visible, i == Series_FAS);
        EXPECT_FALSE(plan[i].setInLegend);
    }
}

// ------------------------------------------------------------ texts and labels

TEST(EventChartLogic, TitlesAndEachNoticeNamingItsOwnChartsKind)
{
    // MakeTitles takes model name, function, record number and presence. Alarms without errors
    // leave the alarm notice empty and give only the error chart its "no data" notice.
    const Titles t = MakeTitles("QV4830", "F", "17", Presence{1, -1});
    EXPECT_EQ(t.caption, S("QV4830 F График событий [17]"));
    EXPECT_EQ(t.warnTitle, S("Сигнал аварии График событий [17]"));
    EXPECT_EQ(t.errorTitle, S("Количество ошибок График событий [17]"));
    EXPECT_EQ(t.lblAlarm, QString());
    EXPECT_EQ(t.lblError, S("В данном отчете нет данных об ошибках!"));

    const Titles e = MakeTitles("QV4830", "F", "17", Presence{-1, 4});
    EXPECT_EQ(e.lblAlarm, S("В данном отчете нет данных об авариях!"));
    EXPECT_EQ(e.lblError, QString());
    // An empty Presence means neither kind occurred, so both notices are filled.
    const Titles none = MakeTitles("QV4830", "F", "17", Presence{});
    EXPECT_FALSE(none.lblAlarm.isEmpty() || none.lblError.isEmpty());
}

TEST(EventChartLogic, BottomLabelsShowTimesInBlueAndDatesInGreenFromFourDecimals)
{
    // FourDecimals rounds a day number to four decimals, and BottomAxisLabel turns that text into
    // a green date when it is whole and a blue time otherwise. A quarter hour is 0.0104166 of a
    // day, which rounds to 0.0104, and 0.0104 × 86400 = 898.56 s shows as 00:14:58. Likewise
    // 0.3333 × 86400 = 28797.12 s shows as 07:59:57. 46000.99999 rounds up to 46001 and so shows
    // the next date.
    const QColor blue(Qt::blue), green(0, 128, 0);
    const struct {
        double value;
        const char* written;
        const char* label;
        QColor colour;
    } cases[] = {
        {46000, "46000", "2025-12-09", green},
        {46000.5, "46000.5", "12:00:00", blue},
        {46000 + 15.0 / 1440, "46000.0104", "00:14:58", blue}, // four decimals of a day lose seconds
        {46000 + 1e-6, "46000", "2025-12-09", green},
        {46000.99999, "46001", "2025-12-10", green},
        {45419 + 8 * kHour, "45419.3333", "07:59:57", blue},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FourDecimals(c.value), QLatin1String(c.written)) << c.value;
        QColor colour;
        EXPECT_EQ(BottomAxisLabel(FourDecimals(c.value), colour), QLatin1String(c.label)) << c.value;
        EXPECT_EQ(colour, c.colour) << c.value;
    }
    // Empty text returns empty and leaves the caller's colour unchanged. Text that is not a number
    // shows the date of day number 0.
    QColor colour = Qt::red;
    EXPECT_EQ(BottomAxisLabel(QString(), colour), QString());
    EXPECT_EQ(colour, QColor(Qt::red));
    EXPECT_EQ(BottomAxisLabel(QStringLiteral("abc"), colour), QStringLiteral("1899-12-30"));
}

TEST(EventChartLogic, ErrorAxisWritesTenthsAndAboveInScientificForm)
{
    // Values of 0.1 and above are written in padded scientific form with a three-digit exponent;
    // smaller values are written plainly.
    EXPECT_EQ(ErrorAxisLabel(100), QStringLiteral("  1.0E+002"));
    EXPECT_EQ(ErrorAxisLabel(0.1), QStringLiteral("  1.0E-001"));
    EXPECT_EQ(ErrorAxisLabel(0.01), QStringLiteral("0.01"));
    EXPECT_EQ(ErrorAxisLabel(0.001), QStringLiteral("0.001"));
}

TEST(EventChartLogic, HoverReadoutsOfMarkersBarsAndNothing)
{
    const double start = kMay7 + 8 * kHour;
    WarnReadout w;
    // A bar whose start equals its end is a start marker. Its read-out prefixes the start line and
    // puts the marker label in the end line.
    const GanttBar marker{start, start, 0, QColor(255, 0, 0), "x"};
    WarnHover(w, &marker, start, 5, 3);
    EXPECT_EQ(w.start, S("Данное времяВремя начала событий:2024-05-07 08:00:00"));
    EXPECT_EQ(w.end, S("Метка начала"));
    EXPECT_EQ(w.shape, QColor(255, 0, 0));

    const GanttBar bar{start, start + 0.25 * kHour, 1, QColor(0, 128, 0), "y"};
    WarnHover(w, &bar, start, 5, 3);
    EXPECT_EQ(w.start, S("Время начала событий:2024-05-07 08:00:00"));
    EXPECT_EQ(w.end, S("Время окончания событий:2024-05-07 08:15:00"));
    EXPECT_EQ(w.shape, QColor(0, 128, 0));

    // With no bar under the mouse and the last two arguments equal (3 and 3), the start text is
    // kept and the end text cleared. With 4 and 3, the start text is cleared as well.
    WarnHover(w, nullptr, start, 3, 3); // only markers: the start text stays
    EXPECT_FALSE(w.start.isEmpty());
    EXPECT_TRUE(w.end.isEmpty());
    EXPECT_EQ(w.shape, IdleShapeColour());
    WarnHover(w, nullptr, start, 4, 3);
    EXPECT_TRUE(w.start.isEmpty());

    ErrorReadout e;
    // Two hits at the same time give the read-out of the later one in the list: height 2 and blue.
    ErrorHover(e, {{{start, 5}, Qt::red}, {{start, 2}, Qt::blue}}, start);
    EXPECT_EQ(e.height, S("Количество ошибок:2")); // the later series wins
    EXPECT_EQ(e.time, S("Время записи:2024-05-07 08:00:00"));
    EXPECT_EQ(e.shape, QColor(Qt::blue));
    // A hit whose time is 0 leaves the height empty while the time line stays filled. An empty hit
    // list clears both lines and restores the idle shape colour.
    ErrorHover(e, {{{start, 5}, Qt::red}}, 0);
    EXPECT_TRUE(e.height.isEmpty());
    EXPECT_FALSE(e.time.isEmpty());
    ErrorHover(e, {}, start);
    EXPECT_TRUE(e.height.isEmpty() && e.time.isEmpty());
    EXPECT_EQ(e.shape, IdleShapeColour());

    // The gate refuses the first call and passes every later one. This is why each window test's
    // first mouse move shows nothing.
    HoverGate gate;
    EXPECT_FALSE(gate.pass());
    EXPECT_TRUE(gate.pass());
    EXPECT_TRUE(gate.pass());
}

TEST(EventChartLogic, ExportFormatByTheFileNamesOwnExtension)
{
    // Only the final extension of the file name counts, in any letter case. A directory named
    // pics.emf or pics.bmp does not decide the format, and neither does an inner ".bmp" before
    // ".txt".
    const struct {
        const char* path;
        ExportFormat format;
    } cases[] = {
        {"x.emf", ExportFormat::Metafile}, {"/tmp/a/X.EMF", ExportFormat::Metafile},
        {"x.bmp", ExportFormat::Bitmap},   {"/tmp/pics.emf/x.Bmp", ExportFormat::Bitmap},
        {"x.png", ExportFormat::None},     {"/tmp/pics.bmp/x", ExportFormat::None},
        {"x.bmp.txt", ExportFormat::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFormatOf(QLatin1String(c.path)), c.format) << c.path;
    // The proposed name is trimmed, and '/', '\\' and ':' are removed so the title can be used as
    // a file name.
    EXPECT_EQ(ProposedExportName(S("  Сигнал аварии График событий [a/b\\c:17]  ")),
              S("Сигнал аварии График событий [abc17]"));
}

// ------------------------------------------------------------------ the window

namespace {

class EventWindow : public EventDb {
  protected:
    // The window reads the record number, model, start time, function and interval code from these
    // globals. The start time is where the alarm markers are drawn.
    void SetUp() override
    {
        EventDb::SetUp();
        TPublicInfo.Bianh = QStringLiteral("17");
        TPublicInfo.model_name = QStringLiteral("QV4830");
        TPublicInfo.start_time = QStringLiteral("2024-05-07 08:00:00");
        TSetInfo.function_type = QStringLiteral("F");
        TSetInfo.statistics_interval_code = 1;
    }
    void TearDown() override
    {
        // Clears the static save-name and printer hooks so later tests get the default dialogs
        // again.
        TAncestorEventFrm::setSaveNameAsker({});
        TAncestorEventFrm::setPrinterFactory({});
        EventDb::TearDown();
    }
    // Syncing both charts after show lays out bars and axis labels, so bar rectangles and labels
    // can be read straight away.
    std::unique_ptr<TFrmEvent_QV4830_Chart> open()
    {
        auto w = std::make_unique<TFrmEvent_QV4830_Chart>();
        w->show();
        w->ChartWarn->sync();
        w->ChartError->sync();
        return w;
    }
    QString label(QWidget* w, const char* name) { return w->findChild<QLabel*>(QLatin1String(name))->text(); }
    // A series counts as listed only if the legend holds a marker for it and that marker is
    // visible.
    bool listed(qv::Chart* chart, qv::ChartSeries* s)
    {
        const auto markers = chart->chart()->legend()->markers(s->qtSeries());
        return !markers.isEmpty() && markers.front()->isVisible();
    }
};

} // namespace

TEST_F(EventWindow, AlarmsWithoutErrorsFillTheAlarmChartAndSayTheErrorChartIsEmpty)
{
    // Two alarm kinds are enabled, so there are two markers. The one signal-loss row adds one bar,
    // giving three alarm bars. Error count is enabled but every row stores 0, so the error chart
    // stays empty and no series is listed.
    resetSettings({signal_loss_event, Ais_event, Error_count_event});
    addEvent("17", "2024-05-07 08:00:00", "2024-05-07 08:15:00", 11, "alarm");
    addEvent("17", "2024-05-07 08:15:00", "2024-05-07 08:30:00", 11);
    auto w = open();
    EXPECT_EQ(w->windowTitle(), S("QV4830 F График событий [17]"));
    EXPECT_EQ(w->ChartWarn->title(), S("Сигнал аварии График событий [17]"));
    // The window opens at a fixed 746×510 on the alarm page.
    EXPECT_EQ(w->size(), QSize(746, 510));
    EXPECT_EQ(w->PageControl->currentIndex(), 0);
    EXPECT_EQ(w->MarkerCount, 2);
    EXPECT_EQ(w->Series_Warns->count(), 3);
    EXPECT_EQ(label(w.get(), "lblError"), S("В данном отчете нет данных об ошибках!"));
    EXPECT_EQ(label(w.get(), "lblAlarm"), QString());
    for (qv::ChartSeries* s : w->ErrorSeries) {
        EXPECT_FALSE(listed(w->ChartError, s));
        EXPECT_EQ(s->count(), 0);
    }
    EXPECT_TRUE(w->ChartWarn->bottomAxis().visible());
    // With interval code 1, the alarm chart's bottom axis steps by 15 minutes (15/1440 of a day).
    EXPECT_DOUBLE_EQ(w->ChartWarn->bottomAxis().increment(), 15.0 / 1440);
    // The left axis names the rows.
    std::vector<QString> rows;
    for (const qv::AxisLabel& l : w->ChartWarn->leftAxis().labels())
        if (!l.text.isEmpty())
            rows.push_back(l.text);
    EXPECT_EQ(rows, (std::vector<QString>{"signal_loss_event", "Ais_event"}));
}

TEST_F(EventWindow, ToolButtonsShowTheirPictureMnemonicAndHint)
{
    resetSettings({signal_loss_event});
    auto w = open();
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
    } buttons[] = {
        {"btnPrint", "(&P)", "打印"},
        {"btnExport", "(&S)", "保存"},
        {"btnExit", "(&C)", "返回"},
        {"btnFirst", "(&F)", "到图形开始"},
        {"btnLeftMove", "(&L)", "左移"},
        {"btnRightMove", "(&R)", "右移"},
        {"btnLast", "(&E)", "到图形结束"},
        {"btnZoomAll", "(&Q)", "显示全貌"},
        {"btnZoomBest", "(&B)", "以最佳比例显示"},
        {"btnZoomIn", "(&O)", "放大显示"},
        {"btnZoomOut", "(&I)", "缩小显示"},
    };
    // Every tool button must have a 16×16 icon and a caption mnemonic, and all eleven icons must
    // differ from one another.
    auto* panel = w->findChild<QWidget*>(QStringLiteral("PanelTitle"));
    const QImage bar = panel->grab().toImage();
    // The top-right pixel of the panel grab serves as the background colour; any other colour
    // counts as ink.
    const QRgb sky = bar.pixel(bar.width() - 2, 1);
    QList<QImage> pictures;
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        auto* button = panel->findChild<QToolButton*>(QLatin1String(b.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), S(b.caption));
        EXPECT_EQ(button->toolTip(), S(b.hint));
        EXPECT_EQ(button->iconSize(), QSize(16, 16));
        ASSERT_FALSE(button->icon().isNull());
        pictures << button->icon().pixmap(16, 16).toImage();
        // Picture and caption side by side have the room they ask for.
        EXPECT_LE(button->sizeHint().width(), button->width());
        EXPECT_LE(button->sizeHint().height(), button->height());
        // The grab shows ink where the picture sits, left of the caption.
        const QRect at(button->mapTo(panel, QPoint(0, 0)), button->size());
        // Counts pixels that differ from the background in the left half of each button, where the
        // picture sits beside its caption. More than ten such pixels means the picture was
        // actually drawn.
        int inked = 0;
        for (int y = at.top(); y <= at.bottom(); ++y)
            for (int x = at.left(); x < at.left() + at.width() / 2; ++x)
                inked += bar.pixel(x, y) != sky;
        EXPECT_GT(inked, 10);
    }
    // Eleven pictures, each its own.
    for (int i = 0; i < pictures.size(); ++i)
        for (int j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << buttons[i].name << " " << buttons[j].name;
}

TEST_F(EventWindow, ErrorsWithoutAlarmsAndARecordWithoutRows)
{
    // With three error kinds and one row of error count 5 but no alarm, the alarm notice shows and
    // no alarm bars exist. FAS is enabled, so it is listed although its NULL value adds no bar.
    // CORD is not enabled, so it is hidden and unlisted.
    resetSettings({signal_loss_event, Error_count_event, Fas_event, Crc4_event}, 3);
    addEvent("17", "2024-05-07 08:00:00", "2024-05-07 08:15:00", 11, "errors");
    auto w = open();
    EXPECT_EQ(label(w.get(), "lblAlarm"), S("В данном отчете нет данных об авариях!"));
    EXPECT_EQ(label(w.get(), "lblError"), QString());
    EXPECT_EQ(w->Series_Warns->count(), 0);
    ASSERT_EQ(w->ErrorSeries[Series_BT]->count(), 1);
    EXPECT_EQ(w->ErrorSeries[Series_BT]->bars()[0].y, 5);
    EXPECT_TRUE(listed(w->ChartError, w->ErrorSeries[Series_BT]));
    EXPECT_TRUE(listed(w->ChartError, w->ErrorSeries[Series_FAS]));
    EXPECT_FALSE(listed(w->ChartError, w->ErrorSeries[Series_CORD]));
    EXPECT_FALSE(w->ErrorSeries[Series_CORD]->visible());
    // ErrorMin is the earliest error bar's time, 08:00 on the test day.
    EXPECT_DOUBLE_EQ(w->ErrorMin, kMay7 + 8 * kHour);

    // Record 99 has no rows, so both notices show and all four axes are hidden.
    TPublicInfo.Bianh = QStringLiteral("99");
    auto empty = open();
    EXPECT_FALSE(label(empty.get(), "lblAlarm").isEmpty());
    EXPECT_FALSE(label(empty.get(), "lblError").isEmpty());
    for (qv::Chart* c : {empty->ChartWarn, empty->ChartError}) {
        EXPECT_FALSE(c->bottomAxis().visible());
        EXPECT_FALSE(c->leftAxis().visible());
    }
}

TEST_F(EventWindow, OneErrorKindKeepsTheLegendAsDesignedWhileDisabledSeriesStayOut)
{
    // FAS is the single enabled kind, so every series stays in the legend but only FAS is visible.
    // The row's error count of 9 is not drawn because its kind is not enabled.
    resetSettings({Fas_event}, 1);
    qv::SqlQuery(
        dm_comm->cnnQuorvanePro,
        QStringLiteral("insert into Event_QV4830_Struct(bianh, event_start_time, event_stop_time, Fas_event, "
                       "Error_count_event, Is_reslut_main) values ('17', '2024-05-07 08:00:00', "
                       "'2024-05-07 08:15:00', 4, 9, 11)"))
        .exec();
    auto w = open();
    for (int i = 0; i < kErrorSeriesCount; ++i) {
        EXPECT_TRUE(listed(w->ChartError, w->ErrorSeries[i])) << i;
        EXPECT_EQ(w->ErrorSeries[i]->visible(), i == Series_FAS) << i;
    }
    EXPECT_EQ(w->ErrorSeries[Series_BT]->count(), 0); // its kind is not enabled
}

TEST_F(EventWindow, TheFirstHitTestFindsNothingThenReadOutsFollowTheMouse)
{
    resetSettings({signal_loss_event, Ais_event});
    // The alarm runs from 08:15 to 09:00, so bars 0 and 1 are the two markers at the record start
    // and bar 2 is the interval.
    addEvent("17", "2024-05-07 08:15:00", "2024-05-07 09:00:00", 11, "alarm");
    auto w = open();
    ASSERT_EQ(w->Series_Warns->count(), 3);
    const QPoint marker = w->Series_Warns->barRect(0).center().toPoint();
    const QPoint bar = w->Series_Warns->barRect(2).center().toPoint();
    auto* shape = w->findChild<TEventShape*>(QStringLiteral("Shape1"));

    // The first move is consumed by the hover gate and shows nothing. The same point is then moved
    // to again to get a read-out.
    w->ChartWarnMouseMove(marker);
    EXPECT_EQ(label(w.get(), "Label_end"), QString());
    w->ChartWarnMouseMove(marker);
    EXPECT_EQ(label(w.get(), "Label_start"), S("Данное времяВремя начала событий:2024-05-07 08:00:00"));
    EXPECT_EQ(label(w.get(), "Label_end"), S("Метка начала"));
    EXPECT_EQ(shape->colour(), QColor(255, 0, 0));
    // The interval bar shows its own start and end. It is signal loss, so the shape keeps the same
    // red as the signal-loss marker.
    w->ChartWarnMouseMove(bar);
    EXPECT_EQ(label(w.get(), "Label_start"), S("Время начала событий:2024-05-07 08:15:00"));
    EXPECT_EQ(label(w.get(), "Label_end"), S("Время окончания событий:2024-05-07 09:00:00"));
    EXPECT_EQ(shape->colour(), QColor(255, 0, 0));
    // A point near the corner hits no bar, which clears the start text and returns the shape to
    // its idle colour.
    w->ChartWarnMouseMove(QPoint(2, 2));
    EXPECT_EQ(label(w.get(), "Label_start"), QString());
    EXPECT_EQ(shape->colour(), IdleShapeColour());
}

TEST_F(EventWindow, ErrorReadoutsAfterTheFirstHitTest)
{
    resetSettings({Error_count_event});
    addEvent("17", "2024-05-07 08:00:00", "2024-05-07 08:15:00", 11, "errors");
    auto w = open();
    // Switching to the error page and syncing lays out the error bars so their rectangles are
    // valid.
    w->PageControl->setCurrentIndex(1);
    w->ChartError->sync();
    const QPoint bar = w->ErrorSeries[Series_BT]->barRect(0).center().toPoint();
    w->ChartErrorMouseMove(bar);
    EXPECT_EQ(label(w.get(), "label_bar_heigh"), QString());
    w->ChartErrorMouseMove(bar);
    EXPECT_EQ(label(w.get(), "label_bar_heigh"), S("Количество ошибок:5"));
    EXPECT_EQ(label(w.get(), "Label_bar_time"), S("Время записи:2024-05-07 08:00:00"));
}

TEST_F(EventWindow, ExportWritesBitmapOrMetafileByExtensionAndNothingElse)
{
    resetSettings({signal_loss_event});
    addEvent("17", "2024-05-07 08:00:00", "2024-05-07 08:15:00", 11, "alarm");
    QTemporaryDir dir;
    // The pics.emf directory checks that a directory's extension is ignored. "pics.emf/y.bmp"
    // becomes a bitmap, and "pics.emf/z" has no extension and is refused.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pics.emf")));
    QString proposed;
    QString answer;
    // The hook records the proposed name and answers with the current case's path, so no dialog
    // opens.
    TAncestorEventFrm::setSaveNameAsker([&](QWidget*, const QString& p) {
        proposed = p;
        return answer;
    });
    qv::MessageRecorder messages;
    auto w = open();

    const struct {
        const char* name;
        const char* fileSays; // null: no file
    } cases[] = {
        {"x.emf", "Windows Enhanced Metafile"},
        {"x.bmp", "PC bitmap"},
        {"pics.emf/y.bmp", "PC bitmap"},
        {"x.png", nullptr},
        {"pics.emf/z", nullptr},
    };
    // A good extension must write a file the `file` tool recognises, with no message shown. A bad
    // or missing extension must write nothing and show exactly one message.
    for (const auto& c : cases) {
        answer = dir.filePath(QLatin1String(c.name));
        const size_t before = messages.shown.size();
        w->btnExportClick();
        if (c.fileSays) {
            EXPECT_TRUE(runTool("file", {answer}).contains(QLatin1String(c.fileSays))) << c.name;
            EXPECT_EQ(messages.shown.size(), before) << c.name;
        } else {
            EXPECT_FALSE(QFile::exists(answer)) << c.name;
            EXPECT_EQ(messages.shown.size(), before + 1) << c.name;
        }
    }
    EXPECT_EQ(proposed, S("Сигнал аварии График событий [17]"));
    // The proposed name follows the current page: the error page proposes the error chart's title.
    w->PageControl->setCurrentIndex(1);
    w->btnExportClick();
    EXPECT_EQ(proposed, S("Количество ошибок График событий [17]"));
}

TEST_F(EventWindow, PrintAsksFirstAndPrintsOneLandscapePage)
{
    resetSettings({signal_loss_event});
    addEvent("17", "2024-05-07 08:00:00", "2024-05-07 08:15:00", 11, "alarm");
    QTemporaryDir dir;
    int printers = 0;
    QString target = dir.filePath(QStringLiteral("out.pdf"));
    // Each print run asks this factory for a PDF printer writing to the current target path; the
    // counter shows whether printing got past the prompt.
    TAncestorEventFrm::setPrinterFactory([&] {
        ++printers;
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(target);
        return p;
    });
    auto w = open();
    qv::MessageRecorder messages;

    // The first prompt is answered Cancel, so no printer is made and no file appears.
    messages.answers.push_back(qv::IdCancel);
    w->btnPrintClick();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, S("Вы уверены в Печать?"));
    EXPECT_EQ(messages.shown[0].caption, S("Напришивается подсказка"));
    EXPECT_EQ(messages.shown[0].flags, 33u);
    EXPECT_EQ(printers, 0);
    EXPECT_FALSE(QFile::exists(target));

    // With no queued answer, the second prompt lets printing go ahead and a PDF is written.
    w->btnPrintClick();
    EXPECT_EQ(messages.shown.size(), 2u);
    QFile pdf(target);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    const QString info = runTool("pdfinfo", {target});
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    // Landscape means the page is wider than it is tall. Without pdfinfo, page objects are counted
    // instead, and "[^s]" keeps the "/Pages" tree node out of the count.
    if (size.hasMatch()) {
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
            << info.toStdString();
        EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()) << info.toStdString();
    } else { // no pdfinfo here: count the page objects
        EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))),
                  1);
    }

    // The target's directory does not exist, so printing fails after the prompt. That adds a
    // second message, four in all, and the window stays open.
    target = dir.filePath(QStringLiteral("missing/out.pdf")); // a printer that cannot print
    w->btnPrintClick();
    ASSERT_EQ(messages.shown.size(), 4u);
    EXPECT_EQ(messages.shown[3].text, S("Не выбран принтер по умолчанию."));
    EXPECT_EQ(messages.shown[3].caption, S("Напришивается подсказка"));
    EXPECT_EQ(messages.shown[3].flags, 65u);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(EventWindow, RightButtonShowsTheHorizontalArrowsWhileItIsHeld)
{
    resetSettings({signal_loss_event});
    auto w = open();
    // Holding the right button shows the horizontal-resize cursor on the chart viewport; releasing
    // it restores the arrow.
    w->ChartMouseDown(w->ChartWarn, Qt::RightButton);
    EXPECT_EQ(w->ChartWarn->viewport()->cursor().shape(), Qt::SizeHorCursor);
    w->ChartMouseUp(w->ChartWarn, Qt::RightButton);
    EXPECT_EQ(w->ChartWarn->viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(EventWindow, ADatabaseFailureIsReportedOnceAndTheChartsStayEmpty)
{
    resetSettings({signal_loss_event, Error_count_event});
    AncestorEventFrm.AlarmZoomLevel = 3;
    AncestorEventFrm.ErrorZoomLevel = 4;
    // Dropping the table makes the event query fail when the window opens.
    qv::SqlQuery(dm_comm->cnnQuorvanePro, QStringLiteral("drop table Event_QV4830_Struct")).exec();
    qv::MessageRecorder messages;
    auto w = open();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(S("Не удалось прочитать события записи: ")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(w->Series_Warns->count(), 0);
    EXPECT_FALSE(label(w.get(), "lblAlarm").isEmpty());
    EXPECT_FALSE(label(w.get(), "lblError").isEmpty());
    // After the failure the alarm zoom level is reset to 0, while the error zoom level keeps its
    // 4.
    EXPECT_EQ(AncestorEventFrm.AlarmZoomLevel, 0);
    EXPECT_EQ(AncestorEventFrm.ErrorZoomLevel, 4);
}
