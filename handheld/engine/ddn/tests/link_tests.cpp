// The link's frame moving: the receive FIFO's frame counter, AcceptFrame's
// length and FCS rules, the transmit queue's order, the FIFO write's busy
// give-up, start and stop with and without worker threads.
#include "CQVMessageBox.h"
#include "ddn_fixture.h"

#include <atomic>
#include <random>
#include <thread>

namespace {

// A frame of `length` bytes (FCS included) with a good FCS whose last byte
// is the given one.
Bytes FrameEndingIn(std::uint8_t last, std::size_t length)
{
    // Searches for a suitable body: n is written into bytes 4 and 5, so each round gives a
    // different FCS until its last byte is `last`. Requiring the byte before not to be 0x7E makes
    // a trailing 0x7E the only flag-like byte at the frame's end.
    for (std::uint32_t n = 0;; ++n) {
        Bytes body(length - 2, 0x41);
        body[0] = 0xFF;
        body[4] = static_cast<std::uint8_t>(n);
        body[5] = static_cast<std::uint8_t>(n >> 8);
        // The body has length − 2 bytes, so the FCS brings it to `length`.
        Bytes f = qv::sim::WithFcs(body);
        if (f.back() == last && f[length - 2] != 0x7E)
            return f;
    }
}

TEST_F(DdnLinkTest, TheFrameCounterWrapsAt32)
{
    start();
    const Bytes frame = framed({0xFF, 0x03, 0x12, 0x34, 1, 2, 3, 4});
    Bytes line;
    // Each copy is followed by four flags, as an idle line would send between frames.
    for (int i = 0; i < 30; ++i) {
        line.insert(line.end(), frame.begin(), frame.end());
        line.insert(line.end(), 4, 0x7E);
    }
    // The counter is told 30 frames, all of which are read in one pass.
    board().deliverDdn(line, 30);
    link().RunReaderPass();
    EXPECT_EQ(take(link().RxQueueForChecks()).size(), 30u);
    // Each frame takes 14 line bytes (8 body, 2 FCS, 4 flags), so this is exactly four frames.
    Bytes four(line.begin(), line.begin() + 4 * 14);
    // 30 + 4 = 34 frames wrap to 2 at 32, yet all four are read, so the pass works out the
    // difference across the wrap.
    board().deliverDdn(four, 4); // the counter reads 2
    link().RunReaderPass();
    EXPECT_EQ(take(link().RxQueueForChecks()).size(), 4u);
    // A frame counted but never delivered reads as an idle line's flags and
    // is dropped; the pass does not hang on it.
    board().deliverDdn({}, 1);
    link().RunReaderPass();
    EXPECT_EQ(link().GetRxQueueCount(), 0);
}

TEST_F(DdnLinkTest, AcceptFrameTakesTenTo2000BytesWithAGoodFcs)
{
    start();
    struct Case {
        const char* what;
        Bytes received;
        std::size_t acceptedLength; // 0: refused
    };
    // framed adds the 2-byte FCS: 8 + 2 = 10, the shortest length accepted, and nine is one byte
    // under it.
    const Bytes ten = framed({0xFF, 0x03, 0x00, 0x21, 1, 2, 3, 4});
    const Bytes nine = framed({0xFF, 0x03, 0x00, 0x21, 1, 2, 3});
    Bytes badFcs = ten;
    // Flipping a bit in a body byte leaves the stored FCS stale.
    badFcs[5] ^= 1;
    const Bytes one7E = FrameEndingIn(0x7E, 20);
    // Leading and trailing flags are stripped, so this is still accepted as the 10-byte frame.
    const Bytes withFlags = [&] {
        Bytes b{0x7E, 0x7E};
        b.insert(b.end(), ten.begin(), ten.end());
        b.insert(b.end(), 4, 0x7E);
        return b;
    }();
    const Case cases[] = {
        {"nine bytes", nine, 0},
        {"ten bytes", ten, 10},
        {"a broken FCS", badFcs, 0},
        {"flags around it", withFlags, 10},
        {"ending in a 7E the flag stripping took",
         [&] {
             // The frame's own last byte is 0x7E; the accepted length of 20 shows the stripping
             // gives that byte back after removing the three flags.
             Bytes b = one7E;
             b.insert(b.end(), 3, 0x7E);
             return b;
         }(),
         20},
        {"2001 bytes", framed(Bytes(1999, 0x41)), 0},
    };
    for (const Case& c : cases) {
        link().SetFrameLength(1500);
        link().AcceptFrame(c.received.data(), c.received.size());
        const auto got = take(link().RxQueueForChecks());
        if (c.acceptedLength == 0) {
            EXPECT_TRUE(got.empty()) << c.what;
        } else {
            ASSERT_EQ(got.size(), 1u) << c.what;
            EXPECT_EQ(got[0].size(), c.acceptedLength) << c.what;
        }
    }
}

TEST_F(DdnLinkTest, AFrameLongerThanTheFrameLengthIsCutBeforeTheFcsCheck)
{
    start();
    link().SetFrameLength(64);
    Bytes fits = framed(Bytes(62, 0x41));
    // 64 good bytes followed by six extra ones: the cut to 64 leaves the FCS last, so the frame
    // passes.
    fits.insert(fits.end(), {1, 2, 3, 4, 5, 6});
    link().AcceptFrame(fits.data(), fits.size());
    auto got = take(link().RxQueueForChecks());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), 64u);
    // 68 + 2 = 70 bytes.
    const Bytes whole = framed(Bytes(68, 0x41));
    link().AcceptFrame(whole.data(), whole.size());
    EXPECT_TRUE(take(link().RxQueueForChecks()).empty()) << "its FCS lies past the cut";
}

