/*
 * Turns the stored events of one record into what the event window draws and shows. RunEventQuery
 * reads the rows of a known event table. ScanEvents then finds whether active alarms and errors
 * occur at all, and that Presence drives PlanSeries, FillCharts and MakeTitles. CalcErrorRange,
 * the hover functions and the axis labels then work on FillCharts' output. Times move between
 * layers as day numbers counted from kDayZero, with the time of day as the fraction. Which slots
 * count as active comes from the settings object defined below, which every step reads.
 */
#include "event_chart_logic.h"

#include "DataFunc.h"
#include "date_formats.h"
#include "pascal_format.h"
#include "res_strings.h"
#include "sql_query.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <stdexcept>

// The single settings object shared by the event windows and by every function here that takes
// settings.
TAncestorEventSettings AncestorEventFrm;

namespace event_chart {

namespace {

const QDate kDayZero(1899, 12, 30);
// Converts between milliseconds and the fractional part of a day number.
constexpr double kMsecsPerDay = 86400000.0;

// The tables an event window may read; the settings name one of them.
constexpr const char* kEventTables[] = {"Event_QV4830_Struct"};

// Matches after trimming and ignoring case, and returns the table's own spelling: "
// event_qv4830_struct " gives "Event_QV4830_Struct". Anything else gives an empty string, so only
// listed names ever reach the SQL text.
QString KnownTable(const QString& name)
{
    for (const char* t : kEventTables)
        if (name.trimmed().compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return QLatin1String(t);
    return {};
}

QString R(int id)
{
    return qv::ResString(id);
}

// "###0.###" and "###.####": fixed decimals without trailing zeros.
QString TrimmedFixed(double value, int decimals)
{
    // Trims only when there is a decimal point. 1.2500 becomes "1.25" and 3.000 becomes "3", while
    // an integer string such as "100" keeps its zeros.
    QString s = QString::number(value, 'f', decimals);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    // A small negative value rounds to "-0.000" and trims to "-0", which is shown as "0".
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

} // namespace

const std::array<SlotDef, kEventSlotCount>& Slots()
{
    // The position of each entry is its EventSlot value. RunEventQuery fills row.values by
    // position and the rest of the code indexes by slot, so the order must match the enum. The
    // flag is true for exactly the eleven slots in kAlarmOrder, the ones that carry a bar colour.
    // The last field picks the error series a slot feeds.
    static const std::array<SlotDef, kEventSlotCount> table = {{
        {"Rm_mf_alm_event", true, QColor(255, 200, 200), Series_BT},
        {"E_bit_event", false, QColor(), Series_EBIT},
        {"Frame_LS_event", true, QColor(128, 0, 128), Series_BT},
        {"pattern_loss_event", true, QColor(255, 255, 0), Series_BT},
        {"Fas_event", false, QColor(), Series_FAS},
        {"signal_loss_event", true, QColor(255, 0, 0), Series_BT},
        {"clock_slip_event", true, QColor(255, 100, 255), Series_BT},
        {"Clock_loss_event", true, QColor(0, 0, 255), Series_BT},
        {"Ais_event", true, QColor(0, 128, 0), Series_BT},
        {"Rm_alm_event", true, QColor(0, 0, 128), Series_BT},
        {"Cord_event", false, QColor(), Series_CORD},
        {"Octet_loss_event", true, QColor(255, 0, 255), Series_BT},
        {"Error_count_event", false, QColor(), Series_BT},
        {"Crc4_event", false, QColor(), Series_CRC4},
        {"Cas_mf_ls_event", true, QColor(175, 235, 175), Series_BT},
        {"Crc_mf_ls_event", true, QColor(0, 255, 0), Series_BT},
    }};
    return table;
}

// The order in which alarm slots are tested. Marker bars are also added in this order.
const std::array<EventSlot, 11> kAlarmOrder = {signal_loss_event, Ais_event,       pattern_loss_event,
                                               Rm_alm_event,      Frame_LS_event,  Cas_mf_ls_event,
                                               Rm_mf_alm_event,   Crc_mf_ls_event, clock_slip_event,
                                               Clock_loss_event,  Octet_loss_event};
// ScanEvents takes the first active non-zero slot in this order as the error value.
const std::array<EventSlot, 5> kErrorOrder = {Error_count_event, Fas_event, Cord_event, Crc4_event,
                                              E_bit_event};

const std::array<ErrorSeriesDef, kErrorSeriesCount>& ErrorSeriesDefs()
{
    // Indexed by series number. The captions are only marked for translation here and are
    // translated where they are shown.
    static const std::array<ErrorSeriesDef, kErrorSeriesCount> table = {{
        {QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "БИТ"), QColor(255, 0, 0), QColor(255, 0, 0)},
        {QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "FAS"), QColor(0, 128, 0), QColor(0, 128, 0)},
        {QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "КОД"), QColor(255, 255, 0), QColor(255, 255, 0)},
        {QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "CRC4"), QColor(0, 0, 255), QColor(0, 0, 255)},
        {QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "E-BIT"), QColor(0, 255, 64), QColor(0, 255, 0)},
    }};
    return table;
}

