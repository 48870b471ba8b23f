/*
 * Turns a test engine into name/value rows for the settings list. Each function type has a
 * constant table of Row entries; each entry's value member is a captureless lambda that calls the
 * engine's getters. SettingsListRows picks the table by function type and checks the engine's kind
 * with dynamic_cast. addRows then evaluates every entry in table order. The datacom, converter and
 * drop/insert types also append a sub-table, chosen by a value read from the engine. Nothing is
 * cached: each value is read while its row is built.
 */
#include "view_set_rows.h"

#include "global_functions.h"
#include "setting_texts.h"
#include "string_table.h"
#include "view_set_engines.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <span>

using namespace viewset;

namespace {

// One row: the setting's name (a literal put before a string-table text) and
// the value read from the engine E.
template <class E> struct Row {
    // Put before the string-table name as UTF-8 text. Only the drop/insert E1 transmit-clock row
    // has a non-empty prefix.
    const char* prefix;
    // String-table id of the name, loaded again each time the row is built.
    int nameId;
    // A plain function pointer, so the tables can be constexpr; the captureless lambdas in them
    // convert to it.
    QString (*value)(E&);
};

// Appends one SettingLine per entry, in table order; an empty span adds nothing. The callers name
// E explicitly, because E cannot be deduced when an array is converted to a span.
template <class E> void addRows(QList<SettingLine>& out, std::span<const Row<E>> rows, E& engine)
{
    for (const Row<E>& r : rows)
        out.append({QString::fromUtf8(r.prefix) + LoadStringById(r.nameId), r.value(engine)});
}

// Gives the value for rows whose value is a fixed string-table text rather than a reading from the
// engine.
QString fixedId(int id)
{
    return LoadStringById(id);
}

// A double written as "%.<decimals>f" writes it: rounded on its exact binary
// value (a tie goes to the even digit) and with "." in every locale.
QString fixedText(double v, int decimals)
{
    // The largest double has 309 integer digits, so 400 chars leave room for the sign, the point
    // and the one or two decimals used here.
    char text[400]; // the widest double with a few decimals
    // Fixed notation, not scientific, for every magnitude. 0.15 is stored just below 0.15, so with
    // one decimal it gives "0.1".
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
    // If to_chars reports an error, the value text is empty rather than partial.
    return end.ec == std::errc() ? QString::fromLatin1(text, end.ptr - text) : QString();
}

// A double written with "%d": the fraction dropped, kept within int.
int truncatedInt(double v)
{
    // NaN has no int value, so it is shown as 0.
    if (std::isnan(v))
        return 0;
    // The values are clamped before the cast, because the cast is undefined outside the int range.
    // The bounds are compared as doubles, and int's limits convert to double exactly.
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // The cast truncates toward zero: 1234.9 gives 1234, and -0.7 gives 0.
    return static_cast<int>(v);
}

// Patterns 2^9-1, 1111, 0000 and 1010 are never inverted by the termination test.
bool terminalPatternUninverted(std::uint8_t pattern)
{
    // Inclusive range: codes 3 and 8 fall outside it, so those patterns use the engine's polarity.
    return pattern >= 4 && pattern <= 7;
}

// Function type 0, termination.
using Term = TerminalSettings;
constexpr Row<Term> kTerminalRows[] = {
    {"", 174, [](Term& e) { return LineInterfaceText(e.GetLineInterface1()); }},
    {"", 412, [](Term& e) { return LineCodeText(e.GetHDB3AIM()); }},
    {"", 413, [](Term& e) { return FrameTypeText(e.GetFrameType()); }},
    {"", 187,
     [](Term& e) {
         // Polarity is read before the pattern, even when the pattern then leaves the polarity
         // unused. This keeps the getter calls in row order.
         const std::uint8_t polarity = e.GetPolarity();
         return terminalPatternUninverted(e.GetPattern()) ? fixedId(194) : InversionText(polarity);
     }},
    {"", 190, [](Term& e) { return E1PatternText(e.GetPattern(), e.GetPattern16bit()); }},
    {"", 379, [](Term& e) { return TxClockText(e.GetTxClkType(), e.GetTxClkDif(), e.GetTxExternClk()); }},
    {"", 372, [](Term& e) { return ByteToBitString(e.GetTxIdleWord()); }},
    {"", 189, [](Term& e) { return EventPeriodText(e.GetEventPeriod()); }},
    {"", 414, [](Term& e) { return ErrorTypeText(e.GetErrorType()); }},
    {"", 415, [](Term& e) { return ErrorModeText(e.GetErrorMode(), e.GetErrorRatio()); }},
};

// Function types 1 and 2, monitoring and through (channel 1).
using Line = E1LineSettings;
// The event-period value is always built from code 0, never read from the engine.
constexpr Row<Line> kMonitoringRows[] = {
    {"", 174, [](Line& e) { return LineInterfaceText(e.GetLineInterface1()); }},
    {"", 412, [](Line& e) { return LineCodeText(e.GetHDB3AIM()); }},
    {"", 413, [](Line& e) { return FrameTypeText(e.GetFrameType()); }},
    {"", 189, [](Line&) { return EventPeriodText(0); }},
};

// Function types 3 and 4, delay and APS: the pattern is fixed.
constexpr Row<Line> kDelayRows[] = {
    {"", 174, [](Line& e) { return LineInterfaceText(e.GetLineInterface1()); }},
    {"", 412, [](Line& e) { return LineCodeText(e.GetHDB3AIM()); }},
    {"", 413, [](Line& e) { return FrameTypeText(e.GetFrameType()); }},
    {"", 190, [](Line&) { return QStringLiteral("2^15-1"); }},
    {"", 187, [](Line&) { return fixedId(183); }},
    {"", 371, [](Line&) { return fixedId(370); }},
};

// Function type 15, listen and speak.
constexpr Row<Line> kListenSpeakRows[] = {
    {"", 174, [](Line& e) { return LineInterfaceText(e.GetLineInterface1()); }},
    {"", 412, [](Line& e) { return LineCodeText(e.GetHDB3AIM()); }},
    {"", 413, [](Line& e) { return FrameTypeText(e.GetFrameType()); }},
};

// Function type 5, VF channels.
using Pcm = PcmSettings;
// The frequency is widened to unsigned to match %u, so 1020 gives "1020 Hz". The level uses
// fixedText, so -13.04 gives "-13.0 dBm" in any locale. The frame-word and TS16 rows share
// WordModeText.
constexpr Row<Pcm> kPcmRows[] = {
    {"", 174, [](Pcm& e) { return LineInterfaceText(e.GetLineInterface1()); }},
    {"", 412, [](Pcm& e) { return LineCodeText(e.GetHDB3AIM()); }},
    {"", 413, [](Pcm& e) { return FrameTypeText(e.GetFrameType()); }},
    {"", 379, [](Pcm& e) { return TxClockText(e.GetTxClkType(), e.GetTxClkDif(), e.GetTxExternClk()); }},
    {"", 372, [](Pcm& e) { return ByteToBitString(e.GetTxIdleWord()); }},
    {"", 396, [](Pcm& e) { return QString::asprintf("%u Hz", unsigned{e.GetTxSignalFreq()}); }},
    {"", 397, [](Pcm& e) { return fixedText(e.GetTxSignalLevel(), 1) + QStringLiteral(" dBm"); }},
    {"", 398, [](Pcm& e) { return AlarmTypeText(e.GetAlarmType()); }},
    {"", 399, [](Pcm& e) { return WordModeText(e.GetFrameWordMode()); }},
    {"", 400, [](Pcm& e) { return WordModeText(e.GetTs16Mode()); }},
    {"", 189, [](Pcm&) { return fixedId(184); }},
    {"", 414, [](Pcm& e) { return ErrorTypeText(e.GetErrorType()); }},
    {"", 415, [](Pcm& e) { return ErrorModeText(e.GetErrorMode(), e.GetErrorRatio()); }},
};

// Function type 6, pulse mask.
constexpr Row<PulseSettings> kPulseRows[] = {
    {"", 174,
     [](PulseSettings& e) { return PulseInterfaceText(e.GetLineInterface1(), e.GetLineInterface2()); }},
    {"", 411, [](PulseSettings& e) { return PulsePolarityText(e.GetPolarity()); }},
};

// Function type 8, level.
constexpr Row<LevelSettings> kLevelRows[] = {
    {"", 174,
     [](LevelSettings& e) { return PulseInterfaceText(e.GetLineInterface1(), e.GetLineInterface2()); }},
};

// Function type 7, jitter.
using Jit = JitterSettings;
// The hit threshold is held in tenths of a unit interval: 15 is shown as "1.5 UI".
constexpr Row<Jit> kJitterRows[] = {
    {"", 174, [](Jit& e) { return LineInterfaceText(e.GetLineInterface1()); }},
    {"", 412, [](Jit& e) { return LineCodeText(e.GetHDB3AIM()); }},
    {"", 413, [](Jit& e) { return FrameTypeText(e.GetFrameType()); }},
    {"", 187, [](Jit& e) { return InversionText(e.GetPolarity()); }},
    {"", 190, [](Jit& e) { return E1PatternText(e.GetPattern(), e.GetPattern16bit()); }},
    {"", 379, [](Jit& e) { return ClockSourceText(e.GetTxClkType()); }},
    {"", 416, [](Jit& e) { return fixedText(e.GetHitThreshold() / 10.0, 1) + QStringLiteral(" UI"); }},
    {"", 604,
     [](Jit& e) {
         // If GetGenerator returns null, the amplitude row still appears, with an empty value.
         const JitterGeneratorSettings* g = e.GetGenerator();
         return g ? fixedText(g->GetAmplitude(), 2) + QStringLiteral(" UI") : QString();
     }},
    {"", 605,
     [](Jit& e) {
         const JitterGeneratorSettings* g = e.GetGenerator();
         // The frequency is truncated, not rounded: 999.9 is shown as 999.
         return g ? QString::asprintf("%d HZ", truncatedInt(g->GetFrequency())) : QString();
     }},
};

// Function type 10, G.703 co-directional.
using G703 = G703Settings;
// Unlike the E1 tables, this one has no line-interface or frame-type rows. The clock row reads
// GetTxClock.
constexpr Row<G703> kG703Rows[] = {
    {"", 187, [](G703& e) { return InversionText(e.GetPolarity()); }},
    {"", 190, [](G703& e) { return E1PatternText(e.GetPattern(), e.GetPattern16bit()); }},
    {"", 379, [](G703& e) { return ClockSourceText(e.GetTxClock()); }},
    {"", 373, [](G703& e) { return OnOffText(e.GetOctet()); }},
    {"", 456, [](G703& e) { return ErrorModeText(e.GetErrorMode(), e.GetErrorRatio()); }},
};

// Function type 12, interface converter, with the slot counts read once
// before its rows (directions 0 and 1 only).
struct Converter {
    // Held by reference only while addConverter runs.
    DataConverterSettings& e;
    // Both counts stay 0 unless GetSlotCounts fills them, which happens for directions 0 and 1.
    // Only direction 0's table reads countA, and only direction 1's reads countB.
    int countA = 0;
    int countB = 0;
};

QString slotsText(int count)
{
    // The count is printed as it is: 3 gives "3*64kb/s".
    return QString::asprintf("%d*64kb/s", count);
}

// These rows come first for every direction, before that direction's own table. None of them reads
// the slot counts.
constexpr Row<Converter> kConverterRows[] = {
    {"", 187, [](Converter& c) { return InversionText(c.e.GetPolarity()); }},
    {"", 190, [](Converter& c) { return DataPatternText(c.e.GetPattern(), c.e.GetPattern16bit()); }},
    {"", 189, [](Converter&) { return fixedId(184); }},
    {"", 456, [](Converter& c) { return ErrorModeText(c.e.GetErrorMode(), c.e.GetErrorRatio()); }},
};

// Direction 0: E1 in, datacom out.
constexpr Row<Converter> kConverterE1ToData[] = {
    {"", 174, [](Converter& c) { return LineInterfaceText(c.e.GetLineInterface1()); }},
    {"", 412, [](Converter& c) { return LineCodeText(c.e.GetHDB3AIM()); }},
    {"", 413, [](Converter& c) { return FrameTypeText(c.e.GetFrameType()); }},
    {"", 457, [](Converter& c) { return DteDceText(c.e.GetDTEDCEMode()); }},
    {"", 379, [](Converter&) { return fixedId(324); }},
    {"", 462,
     [](Converter& c) { return c.e.GetFrameType() == 0 ? QStringLiteral("2048kb/s") : slotsText(c.countA); }},
    {"", 326, [](Converter& c) { return ClockSourceText(c.e.GetRxClkMode()); }},
    {"", 460, [](Converter& c) { return ClockEdgeText(c.e.GetRxClkEdge()); }},
    {"", 464, [](Converter&) { return QStringLiteral("1000"); }},
};

// Direction 1: datacom in, E1 out.
constexpr Row<Converter> kConverterDataToE1[] = {
    {"", 458, [](Converter& c) { return DteDceText(c.e.GetDTEDCEMode()); }},
    {"", 323, [](Converter& c) { return ClockSourceText(c.e.GetTxClkMode()); }},
    {"", 459, [](Converter& c) { return ClockEdgeText(c.e.GetTxClkEdge()); }},
    {"", 462, [](Converter& c) { return slotsText(c.e.GetSpeedN()); }},
    {"", 461, [](Converter& c) { return QString::asprintf("%dkb/s", c.e.GetSpeedN() * 64); }},
    {"", 375, [](Converter& c) { return LineInterfaceText(c.e.GetLineInterface1()); }},
    {"", 376, [](Converter& c) { return LineCodeText(c.e.GetHDB3AIM()); }},
    {"", 463,
     [](Converter& c) {
         // Unframed with N = 32 fills the whole line (32 × 64 = 2048 kbit/s), so the rate is shown
         // instead of a slot count. Any other case shows countB, for example "5*64kb/s".
         const bool wholeLine = c.e.GetFrameType() == 0 && c.e.GetSpeedN() == 32;
         return wholeLine ? QStringLiteral("2048kb/s") : slotsText(c.countB);
     }},
};

// Direction 2: E1 in, G.703 out.
constexpr Row<Converter> kConverterE1ToG703[] = {
    {"", 375, [](Converter& c) { return LineInterfaceText(c.e.GetLineInterface1()); }},
    {"", 376, [](Converter& c) { return LineCodeText(c.e.GetHDB3AIM()); }},
    {"", 463, [](Converter&) { return QStringLiteral("01*64kb/s"); }},
    {"", 379, [](Converter&) { return fixedId(324); }},
    {"", 373, [](Converter& c) { return OnOffText(c.e.GetOctet()); }},
    {"", 464, [](Converter&) { return QStringLiteral("1000"); }},
};

// Direction 3: G.703 in, E1 out.
constexpr Row<Converter> kConverterG703ToE1[] = {
    {"", 374, [](Converter&) { return QStringLiteral("64kb/s"); }},
    {"", 379, [](Converter&) { return fixedId(324); }},
    {"", 373, [](Converter& c) { return OnOffText(c.e.GetOctet()); }},
    {"", 375, [](Converter& c) { return LineInterfaceText(c.e.GetLineInterface1()); }},
    {"", 376, [](Converter& c) { return LineCodeText(c.e.GetHDB3AIM()); }},
    {"", 377, [](Converter&) { return QStringLiteral("01*64kb/s"); }},
    {"", 378, [](Converter&) { return QStringLiteral("2048"); }},
};

// Function type 13, drop and insert.
using DI = DropInsertSettings;
// These rows are shown in every mode; the rows after them depend on the mode and the tributary
// kind.
constexpr Row<DI> kDropInsertRows[] = {
    {"", 174, [](DI& e) { return LineInterfaceText(e.GetLineInterface1()); }},
    {"", 412, [](DI& e) { return LineCodeText(e.GetHDB3AIM()); }},
    {"", 465, [](DI& e) { return DataInterfaceText(e.GetTxRxType()); }},
    {"", 413, [](DI& e) { return FrameTypeText(e.GetFrameType()); }},
};

// Its name is "E1" followed by the clock-source name. The other drop/insert rows have no prefix.
constexpr Row<DI> kE1TxClock = {"E1", 379, [](DI& e) { return ClockSourceText(e.GetE1TxClk()); }};
// These single rows are reused by the per-mode tables below. Each table is initialised with its
// own copies of them.
constexpr Row<DI> kTributaryOctet = {"", 373, [](DI& e) { return OnOffText(e.GetOctet()); }};
constexpr Row<DI> kTributaryOutEdge = {"", 459, [](DI& e) { return ClockEdgeText(e.GetTxClkOutEdge()); }};
constexpr Row<DI> kTributaryRxClock = {"", 544, [](DI& e) { return ClockSourceText(e.GetDataRxClkMode()); }};
constexpr Row<DI> kTributaryRxEdge = {"", 460, [](DI& e) { return ClockEdgeText(e.GetRxClkEdge()); }};

// Insert and drop-and-insert with a G.703 tributary list the same two rows.
constexpr Row<DI> kInsertG703[] = {kE1TxClock, kTributaryOctet};
constexpr Row<DI> kInsertData[] = {kE1TxClock, kTributaryRxClock, kTributaryRxEdge};
constexpr Row<DI> kDropG703[] = {kTributaryOctet};
constexpr Row<DI> kDropData[] = {kTributaryOutEdge};
constexpr Row<DI> kDropInsertG703[] = {kE1TxClock, kTributaryOctet};
constexpr Row<DI> kDropInsertData[] = {kE1TxClock, kTributaryOutEdge, kTributaryRxClock, kTributaryRxEdge};

// By mode (0 insert, 1 drop, 2 both).
constexpr std::span<const Row<DI>> kDropInsertByModeG703[] = {kInsertG703, kDropG703, kDropInsertG703};
// Both by-mode tables hold three spans in the same mode order, so one index serves either table.
constexpr std::span<const Row<DI>> kDropInsertByModeData[] = {kInsertData, kDropData, kDropInsertData};

// The GetTxRxType code of a G.703 tributary. Any other code takes the datacom tables.
constexpr std::uint8_t kG703Tributary = 9;

// Function type 9, datacom.
using Dc = DatacomSettings;
// The common datacom rows. kDatacomSync or kDatacomAsync follows them, by the
// synchronous/asynchronous mode.
constexpr Row<Dc> kDatacomRows[] = {
    {"", 174, [](Dc& e) { return DataInterfaceText(e.GetLineInterface()); }},
    {"", 557, [](Dc& e) { return DteDceText(e.GetDTEDCEMode()); }},
    {"", 175, [](Dc& e) { return SyncAsyncText(e.GetSyncAsyncMode()); }},
    {"", 187, [](Dc& e) { return InversionText(e.GetPolarity()); }},
    {"", 190, [](Dc& e) { return DataPatternText(e.GetPattern(), e.GetPattern16bit()); }},
    {"", 456, [](Dc& e) { return ErrorModeText(e.GetErrorMode(), e.GetErrorRatio()); }},
};

// Each clock row joins the clock mode and its edge in one text. The rate row also passes N, for
// the N x 64 kbit/s rate code.
constexpr Row<Dc> kDatacomSync[] = {
    {"", 323, [](Dc& e) { return ClockModeEdgeText(e.GetTxClkMode(), e.GetTxClkEdge()); }},
    {"", 326, [](Dc& e) { return ClockModeEdgeText(e.GetRxClkMode(), e.GetRxClkEdge()); }},
    {"", 200, [](Dc& e) { return ClockEdgeText(e.GetTxClkOutEdge()); }},
    {"", 201, [](Dc& e) { return SyncRateText(e.GetSyncTxRate(), e.GetSpeedN()); }},
};

// The row named 466 always shows "1"; it is not read from the engine.
constexpr Row<Dc> kDatacomAsync[] = {
    {"", 203, [](Dc& e) { return CharLengthText(e.GetDataLen()); }},
    {"", 466, [](Dc&) { return QStringLiteral("1"); }},
    {"", 202, [](Dc& e) { return StopBitsText(e.GetStopBit()); }},
    {"", 204, [](Dc& e) { return ParityText(e.GetParity()); }},
    {"", 206, [](Dc& e) { return AsyncRateText(e.GetTxRate()); }},
};

// Adds the rows of table when engine is of kind E.
template <class E, std::size_t N>
void addIf(QList<SettingLine>& out, const Row<E> (&table)[N], SettingsEngine* engine)
{
    // dynamic_cast gives null for a null engine or one of another kind, and then nothing is added.
    if (auto* e = dynamic_cast<E*>(engine))
        addRows<E>(out, table, *e);
}

void addConverter(QList<SettingLine>& out, DataConverterSettings& engine)
{
    // Both counts start at 0.
    Converter c{engine};
    // The common rows go first; they never read the counts, so they do not wait for GetSlotCounts.
    addRows<Converter>(out, kConverterRows, c);
    // The direction is read after the common rows, so its getter follows theirs in call order.
    const std::uint8_t direction = engine.GetDirection();
    // Asking for the counts can select timeslot 1: only where they are shown.
    if (direction == 0 || direction == 1)
        engine.GetSlotCounts(c.countA, c.countB);
    switch (direction) {
    case 0:
        return addRows<Converter>(out, kConverterE1ToData, c);
    case 1:
        return addRows<Converter>(out, kConverterDataToE1, c);
    case 2:
        return addRows<Converter>(out, kConverterE1ToG703, c);
    case 3:
        return addRows<Converter>(out, kConverterG703ToE1, c);
    // A direction above 3 keeps only the common rows.
    default:
        return;
    }
}

void addDropInsert(QList<SettingLine>& out, DropInsertSettings& engine)
{
    addRows<DI>(out, kDropInsertRows, engine);
    // The mode is read after the common rows, including the frame-type row.
    const std::uint8_t mode = engine.GetMode();
    // The mode is checked against the three-entry table before it is used as an index. A mode of 3
    // or more keeps only the common rows.
    if (mode >= std::size(kDropInsertByModeG703))
        return;
    // The tributary type is read here a second time; the common rows already read it once.
    const bool g703 = engine.GetTxRxType() == kG703Tributary;
    // For example, mode 2 with tributary 9 adds the E1 clock and octet rows, and mode 1 with a
    // datacom tributary adds the output-edge row.
    addRows<DI>(out, (g703 ? kDropInsertByModeG703 : kDropInsertByModeData)[mode], engine);
}

void addDatacom(QList<SettingLine>& out, DatacomSettings& engine)
{
    addRows<Dc>(out, kDatacomRows, engine);
    // The mode is read a second time, after its row in kDatacomRows. A value other than 0 or 1
    // keeps only the common rows.
    switch (engine.GetSyncAsyncMode()) {
    case 0:
        return addRows<Dc>(out, kDatacomSync, engine);
    case 1:
        return addRows<Dc>(out, kDatacomAsync, engine);
    default:
        return;
    }
}

} // namespace

