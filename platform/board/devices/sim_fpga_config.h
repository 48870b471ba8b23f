#pragma once
// The FPGA's configuration pins on the simulated board. PROGRAM low clears the
// FPGA: INIT and DONE go low. PROGRAM high lets INIT rise, and from then on
// every rising configuration clock takes one bit from the data pin, most
// significant bit of each byte first. DONE rises once a whole image
// (1,353,728 bits) whose header names a known image has come in.
//
// Pins: PROGRAM GPE5 and clock GPE9 on every board; data GPE8, INIT GPE7 and
// DONE GPE6 on board variant 0, GPE11, GPH4 and GPG7 on the others.
#include "sim_device.h"
#include "sim_firmware.h"

#include <array>

namespace qv::sim {

inline constexpr Pin kFpgaProgramPin = gpioPin('E', 5);
inline constexpr Pin kFpgaClockPin = gpioPin('E', 9);

class FpgaConfig final : public SimDevice {
  public:
    unsigned hears() const override { return HearsTime | HearsPins; }
    bool owns(BusBlock, std::uint32_t) const override { return false; }
    std::uint32_t read(BusBlock, std::uint32_t) override { return 0; }
    void write(BusBlock, std::uint32_t, std::uint32_t) override {}
    void pinChanged(Pin pin, bool level) override;
    void advanceTo(std::int64_t nowMs) override { nowMs_ = nowMs; }

    // Knobs: INIT stays low after PROGRAM; DONE stays low after a whole image.
    void setInitStuck(bool stuck) { initStuck_ = stuck; }
    void setDoneLow(bool low) { doneLow_ = low; }
    // The image configured (0-4), or -1.
    int image() const { return image_; }

  private:
    struct Pins {
        Pin data, init, done;
    };
    Pins pins();
    void clockRose();
    void finish(bool whole);

    Pins pins_{}; // of the load under way
    bool programLow_ = false;
    bool loading_ = false;  // PROGRAM released, a load under way
    bool shifting_ = false; // INIT high: bits are taken
    std::uint32_t bits_ = 0;
    std::array<std::uint8_t, qv::firmware::kFpgaHeaderBytes> header_{};
    int image_ = -1;
    bool initStuck_ = false;
    bool doneLow_ = false;
    std::int64_t nowMs_ = 0;
};

} // namespace qv::sim
