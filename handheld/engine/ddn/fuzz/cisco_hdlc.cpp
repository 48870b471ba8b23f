// Cisco HDLC's SLARP over any frames after the SLARP header: the link goes
// up on any SLARP frame long enough for its code, answers a keepalive with
// one 24-byte keepalive, and never reads past a frame.
#include "fuzz_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::Input in(data, size);
    CPppLink link;
    link.SetProtocol(CPppLink::kCiscoHdlc);
    StartWithoutThreads(link);
    for (const auto& f : SplitFrames(in, {0x8F, 0x00, 0x80, 0x35})) {
        const std::uint8_t before = link.GetLinkState();
        link.OnFrame(f.data(), f.size());
        const int answers = CheckQueued(link.TxQueueForChecks());
        qvfuzz::require(answers <= 1, "one keepalive at most");
        if (f.size() < 10)
            qvfuzz::require(link.GetLinkState() == before, "a frame too short changes nothing");
    }
    return 0;
}
