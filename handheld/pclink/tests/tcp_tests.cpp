// The TCP link against a server on the loopback address: every command, the
// framing of requests, uploads, the restart, and many clients at once.
#include "EventLog.h"
#include "PcLinkServer.h"
#include "PcLinkSession.h"
#include "PcLinks.h"
#include "pclink_fixture.h"
#include "tcp_client.h"

#include "clock.h"
#include "cp1251.h"

#include <QCryptographicHash>

#include <arpa/inet.h>
#include <atomic>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

class TcpLinkTest : public PcLinkTest {
  protected:
    void SetUp() override
    {
        PcLinkTest::SetUp();
        server_.SetBindAddress(QStringLiteral("127.0.0.1"));
        // Start returns 1 on success; the message shows LastError when it does not.
        ASSERT_EQ(server_.Start(0), 1) << qPrintable(server_.LastError());
        port_ = server_.GetPort();
    }
    void TearDown() override
    {
        // The server is closed before the clock is uninstalled, so session threads end while
        // clock_, used by the tests that install it, is still in place.
        server_.Close();
        qv::setClock(nullptr);
        PcLinkTest::TearDown();
    }

    // One request on a new connection; the reply of the expected length.
    Bytes ask(const Bytes& body, std::size_t replyLength)
    {
        // The connection closes when c leaves scope. A missing reply comes back shorter than
        // replyLength after receive's default wait.
        TcpClient c(port_);
        EXPECT_TRUE(c.connected());
        EXPECT_TRUE(c.request(body));
        return c.receive(replyLength);
    }

    // The 43-byte failure reply: 255 followed by 42 zero bytes.
    static Bytes failureReply()
    {
        Bytes b(43, 0);
        b[0] = 255;
        return b;
    }

    // The bytes of a database holding one record; the live database is a fresh, empty one again.
    QByteArray newDatabaseHolding(const QString& record)
    {
        // The record is stored in the live database so that the file bytes taken next hold it. The
        // live file is then deleted and recreated empty, which makes an upload of these bytes
        // observably change what the link serves.
        storeRecord(record);
        const QByteArray bytes = readHomeFile(g_databaseFileName);
        QFile::remove(homeFile(g_databaseFileName));
        QString error;
        EXPECT_TRUE(CreateDatabaseFile(homeFile(g_databaseFileName), &error)) << qPrintable(error);
        return bytes;
    }

    CPcLinkServer server_;
    std::uint16_t port_ = 0;
    qv::VirtualClock clock_; // installed by the tests that need it
};

// Precondition: from + count is no more than b.size().
Bytes slice(const Bytes& b, std::size_t from, std::size_t count)
{
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from),
                 b.begin() + static_cast<std::ptrdiff_t>(from + count));
}

TEST_F(TcpLinkTest, IdentityAndRecordCount)
{
    for (int i = 0; i < 5; ++i)
        storeRecord(QStringLiteral("rec %1").arg(i));
    TcpClient c(port_);
    ASSERT_TRUE(c.connected());
    // Header announcing 2 bytes, then body 06 00, all in one write.
    ASSERT_TRUE(c.sendRaw({0x02, 0x00, 0x00, 0x00, 0x06, 0x00}));
    // The third byte is the count of the five stored records.
    EXPECT_EQ(c.receive(4), (Bytes{0x06, 0x01, 0x05, 0x00}));
    // Exactly four bytes: the next reply follows at once.
    ASSERT_TRUE(c.request({0x0B, 0x00}));
    EXPECT_EQ(c.receive(3), (Bytes{0x0B, 0x00, 0x0A}));
    // Variants 2 and 7 both expect model byte 39.
    for (auto [variant, model] : {std::pair{0, 34}, {1, 35}, {2, 39}, {7, 39}}) {
        g_deviceVariant = variant;
        ASSERT_TRUE(c.request({0x08, 0x00}));
        EXPECT_EQ(c.receive(4), (Bytes{0x08, 0x00, 0x01, static_cast<std::uint8_t>(model)})) << variant;
    }
    // [1, 0] only greets: no restart.
    SetRebootHandler([] { ADD_FAILURE() << "restart after [1, 0]"; });
    ASSERT_TRUE(c.request({0x01, 0x00}));
    EXPECT_EQ(c.receive(2), (Bytes{0x01, 0x02}));
    // Commands outside the table get no reply; the link stays in step.
    ASSERT_TRUE(c.request({0x04, 0x00}));
    ASSERT_TRUE(c.request({0x05, 0x00}));
    // Neither command is answered; the echoed 0x07 that follows shows both were still read as
    // whole frames.
    EXPECT_TRUE(c.quiet());
    ASSERT_TRUE(c.request({0x0B, 0x07}));
    EXPECT_EQ(c.receive(3), (Bytes{0x0B, 0x07, 0x0A}));
}

TEST_F(TcpLinkTest, RecordPackageInOnePiece)
{
    storeRecord(QStringLiteral("Тест 1"), 0);
    TcpClient c(port_);
    // Request for record 0, piece 0.
    ASSERT_TRUE(c.request({0x07, 0x00, 0x00, 0x00}));
    const Bytes reply = c.receive(1032);
    ASSERT_EQ(reply.size(), 1032u);
    // D8 03 is 984, little-endian: the 984 bytes from offset 6, then 40 zero bytes at 6 + 984, end
    // at 1030, where the two trailing bytes begin.
    EXPECT_EQ(slice(reply, 0, 6), (Bytes{0x07, 0x01, 0x00, 0x00, 0xD8, 0x03}));
    const QByteArray name = qv::toCp1251(QStringLiteral("Тест 1"));
    EXPECT_EQ(slice(reply, 6, 6), Bytes(name.begin(), name.end()));
    EXPECT_EQ(reply[6 + 32], 0); // Function type 0
    EXPECT_EQ(slice(reply, 6 + 984, 40), Bytes(40, 0));
    // With 0x01 at offset 1030, a single-piece record is marked as last.
    EXPECT_EQ(slice(reply, 1030, 2), (Bytes{0x01, 0x00}));
    // The next piece is empty and last.
    ASSERT_TRUE(c.request({0x07, 0x00, 0x00, 0x01}));
    const Bytes next = c.receive(1032);
    ASSERT_EQ(next.size(), 1032u);
    // Piece 1 has length 0 and is still marked last at offset 1030.
    EXPECT_EQ(slice(next, 0, 6), (Bytes{0x07, 0x01, 0x00, 0x01, 0x00, 0x00}));
    EXPECT_EQ(next[1030], 1);
    // No record at index 1: the failure reply, and the link goes on.
    ASSERT_TRUE(c.request({0x07, 0x00, 0x01, 0x00}));
    EXPECT_EQ(c.receive(43), failureReply());
    // Only the 43 bytes are sent, nothing after them.
    EXPECT_TRUE(c.quiet());
    ASSERT_TRUE(c.request({0x06, 0x00}));
    EXPECT_EQ(c.receive(4), (Bytes{0x06, 0x01, 0x01, 0x00}));
}

