/*
 * Serves the FPGA's page registers from a byte array, computing a few offsets on read. The status
 * inputs 0x904 and 0x905 pass through the aux ports, and once a datacom medium is set, while the
 * ports hold no datacom setting, the datacom line's leads are laid over them. Each read of 0xB00
 * drives the next bit of a latched 24-bit count onto a GPIO pin. The pulse capture data register
 * returns samples after an armed capture. Writes store the byte, and the pulse capture control
 * register arms and triggers captures.
 */
#include "sim_fpga.h"

namespace qv::sim {

std::uint32_t FpgaRegisters::read(BusBlock, std::uint32_t offset)
{
    if (offset == kFpgaStatus904) {
        std::uint8_t v = ports_.status904(status904_, reg(kFpgaPortControl));
        // The line overrides the ports only after setDatacomMedium and while the ports hold no
        // datacom setting.
        if (mediumSet_ && !ports_.datacomSet()) {
            // Bits 4-6 active low: data, clock 1, clock 2.
            const DatacomLine line = datacomLine();
            // Keeps bits 0-3 and 7; a bit from 4-6 is set when its signal is inactive.
            v &= 0x8F;
            v |= (line.dataActive ? 0 : 0x10) | (line.clock1Active ? 0 : 0x20) |
                 (line.clock2Active ? 0 : 0x40);
        }
        return v;
    }
    if (offset == kFpgaStatus905) {
        const std::uint8_t v = ports_.status905(status905_);
        if (mediumSet_ && !ports_.datacomSet())
            return static_cast<std::uint8_t>((v & 0xF8) | datacomLine().incomingLeads);
        return v;
    }
    if (offset == kFpgaCounterShift) {
        // The count is latched on the first of every 24 reads; for example, 2,048,000 is 0x1F4000,
        // whose first bit out (bit 23) is 0.
        if (nextBit_ == 0) {
            const int input = (reg(kFpgaCounterInput) >> 6) & 1;
            const Receiver receiver = routed();
            constexpr std::uint32_t kMask = (1u << kCounterBits) - 1;
            // A count set from outside wins on its input. E1 needs a line clock function, the
            // G.703 clock is not masked, and datacom feeds only input 0.
            if (!countSet_[input] && lineClock_ && receiver == Receiver::E1)
                shifting_ = lineClock_(input) & kMask;
            else if (!countSet_[input] && receiver == Receiver::G703)
                shifting_ = ports_.g703ClockHz();
            else if (!countSet_[input] && input == 0 && receiver == Receiver::Datacom)
                shifting_ = datacomLine().rxClockHz & kMask;
            else
                shifting_ = counts_[input];
        }
        const bool bit = (shifting_ >> (kCounterBits - 1 - nextBit_)) & 1u;
        wiring().drivePin(wiring().variant() == 0 ? kCounterPinVariant0 : kCounterPinOther, bit);
        nextBit_ = (nextBit_ + 1) % kCounterBits;
    }
    // Before any capture and after its samples run out, reads return the stored byte.
    if (offset == kPulseCaptureData && pulseNext_ < kPulseSamples)
        return pulseSamples_[pulseNext_++];
    return reg(offset);
}

void FpgaRegisters::write(BusBlock, std::uint32_t offset, std::uint32_t value)
{
    if (offset == kPulseCaptureControl) {
        const bool captureBefore = (reg(offset) & 0x80) != 0;
        if (value & 0x04)
            pulseArmed_ = true;
        // A capture fires only on bit 7 rising while armed, by bit 2 in this write or an earlier
        // one; it passes the capture count and disarms.
        if ((value & 0x80) && !captureBefore && pulseArmed_) {
            pulseSamples_ = pulseLineSamples(pulseLine_, static_cast<std::uint32_t>(pulseCaptures_));
            ++pulseCaptures_;
            pulseNext_ = 0;
            pulseArmed_ = false;
        }
    }
    // The byte is stored in every case, so the next write's bit 7 edge is judged against it.
    reg(offset) = static_cast<std::uint8_t>(value);
}

void FpgaRegisters::setPowerUp(std::uint32_t offset, std::uint8_t value)
{
    if (offset >= kFpgaFirst && offset <= kFpgaLast)
        reg(offset) = value;
}

void FpgaRegisters::setInput(std::uint32_t offset, std::uint8_t value)
{
    if (offset == kFpgaStatus904) {
        status904_ = value;
        ports_.followRawG703();
    } else if (offset == kFpgaStatus905)
        status905_ = value;
}

void FpgaRegisters::setFrequencyCount(int input, std::uint32_t count)
{
    if (input == 0 || input == 1) {
        // Masked to 24 bits; for example, 0x1234567 is kept as 0x234567.
        counts_[input] = count & ((1u << kCounterBits) - 1);
        countSet_[input] = true;
    }
}

} // namespace qv::sim

namespace qv::sim {

void FpgaRegisters::setDatacomMedium(const DatacomMedium& medium)
{
    medium_ = medium;
    mediumSet_ = true;
    // Clearing the ports' datacom setting lets the medium take over the status bits and counter
    // input 0.
    ports_.clearDatacom();
}

DatacomLine FpgaRegisters::datacomLine() const
{
    DatacomPortRegs regs;
    regs.reg900 = held(0x900);
    regs.reg901 = held(0x901);
    regs.reg902 = held(kFpgaPortControl);
    regs.reg903 = held(0x903);
    regs.reg801 = held(0x801);
    // Without a rate generator function, regs.rateGenerator keeps its default.
    if (rateGenerator_)
        regs.rateGenerator = rateGenerator_();
    return sim::datacomLine(regs, medium_);
}

} // namespace qv::sim

namespace qv::sim {

G703Reception FpgaRegisters::g703Reception() const
{
    const G703Port port = ports_.g703();
    G703Reception rx;
    rx.routed = routed() == Receiver::G703;
    rx.present = port.signal;
    // AIS is reported only while a signal is present.
    rx.ais = port.signal && port.ais;
    rx.looped = port.looped;
    rx.pattern = port.farPattern;
    return rx;
}

} // namespace qv::sim
