/*
 * Chooses, for the record the browser has selected, which event kinds the timeline shows and in
 * which chart row. The globals TSetInfo and TPublicInfo decide. The measurement function picks a
 * table, the frame type (and, for the converter, the interface conversion) picks its line, and
 * When conditions drop single rows. place writes each kept row into its settings slot with a row
 * number, the stored event name and a translated caption, and then the kind counts are set. The
 * Configure functions clear every slot before filling any.
 */
#include "event_rows.h"

#include "PageFunc.h"
#include "model_families.h"
#include "u_display_records.h"

#include <QCoreApplication>

#include <array>
#include <span>

namespace {

// Captions of the slots, in slot order.
constexpr std::array<const char*, kEventSlotCount> kCaptions{
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Удаленная MF ошибка"),
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "E-BIT"),
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Потеря кадров"),
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Потеря последовательности"),
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "FAS"),
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Потеря сигнала"),
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Проскальзывание часов"),
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Сбой синхронизации"),
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "AIS"),
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Удаленная ошибка"),
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "КОД"),
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Потеря октета времени"),
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "БИТ"),
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "CRC4"),
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Потеря CAS MF"),
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Ошибка CRC MF"),
};

// When a row is drawn; rows that are left out move the later ones up.
enum class When {
    // holds tests each condition against TSetInfo: the PcAtMost values compare pattern_code, B8Is1
    // tests byte_8t_code, and the SaIs0 values test sync_async_mode_code.
    Always,
    PcAtMost4,
    PcAtMost3,
    Ft0PcBelow4,
    B8Is1,
    SaIs0,
    SaIs0PcAtMost4,
};

// One entry of a table: the slot it fills, the event name stored for it, and the condition under
// which it is drawn.
struct Row {
    EventSlot slot;
    const char* name; // stored event names keep their trailing blanks
    When when = When::Always;
};

// The alarm rows and the error rows of one case; place numbers each span separately, starting from
// 0.
struct Rows {
    std::span<const Row> alarms;
    std::span<const Row> errors;
};

// The event names. TX/RX records and the others differ in which of the
// remote-alarm and CRC multiframe names carry a trailing blank.
constexpr Row SL{signal_loss_event, "signal_loss_event"};
constexpr Row AIS{Ais_event, "Ais_event"};
constexpr Row PL{pattern_loss_event, "pattern_loss_event"};
constexpr Row CS{clock_slip_event, "clock_slip_event"};
constexpr Row CL{Clock_loss_event, "Clock_loss_event"};
constexpr Row FL{Frame_LS_event, "Frame_LS_event"};
constexpr Row CAS{Cas_mf_ls_event, "Cas_mf_ls_event"};
constexpr Row OCT{Octet_loss_event, "Octet_loss_event "};
// The _T names are used only by the TX/RX tables; RA, RMF and CRCMF are used by every other E1
// table.
constexpr Row RA_T{Rm_alm_event, "Rm_alm_event"};
constexpr Row RMF_T{Rm_mf_alm_event, "Rm_mf_alm_event "};
constexpr Row CRCMF_T{Crc_mf_ls_event, "Crc_mf_ls_event"};
constexpr Row RA{Rm_alm_event, "Rm_alm_event "};
constexpr Row RMF{Rm_mf_alm_event, "Rm_mf_alm_event"};
constexpr Row CRCMF{Crc_mf_ls_event, "Crc_mf_ls_event "};
constexpr Row BIT{Error_count_event, "Error_count_event"};
constexpr Row FAS{Fas_event, "Fas_event "};
constexpr Row CODE{Cord_event, "Cord_event"};
constexpr Row CRC4{Crc4_event, "Crc4_event"};
constexpr Row EBIT{E_bit_event, "E_bit_event"};

// Returns a copy with a condition attached, so the same constant can be unconditional in one table
// and conditional in another.
constexpr Row when(Row row, When w)
{
    row.when = w;
    return row;
}

// Error rows of TX/RX and of the converter on an E1 line, by frame type.
constexpr Row kErrFt0[]{BIT, CODE};
constexpr Row kErrFt1[]{BIT, FAS, CODE};
constexpr Row kErrFt2[]{BIT, FAS, CODE, CRC4, EBIT};
constexpr Row kBitOnly[]{BIT};

