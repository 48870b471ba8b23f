// The FPGA's capture and character FIFOs of the simulated board, seen from the
// page: what arrives at which rate, from which source, and what the control
// bits of 0xB03 and 0xB04 do to it.
#include "clock.h"
#include "simulated_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qv;

namespace {

using Bytes = std::vector<std::uint8_t>;

class SimFifosTest : public ::testing::Test {
  protected:
    void SetUp() override { setClock(&clock_); }
    void TearDown() override { setClock(nullptr); }
    void write(std::uint32_t offset, std::uint8_t value) { board_.page().write8(offset, value); }
    std::uint8_t read(std::uint32_t offset) { return board_.page().read8(offset); }
    void advance(int ms) { clock_.advance(std::chrono::milliseconds(ms)); }
    // Reads a FIFO while its status bit says it holds data.
    Bytes drain(std::uint32_t fifo, std::uint8_t statusBit)
    {
        Bytes out;
        while (read(0xB07) & statusBit)
            out.push_back(read(fifo));
        return out;
    }

    VirtualClock clock_;
    SimulatedBoard board_;
};

} // namespace

TEST_F(SimFifosTest, CaptureTakes8000BytesASecondOfTheLoopedTableOrTheSourcesSignal)
{
    // Table reset, then 800 entries 0..799 mod 256.
    write(0xB03, 0x04);
    write(0xB03, 0x00);
    for (int i = 0; i < 800; ++i)
        write(0x600, static_cast<std::uint8_t>(i));
    // Nothing while not enabled.
    advance(100);
    EXPECT_TRUE(drain(0xB05, 0x02).empty());

    write(0xB03, 0x02);
    advance(100);
    const Bytes got = drain(0xB05, 0x02);
    ASSERT_EQ(got.size(), 800u);
    // The table in a loop, from wherever it stood.
    const Bytes table = board_.toneTable();
    std::size_t start = 0;
    while (start < table.size() && table[start] != got[0])
        ++start;
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], table[(start + i) % 800]) << i;

    // Source 1 carries the scenario's bytes; half full at 2048.
    board_.setCaptureSignal(1, sim::CaptureSignal{sim::CaptureSignal::Bytes, {0x11, 0x22}});
    write(0xB04, 0x20);
    advance(256);
    EXPECT_EQ(read(0xB07) & 0x03, 0x03);
    const Bytes two = drain(0xB05, 0x02);
    ASSERT_EQ(two.size(), 2048u);
    for (std::size_t i = 1; i < two.size(); ++i)
        ASSERT_NE(two[i], two[i - 1]);
    EXPECT_TRUE(two[0] == 0x11 || two[0] == 0x22);

    // The reset bit empties it and holds it empty.
    advance(10);
    write(0xB03, 0x03);
    advance(10);
    EXPECT_EQ(read(0xB07) & 0x03, 0);
    write(0xB03, 0x02);
    advance(1);
    EXPECT_EQ(drain(0xB05, 0x02).size(), 8u);

    // A full FIFO takes no more.
    advance(10000);
    EXPECT_EQ(drain(0xB05, 0x02).size(), 4096u);
}

TEST_F(SimFifosTest, CharacterGeneratorSendsTheChosenRowAtTheRateAndFormat)
{
    write(0x802, 0x03); // 8 data bits, no parity, 1 stop bit
    write(0x801, 9);    // 9600 bit/s
    write(0xB04, 0x01); // kind 1
    write(0xB03, 0x12); // character pattern on, receive enabled
    advance(1000);
    const Bytes got = drain(0xB06, 0x08);
    ASSERT_EQ(got.size(), 960u);
    const std::string text = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 1234567890 DE ";
    Bytes row{0x0D, 0x0A, 0x03, 0x02};
    row.insert(row.end(), text.begin(), text.end());
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], row[i % 62]) << i;

    // 2 stop bits and even parity: 12 bits a character; one error on a bit 7 pulse.
    write(0x802, 0x1F);
    write(0xB03, 0x92);
    write(0xB03, 0x12);
    advance(1000);
    const Bytes slower = drain(0xB06, 0x08);
    ASSERT_EQ(slower.size(), 800u);
    int wrong = 0;
    for (std::size_t i = 0; i < slower.size(); ++i)
        wrong += slower[i] != row[(960 + i) % 62];
    EXPECT_EQ(wrong, 1);

    // Off without the character pattern or with the loop cut.
    write(0xB03, 0x02);
    advance(1000);
    EXPECT_TRUE(drain(0xB06, 0x08).empty());
    write(0xB03, 0x12);
    board_.setCharacterLoop(false);
    advance(1000);
    EXPECT_TRUE(drain(0xB06, 0x08).empty());
    board_.receiveCharacters({0x41, 0x42});
    EXPECT_EQ(drain(0xB06, 0x08), (Bytes{0x41, 0x42}));
}