QList<SettingLine> SettingsListRows(SettingsEngine* engine, int functionType)
{
    QList<SettingLine> rows;
    // Types that share an engine interface share a table: 1 and 2 use the monitoring rows, and 3
    // and 4 the delay rows.
    switch (functionType) {
    case 0:
        addIf(rows, kTerminalRows, engine);
        break;
    case 1:
    case 2:
        addIf(rows, kMonitoringRows, engine);
        break;
    case 3:
    case 4:
        addIf(rows, kDelayRows, engine);
        break;
    case 5:
        addIf(rows, kPcmRows, engine);
        break;
    case 6:
        addIf(rows, kPulseRows, engine);
        break;
    case 7:
        addIf(rows, kJitterRows, engine);
        break;
    case 8:
        addIf(rows, kLevelRows, engine);
        break;
    case 9:
        // Datacom, converter and drop/insert do their own cast, because they choose a sub-table
        // from the engine after their common rows.
        if (auto* e = dynamic_cast<DatacomSettings*>(engine))
            addDatacom(rows, *e);
        break;
    case 10:
        addIf(rows, kG703Rows, engine);
        break;
    case 12:
        if (auto* e = dynamic_cast<DataConverterSettings*>(engine))
            addConverter(rows, *e);
        break;
    case 13:
        if (auto* e = dynamic_cast<DropInsertSettings*>(engine))
            addDropInsert(rows, *e);
        break;
    case 15:
        addIf(rows, kListenSpeakRows, engine);
        break;
    // Types 11, 14, above 15 and negative values have no table and give an empty list.
    default:
        break;
    }
    return rows;
}
