#pragma once
// A scripted ICMP layer for tests: names resolve from a table, numeric texts
// as the system would, and every request is answered by a script on the
// program's clock (a silent request waits its whole time-out; waits end early
// once the run's stop flag is set). Nothing reaches the network.
#include "icmp.h"

#include <functional>
#include <map>
#include <mutex>

namespace qv {

class FakeIcmpLayer final : public IcmpLayer {
  public:
    // The replies to the index-th request (counted from 0 over the run); none
    // for a time-out. Unset: one status-0 reply echoing the data, TTL 64, 0 ms.
    using Script = std::function<std::vector<EchoReply>(const EchoRequest& request, int index)>;

    struct Sent {
        EchoRequest request;
        std::int64_t atMs; // the program's clock when it was sent
    };

    void AddName(const std::string& name, std::vector<IpAddress> addresses, std::string canonicalName = {});
    void SetScript(Script script);
    // errno that Open reports (0: it opens).
    void SetOpenError(int error) { openError_ = error; }
    void SetSource(Source source) { source_ = std::move(source); }
    // The reverse look-up's answer for address.
    void SetHostName(const IpAddress& address, std::string name);
    // Makes every numeric text fail (a stack that cannot form it).
    void FailNumericText(bool fail) { failNumeric_ = fail; }
    std::vector<Sent> SentRequests() const;

    // A scripted reply whose status is above 0 and below 11000 stands for a
    // request that could not be sent with that errno.
    // Answers a request the default way.
    static EchoReply EchoOf(const EchoRequest& request, std::uint32_t roundTripMs = 0, int ttl = 64);

    ResolveResult Resolve(const std::string& text) override;
    OpenResult Open(IpAddress::Family family) override;
    Source SourceFor(const IpAddress& target) override;
    std::optional<std::string> HostNameOf(const IpAddress& address) override;
    std::optional<std::string> NumericText(const IpAddress& address) override;

  private:
    friend class FakeEchoChannel;
    std::vector<EchoReply> answer(const EchoRequest& request, const std::atomic<bool>& stop, int& sendError);

    mutable std::mutex mutex_;
    std::map<std::string, ResolveResult> names_;
    Script script_;
    int openError_ = 0;
    Source source_;
    std::vector<Sent> sent_;
    std::vector<std::pair<IpAddress, std::string>> hostNames_;
    std::atomic<bool> failNumeric_{false};
};

} // namespace qv
