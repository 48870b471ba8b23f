// Frame Relay receive over any frames at all (any address and
// encapsulation, echo replies included): queued frames are LMI or Inverse
// ARP frames with a good FCS, and nothing is read past a frame.
#include "fuzz_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UseVirtualClock();
    qvfuzz::Input in(data, size);
    CPppLink link;
    link.SetProtocol(CPppLink::kFrameRelay);
    link.SetDteDce(in.u8() & 1);
    StartWithoutThreads(link);
    for (auto& f : SplitFrames(in, {})) {
        link.OnFrameRelayFrame(f.data(), f.size());
        CheckFrameRelayQueued(link);
        qvfuzz::require(link.GetReplyCount() <= link.GetRequestCount(), "no reply without a request");
    }
    return 0;
}
