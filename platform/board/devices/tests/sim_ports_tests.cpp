// The simulated clock synthesizer, G.703 port and datacom leads seen from the
// bus: the synthesizer's words on the pins it shares with the serial device,
// the status bits the ports lay over the FPGA's inputs, and the counter on
// the G.703 port's clock.
#include "board.h"
#include "clock.h"
#include "sim_routing.h"
#include "simulated_board.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qv;

namespace {

constexpr std::uint32_t kGpioPortB = 0x10, kGpioPortG = 0x60, kGpioData = 4;
constexpr std::uint32_t kClockPin = 1u << 7, kDataPin = 1u << 8;
constexpr std::uint32_t kSynthSelect = 1u << 2, kSerialSelect = 1u << 5;

class SimPortsTest : public ::testing::Test {
  protected:
    void SetUp() override { setClock(&clock_); }
    void TearDown() override { setClock(nullptr); }
    std::string traceText() const { return describe(board_.events()); }

    // GPB7, GPB8, GPG2 and GPG5 outputs, both selects low as the program's set-up leaves them.
    void setUpPins()
    {
        board_.gpio().write32(kGpioPortB, 1u << 14 | 1u << 16);
        board_.gpio().write32(kGpioPortG, 1u << 4 | 1u << 10);
    }
    void selects(std::uint32_t high) { board_.gpio().write32(kGpioPortG + kGpioData, high); }
    // Bits as the synthesizer's writer sends them: clock high, data, clock low.
    void synthBits(std::uint32_t bits, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            const std::uint32_t data = (bits >> i & 1u) ? kDataPin : 0;
            board_.gpio().write32(kGpioPortB + kGpioData,
                                  (board_.gpio().read32(kGpioPortB + kGpioData) & kDataPin) | kClockPin);
            board_.gpio().write32(kGpioPortB + kGpioData, data | kClockPin);
            board_.gpio().write32(kGpioPortB + kGpioData, data);
        }
    }
    // Bits as the serial device's writer sends them: data, clock high, clock low; least significant first.
    void serialBits(std::uint32_t bits, int count)
    {
        for (int i = 0; i < count; ++i) {
            const std::uint32_t data = (bits >> i & 1u) ? kDataPin : 0;
            board_.gpio().write32(kGpioPortB + kGpioData, data);
            board_.gpio().write32(kGpioPortB + kGpioData, data | kClockPin);
            board_.gpio().write32(kGpioPortB + kGpioData, data);
        }
    }
    std::vector<std::uint16_t> synthWords() const
    {
        std::vector<std::uint16_t> out;
        for (const SynthWord& w : board_.eventsOf<SynthWord>())
            out.push_back(w.word);
        return out;
    }
    std::uint32_t count()
    {
        std::uint32_t value = 0;
        for (int bit = 23; bit >= 0; --bit) {
            board_.page().read8(0xB00);
            value |= static_cast<std::uint32_t>(board_.pinLevel(gpioPin('E', 7))) << bit;
        }
        return value;
    }

    VirtualClock clock_;
    SimulatedBoard board_;
};

} // namespace

TEST_F(SimPortsTest, TheSynthesizerTakesWordsMostSignificantFirstOnFallingClockEdges)
{
    setUpPins();
    selects(kSynthSelect | kSerialSelect);
    selects(kSerialSelect);
    synthBits(0x2138, 16);
    synthBits(0x4D0E, 16); // a second word in the same select
    synthBits(0x5000, 16);
    synthBits(0x3, 5); // dropped by the deselect
    selects(kSynthSelect | kSerialSelect);
    synthBits(0xC000, 16); // not selected
    EXPECT_EQ(synthWords(), (std::vector<std::uint16_t>{0x2138, 0x4D0E, 0x5000})) << traceText();
    EXPECT_EQ(board_.synthFrequencyWord(), 67112206u) << "0x5000's 14 bits over 0x4D0E's";
    EXPECT_TRUE(board_.eventsOf<SerialPair>().empty());

    // A control word starts the frequency word over at its low half.
    selects(kSerialSelect);
    synthBits(0x4001, 16);
    synthBits(0x2000, 16);
    synthBits(0x4002, 16);
    synthBits(0x4FFF, 16);
    selects(kSynthSelect | kSerialSelect);
    EXPECT_EQ(board_.synthFrequencyWord(), 0x0FFFu << 14 | 2u);
    EXPECT_EQ(board_.eventsOf<SynthWord>().back(), (SynthWord{0x4FFF, 0x0FFFu << 14 | 2u, 0}));
}

