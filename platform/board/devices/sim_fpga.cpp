#include "sim_fpga.h"

namespace qv::sim {

std::uint32_t FpgaRegisters::read(BusBlock, std::uint32_t offset)
{
    if (offset == kFpgaStatus904)
        return ports_.status904(status904_, reg(kFpgaPortControl));
    if (offset == kFpgaStatus905)
        return ports_.status905(status905_);
    if (offset == kFpgaCounterShift) {
        if (nextBit_ == 0) {
            const int input = (reg(kFpgaCounterInput) >> 6) & 1;
            const int routing = reg(kFpgaRouting) & 0x0F;
            if (!countSet_[input] && lineClock_ && routing == kRoutingE1)
                shifting_ = lineClock_(input) & ((1u << kCounterBits) - 1);
            else if (!countSet_[input] && routing == kRoutingG703)
                shifting_ = ports_.g703ClockHz();
            else
                shifting_ = counts_[input];
        }
        const bool bit = (shifting_ >> (kCounterBits - 1 - nextBit_)) & 1u;
        wiring().drivePin(wiring().variant() == 0 ? kCounterPinVariant0 : kCounterPinOther, bit);
        nextBit_ = (nextBit_ + 1) % kCounterBits;
    }
    return reg(offset);
}

void FpgaRegisters::write(BusBlock, std::uint32_t offset, std::uint32_t value)
{
    reg(offset) = static_cast<std::uint8_t>(value);
}

void FpgaRegisters::setPowerUp(std::uint32_t offset, std::uint8_t value)
{
    if (offset >= kFpgaFirst && offset <= kFpgaLast)
        reg(offset) = value;
}

void FpgaRegisters::setInput(std::uint32_t offset, std::uint8_t value)
{
    if (offset == kFpgaStatus904)
        status904_ = value;
    else if (offset == kFpgaStatus905)
        status905_ = value;
}

void FpgaRegisters::setFrequencyCount(int input, std::uint32_t count)
{
    if (input == 0 || input == 1) {
        counts_[input] = count & ((1u << kCounterBits) - 1);
        countSet_[input] = true;
    }
}

} // namespace qv::sim
