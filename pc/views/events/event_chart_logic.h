#pragma once
// The event timeline of an E1 record, without widgets: the settings the
// record browser writes before it opens the window, the event query, the
// presence scan, the bars of the alarm and error charts, and the texts of
// titles, axis labels and read-outs. The window (DEvent_QV4830_Chart) only
// hands these to its controls.
#include <QColor>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace qv {
class Database;
}

// One event kind of the record being shown.
struct TEvent {
    bool Active = false;
    std::int32_t Row = -1; // Gantt row of an alarm kind, 0 at the top; -1 none
    QString FieldName;     // as the browser writes it; each slot reads its own column
    QString Caption;       // caption of an alarm row
};

// The sixteen slots, in declaration order.
enum EventSlot {
    Rm_mf_alm_event,
    E_bit_event,
    Frame_LS_event,
    pattern_loss_event,
    Fas_event,
    signal_loss_event,
    clock_slip_event,
    Clock_loss_event,
    Ais_event,
    Rm_alm_event,
    Cord_event,
    Octet_loss_event,
    Error_count_event,
    Crc4_event,
    Cas_mf_ls_event,
    Crc_mf_ls_event,
    kEventSlotCount
};

// The event-chart settings: one process-wide holder, written by the record
// browser, read by every event window when it is shown.
class TAncestorEventSettings {
  public:
    void SetEventTable(const QString& table) { EventTable = table; }
    void SetErrorKindCount(std::int32_t count) { ErrorKindCount = count; }
    void SetAlarmKindCount(std::int32_t count) { AlarmKindCount = count; }
    void SetEventMode(const QString& mode) { EventMode = mode; }

    TEvent& slot(EventSlot s) { return Events[size_t(s)]; }
    const TEvent& slot(EventSlot s) const { return Events[size_t(s)]; }

    QString EventTable;
    std::array<TEvent, kEventSlotCount> Events;
    std::int32_t ErrorKindCount = 0;
    std::int32_t AlarmKindCount = 0; // kept for the browser; the window does not read it
    std::int32_t AlarmZoomLevel = 0;
    std::int32_t ErrorZoomLevel = 0;
    QString EventMode; // "-1" all rows, "11"/"10" one channel's rows
};

extern TAncestorEventSettings AncestorEventFrm;

namespace event_chart {

// The bar series of the error chart, in drawing order.
enum ErrorSeries { Series_BT, Series_FAS, Series_CORD, Series_CRC4, Series_EBIT, kErrorSeriesCount };

struct SlotDef {
    const char* column;
    bool alarm;
    QColor colour;      // alarm kinds: the Gantt bar colour
    ErrorSeries series; // error kinds: the bar series fed
};
const std::array<SlotDef, kEventSlotCount>& Slots();
// The order of every pass over the kinds.
extern const std::array<EventSlot, 11> kAlarmOrder;
extern const std::array<EventSlot, 5> kErrorOrder;

// The series' look: title (translation source, context "TFrmEvent_QV4830_Chart")
// and colours of bars and value marks.
struct ErrorSeriesDef {
    const char* title;
    QColor bars;
    QColor marks;
};
const std::array<ErrorSeriesDef, kErrorSeriesCount>& ErrorSeriesDefs();

// An event row whose times converted; values in slot order (NULL reads 0).
struct EventRow {
    double start = 0; // days since 1899-12-30, the time of day the fraction
    double stop = 0;
    std::array<double, kEventSlotCount> values{};
};

struct QueryResult {
    std::vector<EventRow> rows;
    QString error; // the database's complaint; empty when the query ran
};

// The event rows of the record, in the table's order. Only a table of the
// known list is read; a mode other than "-1", "11" and "10" reads nothing.
QueryResult RunEventQuery(qv::Database& db, const TAncestorEventSettings& settings, const QString& bianh);

struct Presence {
    int alarmFlag = -1;
    std::int64_t errorValue = -1;
    bool alarms() const { return alarmFlag > 0; }
    bool errors() const { return errorValue > 0; }
};
Presence ScanEvents(const std::vector<EventRow>& rows, const TAncestorEventSettings& settings);

// What PrepareSeries does to each bar series: shown or not, listed in the
// legend or not; a flag that is not to change is left as the window has it.
struct SeriesPlan {
    bool setVisible = false;
    bool visible = true;
    bool setInLegend = false;
    bool inLegend = true;
};
std::array<SeriesPlan, kErrorSeriesCount> PlanSeries(const Presence& presence,
                                                     const TAncestorEventSettings& settings);

struct GanttBar {
    double start = 0;
    double end = 0;
    int row = -1;
    QColor colour;
    QString caption;
};
struct ErrorBar {
    double x = 0;
    double height = 0;
};
struct ChartFill {
    std::vector<GanttBar> warns;
    std::array<std::vector<ErrorBar>, kErrorSeriesCount> errors;
    int markerCount = 0;
};
// The bars of both charts. recordStart: the record's start time in days, or
// negative when it did not convert (then no start markers).
ChartFill FillCharts(const std::vector<EventRow>& rows, const TAncestorEventSettings& settings,
                     const Presence& presence, double recordStart);

// The smallest non-zero earliest time among the series that hold bars; 0 for none.
double CalcErrorRange(const std::array<std::vector<ErrorBar>, kErrorSeriesCount>& errors);

struct Titles {
    QString caption;
    QString warnTitle;
    QString errorTitle;
    QString lblAlarm;
    QString lblError;
};
Titles MakeTitles(const QString& model, const QString& function, const QString& bianh,
                  const Presence& presence);

// Days since 1899-12-30 and back; the time of day is the fraction.
double ToDays(const QDateTime& dt);
QDateTime FromDays(double days);
// The program's date and time texts of a day value.
QString DateTimeText(double days);

// "###.####": at most four decimals, no trailing zeros.
QString FourDecimals(double value);
// A bottom-axis label: the number the chart wrote, turned into a time of day
// (blue) or, at midnight and on whole days, a date (green).
QString BottomAxisLabel(const QString& text, QColor& colour);
// A left-axis label of the error chart.
QString ErrorAxisLabel(double value);

// The read-outs of the alarm chart: Label_start, Label_end and Shape1.
struct WarnReadout {
    QString start;
    QString end;
    QColor shape;
};
// bar null: nothing under the mouse.
void WarnHover(WarnReadout& r, const GanttBar* bar, double recordStart, int barCount, int markerCount);

// The read-outs of the error chart: label_bar_heigh, Label_bar_time, Shape_bar.
struct ErrorReadout {
    QString height;
    QString time;
    QColor shape;
};
struct ErrorHit {
    ErrorBar bar;
    QColor colour;
};
// hits: the bars under the mouse, one per shown series that has one, in series order.
void ErrorHover(ErrorReadout& r, const std::vector<ErrorHit>& hits, double errorMin);

// The colour of the read-out circle when nothing is pointed at.
QColor IdleShapeColour();

// Hit tests pass only from the second one after the window is shown.
struct HoverGate {
    std::int32_t HoverWarmup = 1;
    bool pass()
    {
        if (HoverWarmup <= 1) {
            ++HoverWarmup;
            return false;
        }
        return true;
    }
};

enum class ExportFormat { Bitmap, Metafile, None };
// By the extension after the file name's last dot, without regard to case.
ExportFormat ExportFormatOf(const QString& path);
// The chart title, trimmed, without the characters a file name cannot hold.
QString ProposedExportName(const QString& title);

} // namespace event_chart
