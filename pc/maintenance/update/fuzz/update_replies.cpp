// The update's TCP reply reader and the serial frame assembly over any byte
// stream, fed in segments of input-chosen sizes as a socket or a serial port
// hands them over: every reply taken is whole, nothing is taken twice, and
// the raw frame buffer never grows past its size.
#include "fuzz_support.h"

#include "link_globals.h"
#include "u_commfun.h"
#include "u_handheld_transfer.h"

using qvfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::Input in(data, size);
    const bool serial = in.u8() & 1;
    TUpdateReplyReader reader;
    TMscomm_global::ResetReceive();
    qsizetype fed = 0, taken = 0;
    bool dropped = false;
    while (!in.empty()) {
        const std::size_t n = in.u8();
        const QByteArray segment = in.take(n == 0 ? in.left() : n * 4);
        fed += segment.size();
        if (serial) {
            const auto status = TMscomm_global::AppendRaw(segment);
            require(RawCount <= kLinkBufferSize, "the raw buffer stays within its size");
            if (status == TMscomm_global::RawStatus::Complete) {
                TMscomm_global::UnpackFrame(RawBuf.data(), RawCount);
                require(RecvLen >= 0 && std::size_t(RecvLen) <= kLinkBufferSize, "decoded length fits");
                if (TMscomm_global::CheckFrame()) {
                    volatile int echoed = RecvBuf[23] | (RecvBuf[24] << 8);
                    (void)echoed;
                }
                TMscomm_global::ResetReceive();
            }
            continue;
        }
        reader.Append(segment);
        while (const auto r = reader.Next()) {
            if (r->Code == 255) {
                dropped = true;
                taken = fed;
                break;
            }
            taken += TUpdateReplyReader::ReplyLength(r->Code);
        }
    }
    require(taken <= fed, "no more taken than fed");
    require(serial || dropped || fed - taken < 4, "a whole reply never waits");
    return 0;
}
