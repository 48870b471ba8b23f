// G.821 analysis: what makes a second severe, errored or degraded, the runs of
// ten that move seconds between available and unavailable time, the ratios,
// and the stored row.
#include "CG821Analysis.h"
#include "ResultRows.h"
#include "scripted_seconds.h"

#include <string>
#include <vector>

namespace {

// One second: bit errors in an E1 second of 2,048,000 bits, and a defect.
struct Second {
    std::uint32_t errors = 0;
    LineFlags flags{};
};

const Second kClean{};
const Second kSevere{2048}; // ratio 1e-3 as a float
const Second kDegraded{3};  // 1.46e-6
const Second kErrored{2};   // 9.8e-7: below the degraded threshold
// A defect alone, with no errors, makes a second severe.
const Second kAis{0, {.ais = true}};

struct Stretch {
    int count;
    Second second;
};
using Script = std::vector<Stretch>;

class G821AnalysisTest : public ScriptedSecondsTest {
  protected:
    CG821Analysis& g821() { return CG821Analysis::GetInstance(); }
    // Each second sets the pattern counts first, then line A's flags, then steps, so the step sees
    // that second's errors and flags.
    void play(const Script& script)
    {
        for (const Stretch& stretch : script) {
            for (int s = 0; s < stretch.count; ++s) {
                patternSecond(kE1Bits, stretch.second.errors);
                setFlags(CLineStatus::GetLineA(), stretch.second.flags);
                g821().OnSecond();
            }
        }
    }
};

TEST_F(G821AnalysisTest, SecondsAndUnavailableTime)
{
    struct Case {
        const char* name;
        Script script;
        std::uint32_t es, ses, degraded, uas, available;
    };
    // Trace of 'a severe second restarts the run out': 10 severe enter unavailable time (UAS 10),
    // and 9 clean stay in it (19). The AIS second breaks the clean run (20), and the next 10 clean
    // end it, moving those 10 to available time.
    const Case cases[] = {
        {"clean", {{1, kClean}}, 0, 0, 0, 0, 1},
        {"1e-3 is severe", {{1, kSevere}}, 1, 1, 0, 0, 1},
        {"just below 1e-3 is degraded", {{1, {2047}}}, 1, 0, 1, 0, 1},
        {"3 errors are degraded", {{1, kDegraded}}, 1, 0, 1, 0, 1},
        {"2 errors are errored only", {{1, kErrored}}, 1, 0, 0, 0, 1},
        {"AIS without errors: severe, not degraded", {{1, kAis}}, 1, 1, 0, 0, 1},
        {"signal loss", {{1, {0, {.signalLoss = true}}}}, 1, 1, 0, 0, 1},
        {"pattern loss", {{1, {0, {.patternLoss = true}}}}, 1, 1, 0, 0, 1},
        {"remote alarm is no defect here", {{1, {0, {.remoteAlarm = true}}}}, 0, 0, 0, 0, 1},
        {"a defect over a degraded ratio", {{1, {3, {.ais = true}}}}, 1, 1, 1, 0, 1},
        {"9 severe + 1 clean", {{9, kSevere}, {1, kClean}}, 9, 9, 0, 0, 10},
        {"10 severe from the start", {{10, kSevere}}, 0, 0, 0, 10, 0},
        {"then 10 clean", {{10, kSevere}, {10, kClean}}, 0, 0, 0, 10, 10},
        {"then 10 errored: counted when available again", {{10, kSevere}, {10, kErrored}}, 10, 0, 0, 10, 10},
        {"then 10 degraded", {{10, kSevere}, {10, kDegraded}}, 10, 0, 10, 10, 10},
        {"then 9 clean: still unavailable", {{10, kSevere}, {9, kClean}}, 0, 0, 0, 19, 0},
        {"a severe second restarts the run out",
         {{10, kSevere}, {9, kClean}, {1, kAis}, {10, kClean}},
         0,
         0,
         0,
         20,
         10},
        {"20 severe enter once", {{20, kSevere}}, 0, 0, 0, 20, 0},
        {"degraded seconds of the ten leave with them", {{10, {3, {.ais = true}}}}, 0, 0, 0, 10, 0},
        {"5 degraded, then 10 severe", {{5, kDegraded}, {10, kSevere}}, 5, 0, 5, 10, 5},
        {"available again, then 10 severe again",
         {{10, kSevere}, {10, kErrored}, {10, kAis}},
         10,
         0,
         0,
         20,
         10},
    };
    // In '5 degraded, then 10 severe', the severe seconds move to UAS together with their ES and
    // SES counts, while the 5 earlier degraded seconds stay counted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset clears runs and counts so that no case sees the previous one.
        g821().Reset();
        play(c.script);
        EXPECT_EQ(g821().GetES(), c.es);
        EXPECT_EQ(g821().GetSES(), c.ses);
        EXPECT_EQ(g821().GetDegradedSeconds(), c.degraded);
        EXPECT_EQ(g821().GetUnavailTime(), c.uas);
        // The ten seconds of a run that ends unavailable time are moved into available time after
        // the fact.
        EXPECT_EQ(g821().GetAvailableTime(), c.available);
    }
}

