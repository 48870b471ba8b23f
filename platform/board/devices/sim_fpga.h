#pragma once
// The FPGA's byte registers 0x500-0xB07 of the page on the simulated board.
// A register keeps what was written (its power-up content until then), the
// status inputs 0x904 and 0x905 read what the simulator sets, and the 24-bit
// frequency counter shifts out its count: each read of 0xB00 puts the next bit,
// most significant first, on the counter's GPIO data pin (GPE7 on board
// variant 0, GPH4 on the others). The count is taken at the first of every 24
// reads, from the input that 0x500 bit 6 selects: a count set from outside,
// else the receiver the routing names (sim_routing.h): the E1 line's receive
// clock (line A on input 0, B on input 1), the G.703 port's clock, or on
// input 0 the datacom port's receive clock; else 2,048,000.
// The G.703 and datacom ports lay their bits over the status inputs
// (sim_aux_ports.h), or the datacom line does (sim_datacom.h). The receive FIFOs behind 0xB05-0xB07 are a
// device of their own (sim_fifos.h).
#include "sim_aux_ports.h"
#include "sim_datacom.h"
#include "sim_device.h"
#include "sim_pulse_line.h"
#include "sim_routing.h"

#include <array>
#include <deque>
#include <functional>
#include <vector>

namespace qv::sim {

inline constexpr std::uint32_t kFpgaFirst = 0x500;
inline constexpr std::uint32_t kFpgaLast = 0xB07;
inline constexpr std::uint32_t kFpgaCounterInput = 0x500; // bit 6
inline constexpr std::uint32_t kFpgaRouting = 0x900;      // low nibble
inline constexpr std::uint32_t kFpgaPortControl =
    0x902; // bit 5 G.703 octet timing off; bits 2-4 datacom leads
inline constexpr std::uint32_t kFpgaStatus904 = 0x904;
inline constexpr std::uint32_t kFpgaStatus905 = 0x905;
inline constexpr std::uint32_t kFpgaCounterShift = 0xB00;
inline constexpr Pin kCounterPinVariant0 = gpioPin('E', 7);
inline constexpr Pin kCounterPinOther = gpioPin('H', 4);
inline constexpr int kCounterBits = 24;

class FpgaRegisters final : public SimDevice {
  public:
    unsigned hears() const override { return 0; }
    bool owns(BusBlock block, std::uint32_t offset) const override
    {
        return block == BusBlock::Page && offset >= kFpgaFirst && offset <= kFpgaLast;
    }
    std::uint32_t read(BusBlock block, std::uint32_t offset) override;
    void write(BusBlock block, std::uint32_t offset, std::uint32_t value) override;

    // Knobs: the content a register holds before the program writes it, the
    // status inputs, and the count (Hz) on each counter input (0 or 1,
    // 2,048,000 by default).
    void setPowerUp(std::uint32_t offset, std::uint8_t value);
    void setInput(std::uint32_t offset, std::uint8_t value);
    void setFrequencyCount(int input, std::uint32_t count);
    // The receive clock (Hz) of line 0 (A) or 1 (B).
    void setLineClock(std::function<std::uint32_t(int line)> clock) { lineClock_ = std::move(clock); }
    // The far side of the datacom port's cable: from now on the port's bits
    // of 0x904 and 0x905 follow it (in place of the leads knob), as do the
    // counter's input 0 and the pattern bank under datacom routing.
    void setDatacomMedium(const DatacomMedium& medium);
    const DatacomMedium& datacomMedium() const { return medium_; }
    // The rate generator's registers (the serial device's 0, 2, 4, 6, 8).
    void setRateGenerator(std::function<std::array<std::uint8_t, 5>()> regs)
    {
        rateGenerator_ = std::move(regs);
    }
    // What the datacom port sees now.
    DatacomLine datacomLine() const;
    // What the G.703 port's receiver hears now.
    G703Reception g703Reception() const;
    // The receiver the routing puts in test.
    Receiver routed() const { return routedReceiver(held(kFpgaRouting), held(0x903)); }
    // The G.703 and datacom ports behind the status inputs.
    AuxPorts& ports() { return ports_; }
    const AuxPorts& ports() const { return ports_; }
    // The line the pulse capture (0x906 bit 2 then bit 7, 2048 reads of
    // 0x907) samples, and how many captures it has taken.
    void setPulseLine(const PulseLine& line) { pulseLine_ = line; }
    int pulseCaptures() const { return pulseCaptures_; }
    // What a register holds (not a status input).
    std::uint8_t held(std::uint32_t offset) const { return regs_[offset - kFpgaFirst]; }

  private:
    std::uint8_t& reg(std::uint32_t offset) { return regs_[offset - kFpgaFirst]; }

    std::array<std::uint8_t, kFpgaLast - kFpgaFirst + 1> regs_{};
    std::uint8_t status904_ = 0;
    std::uint8_t status905_ = 0;
    std::array<std::uint32_t, 2> counts_{2048000, 2048000};
    std::array<bool, 2> countSet_{false, false};
    std::function<std::uint32_t(int)> lineClock_;
    AuxPorts ports_;
    DatacomMedium medium_;
    bool mediumSet_ = false;
    std::function<std::array<std::uint8_t, 5>()> rateGenerator_;
    std::uint32_t shifting_ = 0; // the count being shifted out
    int nextBit_ = 0;            // bits of it already out
    PulseLine pulseLine_;
    bool pulseArmed_ = false;
    int pulseCaptures_ = 0;
    std::array<std::uint8_t, kPulseSamples> pulseSamples_{};
    int pulseNext_ = kPulseSamples;
};

} // namespace qv::sim
