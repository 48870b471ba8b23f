/*
 * Tests how telecontrol records are parsed and stored. Model 12 uses a 236-byte layout; models 21,
 * 22 and 37 use a 289-byte one with a trailing network block. Each test fills record buffers with
 * telecontrolRecord and the field setters, puts captured message bytes into graph slots, and runs
 * the parser or the upload dialog. It then reads back the Master_Result and Detail_QV4750_Struct
 * rows. The Telecontrol template gives both fixtures the table clearing, layout size and row
 * lookup they share, so the same checks run through the parser and through an upload. Cases cover
 * field offsets, value conversions, byte order, hex texts, duplicates, refusal texts and writing
 * each record whole or not at all.
 */
#include "parse_test_support.h"
#include "upload_test_support.h"

#include "byte_reader.h"
#include "u_parse_qv4750.h"

using namespace parsetest;

namespace {

// Full record lengths. Model 12 ends at byte 235; the other models add bytes 236 to 288 for the
// network block.
constexpr std::size_t kQV4750Size = 236;
constexpr std::size_t kQV4755Size = 289;

// A telecontrol record: name, function type, start 2011-03-07 13:mm:09, stop
// 14:mm:09, one hour long.
Package telecontrolRecord(std::size_t size, const QByteArray& name, std::uint8_t function,
                          std::uint8_t minute = 5)
{
    // Name in 8 bytes at 0, function type at 8, start time at 76, stop time at 84 and the length
    // in seconds (3600) at 92. The minute lets records in one run differ in time, so they are not
    // taken as duplicates of each other.
    Package p(size);
    p.name(name, 8).u8(8, function).time(76, 11, 3, 7, 13, minute, 9).time(84, 11, 3, 7, 14, minute, 9);
    return p.u32(92, 3600);
}

Package& bytesAt(Package& p, std::size_t at, std::initializer_list<std::uint8_t> bytes)
{
    // Writes the bytes one by one from offset at, and returns the package so calls can chain.
    for (std::uint8_t b : bytes)
        p.u8(at++, b);
    return p;
}

// The helpers of both fixtures: the parser's own and the upload dialog's.
template <class Base> class Telecontrol : public Base {
  protected:
    // Each test starts on model 12; the loops switch MachineType per case.
    void SetUp() override
    {
        Base::SetUp();
        MachineType = 12;
    }
    void clearTables()
    {
        // The loops reuse one fixture, so each case empties both tables and resets the record and
        // graph buffers. This leaves no row or byte from the previous case.
        this->dm.cnnQuorvanePro.execScript(
            QStringLiteral("delete from Master_Result; delete from Detail_QV4750_Struct;"));
        this->records->Reset();
        this->graphs->Reset();
    }
    // Any model other than 12 takes the 289-byte layout.
    std::size_t size() const { return MachineType == 12 ? kQV4750Size : kQV4755Size; }
    void putGraph(std::size_t k, std::vector<std::uint8_t> bytes)
    {
        // Length and received count are both the capture size, so the whole capture counts as
        // arrived.
        std::copy(bytes.begin(), bytes.end(), this->graphs->Slot[k].begin());
        this->graphs->Lengths[k] = static_cast<std::uint32_t>(bytes.size());
        this->graphs->Received[k] = static_cast<std::uint32_t>(bytes.size());
    }
    // The Master_Result and detail rows of the record stored under the name.
    std::pair<QVariantMap, QVariantMap> stored(const QString& name)
    {
        const auto master =
            this->rows(QStringLiteral("select * from Master_Result where record_Name=:N"), {{"N", name}});
        EXPECT_EQ(master.size(), 1u) << name.toStdString();
        // Returning empty maps makes the caller's column checks fail instead of indexing a missing
        // row.
        if (master.size() != 1)
            return {};
        // A detail row is linked to its master row through Bianh.
        const auto detail = this->rows(QStringLiteral("select * from Detail_QV4750_Struct where Bianh=:B"),
                                       {{"B", master[0]["Bianh"]}});
        EXPECT_EQ(detail.size(), 1u) << name.toStdString();
        if (detail.size() != 1)
            return {};
        return {master[0], detail[0]};
    }
};

using TelecontrolParse = Telecontrol<ParseTest>;

TEST(TelecontrolWriters, EveryCodeHasItsWriter)
{
    // On the first pass, code 12 maps to the QV4750 writer and 21, 22 and 37 map to the QV4755
    // writer. None of these codes has a second-pass writer.
    EXPECT_EQ(TParse::FindWriter(12, TUploadPass::First), &TParse::WriteQV4750Record);
    for (int code : {21, 22, 37})
        EXPECT_EQ(TParse::FindWriter(std::uint8_t(code), TUploadPass::First), &TParse::WriteQV4755Record)
            << code;
    for (int code : {12, 21, 22, 37})
        EXPECT_EQ(TParse::FindWriter(std::uint8_t(code), TUploadPass::Second), nullptr) << code;
}

TEST_F(TelecontrolParse, ARecordShorterThanItsLayoutIsRefusedAndNamed)
{
    for (int model : {12, 22}) {
        SCOPED_TRACE(model);
        clearTables();
        MachineType = std::uint8_t(model);
        putRecord(0, telecontrolRecord(size(), "Whole", 0, 0));
        putRecord(1, telecontrolRecord(size(), "Short", 0, 1));
        // One byte short, so the text reads 235 of 236 bytes for model 12 and 288 of 289 for model
        // 22. Slot 1 is reported as record 2, and the whole record in slot 0 is still stored.
        records->Received[1] = std::uint32_t(size() - 1);
        const TParseResult r = parse();
        EXPECT_EQ(r.Saved, 1);
        ASSERT_EQ(r.Failures.size(), 1u);
        EXPECT_EQ(r.Failures[0].Text(), QStringLiteral("Запись 2 \"Short\" не сохранена: запись пришла не "
                                                       "полностью: %1 байт из %2")
                                            .arg(size() - 1)
                                            .arg(size()));
        stored(QStringLiteral("Whole"));
    }
}

// Every field of both records at its offset, with the Master_Result row.
TEST_F(TelecontrolParse, EveryFieldAtItsOffset)
{
    for (int model : {12, 37}) {
        SCOPED_TRACE(model);
        clearTables();
        MachineType = std::uint8_t(model);
        // Function type 1 keeps the template and the capture out of the row, so s_msg_data_con and
        // r_msg_data are empty even though the template length at 68 is 2.
        Package p = telecontrolRecord(size(), "Ch 7  ", 1);
        p.u8(9, 1).u8(10, 2).u8(11, 3).f32(12, -6.5f).u8(16, 4).u8(17, 1).u8(18, 2).u8(19, 1).u8(20, 9);
        p.u8(21, 8).u8(22, 2).u8(23, 3).u8(24, 1).u8(25, 7).u8(26, 1).u8(68, 2).u8(69, 0x11).u8(70, 0x22);
        p.u8(71, 5).u8(72, 6).u8(73, 7).u16(74, 0xFFFE).u16(96, 1700).f32(100, -13.25f).u8(104, 3).u8(105, 4);
        // The 64-bit total of bits, 0x100000003, is 4294967299, beyond 32 bits. Together with
        // 4000000000 at 136 staying positive, this shows both counts are read unsigned.
        p.u16(106, 1900).f32(108, 0.5f).u16(112, 1500).f32(116, -0.25f).u64(120, 0x100000003ull).u64(128, 77);
        p.u32(136, 4000000000u).f32(140, 99.5f).f32(144, 1e-6f).u32(148, 14).f32(152, 0.125f).u32(156, 15);
        // The 600 seconds at 164 are stored as r_dm 10, the whole minutes.
        p.u32(164, 600).f32(168, 2.5f).u32(172, 17).f32(176, 3.75f).u32(180, 18).u32(184, 19).u32(188, 20);
        p.u32(192, 21).u32(196, 22).u32(200, 23).u32(204, 24).f32(208, 0.0625f).u32(212, 0).u8(216, 1);
        p.f32(220, 0.75f).u32(224, 25).u8(228, 0xAB).u8(229, 0xCD).u16(232, 0x1234).u16(234, 0x5678);
        if (model == 37) {
            // The six addresses at 236 to 256 are read first byte highest: C0 A8 01 0A is
            // 0xC0A8010A, stored as the signed -1062731510, and FF FF FF 00 gives -256. The
            // counts, rate and delays from 260 are read first byte lowest: 0A 00 00 00 is 10, 00
            // 00 01 00 is 65536 and 00 00 20 41 is the single 10.0. The byte 0xC8 at 288 is the
            // ping length 200.
            bytesAt(p, 236, {0xC0, 0xA8, 0x01, 0x0A, 0xFF, 0xFF, 0xFF, 0x00, 0x0A, 0x00, 0x00, 0x01});
            bytesAt(p, 248, {0x0A, 0x00, 0x00, 0x02, 0x08, 0x08, 0x08, 0x08, 0x7F, 0x00, 0x00, 0x01});
            bytesAt(p, 260, {0x0A, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x20, 0x41});
            bytesAt(p, 272, {0x2C, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00});
            bytesAt(p, 284, {0x00, 0x00, 0x80, 0x3F, 0xC8});
        }
        putRecord(0, p);
        ASSERT_EQ(parse().Saved, 1);
        // RecordNames keeps the name with its trailing blanks.
        EXPECT_EQ(RecordNames[0], QStringLiteral("Ch 7  "));

        const auto [m, d] = stored(QStringLiteral("Ch 7  "));
        // Upload time, versions and the function name come from the fixture and the function code,
        // not from bytes this test writes.
        expectColumns(m, {{"Machine_type", model},
                          {"Test_start_time", QStringLiteral("2011-03-07 13:05:09")},
                          {"Test_stop_time", QStringLiteral("2011-03-07 14:05:09")},
                          {"r_test_seconds", 3600},
                          {"Upload_time", QStringLiteral("2024-05-07 08:09:10")},
                          {"Software_ver", QStringLiteral("V1.02")},
                          {"Hardware_ver", QStringLiteral("H2")},
                          // The shipped function name; these writers store no English one.
                          {"s_function_type", QStringLiteral("FSK误码测试")},
                          {"English_function_Desc", {}},
                          {"Record_Label", {}}});
        expectColumns(d, {{"s_function_type", 1},
                          {"s_msg_data_logic", 1},
                          {"s_msg_byte_logic", 2},
                          {"s_msg_rule_type", 3},
                          {"s_level", -6.5},
                          {"s_interface_type", 4},
                          {"s_sync_async_mode", 1},
                          {"s_pattern", 2},
                          {"s_polarity", 1},
                          {"s_baud", 9},
                          {"s_pkt_data_len", 8},
                          {"s_pkt_stop_bit", 2},
                          {"s_pkt_parity", 3},
                          {"s_insert_error_mode", 1},
                          {"s_insert_error_rate", 7},
                          {"s_fsk_stand", 1},
                          {"s_msg_data_con", QStringLiteral("")},
                          {"s_msg_data_tmplen", 2},
                          {"s_soruce_address", 0x11},
                          {"s_aim_address", 0x22},
                          {"s_emulational_type", 5},
                          {"s_transmit_mode", 6},
                          {"s_transmit_command", 7},
                          {"s_transmit_space", 0xFFFE},
                          {"r_frequency", 1700},
                          {"r_level", -13.25},
                          {"r_baud", 3},
                          {"r_fsk_stand", 4},
                          {"r_upload_frq", 1900},
                          {"r_upload_frq_dpt", 0.5},
                          {"r_dnload_frq", 1500},
                          {"r_dnload_frq_dpt", -0.25},
                          {"r_total_bits", 4294967299.0},
                          {"r_total_errors", 77},
                          {"r_efs", 4000000000.0},
                          {"r_BAI_efs", 99.5},
                          {"r_avg_error_rate", 1e-6}, // the single as its shortest decimal
                          {"r_ses", 14},
                          {"r_ses_rate", 0.125},
                          {"r_es", 15},
                          {"r_dm", 10},
                          {"r_dm_rate", 2.5},
                          {"r_unava", 17},
                          {"r_unava_rate", 3.75},
                          {"r_signal_loss", 18},
                          {"r_pattern_loss", 19},
                          {"r_total_t_msgs", 20},
                          {"r_total_r_msgs", 21},
                          {"r_correct_msgs", 22},
                          {"r_error_msgs", 23},
                          {"r_lost_msgs", 24},
                          {"r_msg_error_rate", 0.0625},
                          {"r_msg_saved_data_length", 0},
                          {"s_msg_data_logic_t", 1},
                          {"r_msg_lost_rate", 0.75},
                          {"r_invalid_mags", 25},
                          {"s_equipment_addr_h", 0xAB},
                          {"s_equipment_addr_l", 0xCD},
                          {"c_PBRS_Stand", QStringLiteral("не соответствует МСЭ-Т")},
                          {"r_msg_data", QStringLiteral("")}});
        // Model 12 has no network block, so these columns stay null.
        if (model == 12) {
            expectColumns(
                d, {{"s_OwerIP", {}}, {"r_SendCount", {}}, {"r_voltag", {}}, {"s_ping_packet_len", {}}});
        } else {
            expectColumns(d, {{"s_OwerIP", -1062731510},
                              {"s_MaskIP", -256},
                              {"s_GatewayIP", 0x0A000001},
                              {"s_FollowsiteIP", 0x0A000002},
                              {"s_PingIP", 0x08080808},
                              {"s_HomesiteIP", 0x7F000001},
                              {"r_SendCount", 10},
                              {"r_RecCount", -1},
                              {"r_loss_msg_rate", 10.0},
                              {"r_max_delay", 300},
                              {"r_min_delay", 1},
                              {"r_avg_delay", 65536},
                              {"r_voltag", 1.0},
                              {"s_ping_packet_len", 200}});
        }
    }
}

TEST_F(TelecontrolParse, StationAddressesFollowTheRuleType)
{
    // Rule type 13 on models 12 and 21 takes the 16-bit addresses at 232 and 234. Rule 12 takes
    // the single bytes at 69 and 70, as does model 22 with rule 0.
    const struct {
        int model, rule, source, aim;
    } cases[] = {{12, 13, 0x1234, 0xBEEF},
                 {12, 12, 0x34, 0xEF},
                 {21, 13, 0x1234, 0xBEEF},
                 {21, 12, 0x34, 0xEF},
                 {22, 0, 0x34, 0xEF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " rule " << c.rule);
        clearTables();
        MachineType = std::uint8_t(c.model);
        putRecord(0, telecontrolRecord(size(), "Addr", 0)
                         .u8(11, std::uint8_t(c.rule))
                         .u8(69, 0x34)
                         .u8(70, 0xEF)
                         .u16(232, 0x1234)
                         .u16(234, 0xBEEF));
        ASSERT_EQ(parse().Saved, 1);
        expectColumns(
            stored(QStringLiteral("Addr")).second,
            {{"s_msg_rule_type", c.rule}, {"s_soruce_address", c.source}, {"s_aim_address", c.aim}});
    }
}

TEST_F(TelecontrolParse, TemplateAndCapturedBytesAsHexByFunctionType)
{
    for (int model : {12, 22}) {
        SCOPED_TRACE(model);
        clearTables();
        MachineType = std::uint8_t(model);
        // Every record holds a template of 3 bytes and a capture count of 3; graph
        // slot k starts 0A FF 0k. Slots are stored last first.
        const struct {
            const char* name;
            int function;
            const char* templateText;
            const char* capturedText;
        } cases[] = {{"Sim", 4, "0AFF00", "0AFF03"},
                     {"Fsk", 1, "", ""},
                     {"Monitor", 3, "", "0AFF01"},
                     {"Data", 2, "", ""}};
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            // Case i goes into slot 3-i, so Sim lands in slot 3 and Monitor in slot 1. Their
            // captured texts 0AFF03 and 0AFF01 prove each record reads its own graph slot.
            const std::size_t k = std::size(cases) - 1 - i;
            Package p =
                telecontrolRecord(size(), cases[i].name, std::uint8_t(cases[i].function), std::uint8_t(i));
            // The template field at 27 and the graph hold four bytes each, but both counts are 3.
            // The dropped 0x55 and 0x66 show the counts cut the text, with each byte written as
            // two uppercase hex digits.
            bytesAt(p, 27, {0x0A, 0xFF, 0x00, 0x55}).u8(68, 3).u32(212, 3);
            putRecord(k, p);
            putGraph(k, {0x0A, 0xFF, std::uint8_t(k), 0x66});
        }
        ASSERT_EQ(parse().Saved, 4);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            expectColumns(stored(QString::fromLatin1(c.name)).second,
                          {{"s_msg_data_con", QString::fromLatin1(c.templateText)},
                           {"r_msg_data", QString::fromLatin1(c.capturedText)},
                           {"s_msg_data_tmplen", 3},
                           {"r_msg_saved_data_length", 3}});
        }
    }
    // Counts of 0 give empty texts.
    clearTables();
    // A byte in the template field and in the graph, with both counts left at 0, still gives empty
    // texts.
    putRecord(0, telecontrolRecord(size(), "Empty", 4).u8(27, 0x0A));
    putGraph(0, {0x0A});
    ASSERT_EQ(parse().Saved, 1);
    expectColumns(stored(QStringLiteral("Empty")).second,
                  {{"s_msg_data_con", QStringLiteral("")}, {"r_msg_data", QStringLiteral("")}});
}

