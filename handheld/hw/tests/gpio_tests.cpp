/*
 * Tests the GPIO set-up and the pin-driven helpers on the simulated board. The first CGpioRegs
 * instance sets pin directions, a high PROGRAM level, and three bus-config words that depend on
 * the board variant. CGpioSerialWriter clocks a register and value pair out least significant bit
 * first while GPG5 holds select low. The DSP strobe pulses a variant-specific line low for one
 * millisecond. Board control drives GPG7 only on the variant where it is an output, and data
 * register writes follow the write, OR or AND mode.
 */
#include "CBoardControl.h"
#include "CGpioRegs.h"
#include "hw_fixture.h"

#include <string>

namespace {

using qv::BusBlock;
using qv::gpioPin;
using qv::Pin;
using GpioTest = HwTest;

// Offsets of the port A and port F data registers in the GPIO block.
constexpr std::uint32_t kPortAData = 0x04, kPortFData = 0x54;

struct PinSetUp {
    std::uint16_t variant;
    std::vector<const char*> outputs;
    std::vector<const char*> inputs; // not outputs
    std::uint32_t busControl, busWord08, busWord0C;
};

// Parses names such as "GPE5": the character at index 2 is the port letter, and the digits from
// index 3 are the pin number.
Pin pinOf(const char* name) // "GPE5"
{
    return gpioPin(name[2], std::stoi(name + 3));
}

TEST_F(GpioTest, TheFirstInstanceSetsThePinsAndBusWordsUpByBoardVariant)
{
    const PinSetUp cases[] = {
        {0,
         {"GPB5", "GPB7", "GPB8", "GPC6", "GPC7", "GPG5", "GPG7", "GPE5", "GPE9", "GPH5", "GPF1", "GPH4",
          "GPG2", "GPE8", "GPA13"},
         {"GPE6", "GPE7", "GPA0", "GPE11", "GPF4"},
         0xFFFFFFCF,
         0x000018C1,
         0x00000001},
        {1,
         {"GPB5", "GPB7", "GPB8", "GPC6", "GPC7", "GPG5", "GPE5", "GPE9", "GPH5", "GPF1", "GPE11", "GPF4"},
         {"GPG7", "GPH4", "GPA0", "GPA13", "GPE8", "GPG2"},
         0xFFFFFCFF,
         0x00000001,
         0x000018C1},
    };
    for (const PinSetUp& c : cases) {
        start(c.variant);
        // The bus words and PROGRAM are preset to values unlike the expected ones, so the checks
        // prove that the first instance writes them.
        board().busConfig().write32(0x00, 0xFFFFFFFF);
        board().busConfig().write32(0x08, 0x00000001);
        board().busConfig().write32(0x0C, 0x00000001);
        board().gpio().write32(0x44, 0); // PROGRAM starts low
        board().clearTrace();
        CGpioRegs::GetInstance();
        SCOPED_TRACE("variant " + std::to_string(c.variant) + "\n" + traceText());
        for (const char* name : c.outputs)
            EXPECT_TRUE(board().pinIsOutput(pinOf(name).port, pinOf(name).pin)) << name;
        for (const char* name : c.inputs)
            EXPECT_FALSE(board().pinIsOutput(pinOf(name).port, pinOf(name).pin)) << name;
        // PROGRAM is high before it becomes an output: its first level is high.
        const auto program = qv::changesOf(board().events(), gpioPin('E', 5));
        // PROGRAM changes exactly once, to high. Its level is set before its direction, so it
        // never drives low.
        ASSERT_EQ(program.size(), 1u);
        EXPECT_TRUE(program[0].level);
        EXPECT_TRUE(board().pinLevel(gpioPin('B', 5)));
        EXPECT_NE(board().stored(BusBlock::Gpio, kPortAData) & (1u << 13), 0u);
        if (c.variant == 0) {
            EXPECT_TRUE(board().pinLevel(gpioPin('A', 13))) << "the DSP interrupt line idles high";
        }
        // Variant 0 clears bits 4 and 5 of the all-ones control word (0xFFFFFFCF), and variant 1
        // clears bits 8 and 9 (0xFFFFFCFF). The 0x08 and 0x0C words swap between the variants.
        EXPECT_EQ(board().busConfig().read32(0x00), c.busControl);
        EXPECT_EQ(board().busConfig().read32(0x08), c.busWord08);
        EXPECT_EQ(board().busConfig().read32(0x0C), c.busWord0C);
    }
}

TEST_F(GpioTest, APairGoesOutLeastSignificantBitFirstUnderTheSelect)
{
    CGpioSerialWriter& writer = CGpioSerialWriter::GetInstance();
    board().clearTrace();
    writer.WritePair(6, 0x81);
    SCOPED_TRACE(traceText());
    // Replay the pin history: the data and select levels at every rising clock edge.
    std::vector<int> dataAtRisingClock;
    bool selectLowAtEveryEdge = true;
    bool data = false, select = false;
    // Holds the last level of data (GPB8) and select (GPG5), and samples both at each rising edge
    // of the GPB7 clock.
    for (const qv::PinChange& c : board().eventsOf<qv::PinChange>()) {
        if (c.pin == gpioPin('B', 8))
            data = c.level;
        if (c.pin == gpioPin('G', 5))
            select = c.level;
        if (c.pin == gpioPin('B', 7) && c.level) {
            dataAtRisingClock.push_back(data ? 1 : 0);
            selectLowAtEveryEdge = selectLowAtEveryEdge && !select;
        }
    }
    // Register 6 (0000 0110) goes out LSB first as 0,1,1,0,0,0,0,0. Value 0x81 (1000 0001) follows
    // as 1,0,0,0,0,0,0,1.
    EXPECT_EQ(dataAtRisingClock, (std::vector<int>{0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(selectLowAtEveryEdge);
    const auto select5 = qv::changesOf(board().events(), gpioPin('G', 5));
    ASSERT_FALSE(select5.empty());
    EXPECT_TRUE(select5.back().level) << "deselected after the pair";
    // The simulated device decodes one pair stamped with the current time, which shows it framed
    // all 16 bits correctly.
    EXPECT_EQ(board().eventsOf<qv::SerialPair>(), (std::vector<qv::SerialPair>{{6, 0x81, now()}}));

    // The five registers the G.703 port set-up writes.
    for (auto [reg, value] : {std::pair{0, 31}, {2, 0}, {4, 31}, {6, 31}, {8, 12}})
        writer.WritePair(static_cast<std::uint8_t>(reg), static_cast<std::uint8_t>(value));
    // The serial device keeps the last value written to each register.
    EXPECT_EQ(board().serialRegister(0), 31);
    EXPECT_EQ(board().serialRegister(6), 31);
    EXPECT_EQ(board().serialRegister(8), 12);
}

TEST_F(GpioTest, TheDspStrobeIsOneMillisecondLowOnTheVariantsLine)
{
    struct Case {
        std::uint16_t variant;
        Pin line;
        std::uint32_t untouchedData;
    };
    // Variant 0 strobes GPA13 and must leave port F's data alone, while variant 1 strobes GPF4 and
    // must leave port A's data alone.
    for (const Case c : {Case{0, gpioPin('A', 13), kPortFData}, Case{1, gpioPin('F', 4), kPortAData}}) {
        start(c.variant);
        CGpioRegs& gpio = CGpioRegs::GetInstance();
        // Sets GPF4 high with an OR write so the strobe line starts from its idle level on either
        // variant.
        gpio.WriteGpF(0x10, kWriteModeOr); // the other variant's line idles high
        board().clearTrace();
        const std::int64_t t0 = now();
        gpio.StrobeDspInterrupt();
        SCOPED_TRACE("variant " + std::to_string(c.variant) + "\n" + traceText());
        // The line falls at t0 and rises 1 ms later, with no other change.
        EXPECT_EQ(qv::changesOf(board().events(), c.line),
                  (std::vector<qv::PinChange>{{c.line, false, t0}, {c.line, true, t0 + 1}}));
        EXPECT_TRUE(board().writesTo(BusBlock::Gpio, c.untouchedData).empty());
        EXPECT_TRUE(board().pinLevel(c.line));
    }
}

TEST_F(GpioTest, BoardControlDrivesGpg7OnlyWhereItIsAnOutput)
{
    for (std::uint16_t variant : {0, 1}) {
        start(variant);
        CBoardControl& control = CBoardControl::GetInstance();
        CGpioRegs::GetInstance();
        board().clearTrace();
        control.SetGpioG7(1);
        control.SetGpioG7(0);
        const auto changes = qv::changesOf(board().events(), gpioPin('G', 7));
        if (variant == 0) {
            // On variant 0 both levels appear within the same millisecond.
            EXPECT_EQ(changes, (std::vector<qv::PinChange>{{gpioPin('G', 7), true, now()},
                                                           {gpioPin('G', 7), false, now()}}));
        } else {
            EXPECT_TRUE(changes.empty()) << traceText();
            EXPECT_TRUE(board().pinLevel(gpioPin('G', 7)))
                << "an input (FPGA DONE): the writes change nothing";
            // The port G read still shows bit 7 high, the level that the input pin holds.
            EXPECT_EQ(CGpioRegs::GetInstance().ReadGpG() & 0x80, 0x80u);
        }
    }
}

TEST_F(GpioTest, DataRegisterWriteModes)
{
    CGpioRegs& gpio = CGpioRegs::GetInstance();
    gpio.WriteGpD(0x0000F0F0, kWriteModeWrite);
    gpio.WriteGpD(0x0000000F, kWriteModeOr);
    gpio.WriteGpD(0xFFFF0F0F, 7); // any other mode ANDs
    // The OR gives 0xF0F0|0x000F = 0xF0FF. The third call ANDs 0xF0FF with 0xFFFF0F0F, which gives
    // 0x000F.
    EXPECT_EQ(board().writesTo(BusBlock::Gpio, 0x34), (std::vector<std::uint32_t>{0xF0F0, 0xF0FF, 0x000F}));
}

} // namespace
