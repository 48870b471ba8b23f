#pragma once
// ICMP echo and name resolution, as the network tests use them. The program
// reaches them through one process-wide layer (the system's sockets unless a
// test installs a stand-in), as it reaches the clock.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct IpAddress {
    enum class Family { V4, V6 };
    Family family = Family::V4;
    std::array<std::uint8_t, 16> bytes{}; // V4: the first four
    std::uint32_t scopeId = 0;

    static IpAddress V4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);
    // Numeric text ("10.0.0.1", "fe80::1%2").
    std::string ToString() const;
    // fe80::/10.
    bool IsLinkLocalV6() const;
    friend bool operator==(const IpAddress&, const IpAddress&) = default;
};

struct ResolveResult {
    bool ok = false;
    // True when the text was a numeric address (no look-up made).
    bool numeric = false;
    std::vector<IpAddress> addresses;
    std::string canonicalName; // empty when the look-up gave none
};

// Status codes of an echo reply, as the console reports them.
inline constexpr int kIcmpSuccess = 0;
inline constexpr int kIcmpNetUnreachable = 11002;
inline constexpr int kIcmpHostUnreachable = 11003;
inline constexpr int kIcmpTtlExpired = 11013;
inline constexpr int kIcmpTimedOut = 11010;
inline constexpr int kIcmpGeneralFailure = 11050;

struct EchoRequest {
    IpAddress target;
    int ttl = 32;
    int timeoutMs = 1000;
    std::vector<std::uint8_t> data;
};

struct EchoReply {
    int status = kIcmpSuccess;
    std::uint32_t roundTripMs = 0;
    std::vector<std::uint8_t> data;
    int ttl = 0;
    std::vector<std::uint8_t> options; // IP options of the reply
    std::optional<IpAddress> from;     // who answered: the target or a router on the way
};

// One open echo channel of one address family.
class EchoChannel {
  public:
    virtual ~EchoChannel() = default;
    // Sends one request and waits for its replies at most request.timeoutMs;
    // empty when none came (or stop was set meanwhile).
    virtual std::vector<EchoReply> Echo(const EchoRequest& request, const std::atomic<bool>& stop) = 0;
    // errno when the last request could not be sent (its Echo was empty), else 0.
    virtual int LastSendError() const { return 0; }
};

struct OpenResult {
    std::unique_ptr<EchoChannel> channel;
    int error = 0; // errno when channel is null
};

class IcmpLayer {
  public:
    virtual ~IcmpLayer() = default;
    // A numeric address of either family first, else a name look-up asking
    // for the canonical name.
    virtual ResolveResult Resolve(const std::string& text) = 0;
    virtual OpenResult Open(IpAddress::Family family) = 0;
    // The local address that routes to target; errno on failure.
    struct Source {
        std::optional<IpAddress> address;
        int error = 0;
    };
    virtual Source SourceFor(const IpAddress& target) = 0;
    // The address's host name by a reverse look-up; none when it has no name.
    virtual std::optional<std::string> HostNameOf(const IpAddress&) { return std::nullopt; }
    // The numeric text of the address; none when it cannot be formed.
    virtual std::optional<std::string> NumericText(const IpAddress& address) { return address.ToString(); }
};

// The system's sockets: an unprivileged ICMP datagram socket, or a raw socket
// where that is refused and the program may open one.
class SystemIcmpLayer final : public IcmpLayer {
  public:
    ResolveResult Resolve(const std::string& text) override;
    OpenResult Open(IpAddress::Family family) override;
    Source SourceFor(const IpAddress& target) override;
    std::optional<std::string> HostNameOf(const IpAddress& address) override;
    std::optional<std::string> NumericText(const IpAddress& address) override;
};

IcmpLayer& icmp();
// Installs a layer for the process (tests); nullptr goes back to the system's.
// The caller keeps ownership.
void setIcmp(IcmpLayer* layer);

// Sleeps ms on the program's clock in short steps; false as soon as stop reads
// true, so that a stopped run ends within one step.
bool SleepUnlessStopped(std::int64_t ms, const std::atomic<bool>& stop);

} // namespace qv
