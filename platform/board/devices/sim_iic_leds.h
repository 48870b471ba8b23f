#pragma once
// The processor's IIC controller with the front-panel LED chip on its bus, on
// the simulated board. Registers (32-bit): control +0, status +4, own address
// +8, data +12. Writing status with the start bit (bit 5) and master-transmit
// mode (bits 6-7) sends the data register as the address byte; writing control
// with bit 4 clear sends the data register as the next byte. Each byte the
// addressed device acknowledges sets control bit 4 (transfer pending). Writing
// status without the start bit is the stop; the message is traced then.
//
// The LED chip answers address byte 0x70 and takes the message 07 01 code:
// code 0x3A, 0x32, 0x33, 0x2A, 0x2B switches LED 0-4 off, the same + 0x80 on.
// With the no-acknowledge fault the chip answers nothing and bit 4 never sets.
#include "sim_device.h"

#include <array>

namespace qv::sim {

inline constexpr std::uint32_t kIicControl = 0x0;
inline constexpr std::uint32_t kIicStatus = 0x4;
inline constexpr std::uint32_t kIicOwnAddress = 0x8;
inline constexpr std::uint32_t kIicData = 0xC;
inline constexpr std::uint32_t kIicPending = 1u << 4;
inline constexpr std::uint8_t kLedChipAddress = 0x70;
inline constexpr int kFrontLeds = 5;

class IicLeds final : public SimDevice {
  public:
    unsigned hears() const override { return 0; }
    bool owns(BusBlock block, std::uint32_t offset) const override
    {
        return block == BusBlock::Iic && offset <= kIicData;
    }
    std::uint32_t read(BusBlock block, std::uint32_t offset) override;
    void write(BusBlock block, std::uint32_t offset, std::uint32_t value) override;

    void setNoAcknowledge(bool fault) { noAck_ = fault; }
    bool ledOn(int led) const { return led >= 0 && led < kFrontLeds && leds_[led]; }

  private:
    void sendByte();
    void stop();

    std::array<std::uint32_t, 4> regs_{};
    bool pending_ = false;
    bool inMessage_ = false;
    IicMessage message_;
    bool noAck_ = false;
    std::array<bool, kFrontLeds> leds_{};
};

} // namespace qv::sim
