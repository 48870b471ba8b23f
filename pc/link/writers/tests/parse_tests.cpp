/*
 * Tests of the record parser. The first tests call parser helpers directly: date-text normalising,
 * the choice of writer by model code and pass, failure text and the row-value list. The fixture
 * tests use putRecord to lay packages and event lists into slots, run parse(), which calls
 * WriteRecords over all received slots, and then read back Master_Result, Detail_QV4830_Struct and
 * Event_QV4830_Struct through rows(). Each fixture test starts with an empty database, a virtual
 * clock at 2024-05-07 08:09:10 and model 34. When a test stores several records, it gives each one
 * a different minute so the duplicate check on name, times and model does not skip it.
 */
#include "parse_test_support.h"

#include "PageFunc.h"
#include "u_parse_qv4830.h"

#include <map>
#include <string>
#include <vector>

using namespace parsetest;

namespace {

// Selects the detail rows of one Bianh in descending Is_reslut_main order, so the main row (11)
// comes before the second-channel row (10).
const QString kFirstRow =
    QStringLiteral("select * from Detail_QV4830_Struct where Bianh=:B order by Is_reslut_main desc");

// Each case maps a date-time text to its day, hour, minute and second as two digits each. A
// one-digit second such as "5" becomes "05", a missing part becomes "00" and empty text gives
// eight zeros.
TEST(ParseFramework, NormalizeDateTimeTextCutsDayAndTimeAtFixedPlaces)
{
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"2011-03-05 09:07:02", "05090702"},
        {"  2011-03-05    09:07:02 ", "05090702"}, // the time part is trimmed again
        {"2024-12-31 23:59:5", "31235905"},
        {"2011-03-05 09:07", "05090700"},
        {"2011-03-05", "05000000"},
        {"", "00000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TParse::NormalizeDateTimeText(QString::fromLatin1(c.text)), QString::fromLatin1(c.name))
            << c.text;
}

// FindWriter returns a pointer to a member function, so the tests compare it with the writer's
// address.
TEST(ParseFramework, OneTableChoosesTheWriterByCodeAndPass)
{
    const auto qv4830 = &TParse::WriteQV4830Record;
    // All seven codes use the QV4830 writer on the first pass.
    for (int code : {14, 15, 34, 35, 39, 40, 41})
        EXPECT_EQ(TParse::FindWriter(std::uint8_t(code), TUploadPass::First), qv4830) << code;
    // Second passes and families without a writer here have none.
    for (int code : {0, 42, 99, 255})
        EXPECT_EQ(TParse::FindWriter(std::uint8_t(code), TUploadPass::First), nullptr) << code;
    // On the second pass these codes have no writer.
    for (int code : {34, 35, 39})
        EXPECT_EQ(TParse::FindWriter(std::uint8_t(code), TUploadPass::Second), nullptr) << code;
    // Models 40 and 41 send their Ethernet records in the second pass.
    for (int code : {40, 41})
        EXPECT_EQ(TParse::FindWriter(std::uint8_t(code), TUploadPass::Second), &TParse::WriteQV6620Record)
            << code;
}

// Slot is zero-based and the text counts from one: slot 2 becomes "Запись 3". An empty name drops
// the quoted part.
TEST(ParseFramework, FailureTextNamesTheRecord)
{
    EXPECT_EQ((TParseFailure{2, QStringLiteral("Line A"), QStringLiteral("why")}).Text(),
              QStringLiteral("Запись 3 \"Line A\" не сохранена: why"));
    EXPECT_EQ((TParseFailure{0, {}, QStringLiteral("why")}).Text(),
              QStringLiteral("Запись 1 не сохранена: why"));
}

using Parse = ParseTest;

// Column names match case-insensitively. Setting an existing column replaces its value but keeps
// its place and first spelling, so "BIANH" leaves "Bianh" at index 0 with value 3. Append works
// the same way: S_Level replaces s_level with 4 and only Extra is added, for three columns. Has
// needs the whole name, so "Extr" is not found, and Get of an unknown name returns an invalid
// QVariant.
TEST(ParseFramework, RowValuesKeepOneColumnPerNameWhateverItsCase)
{
    TRowValues row;
    row.Set("Bianh", 1);
    row.Set("s_level", 2);
    row.Set("BIANH", 3); // the same column: replaced where it stands
    TRowValues more;
    more.Set("S_Level", 4);
    more.Set("Extra", 5);
    row.Append(more);
    ASSERT_EQ(row.Values().size(), 3u);
    EXPECT_STREQ(row.Values()[0].first, "Bianh");
    EXPECT_EQ(row.Get("bianh").toInt(), 3);
    EXPECT_EQ(row.Get("s_level").toInt(), 4);
    EXPECT_STREQ(row.Values()[2].first, "Extra");
    EXPECT_TRUE(row.Has("EXTRA"));
    EXPECT_FALSE(row.Has("Extr"));
    EXPECT_FALSE(row.Get("Bianhx").isValid());
}

// The first row takes names 0..199 in lower case and the second takes 100..299 in upper case.
// After Append, names 0..199 keep their lower-case spelling, 100..199 get the second row's value
// -i, and 200..299 are added with upper-case names. Every name can be found by its upper-case
// spelling.
TEST(ParseFramework, RowValuesOfManyColumnsStayInOrderAndFindEveryName)
{
    // As many columns as a detail row and more: the index grows several times,
    // also while a row is appended.
    std::vector<std::string> lower, upper;
    for (int i = 0; i < 300; ++i) {
        lower.push_back("r_col_" + std::to_string(i));
        upper.push_back("R_COL_" + std::to_string(i));
    }
    TRowValues first, second;
    for (int i = 0; i < 200; ++i)
        first.Set(lower[i].c_str(), i);
    for (int i = 100; i < 300; ++i)
        second.Set(upper[i].c_str(), -i);
    first.Append(second);
    ASSERT_EQ(first.Values().size(), 300u);
    for (int i = 0; i < 300; ++i) {
        EXPECT_STREQ(first.Values()[i].first, i < 200 ? lower[i].c_str() : upper[i].c_str());
        EXPECT_EQ(first.Get(upper[i].c_str()).toInt(), i < 100 ? i : -i) << i;
    }
    EXPECT_FALSE(first.Has("r_col_300"));
}

// Model 42 has no writer: WriterFound stays false, SavedRecordCount keeps the 9 set before the
// call and no row is written.
TEST_F(Parse, NoWriterTouchesNothing)
{
    MachineType = 42;
    putRecord(0, handheldRecord("A"));
    SavedRecordCount = 9;
    const TParseResult r = parse();
    EXPECT_FALSE(r.WriterFound);
    EXPECT_EQ(SavedRecordCount, 9);
    EXPECT_EQ(count(QStringLiteral("Master_Result")), 0);
}

// In the stored name "Line A", the trailing spaces and the 0x01 byte are gone. RowsWritten of 2 is
// the Master_Result row plus one detail row.
TEST_F(Parse, LayoutARecordFillsMasterResultAndTheFirstDetailRow)
{
    Package p = handheldRecord("Line A   \x01");
    // The halves at 42 and 44 make s_tx_slot with 42 as the low half: 0x0001 and 0x8000 give
    // 0x80000001 = 2147483649. The halves at 46 and 48 give 4294967295.
    p.u8(33, 3).u16(38, 0xBEEF).u16(42, 0x0001).u16(44, 0x8000).u16(46, 0xFFFF).u16(48, 0xFFFF);
    p.u8(59, 1).u8(92, 9).u16(96, 1234).u32(124, 4000000000u).f32(336, -1.5f).u8(370, 1);
    p.u8(388, 2).u8(389, 0x55);
    // The u64 at 392 is 0x200000001 = 8589934593 total errors. The 119 seconds at 532 become r_DM
    // 1, so r_DM is whole minutes: 119/60 rounds down to 1.
    p.u64(392, 0x200000001ull).f32(488, 0.25f).u64(496, 7).u32(532, 119).f32(588, 0.5f);
    p.f32(664, 3.6f).u8(668, 200).u32(672, 3).u16(676, 0xFFFF).u8(678, 1);
    // The jitter frequency and the 32-bit pattern are read as signed: 0xFFFFFFFE is stored as -2.
    // The u16 0xFFFF at 676 stays unsigned as 65535.
    p.u32(968, std::uint32_t(-100)).f32(972, 0.75f).u32(976, 0xFFFFFFFEu);
    putRecord(0, p);

    const TParseResult r = parse();
    EXPECT_TRUE(r.WriterFound);
    EXPECT_EQ(r.Saved, 1);
    EXPECT_EQ(SavedRecordCount, 1);
    EXPECT_EQ(r.RowsWritten, 2u);
    EXPECT_TRUE(r.Failures.empty());
    EXPECT_EQ(RecordNames[0], QStringLiteral("Line A"));
    EXPECT_EQ(records->EventPeriodCodes[0], 1);

    const auto master = rows(QStringLiteral("select * from Master_Result"));
    ASSERT_EQ(master.size(), 1u);
    const QVariantMap& m = master[0];
    // Bianh is the clock's upload date followed by a three-digit sequence number, here 001.
    EXPECT_EQ(m["Bianh"].toString(), QStringLiteral("20240507001"));
    EXPECT_EQ(m["record_Name"].toString(), QStringLiteral("Line A"));
    EXPECT_EQ(m["Machine_type"].toInt(), 34);
    // Both times come from the six date bytes at 372 and 378; the stop time is one hour after the
    // start time.
    EXPECT_EQ(m["Test_start_time"].toString(), QStringLiteral("2011-03-05 09:07:02"));
    EXPECT_EQ(m["Test_stop_time"].toString(), QStringLiteral("2011-03-05 10:07:02"));
    EXPECT_EQ(m["r_test_seconds"].toInt(), 3600);
    EXPECT_EQ(m["Upload_time"].toString(), QStringLiteral("2024-05-07 08:09:10"));
    EXPECT_EQ(m["Software_ver"].toString(), QStringLiteral("V1.02"));
    EXPECT_EQ(m["Hardware_ver"].toString(), QStringLiteral("H2"));
    // Function 0 gets a Russian text because the fixture sets LanguageName to RUSSIAN; the English
    // text is stored beside it.
    EXPECT_EQ(m["s_function_type"].toString(), QStringLiteral("Е1 ПРД/ПРМ"));
    EXPECT_EQ(m["English_function_Desc"].toString(), QStringLiteral("E1 TX/RX"));
    EXPECT_TRUE(m["Record_Label"].isNull());

    const auto detail = rows(kFirstRow, {{"B", m["Bianh"]}});
    ASSERT_EQ(detail.size(), 1u);
    const QVariantMap& d = detail[0];
    const struct {
        const char* column;
        double value;
    } expected[] = {
        {"Is_reslut_main", 11},
        {"s_function_type", 0},
        {"s_line_interface1", 3},
        {"s_pattern_16bit", 0xBEEF},
        {"s_tx_slot", 2147483649.0},
        {"s_rx_slot", 4294967295.0},
        {"s_statistics_interval", 1},
        {"s_di_insert_drop_mode", 9},
        {"r_jp_cur_peak_peak", 1234},
        {"r_jp_total_hit_free_secs", 4000000000.0},
        {"r_jp_pulse_db", -1.5},
        {"r_lr_signalloss", 1},
        {"s_tx_extern_clk", 2},
        {"s_insert_signal_idle_word", 0x55},
        {"r_Total_errors_BT", 8589934593.0},
        {"r_avg_error_rate_EBIT", 0.25},
        {"r_EB", 7},
        {"r_DM", 1},
        {"r_BAIUNAVA826", 0.5},
        {"r_line_frq_dif", 3.6},
        {"r_signal_level", 200},
        {"r_event_sum", 3},
        {"r_event_saved_data_length", 65535},
        {"r_is_error_happended", 1},
        {"s_jitter_freq", -100},
        {"s_jitter_ampl", 0.75},
        {"s_pattern_32bit", -2},
    };
    for (const auto& e : expected) {
        ASSERT_TRUE(d.contains(QString::fromLatin1(e.column))) << e.column;
        EXPECT_DOUBLE_EQ(d[QString::fromLatin1(e.column)].toDouble(), e.value) << e.column;
    }
    // A single is stored as its shortest decimal, not the digits of its double.
    EXPECT_EQ(d["r_line_frq_dif"].toString(), QStringLiteral("3.6"));
}

// Only models 34 and 35 with function 1 or 2 and a high nibble of 1 in byte 82 get a second detail
// row. Byte 0x1F qualifies; byte 0x20 or 0x01, function 0 and models 39 and 40 do not.
TEST_F(Parse, TwoChannelRecordsGetASecondRowFromTheSecondBlock)
{
    const struct {
        int model, function, byte82;
        std::size_t rows;
    } cases[] = {
        {34, 1, 0x10, 2}, {35, 1, 0x10, 2}, {34, 2, 0x1F, 2}, {39, 1, 0x10, 1},
        {40, 2, 0x10, 1}, {34, 2, 0x20, 1}, {34, 0, 0x10, 1}, {34, 1, 0x01, 1},
    };
    // Each case gets a new minute so its record is not found as one that is already stored.
    int minute = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "model " << c.model << " function " << c.function << " byte 82 " << c.byte82);
        MachineType = std::uint8_t(c.model);
        Package p = handheldRecord("Two", std::uint8_t(c.function), std::uint8_t(minute++));
        p.u8(33, 4).u8(82, std::uint8_t(c.byte82)).u32(968, 50);
        // Channel 1: 120 seconds give r_DM 2. Channel 2: 600 seconds give r_DM 10 in the second
        // row.
        p.u64(392, 11).u32(532, 120).u8(678, 0); // channel 1
        p.u64(680, 22).u32(820, 600).u8(966, 1); // channel 2
        putRecord(0, p);
        ASSERT_EQ(parse().Saved, 1);
        // The highest Bianh is the record that was just stored, because the sequence part grows
        // with each record.
        const QString bianh =
            rows(QStringLiteral("select Bianh from Master_Result order by Bianh desc"))[0]["Bianh"]
                .toString();
        const auto d = rows(kFirstRow, {{"B", bianh}});
        ASSERT_EQ(d.size(), c.rows);
        EXPECT_EQ(d[0]["Is_reslut_main"].toInt(), 11);
        EXPECT_EQ(d[0]["r_Total_errors_BT"].toDouble(), 11);
        EXPECT_EQ(d[0]["r_DM"].toInt(), 2);
        // s_is_double_inspect holds the high nibble of byte 82 on models 34 and 35; on other
        // models it is 0.
        EXPECT_EQ(d[0]["s_is_double_inspect"].toInt(), c.model == 34 || c.model == 35 ? c.byte82 >> 4 : 0);
        EXPECT_FALSE(d[0]["s_PRBS_Stand"].isNull());
        if (c.rows == 2) {
            EXPECT_EQ(d[1]["Is_reslut_main"].toInt(), 10);
            // The second row repeats the line interface from byte 33 but leaves the pattern
            // standard and the jitter and 32-bit pattern columns unset.
            EXPECT_EQ(d[1]["s_line_interface1"].toInt(), 4);
            EXPECT_EQ(d[1]["r_Total_errors_BT"].toDouble(), 22);
            EXPECT_EQ(d[1]["r_DM"].toInt(), 10);
            EXPECT_EQ(d[1]["r_is_error_happended"].toInt(), 1);
            EXPECT_TRUE(d[1]["s_PRBS_Stand"].isNull());
            EXPECT_TRUE(d[1]["s_jitter_freq"].isNull());
            EXPECT_TRUE(d[1]["s_jitter_ampl"].isNull());
            EXPECT_TRUE(d[1]["s_pattern_32bit"].isNull());
        }
    }
}

