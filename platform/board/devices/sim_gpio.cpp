/*
 * Models the GPIO register block. Each port keeps a control word, an output mask derived from it,
 * a written latch, and a set of simulator-driven pins with their levels. Bus accesses go through
 * owns, read and write, while drive, release, level and isOutput serve the simulated devices. A
 * write works out the port's levels before and after. It hands each pin that became an output, or
 * whose output level moved, to wiring().outputChanged. On a data write it also hands the whole
 * port's new levels to wiring().dataWritten.
 */
#include "sim_gpio.h"

#include <bit>

namespace qv::sim {

namespace {

constexpr std::uint32_t kPortStride = 16;
constexpr std::uint32_t kControl = 0;
constexpr std::uint32_t kData = 4;

// Bounds check for pins that come from outside the bus. Pins 16-31 of ports B-H pass it, but
// outputsOf never makes them outputs.
bool valid(Pin pin)
{
    return pin.port < GpioPorts::kPorts && pin.pin < 32;
}

} // namespace

bool GpioPorts::owns(BusBlock block, std::uint32_t offset) const
{
    const std::uint32_t reg = offset % kPortStride;
    // Only the control and data words of ports 0-7 are claimed. For example, 0x24 is port 2's
    // data, while 0x28 or 0x80 are left to other devices.
    return block == BusBlock::Gpio && offset < kPorts * kPortStride && (reg == kControl || reg == kData);
}

namespace {

// Port A: a clear bit is an output, so the mask is the inverted word; control 0xFFFFFFFE makes
// only pin 0 an output. Ports B-H: pin p's field is bits 2p-2p+1, and only 01 is an output;
// control 0x14 has fields 00, 01, 01 for pins 0-2, giving mask 0x6.
std::uint32_t outputsOf(int port, std::uint32_t control)
{
    if (port == 0)
        return ~control;
    std::uint32_t mask = 0;
    for (int p = 0; p < 16; ++p)
        if (((control >> (2 * p)) & 3u) == 1u)
            mask |= 1u << p;
    return mask;
}

} // namespace

std::uint32_t GpioPorts::levels(int port) const
{
    // The driven level counts only on a driven pin that is not an output. An output always shows
    // its latch, and an undriven input shows its latch too.
    const std::uint32_t fromOutside = driven_[port] & ~outputMask(port);
    return (latch_[port] & ~fromOutside) | (drivenLevel_[port] & fromOutside);
}

std::uint32_t GpioPorts::read(BusBlock, std::uint32_t offset)
{
    const int port = static_cast<int>(offset / kPortStride);
    return offset % kPortStride == kControl ? control_[port] : levels(port);
}

void GpioPorts::write(BusBlock, std::uint32_t offset, std::uint32_t value)
{
    const int port = static_cast<int>(offset / kPortStride);
    // Taken before the register changes so that only real changes are reported afterwards. A pin
    // turning from output to input is not reported.
    const std::uint32_t outputsBefore = outputMask(port);
    const std::uint32_t levelsBefore = levels(port);
    if (offset % kPortStride == kControl) {
        control_[port] = value;
        outputs_[port] = outputsOf(port, value);
    } else
        latch_[port] = value;
    const std::uint32_t outputs = outputMask(port);
    const std::uint32_t now = levels(port);
    // Pins that became outputs, or outputs whose level moved.
    for (std::uint32_t changed = outputs & (~outputsBefore | (now ^ levelsBefore)); changed != 0;
         changed &= changed - 1) {
        // The lowest pending pin; the loop then clears it with changed & (changed - 1), so each
        // pin is reported once, lowest first.
        const int p = std::countr_zero(changed);
        wiring().outputChanged(Pin{static_cast<std::uint8_t>(port), static_cast<std::uint8_t>(p)},
                               (now >> p) & 1u);
    }
    // Sent on every data write, even one that changes no level.
    if (offset % kPortStride == kData)
        wiring().dataWritten(port, now);
}

void GpioPorts::drive(Pin pin, bool level)
{
    if (!valid(pin))
        return;
    const std::uint32_t bit = 1u << pin.pin;
    driven_[pin.port] |= bit;
    // The driven level shows only while the pin is not an output.
    drivenLevel_[pin.port] = level ? drivenLevel_[pin.port] | bit : drivenLevel_[pin.port] & ~bit;
}

void GpioPorts::release(Pin pin)
{
    // Only the driven flag clears; the old driven level stays stored but no longer counts.
    if (valid(pin))
        driven_[pin.port] &= ~(1u << pin.pin);
}

bool GpioPorts::level(Pin pin) const
{
    // Out-of-range pins read low.
    return valid(pin) && ((levels(pin.port) >> pin.pin) & 1u);
}

bool GpioPorts::isOutput(Pin pin) const
{
    return valid(pin) && ((outputMask(pin.port) >> pin.pin) & 1u);
}

} // namespace qv::sim
