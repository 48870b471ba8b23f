// The jitter generator on the simulated board: the table it builds and
// writes to 0x803-0x807, and the amplitude and frequency clamps of both masks.
#include "CJitterGenerator.h"
#include "engine_fixture.h"

#include <cmath>
#include <numeric>

namespace {

// The generator is one shared instance, so tests set the on flag and amplitude through the value
// setters before the setter under test writes the table.
class GeneratorTest : public EngineTest {
  protected:
    CJitterGenerator& gen() { return CJitterGenerator::GetInstance(); }
    // Collects the writes to one page-block register made after event index from, so each check
    // sees only the writes of the call under test.
    std::vector<qv::BusWrite> writesTo(std::uint32_t reg, std::size_t from)
    {
        std::vector<qv::BusWrite> out;
        const auto events = board().events();
        for (std::size_t i = from; i < events.size(); ++i)
            if (const auto* w = std::get_if<qv::BusWrite>(&events[i]);
                w && w->block == qv::BusBlock::Page && w->offset == reg)
                out.push_back(*w);
        return out;
    }
};

TEST_F(GeneratorTest, TableOfTheTopFrequencyTakesTheMostNegativeResidual)
{
    // At 100 kHz the divider is 1 and w = 2048000 / 100000 = 20.48. 25 periods fit exactly into
    // 512 entries, but 24 periods give 491.52, which rounds up to 492 and has the most negative
    // residual, -0.48. This gives 2048000 x 24 / 492 = 99902.4 Hz.
    const JitterTable t = BuildJitterTable(100000, 0.5);
    EXPECT_EQ(t.divider, 1);
    EXPECT_DOUBLE_EQ(t.entries, 20.48);
    EXPECT_EQ(t.periods, 24) << "not the exact fit 25";
    EXPECT_EQ(t.length, 492);
    EXPECT_NEAR(t.generated, 99902.4, 0.1);

    // The value setters change nothing on the board; only SetFrequency below runs Apply.
    gen().SetAmplitudeValue(0.5);
    gen().SetOn(1);
    const std::size_t mark = board().events().size();
    gen().SetFrequency(100000);
    ASSERT_EQ(writesTo(0x806, mark).size(), 1u);
    EXPECT_EQ(writesTo(0x806, mark)[0].value, 0u);
    ASSERT_EQ(writesTo(0x804, mark).size(), 1u);
    // length - 1 = 491 splits into 235 in 0x804 and 1 in 0x805.
    EXPECT_EQ(writesTo(0x804, mark)[0].value, 235u);
    ASSERT_EQ(writesTo(0x805, mark).size(), 1u);
    EXPECT_EQ(writesTo(0x805, mark)[0].value, 1u);
    const auto entries = writesTo(0x803, mark);
    ASSERT_EQ(entries.size(), 492u);
    for (int i = 0; i < 492; ++i)
        ASSERT_EQ(entries[i].value, static_cast<std::uint32_t>(gen().GetTable()[i] & 0xFF)) << i;
    EXPECT_EQ(gen().GetTableLength(), 492);
}

TEST_F(GeneratorTest, LowFrequenciesSpreadTheTableOverSeveralBitPeriods)
{
    struct Case {
        double f;
        int divider;
        std::uint32_t reg806;
    };
    // 1999.99 / f is truncated and then 1 is added. 2000 Hz gives 1, which is written as 0; 1999
    // Hz gives 2; 20 Hz gives 99 + 1 = 100.
    for (const Case c : {Case{2000, 1, 0}, Case{1999, 2, 2}, Case{1000, 2, 2}, Case{20, 100, 100}}) {
        gen().SetAmplitudeValue(1);
        gen().SetOn(1);
        const std::size_t mark = board().events().size();
        gen().SetFrequency(c.f);
        EXPECT_EQ(gen().GetDivider(), c.divider) << c.f;
        const auto w = writesTo(0x806, mark);
        ASSERT_EQ(w.size(), 1u) << c.f;
        EXPECT_EQ(w[0].value, c.reg806) << c.f;
    }
}

TEST_F(GeneratorTest, EveryTableReturnsThePhaseToItsStart)
{
    // The frequencies run from the highest divider case to the top frequency, and the amplitudes
    // from none up to 100 UI.
    for (double f : {20.0, 211.0, 1234.5, 2000.0, 7777.0, 50000.0, 99999.0, 100000.0})
        for (double a : {0.0, 0.1, 0.5, 1.0, 3.3, 15.0, 100.0}) {
            const JitterTable t = BuildJitterTable(f, a);
            ASSERT_GE(t.length, 1);
            ASSERT_LE(t.length, 1024);
            const long long sum = std::accumulate(t.steps.begin(), t.steps.begin() + t.length, 0LL);
            // The correction pass must bring each table's steps back to 96 per entry, so the phase
            // ends where it began.
            EXPECT_EQ(sum, 96LL * t.length) << f << " Hz " << a << " UI";
        }
}

TEST_F(GeneratorTest, NoAmplitudeOrNoFrequencySwitchesTheOutputOff)
{
    gen().SetAmplitude(1);
    gen().SetFrequency(5000);
    std::size_t mark = board().events().size();
    // Exactly 0.00001 is not above the threshold, so the output turns off.
    gen().SetAmplitude(0.00001);
    EXPECT_EQ(gen().IsOn(), 0);
    auto w = writesTo(0x807, mark);
    ASSERT_EQ(w.size(), 1u);
    // Bit 1 of 0x807 is the output enable, and switching off writes no table.
    EXPECT_EQ(w[0].value & 0x02, 0u);
    EXPECT_TRUE(writesTo(0x803, mark).empty());

    gen().SetAmplitude(1);
    mark = board().events().size();
    gen().SetFrequency(0);
    w = writesTo(0x807, mark);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].value & 0x02, 0u);
    EXPECT_TRUE(writesTo(0x803, mark).empty());
    EXPECT_EQ(gen().GetFrequency(), 0.0);

    // The next Apply with settings that make a table turns the output on again.
    mark = board().events().size();
    // on_ is still 1 from SetAmplitude(1), so a positive frequency alone brings back the table and
    // the enable bit.
    gen().SetFrequency(3000);
    w = writesTo(0x807, mark);
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w[0].value & 0x02, 0x02u);
    EXPECT_FALSE(writesTo(0x803, mark).empty());
}

