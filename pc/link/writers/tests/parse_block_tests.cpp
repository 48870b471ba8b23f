// The block writers: QV4740A (43), QV6620 (30, 33, second pass of 40, 41),
// QV5610 (one reply at a time), QV8810 records and pictures (44).
#include "parse_test_support.h"

#include "u_block_record.h"
#include "u_parse_blocks.h"
#include "u_parse_qv5610.h"
#include "u_parse_qv8810.h"

#include <cmath>
#include <limits>

using namespace parsetest;

namespace {

// Every byte of the block set to a pattern, then the kind, name and times.
Package patterned(std::uint8_t kind, const QString& name, double start, double stop, std::size_t size)
{
    // Bytes from index 84 up to size are overwritten with (i * 7 + 3) cut to a byte, for example
    // byte 100 becomes 703 mod 256 = 191, so every stored byte is distinguishable; bytes below 84
    // keep what blockRecord wrote there.
    Package p = blockRecord(kind, name, start, stop, size);
    for (std::size_t i = 84; i < size; ++i)
        p.u8(i, std::uint8_t(i * 7 + 3));
    return p;
}

QByteArray bytesOf(const Package& p, std::size_t n)
{
    // Copies the first n bytes of the package so they can be compared with a stored blob; the
    // tests pass a shorter n where the writer keeps only part of the slot, such as 132 of a
    // 300-byte kind-2 block.
    return QByteArray(reinterpret_cast<const char*>(p.bytes().data()), qsizetype(n));
}

// A QV8810 record: name bytes, start and stop values.
Package qv8810(std::vector<std::uint8_t> name, std::int64_t start, std::int64_t stop)
{
    // The name bytes go from offset 0 one by one, start and stop are written as u64 at 33 and 41
    // after the name, so a name longer than 33 bytes would have its tail replaced by the start
    // value.
    Package p(kQV8810RecordSize);
    for (std::size_t i = 0; i < name.size(); ++i)
        p.u8(i, name[i]);
    p.u64(33, std::uint64_t(start)).u64(41, std::uint64_t(stop));
    // Bytes from 49 on hold their own index, so the tail of the stored record can be checked byte
    // for byte.
    for (std::size_t i = 49; i < kQV8810RecordSize; ++i)
        p.u8(i, std::uint8_t(i));
    return p;
}

// Fills the whole package with fill, puts 'B' and 'M' in bytes 0 and 1 and writes the claimed
// length as u32 at offset 2; a claimed value of 0 means the real size, so a header claiming 0
// bytes cannot be built here.
Package bitmap(std::uint32_t size, std::uint8_t fill, std::uint32_t claimed = 0)
{
    Package p(size);
    for (std::size_t i = 0; i < size; ++i)
        p.u8(i, fill);
    p.u8(0, 'B').u8(1, 'M');
    return p.u32(2, claimed ? claimed : size);
}

// Fixture for the slot-based writers: it swaps in its own function-type codes and checks that the
// writers zero the slots they read.
class BlockParse : public ParseTest {
  protected:
    void SetUp() override
    {
        // The delete removes every S_Function_type row of the three tables before the insert, so
        // the only codes the writers can find are the four below, for example kind 2 of
        // Detail_QV6620_Struct, which maps to 'Шлейф' and 'Loopback'.
        ParseTest::SetUp();
        // The test's own function names in place of the shipped ones.
        dm.cnnQuorvanePro.execScript(QStringLiteral(
            "delete from Code_Def where Field_Name='S_Function_type' and Table_Name in "
            "('Detail_QV4740_Struct','Detail_QV6620_Struct','Detail_QV8810_Struct');"
            "insert into Code_Def(Table_Name, Field_Name, Field_Value, Chinese_desc, english_desc) values"
            " ('Detail_QV4740_Struct','S_Function_type','0','Линия','Line'),"
            " ('Detail_QV6620_Struct','S_Function_type','2','Шлейф','Loopback'),"
            " ('Detail_QV6620_Struct','S_Function_type','21','Терминал','Terminal'),"
            " ('Detail_QV8810_Struct','S_Function_type','0','Тест','Test');"));
    }
    // Scans the first 5000 bytes of each of the three slots; any nonzero byte means a writer left
    // data behind.
    bool slotsAreZero() const
    {
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t i = 0; i < 5000; ++i)
                if (records->Slot[k][i] != 0)
                    return false;
        // Besides the slot bytes, the total received count and the count of the first slot must be
        // zero as well.
        return records->ReceivedCount == 0 && records->Received[0] == 0;
    }
};

