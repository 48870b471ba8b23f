/*
 * Runs an ICMP echo test and prints it into the network console. PingHost checks its arguments,
 * resolves the target and opens a channel for the address family. It sends count requests per
 * address, tries the next resolved address only while nothing has answered, then prints loss and
 * round-trip figures. Replies become lines through replyLine, and IPv4 options are walked by
 * IpOptionPieces. The stop flag is read around every request and in every sleep.
 */
#include "ping_host.h"

#include "icmp.h"
#include "net_console.h"
#include "string_table.h"

#include <cerrno>
#include <string>
#include <vector>

namespace {

constexpr int kStrContinuous = 508;
constexpr int kContinuousCount = 10000;
// The 8-bit target text has a buffer of 1026 bytes with its terminator.
constexpr qsizetype kTargetBytes = 1025;

void print(const QString& text)
{
    // Passing the text as a %ls argument keeps any '%' in it from being read as a format;
    // NetWprintf puts each piece on a new line.
    NetWprintf(L"%ls", text.toStdWString().c_str());
}

QString fromLocal(const std::string& text)
{
    return QString::fromStdString(text);
}

std::vector<std::uint8_t> requestData(int length)
{
    std::vector<std::uint8_t> data(static_cast<std::size_t>(length));
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>('a' + i % 23);
    return data;
}

QString timeText(std::uint32_t ms)
{
    return ms == 0 ? QStringLiteral("time<1ms ") : QStringLiteral("time=%1ms ").arg(ms);
}

// The round-trip figures of the status-0 replies.
struct RoundTrips {
    // The first time added that is below 10000 replaces the minimum; the sum is 64-bit and the
    // printed average is its integer quotient by count.
    std::uint32_t minimum = 10000, maximum = 0;
    std::uint64_t sum = 0;
    int count = 0;
    void add(std::uint32_t ms)
    {
        minimum = std::min(minimum, ms);
        maximum = std::max(maximum, ms);
        sum += ms;
        ++count;
    }
};

QString replyLine(const QString& from, const qv::EchoReply& reply, const std::vector<std::uint8_t>& sent, bool v6,
                  RoundTrips& trips)
{
    QString line = QStringLiteral("Reply from %1: ").arg(from);
    // A nonzero status prints only its code and adds no round trip to the statistics.
    if (reply.status != qv::kIcmpSuccess)
        return line + QStringLiteral("Error %1\r\n").arg(reply.status);
    // IPv6 lines carry only the time: no size, payload check or TTL.
    if (v6) {
        trips.add(reply.roundTripMs);
        return line + timeText(reply.roundTripMs) + QStringLiteral("\r\n");
    }
    line += QStringLiteral("bytes=%1 ").arg(reply.data.size());
    // A length mismatch reports the size sent; with equal lengths only the first differing byte's
    // offset is reported.
    if (reply.data.size() != sent.size()) {
        line += QStringLiteral("(sent %1) ").arg(sent.size());
    } else {
        for (std::size_t i = 0; i < sent.size(); ++i) {
            if (reply.data[i] != sent[i]) {
                line += QStringLiteral("- MISCOMPARE at offset %1 - ").arg(i);
                break;
            }
        }
    }
    line += timeText(reply.roundTripMs);
    trips.add(reply.roundTripMs);
    return line + QStringLiteral("TTL=%1\r\n").arg(static_cast<unsigned>(reply.ttl));
}

void printOpenFailure(int error)
{
    print(QStringLiteral("Unable to contact IP driver. Error code %1.\r\n").arg(error));
    if (IcmpNotPermitted(error))
        print(IcmpNotPermittedText());
}

QString dotted(std::span<const std::uint8_t> b)
{
    return QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]);
}

// Record route and the source routes (7, 131, 137); false stops the walk.
bool routeOption(std::span<const std::uint8_t> o, QStringList& out, std::size_t& next)
{
    const QString invalid = QStringLiteral("Invalid RR option\r\n");
    // o[1] is the option length and must fit the bytes left. A length that cannot be trusted ends
    // the whole walk, while a bad pointer in o[2] only skips this option.
    if (o.size() < 3 || o[1] < 3 || o[1] > o.size()) {
        out << invalid;
        return false;
    }
    const std::size_t length = o[1];
    next = length;
    std::size_t pointer = o[2];
    if (pointer < 4) {
        out << invalid;
        return true;
    }
    // Clamping to length+1 keeps every read inside the option: offset+4 < pointer ≤ length+1 gives
    // offset+4 ≤ length. Example: length 11 and pointer 12 list offsets 3 and 7; pointer 8 lists
    // only offset 3.
    pointer = std::min(pointer, length + 1);
    out << QStringLiteral("Route Header --- \r\n");
    for (std::size_t offset = 3, k = 0; offset + 4 < pointer; offset += 4, ++k) {
        if (k > 0)
            out << QStringLiteral("\r\n") << QStringLiteral("\r\n") << QStringLiteral("Route Header2 --\r\n");
        out << QStringLiteral("Route %1 ").arg(dotted(o.subspan(offset, 4)));
    }
    out << QStringLiteral("\r\n");
    return true;
}

