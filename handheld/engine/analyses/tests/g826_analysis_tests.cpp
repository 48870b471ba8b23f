// G.826 analysis: idle unless unframed, what makes a second severe, errored
// or background, the block totals the BBE ratio is taken over, the runs of ten
// that move seconds between available and unavailable time, and the stored
// row with BBE as decimal text.
#include "CBaseAnalysis.h"
#include "CG826Analysis.h"
#include "ResultRows.h"
#include "engine_links.h"
#include "scripted_seconds.h"

#include <vector>

namespace {

// One second: the DSP's blocks and errored blocks, and a defect.
struct BlockSecond {
    // The default block count matches the 1000 blocks the DSP counts each second on an unframed
    // loop.
    std::uint16_t blocks = 1000;
    std::uint16_t errored = 0;
    LineFlags flags{};
};

const BlockSecond kCleanBlocks{};
const BlockSecond kSevereBlocks{1000, 300}; // 30 % errored blocks
// 29 % errored blocks is just under the severe share, so the second is errored and background.
const BlockSecond kBackgroundBlocks{1000, 290};
const BlockSecond kAisBlocks{1000, 0, {.ais = true}};

struct BlockStretch {
    int count;
    BlockSecond second;
};
using BlockScript = std::vector<BlockStretch>;

class G826AnalysisTest : public ScriptedSecondsTest {
  protected:
    CG826Analysis& g826() { return CG826Analysis::GetInstance(); }
    // Flags are set before the block counts, then the step runs, so each step sees both for the
    // same second.
    void play(const BlockScript& script)
    {
        for (const BlockStretch& stretch : script) {
            for (int s = 0; s < stretch.count; ++s) {
                setFlags(CLineStatus::GetLineA(), stretch.second.flags);
                blockSecond(stretch.second.blocks, stretch.second.errored);
                g826().OnSecond();
            }
        }
    }
};

TEST_F(G826AnalysisTest, AFramedTestCountsNothing)
{
    // Frame types 1 to 4 are framed; the analysis counts only under frame type 0.
    for (std::uint8_t frameType = 1; frameType <= 4; ++frameType) {
        SCOPED_TRACE(int(frameType));
        g826().SetFrameType(frameType);
        g826().Reset();
        play({{3, kBackgroundBlocks}, {10, kSevereBlocks}, {2, kAisBlocks}});
        EXPECT_EQ(g826().GetES(), 0u);
        EXPECT_EQ(g826().GetSES(), 0u);
        EXPECT_EQ(g826().GetUnavailTime(), 0u);
        EXPECT_EQ(g826().GetAvailableTime(), 0u);
        EXPECT_EQ(g826().GetBBE(), 0u);
        EXPECT_EQ(g826().GetAvailableBlocks(), 0u);
        EXPECT_EQ(g826().GetSevereBlocks(), 0u);
        EXPECT_EQ(g826().GetESRatio(), 0.0f);
        EXPECT_EQ(g826().GetSESRatio(), 0.0f);
        EXPECT_EQ(g826().GetUnavailRatio(), 0.0f);
        EXPECT_EQ(g826().GetBBERatio(), 0.0f);
    }
    // The frame type survives a reset.
    EXPECT_EQ(g826().GetFrameType(), 4);
}

TEST_F(G826AnalysisTest, SecondsBlocksAndUnavailableTime)
{
    struct Case {
        const char* name;
        BlockScript script;
        std::uint32_t es, ses, uas, available;
        std::uint64_t bbe, availableBlocks, severeBlocks;
    };
    // Trace of '9 severe + 1 background': ES 10 and SES 9. BBE is only the 290 of the non-severe
    // second. There are 10 × 1000 available blocks, of which 9000 fall in severe seconds.
    const Case cases[] = {
        {"clean", {{1, kCleanBlocks}}, 0, 0, 0, 1, 0, 1000, 0},
        {"exactly 0.3 is severe, by its ratio alone", {{1, kSevereBlocks}}, 1, 1, 0, 1, 0, 1000, 1000},
        {"0.29: errored and background", {{1, kBackgroundBlocks}}, 1, 0, 0, 1, 290, 1000, 0},
        {"AIS without errored blocks: severe", {{1, kAisBlocks}}, 1, 1, 0, 1, 0, 1000, 1000},
        {"AIS over errored blocks: no background",
         {{1, {1000, 5, {.ais = true}}}},
         1,
         1,
         0,
         1,
         0,
         1000,
         1000},
        {"pattern loss", {{1, {1000, 0, {.patternLoss = true}}}}, 1, 1, 0, 1, 0, 1000, 1000},
        {"9 severe + 1 background",
         {{9, kSevereBlocks}, {1, kBackgroundBlocks}},
         10,
         9,
         0,
         10,
         290,
         10000,
         9000},
        {"10 severe from the start", {{10, kSevereBlocks}}, 0, 0, 10, 0, 0, 0, 0},
        {"then 10 clean: their blocks only", {{10, kSevereBlocks}, {10, {800, 0}}}, 0, 0, 10, 10, 0, 8000, 0},
        {"then 10 with errored blocks: ES and BBE moved",
         {{10, kSevereBlocks}, {10, {1000, 5}}},
         10,
         0,
         10,
         10,
         50,
         10000,
         0},
        {"then 9 clean: still unavailable", {{10, kSevereBlocks}, {9, kCleanBlocks}}, 0, 0, 19, 0, 0, 0, 0},
        {"background, then 10 severe",
         {{4, kBackgroundBlocks}, {10, kSevereBlocks}},
         4,
         0,
         10,
         4,
         1160,
         4000,
         0},
        {"available again, then 10 severe again",
         {{10, kSevereBlocks}, {10, {600, 3}}, {10, kAisBlocks}},
         10,
         0,
         20,
         10,
         30,
         6000,
         0},
    };
    // Trace of 'background, then 10 severe': the 10 severe seconds and their blocks move to
    // unavailable time. That leaves 4 × 290 = 1160 BBE over 4000 blocks and no severe blocks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In 'available again, then 10 severe again', the 10 seconds of 600 blocks with 3 errored
        // leave unavailable time with BBE 30 and 6000 blocks, and the 10 AIS seconds re-enter it.
        g826().Reset();
        play(c.script);
        EXPECT_EQ(g826().GetES(), c.es);
        EXPECT_EQ(g826().GetSES(), c.ses);
        EXPECT_EQ(g826().GetUnavailTime(), c.uas);
        EXPECT_EQ(g826().GetAvailableTime(), c.available);
        // Errored blocks of a severe second never count as background, as the AIS over errored
        // blocks case shows.
        EXPECT_EQ(g826().GetBBE(), c.bbe);
        EXPECT_EQ(g826().GetAvailableBlocks(), c.availableBlocks);
        EXPECT_EQ(g826().GetSevereBlocks(), c.severeBlocks);
    }
}

