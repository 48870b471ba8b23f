// Basic error analysis: which statistics count under each framing, the shared
// block statistic counted once a second, a row per channel, and the source of
// the bit errors (pattern unit or character checker).
#include "CBaseAnalysis.h"
#include "CBertUnit.h"
#include "CDspHostPort.h"
#include "CE1Line.h"
#include "CLineStatus.h"
#include "CPatternChecker.h"
#include "DbAccess.h"
#include "ResultRows.h"
#include "engine_links.h"
#include "recording_engine.h"
#include "sim_trace.h"

#include <cmath>

namespace {

// Each test starts from the stored-engine fixture, then loads a DSP program and installs the
// engine links, in that order.
class BaseAnalysisTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        CDspHostPort::GetInstance().LoadProgram(0, 1);
        InstallEngineLinks();
    }
    // Every line's per-second counts as the status monitor leaves them.
    static void fillCounts(CLineStatus& s, std::uint32_t code, std::uint32_t fas, std::uint32_t crc4,
                           std::uint32_t ebit)
    {
        // Each statistic that counts under the framing adds these counts every second, so a total
        // is seconds times count.
        s.SetCodeErrors(code);
        s.SetFasErrors(fas);
        s.SetCrc4Errors(crc4);
        s.SetEbitErrors(ebit);
    }
    int patternStarts()
    {
        int n = 0;
        // Counts the DSP commands of kind 5 in the board trace. Tests compare the count before and
        // after a step to see whether a pattern start was sent.
        for (const auto& c : board().eventsOf<qv::DspCommand>())
            n += c.kind == 5 ? 1 : 0;
        return n;
    }
    // Elapsed seconds of the five statistics, in column order.
    static std::vector<std::uint64_t> elapsed(CBaseAnalysis& a)
    {
        std::vector<std::uint64_t> out;
        // Index order follows the Stat enum, which gives the column order bit, FAS, code, CRC-4,
        // E-bit used by the cases below.
        for (int s = 0; s < CBaseAnalysis::kStatCount; ++s)
            out.push_back(a.GetStat(static_cast<CBaseAnalysis::Stat>(s)).GetElapsedSeconds());
        return out;
    }
};

using Seconds = std::vector<std::uint64_t>;

TEST_F(BaseAnalysisTest, FramingChoosesTheStatisticsThatCount)
{
    struct Case {
        std::uint8_t frameType;
        Seconds counted; // bit, FAS, code, CRC-4, E-bit
        bool blocks;
    };
    // After three seconds, frame type 0 counts only bit and code plus the blocks. Types 1 and 4
    // add FAS. Types 2 and 3 count all five but no blocks.
    const Case cases[] = {
        {0, {3, 0, 3, 0, 0}, true},  {1, {3, 3, 3, 0, 0}, false}, {2, {3, 3, 3, 3, 3}, false},
        {3, {3, 3, 3, 3, 3}, false}, {4, {3, 3, 3, 0, 0}, false},
    };
    CBaseAnalysis& a = CBaseAnalysis::GetInstance1();
    fillCounts(CLineStatus::GetLineA(), 2, 3, 4, 5);
    // With blocks counted, this DSP word of 1000 is what three seconds turn into a 3000-block
    // total.
    board().setDspWord(0x3EF9, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.frameType));
        a.SetFrameType(c.frameType);
        // Reset after setting the frame type, so each case's totals start at zero under its own
        // framing.
        a.Reset();
        for (int s = 0; s < 3; ++s)
            a.OnSecond();
        EXPECT_EQ(elapsed(a), c.counted);
        // Code errors count under every framing: 3 seconds × 2 = 6.
        EXPECT_EQ(a.GetCodeErrors().GetTotalErrors(), 6u);
        // Each total is counted seconds × that line count, e.g. FAS 3 × 3 = 9, or 0 where the
        // statistic does not count.
        EXPECT_EQ(a.GetFasErrors().GetTotalErrors(), c.counted[1] * 3);
        EXPECT_EQ(a.GetCrc4Errors().GetTotalErrors(), c.counted[3] * 4);
        EXPECT_EQ(a.GetEBitErrors().GetTotalErrors(), c.counted[4] * 5);
        EXPECT_EQ(a.GetBlockErrors().GetTotalBlocks(), c.blocks ? 3000u : 0u);
    }
}

TEST_F(BaseAnalysisTest, ResetStartsDspPatternCheckingOnceForUnframedLines)
{
    CBaseAnalysis& a = CBaseAnalysis::GetInstance1();
    CBaseAnalysis& b = CBaseAnalysis::GetInstance2();
    a.SetFrameType(2);
    b.SetFrameType(2);
    a.Reset();
    b.Reset();
    EXPECT_EQ(patternStarts(), 0) << traceText();
    a.SetFrameType(0);
    b.SetFrameType(0);
    a.Reset();
    b.Reset();
    // Both channels reset unframed, yet only one start is sent, and the BERT unit is left in DSP
    // mode.
    EXPECT_EQ(patternStarts(), 1) << traceText();
    EXPECT_EQ(CBertUnit::GetInstance().IsDspMode(), 1);
}

