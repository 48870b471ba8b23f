#pragma once
// The Ethernet tester's (QV6620) result image as the detail windows and the
// report pages read it, and the quantities they all derive from it the same
// way. The image in TStr_6620_result.result is little-endian and packed
// (64-bit fields on 4-byte boundaries) and read only through the bounded
// reader. Each view keeps its own formats and zero texts; the texts that are
// the same everywhere (rate, total, frame rate, filter values) are made here.
#include "u_display_records.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace qv6620 {

// The header that every function type's image starts with.
struct Header {
    std::int32_t TestType = 0;
    QString StoredName;   // 32 UTF-16 code units, up to the first NUL
    double TestStart = 0; // day number, days from 1899-12-30
    double TestStop = 0;
    std::int32_t NetLink = 0; // bit/s
};

inline constexpr int kFilterCount = 8;

// Filters are numbered 1..8; index n - 1 here.
struct FilterBlock {
    std::int32_t FilterSwitch = 0; // 0 off, 1 on
    std::array<std::int32_t, kFilterCount> FilterKind{};
    std::array<std::int64_t, kFilterCount> FilterValue{};
};

struct Statistics {
    std::int32_t Rate = 0; // bit/s
    float Capacity = 0;    // 1.0 = 100 %
    std::int64_t Unicasts = 0, Multicasts = 0, Broadcasts = 0, CtrlFrame = 0, ErrorFrame = 0;
    std::int64_t Less64 = 0, Len64 = 0, Len65To127 = 0, Len128To255 = 0, Len256To511 = 0, Len512To1023 = 0,
                 Len1024To1518 = 0, Over1518 = 0;
    std::int64_t TotalFrameCount = 0;
    std::int64_t TCPFrameCount = 0, UDPFrameCount = 0, VLANFrameCount = 0, MPLSFrameCount = 0;
    std::array<std::int64_t, kFilterCount> FilterFrameCount{};
};

// Where a port's blocks lie in a traffic image (function types 0 and 21: one
// port; type 1: two).
struct PortLayout {
    std::size_t filter;
    std::size_t statistics;
};
inline constexpr PortLayout kTerminalPort{100, 200};
inline constexpr PortLayout kThroughPort1{100, 300};
inline constexpr PortLayout kThroughPort2{200, 1252};

struct Port {
    FilterBlock filter;
    Statistics stats;
};

Header ReadHeader(const dv::TStr_6620_result& record);
FilterBlock ReadFilterBlock(const dv::TStr_6620_result& record, std::size_t offset);
Statistics ReadStatistics(const dv::TStr_6620_result& record, std::size_t offset);
Port ReadPort(const dv::TStr_6620_result& record, PortLayout layout);

// Link speed in Mbit/s, truncated toward zero.
std::int32_t LinkSpeedMbps(std::int32_t netLink);
// "%.2f Mbps" above 1,000,000 bit/s, otherwise "%.2f Kbps".
QString RateText(std::int32_t rate);
double UtilisationPercent(float capacity);

// Shares in percent; nullopt when the denominator is 0.
// Unicast, multicast, broadcast, control, errored: of total + control + errored.
std::optional<std::array<double, 5>> FrameTypeShares(const Statistics& s);
// < 64, 64, 65-127, 128-255, 256-511, 512-1023, 1024-1518, > 1518: of the total.
std::optional<std::array<double, 8>> FrameLengthShares(const Statistics& s);
// TCP, UDP, VLAN, MPLS: of the total.
std::optional<std::array<double, 4>> ProtocolShares(const Statistics& s);

// Whole seconds between start and stop: the difference to the nearest
// millisecond, then truncated. 0 for times that are no numbers or too far
// apart for a single-precision number.
float ElapsedSeconds(const Header& h);
// Frames per second; nullopt with 0 elapsed seconds.
std::optional<double> FrameRate(const Statistics& s, float elapsedSeconds);
// "%1.1e fps" above 999,999, otherwise "%.2f fps".
QString FrameRateText(double framesPerSecond);
// Decimal below 1,000,000, "%1.1e" from there on.
QString TotalFramesText(std::int64_t total);

// "00-11-22-33-AA-BB": upper-case hex of at least 12 digits, a dash after
// digits 2, 4, 6, 8 and 10.
QString MacText(std::int64_t value);
// The value's first four stored bytes in decimal, dotted, lowest offset first.
QString IpText(std::int64_t value);
// The filter kind's name; empty for kinds without one (0 has "无过滤").
QString FilterKindName(std::int32_t kind);
// The value as the filter kind shows it.
QString FilterValueText(std::int32_t kind, std::int64_t value);

enum class FilterRowState {
    NotInUse,   // "否", "无过滤"
    InUse,      // "是", kind, value, statistic
    NumberOnly, // a filter switch other than 0 and 1: the row has its number only
};

struct FilterRow {
    int number = 0; // 1..8
    FilterRowState state = FilterRowState::NotInUse;
    QString used; // "是" / "否"
    QString kind;
    QString value;
    QString statistic;
};

// The eight filter rows of a port. The statistic is "0" when the port's total
// is 0, otherwise the share of the total in `statisticFormat` ("%.1f %%").
std::array<FilterRow, kFilterCount> FilterRows(const Port& port, const QString& statisticFormat);

} // namespace qv6620
