#pragma once
// The layout of the DDN link's frames: [4-byte link header][payload][FCS, low
// byte first]. Multi-byte protocol fields are big-endian; the ICMP sequence
// and time stamp and the stored checksums go low byte first, as the
// instrument writes them. IP addresses are 32-bit values whose lowest byte is
// the first octet on the wire.
#include <array>
#include <cstddef>
#include <cstdint>

namespace ddn {

inline constexpr std::size_t kLinkHeaderBytes = 4;
inline constexpr std::size_t kFcsBytes = 2;

// Protocol fields (bytes 2-3).
inline constexpr std::uint16_t kProtoPppIp = 0x0021;
inline constexpr std::uint16_t kProtoCiscoIp = 0x0800;
inline constexpr std::uint16_t kProtoLoop = 0x6688;
inline constexpr std::uint16_t kProtoLcp = 0xC021;
inline constexpr std::uint16_t kProtoIpcp = 0x8021;
inline constexpr std::uint16_t kProtoSlarp = 0x8035;

inline constexpr std::array<std::uint8_t, 4> kPppIpHeader{0xFF, 0x03, 0x00, 0x21};
inline constexpr std::array<std::uint8_t, 4> kPppLcpHeader{0xFF, 0x03, 0xC0, 0x21};
inline constexpr std::array<std::uint8_t, 4> kPppIpcpHeader{0xFF, 0x03, 0x80, 0x21};
inline constexpr std::array<std::uint8_t, 4> kCiscoIpHeader{0x0F, 0x00, 0x08, 0x00};
inline constexpr std::array<std::uint8_t, 4> kCiscoSlarpHeader{0x8F, 0x00, 0x80, 0x35};

// PPP control protocols (RFC 1661 5): code, identifier, length, then options.
inline constexpr std::size_t kCpCode = 4;
inline constexpr std::size_t kCpIdentifier = 5;
inline constexpr std::size_t kCpLength = 6;
inline constexpr std::size_t kCpHeaderEnd = 8;
inline constexpr std::uint8_t kCodeConfigureRequest = 1;
inline constexpr std::uint8_t kCodeConfigureAck = 2;
inline constexpr std::uint8_t kCodeConfigureNak = 3;
inline constexpr std::uint8_t kCodeConfigureReject = 4;
inline constexpr std::uint8_t kCodeTerminateRequest = 5;
inline constexpr std::uint8_t kCodeTerminateAck = 6;
inline constexpr std::uint8_t kCodeEchoRequest = 9;
inline constexpr std::uint8_t kCodeEchoReply = 10;
inline constexpr std::uint8_t kLcpOptionMru = 1;
inline constexpr std::uint8_t kLcpOptionAccm = 2;
inline constexpr std::uint8_t kLcpOptionMagic = 5;
inline constexpr std::uint8_t kIpcpOptionAddress = 3;
inline constexpr std::uint16_t kOwnMru = 1500;
// Configure-Requests answered per start, each protocol.
inline constexpr std::uint8_t kMaxAnswers = 3;

// SLARP: code (4 bytes), then the keepalive's sequences.
inline constexpr std::size_t kSlarpCodeEnd = 8;
inline constexpr std::size_t kSlarpSeqEnd = 12;
inline constexpr std::uint32_t kSlarpKeepalive = 2;

// IPv4 header (20 bytes) and ICMP echo after the link header.
inline constexpr std::size_t kIpStart = 4;
inline constexpr std::size_t kIpHeaderBytes = 20;
inline constexpr std::size_t kIpTotalLength = 6;
inline constexpr std::size_t kIpIdentification = 8;
inline constexpr std::size_t kIpTtl = 12;
inline constexpr std::size_t kIpProtocol = 13;
inline constexpr std::size_t kIpChecksum = 14;
inline constexpr std::size_t kIpSource = 16;
inline constexpr std::size_t kIpDestination = 20;
inline constexpr std::uint8_t kIpProtocolIcmp = 1;
inline constexpr std::size_t kIcmpType = 24;
inline constexpr std::size_t kIcmpChecksum = 26;
inline constexpr std::size_t kIcmpIdentifier = 28;
inline constexpr std::size_t kIcmpSequence = 30;
inline constexpr std::size_t kIcmpTimestamp = 32;
inline constexpr std::size_t kIcmpFill = 36;
inline constexpr std::uint8_t kIcmpEchoReply = 0;
inline constexpr std::uint8_t kIcmpEchoRequest = 8;
inline constexpr std::array<std::uint8_t, 2> kEchoIdentifier{0x02, 0x00};
inline constexpr std::uint8_t kEchoFill = 0x61; // 'a'

inline std::uint16_t GetU16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}
inline std::uint32_t GetU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}
inline std::uint16_t GetLe16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t GetLe32(const std::uint8_t* p)
{
    return p[0] | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}
inline void PutU16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v >> 8);
    p[1] = static_cast<std::uint8_t>(v);
}
inline void PutU32(std::uint8_t* p, std::uint32_t v)
{
    PutU16(p, static_cast<std::uint16_t>(v >> 16));
    PutU16(p + 2, static_cast<std::uint16_t>(v));
}
inline void PutLe16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutLe32(std::uint8_t* p, std::uint32_t v)
{
    PutLe16(p, static_cast<std::uint16_t>(v));
    PutLe16(p + 2, static_cast<std::uint16_t>(v >> 16));
}
// First octet on the wire = lowest byte of the value.
inline std::uint32_t GetIp(const std::uint8_t* p)
{
    return GetLe32(p);
}
inline void PutIp(std::uint8_t* p, std::uint32_t ip)
{
    PutLe32(p, ip);
}
// a.b.c.d as the link keeps it.
constexpr std::uint32_t MakeIp(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
{
    return a | static_cast<std::uint32_t>(b) << 8 | static_cast<std::uint32_t>(c) << 16 |
           static_cast<std::uint32_t>(d) << 24;
}

} // namespace ddn