// Maps each machine code and upload pass to the TParse member writer expected from FindWriter; a
// null entry means that code has no writer in that pass.
TEST(BlockWriters, EveryCodeHasItsWriter)
{
    const struct {
        int code;
        TUploadPass pass;
        TParse::Writer writer;
    } cases[] = {
        {30, TUploadPass::First, &TParse::WriteQV6620Record},
        {33, TUploadPass::First, &TParse::WriteQV6620Record},
        {40, TUploadPass::Second, &TParse::WriteQV6620Record},
        {41, TUploadPass::Second, &TParse::WriteQV6620Record},
        {43, TUploadPass::First, &TParse::WriteQV4740ARecord},
        {44, TUploadPass::First, &TParse::WriteQV8810Record},
        {44, TUploadPass::Second, &TParse::WriteQV8810Pictures},
        // Code 35 sends the analyser's own record package.
        {35, TUploadPass::First, &TParse::WriteQV4830Record},
        {30, TUploadPass::Second, nullptr},
        {43, TUploadPass::Second, nullptr},
    };
    // The code is streamed into the failure message so a mismatch names its row of the table.
    for (const auto& c : cases)
        EXPECT_EQ(TParse::FindWriter(std::uint8_t(c.code), c.pass), c.writer) << c.code;
}

// A day number's fraction is the time of day; it is rounded to the millisecond and then shown to
// the second. For example 999.6 ms rounds to 1000 ms, which is one second, while 999.4 ms rounds
// to 999 ms and shows as zero seconds; 86399999.6 ms rounds to a full day and rolls over to the
// next midnight.
TEST(BlockWriters, DayNumbersAreRoundedToTheMillisecondThenCutToSeconds)
{
    const struct {
        double days;
        const char* text;
    } cases[] = {
        {40000.5, "2009-07-06 12:00:00"},
        {40000.0, "2009-07-06 00:00:00"},
        {40000.0 + 30.0 / 86400, "2009-07-06 00:00:30"},
        {40000.0 + 999.6 / 86400000, "2009-07-06 00:00:01"}, // 999.6 ms rounds to a whole second
        {40000.0 + 999.4 / 86400000, "2009-07-06 00:00:00"},
        {40000.0 + 86399999.6 / 86400000, "2009-07-07 00:00:00"},
        {0.0, "1899-12-30 00:00:00"},
        {-1.25, "1899-12-29 06:00:00"}, // before the epoch the fraction is still the time of day
    };
    // The second argument is the word put into the error text; the QV4740A test shows a NaN start
    // failing with a reason that begins "время начала".
    for (const auto& c : cases)
        EXPECT_EQ(FullDateTimeText(DayNumberDateTime(c.days, QStringLiteral("начала"))),
                  QString::fromLatin1(c.text))
            << c.days;
    // NaN, infinity and values too far from the epoch in either direction have no date and must
    // throw TParseError rather than give a time.
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300, -1e7})
        EXPECT_THROW(DayNumberDateTime(bad, QStringLiteral("начала")), TParseError) << bad;
}