TEST_F(GeneratorTest, TheClampsLimitThePartnerByBand)
{
    enum Clamp { AmpA, AmpB, FreqA, FreqB };
    struct Case {
        Clamp clamp;
        double stored; // the partner before
        double deciding;
        int result;
        double after;
    };
    // The deciding value is cut toward zero to three decimals, and a band holds its upper edge but
    // not its lower one. The partner is lowered only when it is above the band's limit. 100000.5
    // Hz and 200.5 UI lie outside every band. FreqA at 0.6 UI meets only the 0-0.6 band, whose
    // limit of 100000 is not exceeded. FreqB at 20 UI allows 1000 Hz, which is above the stored
    // 500.
    const Case cases[] = {
        {AmpA, 12, 5000, 0, 10},
        {AmpB, 12, 5000, 0, 3},
        {AmpA, 200, 400, 0, 100},      // an upper edge belongs to its band
        {AmpA, 200, 400.0009, 0, 100}, // cut to three decimals first
        {AmpA, 200, 400.5, 0, 50},
        {AmpA, 200, 200, 1, 200}, // a lower edge does not
        {AmpA, 5, 100000, 0, 0.6},
        {AmpA, 5, 100000.5, 1, 5},
        {AmpA, 0.6, 100000, 1, 0.6}, // at the limit: left
        {AmpB, 200, 700, 0, 50},
        {AmpB, 200, 700.5, 0, 30},
        {AmpB, 5, 10000, 0, 1},
        {AmpB, 5, 10000.0004, 0, 1},
        {AmpB, 5, 10000.5, 0, 0.4},
        {FreqA, 100000, 0.6, 1, 100000},
        {FreqA, 100000, 0.6001, 1, 100000},
        {FreqA, 50000, 1, 0, 40000},
        {FreqA, 50000, 1.0005, 0, 40000},
        {FreqA, 50000, 1.5, 0, 20000},
        {FreqA, 50000, 200, 0, 200},
        {FreqA, 50000, 200.5, 1, 50000},
        {FreqB, 50000, 0.4, 1, 50000},
        {FreqB, 50000, 0.5, 0, 10000},
        {FreqB, 50000, 30, 0, 900},
        {FreqB, 50000, 30.5, 0, 700},
        {FreqB, 500, 20, 1, 500},
    };
    for (const Case& c : cases) {
        const bool amp = c.clamp == AmpA || c.clamp == AmpB;
        if (amp)
            gen().SetAmplitudeValue(c.stored);
        else
            gen().SetFrequencyValue(c.stored);
        int r = 0;
        switch (c.clamp) {
        case AmpA:
            r = gen().ClampAmplitudeMaskA(c.deciding);
            break;
        case AmpB:
            r = gen().ClampAmplitudeMaskB(c.deciding);
            break;
        case FreqA:
            r = gen().ClampFrequencyMaskA(c.deciding);
            break;
        case FreqB:
            r = gen().ClampFrequencyMaskB(c.deciding);
            break;
        }
        EXPECT_EQ(r, c.result) << c.clamp << " " << c.deciding;
        EXPECT_DOUBLE_EQ(amp ? gen().GetAmplitude() : gen().GetFrequency(), c.after)
            << c.clamp << " " << c.deciding;
    }
}

} // namespace