TEST_F(TelecontrolParse, Conversions)
{
    const QString itu = QStringLiteral("МСЭ-Т");
    const QString nonItu = QStringLiteral("не соответствует МСЭ-Т");
    const QString none = QStringLiteral("Нет");
    // Insert error rate: modes 0 and 2 store 10 whatever the rate, and the other modes store the
    // rate as sent (3, 0 or 200). Polarity: patterns 5, 6 and 8 store 10, and the others store the
    // sent polarity. Pattern 0 gives itu, 3 and 4 give nonItu, and 5, 6, 8 and 9 give none. r_dm
    // is the seconds divided by 60, rounded down: 59 gives 0, 119 gives 1 and 0xFFFFFFFF gives
    // 71582788.
    const struct {
        int errorMode, errorRate, storedRate;
        int pattern, polarity, storedPolarity;
        QString standard;
        std::uint32_t dmSeconds;
        int storedDm;
    } cases[] = {
        {0, 3, 10, 0, 0, 0, itu, 0, 0},       {1, 3, 3, 4, 1, 1, nonItu, 59, 0},
        {2, 3, 10, 5, 0, 10, none, 60, 1},    {3, 3, 3, 6, 1, 10, none, 119, 1},
        {1, 0, 0, 8, 1, 10, none, 125, 2},    {2, 0, 10, 9, 1, 1, none, 0xFFFFFFFFu, 71582788},
        {4, 200, 200, 3, 1, 1, nonItu, 0, 0},
    };
    for (int model : {12, 21}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "model " << model << " mode " << c.errorMode << " pattern "
                                            << c.pattern << " polarity " << c.polarity);
            clearTables();
            MachineType = std::uint8_t(model);
            Package p = telecontrolRecord(size(), "Rules", 0);
            p.u8(24, std::uint8_t(c.errorMode)).u8(25, std::uint8_t(c.errorRate));
            p.u8(18, std::uint8_t(c.pattern)).u8(19, std::uint8_t(c.polarity)).u32(164, c.dmSeconds);
            putRecord(0, p);
            ASSERT_EQ(parse().Saved, 1);
            expectColumns(stored(QStringLiteral("Rules")).second, {{"s_insert_error_mode", c.errorMode},
                                                                   {"s_insert_error_rate", c.storedRate},
                                                                   {"s_pattern", c.pattern},
                                                                   {"s_polarity", c.storedPolarity},
                                                                   {"c_PBRS_Stand", c.standard},
                                                                   {"r_dm", c.storedDm}});
        }
    }
}