TEST_F(SimPortsTest, SelectsLowFromTheStartTakeOnlyTheirLastSixteenBits)
{
    // Neither device saw its select fall: each hears the other's bits, and
    // only its own deselect makes a word of the last sixteen.
    setUpPins();
    serialBits(0x1F04, 16);
    synthBits(0x2138, 16);
    selects(kSerialSelect); // the synthesizer's deselect is still to come: GPG5 rises
    EXPECT_EQ(board_.eventsOf<SerialPair>().size(), 1u) << traceText();
    synthBits(0x2000, 16);
    selects(kSerialSelect | kSynthSelect);
    EXPECT_EQ(synthWords(), std::vector<std::uint16_t>{0x2000}) << traceText();

    // Fewer than sixteen bits make nothing.
    SimulatedBoard fresh;
    fresh.gpio().write32(kGpioPortB, 1u << 14 | 1u << 16);
    fresh.gpio().write32(kGpioPortG, 1u << 4 | 1u << 10);
    fresh.gpio().write32(kGpioPortB + kGpioData, kClockPin);
    fresh.gpio().write32(kGpioPortB + kGpioData, 0);
    fresh.gpio().write32(kGpioPortG + kGpioData, kSynthSelect | kSerialSelect);
    EXPECT_TRUE(fresh.eventsOf<SynthWord>().empty());
    EXPECT_TRUE(fresh.eventsOf<SerialPair>().empty());
}

TEST_F(SimPortsTest, OnTheOtherVariantGpg2SelectsNothing)
{
    board_.setVariant(1);
    setUpPins();
    selects(kSynthSelect | kSerialSelect);
    selects(kSerialSelect);
    synthBits(0x20F8, 16);
    selects(kSynthSelect | kSerialSelect);
    EXPECT_TRUE(board_.eventsOf<SynthWord>().empty()) << traceText();
}

TEST_F(SimPortsTest, ThePortsLayTheirBitsOverTheRawStatusInputsOnceSet)
{
    board_.setFpgaInput(0x904, 0xFF);
    board_.setFpgaInput(0x905, 0xF8);
    EXPECT_EQ(board_.page().read8(0x904), 0xFF);
    EXPECT_EQ(board_.page().read8(0x905), 0xF8);

    struct Case {
        sim::G703Port port;
        std::uint8_t reg902;
        std::uint8_t bits2And3; // of 0x904
    };
    // Bit 3 signal present; bit 2 octet timing lost, only while 0x902 bit 5 is low.
    const Case cases[] = {
        {{.signal = true, .octetTiming = true}, 0x00, 0x08},   {{.signal = true, .octetTiming = false}, 0x00, 0x0C}, {{.signal = true, .octetTiming = false}, 0x20, 0x08},
        {{.signal = false, .octetTiming = false}, 0x00, 0x04}, {{.signal = false, .octetTiming = true}, 0x20, 0x00}, {{.signal = false, .octetTiming = true}, 0x00, 0x04},
    };
    for (const Case& c : cases) {
        board_.setG703Port(c.port);
        board_.page().write8(0x902, c.reg902);
        EXPECT_EQ(board_.page().read8(0x904), 0xF3 | c.bits2And3)
            << "signal " << c.port.signal << " octet timing " << c.port.octetTiming << " 0x902 "
            << int(c.reg902);
    }

    // The datacom inputs: activities active low on bits 4-6, the peer's leads on 0x905 bits 0-2.
    board_.setG703Port({.signal = true, .octetTiming = true});
    board_.setDatacomLeads({true, false, true, 0b101});
    EXPECT_EQ(board_.page().read8(0x904), 0xAB);
    EXPECT_EQ(board_.page().read8(0x905), 0xFD);
    board_.setDatacomLeads({false, true, false, 0b010});
    EXPECT_EQ(board_.page().read8(0x904), 0xDB);
    EXPECT_EQ(board_.page().read8(0x905), 0xFA);

    // The instrument's leads, active low on 0x902 bits 2-4, as the peer receives them.
    board_.page().write8(0x902, 0xF3);
    EXPECT_EQ(board_.datacomPeerInputs(), 0b011);
    board_.page().write8(0x902, 0x0C);
    EXPECT_EQ(board_.datacomPeerInputs(), 0b100);
}