TEST_F(TcpLinkTest, RequestsAreReadWholeHoweverTheyArrive)
{
    storeRecord(QStringLiteral("one"));
    TcpClient c(port_);
    // The header and the body in single bytes.
    for (std::uint8_t b : {0x02, 0x00, 0x00, 0x00, 0x06})
        ASSERT_TRUE(c.sendRaw({b}));
    // Five bytes leave the body one byte short, so no reply may come yet.
    EXPECT_TRUE(c.quiet(100));
    ASSERT_TRUE(c.sendRaw({0x00}));
    EXPECT_EQ(c.receive(4), (Bytes{0x06, 0x01, 0x01, 0x00}));
    // A length byte of 0x80 or more is unsigned: 128 bytes.
    Bytes body(128, 0);
    body[0] = 0x0B;
    ASSERT_TRUE(c.sendRaw({0x80, 0x00, 0x00, 0x00}));
    ASSERT_TRUE(c.sendRaw(body));
    EXPECT_EQ(c.receive(3), (Bytes{0x0B, 0x00, 0x0A}));
    // A body above 8196 bytes is dropped whole, without a reply.
    Bytes big(9000, 0x0B);
    ASSERT_TRUE(c.request(big));
    ASSERT_TRUE(c.request({0x06, 0x00}));
    // The count reply right after the 9000-byte body shows the server skipped exactly the
    // announced length.
    EXPECT_EQ(c.receive(4), (Bytes{0x06, 0x01, 0x01, 0x00}));
    // A header announcing nothing ends the connection.
    ASSERT_TRUE(c.sendRaw({0x00, 0x00, 0x00, 0x00}));
    EXPECT_TRUE(c.closedByPeer());
    // So does command 254, without a reply.
    TcpClient d(port_);
    ASSERT_TRUE(d.request({0xFE, 0x01}));
    EXPECT_TRUE(d.closedByPeer());
    // Both ended connections are released by the server.
    EXPECT_TRUE(waitFor([&] { return server_.SessionCount() == 0; }));
}

// Command 9's header for a file of `size` bytes.
Bytes fileHeader(const QByteArray& name, std::uint32_t size)
{
    // Layout: byte 0 is 9, bytes 4 to 7 hold size little-endian, and the name starts at 8. It is
    // cut to 31 bytes, so byte 39 always stays zero. An empty name leaves all name bytes zero.
    Bytes h(40, 0);
    h[0] = 9;
    for (int i = 0; i < 4; ++i)
        h[4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    std::copy(name.begin(), name.begin() + std::min<qsizetype>(name.size(), 31), h.begin() + 8);
    return h;
}

// Command 10's 2054-byte piece.
Bytes filePiece(const QByteArray& data, bool last, std::size_t announced = SIZE_MAX)
{
    // Layout: byte 0 is 10, bytes 2 and 3 hold the length little-endian, data starts at 4, and
    // byte 2052 is the last flag. announced overrides the length field so a piece can claim more
    // than it carries.
    Bytes p(2054, 0);
    const std::size_t n = announced == SIZE_MAX ? static_cast<std::size_t>(data.size()) : announced;
    p[0] = 10;
    p[2] = static_cast<std::uint8_t>(n);
    p[3] = static_cast<std::uint8_t>(n >> 8);
    std::copy(data.begin(), data.end(), p.begin() + 4);
    p[2052] = last ? 1 : 0;
    return p;
}

// A two-byte reply, or the whole failure reply.
Bytes receiveReply(TcpClient& c)
{
    Bytes reply = c.receive(2);
    // A reply starting with 255 is the failure reply, so its other 41 bytes are read to keep the
    // stream in step.
    if (reply.size() == 2 && reply[0] == 255) {
        const Bytes rest = c.receive(41);
        reply.insert(reply.end(), rest.begin(), rest.end());
    }
    return reply;
}

// Sends a whole file as the PC does; the replies in order.
std::vector<Bytes> uploadFile(TcpClient& c, const QByteArray& name, const QByteArray& data)
{
    std::vector<Bytes> replies;
    // Request results are not checked here; a dropped connection shows as short or empty replies.
    c.request(fileHeader(name, static_cast<std::uint32_t>(data.size())));
    replies.push_back(receiveReply(c));
    // 2048-byte pieces, the last one flagged. For 5000 bytes, pieces start at 0, 2048 and 4096,
    // and only 4096 + 2048 >= 5000 sets the flag. Empty data sends no pieces, and only the header
    // reply is returned.
    for (int at = 0; at < data.size(); at += 2048) {
        c.request(filePiece(data.mid(at, 2048), at + 2048 >= data.size()));
        replies.push_back(receiveReply(c));
    }
    return replies;
}

TEST_F(TcpLinkTest, ABodyShorterThanAnnouncedIsAnsweredOnceNoMoreComes)
{
    // The desktop's identify request at connect: 04 00 00 00 08 01.
    g_deviceVariant = 0;
    TcpClient c(port_);
    // The header announces 4 bytes but the body holds only 08 01; the reply must come once nothing
    // more arrives.
    ASSERT_TRUE(c.sendRaw({0x04, 0x00, 0x00, 0x00, 0x08, 0x01}));
    EXPECT_EQ(c.receive(4), (Bytes{0x08, 0x01, 0x01, 34}));
    // The connection goes on with the next request.
    ASSERT_TRUE(c.request({0x0B, 0x00}));
    EXPECT_EQ(c.receive(3), (Bytes{0x0B, 0x00, 0x0A}));
}

TEST_F(TcpLinkTest, UploadInPiecesSplitIntoSegments)
{
    const QByteArray source = randomBytes(5000, 1);
    TcpClient c(port_);
    // The 5000 bytes go up in pieces of 2048, 2048 and 904.
    ASSERT_TRUE(c.request(fileHeader("update.bin", 5000)));
    EXPECT_EQ(c.receive(2), (Bytes{9, 2}));
    for (int piece = 0; piece < 3; ++piece) {
        const QByteArray data = source.mid(piece * 2048, 2048);
        // Each frame is 4 + 2054 = 2058 bytes, split after byte 1000 inside the body.
        Bytes all = tcpHeader(2054);
        const Bytes body = filePiece(data, piece == 2);
        all.insert(all.end(), body.begin(), body.end());
        // Two segments: the first holds the header and part of the body.
        ASSERT_TRUE(c.sendRaw(slice(all, 0, 1000)));
        EXPECT_TRUE(c.quiet(100));
        ASSERT_TRUE(c.sendRaw(slice(all, 1000, all.size() - 1000)));
        EXPECT_EQ(c.receive(2), (Bytes{10, 2})) << "piece " << piece;
    }
    EXPECT_EQ(QCryptographicHash::hash(readHomeFile(QStringLiteral("update.bin")), QCryptographicHash::Md5),
              QCryptographicHash::hash(source, QCryptographicHash::Md5));
    // No .bak file is left once the upload is installed.
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("update.bin.bak"))));
}