// TX/RX (function 0), by frame type 0 to 4.
constexpr Row kTxAlm0[]{SL, AIS, PL, when(CS, When::PcAtMost4)};
// Types 1 and 2 add the remote alarm, remote multiframe, frame loss and CAS rows, and type 2 also
// adds CRC multiframe. Types 3 and 4 drop CAS and the remote multiframe, and only type 3 keeps CRC
// multiframe.
constexpr Row kTxAlm1[]{SL, AIS, PL, RA_T, RMF_T, FL, CAS};
constexpr Row kTxAlm2[]{SL, AIS, PL, RA_T, RMF_T, FL, CAS, CRCMF_T};
constexpr Row kTxAlm3[]{SL, AIS, PL, RA_T, FL, CRCMF_T};
constexpr Row kTxAlm4[]{SL, AIS, PL, RA_T, FL};
// Frame types 2 and 3 share the five-row error set; types 1 and 4 share the three-row set.
constexpr std::array<Rows, 5> kTxRx{{
    {kTxAlm0, kErrFt0},
    {kTxAlm1, kErrFt1},
    {kTxAlm2, kErrFt2},
    {kTxAlm3, kErrFt2},
    {kTxAlm4, kErrFt1},
}};

// Single-channel RX HI-Z and THROUGH (functions 1, 2), by frame type.
constexpr Row kMonAlm0[]{SL, AIS};
constexpr Row kMonAlm1[]{SL, AIS, RA, RMF, FL, CAS};
constexpr Row kMonAlm2[]{SL, AIS, RA, RMF, FL, CAS, CRCMF};
constexpr Row kMonAlm3[]{SL, AIS, RA, FL, CRCMF};
constexpr Row kMonAlm4[]{SL, AIS, RA, FL};
constexpr Row kMonErr0[]{CODE};
constexpr Row kMonErr1[]{FAS, CODE};
constexpr Row kMonErr2[]{FAS, CODE, CRC4, EBIT};
constexpr std::array<Rows, 5> kMonitor{{
    {kMonAlm0, kMonErr0},
    {kMonAlm1, kMonErr1},
    {kMonAlm2, kMonErr2},
    {kMonAlm3, kMonErr2},
    {kMonAlm4, kMonErr1},
}};

// One channel of a two-channel HI-Z or THROUGH record, by its frame type.
constexpr Row kChAlm1[]{SL, AIS, FL, CAS, RA, RMF};
constexpr Row kChAlm2[]{SL, AIS, FL, CAS, CRCMF, RA, RMF};
constexpr Row kChAlm3[]{SL, AIS, FL, CRCMF, RA};
constexpr Row kChAlm4[]{SL, AIS, FL, RA};
// Frame type 0 uses the single-channel rows; the other types put frame loss and CAS ahead of the
// remote alarms.
constexpr std::array<Rows, 5> kChannel{{
    {kMonAlm0, kMonErr0},
    {kChAlm1, kMonErr1},
    {kChAlm2, kMonErr2},
    {kChAlm3, kMonErr2},
    {kChAlm4, kMonErr1},
}};

// G.703 co-directional (function 10).
constexpr Row kG703Alm[]{SL, AIS, PL, when(CS, When::PcAtMost4), when(OCT, When::B8Is1)};
constexpr Rows kG703{kG703Alm, kBitOnly};

// DataCom (function 9).
constexpr Row kDataAlm[]{SL, PL, when(CL, When::SaIs0), when(CS, When::SaIs0PcAtMost4)};
constexpr Rows kDataCom{kDataAlm, kBitOnly};

