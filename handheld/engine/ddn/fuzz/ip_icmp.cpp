// IPv4/ICMP over any frames after the PPP or Cisco IP header, with a few echo
// requests of ours outstanding, in normal or fast mode: replies never exceed
// requests, a response time is counted only with a reply, and nothing is
// ever sent back.
#include "fuzz_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::Input in(data, size);
    const std::uint8_t flags = in.u8();
    CPppLink link;
    link.SetProtocol((flags & 1) ? CPppLink::kCiscoHdlc : CPppLink::kPpp);
    link.SetFastMode((flags >> 1) & 1);
    link.SetLocalIp(ddn::MakeIp(10, 0, 0, 2));
    link.SetTargetIp((flags & 4) ? ddn::MakeIp(10, 0, 0, 2) : ddn::MakeIp(10, 0, 0, 1));
    link.SetFrameLength(static_cast<std::uint16_t>(64 + (flags >> 3) * 40));
    StartWithoutThreads(link);
    for (int i = 0; i < 3; ++i)
        link.SendEchoRequest();
    CheckQueued(link.TxQueueForChecks());
    const std::vector<std::uint8_t> header = (flags & 1) ? std::vector<std::uint8_t>{0x0F, 0x00, 0x08, 0x00}
                                                         : std::vector<std::uint8_t>{0xFF, 0x03, 0x00, 0x21};
    for (const auto& f : SplitFrames(in, header)) {
        link.OnFrame(f.data(), f.size());
        qvfuzz::require(link.GetReplyCount() <= link.GetRequestCount(), "no more replies than requests");
        qvfuzz::require(CheckQueued(link.TxQueueForChecks()) == 0, "echo replies are not answered");
    }
    if (link.GetReplyCount() == 0)
        qvfuzz::require(link.GetResponseTimeSum() == 0, "no response time without a reply");
    return 0;
}
