// The system's ICMP sockets. Without privileges the program opens an ICMP
// datagram socket (allowed where its group is in net.ipv4.ping_group_range;
// the kernel then sets the identifier and filters replies by it); where that
// is refused it tries a raw socket (CAP_NET_RAW) and keeps only the replies
// of its own identifier and sequence. A router's error about a request
// reaches a datagram socket through its error queue (IP_RECVERR), a raw
// socket as a message quoting the request.
#include "echo_packet.h"
#include "icmp.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <netdb.h>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qv {

namespace {

constexpr std::size_t kReceiveBuffer = 65595 + 60;
// A poll waits at most this long per step, so a set stop flag is noticed within one step.
constexpr int kPollStepMs = 50;

// Any family other than AF_INET6 is read as IPv4, so callers check the family first.
IpAddress fromSockaddr(const sockaddr* sa)
{
    IpAddress ip;
    if (sa->sa_family == AF_INET6) {
        const auto* s6 = reinterpret_cast<const sockaddr_in6*>(sa);
        ip.family = IpAddress::Family::V6;
        std::memcpy(ip.bytes.data(), &s6->sin6_addr, 16);
        ip.scopeId = s6->sin6_scope_id;
    } else {
        const auto* s4 = reinterpret_cast<const sockaddr_in*>(sa);
        std::memcpy(ip.bytes.data(), &s4->sin_addr, 4);
    }
    return ip;
}

// Returns the length of the sockaddr it filled; port stays 0 unless given.
socklen_t toSockaddr(const IpAddress& ip, sockaddr_storage& out, std::uint16_t port = 0)
{
    std::memset(&out, 0, sizeof out);
    if (ip.family == IpAddress::Family::V6) {
        auto* s6 = reinterpret_cast<sockaddr_in6*>(&out);
        s6->sin6_family = AF_INET6;
        s6->sin6_port = htons(port);
        std::memcpy(&s6->sin6_addr, ip.bytes.data(), 16);
        s6->sin6_scope_id = ip.scopeId;
        return sizeof(sockaddr_in6);
    }
    auto* s4 = reinterpret_cast<sockaddr_in*>(&out);
    s4->sin_family = AF_INET;
    s4->sin_port = htons(port);
    std::memcpy(&s4->sin_addr, ip.bytes.data(), 4);
    return sizeof(sockaddr_in);
}

class SocketEchoChannel final : public EchoChannel {
  public:
    // The channel takes ownership of fd and closes it when destroyed.
    SocketEchoChannel(int fd, bool v6, bool raw) : fd_(fd), v6_(v6), raw_(raw)
    {
        // A raw socket sees every ICMP message of the host: ours carry this id.
        id_ = static_cast<std::uint16_t>(getpid() ^ reinterpret_cast<std::uintptr_t>(this));
    }
    ~SocketEchoChannel() override { ::close(fd_); }

