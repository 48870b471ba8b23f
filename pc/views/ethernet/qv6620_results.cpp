/*
 * Decodes the result images of five non-traffic function types from a TStr_6620_result record and
 * turns their fields into display texts. Each Read* function builds a ByteReader over the record
 * with ResultImage, reads little-endian fields at fixed offsets and fills a struct whose fields
 * default to zero. The text helpers map codes through local tables and return empty text or
 * nullopt for codes outside a table. For the bit-error image, BertOptionalItems decides which
 * optional settings exist, PlaceBertItems assigns them to the polarity slot and three free places,
 * and BertItemText renders the item a place holds.
 */
#include "qv6620_results.h"

#include "byte_reader.h"
#include "pascal_format.h"
#include "qv6620_image.h"

#include <QCoreApplication>

namespace qv6620 {

namespace {

using qv::ByteReader;
using qv::Endian;

// Must equal the context literal in every QT_TRANSLATE_NOOP below, or the extracted texts never
// find their translations at run time.
constexpr const char* kResultsContext = "Qv6620Results";

// Indexed by layer code: 0, 1 and 2 match kIpLayer, kMacLayer and kPhysicalLayer.
constexpr std::array<const char*, 3> kLayerTexts = {
    QT_TRANSLATE_NOOP("Qv6620Results", "IP 层"),
    QT_TRANSLATE_NOOP("Qv6620Results", "MAC层"),
    QT_TRANSLATE_NOOP("Qv6620Results", "物理层"),
};
// Indexed by InsertErrType 0, 1 and 2. Value 2 is also the one that BertOptionalItems and
// PlaceBertItems test for the rate item.
constexpr std::array<const char*, 3> kInsertErrTypeTexts = {
    QT_TRANSLATE_NOOP("Qv6620Results", "禁止插入"),
    QT_TRANSLATE_NOOP("Qv6620Results", "单误码"),
    QT_TRANSLATE_NOOP("Qv6620Results", "Тип скорости"),
};

// Pattern names are the instrument's own and the same in every language.
constexpr std::array<const char*, 13> kBertPatternNames = {
    "32BIT",  "HFPAT", "LFPAT",  "MFPAT",  "RPAT",   "CRPAT",  "CSPAT",
    "CJTPAT", "2^9-1", "2^11-1", "2^15-1", "2^23-1", "2^31-1",
};

// ErrorRateText matches code exactly, so a code between two rows, such as 125, falls back to the
// first row.
struct ErrorRateRow {
    std::int32_t code;
    const char* text;
};
// The first row is also the text of an unlisted code.
constexpr ErrorRateRow kErrorRateTexts[] = {
    {124, "1.0E-3"},     {1249, "1.0E-4"},     {12499, "1.0E-5"},     {124999, "1.0E-6"},
    {1249999, "1.0E-7"}, {12499999, "1.0E-8"}, {124999999, "1.0E-9"},
};

QString resultsTranslated(const char* text)
{
    return QCoreApplication::translate(kResultsContext, text);
}

std::int32_t i32(const ByteReader& r, std::size_t at)
{
    return r.i32(at, Endian::Little);
}

// Every one of the five images has the layer right after the header.
constexpr std::size_t kLayerType = 88;

} // namespace

// Function type 2: three 64-bit counters lie back to back at 108, 116 and 124.
LoopbackImage ReadLoopback(const dv::TStr_6620_result& record)
{
    const ByteReader r = ResultImage(record);
    LoopbackImage l;
    l.LayerType = i32(r, kLayerType);
    l.RXFrameCount = ImageI64(r, 108);
    l.RXFrameRate = ImageI64(r, 116);
    l.RXErrFrameCount = ImageI64(r, 124);
    return l;
}

// Function type 7. The offsets are not evenly spaced: 112, 124..131, 144..147 and 160..163 are
// never read. The 64-bit DestAddr at 136 and BitErrors at 148 sit on 4-byte boundaries.
BertImage ReadBert(const dv::TStr_6620_result& record)
{
    const ByteReader r = ResultImage(record);
    BertImage b;
    b.LayerType = i32(r, kLayerType);
    b.TransferRate = i32(r, 92);
    b.FrameLength = i32(r, 96);
    b.InsertErrType = i32(r, 100);
    b.PayLoadType = i32(r, 104);
    b.Invert = i32(r, 108);
    b.PatternData = i32(r, 116);
    b.ErrorRateCode = i32(r, 120);
    b.NoDestAddr = i32(r, 132);
    b.DestAddr = ImageI64(r, 136);
    b.BitErrors = ImageI64(r, 148);
    b.ErrorFreeSeconds = i32(r, 156);
    b.AvgErrorRatio = r.f32(164, Endian::Little);
    // One 4-byte slot per figure in kES, kSES, kDM, kUAS order: counts fill 168..183 and ratios
    // 184..199. For g = 3 the count is at 180 and the ratio at 196.
    for (std::size_t g = 0; g < kG821Count; ++g) {
        b.G821Counts[g] = i32(r, 168 + 4 * g);
        b.G821Ratios[g] = r.f32(184 + 4 * g, Endian::Little);
    }
    return b;
}

// Function type 8. FrameRate at 92 is a 32-bit float, not an integer. The three delay variations
// and Hits are 64-bit values 8 bytes apart from 136.
JitterImage ReadJitter(const dv::TStr_6620_result& record)
{
    const ByteReader r = ResultImage(record);
    JitterImage j;
    j.LayerType = i32(r, kLayerType);
    j.FrameRate = r.f32(92, Endian::Little);
    j.FrameLength = i32(r, 96);
    j.PatternData = i32(r, 100);
    j.NoDestAddr = i32(r, 112);
    j.DestAddr = ImageI64(r, 116);
    j.MaxDelayVariation = ImageI64(r, 136);
    j.AvgDelayVariation = ImageI64(r, 144);
    j.MinDelayVariation = ImageI64(r, 152);
    j.Hits = ImageI64(r, 160);
    return j;
}

// Function type 9. DecisionTime is only two bytes at 104, so every later field starts at 106, 110,
// 114 or 118; changing its width shifts all four.
InterruptImage ReadInterrupt(const dv::TStr_6620_result& record)
{
    const ByteReader r = ResultImage(record);
    InterruptImage n;
    n.LayerType = i32(r, kLayerType);
    n.TransferRate = i32(r, 92);
    n.FrameLength = i32(r, 96);
    n.PatternData = i32(r, 100);
    n.DecisionTime = r.u16(104, Endian::Little);
    n.Count = i32(r, 106);
    n.Longest = i32(r, 110);
    n.Shortest = i32(r, 114);
    n.Total = i32(r, 118);
    return n;
}

// Function type 10 has no NoDestAddr field, so DestAddr is always read. The three delays follow
// the iteration count, 8 bytes apart.
LoopDelayImage ReadLoopDelay(const dv::TStr_6620_result& record)
{
    const ByteReader r = ResultImage(record);
    LoopDelayImage d;
    d.LayerType = i32(r, kLayerType);
    d.TransferRate = i32(r, 92);
    d.FrameLength = i32(r, 96);
    d.PatternData = i32(r, 100);
    d.DestAddr = ImageI64(r, 104);
    d.Iterations = i32(r, 112);
    d.MinDelay = ImageI64(r, 116);
    d.MaxDelay = ImageI64(r, 124);
    d.AvgDelay = ImageI64(r, 132);
    return d;
}

// nullopt, unlike the empty strings of the other helpers, lets a caller tell an unknown layer
// apart. A negative code is rejected before the cast, where it would wrap to a huge index.
std::optional<QString> LayerText(std::int32_t layer)
{
    if (layer < 0 || static_cast<std::size_t>(layer) >= kLayerTexts.size())
        return std::nullopt;
    return resultsTranslated(kLayerTexts[static_cast<std::size_t>(layer)]);
}

QString BytesText(std::int32_t frameLength)
{
    return QString::number(frameLength) + u' ' +
           resultsTranslated(QT_TRANSLATE_NOOP("Qv6620Results", "字节"));
}

// Only exactly 65535 gets the full-range text. Any other value, including 0 and negatives, goes
// through BytesText, so 1518 becomes "1518" followed by the unit text.
QString FrameLengthText(std::int32_t frameLength)
{
    if (frameLength == kFullRange)
        return resultsTranslated(QT_TRANSLATE_NOOP("Qv6620Results", "Полный диапазон"));
    return BytesText(frameLength);
}

QString LinkText(std::int32_t netLink)
{
    return PascalFormat(QStringLiteral("%d Mbps"), {LinkSpeedMbps(netLink)});
}

// The physical layer and unknown layers both give empty text, so the caller decides whether to
// hide the address.
QString AddressText(std::int32_t layer, std::int64_t destAddr)
{
    if (layer == kIpLayer)
        return IpText(destAddr);
    if (layer == kMacLayer)
        return MacText(destAddr);
    return {};
}

QString PatternDataText(std::int32_t patternData)
{
    // All 32 bits, as the instrument shows a word with its top bit set.
    return PascalFormat(QStringLiteral("0x%X"), {static_cast<std::uint32_t>(patternData)});
}

// Not translated. fromLatin1 suffices because every name is ASCII. For example, 10 gives "2^15-1".
QString BertPatternName(std::int32_t payLoadType)
{
    if (payLoadType < 0 || static_cast<std::size_t>(payLoadType) >= kBertPatternNames.size())
        return {};
    return QString::fromLatin1(kBertPatternNames[static_cast<std::size_t>(payLoadType)]);
}

// Linear search over seven rows. An unmatched code such as 0 or 7 yields the first row's text,
// never an empty string.
QString ErrorRateText(std::int32_t errorRateCode)
{
    for (const ErrorRateRow& row : kErrorRateTexts)
        if (row.code == errorRateCode)
            return QString::fromLatin1(row.text);
    return QString::fromLatin1(kErrorRateTexts[0].text);
}

QString InsertErrTypeText(std::int32_t insertErrType)
{
    if (insertErrType < 0 || static_cast<std::size_t>(insertErrType) >= kInsertErrTypeTexts.size())
        return {};
    return resultsTranslated(kInsertErrTypeTexts[static_cast<std::size_t>(insertErrType)]);
}

QString PolarityText(std::int32_t invert)
{
    return invert == 1 ? resultsTranslated(QT_TRANSLATE_NOOP("Qv6620Results", "Инвертировать:"))
                       : resultsTranslated(QT_TRANSLATE_NOOP("Qv6620Results", "Нормальный"));
}

QString RatioText(float ratio)
{
    return PascalFormat(QStringLiteral("%.1f %%"), {static_cast<double>(ratio) * 100.0});
}

QString AvgErrorRatioText(float ratio)
{
    return PascalFormat(QStringLiteral("%.4e "), {static_cast<double>(ratio)});
}

// Items come out in place order. The data word appears only for pattern 0, the rate only when
// InsertErrType is 2, and the address only when NoDestAddr is 0. Example: pattern 11, insert 2,
// address given gives {Rate, Address}.
std::vector<BertItem> BertOptionalItems(const BertImage& b)
{
    if (b.LayerType != kIpLayer && b.LayerType != kMacLayer)
        return {};
    std::vector<BertItem> items;
    if (b.PayLoadType == 0)
        items.push_back(BertItem::DataWord);
    if (b.InsertErrType == 2)
        items.push_back(BertItem::Rate);
    if (b.NoDestAddr == 0)
        items.push_back(BertItem::Address);
    return items;
}

// On the physical layer the places stay None, and the polarity slot shows the rate or is hidden.
// An unknown layer keeps the defaults: polarity Untouched, places None. On IP and MAC, polarity is
// shown and the items fill the places from the first.
BertPlacement PlaceBertItems(const BertImage& b)
{
    BertPlacement p;
    if (b.LayerType == kPhysicalLayer) {
        // No data word and no address here; a rate takes the polarity's place.
        p.polarity = b.InsertErrType == 2 ? BertItem::Rate : BertItem::None;
        return p;
    }
    if (b.LayerType != kIpLayer && b.LayerType != kMacLayer)
        return p;
    p.polarity = BertItem::Polarity;
    const std::vector<BertItem> items = BertOptionalItems(b);
    for (std::size_t i = 0; i < items.size() && i < p.places.size(); ++i)
        p.places[i] = items[i];
    return p;
}

// Address passes the layer, so the same DestAddr prints as a dotted IP on the IP layer and as a
// dashed MAC on the MAC layer.
QString BertItemText(BertItem item, const BertImage& b)
{
    switch (item) {
    case BertItem::Polarity:
        return PolarityText(b.Invert);
    case BertItem::DataWord:
        return PatternDataText(b.PatternData);
    case BertItem::Rate:
        return ErrorRateText(b.ErrorRateCode);
    case BertItem::Address:
        return AddressText(b.LayerType, b.DestAddr);
    case BertItem::None:
    case BertItem::Untouched:
        break;
    }
    return {};
}

} // namespace qv6620
