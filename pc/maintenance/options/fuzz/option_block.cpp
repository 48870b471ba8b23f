// The option block of a "read parameters" reply over any bytes: decoded both
// as a bare block and as a reply frame, and a decoded block must encode back
// to the same 181 bytes and survive the trip through the value record's rules.
#include "fuzz_support.h"

#include "option_block.h"

#include <algorithm>

using qvfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OptionParameterBlock block;
    QString error;
    if (DecodeParameterBlock(data, size, block, &error)) {
        const OptionBlockBytes again = EncodeParameterBlock(block);
        require(std::equal(again.begin(), again.end(), data), "a decoded block encodes back to its bytes");
        // Texts are cut at their first zero byte, so reading them back is bounded.
        require(FieldText(block.UserName).size() <= int(kOptionTextField), "the user name fits its field");
        const TIniOptionValues values = ValuesFromBlock(block);
        for (int p = 0; p < kOptionPairCount; ++p)
            (void)PairIsOn(block, static_cast<OptionPair>(p));
        (void)PowerOffToItem(values.PowerOff);
        (void)WriteParamsFrame(block);
    } else {
        require(size < kOptionBlockSize && !error.isEmpty(), "only a short block is refused, with a reason");
    }
    OptionParameterBlock reply;
    (void)DecodeReadReply(data, size, reply, &error);
    return 0;
}