    std::vector<EchoReply> Echo(const EchoRequest& request, const std::atomic<bool>& stop) override
    {
        // TTL or hop limit is set on every request, because requests on one channel may ask for
        // different values.
        const int ttl = request.ttl;
        if (v6_)
            setsockopt(fd_, IPPROTO_IPV6, IPV6_UNICAST_HOPS, &ttl, sizeof ttl);
        else
            setsockopt(fd_, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl);
        // The sequence advances once per request and wraps from 65535 to 0; Echo matches each
        // reply against this value.
        const std::uint16_t seq = ++seq_;
        const auto packet = BuildEchoRequest(v6_, id_, seq, request.data);
        sockaddr_storage to{};
        const socklen_t toLen = toSockaddr(request.target, to);
        using Steady = std::chrono::steady_clock;
        // The clock starts before sendto, so the round trip includes the send.
        const auto sent = Steady::now();
        sendError_ = 0;
        if (::sendto(fd_, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to), toLen) < 0) {
            sendError_ = errno;
            return {};
        }
        const auto deadline = sent + std::chrono::milliseconds(request.timeoutMs);
        std::vector<std::uint8_t> buffer(kReceiveBuffer);
        while (!stop.load()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
            if (left <= 0)
                break;
            pollfd p{fd_, POLLIN, 0};
            // A poll that times out or fails goes round again, and the loop ends on the deadline
            // or on stop. Near the end, a deadline 20 ms away polls for 20 ms rather than 50.
            if (::poll(&p, 1, static_cast<int>(std::min<long long>(left, kPollStepMs))) <= 0)
                continue;
            EchoReply reply;
            // POLLERR means the error queue holds a router's error; any other wake-up reads a
            // normal message.
            const std::optional<DecodedEcho> echo =
                (p.revents & POLLERR) ? receiveError(buffer, reply) : receive(buffer, reply);
            // A message that does not decode, or that answers another request, is dropped, and
            // waiting goes on until the deadline.
            if (!echo || !AnswersRequest(*echo, id_, seq, raw_))
                continue;
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - sent);
            reply.status = echo->status;
            reply.roundTripMs = static_cast<std::uint32_t>(took.count());
            reply.data = echo->data;
            // A TTL from a raw IPv4 header replaces the one read from control data; -1 means the
            // message had no header.
            if (echo->ttl >= 0)
                reply.ttl = echo->ttl;
            if (!echo->options.empty())
                reply.options = echo->options;
            return {reply};
        }
        return {};
    }

    int LastSendError() const override { return sendError_; }

  private:
    // A router's error from the error queue: our request comes back with
    // the error's type, code and the router's address beside it.
    std::optional<DecodedEcho> receiveError(std::vector<std::uint8_t>& buffer, EchoReply& reply)
    {
        alignas(cmsghdr) char control[512];
        iovec iov{buffer.data(), buffer.size()};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        // MSG_DONTWAIT keeps this read from blocking when poll reported an error but nothing is
        // queued.
        const ssize_t n = ::recvmsg(fd_, &msg, MSG_ERRQUEUE | MSG_DONTWAIT);
        if (n < 0) {
            // A pending socket error with nothing queued: read it so poll stops reporting it.
            int pending = 0;
            socklen_t len = sizeof pending;
            getsockopt(fd_, SOL_SOCKET, SO_ERROR, &pending, &len);
            return std::nullopt;
        }
        // The first IP_RECVERR or IPV6_RECVERR entry of ICMP origin decides the result, and every
        // other control entry is skipped.
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
            const bool ours = (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_RECVERR) ||
                              (c->cmsg_level == IPPROTO_IPV6 && c->cmsg_type == IPV6_RECVERR);
            if (!ours || c->cmsg_len < CMSG_LEN(sizeof(sock_extended_err)))
                continue;
            sock_extended_err err{};
            std::memcpy(&err, CMSG_DATA(c), sizeof err);
            if (err.ee_origin != SO_EE_ORIGIN_ICMP && err.ee_origin != SO_EE_ORIGIN_ICMP6)
                continue;
            // The offender's address follows the error when it fits the message.
            const std::size_t room = c->cmsg_len - CMSG_LEN(sizeof err);
            sockaddr_storage offender{};
            std::memcpy(&offender, CMSG_DATA(c) + sizeof err, std::min(room, sizeof offender));
            // The router's address is taken only when enough bytes were copied for its family: at
            // least a sockaddr_in for IPv4 and a sockaddr_in6 for IPv6.
            if (room >= sizeof(sockaddr_in) &&
                (offender.ss_family == AF_INET || offender.ss_family == AF_INET6) &&
                (offender.ss_family == AF_INET || room >= sizeof(sockaddr_in6)))
                reply.from = fromSockaddr(reinterpret_cast<const sockaddr*>(&offender));
            // The queue returns our sent request, starting at its ICMP header, while the error's
            // type and code arrive in the control data.
            DecodeOutcome out = DecodeQueuedRequest(buffer.data(), static_cast<std::size_t>(n), v6_,
                                                    err.ee_type, err.ee_code);
            return std::move(out.echo);
        }
        return std::nullopt;
    }

    // One message off the socket; the TTL and IP options a datagram socket
    // hands beside it go into reply.
    std::optional<DecodedEcho> receive(std::vector<std::uint8_t>& buffer, EchoReply& reply)
    {
        alignas(cmsghdr) char control[512];
        iovec iov{buffer.data(), buffer.size()};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        sockaddr_storage from{};
        // The sender's address gives reply.from, which is the target for a reply and the router
        // for an error sent straight to a raw socket.
        msg.msg_name = &from;
        msg.msg_namelen = sizeof from;
        const ssize_t n = ::recvmsg(fd_, &msg, MSG_DONTWAIT);
        if (n <= 0)
            return std::nullopt;
        if (msg.msg_namelen >= sizeof(sockaddr_in) &&
            (from.ss_family == AF_INET || from.ss_family == AF_INET6))
            reply.from = fromSockaddr(reinterpret_cast<const sockaddr*>(&from));
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
            // The payload length of this control entry, used to check that it holds what it
            // claims.
            const std::size_t len = c->cmsg_len - CMSG_LEN(0);
            if (((c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL) ||
                 (c->cmsg_level == IPPROTO_IPV6 && c->cmsg_type == IPV6_HOPLIMIT)) &&
                len >= sizeof(int)) {
                int ttl = 0;
                std::memcpy(&ttl, CMSG_DATA(c), sizeof ttl);
                reply.ttl = ttl;
            } else if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_RECVOPTS && len <= 40) {
                const auto* data = reinterpret_cast<const std::uint8_t*>(CMSG_DATA(c));
                reply.options.assign(data, data + len);
            }
        }
        // Only a raw IPv4 socket delivers the IP header ahead of the ICMP message.
        DecodeOutcome out = DecodeEchoMessage(buffer.data(), static_cast<std::size_t>(n), v6_, raw_ && !v6_);
        return std::move(out.echo);
    }

    int fd_;
    bool v6_;
    bool raw_;
    std::uint16_t id_ = 0;
    std::uint16_t seq_ = 0;
    int sendError_ = 0;
};

