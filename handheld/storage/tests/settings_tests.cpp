/*
 * Checks the settings tables of the storage layer end to end: each table's typed Insert, Select,
 * Delete and Exists members, its SQL columns, how values of each type are bound and read back, and
 * its Compare function. A TableDesc gives each table's columns with offset, type, element count
 * and compare rule. fillRow uses it to fill a raw row, and the same descriptions drive the
 * column-list and comparison checks. opsAt binds each of the 13 tables to its row type and members
 * through QV_OPS, and the parameterized suite runs the round trip for every table with IsSet 0 and
 * 1. Several tests write or read the file with plain SQL through cli() and dump(), outside the
 * access layer.
 */
#include "CppSQLite3.h"
#include "ResultRows.h"
#include "SettingsRows.h"
#include "SettingsTables.h"
#include "storage_fixture.h"

#include <arpa/inet.h>

#include <cstring>
#include <functional>

namespace {

// Writes a distinct value into every column of a row: 8-bit values above 127,
// 16-bit values above 32767, negative signed values, 32-bit values with the top
// bit set, fractional reals.
void fillRow(const TableDesc& t, void* row, int seed)
{
    // Walks every element of every column, with n rising by one per element so that neighbouring
    // elements get different values. An element sits at the column offset plus its index times the
    // type width.
    auto* bytes = static_cast<unsigned char*>(row);
    int n = seed;
    for (const ColumnDesc& c : t.columns)
        for (int e = 0; e < c.count; ++e, ++n) {
            unsigned char* at = bytes + c.offset + e * colTypeSize(c.type);
            switch (c.type) {
            // 128 + n % 128 keeps U8 values between 128 and 255.
            case ColType::U8:
                *at = static_cast<std::uint8_t>(128 + n % 128);
                break;
            case ColType::U16: {
                // For example, n = 1 gives 0x8101; the sum wraps at 16 bits.
                const auto v = static_cast<std::uint16_t>(0x8000 + n * 257);
                std::memcpy(at, &v, 2);
                break;
            }
            case ColType::I16: {
                const auto v = static_cast<std::int16_t>(-1 - n);
                std::memcpy(at, &v, 2);
                break;
            }
            case ColType::I32:
            case ColType::U32: {
                // The top bit is set and n times 65599 wraps modulo 2^32; for example, n = 1 gives
                // 0x8001003F.
                const auto v =
                    static_cast<std::uint32_t>(0x80000000u + static_cast<std::uint32_t>(n) * 65599u);
                std::memcpy(at, &v, 4);
                break;
            }
            case ColType::F32: {
                // Quarter steps are exact in float; for example, n = 1 gives -10.25.
                const float v = -10.5f + 0.25f * static_cast<float>(n);
                std::memcpy(at, &v, 4);
                break;
            }
            default:
                // FAIL returns from fillRow, leaving the rest of the row unwritten.
                FAIL() << "no list columns in a settings table";
            }
        }
}

// The operations of one settings table, bound to its row structure.
struct SettingsOps {
    const char* table;
    // Runs one full round trip on the open database for a given IsSet value and preset name.
    std::function<void(int isSet, const QString& name)> roundTrip;
};

template <class Row>
SettingsOps opsOf(const char* table, int (CDbAccess::*insert)(const Row&, const QString&, int),
                  int (CDbAccess::*select)(Row&, const QString&, int),
                  int (CDbAccess::*remove)(const QString&, int),
                  int (CDbAccess::*exists)(const QString&, int), int (*compare)(const Row&, const Row&))
{
    // The lambda copies the member pointers and the compare function, so each table's entry keeps
    // working after opsOf returns.
    return {table, [=](int isSet, const QString& name) {
                CDbAccess& db = CDbAccess::GetInstance();
                const TableDesc& desc = SettingsTableDesc<Row>();
                // The descriptor chosen by Row must belong to the table named in QV_OPS.
                ASSERT_STREQ(desc.name, table);
                Row row, other;
                fillRow(desc, &row, 1);
                // Seeds 1 and 2 make row and other differ in every element.
                fillRow(desc, &other, 2);
                ASSERT_EQ((db.*insert)(row, name, isSet), 1) << qPrintable(CDbAccess::LastError());
                EXPECT_EQ((db.*exists)(name, isSet), 1);
                EXPECT_EQ((db.*exists)(name, 1 - isSet), 0);

                Row back = other;
                // A select for the other IsSet must fail and leave the passed row as it was.
                EXPECT_EQ((db.*select)(back, name, 1 - isSet), 0); // the other kind of row is not there
                EXPECT_TRUE(back == other);
                ASSERT_EQ((db.*select)(back, name, isSet), 1);
                EXPECT_TRUE(back == row);
                // The compare functions return 1 for rows that match and 0 for rows that differ.
                EXPECT_EQ(compare(row, back), 1);
                EXPECT_EQ(compare(row, other), 0);

                QStringList presets;
                ASSERT_EQ(db.ListSetNames(presets, QString::fromLatin1(table)), 1);
                // ListSetNames is expected to list the name only for presets, which are rows
                // stored with IsSet 1.
                EXPECT_EQ(presets.contains(name), isSet == 1);

                EXPECT_EQ((db.*remove)(name, isSet), 1);
                EXPECT_EQ((db.*exists)(name, isSet), 0);
                // Removing the row must leave the table's Default preset in place.
                EXPECT_EQ((db.*exists)(QStringLiteral("Default"), 1), 1);
            }};
}

// For example, QV_OPS(PCMSetParam, ComparePCMParam) names the row type PCMSetParamRow, the table
// "PCMSetParam" and the members InsertPCMSetParam, SelectPCMSetParam, DeletePCMSetParam and
// ExistsPCMSetParam.
#define QV_OPS(T, Compare)                                                                                   \
    opsOf<T##Row>(#T, &CDbAccess::Insert##T, &CDbAccess::Select##T, &CDbAccess::Delete##T,                   \
                  &CDbAccess::Exists##T, &Compare)

const SettingsOps& opsAt(int i)
{
    // Built once on first use; each position in the array is the table index that the
    // parameterized suite passes in.
    static const SettingsOps ops[] = {
        QV_OPS(TerminalSetParam, CompareTerminalParam),
        QV_OPS(HizThroughSetParam, CompareHizThroughParam),
        QV_OPS(LoopAspSetParam, CompareLoopAspParam),
        QV_OPS(LevelSetParam, CompareLevelParam),
        QV_OPS(JitterSetParam, CompareJitterParam),
        QV_OPS(PulseSetParam, ComparePulseParam),
        QV_OPS(PCMSetParam, ComparePCMParam),
        QV_OPS(PCMSpeakerSetParam, ComparePCMSpeakerParam),
        QV_OPS(G703SetParam, CompareG703Param),
        QV_OPS(DatacomSetParam, CompareDatacomParam),
        QV_OPS(DataConverterSetParam, CompareDataConverterParam),
        QV_OPS(DropInsertSetParam, CompareDropInsertParam),
        QV_OPS(DDNPingSetParam, CompareDDNPingParam),
    };
    // Keeps the array in step with Range(0, 13) below.
    static_assert(std::size(ops) == 13);
    return ops[i];
}

class SettingsRoundTrip : public StorageTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(SettingsRoundTrip, StoresAndFindsARowByNameAndIsSet)
{
    const auto [table, isSet] = GetParam();
    OpenDb open;
    // The name mixes non-Latin letters with a single quote, so each round trip also stores and
    // finds such a name.
    opsAt(table).roundTrip(isSet, QStringLiteral("Набор 'A'"));
}

// The 13 tables times IsSet 0 and 1 give 26 cases, named like PCMSetParam_IsSet1.
INSTANTIATE_TEST_SUITE_P(AllTables, SettingsRoundTrip,
                         ::testing::Combine(::testing::Range(0, 13), ::testing::Values(0, 1)),
                         [](const auto& info) {
                             return std::string(opsAt(std::get<0>(info.param)).table) + "_IsSet" +
                                    std::to_string(std::get<1>(info.param));
                         });

using SettingsTest = StorageTest;

TEST_F(SettingsTest, EveryDescriptionMatchesTheShippedColumns)
{
    CppSQLite3DB file;
    file.open(dbPath());
    for (const TableDesc* t : AllSettingsTables()) {
        QStringList expected{QStringLiteral("NAME")};
        std::size_t index = 0;
        for (const ColumnDesc& c : t->columns) {
            // index is compared before it is incremented, so keyIndex 0 puts IsSet right after
            // NAME.
            if (index++ == t->keyIndex)
                expected << QStringLiteral("IsSet");
            for (int e = 0; e < c.count; ++e)
                expected << QLatin1String(c.name) + (c.count > 1 ? QString::number(e) : QString());
        }
        // A keyIndex equal to the column count puts IsSet last.
        if (t->keyIndex == t->columns.size())
            expected << QStringLiteral("IsSet");
        QStringList actual;
        for (CppSQLite3Query q =
                 file.execQuery(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(t->name)));
             !q.eof(); q.nextRow())
            actual << q.getStringField(QStringLiteral("name"));
        EXPECT_EQ(actual, expected) << t->name;
    }
}