// Two channels of an unframed test share line A's block statistic: it counts
// each second once.
TEST_F(BaseAnalysisTest, TwoChannelsCountTheSharedBlocksOncePerSecond)
{
    CallLog log;
    RecordingEngine engine(log, 1, &CLineStatus::GetLineA());
    engine.AddAnalysis(&CBaseAnalysis::GetInstance1());
    engine.AddAnalysis(&CBaseAnalysis::GetInstance2());
    // Line A looped and unframed: the DSP counts 1000 blocks a second.
    CE1Line& line = CE1Line::GetLineA();
    line.SetTermination(CE1Line::kTerm75Ohm, CE1Line::kUseTest);
    line.SetFraming(0);
    engine.Start();
    // The assert below pins the run to exactly ten elapsed seconds, which the 10000-block total
    // depends on.
    run(11500);
    engine.Stop();
    ASSERT_EQ(engine.GetElapsedSeconds(), 10u);
    CBlockErrorStat& blocks = CBaseAnalysis::GetInstance2().GetBlockErrors();
    EXPECT_EQ(&blocks, &CBaseAnalysis::GetInstance1().GetBlockErrors());
    // This is 10 seconds × 1000 blocks; counting the shared statistic once per channel would give
    // 20000.
    EXPECT_EQ(blocks.GetTotalBlocks(), 10000u);
    EXPECT_EQ(blocks.GetTotalErroredBlocks(), 0u);
}

TEST_F(BaseAnalysisTest, EachChannelStoresAndLoadsItsOwnRow)
{
    CBaseAnalysis& a = CBaseAnalysis::GetInstance1();
    CBaseAnalysis& b = CBaseAnalysis::GetInstance2();
    a.SetFrameType(2);
    b.SetFrameType(2);
    fillCounts(CLineStatus::GetLineA(), 1, 2, 3, 4);
    fillCounts(CLineStatus::GetLineB(), 0, 7, 0, 0);
    // No frequency measured yet: the code errors count against the line's
    // nominal rate, so no second with code errors is error-free.
    for (int s = 0; s < 4; ++s) {
        a.OnSecond();
        b.OnSecond();
    }
    ASSERT_EQ(a.Save(QStringLiteral("two")), 1);
    ASSERT_EQ(b.Save(QStringLiteral("two")), 1);
    // Rows are ordered by MainCHI. The second instance (line B) is under 0, with FAS 7 × 4 = 28
    // and four error-free seconds in every other column. The first instance (line A) is under 1,
    // with FAS 8, code 4, CRC-4 12, E-bit 16, and error-free seconds only in the bit column.
    EXPECT_EQ(cli(QStringLiteral("select TotalError, EFS, MainCHI from BaseAnalysisResult where NAME = 'two' "
                                 "order by MainCHI")),
              QStringLiteral("0,28,0,0,0,|4,0,4,4,4,|0\n0,8,4,12,16,|4,0,0,0,0,|1"))
        << qPrintable(cli(QStringLiteral("select TotalError, EFS, MainCHI from BaseAnalysisResult")));
    const BaseAnalysisResultRow savedA = a.MakeRow();
    const BaseAnalysisResultRow savedB = b.MakeRow();
    a.Reset();
    b.Reset();
    // Loading in reverse order shows that each instance takes its own channel's row, not the last
    // row saved.
    b.Load(QStringLiteral("two"));
    a.Load(QStringLiteral("two"));
    EXPECT_EQ(a.GetFasErrors().GetTotalErrors(), 8u);
    EXPECT_EQ(b.GetFasErrors().GetTotalErrors(), 28u);
    // Line A had CRC-4 errors every second, line B none.
    EXPECT_EQ(a.GetCrc4Errors().GetErrorFreeSeconds(), 0u);
    EXPECT_EQ(b.GetCrc4Errors().GetErrorFreeSeconds(), 4u);
    for (int s = 0; s < CBaseAnalysis::kStatCount; ++s) {
        const auto stat = static_cast<CBaseAnalysis::Stat>(s);
        // These are compared with rows made before the reset, so the loaded values must match what
        // was saved.
        EXPECT_EQ(a.GetStat(stat).GetBasicEfs(), savedA.BaiscEFS[s]) << s;
        // Stored to three significant digits.
        EXPECT_NEAR(a.GetStat(stat).GetStoredAvgRatio(), savedA.AvgErrorRatio[s],
                    std::abs(savedA.AvgErrorRatio[s]) * 0.01)
            << s;
        EXPECT_EQ(b.GetStat(stat).GetBasicEfs(), savedB.BaiscEFS[s]) << s;
    }
    // A name without a row of this channel: reset values, zero stored ratios,
    // and no DSP command.
    cli(QStringLiteral("delete from BaseAnalysisResult where MainCHI = 0"));
    // Commands so far, to show that the load below sends no pattern start.
    const int starts = patternStarts();
    b.Load(QStringLiteral("two"));
    for (int s = 0; s < CBaseAnalysis::kStatCount; ++s) {
        const auto stat = static_cast<CBaseAnalysis::Stat>(s);
        EXPECT_EQ(b.GetStat(stat).GetTotalErrors(), 0u) << s;
        EXPECT_EQ(b.GetStat(stat).GetErrorFreeSeconds(), 0u) << s;
        EXPECT_EQ(b.GetStat(stat).GetBasicEfs(), 0.0f) << s;
        EXPECT_EQ(b.GetStat(stat).GetStoredAvgRatio(), 0.0f) << s;
    }
    EXPECT_EQ(patternStarts(), starts);
    // The second instance's load without a row leaves the first instance's values alone.
    EXPECT_EQ(a.GetFasErrors().GetTotalErrors(), 8u);
}

