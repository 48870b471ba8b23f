/*
 * Turns pin changes into register writes. A falling select starts the shifter, framed only once
 * the select has been seen high; each rising clock shifts in the data pin; each finished 16-bit
 * pair is stored and recorded with the time.
 */
#include "sim_serial_device.h"

namespace qv::sim {

void SerialDevice::pinChanged(Pin pin, bool level)
{
    if (pin == kSerialSelectPin) {
        if (!level) {
            shifter_.select(selectSeenHigh_);
            return;
        }
        selectSeenHigh_ = true;
        if (const auto pair = shifter_.deselect())
            take(*pair);
        return;
    }
    if (pin != kSerialClockPin || !level)
        return;
    if (const auto pair = shifter_.bit(wiring().pinLevel(kSerialDataPin)))
        take(*pair);
}

void SerialDevice::take(std::uint16_t pair)
{
    const auto reg = static_cast<std::uint8_t>(pair & 0xFF);
    const auto value = static_cast<std::uint8_t>(pair >> 8);
    registers_[reg] = value;
    wiring().record(SerialPair{reg, value, wiring().nowMs()});
}

} // namespace qv::sim