// Returns nothing when getnameinfo fails. With NI_NAMEREQD it also fails when the address has no
// name, so HostNameOf never returns the numeric text.
std::optional<std::string> nameInfo(const IpAddress& address, int flags)
{
    sockaddr_storage sa{};
    const socklen_t len = toSockaddr(address, sa);
    char host[NI_MAXHOST] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&sa), len, host, sizeof host, nullptr, 0, flags) != 0)
        return std::nullopt;
    return std::string(host);
}

} // namespace

std::optional<std::string> SystemIcmpLayer::HostNameOf(const IpAddress& address)
{
    return nameInfo(address, NI_NAMEREQD);
}

std::optional<std::string> SystemIcmpLayer::NumericText(const IpAddress& address)
{
    return nameInfo(address, NI_NUMERICHOST);
}

// Tries the text as a numeric address first so that no lookup is made; only when that fails does
// it ask the resolver, requesting the canonical name. SOCK_DGRAM limits the list to one entry per
// address.
ResolveResult SystemIcmpLayer::Resolve(const std::string& text)
{
    ResolveResult out;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* list = nullptr;
    if (getaddrinfo(text.c_str(), nullptr, &hints, &list) == 0) {
        out.numeric = true;
    } else {
        hints.ai_flags = AI_CANONNAME;
        list = nullptr;
        if (getaddrinfo(text.c_str(), nullptr, &hints, &list) != 0)
            return out;
        // getaddrinfo puts the canonical name on the first entry only.
        if (list && list->ai_canonname)
            out.canonicalName = list->ai_canonname;
    }
    for (const addrinfo* a = list; a; a = a->ai_next)
        if (a->ai_family == AF_INET || a->ai_family == AF_INET6)
            out.addresses.push_back(fromSockaddr(a->ai_addr));
    freeaddrinfo(list);
    // Resolution succeeds only when at least one IPv4 or IPv6 address came back, even if the
    // lookup itself succeeded.
    out.ok = !out.addresses.empty();
    return out;
}

OpenResult SystemIcmpLayer::Open(IpAddress::Family family)
{
    const bool v6 = family == IpAddress::Family::V6;
    const int domain = v6 ? AF_INET6 : AF_INET;
    const int protocol = v6 ? int(IPPROTO_ICMPV6) : int(IPPROTO_ICMP);
    bool raw = false;
    int fd = ::socket(domain, SOCK_DGRAM | SOCK_CLOEXEC, protocol);
    // Only a permission refusal of the datagram socket leads to the raw socket; any other failure
    // is returned with its errno.
    if (fd < 0 && (errno == EACCES || errno == EPERM)) {
        raw = true;
        fd = ::socket(domain, SOCK_RAW | SOCK_CLOEXEC, protocol);
    }
    if (fd < 0)
        return {nullptr, errno};
    const int on = 1;
    // Both IPv6 socket kinds report the hop limit in control data; only datagram sockets enable
    // the error queue.
    if (v6) {
        setsockopt(fd, IPPROTO_IPV6, IPV6_RECVHOPLIMIT, &on, sizeof on);
        if (!raw)
            setsockopt(fd, IPPROTO_IPV6, IPV6_RECVERR, &on, sizeof on);
    } else if (!raw) {
        setsockopt(fd, IPPROTO_IP, IP_RECVTTL, &on, sizeof on);
        setsockopt(fd, IPPROTO_IP, IP_RECVOPTS, &on, sizeof on);
        setsockopt(fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
    }
    return {std::make_unique<SocketEchoChannel>(fd, v6, raw), 0};
}

IcmpLayer::Source SystemIcmpLayer::SourceFor(const IpAddress& target)
{
    // Protocol 0 gives the family's default datagram protocol.
    const int fd = ::socket(target.family == IpAddress::Family::V6 ? AF_INET6 : AF_INET,
                            SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {std::nullopt, errno};
    // Connecting a datagram socket sends nothing: it only picks the route.
    sockaddr_storage to{};
    const socklen_t toLen = toSockaddr(target, to, 9);
    Source out;
    sockaddr_storage local{};
    socklen_t localLen = sizeof local;
    // errno from a failed connect or getsockname is saved before close, which could change it.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), toLen) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0)
        out.error = errno;
    else
        out.address = fromSockaddr(reinterpret_cast<sockaddr*>(&local));
    ::close(fd);
    return out;
}

} // namespace qv