TEST_F(BlockParse, QV6620StoresTheBlockOfItsKind)
{
    // Machine code 30 sends the first pass to WriteQV6620Record, which takes the block length from
    // the kind byte.
    MachineType = 30;
    // Kind 2 is 132 bytes; the slot holds more.
    putRecord(0, patterned(2, QStringLiteral("Loop"), 40000.5, 40000.75, 300));
    // Kinds 0 and 21 both store 1152 bytes, so the 1400-byte Terminal slot still yields a
    // 1152-byte result.
    putRecord(1, patterned(0, QStringLiteral("Zero"), 40001.0, 40001.5, 1152));
    putRecord(2, patterned(21, QStringLiteral("Terminal"), 40002.0, 40002.5, 1400));
    // Kind 15 has no known length and is refused; kind 1 with 2203 bytes is one byte short of its
    // 2204 and is refused too.
    putRecord(3, patterned(15, QStringLiteral("Fifteen"), 40003.0, 40003.5, 4196));
    putRecord(4, patterned(1, QStringLiteral("Short"), 40004.0, 40004.5, 2203));
    const TParseResult r = parse();
    EXPECT_EQ(r.Saved, 3);
    ASSERT_EQ(r.Failures.size(), 2u);
    // Failure texts count records from 1, so slot 3 reads as "Запись 4", and they quote the record
    // name.
    EXPECT_EQ(r.Failures[0].Text(),
              QStringLiteral("Запись 4 \"Fifteen\" не сохранена: неизвестный вид теста 15"));
    EXPECT_EQ(
        r.Failures[1].Text(),
        QStringLiteral("Запись 5 \"Short\" не сохранена: запись пришла не полностью: 2203 байт из 2204"));
    // The slots end up zeroed even though two of the five records failed.
    EXPECT_TRUE(slotsAreZero());

    const QVariantMap loop = master(QStringLiteral("Loop"));
    EXPECT_EQ(loop["Test_start_time"].toString(), QStringLiteral("2009-07-06 12:00:00"));
    EXPECT_EQ(loop["Test_stop_time"].toString(), QStringLiteral("2009-07-06 18:00:00"));
    // Start 40000.5 and stop 40000.75 are a quarter of a day apart: 0.25 × 86400 = 21600 seconds,
    // which is six hours.
    EXPECT_EQ(loop["r_test_seconds"].toLongLong(), 6 * 3600);
    EXPECT_EQ(loop["Machine_type"].toInt(), 30);
    // The master row holds the descriptions looked up in Code_Def for the kind, while the detail
    // row below keeps the numeric kind 2.
    EXPECT_EQ(loop["s_function_type"].toString(), QStringLiteral("Шлейф"));
    EXPECT_EQ(loop["English_function_Desc"].toString(), QStringLiteral("Loopback"));
    const QVariantMap d = detail("Detail_QV6620_Struct", loop);
    // Only the first 132 bytes of the 300-byte slot are stored; the pattern past the kind's length
    // is dropped.
    EXPECT_EQ(d["r_result"].toByteArray(),
              bytesOf(patterned(2, QStringLiteral("Loop"), 40000.5, 40000.75, 300), 132));
    EXPECT_EQ(d["r_record_Name"].toString(), QStringLiteral("Loop"));
    EXPECT_EQ(d["r_starttime"].toString(), QStringLiteral("2009-07-06 12:00:00"));
    EXPECT_EQ(d["r_endtime"].toString(), QStringLiteral("2009-07-06 18:00:00"));
    EXPECT_EQ(d["s_function_type"].toInt(), 2);
    for (const char* name : {"Zero", "Terminal"}) {
        const QVariantMap m = master(QString::fromLatin1(name));
        const QVariantMap dd = detail("Detail_QV6620_Struct", m);
        EXPECT_EQ(dd["r_result"].toByteArray().size(), 1152) << name;
        EXPECT_EQ(dd["s_function_type"].toInt(), name[0] == 'Z' ? 0 : 21) << name;
        // Midnight keeps its time.
        if (name[0] == 'Z')
            EXPECT_EQ(m["Test_start_time"].toString(), QStringLiteral("2009-07-07 00:00:00"));
        else
            EXPECT_EQ(m["English_function_Desc"].toString(), QStringLiteral("Terminal"));
    }
}

