// The serial port over a pseudo-terminal, the frame codec, and every command of
// the serial link as the PC sends it.
#include "EventLog.h"
#include "PcLinks.h"
#include "SerialLinkProtocol.h"
#include "pclink_fixture.h"
#include "pty_pair.h"
#include "tcp_client.h"

#include <QCryptographicHash>

#include <atomic>
#include <ctime>
#include <mutex>
#include <random>
#include <thread>

namespace {

// ---------------------------------------------------------------------------
// The port

class RecordingPort : public CSerialPort {
  public:
    // Close runs here because the base destructor only runs after m_mutex and m_blocks are gone,
    // while the reader may still deliver bytes until the threads stop.
    ~RecordingPort() override { Close(); }
    std::vector<Bytes> blocks()
    {
        // A copy is returned under the lock, so the caller can iterate over it while the reader
        // keeps appending.
        std::lock_guard lock(m_mutex);
        return m_blocks;
    }
    std::size_t received()
    {
        std::size_t n = 0;
        for (const Bytes& b : blocks())
            n += b.size();
        return n;
    }

  protected:
    void OnReceive(const std::uint8_t* bytes, std::size_t count) override
    {
        std::lock_guard lock(m_mutex);
        // Each delivery is kept as a separate block, so tests can check where reads were split,
        // not just the bytes.
        m_blocks.emplace_back(bytes, bytes + count);
    }