// Protocol converter (function 12), by interface conversion and, on an E1
// line (1, 3), by frame type.
constexpr Row kConvAlm0[]{SL, CL, PL, when(CS, When::Ft0PcBelow4)};
constexpr Row kConvAlm2[]{SL, AIS, PL, when(CS, When::PcAtMost3), when(OCT, When::B8Is1)};
constexpr Row kConvE1Alm0[]{SL, AIS, PL, when(CS, When::PcAtMost3)};
constexpr Row kConvE1Alm1[]{SL, AIS, PL, RA, RMF, FL, CAS};
constexpr Row kConvE1Alm2[]{SL, AIS, PL, RA, RMF, FL, CAS, CRCMF};
constexpr Row kConvE1Alm3[]{SL, AIS, PL, RA, FL, CRCMF};
constexpr Row kConvE1Alm4[]{SL, AIS, PL, RA, FL};
constexpr std::array<Rows, 5> kConverterE1{{
    {kConvE1Alm0, kErrFt0},
    {kConvE1Alm1, kErrFt1},
    {kConvE1Alm2, kErrFt2},
    {kConvE1Alm3, kErrFt2},
    {kConvE1Alm4, kErrFt1},
}};

// A frameType of kAnyFrame matches every frame type.
constexpr int kAnyFrame = -1;

// The rows of a function, picked by the interface conversion (converter
// only) and the frame type; the first matching line holds.
struct FunctionRows {
    int function;
    int convert;   // -1: any
    int frameType; // -1: any
    Rows rows;
};

constexpr FunctionRows fr(int function, int convert, int frameType, Rows rows)
{
    return {function, convert, frameType, rows};
}

// The lines are searched in order, and the first line whose function, conversion and frame type
// all match is used. Converter conversions 0 and 2 ignore the frame type; conversions 1 and 3 pick
// by it. A record that matches no line, such as one with frame type 5, keeps the cleared slots and
// zero counts.
constexpr std::array kFunctionRows{
    fr(0, -1, 0, kTxRx[0]),          fr(0, -1, 1, kTxRx[1]),          fr(0, -1, 2, kTxRx[2]),
    fr(0, -1, 3, kTxRx[3]),          fr(0, -1, 4, kTxRx[4]),          fr(1, -1, 0, kMonitor[0]),
    fr(1, -1, 1, kMonitor[1]),       fr(1, -1, 2, kMonitor[2]),       fr(1, -1, 3, kMonitor[3]),
    fr(1, -1, 4, kMonitor[4]),       fr(2, -1, 0, kMonitor[0]),       fr(2, -1, 1, kMonitor[1]),
    fr(2, -1, 2, kMonitor[2]),       fr(2, -1, 3, kMonitor[3]),       fr(2, -1, 4, kMonitor[4]),
    fr(10, -1, kAnyFrame, kG703),    fr(9, -1, kAnyFrame, kDataCom),  fr(12, 0, kAnyFrame, {kConvAlm0, kBitOnly}),
    fr(12, 2, kAnyFrame, {kConvAlm2, kBitOnly}),
    fr(12, 1, 0, kConverterE1[0]),   fr(12, 1, 1, kConverterE1[1]),   fr(12, 1, 2, kConverterE1[2]),
    fr(12, 1, 3, kConverterE1[3]),   fr(12, 1, 4, kConverterE1[4]),   fr(12, 3, 0, kConverterE1[0]),
    fr(12, 3, 1, kConverterE1[1]),   fr(12, 3, 2, kConverterE1[2]),   fr(12, 3, 3, kConverterE1[3]),
    fr(12, 3, 4, kConverterE1[4]),
};

// Reads the current record from the global TSetInfo, so the same table yields different rows for
// different records. Example: with pattern_code 5, both PcAtMost4 and SaIs0PcAtMost4 fail.
bool holds(When w)
{
    const auto& s = TSetInfo;
    switch (w) {
    case When::Always:
        return true;
    case When::PcAtMost4:
        return s.pattern_code <= 4;
    case When::PcAtMost3:
        return s.pattern_code <= 3;
    case When::Ft0PcBelow4:
        return s.frame_type_code == 0 && s.pattern_code < 4;
    case When::B8Is1:
        return s.byte_8t_code == 1;
    case When::SaIs0:
        return s.sync_async_mode_code == 0;
    case When::SaIs0PcAtMost4:
        return s.sync_async_mode_code == 0 && s.pattern_code <= 4;
    }
    // Reached only for a value outside the enum; the row is then dropped.
    return false;
}

