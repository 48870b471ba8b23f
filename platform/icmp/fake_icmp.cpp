/*
 * Answers requests for tests. Each request goes from FakeEchoChannel into FakeIcmpLayer::answer,
 * which logs it with its send time under the mutex, gets its replies from the script or from
 * EchoOf, and waits on the program's clock. Name, source and host-name answers come from tables
 * the test fills beforehand, and Resolve parses numeric texts with inet_pton.
 */
#include "fake_icmp.h"

#include "clock.h"

#include <arpa/inet.h>

namespace qv {

// Holds a reference to its layer, so the layer must outlive every channel that Open hands out.
class FakeEchoChannel final : public EchoChannel {
  public:
    explicit FakeEchoChannel(FakeIcmpLayer& layer) : layer_(layer) {}
    std::vector<EchoReply> Echo(const EchoRequest& request, const std::atomic<bool>& stop) override
    {
        return layer_.answer(request, stop, sendError_);
    }
    int LastSendError() const override { return sendError_; }

  private:
    FakeIcmpLayer& layer_;
    int sendError_ = 0;
};

void FakeIcmpLayer::AddName(const std::string& name, std::vector<IpAddress> addresses, std::string canonicalName)
{
    std::lock_guard lock(mutex_);
    names_[name] = ResolveResult{true, false, std::move(addresses), std::move(canonicalName)};
}

void FakeIcmpLayer::SetScript(Script script)
{
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

std::vector<FakeIcmpLayer::Sent> FakeIcmpLayer::SentRequests() const
{
    std::lock_guard lock(mutex_);
    return sent_;
}

EchoReply FakeIcmpLayer::EchoOf(const EchoRequest& request, std::uint32_t roundTripMs, int ttl)
{
    EchoReply r;
    r.roundTripMs = roundTripMs;
    r.data = request.data;
    r.ttl = ttl;
    r.from = request.target;
    return r;
}

// Numeric IPv4 comes first, then numeric IPv6 with an optional decimal zone after '%': "fe80::1%2"
// parses "fe80::1" and sets scopeId 2. Any other text is looked up in the names table, and an
// unknown name gives a result with ok false.
ResolveResult FakeIcmpLayer::Resolve(const std::string& text)
{
    IpAddress ip;
    if (inet_pton(AF_INET, text.c_str(), ip.bytes.data()) == 1)
        return {true, true, {ip}, {}};
    const std::string plain = text.substr(0, text.find('%'));
    if (inet_pton(AF_INET6, plain.c_str(), ip.bytes.data()) == 1) {
        ip.family = IpAddress::Family::V6;
        if (plain.size() < text.size())
            ip.scopeId = static_cast<std::uint32_t>(std::strtoul(text.c_str() + plain.size() + 1, nullptr, 10));
        return {true, true, {ip}, {}};
    }
    std::lock_guard lock(mutex_);
    const auto it = names_.find(text);
    return it == names_.end() ? ResolveResult{} : it->second;
}

OpenResult FakeIcmpLayer::Open(IpAddress::Family)
{
    if (openError_ != 0)
        return {nullptr, openError_};
    return {std::make_unique<FakeEchoChannel>(*this), 0};
}

IcmpLayer::Source FakeIcmpLayer::SourceFor(const IpAddress& target)
{
    std::lock_guard lock(mutex_);
    // A source the test has set, whether address or error, wins; otherwise the target is reported
    // as its own source.
    if (source_.address || source_.error)
        return source_;
    return {target, 0};
}

void FakeIcmpLayer::SetHostName(const IpAddress& address, std::string name)
{
    std::lock_guard lock(mutex_);
    hostNames_.emplace_back(address, std::move(name));
}

std::optional<std::string> FakeIcmpLayer::HostNameOf(const IpAddress& address)
{
    std::lock_guard lock(mutex_);
    // Entries are searched in the order they were added, so the first name set for an address
    // shadows any later one.
    for (const auto& [ip, name] : hostNames_)
        if (ip == address)
            return name;
    return std::nullopt;
}

std::optional<std::string> FakeIcmpLayer::NumericText(const IpAddress& address)
{
    if (failNumeric_.load())
        return std::nullopt;
    return address.ToString();
}

std::vector<EchoReply> FakeIcmpLayer::answer(const EchoRequest& request, const std::atomic<bool>& stop,
                                             int& sendError)
{
    sendError = 0;
    Script script;
    int index = 0;
    {
        std::lock_guard lock(mutex_);
        // The index is taken and the request logged under one lock, so concurrent channels get
        // distinct indices. The script is copied so it runs without the mutex held and can call
        // back into the layer, for example SentRequests.
        index = static_cast<int>(sent_.size());
        sent_.push_back({request, clock().monotonicMs()});
        script = script_;
    }
    std::vector<EchoReply> replies = script ? script(request, index) : std::vector<EchoReply>{EchoOf(request)};
    // A lone reply with a status from 1 to 10999 is an errno for a failed send: the request gets
    // no replies, and LastSendError reports that status.
    if (replies.size() == 1 && replies[0].status > 0 && replies[0].status < 11000) {
        sendError = replies[0].status;
        return {};
    }
    if (replies.empty()) {
        SleepUnlessStopped(request.timeoutMs, stop);
        return {};
    }
    // Waits for the last reply's round trip before handing over all the replies; a stop during the
    // wait gives none.
    if (!SleepUnlessStopped(replies.back().roundTripMs, stop))
        return {};
    return replies;
}

} // namespace qv
