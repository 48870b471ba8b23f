/*
 * Builds ICMP and ICMPv6 echo requests and turns what an echo socket receives into a DecodedEcho
 * or a refusal reason. DecodeEchoMessage first strips an optional IPv4 header with readIpHeader.
 * It takes an echo reply as it stands; for an error message it reads the quoted request to recover
 * the identifier and sequence. DecodeQueuedRequest does the same for a request the error queue
 * hands back. Both map the error through IcmpErrorStatus, and AnswersRequest then matches the
 * result to the request that was sent.
 */
#include "echo_packet.h"

#include "byte_reader.h"

#include "icmp.h"

namespace qv {

namespace {

// Type and code take one byte each, and checksum, identifier and sequence two bytes each, so every
// accepted message is at least this long.
constexpr std::size_t kIcmpHeader = 8;
constexpr std::size_t kMinIpHeader = 20;

// Copies the reader's whole view into an owned vector, so the decoded result does not depend on
// the caller's receive buffer.
std::vector<std::uint8_t> copyOf(const ByteReader& r)
{
    return std::vector<std::uint8_t>(r.data(), r.data() + r.size());
}

// The IPv4 header in front of a message: its length and the view after it.
struct IpHeader {
    // Byte 8 of the IPv4 header.
    int ttl;
    // The bytes between the fixed 20-byte header and the header length; empty for a plain 20-byte
    // header.
    std::vector<std::uint8_t> options;
    ByteReader payload;
};

// Reads an IPv4 header at the front of r. It writes a reason and gives nothing when the header is
// under 20 bytes, is not version 4, or claims more header than was read.
std::optional<IpHeader> readIpHeader(const ByteReader& r, std::string& reason)
{
    if (r.size() < kMinIpHeader) {
        reason = "IP header: " + std::to_string(r.size()) + " bytes, needs 20";
        return std::nullopt;
    }
    const std::uint8_t first = r.u8(0);
    // The low nibble counts 32-bit words: a first byte of 0x45 means version 4 with 20 bytes, and
    // 0x46 means 24 bytes, 4 of them options.
    const std::size_t headerLen = std::size_t(first & 0x0F) * 4;
    if ((first >> 4) != 4 || headerLen < kMinIpHeader || headerLen > r.size()) {
        reason = "IP header: version " + std::to_string(first >> 4) + ", length " + std::to_string(headerLen) +
                 " of " + std::to_string(r.size());
        return std::nullopt;
    }
    // The total length may be shorter than what was read, never longer.
    std::size_t total = r.u16be(2);
    // A header quoted inside an error gives the length of the whole original datagram although
    // only part of it is quoted, so an out-of-range total falls back to the bytes present. With a
    // 20-byte header and 100 bytes read, a total of 84 leaves a 64-byte payload and a total of 200
    // leaves 80.
    if (total < headerLen || total > r.size())
        total = r.size();
    return IpHeader{r.u8(8), copyOf(r.sub(kMinIpHeader, headerLen - kMinIpHeader)),
                    r.sub(headerLen, total - headerLen)};
}

// Only these four types per family carry a quoted request; the decoder refuses every other type
// that is not an echo reply.
bool isErrorType(bool v6, std::uint8_t type)
{
    if (v6)
        return type == kIcmp6Unreachable || type == kIcmp6PacketTooBig || type == kIcmp6TimeExceeded ||
               type == kIcmp6ParameterProblem;
    return type == kIcmpUnreachable || type == kIcmpSourceQuench || type == kIcmpTimeExceeded ||
           type == kIcmpParameterProblem;
}

} // namespace

// Sums big-endian 16-bit words, pads an odd last byte with a zero low byte, folds the carries and
// complements. For bytes 01 02 03: 0x0102 + 0x0300 = 0x0402, whose complement is 0xFBFD.
std::uint16_t InternetChecksum(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += std::uint32_t(data[i]) << 8 | data[i + 1];
    if (size % 2)
        sum += std::uint32_t(data[size - 1]) << 8;
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

// The 8-byte header keeps the checksum at 0 while it is summed, and the data follows it: 32 bytes
// of data give a 40-byte packet.
std::vector<std::uint8_t> BuildEchoRequest(bool v6, std::uint16_t id, std::uint16_t seq,
                                           const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> out;
    out.reserve(kIcmpHeader + data.size());
    putU8(out, v6 ? kIcmp6EchoRequest : kIcmpEchoRequest);
    putU8(out, 0);
    putU16(out, 0, Endian::Big);
    putU16(out, id, Endian::Big);
    putU16(out, seq, Endian::Big);
    out.insert(out.end(), data.begin(), data.end());
    // The stack fills the ICMPv6 checksum (it covers a pseudo-header).
    if (!v6)
        storeU16(out, 2, InternetChecksum(out.data(), out.size()), Endian::Big);
    return out;
}

DecodeOutcome DecodeEchoMessage(const std::uint8_t* bytes, std::size_t size, bool v6, bool withIpHeader)
{
    DecodeOutcome out;
    ByteReader message(bytes, size, "ICMP message");
    DecodedEcho echo;
    // For IPv6, withIpHeader is ignored and the message is read from its first byte, so ttl stays
    // -1 and options stay empty.
    if (withIpHeader && !v6) {
        auto ip = readIpHeader(message, out.reason);
        if (!ip)
            return out;
        echo.ttl = ip->ttl;
        echo.options = std::move(ip->options);
        message = ip->payload;
    }
    // After an IPv4 header, this checks the payload rather than the whole buffer.
    if (message.size() < kIcmpHeader) {
        out.reason = "ICMP message: " + std::to_string(message.size()) + " bytes, needs 8";
        return out;
    }
    const std::uint8_t type = message.u8(0);
    const std::uint8_t code = message.u8(1);
    // An echo reply carries its identifier and sequence at offsets 4 and 6 and everything after
    // the 8-byte header as data; status stays 0.
    if (type == (v6 ? kIcmp6EchoReply : kIcmpEchoReply)) {
        echo.id = message.u16be(4);
        echo.seq = message.u16be(6);
        echo.data = copyOf(message.sub(kIcmpHeader, message.size() - kIcmpHeader));
        out.echo = std::move(echo);
        return out;
    }
    if (!isErrorType(v6, type)) {
        out.reason = "ICMP type " + std::to_string(type) + " is no echo reply";
        return out;
    }
    // An error quotes the request it is about: its IP header, then at least
    // the first 8 bytes of our ICMP header.
    ByteReader quoted = message.sub(kIcmpHeader, message.size() - kIcmpHeader);
    // The quoted header's own length decides where the quoted ICMP header starts: a first byte of
    // 0x46 puts it 24 bytes in.
    if (!v6) {
        auto inner = readIpHeader(quoted, out.reason);
        if (!inner)
            return out;
        quoted = inner->payload;
    } else {
        // The quoted IPv6 header is skipped as the fixed 40 bytes.
        constexpr std::size_t kIp6Header = 40;
        if (quoted.size() < kIp6Header) {
            out.reason = "quoted IPv6 header: " + std::to_string(quoted.size()) + " bytes, needs 40";
            return out;
        }
        quoted = quoted.sub(kIp6Header, quoted.size() - kIp6Header);
    }
    // Only an error about an echo request of the same family is kept. An error about other
    // traffic, or one quoting fewer than 8 ICMP bytes, is refused.
    if (quoted.size() < kIcmpHeader || quoted.u8(0) != (v6 ? kIcmp6EchoRequest : kIcmpEchoRequest)) {
        out.reason = "the quoted message is no echo request";
        return out;
    }
    // The identifier and sequence come from the quoted request, so an error matches like a reply;
    // data stays empty.
    echo.status = IcmpErrorStatus(v6, type, code);
    echo.id = quoted.u16be(4);
    echo.seq = quoted.u16be(6);
    out.echo = std::move(echo);
    return out;
}

// For example, IPv4 time-exceeded code 0 gives kIcmpTtlExpired (11013). IPv6 unreachable code 0
// gives kIcmpNetUnreachable (11002), and any IPv6 unreachable code other than 0 or 4 gives
// kIcmpHostUnreachable (11003).
int IcmpErrorStatus(bool v6, std::uint8_t type, std::uint8_t code)
{
    if (v6) {
        switch (type) {
        case kIcmp6TimeExceeded:
            return code == 0 ? 11013 : code == 1 ? 11014 : kIcmpGeneralFailure;
        case kIcmp6Unreachable:
            return code == 0 ? 11002 : code == 4 ? 11005 : 11003;
        case kIcmp6PacketTooBig:
            return 11009;
        case kIcmp6ParameterProblem:
            return 11015;
        default:
            return kIcmpGeneralFailure;
        }
    }
    switch (type) {
    case kIcmpTimeExceeded:
        return code == 0 ? 11013 : code == 1 ? 11014 : kIcmpGeneralFailure;
    case kIcmpUnreachable:
        // Codes 0 to 3 map to consecutive statuses: code 0 gives 11002, code 1 gives 11003
        // (kIcmpHostUnreachable) and code 3 gives 11005.
        if (code <= 3)
            return 11002 + code;
        return code == 4 ? 11009 : code == 5 ? 11012 : 11003;
    case kIcmpParameterProblem:
        return 11015;
    case kIcmpSourceQuench:
        return 11016;
    default:
        return kIcmpGeneralFailure;
    }
}

// The bytes start at our own ICMP header rather than at an error message, so no quoted IP header
// is skipped. Type and code come from the error the queue reported beside the request.
DecodeOutcome DecodeQueuedRequest(const std::uint8_t* bytes, std::size_t size, bool v6, std::uint8_t type,
                                  std::uint8_t code)
{
    DecodeOutcome out;
    ByteReader message(bytes, size, "queued request");
    if (message.size() < kIcmpHeader || message.u8(0) != (v6 ? kIcmp6EchoRequest : kIcmpEchoRequest)) {
        out.reason = "the queued message is no echo request";
        return out;
    }
    DecodedEcho echo;
    echo.status = IcmpErrorStatus(v6, type, code);
    echo.id = message.u16be(4);
    echo.seq = message.u16be(6);
    out.echo = std::move(echo);
    return out;
}

// Only the sequence must match when checkId is false; the socket layer passes false for datagram
// sockets, where the kernel sets and filters the identifier itself.
bool AnswersRequest(const DecodedEcho& echo, std::uint16_t id, std::uint16_t seq, bool checkId)
{
    return echo.seq == seq && (!checkId || echo.id == id);
}

} // namespace qv
