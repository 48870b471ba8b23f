// The Frame Relay LMI over any frames on DLCI 0 or 1023, in either role: at
// most one answer per enquiry, Inverse ARP requests only for active PVCs of
// a full status, and no read past a frame.
#include "fuzz_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UseVirtualClock();
    qvfuzz::Input in(data, size);
    CPppLink link;
    link.SetProtocol(CPppLink::kFrameRelay);
    const std::uint8_t choice = in.u8();
    link.SetDteDce(choice & 1);
    StartWithoutThreads(link);
    const std::vector<std::uint8_t> header =
        choice & 2 ? std::vector<std::uint8_t>{0xFC, 0xF1} : std::vector<std::uint8_t>{0x00, 0x01};
    for (auto& f : SplitFrames(in, header)) {
        link.OnFrameRelayFrame(f.data(), f.size());
        const int sent = CheckFrameRelayQueued(link);
        qvfuzz::require(sent <= 1 || f.size() >= 18, "many frames only for a full status with PVCs");
    }
    return 0;
}
