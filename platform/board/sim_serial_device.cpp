/*
 * Builds 16-bit frames from the serial device's pins: a data bit is taken on each rising clock
 * edge while select is low, least significant first. Each full frame writes its high byte to the
 * register named by its low byte.
 */
#include "sim_serial_device.h"

namespace qv::sim {

void SerialDevice::pinChanged(Pin pin, bool level)
{
    if (pin == kSerialSelectPin) {
        // Either select edge drops a partial frame, so fewer than sixteen bits write nothing.
        selected_ = !level;
        shift_ = 0;
        bits_ = 0;
        return;
    }
    if (pin != kSerialClockPin || !level || !selected_)
        return;
    if (wiring().pinLevel(kSerialDataPin))
        shift_ |= 1u << bits_;
    if (++bits_ < 16)
        return;
    const auto reg = static_cast<std::uint8_t>(shift_ & 0xFF);
    const auto value = static_cast<std::uint8_t>(shift_ >> 8);
    registers_[reg] = value;
    wiring().record(SerialPair{reg, value, wiring().nowMs()});
    shift_ = 0;
    bits_ = 0;
}

} // namespace qv::sim