TEST_F(DdnLinkTest, APriorityFrameOvertakesTheQueueAndAStoppedLinkQueuesNothing)
{
    Bytes a{1, 0, 0, 0, 0, 0}, b{2, 0, 0, 0, 0, 0}, c{3, 0, 0, 0, 0, 0};
    // SendFrame on a link not yet started drops the frame.
    link().SendFrame(a.data(), 6, 0);
    EXPECT_EQ(link().GetTxQueueCount(), 0) << "not running";
    start();
    EXPECT_EQ(link().Start(), 1) << "a second start changes nothing";
    link().SendFrame(a.data(), 6, 0);
    link().SendFrame(b.data(), 6, 0);
    // The last argument 1 sends c ahead of the queued frames, so the order is c, a, b.
    link().SendFrame(c.data(), 6, 1);
    const auto queued = take(link().TxQueueForChecks());
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0][0], 3);
    EXPECT_EQ(queued[1][0], 1);
    EXPECT_EQ(queued[2][0], 2);
    link().Stop();
    EXPECT_EQ(link().GetLinkState(), CPppLink::kStateDown);
    // A second Stop on a stopped link is tolerated.
    link().Stop();
    EXPECT_FALSE(link().IsRunning());
}

TEST_F(DdnLinkTest, ABusyTransmitterFor800MsCostsTheFrame)
{
    start();
    // With this input held, the transmitter stays busy for the whole pass.
    board().setFpgaInput(0x904, 0x80);
    board().clearTrace();
    Bytes f = framed({0xFF, 0x03, 0x00, 0x21, 1, 2, 3, 4});
    const std::int64_t before = now();
    link().SendFrame(f.data(), static_cast<std::uint16_t>(f.size()), 0);
    link().RunTransmitPass();
    // The pass gives up after just over 800 ms of virtual time; the upper bound of 802 allows for
    // the polling step.
    EXPECT_GT(now() - before, 800);
    EXPECT_LE(now() - before, 802);
    // 0x806 takes the line bytes, as the next test's trace shows with the opening flag written
    // there, so nothing of the frame reached the FIFO.
    EXPECT_TRUE(board().writesTo(qv::BusBlock::Page, 0x806).empty());
    // The frame is dropped rather than kept for another try.
    EXPECT_EQ(link().GetTxQueueCount(), 0);

    // A frame whose encoding passes the line buffer is refused as well.
    board().setFpgaInput(0x904, 0x00);
    // 1900 bytes of ones grow with bit stuffing past the line buffer, as the framing tests show
    // for 1800.
    Bytes big(1900, 0xFF);
    link().SendFrame(big.data(), static_cast<std::uint16_t>(big.size()), 0);
    link().RunTransmitPass();
    EXPECT_TRUE(board().writesTo(qv::BusBlock::Page, 0x806).empty());
}

