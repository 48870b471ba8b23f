// The serial link's receive path over any bytes: the bytes arrive in reads of
// sizes taken from the input, as a port hands them over, and every frame that
// completes is unpacked and checked the way the link windows do.
#include "fuzz_support.h"

#include "link_globals.h"
#include "message_box.h"
#include "u_commfun.h"

using qvfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static qv::MessageRecorder boxes;
    boxes.shown.clear();
    TMscomm_global::ResetReceive();
    RecvText.clear();
    RecvLen = 0;

    qvfuzz::Input in(data, size);
    while (!in.empty()) {
        // A read of 1..256 bytes, or with 0 everything that is left.
        const std::size_t n = in.u8();
        const QByteArray read = in.take(n == 0 ? in.left() : n);
        if (!TMscomm_global::ReceiveBytes(read))
            continue;
        require(RecvLen >= 0 && static_cast<std::size_t>(RecvLen) <= kLinkBufferSize,
                "RecvLen in the buffer");
        require(RecvRawLen <= kLinkBufferSize, "RecvRawLen in the buffer");
        if (TMscomm_global::CheckFrame()) {
            // A frame that passes holds its whole header-announced length.
            const std::size_t n16 = static_cast<std::size_t>(RecvBuf[4]) << 8 | RecvBuf[5];
            require(RecvBuf[0] == 0xFD, "a checked frame starts with FD");
            require(n16 + 8 <= static_cast<std::size_t>(RecvLen), "a checked frame holds its length");
        }
    }
    require(RawCount <= kLinkBufferSize, "RawCount in the buffer");

    // The whole input as one raw frame, as a window that read it at once would unpack it.
    const QByteArray all = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TMscomm_global::UnpackFrame(reinterpret_cast<const std::uint8_t*>(all.constData()), all.size());
    if (TMscomm_global::CheckFrame())
        require(TMscomm_global::FrameProblem(RecvBuf.data(), static_cast<std::size_t>(RecvLen)).isEmpty(),
                "CheckFrame and FrameProblem agree");
    return 0;
}