TEST_F(TcpLinkTest, ARequestThatStallsIsCollectedToItsAnnouncedLength)
{
    storeRecord(QStringLiteral("first"));
    storeRecord(QStringLiteral("second"));
    TcpClient c(port_);
    // [7, 0, 1, 0] a byte every 300 ms, as a retransmitting network may deliver it.
    ASSERT_TRUE(c.sendRaw(tcpHeader(4)));
    for (std::uint8_t b : {7, 0, 1}) {
        ASSERT_TRUE(c.sendRaw({b}));
        // quiet(300) is both the gap between bytes and the check that the partial body was not
        // answered.
        EXPECT_TRUE(c.quiet(300)) << "answered before byte " << int(b) << " was followed by the rest";
    }
    ASSERT_TRUE(c.sendRaw({0}));
    const Bytes reply = c.receive(1032);
    ASSERT_EQ(reply.size(), 1032u);
    EXPECT_EQ(slice(reply, 0, 6), (Bytes{0x07, 0x01, 0x01, 0x00, 0xD8, 0x03}));
    // Record index 1 is "second"; its name ends in a zero byte.
    EXPECT_EQ(slice(reply, 6, 7), (Bytes{'s', 'e', 'c', 'o', 'n', 'd', 0}));

    // Upload pieces split by a 400 ms gap: stored whole, the link in step.
    const QByteArray source = randomBytes(3000, 11);
    ASSERT_TRUE(c.request(fileHeader("split.bin", 3000)));
    EXPECT_EQ(c.receive(2), (Bytes{9, 2}));
    for (int piece = 0; piece < 2; ++piece) {
        Bytes all = tcpHeader(2054);
        const Bytes body = filePiece(source.mid(piece * 2048, 2048), piece == 1);
        all.insert(all.end(), body.begin(), body.end());
        ASSERT_TRUE(c.sendRaw(slice(all, 0, 700)));
        // A 400 ms gap inside each 2058-byte frame, split after byte 700.
        EXPECT_TRUE(c.quiet(400));
        ASSERT_TRUE(c.sendRaw(slice(all, 700, all.size() - 700)));
        EXPECT_EQ(receiveReply(c), (Bytes{10, 2})) << "piece " << piece;
    }
    EXPECT_EQ(readHomeFile(QStringLiteral("split.bin")), source);
    ASSERT_TRUE(c.request({0x06, 0x00}));
    EXPECT_EQ(c.receive(4), (Bytes{0x06, 0x01, 0x02, 0x00}));
}

TEST_F(TcpLinkTest, AnIdlePeerIsClosedAndItsUploadNameFreed)
{
    // The server's idle timing now follows clock_, which the test moves by hand.
    qv::setClock(&clock_);
    TcpClient idle(port_);
    ASSERT_TRUE(idle.request(fileHeader("held.bin", 10)));
    EXPECT_EQ(idle.receive(2), (Bytes{9, 2}));
    {
        TcpClient other(port_);
        ASSERT_TRUE(other.request(fileHeader("held.bin", 4)));
        // While idle's upload is open, the same name is refused to another connection.
        EXPECT_EQ(other.receive(43), failureReply());
    }
    // The desktop waits up to 40 s for a reply: silence that long keeps the connection.
    clock_.advance(std::chrono::seconds(40));
    // After 40 virtual seconds the connection stays open. The 600 ms is real time, given to the
    // server to act if it were going to.
    EXPECT_FALSE(idle.closedByPeer(600));
    clock_.advance(std::chrono::seconds(25));
    // At 65 virtual seconds the connection is closed. The idle limit thus lies between 40 and 65
    // seconds of this clock.
    EXPECT_TRUE(idle.closedByPeer());
    EXPECT_TRUE(waitFor([&] { return server_.SessionCount() == 0; }));
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("held.bin.bak"))));
    TcpClient next(port_);
    // The name is free again and a new upload installs it.
    EXPECT_EQ(uploadFile(next, "held.bin", "abcd").back(), (Bytes{10, 2}));
    EXPECT_EQ(readHomeFile(QStringLiteral("held.bin")), "abcd");
}