TEST_F(SettingsTest, ValuesAreBoundWithTheirOwnTypesAndReadBackExactly)
{
    {
        OpenDb open;
        TerminalSetParamRow terminal;
        terminal.TxClkDif = -35;
        terminal.Pattern16bit = 0x80000000u;
        terminal.TxIdleWord = 255;
        terminal.Slots1 = 0xFFFF;
        ASSERT_EQ(db().InsertTerminalSetParam(terminal, QStringLiteral("t"), 1), 1);
        JitterSetParamRow jitter;
        jitter.Ampl = 0.25f;
        jitter.Freq = -100000;
        ASSERT_EQ(db().InsertJitterSetParam(jitter, QStringLiteral("j"), 1), 1);
        PCMSetParamRow pcm;
        pcm.TxSignalLevel = -10.5f;
        pcm.CCS = 0xDEADBEEFu;
        pcm.Ts16Slots[31] = 15;
        pcm.Ts16Frames[16] = 0xAA;
        ASSERT_EQ(db().InsertPCMSetParam(pcm, QStringLiteral("p"), 1), 1);
        DDNPingSetParamRow ddn;
        ddn.LocalIP = inet_addr("192.168.1.200");
        ddn.TxClkDif = -20;
        ASSERT_EQ(db().InsertDDNPingSetParam(ddn, QStringLiteral("d"), 1), 1);
        DropInsertSetParamRow drop;
        drop.E1TxClk = 2;
        ASSERT_EQ(db().InsertDropInsertSetParam(drop, QStringLiteral("i"), 1), 1);
        DataConverterSetParamRow converter;
        converter.DTEDCEMode = 1;
        converter.SpeedN = 30;
        ASSERT_EQ(db().InsertDataConverterSetParam(converter, QStringLiteral("c"), 1), 1);
    }
    // Pattern16bit 0x80000000 reads back as the signed -2147483648, while the 16-bit 0xFFFF stays
    // 65535.
    EXPECT_EQ(
        cli(QStringLiteral(
            "select TxClkDif, Pattern16bit, TxIdleWord, Slots1 from TerminalSetParam where NAME = 't'")),
        QStringLiteral("-35|-2147483648|255|65535"));
    // Ampl is stored as a real, not converted to an integer.
    EXPECT_EQ(cli(QStringLiteral("select Ampl, typeof(Ampl), Freq from JitterSetParam where NAME = 'j'")),
              QStringLiteral("0.25|real|-100000"));
    EXPECT_EQ(cli(QStringLiteral(
                  "select TxSignalLevel, Ts16Slots31, Ts16Frames16 from PCMSetParam where NAME = 'p'")),
              QStringLiteral("-10.5|15|170"));
    // inet_addr gives the address in network byte order, which the test later reads as 0xC801A8C0;
    // it is stored signed as -939415360.
    EXPECT_EQ(cli(QStringLiteral("select LocalIP, TxClkDif from DDNPingSetParam where NAME = 'd'")),
              QStringLiteral("-939415360|-20"));
    // IsSet stands before E1TxClk; DTEDCEMode after RxClkEdge.
    EXPECT_EQ(cli(QStringLiteral("select * from DropInsertSetParam where NAME = 'i'")).split(u'|').mid(13),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Fields 20 and 21, counted from 0, are DTEDCEMode and SpeedN.
    EXPECT_EQ(
        cli(QStringLiteral("select * from DataConverterSetParam where NAME = 'c'")).split(u'|').mid(20, 2),
        (QStringList{QStringLiteral("1"), QStringLiteral("30")}));

    // sqlite3 shows the VF-channel table with its 83 columns, CCS last.
    const QStringList pcmLines =
        cli(QStringLiteral("select * from PCMSetParam where NAME = 'p'"), {}, {QStringLiteral("-header")})
            .split(u'\n');
    // With -header, the output is one header line and one value line.
    ASSERT_EQ(pcmLines.size(), 2);
    const QStringList header = pcmLines[0].split(u'|');
    const QStringList values = pcmLines[1].split(u'|');
    EXPECT_EQ(header.size(), 83);
    EXPECT_EQ(header.last(), QStringLiteral("CCS"));
    // IsSet is the 82nd column, just before CCS.
    EXPECT_EQ(header[81], QStringLiteral("IsSet"));
    // 0xDEADBEEF is kept as the signed 32-bit value -559038737.
    EXPECT_EQ(values.last(), QStringLiteral("-559038737"));

    // A new OpenDb scope reads the rows back through the access layer, where unsigned fields
    // regain their unsigned values.
    OpenDb open;
    TerminalSetParamRow terminal;
    ASSERT_EQ(db().SelectTerminalSetParam(terminal, QStringLiteral("t"), 1), 1);
    EXPECT_EQ(terminal.TxClkDif, -35);
    EXPECT_EQ(terminal.Pattern16bit, 0x80000000u);
    EXPECT_EQ(terminal.TxIdleWord, 255);
    JitterSetParamRow jitter;
    ASSERT_EQ(db().SelectJitterSetParam(jitter, QStringLiteral("j"), 1), 1);
    EXPECT_EQ(jitter.Ampl, 0.25f);
    EXPECT_EQ(jitter.Freq, -100000);
    PCMSetParamRow pcm;
    ASSERT_EQ(db().SelectPCMSetParam(pcm, QStringLiteral("p"), 1), 1);
    EXPECT_EQ(pcm.TxSignalLevel, -10.5f);
    EXPECT_EQ(pcm.CCS, 0xDEADBEEFu);
    DDNPingSetParamRow ddn;
    ASSERT_EQ(db().SelectDDNPingSetParam(ddn, QStringLiteral("d"), 1), 1);
    EXPECT_EQ(ddn.LocalIP, 0xC801A8C0u);
    EXPECT_EQ(ddn.TxClkDif, -20);
}

TEST_F(SettingsTest, StoredValuesWiderThanTheirFieldKeepTheLowBits)
{
    // Writes values wider than their fields, plus a row of NULLs, directly with SQL instead of the
    // typed inserts.
    cli(QStringLiteral(
        "insert into TerminalSetParam (NAME, LineInterface1, Slots0, TxClkDif, Pattern16bit, IsSet) "
        "values ('wide', 300, 70000, 40000, 4294967297, 1), ('nulls', NULL, NULL, NULL, NULL, 1)"));
    OpenDb open;
    TerminalSetParamRow row;
    ASSERT_EQ(db().SelectTerminalSetParam(row, QStringLiteral("wide"), 1), 1);
    // Only the low bits survive: 300 - 256 = 44, 70000 - 65536 = 4464, 40000 as int16 is 40000 -
    // 65536 = -25536, and 2^32 + 1 keeps 1.
    EXPECT_EQ(row.LineInterface1, 44);
    EXPECT_EQ(row.Slots0, 4464);
    EXPECT_EQ(row.TxClkDif, -25536);
    EXPECT_EQ(row.Pattern16bit, 1u);
    // Set to 9 so the next select must overwrite it; the NULL row has to read back as a
    // default-constructed row.
    row.HDB3AIM = 9;
    ASSERT_EQ(db().SelectTerminalSetParam(row, QStringLiteral("nulls"), 1), 1);
    EXPECT_TRUE(row == TerminalSetParamRow{});
}

TEST_F(SettingsTest, APresetThatIsNotThereLeavesTheRowUntouched)
{
    OpenDb open;
    HizThroughSetParamRow stored{1, 1, 2};
    ASSERT_EQ(db().InsertHizThroughSetParam(stored, QStringLiteral("rec"), 0), 1);
    HizThroughSetParamRow row{7, 7, 7};
    // The name exists only as a record's row (IsSet 0), so the preset look-up fails and row keeps
    // 7, 7, 7.
    EXPECT_EQ(db().SelectHizThroughSetParam(row, QStringLiteral("rec"), 1), 0);
    EXPECT_EQ(db().ExistsHizThroughSetParam(QStringLiteral("rec"), 1), 0);
    EXPECT_TRUE(row == (HizThroughSetParamRow{7, 7, 7}));
    // The preset of the same name is kept apart from the record's row.
    ASSERT_EQ(db().InsertHizThroughSetParam(HizThroughSetParamRow{0, 1, 4}, QStringLiteral("rec"), 1), 1);
    // Deleting with IsSet 1 removes only the preset; the record's row of the same name is still
    // read back.
    EXPECT_EQ(db().DeleteHizThroughSetParam(QStringLiteral("rec"), 1), 1);
    ASSERT_EQ(db().SelectHizThroughSetParam(row, QStringLiteral("rec"), 0), 1);
    EXPECT_TRUE(row == stored);
    // Two rows of a name: the first one stored is read.
    ASSERT_EQ(db().InsertHizThroughSetParam(HizThroughSetParamRow{2, 2, 2}, QStringLiteral("rec"), 0), 1);
    // Both IsSet-0 rows stay, and the select returns the one inserted first, {1, 1, 2}.
    ASSERT_EQ(db().SelectHizThroughSetParam(row, QStringLiteral("rec"), 0), 1);
    EXPECT_TRUE(row == stored);
}

TEST_F(SettingsTest, ARecordsSettingsRowIsStoredAndDeletedWithIt)
{
    // Saves a datacom record's summary, its settings row and an alarm statistics row in one
    // CDbTransaction. Commit reports 1 on success and 0 on failure.
    auto save = [&] {
        CDbTransaction tx;
        RecordSummary s;
        s.FunctionType = kFuncDatacom;
        s.start = s.stop = {2024, 5, 7, 8, 0, 0};
        db().InsertStorgeResult(s, QStringLiteral("rec"));
        db().InsertDatacomSetParam(DatacomSetParamRow{3}, QStringLiteral("rec"), 0);
        db().InsertAlarmStatResult(AlarmStatResultRow{}, QStringLiteral("rec"), 1);
        return tx.Commit();
    };
    // The trigger makes the settings insert abort, so the whole save must leave the file exactly
    // as dump() saw it, summary included.
    cli(QStringLiteral(
        "create trigger fail before insert on DatacomSetParam begin select raise(abort, 'full'); end"));
    const QString before = dump();
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(dump(), before);
    cli(QStringLiteral("drop trigger fail"));
    ASSERT_EQ(save(), 1);
    {
        OpenDb open;
        ASSERT_EQ(db().InsertDatacomSetParam(DatacomSetParamRow{4}, QStringLiteral("rec"), 1), 1);
        // Deleting the record removes its settings row (IsSet 0) but not the preset of the same
        // name with LineInterface 4.
        EXPECT_EQ(db().DeleteRecord(QStringLiteral("rec"), kFuncDatacom), 1);
        EXPECT_EQ(db().ExistsDatacomSetParam(QStringLiteral("rec"), 0), 0);
        DatacomSetParamRow preset;
        ASSERT_EQ(db().SelectDatacomSetParam(preset, QStringLiteral("rec"), 1), 1);
        EXPECT_EQ(preset.LineInterface, 4);
    }
}

// ---------------------------------------------------------------------------
// Comparison

TEST(SettingsCompare, ExamplesOfWhatCountsAsAChange)
{
    JitterSetParamRow j1, j2;
    j2.TxIdleWord = 0xFF;
    // Compare functions return 1 when rows match. TxIdleWord is not compared, while Ampl values
    // 0.01 apart differ and values about 0.000001 apart match.
    EXPECT_EQ(CompareJitterParam(j1, j2), 1);
    j1.Ampl = 0.5f;
    j2.Ampl = 0.51f;
    EXPECT_EQ(CompareJitterParam(j1, j2), 0);
    j2.Ampl = 0.500001f;
    EXPECT_EQ(CompareJitterParam(j1, j2), 1);

    PCMSetParamRow p1, p2;
    p2.CCS = 1;
    // CCS is not compared. A TxSignalLevel difference of about 0.000004 matches while 0.5 differs,
    // and Ts16Slots[31] and Ts16Frames[16] both count.
    EXPECT_EQ(ComparePCMParam(p1, p2), 1);
    p1.TxSignalLevel = -10.0f;
    p2.TxSignalLevel = -10.000004f;
    EXPECT_EQ(ComparePCMParam(p1, p2), 1);
    p2.TxSignalLevel = -10.5f;
    EXPECT_EQ(ComparePCMParam(p1, p2), 0);
    p2.TxSignalLevel = -10.0f;
    p2.Ts16Slots[31] = 1;
    EXPECT_EQ(ComparePCMParam(p1, p2), 0);
    p2.Ts16Slots[31] = 0;
    p2.Ts16Frames[16] = 1;
    EXPECT_EQ(ComparePCMParam(p1, p2), 0);

    LoopAspSetParamRow l1, l2;
    l2.Slots3 = 0x8000;
    // The top bit of a 16-bit slot mask still counts.
    EXPECT_EQ(CompareLoopAspParam(l1, l2), 0);

    DDNPingSetParamRow d1, d2;
    d2.PingNum = 100;
    // PingNum is not compared, but TxClkDif and TxClock are.
    EXPECT_EQ(CompareDDNPingParam(d1, d2), 1);
    d1.TxClkDif = 5;
    d2.TxClkDif = 6;
    EXPECT_EQ(CompareDDNPingParam(d1, d2), 0);
    d2.TxClkDif = 5;
    d2.TxClock = 1;
    EXPECT_EQ(CompareDDNPingParam(d1, d2), 0);
}

TEST(SettingsCompare, TheDdnInterfaceTypeFollowsTheBoardVariantWord)
{
    DDNPingSetParamRow a, b;
    b.InterfaceType = 3;
    // Both globals are set for this test and put back at the end, with the board variant returned
    // to 0.
    const std::int32_t deviceVariant = g_deviceVariant;
    for (const auto& [board, expected] :
         {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 0}}) {
        g_boardVariant = static_cast<std::uint16_t>(board);
        g_deviceVariant = 2; // the device variant plays no part
        // InterfaceType counts only when the board variant word is 2; board variants 0, 1 and 3
        // ignore it.
        EXPECT_EQ(CompareDDNPingParam(a, b), expected) << "board variant " << board;
    }
    g_boardVariant = 0;
    g_deviceVariant = deviceVariant;
}