TEST_F(BlockParse, QV4740AKeepsItsBlockByteForByte)
{
    // Machine code 43 selects WriteQV4740ARecord, which stores kQV4740ARecordSize bytes whatever
    // the slot holds.
    MachineType = 43;
    const Package line =
        patterned(7, QStringLiteral("Тест-1"), 40000.5, 40000.5 + 30.0 / 86400, kQV4740ARecordSize);
    const Package midnight =
        patterned(0, QStringLiteral("Midnight"), 40000.0, 40000.25, kQV4740ARecordSize + 10);
    // The same three slots are filled twice so the second parse sees exactly the records already
    // stored.
    const auto fill = [&] {
        putRecord(0, line);
        putRecord(1, midnight);
        // A NaN start time cannot become a date, so this record fails while the two before it are
        // saved.
        putRecord(2, blockRecord(0, QStringLiteral("Bad time"), std::nan(""), 40000.0, kQV4740ARecordSize));
    };
    fill();
    const TParseResult r = parse();
    EXPECT_EQ(r.Saved, 2);
    ASSERT_EQ(r.Failures.size(), 1u);
    EXPECT_EQ(r.Failures[0].RecordName, QStringLiteral("Bad time"));
    EXPECT_TRUE(r.Failures[0].Reason.startsWith(QStringLiteral("время начала не дата и время")));
    EXPECT_TRUE(slotsAreZero());

    const QVariantMap m = master(QStringLiteral("Тест-1"));
    EXPECT_EQ(m["Test_start_time"].toString(), QStringLiteral("2009-07-06 12:00:00"));
    EXPECT_EQ(m["Test_stop_time"].toString(), QStringLiteral("2009-07-06 12:00:30"));
    // The stop is 30/86400 of a day after the start, which gives 30 seconds.
    EXPECT_EQ(m["r_test_seconds"].toLongLong(), 30);
    // The block's kind byte is 7, yet the master takes the descriptions for code 0, and the detail
    // below stores 0.
    EXPECT_EQ(m["s_function_type"].toString(), QStringLiteral("Линия"));
    EXPECT_EQ(m["English_function_Desc"].toString(), QStringLiteral("Line"));
    EXPECT_EQ(m["Machine_type"].toInt(), 43);
    const QVariantMap d = detail("Detail_QV4740A_Struct", m);
    EXPECT_EQ(d["r_result"].toByteArray(), bytesOf(line, kQV4740ARecordSize));
    EXPECT_EQ(d["r_record_Name"].toString(), QStringLiteral("Тест-1"));
    EXPECT_EQ(d["s_function_type"].toInt(), 0);
    EXPECT_EQ(master(QStringLiteral("Midnight"))["Test_start_time"].toString(),
              QStringLiteral("2009-07-06 00:00:00"));
    // The Midnight slot is 10 bytes longer than the record, yet its stored result is cut to
    // exactly kQV4740ARecordSize bytes.
    EXPECT_EQ(
        detail("Detail_QV4740A_Struct", master(QStringLiteral("Midnight")))["r_result"].toByteArray().size(),
        int(kQV4740ARecordSize));

    // A second upload stores nothing, midnight included.
    fill();
    // Both records saved before are counted in AlreadyStored and none is added, so Master_Result
    // still holds two rows.
    const TParseResult again = parse();
    EXPECT_EQ(again.Saved, 0);
    EXPECT_EQ(again.AlreadyStored, 2u);
    EXPECT_EQ(count(QStringLiteral("Master_Result")), 2);
}

