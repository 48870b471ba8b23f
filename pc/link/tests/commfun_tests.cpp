/*
 * Exercises the serial frame codec of TMscomm_global: the canned request table, the encoding of a
 * logical frame into wire bytes, how a reply is gathered over several reads, the CheckFrame and
 * FrameProblem checks, the buffer limits, and the device error texts. On the wire each logical
 * byte after the first two is split into two nibble bytes, high nibble first, between the FD start
 * and the FE end, so an n-byte frame takes 2n-3 wire bytes. All tests share the global send and
 * receive buffers, so SetUp clears the receive state and RecvText/RecvLen, and it sets the Russian
 * language because the message texts are compared in Russian. A MessageRecorder captures every
 * message box a test causes.
 */
#include "link_test_support.h"

#include "DataFunc.h"
#include "message_box.h"
#include "u_commfun.h"

#include <gtest/gtest.h>

#include <random>

using linktest::hex;
using linktest::spaced;

namespace {

class FrameCodec : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        LanguageName = QStringLiteral("RUSSIAN");
        TMscomm_global::ResetReceive();
        RecvText.clear();
        RecvLen = 0;
    }
    void TearDown() override { LanguageName.clear(); }

    // Copies the first FrameLen bytes of SendBuf into a byte array, so whole frames can be
    // compared.
    static QByteArray sendFrame() { return TMscomm_global::BytesToText(SendBuf.data(), FrameLen); }
    static QByteArray recvFrame() { return TMscomm_global::BytesToText(RecvBuf.data(), RecvLen); }
    // Wire form of an instrument's reply (its reserved bytes FF FF) from its logical frame.
    static QByteArray wireOf(const QByteArray& frame)
    {
        // Keeps the first two bytes and splits the rest, FE included in the count, into nibbles:
        // 11 logical bytes give 19 wire bytes.
        std::vector<std::uint8_t> out(2 * frame.size() - 3);
        TMscomm_global::SplitNibbles(reinterpret_cast<const std::uint8_t*>(frame.constData()),
                                     static_cast<std::size_t>(frame.size()), out.data());
        return QByteArray(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(out.size()));
    }

    qv::MessageRecorder boxes;
};

TEST_F(FrameCodec, CommandTableHoldsEveryCannedRequest)
{
    QByteArray frame51 = hex("FD FF FF FF 00 5B 33");
    frame51.append(90, '\xFF');
    frame51.append(hex("FF FE"));
    const std::vector<std::pair<int, QByteArray>> table{
        {1, hex("FD FF FF FF 00 02 01 00 FF FE")},
        {2, hex("FD FF FF FF 00 01 02 FF FE")},
        {3, hex("FD FF FF FF 00 01 03 FF FE")},
        {4, hex("FD FF FF FF 00 01 04 FF FE")},
        {5, hex("FD FF FF FF 00 07 05 FF FF FF FF FF FF FF FE")},
        {6, hex("FD FF FF FF 00 01 06 FF FE")},
        {7, hex("FD FF FF FF 00 03 07 FF FF FF FE")},
        {8, hex("FD FF FF FF 00 01 08 FF FE")},
        {9, hex("FD FF FF FF 00 03 09 FF FF FF FE")},
        {10, hex("FD FF FF FF 00 01 0A FF FE")},
        {16, hex("FD FF FF FF 00 03 10 10 10 FF FE")},
        {17, hex("FD FF FF FF 00 07 11 11 11 FF FF FF FF FF FE")},
        {19, hex("FD FF FF FF 00 07 13 FF FF FF FF FF FF FF FE")},
        {32, hex("FD FF FF FF 00 01 20 FF FE")},
        {33, hex("FD FF FF FF 00 03 21 FF FF FF FE")},
        {34, hex("FD FF FF FF 00 03 22 FF FF FF FE")},
        {36, hex("FD FF FF FF 00 01 24 FF FE")},
        {38, hex("FD FF FF FF 00 02 26 FF FF FE")},
        {48, hex("FD FF FF FF 00 03 30 30 30 FF FE")},
        {49, hex("FD FF FF FF 00 03 31 00 00 FF FE")},
        {50, hex("FD FF FF FF 00 03 32 00 00 FF FE")},
        {51, frame51},
        {52, hex("FD FF FF FF 00 05 34 FF FF FF FF FF FE")},
        {53, hex("FD FF FF FF 00 05 35 FF FF FF FF FF FE")},
        {54, hex("FD FF FF FF 00 05 36 FF FF FF FF FF FE")},
        {55, hex("FD FF FF FF 00 01 37 FF FE")},
    };
    for (const auto& [code, expected] : table) {
        ASSERT_TRUE(TMscomm_global::LoadCommand(code)) << code;
        EXPECT_EQ(spaced(sendFrame()), spaced(expected)) << "command " << code;
    }
    // 7 header bytes, 90 fill bytes and FF FE make 99 bytes, which matches the header N of 0x5B =
    // 91 plus 8.
    EXPECT_EQ(frame51.size(), 99);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FrameCodec, EncodesRequestsToTheirWireBytes)
{
    ASSERT_TRUE(TMscomm_global::PrepareCommand(2));
    // Command 2 as 9 logical bytes gives 2·9−3 = 15 wire bytes; its reserved bytes go out as 00,
    // and its checksum 02 is the low byte of FF+00+00+00+01+02 = 0x102.
    EXPECT_EQ(spaced(WireText), QStringLiteral("FD FF 00 00 00 00 00 00 00 01 00 02 00 02 FE"));
    EXPECT_EQ(WireLen, 15);

    ASSERT_TRUE(TMscomm_global::PrepareCommandWithParams(33, 0));
    EXPECT_EQ(spaced(WireText), QStringLiteral("FD FF 00 00 00 00 00 00 00 03 02 01 00 00 00 00 02 03 FE"));
    EXPECT_EQ(WireLen, 19);
    EXPECT_EQ(StrToVarByteArray(WireText), WireText);
}

