/*
 * Tests how records from two instrument families are decoded and stored: codes 9, 19, 28, 29, 31,
 * 32 and 38 go through the QV4810 writer, and codes 13, 25 and 26 through the QV4820 writer. Each
 * test builds record bytes with Package at fixed offsets and places them in slots with putRecord.
 * It then runs parse() and checks the counts, the failure texts and the columns of Master_Result,
 * Detail_QV4830_Struct and Event_QV4830_Struct. MachineType selects the family and code before
 * each parse, and the tables are emptied between cases because stored() expects exactly one master
 * row and one detail row. The last test sends the same kind of records through the upload dialog
 * from a simulated handheld.
 */
#include "parse_test_support.h"
#include "upload_test_support.h"

#include "byte_reader.h"
#include "u_parse_qv4810.h"

#include <map>

using namespace parsetest;

namespace {

// These are sizes of a named record; a nameless copy is 8 bytes shorter, e.g. 315 instead of 323.
// The code-38 size also holds the pulse, jitter and level blocks that lie past byte 323.
constexpr std::size_t kQV4810Size = 323;
constexpr std::size_t kQV4810PulseSize = 603;
constexpr std::size_t kQV4820Size = 367;

// A record of the two families at the offsets of a named one: name, function
// type, start 2011-03-07 13:mm:09, stop 14:mm:09, one hour long.
Package familyRecord(std::size_t size, const QByteArray& name, std::uint8_t function, std::uint8_t minute = 5)
{
    Package p(size);
    // Year 11 is shown as 2011, so minute 5 gives the start 2011-03-07 13:05:09 and the stop
    // 2011-03-07 14:05:09. The minute argument lets two records differ only in their times.
    p.name(name, 8).u8(8, function).time(40, 11, 3, 7, 13, minute, 9).time(48, 11, 3, 7, 14, minute, 9);
    return p.u32(56, 3600);
}

// The same record without its name: every field 8 bytes lower.
Package nameless(const Package& named)
{
    // Byte 8, the function type, becomes byte 0. With the function types these tests use, a
    // nameless record therefore begins with a value below the character '0'.
    Package p(named.bytes().size() - 8);
    for (std::size_t i = 8; i < named.bytes().size(); ++i)
        p.u8(i - 8, named.bytes()[i]);
    return p;
}

void clearTablesOf(Tdm_comm& dm)
{
    // All three tables are cleared so that each case sees only its own rows.
    dm.cnnQuorvanePro.execScript(QStringLiteral("delete from Master_Result; delete from Detail_QV4830_Struct;"
                                                " delete from Event_QV4830_Struct;"));
}

// Fixture over ParseTest that adds QV4810-family defaults and a reader for the single stored
// record.
class QV4810Parse : public ParseTest {
  protected:
    void SetUp() override
    {
        ParseTest::SetUp();
        // Code 29 of the QV4810 family is used unless a test sets another.
        MachineType = 29;
    }
    void clearTables() { clearTablesOf(dm); }
    // The one stored record's Master_Result and detail rows.
    std::pair<QVariantMap, QVariantMap> stored()
    {
        const auto master = rows(QStringLiteral("select * from Master_Result"));
        const auto detail = rows(QStringLiteral("select * from Detail_QV4830_Struct"));
        EXPECT_EQ(master.size(), 1u);
        EXPECT_EQ(detail.size(), 1u);
        // If either count is wrong, an empty pair is returned, so the caller's column checks fail
        // instead of indexing a row that isn't there.
        if (master.size() != 1 || detail.size() != 1)
            return {};
        // A detail row is tied to its master row by the same Bianh value.
        EXPECT_EQ(detail[0]["Bianh"], master[0]["Bianh"]);
        return {master[0], detail[0]};
    }
};

// Writers are looked up by code for the first pass; no code of either family has a second-pass
// writer.
TEST(QV4810Writers, EveryCodeOfBothFamiliesHasItsWriter)
{
    for (int code : {9, 19, 28, 29, 31, 32, 38})
        EXPECT_EQ(TParse::FindWriter(std::uint8_t(code), TUploadPass::First), &TParse::WriteQV4810Record)
            << code;
    for (int code : {13, 25, 26})
        EXPECT_EQ(TParse::FindWriter(std::uint8_t(code), TUploadPass::First), &TParse::WriteQV4820Record)
            << code;
    for (int code : {9, 13, 38})
        EXPECT_EQ(TParse::FindWriter(std::uint8_t(code), TUploadPass::Second), nullptr) << code;
}

TEST(QV4810Writers, ARecordShorterThanItsLayoutIsRefused)
{
    // Byte order 2 is set for the direct decodes below and reset to 0 at the end, so later tests
    // run with 0 again.
    ByteOrder = 2;
    const struct {
        int model;
        std::size_t size; // of a named record
        bool named;
    } cases[] = {
        {29, kQV4810Size, true},       {29, kQV4810Size, false}, {38, kQV4810PulseSize, true},
        {38, kQV4810PulseSize, false}, {13, kQV4820Size, true},  {13, kQV4820Size, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << (c.named ? " named" : " nameless"));
        // The name "0REC" starts with '0', so the named layout is used. The nameless copy starts
        // with function type 0, which is below '0'.
        const Package named = familyRecord(c.size, "0REC", 0);
        const Package whole = c.named ? named : nameless(named);
        std::vector<std::uint8_t> bytes = whole.bytes();
        const auto decode = [&](const std::vector<std::uint8_t>& b) {
            const TRecordReader r(qv::ByteReader(b, "record"));
            return c.model == 13 ? DecodeQV4820Record(r) : DecodeQV4810Record(r, std::uint8_t(c.model));
        };
        // The whole record decodes, which shows that only the dropped byte makes the next decode
        // fail.
        EXPECT_EQ(decode(bytes).StopTime, QStringLiteral("2011-03-07 14:05:09"));
        bytes.pop_back();
        // For the named code-29 case the message reports 322 of 323 bytes; for its nameless copy
        // it reports 314 of 315.
        const QString reason = QStringLiteral("запись пришла не полностью: %1 байт из %2")
                                   .arg(bytes.size())
                                   .arg(bytes.size() + 1);
        // A short record must raise TParseError rather than return a value.
        try {
            decode(bytes);
            ADD_FAILURE() << "a short record was decoded";
        } catch (const TParseError& e) {
            EXPECT_EQ(QString::fromStdString(e.what()), reason);
        }
    }
    ByteOrder = 0;
}

// A first byte below '0' marks a nameless record, whose name is built from the day, hour, minute
// and second of its stop time: 2011-03-07 14:05:09 gives "07140509". Byte 47 is the nearest value
// below '0'. Records that start with '0' or 'Z' keep their own names.
TEST_F(QV4810Parse, ARecordStartingBelowTheCharacterZeroHasNoName)
{
    const struct {
        int model;
        std::size_t size;
        std::uint8_t byte0;
        bool named;
        int function;
        const char* name;
    } cases[] = {
        {29, kQV4810Size, 1, false, 1, "07140509"}, {29, kQV4810Size, 47, false, 47, "07140509"},
        {29, kQV4810Size, '0', true, 2, "0 Line"},  {38, kQV4810PulseSize, 1, false, 1, "07140509"},
        {13, kQV4820Size, 2, false, 2, "07140509"}, {13, kQV4820Size, 'Z', true, 0, "Zeta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " byte 0 " << int(c.byte0));
        clearTables();
        MachineType = std::uint8_t(c.model);
        Package p =
            familyRecord(c.size, c.named ? QByteArray(c.name) : QByteArray(), std::uint8_t(c.function));
        // Byte 37 is read both as the event period code and as s_statistics_interval, and byte 9
        // is s_line_interface1. In the nameless copy both move 8 bytes lower along with everything
        // else.
        p.u8(37, 1).u8(9, 6);
        // The word at 360 starts the pulse table, which reaches the detail row only for code 38.
        if (c.model == 38)
            p.u16(360, 0xABCD);
        putRecord(0, c.named ? p : nameless(p));
        // An ASSERT is used so that a failed save stops the case before stored() reads any rows.
        ASSERT_EQ(parse().Saved, 1);

        EXPECT_EQ(RecordNames[0], QString::fromLatin1(c.name));
        EXPECT_EQ(records->EventPeriodCodes[0], 1);
        const auto [m, d] = stored();
        expectColumns(m, {{"record_Name", QString::fromLatin1(c.name)},
                          {"Test_start_time", QStringLiteral("2011-03-07 13:05:09")},
                          {"Test_stop_time", QStringLiteral("2011-03-07 14:05:09")},
                          {"r_test_seconds", 3600}});
        expectColumns(
            d, {{"s_function_type", c.function}, {"s_line_interface1", 6}, {"s_statistics_interval", 1}});
        if (c.model == 38) {
            EXPECT_EQ(d["r_jp_pulse_value"].toString().left(4), QStringLiteral("ABCD"));
        }
    }
}

TEST_F(QV4810Parse, ARecordWithImpossibleTimesIsReportedAndTheOthersStored)
{
    // Month 13 is written into the start time at offset 40.
    putRecord(2, familyRecord(kQV4810Size, "Bad time", 0, 1).time(40, 11, 13, 7, 13, 1, 9));
    // Day 32 is written into the stop time at offset 48 of a nameless record.
    putRecord(1, nameless(familyRecord(kQV4810Size, {}, 0, 2).time(48, 11, 3, 32, 14, 2, 9)));
    putRecord(0, familyRecord(kQV4810Size, "Good", 0, 3));
    // Parsing continues past bad records: one record is saved and two failures are reported.
    // Failures come from the highest slot down, and each message numbers a record as its slot plus
    // one, so slot 2 appears as "Запись 3". The message for the nameless record carries no quoted
    // name.
    const TParseResult r = parse();
    EXPECT_EQ(r.Saved, 1);
    ASSERT_EQ(r.Failures.size(), 2u);
    EXPECT_EQ(r.Failures[0].Text(), QStringLiteral("Запись 3 \"Bad time\" не сохранена: время начала "
                                                   "2011-13-07 13:01:09 — неверные дата и время"));
    EXPECT_EQ(r.Failures[1].Text(), QStringLiteral("Запись 2 не сохранена: время окончания "
                                                   "2011-03-32 14:02:09 — неверные дата и время"));
    EXPECT_EQ(stored().first["record_Name"].toString(), QStringLiteral("Good"));
}

TEST_F(QV4810Parse, NamesEndAtTheirFirstZeroByteAndAreWindows1251)
{
    // The name field is 8 bytes long. Only the three bytes before the first zero form the name;
    // the rest of the field is dropped.
    Package p = familyRecord(kQV4810Size, QByteArray("\xcb\xe8\xed\x00\xe8\xff 1", 8), 0);
    putRecord(0, p);
    ASSERT_EQ(parse().Saved, 1);
    EXPECT_EQ(RecordNames[0], QStringLiteral("Лин"));
    EXPECT_EQ(stored().first["record_Name"].toString(), QStringLiteral("Лин"));
}

TEST_F(QV4810Parse, QV4810RecordOfCode38FillsEveryBlock)
{
    MachineType = 38;
    // The trailing space of the 8-byte name is trimmed, so the stored name is "0Code38".
    Package p = familyRecord(kQV4810PulseSize, "0Code38 ", 0);
    // The words at 20/22 and at 24/26 form 32-bit slot masks with the later word high: 0x0001 and
    // 0x8000 give 2147483649, and two 0xFFFF words give 4294967295.
    p.u8(10, 3)
        .u8(12, 1)
        .u16(16, 0xBEEF)
        .u8(18, 2)
        .u16(20, 0x0001)
        .u16(22, 0x8000)
        .u16(24, 0xFFFF)
        .u16(26, 0xFFFF);
    // Bytes 32 and 33, both 0xFF, are read as the signed clock difference -1.
    p.u8(28, 31).u8(29, 30).u8(30, 2).u8(32, 0xFF).u8(33, 0xFF).u8(34, 5);
    // The 64-bit value 0x200000001 is stored as 8589934593. The 119 at offset 184 becomes r_DM 1,
    // which agrees with whole minutes as the conversion test shows.
    p.u64(60, 0x200000001ull).u64(92, 9).u32(100, 4000000000u).u32(116, 17).f32(120, 0.5f).f32(156, -2.25f);
    p.u64(160, 7).u64(168, 8).u32(176, 11).u32(180, 12).u32(184, 119).u32(200, 20).u64(204, 21).f32(212,
                                                                                                    1.5f);
    p.f32(240, 0.125f).u32(244, 24).u32(264, 26).u32(268, 27).u32(300, 30).u32(304, 2048000).f32(308, -3.5f);
    // Bytes 323 and 324 are set to 7 and 9, so reading them by mistake would show up in
    // s_tx_extern_clk and s_insert_signal_idle_word, which must stay 0.
    p.u8(312, 200).u32(316, 33).u16(320, 0xFFFF).u8(322, 1).u8(323, 7).u8(324, 9);
    // Offsets 360 to 559 hold 100 sixteen-bit pulse words, which are stored as 400 hex characters.
    p.u8(325, 1).u16(328, 1000).u16(334, 3).u32(336, 4).u32(356, 5).u16(360, 1).u16(362, 255).u16(558,
                                                                                                  0x1234);
    p.u8(560, 98).u8(561, 97).u8(562, 1).u16(564, 2370).f32(568, 6.75f).u16(572, 244).u16(582, 5);
    p.f32(584, 1.25f).f32(592, -0.75f).u16(596, 3000).u16(600, 2900).u8(602, 1);
    putRecord(0, p);
    ASSERT_EQ(parse().Saved, 1);

    const auto [m, d] = stored();
    expectColumns(m, {{"record_Name", QStringLiteral("0Code38")},
                      {"Machine_type", 38},
                      {"s_function_type", QStringLiteral("Е1 ПРД/ПРМ")},
                      {"English_function_Desc", QStringLiteral("E1 TX/RX")},
                      {"Software_ver", QStringLiteral("V1.02")},
                      {"Record_Label", {}}});
    expectColumns(d, {
                         {"Is_reslut_main", {}},
                         {"s_line_interface2", 3},
                         {"s_is_has_frame", 1},
                         {"s_pattern_16bit", 0xBEEF},
                         {"s_slot_mode", 2},
                         {"s_tx_slot", 2147483649.0},
                         {"s_rx_slot", 4294967295.0},
                         {"s_tx_slot_sum", 31},
                         {"s_rx_slot_sum", 30},
                         {"s_tx_clk_type", 2},
                         {"s_tx_clk_dif", -1},
                         {"s_insert_error_type", 5},
                         {"r_Total_errors_BT", 8589934593.0},
                         {"r_Total_errors_EBIT", 9},
                         {"r_Efs_BT", 4000000000.0},
                         {"r_Efs_EBIT", 17},
                         {"r_BAI_efs_BT", 0.5},
                         {"r_avg_error_rate_EBIT", -2.25},
                         {"r_EB", 7},
                         {"r_BBE", 8},
                         {"r_ES821", 11},
                         {"r_SES821", 12},
                         {"r_DM", 1},
                         {"r_UNAVA826", 20},
                         {"r_BBEG826", 21},
                         {"r_BBER", 1.5},
                         {"r_BAIUNAVA826", 0.125},
                         {"r_RX_ES", 24},
                         {"r_TX_UNAVA", 26},
                         {"r_signal_loss", 27},
                         {"r_CAS_MF_LS", 30},
                         {"r_line_frq", 2048000},
                         {"r_line_frq_dif", -3.5},
                         {"r_signal_level", 200},
                         {"r_event_sum", 33},
                         {"r_event_saved_data_length", 65535},
                         {"r_is_error_happended", 1},
                         // Bytes 323 and 324 are passed over.
                         {"s_tx_extern_clk", 0},
                         {"s_insert_signal_idle_word", 0},
                         {"s_pulse_polarity", 1},
                         {"r_jp_cur_peak_peak", 1000},
                         {"r_jp_cur_hit_count", 3},
                         {"r_jp_cur_hit_secs", 4},
                         {"r_jp_total_hit_free_secs", 5},
                         {"r_jp_width_ratio", 98},
                         {"r_jp_amplitude_ratio", 97},
                         {"r_jp_mask_result", 1},
                         {"r_jp_pulsevp", 2370},
                         {"r_jp_pulse_db", 6.75},
                         {"r_jp_width_negative", 244},
                         {"r_jp_under_shoot", 5},
                         {"r_lr_p_level_db", 1.25},
                         {"r_lr_level_db", -0.75},
                         {"r_lr_p_level", 3000},
                         {"r_lr_level_line", 2900},
                         {"r_lr_signalloss", 1},
                         // Columns of the other families stay unset.
                         {"r_blockcount", {}},
                         {"r_clock_loss", {}},
                         {"r_octet_loss", {}},
                         {"s_function_mode", {}},
                         {"s_line_interface3", {}},
                         {"s_jitter_freq", {}},
                     });
    const QString pulse = d["r_jp_pulse_value"].toString();
    ASSERT_EQ(pulse.size(), 400);
    // The words 1, 255 and 0 at 360, 362 and 364 give the first 12 characters, and 0x1234 at 558
    // gives the last four.
    EXPECT_TRUE(pulse.startsWith(QStringLiteral("000100FF0000"))) << pulse.left(12).toStdString();
    EXPECT_TRUE(pulse.endsWith(QStringLiteral("00001234")));
}

TEST_F(QV4810Parse, OtherCodesOfTheFamilyStoreNoPulseJitterOrLevel)
{
    // Codes 9 and 29 read a 323-byte layout even when the slot holds 603 bytes, so values set past
    // byte 323 are ignored. Their pulse, jitter and level columns are written as 0 and an empty
    // text instead of being left null.
    for (int code : {9, 29}) {
        SCOPED_TRACE(code);
        clearTables();
        MachineType = std::uint8_t(code);
        // The slot holds a whole code-38 record; only its first 323 bytes count.
        Package p = familyRecord(kQV4810PulseSize, "Short", 0);
        p.u8(325, 1).u16(328, 1000).u16(360, 1).u8(562, 1).f32(584, 1.25f).u8(602, 1);
        putRecord(0, p);
        ASSERT_EQ(parse().Saved, 1);
        const auto [m, d] = stored();
        expectColumns(d, {{"s_pulse_polarity", 0},
                          {"r_jp_cur_peak_peak", 0},
                          {"r_jp_mask_result", 0},
                          {"r_lr_p_level_db", 0},
                          {"r_lr_signalloss", 0},
                          {"r_jp_pulse_value", QStringLiteral("")}});
        // The empty text is a stored value, unlike the null that the QV4820 family leaves in this
        // column.
        EXPECT_FALSE(d["r_jp_pulse_value"].isNull());
    }
}

TEST_F(QV4810Parse, QV4820RecordFillsEveryBlock)
{
    // This is code 25 of the QV4820 family. Function type 9 is stored as 10, because QV4820
    // function types above 7 move up by one.
    MachineType = 25;
    Package p = familyRecord(kQV4820Size, "DC line", 9);
    // 0xFFFE at 32 reads as clock difference -2, and the 64-bit 0x100000002 at 176 as block count
    // 4294967298.
    p.u8(11, 4).u8(12, 1).u16(32, 0xFFFE).u64(168, 8).u64(176, 0x100000002ull).f32(184, 0.25f).u32(188, 11);
    // 600 DM seconds at offset 196 give r_DM 10. QV4820 keeps them 12 bytes past the QV4810 offset
    // of 184.
    p.u32(196, 600).u32(212, 13).u64(216, 14).f32(224, 1.5f).f32(252, 0.125f).u32(256, 15).u32(276, 16);
    // The line frequency sits at 324 here and at 304 in QV4810. A value of 3000000 is the largest
    // that the frequency test shows being kept.
    p.u32(280, 17).u32(284, 18).u32(288, 19).u32(316, 20).u32(320, 21).u32(324, 3000000).f32(328, -0.5f);
    p.u8(332, 201).u32(336, 22).u16(340, 23).u8(342, 1).u8(343, 2).u8(344, 0x7E).u8(345, 5).u8(346, 3);
    p.u8(347, 1).u8(352, 9).u8(358, 12).u8(362, 2).u8(365, 4).u8(366, 8);
    putRecord(0, p);
    ASSERT_EQ(parse().Saved, 1);

    const auto [m, d] = stored();
    expectColumns(m, {{"record_Name", QStringLiteral("DC line")},
                      {"Machine_type", 25},
                      {"s_function_type", QStringLiteral("G.703 CO")},
                      {"English_function_Desc", QStringLiteral("G.703 CO")}});
    expectColumns(d, {
                         {"Is_reslut_main", {}},
                         {"s_function_type", 10},
                         {"s_frame_type", 4},
                         {"s_is_has_frame", 1},
                         {"s_tx_clk_dif", -2},
                         {"r_BBE", 8},
                         {"r_blockcount", 4294967298.0},
                         {"r_block_avg_er", 0.25},
                         {"r_ES821", 11},
                         {"r_DM", 10},
                         {"r_UNAVA826", 13},
                         {"r_BBEG826", 14},
                         {"r_BBER", 1.5},
                         {"r_BAIUNAVA826", 0.125},
                         {"r_RX_ES", 15},
                         {"r_TX_UNAVA", 16},
                         {"r_signal_loss", 17},
                         {"r_clock_loss", 18},
                         {"r_ais", 19},
                         {"r_CAS_MF_LS", 20},
                         {"r_octet_loss", 21},
                         {"r_line_frq", 3000000},
                         {"r_line_frq_dif", -0.5},
                         {"r_signal_level", 201},
                         {"r_event_sum", 22},
                         {"r_event_saved_data_length", 23},
                         {"r_is_error_happended", 1},
                         {"s_tx_extern_clk", 2},
                         {"s_insert_signal_idle_word_Slave", 0x7E},
                         // Byte 345 is passed over.
                         {"s_function_mode", 0},
                         {"s_line_interface3", 3},
                         {"s_DTE_DCE_mode", 1},
                         {"s_pkt_tx_rate", 9},
                         {"s_sync_tx_rate", 12},
                         {"s_fsk_stand", 2},
                         {"s_rx_interface_type", 4},
                         {"s_dc_lin_speed_N", 8},
                         // Columns of the other families stay unset.
                         {"s_insert_signal_idle_word", {}},
                         {"s_pulse_polarity", {}},
                         {"r_jp_pulse_value", {}},
                         {"s_pattern_32bit", {}},
                     });
}

TEST_F(QV4810Parse, ConversionsOfBothFamilies)
{
    const QString itu = QStringLiteral("МСЭ-Т");
    const QString nonItu = QStringLiteral("не соответствует МСЭ-Т");
    const struct {
        int model, function, frame, pattern, polarity, errorMode, errorRate;
        std::uint32_t dmSeconds;
        int storedFunction, storedFrame, storedPolarity, storedRate, storedDm;
        QString standard;
    } cases[] = {
        // QV4810: frame type 4 -> 0, others one higher; pattern above 3 sets polarity 10.
        {29, 0, 4, 0, 0, 1, 5, 119, 0, 0, 0, 5, 1, nonItu},
        {29, 0, 0, 0, 1, 0, 5, 0, 0, 1, 1, 10, 0, itu},
        {29, 9, 2, 4, 1, 1, 6, 60, 9, 3, 10, 6, 1, nonItu}, // looked up with the received polarity 1
        {29, 9, 2, 4, 0, 2, 6, 60, 9, 3, 10, 10, 1, itu},
        // QV4820: frame type kept; function types above 7 one higher, and the
        // lookups and the polarity rule use the new one.
        {13, 7, 4, 0, 0, 1, 5, 119, 7, 4, 0, 5, 1, nonItu},
        {13, 8, 4, 0, 0, 1, 5, 0, 9, 4, 0, 5, 0, nonItu}, // group 9: the four-code table
        {13, 12, 4, 0, 0, 1, 5, 0, 13, 4, 0, 5, 0, itu},
        {13, 9, 0, 4, 1, 1, 5, 0, 10, 0, 10, 5, 0, nonItu}, // 10 is an E1 type: above 3
        {13, 3, 0, 4, 1, 0, 5, 0, 3, 0, 1, 10, 0, nonItu},  // others: above 4
        {13, 3, 0, 5, 1, 2, 5, 0, 3, 0, 10, 10, 0, QStringLiteral("Нет")},
    };
    // Each case clears the tables and sets MachineType, so stored() sees exactly one record.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " function " << c.function << " pattern "
                                        << c.pattern << " polarity " << c.polarity);
        clearTables();
        MachineType = std::uint8_t(c.model);
        Package p =
            familyRecord(c.model == 13 ? kQV4820Size : kQV4810Size, "Rules", std::uint8_t(c.function));
        // Frame type is at 11, pattern at 13 and polarity at 14 in both families.
        p.u8(11, std::uint8_t(c.frame)).u8(13, std::uint8_t(c.pattern)).u8(14, std::uint8_t(c.polarity));
        // In these cases error mode 1 keeps the received rate (5 or 6), while modes 0 and 2 store
        // 10. The DM seconds 119, 60 and 0 give 1, 1 and 0.
        p.u8(35, std::uint8_t(c.errorMode)).u8(36, std::uint8_t(c.errorRate));
        p.u32(c.model == 13 ? 196 : 184, c.dmSeconds);
        putRecord(0, p);
        ASSERT_EQ(parse().Saved, 1);
        const auto [m, d] = stored();
        expectColumns(d, {{"s_function_type", c.storedFunction},
                          {"s_frame_type", c.storedFrame},
                          {"s_pattern", c.pattern},
                          {"s_polarity", c.storedPolarity},
                          {"s_insert_error_mode", c.errorMode},
                          {"s_insert_error_rate", c.storedRate},
                          {"r_DM", c.storedDm},
                          {"s_PRBS_Stand", c.standard}});
    }
    // Code_Def's texts follow the renumbered function type (12 is the protocol converter).
    clearTables();
    // Function 12 is stored as 13, and the master row's two texts are taken from that new code.
    MachineType = 26;
    putRecord(0, familyRecord(kQV4820Size, "Drop", 12));
    ASSERT_EQ(parse().Saved, 1);
    expectColumns(stored().first, {{"s_function_type", QStringLiteral("Вывод/Ввод")},
                                   {"English_function_Desc", QStringLiteral("DROP/INSERT")}});
}