TEST_F(Parse, DerivedSettingValues)
{
    // The pattern standard of model 34 ("QV4870") in Russian: the conforming
    // text "МСЭ-Т", the other "не соответствует МСЭ-Т", or "Нет".
    const char* const itu = "МСЭ-Т";
    const char* const nonItu = "не соответствует МСЭ-Т";
    // Pattern, polarity, error mode and rate are the raw bytes at 36, 37, 57 and 58.
    // storedPolarity and storedRate are the values the detail row must hold after the writer
    // derives them.
    const struct {
        int function, pattern, polarity, errorMode, errorRate;
        int storedPolarity, storedRate;
        const char* standard; // nullptr: a row outside the tables, not checked
    } cases[] = {
        // pattern 4 keeps the polarity outside the E1 group; mode 1 keeps the rate;
        // function 9 reads pattern 4 from the five-code table (row 1)
        {9, 4, 1, 1, 5, 1, 5, nonItu},
        // in the E1 group pattern 4 sets 10; mode 0 sets the rate to 10; the
        // standard is looked up with polarity 1 as read, not 10
        {0, 4, 1, 0, 5, 10, 10, nonItu},
        {0, 3, 1, 2, 5, 1, 10, nonItu}, // four-code table, row 1, code 3
        {9, 5, 0, 1, 3, 10, 3, "Нет"},
        {7, 4, 2, 3, 0, 10, 10, nullptr},
        {0, 2, 0, 1, 5, 0, 5, itu},  // four-code table, row 0, code 2
        {12, 1, 1, 1, 5, 1, 5, itu}, // other functions: five-code table, row 1, code 1
        {12, 0, 1, 1, 5, 1, 5, nonItu},
    };
    int minute = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "function " << c.function << " pattern " << c.pattern);
        Package p = handheldRecord("Derived", std::uint8_t(c.function), std::uint8_t(minute++));
        p.u8(36, std::uint8_t(c.pattern)).u8(37, std::uint8_t(c.polarity));
        p.u8(57, std::uint8_t(c.errorMode)).u8(58, std::uint8_t(c.errorRate));
        putRecord(0, p);
        ASSERT_EQ(parse().Saved, 1);
        // The newest detail row, by rowid, belongs to the record of this case.
        const auto d = rows(QStringLiteral("select * from Detail_QV4830_Struct order by rowid desc limit 1"));
        EXPECT_EQ(d[0]["s_polarity"].toInt(), c.storedPolarity);
        EXPECT_EQ(d[0]["s_insert_error_rate"].toInt(), c.storedRate);
        if (c.standard) {
            EXPECT_EQ(d[0]["s_PRBS_Stand"].toString(), QString::fromUtf8(c.standard));
        }
    }
}

