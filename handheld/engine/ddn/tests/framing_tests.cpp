// The software HDLC framing: the encoders' exact bytes, the decoder, and
// random frames through encoder, simulated line and AcceptFrame unchanged.
#include "Checksums.h"
#include "ddn_fixture.h"
#include "hdlc_framing.h"

#include <random>

namespace {

Bytes Sync(const Bytes& frame)
{
    Bytes out(ddn::kLineBufferSize);
    out.resize(ddn::EncodeSyncHdlc(frame.data(), frame.size(), out.data(), out.size()));
    return out;
}

Bytes Async(const Bytes& frame)
{
    Bytes out(ddn::kLineBufferSize);
    out.resize(ddn::EncodeAsyncHdlc(frame.data(), frame.size(), out.data(), out.size()));
    return out;
}

TEST(HdlcFraming, EncodersGiveTheLineBytes)
{
    struct Case {
        Bytes frame;
        Bytes sync;
        int tail;
    };
    const Case cases[] = {
        {{0xFF}, {0x7E, 0xDF, 0xFD, 0x00}, 1},
        {{0xFF, 0x03}, {0x7E, 0xDF, 0x07, 0xF8, 0x01}, 2},
        {{0x00}, {0x7E, 0x00, 0x7E}, 8},
    };
    for (const Case& c : cases) {
        Bytes out(16);
        int tail = 0;
        out.resize(ddn::EncodeSyncHdlc(c.frame.data(), c.frame.size(), out.data(), out.size(), &tail));
        EXPECT_EQ(out, c.sync);
        EXPECT_EQ(tail, c.tail);
    }
    const Bytes frame{0xFF, 0x03, 0x7D, 0x11, 0x41};
    const Bytes line{0x7E, 0x7E, 0xFF, 0x7E, 0x7E, 0xFF, 0x7D, 0x23,
                     0x7D, 0x5D, 0x7D, 0x31, 0x41, 0x7E, 0x7E};
    EXPECT_EQ(Async(frame), line);
    // The decoder takes what the FIFO reader keeps of it: from the last
    // preamble flag to the closing flag.
    Bytes received(line.begin() + 4, line.end() - 1);
    EXPECT_EQ(ddn::DecodeAsyncHdlc(received.data(), received.size(), received.data()), frame.size());
    EXPECT_EQ(Bytes(received.begin(), received.begin() + 5), frame);
    EXPECT_EQ(Bytes(received.begin() + 5, received.end()), Bytes(received.size() - 5, 0)) << "zeroed after";
}

TEST(HdlcFraming, FiveOnesInARowGetAZeroAndTooLongAnEncodingIsRefused)
{
    // 0x1F: five 1 bits, a stuffed 0, then three 0 bits: 0x1F, then 0x00 after the flag.
    EXPECT_EQ(Sync({0x1F}), (Bytes{0x7E, 0x1F, 0xFC, 0x00}));
    EXPECT_EQ(Sync({0x3E}).size(), 4u) << "a stuffed bit spills into a ninth bit";
    const Bytes big(1800, 0xFF);
    EXPECT_TRUE(Sync(big).empty()) << "1800 bytes of ones do not fit 2048 line bytes";
    EXPECT_TRUE(Async(Bytes(1030, 0x7E)).empty());
    EXPECT_EQ(Async(Bytes(1020, 0x7E)).size(), 7u + 2040u);
    // A lone escape at the end is dropped; nothing but flags decodes to nothing.
    Bytes dangling{0x7E, 0x41, 0x7D, 0x7E};
    EXPECT_EQ(ddn::DecodeAsyncHdlc(dangling.data(), dangling.size(), dangling.data()), 1u);
    Bytes flags{0x7E, 0x7E};
    EXPECT_EQ(ddn::DecodeAsyncHdlc(flags.data(), flags.size(), flags.data()), 0u);
}

// A frame the line carries unchanged: not starting with a flag and with no
// three flags in a row once its FCS is added.
Bytes RandomFrame(std::mt19937& random, std::size_t length)
{
    for (;;) {
        Bytes f(length);
        for (auto& b : f)
            b = static_cast<std::uint8_t>(random() % 8 == 0 ? 0x7E : random());
        const auto fcs = static_cast<std::uint16_t>(~CalcFcs16(f.data(), length - 2));
        f[length - 2] = static_cast<std::uint8_t>(fcs);
        f[length - 1] = static_cast<std::uint8_t>(fcs >> 8);
        bool ok = f[0] != 0x7E;
        for (std::size_t i = 2; i < length && ok; ++i)
            ok = !(f[i] == 0x7E && f[i - 1] == 0x7E && f[i - 2] == 0x7E);
        if (ok)
            return f;
    }
}

class FramingLineTest : public DdnLinkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FramingLineTest, RandomFramesPassEncoderLineAndAcceptFrameUnchanged)
{
    link().SetAsync(GetParam());
    board().setDdnLine({GetParam(), 2048000});
    start();
    std::mt19937 random(7);
    for (int n = 0; n < 150; ++n) {
        const std::size_t length = n < 3 ? std::size_t{10} + n : 10 + random() % 1491;
        Bytes frame = RandomFrame(random, length);
        Bytes sent = frame;
        link().SendFrame(sent.data(), static_cast<std::uint16_t>(sent.size()), 0);
        ASSERT_EQ(sent, frame) << "the FCS written is the one expected";
        link().RunTransmitPass();
        clock().advance(std::chrono::milliseconds(10));
        link().RunReaderPass();
        const std::vector<Bytes> got = take(link().RxQueueForChecks());
        ASSERT_EQ(got.size(), 1u) << "frame " << n << " of " << length << " bytes";
        EXPECT_EQ(got[0], frame) << "frame " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(SyncAndAsync, FramingLineTest, ::testing::Bool());

} // namespace
