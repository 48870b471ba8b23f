// The simulated DSP behind its host port and the FPGA's configuration pins,
// driven through the bus as the handheld's classes drive them.
#include "clock.h"
#include "sim_dsp.h"
#include "sim_firmware.h"
#include "simulated_board.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using namespace qv;

namespace {

// Offsets of GPIO ports A, E and F in the GPIO block. Offset 0 of each port is the configuration
// word these tests write, and kData is the data word.
constexpr std::uint32_t kPortA = 0x00, kPortE = 0x40, kPortF = 0x50;
constexpr std::uint32_t kData = 4;

// Every test runs on a virtual clock installed before it and removed after it, so time moves only
// when a test advances it.
class SimDspTest : public ::testing::Test {
  protected:
    void SetUp() override { setClock(&clock_); }
    void TearDown() override { setClock(nullptr); }
    std::string traceText() const { return describe(board_.events()); }

    // Host-port words are byte pairs, with the high byte at the offset and the low byte at the
    // next one. A low byte written without its high byte is a protocol error.
    void word(std::uint32_t offset, std::uint16_t value)
    {
        board_.page().write8(offset, static_cast<std::uint8_t>(value >> 8));
        board_.page().write8(offset + 1, static_cast<std::uint8_t>(value));
    }
    // Reads keep the same high-then-low order; reading a low byte alone is also a protocol error.
    std::uint16_t readWord(std::uint32_t offset)
    {
        const std::uint8_t high = board_.page().read8(offset);
        return static_cast<std::uint16_t>(high << 8 | board_.page().read8(offset + 1));
    }
    // 0xC04 sets the address counter. 0xC02 writes at the next address (the counter is incremented
    // first), and 0xC06 writes at the counter itself. 0xC0A reads and then moves on, while 0xC0E
    // reads without moving.
    void setAddress(std::uint16_t a) { word(0xC04, a); }
    void writeAt(std::uint16_t a, std::uint16_t v)
    {
        setAddress(a);
        word(0xC06, v);
    }
    std::uint16_t readAt(std::uint16_t a)
    {
        setAddress(a);
        return readWord(0xC0E);
    }
    // The DSP interrupt line of board variant 0 (GPA13) as an output, idle high.
    void interruptLineUp()
    {
        // The data bit goes high before the pin becomes an output. The line therefore comes up
        // high, with no low-then-high swing of the kind strobe() uses to run a command.
        board_.gpio().write32(kPortA + kData, 1u << 13);
        board_.gpio().write32(kPortA, 0);
    }
    void strobe()
    {
        // This low-then-high pulse makes the DSP take the mailbox record; commands are recorded
        // only after it.
        board_.gpio().write32(kPortA + kData, 0);
        board_.gpio().write32(kPortA + kData, 1u << 13);
    }
    // Kind, then the payload with auto-increment from 0x3A03.
    void post(std::uint16_t kind, std::vector<std::uint16_t> payload)
    {
        // The kind goes to 0x3A02, and resetting the counter to 0x3A02 makes the first
        // incrementing write land on 0x3A03. For register records the first payload word is count
        // << 8 | device, followed by value << 8 | register for each record.
        writeAt(0x3A02, kind);
        setAddress(0x3A02);
        for (std::uint16_t w : payload)
            word(0xC02, w);
    }