TEST_F(QV4810Parse, QV4820LineFrequencyAboveThreeMillionIsStoredAsZero)
{
    MachineType = 13;
    const struct {
        std::uint32_t frequency;
        double storedFrequency, storedDifference;
    } cases[] = {{3000000, 3000000, 12.5}, {3000001, 0, 0}, {0xFFFFFFFFu, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frequency);
        clearTables();
        Package p = familyRecord(kQV4820Size, "Freq", 0);
        p.u32(324, c.frequency).f32(328, 12.5f);
        putRecord(0, p);
        ASSERT_EQ(parse().Saved, 1);
        expectColumns(stored().second,
                      {{"r_line_frq", c.storedFrequency}, {"r_line_frq_dif", c.storedDifference}});
    }
    // The QV4810 family keeps any frequency.
    clearTables();
    MachineType = 29;
    // QV4810 places the frequency at 304 and the difference at 308.
    putRecord(0, familyRecord(kQV4810Size, "Freq", 0).u32(304, 3000001).f32(308, 12.5f));
    ASSERT_EQ(parse().Saved, 1);
    expectColumns(stored().second, {{"r_line_frq", 3000001}, {"r_line_frq_dif", 12.5}});
}

TEST_F(QV4810Parse, DuplicatesByFamily)
{
    // QV4810: code, start and stop decide; the name does not.
    putRecord(0, familyRecord(kQV4810Size, "First", 0));
    ASSERT_EQ(parse().Saved, 1);
    // The period code is reset here so that the 2 seen after the second parse proves the duplicate
    // slot was still read.
    records->EventPeriodCodes[0] = 0;
    // This record has the same code, start and stop as the first; only its name and period code
    // differ.
    putRecord(0, familyRecord(kQV4810Size, "Renamed", 0).u8(37, 2));
    const TParseResult again = parse();
    // The record is skipped as already stored and nothing new is saved, yet the slot's name and
    // period code reflect the new bytes.
    EXPECT_EQ(again.Saved, 0);
    EXPECT_EQ(again.AlreadyStored, 1u);
    EXPECT_EQ(SavedRecordCount, 0);
    EXPECT_EQ(RecordNames[0], QStringLiteral("Renamed"));
    EXPECT_EQ(records->EventPeriodCodes[0], 2);
    EXPECT_EQ(count(QStringLiteral("Master_Result")), 1);
    // Another code of the same family at the same times is another record.
    MachineType = 9;
    EXPECT_EQ(parse().Saved, 1);

    // QV4820: the trimmed name counts too.
    clearTables();
    MachineType = 13;
    putRecord(0, familyRecord(kQV4820Size, "Line A", 0));
    // The trailing 0x01 and space are trimmed, so this record is stored as "Line B" and later
    // matched under that name.
    putRecord(1, familyRecord(kQV4820Size, "Line B \x01", 0));
    EXPECT_EQ(parse().Saved, 2);
    const TParseResult second = parse();
    EXPECT_EQ(second.Saved, 0);
    EXPECT_EQ(second.AlreadyStored, 2u);
    EXPECT_EQ(SavedRecordCount, 0);
    EXPECT_EQ(count(QStringLiteral("Master_Result")), 2);
    EXPECT_EQ(RecordNames[1], QStringLiteral("Line B"));

    // A nameless QV4820 record is matched by the name made from its stop time.
    putRecord(0, nameless(familyRecord(kQV4820Size, {}, 0, 30)));
    putRecord(1, nameless(familyRecord(kQV4820Size, {}, 0, 31)));
    EXPECT_EQ(parse().Saved, 2);
    EXPECT_EQ(parse().Saved, 0);
}