bool timestampOption(std::span<const std::uint8_t> o, QStringList& out, std::size_t& next)
{
    const QString invalid = QStringLiteral("Invalid TS Option\r\n");
    if (o.size() < 4 || o[1] < 4 || o[1] > o.size()) {
        out << invalid;
        return false;
    }
    const std::size_t length = o[1];
    next = length;
    std::size_t pointer = o[2];
    if (pointer < 5) {
        out << invalid;
        return true;
    }
    // The low bit of the flag byte o[3] selects 8-byte address-and-time pairs instead of bare
    // 4-byte times.
    const bool pairs = o[3] & 1;
    pointer = std::min(pointer, length + 1);
    out << QStringLiteral("\tTimestamp:\t");
    for (std::size_t offset = 4, k = 0; offset + 4 < pointer; ++k) {
        if (k > 0)
            out << QStringLiteral("\r\n\t\t\t");
        if (k == 1)
            out << QStringLiteral("\r\n") << QStringLiteral("Timestamp Hd2 \r\n");
        if (pairs) {
            // A pair needs offset+9 ≤ pointer, so both its words end within length. Example:
            // length 12 and pointer 13 hold one pair at offset 4, or bare times at offsets 4 and
            // 8.
            if (offset + 9 > pointer)
                break;
            out << QStringLiteral("TS %1 ").arg(dotted(o.subspan(offset, 4)));
            offset += 4;
        }
        // The time as the stack hands it, in host order.
        const std::uint32_t time = std::uint32_t(o[offset]) | std::uint32_t(o[offset + 1]) << 8 |
                                   std::uint32_t(o[offset + 2]) << 16 | std::uint32_t(o[offset + 3]) << 24;
        out << QStringLiteral("TimeStamp %1 ").arg(time);
        offset += 4;
    }
    out << QStringLiteral("\r\n");
    return true;
}

} // namespace

bool IcmpNotPermitted(int error)
{
    return error == EACCES || error == EPERM;
}

QString IcmpNotPermittedText()
{
    return QStringLiteral("ICMP not permitted: widen net.ipv4.ping_group_range or give CAP_NET_RAW.\r\n");
}

int PingCountOf(int index)
{
    static constexpr int kCounts[] = {5, 10, 15, kContinuousCount};
    return index >= 0 && index < 4 ? kCounts[index] : 0;
}

QString PingCountText(int index)
{
    if (index == 3)
        return LoadStringById(kStrContinuous);
    return PingCountOf(index) ? QString::number(PingCountOf(index)) : QString();
}

QStringList IpOptionPieces(std::span<const std::uint8_t> options)
{
    QStringList out;
    std::size_t at = 0;
    // Every option that does not end the walk advances at by at least 1 (route 3, timestamp 4,
    // other typed options 2), so the loop ends. A length running past the end pushes at beyond the
    // size.
    while (at < options.size()) {
        const auto rest = options.subspan(at);
        std::size_t skip = 0;
        switch (rest[0]) {
        case 0:
            return out;
        case 1:
            skip = 1;
            break;
        // Types 130 and 136 are skipped by a fixed size and print nothing; a size reaching past
        // the end simply ends the walk.
        case 130:
            skip = 11;
            break;
        case 136:
            skip = 4;
            break;
        case 7:
        case 131:
        case 137:
            if (!routeOption(rest, out, skip))
                return out;
            break;
        case 68:
            if (!timestampOption(rest, out, skip))
                return out;
            break;
        default:
            // Any other type reads its own length byte; one below 2 could not advance, so the walk
            // stops.
            if (rest.size() < 2 || rest[1] < 2)
                return out;
            skip = rest[1];
            break;
        }
        at += skip;
    }
    return out;
}

void PrintIpOptions(std::span<const std::uint8_t> options)
{
    for (const QString& piece : IpOptionPieces(options))
        print(piece);
}