QueryResult RunEventQuery(qv::Database& db, const TAncestorEventSettings& settings, const QString& bianh)
{
    QueryResult result;
    const QString table = KnownTable(settings.EventTable);
    const QString mode = settings.EventMode.trimmed();
    const bool all = mode == QLatin1String("-1");
    // An unknown table or a mode other than "-1", "11" or "10" returns no rows and no error text.
    if (table.isEmpty() || (!all && mode != QLatin1String("11") && mode != QLatin1String("10")))
        return result;
    try {
        qv::SqlQuery q(db);
        if (all) {
            q.setSql(QStringLiteral("select * from ") + table + QStringLiteral(" where bianh=:bianh"));
        } else {
            q.setSql(QStringLiteral("select * from ") + table +
                     QStringLiteral(" where ((bianh=:bianh) and (Is_reslut_main=:Mode))"));
            q.bind(QStringLiteral("Mode"), mode);
        }
        q.bind(QStringLiteral("Bianh"), bianh.trimmed());
        q.open();
        // Rows whose start or stop text does not parse are skipped, not stored with a zero time. A
        // null column reads as 0.
        for (; !q.eof(); q.next()) {
            EventRow row;
            try {
                row.start = ToDays(TDataFunc::TextToDateTime(q.text(QStringLiteral("event_start_time"))));
                row.stop = ToDays(TDataFunc::TextToDateTime(q.text(QStringLiteral("event_stop_time"))));
            } catch (const std::invalid_argument&) {
                continue; // a row without usable times cannot be placed
            }
            for (size_t i = 0; i < Slots().size(); ++i) {
                const QString column = QLatin1String(Slots()[i].column);
                row.values[i] = q.isNull(column) ? 0 : q.toDouble(column);
            }
            result.rows.push_back(row);
        }
    } catch (const qv::DbError& e) {
        // A database error discards any rows already read, so callers get either the full result
        // or only the message.
        result.rows.clear();
        result.error = e.message();
    }
    return result;
}

Presence ScanEvents(const std::vector<EventRow>& rows, const TAncestorEventSettings& settings)
{
    Presence p;
    for (const EventRow& row : rows) {
        // Each flag is searched only until it is found. The loop stops early once both are found,
        // so later rows are never read.
        if (p.errorValue < 0) {
            for (EventSlot s : kErrorOrder) {
                if (settings.slot(s).Active && row.values[s] != 0) {
                    p.errorValue = std::int64_t(row.values[s]);
                    break;
                }
            }
        }
        if (p.alarmFlag < 0) {
            // An alarm counts only when its value is exactly 1 after truncation to an integer; 1.7
            // also counts, 2 does not.
            for (EventSlot s : kAlarmOrder)
                if (settings.slot(s).Active && std::int64_t(row.values[s]) == 1)
                    p.alarmFlag = 1;
        }
        if (p.alarms() && p.errors())
            break;
    }
    return p;
}