// The signed clock difference at 54 is read little-endian for both ByteOrder 0 and 2: bytes FE FF
// give 0xFFFE, which is -2. The order value also serves as the minute, so the two records differ.
TEST_F(Parse, ClockDifferenceIsLittleEndianWhateverTheByteOrder)
{
    for (std::uint8_t order : {0, 2}) {
        ByteOrder = order;
        Package p = handheldRecord("Clock", 0, order);
        p.u8(54, 0xFE).u8(55, 0xFF);
        putRecord(0, p);
        ASSERT_EQ(parse().Saved, 1) << int(order);
        const auto d =
            rows(QStringLiteral("select s_tx_clk_dif from Detail_QV4830_Struct order by rowid desc"));
        EXPECT_EQ(d[0]["s_tx_clk_dif"].toInt(), -2) << int(order);
    }
}

// The pulse points are the 100 u16 values from 128 through 326 (128 + 2 × 99). Each becomes four
// upper-case hex digits, 400 characters in all: 165 gives "00A5" and 0x0F00 gives "0F00".
TEST_F(Parse, PulsePointsBecomeFourHexDigitsEach)
{
    Package p = handheldRecord("Pulse", 6);
    p.u16(128, 165).u16(130, 0x0F00).u16(326, 0xABCD);
    putRecord(0, p);
    ASSERT_EQ(parse().Saved, 1);
    const QString text =
        rows(QStringLiteral("select r_jp_pulse_value from Detail_QV4830_Struct"))[0]["r_jp_pulse_value"]
            .toString();
    ASSERT_EQ(text.size(), 400);
    EXPECT_EQ(text.left(8), QStringLiteral("00A50F00"));
    EXPECT_EQ(text.mid(8, 388), QString(388, QLatin1Char('0')));
    EXPECT_EQ(text.right(4), QStringLiteral("ABCD"));
}