TEST_F(TcpLinkTest, AtMostSixteenPeersAreServedAtOnce)
{
    const int threadsBefore = threadCount();
    std::vector<std::unique_ptr<TcpClient>> peers;
    for (int i = 0; i < 16; ++i)
        peers.push_back(std::make_unique<TcpClient>(port_));
    // 16 connections fill the sessions the server serves.
    ASSERT_TRUE(waitFor([&] { return server_.SessionCount() == 16; })) << server_.SessionCount();
    // More are closed at once, without a thread of their own.
    for (int i = 0; i < 20; ++i) {
        TcpClient extra(port_);
        // Each connection beyond 16 must be closed within 2 s; the first kept one ends the loop
        // with a failure.
        if (!extra.closedByPeer(2000)) {
            ADD_FAILURE() << "connection " << 17 + i << " was kept";
            break;
        }
    }
    // Refused connections add no threads beyond one per served session.
    EXPECT_LE(threadCount(), threadsBefore + 16);
    EXPECT_EQ(server_.SessionCount(), 16);
    ASSERT_TRUE(peers[15]->request({0x0B, 0x00}));
    EXPECT_EQ(peers[15]->receive(3), (Bytes{0x0B, 0x00, 0x0A}));
    // When one leaves, the next is served.
    peers[0]->close();
    ASSERT_TRUE(waitFor([&] { return server_.SessionCount() == 15; }));
    // Closing one served peer frees its slot for a new connection.
    EXPECT_EQ(ask({0x0B, 0x00}, 3), (Bytes{0x0B, 0x00, 0x0A}));
}

TEST(TcpSessionTest, ASessionKeepsItsConnectionAlive)
{
    LoopbackListener listener;
    ASSERT_GE(listener.fd(), 0);
    TcpClient pc(listener.port());
    const int accepted = ::accept4(listener.fd(), nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(accepted, 0);
    {
        // The session is built directly on an accepted socket with no server; it is destroyed at
        // the brace before the test closes the socket.
        CPcLinkSession session(accepted, false);
        int on = 0;
        socklen_t length = sizeof on;
        ASSERT_EQ(::getsockopt(accepted, SOL_SOCKET, SO_KEEPALIVE, &on, &length), 0);
        EXPECT_EQ(on, 1);
        int idle = 0;
        length = sizeof idle;
        ASSERT_EQ(::getsockopt(accepted, IPPROTO_TCP, TCP_KEEPIDLE, &idle, &length), 0);
        // TCP_KEEPIDLE is in seconds.
        EXPECT_LE(idle, 60); // not the system's two hours
    }
    ::close(accepted);
}

TEST_F(TcpLinkTest, AnOversizedPieceIsRefusedAndEndsTheUpload)
{
    writeHomeFile(QStringLiteral("keep.bin"), "old content");
    TcpClient c(port_);
    ASSERT_TRUE(c.request(fileHeader("keep.bin", 4096)));
    EXPECT_EQ(c.receive(2), (Bytes{9, 2}));
    // The piece carries 2048 bytes but its length field claims 2049.
    ASSERT_TRUE(c.request(filePiece(randomBytes(2048, 2), false, 2049)));
    EXPECT_EQ(c.receive(43), failureReply());
    // No file is open any more.
    ASSERT_TRUE(c.request(filePiece(randomBytes(2048, 2), true)));
    EXPECT_EQ(c.receive(43), failureReply());
    EXPECT_EQ(readHomeFile(QStringLiteral("keep.bin")), "old content");
    // The existing file is unchanged and no partial file remains.
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("keep.bin.bak"))));
}

TEST_F(TcpLinkTest, AFileIsInstalledOnlyWhenAllItsBytesArrived)
{
    writeHomeFile(QStringLiteral("keep.bin"), "old content");
    TcpClient c(port_);
    // The header announces 5000 bytes, the last piece comes after 2048.
    ASSERT_TRUE(c.request(fileHeader("keep.bin", 5000)));
    EXPECT_EQ(c.receive(2), (Bytes{9, 2}));
    // Only 2048 of the 5000 announced bytes, yet the piece is flagged last.
    ASSERT_TRUE(c.request(filePiece(randomBytes(2048, 3), true)));
    EXPECT_EQ(c.receive(43), failureReply());
    // More bytes than announced.
    ASSERT_TRUE(c.request(fileHeader("keep.bin", 100)));
    EXPECT_EQ(c.receive(2), (Bytes{9, 2}));
    // 101 bytes against 100 announced.
    ASSERT_TRUE(c.request(filePiece(randomBytes(101, 3), true)));
    EXPECT_EQ(c.receive(43), failureReply());
    EXPECT_EQ(readHomeFile(QStringLiteral("keep.bin")), "old content");
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("keep.bin.bak"))));
}

TEST_F(TcpLinkTest, NamesThatAreNotBareAreRefused)
{
    QDir(home_.path()).mkdir(QStringLiteral("a"));
    const QStringList before = listing();
    const bool tmpHadX = QFile::exists(QStringLiteral("/tmp/x"));
    // The empty name leaves the header's name field all zeros.
    for (const char* name : {"../x", "/tmp/x", "a/b", "C:x", "..", "a\\b", "x\ty", ""}) {
        SCOPED_TRACE(name);
        TcpClient c(port_);
        ASSERT_TRUE(c.request(fileHeader(name, 4)));
        EXPECT_EQ(c.receive(43), failureReply());
        // After a refused header, a piece must be refused too rather than written anywhere.
        ASSERT_TRUE(c.request(filePiece("data", true)));
        EXPECT_EQ(c.receive(43), failureReply());
    }
    EXPECT_EQ(listing(), before);
    // /tmp/x is checked only when it did not exist before, so a file left by something else is not
    // blamed on the server.
    if (!tmpHadX) {
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/x")));
    }
}

