// Inverse ARP over any frames on the link's own DLCI: only 32-byte requests
// get a 32-byte reply, and no read past a frame.
#include "fuzz_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UseVirtualClock();
    qvfuzz::Input in(data, size);
    CPppLink link;
    link.SetProtocol(CPppLink::kFrameRelay);
    link.SetDteDce(1);
    StartWithoutThreads(link);
    const std::uint16_t own = link.GetOwnDlciAddress();
    // The own DLCI fills the two address bytes. SplitFrames writes these ten bytes over the start
    // of each frame, so a frame shorter than ten keeps only that many of them.
    const std::vector<std::uint8_t> header{static_cast<std::uint8_t>(own >> 8),
                                           static_cast<std::uint8_t>(own),
                                           0x03,
                                           0x00,
                                           0x80,
                                           0x00,
                                           0x00,
                                           0x00,
                                           0x08,
                                           0x06};
    for (auto& f : SplitFrames(in, header)) {
        link.OnFrameRelayFrame(f.data(), f.size());
        // Drains the transmit queue, checking each frame's FCS and length, and counts what it
        // took. Draining after every frame keeps one frame's answers from counting toward the
        // next.
        const int sent = CheckFrameRelayQueued(link);
        qvfuzz::require(sent == 0 || f.size() == 32, "only a 32-byte request is answered");
        qvfuzz::require(sent <= 1, "one reply at most");
    }
    return 0;
}