// Function 12 is "Mux & Demux" in both columns for models 34, 35 and 41. Model 14 has its own text
// for the same code.
TEST_F(Parse, FunctionTwelveOfTheHandheldsIsMuxAndDemux)
{
    const struct {
        int model;
        const char* text;
        const char* english;
    } cases[] = {
        {34, "Mux & Demux", "Mux & Demux"},
        {35, "Mux & Demux", "Mux & Demux"},
        {41, "Mux & Demux", "Mux & Demux"},
        {14, "Преобразователь протоколов", "PROTOCOL CONVERTER"},
    };
    int minute = 0;
    for (const auto& c : cases) {
        MachineType = std::uint8_t(c.model);
        // Model 14 uses the 939-byte layout B: an 8-byte name, the function at 8 and the times at
        // 348 and 356.
        Package p = c.model == 14 ? Package(939) : handheldRecord("Mux", 12, std::uint8_t(minute));
        if (c.model == 14)
            p.name("Mux", 8)
                .u8(8, 12)
                .time(348, 11, 3, 5, 9, std::uint8_t(minute), 2)
                .time(356, 11, 3, 5, 10, 0, 0);
        ++minute;
        putRecord(0, p);
        ASSERT_EQ(parse().Saved, 1) << c.model;
        const auto m = rows(QStringLiteral("select * from Master_Result order by Bianh desc"))[0];
        EXPECT_EQ(m["s_function_type"].toString(), QString::fromUtf8(c.text)) << c.model;
        EXPECT_EQ(m["English_function_Desc"].toString(), QString::fromUtf8(c.english)) << c.model;
    }
}