TEST_F(TcpLinkTest, ReplacingAFileKeepsTheOldOneAndAStalePartialFileIsReplaced)
{
    writeHomeFile(QStringLiteral("app.exe"), "version 1");
    // A stale partial file from an earlier interrupted upload.
    writeHomeFile(QStringLiteral("app.exe.bak"), "left by a power loss");
    TcpClient c(port_);
    const auto replies = uploadFile(c, "app.exe", "version 2");
    EXPECT_EQ(replies, (std::vector<Bytes>{{9, 2}, {10, 2}}));
    EXPECT_EQ(readHomeFile(QStringLiteral("app.exe")), "version 2");
    // The replaced version is kept under the .old name.
    EXPECT_EQ(readHomeFile(QStringLiteral("app.exe.old")), "version 1");
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("app.exe.bak"))));
    // An upload of a file that is not the database makes no factory copy.
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("backup/DATABASE.DB"))));
}

TEST_F(TcpLinkTest, ANewDatabaseAlsoRefreshesTheFactoryCopy)
{
    const QByteArray newDatabase = newDatabaseHolding(QStringLiteral("in the new database"));
    TcpClient c(port_);
    const auto replies = uploadFile(c, g_databaseFileName.toLatin1(), newDatabase);
    ASSERT_EQ(replies.back(), (Bytes{10, 2}));
    // Uploading the database also writes the copy under backup/.
    EXPECT_EQ(readHomeFile(QStringLiteral("backup/") + g_databaseFileName), newDatabase);
    ASSERT_TRUE(c.request({0x06, 0x00}));
    // The count now comes from the uploaded database, which holds one record.
    EXPECT_EQ(c.receive(4), (Bytes{0x06, 0x01, 0x01, 0x00}));
}

TEST_F(TcpLinkTest, AConnectionKeepsTheDatabaseOpenUntilANewOneReplacesIt)
{
    const QByteArray newDatabase = newDatabaseHolding(QStringLiteral("in the new database"));
    storeRecord(QStringLiteral("in the old database"));
    const auto recordName = [](TcpClient& c) {
        EXPECT_TRUE(c.request({0x07, 0x00, 0x00, 0x00}));
        const Bytes reply = c.receive(1032);
        // The name is read as a zero-terminated string from offset 6; a short reply gives "no
        // reply" instead.
        return reply.size() == 1032 ? qv::fromCp1251(QByteArray(reinterpret_cast<const char*>(&reply[6])))
                                    : QStringLiteral("no reply");
    };
    CDbAccess& db = CDbAccess::GetInstance();
    TcpClient c(port_);
    ASSERT_TRUE(c.request({0x06, 0x00}));
    EXPECT_EQ(c.receive(4), (Bytes{0x06, 0x01, 0x01, 0x00}));
    // A count request alone does not open the database.
    EXPECT_FALSE(db.IsFileOpen()); // opened at the first record only
    EXPECT_EQ(recordName(c), QStringLiteral("in the old database"));
    EXPECT_TRUE(db.IsFileOpen());
    // Other tasks use the database meanwhile, and leave it open.
    storeRecord(QStringLiteral("stored meanwhile"));
    ASSERT_TRUE(c.request({0x07, 0x00, 0x01, 0x00}));
    // Record 1 now starts with 's', from "stored meanwhile", which shows the open file sees other
    // tasks' writes.
    EXPECT_EQ(c.receive(1032).at(6), 's');
    EXPECT_TRUE(db.IsFileOpen());

    const auto replies = uploadFile(c, g_databaseFileName.toLatin1(), newDatabase);
    ASSERT_EQ(replies.back(), (Bytes{10, 2}));
    // The upload closed the connection's open database before installing the new file.
    EXPECT_FALSE(db.IsFileOpen()); // closed before the file was replaced
    EXPECT_EQ(recordName(c), QStringLiteral("in the new database"));
    ASSERT_TRUE(c.request({0x06, 0x00}));
    EXPECT_EQ(c.receive(4), (Bytes{0x06, 0x01, 0x01, 0x00}));
    EXPECT_TRUE(db.IsFileOpen());
    // The end of the connection closes it.
    ASSERT_TRUE(c.request({0xFE, 0x01}));
    EXPECT_TRUE(c.closedByPeer());
    // The session's end closes the database, from the server's side and after the reply, hence the
    // wait.
    EXPECT_TRUE(waitFor([&] { return !db.IsFileOpen(); }));
}

// Bytes of a small SQLite database that lacks the record index table.
QByteArray databaseWithoutRecordIndex(const QString& folder)
{
    // Made in the caller's scratch folder. The result is empty if the file cannot be read back,
    // which the caller's isEmpty check catches.
    const QString path = folder + QStringLiteral("/other.db");
    CppSQLite3DB db;
    db.open(path);
    db.execDML(QStringLiteral("CREATE TABLE Notes(Text TEXT)"));
    db.close();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(TcpLinkTest, ABadDatabaseIsRefusedAndChangesNothing)
{
    storeRecord(QStringLiteral("kept"));
    const QByteArray live = readHomeFile(g_databaseFileName);
    const QString rollback = g_databaseFileName + QStringLiteral(".old");
    const QString factory = QStringLiteral("backup/") + g_databaseFileName;
    writeHomeFile(rollback, "the last good database");
    ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral("backup")));
    writeHomeFile(factory, "the factory copy");
    QTemporaryDir scratch;
    // Random bytes, a valid SQLite file without the record index table, and half of the live
    // database: each must be refused.
    const std::pair<const char*, QByteArray> uploads[] = {
        {"random bytes", randomBytes(20000, 12)},
        {"a database without the record index", databaseWithoutRecordIndex(scratch.path())},
        {"a database cut short", live.left(live.size() / 2)},
    };
    for (const auto& [what, bytes] : uploads) {
        SCOPED_TRACE(what);
        ASSERT_FALSE(bytes.isEmpty());
        TcpClient c(port_);
        const auto replies = uploadFile(c, g_databaseFileName.toLatin1(), bytes);
        // At least the header reply and one piece reply.
        ASSERT_GE(replies.size(), 2u);
        EXPECT_EQ(replies.front(), (Bytes{9, 2}));
        // The refusal comes at the last piece, once the whole file has arrived.
        EXPECT_EQ(replies.back(), failureReply());
        EXPECT_EQ(readHomeFile(g_databaseFileName), live);
        EXPECT_EQ(readHomeFile(rollback), "the last good database");
        EXPECT_EQ(readHomeFile(factory), "the factory copy");
        EXPECT_FALSE(QFile::exists(homeFile(g_databaseFileName + QStringLiteral(".bak"))));
        ASSERT_TRUE(c.request({0x06, 0x00}));
        // The link keeps serving the untouched live database.
        EXPECT_EQ(c.receive(4), (Bytes{0x06, 0x01, 0x01, 0x00}));
    }
}