  private:
    std::mutex m_mutex;
    std::vector<Bytes> m_blocks;
};

TEST(SerialPortTest, SettingsOnlyWhileClosedAndOnlyValidOnes)
{
    PtyPair pty;
    ASSERT_TRUE(pty.valid());
    RecordingPort port;
    // 19200 is the default, and a rate outside the accepted set such as 12345 is refused without
    // changing it.
    EXPECT_EQ(port.GetBaudRate(), 19200u);
    EXPECT_FALSE(port.SetBaudRate(12345));
    EXPECT_TRUE(port.SetBaudRate(9600));
    EXPECT_FALSE(port.SetParity(5));
    EXPECT_FALSE(port.SetByteSize(9));
    EXPECT_FALSE(port.SetStopBits(3));
    EXPECT_EQ(port.Send(reinterpret_cast<const std::uint8_t*>("x"), 1), 0); // no writer yet
    port.SetDevicePath(pty.terminalPath());
    ASSERT_EQ(port.Open(1), 1) << qPrintable(port.LastError());
    // Opening a port that is already open still reports success.
    EXPECT_EQ(port.Open(1), 1);
    EXPECT_FALSE(port.SetBaudRate(19200));
    EXPECT_FALSE(port.SetParity(1));
    // The refused change after opening left the 9600 set while the port was closed.
    EXPECT_EQ(port.GetBaudRate(), 9600u);
    // A send of zero bytes reports 0 even on an open port.
    EXPECT_EQ(port.Send(reinterpret_cast<const std::uint8_t*>("x"), 0), 0);
    port.Close(); // never resumed: the threads end all the same
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(CSerialPort::DefaultDevicePath(1), QStringLiteral("/dev/ttyGS0"));
}

TEST(SerialPortTest, SpeedsAndSizesTheTerminalLacksAreRefusedOnOpening)
{
    PtyPair pty;
    ASSERT_TRUE(pty.valid());
    // Each case passes the setters but fails at Open because the terminal does not offer it, and
    // the error names the value.
    const struct {
        unsigned baud;
        int bits;
        const char* error;
    } cases[] = {
        {14400, 8, "14400 baud is not offered"},
        {56000, 8, "56000 baud is not offered"},
        {19200, 4, "4 data bits are not offered"},
    };
    for (const auto& c : cases) {
        RecordingPort port;
        ASSERT_TRUE(port.SetBaudRate(c.baud));
        ASSERT_TRUE(port.SetByteSize(c.bits));
        port.SetDevicePath(pty.terminalPath());
        EXPECT_EQ(port.Open(1), 0) << c.baud;
        EXPECT_TRUE(port.LastError().contains(QLatin1String(c.error))) << qPrintable(port.LastError());
        EXPECT_FALSE(port.IsOpen());
    }
}

TEST(SerialPortTest, AMissingDeviceIsReported)
{
    RecordingPort port;
    port.SetDevicePath(QStringLiteral("/nonexistent/tty"));
    EXPECT_EQ(port.Open(1), 0);
    EXPECT_TRUE(port.LastError().contains(QLatin1String("/nonexistent/tty"))) << qPrintable(port.LastError());
    EXPECT_FALSE(port.IsOpen());
    // Resuming fails when the port never opened.
    EXPECT_EQ(port.ResumeThreads(), 0);
}

TEST(SerialPortTest, BytesBothWaysInOrder)
{
    PtyPair pty;
    RecordingPort port;
    port.SetDevicePath(pty.terminalPath());
    ASSERT_EQ(port.Open(1), 1) << qPrintable(port.LastError());
    // 5000 bytes wait before the reader starts: a block of 4095, then the rest.
    Bytes burst(5000);
    // Multiplying by 7 makes neighbouring bytes differ, so a lost or repeated stretch would show
    // in the comparison.
    for (std::size_t i = 0; i < burst.size(); ++i)
        burst[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(pty.write(burst));
    ASSERT_EQ(port.ResumeThreads(), 1);
    // Blocks arrive on the reader thread, so the test polls until all 5000 bytes have been
    // counted.
    ASSERT_TRUE(waitFor([&] { return port.received() == burst.size(); })) << port.received();
    Bytes joined;
    for (const Bytes& b : port.blocks()) {
        EXPECT_LE(b.size(), 4095u);
        joined.insert(joined.end(), b.begin(), b.end());
    }
    EXPECT_EQ(joined, burst);
    EXPECT_EQ(port.blocks().front().size(), 4095u);
    // Writes leave in the order of sending.
    Bytes expected;
    // Each of the 50 chunks holds 100 copies of its own value, so any reordering or interleaving
    // of writes breaks the equality.
    for (std::uint8_t i = 0; i < 50; ++i) {
        const Bytes chunk(100, i);
        ASSERT_EQ(port.Send(chunk.data(), chunk.size()), 1);
        expected.insert(expected.end(), chunk.begin(), chunk.end());
    }
    Bytes got;
    ASSERT_TRUE(waitFor([&] {
        // Each round drains for 20 ms and adds to what was read before, until all 5000 bytes are
        // in.
        const Bytes more = pty.readFor(20);
        got.insert(got.end(), more.begin(), more.end());
        return got.size() >= expected.size();
    }));
    EXPECT_EQ(got, expected);
}

TEST(SerialPortTest, SuspendedThreadsHoldTheirWork)
{
    PtyPair pty;
    RecordingPort port;
    port.SetDevicePath(pty.terminalPath());
    ASSERT_EQ(port.Open(1), 1);
    ASSERT_EQ(port.ResumeThreads(), 1);
    ASSERT_EQ(port.SuspendThreads(), 1);
    const Bytes hello{1, 2, 3};
    // Send accepts the bytes while the threads are suspended; they only leave after the next
    // ResumeThreads.
    ASSERT_EQ(port.Send(hello.data(), hello.size()), 1);
    EXPECT_TRUE(pty.quiet(200));
    ASSERT_EQ(port.ResumeThreads(), 1);
    EXPECT_EQ(pty.readFor(500), hello);
}

TEST(SerialPortTest, OpeningAndClosingLeavesNoThreadBehind)
{
    PtyPair pty;
    RecordingPort port;
    port.SetDevicePath(pty.terminalPath());
    // The baseline is taken after the pseudo-terminal is open, so only descriptors left by the
    // port would change the count.
    const int before = threadCount();
    const int descriptors = descriptorCount();
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(port.Open(1), 1) << i << ": " << qPrintable(port.LastError());
        // Odd rounds close a port with running threads and even rounds close one whose threads
        // were never resumed, so both paths are checked.
        if (i % 2)
            port.ResumeThreads();
        const Bytes b{static_cast<std::uint8_t>(i)};
        port.Send(b.data(), 1);
        port.Close();
    }
    EXPECT_EQ(threadCount(), before);
    EXPECT_EQ(descriptorCount(), descriptors);
}

// ---------------------------------------------------------------------------
// The frame codec

TEST(SerialFrameTest, EncodingOfTheRecordCountReply)
{
    const std::uint8_t payload[] = {32, 5};
    std::uint8_t out[64];
    const std::size_t n = CSerialLinkProtocol::EncodeFrame(out, payload, 2);
    // Traced: the logical frame FD FF FF FF 00 02 20 05 has a checksum of FF+FF+FF+00+02+20+05 =
    // 0x324, which gives 24. Each byte after FD is then split into nibbles.
    EXPECT_EQ(Bytes(out, out + n), (Bytes{0xFD, 0xFF, 0x0F, 0x0F, 0x0F, 0x0F, 0x00, 0x00, 0x00, 0x02, 0x02,
                                          0x00, 0x00, 0x05, 0x02, 0x04, 0xFE}));
    // Every length gives 2n + 13 wire bytes that the PC's decoder reads back.
    std::mt19937 rng(7);
    // The buffer fits the largest payload that is accepted: 2 × 1050 + 13 = 2113 bytes.
    std::vector<std::uint8_t> big(2 * 1050 + 13);
    for (std::size_t len : {1u, 2u, 100u, 1030u, 1050u}) {
        Bytes p(len);
        for (auto& b : p)
            b = static_cast<std::uint8_t>(rng());
        ASSERT_EQ(CSerialLinkProtocol::EncodeFrame(big.data(), p.data(), len), 2 * len + 13);
        EXPECT_EQ(payloadOf(Bytes(big.begin(), big.begin() + static_cast<std::ptrdiff_t>(2 * len + 13))), p);
    }
    const Bytes tooLong(1051, 0);
    // One byte past the limit makes EncodeFrame return 0.
    EXPECT_EQ(CSerialLinkProtocol::EncodeFrame(big.data(), tooLong.data(), 1051), 0u);
}

TEST(SerialFrameTest, HexTexts)
{
    struct {
        const char* text;
        std::uint32_t value;
    } const cases[] = {{"12", 0x12},
                       {"ab", 0xAB},
                       {"AB", 0xAB},
                       {"0f", 0x0F},
                       {"1G", 16},
                       {"G1", 0},
                       {"", 0},
                       {"ffffffff", 0xFFFFFFFF},
                       {"123456789", 0x23456789}};
    for (const auto& c : cases)
        EXPECT_EQ(CSerialLinkProtocol::HexTextToValue(c.text), c.value) << c.text;
    char digit = 'e';
    // The digit is converted in place: 'e' returns 1 and becomes 14, while 'g' returns 0 and stays
    // unchanged.
    EXPECT_EQ(CSerialLinkProtocol::HexDigitValue(digit), 1);
    EXPECT_EQ(digit, 14);
    digit = 'g';
    EXPECT_EQ(CSerialLinkProtocol::HexDigitValue(digit), 0);
    EXPECT_EQ(digit, 'g');
}

// ---------------------------------------------------------------------------
// The link

class TestLink : public CSerialLinkProtocol {
  public:
    // As in RecordingPort, Close must run before the derived object is torn down, since the link's
    // threads can still call Send.
    ~TestLink() override { Close(); }
    int sent = 0;
    int Send(const std::uint8_t* bytes, std::size_t count) override
    {
        // Counting calls lets a test show that a refused reply never reached Send.
        ++sent;
        return CSerialLinkProtocol::Send(bytes, count);
    }
};

class SerialLinkTest : public PcLinkTest {
  protected:
    void SetUp() override
    {
        // The base SetUp creates the program folder and database before the link opens on this
        // test's own terminal.
        PcLinkTest::SetUp();
        ASSERT_TRUE(pty_.valid());
        link_.SetDevicePath(pty_.terminalPath());
        ASSERT_EQ(link_.Open(1), 1) << qPrintable(link_.LastError());
        ASSERT_EQ(link_.ResumeThreads(), 1);
    }
    void TearDown() override
    {
        // The link is closed before the base TearDown restores the device variant and the reboot
        // handler. pty_ is declared first, so it outlives link_.
        link_.Close();
        PcLinkTest::TearDown();
    }