TEST_F(FrameCodec, UnknownCommandIsRefusedAndThePreviousFrameStays)
{
    ASSERT_TRUE(TMscomm_global::PrepareCommand(3));
    const QByteArray before = WireText;
    // A failed LoadCommand must leave SendBuf untouched: encoding it again gives the same wire
    // bytes as command 3.
    EXPECT_FALSE(TMscomm_global::LoadCommand(56));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Неправильная команда!"));
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Подсказка"));
    EXPECT_EQ(boxes.shown[0].flags, 0x40u);
    ASSERT_TRUE(TMscomm_global::EncodeFrame());
    EXPECT_EQ(WireText, before);
}

TEST_F(FrameCodec, EveryRequestDecodesBackToItself)
{
    std::mt19937 rng(7);
    for (int code : {1, 2, 3, 4, 5, 16, 17, 33, 34, 38, 49, 51, 55}) {
        const auto value = static_cast<std::uint8_t>(rng());
        ASSERT_TRUE(TMscomm_global::PrepareCommandWithParams(code, value));
        ASSERT_TRUE(TMscomm_global::ReceiveBytes(WireText)) << code;
        EXPECT_EQ(RecvRawLen, WireLen);
        QByteArray expected = sendFrame();
        // The decoded reply must equal the sent frame, except that its last byte is compared as
        // FE.
        expected[FrameLen - 1] = '\xFE';
        EXPECT_EQ(spaced(recvFrame()), spaced(expected)) << code;
        EXPECT_TRUE(TMscomm_global::CheckFrame()) << code;
        // Inner wire bytes are nibbles 00..0F or the kept FF, so neither marker can appear inside
        // a frame.
        EXPECT_FALSE(WireText.mid(1, WireText.size() - 2).contains('\xFD')) << code;
        EXPECT_FALSE(WireText.left(WireText.size() - 1).contains('\xFE')) << code;
    }
}

TEST_F(FrameCodec, ReplyIsAssembledOverSeveralReads)
{
    const QByteArray reply = hex("FD FF 0F 0F 0F 0F 00 00 00 03 00 02 00 01 02 02 02 05 FE");
    // Seven bytes with no FE end make no frame yet; the rest completes it, and RecvText keeps the
    // raw bytes while RecvLen counts the 11 decoded ones.
    EXPECT_FALSE(TMscomm_global::ReceiveBytes(reply.left(7)));
    EXPECT_TRUE(TMscomm_global::ReceiveBytes(reply.mid(7)));
    EXPECT_EQ(RecvText, reply);
    EXPECT_EQ(RecvLen, 11);
    // Pairs such as 02 02 and 02 05 join to 22 and 25, high nibble first.
    EXPECT_EQ(spaced(recvFrame()), QStringLiteral("FD FF FF FF 00 03 02 01 22 25 FE"));
    EXPECT_EQ(RecvBuf[6], 2);
    EXPECT_EQ(RecvBuf[7], 1);
    EXPECT_EQ(RecvBuf[8], 34);
    EXPECT_TRUE(TMscomm_global::CheckFrame());
}

