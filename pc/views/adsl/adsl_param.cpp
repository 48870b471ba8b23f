/*
 * Turns QV4740 and QV4740A records into one ParamView. The QV4740 record is read field by field;
 * the QV4740A result is a packed byte block read at fixed offsets. Both builders fill ten Check
 * entries in verdict order (SNR, power, attenuation, rate, maximum rate, each up then down) and
 * pass them to judge. judge writes every range text, but writes values and verdicts only on a
 * connected line. On a line that is not connected, the builders return early with mode and
 * channels set to "--" and leave capacity, alarm counts and counters empty. StoreVerdicts,
 * ReportTexts and the save helpers work from that view afterwards.
 */
#include "adsl_param.h"

#include "byte_reader.h"
#include "pascal_format.h"
#include "res_strings.h"

#include <QStringList>

// Written by StoreVerdicts and read later by the QV4740A report, so it keeps the verdicts of the
// last record passed to StoreVerdicts.
TQV4740AVerdicts QV4740AVerdicts;

namespace adsl {

namespace {

// Shown for mode and channels when the line is not connected, and as the QV4740A status for link
// state 2.
const QString kNoState = QStringLiteral("--");

// Flag 0 gives "OFF" whatever the limits are. With a float unit " dB", limits 6 and 30 give "6.0 -
// 30.0 dB". With a rate, limits 800 and 1024 are cut to integers and give "800 - 1024 kbps".
QString rangeText(const QuantityDef& q, const Check& c)
{
    if (c.flag == 0)
        return QStringLiteral("OFF");
    if (q.isFloat)
        return PascalFormat(QStringLiteral("%.1f - %.1f") + QLatin1String(q.unit), {c.min, c.max});
    return PascalFormat(QStringLiteral("%d - %d") + QLatin1String(q.unit),
                        {std::int64_t(c.min), std::int64_t(c.max)});
}

// Integer quantities are truncated rather than rounded, so a rate of 1023.9 shows as "1023 kbps".
QString valueText(const QuantityDef& q, double value)
{
    if (q.isFloat)
        return PascalFormat(QStringLiteral("%.1f") + QLatin1String(q.unit), {value});
    return PascalFormat(QStringLiteral("%d") + QLatin1String(q.unit), {std::int64_t(value)});
}

QString channelText(int channels)
{
    // A nonzero channel code picks resource 64827, and zero picks 64826.
    return qv::ResString(channels != 0 ? 64827 : 64826);
}

// Settings texts of the ten checks; values and verdicts of a connected line.
void judge(ParamView& v, const std::array<Check, kCheckCount>& checks)
{
    for (int i = 0; i < kCheckCount; ++i) {
        // i / 2 picks the quantity and the parity picks up or down. For example, i = 5 is
        // kQuantities[2], attenuation down, which matches the order of the checks arrays.
        const QuantityDef& q = kQuantities[i / 2];
        const Check& c = checks[std::size_t(i)];
        v.ranges[std::size_t(i)] = rangeText(q, c);
        // The range texts are still needed when the line is not connected. The values stay empty,
        // and the verdicts keep their zero-initialized kInside.
        if (!v.connected)
            continue;
        v.values[std::size_t(i)] = valueText(q, c.value);
        // The limits are narrowed to the quantity's own type before comparing, so float checks
        // compare in single precision and rate checks compare whole numbers.
        v.verdicts[std::size_t(i)] =
            q.isFloat ? CheckFloat(c.flag, float(c.value), float(c.min), float(c.max))
                      : CheckInt(c.flag, std::int64_t(c.value), std::int64_t(c.min), std::int64_t(c.max));
    }
}

QString capacityText(float value)
{
    // The float is widened to double for the format. For example, 45.6 shows as "45.6%".
    return PascalFormat(QStringLiteral("%.1f%%"), {value});
}

} // namespace

Verdict CheckFloat(std::uint8_t flag, float value, float min, float max)
{
    if (flag == 0)
        return kUnchecked;
    // Both limits are inclusive. A NaN value fails both comparisons and is judged kOutside.
    return value >= min && value <= max ? kInside : kOutside;
}

Verdict CheckInt(std::uint8_t flag, std::int64_t value, std::int64_t min, std::int64_t max)
{
    if (flag == 0)
        return kUnchecked;
    // Both limits are inclusive: with min 800 and max 1024, a value of 1024 is inside and 1025 is
    // outside. If min is greater than max, every value is outside.
    return value < min || value > max ? kOutside : kInside;
}

std::vector<LabelText> ZeroTexts()
{
    std::vector<LabelText> out;
    // Twelve texts come out in this order: up and down for each quantity in kQuantities order,
    // then the two capacity labels. The float quantities also get the integer "0", as in "0 dB"
    // rather than "0.0 dB".
    for (const QuantityDef& q : kQuantities)
        for (const char* name : q.valueLabel)
            out.push_back(
                {QString::fromLatin1(name), PascalFormat(QStringLiteral("%d") + QLatin1String(q.unit), {0})});
    for (const char* name : kCapacityLabels)
        out.push_back({QString::fromLatin1(name), PascalFormat(QStringLiteral("%d%%"), {0})});
    return out;
}

std::optional<QString> StandardName(int code)
{
    static const char* const kNames[] = {"AUTO",   "ADSL2+",      "ADSL2",          "G.DMT",
                                         "G.Lite", "ANSI T1.413", "READSL(AnnexL)", "AnnexM"};
    // Code 3 gives "G.DMT". A negative or too large code gives nullopt, so the label keeps its
    // previous text.
    if (code < 0 || code >= int(std::size(kNames)))
        return std::nullopt;
    return QString::fromLatin1(kNames[code]);
}

QString GeneralFloat(double value)
{
    return PascalFormat(QStringLiteral("%g"), {value});
}

QString ToneText(const std::vector<float>& values)
{
    QString text;
    // Every value gets a trailing comma, including the last one: {1.5, 2} gives "1.5,2,". An empty
    // list gives an empty string.
    for (float v : values)
        text += GeneralFloat(v) + u',';
    return text;
}

ParamView FromQV4740(const dv::TStr_4740_result& r)
{
    ParamView v;
    v.function = r.function_type;
    v.standard = r.adsl_stand;
    v.mode = r.result_adsl_stand;
    v.channels = channelText(r.test_channels);
    v.status = r.line_status;
    // Only link state 1 counts as connected; any other state takes the not-connected path below.
    v.connected = r.line_link_state == 1;
    v.toneMaximum = v.connected ? 511 : 255;
    v.bitText = r.graph_bit;
    v.snrText = r.graph_snr;
    v.wide = r.result_stand_int;
    // The integer rate fields are widened to double so that every Check has the same shape; judge
    // narrows them back.
    const std::array<Check, kCheckCount> checks{{
        {r.snr_up_check, r.snr_up_min, r.snr_up_max, r.snr_up},
        {r.snr_down_check, r.snr_down_min, r.snr_down_max, r.snr_down},
        {r.pwr_up_check, r.pwr_up_min, r.pwr_up_max, r.pwr_up},
        {r.pwr_down_check, r.pwr_down_min, r.pwr_down_max, r.pwr_down},
        {r.attn_up_check, r.attn_up_min, r.attn_up_max, r.attn_up},
        {r.attn_down_check, r.attn_down_min, r.attn_down_max, r.attn_down},
        {r.rate_up_check, double(r.rate_up_min), double(r.rate_up_max), double(r.rate_up)},
        {r.rate_down_check, double(r.rate_down_min), double(r.rate_down_max), double(r.rate_down)},
        {r.max_up_check, double(r.maxrate_up_min), double(r.maxrate_up_max), double(r.max_up)},
        {r.max_down_check, double(r.maxrate_down_min), double(r.maxrate_down_max), double(r.max_down)},
    }};
    judge(v, checks);
    // status keeps the record's own line_status text even when the line is not connected.
    if (!v.connected) {
        v.mode = kNoState;
        v.channels = kNoState;
        return v;
    }
    v.capacity = {capacityText(r.capacity_up), capacityText(r.capacity_down)};
    // The alarm counts are in verdict order, like ranges and values, so index i belongs to the
    // same check.
    v.alarmCounts = {r.snr_up_err,    r.snr_down_err, r.pwr_up_err,    r.pwr_down_err, r.attn_up_err,
                     r.attn_down_err, r.rate_up_err,  r.rate_down_err, r.max_up_err,   r.max_down_err};
    // A nonzero test_channels takes the *_fast_* counters for CRC, HEC, RS, NCD and OCD, and zero
    // takes the *_intl_* ones. LOS and SEF have a single set. OCD has only an upstream label.
    const bool fast = r.test_channels != 0;
    v.counters = {
        {QStringLiteral("lbl_los_up"), r.los_local},
        {QStringLiteral("lbl_los_down"), r.los_remote},
        {QStringLiteral("lbl_SEF_up"), r.sef_local},
        {QStringLiteral("lbl_SEF_down"), r.sef_remote},
        {QStringLiteral("lbl_CRC_up"), fast ? r.crc_fast_local : r.crc_intl_local},
        {QStringLiteral("lbl_CRC_down"), fast ? r.crc_fast_remote : r.crc_intl_remote},
        {QStringLiteral("lbl_HEC_up"), fast ? r.hec_fast_local : r.hec_intl_local},
        {QStringLiteral("lbl_HEC_down"), fast ? r.hec_fast_remote : r.hec_intl_remote},
        {QStringLiteral("lbl_RS_up"), fast ? r.fec_fast_local : r.fec_intl_local},
        {QStringLiteral("lbl_RS_down"), fast ? r.fec_fast_remote : r.fec_intl_remote},
        {QStringLiteral("lbl_NCD_up"), fast ? r.ncd_fast_local : r.ncd_intl_local},
        {QStringLiteral("lbl_NCD_down"), fast ? r.ncd_fast_remote : r.ncd_intl_remote},
        {QStringLiteral("lbl_OCD_up"), fast ? r.ocd_fast_local : r.ocd_intl_local},
    };
    return v;
}

namespace {

// Offsets of the QV4740A image.
enum : std::size_t {
    // These are byte offsets into result_block. Each float check is a flag byte plus two 4-byte
    // limits, 9 bytes in all (85, 94, 103, …). Each word check is a flag byte plus two 2-byte
    // limits, 5 bytes (139, 144, …). Each counter pair and measured pair holds up first, then down
    // 4 or 2 bytes later. Each tone array is 512 × 4 bytes, so 254 + 2048 = 2302 and 2302 + 2048 =
    // 4350.
    kStandard = 84,
    kSnrUpCheck = 85,
    kSnrDownCheck = 94,
    kAttnUpCheck = 103,
    kAttnDownCheck = 112,
    kPwrUpCheck = 121,
    kPwrDownCheck = 130,
    kMaxUpCheck = 139,
    kMaxDownCheck = 144,
    kRateUpCheck = 149,
    kRateDownCheck = 154,
    kFecCount = 159,
    kOcdCount = 167,
    kLosCount = 175,
    kHecCount = 183,
    kCrcDownCount = 191,
    kLineMode = 211,
    kLinkState = 212,
    kChannel = 213,
    kSnr = 214,
    kAttn = 222,
    kPwr = 230,
    kMaxRate = 238,
    kRate = 242,
    kCapacity = 246,
    kSnrTones = 254,
    kBitTones = 2302,
    kMaxAlarms = 4350,
    kRateAlarms = 4354,
    kSnrAlarms = 4358,
    kAttnAlarms = 4362,
    kPwrAlarms = 4366,
};
constexpr int kTones = 512;

// A check flag with float limits after it; the value at `value`.
Check floatCheck(const qv::ByteReader& img, std::size_t flag, std::size_t value)
{
    // The layout is the flag at flag, min at flag+1 and max at flag+5, all little-endian. The
    // measured value lies elsewhere, at value.
    return {img.u8(flag), img.f32(flag + 1, qv::Endian::Little), img.f32(flag + 5, qv::Endian::Little),
            img.f32(value, qv::Endian::Little)};
}
Check wordCheck(const qv::ByteReader& img, std::size_t flag, std::size_t value)
{
    // For example, kMaxUpCheck 139 has its flag at 139, min at 140..141, max at 142..143, and the
    // next flag at 144.
    return {img.u8(flag), double(img.u16le(flag + 1)), double(img.u16le(flag + 3)), double(img.u16le(value))};
}

QString number(std::uint64_t n)
{
    return QString::number(n);
}

} // namespace

ParamView FromQV4740A(const dv::TStr_4740A_result& r)
{
    const qv::ByteReader img(r.result_block.data(), r.result_block.size(), "QV4740A result");
    ParamView v;
    v.function = r.function_type;
    // An unknown code gives nullopt, which leaves the standard label unchanged.
    v.standard = StandardName(img.u8(kStandard));
    const int linkState = img.u8(kLinkState);
    // The same line-mode byte gives the mode name here and the raw wide value below. Code 1, which
    // StandardName calls "ADSL2+", gives wide 1.
    v.mode = StandardName(img.u8(kLineMode));
    v.channels = channelText(img.u8(kChannel));
    // A link state other than 0, 1 or 2 leaves status as nullopt, so the status label keeps its
    // text.
    if (linkState == 0)
        v.status = qv::ResString(64489);
    else if (linkState == 1)
        v.status = qv::ResString(64488);
    else if (linkState == 2)
        v.status = kNoState;
    v.connected = linkState == 1;
    v.toneMaximum = v.connected ? 511 : 255;
    // All 512 tones are always read, whatever the line mode. Tone i of SNR lies at 254 + 4i.
    std::vector<float> snr(kTones), bits(kTones);
    for (std::size_t i = 0; i < kTones; ++i) {
        snr[i] = img.f32(kSnrTones + 4 * i, qv::Endian::Little);
        bits[i] = img.f32(kBitTones + 4 * i, qv::Endian::Little);
    }
    v.bitText = ToneText(bits);
    v.snrText = ToneText(snr);
    v.wide = img.u8(kLineMode);

    // In each pair, the down value follows the up value, 4 bytes later for floats and 2 bytes
    // later for words.
    const std::array<Check, kCheckCount> checks{{
        floatCheck(img, kSnrUpCheck, kSnr),
        floatCheck(img, kSnrDownCheck, kSnr + 4),
        floatCheck(img, kPwrUpCheck, kPwr),
        floatCheck(img, kPwrDownCheck, kPwr + 4),
        floatCheck(img, kAttnUpCheck, kAttn),
        floatCheck(img, kAttnDownCheck, kAttn + 4),
        wordCheck(img, kRateUpCheck, kRate),
        wordCheck(img, kRateDownCheck, kRate + 2),
        wordCheck(img, kMaxUpCheck, kMaxRate),
        wordCheck(img, kMaxDownCheck, kMaxRate + 2),
    }};
    judge(v, checks);
    if (!v.connected) {
        v.mode = kNoState;
        v.channels = kNoState;
        return v;
    }
    v.capacity = {capacityText(img.f32(kCapacity, qv::Endian::Little)),
                  capacityText(img.f32(kCapacity + 4, qv::Endian::Little))};
    const std::size_t alarms[kQuantityCount] = {kSnrAlarms, kPwrAlarms, kAttnAlarms, kRateAlarms, kMaxAlarms};
    // For example, i = 3 (power down) reads the u16 at kPwrAlarms + 2, because alarms[] is in
    // verdict order and each quantity holds up then down.
    for (int i = 0; i < kCheckCount; ++i)
        v.alarmCounts[std::size_t(i)] = number(img.u16le(alarms[i / 2] + 2 * std::size_t(i % 2)));
    // Each label takes the little-endian u32 at the listed offset. Every down value except
    // lbl_HEC_down sits 4 bytes after its up value.
    v.counters = {
        {QStringLiteral("lbl_los_up"), number(img.u32le(kLosCount))},
        {QStringLiteral("lbl_NCD_up"), number(img.u32le(kFecCount))},
        {QStringLiteral("lbl_CRC_up"), number(img.u32le(kOcdCount))},
        {QStringLiteral("lbl_SEF_up"), number(img.u32le(kHecCount))},
        {QStringLiteral("lbl_los_down"), number(img.u32le(kLosCount + 4))},
        {QStringLiteral("lbl_NCD_down"), number(img.u32le(kFecCount + 4))},
        {QStringLiteral("lbl_CRC_down"), number(img.u32le(kOcdCount + 4))},
        {QStringLiteral("lbl_SEF_down"), number(img.u32le(kHecCount + 4))},
        {QStringLiteral("lbl_HEC_down"), number(img.u32le(kCrcDownCount))},
    };
    return v;
}

void StoreVerdicts(const ParamView& view, dv::TStr_4740_result& r)
{
    // These are the targets in verdict order, so view.verdicts[i] lands in the byte for the same
    // check. The view must come from a connected record for the verdicts to be meaningful.
    std::uint8_t* const bytes[kCheckCount] = {&r.snr_up_verdict,   &r.snr_down_verdict,  &r.pwr_up_verdict,
                                              &r.pwr_down_verdict, &r.attn_up_verdict,   &r.attn_down_verdict,
                                              &r.rate_up_verdict,  &r.rate_down_verdict, &r.max_up_verdict,
                                              &r.max_down_verdict};
    for (int i = 0; i < kCheckCount; ++i)
        *bytes[i] = view.verdicts[std::size_t(i)];
}

void StoreVerdicts(const ParamView& view, TQV4740AVerdicts& v)
{
    std::uint8_t* const bytes[kCheckCount] = {&v.snr_up,  &v.snr_down,  &v.pwr_up,  &v.pwr_down,
                                              &v.attn_up, &v.attn_down, &v.rate_up, &v.rate_down,
                                              &v.max_up,  &v.max_down};
    for (int i = 0; i < kCheckCount; ++i)
        *bytes[i] = view.verdicts[std::size_t(i)];
}

std::array<QString, kReportTextCount> ReportTexts(const ReportInput& in)
{
    const auto bare = [](QString caption) {
        // Only the first ASCII colon and the first full-width colon are removed. "LOS:" becomes
        // "LOS", and "A:B:" becomes "AB:".
        for (QChar colon : {QChar(u':'), QChar(u'：')}) {
            const qsizetype at = caption.indexOf(colon);
            if (at >= 0)
                caption.remove(at, 1);
        }
        return caption;
    };
    std::array<QString, kReportTextCount> out;
    // Rows 0..5 fill slots 0..17, three slots each. For example, row 2 (CRC) puts its caption in
    // slot 6 and linkValues 4 and 5 in slots 7 and 8.
    for (std::size_t row = 0; row < 6; ++row) {
        out[3 * row] = bare(in.linkCaptions[row]);
        out[3 * row + 1] = in.linkValues[2 * row];
        out[3 * row + 2] = in.linkValues[2 * row + 1];
    }
    // OCD has a caption and an upstream value only, so it takes slots 18 and 19.
    out[18] = bare(in.linkCaptions[6]);
    out[19] = in.linkValues[12];
    // The alarm rows fill slots 20..34. Row 4 puts its caption in slot 32 and alarmCounts 8 and 9
    // in slots 33 and 34, the last slot of the 35.
    for (std::size_t row = 0; row < 5; ++row) {
        out[20 + 3 * row] = in.alarmCaptions[row];
        out[21 + 3 * row] = in.alarmCounts[2 * row];
        out[22 + 3 * row] = in.alarmCounts[2 * row + 1];
    }
    return out;
}

QString ProposedSaveName(const QString& model, const QString& bianh, const QString& title, int filterIndex)
{
    // A part holding a path character would point the file elsewhere.
    const auto bare = [](QString part) {
        part.remove(u'/');
        part.remove(u'\\');
        return part;
    };
    // Only the title is trimmed. Model "M", bianh "7", title " Bits " and filter 2 give
    // "M_7_Bits.EMF"; any other filter index gives ".bmp".
    return bare(model) + u'_' + bare(bianh) + u'_' + bare(title.trimmed()) +
           (filterIndex == 2 ? QStringLiteral(".EMF") : QStringLiteral(".bmp"));
}

bool SavesAsBitmap(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    // The suffix is compared without regard to case, so "a.Bmp" is true. A name with no dot is
    // false, and so is "d.x/chart", whose last dot is in a directory name.
    return dot >= 0 && path.mid(dot + 1).compare(QStringLiteral("BMP"), Qt::CaseInsensitive) == 0;
}

} // namespace adsl