    // One request; the reply's payload.
    Bytes ask(const Bytes& payload)
    {
        EXPECT_TRUE(pty_.write(pcFrame(payload)));
        // A timeout or a malformed reply gives an empty payload, so the comparison fails instead
        // of hanging.
        return payloadOf(pty_.readFrame());
    }

    // The tests expect a NAK as code 1 followed by the reason byte; reasons 0, 1 and 7 occur
    // below.
    static Bytes nak(std::uint8_t code) { return {1, code}; }

    PtyPair pty_;
    TestLink link_;
};

// ---------------------------------------------------------------------------
// A line under stress

// Process CPU time of all threads, in milliseconds.
double processCpuMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // This counts CPU time of all threads, so a busy reader thread would show even while the test
    // thread sleeps.
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Holds the writer inside its check of the stop request, as a busy machine may
// preempt it there, while Close asks it to stop.
class HeldWriterPort : public RecordingPort {
  public:
    // armed is set by the test once the writer is idle. held becomes true the first time the
    // writer is delayed. writerChecks counts the writer's stop checks since its last message.
    std::atomic<bool> armed{false};
    mutable std::atomic<bool> held{false};
    mutable std::atomic<int> writerChecks{0};

    int ResumeThreads() override
    {
        const int result = RecordingPort::ResumeThreads();
        // Returning only after the writer is held means the stop request lands while the writer
        // sits between its check and its wait.
        if (armed) // Close: go on only once the writer is inside its check
            waitFor([this] { return held.load(); }, std::chrono::seconds(2));
        return result;
    }