TEST_F(FrameCodec, BootAnswerAndRestartRules)
{
    // A lone "U" counts as a complete answer, with no FD or FE around it.
    EXPECT_TRUE(TMscomm_global::ReceiveBytes(QByteArray("U")));
    EXPECT_EQ(RecvBuf[0], 'U');

    // A read that begins with FD throws away what was collected before.
    const QByteArray reply = wireOf(hex("FD FF FF FF 00 03 02 01 22 25 FE"));
    EXPECT_FALSE(TMscomm_global::ReceiveBytes(hex("01 02 03")));
    EXPECT_TRUE(TMscomm_global::ReceiveBytes(reply));
    EXPECT_TRUE(TMscomm_global::CheckFrame());

    // An FD inside a read does not restart the frame.
    TMscomm_global::ResetReceive();
    QByteArray glued = hex("07");
    glued.append(reply);
    EXPECT_TRUE(TMscomm_global::ReceiveBytes(glued));
    EXPECT_FALSE(TMscomm_global::CheckFrame());
}

TEST_F(FrameCodec, ReservedBytesAreAcceptedEitherWayWhenTheChecksumCoversThem)
{
    // Offsets 1..8 sum to the checksum byte in both frames.
    for (const char* frame : {"FD FF FF FF 00 03 02 01 22 25 FE", "FD FF 00 00 00 03 02 01 22 27 FE"}) {
        // FF+FF+FF+00+03+02+01+22 = 0x325 and FF+00+00+00+03+02+01+22 = 0x127, so checksums 25 and
        // 27 both hold.
        ASSERT_TRUE(TMscomm_global::ReceiveBytes(wireOf(hex(frame)))) << frame;
        EXPECT_TRUE(TMscomm_global::CheckFrame()) << frame;
    }
}

TEST_F(FrameCodec, MalformedFramesAreRefusedWithAReason)
{
    struct Case {
        const char* frame;
        const char* problem;
    };
    // The header N (offsets 4 and 5) plus 8 gives the expected length: N 4 says 12 and N FFFF says
    // 65543.
    const Case cases[] = {
        {"FD FF FF FF 00 03 02 01 22 26 FE", "checksum 26, computed 25"},
        {"FD FF FF FF 00 04 02 01 22 25 FE", "length 11, header says 12"},
        {"FD FF FF FF FF FF 02 01 22 25 FE", "length 11, header says 65543"},
        {"FC FF FF FF 00 03 02 01 22 25 FE", "starts with FC, not FD"},
        {"FD FF FF FF 00 FE", "length 6, a frame has at least 8 bytes"},
    };
    for (const Case& c : cases) {
        const QByteArray f = hex(c.frame);
        const auto* p = reinterpret_cast<const std::uint8_t*>(f.constData());
        EXPECT_FALSE(TMscomm_global::CheckFrame(p, static_cast<std::size_t>(f.size()))) << c.frame;
        EXPECT_EQ(TMscomm_global::FrameProblem(p, static_cast<std::size_t>(f.size())),
                  QString::fromLatin1(c.problem));
    }
}

TEST_F(FrameCodec, ShortRawFramesGiveNoFrame)
{
    for (const char* raw : {"FE", "FD FE", "FD FF FE", "FD FF 00 FE"}) {
        TMscomm_global::ResetReceive();
        ASSERT_TRUE(TMscomm_global::ReceiveBytes(hex(raw))) << raw;
        EXPECT_EQ(RecvLen, 0) << raw;
        EXPECT_FALSE(TMscomm_global::CheckFrame()) << raw;
    }
    // Five raw bytes decode to four, still too short to say N.
    ASSERT_TRUE(TMscomm_global::ReceiveBytes(hex("FD FF 00 01 FE")));
    EXPECT_EQ(RecvLen, 4);
    EXPECT_FALSE(TMscomm_global::CheckFrame());
    // An N that claims more than arrived: the decoded frame is 8 bytes, N says 9.
    const QByteArray truncated = wireOf(hex("FD FF FF FF 00 01 02 02 FE"));
    // The two checksum nibbles and the FE are dropped and FE is put back, so 8 bytes arrive while
    // N = 1 asks for 9.
    ASSERT_TRUE(TMscomm_global::ReceiveBytes(truncated.left(truncated.size() - 3) + hex("FE")));
    EXPECT_FALSE(TMscomm_global::CheckFrame());
}