std::array<SeriesPlan, kErrorSeriesCount> PlanSeries(const Presence& presence,
                                                     const TAncestorEventSettings& settings)
{
    std::array<SeriesPlan, kErrorSeriesCount> plan{};
    for (EventSlot s : kErrorOrder) {
        SeriesPlan& p = plan[Slots()[s].series];
        // With no errors at all, every error series is only dropped from the legend and its
        // visibility is left alone.
        if (!presence.errors()) {
            p.setInLegend = true;
            p.inLegend = false;
            continue;
        }
        p.setVisible = true;
        p.visible = settings.slot(s).Active;
        // With only one error kind in the settings, the legend entries are left as they are.
        if (settings.ErrorKindCount > 1) {
            p.setInLegend = true;
            p.inLegend = settings.slot(s).Active;
        }
    }
    return plan;
}

ChartFill FillCharts(const std::vector<EventRow>& rows, const TAncestorEventSettings& settings,
                     const Presence& presence, double recordStart)
{
    ChartFill fill;
    auto gantt = [&](EventSlot s, double start, double end) {
        const TEvent& e = settings.slot(s);
        fill.warns.push_back({start, end, e.Row, Slots()[s].colour, e.Caption});
    };
    // A start marker gives every enabled alarm row its caption, even when the
    // alarm never occurred.
    if (presence.alarms() && recordStart >= 0) {
        for (EventSlot s : kAlarmOrder) {
            if (settings.slot(s).Active) {
                gantt(s, recordStart, recordStart);
                ++fill.markerCount;
            }
        }
    }
    for (const EventRow& row : rows) {
        if (presence.errors())
            for (EventSlot s : kErrorOrder)
                if (settings.slot(s).Active && row.values[s] != 0)
                    fill.errors[Slots()[s].series].push_back({row.start, row.values[s]});
        if (presence.alarms())
            for (EventSlot s : kAlarmOrder)
                if (settings.slot(s).Active && std::int64_t(row.values[s]) == 1)
                    gantt(s, row.start, row.stop);
    }
    return fill;
}

double CalcErrorRange(const std::array<std::vector<ErrorBar>, kErrorSeriesCount>& errors)
{
    double min = 0;
    for (const auto& bars : errors) {
        if (bars.empty())
            continue;
        const double first =
            std::min_element(bars.begin(), bars.end(), [](const ErrorBar& a, const ErrorBar& b) {
                return a.x < b.x;
            })->x;
        // Series whose smallest x is 0 are ignored. With smallest x of 44999 and 45000.5 the
        // result is 44999, and with no usable series it stays 0.
        if (first != 0 && (min == 0 || first < min))
            min = first;
    }
    return min;
}

Titles MakeTitles(const QString& model, const QString& function, const QString& bianh,
                  const Presence& presence)
{
    const QString word = R(65088);
    const QString number = QStringLiteral("[") + bianh + QStringLiteral("]");
    Titles t;
    t.caption = model + u' ' + function + u' ' + word + u' ' + number;
    t.warnTitle = R(65119) + u' ' + word + u' ' + number;
    t.errorTitle = R(65118) + u' ' + word + u' ' + number;
    // Each notice names its own chart's kind.
    if (!presence.alarms())
        t.lblAlarm = R(65125);
    if (!presence.errors())
        t.lblError = R(65124);
    return t;
}