TEST_F(TelecontrolParse, NetworkBlockHasItsOwnByteOrder)
{
    // Model 21 has the network block.
    MachineType = 21;
    for (int order : {2, 0}) {
        SCOPED_TRACE(order);
        clearTables();
        // The loop ends with ByteOrder back at 0.
        ByteOrder = order;
        Package p = telecontrolRecord(kQV4755Size, "Net", 5);
        // The network bytes must give the same values under both orders.
        bytesAt(p, 236, {0xC0, 0xA8, 0x01, 0x0A});
        bytesAt(p, 260, {0x0A, 0x00, 0x00, 0x00});
        bytesAt(p, 284, {0x00, 0x00, 0x80, 0x3F});
        // The aligned part follows ByteOrder.
        bytesAt(p, 96, {0x01, 0x02});
        putRecord(0, p);
        ASSERT_EQ(parse().Saved, 1);
        expectColumns(stored(QStringLiteral("Net")).second, {{"s_OwerIP", -1062731510},
                                                             {"r_SendCount", 10},
                                                             {"r_voltag", 1.0},
                                                             {"r_frequency", order == 2 ? 0x0201 : 0x0102}});
    }
}

TEST_F(TelecontrolParse, OrderAndDuplicates)
{
    for (int model : {12, 22}) {
        SCOPED_TRACE(model);
        clearTables();
        MachineType = std::uint8_t(model);
        putRecord(0, telecontrolRecord(size(), "Zero", 0, 0));
        putRecord(1, telecontrolRecord(size(), "One", 0, 1));
        putRecord(2, telecontrolRecord(size(), "Two", 0, 2));
        const TParseResult first = parse();
        EXPECT_EQ(first.Saved, 3);
        // Six rows: one Master_Result row and one detail row per record.
        EXPECT_EQ(first.RowsWritten, 6u);
        // Slots are stored last first, so slot 2 takes the first number, 20240507001.
        EXPECT_EQ(stored(QStringLiteral("Two")).first["Bianh"].toString(), QStringLiteral("20240507001"));
        EXPECT_EQ(stored(QStringLiteral("One")).first["Bianh"].toString(), QStringLiteral("20240507002"));
        EXPECT_EQ(stored(QStringLiteral("Zero")).first["Bianh"].toString(), QStringLiteral("20240507003"));

        const TParseResult second = parse();
        EXPECT_EQ(second.Saved, 0);
        // A second run finds all three records already stored and saves none.
        EXPECT_EQ(second.AlreadyStored, 3u);
        EXPECT_EQ(SavedRecordCount, 0);

        // The same times under another name is the same record; another code is not.
        putRecord(1, telecontrolRecord(size(), "Renamed", 0, 1));
        // Slot 1 keeps its old times under a new name, so it is not saved again, though
        // RecordNames still shows the new name.
        EXPECT_EQ(parse().Saved, 0);
        EXPECT_EQ(RecordNames[1], QStringLiteral("Renamed"));
        EXPECT_EQ(count(QStringLiteral("Master_Result")), 3);
        EXPECT_EQ(count(QStringLiteral("Detail_QV4750_Struct")), 3);
    }
    MachineType = 21; // the records of 22 at the same times
    // After the loop the buffers hold the 289-byte records of model 22. Under code 21 the same
    // times count as new records, so all three are saved.
    EXPECT_EQ(parse().Saved, 3);
}