  protected:
    int OnThreadMessage(const ThreadMessage& message) override
    {
        // The thread that handles messages is recorded as the writer, and its count of checks
        // starts again from zero.
        m_writer = std::this_thread::get_id();
        writerChecks = 0;
        return CSerialPort::OnThreadMessage(message);
    }
    bool stopping() const override
    {
        const bool stop = CSerialPort::stopping();
        if (std::this_thread::get_id() == m_writer.load()) {
            ++writerChecks;
            // exchange delays only the first armed check that finds no stop request, so one 200 ms
            // pause opens the window being tested.
            if (armed && !stop && !held.exchange(true))
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return stop;
    }

  private:
    std::atomic<std::thread::id> m_writer{};
};

TEST(SerialPortTest, CloseReachesAWriterBetweenItsCheckAndItsWait)
{
    // Left behind (not destroyed) if Close hangs, so that the test can fail.
    auto* pty = new PtyPair;
    auto* port = new HeldWriterPort;
    port->SetDevicePath(pty->terminalPath());
    ASSERT_EQ(port->Open(1), 1) << qPrintable(port->LastError());
    ASSERT_EQ(port->ResumeThreads(), 1);
    const Bytes one{7};
    ASSERT_EQ(port->Send(one.data(), one.size()), 1);
    ASSERT_EQ(pty->readFor(500), one);
    // The writer checked twice after its write: it waits for the next message.
    ASSERT_TRUE(waitFor([&] { return port->writerChecks.load() >= 2; }));
    // The port is armed only after the writer has settled into waiting, so its next stop check is
    // the one that races Close.
    port->armed = true;
    std::atomic<bool> closed{false};
    std::thread closer([&] {
        port->Close();
        closed = true;
    });
    // On a hang, the thread is detached and port and pty are left alive for it, so the test can
    // report the failure without crashing.
    if (!waitFor([&] { return closed.load(); }, std::chrono::seconds(5))) {
        closer.detach();
        FAIL() << "Close never ended: the writer missed the stop request";
    }
    closer.join();
    // held shows that the writer really was paused inside its check when the stop request came.
    EXPECT_TRUE(port->held.load());
    delete port;
    delete pty;
}

TEST_F(PcLinkTest, AHungUpLineIsReopenedWithoutSpinning)
{
    // The link opens a fixed name (as a udev link names a USB port); the PC's
    // end comes back as a new pseudo-terminal under that name.
    auto pty = std::make_unique<PtyPair>();
    const QString device = homeFile(QStringLiteral("ttyPC"));
    // The link opens the link name, not the terminal, so a later terminal can take over the same
    // name.
    ASSERT_TRUE(QFile::link(pty->terminalPath(), device));
    TestLink link;
    link.SetDevicePath(device);
    ASSERT_EQ(link.Open(1), 1) << qPrintable(link.LastError());
    ASSERT_EQ(link.ResumeThreads(), 1);
    ASSERT_TRUE(pty->write(pcFrame({4})));
    ASSERT_EQ(payloadOf(pty->readFrame()), (Bytes{4, 0, 1, 0, 0}));

    pty.reset(); // the PC hangs up
    // Its name points nowhere now (the freed terminal number may go to
    // another program's pseudo-terminal).
    ASSERT_TRUE(QFile::remove(device));
    // The CPU time the process spends while the other end is gone, over 2 s
    // (the interval is what is measured): a reader looping on the dead line
    // would take most of it.
    const double cpuBefore = processCpuMs();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double cpuUsed = processCpuMs() - cpuBefore;
    // 300 ms is 15% of the 2 s interval.
    EXPECT_LT(cpuUsed, 300.0) << "ms of CPU in 2 s with the line hung up";

    pty = std::make_unique<PtyPair>();
    ASSERT_TRUE(QFile::link(pty->terminalPath(), device));
    // The PC repeats its request until the link answers.
    Bytes reply;
    // The link reopens the device at its own pace, so each attempt waits up to 300 ms for a reply
    // before sending again.
    ASSERT_TRUE(waitFor([&] {
        pty->write(pcFrame({4}));
        reply = payloadOf(pty->readFrame(300));
        return !reply.empty();
    }));
    EXPECT_EQ(reply, (Bytes{4, 0, 1, 0, 0}));
    storeRecord(QStringLiteral("after"));
    ASSERT_TRUE(pty->write(pcFrame({32})));
    // A count of one shows that the link still reaches the database after reopening.
    EXPECT_EQ(payloadOf(pty->readFrame()), (Bytes{32, 1}));
    link.Close();
}

TEST_F(SerialLinkTest, RecordCountWholeAndInChunks)
{
    for (int i = 0; i < 5; ++i)
        storeRecord(QStringLiteral("rec %1").arg(i));
    ASSERT_TRUE(pty_.write(pcFrame({32})));
    EXPECT_EQ(pty_.readFrame(), (Bytes{0xFD, 0xFF, 0x0F, 0x0F, 0x0F, 0x0F, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00,
                                       0x00, 0x05, 0x02, 0x04, 0xFE}));
    const Bytes request = pcFrame({32});
    // The request is split at wire bytes 4 and 9. Silence after each part shows that the link
    // answers only a whole frame.
    ASSERT_TRUE(pty_.write(Bytes(request.begin(), request.begin() + 4)));
    EXPECT_TRUE(pty_.quiet(100));
    ASSERT_TRUE(pty_.write(Bytes(request.begin() + 4, request.begin() + 9)));
    EXPECT_TRUE(pty_.quiet(100));
    ASSERT_TRUE(pty_.write(Bytes(request.begin() + 9, request.end())));
    EXPECT_EQ(payloadOf(pty_.readFrame()), (Bytes{32, 5}));
    EXPECT_TRUE(pty_.quiet()); // decoded once
    // Two requests in one write are both answered.
    Bytes two = pcFrame({32});
    // Two frames in one block must be split at the first end byte, and the second must not be
    // lost.
    const Bytes four = pcFrame({4});
    two.insert(two.end(), four.begin(), four.end());
    ASSERT_TRUE(pty_.write(two));
    EXPECT_EQ(payloadOf(pty_.readFrame()), (Bytes{32, 5}));
    EXPECT_EQ(payloadOf(pty_.readFrame()), (Bytes{4, 0, 1, 0, 0}));
}

TEST_F(SerialLinkTest, BadFramesGetTheirNak)
{
    Bytes frame = pcFrame({32});
    frame[13] ^= 0x01; // one nibble of the checksum
    ASSERT_TRUE(pty_.write(frame));
    EXPECT_EQ(payloadOf(pty_.readFrame()), nak(1));
    frame = pcFrame({32});
    // Byte 7 is the low nibble of the length's high byte. Changing it is caught by the checksum
    // first, so the reason is 1, not a length error.
    frame[7] ^= 0x04; // one nibble of the length: covered by the checksum
    ASSERT_TRUE(pty_.write(frame));
    EXPECT_EQ(payloadOf(pty_.readFrame()), nak(1));
    EXPECT_EQ(ask({99}), nak(0)); // unknown code
    frame = pcFrame({32});
    frame[1] = 0x0F; // start bytes FD 0F
    ASSERT_TRUE(pty_.write(frame));
    EXPECT_EQ(payloadOf(pty_.readFrame()), nak(0));
    // A frame whose start is not FD FF gets reason 0.
    ASSERT_TRUE(pty_.write({0x00, 0xFF, 0x01, 0xFE}));
    EXPECT_EQ(payloadOf(pty_.readFrame()), nak(0));
    // Longer than 2300 wire bytes.
    ASSERT_TRUE(pty_.write(pcFrame(Bytes(1200, 3))));
    EXPECT_EQ(payloadOf(pty_.readFrame()), nak(0));
    // Bytes that never end a frame overflow nothing: one NAK 0, then service as usual.
    ASSERT_TRUE(pty_.write(Bytes(5000, 0x05)));
    EXPECT_EQ(payloadOf(pty_.readFrame()), nak(0));
    // A count of 0: this fixture stores no records.
    EXPECT_EQ(ask({32}), (Bytes{32, 0}));
    EXPECT_TRUE(pty_.quiet());
}

TEST_F(SerialLinkTest, NoiseBeforeAFrameDoesNotSpoilIt)
{
    // Bytes without an end byte, then a request: its start byte begins a new frame.
    const Bytes noises[] = {{0x01, 0x02, 0x03}, {0xFD}, {0xFD, 0xFF, 0x00, 0x03}, {0x7F, 0xFD, 0x0F, 0xFD}};
    for (const Bytes& noise : noises) {
        ASSERT_TRUE(pty_.write(noise));
        EXPECT_EQ(ask({4}), (Bytes{4, 0, 1, 0, 0})) << noise.size() << " bytes of noise";
        EXPECT_TRUE(pty_.quiet(100));
    }
    // In the same block as the request.
    Bytes both{0x05, 0x06};
    const Bytes request = pcFrame({32});
    both.insert(both.end(), request.begin(), request.end());
    ASSERT_TRUE(pty_.write(both));
    EXPECT_EQ(payloadOf(pty_.readFrame()), (Bytes{32, 0}));
    EXPECT_TRUE(pty_.quiet(100));
}

TEST_F(SerialLinkTest, APeerThatReadsNoRepliesCannotFillTheMemory)
{
    // 16000 requests while the PC reads nothing: the line's buffer takes a few
    // thousand replies, a few more wait in the queue, the rest are dropped.
    constexpr int kRequests = 16000;
    // One write carries 100 requests; 160 such writes make the 16000.
    const Bytes one = pcFrame({4});
    Bytes chunk;
    for (int i = 0; i < 100; ++i)
        chunk.insert(chunk.end(), one.begin(), one.end());
    std::size_t mostQueued = 0;
    for (int sent = 0; sent < kRequests; sent += 100) {
        ASSERT_TRUE(pty_.write(chunk)) << sent;
        // The queue length is sampled after every write to catch its peak.
        mostQueued = std::max(mostQueued, link_.QueuedWrites());
    }
    // Every request is answered or counted as dropped.
    int replies = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            // Frames are drained with 50 ms timeouts until none is left, then the total is checked
            // against the drop counter.
            for (Bytes frame = pty_.readFrame(50); !frame.empty(); frame = pty_.readFrame(50)) {
                EXPECT_EQ(payloadOf(frame), (Bytes{4, 0, 1, 0, 0}));
                ++replies;
            }
            return replies + static_cast<int>(link_.DroppedRequests()) >= kRequests;
        },
        std::chrono::seconds(30)))
        << replies << " replies, " << link_.DroppedRequests() << " dropped";
    EXPECT_EQ(replies + static_cast<int>(link_.DroppedRequests()), kRequests);
    EXPECT_GT(link_.DroppedRequests(), 0u);
    EXPECT_LE(mostQueued, CSerialPort::kMaxQueuedWrites);
    // Once the PC reads again, it is served as before.
    EXPECT_EQ(ask({32}), (Bytes{32, 0}));
}

