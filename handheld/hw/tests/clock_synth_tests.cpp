// The clock synthesizer: the words the simulated synthesizer decodes from the
// pins, the select of each board variant, the timing of a word, the transmit
// clock it gives line A, and its traffic beside the serial device's on the
// shared clock and data pins.
#include "CAuxPortCtl.h"
#include "CBoardControl.h"
#include "CClockSynth.h"
#include "CE1Line.h"
#include "hw_fixture.h"

#include <vector>

using qv::DspCommand;
using qv::gpioPin;
using qv::SerialPair;
using qv::SynthWord;

namespace {

class ClockSynthTest : public HwTest {
  protected:
    std::vector<std::uint16_t> words()
    {
        std::vector<std::uint16_t> out;
        for (const SynthWord& w : board().eventsOf<SynthWord>())
            out.push_back(w.word);
        return out;
    }
    // Line A looped, transmitting, on the synthesizer's clock while 0x500 bit 7 is set.
    std::uint32_t lineACount()
    {
        CBoardControl& c = CBoardControl::GetInstance();
        c.SelectCounterInput(0);
        return c.ReadFrequencyCounter();
    }
};

const std::vector<SerialPair> kPresetPairs = {{0, 31, 0}, {2, 0, 0}, {4, 31, 0}, {6, 31, 0}, {8, 12, 0}};

std::vector<SerialPair> withoutTimes(std::vector<SerialPair> pairs)
{
    for (SerialPair& p : pairs)
        p.atMs = 0;
    return pairs;
}

} // namespace

TEST_F(ClockSynthTest, SetFrequencySendsTheFrequencyWordOfTheCorrectedClock)
{
    struct Case {
        std::int16_t offset;
        std::uint32_t hz; // the corrected clock, as line A's counter sees it
        std::uint32_t w;
        std::uint16_t low, high;
    };
    // w = 2f x 2^28 / 16,384,000 of the corrected f; the correction truncates
    // (2.048 Hz to 2 Hz for 1 ppm).
    const Case cases[] = {
        {0, 2048000, 67108864, 0x4000, 0x5000},   {50, 2048102, 67112206, 0x4D0E, 0x5000},
        {-50, 2047898, 67105521, 0x72F1, 0x4FFF}, {1, 2048002, 67108929, 0x4041, 0x5000},
        {-1, 2047998, 67108798, 0x7FBE, 0x4FFF},
    };
    for (const Case& c : cases) {
        start(0);
        CE1Line::GetLineA().SetReg120Bit0(1);
        CBoardControl::GetInstance().Set500Bit7(1);
        board().clearTrace();
        CClockSynth::GetInstance().SetFrequency(c.offset, 2048000);
        SCOPED_TRACE("offset " + std::to_string(c.offset));
        EXPECT_EQ(words(),
                  (std::vector<std::uint16_t>{0x2138, 0x2000, c.low, c.high, 0xC000, 0xE000, 0x2038}));
        EXPECT_EQ(board().synthFrequencyWord(), c.w);
        EXPECT_EQ(lineACount(), c.hz);
    }
}