TEST_F(G821AnalysisTest, RatiosInSinglePrecision)
{
    // Before the first second.
    EXPECT_EQ(g821().GetESRatio(), 0.0f);
    EXPECT_EQ(g821().GetSESRatio(), 0.0f);
    EXPECT_EQ(g821().GetDMRatio(), 0.0f);
    EXPECT_EQ(g821().GetUnavailRatio(), 0.0f);
    EXPECT_EQ(g821().GetStoredESRatio(), 0.0f);
    EXPECT_EQ(g821().GetStoredSESRatio(), 0.0f);
    EXPECT_EQ(g821().GetStoredDMRatio(), 0.0f);
    EXPECT_EQ(g821().GetStoredUnavailRatio(), 0.0f);

    struct Case {
        const char* name;
        Script script;
        float esr, sesr, dmr, uasr;
        std::uint32_t dm;
    };
    // Trace of 'unavailable share': 10 unavailable of 130 seconds give 10/130 ≈ 0.0769. The 120
    // available seconds give ESR 60/120 = 0.5 and two whole minutes, one degraded, so DMR is 0.5.
    const Case cases[] = {
        {"9 severe + 1 clean", {{9, kSevere}, {1, kClean}}, 0.9f, 0.9f, 0.0f, 0.0f, 0},
        {"10 severe + 10 clean", {{10, kSevere}, {10, kClean}}, 0.0f, 0.0f, 0.0f, 0.5f, 0},
        {"59 available seconds, all degraded", {{59, kDegraded}}, 1.0f, 0.0f, 0.0f, 0.0f, 0},
        {"one degraded minute in one", {{60, kDegraded}}, 1.0f, 0.0f, 1.0f, 0.0f, 1},
        {"one in two", {{60, kDegraded}, {60, kClean}}, 0.5f, 0.0f, 0.5f, 0.0f, 1},
        {"one in 119 s: whole minutes", {{60, kDegraded}, {59, kClean}}, 60.0f / 119.0f, 0.0f, 1.0f, 0.0f, 1},
        {"severe seconds are no minutes",
         {{60, kDegraded}, {9, kSevere}, {51, kClean}},
         0.575f,
         0.075f,
         1.0f,
         0.0f,
         1},
        {"unavailable share",
         {{10, kSevere}, {10, kClean}, {60, kDegraded}, {50, kClean}},
         0.5f,
         0.0f,
         0.5f,
         0.0769230798f,
         1},
    };
    // Trace of 'severe seconds are no minutes': ESR is 69/120 = 0.575 and SESR 9/120 = 0.075. The
    // 111 non-severe seconds make one whole minute, which is degraded, so DMR is 1.0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g821().Reset();
        play(c.script);
        EXPECT_EQ(g821().GetESRatio(), c.esr);
        EXPECT_EQ(g821().GetSESRatio(), c.sesr);
        EXPECT_EQ(g821().GetDMRatio(), c.dmr);
        EXPECT_EQ(g821().GetUnavailRatio(), c.uasr);
        // DM counts degraded minutes, so 59 degraded seconds make none.
        EXPECT_EQ(g821().GetDM(), c.dm);
    }
}

TEST_F(G821AnalysisTest, StoredRowHoldsDegradedSecondsAndFractions)
{
    play({{10, kSevere}, {10, kClean}, {60, kDegraded}, {50, kClean}});
    ASSERT_EQ(g821().Save(QStringLiteral("g821")), 1);
    // The DM column holds the 60 degraded seconds, and the percentage columns hold fractions. The
    // unavailable share is the float 0.0769230798 widened.
    EXPECT_EQ(cli(QStringLiteral("select ES, SES, DM, UnavailTime, ESPercent, SESPercent, DMPercent, "
                                 "UnavailTimePercent from G821AnalysisResult where NAME = 'g821'")),
              QStringLiteral("60|0|60|10|0.5|0.0|0.5|0.0769230797886848"));

    // A loaded record shows the stored counts and ratios, not what the test left.
    g821().Reset();
    // Three severe seconds come before the load, so the load must replace what the test left.
    play({{3, kSevere}});
    g821().Load(QStringLiteral("g821"));
    EXPECT_EQ(g821().GetES(), 60u);
    EXPECT_EQ(g821().GetSES(), 0u);
    EXPECT_EQ(g821().GetDegradedSeconds(), 60u);
    // The minute count is 1 after the load, though the DM column held seconds.
    EXPECT_EQ(g821().GetDM(), 1u);
    EXPECT_EQ(g821().GetUnavailTime(), 10u);
    EXPECT_EQ(g821().GetStoredESRatio(), 0.5f);
    EXPECT_EQ(g821().GetStoredSESRatio(), 0.0f);
    EXPECT_EQ(g821().GetStoredDMRatio(), 0.5f);
    EXPECT_EQ(g821().GetStoredUnavailRatio(), 0.0769230798f);
    // The available time is not stored.
    EXPECT_EQ(g821().GetAvailableTime(), 0u);
    // A reset keeps the stored ratios.
    g821().Reset();
    // Reset keeps the stored ratios; only the load without a row below clears them.
    EXPECT_EQ(g821().GetStoredDMRatio(), 0.5f);

    // Without a row: the reset values and zero stored ratios.
    g821().Load(QStringLiteral("none"));
    EXPECT_EQ(g821().GetES(), 0u);
    EXPECT_EQ(g821().GetUnavailTime(), 0u);
    EXPECT_EQ(g821().GetStoredESRatio(), 0.0f);
    EXPECT_EQ(g821().GetStoredDMRatio(), 0.0f);
    EXPECT_EQ(g821().GetStoredUnavailRatio(), 0.0f);
}

} // namespace
