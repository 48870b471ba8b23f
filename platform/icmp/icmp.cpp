/*
 * Holds the address helpers, the process-wide layer switch and the stoppable sleep. icmp() hands
 * out the layer installed by setIcmp, or else a system layer built on first use.
 */
#include "icmp.h"

#include "clock.h"

#include <algorithm>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

namespace qv {

IpAddress IpAddress::V4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
{
    IpAddress ip;
    ip.bytes[0] = a;
    ip.bytes[1] = b;
    ip.bytes[2] = c;
    ip.bytes[3] = d;
    return ip;
}

std::string IpAddress::ToString() const
{
    char text[INET6_ADDRSTRLEN + 16] = {};
    if (family == Family::V4) {
        inet_ntop(AF_INET, bytes.data(), text, sizeof text);
        return text;
    }
    inet_ntop(AF_INET6, bytes.data(), text, sizeof text);
    std::string out = text;
    // A zero scope id adds no suffix.
    if (scopeId != 0)
        out += "%" + std::to_string(scopeId);
    return out;
}

bool IpAddress::IsLinkLocalV6() const
{
    // fe80::/10 fixes the top ten bits, so the second byte must lie between 0x80 and 0xBF.
    return family == Family::V6 && bytes[0] == 0xFE && bytes[1] >= 0x80 && bytes[1] <= 0xBF;
}

namespace {

SystemIcmpLayer& systemLayer()
{
    static SystemIcmpLayer layer;
    return layer;
}

std::atomic<IcmpLayer*> installed{nullptr};

} // namespace

IcmpLayer& icmp()
{
    IcmpLayer* layer = installed.load();
    return layer ? *layer : systemLayer();
}

void setIcmp(IcmpLayer* layer)
{
    installed.store(layer);
}

bool SleepUnlessStopped(std::int64_t ms, const std::atomic<bool>& stop)
{
    constexpr std::int64_t kStepMs = 50;
    // Sleeps at most 50 ms per step and checks stop before each one: 120 ms sleeps 50, 50 and 20.
    // A wait of 0 ms or less returns true at once unless stop is already set.
    Clock& c = clock();
    const std::int64_t deadline = c.monotonicMs() + ms;
    for (;;) {
        if (stop.load())
            return false;
        const std::int64_t left = deadline - c.monotonicMs();
        if (left <= 0)
            return true;
        c.sleepFor(Clock::Ms(std::min(left, kStepMs)));
    }
}

} // namespace qv