TEST_F(G826AnalysisTest, RatiosInSinglePrecision)
{
    EXPECT_EQ(g826().GetBBERatio(), 0.0f);
    EXPECT_EQ(g826().GetStoredBBERatio(), 0.0f);
    struct Case {
        const char* name;
        BlockScript script;
        float esr, sesr, uasr, bber;
    };
    // BBER divides BBE by the available blocks outside severe seconds, e.g. 290 / (4000 − 1000).
    // When every block lies in a severe second, the ratio is 0.
    const Case cases[] = {
        {"every available block severe", {{2, kSevereBlocks}}, 1.0f, 1.0f, 0.0f, 0.0f},
        {"background over the blocks that were not severe",
         {{1, kSevereBlocks}, {1, kBackgroundBlocks}, {2, kCleanBlocks}},
         0.5f,
         0.25f,
         0.0f,
         290.0f / 3000.0f},
        {"unavailable share",
         {{10, kSevereBlocks}, {10, {1000, 5}}, {20, kCleanBlocks}},
         1.0f / 3.0f,
         0.0f,
         0.25f,
         0.00166666671f},
    };
    // Trace of 'unavailable share': 10 unavailable of 40 seconds give 0.25, and 10 errored of the
    // 30 available give 1/3. BBE is 10 × 5 = 50 over 30000 blocks ≈ 0.00166667.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g826().Reset();
        play(c.script);
        EXPECT_EQ(g826().GetESRatio(), c.esr);
        EXPECT_EQ(g826().GetSESRatio(), c.sesr);
        EXPECT_EQ(g826().GetUnavailRatio(), c.uasr);
        EXPECT_EQ(g826().GetBBERatio(), c.bber);
    }
}

