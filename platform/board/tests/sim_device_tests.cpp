// The simulated board's devices seen from the bus, as the hardware classes
// reach them: pins, the serial device, the FPGA registers and the IIC LEDs.
#include "board.h"
#include "clock.h"
#include "sim_fpga.h"
#include "sim_iic_leds.h"
#include "simulated_board.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

using namespace qv;

namespace {

// Adding kData gives a port's data register, e.g. kPortE + kData = 0x44 = kGpioPortEData.
constexpr std::uint32_t kPortB = 0x10, kPortE = 0x40, kPortG = 0x60, kPortH = 0x70;
constexpr std::uint32_t kData = 4;

class SimDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override { setClock(&clock_); }
    void TearDown() override { setClock(nullptr); }
    // Renders the whole trace one entry per line, for failure messages.
    std::string traceText() const { return describe(board_.events()); }

    VirtualClock clock_;
    SimulatedBoard board_;
};

TEST_F(SimDeviceTest, OutputPinsFollowTheirLatchAndInputsTheSimulator)
{
    // Port E: pin 5 an output, pin 7 an input the variant-0 board drives.
    board_.gpio().write32(kPortE + kData, 0xFFFF);
    // Port E's control register is still 0, so the data write drives no pin and traces no
    // PinChange.
    EXPECT_TRUE(board_.eventsOf<PinChange>().empty()) << "no pin is an output yet";
    clock_.advance(std::chrono::milliseconds(3));
    // 1 << 10 sets control bits 10-11 to 01, so GPE5 becomes an output and, holding a 1 from
    // 0xFFFF, rises at 3 ms.
    board_.gpio().write32(kPortE, 1u << 10);
    EXPECT_EQ(board_.eventsOf<PinChange>(), (std::vector<PinChange>{{gpioPin('E', 5), true, 3}}));
    board_.gpio().write32(kPortE + kData, 0x20);
    // 0x20 leaves bits 6 and 7 clear, yet both read high because the variant-0 board drives them.
    EXPECT_EQ(board_.gpio().read32(kPortE + kData) & 0xE0, 0xE0u) << "GPE6 and GPE7 are driven high";
    board_.drivePin(gpioPin('E', 7), false);
    board_.gpio().write32(kPortE + kData, 0xFF);
    // After GPE7 is driven low, 0xFF reads back with bit 7 low, 0x60 under the mask 0xE0.
    EXPECT_EQ(board_.gpio().read32(kPortE + kData) & 0xE0, 0x60u);
    board_.gpio().write32(kPortE + kData, 0);
    // Writing 0 makes the output GPE5 fall, still at 3 ms because the clock has not moved.
    EXPECT_EQ(changesOf(board_.events(), gpioPin('E', 5)).back(), (PinChange{gpioPin('E', 5), false, 3}));
    // Driving GPE7 from outside adds no PinChange entry to the trace.
    EXPECT_TRUE(changesOf(board_.events(), gpioPin('E', 7)).empty()) << traceText();

    // The other variant drives GPG7 and GPH4 instead: writes to them change nothing.
    board_.setVariant(1);
    // Variant 1 drives GPG7 and GPH4 high, so 0x80 and 0x10 read back though 0 was written.
    board_.gpio().write32(kPortG + kData, 0);
    board_.gpio().write32(kPortH + kData, 0);
    EXPECT_EQ(board_.gpio().read32(kPortG + kData), 0x80u);
    EXPECT_EQ(board_.gpio().read32(kPortH + kData), 0x10u);
    board_.gpio().write32(kPortE + kData, 0x80);
    // GPE7 is not driven on variant 1, so the written bit 7 reads back.
    EXPECT_EQ(board_.gpio().read32(kPortE + kData) & 0x80, 0x80u) << "GPE7 is free on variant 1";
}

