/*
 * Exercises the free helper functions: bit-string conversion both ways, a start time and record
 * name taken from a clock the test sets, splitting seconds, lenient text-to-number parsing, IP
 * address text and bytes, and file checks. Tests that depend on time install a qv::VirtualClock
 * through ClockAt, so results never depend on the real time. Each ClockAt must stay alive for as
 * long as the functions under test read the clock.
 */
#include "global_functions.h"

#include "clock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sets the program's clock for the test's lifetime.
class ClockAt {
  public:
    // Registers the member clock by address, so the object must outlive every call that reads the
    // clock. The destructor body unregisters it before the member itself is destroyed.
    explicit ClockAt(const QDateTime& t) : clock_(t) { qv::setClock(&clock_); }
    ~ClockAt() { qv::setClock(nullptr); }

  private:
    qv::VirtualClock clock_;
};

} // namespace

TEST(GlobalFunctions, BitStringsRoundTripMostSignificantBitFirst)
{
    EXPECT_EQ(ByteToBitString(5), QStringLiteral("00000101"));
    EXPECT_EQ(ByteToBitString(0x1A5), QStringLiteral("10100101")); // only the low byte
    EXPECT_EQ(NibbleToBitString(31), QStringLiteral("1111"));
    EXPECT_EQ(DwordToBitString(0x80000001), QStringLiteral("10000000000000000000000000000001"));

    struct ByteRow {
        const char* text;
        unsigned value;
    };
    // The rows trace the parser's rules: " 101 " shows surrounding spaces are trimmed, and "1x1"
    // shows a non-digit is read as a 0 bit, giving 101 = 5. "1100000001" is 0x301 and expects 1,
    // so only the low eight bits are kept, and empty text gives 0.
    for (const ByteRow& r : {ByteRow{"00000101", 5}, ByteRow{" 101 ", 5}, ByteRow{"11111111", 255},
                             ByteRow{"1x1", 5}, ByteRow{"1100000001", 1}, ByteRow{"", 0}})
        EXPECT_EQ(BitStringToByte(QString::fromLatin1(r.text)), r.value) << r.text;

    EXPECT_EQ(BitStringToDword(QStringLiteral("1")), 1u);
    EXPECT_EQ(BitStringToDword(QStringLiteral("10000000000000000000000000000000")), 0x80000000u);
    EXPECT_EQ(BitStringToDword(QStringLiteral("10100101")), 0xA5u);
    EXPECT_EQ(BitStringToDword(QStringLiteral("1 2")), 4u); // anything but '1' is 0, no trimming
    // Round trip over edge values, including the top bit, so every string DwordToBitString makes
    // is read back exactly.
    for (std::uint32_t v : {0u, 1u, 0xDEADBEEFu, 0xFFFFFFFFu})
        EXPECT_EQ(BitStringToDword(DwordToBitString(v)), v);
}

TEST(GlobalFunctions, DefaultStartTimeCarriesIntoTheNextDay)
{
    // Both default-time tests expect five minutes after the clock: 23:58:30 becomes 00:03:30 the
    // next day. The sizeof check pins TimeRecord at 12 bytes.
    ClockAt at(QDateTime(QDate(2024, 5, 7), QTime(23, 58, 30)));
    EXPECT_EQ(GetDefaultStartTime(), (TimeRecord{2024, 5, 8, 0, 3, 30}));
    EXPECT_EQ(sizeof(TimeRecord), 12u);
}

TEST(GlobalFunctions, DefaultStartTimeCarriesIntoTheNextYear)
{
    ClockAt at(QDateTime(QDate(2023, 12, 31), QTime(23, 55, 0)));
    EXPECT_EQ(GetDefaultStartTime(), (TimeRecord{2024, 1, 1, 0, 0, 0}));
}

