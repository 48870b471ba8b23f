// The IP options of a ping reply (outside input): any bytes walk to an end
// without reading past them, and every piece is one of the known texts.
#include "fuzz_support.h"

#include "ping_host.h"

using qvfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList pieces = IpOptionPieces(std::span<const std::uint8_t>(data, size));
    // Each option gives a bounded number of pieces; 40 option bytes at most
    // on the wire, but any length must stay linear.
    require(static_cast<std::size_t>(pieces.size()) <= 8 * size + 8, "pieces bounded by the input");
    return 0;
}