TEST_F(FrameCodec, OverlongRawFrameIsDiscardedWhole)
{
    const QByteArray noise(9000, '\x05');
    // FD FF plus 4000 bytes and then 9000 more pass the 8192-byte limit, so the collected bytes
    // are dropped while RawCount stays within the buffer.
    EXPECT_FALSE(TMscomm_global::ReceiveBytes(hex("FD FF") + noise.left(4000)));
    EXPECT_FALSE(TMscomm_global::ReceiveBytes(noise));
    EXPECT_LE(RawCount, kLinkBufferSize);
    EXPECT_EQ(TMscomm_global::LastReceiveProblem(), QStringLiteral("Frame longer than 8192 bytes discarded"));

    // Its end byte ends the discarded frame: the caller gets an invalid frame.
    EXPECT_TRUE(TMscomm_global::ReceiveBytes(hex("01 FE")));
    EXPECT_FALSE(TMscomm_global::CheckFrame());
    EXPECT_NE(RecvBuf[0], 0xFD);

    // The next reply is read as usual.
    ASSERT_TRUE(TMscomm_global::ReceiveBytes(wireOf(hex("FD FF FF FF 00 03 02 01 22 25 FE"))));
    EXPECT_TRUE(TMscomm_global::CheckFrame());
}

TEST_F(FrameCodec, LargestReplyFitsTheBuffers)
{
    // A record piece: N = 1030, 2073 bytes on the wire.
    QByteArray frame = hex("FD FF FF FF 04 06 21 00 00 01 04 00");
    frame.append(1024, '\x5A');
    frame.append(2, '\0');
    const auto* p = reinterpret_cast<const std::uint8_t*>(frame.constData());
    // The checksum covers offsets 1 through 1035, everything between the start byte and the
    // checksum itself.
    frame[frame.size() - 2] =
        static_cast<char>(TMscomm_global::Sum8(p, 1, static_cast<std::size_t>(frame.size()) - 3));
    frame[frame.size() - 1] = '\xFE';
    const QByteArray wire = wireOf(frame);
    ASSERT_EQ(wire.size(), 2073);
    EXPECT_FALSE(TMscomm_global::ReceiveBytes(wire.left(1000)));
    EXPECT_TRUE(TMscomm_global::ReceiveBytes(wire.mid(1000)));
    EXPECT_TRUE(TMscomm_global::CheckFrame());
    EXPECT_EQ(spaced(recvFrame()), spaced(frame));
}

TEST_F(FrameCodec, FrameTooLongToEncodeSendsNothing)
{
    ASSERT_TRUE(TMscomm_global::PrepareCommand(2));
    FrameLen = 5000;
    // 5000 logical bytes would need 9997 wire bytes; the frame is refused and WireText is left
    // empty.
    EXPECT_FALSE(TMscomm_global::EncodeFrame());
    EXPECT_TRUE(WireText.isEmpty());
    // 2·4097−3 = 8191, the largest wire length that is still accepted.
    FrameLen = 4097; // 8191 wire bytes: the largest that fits
    EXPECT_TRUE(TMscomm_global::EncodeFrame());
    EXPECT_EQ(WireText.size(), 8191);
}

TEST_F(FrameCodec, DeviceErrorsShowTheirText)
{
    EXPECT_EQ(
        TMscomm_global::DeviceErrorText(0),
        QStringLiteral("Получено <Сообщение об ошибке прибора>, команда не может быть идентифицирована!"));
    EXPECT_EQ(TMscomm_global::DeviceErrorText(11),
              QStringLiteral("Получено <Сообщение об ошибке прибора>, неверный номер события!"));
    // Code 12 gets the text for an error code that cannot be identified.
    EXPECT_EQ(
        TMscomm_global::DeviceErrorText(12),
        QStringLiteral("Получено <Сообщение об ошибке прибора>, код ошибки не может быть идентифицирован!"));

    // ShowDeviceError takes the error code from RecvBuf[7], the byte after the reply's command
    // code.
    RecvBuf[7] = 7;
    TMscomm_global::ShowDeviceError();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Получено <Сообщение об ошибке прибора>, прибор не вошел в статус обновления!"));
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Подсказка"));
    EXPECT_EQ(boxes.shown[0].flags, 0x30u);
}

TEST_F(FrameCodec, VersionReplySetsTheMachineInfoAndByteOrder)
{
    MachineType = 34;
    ByteOrder = 0;
    // The reply value is shown as tens and a last digit, 10 as "1.0" and 255 as "25.5"; the
    // machine type comes from the global MachineType, and for model 34 ByteOrder becomes 2.
    TMscomm_global::SetVersionInfo(10);
    EXPECT_EQ(Ttest_machine_inf.SoftwareVer, QStringLiteral("1.0"));
    EXPECT_EQ(Ttest_machine_inf.HardwareVer, QStringLiteral("0"));
    EXPECT_EQ(Ttest_machine_inf.MachineType, 34);
    EXPECT_EQ(ByteOrder, 2);
    TMscomm_global::SetVersionInfo(255);
    EXPECT_EQ(Ttest_machine_inf.SoftwareVer, QStringLiteral("25.5"));
    // These globals are shared with the other tests, so they are put back to 0.
    MachineType = 0;
    ByteOrder = 0;
}

} // namespace
