// The receive side of the DDN link over any bytes from the line: the
// asynchronous decoder and AcceptFrame's flag stripping, length and FCS rules
// on either line, with any frame length. A queued frame is 10 to 2000 bytes
// with a good FCS, never longer than the frame length, and a decoded frame is
// never longer than what was received.
#include "fuzz_link.h"
#include "hdlc_framing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::Input in(data, size);
    const std::uint8_t mode = in.u8();
    const std::uint16_t frameLength = in.u16();
    const QByteArray bytes = in.rest();
    std::vector<std::uint8_t> received(bytes.begin(), bytes.end());

    std::vector<std::uint8_t> decoded = received;
    const std::size_t n = ddn::DecodeAsyncHdlc(decoded.data(), decoded.size(), decoded.data());
    qvfuzz::require(n <= received.size(), "decoding never grows a frame");

    CPppLink link;
    link.SetAsync(mode & 1);
    link.SetFrameLength(frameLength);
    StartWithoutThreads(link);
    const bool queued = link.AcceptFrame(received.data(), received.size());
    std::vector<std::uint8_t> frame(ddn::kLineBufferSize);
    std::uint16_t length = 0;
    const bool got = link.RxQueueForChecks().Pop(frame.data(), frame.size(), length);
    qvfuzz::require(got == queued, "what was accepted is queued");
    if (got) {
        qvfuzz::require(length >= CPppLink::kMinFrame && length <= CPppLink::kMaxFrame, "10 to 2000 bytes");
        qvfuzz::require(length <= link.GetFrameLength(), "never past the frame length");
        qvfuzz::require(CalcFcs16(frame.data(), length) == kFcs16Good, "a good FCS");
    }

    // What the encoders make of the same bytes fits their line buffer or is refused.
    std::vector<std::uint8_t> line(ddn::kLineBufferSize);
    const std::size_t sync = ddn::EncodeSyncHdlc(received.data(), received.size(), line.data(), line.size());
    qvfuzz::require(sync <= line.size(), "a synchronous encoding fits");
    const std::size_t async =
        ddn::EncodeAsyncHdlc(received.data(), received.size(), line.data(), line.size());
    qvfuzz::require(async <= line.size(), "an asynchronous encoding fits");
    return 0;
}
