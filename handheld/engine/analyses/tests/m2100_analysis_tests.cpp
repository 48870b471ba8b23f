// M.2100 analysis: the conditions the CRC-4 mode chooses, near and far end
// counted apart, unavailable time of each direction, and one row per channel.
#include "CM2100Analysis.h"
#include "ResultRows.h"
#include "scripted_seconds.h"

#include <vector>

namespace {

// One second: the framer's error counts and the status flags.
struct LineSecond {
    // Framer error counts of one second; lineSecond queues fas for every framing except unframed,
    // and crc4 and ebit only for the two CRC-4 framings.
    std::uint16_t fas = 0;
    std::uint16_t crc4 = 0;
    std::uint16_t ebit = 0;
    // Applied to the line's status snapshot after the counters and before the analysis step.
    LineFlags flags{};
};

const LineSecond kCleanLine{};
// Only remote alarm is set, and the cases expect it to show in the tx counts alone.
const LineSecond kRemoteAlarmLine{0, 0, 0, {.remoteAlarm = true}};

// count consecutive seconds with the same input; stretches play in order, so {{10, a}, {10, b}} is
// twenty seconds.
struct LineStretch {
    int count;
    LineSecond second;
};
using LineScript = std::vector<LineStretch>;

// The counts of one direction.
struct Counts {
    // Errored, severely errored, unavailable and available seconds; in every framed case, uas plus
    // available equals the seconds played.
    std::uint32_t es, ses, uas, available;
    friend bool operator==(const Counts&, const Counts&) = default;
};

std::ostream& operator<<(std::ostream& os, const Counts& c)
{
    return os << "ES " << c.es << " SES " << c.ses << " UAS " << c.uas << " available " << c.available;
}

// play gives the same code to the analysis and to lineSecond, which compares it with CE1Line's
// framing codes.
constexpr std::uint8_t kUnframed = 0, kPcm30 = 1, kPcm30Crc = 2, kPcm31Crc = 3, kPcm31 = 4;

class M2100AnalysisTest : public ScriptedSecondsTest {
  protected:
    // Instance 1 on line A (line 0) or instance 2 on line B (line 1).
    void play(int line, std::uint8_t frameType, const LineScript& script)
    {
        // The framing is set once; then each second goes counters, flags, OnSecond, because the
        // step reads both.
        CM2100Analysis& m = analysis(line);
        m.SetFrameType(frameType);
        for (const LineStretch& stretch : script) {
            for (int s = 0; s < stretch.count; ++s) {
                const LineSecond& sec = stretch.second;
                lineSecond(line, frameType, sec.fas, sec.crc4, sec.ebit);
                setFlags(line == 0 ? CLineStatus::GetLineA() : CLineStatus::GetLineB(), sec.flags);
                m.OnSecond();
            }
        }
    }
    static CM2100Analysis& analysis(int line)
    {
        return line == 0 ? CM2100Analysis::GetInstance1() : CM2100Analysis::GetInstance2();
    }
    static Counts rx(const CM2100Analysis& m)
    {
        // Near end: FAS and CRC-4 errors and the loss flags land here; remote alarm and E-bit
        // errors land in tx.
        return {m.GetRxES(), m.GetRxSES(), m.GetRxUnavailTime(), m.GetRxAvailableTime()};
    }
    static Counts tx(const CM2100Analysis& m)
    {
        return {m.GetTxES(), m.GetTxSES(), m.GetTxUnavailTime(), m.GetTxAvailableTime()};
    }
};

TEST_F(M2100AnalysisTest, ConditionsAndUnavailableTimeOfEachDirection)
{
    struct Case {
        const char* name;
        std::uint8_t frameType;
        LineScript script;
        Counts rx, tx;
    };
    // Worked thresholds: 28 FAS errors make a severe second and 27 an errored one; for CRC-4, 805
    // is severe and 804 errored. Ten severe seconds from the start give UAS 10 with ES and SES 0.
    // Ten 28-error seconds followed by ten 3-error seconds give ES 10, UAS 10 and available 10:
    // unavailable seconds stay out of ES and SES, while the errored seconds after them count. Nine
    // severe seconds followed by an errored one give no unavailable time.
    const Case cases[] = {
        {"unframed counts nothing",
         kUnframed,
         {{12, {900, 900, 900, {.ais = true, .frameLoss = true, .remoteAlarm = true}}}},
         {0, 0, 0, 0},
         {0, 0, 0, 0}},
        {"clean PCM30", kPcm30, {{2, kCleanLine}}, {0, 0, 0, 2}, {0, 0, 0, 2}},
        {"PCM31, 28 FAS errors: severe", kPcm31, {{1, {28}}}, {1, 1, 0, 1}, {0, 0, 0, 1}},
        {"PCM31, 27 FAS errors: errored", kPcm31, {{1, {27}}}, {1, 0, 0, 1}, {0, 0, 0, 1}},
        {"PCM30, one FAS error", kPcm30, {{1, {1}}}, {1, 0, 0, 1}, {0, 0, 0, 1}},
        {"PCM30CRC, 805 CRC-4 errors: severe", kPcm30Crc, {{1, {0, 805}}}, {1, 1, 0, 1}, {0, 0, 0, 1}},
        {"PCM30CRC, 804 CRC-4 errors: errored", kPcm30Crc, {{1, {0, 804}}}, {1, 0, 0, 1}, {0, 0, 0, 1}},
        {"PCM31CRC, 805 CRC-4 errors", kPcm31Crc, {{1, {0, 805}}}, {1, 1, 0, 1}, {0, 0, 0, 1}},
        {"CRC-4 mode: FAS errors do not count", kPcm30Crc, {{1, {100}}}, {0, 0, 0, 1}, {0, 0, 0, 1}},
        {"frame loss", kPcm30Crc, {{1, {.flags = {.frameLoss = true}}}}, {1, 1, 0, 1}, {0, 0, 0, 1}},
        {"AIS", kPcm31, {{1, {.flags = {.ais = true}}}}, {1, 1, 0, 1}, {0, 0, 0, 1}},
        {"signal loss", kPcm30, {{1, {.flags = {.signalLoss = true}}}}, {1, 1, 0, 1}, {0, 0, 0, 1}},
        {"PCM30, remote alarm for a second", kPcm30, {{1, kRemoteAlarmLine}}, {0, 0, 0, 1}, {1, 1, 0, 1}},
        {"PCM30CRC, 805 E-bit errors: far end severe",
         kPcm30Crc,
         {{1, {0, 0, 805}}},
         {0, 0, 0, 1},
         {1, 1, 0, 1}},
        {"PCM30CRC, 804 E-bit errors: far end errored",
         kPcm30Crc,
         {{1, {0, 0, 804}}},
         {0, 0, 0, 1},
         {1, 0, 0, 1}},
        {"remote alarm for 10 s from the start",
         kPcm30,
         {{10, kRemoteAlarmLine}},
         {0, 0, 0, 10},
         {0, 0, 10, 0}},
        {"far end available again with errored seconds",
         kPcm30Crc,
         {{10, kRemoteAlarmLine}, {10, {0, 0, 5}}},
         {0, 0, 0, 20},
         {10, 0, 10, 10}},
        {"near end available again with errored seconds",
         kPcm31,
         {{10, {28}}, {10, {3}}},
         {10, 0, 10, 10},
         {0, 0, 0, 20}},
        {"both ends unavailable", kPcm31Crc, {{10, {0, 900, 900}}}, {0, 0, 10, 0}, {0, 0, 10, 0}},
        {"9 severe + 1 errored: no unavailable time",
         kPcm30Crc,
         {{9, {0, 805, 805}}, {1, {0, 1, 1}}},
         {10, 9, 0, 10},
         {10, 9, 0, 10}},
    };
    CM2100Analysis& m = CM2100Analysis::GetInstance1();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same instance serves every case, so Reset clears the previous case's counts.
        m.Reset();
        play(0, c.frameType, c.script);
        EXPECT_EQ(rx(m), c.rx);
        EXPECT_EQ(tx(m), c.tx);
    }
}