TEST_F(SimDeviceTest, TheSerialDeviceTakesSixteenBitsLeastSignificantFirstWhileSelected)
{
    // Control bits 14-15 and 16-17 set to 01 make GPB7, which clockIn pulses, and GPB8, which
    // carries the data, outputs.
    board_.gpio().write32(kPortB, 1u << 14 | 1u << 16); // GPB7, GPB8 outputs
    // The data bit is set high before GPG5 becomes an output, so the select line does not go low
    // during setup.
    board_.gpio().write32(kPortG + kData, 1u << 5);
    board_.gpio().write32(kPortG, 1u << 10); // GPG5 output, high
    auto clockIn = [&](std::uint32_t bits, int count) {
        for (int i = 0; i < count; ++i) {
            // Each bit is put on GPB8, then GPB7 pulses high and low; the bits go out least
            // significant first.
            const std::uint32_t data = (bits >> i & 1u) << 8;
            board_.gpio().write32(kPortB + kData, data);
            board_.gpio().write32(kPortB + kData, data | 0x80);
            board_.gpio().write32(kPortB + kData, data);
        }
    };
    // GPG5 is high, so the device is not selected and ignores all 16 bits.
    clockIn(0x1234, 16); // not selected: ignored
    board_.gpio().write32(kPortG + kData, 0);
    // The low byte 0x06 is the register and the high byte 0x81 the value, as SerialPair{6, 0x81}
    // shows.
    clockIn(0x8106, 16); // register 6, value 0x81
    clockIn(0x1F04, 16); // a second pair in the same select
    // Only 5 of 16 bits arrive before GPG5 goes high, so no third pair is recorded.
    clockIn(0x0F, 5);    // dropped by the deselect
    board_.gpio().write32(kPortG + kData, 1u << 5);
    EXPECT_EQ(board_.eventsOf<SerialPair>(), (std::vector<SerialPair>{{6, 0x81, 0}, {4, 0x1F, 0}}))
        << traceText();
    EXPECT_EQ(board_.serialRegister(6), 0x81);
    EXPECT_EQ(board_.serialRegister(4), 0x1F);
    // Register 0x34 is the low byte of 0x1234; it stays 0 because nothing was taken while
    // deselected.
    EXPECT_EQ(board_.serialRegister(0x34), 0);
}

TEST_F(SimDeviceTest, FpgaRegistersKeepWritesOverTheirPowerUpContentAndReadTheirInputs)
{
    board_.setFpgaPowerUp(0x906, 0xFF);
    // 0x904 and 0x905 are inputs: what is set here reads back over any program write.
    board_.setFpgaInput(0x904, 0x5A);
    board_.setFpgaInput(0x905, 0x03);
    EXPECT_EQ(board_.page().read8(0x906), 0xFF);
    board_.page().write8(0x906, 0x14);
    board_.page().write8(0x904, 0x00);
    // The program's write replaces the power-up value 0xFF.
    EXPECT_EQ(board_.page().read8(0x906), 0x14);
    EXPECT_EQ(board_.page().read8(0x904), 0x5A);
    EXPECT_EQ(board_.page().read8(0x905), 0x03);
    // Only the program's write is traced, not the power-up value.
    EXPECT_EQ(board_.writesTo(BusBlock::Page, 0x906), std::vector<std::uint32_t>{0x14});
}

TEST_F(SimDeviceTest, TheFrequencyCounterShiftsTheSelectedCountOutMostSignificantFirst)
{
    struct Case {
        std::uint16_t variant;
        Pin pin;
    };
    // The counter's data pin is GPE7 on variant 0 and GPH4 on variant 1.
    for (const Case c : {Case{0, gpioPin('E', 7)}, Case{1, gpioPin('H', 4)}}) {
        SimulatedBoard board;
        board.setVariant(c.variant);
        // 0xA5F00F fits in 24 bits; 2048000 is 0x1F4000.
        board.setFrequencyCount(0, 0xA5F00F);
        board.setFrequencyCount(1, 2048000);
        for (std::uint32_t expected : {0xA5F00Fu, 0xA5F00Fu, 2048000u}) {
            // Writing 0x40 sets 0x500 bit 6, selecting input 1 before the third readout.
            if (expected == 2048000u)
                board.page().write8(0x500, 0x40);
            std::uint32_t count = 0;
            for (int bit = 23; bit >= 0; --bit) {
                // Each read of 0xB00 puts the next bit on the data pin, most significant first.
                board.page().read8(0xB00);
                count |= static_cast<std::uint32_t>(board.pinLevel(c.pin)) << bit;
            }
            EXPECT_EQ(count, expected) << "variant " << c.variant;
        }
        // Three readouts of 24 reads each make 72; the second readout starts again at bit 23 with
        // the same count.
        EXPECT_EQ(board.readCount(BusBlock::Page, 0xB00), 72u);
    }
}

class IicLedTest : public SimDeviceTest {
  protected:
    // One byte out and its acknowledge, as the LED driver does it.
    bool waitAck()
    {
        // Gives up after 4096 polls, so a byte that is never acknowledged cannot hang the test.
        for (int i = 0; i < 4096; ++i)
            if (board_.iic().read32(sim::kIicControl) & sim::kIicPending)
                return true;
        return false;
    }
    bool message(std::uint8_t address, std::initializer_list<std::uint8_t> bytes)
    {
        RegisterBus& iic = board_.iic();
        iic.write32(sim::kIicOwnAddress, 0x10);
        iic.write32(sim::kIicControl, 0xAF);
        iic.write32(sim::kIicStatus, 0xD0);
        iic.write32(sim::kIicData, address);
        // The address is loaded before this status write, and the test then waits for its
        // acknowledge like any data byte.
        iic.write32(sim::kIicStatus, 0xF0);
        bool ok = waitAck();
        // Sending stops at the first byte not acknowledged; the closing writes run either way.
        for (std::uint8_t b : bytes) {
            if (!ok)
                break;
            iic.write32(sim::kIicData, b);
            iic.write32(sim::kIicControl, 0xAF);
            ok = waitAck();
        }
        iic.write32(sim::kIicStatus, 0xD0);
        iic.write32(sim::kIicControl, 0xAF);
        return ok;
    }
};