// A slot whose received count is below its layout size (984 for layout A, 939 for layout B) is
// refused with the counts in its reason. Slots 0 and 2 are still stored. When fewer than 32 bytes
// arrived, the layout-A name is incomplete, so the failure text leaves the name out.
TEST_F(Parse, ARecordShorterThanItsLayoutIsRefusedAndNamedWhileTheOthersAreStored)
{
    // The short records hold every field the writer reads; only their layout says more bytes.
    const struct {
        int model;
        std::size_t arrived;
        const char* reason;
    } cases[] = {
        {34, 390, "запись пришла не полностью: 390 байт из 984"},
        {34, 983, "запись пришла не полностью: 983 байт из 984"},
        {14, 938, "запись пришла не полностью: 938 байт из 939"},
        {34, 10, "запись пришла не полностью: 10 байт из 984"}, // not even its whole name
    };
    int minute = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << ", " << c.arrived << " bytes");
        MachineType = std::uint8_t(c.model);
        const auto record = [&](const QByteArray& name) {
            const std::uint8_t m = std::uint8_t(minute++);
            if (c.model != 14)
                return handheldRecord(name, 0, m);
            Package p(939);
            p.name(name, 8).time(348, 12, 1, 2, 3, m, 5).time(356, 12, 1, 2, 4, m, 5).u32(364, 3600);
            return p;
        };
        // The database persists across the cases, so the check counts only the rows added by this
        // case.
        const int before = count(QStringLiteral("Master_Result"));
        putRecord(0, record("Whole"));
        putRecord(1, record("Short"));
        // Only the received count is cut after putRecord; the bytes in the slot stay whole.
        records->Received[1] = std::uint32_t(c.arrived);
        putRecord(2, record("Whole2"));

        const TParseResult r = parse();
        EXPECT_EQ(r.Saved, 2);
        EXPECT_EQ(SavedRecordCount, 2);
        ASSERT_EQ(r.Failures.size(), 1u);
        const QString who =
            c.arrived < 32 ? QStringLiteral("Запись 2") : QStringLiteral("Запись 2 \"Short\"");
        EXPECT_EQ(r.Failures[0].Text(),
                  who + QStringLiteral(" не сохранена: ") + QString::fromUtf8(c.reason));
        EXPECT_EQ(count(QStringLiteral("Master_Result")), before + 2);
        EXPECT_TRUE(rows(QStringLiteral("select * from Master_Result where record_Name = 'Short'")).empty());
    }
}

