// The simulated DDN line seen from the page: the transmit FIFO, the busy
// bit, what comes back over a looped line in either framing, and the two
// routers at the far end.
#include "clock.h"
#include "sim_ddn_peers.h"
#include "simulated_board.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qv;
using Bytes = std::vector<std::uint8_t>;

namespace {

class SimDdnTest : public ::testing::Test {
  protected:
    // The virtual clock is installed for the whole test, and TearDown removes it so the global
    // pointer does not outlive clock_.
    void SetUp() override { setClock(&clock_); }
    void TearDown() override { setClock(nullptr); }
    void write(std::uint32_t offset, std::uint8_t value) { board_.page().write8(offset, value); }
    std::uint8_t read(std::uint32_t offset) { return board_.page().read8(offset); }
    void advance(int ms) { clock_.advance(std::chrono::milliseconds(ms)); }
    // The count sits in bits 3-7 of 0x805, so it runs 0-31 and goes back to 0 on the 32nd frame.
    int frameCount() { return read(0x805) >> 3; }
    // A set-then-clear pulse of 0x800 bit 3; every control write to 0x800 in this fixture is such
    // a pulse.
    void startReceiver()
    {
        write(0x800, 0x08);
        write(0x800, 0x00);
    }
    // Pulses 0x800 bit 5, writes the line bytes into 0x806 in order, sets 0xB01/0xB02, then pulses
    // bit 4 to start the transmission.
    void send(const Bytes& line)
    {
        write(0x800, 0x20);
        write(0x800, 0x00);
        for (const std::uint8_t b : line)
            write(0x806, b);
        write(0xB01, 7);
        write(0xB02, 0);
        write(0x800, 0x10);
        write(0x800, 0x00);
    }
    // Each read of 0x803 takes one received byte; after the FIFO empties, reads return 0x7E.
    Bytes readBytes(std::size_t n)
    {
        Bytes out;
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(read(0x803));
        return out;
    }

    VirtualClock clock_;
    SimulatedBoard board_;
};

} // namespace

TEST(SimDdnLineCodes, SyncBitsAndAsyncEscapesGiveTheFramesBack)
{
    // Bit-stuffed by hand: FF -> 7E DF FD 00; FF 03 -> 7E DF 07 F8 01; 00 -> 7E 00 7E.
    EXPECT_EQ(sim::SyncLineFrames({0x7E, 0xDF, 0xFD, 0x00}), (std::vector<Bytes>{{0xFF}}));
    EXPECT_EQ(sim::SyncLineFrames({0x7E, 0xDF, 0x07, 0xF8, 0x01}), (std::vector<Bytes>{{0xFF, 0x03}}));
    EXPECT_EQ(sim::SyncLineFrames({0x7E, 0x00, 0x7E}), (std::vector<Bytes>{{0x00}}));
    // Runs of 0x7E bound the frames without giving empty ones, and 0x7D escapes the next byte by
    // XOR 0x20: 7D 23 gives 03, 7D 5D gives 7D, 7D 31 gives 11.
    EXPECT_EQ(sim::AsyncLineFrames(
                  {0x7E, 0x7E, 0xFF, 0x7E, 0x7E, 0xFF, 0x7D, 0x23, 0x7D, 0x5D, 0x7D, 0x31, 0x41, 0x7E, 0x7E}),
              (std::vector<Bytes>{{0xFF}, {0xFF, 0x03, 0x7D, 0x11, 0x41}}));
    const Bytes framed = sim::WithFcs({0xFF, 0x03, 0xC0, 0x21});
    EXPECT_TRUE(sim::FcsGood(framed));
    // Two zero bytes appended in place of the FCS fail the check.
    EXPECT_FALSE(sim::FcsGood(Bytes{0xFF, 0x03, 0xC0, 0x21, 0x00, 0x00}));
}

