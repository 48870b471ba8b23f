/*
 * Tests the record writers of codes 16 and 18 (records with tone data in a graph slot) and of
 * codes 20 and 36 (big-endian records without graph data). The Adsl fixture starts as model 16
 * with software "1.2". It wipes the result tables and both slot areas between loop cases and reads
 * back each stored record's master row and single detail row by name. The first group of tests
 * fills slots directly and runs the parser, covering every column, short pieces, address and tone
 * text, duplicates, passwords, slot clearing and failed inserts. The second group runs whole
 * uploads through the dialog against a simulated instrument on a pseudo-terminal.
 */
#include "parse_test_support.h"
#include "upload_test_support.h"

#include "byte_reader.h"
#include "u_parse_qv4720.h"
#include "u_parse_qv4730.h"

#include <QLocale>

#include <algorithm>
#include <clocale>

using namespace parsetest;

namespace {

// A QV4730 record: name, function type, start 2011-03-07 13:mm:09, stop
// 14:mm:09, one hour long.
Package adslRecord(const QByteArray& name, std::uint8_t function = 0, std::uint8_t minute = 5)
{
    // The layout uses fixed offsets: name in bytes 0..7, function at 8, start time at 204, stop
    // time at 212, and the 32-bit duration at 2672. Callers pass distinct minutes so that records
    // differ in their times as well as their names.
    Package p(kQV4730RecordSize);
    p.name(name, 8).u8(8, function).time(204, 11, 3, 7, 13, minute, 9).time(212, 11, 3, 7, 14, minute, 9);
    return p.u32(2672, 3600);
}

// Writes the bytes one by one from `at` and adds no terminator. A QByteArray built with an
// explicit length keeps its zero bytes. Returns the package so calls can be chained.
Package& bytesAt(Package& p, std::size_t at, const QByteArray& bytes)
{
    for (char b : bytes)
        p.u8(at++, std::uint8_t(b));
    return p;
}

// A QV4730 graph slot: Hlog values from tone 0, bits per tone from byte 2048.
EventList toneGraph(std::vector<float> hlog = {}, std::vector<std::uint8_t> bits = {})
{
    // 2560 bytes is the full tone-data size for software "1.2". 512 floats of 4 bytes fill bytes
    // 0..2047 exactly, so the bits start right after them. Values not given stay zero.
    Package p(2560);
    for (std::size_t i = 0; i < hlog.size(); ++i)
        p.f32(4 * i, hlog[i]);
    for (std::size_t i = 0; i < bits.size(); ++i)
        p.u8(2048 + i, bits[i]);
    return EventList().raw(p.bytes());
}

// A QV4720 record: big-endian fields, the record index at 181.
Package snapshot(std::uint8_t index)
{
    Package p(kQV4720RecordSize);
    p.u8(181, index);
    return p;
}

// The values of a list, checked to end with ";".
QStringList listValues(const QString& list)
{
    // Splitting "a;b;" leaves a trailing empty string, and removeLast drops it, so the size equals
    // the number of values.
    EXPECT_TRUE(list.endsWith(QLatin1Char(';'))) << list.right(20).toStdString();
    QStringList values = list.split(QLatin1Char(';'));
    values.removeLast();
    return values;
}

template <class Base> class Adsl : public Base {
  protected:
    // Model 16 and software "1.2" are defaults; cases that need another model or version set
    // MachineType and SoftwareVer themselves.
    void SetUp() override
    {
        Base::SetUp();
        MachineType = 16;
        Ttest_machine_inf.SoftwareVer = QStringLiteral("1.2");
    }
    void clearTables()
    {
        // Each loop case starts as a fresh upload. Without this, records of codes 16 and 18 from
        // an earlier case would be refused as already stored.
        this->dm.cnnQuorvanePro.execScript(
            QStringLiteral("delete from Master_Result; delete from Detail_QV4730_Struct; delete from "
                           "Detail_QV4720_Struct;"));
        this->records->Reset();
        this->graphs->Reset();
    }
    // The Master_Result and detail rows of every record stored under the name.
    std::vector<std::pair<QVariantMap, QVariantMap>> storedAll(const QString& name, const char* table)
    {
        // Ordering by Bianh gives the order of storing. Each master row must have exactly one
        // detail row.
        std::vector<std::pair<QVariantMap, QVariantMap>> out;
        for (const QVariantMap& m :
             this->rows(QStringLiteral("select * from Master_Result where record_Name=:N order by Bianh"),
                        {{"N", name}})) {
            const auto detail =
                this->rows(QStringLiteral("select * from %1 where Bianh=:B").arg(QLatin1String(table)),
                           {{"B", m["Bianh"]}});
            EXPECT_EQ(detail.size(), 1u) << name.toStdString();
            out.emplace_back(m, detail.empty() ? QVariantMap() : detail[0]);
        }
        return out;
    }
    std::pair<QVariantMap, QVariantMap> stored(const QString& name,
                                               const char* table = "Detail_QV4730_Struct")
    {
        // Expects exactly one record under the name. Otherwise it returns empty maps, so the
        // caller's column checks fail instead of indexing past the end.
        const auto all = storedAll(name, table);
        EXPECT_EQ(all.size(), 1u) << name.toStdString();
        return all.size() == 1 ? all[0] : std::pair<QVariantMap, QVariantMap>{};
    }
};

using AdslParse = Adsl<ParseTest>;

// Codes 16 and 18 share one writer, and codes 20 and 36 share another. None of the four codes has
// a writer for the second pass.
TEST(AdslWriters, EveryCodeHasItsWriter)
{
    for (int code : {16, 18})
        EXPECT_EQ(TParse::FindWriter(std::uint8_t(code), TUploadPass::First), &TParse::WriteQV4730Record)
            << code;
    for (int code : {20, 36})
        EXPECT_EQ(TParse::FindWriter(std::uint8_t(code), TUploadPass::First), &TParse::WriteQV4720Record)
            << code;
    for (int code : {16, 18, 20, 36})
        EXPECT_EQ(TParse::FindWriter(std::uint8_t(code), TUploadPass::Second), nullptr) << code;
}

TEST_F(AdslParse, ARecordOrToneDataShorterThanItsLayoutIsRefusedAndNamed)
{
    // Only slot 1 of three is cut short. It is reported as record 2, counting from one, and named
    // only when its received bytes include the name. With 4 bytes the 8-byte name is not yet in.
    // With 181 bytes the index at 181 is missing, while 214 bytes give the name. Software "1.1"
    // expects 2048 tone bytes (no bits per tone), and "1.2" expects 2560.
    const struct {
        int model;
        const char* version;
        std::uint32_t recordBytes, toneBytes;
        const char* who;
        const char* reason;
    } cases[] = {
        {16, "1.2", 2675, 2560, "Запись 2 \"Short\"", "запись пришла не полностью: 2675 байт из 2676"},
        {16, "1.2", 2676, 2559, "Запись 2 \"Short\"",
         "данные по тонам пришли не полностью: 2559 байт из 2560"},
        {16, "1.1", 2676, 2047, "Запись 2 \"Short\"",
         "данные по тонам пришли не полностью: 2047 байт из 2048"},
        {16, "1.2", 2676, 0, "Запись 2 \"Short\"", "данные по тонам пришли не полностью: 0 байт из 2560"},
        {16, "1.2", 4, 2560, "Запись 2", "запись пришла не полностью: 4 байт из 2676"},
        {20, "1.2", 214, 0, "Запись 2 \"QV4720-2\"", "запись пришла не полностью: 214 байт из 215"},
        {36, "1.2", 181, 0, "Запись 2", "запись пришла не полностью: 181 байт из 215"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        clearTables();
        MachineType = std::uint8_t(c.model);
        Ttest_machine_inf.SoftwareVer = QString::fromLatin1(c.version);
        if (c.model == 16) {
            putRecord(0, adslRecord("Whole", 0, 0), toneGraph());
            putRecord(1, adslRecord("Short", 0, 1), toneGraph());
            putRecord(2, adslRecord("Whole2", 0, 2), toneGraph({}, {}).raw({1, 2, 3}));
        } else {
            putRecord(0, snapshot(0));
            putRecord(1, snapshot(1));
            putRecord(2, snapshot(2));
        }
        // Only the Received counts are lowered and the slot bytes stay whole, so the refusal comes
        // from the count, not the content.
        records->Received[1] = c.recordBytes;
        graphs->Received[1] = c.toneBytes;
        const TParseResult r = parse();
        // The other two records are still saved; one short record does not stop the writer.
        EXPECT_EQ(r.Saved, 2);
        ASSERT_EQ(r.Failures.size(), 1u);
        EXPECT_EQ(r.Failures[0].Text(),
                  QString::fromUtf8(c.who) + QStringLiteral(" не сохранена: ") + QString::fromUtf8(c.reason));
        EXPECT_EQ(count(QStringLiteral("Master_Result")), 2);
    }
}

TEST_F(AdslParse, QV4730RecordFillsEveryColumn)
{
    Package p = adslRecord("Line 4", 1);
    // Writing 65535 at 22 checks that the 16-bit field is read unsigned: it comes back as 65535,
    // not -1.
    p.u8(9, 0x77).u8(10, 2).u16(12, 8000).f32(16, 6.5f).u8(20, 3).u16(22, 65535).u8(24, 1).u8(25, 1).u8(26,
                                                                                                        2);
    p.u16(28, 1472);
    bytesAt(p, 30, QByteArray("host.example"));
    // The eight 4-byte addresses from 76 to 107 are expected as dotted decimals with three digits
    // per part.
    bytesAt(p, 76, QByteArray("\x0a\x00\x00\x01\xc0\xa8\x01\x0a\xff\xff\xff\x00\x08\x08\x04\x04", 16));
    bytesAt(p, 92, QByteArray("\x0a\x01\x02\x03\x0a\x01\x02\x01\xff\xff\x00\x00\x01\x01\x01\x01", 16));
    p.u8(108, 8).u16(110, 35);
    bytesAt(p, 112, QByteArray("\xef\xee\xeb\xfc\xe7", 5)); // "польз" in Windows-1251
    // The password text is not stored: any password becomes eight stars, whatever its length.
    bytesAt(p, 156, QByteArray("secret"));
    p.u8(200, 1);
    bytesAt(p, 220, QByteArray("ADSL2+ G.992")); // all 12 bytes, no zero byte
    bytesAt(p, 232, QByteArray("Interleaved"));
    bytesAt(p, 243, QByteArray("1024\0x", 6)); // ends at its zero byte
    bytesAt(p, 249, QByteArray("24000"));
    bytesAt(p, 262, QByteArray("25000"));
    p.f32(272, 45.5f).f32(276, 87.25f);
    bytesAt(p, 280, QByteArray("12.5"));
    bytesAt(p, 296, QByteArray("6.1"));
    bytesAt(p, 314, QByteArray("3"));
    bytesAt(p, 354, QByteArray("77"));
    bytesAt(p, 410, QByteArray("1234567890"));
    bytesAt(p, 441, QByteArray("99"));
    bytesAt(p, 468, QByteArray("5"));
    bytesAt(p, 510, QByteArray("6"));
    bytesAt(p, 557, QByteArray("4294967295"));
    // 4000000000 and the 64-bit value at 2628 are past the signed 32-bit range. They are expected
    // back as 4000000000.0 and 4294967301.0 (0x100000000 + 5), so neither wraps.
    p.u32(2616, 1)
        .u32(2620, 2)
        .u32(2624, 4000000000u)
        .u64(2628, 0x100000005ull)
        .u64(2636, 9)
        .f32(2644, 0.25f);
    p.u8(2648, 1).u32(2652, 10).u32(2656, 8).u32(2660, 2).f32(2664, 20.0f).u8(2668, 4);
    putRecord(0, p, toneGraph());
    ASSERT_EQ(parse().Saved, 1);
    EXPECT_EQ(RecordNames[0], QStringLiteral("Line 4"));

    const auto [m, d] = stored(QStringLiteral("Line 4"));
    expectColumns(m, {{"Machine_type", 16},
                      {"Test_start_time", QStringLiteral("2011-03-07 13:05:09")},
                      {"Test_stop_time", QStringLiteral("2011-03-07 14:05:09")},
                      {"r_test_seconds", 3600},
                      {"Upload_time", QStringLiteral("2024-05-07 08:09:10")},
                      {"Software_ver", QStringLiteral("1.2")},
                      {"Hardware_ver", QStringLiteral("H2")},
                      {"s_function_type", QStringLiteral("ADSL误码测试")},
                      {"English_function_Desc", QStringLiteral("Line BERT")},
                      {"Record_Label", {}}});
    // No bytes are written for r_lin_max_rates_up, and it comes back as an empty string.
    expectColumns(d, {{"s_function_type", 1},
                      {"s_adsl_stand", 2},
                      {"s_down_trans_speed_limit", 8000},
                      {"s_down_noise_admit_limit", 6.5},
                      {"s_down_chunnel_admit_limit", 3},
                      {"s_line_err_time", 65535},
                      {"s_ping_type", 1},
                      {"s_IP_dname_mode", 1},
                      {"s_protocol_type", 2},
                      {"s_ping_packets_len", 1472},
                      {"s_domain_name", QStringLiteral("host.example")},
                      {"s_lan_target_ip", QStringLiteral("010.000.000.001")},
                      {"s_lan_local_ip", QStringLiteral("192.168.001.010")},
                      {"s_lan_subnet_mask", QStringLiteral("255.255.255.000")},
                      {"s_wan_target_ip", QStringLiteral("008.008.004.004")},
                      {"s_wan_local_ip", QStringLiteral("010.001.002.003")},
                      {"s_wan_gateway_ip", QStringLiteral("010.001.002.001")},
                      {"s_wan_subnet_mask", QStringLiteral("255.255.000.000")},
                      {"s_wan_DNS", QStringLiteral("001.001.001.001")},
                      {"s_vpi", 8},
                      {"s_vci", 35},
                      {"s_user_name", QStringLiteral("польз")},
                      {"s_password", QStringLiteral("********")},
                      {"s_ip_address_get_mothod", 1},
                      {"r_line_mode", QStringLiteral("ADSL2+ G.992")},
                      {"r_line_channel", QStringLiteral("Interleaved")},
                      {"r_lin_bit_rates_up", QStringLiteral("1024")},
                      {"r_lin_bit_rates_down", QStringLiteral("24000")},
                      {"r_lin_max_rates_up", QStringLiteral("")},
                      {"r_lin_max_rates_down", QStringLiteral("25000")},
                      {"r_line_capacity_up", 45.5},
                      {"r_line_capacity_down", 87.25},
                      {"r_line_atten_up", QStringLiteral("12.5")},
                      {"r_line_SNR_down", QStringLiteral("6.1")},
                      {"r_line_LOS", QStringLiteral("3")},
                      {"r_line_UAS_down", QStringLiteral("77")},
                      {"r_line_RS_down", QStringLiteral("1234567890")},
                      {"r_line_RSUnCorr_down", QStringLiteral("99")},
                      {"r_line_CRC", QStringLiteral("5")},
                      {"r_line_NCD_down", QStringLiteral("6")},
                      {"r_line_drop_cells_down", QStringLiteral("4294967295")},
                      {"r_down_trans_speed_count", 1},
                      {"r_down_noise_admit_count", 2},
                      {"r_down_chunnel_admit_count", 4000000000.0},
                      {"r_total_bits", 4294967301.0},
                      {"r_error_bits", 9},
                      {"r_error_bits_rate", 0.25},
                      {"r_line_over_range_flag", 1},
                      {"r_tx_msg", 10},
                      {"r_respond_msg", 8},
                      {"r_no_respond_msg", 2},
                      {"r_los_msg_rate", 20.0},
                      {"r_line_status", 4}});
    // Byte 9 has no column.
    for (const QString& column : d.keys())
        EXPECT_NE(d[column].toInt(), 0x77) << column.toStdString();
}

// A zero address becomes groups of stars only in the WAN local address and the WAN mask; the other
// zero addresses stay as zero digits. A set address is dotted in both of the star-capable fields.
TEST_F(AdslParse, QV4730AddressesUnsetOrDotted)
{
    const QByteArray zeros(4, '\0'), address("\xc0\xa8\x01\x0a", 4);
    const struct {
        std::size_t offset;
        QByteArray bytes;
        const char* column;
        const char* text;
    } cases[] = {
        {92, zeros, "s_wan_local_ip", "***.***.***.***"},
        {100, zeros, "s_wan_subnet_mask", "***.****.***.***"},
        {80, zeros, "s_lan_local_ip", "000.000.000.000"},
        {84, zeros, "s_lan_subnet_mask", "000.000.000.000"},
        {96, zeros, "s_wan_gateway_ip", "000.000.000.000"},
        {92, address, "s_wan_local_ip", "192.168.001.010"},
        {100, address, "s_wan_subnet_mask", "192.168.001.010"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        clearTables();
        Package p = adslRecord("Addr");
        // All 32 address bytes are made nonzero first, so only the four bytes of the case differ
        // from a set address.
        for (std::size_t at = 76; at < 108; ++at)
            p.u8(at, 0x11);
        putRecord(0, bytesAt(p, c.offset, c.bytes), toneGraph());
        ASSERT_EQ(parse().Saved, 1);
        expectColumns(stored(QStringLiteral("Addr")).second, {{c.column, QString::fromLatin1(c.text)}});
    }
}

TEST_F(AdslParse, QV4730ToneValueLists)
{
    const QString zeros512 = QStringLiteral("0;").repeated(512);
    // The process locale is saved and restored after the German pass. That pass checks that the
    // lists keep '.' as the decimal mark whichever locale is set.
    const std::string oldLocale = std::setlocale(LC_ALL, nullptr);
    for (bool german : {false, true}) {
        SCOPED_TRACE(german ? "German locale" : "C locale");
        if (german) {
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
            std::setlocale(LC_ALL, "de_DE.UTF-8"); // where the system has it
        }
        clearTables();
        // Slot 1 is stored first and has values everywhere; slot 0 only a few.
        Package first = adslRecord("First", 0, 1);
        Package second = adslRecord("Second", 0, 2);
        std::vector<float> hlog(512, -7.5f);
        std::vector<std::uint8_t> bits(512, 9);
        // SNR values are floats from offset 568, one per tone for 512 tones, so they end at 568 +
        // 2048 = 2616, where the next field starts.
        for (std::size_t i = 0; i < 512; ++i)
            first.f32(568 + 4 * i, 2.0f);
        second.f32(568, 1.5f).f32(572, -3.25f).f32(576, 0.0f).f32(580, 12.3f);
        putRecord(1, first, toneGraph(hlog, bits));
        // The tone data holds values that are very small and very large, to check their text
        // forms: 0.00001 and 1E15.
        putRecord(0, second, toneGraph({-20.5f, 1e-5f, 1e15f}, {15, 0, 255}));
        ASSERT_EQ(parse().Saved, 2);

        const QVariantMap d = stored(QStringLiteral("Second")).second;
        const QString snr = d["r_line_SNR"].toString();
        // Each single as its shortest decimal, not the digits of its double.
        EXPECT_EQ(snr, QStringLiteral("1.5;-3.25;0;12.3;") + QStringLiteral("0;").repeated(508));
        EXPECT_EQ(d["r_line_Hlog"].toString(),
                  QStringLiteral("-20.5;0.00001;1E15;") + QStringLiteral("0;").repeated(509));
        EXPECT_EQ(d["r_line_Bits"].toString(),
                  QStringLiteral("15;0;255;") + QStringLiteral("0;").repeated(509));
        // Every list has exactly 512 values, padded with zeros.
        for (const char* column : {"r_line_SNR", "r_line_Hlog", "r_line_Bits"})
            EXPECT_EQ(listValues(d[column].toString()).size(), 512) << column;
        const QVariantMap f = stored(QStringLiteral("First")).second;
        EXPECT_EQ(f["r_line_SNR"].toString(), QStringLiteral("2;").repeated(512));
        EXPECT_EQ(f["r_line_Hlog"].toString(), QStringLiteral("-7.5;").repeated(512));
        EXPECT_EQ(f["r_line_Bits"].toString(), QStringLiteral("9;").repeated(512));
    }
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, oldLocale.c_str());

    // Bits per tone come with software version "1.2" and later, compared as text.
    const struct {
        const char* version;
        bool bits;
    } versions[] = {{"1.10", false}, {"1.1", false}, {"0.9", false},
                    {"1.2", true},   {"2.0", true},  {"1.3", true}};
    // Below "1.2" the bits column is an empty string, not NULL, while Hlog is still 512 zeros. As
    // text, "1.10" sorts before "1.2", so it gets no bits.
    for (const auto& v : versions) {
        SCOPED_TRACE(v.version);
        clearTables();
        Ttest_machine_inf.SoftwareVer = QString::fromLatin1(v.version);
        putRecord(0, adslRecord("Ver"), toneGraph({}, {1}));
        ASSERT_EQ(parse().Saved, 1);
        const QVariantMap d = stored(QStringLiteral("Ver")).second;
        EXPECT_EQ(d["r_line_Bits"].toString(),
                  v.bits ? QStringLiteral("1;") + QStringLiteral("0;").repeated(511) : QStringLiteral(""));
        EXPECT_FALSE(d["r_line_Bits"].isNull());
        EXPECT_EQ(d["r_line_Hlog"].toString(), zeros512);
    }
}

TEST_F(AdslParse, QV4730NamesPasswordsAndDuplicates)
{
    // Alike but for the name: two records.
    putRecord(0, adslRecord("Line A"), toneGraph());
    putRecord(1, adslRecord("Line B"), toneGraph());
    EXPECT_EQ(parse().Saved, 2);
    // Parsing the same slots again stores nothing, because both records are already stored.
    EXPECT_EQ(parse().Saved, 0);

    // The blanks stay in record_Name; the duplicate test compares without them.
    clearTables();
    putRecord(0, adslRecord("AB      "), toneGraph());
    ASSERT_EQ(parse().Saved, 1);
    EXPECT_EQ(RecordNames[0], QStringLiteral("AB"));
    stored(QStringLiteral("AB      "));
    const TParseResult again = parse();
    EXPECT_EQ(again.Saved, 0);
    EXPECT_EQ(again.AlreadyStored, 1u);
    // A trailing control byte or a leading blank still matches the stored name, so nothing is
    // saved. An inner blank makes it another record.
    putRecord(0, adslRecord("AB\x01"), toneGraph());
    EXPECT_EQ(parse().Saved, 0);
    putRecord(0, adslRecord(" AB"), toneGraph());
    EXPECT_EQ(parse().Saved, 0);
    putRecord(0, adslRecord("A B"), toneGraph());
    EXPECT_EQ(parse().Saved, 1);
    // Another code of the family at the same times is another record.
    MachineType = 18;
    EXPECT_EQ(parse().Saved, 1);

    // Passwords are never kept, only whether there was one.
    const struct {
        const char* name;
        QByteArray password;
        const char* stored;
    } cases[] = {{"Pw1", "secret", "********"},
                 {"Pw2", QByteArray(44, 'x'), "********"},
                 {"Pw3", {}, ""},
                 {"Pw4", QByteArray("\0secret", 7), ""}};
    clearTables();
    MachineType = 16;
    // A 44-byte password fills its field from 156 up to 200 with no zero byte and still becomes
    // eight stars. A field that starts with a zero byte counts as no password and is stored empty.
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        Package p = adslRecord(cases[k].name, 0, std::uint8_t(k));
        putRecord(k, bytesAt(p, 156, cases[k].password), toneGraph());
    }
    ASSERT_EQ(parse().Saved, 4);
    for (const auto& c : cases)
        expectColumns(stored(QString::fromLatin1(c.name)).second,
                      {{"s_password", QString::fromLatin1(c.stored)}});
    // A substring search over every stored row confirms the password text never reaches
    // s_password.
    EXPECT_EQ(
        rows(QStringLiteral("select * from Detail_QV4730_Struct where s_password like '%secret%'")).size(),
        0u);
}

TEST_F(AdslParse, QV4720RecordFillsEveryColumn)
{
    MachineType = 20;
    ByteOrder = 2; // the record is big-endian whatever this says
    Package p = snapshot(4);
    bytesAt(p, 0, QByteArray("\x05\x1f\x40\x00\x01\xff\xff\x12\x34\x00\x00\x00\x00\x00\x00\x00\x02", 17));
    bytesAt(p, 17, QByteArray("\x41\x48\x00\x00\xc0\x50\x00\x00", 8)); // 12.5, -3.25
    bytesAt(p, 61, QByteArray("\x3f\x80\x00\x00\x04\x01", 6));         // 1.0, then 4 and 1
    bytesAt(p, 67, QByteArray("\xc0\xa8\x01\x0a\x00\x00\x00\x01\xff\xff\xff\xff", 12));
    bytesAt(p, 79, QByteArray("\x02\x08\x00\x23", 4));
    bytesAt(p, 83, QByteArray("user"));
    bytesAt(p, 127, QByteArray("pw"));
    bytesAt(p, 171, QByteArray("\x0a\x00\x00\x01\xff\xff\xff\x00\x1e\x03", 10));
    bytesAt(p, 182, QByteArray("\x07\x03\xe8\x5d\xc0\x04\x00\x60\x00", 9));
    bytesAt(p, 191, QByteArray("\x41\x20\x00\x00\x41\x30\x00\x00\x40\x00\x00\x00", 12)); // 10, 11, 2
    bytesAt(p, 203, QByteArray("\x40\x40\x00\x00\x40\x80\x00\x00\xbf\x80\x00\x00", 12)); // 3, 4, -1
    putRecord(0, p);
    ASSERT_EQ(parse().Saved, 1);
    // The name is a per-code prefix followed by the index byte at 181 plus one, so index 4 ends in
    // -5.
    EXPECT_EQ(RecordNames[0], QStringLiteral("QV4720-5"));

    const auto [m, d] = stored(QStringLiteral("QV4720-5"), "Detail_QV4720_Struct");
    // These records carry no times: both time columns hold one blank and the duration is 0.
    expectColumns(m, {{"Machine_type", 20},
                      {"Test_start_time", QStringLiteral(" ")},
                      {"Test_stop_time", QStringLiteral(" ")},
                      {"r_test_seconds", 0},
                      {"Upload_time", QStringLiteral("2024-05-07 08:09:10")},
                      {"Software_ver", QStringLiteral("1.2")},
                      {"s_function_type", QStringLiteral("线路参数测试")},
                      {"English_function_Desc", QStringLiteral("Line Parameter")}});
    // Four-byte addresses are stored as signed 32-bit integers, so those with the top bit set come
    // back negative (s_ping_addr1, s_ping_addr3, s_mask).
    expectColumns(d, {{"s_OptionID", 5},
                      {"s_function_type", 0},
                      {"s_up_bit_rates_down", 8000},
                      {"s_up_bit_rates_up", 1},
                      {"s_down_bit_rates_down", 65535},
                      {"s_down_bit_rates_up", 0x1234},
                      {"s_down_max_rates_up", 2},
                      {"s_up_SNR_down", 12.5},
                      {"s_up_SNR_up", -3.25},
                      {"s_down_SNR_down", 0},
                      {"s_down_power_up", 1.0},
                      {"s_PingCount", 4},
                      {"s_lossCount", 1},
                      {"s_ping_addr1", -1062731510},
                      {"s_ping_addr2", 1},
                      {"s_ping_addr3", -1},
                      {"s_protocol_type", 2},
                      {"s_vpi", 8},
                      {"s_vci", 35},
                      {"s_username", QStringLiteral("user")},
                      {"s_password", QStringLiteral("********")},
                      {"s_lanIP", 0x0A000001},
                      {"s_mask", -256},
                      {"s_power_off_timer", 30},
                      {"s_adsl_stand", 3},
                      {"r_record_index", 4},
                      {"r_adsl_stand", 7},
                      {"r_up_bit_rates", 1000},
                      {"r_down_bit_rates", 24000},
                      {"r_up_max_rates", 1024},
                      {"r_down_max_rates", 24576},
                      {"r_up_SNR", 10.0},
                      {"r_down_SNR", 11.0},
                      {"r_up_line_atten", 2.0},
                      {"r_down_line_atten", 3.0},
                      {"r_up_power", 4.0},
                      {"r_down_power", -1.0}});
}

TEST_F(AdslParse, QV4720NamesAndTexts)
{
    // The username field at 83 is 44 bytes. A full field with no zero byte keeps all 44
    // characters, the text stops at the first zero byte, and a leading zero gives an empty name.
    // Index 255 gives suffix -256, so the index plus one does not wrap at a byte.
    const struct {
        int model;
        std::uint8_t index;
        QByteArray user;
        const char* name;
        QString username;
    } cases[] = {
        {36, 0, QByteArray(44, 'u'), "QV4720C-1", QString(44, QLatin1Char('u'))},
        {20, 4, QByteArray("\0user", 5), "QV4720-5", QStringLiteral("")},
        {20, 255, QByteArray("\xcb\xe8\xed\xe8\xff", 5), "QV4720-256", QStringLiteral("Линия")},
        {36, 9, QByteArray("ab\0cd", 5), "QV4720C-10", QStringLiteral("ab")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearTables();
        MachineType = std::uint8_t(c.model);
        Package p = snapshot(c.index);
        bytesAt(p, 83, c.user).u8(127, 0); // the field after it starts with a zero byte
        putRecord(0, p);
        ASSERT_EQ(parse().Saved, 1);
        EXPECT_EQ(RecordNames[0], QString::fromLatin1(c.name));
        expectColumns(stored(QString::fromLatin1(c.name), "Detail_QV4720_Struct").second,
                      {{"s_username", c.username}, {"s_password", QStringLiteral("")}});
    }
}

TEST_F(AdslParse, QV4720StoresEveryUploadInSlotOrderAndClearsTheSlots)
{
    MachineType = 20;
    const auto fill = [&] {
        for (std::uint8_t k = 0; k < 3; ++k)
            putRecord(k, snapshot(std::uint8_t(k + 10)).u8(0, std::uint8_t(k + 1)));
    };
    const auto slotsAreZero = [&] {
        for (const auto& slot : records->Slot)
            if (!std::all_of(slot.begin(), slot.end(), [](std::uint8_t b) { return b == 0; }))
                return false;
        return records->ReceivedCount == 0 && records->FillOffset == 0;
    };
    fill();
    // A nonzero fill offset must also be back at 0 after the parse.
    records->FillOffset = 215;
    records->Slot[150][73728] = 1; // past the records: cleared too
    const TParseResult first = parse();
    EXPECT_EQ(first.Saved, 3);
    EXPECT_EQ(first.AlreadyStored, 0u);
    EXPECT_TRUE(slotsAreZero());
    fill();
    EXPECT_EQ(parse().Saved, 3);
    // SavedRecordCount holds only the last run's count, 3, although six records are now stored.
    EXPECT_EQ(SavedRecordCount, 3);
    EXPECT_TRUE(slotsAreZero());

    // Slot 0 first: record numbers rise with the slot.
    const auto master = rows(QStringLiteral("select Bianh, record_Name from Master_Result order by Bianh"));
    ASSERT_EQ(master.size(), 6u);
    const char* names[] = {"QV4720-11", "QV4720-12", "QV4720-13"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(master[i]["record_Name"].toString(), QString::fromLatin1(names[i % 3])) << i;
        // Bianh is a fixed prefix followed by a three-digit count that runs across both uploads,
        // from 001 to 006.
        EXPECT_EQ(master[i]["Bianh"].toString(),
                  QStringLiteral("20240507%1").arg(i + 1, 3, 10, QLatin1Char('0')));
    }
    // Each name is stored twice, because records of these codes are never refused as already
    // stored.
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(storedAll(QString::fromLatin1(names[n]), "Detail_QV4720_Struct").size(), 2u) << names[n];
    EXPECT_EQ(RecordNames[0], QStringLiteral("QV4720-11"));
    EXPECT_EQ(RecordNames[2], QStringLiteral("QV4720-13"));

    // Every record failing still leaves the slots clear.
    dm.cnnQuorvanePro.execScript(QStringLiteral("create trigger FailAll before insert on Master_Result begin"
                                                " select raise(abort, 'forced failure'); end;"));
    fill();
    const TParseResult failed = parse();
    EXPECT_EQ(failed.Saved, 0);
    EXPECT_EQ(failed.Failures.size(), 3u);
    EXPECT_TRUE(slotsAreZero());
    // An empty upload clears them as well.
    fill();
    // A zero count clears the slots as well.
    EXPECT_EQ(GetParse().WriteRecords(20, TUploadPass::First, *records, *graphs, 0).Saved, 0);
    EXPECT_TRUE(slotsAreZero());
}

// Fails the Nth row insert of the upload for every N: each record is then
// stored whole or not at all, and the writer goes on.
TEST_F(AdslParse, AFailedWriteLeavesNoRowOfItsRecord)
{
    ASSERT_NO_FATAL_FAILURE(
        failInsertsInto({"Master_Result", "Detail_QV4730_Struct", "Detail_QV4720_Struct"}));
    const struct {
        int model;
        const char* table;
        const char* firstWritten; // the record of the first two inserts
        const char* secondWritten;
    } models[] = {{16, "Detail_QV4730_Struct", "One", "Zero"},
                  {36, "Detail_QV4720_Struct", "QV4720C-1", "QV4720C-2"}};
    for (const auto& model : models) {
        for (int n = 1; n <= 5; ++n) {
            SCOPED_TRACE(testing::Message() << "model " << model.model << " failing insert " << n);
            clearTables();
            MachineType = std::uint8_t(model.model);
            if (model.model == 16) {
                putRecord(1, adslRecord("One", 0, 1), toneGraph());
                putRecord(0, adslRecord("Zero", 0, 0), toneGraph());
            } else {
                putRecord(0, snapshot(0));
                putRecord(1, snapshot(1));
            }
            failInsert(n);
            const TParseResult r = parse();
            const auto master = rows(QStringLiteral("select Bianh, record_Name from Master_Result"));
            EXPECT_EQ(int(master.size()), int(r.Saved));
            // Each record takes two inserts. Inserts 1 and 2 belong to the first record written
            // and 3 and 4 to the second, so for n from 1 to 4 one record fails and one is saved.
            // With n = 5 the failing insert falls past both records, and both are saved.
            EXPECT_EQ(r.Saved, n <= 4 ? 1 : 2);
            ASSERT_EQ(r.Failures.size(), n <= 4 ? 1u : 0u);
            if (n <= 4) {
                EXPECT_EQ(r.Failures[0].RecordName,
                          QString::fromLatin1(n <= 2 ? model.firstWritten : model.secondWritten));
                EXPECT_TRUE(r.Failures[0].Reason.startsWith(QStringLiteral("forced failure")));
            }
            // Every master row left behind has its detail row, and the count check below shows no
            // detail row is left without a master row.
            for (const QVariantMap& m : master)
                EXPECT_EQ(
                    rows(QStringLiteral("select * from %1 where Bianh=:B").arg(QLatin1String(model.table)),
                         {{"B", m["Bianh"]}})
                        .size(),
                    1u);
            EXPECT_EQ(count(QString::fromLatin1(model.table)), int(master.size()));
        }
    }
}

// ---- Through the upload dialog, from an instrument on a pseudo-terminal ----

using AdslUpload = Adsl<uploadtest::UploadTest>;

TEST_F(AdslUpload, QV4730RecordsAndTheirToneDataAreStoredOnce)
{
    MachineType = 16;
    uploadtest::Handheld h;
    h.model = 16;
    Package p = adslRecord("Line 1", 0, 1);
    p.f32(568, 12.3f);
    h.records = {p.bytes(), adslRecord("Line 2  ", 0, 2).bytes()};
    // Tone data longer than one piece.
    h.events = {toneGraph({-20.5f}, {15}).bytes(), toneGraph().bytes()};
    serial.data = h;
    // The version reply's byte: 12 is software "1.2", which sends bits per tone; 11 is "1.1".
    for (std::uint8_t version : {12, 11}) {
        SCOPED_TRACE(int(version));
        clearTables();
        // Only the reply to command 4 is given here, carrying the loop's version byte; the records
        // and tone data still come from h.
        serial.answer = [version](const uploadtest::SerialRequest& r, int) -> std::optional<QByteArray> {
            if (r.command == 4)
                return uploadtest::SerialFrame({4, version, 1, 0, 0});
            return std::nullopt;
        };
        serial.requests.clear();
        ASSERT_TRUE(Upload());
        EXPECT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
        EXPECT_EQ(Memo().last(), QStringLiteral("Количество сохраненных записей:2"));
        EXPECT_EQ(Listed(), (QStringList{QStringLiteral("Line 1"), QStringLiteral("Line 2")}));
        const QVariantMap d = stored(QStringLiteral("Line 1")).second;
        // SNR comes from the record at 568, while Hlog and bits come from the tone data of the
        // graph slot.
        EXPECT_TRUE(d["r_line_SNR"].toString().startsWith(QStringLiteral("12.3;0;")));
        EXPECT_TRUE(d["r_line_Hlog"].toString().startsWith(QStringLiteral("-20.5;0;")));
        const QString bits = d["r_line_Bits"].toString();
        if (version == 12)
            EXPECT_TRUE(bits.startsWith(QStringLiteral("15;0;"))) << bits.left(10).toStdString();
        else
            EXPECT_EQ(bits, QStringLiteral(""));
        stored(QStringLiteral("Line 2  "));

        // A second upload from the same instrument stores nothing, because both records are
        // already stored.
        serial.requests.clear();
        ASSERT_TRUE(Upload());
        EXPECT_EQ(Memo().last(), QStringLiteral("Количество сохраненных записей:0"));
    }
}

TEST_F(AdslUpload, QV4720RecordsAreStoredOnEveryUpload)
{
    MachineType = 36;
    uploadtest::Handheld h;
    h.model = 36;
    h.records = {snapshot(0).bytes(), snapshot(1).bytes()};
    serial.data = h;
    for (int upload = 1; upload <= 2; ++upload) {
        SCOPED_TRACE(upload);
        serial.requests.clear();
        ASSERT_TRUE(Upload());
        EXPECT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
        EXPECT_EQ(Memo().last(), QStringLiteral("Количество сохраненных записей:2"));
        EXPECT_EQ(Listed(), (QStringList{QStringLiteral("QV4720C-1"), QStringLiteral("QV4720C-2")}));
        EXPECT_EQ(storedAll(QStringLiteral("QV4720C-2"), "Detail_QV4720_Struct").size(), std::size_t(upload));
        // The parse clears the slots after each upload, so the index bytes at 181 are zero again.
        EXPECT_EQ(RecordSlots.ReceivedCount, 0);
        EXPECT_EQ(RecordSlots.Slot[0][181], 0);
        EXPECT_EQ(RecordSlots.Slot[1][181], 0);
    }
}

} // namespace