// Layout B puts the function at 8, the statistics interval at 9, the signed clock difference
// (0xFFFE, which is -2) at 30 and the line interface at 35.
TEST_F(Parse, LayoutBRecordOfTheOlderInstruments)
{
    MachineType = 14;
    Package p(939);
    p.name("OLDREC01", 8).u8(8, 1).u8(9, 2).u16(30, 0xFFFE).u8(35, 2).u8(58, 0x10);
    p.time(348, 12, 1, 2, 3, 4, 5).time(356, 12, 1, 2, 4, 4, 5).u32(364, 3600);
    p.u8(368, 1).u8(369, 0xAA);
    // Each channel gives its errors, rate, EB and seconds; 180 and 240 seconds become r_DM 3 and
    // 4.
    p.u64(372, 5).f32(468, 0.125f).u64(472, 6).u32(508, 180).u8(654, 1); // channel 1
    p.u64(656, 50).f32(752, 0.5f).u64(756, 60).u32(792, 240).u8(938, 1); // channel 2
    putRecord(0, p);

    const TParseResult r = parse();
    ASSERT_EQ(r.Saved, 1);
    EXPECT_EQ(RecordNames[0], QStringLiteral("OLDREC01"));
    const auto m = rows(QStringLiteral("select * from Master_Result"))[0];
    EXPECT_EQ(m["record_Name"].toString(), QStringLiteral("OLDREC01"));
    EXPECT_EQ(m["Test_start_time"].toString(), QStringLiteral("2012-01-02 03:04:05"));
    EXPECT_EQ(m["Test_stop_time"].toString(), QStringLiteral("2012-01-02 04:04:05"));
    EXPECT_EQ(m["r_test_seconds"].toInt(), 3600);
    EXPECT_EQ(m["s_function_type"].toString(), QStringLiteral("Мониторинг Е1"));
    EXPECT_EQ(m["English_function_Desc"].toString(), QStringLiteral("E1 RX HI-Z"));

    const auto d = rows(kFirstRow, {{"B", m["Bianh"]}});
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["s_line_interface1"].toInt(), 2);
    EXPECT_EQ(d[0]["s_tx_clk_dif"].toInt(), -2);
    EXPECT_EQ(d[0]["s_statistics_interval"].toInt(), 2);
    EXPECT_EQ(d[0]["s_tx_extern_clk"].toInt(), 1);
    EXPECT_EQ(d[0]["s_insert_signal_idle_word"].toInt(), 0xAA);
    EXPECT_EQ(d[0]["r_Total_errors_BT"].toDouble(), 5);
    EXPECT_EQ(d[0]["r_avg_error_rate_EBIT"].toDouble(), 0.125);
    EXPECT_EQ(d[0]["r_EB"].toDouble(), 6);
    EXPECT_EQ(d[0]["r_DM"].toInt(), 3);
    EXPECT_EQ(d[0]["r_is_error_happended"].toInt(), 1);
    EXPECT_EQ(d[1]["r_Total_errors_BT"].toDouble(), 50);
    EXPECT_EQ(d[1]["r_avg_error_rate_EBIT"].toDouble(), 0.5);
    EXPECT_EQ(d[1]["r_EB"].toDouble(), 60);
    EXPECT_EQ(d[1]["r_DM"].toInt(), 4);
    EXPECT_EQ(d[1]["r_is_error_happended"].toInt(), 1);
    // As the layout-A second row does, layout B leaves the jitter and 32-bit pattern columns
    // unset.
    for (const char* column : {"s_jitter_freq", "s_jitter_ampl", "s_pattern_32bit"})
        EXPECT_TRUE(d[0][QString::fromLatin1(column)].isNull()) << column;
}