TEST_F(TcpLinkTest, NamesTheProgramKeepsAreRefused)
{
    // Help exists as a directory, so a name that matches it must also be refused.
    ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral("Help")));
    const QStringList before = listing();
    const QString db = g_databaseFileName;
    for (const QString& name :
         {db + QStringLiteral("-journal"), db + QStringLiteral("-wal"), db + QStringLiteral("-shm"),
          db + QStringLiteral(".old"), QStringLiteral("backup"), QStringLiteral("Help")}) {
        SCOPED_TRACE(qPrintable(name));
        TcpClient c(port_);
        ASSERT_TRUE(c.request(fileHeader(name.toLatin1(), 4)));
        EXPECT_EQ(c.receive(43), failureReply());
        ASSERT_TRUE(c.request(filePiece("data", true)));
        EXPECT_EQ(c.receive(43), failureReply());
    }
    EXPECT_EQ(listing(), before);
    // Names that only look like them are the PC's to use.
    for (const char* name : {"journal", "backup.txt", "DATABASE.DB.txt", "old"}) {
        TcpClient c(port_);
        EXPECT_EQ(uploadFile(c, name, "data").back(), (Bytes{10, 2})) << name;
    }
}

TEST_F(TcpLinkTest, TwoConnectionsCannotUploadOneFileAtOnce)
{
    TcpClient a(port_), b(port_);
    ASSERT_TRUE(a.request(fileHeader("shared.bin", 4)));
    EXPECT_EQ(a.receive(2), (Bytes{9, 2}));
    ASSERT_TRUE(b.request(fileHeader("shared.bin", 4)));
    // The name is held by a's open upload.
    EXPECT_EQ(b.receive(43), failureReply());
    ASSERT_TRUE(a.request(filePiece("abcd", true)));
    EXPECT_EQ(a.receive(2), (Bytes{10, 2}));
    EXPECT_EQ(readHomeFile(QStringLiteral("shared.bin")), "abcd");
    // Once it is done, the other may.
    EXPECT_EQ(uploadFile(b, "shared.bin", "efgh").back(), (Bytes{10, 2}));
    EXPECT_EQ(readHomeFile(QStringLiteral("shared.bin")), "efgh");
}

TEST_F(TcpLinkTest, SerialNumberAndTimeslotData)
{
    writeHomeFile(QStringLiteral("SerialID.txt"), "Serial Number:000000000000");
    TcpClient c(port_);
    Bytes body{0x0D, 0x00};
    // Body: 0D 00 followed by the 12 serial characters.
    for (char ch : QByteArray("ABCDEF123456"))
        body.push_back(static_cast<std::uint8_t>(ch));
    ASSERT_TRUE(c.request(body));
    EXPECT_EQ(c.receive(2), (Bytes{0x0D, 0x02}));
    // Only the text after the prefix is replaced.
    EXPECT_EQ(readHomeFile(QStringLiteral("SerialID.txt")), "Serial Number:ABCDEF123456");

    const QByteArray timeslots = randomBytes(2500, 4);
    writeHomeFile(QStringLiteral("TimeslotData.dat"), timeslots);
    QByteArray got;
    // 2500 bytes in 1024-byte pieces: 1024, 1024 and 452, the third marked last at offset 1030.
    for (int piece = 0; piece < 3; ++piece) {
        ASSERT_TRUE(c.request({26, 0, static_cast<std::uint8_t>(piece), 0}));
        const Bytes reply = c.receive(1032);
        ASSERT_EQ(reply.size(), 1032u);
        // Bytes 4 and 5 hold the piece length, little-endian.
        const std::size_t n = reply[4] | reply[5] << 8;
        EXPECT_EQ(n, piece < 2 ? 1024u : 452u);
        EXPECT_EQ(reply[1030], piece == 2 ? 1 : 0);
        // Byte 2 echoes the requested piece index.
        EXPECT_EQ(reply[2], piece);
        got.append(reinterpret_cast<const char*>(reply.data() + 6), static_cast<qsizetype>(n));
    }
    EXPECT_EQ(got, timeslots);
}

TEST_F(TcpLinkTest, ARepeatedTimeslotRequestGetsTheSamePieceAgain)
{
    const QByteArray timeslots = randomBytes(2500, 6);
    writeHomeFile(QStringLiteral("TimeslotData.dat"), timeslots);
    TcpClient c(port_);
    const auto fetch = [&](int piece) {
        EXPECT_TRUE(c.request({26, 0, static_cast<std::uint8_t>(piece), 0}));
        const Bytes reply = c.receive(1032);
        EXPECT_EQ(reply.size(), 1032u);
        const std::size_t n = reply.size() == 1032u ? (reply[4] | reply[5] << 8) : 0;
        return QByteArray(reinterpret_cast<const char*>(reply.data() + 6), static_cast<qsizetype>(n));
    };
    EXPECT_EQ(fetch(0), timeslots.mid(0, 1024));
    EXPECT_EQ(fetch(1), timeslots.mid(1024, 1024));
    // Asking for piece 1 again returns the same bytes; a repeated request does not move on to the
    // next piece.
    EXPECT_EQ(fetch(1), timeslots.mid(1024, 1024));
    EXPECT_EQ(fetch(2), timeslots.mid(2048));
}