// Writes the rows that hold, numbered from 0 in table order; the count.
std::int32_t place(TAncestorEventSettings& settings, std::span<const Row> rows)
{
    std::int32_t next = 0;
    for (const Row& row : rows) {
        if (!holds(row.when))
            continue;
        TEvent& e = settings.slot(row.slot);
        e.Active = true;
        // Row numbers close up over dropped rows. Example: kTxAlm0 with pattern_code 5 gives SL 0,
        // AIS 1 and PL 2, with a count of 3. With pattern_code 4 the clock slip row becomes 3 and
        // the count 4.
        e.Row = next++;
        // The name keeps its trailing blank, because the stored event names carry one.
        e.FieldName = QString::fromLatin1(row.name);
        e.Caption = QCoreApplication::translate("TQuery_Master_Resultfrm", kCaptions[size_t(row.slot)]);
    }
    return next;
}

void apply(TAncestorEventSettings& settings, const Rows& rows)
{
    // Alarms and errors are numbered independently, each from 0.
    settings.SetAlarmKindCount(place(settings, rows.alarms));
    settings.SetErrorKindCount(place(settings, rows.errors));
}

// A function code is matched through the name TSpecialValue gives it. A code without a name never
// matches, even when function_type is empty too.
bool isFunction(int code)
{
    const QString name = TSpecialValue::E1FunctionName(code);
    return !name.isEmpty() && TSetInfo.function_type == name;
}

bool isE1Record()
{
    const TModelFamily* family = FamilyOf(TPublicInfo.machine_type);
    // A machine type with no known family is not treated as E1.
    return family && family->family == ModelFamily::E1;
}

bool isTwoChannelRecord()
{
    const TModelFamily* family = FamilyOf(TPublicInfo.machine_type);
    return family && family->family == ModelFamily::E1 && family->twoChannel;
}

} // namespace

namespace event_rows {

// Resets every slot to inactive with row -1, selects all rows with mode -1 and zeroes both counts;
// the table name is kept.
void ClearEventRows(TAncestorEventSettings& settings)
{
    for (TEvent& e : settings.Events)
        e = TEvent{};
    settings.SetEventMode(QStringLiteral("-1"));
    // A function without rows must not keep the previous record's counts.
    settings.SetErrorKindCount(0);
    settings.SetAlarmKindCount(0);
}

void ConfigureEventRows(TAncestorEventSettings& settings)
{
    ClearEventRows(settings);
    const auto& s = TSetInfo;
    for (const FunctionRows& line : kFunctionRows) {
        if (!isFunction(line.function))
            continue;
        if (line.convert != -1 && line.convert != s.interface_convert_type)
            continue;
        if (line.frameType != kAnyFrame && line.frameType != s.frame_type_code)
            continue;
        apply(settings, line.rows);
        return;
    }
}

// Channel 11 reads the main frame type and 10 the slave frame type. Any other channel string picks
// no rows but is still stored as the mode. Only functions 1 and 2 have channel rows.
void ConfigureChannelEventRows(TAncestorEventSettings& settings, const QString& channel)
{
    ClearEventRows(settings);
    int frameType = -1;
    if (channel == QLatin1String("11"))
        frameType = TSetInfo.frame_type_code;
    else if (channel == QLatin1String("10"))
        frameType = TSetInfo.frame_type_slave_code;
    settings.SetEventMode(channel);
    if (!isFunction(1) && !isFunction(2))
        return;
    // A frame type outside 0 to 4 leaves the slots cleared.
    if (frameType >= 0 && frameType < int(kChannel.size()))
        apply(settings, kChannel[size_t(frameType)]);
}

// The table name is stored trimmed; the rows are cleared and rebuilt only for an E1 record.
void LoadRecordEvents(TAncestorEventSettings& settings, const QString& table, const QString& /*bianh*/)
{
    settings.SetEventTable(table.trimmed());
    if (isE1Record())
        ConfigureEventRows(settings);
}

// Same as LoadRecordEvents for a single channel, but only a two-channel E1 record gets channel
// rows.
void LoadChannelEvents(TAncestorEventSettings& settings, const QString& table, const QString& /*bianh*/,
                       const QString& channel)
{
    settings.SetEventTable(table.trimmed());
    if (isTwoChannelRecord())
        ConfigureChannelEventRows(settings, channel);
}

} // namespace event_rows
