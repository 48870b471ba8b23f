#pragma once
// The small five-register serial device on three GPIO pins: GPG5 low selects
// it, and on each rising edge of the clock GPB7 it takes the data pin GPB8.
// Every 16 bits, least significant first, are one (register, value) pair: the
// register byte, then the value byte. A select that ends part-way drops the
// part it took; a select low from the start takes its last 16 bits at its
// deselect (sim_select_shift.h).
#include "sim_device.h"
#include "sim_select_shift.h"

#include <array>

namespace qv::sim {

inline constexpr Pin kSerialSelectPin = gpioPin('G', 5);
inline constexpr Pin kSerialClockPin = gpioPin('B', 7);
inline constexpr Pin kSerialDataPin = gpioPin('B', 8);

class SerialDevice final : public SimDevice {
  public:
    unsigned hears() const override { return HearsPins; }
    bool owns(BusBlock, std::uint32_t) const override { return false; }
    std::uint32_t read(BusBlock, std::uint32_t) override { return 0; }
    void write(BusBlock, std::uint32_t, std::uint32_t) override {}
    void pinChanged(Pin pin, bool level) override;

    // The last value written to a register (0 before any).
    std::uint8_t value(std::uint8_t reg) const { return registers_[reg]; }

  private:
    void take(std::uint16_t pair);

    SelectedShifter shifter_{false};
    bool selectSeenHigh_ = false;
    std::array<std::uint8_t, 256> registers_{};
};

} // namespace qv::sim