double ToDays(const QDateTime& dt)
{
    // Day 2 after kDayZero at 12:00 gives 2.5.
    return double(kDayZero.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / kMsecsPerDay;
}

QDateTime FromDays(double days)
{
    double day = std::floor(days);
    // Rounding can reach a full day, for example a fraction of 0.999999999999, which then rolls to
    // midnight of the next day. A negative value such as -0.25 floors to day -1 at 18:00.
    std::int64_t ms = std::llround((days - day) * kMsecsPerDay);
    if (ms >= std::int64_t(kMsecsPerDay)) {
        day += 1;
        ms = 0;
    }
    return QDateTime(kDayZero.addDays(std::int64_t(day)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QString DateTimeText(double days)
{
    return DateTimeToStr(FromDays(days));
}

QString FourDecimals(double value)
{
    return TrimmedFixed(value, 4);
}

QString BottomAxisLabel(const QString& text, QColor& colour)
{
    if (text.isEmpty())
        return text;
    bool ok = false;
    double v = text.trimmed().toDouble(&ok);
    // Text that does not parse, or that lies beyond ±2.9e6 days, is labelled as day 0.
    if (!ok || !std::isfinite(v) || std::abs(v) > 2.9e6) // beyond the calendar
        v = 0;
    const QDateTime dt = FromDays(v);
    if (v != std::floor(v)) {
        const QString time = FormatDateTime(FormatSettings.LongTimeFormat, dt);
        // A fractional day whose formatted time is not "00:00:00" gets its time in blue. Whole
        // days, and fractions that format as midnight, get the short date in green.
        if (time != QLatin1String("00:00:00")) {
            colour = QColor(Qt::blue);
            return time;
        }
    }
    colour = QColor(0, 128, 0);
    return FormatDateTime(FormatSettings.ShortDateFormat, dt);
}

QString ErrorAxisLabel(double value)
{
    // Values from 0.1 up use one-decimal scientific notation. Smaller and negative values use up
    // to three trimmed decimals: 0.05 becomes "0.05".
    if (value >= 0.1)
        return PascalFormat(QStringLiteral("%10.1e"), {value});
    return TrimmedFixed(value, 3);
}

QColor IdleShapeColour()
{
    return QColor(180, 180, 180); // the system's active-border grey
}

void WarnHover(WarnReadout& r, const GanttBar* bar, double recordStart, int barCount, int markerCount)
{
    if (!bar) {
        r.end.clear();
        r.shape = IdleShapeColour();
        // With only marker bars drawn, the start text stays when the mouse leaves a bar. It is
        // cleared only when real bars exist.
        if (barCount > markerCount)
            r.start.clear();
        return;
    }
    // A bar ending at recordStart is read as a start marker and shows the record start instead of
    // a period.
    if (bar->end == recordStart) {
        r.start = R(65091) + R(65089) + DateTimeText(bar->end);
        r.end = R(65092);
    } else {
        r.start = R(65089) + DateTimeText(bar->start);
        r.end = R(65090) + DateTimeText(bar->end);
    }
    r.shape = bar->colour;
}

void ErrorHover(ErrorReadout& r, const std::vector<ErrorHit>& hits, double errorMin)
{
    // Each hit overwrites the previous one, so the last hit is what is shown.
    for (const ErrorHit& h : hits) {
        r.height = R(65116) + QString::number(h.bar.height, 'g', 15);
        r.time = R(65117) + DateTimeText(h.bar.x);
        r.shape = h.colour;
    }
    // With errorMin of 0, the height is hidden and the time is still shown.
    if (errorMin == 0)
        r.height.clear();
    if (hits.empty()) {
        r.height.clear();
        r.time.clear();
        r.shape = IdleShapeColour();
    }
}

ExportFormat ExportFormatOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // The extension after the last dot, with any case: "a.tar.Emf" gives Metafile, and a name
    // without a dot gives None.
    const QString ext = dot < 0 ? QString() : name.mid(dot + 1).toUpper();
    if (ext == QLatin1String("BMP"))
        return ExportFormat::Bitmap;
    if (ext == QLatin1String("EMF"))
        return ExportFormat::Metafile;
    return ExportFormat::None;
}

QString ProposedExportName(const QString& title)
{
    QString name = title.trimmed();
    static const QString kNotInNames = QStringLiteral("/\\:*?\"<>|");
    // Removes characters that file names cannot hold, plus control characters. "Model: A/B"
    // becomes "Model AB".
    name.removeIf([](QChar c) { return kNotInNames.contains(c) || c.unicode() < 32; });
    return name.trimmed();
}

} // namespace event_chart
