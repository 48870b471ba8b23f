// The record package: a golden monitoring record, the settings block of every
// Function type, the derived bytes and the edge cases of the index.
#include "RecordPackage.h"
#include "ResultRows.h"
#include "SettingsRows.h"
#include "UploadRecord.h"
#include "pclink_fixture.h"

#include "cp1251.h"

#include <QProcess>

#include <bit>
#include <cstring>

namespace {

// Reads a little-endian 32-bit value. The top byte is widened to uint32 before its shift by 24,
// because a byte of 0x80 or more shifted that far as int would go past int's range.
std::uint32_t u32At(const UploadRecord& p, std::size_t at)
{
    return p.at(at) | p.at(at + 1) << 8 | p.at(at + 2) << 16 | std::uint32_t{p.at(at + 3)} << 24;
}

// Low byte first; the cast trims the int that the shift promotion produced.
std::uint16_t u16At(const UploadRecord& p, std::size_t at)
{
    return static_cast<std::uint16_t>(p.at(at) | p.at(at + 1) << 8);
}

class PackageTest : public PcLinkTest {
  protected:
    CDbAccess& db() { return CDbAccess::GetInstance(); }

    // Opens the database around each build and passes back the builder's count: 984 for a packed
    // record, or kNoRecord for an index past the end. Only kBuildFailed is treated as a failure,
    // with the builder's message printed.
    int build(UploadRecord& p, int index)
    {
        EXPECT_EQ(db().Open(), 1);
        QString error;
        const int n = BuildUploadRecord(p, index, &error);
        db().Close();
        EXPECT_NE(n, kBuildFailed) << qPrintable(error);
        return n;
    }

    // The default stop is one hour after the start, matching the default test time of 3600 s. A
    // failed ASSERT here ends only this helper, not the calling test.
    void storeSummary(const QString& name, std::uint8_t type, RecordDateTime start = {2011, 3, 4, 5, 6, 7},
                      RecordDateTime stop = {2011, 3, 4, 6, 6, 7}, std::uint32_t testTime = 3600)
    {
        RecordSummary s;
        s.FunctionType = type;
        s.start = start;
        s.stop = stop;
        s.TestTime = testTime;
        ASSERT_EQ(db().InsertStorgeResult(s, name), 1) << qPrintable(CDbAccess::LastError());
    }