TEST_F(DdnLinkTest, AFrameIsLoadedClosedAndStartedOnTheFifo)
{
    start();
    board().clearTrace();
    Bytes f{0xFF, 0x00, 0x00};
    link().SendFrame(f.data(), 3, 0);
    link().RunTransmitPass();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> writes;
    // Only the control and data registers are kept, so the order checks below ignore any other bus
    // traffic.
    for (const auto& w : board().trace())
        if (w.block == qv::BusBlock::Page &&
            (w.offset == 0x800 || w.offset == 0x806 || w.offset == 0xB01 || w.offset == 0xB02))
            writes.emplace_back(w.offset, w.value);
    ASSERT_GE(writes.size(), 6u);
    // The load opens by setting one bit of 0x800 and clearing it again before the first line byte,
    // the 0x7E flag.
    EXPECT_EQ(writes[0], std::make_pair(0x800u, 0x20u));
    EXPECT_EQ(writes[1], std::make_pair(0x800u, 0x00u));
    EXPECT_EQ(writes[2], std::make_pair(0x806u, 0x7Eu));
    const auto n = writes.size();
    // The close writes 7 and 0 to 0xB01 and 0xB02, and the start sets and clears another bit of
    // 0x800 last.
    EXPECT_EQ(writes[n - 4], std::make_pair(0xB01u, 7u));
    EXPECT_EQ(writes[n - 3], std::make_pair(0xB02u, 0u));
    EXPECT_EQ(writes[n - 2], std::make_pair(0x800u, 0x10u));
    EXPECT_EQ(writes[n - 1], std::make_pair(0x800u, 0x00u));
}

TEST_F(DdnLinkTest, RandomAndTruncatedFramesStayInsideTheirBuffers)
{
    start();
    std::mt19937 random(11);
    const std::uint16_t protocols[] = {0x0021, 0x0800, 0x6688, 0xC021, 0x8021, 0x8035, 0x1234};
    const Bytes good = framed({0xFF, 0x03, 0xC0, 0x21, 9, 1, 0, 8, 1, 2, 3, 4});
    Bytes buffer(2100);
    // 100000 rounds of random lengths up to 2099 bytes, about a quarter of them flags, are fed to
    // both the HDLC acceptor and the protocol dispatcher.
    for (int n = 0; n < 100000; ++n) {
        const std::size_t length = random() % 2100;
        for (std::size_t i = 0; i < length; ++i)
            buffer[i] = static_cast<std::uint8_t>(random() % 4 == 0 ? 0x7E : random());
        // Every third round starts with a prefix of a good LCP frame, so that parsers get past the
        // first checks and then meet the end.
        if (n % 3 == 0 && length < good.size()) // a good frame cut short
            std::copy(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length), buffer.begin());
        const std::uint16_t p = protocols[random() % 7];
        // Bytes 2–3 take a listed protocol and byte 4 a code from 0 to 10, steering frames into
        // each handler.
        if (length > 4) {
            buffer[2] = static_cast<std::uint8_t>(p >> 8);
            buffer[3] = static_cast<std::uint8_t>(p);
            buffer[4] = static_cast<std::uint8_t>(random() % 11);
        }
        link().SetAsync(n % 2);
        link().AcceptFrame(buffer.data(), length);
        // OnFrame gets at most 2048 bytes even though the buffer holds 2100.
        link().OnFrame(buffer.data(), std::min<std::size_t>(length, 2048));
        // Draining both queues every 64 rounds keeps them from filling and dropping the frames
        // that later rounds' handlers queue.
        if (n % 64 == 0) {
            take(link().RxQueueForChecks());
            take(link().TxQueueForChecks());
        }
    }
    // Random input may look like replies, but the count never passes the requests sent.
    EXPECT_LE(link().GetReplyCount(), link().GetRequestCount());
}

