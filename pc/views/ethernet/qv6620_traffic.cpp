/*
 * Decodes the header, filter blocks and statistics blocks of the tester's traffic images, and
 * derives the shares, durations, rates and texts the views display. ReadPort reads one filter
 * block and one statistics block at the offsets a PortLayout gives. FilterRows later joins the two
 * halves of a Port into eight display rows. Share functions return nullopt instead of dividing by
 * zero, and the formatters switch between fixed and exponent notation at set thresholds.
 */
#include "qv6620_traffic.h"

#include "byte_reader.h"
#include "pascal_format.h"
#include "qv6620_image.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace qv6620 {

namespace {

using qv::ByteReader;
using qv::Endian;

constexpr const char* kTrafficContext = "Qv6620Traffic";

// The names by filter kind; kinds from 12 on have none.
constexpr std::array<const char*, 12> kFilterKindNames = {
    QT_TRANSLATE_NOOP("Qv6620Traffic", "无过滤"),     QT_TRANSLATE_NOOP("Qv6620Traffic", "目的MAC地址"),
    QT_TRANSLATE_NOOP("Qv6620Traffic", "源MAC地址"),  QT_TRANSLATE_NOOP("Qv6620Traffic", "VLAN ID"),
    QT_TRANSLATE_NOOP("Qv6620Traffic", "VLAN优先级"), QT_TRANSLATE_NOOP("Qv6620Traffic", "IP头的TOS字段值"),
    QT_TRANSLATE_NOOP("Qv6620Traffic", "源IP地址"),   QT_TRANSLATE_NOOP("Qv6620Traffic", "目的IP地址"),
    QT_TRANSLATE_NOOP("Qv6620Traffic", "UDP源端口"),  QT_TRANSLATE_NOOP("Qv6620Traffic", "UDP目的端口"),
    QT_TRANSLATE_NOOP("Qv6620Traffic", "TCP源端口"),  QT_TRANSLATE_NOOP("Qv6620Traffic", "TCP目的端口"),
};
const char* const kYes = QT_TRANSLATE_NOOP("Qv6620Traffic", "是");
const char* const kNo = QT_TRANSLATE_NOOP("Qv6620Traffic", "否");

QString trafficTranslated(const char* text)
{
    return QCoreApplication::translate(kTrafficContext, text);
}

// 100 x part / whole, for a whole that is not 0.
double share(std::int64_t part, std::int64_t whole)
{
    return 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

} // namespace

// The name takes 32 UTF-16 units at 4..67 and stops at the first zero unit; a name filling all 32
// has no terminator. The times are doubles at 68 and 76, and NetLink at 84 ends the header before
// the layer field at 88.
Header ReadHeader(const dv::TStr_6620_result& record)
{
    const ByteReader r = ResultImage(record);
    Header h;
    h.TestType = r.i32(0, Endian::Little);
    for (std::size_t i = 0; i < 32; ++i) {
        const char16_t unit = r.u16(4 + 2 * i, Endian::Little);
        if (unit == 0)
            break;
        h.StoredName.append(QChar(unit));
    }
    h.TestStart = r.f64(68, Endian::Little);
    h.TestStop = r.f64(76, Endian::Little);
    h.NetLink = r.i32(84, Endian::Little);
    return h;
}

// The block is a 100-byte window at offset. Filter n's kind is at 4n (4..32) and its value at 28 +
// 8n (36..92), so filter 8's value ends exactly at byte 100.
FilterBlock ReadFilterBlock(const dv::TStr_6620_result& record, std::size_t offset)
{
    const ByteReader r = ResultImage(record).sub(offset, 100, "filter block");
    FilterBlock f;
    f.FilterSwitch = r.i32(0, Endian::Little);
    for (std::size_t n = 1; n <= kFilterCount; ++n) {
        f.FilterKind[n - 1] = r.i32(4 * n, Endian::Little);
        f.FilterValue[n - 1] = ImageI64(r, 28 + 8 * n);
    }
    return f;
}

// The block is a 952-byte window. Bytes 8..15 are not read. The eighteen counters run 8 bytes
// apart from 16 in the array's order and end at 160, so reordering the array moves every later
// counter. Filter n's count then lies at 152 + 8n, from 160 for filter 1 to 216 for filter 8.
Statistics ReadStatistics(const dv::TStr_6620_result& record, std::size_t offset)
{
    const ByteReader r = ResultImage(record).sub(offset, 952, "statistics block");
    Statistics s;
    s.Rate = r.i32(0, Endian::Little);
    s.Capacity = r.f32(4, Endian::Little);
    std::int64_t* const counters[] = {
        &s.Unicasts,      &s.Multicasts,     &s.Broadcasts,     &s.CtrlFrame,       &s.ErrorFrame,
        &s.Less64,        &s.Len64,          &s.Len65To127,     &s.Len128To255,     &s.Len256To511,
        &s.Len512To1023,  &s.Len1024To1518,  &s.Over1518,       &s.TotalFrameCount, &s.TCPFrameCount,
        &s.UDPFrameCount, &s.VLANFrameCount, &s.MPLSFrameCount,
    };
    std::size_t at = 16;
    for (std::int64_t* counter : counters) {
        *counter = ImageI64(r, at);
        at += 8;
    }
    for (std::size_t n = 1; n <= kFilterCount; ++n)
        s.FilterFrameCount[n - 1] = ImageI64(r, 152 + 8 * n);
    return s;
}

Port ReadPort(const dv::TStr_6620_result& record, PortLayout layout)
{
    return {ReadFilterBlock(record, layout.filter), ReadStatistics(record, layout.statistics)};
}

std::int32_t LinkSpeedMbps(std::int32_t netLink)
{
    return netLink / 1000000;
}

QString RateText(std::int32_t rate)
{
    if (rate > 1000000)
        return PascalFormat(QStringLiteral("%.2f Mbps"), {rate / 1000000.0});
    return PascalFormat(QStringLiteral("%.2f Kbps"), {rate / 1000.0});
}

double UtilisationPercent(float capacity)
{
    return static_cast<double>(capacity) * 100.0;
}

std::optional<std::array<double, 5>> FrameTypeShares(const Statistics& s)
{
    // Exact, so that counters that cancel out count as a zero sum.
    const __int128 sum = static_cast<__int128>(s.TotalFrameCount) + s.CtrlFrame + s.ErrorFrame;
    // Unicast, multicast and broadcast are divided by a whole that does not include them, so the
    // five shares need not sum to 100.
    if (sum == 0)
        return std::nullopt;
    const double whole = static_cast<double>(sum);
    std::array<double, 5> out{};
    const std::int64_t parts[] = {s.Unicasts, s.Multicasts, s.Broadcasts, s.CtrlFrame, s.ErrorFrame};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = 100.0 * static_cast<double>(parts[i]) / whole;
    return out;
}

// With 1000 frames and Len64 = 250, the second entry is 25.0.
std::optional<std::array<double, 8>> FrameLengthShares(const Statistics& s)
{
    if (s.TotalFrameCount == 0)
        return std::nullopt;
    const std::int64_t parts[] = {s.Less64,      s.Len64,        s.Len65To127,    s.Len128To255,
                                  s.Len256To511, s.Len512To1023, s.Len1024To1518, s.Over1518};
    std::array<double, 8> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = share(parts[i], s.TotalFrameCount);
    return out;
}

std::optional<std::array<double, 4>> ProtocolShares(const Statistics& s)
{
    if (s.TotalFrameCount == 0)
        return std::nullopt;
    const std::int64_t parts[] = {s.TCPFrameCount, s.UDPFrameCount, s.VLANFrameCount, s.MPLSFrameCount};
    std::array<double, 4> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = share(parts[i], s.TotalFrameCount);
    return out;
}

float ElapsedSeconds(const Header& h)
{
    // Day numbers hold a whole hour as 3599.99999... seconds; rounding to the
    // millisecond first keeps it 3600. Doubles throughout; the one conversion
    // to single is checked first.
    const double milliseconds = std::round(std::fabs(h.TestStop - h.TestStart) * 86400000.0);
    // Truncation, not rounding, makes whole seconds. A difference of 0.0104166 days is 899,994 ms,
    // which becomes 899 s.
    const double seconds = std::trunc(milliseconds / 1000.0);
    // Times that are no numbers, or too far apart for a single, make no duration.
    if (!(seconds <= std::numeric_limits<float>::max()))
        return 0;
    return static_cast<float>(seconds);
}

// ElapsedSeconds returns 0 both for equal times and for invalid ones, so both give nullopt here.
std::optional<double> FrameRate(const Statistics& s, float elapsedSeconds)
{
    if (elapsedSeconds == 0)
        return std::nullopt;
    return static_cast<double>(s.TotalFrameCount) / static_cast<double>(elapsedSeconds);
}

QString FrameRateText(double framesPerSecond)
{
    if (framesPerSecond > 999999)
        return PascalFormat(QStringLiteral("%1.1e fps"), {framesPerSecond});
    return PascalFormat(QStringLiteral("%.2f fps"), {framesPerSecond});
}

QString TotalFramesText(std::int64_t total)
{
    if (total >= 1000000)
        return PascalFormat(QStringLiteral("%1.1e"), {static_cast<double>(total)});
    return QString::number(total);
}

// Values below 2^48 are zero-padded to 12 digits: 0x1122334455 becomes 001122334455, then
// 00-11-22-33-44-55.
QString MacText(std::int64_t value)
{
    QString hex = QString::number(static_cast<std::uint64_t>(value), 16).toUpper();
    if (hex.size() < 12)
        hex = QString(12 - hex.size(), u'0') + hex;
    // Inserting at the highest position first keeps the lower positions valid, since each dash
    // shifts only the text after it.
    for (int at : {10, 8, 6, 4, 2})
        hex.insert(at, u'-');
    return hex;
}

QString IpText(std::int64_t value)
{
    const auto bits = static_cast<std::uint64_t>(value);
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts << QString::number((bits >> (8 * i)) & 0xFF);
    return parts.join(u'.');
}

QString FilterKindName(std::int32_t kind)
{
    if (kind < 0 || static_cast<std::size_t>(kind) >= kFilterKindNames.size())
        return {};
    return trafficTranslated(kFilterKindNames[static_cast<std::size_t>(kind)]);
}

// Kinds 1 and 2 hold MAC addresses, 6 and 7 IP addresses, and 0 has no value. Every other kind,
// including those without a name, prints the signed number.
QString FilterValueText(std::int32_t kind, std::int64_t value)
{
    switch (kind) {
    case 0:
        return {};
    case 1:
    case 2:
        return MacText(value);
    case 6:
    case 7:
        return IpText(value);
    default: // the numbered kinds, and kinds without a name
        return QString::number(value);
    }
}

// A switch outside 0 and 1 leaves the row with its number only. Switch 0 or kind 0 marks the row
// unused with the first kind name. Otherwise the row gets the kind, the value and the filter
// count's share of the port total, or "0" when the total is 0, so no division by zero occurs.
std::array<FilterRow, kFilterCount> FilterRows(const Port& port, const QString& statisticFormat)
{
    std::array<FilterRow, kFilterCount> rows{};
    const FilterBlock& f = port.filter;
    const std::int64_t total = port.stats.TotalFrameCount;
    for (int n = 1; n <= kFilterCount; ++n) {
        FilterRow& row = rows[std::size_t(n - 1)];
        row.number = n;
        const std::int32_t kind = f.FilterKind[std::size_t(n - 1)];
        if (f.FilterSwitch != 0 && f.FilterSwitch != 1) {
            row.state = FilterRowState::NumberOnly;
        } else if (f.FilterSwitch == 0 || kind == 0) {
            row.state = FilterRowState::NotInUse;
            row.used = trafficTranslated(kNo);
            row.kind = trafficTranslated(kFilterKindNames[0]);
        } else {
            row.state = FilterRowState::InUse;
            row.used = trafficTranslated(kYes);
            row.kind = FilterKindName(kind);
            row.value = FilterValueText(kind, f.FilterValue[std::size_t(n - 1)]);
            row.statistic =
                total == 0 ? QStringLiteral("0")
                           : PascalFormat(statisticFormat,
                                          {share(port.stats.FilterFrameCount[std::size_t(n - 1)], total)});
        }
    }
    return rows;
}

} // namespace qv6620
