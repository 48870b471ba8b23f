/*
 * Decodes only the low four bits of 0x900: routings 1 and 6 give G.703, 2 to 4 give datacom, 15
 * follows the tributary bits of 0x903, and every other value, 5 and 7 included, gives the E1
 * receiver.
 */
#include "sim_routing.h"

namespace qv::sim {

namespace {
constexpr std::uint8_t kG703Tributary = 0x18; // 0x903 bits 3, 4
constexpr std::uint8_t kRoutingDrop = 14;
} // namespace

Receiver routedReceiver(std::uint8_t reg900, std::uint8_t reg903)
{
    switch (reg900 & 0x0F) {
    case 1:
    case 6:
        return Receiver::G703;
    case 2:
    case 3:
    case 4:
        return Receiver::Datacom;
    case 15:
        return (reg903 & kG703Tributary) != 0 ? Receiver::G703 : Receiver::Datacom;
    default:
        return Receiver::E1;
    }
}

bool routingFeedsLineA(std::uint8_t reg900)
{
    return (reg900 & 0x0F) != kRoutingDrop;
}

} // namespace qv::sim
