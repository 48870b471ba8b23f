/*
 * Lays the simulated ports' bits over the FPGA's raw status bytes. status904 replaces 0x904 bits
 * 2-3 while the G.703 port drives them and bits 4-6 while the datacom knob is set. status905
 * replaces 0x905 bits 0-2 with the peer's leads. All other bits come through unchanged.
 */
#include "sim_aux_ports.h"

namespace qv::sim {

namespace {
constexpr std::uint8_t kOctetLost = 1u << 2, kSignalPresent = 1u << 3;
constexpr std::uint8_t kDataActivity = 1u << 4, kClockActivity1 = 1u << 5, kClockActivity2 = 1u << 6;
constexpr std::uint8_t kG703Bits = kOctetLost | kSignalPresent;
constexpr std::uint8_t kDatacomBits = kDataActivity | kClockActivity1 | kClockActivity2;
constexpr std::uint8_t kPeerLeadBits = 0x07;
constexpr std::uint8_t kOctetTimingOff = 1u << 5; // of 0x902, active low
} // namespace

std::uint8_t AuxPorts::status904(std::uint8_t raw, std::uint8_t reg902) const
{
    std::uint8_t value = raw;
    if (g703Set_) {
        value &= static_cast<std::uint8_t>(~kG703Bits);
        if (g703_.signal)
            value |= kSignalPresent;
        // Lost is reported only while octet timing is on, that is 0x902 bit 5 is low. With a
        // signal but octetTiming false and reg902 = 0, bit 2 is set.
        if (!(reg902 & kOctetTimingOff) && !(g703_.signal && g703_.octetTiming))
            value |= kOctetLost;
    }
    if (datacomSet_) {
        value &= static_cast<std::uint8_t>(~kDatacomBits);
        // These bits are active low, so an inactive circuit sets its bit.
        if (!datacom_.dataActivity)
            value |= kDataActivity;
        if (!datacom_.clockActivity1)
            value |= kClockActivity1;
        if (!datacom_.clockActivity2)
            value |= kClockActivity2;
    }
    return value;
}

std::uint8_t AuxPorts::status905(std::uint8_t raw) const
{
    if (!datacomSet_)
        return raw;
    return static_cast<std::uint8_t>((raw & ~kPeerLeadBits) | (datacom_.peerLeads & kPeerLeadBits));
}

} // namespace qv::sim