TEST_F(BaseAnalysisTest, LoadedBlockTotalsBelongToChannelOne)
{
    // Only a MainCHI 1 row exists, and its TotalBlock needs more than 32 bits.
    cli(QStringLiteral(
        "insert into BaseAnalysisResult (NAME, TotalError, EFS, BaiscEFS, AvgErrorRatio, "
        "TotalBlock, TotalEB, TotalBBE, AvgErrorRatioB, MainCHI) values "
        "('blk', '1,2,3,4,5,', '6,7,8,9,10,', '0.5,0.5,0.5,0.5,0.5,', '0,0,0,0,0,', '90000000000', "
        "'300', '200', 0, 1)"));
    CBaseAnalysis::GetInstance1().Load(QStringLiteral("blk"));
    // The second instance has no row of its own; it loads after the first and must not clear the
    // block statistic they share.
    CBaseAnalysis::GetInstance2().Load(QStringLiteral("blk"));
    CBlockErrorStat& blocks = CBaseAnalysis::GetInstance1().GetBlockErrors();
    EXPECT_EQ(blocks.GetTotalBlocks(), 90000000000u);
    EXPECT_EQ(blocks.GetTotalErroredBlocks(), 300u);
    EXPECT_EQ(blocks.GetTotalBackgroundErrors(), 200u);
    // E-bit is the last entry of each list: total 5, error-free seconds 10.
    EXPECT_EQ(CBaseAnalysis::GetInstance1().GetEBitErrors().GetTotalErrors(), 5u);
    EXPECT_EQ(CBaseAnalysis::GetInstance1().GetEBitErrors().GetErrorFreeSeconds(), 10u);
}

TEST_F(BaseAnalysisTest, BitErrorsComeFromTheCheckerOrThePatternUnit)
{
    CBaseAnalysis& a = CBaseAnalysis::GetInstance1();
    CBitErrorStat& bits = a.GetBitErrors();
    CPatternChecker& checker = CPatternChecker::GetInstance();
    CLineStatus::GetLineA().SetBitErrors(7);
    ASSERT_EQ(bits.IsUsePatternChecker(), 0);
    board().setCharacterLoop(false);

    checker.SetPattern(9);
    // Choosing a checker pattern switches only the first instance's bit statistic to the checker
    // and starts the checker.
    EXPECT_EQ(bits.IsUsePatternChecker(), 1);
    EXPECT_EQ(CBaseAnalysis::GetInstance2().GetBitErrors().IsUsePatternChecker(), 0);
    EXPECT_TRUE(checker.IsRunning());
    const auto& row = CPatternChecker::PatternRows()[0];
    std::vector<std::uint8_t> arriving;
    for (int i = 0; i < 5; ++i)
        arriving.insert(arriving.end(), row.begin(), row.begin() + CPatternChecker::PatternLength(0));
    // Five repetitions of pattern row 0 arrive, with one bit flipped at byte 100.
    arriving[100] ^= 0x01;
    board().receiveCharacters(arriving);
    run(1000);
    // The checker closes its second before the analysis reads the checker's per-second counts.
    checker.OnSecond();
    a.OnSecond();
    EXPECT_GT(bits.GetUnits(), 0u);
    EXPECT_EQ(bits.GetUnits(), checker.GetCharsThisSecond());
    EXPECT_EQ(bits.GetErrors(), checker.GetErrorsThisSecond());

    // Choosing an E1 pattern on the BERT unit stops the checker and returns the bit source to the
    // pattern unit.
    CBertUnit::GetInstance().SetE1Pattern(2, 0);
    EXPECT_EQ(bits.IsUsePatternChecker(), 0);
    EXPECT_FALSE(checker.IsRunning());
    // After a refresh, the units are the unit's bit count and the errors are the 7 set on line A.
    CBertUnit::GetInstance().Refresh();
    a.OnSecond();
    EXPECT_EQ(bits.GetUnits(), CBertUnit::GetInstance().GetBitCount());
    EXPECT_EQ(bits.GetErrors(), 7u);
}

} // namespace
