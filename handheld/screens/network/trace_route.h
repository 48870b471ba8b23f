#pragma once
// The trace-route engine: echo requests with a growing TTL, three per hop,
// each hop's times and the address that answered printed into the network
// test console. Runs on the result page's worker; every wait ends early once
// the run's stop flag is set. Its buffers belong to the run.
#include <QString>

#include <atomic>
#include <cstdint>
#include <string>

namespace qv {
class IcmpLayer;
struct IpAddress;
} // namespace qv

inline constexpr int kTraceMaxHops = 30;
inline constexpr int kTraceProbes = 3;
inline constexpr int kTraceDataBytes = 64;
// The longest target the run takes (characters).
inline constexpr int kTraceTargetMax = 99;

// The time-out picker's rows: index -> ms and its text; any other index 0
// and "".
int TraceTimeoutOf(int index);
QString TraceTimeoutText(int index);

// The console text of an IP status code: the first entry of the table that
// matches, the general failure for any code not in it.
const char* IcmpErrorTexts(int code);

// The round-trip field: "%4lu ms  ", or "  <1 ms  " for 0.
void PrintRoundTrip(std::uint32_t ms);
// "name [numeric] " or "numeric "; false after "No resources.\r\n" when the
// numeric text cannot be formed.
bool PrintHopAddress(const qv::IpAddress& address, qv::IcmpLayer& layer);

void TraceRoute(const QString& target, int timeoutMs, qv::IcmpLayer& layer, const std::atomic<bool>& stop);
// The same through the program's ICMP layer, never stopped.
void TraceRoute(const QString& target, int timeoutMs);