TEST_F(TcpLinkTest, MissingFilesGetTheFailureReplyAndTheLinkGoesOn)
{
    TcpClient c(port_);
    Bytes serial{0x0D, 0x00};
    // Body 0D 00 followed by twelve '1' bytes, with no SerialID.txt present.
    serial.resize(14, '1');
    ASSERT_TRUE(c.request(serial));
    EXPECT_EQ(c.receive(43), failureReply());
    // A failed serial write must not create the file.
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("SerialID.txt"))));
    ASSERT_TRUE(c.request({26, 0, 0, 0}));
    EXPECT_EQ(c.receive(43), failureReply());
    ASSERT_TRUE(c.request({0x0B, 0x00}));
    EXPECT_EQ(c.receive(3), (Bytes{0x0B, 0x00, 0x0A}));
}

TEST_F(TcpLinkTest, EventDataPerConnectionAndRunningLogsUntouched)
{
    storeRecord(QStringLiteral("long"));
    // 101 entries of 14 bytes = 1414 bytes for this record: 1024 in piece 0 and 390 in piece 1.
    storeEvents(QStringLiteral("long"), 1, 100); // 100 entries of 14 bytes: two pieces
    storeEvents(QStringLiteral("long"), 0, 1);
    storeRecord(QStringLiteral("short"));
    storeEvents(QStringLiteral("short"), 1, 1);
    // A running test's log.
    CEventRecord running;
    running.SetValid(1);
    running.SetAIS(1);
    // The running log holds one entry, which the event data requests must not change.
    CEventLog::GetInstance1().AppendRecord(running);

    TcpClient a(port_), b(port_);
    ASSERT_TRUE(a.request({12, 0, 0, 0}));
    const Bytes first = a.receive(1032);
    // b's request comes between a's two pieces, so the piece state must be per connection.
    ASSERT_TRUE(b.request({12, 0, 1, 0}));
    const Bytes other = b.receive(1032);
    ASSERT_TRUE(a.request({12, 0, 0, 1}));
    const Bytes second = a.receive(1032);
    ASSERT_EQ(first.size(), 1032u);
    ASSERT_EQ(second.size(), 1032u);
    ASSERT_EQ(other.size(), 1032u);
    EXPECT_EQ(first[4] | first[5] << 8, 1024);
    EXPECT_EQ(first[1030], 0);
    EXPECT_EQ(second[4] | second[5] << 8, 101 * 14 - 1024);
    EXPECT_EQ(second[1030], 1);
    // Record 1, "short", holds one 14-byte entry.
    EXPECT_EQ(other[4] | other[5] << 8, 14);
    // Channel 1 entries, then the channel 2 entry.
    EXPECT_EQ(first[6], 0xFE);
    // 100 * 14 - 1024 = 376 is where the 101st entry starts inside piece 1.
    EXPECT_EQ(second[6 + 100 * 14 - 1024], 0xFC);
    EXPECT_EQ(slice(first, 6, 14), (Bytes{0xFE, 24, 5, 7, 8, 0, 59, 0, 0, 1, 1, 0, 0, 0}));
    // No record at the index: one empty, last piece.
    ASSERT_TRUE(b.request({12, 0, 9, 0}));
    const Bytes none = b.receive(1032);
    // For a missing record the reply is an empty last piece, not the failure reply.
    EXPECT_EQ(slice(none, 0, 6), (Bytes{12, 1, 9, 0, 0, 0}));
    EXPECT_EQ(none[1030], 1);

    ASSERT_EQ(CEventLog::GetInstance1().GetRecordCount(), 1);
    EXPECT_EQ(CEventLog::GetInstance1().GetFirstRecord()->GetAIS(), 1u);
    // The log is a shared instance, so the test empties it for the tests that follow.
    CEventLog::GetInstance1().Reset();
}

TEST_F(TcpLinkTest, RestartFollowsTheReplyWithTheDatabaseClosed)
{
    storeRecord(QStringLiteral("rec"));
    std::atomic<bool> restarted{false};
    std::chrono::steady_clock::time_point restartAt;
    SetRebootHandler([&] {
        // restartAt is written before the atomic flag is set, so reading it once the flag is seen
        // is ordered after the write.
        restartAt = std::chrono::steady_clock::now();
        restarted = true;
    });
    // Another task uses the database for a while after the reply.
    ASSERT_EQ(CDbAccess::GetInstance().Open(), 1);
    TcpClient c(port_);
    ASSERT_TRUE(c.request({0x01, 0x01}));
    EXPECT_EQ(c.receive(2), (Bytes{0x01, 0x01}));
    const auto replyAt = std::chrono::steady_clock::now();
    // Waiting 1000 ms without a restart shows the restart waits for the database to close.
    EXPECT_FALSE(waitFor([&] { return restarted.load(); }, std::chrono::milliseconds(1000)))
        << "restarted while the database was in use";
    CDbAccess::GetInstance().Close();
    ASSERT_TRUE(waitFor([&] { return restarted.load(); }));
    EXPECT_GE(restartAt - replyAt, std::chrono::milliseconds(1000));
}

TEST_F(TcpLinkTest, RestartWaitsHalfASecond)
{
    std::atomic<bool> restarted{false};
    std::chrono::steady_clock::time_point restartAt;
    SetRebootHandler([&] {
        restartAt = std::chrono::steady_clock::now();
        restarted = true;
    });
    const auto sentAt = std::chrono::steady_clock::now();
    EXPECT_EQ(ask({0x01, 0x01}, 2), (Bytes{0x01, 0x01}));
    ASSERT_TRUE(waitFor([&] { return restarted.load(); }));
    // The restart comes no sooner than 500 ms after the request and within 5 s.
    EXPECT_GE(restartAt - sentAt, std::chrono::milliseconds(500));
    EXPECT_LT(restartAt - sentAt, std::chrono::milliseconds(5000));
}

