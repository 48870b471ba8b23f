#pragma once
// The processor's GPIO ports A-H on the simulated board. Port n has its
// control register at 16n and its data register at 16n + 4. Port A's control
// has one bit per pin (0 output, 1 the pin's function); ports B-H have two
// (00 input, 01 output, 10 and 11 functions). An output pin reads its latch; a
// pin the simulator drives reads the driven level, whatever is written to it;
// a pin nothing drives keeps the level last written to it. Output changes are
// traced and told to every device of the board.
#include "sim_device.h"

#include <array>

namespace qv::sim {

class GpioPorts final : public SimDevice {
  public:
    unsigned hears() const override { return 0; }
    static constexpr int kPorts = 8;

    bool owns(BusBlock block, std::uint32_t offset) const override;
    std::uint32_t read(BusBlock block, std::uint32_t offset) override;
    void write(BusBlock block, std::uint32_t offset, std::uint32_t value) override;

    void drive(Pin pin, bool level);
    // The pin goes back to keeping its latch.
    void release(Pin pin);
    bool level(Pin pin) const;
    bool isOutput(Pin pin) const;

  private:
    std::uint32_t outputMask(int port) const { return outputs_[port]; }
    std::uint32_t levels(int port) const;

    std::array<std::uint32_t, kPorts> control_{};
    // Pins set as outputs, kept from control_ (port A: bits clear; B-H: fields 01).
    std::array<std::uint32_t, kPorts> outputs_{0xFFFFFFFFu};
    std::array<std::uint32_t, kPorts> latch_{};
    std::array<std::uint32_t, kPorts> driven_{};
    std::array<std::uint32_t, kPorts> drivenLevel_{};
};

} // namespace qv::sim