TEST_F(M2100AnalysisTest, EachChannelStoresAndLoadsItsOwnRow)
{
    CM2100Analysis& a = CM2100Analysis::GetInstance1();
    CM2100Analysis& b = CM2100Analysis::GetInstance2();
    // Instance 1 is the main channel (MainCHI 1) and instance 2 is not; the stored rows are told
    // apart by this value.
    EXPECT_EQ(a.GetMainChi(), 1);
    EXPECT_EQ(b.GetMainChi(), 0);
    // 10 s of remote alarm (far end unavailable), 10 s of 5 E-bit errors (far end errored), then 2
    // s of 805 CRC-4 errors (near end severe).
    play(0, kPcm30Crc, {{10, kRemoteAlarmLine}, {10, {0, 0, 5}}, {2, {0, 805}}});
    // 3 s of 28 FAS errors (near end severe), then 1 s of remote alarm (far end severe).
    play(1, kPcm31, {{3, {28}}, {1, kRemoteAlarmLine}});
    // Each instance reads its own line.
    EXPECT_EQ(rx(a), (Counts{2, 2, 0, 22}));
    EXPECT_EQ(tx(b), (Counts{1, 1, 0, 4}));
    ASSERT_EQ(a.Save(QStringLiteral("pair")), 1);
    ASSERT_EQ(b.Save(QStringLiteral("pair")), 1);
    // Ordered by MainCHI, so line B's row comes first; the columns follow MakeRow's order, far end
    // before near end.
    EXPECT_EQ(cli(QStringLiteral("select TxES, TxSES, TxUnavailTime, RxES, RxSES, RxUnavailTime, MainCHI "
                                 "from M2100AnalysisResult where NAME = 'pair' order by MainCHI")),
              QStringLiteral("1|1|0|3|3|0|0\n10|0|10|2|2|0|1"));

    a.Reset();
    b.Reset();
    // Loaded in reverse order; each instance still gets the row with its own MainCHI.
    b.Load(QStringLiteral("pair"));
    a.Load(QStringLiteral("pair"));
    EXPECT_EQ(a.MakeRow(), (M2100AnalysisResultRow{10, 0, 10, 2, 2, 0}));
    EXPECT_EQ(b.MakeRow(), (M2100AnalysisResultRow{1, 1, 0, 3, 3, 0}));

    // A name without this channel's row: the reset values.
    cli(QStringLiteral("delete from M2100AnalysisResult where MainCHI = 0"));
    // With its row gone, b gets the reset values, not a's row.
    b.Load(QStringLiteral("pair"));
    EXPECT_EQ(b.MakeRow(), M2100AnalysisResultRow{});
    a.Load(QStringLiteral("pair"));
    EXPECT_EQ(a.MakeRow(), (M2100AnalysisResultRow{10, 0, 10, 2, 2, 0}));
}

} // namespace