TEST_F(SerialLinkTest, TooLongAReplyIsNotSent)
{
    const Bytes tooLong(1051, 0);
    const int sentBefore = link_.sent;
    // A payload of 1051 bytes is refused before Send, so nothing reaches the line.
    EXPECT_EQ(link_.SendFrame(tooLong.data(), tooLong.size()), 0);
    EXPECT_EQ(link_.sent, sentBefore);
    EXPECT_TRUE(pty_.quiet());
}

TEST_F(SerialLinkTest, IdentityAndSerialNumber)
{
    writeHomeFile(QStringLiteral("SerialID.txt"), "Serial Number:000000000000");
    for (auto [word, model] : {std::pair{0x8000, 39}, {0x8001, 39}, {0x0001, 35}, {0x0000, 34}}) {
        // The first two bytes of the control ID file are a little-endian word, written here low
        // byte first.
        writeHomeFile(g_controlIdFileName, QByteArray(1, char(word & 0xFF)) + char(word >> 8) + "rest");
        EXPECT_EQ(ask({2}), (Bytes{2, 1, static_cast<std::uint8_t>(model)})) << word;
        EXPECT_EQ(ask({3}), (Bytes{3, static_cast<std::uint8_t>(model)})) << word;
    }
    EXPECT_EQ(ask({4}), (Bytes{4, 0, 1, 0, 0}));
    // The six bytes 12 34 56 78 9A BC are stored as the lower-case hex text shown in the next
    // check, after the existing prefix.
    EXPECT_EQ(ask({7, 0, 0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}), (Bytes{7}));
    EXPECT_EQ(readHomeFile(QStringLiteral("SerialID.txt")), "Serial Number:123456789abc");
    EXPECT_EQ(ask({8}), (Bytes{8, 0, 0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}));
    EXPECT_EQ(ask({7, 0, 0, 0x12}), nak(0)); // incomplete
    // Missing files: NAK 0, and the link goes on.
    QFile::remove(homeFile(g_controlIdFileName));
    QFile::remove(homeFile(QStringLiteral("SerialID.txt")));
    EXPECT_EQ(ask({2}), nak(0));
    EXPECT_EQ(ask({8}), nak(0));
    EXPECT_EQ(ask({7, 0, 0, 1, 2, 3, 4, 5, 6}), nak(0));
    // A refused write must not create the serial number file.
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("SerialID.txt"))));
    EXPECT_EQ(ask({4}), (Bytes{4, 0, 1, 0, 0}));
}

