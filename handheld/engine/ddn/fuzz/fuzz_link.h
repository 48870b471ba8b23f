#pragma once
// A DDN link running without its worker threads, for the fuzz targets: what
// it queues is taken out and checked, what it receives is handed in.
#include "CPppLink.h"
#include "Checksums.h"
#include "clock.h"
#include "fuzz_support.h"
#include "link_frames.h"

#include <functional>
#include <thread>
#include <vector>

inline void StartWithoutThreads(CPppLink& link)
{
    link.SetThreadStarter([](int, std::function<void()>, std::thread&) { return true; });
    qvfuzz::require(link.Start() == 1, "the link starts");
}

// Every frame the link queued has a good FCS and fits the line buffer.
inline int CheckQueued(CFrameQueue& queue)
{
    std::vector<std::uint8_t> buffer(ddn::kLineBufferSize);
    std::uint16_t length = 0;
    int n = 0;
    while (queue.Pop(buffer.data(), buffer.size(), length)) {
        qvfuzz::require(length >= 2 && length <= ddn::kLineBufferSize, "a queued frame fits the line buffer");
        qvfuzz::require(CalcFcs16(buffer.data(), length) == kFcs16Good, "a queued frame carries its FCS");
        ++n;
    }
    return n;
}

// The input as frames: a length byte pair and that many bytes, in turn; the
// first byte of each frame's body is replaced by the given link header.
inline std::vector<std::vector<std::uint8_t>> SplitFrames(qvfuzz::Input& in,
                                                          const std::vector<std::uint8_t>& header)
{
    std::vector<std::vector<std::uint8_t>> frames;
    while (!in.empty()) {
        const std::size_t length = in.u16() % 2100;
        const QByteArray body = in.take(length);
        std::vector<std::uint8_t> f(body.begin(), body.end());
        for (std::size_t i = 0; i < header.size() && i < f.size(); ++i)
            f[i] = header[i];
        frames.push_back(std::move(f));
    }
    return frames;
}

// Targets whose link sleeps (the Frame Relay LMI) run on a virtual clock.
inline void UseVirtualClock()
{
    static qv::VirtualClock clock;
    qv::setClock(&clock);
}

// What a Frame Relay link queued: each frame a known answer or request.
inline int CheckFrameRelayQueued(CPppLink& link)
{
    std::vector<std::uint8_t> buffer(ddn::kLineBufferSize);
    std::uint16_t length = 0;
    int n = 0;
    while (link.TxQueueForChecks().Pop(buffer.data(), buffer.size(), length)) {
        qvfuzz::require(CalcFcs16(buffer.data(), length) == kFcs16Good, "a queued frame carries its FCS");
        qvfuzz::require(length == 15 || length == 16 || length == 20 || length == 21 || length == 32,
                        "only LMI and Inverse ARP frames are queued");
        ++n;
    }
    qvfuzz::require(link.GetLmiType() <= CPppLink::kLmiUnknown, "the LMI type stays in range");
    qvfuzz::require((link.GetOwnDlciAddress() & 0x030F) == 0x0001, "the own address stays a Q.922 address");
    return n;
}