TEST_F(TelecontrolParse, NamesEndAtTheirFirstZeroByteAndKeepTheirBlanks)
{
    // The name field holds three bytes, a zero byte and further bytes; only the part before the
    // zero byte becomes the name.
    putRecord(0, telecontrolRecord(kQV4750Size, QByteArray("\xcb\xe8\xed\x00\xe8\xff 1", 8), 0, 0));
    putRecord(1, telecontrolRecord(kQV4750Size, QByteArray(" A  B   ", 8), 0, 1));
    ASSERT_EQ(parse().Saved, 2);
    EXPECT_EQ(RecordNames[0], QStringLiteral("Лин"));
    // Leading, inner and trailing blanks all stay, and stored finds the rows under the same text.
    EXPECT_EQ(RecordNames[1], QStringLiteral(" A  B   "));
    stored(QStringLiteral("Лин"));
    stored(QStringLiteral(" A  B   "));
}

TEST_F(TelecontrolParse, CountsBeyondTheBytesThereAreRefuseTheRecord)
{
    for (int model : {12, 37}) {
        SCOPED_TRACE(model);
        // The template field holds 37 bytes, so 37 fits and 38 or 255 are refused. A capture count
        // is checked against the bytes received in the graph slot: an equal count passes and one
        // more fails, for function 4 as well as 3. Function 1 reads neither field, so its huge
        // counts pass.
        const struct {
            const char* name;
            int function, templateCount;
            std::uint32_t capturedCount, received;
            const char* reason; // empty: stored
        } cases[] = {
            {"Tmpl37", 4, 37, 0, 0, ""},
            {"Tmpl38", 4, 38, 0, 0, "шаблон сообщения из 38 байт не помещается в поле из 37 байт"},
            {"Tmpl255", 4, 255, 0, 0, "шаблон сообщения из 255 байт не помещается в поле из 37 байт"},
            {"Cap=", 3, 0, 100, 100, ""},
            {"Cap+1", 3, 0, 101, 100, "захвачено байт сообщения: 101, получено: 100"},
            {"Cap50k", 3, 0, 50000, 40960, "захвачено байт сообщения: 50000, получено: 40960"},
            {"Sim+1", 4, 3, 41, 40, "захвачено байт сообщения: 41, получено: 40"},
            {"Fsk", 1, 255, 50000, 0, ""}, // neither is read
        };
        clearTables();
        MachineType = std::uint8_t(model);
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            const auto& c = cases[k];
            // Case k goes into slot k with minute k, so no two records are duplicates.
            Package p = telecontrolRecord(size(), c.name, std::uint8_t(c.function), std::uint8_t(k));
            putRecord(k, p.u8(68, std::uint8_t(c.templateCount)).u32(212, c.capturedCount));
            putGraph(k, std::vector<std::uint8_t>(c.received, 0xA5));
        }
        const TParseResult r = parse();
        std::size_t refused = 0;
        // Slots are parsed last first, so failures are listed in falling slot order and are
        // matched by walking k downwards.
        for (std::size_t k = std::size(cases); k-- > 0;) {
            const auto& c = cases[k];
            SCOPED_TRACE(c.name);
            if (*c.reason == '\0') {
                const auto [m, d] = stored(QString::fromLatin1(c.name));
                if (c.function == 3) {
                    EXPECT_EQ(d["r_msg_data"].toString(),
                              QStringLiteral("A5").repeated(int(c.capturedCount)));
                }
                if (c.templateCount == 37 && c.function == 4) {
                    // The 37 zero bytes of the template give 74 '0' characters.
                    EXPECT_EQ(d["s_msg_data_con"].toString(), QString(74, QLatin1Char('0')));
                }
                continue;
            }
            ASSERT_LT(refused, r.Failures.size());
            const TParseFailure& f = r.Failures[refused++];
            EXPECT_EQ(f.Slot, k);
            EXPECT_EQ(f.Text(), QStringLiteral("Запись %1 \"%2\" не сохранена: %3")
                                    .arg(k + 1)
                                    .arg(QString::fromLatin1(c.name), QString::fromUtf8(c.reason)));
            EXPECT_EQ(rows(QStringLiteral("select * from Master_Result where record_Name=:N"),
                           {{"N", QString::fromLatin1(c.name)}})
                          .size(),
                      0u);
        }
        EXPECT_EQ(r.Failures.size(), refused);
        // Tmpl37, Cap= and Fsk are stored; the other five fail.
        EXPECT_EQ(r.Saved, 3);
        EXPECT_EQ(count(QStringLiteral("Detail_QV4750_Struct")), 3);
    }
}