TEST_F(SerialLinkTest, RecordPackageEventsAndTimeslotData)
{
    storeRecord(QStringLiteral("rec"), 0);
    storeEvents(QStringLiteral("rec"), 1, 2);
    Bytes reply = ask({33, 0, 0});
    ASSERT_EQ(reply.size(), 1030u);
    // The header holds code 0x21, two echoed request bytes, the last flag 1 and a big-endian
    // length of 0x03D8 = 984, followed by data that is zero-padded to 1024 bytes.
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 6), (Bytes{0x21, 0x00, 0x00, 0x01, 0x03, 0xD8}));
    EXPECT_EQ(Bytes(reply.begin() + 6, reply.begin() + 9), (Bytes{'r', 'e', 'c'}));
    EXPECT_EQ(Bytes(reply.end() - 40, reply.end()), Bytes(40, 0));
    // 672 counts from the start of the data, which begins after the six header bytes.
    EXPECT_EQ(reply[6 + 672], 2); // the channel 1 event rows
    reply = ask({33, 0, 1});
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 6), (Bytes{0x21, 0x00, 0x01, 0x01, 0x00, 0x00}));
    EXPECT_EQ(ask({33, 1, 0}), nak(0));

    reply = ask({34, 0, 0});
    ASSERT_EQ(reply.size(), 1030u);
    // 28 bytes for 2 event rows, which is 14 bytes a row; the later test relies on the same size,
    // where 100 rows give 1400 bytes.
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 6), (Bytes{34, 0, 0, 1, 0, 28}));
    EXPECT_EQ(reply[6], 0xFE);
    reply = ask({34, 5, 0}); // no record: one empty, last piece
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 6), (Bytes{34, 5, 0, 1, 0, 0}));

    std::mt19937 rng(3);
    QByteArray timeslots(2500, '\0');
    for (char& c : timeslots)
        c = static_cast<char>(rng());
    writeHomeFile(QStringLiteral("TimeslotData.dat"), timeslots);
    QByteArray got;
    for (int piece = 0; piece < 3; ++piece) {
        reply = ask({49, 0, static_cast<std::uint8_t>(piece)}); // high byte first
        ASSERT_EQ(reply.size(), 1030u);
        const std::size_t m = reply[4] << 8 | reply[5];
        // 2500 bytes split into 1024 + 1024 + 452, and only the third piece carries the last flag.
        EXPECT_EQ(m, piece < 2 ? 1024u : 452u);
        EXPECT_EQ(reply[3], piece == 2 ? 1 : 0);
        EXPECT_EQ(reply[2], piece);
        got.append(reinterpret_cast<const char*>(reply.data() + 6), static_cast<qsizetype>(m));
    }
    EXPECT_EQ(got, timeslots);
    QFile::remove(homeFile(QStringLiteral("TimeslotData.dat")));
    // Once the file is gone, the same request gets reason 0.
    EXPECT_EQ(ask({49, 0, 0}), nak(0));
}

TEST_F(SerialLinkTest, CloseDatabaseAndFinishUpdate)
{
    storeRecord(QStringLiteral("rec"));
    // A third byte that does not match gives reason 7 and leaves the database as it is.
    EXPECT_EQ(ask({16, 16, 15}), nak(7));
    EXPECT_EQ(ask({16, 16, 16}), (Bytes{16}));
    EXPECT_EQ(ask({32}), (Bytes{32, 1})); // the database opens again for the next use
    EXPECT_EQ(ask({48, 48, 47}), nak(7));

    std::atomic<bool> restarted{false};
    std::chrono::steady_clock::time_point restartAt;
    // Replacing the handler keeps the test process running and records when the restart was asked
    // for.
    SetRebootHandler([&] {
        restartAt = std::chrono::steady_clock::now();
        restarted = true;
    });
    ASSERT_TRUE(pty_.write(pcFrame({48, 48, 48})));
    EXPECT_EQ(payloadOf(pty_.readFrame()), (Bytes{48}));
    const auto replyAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitFor([&] { return restarted.load(); }));
    // The restart comes 1.4 to 6 s after the reply arrives, so the reply has time to leave the
    // line first.
    EXPECT_GE(restartAt - replyAt, std::chrono::milliseconds(1400));
    EXPECT_LT(restartAt - replyAt, std::chrono::milliseconds(6000));
}

using SerialLinkDeathTest = SerialLinkTest;

TEST_F(SerialLinkDeathTest, FinishUpdateEndsTheProgramWithTheRestartStatus)
{
    // The threadsafe style runs the statement in a freshly started child, which is needed here
    // because the link starts threads. TearDown has reset the handler, so the link's default
    // restart path runs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PtyPair pty;
            TestLink link;
            link.SetDevicePath(pty.terminalPath());
            link.Open(1);
            link.ResumeThreads();
            pty.write(pcFrame({48, 48, 48}));
            if (payloadOf(pty.readFrame()) == Bytes{48})
                std::this_thread::sleep_for(std::chrono::seconds(20));
            std::exit(1);
        },
        ::testing::ExitedWithCode(kRebootExitStatus), "");
}