TEST_F(IicLedTest, TheLedChipTakesItsCommandsAndAcknowledgesEachByte)
{
    EXPECT_TRUE(message(0x70, {0x07, 0x01, 0xB3}));
    EXPECT_TRUE(message(0x70, {0x07, 0x01, 0xBA}));
    // 0xB3 lit LED 2 and 0xBA lit LED 0; LED 2 stays on across messages.
    EXPECT_TRUE(board_.ledOn(2));
    EXPECT_TRUE(board_.ledOn(0));
    EXPECT_TRUE(message(0x70, {0x07, 0x01, 0x3A}));
    // A second byte of 0x02 changes no LED, though the chip still acknowledges it.
    EXPECT_TRUE(message(0x70, {0x07, 0x02, 0xAB})); // not a LED command
    EXPECT_FALSE(board_.ledOn(0));
    EXPECT_FALSE(board_.ledOn(4));
    EXPECT_TRUE(board_.ledOn(2));
    const auto messages = board_.eventsOf<IicMessage>();
    // Each message is traced once whatever its content, so there are four entries.
    ASSERT_EQ(messages.size(), 4u) << traceText();
    EXPECT_EQ(messages[0].address, 0x70);
    EXPECT_EQ(messages[0].data(), (std::vector<std::uint8_t>{0x07, 0x01, 0xB3}));
    EXPECT_TRUE(messages[0].acknowledged);
}

TEST_F(IicLedTest, WithoutAcknowledgeNoByteEndsAndNoLedChanges)
{
    // Address 0x72 gets no acknowledge, so message fails at the address byte.
    EXPECT_FALSE(message(0x72, {0x07, 0x01, 0xB3})) << "nothing answers another address";
    board_.setLedNoAcknowledge(true);
    EXPECT_FALSE(message(0x70, {0x07, 0x01, 0xB3}));
    EXPECT_FALSE(board_.ledOn(2));
    // Both failed messages poll 4096 times at the address byte and send no data: 2 x 4096 reads.
    EXPECT_EQ(board_.readCount(BusBlock::Iic, sim::kIicControl), 2u * 4096u);
    const auto messages = board_.eventsOf<IicMessage>();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_FALSE(messages[1].acknowledged);
    // count 0: no data byte followed the unacknowledged address.
    EXPECT_EQ(messages[1].count, 0);
    board_.setLedNoAcknowledge(false);
    EXPECT_TRUE(message(0x70, {0x07, 0x01, 0xB3}));
    // Clearing the fault lets the same message through at once.
    EXPECT_TRUE(board_.ledOn(2));
}

TEST_F(SimDeviceTest, TheTraceTellsEachEntryInOneLine)
{
    clock_.advance(std::chrono::milliseconds(12));
    board_.gpio().write32(kPortE + kData, 0x20);
    board_.gpio().write32(kPortE, 1u << 10);
    // Both writes and the pin change they cause are stamped 12 ms, in the order they happened.
    EXPECT_EQ(describe(board_.events()), "  gpio 0x044 <- 0x00000020 at 12 ms\n"
                                         "  gpio 0x040 <- 0x00000400 at 12 ms\n"
                                         "  pin GPE5 = 1 at 12 ms\n");
    IicMessage m;
    m.address = 0x70;
    m.bytes = {0x07, 0x01, 0xB3};
    m.count = 3;
    m.acknowledged = true;
    m.atMs = 5;
    std::ostringstream out;
    // A single entry prints on its own, without describe's indentation and newline.
    out << TraceEntry{m} << " / " << TraceEntry{SerialPair{6, 0x81, 7}};
    EXPECT_EQ(out.str(), "iic 0x70: 07 01 B3 at 5 ms / serial device register 6 <- 0x81 at 7 ms");
}

TEST(RegisterBusModify, ReadModifyWritesFromTwoThreadsLoseNoBit)
{
    SimulatedBoard board;
    RegisterBus& bus = board.busConfig();
    // Each thread sets, clears and sets again its own 16 bits of register 0x08; the two halves
    // never overlap.
    auto setHalf = [&bus](int first) {
        for (int round = 0; round < 200; ++round)
            for (int bit = first; bit < first + 16; ++bit) {
                bus.setBits(0x08, 1u << bit);
                bus.clearBits(0x08, 1u << bit);
                bus.setBits(0x08, 1u << bit);
            }
    };
    std::thread other(setHalf, 16);
    setHalf(0);
    other.join();
    // All 32 bits set shows that no thread's read-modify-write overwrote a bit the other had set
    // in between.
    EXPECT_EQ(bus.read32(0x08), 0xFFFFFFFFu);
}

} // namespace
