/*
 * Traces the route to a target on the network console. It resolves the target, opens an ICMP
 * channel for the address's family and prints a header. It then sends kTraceProbes echo requests
 * at each TTL from 1 up to kTraceMaxHops, printing one round-trip column per probe and the hop's
 * address after the last probe. A success, an error status, a send error or a failed address text
 * ends the loop with "Trace complete."; set-up failures print their line instead. Those paths
 * finish with a half-second pause, while a stop flag, checked around every Echo and during the hop
 * pause, returns at once with neither.
 */
#include "trace_route.h"

#include "icmp.h"
#include "net_console.h"
#include "ping_host.h"

#include <cinttypes>
#include <optional>
#include <vector>

namespace {

// kAfterRunMs is the pause that ends a finished or failed run. kHopPauseMs is the second a hop
// takes when its last probe gets a router's answer.
constexpr int kAfterRunMs = 500;
constexpr std::uint32_t kHopPauseMs = 1000;

struct ErrorText {
    int code;
    const char* text;
};

// Searched in order; the last entry catches every code not found before it.
constexpr ErrorText kErrorTexts[] = {
    {11001, "General failure.\r\n"},
    {11002, "Destination net unreachable.\r\n"},
    {11003, "Destination host unreachable.\r\n"},
    {11004, "Destination protocol unreachable.\r\n"},
    {11005, "Destination port unreachable.\r\n"},
    {11006, "No resources.\r\n"},
    {11007, "One of the IP options is invalid.\r\n"},
    {11008, "Hardware error.\r\n"},
    {11009, "Packet needs to be fragmented but DF flag is set.\r\n"},
    {11010, "Request timed out.\r\n"},
    {11011, "General failure.\r\n"},
    {11012, "Invalid source route specified.\r\n"},
    {11013, "TTL expired in transit.\r\n"},
    {11014, "TTL expired during reassembly.\r\n"},
    {11015, "IP parameter problem.\r\n"},
    {11016, "Source quench received.\r\n"},
    {11017, "The specified option is too large.\r\n"},
    {11018, "The destination specified is not valid.\r\n"},
    {11032, "Negotiating IP Security.\r\n"},
    {11050, "General failure.\r\n"},
};

// The address is what gets probed. The name only changes the header.
struct Target {
    qv::IpAddress address;
    std::string hostName; // empty: none
};

// A numeric address gets its name by a reverse look-up; a name its canonical
// name, else the text as entered.
std::optional<Target> resolveTraceTarget(const std::string& name, qv::IcmpLayer& layer)
{
    // Only the first resolved address is traced.
    const qv::ResolveResult resolved = layer.Resolve(name);
    if (!resolved.ok || resolved.addresses.empty())
        return std::nullopt;
    Target t{resolved.addresses[0], {}};
    // A numeric target with no reverse name keeps an empty hostName, which selects the one-line
    // header.
    if (resolved.numeric)
        t.hostName = layer.HostNameOf(t.address).value_or(std::string());
    else
        t.hostName = resolved.canonicalName.empty() ? name : resolved.canonicalName;
    return t;
}

void endOfRun(const std::atomic<bool>& stop)
{
    qv::SleepUnlessStopped(kAfterRunMs, stop);
}

} // namespace

int TraceTimeoutOf(int index)
{
    // Indices 0 to 4 give (index + 1) × 1000, so index 4 gives 5000 ms. Anything else gives 0,
    // which TraceTimeoutText turns into an empty string.
    return index >= 0 && index < 5 ? (index + 1) * 1000 : 0;
}

QString TraceTimeoutText(int index)
{
    return TraceTimeoutOf(index) ? QStringLiteral("%1ms").arg(TraceTimeoutOf(index)) : QString();
}

const char* IcmpErrorTexts(int code)
{
    // The loop stops at the entry for the code, or earlier at the kIcmpGeneralFailure entry. A
    // code reached by neither falls back to the last entry's text.
    for (const ErrorText& e : kErrorTexts)
        if (e.code == code || e.code == qv::kIcmpGeneralFailure)
            return e.text;
    return kErrorTexts[std::size(kErrorTexts) - 1].text;
}

void PrintRoundTrip(std::uint32_t ms)
{
    // "%4" plus " ms  " makes nine columns, the same width as "  <1 ms  ". A round trip of 0 means
    // under a millisecond.
    if (ms != 0)
        NetPrintf("%4" PRIu32 " ms  ", ms);
    else
        NetPrintf("  <1 ms  ");
}

// Prints "name [address] " or just "address ". The name is printed before the address text is
// checked, so it can precede "No resources.". A false return tells the caller to end the trace.
bool PrintHopAddress(const qv::IpAddress& address, qv::IcmpLayer& layer)
{
    const std::optional<std::string> name = layer.HostNameOf(address);
    if (name)
        NetPrintf("%s ", name->c_str());
    const std::optional<std::string> numeric = layer.NumericText(address);
    if (!numeric) {
        NetPrintf("No resources.\r\n");
        return false;
    }
    NetPrintf(name ? "[%s] " : "%s ", numeric->c_str());
    return true;
}