    // The monitoring record that tests/data/monitoring_package.bin lays out by hand.
    void storeMonitoringRecord(const QString& name)
    {
        // The summary and every settings and result row go in one transaction, and only its commit
        // is asserted. The events are stored after it, with different counts per channel (3 on
        // channel 1, 2 on channel 0) so the two event-count fields can't be confused.
        CDbTransaction tx;
        storeSummary(name, kFuncMonitoring);
        db().InsertHizThroughSetParam(HizThroughSetParamRow{1, 1, 3}, name, 0);
        db().InsertHizThroughSetParam(HizThroughSetParamRow{0, 0, 0}, name, 1); // a preset: not read
        // Each row holds twelve values against the eleven counts FillAlarmStatResult packs, so the
        // golden bytes also prove the extra field stays out.
        db().InsertAlarmStatResult(AlarmStatResultRow{1, 2, 3, 4, 99, 5, 6, 7, 8, 9, 10, 11}, name, 1);
        db().InsertAlarmStatResult(
            AlarmStatResultRow{101, 102, 103, 104, 199, 105, 106, 107, 108, 109, 110, 111}, name, 0);
        db().InsertG821AnalysisResult(G821AnalysisResultRow{21, 22, 23, 24, 1.5f, 2.25f, 3.75f, 4.5f}, name);
        // 5000000000 exceeds 32 bits, so the golden bytes also check put64's high word.
        db().InsertG826AnalysisResult(
            G826AnalysisResultRow{31, 32, 33, 5000000000ull, 5.5f, 6.25f, 7.75f, 0.125f}, name);
        db().InsertM2100AnalysisResult(M2100AnalysisResultRow{41, 42, 43, 44, 45, 46}, name, 1);
        db().InsertM2100AnalysisResult(M2100AnalysisResultRow{141, 142, 143, 144, 145, 146}, name, 0);
        db().InsertSignalAnalysisResult(SignalAnalysisResultRow{2048001, -1.25f, 7}, name, 1);
        db().InsertSignalAnalysisResult(SignalAnalysisResultRow{2047999, 0.5f, 9}, name, 0);
        // TotalError[0] = 2^33 + 1 fills both words of the first 64-bit slot, and EFS[0] = 2^32 +
        // 60 must pack as 60 alone.
        BaseAnalysisResultRow b1{{(1ull << 33) | 1, 2, 3, 4, 5},
                                 {(1ull << 32) + 60, 61, 62, 63, 64},
                                 {0.5f, 0.25f, 0.125f, 1.0f, 0.75f},
                                 {1.5f, 2.5f, 3.5f, 4.5f, 5.5f},
                                 7000000000ull,
                                 10,
                                 1234567,
                                 0.375f};
        // TotalError[4] reaches 2^40, so a wrong channel 0 offset or word order in the last 64-bit
        // slot shows up.
        BaseAnalysisResultRow b0{{11, 12, 13, 14, (1ull << 40) + 15},
                                 {70, 71, 72, 73, 74},
                                 {0.25f, 0.5f, 0.75f, 1.0f, 0.0f},
                                 {6.5f, 7.5f, 8.5f, 9.5f, 10.5f},
                                 40,
                                 20,
                                 30,
                                 0.625f};
        db().InsertBaseAnalysisResult(b1, name, 1);
        db().InsertBaseAnalysisResult(b0, name, 0);
        ASSERT_EQ(tx.Commit(), 1) << qPrintable(CDbAccess::LastError());
        storeEvents(name, 1, 3);
        storeEvents(name, 0, 2);
    }
};

TEST_F(PackageTest, MonitoringRecordMatchesTheHandLaidPackage)
{
    QFile golden(QStringLiteral(QV_SOURCE_DIR "/handheld/pclink/tests/data/monitoring_package.bin"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray expected = golden.readAll();
    // The golden file must be exactly UploadRecord::kSize bytes.
    ASSERT_EQ(expected.size(), 984);

    // The name mixes Latin and Cyrillic letters, so the golden bytes also fix the name's encoding.
    storeMonitoringRecord(QStringLiteral("Mon-2011 канал"));
    UploadRecord p;
    ASSERT_EQ(build(p, 0), 984);
    // ASSERT stops at the first differing byte and reports which one.
    for (std::size_t i = 0; i < UploadRecord::kSize; ++i)
        ASSERT_EQ(p.at(i), static_cast<std::uint8_t>(expected[static_cast<qsizetype>(i)])) << "byte " << i;
    // 16 is the two-channel byte of a monitoring record, and 11 is 2011 modulo 100.
    EXPECT_EQ(p.at(82), 16);
    EXPECT_EQ(p.at(372), 11);
}

// Indices 2 and 255 are both past the two stored records. The byte set beforehand must survive, so
// a missing record writes nothing into the package.
TEST_F(PackageTest, AnIndexPastTheEndLeavesThePackageUntouched)
{
    storeRecord(QStringLiteral("first"));
    storeRecord(QStringLiteral("second"));
    UploadRecord p;
    p.SetByte(0, 0xAA);
    EXPECT_EQ(build(p, 2), kNoRecord);
    EXPECT_EQ(build(p, 255), kNoRecord);
    EXPECT_EQ(p.at(0), 0xAA);
    // Index 1 is the second record stored, whatever the names' order.
    ASSERT_EQ(build(p, 1), 984);
    // QByteArray built from a char pointer stops at the first zero, which works because "second"
    // is shorter than the name field and the bytes after it are zero.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(p.data())), "second");
}

// The names are stored out of alphabetical order, so a list sorted by name would fail. Both the
// record list and GetRecordNameAt must follow the storing order, and indices 3 and -1 give an
// empty name.
TEST_F(PackageTest, TheListOrderIsTheOrderOfStoring)
{
    const QStringList names{QStringLiteral("zeta"), QStringLiteral("alpha"), QStringLiteral("mid")};
    for (const QString& n : names)
        storeRecord(n);
    db().Open();
    std::vector<RecordSummary> list;
    db().LoadRecordList(list);
    for (int i = 0; i < names.size(); ++i) {
        QString name;
        EXPECT_EQ(db().GetRecordNameAt(name, i), names[i]);
        EXPECT_STREQ(list[static_cast<std::size_t>(i)].name, qPrintable(names[i]));
    }
    QString none;
    EXPECT_TRUE(db().GetRecordNameAt(none, 3).isEmpty());
    EXPECT_TRUE(db().GetRecordNameAt(none, -1).isEmpty());
    db().Close();
}

TEST_F(PackageTest, NameFieldAndTimes)
{
    // 35 Cyrillic characters: 32 bytes of the name, no closing zero, then the type.
    const QString longName = QString(35, QChar(0x0416));
    db().Open();
    // A stop year of 2100 must pack as 0. The test time 0x01020304 reads back through u32At only
    // if its bytes went least significant first.
    storeSummary(longName, kFuncDelay, {2011, 1, 2, 3, 4, 5}, {2100, 12, 31, 23, 59, 58}, 0x01020304);
    db().Close();
    UploadRecord p;
    ASSERT_EQ(build(p, 0), 984);
    for (std::size_t i = 0; i < 32; ++i)
        EXPECT_EQ(p.at(i), 0xC6) << i; // Ж in Windows-1251
    EXPECT_EQ(p.at(32), kFuncDelay);
    // Start then stop, with the year byte first in each.
    const std::uint8_t times[] = {11, 1, 2, 3, 4, 5, 0, 12, 31, 23, 59, 58};
    for (std::size_t i = 0; i < sizeof times; ++i)
        EXPECT_EQ(p.at(372 + i), times[i]) << 372 + i;
    EXPECT_EQ(u32At(p, 384), 0x01020304u);
}

// One row per Function type: the settings row stored with the record, and the
// bytes it must give.
struct SettingsCase {
    const char* label;
    std::uint8_t type;
    // Writes the case's settings row under flag 0, or nothing at all.
    std::function<void(CDbAccess&, const QString&)> store;
    std::uint8_t kind;                                        // byte 60
    std::vector<std::pair<std::size_t, std::uint32_t>> bytes; // offset -> byte
    std::vector<std::pair<std::size_t, std::uint32_t>> words; // offset -> 32-bit value
};

std::vector<SettingsCase> settingsCases()
{
    std::vector<SettingsCase> cases;
    // The TxClkDif of -3 is expected as 0xFD 0xFF at 54 to 55, and slot map 0x1234 as 0x34 then
    // 0x12. Byte 82 is listed as 0 to show that a terminal record keeps the two-channel byte
    // clear.
    cases.push_back(
        {"terminal",
         kFuncTerminal,
         [](CDbAccess& db, const QString& n) {
             TerminalSetParamRow r{1, 1,          2, 0x1234, 0x5678, 0x9ABC, 0xDEF0, 0x55, 3,
                                   1, 0xCAFEBABE, 2, -3,     1,      4,      1,      5};
             db.InsertTerminalSetParam(r, n, 0);
         },
         1,
         {{33, 1},    {34, 1},    {35, 2},    {36, 3},    {37, 1},    {42, 0x34}, {43, 0x12}, {44, 0x78},
          {45, 0x56}, {46, 0xBC}, {47, 0x9A}, {48, 0xF0}, {49, 0xDE}, {52, 2},    {54, 0xFD}, {55, 0xFF},
          {56, 4},    {57, 1},    {58, 5},    {82, 0},    {388, 1},   {389, 0x55}},
         {{976, 0xCAFEBABE}}});
    // Bytes 83 to 85 repeat 33 to 35.
    cases.push_back({"through",
                     kFuncThrough,
                     [](CDbAccess& db, const QString& n) {
                         db.InsertHizThroughSetParam(HizThroughSetParamRow{1, 0, 4}, n, 0);
                     },
                     1,
                     {{33, 1}, {34, 0}, {35, 4}, {82, 0}, {83, 1}, {84, 0}, {85, 4}},
                     {}});
    cases.push_back({"pulse",
                     kFuncPulse,
                     [](CDbAccess& db, const QString& n) {
                         db.InsertPulseSetParam(PulseSetParamRow{2, 1, 1}, n, 0);
                     },
                     1,
                     {{33, 2}, {34, 1}, {91, 1}},
                     {}});
    // The frequency -700 is expected as its 32-bit two's complement at 968, and the amplitude as
    // its raw float bits at 972.
    cases.push_back({"jitter",
                     kFuncJitter,
                     [](CDbAccess& db, const QString& n) {
                         JitterSetParamRow r{1, 0, 3, 1, 2, 3, 4, 0x66, 2, 1, 0x00ABCDEF, 1, 5, -700, 0.5f};
                         db.InsertJitterSetParam(r, n, 0);
                     },
                     1,
                     {{33, 1},
                      {35, 3},
                      {36, 2},
                      {37, 1},
                      {42, 1},
                      {44, 2},
                      {46, 3},
                      {48, 4},
                      {52, 1},
                      {89, 5},
                      {389, 0x66}},
                     {{968, static_cast<std::uint32_t>(-700)},
                      {972, std::bit_cast<std::uint32_t>(0.5f)},
                      {976, 0x00ABCDEF}}});
    cases.push_back({"level",
                     kFuncLevel,
                     [](CDbAccess& db, const QString& n) {
                         db.InsertLevelSetParam(LevelSetParamRow{2, 1}, n, 0);
                     },
                     1,
                     {{33, 2}, {34, 1}},
                     {}});
    // Kind 0, the thirteen datacom fields at 61 to 73 in row order, then SpeedN 31 at 81.
    cases.push_back({"datacom",
                     kFuncDatacom,
                     [](CDbAccess& db, const QString& n) {
                         DatacomSetParamRow r{1, 1, 1, 3, 2, 4, 12, 1, 1, 1, 0, 1, 6, 31, 9, 2, 0x1111, 1, 3};
                         db.InsertDatacomSetParam(r, n, 0);
                     },
                     0,
                     {{36, 9},
                      {37, 2},
                      {57, 1},
                      {58, 3},
                      {61, 1},
                      {62, 1},
                      {63, 1},
                      {64, 3},
                      {65, 2},
                      {66, 4},
                      {67, 12},
                      {68, 1},
                      {69, 1},
                      {70, 1},
                      {71, 0},
                      {72, 1},
                      {73, 6},
                      {81, 31}},
                     {{976, 0x1111}}});
    cases.push_back({"G.703",
                     kFuncG703,
                     [](CDbAccess& db, const QString& n) {
                         db.InsertG703SetParam(G703SetParamRow{1, 1, 4, 1, 0x2222, 1, 2}, n, 0);
                     },
                     2,
                     {{36, 4}, {37, 1}, {52, 1}, {57, 1}, {58, 2}, {75, 1}},
                     {{976, 0x2222}}});
    // Slot maps 0xFFFF, 0x0001, 0x00F0 and 0 go to 42 to 49. The count 17 at 50 and 51 is 16 + 1
    // from the first two maps only, so 0x00F0 adds nothing. Transmit type 9 at 79 gives direction
    // 3 at 78.
    cases.push_back({"converter",
                     kFuncConverter,
                     [](CDbAccess& db, const QString& n) {
                         DataConverterSetParamRow r{9,      1,      1,      2, 1, 0x3333, 1, 4, 1, 1, 2,
                                                    0xFFFF, 0x0001, 0x00F0, 0, 1, 1,      1, 0, 1, 12};
                         db.InsertDataConverterSetParam(r, n, 0);
                     },
                     3,
                     {{33, 1},    {34, 1},  {35, 2},  {36, 2}, {37, 1}, {42, 0xFF}, {43, 0xFF}, {44, 1},
                      {46, 0xF0}, {50, 17}, {51, 17}, {57, 1}, {58, 4}, {62, 1},    {68, 1},    {69, 1},
                      {71, 0},    {72, 1},  {73, 7},  {75, 1}, {78, 3}, {79, 9},    {80, 1},    {81, 12}},
                     {{976, 0x3333}}});
    // These five types store no settings row, so kind 0 and zeros across every checked byte are
    // expected.
    for (std::uint8_t type : {kFuncDelay, kFuncAps, kFuncPcm, kFuncDropInsert, kFuncDdnPing})
        cases.push_back({"no settings block", type, [](CDbAccess&, const QString&) {}, 0, {}, {}});
    return cases;
}

TEST_F(PackageTest, SettingsBlockOfEveryFunctionType)
{
    // Each case's record is deleted at the end, so the next case's record is again at index 0.
    for (const SettingsCase& c : settingsCases()) {
        SCOPED_TRACE(std::string(c.label) + " type " + std::to_string(c.type));
        const QString name = QStringLiteral("rec%1").arg(c.type);
        db().Open();
        storeSummary(name, c.type);
        c.store(db(), name);
        db().Close();
        UploadRecord p;
        ASSERT_EQ(build(p, 0), 984);
        EXPECT_EQ(p.at(32), c.type);
        EXPECT_EQ(p.at(60), c.kind);
        // Every checked byte the case does not name must be 0, so a stray write inside 33 to 95 or
        // the extra ranges fails.
        UploadRecord expected; // the settings bytes the case names, all others 0
        for (auto [offset, value] : c.bytes)
            expected.SetByte(offset, static_cast<std::uint8_t>(value));
        for (auto [offset, value] : c.words)
            for (int i = 0; i < 4; ++i)
                expected.SetByte(offset + i, static_cast<std::uint8_t>(value >> (8 * i)));
        expected.SetByte(60, c.kind);
        for (std::size_t i = 33; i < 96; ++i)
            EXPECT_EQ(p.at(i), expected.at(i)) << "byte " << i;
        // Bytes 388 to 389 and 968 to 979 are the settings bytes outside 33 to 95.
        for (std::size_t i :
             {388u, 389u, 968u, 969u, 970u, 971u, 972u, 973u, 974u, 975u, 976u, 977u, 978u, 979u})
            EXPECT_EQ(p.at(i), expected.at(i)) << "byte " << i;
        db().Open();
        db().DeleteRecord(name, c.type);
        db().Close();
    }
}

// The kind and byte 73 come from the fill itself, not from a row, so they must appear even when no
// settings row was stored.
TEST_F(PackageTest, MissingSettingsRowStillWritesTheConstantBytes)
{
    db().Open();
    storeSummary(QStringLiteral("bare converter"), kFuncConverter);
    db().Close();
    UploadRecord p;
    ASSERT_EQ(build(p, 0), 984);
    EXPECT_EQ(p.at(60), 3);
    EXPECT_EQ(p.at(73), 7);
    EXPECT_EQ(p.at(78), 1); // the direction of transmit type 0 (a datacom interface)
}

TEST(UploadRecordTest, ConverterDirection)
{
    struct {
        std::uint8_t tx, rx, direction;
    } const cases[] = {{8, 9, 2}, {8, 0, 0}, {8, 8, 0}, {9, 0, 3}, {9, 9, 3}, {0, 9, 1}, {7, 8, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(UploadRecord::ConverterDirection(c.tx, c.rx), c.direction) << int(c.tx) << "/" << int(c.rx);
}

TEST_F(PackageTest, OtherResultBlocks)
{
    const QString name = QStringLiteral("pulse and level");
    db().Open();
    storeSummary(name, kFuncPulse);
    // Value-initialising the row zeroes every field, so unset ones pack as 0.
    PulseResultRow pulse{};
    pulse.PulsePolarity = 1; // not carried
    for (int i = 0; i < 100; ++i)
        pulse.PulseValue[i] = static_cast<std::uint16_t>(1000 + i);
    pulse.WidthRatio = 1;
    pulse.AmplitudeRatio = 2;
    pulse.MaskResult = 3;
    pulse.PulseVp = 0x1234;
    pulse.Pulsedb = 2.5f;
    pulse.WidthNegative = 5;
    pulse.WidthPulse = 6;
    pulse.RisingEdge = 7;
    pulse.FallingEdge = 8;
    pulse.OverShoot = 9;
    pulse.UnderShoot = 10;
    db().InsertPulseResult(pulse, name);
    db().InsertLevelAnalysisResult(LevelAnalysisResultRow{1.5f, -2.5f, 0.25f, 11, 12, 13}, name);
    db().InsertJitterAnalysisResult(JitterAnalysisResultRow{21, 22, 23, 24, 25, 26}, name);
    // A zeroed base row on channel 1 only, leaving every channel 0 block without data.
    db().InsertBaseAnalysisResult(BaseAnalysisResultRow{}, name, 1);
    db().Close();

    UploadRecord p;
    ASSERT_EQ(build(p, 0), 984);
    // The values 1000 to 1099 must fill 128 to 327 in order.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(u16At(p, 128 + 2 * i), 1000 + i);
    EXPECT_EQ(p.at(328), 1);
    EXPECT_EQ(p.at(329), 2);
    EXPECT_EQ(p.at(330), 3);
    // Byte 331 is a gap between MaskResult and PulseVp.
    EXPECT_EQ(p.at(331), 0);
    EXPECT_EQ(u16At(p, 332), 0x1234);
    EXPECT_EQ(u32At(p, 336), std::bit_cast<std::uint32_t>(2.5f));
    const std::uint16_t shape[] = {5, 6, 7, 8, 9, 10};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(u16At(p, 340 + 2 * i), shape[i]);
    EXPECT_EQ(u32At(p, 352), std::bit_cast<std::uint32_t>(1.5f));
    EXPECT_EQ(u32At(p, 356), std::bit_cast<std::uint32_t>(-2.5f));
    EXPECT_EQ(u32At(p, 360), std::bit_cast<std::uint32_t>(0.25f));
    EXPECT_EQ(u16At(p, 364), 11);
    EXPECT_EQ(u16At(p, 366), 12);
    EXPECT_EQ(u16At(p, 368), 13);
    EXPECT_EQ(u16At(p, 96), 21);
    EXPECT_EQ(u16At(p, 98), 22);
    EXPECT_EQ(u16At(p, 112), 23);
    EXPECT_EQ(u16At(p, 114), 24);
    EXPECT_EQ(u32At(p, 120), 25u);
    EXPECT_EQ(u32At(p, 124), 26u);
    // Only channel 1 results: the channel 0 blocks and counts stay 0.
    for (std::size_t i = 680; i < 964; ++i)
        ASSERT_EQ(p.at(i), 0) << "byte " << i;
}

// The G826AnalysisResult table is dropped with the sqlite3 command-line tool, which must be on the
// PATH and gets up to 30 s. The builder must then return kBuildFailed with the table named in its
// message.
TEST_F(PackageTest, ADatabaseFailureIsReportedNotPackedAsZeros)
{
    storeRecord(QStringLiteral("rec"));
    QProcess cli;
    cli.start(QStringLiteral("sqlite3"),
              {homeFile(g_databaseFileName), QStringLiteral("DROP TABLE G826AnalysisResult;")});
    ASSERT_TRUE(cli.waitForFinished(30000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().constData();
    UploadRecord p;
    ASSERT_EQ(db().Open(), 1);
    QString error;
    EXPECT_EQ(BuildUploadRecord(p, 0, &error), kBuildFailed);
    db().Close();
    EXPECT_TRUE(error.contains(QLatin1String("G826AnalysisResult"))) << qPrintable(error);
}

} // namespace