// Fails the Nth row insert of the upload for every N: each record is then
// stored whole or not at all, and the writer goes on.
TEST_F(TelecontrolParse, AFailedWriteLeavesNoRowOfItsRecord)
{
    // Inserts into these two tables can be made to fail; failInsert(n) then fails the nth insert
    // of the run.
    ASSERT_NO_FATAL_FAILURE(failInsertsInto({"Master_Result", "Detail_QV4750_Struct"}));
    for (int model : {12, 21}) {
        for (int n = 1; n <= 5; ++n) {
            SCOPED_TRACE(testing::Message() << "model " << model << " failing insert " << n);
            clearTables();
            MachineType = std::uint8_t(model);
            // Slot 1 ("One", capture of 2 bytes) is parsed first and takes inserts 1 and 2, its
            // master and detail rows. "Zero" in slot 0 takes inserts 3 and 4. So n of 1 or 2 fails
            // One, 3 or 4 fails Zero, and 5 fails nothing.
            putRecord(1, telecontrolRecord(size(), "One", 3, 1).u32(212, 2));
            putGraph(1, {0x01, 0x02});
            putRecord(0, telecontrolRecord(size(), "Zero", 4, 0).u8(68, 1));
            failInsert(n);
            const TParseResult r = parse();
            const auto master = rows(QStringLiteral("select Bianh, record_Name from Master_Result"));
            EXPECT_EQ(int(master.size()), int(r.Saved));
            EXPECT_EQ(r.Saved, n <= 4 ? 1 : 2);
            ASSERT_EQ(r.Failures.size(), n <= 4 ? 1u : 0u);
            if (n <= 4) {
                EXPECT_EQ(r.Failures[0].RecordName, QString::fromLatin1(n <= 2 ? "One" : "Zero"));
                EXPECT_TRUE(r.Failures[0].Reason.startsWith(QStringLiteral("forced failure")));
            }
            // Every stored master row keeps exactly one detail row, so a failed detail insert
            // leaves no master row behind.
            for (const QVariantMap& m : master)
                EXPECT_EQ(rows(QStringLiteral("select * from Detail_QV4750_Struct where Bianh=:B"),
                               {{"B", m["Bianh"]}})
                              .size(),
                          1u);
            EXPECT_EQ(count(QStringLiteral("Detail_QV4750_Struct")), int(master.size()));
        }
    }
}