// Slots are written from the highest down: Third (slot 2) gets sequence 001 and First gets 003.
// Six rows are written, three Master_Result rows and three detail rows.
TEST_F(Parse, SlotsAreStoredLastFirstAndNeverTwice)
{
    putRecord(0, handheldRecord("First", 0, 1));
    putRecord(1, handheldRecord("Second", 0, 2));
    putRecord(2, handheldRecord("Third", 0, 3));
    const TParseResult first = parse();
    EXPECT_EQ(first.Saved, 3);
    EXPECT_EQ(first.RowsWritten, 6u);
    const auto byName = [&](const char* name) {
        return rows(QStringLiteral("select Bianh from Master_Result where record_Name=:N"),
                    {{"N", QString::fromLatin1(name)}})[0]["Bianh"]
            .toString();
    };
    EXPECT_EQ(byName("Third"), QStringLiteral("20240507001"));
    EXPECT_EQ(byName("Second"), QStringLiteral("20240507002"));
    EXPECT_EQ(byName("First"), QStringLiteral("20240507003"));

    // A second parse of the same slots finds all three already stored. It saves nothing, sets
    // SavedRecordCount to 0 and still fills RecordNames.
    const TParseResult second = parse();
    EXPECT_EQ(second.Saved, 0);
    EXPECT_EQ(SavedRecordCount, 0);
    EXPECT_EQ(second.AlreadyStored, 3u);
    EXPECT_EQ(second.RowsWritten, 0u);
    EXPECT_TRUE(second.Failures.empty());
    EXPECT_EQ(count(QStringLiteral("Master_Result")), 3);
    EXPECT_EQ(count(QStringLiteral("Detail_QV4830_Struct")), 3);
    EXPECT_EQ(RecordNames[1], QStringLiteral("Second"));
}

// A name with quotes and a comment marker is stored exactly as given, and on the second parse it
// is recognised as a record that is already stored.
TEST_F(Parse, DuplicateCheckTakesNameAndTimesAsValues)
{
    putRecord(0, handheldRecord("O'Brien's line'; --"));
    ASSERT_EQ(parse().Saved, 1);
    EXPECT_EQ(parse().Saved, 0);
    EXPECT_EQ(rows(QStringLiteral("select record_Name from Master_Result"))[0]["record_Name"].toString(),
              QStringLiteral("O'Brien's line'; --"));

    // The same name at other times, or another model at the same times, is a new record.
    putRecord(0, handheldRecord("O'Brien's line'; --", 0, 30));
    EXPECT_EQ(parse().Saved, 1);
    MachineType = 39;
    EXPECT_EQ(parse().Saved, 1);
    EXPECT_EQ(count(QStringLiteral("Master_Result")), 3);
}

TEST_F(Parse, NamesAreWindows1251Text)
{
    // Name bytes are decoded as Windows-1251, both for RecordNames and for the stored name.
    putRecord(0, handheldRecord(QByteArray("\xcb\xe8\xed\xe8\xff 1")));
    ASSERT_EQ(parse().Saved, 1);
    EXPECT_EQ(RecordNames[0], QStringLiteral("Линия 1"));
    EXPECT_EQ(rows(QStringLiteral("select record_Name from Master_Result"))[0]["record_Name"].toString(),
              QStringLiteral("Линия 1"));
}