// Command 41's data: name, last flag, piece number, length, the bytes.
Bytes filePiece(const QByteArray& name, int piece, const QByteArray& data, bool last, int announced = -1)
{
    Bytes p{41};
    for (int i = 0; i < 15; ++i)
        p.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
    p.push_back(last ? 1 : 0);
    p.push_back(static_cast<std::uint8_t>(piece));
    p.push_back(static_cast<std::uint8_t>(piece >> 8));
    const int m = announced < 0 ? static_cast<int>(data.size()) : announced;
    p.push_back(static_cast<std::uint8_t>(m));
    p.push_back(static_cast<std::uint8_t>(m >> 8));
    p.insert(p.end(), data.begin(), data.end());
    return p;
}

Bytes echoOf(const Bytes& piece)
{
    // The echo is the first 19 bytes: the code, name, last flag and piece number, without the
    // length or the data.
    return Bytes(piece.begin(), piece.begin() + 19);
}

TEST_F(SerialLinkTest, UploadInThreePieces)
{
    writeHomeFile(QStringLiteral("app.exe"), "old");
    writeHomeFile(QStringLiteral("app.exe.bak"), "stale partial file");
    const QByteArray source = randomBytes(2500, 9);
    for (int piece = 0; piece < 3; ++piece) {
        // source.mid gives 1024, 1024 and then the remaining 452 bytes, and only the third piece
        // is marked last.
        const Bytes request = filePiece("app.exe", piece, source.mid(piece * 1024, 1024), piece == 2);
        EXPECT_EQ(ask(request), echoOf(request)) << piece;
        if (piece == 1) { // a repeated piece (its echo was lost) is answered, not written again
            EXPECT_EQ(ask(request), echoOf(request));
        }
    }
    EXPECT_EQ(QCryptographicHash::hash(readHomeFile(QStringLiteral("app.exe")), QCryptographicHash::Md5),
              QCryptographicHash::hash(source, QCryptographicHash::Md5));
    // The replaced file is kept under .old, and the stale .bak from earlier is gone once the
    // upload finishes.
    EXPECT_EQ(readHomeFile(QStringLiteral("app.exe.old")), "old");
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("app.exe.bak"))));
    // The last piece repeated: answered again, the file unchanged.
    const Bytes last = filePiece("app.exe", 2, source.mid(2048), true);
    EXPECT_EQ(ask(last), echoOf(last));
    EXPECT_EQ(readHomeFile(QStringLiteral("app.exe")), source);
}

TEST_F(SerialLinkTest, RefusedUploadsLeaveTheTargetAsItWas)
{
    writeHomeFile(QStringLiteral("keep.bin"), "old");
    const QByteArray kb = randomBytes(1024, 1);
    // A piece of 1025 bytes: NAK 0 without the echo, the partial file deleted.
    EXPECT_EQ(ask(filePiece("keep.bin", 0, kb, false)), echoOf(filePiece("keep.bin", 0, kb, false)));
    // The length field and the data both say 1025, one more than the 1024-byte piece limit.
    EXPECT_EQ(ask(filePiece("keep.bin", 1, kb + "x", false, 1025)), nak(0));
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("keep.bin.bak"))));
    // A gap in the piece numbers.
    ask(filePiece("keep.bin", 0, kb, false));
    EXPECT_EQ(ask(filePiece("keep.bin", 2, kb, true)), nak(0));
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("keep.bin.bak"))));
    // A file that does not start with piece 0.
    EXPECT_EQ(ask(filePiece("keep.bin", 1, kb, true)), nak(0));
    // Another name while an upload is open: NAK 0; the next request of it starts anew.
    ask(filePiece("keep.bin", 0, kb, false));
    // "abc" in one last piece: the first request only cancels the open upload, and its repeat is
    // written.
    const Bytes other = filePiece("other.bin", 0, "abc", true);
    EXPECT_EQ(ask(other), nak(0));
    EXPECT_EQ(ask(other), echoOf(other));
    EXPECT_EQ(readHomeFile(QStringLiteral("other.bin")), "abc");
    EXPECT_EQ(readHomeFile(QStringLiteral("keep.bin")), "old");
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("keep.bin.bak"))));
    // Names that are not bare.
    const QStringList before = listing();
    for (const char* name : {"../x", "/tmp/x", "a/b", "C:x", ".."})
        EXPECT_EQ(ask(filePiece(name, 0, "data", true)), nak(0)) << name;
    EXPECT_EQ(listing(), before);
}

TEST_F(SerialLinkTest, ANewDatabaseRefreshesTheFactoryCopy)
{
    storeRecord(QStringLiteral("new"));
    const QByteArray database = readHomeFile(g_databaseFileName);
    // The database is closed first so that the upload may replace it.
    EXPECT_EQ(ask({16, 16, 16}), (Bytes{16}));
    const QByteArray name = g_databaseFileName.toLatin1();
    for (int piece = 0, at = 0; at < database.size(); ++piece, at += 1024) {
        const Bytes request = filePiece(name, piece, database.mid(at, 1024), at + 1024 >= database.size());
        ASSERT_EQ(ask(request), echoOf(request)) << piece;
    }
    // A valid database refreshes the factory copy under backup/. Because the same bytes were
    // uploaded, the .old copy of the previous file equals them too.
    EXPECT_EQ(readHomeFile(QStringLiteral("backup/") + g_databaseFileName), database);
    EXPECT_EQ(readHomeFile(g_databaseFileName + QStringLiteral(".old")), database);
    EXPECT_EQ(ask({32}), (Bytes{32, 1}));
}

