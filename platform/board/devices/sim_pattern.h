#pragma once
// The pattern generator/analyser bank behind the DSP (device 0 of its
// mailbox). The generator's pattern goes out in the payload of both lines'
// transmitters (sim_e1.h); the analyser listens to line A's receiver.
//
//   0-7   as written: the word, length, tap, generator control (sim_e1.h's
//         generatorPattern reads them) and register 7: bits 4-5 inversion,
//         bits 0-2 n inserts bit errors at 10^-n, a rising bit 3 one error
//   8-11  bits received in the last whole second of clock time: 2,048,000
//         when framer 1 is unframed (53 bit 7), else 64,000 per receive
//         timeslot it selects (136-139 bit clear; not timeslot 0, nor 16 when
//         framer 1 is on CAS, 53 bit 6); none without a signal
//   12-15 bit errors of that second while synchronised: the bits times the
//         bit-error-rate knob, plus the inserted rate and pulses when the
//         receiver hears a transmitter; fractions carry over
//   20    bit 0 synchronised (the received pattern equals the programmed one,
//         inversion included), else bit 4 pattern loss (also without a
//         signal); bit 5 all zeros, bit 6 all ones (as AIS) received
// Under datacom routing (sim_routing.h) the analyser listens to the datacom
// port instead: its bits are the port's received bits of the second (none
// without data), its pattern the generator's when the line is looped back,
// else the peer's. Under G.703 routing it listens to the G.703 port: 64,000
// bits a second while the port hears a signal, AIS as all ones, and the
// generator's pattern when looped back, else the far end's.
// A register set from outside reads as set until the program writes it;
// queued reads answer the next reads first.
#include "sim_aux_ports.h"
#include "sim_datacom.h"
#include "sim_e1.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace qv::sim {

class PatternBank {
  public:
    // The generator starts on 2^15-1, as a board's does after power-up.
    static void powerUp(DspRegisterFiles& regs);
    void setBitErrorRate(double ratio) { bitErrorRate_ = ratio; }
    double bitErrorRate() const { return bitErrorRate_; }
    void queueReads(std::uint8_t reg, const std::vector<std::uint8_t>& values);
    void pin(std::uint8_t reg) { pinned_[reg] = true; }
    // The datacom port's line as the FPGA has it now, and the far side.
    using DatacomSource = std::function<DatacomLine()>;
    void setDatacomSource(DatacomSource line, std::function<TestPattern()> peerPattern)
    {
        datacomLine_ = std::move(line);
        peerPattern_ = std::move(peerPattern);
    }
    // What the G.703 port hears now.
    void setG703Source(std::function<G703Reception()> reception) { g703_ = std::move(reception); }

    void advanceTo(std::int64_t nowMs, const DspRegisterFiles& regs, const E1Lines& lines);
    // After a mailbox write record changed a register from `before`.
    void written(std::uint8_t reg, std::uint8_t before, const DspRegisterFiles& regs);
    std::uint8_t read(std::uint8_t reg, const DspRegisterFiles& regs, const E1Lines& lines);
    // Register 20 as the analyser has it now.
    std::uint8_t status(const DspRegisterFiles& regs, const E1Lines& lines) const;
    // The counts of the last whole second.
    std::uint32_t bits() const { return bits_; }
    std::uint32_t errors() const { return errors_; }

  private:
    // What the analyser hears.
    struct Heard {
        bool present = false;
        bool ais = false;
        TestPattern pattern;
        bool fromGenerator = false;
        std::uint32_t bitsPerSecond = 0;
    };
    Heard heard(const DspRegisterFiles& regs, const E1Lines& lines) const;
    void rollSecond(const DspRegisterFiles& regs, const E1Lines& lines);
    static std::uint32_t bitsPerSecond(const DspRegisterFiles& regs);

    double bitErrorRate_ = 0;
    double carry_ = 0;
    std::uint32_t pulses_ = 0;
    std::uint32_t bits_ = 0;
    std::uint32_t errors_ = 0;
    std::int64_t second_ = 0;
    std::array<bool, 256> pinned_{};
    std::array<std::deque<std::uint8_t>, 256> queued_;
    DatacomSource datacomLine_;
    std::function<TestPattern()> peerPattern_;
    std::function<G703Reception()> g703_;
};

} // namespace qv::sim
