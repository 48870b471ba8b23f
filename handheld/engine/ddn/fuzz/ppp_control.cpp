// PPP's control protocols over any frames: LCP (first input byte even) or
// IPCP packets after the PPP header, handed to the dispatcher one after
// another. Every answer the link queues carries its FCS and fits the line,
// and the link state stays one of the seven.
#include "fuzz_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::Input in(data, size);
    const bool lcp = (in.u8() & 1) == 0;
    const std::uint8_t async = in.u8() & 1;
    CPppLink link;
    link.SetAsync(async);
    StartWithoutThreads(link);
    const std::vector<std::uint8_t> header = lcp ? std::vector<std::uint8_t>{0xFF, 0x03, 0xC0, 0x21}
                                                 : std::vector<std::uint8_t>{0xFF, 0x03, 0x80, 0x21};
    for (const auto& f : SplitFrames(in, header)) {
        link.OnFrame(f.data(), f.size());
        CheckQueued(link.TxQueueForChecks());
        const std::uint8_t state = link.GetLinkState();
        qvfuzz::require(state >= 1 && state <= 7, "a link state");
    }
    link.Stop();
    qvfuzz::require(link.GetLinkState() == CPppLink::kStateDown, "down once stopped");
    return 0;
}