TEST_F(SerialLinkTest, ABadDatabaseOrAProgramFileNameIsRefused)
{
    storeRecord(QStringLiteral("kept"));
    const QByteArray live = readHomeFile(g_databaseFileName);
    ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral("backup")));
    writeHomeFile(QStringLiteral("backup/") + g_databaseFileName, "the factory copy");
    const QStringList before = listing();
    // 20 kB of noise in pieces; the last one is refused and nothing changes.
    const QByteArray noise = randomBytes(20000, 13);
    const QByteArray name = g_databaseFileName.toLatin1();
    for (int piece = 0, at = 0; at < noise.size(); ++piece, at += 1024) {
        const bool last = at + 1024 >= noise.size();
        const Bytes request = filePiece(name, piece, noise.mid(at, 1024), last);
        EXPECT_EQ(ask(request), last ? nak(0) : echoOf(request)) << piece;
    }
    EXPECT_EQ(readHomeFile(g_databaseFileName), live);
    // The unchanged listing shows that no partial, .old or backup file remains after the refusal.
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(ask({32}), (Bytes{32, 1}));
    // (The 15 characters of a piece's name hold "-wal" but not "-journal".)
    for (const QByteArray& owned : {name + "-wal", name + ".old", QByteArray("backup")})
        EXPECT_EQ(ask(filePiece(owned, 0, "data", true)), nak(0)) << owned.constData();
    EXPECT_EQ(listing(), before);
}

TEST_F(PcLinkTest, TheProgramStartsOneLinkAtATime)
{
    PtyPair pty;
    QString error;
    PcLinkSettings settings{0, QStringLiteral("127.0.0.1"), pty.terminalPath()};
    ASSERT_TRUE(StartTcpLink(settings, &error)) << qPrintable(error);
    ASSERT_TRUE(StartSerialLink(settings, &error)) << qPrintable(error);
    // Port 0 means no TCP link is running.
    EXPECT_EQ(TcpLinkPort(), 0); // the serial link ended the TCP link
    ASSERT_TRUE(pty.write(pcFrame({4})));
    EXPECT_EQ(payloadOf(pty.readFrame()), (Bytes{4, 0, 1, 0, 0}));
    StopPcLinks();
    settings.serialDevice = QStringLiteral("/nonexistent/tty");
    EXPECT_FALSE(StartSerialLink(settings, &error));
    // The error from a failed start names the device.
    EXPECT_TRUE(error.contains(QLatin1String("/nonexistent/tty"))) << qPrintable(error);
}

TEST_F(PcLinkTest, CommandLineLinksRunSideBySideWithTheirOwnTransfers)
{
    storeRecord(QStringLiteral("first"));
    // 100 rows of 14 bytes make 1400 bytes; the 90 rows of the second record make 1260.
    storeEvents(QStringLiteral("first"), 1, 100); // 1400 bytes: two pieces
    storeRecord(QStringLiteral("second"));
    storeEvents(QStringLiteral("second"), 1, 90);
    PtyPair pty;
    QString error;
    const PcLinkSettings settings{0, QStringLiteral("127.0.0.1"), pty.terminalPath()};
    ASSERT_TRUE(StartCommandLineLinks(settings, true, true, &error)) << qPrintable(error);
    ASSERT_NE(TcpLinkPort(), 0);
    TcpClient pc(TcpLinkPort());
    const auto serialAsk = [&](const Bytes& payload) {
        EXPECT_TRUE(pty.write(pcFrame(payload)));
        return payloadOf(pty.readFrame());
    };
    // The serial link's first piece of record 0's events, then the TCP link
    // starts record 1's; the serial link's second piece still continues record 0.
    const Bytes serial0 = serialAsk({34, 0, 0});
    ASSERT_EQ(serial0.size(), 1030u);
    EXPECT_EQ(serial0[3], 0); // not the last piece
    ASSERT_TRUE(pc.request({12, 0, 1, 0}));
    const Bytes tcp0 = pc.receive(1032);
    ASSERT_EQ(tcp0.size(), 1032u);
    EXPECT_EQ(tcp0[2], 1);
    const Bytes serial1 = serialAsk({34, 0, 1});
    ASSERT_EQ(serial1.size(), 1030u);
    EXPECT_EQ(serial1[3], 1);
    // The second piece holds the remaining 376 bytes of record 0, so the TCP request did not
    // disturb the serial link's transfer.
    EXPECT_EQ((serial1[4] << 8) | serial1[5], 1400 - 1024);
    StopPcLinks();
    EXPECT_EQ(TcpLinkPort(), 0);

    // When one cannot start, neither runs.
    PcLinkSettings bad = settings;
    bad.serialDevice = QStringLiteral("/nonexistent/tty");
    EXPECT_FALSE(StartCommandLineLinks(bad, true, true, &error));
    EXPECT_TRUE(error.contains(QLatin1String("/nonexistent/tty"))) << qPrintable(error);
    // The TCP link, though able to start, is not left running when the serial link fails.
    EXPECT_EQ(TcpLinkPort(), 0);
}

} // namespace
