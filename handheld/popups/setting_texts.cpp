/*
 * Turns the byte codes of settings into the texts the settings list shows. Most operations pass a
 * constant table of Text entries to pick, which indexes it from code 0 and gives an empty string
 * past its end. textOf then either loads a string-table entry by id or decodes a UTF-8 literal.
 * Some operations handle a code before or after the table: pattern code 8 prints a user word, and
 * the clock, error-mode, sync-rate and pulse operations combine two arguments. InversionText and
 * ClockEdgeText choose a string id directly and map every code to some id.
 */
#include "setting_texts.h"

#include "string_table.h"

#include <span>

namespace viewset {

namespace {

// One entry of a code table: a string-table id, or (id 0) a fixed literal.
struct Text {
    // Nonzero selects the string table. textOf treats 0 as "no id", so no entry can refer to
    // string id 0.
    int id;
    const char* literal;
};

// The literal stays null, because textOf reads it only when id is 0.
constexpr Text S(int id)
{
    return {id, nullptr};
}
// Id 0 marks the entry as a literal, so textOf decodes the pointer instead of loading a string.
constexpr Text L(const char* literal)
{
    return {0, literal};
}

QString textOf(const Text& t)
{
    // Literals are decoded as UTF-8, so the non-ASCII literals in this file keep their characters.
    return t.id != 0 ? LoadStringById(t.id) : QString::fromUtf8(t.literal);
}

// The text of code in a table that starts at code 0; empty past its end.
QString pick(std::span<const Text> table, std::uint8_t code)
{
    // The bound check makes every table safe for the full byte range. For example, kLineCode has
    // two entries, so code 1 gives "AMI" and codes 2 to 255 give an empty string.
    return code < table.size() ? textOf(table[code]) : QString();
}

constexpr Text kLineInterface[] = {S(208), S(207)};
constexpr Text kLineCode[] = {L("HDB3"), L("AMI")};
// Codes 1 to 4 follow the same frame numbering as SlotPickerModel's frameStructure: 1 PCM30, 2
// PCM30CRC, 3 PCM31CRC, 4 PCM31.
constexpr Text kFrameType[] = {S(343), L("PCM30"), L("PCM30CRC"), L("PCM31CRC"), L("PCM31")};
// Code 8 (the user word) is written apart.
constexpr Text kE1Pattern[] = {L("2^23-1"), L("2^20-1"), L("2^15-1"), L("2^11-1"),
                               L("2^9-1"),  L("1111"),   L("0000"),   L("1010")};
// The empty literal at index 8 is never shown, because DataPatternText intercepts code 8 before
// pick. It exists only to keep the QBF patterns at codes 9 to 12.
constexpr Text kDataPattern[] = {L("2^20-1"), L("2^15-1"), L("2^11-1"), L("2^9-1"), L("2^6-1"),
                                 L("1111"),   L("0000"),   L("1010"),   L(""),      L("QBF1"),
                                 L("QBF2"),   L("QBF3"),   L("QBF4")};
constexpr Text kEventPeriod[] = {S(184), S(185), S(186)};
constexpr Text kExternalClock[] = {S(468), S(469)};
constexpr Text kErrorType[] = {S(301), L("FAS"), L("CODE"), L("CRC-4"), L("E-BIT"), S(194)};
constexpr Text kErrorMode[] = {S(302), S(470), S(304)};
constexpr Text kErrorRatio[] = {L("1E-2"), L("1E-3"), L("1E-4"), L("1E-5"), L("1E-6"), L("1E-7")};
constexpr Text kClockSource[] = {S(324), S(325)};
constexpr Text kWordMode[] = {S(391), S(392)};
// The string ids do not follow the code order.
constexpr Text kAlarmType[] = {S(304), S(310), L("AIS"), S(305), S(307), S(308), S(306), S(309)};
constexpr Text kOnOff[] = {S(346), S(347)};
constexpr Text kDteDce[] = {L("DTE"), L("DCE")};
// Code 8 is an empty literal, so it reads the same as a code past the end. Code 9 is the only
// string-id entry.
constexpr Text kDataInterface[] = {L("V.24"),   L("V.35"),    L("V.36"),     L("X.21"), L("RS-449"),
                                   L("RS-485"), L("EIA-530"), L("EIA-530A"), L(""),     S(284)};
constexpr Text kSyncAsync[] = {S(176), S(177)};
constexpr Text kCharLength[] = {L("5"), L("6"), L("7"), L("8")};
constexpr Text kStopBits[] = {L("1"), L("1.5"), L("2")};
// Code 4 uses string 194, the same id as ErrorTypeText code 5 and InversionText's fallback.
constexpr Text kParity[] = {S(192), S(193), L("0"), L("1"), S(194)};
// Thirteen entries, so codes 0 to 12 have a text and 13 upwards give an empty string.
constexpr Text kAsyncRate[] = {L("50b/s"),    L("75b/s"),    L("150b/s"),  L("300b/s"),  L("600b/s"),
                               L("1.2kb/s"),  L("2.4kb/s"),  L("4.8kb/s"), L("7.2kb/s"), L("9.6kb/s"),
                               L("19.2kb/s"), L("38.4kb/s"), L("57.6kb/s")};
// Code 7 (N x 64) is written apart.
constexpr Text kSyncRate[] = {L("1.2kb/s"), L("2.4kb/s"),  L("4.8kb/s"), L("7.2kb/s"),
                              L("9.6kb/s"), L("19.2kb/s"), L("38.4kb/s")};
constexpr Text kEdge[] = {S(198), S(199)};
constexpr Text kPulsePolarity[] = {S(389), S(390)};

// Both pattern operations test this one value, so the user word sits at code 8 in each list.
constexpr std::uint8_t kUserWordPattern = 8;

QString userWordText(std::uint32_t word)
{
    // %x prints lower-case hex with no leading zeros and no 0x, so 0x00ABCD12 gives
    // "abcd12(32BIT)".
    return QString::asprintf("%x(32BIT)", word);
}

} // namespace

QString LineInterfaceText(std::uint8_t code)
{
    return pick(kLineInterface, code);
}

QString LineCodeText(std::uint8_t code)
{
    return pick(kLineCode, code);
}

QString FrameTypeText(std::uint8_t code)
{
    return pick(kFrameType, code);
}

QString E1PatternText(std::uint8_t code, std::uint32_t userWord)
{
    // kE1Pattern has eight entries (codes 0 to 7), so only this test gives code 8 a text. Codes 9
    // upwards are empty.
    return code == kUserWordPattern ? userWordText(userWord) : pick(kE1Pattern, code);
}

QString DataPatternText(std::uint8_t code, std::uint32_t userWord)
{
    return code == kUserWordPattern ? userWordText(userWord) : pick(kDataPattern, code);
}

QString InversionText(std::uint8_t code)
{
    // Unlike pick, this never falls back to an empty string: codes 2 to 255 all load string 194.
    if (code == 0)
        return LoadStringById(182);
    if (code == 1)
        return LoadStringById(183);
    return LoadStringById(194);
}

QString EventPeriodText(std::uint8_t code)
{
    return pick(kEventPeriod, code);
}

QString TxClockText(std::uint8_t source, std::int16_t offsetPpm, std::uint8_t externalKind)
{
    // Each source reads a different extra argument. For example, source 0 with offset -5 gives
    // string 324 followed by "(-5 PPM)". Source 2 with external kind 1 gives string 469. Sources 3
    // and up give an empty string.
    switch (source) {
    case 0:
        // The int16 offset is promoted to int for the variadic call, which matches %d.
        return LoadStringById(324) + QString::asprintf("(%d PPM)", offsetPpm);
    case 1:
        return LoadStringById(325);
    case 2:
        return pick(kExternalClock, externalKind);
    default:
        return {};
    }
}

QString ErrorTypeText(std::uint8_t code)
{
    return pick(kErrorType, code);
}

QString ErrorModeText(std::uint8_t mode, std::uint8_t ratio)
{
    QString text = pick(kErrorMode, mode);
    // The ratio text is appended with no separator: mode 1 with ratio 2 gives string 470 followed
    // by "1E-4". An out-of-range ratio leaves only the mode text.
    if (mode == 1)
        text += ErrorRatioText(ratio);
    return text;
}

QString ErrorRatioText(std::uint8_t code)
{
    return pick(kErrorRatio, code);
}

QString ClockSourceText(std::uint8_t code)
{
    return pick(kClockSource, code);
}

QString WordModeText(std::uint8_t code)
{
    return pick(kWordMode, code);
}

QString AlarmTypeText(std::uint8_t code)
{
    return pick(kAlarmType, code);
}

QString OnOffText(std::uint8_t code)
{
    return pick(kOnOff, code);
}

QString ClockEdgeText(std::uint8_t code)
{
    // Only code 0 gives 198; every other byte gives 199. kEdge holds the same two ids but is used
    // only through pick in ClockModeEdgeText, where codes 2 and up give an empty text.
    return LoadStringById(code == 0 ? 198 : 199);
}

QString DteDceText(std::uint8_t code)
{
    return pick(kDteDce, code);
}

QString DataInterfaceText(std::uint8_t code)
{
    return pick(kDataInterface, code);
}

QString SyncAsyncText(std::uint8_t code)
{
    return pick(kSyncAsync, code);
}

QString CharLengthText(std::uint8_t code)
{
    return pick(kCharLength, code);
}

QString StopBitsText(std::uint8_t code)
{
    return pick(kStopBits, code);
}

QString ParityText(std::uint8_t code)
{
    return pick(kParity, code);
}

QString AsyncRateText(std::uint8_t code)
{
    return pick(kAsyncRate, code);
}

QString ClockModeEdgeText(std::uint8_t source, std::uint8_t edge)
{
    QString text = ClockSourceText(source);
    // Source 1 with edge 0 gives string 325, a single backslash, then string 198. With an
    // out-of-range edge, the backslash is still appended, followed by an empty text.
    if (source == 1)
        text += QLatin1Char('\\') + pick(kEdge, edge);
    return text;
}

QString SyncRateText(std::uint8_t code, std::uint8_t n)
{
    // kSyncRate ends at code 6, so code 7 exists only here. For example, n = 30 gives "30*64kb/s".
    // Codes 8 and up are empty.
    if (code == 7)
        return QString::asprintf("%d*64kb/s", n);
    return pick(kSyncRate, code);
}

QString PulseInterfaceText(std::uint8_t code1, std::uint8_t code2)
{
    // Monitoring reports its balanced line through the second setting.
    if (code1 == 2 && code2 == 1)
        code1 = 3;
    // After the remap, code2 has had its only effect. Code1 2 with code2 0 gives string 388
    // followed by 208, while code2 1 turns it into case 3: 388 followed by 207. Codes 0 and 1 pair
    // an impedance with the same ids as kLineInterface. Codes 4 and up give an empty string.
    switch (code1) {
    case 0:
        return QStringLiteral("75Ω ") + LoadStringById(208);
    case 1:
        return QStringLiteral("120Ω ") + LoadStringById(207);
    case 2:
        return LoadStringById(388) + LoadStringById(208);
    case 3:
        return LoadStringById(388) + LoadStringById(207);
    default:
        return {};
    }
}

QString PulsePolarityText(std::uint8_t code)
{
    return pick(kPulsePolarity, code);
}

} // namespace viewset
