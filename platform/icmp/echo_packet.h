#pragma once
// ICMP echo messages on the wire: the request the program sends, and the
// decoding of what a socket receives (outside input: every length is checked
// through the bounded reader, a message that does not fit is refused with the
// reason).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// ICMP message types the decoder knows.
inline constexpr std::uint8_t kIcmpEchoReply = 0;
inline constexpr std::uint8_t kIcmpUnreachable = 3;
inline constexpr std::uint8_t kIcmpSourceQuench = 4;
inline constexpr std::uint8_t kIcmpEchoRequest = 8;
inline constexpr std::uint8_t kIcmpTimeExceeded = 11;
inline constexpr std::uint8_t kIcmpParameterProblem = 12;
inline constexpr std::uint8_t kIcmp6Unreachable = 1;
inline constexpr std::uint8_t kIcmp6PacketTooBig = 2;
inline constexpr std::uint8_t kIcmp6TimeExceeded = 3;
inline constexpr std::uint8_t kIcmp6ParameterProblem = 4;
inline constexpr std::uint8_t kIcmp6EchoRequest = 128;
inline constexpr std::uint8_t kIcmp6EchoReply = 129;

// An echo request: header (checksum filled for IPv4) and data.
std::vector<std::uint8_t> BuildEchoRequest(bool v6, std::uint16_t id, std::uint16_t seq,
                                           const std::vector<std::uint8_t>& data);
// The Internet checksum of the bytes.
std::uint16_t InternetChecksum(const std::uint8_t* data, std::size_t size);

struct DecodedEcho {
    // Status as the console reports it (0 for an echo reply, an error code
    // for an unreachable or time-exceeded message about our request).
    int status = 0;
    std::uint16_t id = 0;
    std::uint16_t seq = 0;
    int ttl = -1; // -1 when the message carried no IP header
    std::vector<std::uint8_t> options;
    std::vector<std::uint8_t> data; // echo data (empty for an error message)
};

struct DecodeOutcome {
    std::optional<DecodedEcho> echo;
    std::string reason; // why nothing was decoded
};

// One received message. withIpHeader: an IPv4 raw socket hands the IP header
// first (its TTL and options are taken from it). Messages other than echo
// replies and errors about an echo request are refused with a reason.
DecodeOutcome DecodeEchoMessage(const std::uint8_t* data, std::size_t size, bool v6, bool withIpHeader);

// The status the console reports for an ICMP (v6: ICMPv6) error message of
// this type and code; a type it does not know gives the general failure.
int IcmpErrorStatus(bool v6, std::uint8_t type, std::uint8_t code);

// Our own request as the socket's error queue hands it back beside a
// router's error (the ICMP header first): its identifier and sequence, with
// status filled from the error's type and code. Refused when it is no echo
// request of ours.
DecodeOutcome DecodeQueuedRequest(const std::uint8_t* data, std::size_t size, bool v6, std::uint8_t type,
                                  std::uint8_t code);

// Whether a decoded message answers our request; id is compared only where
// the socket does not filter by it itself.
bool AnswersRequest(const DecodedEcho& echo, std::uint16_t id, std::uint16_t seq, bool checkId);

} // namespace qv