TEST_F(SimPortsTest, AFreshG703PortHearsItsOwnSignalWithOctetTimingUntilTheRawByteIsGiven)
{
    board_.page().write8(0x900, 0x01);
    // Octet timing on (0x902 bit 5 low) and off: the signal is there and
    // carries octet timing either way.
    board_.page().write8(0x902, 0x00);
    EXPECT_EQ(board_.page().read8(0x904), 0x08);
    board_.page().write8(0x902, 0x20);
    EXPECT_EQ(board_.page().read8(0x904), 0x08);
    EXPECT_EQ(count(), 64000u);

    board_.setFpgaInput(0x904, 0x04);
    EXPECT_EQ(board_.page().read8(0x904), 0x04) << "the raw byte alone";
    sim::G703Port noOctets;
    noOctets.octetTiming = false;
    board_.setG703Port(noOctets);
    board_.page().write8(0x902, 0x00);
    EXPECT_EQ(board_.page().read8(0x904), 0x0C) << "a port knob takes the bits back";
}

TEST_F(SimPortsTest, UnderRoutingOneTheCounterCountsTheG703Clock)
{
    board_.page().write8(0x900, 0x01);
    EXPECT_EQ(count(), 64000u);
    board_.setG703Port({.signal = false, .octetTiming = false});
    EXPECT_EQ(count(), 0u) << "no signal, no clock";
    board_.setFrequencyCount(0, 1544000);
    EXPECT_EQ(count(), 1544000u) << "a count set from outside wins";
}

TEST(SimRouting, TheRoutingNamesTheReceiverInTest)
{
    using sim::Receiver;
    struct Case {
        std::uint8_t reg900, reg903;
        Receiver receiver;
    };
    const Case cases[] = {
        {0x00, 0xE5, Receiver::E1},      {0x01, 0xE5, Receiver::G703},    {0x72, 0x00, Receiver::Datacom},
        {0x83, 0xE5, Receiver::Datacom}, {0x04, 0xE5, Receiver::Datacom}, {0x05, 0xE5, Receiver::E1},
        {0x06, 0xE5, Receiver::G703},    {0x07, 0xE5, Receiver::E1},      {0x0E, 0xED, Receiver::E1},
        {0x0F, 0xF5, Receiver::G703},    {0x0F, 0xFF, Receiver::G703},    {0x0F, 0xE7, Receiver::Datacom},
        {0x0F, 0xE5, Receiver::Datacom}, {0x09, 0xFF, Receiver::E1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sim::routedReceiver(c.reg900, c.reg903), c.receiver)
            << "0x900 " << int(c.reg900) << " 0x903 " << int(c.reg903);
}

TEST_F(SimPortsTest, TheCounterFollowsTheRoutingToTheG703Port)
{
    for (const std::uint8_t routing : {0x06, 0x0F}) {
        board_.page().write8(0x900, routing);
        board_.page().write8(0x903, 0xF5);
        board_.setG703Port({});
        EXPECT_EQ(count(), 64000u) << int(routing);
        board_.setG703Port({.signal = false, .octetTiming = false});
        EXPECT_EQ(count(), 0u) << int(routing);
    }
}

TEST_F(SimPortsTest, TheDatacomLineDrivesTheInputsOnceItIsSet)
{
    // Synchronous datacom routing, the instrument as the DTE on its own clock.
    board_.page().write8(0x900, 0x03);
    board_.page().write8(0x903, 0x04);
    board_.page().write8(0x901, 0x10);
    board_.page().write8(0x902, 0x1C); // its leads off
    board_.setFpgaInput(0x904, 0xFF);
    board_.setFpgaInput(0x905, 0x00);
    EXPECT_EQ(board_.page().read8(0x904), 0xFF) << "the raw inputs until a line is set";

    sim::DatacomMedium peer;
    peer.kind = sim::DatacomMedium::Kind::Peer;
    peer.peerClockHz = 128000;
    peer.peerLeads = 0b011;
    board_.setDatacomMedium(peer);
    EXPECT_EQ(board_.page().read8(0x904), 0x8F);
    EXPECT_EQ(board_.page().read8(0x905), 0x03);
    EXPECT_EQ(count(), 128000u) << "input 0 counts the receive clock";
    peer.peerClockHz = 0;
    board_.setDatacomMedium(peer);
    EXPECT_EQ(board_.page().read8(0x904), 0xFF);
    EXPECT_EQ(count(), 0u);

    // The leads knob given later stands in for the line, and the line again after it.
    board_.setDatacomLeads({true, true, false, 0b100});
    EXPECT_EQ(board_.page().read8(0x904), 0xCF);
    EXPECT_EQ(board_.page().read8(0x905), 0x04);
    // Looped back: the instrument's own clock is not programmed, so no clock;
    // RTS comes back as CTS, DTR as DSR and DCD.
    board_.page().write8(0x902, 0x14); // DTR on
    board_.setDatacomMedium({});
    EXPECT_EQ(board_.page().read8(0x904), 0xFF);
    EXPECT_EQ(board_.page().read8(0x905), 0x06);
}
