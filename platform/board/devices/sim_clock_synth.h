#pragma once
// The clock synthesizer on the simulated board: a DDS with a 28-bit frequency
// word and a 16,384,000 Hz reference, programmed in 16-bit words, most
// significant bit first, on the serial device's clock and data pins: it takes
// GPB8 on each falling edge of GPB7 while selected. The select is GPG2 (active
// low) on board variant 0; on the others it is bit 0 of line A's framer
// register 115, moved only by mailbox commands that clear it (select) or set
// it (deselect), not by its power-up 0. Every word is traced.
//
// Words: bits 15-14 = 00 a control word; 01 fourteen bits of the frequency
// word, the low half first and the high half next (a control word starts
// over with the low half); other words are taken and have no effect here.
// Line A transmits on half the synthesizer's output while FPGA 0x500 bit 7 is
// set: w x 16,384,000 / 2^29 Hz.
#include "sim_device.h"
#include "sim_select_shift.h"

namespace qv::sim {

inline constexpr Pin kSynthSelectPin = gpioPin('G', 2);
inline constexpr std::uint8_t kSynthSelectRegister = 115; // of framer 1, bit 0
inline constexpr double kSynthReferenceHz = 16384000.0;

class ClockSynth final : public SimDevice {
  public:
    unsigned hears() const override { return HearsPins; }
    bool owns(BusBlock, std::uint32_t) const override { return false; }
    std::uint32_t read(BusBlock, std::uint32_t) override { return 0; }
    void write(BusBlock, std::uint32_t, std::uint32_t) override {}
    void pinChanged(Pin pin, bool level) override;
    // A mailbox command the DSP carried out (the select of the other variants).
    void commandCarriedOut(const DspCommand& command);

    std::uint32_t frequencyWord() const { return w_; }
    // Half the output: w x reference / 2^29.
    double transmitClockHz() const;

  private:
    void take(std::uint16_t word);

    SelectedShifter shifter_{true};
    bool selectSeenHigh_ = false;
    std::uint32_t w_ = 0;
    std::uint16_t lowHalf_ = 0;
    bool lowHalfTaken_ = false;
};

} // namespace qv::sim