TEST_F(ClockSynthTest, AWordTakesFiftyEightMillisecondsUnderTheVariantsSelect)
{
    struct Case {
        std::uint16_t variant;
        bool gpioSelect;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        start(c.variant);
        CClockSynth& synth = CClockSynth::GetInstance();
        synth.WriteWord(0x2038); // GPG2 is low from the set-up until a first word raises it
        board().clearTrace();
        const std::int64_t t0 = now();
        synth.SendReset();
        SCOPED_TRACE("variant " + std::to_string(c.variant) + "\n" + traceText().substr(0, 4000));
        EXPECT_GE(now() - t0, 58);
        EXPECT_LT(now() - t0, 70);
        EXPECT_EQ(words(), std::vector<std::uint16_t>{0x20F8});

        const auto select = qv::changesOf(board().events(), gpioPin('G', 2));
        const auto commands = board().eventsOf<DspCommand>();
        if (c.gpioSelect) {
            ASSERT_EQ(select.size(), 2u);
            EXPECT_FALSE(select[0].level);
            EXPECT_TRUE(select[1].level);
            EXPECT_TRUE(commands.empty());
        } else {
            // Framer A register 115 bit 0: AND 0xFE to select, OR 0x01 to deselect.
            EXPECT_TRUE(select.empty());
            ASSERT_EQ(commands.size(), 2u);
            EXPECT_EQ(commands[0].kind, 3);
            EXPECT_EQ(commands[0].device, 1);
            EXPECT_EQ(commands[0].words, std::vector<std::uint16_t>{0xFE73});
            EXPECT_EQ(commands[1].kind, 2);
            EXPECT_EQ(commands[1].device, 1);
            EXPECT_EQ(commands[1].words, std::vector<std::uint16_t>{0x0173});
        }
        // The bits go out in 1 ms phases: clock high, data, clock low; then 10 ms apart.
        const auto clock = qv::changesOf(board().events(), gpioPin('B', 7));
        ASSERT_GE(clock.size(), 32u);
        const qv::PinChange& lastFall = clock.back();
        EXPECT_FALSE(lastFall.level);
        if (c.gpioSelect)
            EXPECT_EQ(now() - lastFall.atMs, 11) << "1 ms after the last fall, then 10 ms";
        else
            EXPECT_GE(now() - lastFall.atMs, 11);

        // A whole programming: seven words, each with its own select.
        board().clearTrace();
        synth.SetFrequency(0, 2048000);
        EXPECT_EQ(words().size(), 7u);
        if (c.gpioSelect)
            EXPECT_EQ(qv::changesOf(board().events(), gpioPin('G', 2)).size(), 14u);
        else
            EXPECT_EQ(board().eventsOf<DspCommand>().size(), 14u);
    }
}

TEST_F(ClockSynthTest, LineATransmitsOnTheSynthesizerWhileTheDifferenceBitIsSet)
{
    CE1Line::GetLineA().SetReg120Bit0(1);
    CBoardControl& c = CBoardControl::GetInstance();
    CClockSynth& synth = CClockSynth::GetInstance();
    c.Set500Bit7(1);
    synth.SetFrequency(50, 2048000);
    EXPECT_EQ(lineACount(), 2048102u);
    // The offset switched off: the reset word and the bit cleared.
    synth.SendReset();
    c.Set500Bit7(0);
    EXPECT_EQ(lineACount(), 2048000u);
    // The synthesizer keeps its word; line A follows it again with the bit.
    c.Set500Bit7(1);
    EXPECT_EQ(lineACount(), 2048102u);
    // Line B's transmitter keeps the nominal clock.
    c.SelectCounterInput(1);
    CE1Line::GetLineB().SetReg120Bit0(1);
    EXPECT_EQ(c.ReadFrequencyCounter(), 2048000u);
}

TEST_F(ClockSynthTest, SynthesizerAndSerialDeviceTellTheirTrafficApart)
{
    // Both selects are low from the GPIO set-up until their first use, so
    // each device first sees the other's bits: neither may make words of them.
    for (const bool synthFirst : {true, false}) {
        for (const std::uint16_t variant : {0, 1}) {
            start(variant);
            CClockSynth& synth = CClockSynth::GetInstance();
            CAuxPortCtl& port = CAuxPortCtl::GetInstance();
            board().clearTrace();
            if (synthFirst)
                synth.SetFrequency(0, 2048000);
            port.LoadPresetA();
            synth.SetFrequency(50, 2048000);
            port.LoadPresetA();
            if (!synthFirst)
                synth.SetFrequency(-50, 2048000);
            SCOPED_TRACE(std::string(synthFirst ? "synthesizer first" : "serial device first") +
                         ", variant " + std::to_string(variant));
            std::vector<SerialPair> pairs = kPresetPairs;
            pairs.insert(pairs.end(), kPresetPairs.begin(), kPresetPairs.end());
            EXPECT_EQ(withoutTimes(board().eventsOf<SerialPair>()), pairs);
            EXPECT_EQ(words().size(), 14u);
            EXPECT_EQ(words().front(), 0x2138);
            EXPECT_EQ(board().synthFrequencyWord(), synthFirst ? 67112206u : 67105521u);
        }
    }
}