void TraceRoute(const QString& target, int timeoutMs, qv::IcmpLayer& layer, const std::atomic<bool>& stop)
{
    // Clearing first means a snapshot holds this run only.
    NetConsoleClear();
    const std::string name = target.toStdString();
    std::optional<Target> resolved;
    // A target longer than kTraceTargetMax QString characters, or one holding a NUL, is never
    // passed to Resolve and is reported as unresolvable.
    if (target.size() <= kTraceTargetMax && name.find('\0') == std::string::npos)
        resolved = resolveTraceTarget(name, layer);
    if (!resolved) {
        NetPrintf("Unable to resolve target system name %s.\r\n", name.c_str());
        endOfRun(stop);
        return;
    }
    qv::OpenResult open = layer.Open(resolved->address.family);
    if (!open.channel) {
        NetPrintf("Unable to contact IP driver. Error code %d.\r\n", open.error);
        // IcmpNotPermitted decides whether the permission hint follows; in the tests it holds for
        // EACCES but not EMFILE.
        if (IcmpNotPermitted(open.error))
            NetPrintf("%s", IcmpNotPermittedText().toUtf8().constData());
        endOfRun(stop);
        return;
    }
    const std::optional<std::string> numeric = layer.NumericText(resolved->address);
    // If no numeric text can be formed, the header still shows the address through ToString.
    const std::string targetText = numeric.value_or(resolved->address.ToString());
    if (!resolved->hostName.empty())
        NetPrintf("\r\nTracing route to %s [%s]\r\nover a maximum of %u hops:\r\n\r\n",
                  resolved->hostName.c_str(), targetText.c_str(), unsigned(kTraceMaxHops));
    else
        NetPrintf("\r\nTracing route to %s over a maximum of %u hops\r\n\r\n", targetText.c_str(),
                  unsigned(kTraceMaxHops));

    // The TTL set here is rewritten for each hop, and the data is kTraceDataBytes zero bytes.
    qv::EchoRequest request{resolved->address, 1, timeoutMs,
                            std::vector<std::uint8_t>(static_cast<std::size_t>(kTraceDataBytes), 0)};
    bool done = false;
    for (int ttl = 1; ttl <= kTraceMaxHops && !done; ++ttl) {
        NetPrintf("%3lu  ", static_cast<unsigned long>(ttl));
        request.ttl = ttl;
        // Holds the address of the last probe in this hop that answered. If the hop's final probe
        // is silent, this address is printed; with 5, 5 and a star, hop 3 prints 10.0.0.9.
        std::optional<qv::IpAddress> remembered;
        for (int probe = 1; probe <= kTraceProbes && !done; ++probe) {
            // Returning here skips "Trace complete." and the end pause, so a stop during a long
            // Echo ends within moments.
            if (stop.load())
                return;
            const std::vector<qv::EchoReply> replies = open.channel->Echo(request, stop);
            if (stop.load())
                return;
            const bool last = probe == kTraceProbes;
            // The send error is read only when no reply came. No reply with error 0 counts as a
            // time-out.
            const int sendError = replies.empty() ? open.channel->LastSendError() : 0;
            int error = 0;
            const qv::EchoReply* reply = replies.empty() ? nullptr : &replies.front();
            if (!reply && sendError == 0) {
                NetPrintf("   *     ");
                if (last) {
                    if (remembered) {
                        if (!PrintHopAddress(*remembered, layer))
                            done = true;
                        else
                            NetPrintf("\r\n");
                    } else {
                        // A hop with no answer at all ends its line with the "Request timed out."
                        // text.
                        NetPrintf("%s", IcmpErrorTexts(qv::kIcmpTimedOut));
                    }
                }
                continue;
            }
            if (!reply)
                error = sendError;
            else if (reply->status == qv::kIcmpSuccess || reply->status == qv::kIcmpTtlExpired) {
                PrintRoundTrip(reply->roundTripMs);
                // A reply without a source address is credited to the target.
                const qv::IpAddress from = reply->from.value_or(request.target);
                if (!last) {
                    remembered = from;
                    continue;
                }
                if (!PrintHopAddress(from, layer)) {
                    done = true;
                    continue;
                }
                NetPrintf("\r\n");
                if (reply->status == qv::kIcmpSuccess)
                    done = true;
                else if (reply->roundTripMs < kHopPauseMs &&
                         !qv::SleepUnlessStopped(kHopPauseMs - reply->roundTripMs, stop))
                    return;
                continue;
            } else
                error = reply->status;
            // An error ends the trace with its line.
            done = true;
            // Codes below 11000, including send errors, print as a transmit error: 42 gives
            // "Transmit error: code 42.".
            if (error < 11000) {
                NetPrintf("Transmit error: code %lu.\r\n", static_cast<unsigned long>(error));
                continue;
            }
            // Only a reply has a reporter to name; a send error has none. If the reporter's
            // address text fails, "No resources." is the trace's last line.
            if (reply) {
                if (!PrintHopAddress(reply->from.value_or(request.target), layer))
                    continue;
                NetPrintf(" reports: ");
            }
            NetPrintf("%s", IcmpErrorTexts(error));
        }
    }
    // Reached after an ending reply or error, or after kTraceMaxHops hops with no ending.
    NetPrintf("\r\nTrace complete.\r\n");
    // The channel is released before the final pause.
    open.channel.reset();
    endOfRun(stop);
}

void TraceRoute(const QString& target, int timeoutMs)
{
    // Callers without a stop flag get a flag that is never set, so only the trace's own end or a
    // failure stops it.
    const std::atomic<bool> never{false};
    TraceRoute(target, timeoutMs, qv::icmp(), never);
}
