// A received ICMP message: whatever it holds decodes without harm, and a
// decoded echo holds no more data than the message carried. The first byte
// picks the family, whether an IP header leads, and whether the message is
// our request handed back from the error queue (then the next two bytes are
// the error's type and code).
#include "fuzz_support.h"

#include "echo_packet.h"

using qvfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool v6 = data[0] & 1;
    const bool withIp = data[0] & 2;
    if (data[0] & 4) {
        if (size < 3)
            return 0;
        const auto out = qv::DecodeQueuedRequest(data + 3, size - 3, v6, data[1], data[2]);
        require(out.echo.has_value() != !out.reason.empty(), "a reason exactly when refused");
        if (out.echo)
            require(out.echo->status >= 11002 && out.echo->status <= 11050 && out.echo->data.empty(),
                    "an error status and no data");
        return 0;
    }
    const auto out = qv::DecodeEchoMessage(data + 1, size - 1, v6, withIp);
    require(out.echo.has_value() != !out.reason.empty(), "a reason exactly when refused");
    if (out.echo)
        require(out.echo->data.size() + out.echo->options.size() + 8 <= size - 1, "within the message");
    return 0;
}