TEST(DdnLinkThreads, QuickStartsAndStopsLeaveNoWorkerBehind)
{
    FreshHardware hw(0);
    CPppLink link;
    link.SetProtocol(CPppLink::kCiscoHdlc);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(link.Start(), 1);
        // Start makes at most three workers.
        EXPECT_LE(link.LiveThreadCount(), 3);
        // Odd cycles let 3 ms of virtual time pass, so that workers are running their loops when
        // Stop comes.
        if (i % 2)
            hw.clock().advance(std::chrono::milliseconds(3));
        link.Stop();
        // Stop leaves no worker alive, whether or not the workers had begun to run.
        ASSERT_EQ(link.LiveThreadCount(), 0) << "cycle " << i;
    }
    link.SetProtocol(CPppLink::kPpp);
    ASSERT_EQ(link.Start(), 1);
    link.Stop();
    EXPECT_EQ(link.LiveThreadCount(), 0);
}

TEST(DdnLinkThreads, AThreadThatCannotBeMadeIsShownAndTheLinkStaysStopped)
{
    FreshHardware hw(0);
    MessageBoxRecorder boxes;
    CPppLink link;
    std::atomic<int> made{0};
    // The starter refuses index 1, so the first thread (index 0) has been made before the failure.
    link.SetThreadStarter([&](int index, std::function<void()> body, std::thread& thread) {
        if (index == 1)
            return false;
        thread = std::thread(std::move(body));
        ++made;
        return true;
    });
    EXPECT_EQ(link.Start(), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    // Start reports the failure in one message box naming the refused index.
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("CreateThread 1 Error"));
    EXPECT_FALSE(link.IsRunning());
    EXPECT_EQ(link.LiveThreadCount(), 0) << "the dispatcher made before it is gone";
    EXPECT_EQ(link.GetLinkState(), CPppLink::kStateDown);
    EXPECT_EQ(made.load(), 1);
    // A null starter returns to the default, and Start then succeeds.
    link.SetThreadStarter(nullptr);
    EXPECT_EQ(link.Start(), 1);
    link.Stop();
}

TEST(DdnLinkThreads, TheWorkersBringAPppLinkUpOnTheVirtualClock)
{
    FreshHardware hw(0);
    hw.board().setDdnPeer(std::make_unique<qv::sim::DdnPppPeer>(qv::sim::DdnRouterSettings{}));
    CPppLink link;
    link.SetLocalIp(ddn::MakeIp(10, 0, 0, 2));
    ASSERT_EQ(link.Start(), 1);
    // A wall-clock limit, since the workers run on real threads while the test drives the virtual
    // clock.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!link.IsLinkUp() && std::chrono::steady_clock::now() < until) {
        // Each 1 ms step is followed by a short real sleep so that the workers can react before
        // the next step.
        hw.clock().advance(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(link.IsLinkUp());
    link.Stop();
    EXPECT_EQ(link.LiveThreadCount(), 0);
    // Stop sent the LCP Terminate-Request.
    bool terminated = false;
    for (const auto& t : hw.board().ddnSent())
        for (const auto& f : t.frames)
            terminated = terminated || (f.size() == 10 && f[2] == 0xC0 && f[4] == 5);
    EXPECT_TRUE(terminated);
}

} // namespace