// The QV5610 writer reads one reply from RecvBuf with RecvLen and RecvRawLen instead of reading
// slots, under machine code 42.
class QV5610Parse : public BlockParse {
  protected:
    void SetUp() override
    {
        BlockParse::SetUp();
        MachineType = 42;
    }
    void TearDown() override
    {
        // The reply buffer and both lengths are zeroed before the base teardown, so no test starts
        // with a reply left over from this one.
        RecvBuf.fill(0);
        RecvLen = 0;
        RecvRawLen = 0;
        BlockParse::TearDown();
    }
    // A reply holding the record at 9: number, start and stop bytes.
    void reply(std::uint32_t number, std::array<std::uint8_t, 6> start, std::array<std::uint8_t, 6> stop,
               int length = 49)
    {
        // Bytes outside the record are set to 0xEE so a cleared reply can be told from one that
        // was never cleared.
        RecvBuf.fill(0xEE);
        // The record number is written little endian from byte 9, so 7 becomes 07 00 00 00.
        for (int i = 0; i < 4; ++i)
            RecvBuf[9 + i] = std::uint8_t(number >> (8 * i));
        for (int i = 0; i < 6; ++i) {
            RecvBuf[13 + i] = start[i];
            RecvBuf[19 + i] = stop[i];
        }
        // Bytes 25 to 48 hold their own index; with the number and the times this makes 40 bytes
        // from offset 9.
        for (int i = 25; i < 49; ++i)
            RecvBuf[i] = std::uint8_t(i);
        RecvLen = std::int16_t(length);
        // The raw length follows the length: 49 gives 2 × 49 + 4 = 102.
        RecvRawLen = 2 * RecvLen + 4;
    }
    bool replyIsClear() const
    {
        // Every byte of RecvBuf must be zero, and both lengths as well, for the reply to count as
        // cleared.
        for (std::uint8_t b : RecvBuf)
            if (b != 0)
                return false;
        return RecvLen == 0 && RecvRawLen == 0;
    }
};

TEST_F(QV5610Parse, OneRecordPerReplyAndTheReplyIsClearedAfterwards)
{
    reply(7, {12, 3, 4, 9, 5, 7}, {12, 3, 4, 9, 6, 7});
    // The 40 bytes from offset 9 are copied before the writer clears the buffer; ray_result must
    // equal them.
    QByteArray expected(reinterpret_cast<const char*>(RecvBuf.data()) + 9, 40);
    TParseResult r = GetParse().WriteQV5610Record();
    EXPECT_EQ(r.Saved, 1);
    EXPECT_EQ(SavedRecordCount, 1);
    EXPECT_TRUE(replyIsClear());
    // The record is named after its number written in decimal.
    const QVariantMap m = master(QStringLiteral("7"));
    EXPECT_EQ(m["Test_start_time"].toString(), QStringLiteral("2012-03-04 09:05:07"));
    EXPECT_EQ(m["Test_stop_time"].toString(), QStringLiteral("2012-03-04 09:06:07"));
    // Start and stop differ only in the minute byte, so the test lasted 60 seconds.
    EXPECT_EQ(m["r_test_seconds"].toLongLong(), 60);
    EXPECT_EQ(m["Machine_type"].toInt(), 42);
    // This model gets no function type: s_function_type stays null, while English_function_Desc is
    // an empty string, not null.
    EXPECT_TRUE(m["s_function_type"].isNull());
    EXPECT_FALSE(m["English_function_Desc"].isNull());
    EXPECT_EQ(m["English_function_Desc"].toString(), QStringLiteral(""));
    EXPECT_EQ(m["Upload_time"].toString(), QStringLiteral("2024-05-07 08:09:10"));
    const QVariantMap d = detail("Detail_QV5610_Struct", m);
    EXPECT_EQ(d["r_record_Name"].toString(), QStringLiteral("7"));
    EXPECT_EQ(d["ray_result"].toByteArray(), expected);
    EXPECT_EQ(d["r_starttime"].toString(), QStringLiteral("2012-03-04 09:05:07"));

    // The same record again: nothing stored, the reply cleared all the same.
    reply(7, {12, 3, 4, 9, 5, 7}, {12, 3, 4, 9, 6, 7});
    r = GetParse().WriteQV5610Record();
    EXPECT_EQ(r.Saved, 0);
    EXPECT_EQ(SavedRecordCount, 0);
    EXPECT_EQ(r.AlreadyStored, 1u);
    EXPECT_TRUE(replyIsClear());

    // Year byte 5; a stop that is no date leaves only the seconds empty.
    reply(8, {5, 1, 2, 3, 4, 5}, {5, 13, 2, 3, 4, 5});
    r = GetParse().WriteQV5610Record();
    EXPECT_EQ(r.Saved, 1);
    const QVariantMap m8 = master(QStringLiteral("8"));
    EXPECT_EQ(m8["Test_start_time"].toString(), QStringLiteral("2005-01-02 03:04:05"));
    EXPECT_EQ(m8["Test_stop_time"].toString(), QStringLiteral("2005-13-02 03:04:05"));
    EXPECT_TRUE(m8["r_test_seconds"].isNull());
    EXPECT_EQ(m8["Upload_time"].toString(), QStringLiteral("2024-05-07 08:09:10"));

    // A reply shorter than the record is refused, and cleared.
    reply(9, {12, 3, 4, 9, 5, 7}, {12, 3, 4, 9, 6, 7}, 48);
    r = GetParse().WriteQV5610Record();
    EXPECT_EQ(r.Saved, 0);
    ASSERT_EQ(r.Failures.size(), 1u);
    EXPECT_EQ(r.Failures[0].Reason, QStringLiteral("запись пришла не полностью: 48 байт из 49"));
    EXPECT_TRUE(replyIsClear());
    // Only records 7 and 8 were stored, one master and one detail row each.
    EXPECT_EQ(count(QStringLiteral("Master_Result")), 2);
    EXPECT_EQ(count(QStringLiteral("Detail_QV5610_Struct")), 2);
}