void PingHost(const QString& target, int length, int count, qv::IcmpLayer& layer, const std::atomic<bool>& stop)
{
    NetConsoleClear();
    if (count < 1) {
        print(QStringLiteral("Count Error!\r\n"));
        return;
    }
    if (length < 1) {
        print(QStringLiteral("SendSize Error!\r\n"));
        return;
    }
    const QByteArray target8 = target.toUtf8();
    qv::ResolveResult resolved;
    if (target8.size() <= kTargetBytes && !target8.contains('\0'))
        resolved = layer.Resolve(target8.toStdString());
    if (!resolved.ok || resolved.addresses.empty()) {
        print(QStringLiteral("Bad IP address %1.\r\n").arg(target));
        return;
    }
    std::size_t which = 0;
    qv::IpAddress address = resolved.addresses[0];
    // A host name only when the target was looked up by name.
    const QString hostName = resolved.numeric ? QString()
                             : resolved.canonicalName.empty() ? fromLocal(target8.toStdString())
                                                              : fromLocal(resolved.canonicalName);
    if (address.IsLinkLocalV6() && address.scopeId == 0) {
        print(QStringLiteral("Scope Id must be specified for link local address.\r\n"));
        return;
    }
    QString source;
    if (address.family == qv::IpAddress::Family::V6) {
        // Only IPv6 looks up and prints a source address; a failed lookup ends the run with the
        // layer's error text.
        const auto found = layer.SourceFor(address);
        if (!found.address) {
            print(QStringLiteral("Can't create socket: %1").arg(found.error));
            return;
        }
        source = fromLocal(found.address->ToString());
    }
    qv::OpenResult open = layer.Open(address.family);
    if (!open.channel) {
        printOpenFailure(open.error);
        return;
    }
    qv::IpAddress::Family openFamily = address.family;

    qv::EchoRequest request{address, kPingTtl, kPingTimeoutMs, requestData(length)};
    int tries = 0;
    int lost = 0;
    int replies = 0;
    RoundTrips trips;
    for (;;) {
        ++tries;
        const QString numeric = fromLocal(address.ToString());
        const bool v6 = address.family == qv::IpAddress::Family::V6;
        QString header = hostName.isEmpty() ? QStringLiteral("Pinging Host %1").arg(numeric)
                                            : QStringLiteral("Pinging Host %1 [%2]").arg(hostName, numeric);
        header += QStringLiteral("\r\n");
        if (!source.isEmpty())
            header += QStringLiteral("from %1\r\n").arg(source);
        print(header);
        request.target = address;
        for (int j = 0; j < count; ++j) {
            // The flag is read before and after each Echo, so a stop during a wait ends the run
            // without printing that request.
            if (stop.load())
                return;
            const std::vector<qv::EchoReply> answers = open.channel->Echo(request, stop);
            if (stop.load())
                return;
            if (answers.empty()) {
                // A time-out counts as lost and skips the pause below; NetWprintf's leading "\r\n"
                // still breaks the line.
                print(QStringLiteral("Request timed out."));
                ++lost;
                continue;
            }
            // One request can bring several answers; replies counts them all, while the statistics
            // count the request once.
            replies += static_cast<int>(answers.size());
            for (const qv::EchoReply& reply : answers) {
                print(replyLine(numeric, reply, request.data, v6, trips));
                if (!v6 && reply.status == qv::kIcmpSuccess && !reply.options.empty())
                    PrintIpOptions(reply.options);
            }
            const std::uint32_t last = answers.back().roundTripMs;
            // Pads each round to about 1 s after the last answer, so a 120 ms reply sleeps 880 ms.
            // There is no pause after the final request or when the reply took 1000 ms or more. A
            // stop during the sleep ends the run.
            if (j + 1 < count && last < 1000 && !qv::SleepUnlessStopped(1000 - last, stop))
                return;
        }
        // The next resolved address is tried only while no address has answered at all.
        if (replies > 0 || which + 1 >= resolved.addresses.size())
            break;
        address = resolved.addresses[++which];
        if (address.family != openFamily) {
            open = layer.Open(address.family);
            if (!open.channel) {
                printOpenFailure(open.error);
                return;
            }
            openFamily = address.family;
        }
    }

    // Example: count 5 over two addresses, where the first loses all 5 and the second answers all:
    // sent 10, received 5, lost 5, 50% loss. count and tries are at least 1, so sent is never 0;
    // the percentage truncates.
    const int sent = count * tries;
    const int received = sent - lost;
    print(QStringLiteral("Ping statistics for %1:\r\n    Packets: Sent = %2, Received = %3, Lost = %4 (%5% loss),\r\n")
              .arg(target, QString::number(sent), QString::number(received), QString::number(lost),
                   QString::number(lost * 100 / sent)));
    if (trips.count > 0)
        print(QStringLiteral("Approximate round trip times in milli-seconds:\r\n    Minimum = %1ms, Maximum = %2ms, "
                             "Average = %3ms\r\n")
                  .arg(trips.minimum)
                  .arg(trips.maximum)
                  .arg(trips.sum / trips.count));
    qv::SleepUnlessStopped(kPingAfterRunMs, stop);
}

void PingHost(const QString& target, int length, int count)
{
    const std::atomic<bool> never{false};
    PingHost(target, length, count, qv::icmp(), never);
}
