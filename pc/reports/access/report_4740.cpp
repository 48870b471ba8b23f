/*
 * Builds the QV4740-family line-test report on one sheet of the cell model. WriteBody writes a
 * body only for the three line-tester types: function code 0 gives the full report and 1 the short
 * one. The full report writes the settings page and then the results page. Both pages read one
 * LineRecord, which RecordOf builds either from the QV4740A's raw result block at fixed byte
 * offsets or from the older TStr_4740_result struct. All writers move the shared row_ and col_
 * cursor, so the order of the calls fixes the layout. The twin model (24) gets only the headers,
 * the closing merge and the sign-off block.
 */
#include "report_4740.h"

#include "U_ShowStatus.h"
#include "adsl_param.h"
#include "cell_model.h"
#include "byte_reader.h"
#include "pascal_format.h"
#include "res_strings.h"
#include "report_texts.h"
#include "u_display_records.h"

#include <QCoreApplication>

#include <array>
#include <cstdint>

namespace qv::reports {

namespace {

// The translation context under which the strings below are marked and later looked up; it must
// match the first argument of every QT_TRANSLATE_NOOP, or tr4740 finds no translation and returns
// the source text.
constexpr const char* k4740Context = "TReport4740";
constexpr const char* kStandard = QT_TRANSLATE_NOOP("TReport4740", "Стандарт линии:");
constexpr const char* kThresholds = QT_TRANSLATE_NOOP("TReport4740", "Информация о порогах:");
constexpr const char* k4740Rate = QT_TRANSLATE_NOOP("TReport4740", "Фактическая скорость");
constexpr const char* k4740MaxRate = QT_TRANSLATE_NOOP("TReport4740", "Макс.скорость");
constexpr const char* kSnr = QT_TRANSLATE_NOOP("TReport4740", "Запас по соотношению сигнал/шум");
constexpr const char* kAttn = QT_TRANSLATE_NOOP("TReport4740", "Затухание в линии:");
constexpr const char* kPower = QT_TRANSLATE_NOOP("TReport4740", "Мощность передатчика");
constexpr const char* kCapacity = QT_TRANSLATE_NOOP("TReport4740", "Емкость:");
constexpr const char* kLineAnalysis = QT_TRANSLATE_NOOP("TReport4740", "Анализ линии");
constexpr const char* kParamAnalysis = QT_TRANSLATE_NOOP("TReport4740", "Анализ параметров");
constexpr const char* kChannels = QT_TRANSLATE_NOOP("TReport4740", "Каналы тестов:");
constexpr const char* kLineState = QT_TRANSLATE_NOOP("TReport4740", "Состояние линии:");
constexpr const char* kAlarmAnalysis = QT_TRANSLATE_NOOP("TReport4740", "Анализ сигналов об авариях");
constexpr const char* kLos = QT_TRANSLATE_NOOP("TReport4740", "Потеря сигнала:");
constexpr const char* kFec = QT_TRANSLATE_NOOP("TReport4740", "FEC误码：");
constexpr const char* kOcd = QT_TRANSLATE_NOOP("TReport4740", "OCD:");
constexpr const char* kHec = QT_TRANSLATE_NOOP("TReport4740", "HEC:");
constexpr const char* kCrc = QT_TRANSLATE_NOOP("TReport4740", "CRC:");
constexpr const char* kRateAlarms = QT_TRANSLATE_NOOP("TReport4740", "实际速率超限");
constexpr const char* kMaxAlarms = QT_TRANSLATE_NOOP("TReport4740", "最大速率超限");
constexpr const char* kSnrAlarms = QT_TRANSLATE_NOOP("TReport4740", "噪声容限超限");
constexpr const char* kAttnAlarms = QT_TRANSLATE_NOOP("TReport4740", "线路衰减超限");
constexpr const char* kPowerAlarms = QT_TRANSLATE_NOOP("TReport4740", "发送功率超限");

QString tr4740(const char* source)
{
    return QCoreApplication::translate(k4740Context, source);
}

// The up label of the caption pairs, in the base report's words.
QString UpText()
{
    return QCoreApplication::translate("TPublicReport", "Вверх");
}

// IsLineTesterModel accepts exactly these three types; the QV4740A alone is read from the raw
// block, and the twin alone skips the record sections.
constexpr int kQV4740 = 23;
constexpr int kQV4740Twin = 24;
constexpr int kQV4740A = 43;
// The right edge of the grid and the bottom row of the body; closing merges reach these fixed
// bounds wherever the cursor stands.
constexpr int k4740LastColumn = 36;
constexpr int k4740LastBodyRow = 37;
constexpr int kStyleShaded = 5;

// Placeholder printed for the standard, the channel and sometimes the state when the line did not
// reach link state 1.
const QString kNoValue = QStringLiteral("--");

// Offsets in the QV4740A's result block.
constexpr std::size_t kSetStandard = 84;
// A range is a check byte followed by a minimum and a maximum. Float ranges use two 4-byte floats,
// so each takes 9 bytes: kSnrUp is 85 and kSnrDown is 94.
constexpr std::size_t kSnrUp = 85, kSnrDown = 94, kAttnUp = 103, kAttnDown = 112, kPwrUp = 121,
                      kPwrDown = 130;
// Rate ranges use two 16-bit values and take 5 bytes each: kMaxUp is 139 and kMaxDown is 144.
constexpr std::size_t kMaxUp = 139, kMaxDown = 144, kRateUp = 149, kRateDown = 154;
// Each counter stores its up value as 32 bits at the offset and its down value 4 bytes later,
// which puts the counters 8 bytes apart. The CRC row prints only the value at kCrcCount.
constexpr std::size_t kFecCount = 159, kOcdCount = 167, kLosCount = 175, kHecCount = 183, kCrcCount = 191;
constexpr std::size_t kDetected = 211, kLinkState = 212, kChannel = 213;
// The measured values store up and then down: floats 4 bytes apart and rates 2 bytes apart, so
// kRateValue 242 holds the up rate and 244 the down rate.
constexpr std::size_t kSnrValue = 214, kAttnValue = 222, kPwrValue = 230, kMaxValue = 238, kRateValue = 242,
                      kCapacityValue = 246;
// Each alarm count is a 16-bit up value at the offset and its down value 2 bytes later, which puts
// the pairs 4 bytes apart.
constexpr std::size_t kMaxAlarmCount = 4350, kRateAlarmCount = 4354, kSnrAlarmCount = 4358,
                      kAttnAlarmCount = 4362, kPwrAlarmCount = 4366;

// Grid order of the ten checked values: rate, maximum rate, SNR margin,
// attenuation, power, each up then down.
enum T4740Slot {
    kRateUpSlot,
    kRateDownSlot,
    kMaxUpSlot,
    kMaxDownSlot,
    kSnrUpSlot,
    kSnrDownSlot,
    kAttnUpSlot,
    kAttnDownSlot,
    kPwrUpSlot,
    kPwrDownSlot,
    // Sizes the ranges, values and verdicts arrays in LineRecord, so the grid order and the array
    // order stay one and the same.
    kSlotCount
};

// What the page prints of one record, whichever model stored it.
struct LineRecord {
    QString function;
    QString standard;
    std::array<QString, kSlotCount> ranges;
    std::array<QString, kSlotCount> values;
    std::array<QString, 2> capacity;
    std::array<std::uint8_t, kSlotCount> verdicts{};
    // Only 1 counts as trained: WriteVerdictPictures shows verdict pictures only for 1, and
    // WriteLineRow shows the standard and channel only for 1.
    int linkState = 0;
};

// A zero check byte prints "OFF" and ignores the bounds. Otherwise, for example, min 512 and max
// 8000 print both numbers with "kbps" in the %5d format.
QString IntRange(std::uint8_t check, std::int64_t min, std::int64_t max)
{
    return check ? PascalFormat(QStringLiteral("%5d kbps -- %5d kbps"), {min, max}) : QStringLiteral("OFF");
}

// The unit follows each of the two numbers, for example "dB" or "dBm"; a zero check byte gives
// "OFF" as in IntRange.
QString FloatRange(std::uint8_t check, float min, float max, const char* unit)
{
    const QString u = QLatin1String(unit);
    return check ? PascalFormat(QStringLiteral("%5.1f ") + u + QStringLiteral(" -- %5.1f ") + u, {min, max})
                 : QStringLiteral("OFF");
}

QString T4740RateText(std::int64_t value)
{
    return PascalFormat(QStringLiteral("%5d kbps"), {value});
}

QString FloatText(float value, const char* unit)
{
    return PascalFormat(QStringLiteral("%5.1f ") + QLatin1String(unit), {value});
}

// The doubled percent sign prints one literal "%"; only the up text keeps a trailing space.
std::array<QString, 2> CapacityTexts(float up, float down)
{
    return {PascalFormat(QStringLiteral("%5.1f%% "), {up}), PascalFormat(QStringLiteral("%5.1f%%"), {down})};
}

// The older models keep every range, value and verdict as named fields, so this only formats them
// into grid order.
LineRecord FromQV4740(const dv::TStr_4740_result& r)
{
    LineRecord v;
    v.function = r.function_type;
    v.standard = r.adsl_stand;
    v.linkState = r.line_link_state;
    v.ranges = {IntRange(r.rate_up_check, r.rate_up_min, r.rate_up_max),
                IntRange(r.rate_down_check, r.rate_down_min, r.rate_down_max),
                IntRange(r.max_up_check, r.maxrate_up_min, r.maxrate_up_max),
                IntRange(r.max_down_check, r.maxrate_down_min, r.maxrate_down_max),
                FloatRange(r.snr_up_check, r.snr_up_min, r.snr_up_max, "dB"),
                FloatRange(r.snr_down_check, r.snr_down_min, r.snr_down_max, "dB"),
                FloatRange(r.attn_up_check, r.attn_up_min, r.attn_up_max, "dB"),
                FloatRange(r.attn_down_check, r.attn_down_min, r.attn_down_max, "dB"),
                FloatRange(r.pwr_up_check, r.pwr_up_min, r.pwr_up_max, "dBm"),
                FloatRange(r.pwr_down_check, r.pwr_down_min, r.pwr_down_max, "dBm")};
    v.values = {T4740RateText(r.rate_up),    T4740RateText(r.rate_down),   T4740RateText(r.max_up),
                T4740RateText(r.max_down),   FloatText(r.snr_up, "dB"),    FloatText(r.snr_down, "dB"),
                FloatText(r.attn_up, "dB"),  FloatText(r.attn_down, "dB"), FloatText(r.pwr_up, "dBm"),
                FloatText(r.pwr_down, "dBm")};
    v.capacity = CapacityTexts(r.capacity_up, r.capacity_down);
    v.verdicts = {r.rate_up_verdict, r.rate_down_verdict, r.max_up_verdict,  r.max_down_verdict,
                  r.snr_up_verdict,  r.snr_down_verdict,  r.attn_up_verdict, r.attn_down_verdict,
                  r.pwr_up_verdict,  r.pwr_down_verdict};
    return v;
}

// The block is as long as the record type says, so every read lies inside.
ByteReader BlockOf(const dv::TStr_4740A_result& r)
{
    return ByteReader(r.result_block.data(), r.result_block.size(), "QV4740A result");
}

// For example, at kRateUp (149) the check byte is 149, the minimum is the 16-bit value at 150 and
// the maximum the one at 152.
QString BlockIntRange(const ByteReader& b, std::size_t at)
{
    return IntRange(b.u8(at), b.u16le(at + 1), b.u16le(at + 3));
}

// The check byte is at at, the minimum float at at+1 and the maximum at at+5, all little-endian.
QString BlockFloatRange(const ByteReader& b, std::size_t at, const char* unit)
{
    return FloatRange(b.u8(at), b.f32(at + 1, Endian::Little), b.f32(at + 5, Endian::Little), unit);
}

// The standard comes from the block's setting code through StandardText, the link state from byte
// kLinkState, and the verdicts from the separate QV4740AVerdicts rather than from the block.
LineRecord FromQV4740A(const dv::TStr_4740A_result& r, const TQV4740AVerdicts& verdicts)
{
    const ByteReader b = BlockOf(r);
    const auto f32 = [&](std::size_t at) { return b.f32(at, Endian::Little); };
    LineRecord v;
    v.function = r.function_type;
    v.standard = TReport4740::StandardText(b.u8(kSetStandard));
    v.linkState = b.u8(kLinkState);
    v.ranges = {BlockIntRange(b, kRateUp),         BlockIntRange(b, kRateDown),
                BlockIntRange(b, kMaxUp),          BlockIntRange(b, kMaxDown),
                BlockFloatRange(b, kSnrUp, "dB"),  BlockFloatRange(b, kSnrDown, "dB"),
                BlockFloatRange(b, kAttnUp, "dB"), BlockFloatRange(b, kAttnDown, "dB"),
                BlockFloatRange(b, kPwrUp, "dBm"), BlockFloatRange(b, kPwrDown, "dBm")};
    v.values = {T4740RateText(b.u16le(kRateValue)), T4740RateText(b.u16le(kRateValue + 2)),
                T4740RateText(b.u16le(kMaxValue)),  T4740RateText(b.u16le(kMaxValue + 2)),
                FloatText(f32(kSnrValue), "dB"),    FloatText(f32(kSnrValue + 4), "dB"),
                FloatText(f32(kAttnValue), "dB"),   FloatText(f32(kAttnValue + 4), "dB"),
                FloatText(f32(kPwrValue), "dBm"),   FloatText(f32(kPwrValue + 4), "dBm")};
    v.capacity = CapacityTexts(f32(kCapacityValue), f32(kCapacityValue + 4));
    v.verdicts = {verdicts.rate_up, verdicts.rate_down, verdicts.max_up,  verdicts.max_down,
                  verdicts.snr_up,  verdicts.snr_down,  verdicts.attn_up, verdicts.attn_down,
                  verdicts.pwr_up,  verdicts.pwr_down};
    return v;
}

// Type 43 reads the QV4740A globals; every other type reads TStr_4740_result. Each page calls this
// anew, so both pages print from the globals as they stand at that moment.
LineRecord RecordOf(int machineType)
{
    return machineType == kQV4740A ? FromQV4740A(TStr_4740A_result, QV4740AVerdicts)
                                   : FromQV4740(TStr_4740_result);
}

QString Count32(const ByteReader& b, std::size_t at)
{
    return QString::number(b.u32le(at));
}

QString Count16(const ByteReader& b, std::size_t at)
{
    return QString::number(b.u16le(at));
}

} // namespace

bool TReport4740::IsLineTesterModel(int machineType)
{
    return machineType == kQV4740 || machineType == kQV4740Twin || machineType == kQV4740A;
}

// Codes outside 0..7 give an empty string, so a block byte of 8 or more prints nothing.
QString TReport4740::StandardText(int code)
{
    static const char* const kNames[] = {"AUTO", "ADSL2+", "ADSL2", "G.DMT", "G.Lite", "T1.413", "ReADSL", "AnnexM"};
    if (code < 0 || code >= int(std::size(kNames)))
        return {};
    return QString::fromLatin1(kNames[code]);
}

// Only codes 0 and 1 map to resource strings; any other code prints an empty cell.
QString TReport4740::ChannelText(int code)
{
    if (code == 0)
        return ResString(64826);
    if (code == 1)
        return ResString(64827);
    return {};
}

// Models outside the three types, and function codes other than 0 and 1, leave the body empty and
// report no progress here.
void TReport4740::WriteBody(int machineType, int functionCode)
{
    if (!IsLineTesterModel(machineType))
        return;
    if (functionCode == 0) {
        StepProgress(20);
        WriteFullReport(machineType);
    } else if (functionCode == 1) {
        StepProgress(20);
        WriteShortReport();
    }
}

void TReport4740::WriteFullReport(int machineType)
{
    WriteSettingsPage(machineType);
    WriteResultsPage(machineType);
}

// The caption block starts at col, and the up/down labels sit five columns to its right on the
// same rows.
void TReport4740::WriteCaptionPair(int col, const QString& caption)
{
    WriteCaptionBlock(col, row_, caption);
    WriteUpDownLabels(col + 5, row_);
}

// Puts the up text on row_ and the down text on row_+1, both at col+gap spanning width columns.
// The cursor is not moved, so callers step row_ by 2 after each band.
void TReport4740::WriteValuePair(int col, const QString& caption, const QString& up, const QString& down,
                                 int gap, int width)
{
    WriteCaptionPair(col, caption);
    WriteSpanText(col + gap, row_, up, width);
    WriteSpanText(col + gap, row_ + 1, down, width);
}

// The twin model returns right after the header, so its settings page has no function, standard or
// thresholds.
void TReport4740::WriteSettingsPage(int machineType)
{
    WriteSettingsHeader();
    StepProgress(25);
    if (machineType == kQV4740Twin)
        return;
    const LineRecord v = RecordOf(machineType);
    WriteZone(ReportText(text::kFunction), 1);
    WriteZone(v.function, 2);
    WriteZone(tr4740(kStandard), 3);
    WriteZone(v.standard, 4);
    // Fills the rest of the row after the standard's zone out to column 36.
    MergeColumns(25, k4740LastColumn, row_);
    ++row_;
    col_ = 1;
    WriteSubTitle(tr4740(kThresholds));
    StepProgress(30);

    // With a gap of 7 the range texts start at columns 8 and 26, each spanning 11 columns.
    constexpr int kGap = 7, kWidth = 11;
    WriteValuePair(1, tr4740(k4740Rate), v.ranges[kRateUpSlot], v.ranges[kRateDownSlot], kGap, kWidth);
    WriteValuePair(19, tr4740(k4740MaxRate), v.ranges[kMaxUpSlot], v.ranges[kMaxDownSlot], kGap, kWidth);
    row_ += 2;
    col_ = 1;
    WriteValuePair(1, tr4740(kSnr), v.ranges[kSnrUpSlot], v.ranges[kSnrDownSlot], kGap, kWidth);
    WriteValuePair(19, tr4740(kAttn), v.ranges[kAttnUpSlot], v.ranges[kAttnDownSlot], kGap, kWidth);
    row_ += 2;
    col_ = 1;
    WriteValuePair(1, tr4740(kPower), v.ranges[kPwrUpSlot], v.ranges[kPwrDownSlot], kGap, kWidth);
    StepProgress(45);
    // The power band has no right-hand pair, so columns 19–36 of its two rows are merged into one
    // shaded block.
    cell_->MergeCells(19, row_, k4740LastColumn, row_ + 1);
    cell_->SetCellStyleCode(19, row_, sheet_, kStyleShaded);
    row_ += 2;
    col_ = 1;
}

void TReport4740::WriteResultsPage(int machineType)
{
    WriteSectionTitle(ReportText(text::kResults));
    // For the twin model only the section title, the closing merge and the sign-off are written.
    if (machineType != kQV4740Twin) {
        const LineRecord v = RecordOf(machineType);
        WriteSubTitle(tr4740(kLineAnalysis));
        WriteLineRow(machineType);
        WriteSubTitle(tr4740(kParamAnalysis));

        constexpr int kGap = 7, kWidth = 8;
        WriteValuePair(1, tr4740(k4740Rate), v.values[kRateUpSlot], v.values[kRateDownSlot], kGap, kWidth);
        WriteValuePair(19, tr4740(k4740MaxRate), v.values[kMaxUpSlot], v.values[kMaxDownSlot], kGap, kWidth);
        row_ += 2;
        col_ = 1;
        WriteValuePair(1, tr4740(kSnr), v.values[kSnrUpSlot], v.values[kSnrDownSlot], kGap, kWidth);
        WriteValuePair(19, tr4740(kAttn), v.values[kAttnUpSlot], v.values[kAttnDownSlot], kGap, kWidth);
        row_ += 2;
        col_ = 1;
        WriteValuePair(1, tr4740(kPower), v.values[kPwrUpSlot], v.values[kPwrDownSlot], kGap, kWidth);
        QString capacity = tr4740(kCapacity);
        capacity.remove(QLatin1Char(':'));
        WriteValuePair(19, capacity, v.capacity[0], v.capacity[1], kGap, kWidth);
        // Three bands moved the cursor from R to R+4; stepping back 4 rows lets
        // WriteVerdictPictures mark the same bands at R, R+2 and R+4. The following +2 puts the
        // cursor at R+6, below the power band.
        row_ -= 4;
        StepProgress(60);

        WriteVerdictPictures(machineType);
        row_ += 2;
        StepProgress(70);
        WriteSubTitle(tr4740(kLineAnalysis));
        WriteLineCounters(machineType);
        StepProgress(75);
        WriteAlarmCounters(machineType);
        StepProgress(85);
    }
    // Merges from the current cursor to column 36, row 37, so the sign-off block always follows
    // one filled body area.
    cell_->MergeCells(col_, row_, k4740LastColumn, k4740LastBodyRow);
    WriteSignOffBlock(sheet_);
}

void TReport4740::WriteLineRow(int machineType)
{
    // The older models take the state text straight from the record. Only link state 1 shows the
    // detected standard and channel; any other state prints placeholders.
    if (machineType != kQV4740A) {
        const dv::TStr_4740_result& r = TStr_4740_result;
        if (r.line_link_state == 1)
            WritePairRow(tr4740(kStandard), r.result_adsl_stand, tr4740(kChannels),
                         ChannelText(r.test_channels), tr4740(kLineState), r.line_status);
        else
            WritePairRow(tr4740(kStandard), kNoValue, tr4740(kChannels), kNoValue, tr4740(kLineState),
                         r.line_status);
        return;
    }
    const ByteReader b = BlockOf(TStr_4740A_result);
    // State 1 writes six spans on one row and steps down; 0 and 2 go through WritePairRow with
    // placeholders. Any other byte writes nothing and leaves row_ unchanged.
    switch (b.u8(kLinkState)) {
    case 1:
        WriteSpanText(1, row_, tr4740(kStandard), 5);
        WriteSpanText(6, row_, StandardText(b.u8(kDetected)), 7);
        WriteSpanText(13, row_, tr4740(kChannels), 5);
        WriteSpanText(18, row_, ChannelText(b.u8(kChannel)), 7);
        WriteSpanText(25, row_, tr4740(kLineState), 5);
        WriteSpanText(30, row_, ResString(64488), 7);
        ++row_;
        break;
    case 0:
        WritePairRow(tr4740(kStandard), kNoValue, tr4740(kChannels), kNoValue, tr4740(kLineState),
                     ResString(64489));
        break;
    case 2:
        WritePairRow(tr4740(kStandard), kNoValue, tr4740(kChannels), kNoValue, tr4740(kLineState), kNoValue);
        break;
    default:
        break;
    }
}

void TReport4740::WriteVerdictPictures(int machineType)
{
    const LineRecord v = RecordOf(machineType);
    const bool trained = v.linkState == 1;
    // Slots by place, row by row: left column 16, right column 34; -1 an
    // empty place.
    constexpr int kPlaces[3][4] = {{kRateUpSlot, kRateDownSlot, kMaxUpSlot, kMaxDownSlot},
                                   {kSnrUpSlot, kSnrDownSlot, kAttnUpSlot, kAttnDownSlot},
                                   {kPwrUpSlot, kPwrDownSlot, -1, -1}};
    // Band 0 marks the rate rows, band 1 the SNR and attenuation rows, and band 2 the power row.
    // The cursor moves 2 rows per band after the first, so it ends 4 rows lower.
    for (int band = 0; band < 3; ++band) {
        if (band > 0)
            row_ += 2;
        for (int i = 0; i < 4; ++i) {
            // Places 0 and 1 are the up and down rows of the left column (16); places 2 and 3 are
            // those of the right column (34).
            const int col = i < 2 ? 16 : 34;
            const int row = row_ + i % 2;
            const int slot = kPlaces[band][i];
            // When the line is not trained every place, filled or empty, gets a blank three-column
            // span instead of a picture.
            if (!trained)
                WriteSpanText(col, row, QString(), 3);
            else if (slot < 0)
                PlaceStatusPicture(col, row, false, 0);
            else
                PlaceStatusPicture(col, row, true, v.verdicts[std::size_t(slot)]);
        }
    }
}

void TReport4740::WriteLineCounters(int machineType)
{
    if (machineType != kQV4740A) {
        const auto& t = TShareData.texts;
        for (int band = 0; band < 2; ++band) {
            for (int i = 0; i < 3; ++i) {
                // Band b, pair i takes its caption, up text and down text from texts n, n+1 and
                // n+2. For example, band 1, i 2 gives n = 15 and uses texts 15–17, so the two
                // bands use texts 0–17.
                const std::size_t n = std::size_t(9 * band + 3 * i);
                // The three pairs start at columns 1, 13 and 25.
                WriteValuePair(1 + 12 * i, t[n], t[n + 1], t[n + 2], 7, 5);
            }
            row_ += 2;
        }
        // Texts 18 and 19 form a single row with only an up label; the alarm part then uses texts
        // 20–34.
        WriteSpanText(1, row_, t[18], 5);
        WriteSpanText(6, row_, UpText(), 2);
        WriteSpanText(8, row_, t[19], 5);
        MergeColumns(13, k4740LastColumn, row_);
        // The alarm part starts below the last counters rather than over them.
        ++row_;
        return;
    }
    const ByteReader b = BlockOf(TStr_4740A_result);
    WriteValuePair(1, tr4740(kLos), Count32(b, kLosCount), Count32(b, kLosCount + 4), 7, 5);
    WriteValuePair(13, tr4740(kFec), Count32(b, kFecCount), Count32(b, kFecCount + 4), 7, 5);
    WriteValuePair(25, tr4740(kOcd), Count32(b, kOcdCount), Count32(b, kOcdCount + 4), 7, 5);
    row_ += 2;
    WriteValuePair(1, tr4740(kHec), Count32(b, kHecCount), Count32(b, kHecCount + 4), 7, 5);
    // The CRC row has only a down value, so its up cell stays empty.
    WriteValuePair(13, tr4740(kCrc), QString(), Count32(b, kCrcCount), 7, 5);
    // No third pair sits beside HEC and CRC, so the right third of both rows is merged.
    MergeColumns(25, k4740LastColumn, row_);
    MergeColumns(25, k4740LastColumn, row_ + 1);
    row_ += 2;
}

void TReport4740::WriteAlarmCounters(int machineType)
{
    WriteSubTitle(tr4740(kAlarmAnalysis));
    if (machineType != kQV4740A) {
        const auto& t = TShareData.texts;
        WriteValuePair(1, t[20], t[21], t[22], 7, 5);
        WriteValuePair(13, t[23], t[24], t[25], 7, 5);
        WriteValuePair(25, t[26], t[27], t[28], 7, 5);
        row_ += 2;
        WriteValuePair(1, t[29], t[30], t[31], 7, 5);
        WriteValuePair(13, t[32], t[33], t[34], 7, 5);
    } else {
        const ByteReader b = BlockOf(TStr_4740A_result);
        // Each alarm pair reads its up count as 16 bits at the offset and its down count 2 bytes
        // later.
        const auto pair = [&](int col, const char* caption, std::size_t at) {
            WriteValuePair(col, tr4740(caption), Count16(b, at), Count16(b, at + 2), 7, 5);
        };
        pair(1, kRateAlarms, kRateAlarmCount);
        pair(13, kMaxAlarms, kMaxAlarmCount);
        pair(25, kSnrAlarms, kSnrAlarmCount);
        row_ += 2;
        pair(1, kAttnAlarms, kAttnAlarmCount);
        pair(13, kPowerAlarms, kPwrAlarmCount);
    }
    // The second alarm row has no third pair, so columns 25–36 of its two rows are merged before
    // the cursor moves below it.
    cell_->MergeCells(25, row_, k4740LastColumn, row_ + 1);
    row_ += 2;
}

} // namespace qv::reports