TEST(GlobalFunctions, DefaultRecordNameIsDayAndTime)
{
    ClockAt at(QDateTime(QDate(2024, 5, 7), QTime(14, 5, 9)));
    // The expected name is the day, then hour, minute and second, two digits each: 7 May 14:05:09
    // gives "07140509". Month and year are left out.
    EXPECT_EQ(MakeDefaultRecordName(), QStringLiteral("07140509"));
}

TEST(GlobalFunctions, SplitSecondsUsesSignedDivision)
{
    int d = 0, h = 0, m = 0, s = 0;
    // 90061 = 86400 + 3600 + 60 + 1, so one of each unit. -3661 gives 0 days and negative parts,
    // because integer division truncates toward zero.
    SplitSeconds(90061, d, h, m, s);
    EXPECT_EQ((std::array{d, h, m, s}), (std::array{1, 1, 1, 1}));
    SplitSeconds(-3661, d, h, m, s);
    EXPECT_EQ((std::array{d, h, m, s}), (std::array{0, -1, -1, -1}));
}

TEST(GlobalFunctions, TextToNumberRules)
{
    struct IntRow {
        const char* text;
        int value;
    };
    // Parsing stops at the first non-digit after optional spaces and a sign ("12.7" gives 12). A
    // lone sign or no digits gives 0, and values beyond int clamp to INT_MAX or INT_MIN.
    for (const IntRow& r :
         {IntRow{"12.7", 12}, IntRow{"  -45x", -45}, IntRow{"-", 0}, IntRow{"+7", 7}, IntRow{"abc", 0},
          IntRow{"99999999999", 2147483647}, IntRow{"-99999999999", -2147483647 - 1}})
        EXPECT_EQ(TextToInt(QString::fromLatin1(r.text)), r.value) << r.text;

    struct FloatRow {
        const char* text;
        float value;
    };
    for (const FloatRow& r :
         {FloatRow{"-0.5", -0.5f}, FloatRow{"-1.25", -1.25f}, FloatRow{"2.05", 2.05f}, FloatRow{"16", 16.0f},
          FloatRow{"8.", 8.0f}, FloatRow{".5", 0.5f}, FloatRow{"", 0.0f}})
        EXPECT_FLOAT_EQ(StringToFloat(QString::fromLatin1(r.text)), r.value) << r.text;
}

TEST(GlobalFunctions, IpAddressTextAndBytes)
{
    // The first dotted part sits in the lowest memory byte, which the test checks by copying the
    // bytes out; 192 is 0xC0 and 10 is 0x0A.
    const std::uint32_t addr = ParseIpAddress(QStringLiteral("192.168.1.10"));
    unsigned char bytes[4];
    std::memcpy(bytes, &addr, 4);
    EXPECT_EQ(bytes[0], 0xC0);
    EXPECT_EQ(bytes[1], 0xA8);
    EXPECT_EQ(bytes[2], 0x01);
    EXPECT_EQ(bytes[3], 0x0A);
    EXPECT_EQ(FormatIpAddress(addr), QStringLiteral("192.168.1.10"));
    // Every malformed form returns 0xFFFFFFFF: a part over 255, a fifth part, letters, or empty
    // text.
    for (const char* bad : {"192.168.1.256", "hello", "", "1.2.3.4.5", "1.2.3.x"})
        EXPECT_EQ(ParseIpAddress(QString::fromLatin1(bad)), 0xFFFFFFFFu) << bad;
    EXPECT_EQ(ParseIpAddress(QStringLiteral("192.168.1.жж")), 0xFFFFFFFFu);
}

TEST(GlobalFunctions, FileExistsOnlyForFiles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("logo.bmp"));
    // Returns 0 before the file exists and 1 after it is created. A directory path gives 0 even
    // though the path exists.
    EXPECT_EQ(FileExists(file), 0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(FileExists(file), 1);
    EXPECT_EQ(FileExists(dir.path()), 0);
    EXPECT_TRUE(GetAppDirectory().endsWith(QLatin1Char('/')));
}