using TcpLinkDeathTest = TcpLinkTest;

TEST_F(TcpLinkDeathTest, RestartEndsTheProgramWithTheRestartStatus)
{
    // The threadsafe style runs the statement in a fresh run of the test binary, away from this
    // fixture's server threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs its own server. Once the reply arrives it sleeps 20 s, so only the restart
    // can end it with kRebootExitStatus; any other path exits with 1.
    EXPECT_EXIT(
        {
            CPcLinkServer server;
            server.SetBindAddress(QStringLiteral("127.0.0.1"));
            server.Start(0);
            TcpClient c(server.GetPort());
            c.request({0x01, 0x01});
            if (c.receive(2) == Bytes{0x01, 0x01})
                std::this_thread::sleep_for(std::chrono::seconds(20));
            std::exit(1);
        },
        ::testing::ExitedWithCode(kRebootExitStatus), "");
}

TEST_F(TcpLinkTest, ManyClientsDroppingAtRandomLeaveNothingBehind)
{
    storeRecord(QStringLiteral("rec"));
    writeHomeFile(QStringLiteral("TimeslotData.dat"), randomBytes(3000, 5));
    const int threadsBefore = threadCount();
    const int descriptorsBefore = descriptorCount();
    const std::vector<Bytes> requests{
        {0x06, 0x00},  {0x07, 0x00, 0x00, 0x00},  {0x08, 0x00}, {0x0B, 0x00}, {0x0C, 0x00, 0x00, 0x00},
        {26, 0, 0, 0}, fileHeader("drop.bin", 10)};
    std::vector<std::thread> clients;
    for (int i = 0; i < 50; ++i)
        clients.emplace_back([&, i] {
            // Seeding by thread index makes each client's sequence of steps repeat from run to
            // run.
            std::mt19937 rng(static_cast<unsigned>(i));
            TcpClient c(port_);
            // Between 0 and 3 requests per client.
            const int steps = static_cast<int>(rng() % 4);
            for (int s = 0; s < steps; ++s) {
                const Bytes& body = requests[rng() % requests.size()];
                Bytes all = tcpHeader(body.size());
                all.insert(all.end(), body.begin(), body.end());
                // Sometimes only part of the request, sometimes without reading the reply.
                const std::size_t cut = rng() % 3 == 0 ? rng() % all.size() : all.size();
                c.sendRaw(slice(all, 0, cut));
                if (cut < all.size())
                    break;
                if (rng() % 2)
                    c.receive(1, 2000);
            }
        });
    for (std::thread& t : clients)
        t.join();
    EXPECT_TRUE(waitFor([&] { return server_.SessionCount() == 0; }));
    // Session threads and descriptors must return to their counts from before the clients ran.
    EXPECT_TRUE(waitFor([&] { return threadCount() == threadsBefore; })) << threadCount() << " threads";
    EXPECT_TRUE(waitFor([&] { return descriptorCount() == descriptorsBefore; })) << descriptorCount();
    // An upload header left without pieces must leave no partial file behind.
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("drop.bin.bak"))));
    EXPECT_EQ(ask({0x06, 0x00}, 4), (Bytes{0x06, 0x01, 0x01, 0x00}));
}

TEST_F(TcpLinkTest, CloseEndsOpenConnectionsAndThePortCanBeUsedAgain)
{
    const int threadsBefore = threadCount();
    TcpClient idle(port_);
    TcpClient busy(port_);
    ASSERT_TRUE(busy.request({0x0B, 0x00}));
    EXPECT_EQ(busy.receive(3).size(), 3u);
    ASSERT_TRUE(waitFor([&] { return server_.SessionCount() == 2; }));
    server_.Close();
    EXPECT_TRUE(idle.closedByPeer());
    EXPECT_TRUE(busy.closedByPeer());
    // threadsBefore was counted with the server running, so closing it also removes its accept
    // thread.
    EXPECT_EQ(threadCount(), threadsBefore - 1); // the accept thread too
    // The same port can be bound again right after Close.
    ASSERT_EQ(server_.Start(port_), 1) << qPrintable(server_.LastError());
    EXPECT_EQ(ask({0x0B, 0x00}, 3), (Bytes{0x0B, 0x00, 0x0A}));
}

TEST_F(PcLinkTest, TheProgramStartsAndStopsTheTcpLink)
{
    QString error;
    // Port 0 in the settings lets a free port be chosen, which TcpLinkPort then reports.
    ASSERT_TRUE(StartTcpLink({0, QStringLiteral("127.0.0.1"), {}}, &error)) << qPrintable(error);
    const std::uint16_t port = TcpLinkPort();
    ASSERT_NE(port, 0);
    {
        TcpClient c(port);
        ASSERT_TRUE(c.request({0x0B, 0x00}));
        EXPECT_EQ(c.receive(3), (Bytes{0x0B, 0x00, 0x0A}));
    }
    // A port that is taken is reported.
    CPcLinkServer second;
    second.SetBindAddress(QStringLiteral("127.0.0.1"));
    // Start returns 0 when the port is already bound, and sets LastError.
    EXPECT_EQ(second.Start(port), 0);
    EXPECT_FALSE(second.LastError().isEmpty());
    StopTcpLink();
    // Stopping the link resets the reported port to 0.
    EXPECT_EQ(TcpLinkPort(), 0);
    EXPECT_FALSE(StartTcpLink({0, QStringLiteral("not an address"), {}}, &error));
    // The error message names the address that could not be used.
    EXPECT_TRUE(error.contains(QLatin1String("not an address"))) << qPrintable(error);
    StopPcLinks();
}

} // namespace