TEST_F(BlockParse, QV8810RecordsKeepTheirDecimalTimes)
{
    // Machine code 44 selects WriteQV8810Record in the first pass.
    MachineType = 44;
    // The name is the 32 name bytes, each written in decimal and joined, so {1, 2, 0 × 30} becomes
    // "12" followed by thirty zeros.
    std::vector<std::uint8_t> name(32, 0);
    name[0] = 1;
    name[1] = 2;
    const auto fill = [&] {
        putRecord(0, qv8810(name, 1, 2));
        // This name gives "255", "0" and "10" for its first three bytes and a zero for each of the
        // other 29.
        putRecord(1, qv8810({255, 0, 10}, -5, 1700000000));
        Package shortOne = qv8810({3}, 1, 2);
        putRecord(2, shortOne);
        // The received count, not the package size, decides completeness: 907 is one short of 908,
        // so this record fails.
        records->Received[2] = 907;
    };
    fill();
    const TParseResult r = parse();
    EXPECT_EQ(r.Saved, 2);
    ASSERT_EQ(r.Failures.size(), 1u);
    EXPECT_EQ(r.Failures[0].Reason, QStringLiteral("запись пришла не полностью: 907 байт из 908"));
    EXPECT_TRUE(slotsAreZero());
    const QString first = QStringLiteral("12") + QString(30, QLatin1Char('0'));
    EXPECT_EQ(RecordNames[0], first);
    const QVariantMap m = master(first);
    // Start and stop are stored as their integer values in decimal, not as dates, so negative
    // values such as -5 pass unchanged and no duration is computed.
    EXPECT_EQ(m["Test_start_time"].toString(), QStringLiteral("1"));
    EXPECT_EQ(m["Test_stop_time"].toString(), QStringLiteral("2"));
    EXPECT_TRUE(m["r_test_seconds"].isNull());
    EXPECT_EQ(m["Machine_type"].toInt(), 44);
    EXPECT_EQ(m["Upload_time"].toString(), QStringLiteral("2024-05-07 08:09:10"));
    EXPECT_EQ(m["Software_ver"].toString(), QStringLiteral("V1.02"));
    EXPECT_EQ(m["Hardware_ver"].toString(), QStringLiteral("H2"));
    EXPECT_EQ(m["s_function_type"].toString(), QStringLiteral("Тест"));
    EXPECT_EQ(m["English_function_Desc"].toString(), QStringLiteral("Test"));
    const QVariantMap d = detail("Detail_QV8810_Struct", m);
    EXPECT_EQ(d["r_result"].toByteArray(), bytesOf(qv8810(name, 1, 2), kQV8810RecordSize));
    EXPECT_EQ(d["r_starttime"].toString(), QStringLiteral("1"));
    EXPECT_EQ(d["r_endtime"].toString(), QStringLiteral("2"));
    const QVariantMap m2 = master(QStringLiteral("255010") + QString(29, QLatin1Char('0')));
    EXPECT_EQ(m2["Test_start_time"].toString(), QStringLiteral("-5"));
    EXPECT_EQ(m2["Test_stop_time"].toString(), QStringLiteral("1700000000"));

    fill();
    const TParseResult again = parse();
    EXPECT_EQ(again.Saved, 0);
    EXPECT_EQ(again.AlreadyStored, 2u);
}