    VirtualClock clock_;
    SimulatedBoard board_;
};

TEST_F(SimDspTest, WordsGoHighByteFirstAndTheAddressCounterIncrementsAsTheHandheldRelies)
{
    EXPECT_EQ(readAt(0x3A01), 0u) << "the mailbox is idle from power-up";
    // A block write to 0x1000 starts with the address at 0x0FFF.
    setAddress(0x0FFF);
    for (std::uint16_t w : {0x1234, 0xABCD, 0x00FF})
        word(0xC02, w);
    // 0x0FFF stays 0 because the first incrementing write stores at 0x1000.
    EXPECT_EQ(board_.dspWord(0x0FFF), 0u);
    EXPECT_EQ(board_.dspWord(0x1000), 0x1234u);
    EXPECT_EQ(board_.dspWord(0x1001), 0xABCDu);
    EXPECT_EQ(board_.dspWord(0x1002), 0x00FFu);
    // A block read from 0x1000 starts with the address at 0x1000.
    setAddress(0x1000);
    EXPECT_EQ(readWord(0xC0A), 0x1234u);
    EXPECT_EQ(readWord(0xC0A), 0xABCDu);
    EXPECT_EQ(readWord(0xC0E), 0x00FFu) << "a read without increment stays put";
    EXPECT_EQ(readWord(0xC0E), 0x00FFu);
    // writeAt goes through 0xC06, which stores at 0x2000 itself and leaves 0x2001 alone.
    writeAt(0x2000, 0xBEEF);
    EXPECT_EQ(board_.dspWord(0x2000), 0xBEEFu);
    EXPECT_EQ(board_.dspWord(0x2001), 0u);
    EXPECT_TRUE(board_.eventsOf<DspProtocolError>().empty()) << traceText();
}

TEST_F(SimDspTest, ALowByteWithoutItsHighByteIsAProtocolErrorAndStoresNothing)
{
    setAddress(0x0100);
    // A low byte written and a low byte read, each without a high byte before it, give two errors
    // reported at their own offsets, and 0x0100 is left untouched.
    board_.page().write8(0xC07, 0x55);
    board_.page().read8(0xC0F);
    EXPECT_EQ(board_.dspWord(0x0100), 0u);
    const auto errors = board_.eventsOf<DspProtocolError>();
    ASSERT_EQ(errors.size(), 2u) << traceText();
    EXPECT_EQ(errors[0].fault, DspFault::LowByteAlone);
    EXPECT_EQ(errors[0].offset, 0xC07u);
    EXPECT_EQ(errors[1].offset, 0xC0Fu);
}

TEST_F(SimDspTest, TheMailboxAppliesWriteOrAndRecordsAndAnswersReadsFrom3C00)
{
    interruptLineUp();
    // Register 51 starts at 0xF0: OR 0x08 makes it 0xF8, and AND 0x7F then makes 0x78, the value
    // checked below.
    board_.setDspRegister(1, 51, 0xF0);
    board_.setDspRegister(2, 22, 0x5A);
    board_.setDspRegister(2, 24, 0xC3);
    post(0, {0x0201, 0x8302, 0x1174}); // device 1: reg 2 = 0x83, reg 116 = 0x11
    strobe();
    post(2, {0x0101, 0x0833}); // device 1: reg 51 |= 0x08
    strobe();
    post(3, {0x0101, 0x7F33}); // reg 51 &= 0x7F
    strobe();
    // A read names each register in the low byte of its word. The answers land from 0x3C00, one
    // word each, with the value in the low byte.
    post(1, {0x0202, 0x0016, 0x0018}); // device 2: read 22, 24
    strobe();
    EXPECT_EQ(board_.dspRegister(1, 2), 0x83);
    EXPECT_EQ(board_.dspRegister(1, 116), 0x11);
    EXPECT_EQ(board_.dspRegister(1, 51), 0x78);
    EXPECT_EQ(board_.dspWord(0x3C00), 0x005Au);
    EXPECT_EQ(board_.dspWord(0x3C01), 0x00C3u);
    const auto commands = board_.eventsOf<DspCommand>();
    ASSERT_EQ(commands.size(), 4u) << traceText();
    // A command records its kind, its device, the payload words after the header and, for reads,
    // the answers.
    EXPECT_EQ(commands[0], (DspCommand{0, 1, {0x8302, 0x1174}, {}, 0}));
    EXPECT_EQ(commands[3], (DspCommand{1, 2, {0x0016, 0x0018}, {0x5A, 0xC3}, 0}));
    // Kinds 4-11 are recorded; 4 with its parameter word.
    writeAt(0x3AFF, 3);
    post(4, {});
    strobe();
    post(9, {});
    strobe();
    const auto more = board_.eventsOf<DspCommand>();
    ASSERT_EQ(more.size(), 6u);
    EXPECT_EQ(more[4], (DspCommand{4, 0, {3}, {}, 0}));
    EXPECT_EQ(more[5], (DspCommand{9, 0, {}, {}, 0}));
    EXPECT_TRUE(board_.eventsOf<DspProtocolError>().empty()) << traceText();
}

class SimLineTest : public SimDspTest {
  protected:
    void SetUp() override
    {
        SimDspTest::SetUp();
        interruptLineUp();
    }
    // One mailbox record of kind 0 (write), 2 (OR) or 3 (AND).
    void reg(int device, std::uint8_t r, std::uint8_t value, std::uint16_t kind = 0)
    {
        // 0x0100 | device announces one record for that device, followed by value << 8 | register.
        post(kind, {static_cast<std::uint16_t>(0x0100 | device), static_cast<std::uint16_t>(value << 8 | r)});
        strobe();
    }
    std::uint8_t read(int device, std::uint8_t r)
    {
        post(1, {static_cast<std::uint16_t>(0x0100 | device), r});
        strobe();
        // Only the low byte of the answer word is the register's value.
        return static_cast<std::uint8_t>(board_.dspWord(0x3C00));
    }
    // Line A's transmitter on, PCM31 with the standard FAS word.
    void transmitterAOn()
    {
        // Bit 0 of register 120 is ORed in so the register's other bits stay as they are. The low
        // seven bits of 0x9B are the 0011011 word, which a later test breaks by writing 0x9A.
        reg(1, 120, 0x01, 2);
        reg(1, 208, 0x9B);
    }
    std::uint32_t frequencyCount()
    {
        // Each read of 0xB00 puts the next bit of the 24-bit count on GPE7, most significant
        // first; 2048000 (0x1F4000) fits in those 24 bits.
        std::uint32_t count = 0;
        for (int bit = 23; bit >= 0; --bit) {
            board_.page().read8(0xB00);
            count |= static_cast<std::uint32_t>(board_.pinLevel(gpioPin('E', 7))) << bit;
        }
        return count;
    }
    void advance(std::int64_t ms) { clock_.sleepFor(std::chrono::milliseconds(ms)); }
};

TEST_F(SimLineTest, AlarmRegistersLatchUntilTheirBitsAreWrittenThenShowThePresentState)
{
    EXPECT_EQ(read(1, 22), 0x08) << "line A hears its own transmitter, which is off";
    EXPECT_EQ(read(1, 48), 0x07);
    transmitterAOn();
    EXPECT_EQ(read(1, 22), 0x08) << "still latched";
    EXPECT_EQ(read(1, 48), 0x03) << "in frame; no CRC-4, no CAS";
    // Writing ones to register 22 clears its latched bits; with the signal present it then reads
    // 0.
    reg(1, 22, 0xFF);
    EXPECT_EQ(read(1, 22), 0x00);
    EXPECT_EQ(read(1, 17), 0x30);
    // A loss of signal between two reads is kept for the next read.
    board_.setE1Source(0, sim::E1Source{});
    sim::E1Source own;
    own.kind = sim::E1Source::Kind::LineA;
    board_.setE1Source(0, own);
    EXPECT_EQ(read(1, 22), 0x08);
    reg(1, 22, 0xFF);
    EXPECT_EQ(read(1, 22), 0x00);
    // Queued answers come first, one read each; a register set from outside
    // reads as set until the program writes it.
    board_.queueFramerReads(1, 22, {0x08});
    EXPECT_EQ(read(1, 22), 0x08);
    EXPECT_EQ(read(1, 22), 0x00);
    board_.setDspRegister(1, 48, 0x05);
    EXPECT_EQ(read(1, 48), 0x05);
    // Once the program writes 0, the live value 0x03 comes back.
    reg(1, 48, 0x00);
    EXPECT_EQ(read(1, 48), 0x03);
}

TEST_F(SimLineTest, ACrossConnectedReceiverHearsTheOtherTransmittersFramingTimeslotsAndAis)
{
    sim::E1Source fromA;
    fromA.kind = sim::E1Source::Kind::LineA;
    // Source index 1 is line B's receiver, fed here from line A's transmitter, so device 2's
    // registers report what device 1 sends.
    board_.setE1Source(1, fromA);
    transmitterAOn();
    reg(1, 51, 0x08, 2); // CRC-4
    reg(1, 211, 0x2F);
    reg(1, 53, 0x40, 2); // CAS, multiframe word 0x0B
    reg(1, 80, 0x0B);
    // Register 24 is cleared before each check so that it shows only what is present now.
    reg(2, 24, 0xFF);
    EXPECT_EQ(read(2, 48), 0x00) << "PCM30CRC aligned";
    EXPECT_EQ(read(2, 24), 0x00);
    // Bad multiframe words, MF remote alarm, A bits.
    reg(1, 211, 0x0F);
    reg(1, 80, 0x1B);
    // Register 48 reads 0x03, the value the first test shows with neither CRC-4 nor CAS.
    EXPECT_EQ(read(2, 48), 0x03);
    reg(1, 211, 0x2F);
    reg(1, 80, 0x0F);
    reg(1, 212, 0xFF);
    reg(2, 26, 0xFF);
    EXPECT_EQ(read(2, 26), 0x03);
    reg(1, 208, 0x9A);
    EXPECT_EQ(read(2, 48), 0x07) << "FAS not x0011011";
    // Restores the FAS word; timeslot 0 reads this 0x1B further down.
    reg(1, 208, 0x1B);

    // Timeslot 1 idle with its byte, timeslot 2 the pattern.
    reg(1, 128, 0x02);
    reg(1, 126, 1);
    reg(1, 127, 0x3C);
    // Line B's register 118 picks the timeslot that register 119 reads. The idle byte stays put
    // across 5 ms, while the pattern in timeslot 2 moves on.
    reg(2, 118, 1);
    EXPECT_EQ(read(2, 119), 0x3C);
    advance(5);
    EXPECT_EQ(read(2, 119), 0x3C);
    reg(2, 118, 2);
    const std::uint8_t first = read(2, 119);
    advance(5);
    EXPECT_NE(read(2, 119), first);
    reg(2, 118, 0);
    EXPECT_EQ(read(2, 119), 0x1B) << "timeslot 0 carries the FAS word";

    // AIS as the alarm insertion sends it, not on the clock fallback.
    reg(1, 121, 0xEF, 3);
    reg(2, 24, 0xFF);
    EXPECT_EQ(read(2, 24), 0x04);
    EXPECT_EQ(read(2, 48) & 0x04, 0x04);
    // With bit 2 of register 112 set, the freshly cleared register 24 no longer shows AIS.
    reg(1, 112, 0x04, 2);
    reg(2, 24, 0xFF);
    EXPECT_EQ(read(2, 24), 0x00);
    // Transmitter off: loss of signal, and the counter reads 0.
    reg(1, 120, 0xFE, 3);
    EXPECT_EQ(read(2, 22), 0x08);
    board_.page().write8(0x500, 0x40);
    EXPECT_EQ(frequencyCount(), 0u);
    // Routing 2 is the datacom test, so the counter measures the datacom port instead and reads
    // 2048000.
    board_.page().write8(0x900, 0x02);
    EXPECT_EQ(frequencyCount(), 2048000u) << "another routing";
}

TEST_F(SimLineTest, CountersHoldTheLastWholeSecondWithFractionsCarried)
{
    transmitterAOn();
    sim::E1Impairments imp;
    // At 2.5 FAS errors a second, the first second shows 2 and carries 0.5; the second shows 3
    // (2.5 + 0.5).
    imp.fasErrors = 2.5;
    imp.codeErrors = 300;
    board_.setE1Impairments(0, imp);
    advance(1000);
    // Each counter is a high and a low register, combined here as high << 8 | low.
    EXPECT_EQ(read(1, 70) << 8 | read(1, 71), 2);
    EXPECT_EQ(read(1, 66) << 8 | read(1, 67), 300);
    advance(600);
    EXPECT_EQ(read(1, 71), 2) << "the same second reads the same";
    advance(400);
    EXPECT_EQ(read(1, 71), 3);
    EXPECT_EQ(read(2, 71), 0) << "line B has no impairments";
}

TEST(SimPatternTest, PatternsCompareAsStreamsWhateverTheirPhase)
{
    using sim::listPattern;
    using sim::TestPattern;
    struct Case {
        TestPattern a, b;
        bool same;
    };
    TestPattern word1010;
    word1010.sequence = false;
    word1010.word = 0xAAAAAAAA; // 32 bits of 1010
    word1010.length = 32;
    // listPattern's second argument inverts the pattern, as the cases show. Pattern 7 inverted is
    // 0101, which matches 1010 one bit later, and 5 (ones) matches 6 (zeros) inverted.
    TestPattern ones = listPattern(5, false);
    TestPattern zeros = listPattern(6, false);
    const Case cases[] = {
        {listPattern(2, false), listPattern(2, false), true},
        {listPattern(2, false), listPattern(2, true), false},
        {listPattern(1, false), listPattern(0, false), false},
        {listPattern(7, false), word1010, true},
        {listPattern(7, true), word1010, true}, // 0101 is 1010 a bit later
        {ones, listPattern(6, true), true},
        {ones, zeros, false},
        {ones, listPattern(2, false), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a.sameAs(c.b), c.same) << c.a.word << "/" << c.a.length << " vs " << c.b.word;
    EXPECT_TRUE(ones.allOnes());
    EXPECT_TRUE(zeros.allZeros());
    EXPECT_FALSE(word1010.allOnes() || word1010.allZeros());
    EXPECT_EQ(word1010.byteAt(0), 0xAA);
    EXPECT_EQ(word1010.byteAt(1), 0x55);
    EXPECT_EQ(listPattern(7, true).byteAt(0), 0x55);
    // x^20 + x^3 + 1 is the 2^20-1 sequence the program names with registers 4 = 19, 5 = 2.
    EXPECT_EQ(listPattern(1, false).length, 20);
    EXPECT_EQ(listPattern(1, false).tap, 3);
}

TEST_F(SimLineTest, ThePatternBankAnalysesLineAAndCountsTheLastWholeSecond)
{
    transmitterAOn();
    reg(1, 53, 0x80, 2); // unframed
    EXPECT_EQ(read(0, 20), 0x01) << "the power-up 2^15-1 comes back";
    // A user word, sent and expected alike; then all zeros.
    for (std::uint8_t r : {0, 1, 2, 3})
        reg(0, r, static_cast<std::uint8_t>(0x12 * (r + 1)));
    reg(0, 4, 31);
    reg(0, 6, 0x80);
    reg(0, 6, 0x00);
    EXPECT_EQ(read(0, 20), 0x01);
    reg(0, 4, 0);
    reg(0, 3, 0xFE);
    EXPECT_EQ(read(0, 20), 0x21);
    // AIS: all ones received, no longer the pattern.
    reg(1, 121, 0xEF, 3);
    EXPECT_EQ(read(0, 20), 0x50);
    // ORing bit 4 back into register 121 stops the AIS.
    reg(1, 121, 0x10, 2);
    // An external 2^9-1: synchronised once the registers name it, plainly.
    sim::E1Source generator;
    generator.kind = sim::E1Source::Kind::External;
    generator.pattern = 4;
    board_.setE1Source(0, generator);
    // The external source sends pattern 4. Registers 5 = 4 and 4 = 8 name it, again followed by a
    // pulse on register 6.
    reg(0, 5, 4);
    reg(0, 4, 8);
    reg(0, 6, 0xA0);
    reg(0, 6, 0x20);
    EXPECT_EQ(read(0, 20), 0x01);
    // Setting bits 4 and 5 of register 7 turns the status to 0x10, and ANDing with 0xCF clears
    // them again.
    reg(0, 7, 0x30, 2);
    EXPECT_EQ(read(0, 20), 0x10);
    reg(0, 7, 0xCF, 3);

    // Counts: the held second, errors only from the knob (no insertion from outside).
    board_.setBitErrorRate(1e-6);
    reg(0, 7, 0x05, 2);
    advance(1000);
    // Reads four registers, most significant first: registers 8 to 11 hold the bit count and 12 to
    // 15 the error count.
    auto count = [this](std::uint8_t first) {
        std::uint32_t v = 0;
        for (std::uint8_t r = first; r < first + 4; ++r)
            v = v << 8 | read(0, r);
        return v;
    };
    EXPECT_EQ(count(8), 2048000u);
    EXPECT_EQ(count(12), 2u) << "2.048 a second";
    // Back on its own transmitter, the inserted 1E-5 and one pulse count too.
    board_.setE1Source(0, sim::E1Source{sim::E1Source::Kind::LineA});
    // Setting and then clearing bit 3 of register 7 inserts the single pulse counted below.
    reg(0, 7, 0x08, 2);
    reg(0, 7, 0xF7, 3);
    advance(1000);
    EXPECT_EQ(count(12), 23u) << "0.048 carried + 22.528 at 1.1E-5, and the pulse";
    board_.setE1Source(0, sim::E1Source{});
    advance(1000);
    // With no source, the bit count for the held second is 0.
    EXPECT_EQ(count(8), 0u);
    EXPECT_EQ(read(0, 20), 0x10);
}

TEST_F(SimDspTest, AStrobeMidWordOrMidPayloadIsAProtocolErrorAndRunsNothing)
{
    interruptLineUp();
    // The header announces three records but only one follows, which gives StrobeMidPayload. A
    // record's high byte written alone then gives StrobeMidWord. Neither strobe runs a command, so
    // register 2 stays 0.
    post(0, {0x0301, 0x0102}); // three records announced, one written
    strobe();
    post(0, {0x0101});
    board_.page().write8(0xC02, 0x01); // the high byte of the record, alone
    strobe();
    EXPECT_TRUE(board_.eventsOf<DspCommand>().empty()) << traceText();
    const auto errors = board_.eventsOf<DspProtocolError>();
    ASSERT_EQ(errors.size(), 2u) << traceText();
    EXPECT_EQ(errors[0].fault, DspFault::StrobeMidPayload);
    EXPECT_EQ(errors[1].fault, DspFault::StrobeMidWord);
    EXPECT_EQ(board_.dspRegister(1, 2), 0);
}

TEST_F(SimDspTest, TheOtherVariantsInterruptLineIsGpf4)
{
    board_.setVariant(1);
    // Variant 1 strobes on GPF4. The configuration write makes it an output, driven low, and the
    // low-high pair on the data word runs record 0x4207, which sets register 7 of device 0 to
    // 0x42.
    board_.gpio().write32(kPortF, 1u << 8); // GPF4 output, low
    post(0, {0x0100, 0x4207});
    board_.gpio().write32(kPortF + kData, 0);
    board_.gpio().write32(kPortF + kData, 1u << 4);
    EXPECT_EQ(board_.dspRegister(0, 7), 0x42) << traceText();
    strobe(); // GPA13 means nothing here
    EXPECT_EQ(board_.eventsOf<DspCommand>().size(), 1u);
}

TEST_F(SimDspTest, StatusKnobsHoldTheMailboxBusyOrUnavailable)
{
    interruptLineUp();
    // After the command, the low two status bits read 1 for the busy time set here, and 0
    // afterwards.
    board_.setDspBusyMs(5);
    post(5, {});
    strobe();
    EXPECT_EQ(readAt(0x3A01) & 3, 1u);
    clock_.advance(std::chrono::milliseconds(5));
    EXPECT_EQ(readAt(0x3A01) & 3, 0u);
    board_.setDspWord(0x3A01, 0x0004); // bit 2 is the program's own
    // The stuck knob ORs its bits into the status for the given time, keeping the program's bit 2.
    // Without a time it holds until it is set to 0.
    board_.setDspStatusStuck(3, 10);
    EXPECT_EQ(readAt(0x3A01), 0x0007u);
    clock_.advance(std::chrono::milliseconds(10));
    EXPECT_EQ(readAt(0x3A01), 0x0004u);
    board_.setDspStatusStuck(1);
    clock_.advance(std::chrono::hours(1));
    EXPECT_EQ(readAt(0x3A01), 0x0005u);
    board_.setDspStatusStuck(0);
    EXPECT_EQ(readAt(0x3A01), 0x0004u);
}

TEST_F(SimDspTest, AResetAndDownloadStartAProgramKnownByItsHeader)
{
    struct Case {
        std::uint16_t magic;
        int program;
    };
    for (const Case c : {Case{firmware::kDspMagic0, 2}, Case{0x1234, -1}}) {
        // Writing 0 to 0x906 holds the DSP in reset, and writing 0x10 releases it to boot from the
        // host; the words written next form the download.
        board_.page().write8(0x906, 0x00); // reset held
        board_.page().write8(0x906, 0x10); // released: boots from the host
        // The header lands from 0x0080: the two magic words, the program number, then words that
        // reappear in the DspDownload record (7 and 3, next to 0x0080 and 0x0A44).
        setAddress(0x007F);
        const std::vector<std::uint16_t> code = {c.magic, firmware::kDspMagic1, 2, 7, 3, 0, 0};
        for (std::uint16_t w : code)
            word(0xC02, w);
        setAddress(0x0A43);
        for (int i = 0; i < 3; ++i)
            word(0xC02, 0x1111);
        // Writing 0x0080 at 0x007F ends the download and starts the program. A header with a wrong
        // first magic word still records a download, but with program -1.
        setAddress(0x007E);
        word(0xC02, 0x0080);
        EXPECT_EQ(board_.dspProgram(), c.program);
        const auto downloads = board_.eventsOf<DspDownload>();
        ASSERT_FALSE(downloads.empty());
        EXPECT_EQ(downloads.back(), (DspDownload{c.program, 0x0080, 7, 0x0A44, 3, 0x0080, 0})) << traceText();
    }
    EXPECT_EQ(board_.eventsOf<DspDownload>().size(), 2u);
    // Words written while the DSP runs are no download.
    writeAt(0x007F, 0x0080);
    EXPECT_EQ(board_.eventsOf<DspDownload>().size(), 2u);
}

// A program's personality: starts with its download, hears its commands and the time.
struct Recorder final : sim::DspPersonality {
    struct Log {
        std::vector<std::int64_t> starts;
        std::vector<std::uint16_t> kinds;
        std::int64_t lastMs = -1;
    };
    explicit Recorder(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    // start runs once, at the download, with the DSP memory; the 8000 it stores at 0x3EF9 is read
    // back through the host port.
    void start(std::vector<std::uint16_t>& memory, std::int64_t nowMs) override
    {
        log_->starts.push_back(nowMs);
        memory[0x3EF9] = 8000;
    }
    void command(const DspCommand& c, std::vector<std::uint16_t>&, std::int64_t) override
    {
        log_->kinds.push_back(c.kind);
    }
    void advanceTo(std::vector<std::uint16_t>&, std::int64_t nowMs) override { log_->lastMs = nowMs; }
    // The log is shared so the test can still read it after the board takes ownership of the
    // personality.
    std::shared_ptr<Log> log_;
};

TEST_F(SimDspTest, AProgramsPersonalityRunsFromItsDownloadUntilTheNextReset)
{
    auto log = std::make_shared<Recorder::Log>();
    board_.setDspPersonality(1, std::make_unique<Recorder>(log));
    interruptLineUp();
    post(6, {});
    strobe();
    EXPECT_TRUE(log->kinds.empty()) << "program 1 is not running";
    // The program starts at 7 ms, which is the time start() records.
    clock_.advance(std::chrono::milliseconds(7));
    board_.page().write8(0x906, 0x00);
    board_.page().write8(0x906, 0x10);
    setAddress(0x007F);
    for (std::uint16_t w :
         {firmware::kDspMagic0, firmware::kDspMagic1, std::uint16_t{1}, std::uint16_t{5}, std::uint16_t{0}})
        word(0xC02, w);
    // This download has 0 as its fifth header word and writes no word after 0x2981. The next one
    // has 1 there and writes 0x0000 at 0x2982, and only that one runs program 1.
    setAddress(0x2981);
    setAddress(0x007E);
    word(0xC02, 0x0080);
    EXPECT_EQ(board_.dspProgram(), -1) << "no tail: not the program its header names\n" << traceText();
    board_.page().write8(0x906, 0x00);
    board_.page().write8(0x906, 0x10);
    setAddress(0x007F);
    for (std::uint16_t w :
         {firmware::kDspMagic0, firmware::kDspMagic1, std::uint16_t{1}, std::uint16_t{5}, std::uint16_t{1}})
        word(0xC02, w);
    setAddress(0x2981);
    word(0xC02, 0x0000);
    setAddress(0x007E);
    word(0xC02, 0x0080);
    EXPECT_EQ(board_.dspProgram(), 1);
    EXPECT_EQ(log->starts, std::vector<std::int64_t>{7});
    EXPECT_EQ(readAt(0x3EF9), 8000u);
    post(7, {});
    strobe();
    EXPECT_EQ(log->kinds, std::vector<std::uint16_t>{7});
    clock_.advance(std::chrono::milliseconds(5));
    // The read brings the personality up to the present: 7 + 5 = 12 ms.
    readAt(0x3A01);
    EXPECT_EQ(log->lastMs, 12);
    board_.page().write8(0x906, 0x00); // reset: the program stops
    post(6, {});
    strobe();
    EXPECT_EQ(log->kinds, std::vector<std::uint16_t>{7});
}

class SimFpgaConfigTest : public SimDspTest {
  protected:
    // PROGRAM (GPE5), clock (GPE9) and data (GPE8) as outputs, PROGRAM high.
    void pinsUp()
    {
        // The data word is written before the configuration, so PROGRAM comes up high. Bits 10, 16
        // and 18 are the low bits of the two-bit fields of pins 5, 8 and 9.
        board_.gpio().write32(kPortE + kData, 1u << 5);
        board_.gpio().write32(kPortE, 1u << 10 | 1u << 16 | 1u << 18);
    }
    void program(bool level) { board_.gpio().modify32(kPortE + kData, ~(1u << 5), level ? 1u << 5 : 0); }
    // Shifts most significant bit first: each bit is put on GPE8, then GPE9 rises and falls, and a
    // lone rising edge is enough for a bit to be taken, as the DONE test shows.
    void shift(std::uint8_t byte)
    {
        for (int b = 7; b >= 0; --b) {
            const std::uint32_t data = ((byte >> b) & 1u) << 8;
            board_.gpio().modify32(kPortE + kData, ~(1u << 8), data);
            board_.gpio().setBits(kPortE + kData, 1u << 9);
            board_.gpio().clearBits(kPortE + kData, 1u << 9);
        }
    }
    bool init() { return board_.pinLevel(gpioPin('E', 7)); }
    bool done() { return board_.pinLevel(gpioPin('E', 6)); }
    // The magic bytes and the image number form the header, and 0xA5 fills up to the given byte
    // count.
    void image(std::uint8_t number, std::size_t bytes)
    {
        for (std::uint8_t b : firmware::kFpgaMagic)
            shift(b);
        shift(number);
        for (std::size_t i = firmware::kFpgaHeaderBytes; i < bytes; ++i)
            shift(0xA5);
    }
};

TEST_F(SimFpgaConfigTest, ProgramClearsTheFpgaAndAWholeKnownImageRaisesDone)
{
    board_.setTraceLimit(100);
    pinsUp();
    EXPECT_TRUE(init());
    EXPECT_TRUE(done()) << "configured at power-up";
    program(false);
    EXPECT_FALSE(init());
    EXPECT_FALSE(done());
    program(true);
    EXPECT_TRUE(init());
    // One byte short plus seven clocks leaves the load one bit short of kFpgaImageBits; the eighth
    // rising edge completes the image and raises DONE.
    image(3, firmware::kFpgaImageBytes - 1);
    for (int b = 0; b < 7; ++b) {
        board_.gpio().setBits(kPortE + kData, 1u << 9);
        board_.gpio().clearBits(kPortE + kData, 1u << 9);
    }
    EXPECT_FALSE(done()) << "one bit short";
    board_.gpio().setBits(kPortE + kData, 1u << 9);
    EXPECT_TRUE(done());
    EXPECT_EQ(board_.fpgaImage(), 3);
    const auto loads = board_.eventsOf<FpgaLoad>();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], (FpgaLoad{3, firmware::kFpgaImageBits, true, 0}));
}

TEST_F(SimFpgaConfigTest, KnobsAndUnknownImagesLeaveDoneLow)
{
    board_.setTraceLimit(100);
    pinsUp();
    // An image that is not known.
    program(false);
    program(true);
    // A stray byte sent first pushes the header out of place. The full-length load is then
    // unknown, recorded as image -1 with all kFpgaImageBits counted.
    shift('X');
    image(1, firmware::kFpgaImageBytes - 1);
    EXPECT_FALSE(done());
    // DONE held low.
    board_.setFpgaDoneLow(true);
    program(false);
    program(true);
    image(1, firmware::kFpgaImageBytes);
    EXPECT_FALSE(done());
    // INIT never rises: no bit is taken; the next PROGRAM ends that load.
    board_.setFpgaDoneLow(false);
    // With INIT stuck low no bit is taken, and the PROGRAM fall ends the load with 0 bits.
    board_.setFpgaInitStuck(true);
    program(false);
    program(true);
    EXPECT_FALSE(init());
    shift(0xFF);
    program(false);
    const auto loads = board_.eventsOf<FpgaLoad>();
    ASSERT_EQ(loads.size(), 3u) << traceText();
    EXPECT_EQ(loads[0], (FpgaLoad{-1, firmware::kFpgaImageBits, false, 0}));
    EXPECT_EQ(loads[1], (FpgaLoad{1, firmware::kFpgaImageBits, false, 0}));
    EXPECT_EQ(loads[2], (FpgaLoad{-1, 0, false, 0}));
    // After these failed loads, no image is configured.
    EXPECT_EQ(board_.fpgaImage(), -1);
}

} // namespace
