#pragma once
// Ethernet traffic images laid out by hand at the image offsets: the header,
// then per port a filter block and a statistics block.
#include "u_display_records.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>

namespace qv6620_fixture {

// The zero texts as SetDetailCaption leaves them, before ShowData.
template <class Window> struct Captioned : Window {
    using Window::SetDetailCaption;
};

// Header offsets.
constexpr std::size_t kTestType = 0, kStoredName = 4, kTestStart = 68, kTestStop = 76, kNetLink = 84;
// Block offsets by port.
constexpr std::size_t kTerminalFilter = 100, kTerminalStats = 200;
constexpr std::size_t kThrough1Filter = 100, kThrough1Stats = 300;
constexpr std::size_t kThrough2Filter = 200, kThrough2Stats = 1252;
// Statistics block fields.
constexpr std::size_t kRate = 0, kCapacity = 4, kUnicasts = 16, kMulticasts = 24, kBroadcasts = 32,
                      kCtrlFrame = 40, kErrorFrame = 48, kLess64 = 56, kLen64 = 64, kLen65To127 = 72,
                      kLen128To255 = 80, kLen256To511 = 88, kLen512To1023 = 96, kLen1024To1518 = 104,
                      kOver1518 = 112, kTotal = 120, kTcp = 128, kUdp = 136, kVlan = 144, kMpls = 152;
inline std::size_t FilterKindAt(int n)
{
    return 4 * std::size_t(n);
}
inline std::size_t FilterValueAt(int n)
{
    return 28 + 8 * std::size_t(n);
}
inline std::size_t FilterCountAt(int n)
{
    return 152 + 8 * std::size_t(n);
}

// 2024-05-07 08:00:00 as a day number.
inline constexpr double kMorning = 45419 + 8.0 / 24;

class Image {
  public:
    explicit Image(int functionType = 0)
    {
        stored.function_type_code = functionType;
        i32(kTestType, functionType);
    }
    Image& u8(std::size_t at, std::uint8_t v)
    {
        stored.result.at(at) = v;
        return *this;
    }
    Image& i32(std::size_t at, std::int32_t v) { return le(at, std::uint32_t(v), 4); }
    Image& i64(std::size_t at, std::int64_t v) { return le(at, std::uint64_t(v), 8); }
    Image& f32(std::size_t at, float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return le(at, bits, 4);
    }
    Image& f64(std::size_t at, double v)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return le(at, bits, 8);
    }
    // Start and stop `seconds` apart, as day numbers.
    Image& times(double start, double seconds)
    {
        return f64(kTestStart, start).f64(kTestStop, start + seconds / 86400.0);
    }
    QByteArray bytes(std::size_t length) const
    {
        return QByteArray(reinterpret_cast<const char*>(stored.result.data()), qsizetype(length));
    }
    dv::TStr_6620_result stored;

  private:
    Image& le(std::size_t at, std::uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            u8(at + std::size_t(i), std::uint8_t(v >> (8 * i)));
        return *this;
    }
};

} // namespace qv6620_fixture