// Every single column that takes part makes two rows differ; the others do not.
TEST(SettingsCompare, EveryComparedColumnCounts)
{
    for (const TableDesc* t : AllSettingsTables()) {
        // Zero-filled first, so any bytes between columns are equal in both copies.
        std::vector<unsigned char> base(t->rowSize, 0), changed;
        fillRow(*t, base.data(), 5);
        // A row always matches itself.
        EXPECT_EQ(CompareSettingsRows(*t, base.data(), base.data()), 1) << t->name;
        for (const ColumnDesc& c : t->columns)
            for (int e = 0; e < c.count; ++e) {
                changed = base;
                unsigned char* at = changed.data() + c.offset + e * colTypeSize(c.type);
                // Floats move by 0.001, which the test expects to count as a change.
                if (c.type == ColType::F32) {
                    float v;
                    std::memcpy(&v, at, 4);
                    v += 0.001f;
                    std::memcpy(at, &v, 4);
                } else {
                    // On a little-endian host, the last byte of an element holds its highest bits.
                    at[colTypeSize(c.type) - 1] ^= 0x80; // the top bit: every width counts
                }
                // Columns with CompareRule::No must still match, and every other column must
                // differ, in both argument orders.
                const int expected = c.compare == CompareRule::No ? 1 : 0;
                EXPECT_EQ(CompareSettingsRows(*t, base.data(), changed.data()), expected)
                    << t->name << "." << c.name << e;
                EXPECT_EQ(CompareSettingsRows(*t, changed.data(), base.data()), expected)
                    << t->name << "." << c.name << e;
            }
    }
}

} // namespace
