/*
 * Models the FPGA configuration load over three GPIO pins that depend on the board variant.
 * PROGRAM going low ends any load as incomplete and drives INIT and DONE low; PROGRAM rising after
 * that starts a load. Each rising clock then counts one bit, and the first five bytes are kept as
 * a header. After 1,353,728 bits, finish raises DONE for a known image and records each load,
 * whole or not.
 */
#include "sim_fpga_config.h"

#include <algorithm>

namespace qv::sim {

FpgaConfig::Pins FpgaConfig::pins()
{
    if (wiring().variant() == 0)
        return {gpioPin('E', 8), gpioPin('E', 7), gpioPin('E', 6)};
    return {gpioPin('E', 11), gpioPin('H', 4), gpioPin('G', 7)};
}

void FpgaConfig::pinChanged(Pin pin, bool level)
{
    if (pin == kFpgaClockPin) {
        // Clock edges count only while a load is shifting.
        if (level && shifting_)
            clockRose();
        return;
    }
    if (pin != kFpgaProgramPin)
        return;
    const Pins p = pins();
    if (!level) {
        if (loading_)
            finish(false); // cut short by a new PROGRAM pulse
        programLow_ = true;
        image_ = -1;
        wiring().drivePin(p.init, false);
        wiring().drivePin(p.done, false);
        return;
    }
    // A rising PROGRAM without a low before it is ignored.
    if (!programLow_)
        return;
    programLow_ = false;
    loading_ = true;
    pins_ = p;
    bits_ = 0;
    header_ = {};
    // With INIT stuck nothing shifts, and the load stays open until the next PROGRAM low.
    shifting_ = !initStuck_;
    if (shifting_) {
        wiring().drivePin(p.init, true);
        // A load is 1,353,728 bits: its entry stands for the clock and data traffic.
        wiring().quietPins(kFpgaClockPin.port, 1u << kFpgaClockPin.pin | 1u << p.data.pin);
    }
}

void FpgaConfig::clockRose()
{
    // The data pin is sampled only for the first 40 bits, most significant bit first in each byte.
    if (bits_ < header_.size() * 8 && wiring().pinLevel(pins_.data)) {
        const std::uint32_t byte = bits_ / 8;
        header_[byte] = static_cast<std::uint8_t>(header_[byte] | (0x80u >> (bits_ % 8)));
    }
    if (++bits_ == qv::firmware::kFpgaImageBits)
        finish(true);
}

void FpgaConfig::finish(bool whole)
{
    using namespace qv::firmware;
    loading_ = false;
    shifting_ = false;
    wiring().quietPins(kFpgaClockPin.port, 0);
    const bool known =
        std::equal(std::begin(kFpgaMagic), std::end(kFpgaMagic), header_.begin()) && header_[4] < kFpgaImages;
    const int image = known ? header_[4] : -1;
    // DONE is also held back while doneLow_ is set; an unknown header is recorded as image -1.
    const bool done = whole && known && !doneLow_;
    if (done) {
        image_ = image;
        wiring().drivePin(pins_.done, true);
    }
    wiring().record(FpgaLoad{image, bits_, done, nowMs_});
}

} // namespace qv::sim