// Registered after the basic analysis, whose step reads the DSP's block
// counts, the analysis counts the blocks of the same second.
TEST_F(G826AnalysisTest, TheTestTimerDrivesItAfterTheBasicAnalysis)
{
    InstallEngineLinks();
    CallLog log;
    RecordingEngine engine(log, 0, &CLineStatus::GetLineA());
    engine.AddAnalysis(&CBaseAnalysis::GetInstance1());
    // The basic analysis is registered first, so its step reads the DSP's block counts for the
    // same second this analysis then counts.
    engine.AddAnalysis(&g826());
    // Line A looped and unframed: the DSP counts 1000 blocks a second.
    CE1Line& line = CE1Line::GetLineA();
    line.SetTermination(CE1Line::kTerm75Ohm, CE1Line::kUseTest);
    line.SetFraming(0);
    CBaseAnalysis::GetInstance1().SetFrameType(0);
    g826().SetFrameType(0);
    engine.Start();
    run(11500);
    engine.Stop();
    ASSERT_EQ(engine.GetElapsedSeconds(), 10u);
    EXPECT_EQ(g826().GetAvailableTime(), 10u);
    EXPECT_EQ(g826().GetAvailableBlocks(), 10000u);
    // Both totals are 10 s × 1000 blocks, so both read the same seconds.
    EXPECT_EQ(g826().GetAvailableBlocks(), CBaseAnalysis::GetInstance1().GetBlockErrors().GetTotalBlocks());
    EXPECT_EQ(g826().GetES(), 0u);
}

TEST_F(G826AnalysisTest, StoredRowKeepsA64BitBBE)
{
    play({{10, kSevereBlocks}, {10, {1000, 5}}, {20, kCleanBlocks}});
    ASSERT_EQ(g826().Save(QStringLiteral("run")), 1);
    // BBE is stored as text, and the fractions are floats widened, e.g. 1/3 becomes
    // 0.333333343267441.
    EXPECT_EQ(cli(QStringLiteral("select ES, SES, UnavailTime, BBE, typeof(BBE), ESPercent, SESPercent, "
                                 "UnavailTimePercent, BBER from G826AnalysisResult where NAME = 'run'")),
              QStringLiteral("10|0|10|50|text|0.333333343267441|0.0|0.25|0.00166666670702398"));

    // A BBE beyond 32 bits is read back and stored again exactly.
    cli(QStringLiteral(
        "insert into G826AnalysisResult (NAME, ES, SES, UnavailTime, BBE, ESPercent, SESPercent, "
        "UnavailTimePercent, BBER) values ('big', 7, 3, 20, '5000000000', 0.125, 0.0625, 0.5, 0.75)"));
    // These seconds are played before the load, so the loaded values must replace the test's own
    // counts.
    play({{3, kBackgroundBlocks}});
    g826().Load(QStringLiteral("big"));
    EXPECT_EQ(g826().GetBBE(), 5000000000u);
    EXPECT_EQ(g826().GetES(), 7u);
    EXPECT_EQ(g826().GetSES(), 3u);
    EXPECT_EQ(g826().GetUnavailTime(), 20u);
    EXPECT_EQ(g826().GetStoredESRatio(), 0.125f);
    EXPECT_EQ(g826().GetStoredSESRatio(), 0.0625f);
    EXPECT_EQ(g826().GetStoredUnavailRatio(), 0.5f);
    EXPECT_EQ(g826().GetStoredBBERatio(), 0.75f);
    // The block totals are not stored: no ratio of the loaded record's own.
    EXPECT_EQ(g826().GetAvailableBlocks(), 0u);
    // The block totals stay 0 after the load, so the live BBE ratio is 0 while the stored one is
    // 0.75.
    EXPECT_EQ(g826().GetBBERatio(), 0.0f);
    ASSERT_EQ(g826().Save(QStringLiteral("again")), 1);
    // Saved again, the 64-bit BBE keeps every digit as text.
    EXPECT_EQ(cli(QStringLiteral("select BBE, typeof(BBE) from G826AnalysisResult where NAME = 'again'")),
              QStringLiteral("5000000000|text"));

    // Without a row: the reset values and zero stored ratios.
    g826().Load(QStringLiteral("none"));
    // Loading a name with no row returns the reset values.
    EXPECT_EQ(g826().GetBBE(), 0u);
    EXPECT_EQ(g826().GetES(), 0u);
    EXPECT_EQ(g826().GetStoredBBERatio(), 0.0f);
    EXPECT_EQ(g826().GetStoredESRatio(), 0.0f);
}

} // namespace