TEST_F(SimDdnTest, ALoopedSyncLineDeliversTheFrameThenFourFlagsAndStaysBusyForItsLineTime)
{
    startReceiver();
    EXPECT_EQ(frameCount(), 0);
    EXPECT_EQ(read(0x803), 0x7E) << "an empty FIFO reads as an idle line";
    send({0x7E, 0xDF, 0x07, 0xF8, 0x01}); // FF 03: 40 bits at 64 kbit/s, 1 ms
    // 0x904 bit 7 reads set as soon as the transmission starts and clears once the line time has
    // passed.
    EXPECT_TRUE(read(0x904) & 0x80);
    EXPECT_EQ(frameCount(), 0);
    advance(1);
    EXPECT_FALSE(read(0x904) & 0x80);
    EXPECT_EQ(frameCount(), 1);
    // The frame comes back before four flags, and the FIFO holds nothing else.
    EXPECT_EQ(readBytes(6), (Bytes{0xFF, 0x03, 0x7E, 0x7E, 0x7E, 0x7E}));
    ASSERT_EQ(board_.ddnSent().size(), 1u);
    EXPECT_EQ(board_.ddnSent()[0].frames, (std::vector<Bytes>{{0xFF, 0x03}}));
    // The status input's bits read as before.
    board_.setFpgaInput(0x904, 0x18);
    EXPECT_EQ(read(0x904), 0x18);
    board_.setFpgaInput(0x904, 0x80);
    EXPECT_EQ(read(0x904), 0x80);
}

TEST_F(SimDdnTest, ALoopedAsyncLineDeliversTheBytesAsSentWithThePreambleAsAFrameOfItsOwn)
{
    board_.setDdnLine({true, 64000});
    startReceiver();
    const Bytes line{0x7E, 0x7E, 0xFF, 0x7E, 0x7E, 0xFF, 0x7D, 0x23, 0x41, 0x7E, 0x7E};
    send(line);
    advance(2);
    // The leading 7E 7E FF ahead of the flags counts as a frame, so one send counts 2.
    EXPECT_EQ(frameCount(), 2);
    EXPECT_EQ(readBytes(line.size()), line);
    // 32 transmissions wrap the 5-bit counter.
    for (int i = 0; i < 15; ++i) {
        send(line);
        advance(2);
    }
    EXPECT_EQ(frameCount(), 0);
}

TEST_F(SimDdnTest, ACiscoRouterSendsKeepalivesCarryingTheInstrumentsSequence)
{
    board_.setDdnPeer(std::make_unique<sim::DdnCiscoPeer>(sim::DdnRouterSettings{}));
    startReceiver();
    advance(20);
    EXPECT_EQ(frameCount(), 1);
    const Bytes got = readBytes(28);
    // The first 12 bytes are compared literally, the FCS is checked over the first 24, and the
    // last 4 are idle flags.
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 12), (Bytes{0x8F, 0x00, 0x80, 0x35, 0, 0, 0, 2, 0, 0, 0, 1}));
    EXPECT_TRUE(sim::FcsGood(Bytes(got.begin(), got.begin() + 24)));
    EXPECT_EQ(Bytes(got.begin() + 24, got.end()), Bytes(4, 0x7E));
}

TEST_F(SimDdnTest, TheLineFollowsTheRoutingOf0x900)
{
    startReceiver();
    const Bytes line{0x7E, 0x7E, 0xFF, 0x7E, 0x7E, 0xFF, 0x7D, 0x23, 0x41, 0x7E, 0x7E};
    // Asynchronous datacom: byte stuffing although the line is set synchronous.
    write(0x900, 0x02);
    send(line);
    advance(2);
    EXPECT_EQ(frameCount(), 2);
    EXPECT_EQ(readBytes(line.size()), line);
    ASSERT_EQ(board_.ddnSent().size(), 1u);
    EXPECT_EQ(board_.ddnSent()[0].frames, (std::vector<Bytes>{{0xFF}, {0xFF, 0x03, 0x41}}));
    // No path routed: nothing comes back.
    write(0x900, 0x05);
    send(line);
    advance(2);
    EXPECT_EQ(frameCount(), 2);
    // E1 timeslots, G.703 and synchronous datacom all carry the line bit-stuffed.
    for (const std::uint8_t route : {0x00, 0x01, 0x03}) {
        write(0x900, route);
        send({0x7E, 0xDF, 0x07, 0xF8, 0x01});
        advance(2);
        EXPECT_EQ(board_.ddnSent().back().frames, (std::vector<Bytes>{{0xFF, 0x03}})) << int(route);
    }
    // 2 from the asynchronous send plus one frame for each of the three bit-stuffed routings gives
    // 5.
    EXPECT_EQ(frameCount(), 5);
}