TEST_F(BlockParse, QV8810PicturesAreStoredUnderDistinctNames)
{
    MachineType = 44;
    // A record is stored first so there is a Master_Result row the picture pass must leave
    // untouched.
    putRecord(0, qv8810({1}, 1, 2));
    ASSERT_EQ(parse().Saved, 1);
    const auto masterBefore = rows(QStringLiteral("select * from Master_Result"));

    // Three of the five fail: the PNG lacks the 'BM' mark, the 100-byte bitmap claims 101 bytes,
    // and 13 bytes are too few for a file header.
    const Package a = bitmap(3000, 0x11), b = bitmap(70, 0x22);
    Package png(20);
    png.u8(0, 0x89).u8(1, 'P').u8(2, 'N').u8(3, 'G');
    const auto fill = [&] {
        putRecord(0, a);
        putRecord(1, b);
        putRecord(2, png);
        putRecord(3, bitmap(100, 0x33, 101)); // its header claims a byte more
        putRecord(4, bitmap(13, 0x44));       // shorter than a file header
    };
    fill();
    TParseResult r = parse(TUploadPass::Second);
    EXPECT_EQ(r.Saved, 2);
    // Pictures count in Saved but not in SavedRecordCount, and they add no master row.
    EXPECT_EQ(SavedRecordCount, 0);
    ASSERT_EQ(r.Failures.size(), 3u);
    EXPECT_EQ(r.Failures[0].Text(), QStringLiteral("Запись 3 не сохранена: картинка не в формате BMP"));
    EXPECT_EQ(r.Failures[1].Text(),
              QStringLiteral("Запись 4 не сохранена: картинка пришла не полностью: 100 байт из 101"));
    EXPECT_EQ(r.Failures[2].Text(), QStringLiteral("Запись 5 не сохранена: картинка не в формате BMP"));
    // The picture writer leaves the slots as they are.
    EXPECT_EQ(records->Slot[0][0], 'B');
    EXPECT_EQ(rows(QStringLiteral("select * from Master_Result")), masterBefore);

    auto stored = rows(QStringLiteral("select * from Detail_QV8810_Picture order by PictureName"));
    ASSERT_EQ(stored.size(), 2u);
    // The two saved pictures are named by a time stamp and a two-digit number, 01 for slot 0 and
    // 02 for slot 1.
    EXPECT_EQ(stored[0]["PictureName"].toString(), QStringLiteral("QV8810_20240507_080910_01.bmp"));
    EXPECT_EQ(stored[1]["PictureName"].toString(), QStringLiteral("QV8810_20240507_080910_02.bmp"));
    EXPECT_EQ(stored[0]["PictureData"].toByteArray(), bytesOf(a, 3000));
    EXPECT_EQ(stored[1]["PictureData"].toByteArray(), bytesOf(b, 70));

    // The same pass again in the same second: the names are taken.
    fill();
    r = parse(TUploadPass::Second);
    EXPECT_EQ(r.Saved, 2);
    fill();
    r = parse(TUploadPass::Second);
    stored = rows(QStringLiteral("select PictureName from Detail_QV8810_Picture order by PictureName"));
    QStringList names;
    for (const QVariantMap& s : stored)
        names << s["PictureName"].toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("QV8810_20240507_080910_01.bmp"),
                                  QStringLiteral("QV8810_20240507_080910_01_2.bmp"),
                                  QStringLiteral("QV8810_20240507_080910_01_3.bmp"),
                                  QStringLiteral("QV8810_20240507_080910_02.bmp"),
                                  QStringLiteral("QV8810_20240507_080910_02_2.bmp"),
                                  QStringLiteral("QV8810_20240507_080910_02_3.bmp")}));
    EXPECT_EQ(rows(QStringLiteral("select * from Master_Result")), masterBefore);
}