TEST_F(Parse, ARecordThatCannotBeReadIsReportedAndTheOthersStored)
{
    putRecord(0, handheldRecord("Good 0", 0, 1));
    Package bad = handheldRecord("Bad", 0, 2);
    // Month 13 makes the start time invalid. Only slot 1 fails, and the reason quotes the text
    // that cannot be read.
    bad.time(372, 11, 13, 5, 9, 7, 2);
    putRecord(1, bad);
    putRecord(2, handheldRecord("Good 2", 0, 3));
    const TParseResult r = parse();
    EXPECT_EQ(r.Saved, 2);
    ASSERT_EQ(r.Failures.size(), 1u);
    EXPECT_EQ(r.Failures[0].Slot, 1u);
    EXPECT_EQ(r.Failures[0].RecordName, QStringLiteral("Bad"));
    EXPECT_EQ(r.Failures[0].Text(), QStringLiteral("Запись 2 \"Bad\" не сохранена: время начала "
                                                   "2011-13-05 09:07:02 — неверные дата и время"));
    EXPECT_EQ(count(QStringLiteral("Master_Result")), 2);
}

TEST_F(Parse, WithoutTheDatabaseEveryRecordIsReported)
{
    putRecord(0, handheldRecord("A", 0, 1));
    putRecord(1, handheldRecord("B", 0, 2));
    // With no database module, every slot becomes a failure and nothing is saved. TearDown clears
    // dm_comm in any case.
    dm_comm = nullptr;
    const TParseResult r = parse();
    EXPECT_EQ(r.Saved, 0);
    ASSERT_EQ(r.Failures.size(), 2u);
    EXPECT_EQ(r.Failures[0].Reason, QStringLiteral("the database is not open"));
}

// Fails the Nth row insert of the upload for every N: each record is then
// stored whole or not at all, and the writer goes on.
TEST_F(Parse, AFailedWriteLeavesNoRowOfItsRecord)
{
    // Slot 1 needs five rows (master, two details, two events) and slot 0 needs three (master,
    // detail, event). Slots are written from the highest, so inserts 1–5 belong to "Two", 6–8 to
    // "One" and 9 to neither.
    ASSERT_NO_FATAL_FAILURE(
        failInsertsInto({"Master_Result", "Detail_QV4830_Struct", "Event_QV4830_Struct"}));
    // Slot 1: two channels and two events (5 rows); slot 0: one channel, one event (3 rows).
    Package two = handheldRecord("Two", 1, 1);
    two.u8(82, 0x10);
    putRecord(
        1, two,
        EventList().entry(0xFE, {11, 3, 5, 9, 8, 0}, 0, 0, 0).entry(0xFC, {11, 3, 5, 9, 8, 0}, 1, 0, 0));
    putRecord(0, handheldRecord("One", 0, 2), EventList().entry(0xFE, {11, 3, 5, 9, 8, 0}, 0, 0, 1, {7}));
    // Maps a record name to the detail rows and event rows it must own when it is stored.
    const std::map<QString, std::pair<int, int>> shape = {{"Two", {2, 2}}, {"One", {1, 1}}};

    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        // The tables are emptied each round so that records stored in an earlier round are not
        // skipped as duplicates.
        dm.cnnQuorvanePro.execScript(
            QStringLiteral("delete from Master_Result; delete from Detail_QV4830_Struct;"
                           " delete from Event_QV4830_Struct;"));
        // Resets the shared counter to zero and arms insert n as the one that fails.
        failInsert(n);
        const TParseResult r = parse();
        const auto master = rows(QStringLiteral("select Bianh, record_Name from Master_Result"));
        EXPECT_EQ(int(master.size()), int(r.Saved));
        EXPECT_EQ(r.Saved, n <= 8 ? 1 : 2);
        ASSERT_EQ(r.Failures.size(), n <= 8 ? 1u : 0u);
        if (n <= 8) {
            EXPECT_EQ(r.Failures[0].RecordName, QString::fromLatin1(n <= 5 ? "Two" : "One"));
            EXPECT_TRUE(r.Failures[0].Reason.startsWith(QStringLiteral("forced failure")));
        }
        // Every stored master must own exactly its expected rows, and the table totals must equal
        // their sum, so no row of a record that was rolled back remains.
        int details = 0, events = 0;
        for (const QVariantMap& m : master) {
            const auto [d, e] = shape.at(m["record_Name"].toString());
            const QVariantMap b{{"B", m["Bianh"]}};
            EXPECT_EQ(
                int(rows(QStringLiteral("select * from Detail_QV4830_Struct where Bianh=:B"), b).size()), d);
            EXPECT_EQ(int(rows(QStringLiteral("select * from Event_QV4830_Struct where bianh=:B"), b).size()),
                      e);
            details += d;
            events += e;
        }
        EXPECT_EQ(count(QStringLiteral("Detail_QV4830_Struct")), details);
        EXPECT_EQ(count(QStringLiteral("Event_QV4830_Struct")), events);
    }
}

} // namespace