// ---- Through the upload dialog, from an instrument on a pseudo-terminal ----

using TelecontrolUpload = Telecontrol<uploadtest::UploadTest>;

TEST_F(TelecontrolUpload, RecordsAndTheirCapturesAreStoredAndListed)
{
    for (int model : {12, 21}) {
        SCOPED_TRACE(model);
        clearTables();
        MachineType = std::uint8_t(model);
        // A capture longer than one piece.
        std::vector<std::uint8_t> capture(1500);
        // Byte i of the capture is i mod 256.
        for (std::size_t i = 0; i < capture.size(); ++i)
            capture[i] = std::uint8_t(i);
        uploadtest::Handheld h;
        h.model = std::uint8_t(model);
        // Monitor (function 3) has a capture count of 1500; Fsk (function 1) stores no capture.
        h.records = {telecontrolRecord(size(), "Monitor", 3, 1).u32(212, 1500).bytes(),
                     telecontrolRecord(size(), "Fsk", 1, 2).bytes()};
        // The instrument sends the capture for the first record and none for the second.
        h.events = {capture, {}};
        serial.data = h;
        serial.requests.clear();
        ASSERT_TRUE(Upload());
        EXPECT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
        EXPECT_EQ(Memo().last(), QStringLiteral("Количество сохраненных записей:2"));
        EXPECT_EQ(Listed(), (QStringList{QStringLiteral("Monitor"), QStringLiteral("Fsk")}));
        const QString hex = stored(QStringLiteral("Monitor")).second["r_msg_data"].toString();
        // 1500 bytes give 3000 hex characters. The last bytes, 1497 to 1499, are 217 to 219 mod
        // 256, which is D9DADB.
        ASSERT_EQ(hex.size(), 3000);
        EXPECT_TRUE(hex.startsWith(QStringLiteral("000102"))) << hex.left(6).toStdString();
        EXPECT_TRUE(hex.endsWith(QStringLiteral("D9DADB"))) << hex.right(6).toStdString();
        EXPECT_EQ(stored(QStringLiteral("Fsk")).second["r_msg_data"].toString(), QStringLiteral(""));

        serial.requests.clear();
        // Uploading the same records again saves none, as they are already stored.
        ASSERT_TRUE(Upload());
        EXPECT_EQ(Memo().last(), QStringLiteral("Количество сохраненных записей:0"));
    }
}

} // namespace