// Fails the Nth row insert of the upload for every N: each record is then
// stored whole or not at all, and the writer goes on.
TEST_F(BlockParse, AFailedWriteLeavesNoRowOfItsRecord)
{
    // Every table a writer inserts into is set to fail; failInsert then chooses which insert of
    // the upload fails.
    const std::vector<const char*> tables = {"Master_Result", "Detail_QV4740A_Struct", "Detail_QV6620_Struct",
                                             "Detail_QV8810_Struct", "Detail_QV8810_Picture"};
    ASSERT_NO_FATAL_FAILURE(failInsertsInto(tables));
    const struct {
        int model;
        TUploadPass pass;
        const char* table;
        int rowsPerRecord;
    } models[] = {{43, TUploadPass::First, "Detail_QV4740A_Struct", 2},
                  {41, TUploadPass::Second, "Detail_QV6620_Struct", 2},
                  {44, TUploadPass::First, "Detail_QV8810_Struct", 2},
                  {44, TUploadPass::Second, "Detail_QV8810_Picture", 1}};
    // Each model uploads two records, so there are 2 × rowsPerRecord inserts, and n runs one past
    // them. With two rows per record, n = 1 and 2 fail the first record, 3 and 4 fail the second,
    // and n = 5 fails nothing, so both are saved.
    for (const auto& model : models) {
        const int inserts = 2 * model.rowsPerRecord;
        for (int n = 1; n <= inserts + 1; ++n) {
            SCOPED_TRACE(testing::Message() << model.table << " failing insert " << n);
            // All tables are emptied on each round, so the counts below see only this upload.
            for (const char* table : tables)
                dm.cnnQuorvanePro.execScript(QStringLiteral("delete from %1").arg(QLatin1String(table)));
            MachineType = std::uint8_t(model.model);
            if (model.model == 43 || model.model == 41) {
                // Code 41 takes a kind-2 block of 132 bytes; code 43 takes a full QV4740A record.
                const std::size_t size = model.model == 43 ? kQV4740ARecordSize : 132;
                putRecord(0, blockRecord(2, QStringLiteral("First"), 40000.5, 40000.6, size));
                putRecord(1, blockRecord(2, QStringLiteral("Second"), 40000.5, 40000.6, size));
            } else if (model.pass == TUploadPass::First) {
                putRecord(0, qv8810({1}, 1, 2));
                putRecord(1, qv8810({2}, 1, 2));
            } else {
                putRecord(0, bitmap(40, 1));
                putRecord(1, bitmap(40, 2));
            }
            failInsert(n);
            const TParseResult r = parse(model.pass);
            EXPECT_EQ(r.Saved, n <= inserts ? 1 : 2);
            ASSERT_EQ(r.Failures.size(), n <= inserts ? 1u : 0u);
            if (n <= inserts) {
                // The failure is reported on the slot of the record whose insert failed; the other
                // record is still saved.
                EXPECT_EQ(r.Failures[0].Slot, n <= model.rowsPerRecord ? 0u : 1u);
            }
            // Models with a master row per record must have exactly Saved master rows, and each
            // one is looked up in the model's detail table.
            if (model.rowsPerRecord == 2) {
                const auto stored = rows(QStringLiteral("select Bianh from Master_Result"));
                EXPECT_EQ(int(stored.size()), int(r.Saved));
                for (const QVariantMap& m : stored)
                    detail(model.table, m);
            }
            // The detail or picture table holds one row per saved record, so a failed record
            // leaves no row behind.
            EXPECT_EQ(count(QString::fromLatin1(model.table)), int(r.Saved));
        }
    }
}

} // namespace