TEST_F(QV4810Parse, EventsOfEachFamily)
{
    const struct {
        int model;
        std::size_t size;
        QVariant octet, clock;
    } cases[] = {{29, kQV4810Size, {}, {}}, {13, kQV4820Size, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        clearTables();
        MachineType = std::uint8_t(c.model);
        // 0xFC (a second channel) ends these families' lists.
        putRecord(0, familyRecord(c.size, "Events", 0).u8(37, 1),
                  EventList()
                      .entry(0xFE, {11, 3, 7, 14, 0, 0}, 0x01, 0x07, 0x01, {42})
                      .entry(0xFC, {11, 3, 7, 14, 15, 0}, 0, 0, 0)
                      .entry(0xFE, {11, 3, 7, 14, 30, 0}, 0, 0, 0));
        const TParseResult r = parse();
        ASSERT_EQ(r.Saved, 1);
        // Three rows are written: the master row, the detail row and the single event.
        EXPECT_EQ(r.RowsWritten, 3u);
        const auto events = rows(QStringLiteral("select * from Event_QV4830_Struct"));
        ASSERT_EQ(events.size(), 1u);
        // The entry's time becomes the event's stop, and period code 1 puts the start 15 minutes
        // earlier, at 13:45. Octet and clock loss are filled only for QV4820 and stay null for
        // QV4810.
        expectColumns(events[0], {{"bianh", stored().first["Bianh"]},
                                  {"event_start_time", QStringLiteral("2011-03-07 13:45:00")},
                                  {"event_stop_time", QStringLiteral("2011-03-07 14:00:00")},
                                  {"signal_loss_event", 1},
                                  {"Fas_event", 42},
                                  {"clock_slip_event", 1},
                                  {"Octet_loss_event", c.octet},
                                  {"Clock_loss_event", c.clock},
                                  {"Is_reslut_main", {}}});
    }
}

// Fails the Nth row insert of the upload for every N: each record is then
// stored whole or not at all, and the writer goes on.
TEST_F(QV4810Parse, AFailedWriteLeavesNoRowOfItsRecord)
{
    // Inserts into the three tables are set up to fail on demand; failInsert(n) chooses which
    // insert of the upload fails.
    ASSERT_NO_FATAL_FAILURE(
        failInsertsInto({"Master_Result", "Detail_QV4830_Struct", "Event_QV4830_Struct"}));
    for (const auto& [model, size] :
         {std::pair{29, kQV4810Size}, std::pair{38, kQV4810PulseSize}, std::pair{13, kQV4820Size}}) {
        MachineType = std::uint8_t(model);
        // Slot 1: two events (4 rows); slot 0: nameless, one event (3 rows).
        putRecord(
            1, familyRecord(size, "Two", 0, 1),
            EventList().entry(0xFE, {11, 3, 7, 9, 8, 0}, 0, 0, 0).entry(0xFE, {11, 3, 7, 9, 9, 0}, 1, 0, 0));
        putRecord(0, nameless(familyRecord(size, {}, 0, 2)),
                  EventList().entry(0xFE, {11, 3, 7, 9, 8, 0}, 0, 0, 1, {7}));
        // These are the names of the records that may be stored, with their event counts; the
        // nameless record takes its name from its stop time of 14:02:09.
        const std::map<QString, int> events = {{"Two", 2}, {"07140209", 1}};

        for (int n = 1; n <= 8; ++n) {
            SCOPED_TRACE(testing::Message() << "model " << model << " failing insert " << n);
            clearTables();
            failInsert(n);
            const TParseResult r = parse();
            const auto master = rows(QStringLiteral("select Bianh, record_Name from Master_Result"));
            // Saved must equal the number of master rows, and a failed record must leave no row in
            // any table.
            EXPECT_EQ(int(master.size()), int(r.Saved));
            EXPECT_EQ(r.Saved, n <= 7 ? 1 : 2);
            ASSERT_EQ(r.Failures.size(), n <= 7 ? 1u : 0u);
            if (n <= 7) {
                // The failure names the record that the nth insert belonged to, and its reason
                // begins with the forced text.
                EXPECT_EQ(r.Failures[0].RecordName, QString::fromLatin1(n <= 4 ? "Two" : "07140209"));
                EXPECT_TRUE(r.Failures[0].Reason.startsWith(QStringLiteral("forced failure")));
            }
            int expectedEvents = 0;
            for (const QVariantMap& m : master) {
                const QVariantMap b{{"B", m["Bianh"]}};
                EXPECT_EQ(rows(QStringLiteral("select * from Detail_QV4830_Struct where Bianh=:B"), b).size(),
                          1u);
                const int e = events.at(m["record_Name"].toString());
                EXPECT_EQ(
                    int(rows(QStringLiteral("select * from Event_QV4830_Struct where bianh=:B"), b).size()),
                    e);
                expectedEvents += e;
            }
            // The totals show that no detail or event row is left without its master row.
            EXPECT_EQ(count(QStringLiteral("Detail_QV4830_Struct")), int(master.size()));
            EXPECT_EQ(count(QStringLiteral("Event_QV4830_Struct")), expectedEvents);
        }
    }
}

// ---- Through the upload dialog, from an instrument on a pseudo-terminal ----

class QV4810Upload : public uploadtest::UploadTest {};

TEST_F(QV4810Upload, RecordsAndEventsOfBothFamiliesAreStoredAndListed)
{
    // Each family is uploaded twice: the first upload saves both records, and the second finds
    // them already stored and saves none.
    for (int model : {29, 13}) {
        SCOPED_TRACE(model);
        clearTablesOf(dm);
        MachineType = std::uint8_t(model);
        const std::size_t size = model == 13 ? kQV4820Size : kQV4810Size;
        uploadtest::Handheld h;
        h.model = std::uint8_t(model);
        // The first record is named and has period code 2. The second is nameless with function
        // type 1 and period code 0, and is named "07140209" from its stop time of 14:02:09.
        h.records = {familyRecord(size, "Line 1", 0, 1).u8(37, 2).bytes(),
                     nameless(familyRecord(size, {}, 1, 2)).bytes()};
        // Each record gets one event, because the second list ends at its 0xFC entry.
        h.events = {EventList().entry(0xFE, {11, 3, 7, 15, 0, 0}, 0, 0, 0).bytes(),
                    EventList()
                        .entry(0xFE, {11, 3, 7, 15, 0, 0}, 0, 0, 0)
                        .entry(0xFC, {11, 3, 7, 15, 0, 0}, 0, 0, 0)
                        .bytes()};
        // The simulated instrument answers with these records and events, and the logged requests
        // are cleared before the upload.
        serial.data = h;
        serial.requests.clear();
        ASSERT_TRUE(Upload());
        // No message box may appear; the texts of any box that was shown are printed when the
        // check fails.
        EXPECT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
        EXPECT_EQ(Memo(), (QStringList{QStringLiteral("Количество загуженных записей:2"),
                                       QStringLiteral("Это 0 записи, которые были загружены!"),
                                       QStringLiteral("Количество сохраненных записей:2")}));
        EXPECT_EQ(Listed(), (QStringList{QStringLiteral("Line 1"), QStringLiteral("07140209")}));
        EXPECT_EQ(
            rows(QStringLiteral("select * from Master_Result where Machine_type=:M"), {{"M", model}}).size(),
            2u);
        EXPECT_EQ(count(QStringLiteral("Detail_QV4830_Struct")), 2);
        const auto events =
            rows(QStringLiteral("select event_start_time from Event_QV4830_Struct order by rowid"));
        // In rowid order the nameless record's event comes first: its 15:00 entry with a
        // one-minute period starts at 14:59, while the named record's hour period starts at 14:00.
        ASSERT_EQ(events.size(), 2u);
        // The first record's period code 2 (an hour), the second's 0 (a minute).
        EXPECT_EQ(events[1]["event_start_time"].toString(), QStringLiteral("2011-03-07 14:00:00"));
        EXPECT_EQ(events[0]["event_start_time"].toString(), QStringLiteral("2011-03-07 14:59:00"));

        serial.requests.clear();
        ASSERT_TRUE(Upload());
        // On the second upload both records are already stored, so the memo's last line reports
        // zero saved.
        EXPECT_EQ(Memo().last(), QStringLiteral("Количество сохраненных записей:0"));
    }
}

} // namespace
