/*
 * Checks the readers of fixed-place record fields against hand-written bytes: integers and
 * counters under each ByteOrder, floats, date-time and address texts, CP1251 strings, and the
 * bounds error raised when a field would run past the record. The tests set the global ByteOrder
 * themselves, and the fixture puts it back to 0. The last two tests cover the backward time shift
 * of a text and the in-place byte reversal.
 */
#include "link_test_support.h"

#include "date_formats.h"
#include "link_globals.h"
#include "u_record_fields.h"

#include <gtest/gtest.h>

#include <cmath>

using linktest::bytes;

namespace {

class RecordFields : public ::testing::Test
{
  protected:
    // ByteOrder is shared state, so resetting it keeps one test's order from reaching the next.
    // The bounds test sets no order and expects the big-endian 0x0607.
    void TearDown() override { ByteOrder = 0; }
};

TEST_F(RecordFields, NumbersFollowTheRecordByteOrder)
{
    struct Case {
        const char* bytes;
        std::uint8_t order;
        double int16, rawInt16, int32, counter64;
    };
    // Order 0 reads integers big-endian and order 2 little-endian. A counter takes the 32-bit half
    // at offset 0 as the high half under order 0, and the half at offset 4 under order 2. So FF FE
    // 00 00 00 00 00 00 under order 0 gives (2^32 - 131072) x 2^32 = 18446181123756130304.
    const Case cases[] = {
        // 16-bit FF FE: -2 big-endian, -257 little-endian; the raw reader is always little-endian.
        {"FF FE 00 00 00 00 00 00", 0, -2, -257, -131072, 18446181123756130304.0},
        {"FF FE 00 00 00 00 00 00", 2, -257, -257, 65279, 65279},
        // The two 32-bit halves of a counter: 2 x 2^32 + 1 both ways.
        {"01 00 00 00 02 00 00 00", 2, 1, 1, 1, 8589934593.0},
        {"00 00 00 02 00 00 00 01", 0, 0, 0, 2, 8589934593.0},
        {"FE FF 00 00 00 00 00 00", 0, -257, -2, -16842752, 18374405004694913024.0},
        {"FF FF FF FF FF FF FF FF", 1, -1, -1, -1, 18446744073709551615.0},
    };
    for (const Case& c : cases) {
        const auto b = bytes(c.bytes);
        const qv::ByteReader r(b, "record");
        ByteOrder = c.order;
        SCOPED_TRACE(std::string(c.bytes) + " order " + std::to_string(c.order));
        EXPECT_EQ(ReadInt16Field(r, 0), c.int16);
        EXPECT_EQ(ReadRawInt16Field(r, 0), c.rawInt16);
        EXPECT_EQ(ReadInt32Field(r, 0), c.int32);
        // Counters pass 2^53, beyond which a double no longer holds every integer, so this
        // comparison allows a few units in the last place.
        EXPECT_DOUBLE_EQ(ReadCounter64Field(r, 0), c.counter64);
    }
}

TEST_F(RecordFields, FloatsAreLittleEndianForOrdersOneAndTwo)
{
    const auto little = bytes("00 00 80 3F");
    const auto big = bytes("3F 80 00 00");
    for (std::uint8_t order : {1, 2}) {
        ByteOrder = order;
        EXPECT_EQ(ReadFloatField(qv::ByteReader(little), 0), 1.0f) << int(order);
    }
    // Orders 0 and 3 read floats big-endian.
    for (std::uint8_t order : {0, 3}) {
        ByteOrder = order;
        EXPECT_EQ(ReadFloatField(qv::ByteReader(big), 0), 1.0f) << int(order);
    }
}

TEST_F(RecordFields, DateTimeAndAddressTexts)
{
    // Date-times are six bytes (year after 2000, month, day, hour, minute, second) and addresses
    // are four. The date-time at 10 and the address at 10 share their first four bytes.
    const auto b = bytes("0A 05 07 08 09 0A 0A 00 00 05 FF 0C 1F 17 3B 3B");
    const qv::ByteReader r(b);
    EXPECT_EQ(ReadDateTimeField(r, 0), QStringLiteral("2010-05-07 08:09:10"));
    // Each address byte becomes three decimal digits: 0A 00 00 05 gives 010.000.000.005.
    EXPECT_EQ(ReadIPField(r, 6), QStringLiteral("010.000.000.005"));
    EXPECT_EQ(ReadIPField(r, 10), QStringLiteral("255.012.031.023"));
    // A year byte of 255 is written as it stands.
    EXPECT_EQ(ReadDateTimeField(r, 10), QStringLiteral("20255-12-31 23:59:59"));
}

TEST_F(RecordFields, StringsKeepZeroBytesAndDecodeCp1251)
{
    const auto b = bytes("CF F0 E8 E1 EE F0 00 41");
    const qv::ByteReader r(b);
    // The zero byte stays in the text rather than ending it.
    EXPECT_EQ(ReadStringField(r, 0, 8), QStringLiteral("Прибор") + QChar(0) + QLatin1Char('A'));
    // A length of 0 at offset 8, the record's end, is allowed and gives an empty string.
    EXPECT_EQ(ReadStringField(r, 8, 0), QString());
}

TEST_F(RecordFields, OffsetsPastTheRecordAreRefused)
{
    // Each call reaches one byte past the 7-byte record: an int16 at 6 needs bytes 6 and 7, and a
    // counter at 0 needs 8.
    const auto b = bytes("01 02 03 04 05 06 07");
    const qv::ByteReader r(b, "record");
    EXPECT_THROW(ReadInt16Field(r, 6), qv::BoundsError);
    EXPECT_THROW(ReadRawInt16Field(r, 7), qv::BoundsError);
    EXPECT_THROW(ReadInt32Field(r, 4), qv::BoundsError);
    EXPECT_THROW(ReadCounter64Field(r, 0), qv::BoundsError);
    EXPECT_THROW(ReadFloatField(r, 5), qv::BoundsError);
    EXPECT_THROW(ReadDateTimeField(r, 2), qv::BoundsError);
    EXPECT_THROW(ReadIPField(r, 4), qv::BoundsError);
    EXPECT_THROW(ReadStringField(r, 3, 5), qv::BoundsError);
    // An offset of size_t(-1) is refused instead of wrapping around the end check.
    EXPECT_THROW(ReadInt16Field(r, static_cast<std::size_t>(-1)), qv::BoundsError);
    try {
        ReadInt32Field(r, 5);
        FAIL();
    } catch (const qv::BoundsError& e) {
        EXPECT_STREQ(e.what(), "record: 4 byte(s) at offset 5 lie past its end (length 7)");
    }
    EXPECT_EQ(ReadInt16Field(r, 5), 0x0607);
}

TEST_F(RecordFields, ShiftDateTimeTextGoesBackInTime)
{
    SetDateTimeFormats();
    EXPECT_EQ(ShiftDateTimeText(QStringLiteral("2010-05-07 08:09:10"), 0, 15, 0),
              QStringLiteral("2010-05-07 07:54:10"));
    // Going 1 hour 31 seconds back from 00:00:30 crosses the year, giving 2009-12-31 22:59:59.
    EXPECT_EQ(ShiftDateTimeText(QStringLiteral("2010-01-01 00:00:30"), 1, 0, 31),
              QStringLiteral("2009-12-31 22:59:59"));
    EXPECT_THROW(ShiftDateTimeText(QStringLiteral("20x0-01-01"), 1, 0, 0), std::invalid_argument);
}

TEST_F(RecordFields, ReverseBytesTurnsAFieldAround)
{
    std::vector<std::uint8_t> b{1, 2, 3, 4, 5};
    // ReverseBytes(b, n) reverses the first n + 1 bytes: n = 3 turns 1 2 3 4 into 4 3 2 1 and
    // leaves the 5.
    ReverseBytes(b, 3);
    EXPECT_EQ(b, (std::vector<std::uint8_t>{4, 3, 2, 1, 5}));
    ReverseBytes(b, 1);
    EXPECT_EQ(b, (std::vector<std::uint8_t>{3, 4, 2, 1, 5}));
    EXPECT_THROW(ReverseBytes(std::span(b).first(3), 3), qv::BoundsError);
}

} // namespace
