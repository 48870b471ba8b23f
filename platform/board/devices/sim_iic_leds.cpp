/*
 * Simulates the IIC controller's four registers with the LED chip behind it. A start write opens a
 * message whose address is the data register. Each clear of the pending bit sends the next data
 * byte. A status write without start ends the message, records it and may switch an LED. pending_
 * stands for control bit 4 and replaces the stored bit on control reads.
 */
#include "sim_iic_leds.h"

namespace qv::sim {

namespace {

constexpr std::uint32_t kStatusStart = 1u << 5;
constexpr std::uint32_t kStatusMasterTransmit = 0xC0;
constexpr std::uint8_t kLedCommand[] = {0x07, 0x01};
constexpr std::uint8_t kLedOn = 0x80;
constexpr std::array<std::uint8_t, kFrontLeds> kLedOffCodes{0x3A, 0x32, 0x33, 0x2A, 0x2B};

} // namespace

std::uint32_t IicLeds::read(BusBlock, std::uint32_t offset)
{
    const std::uint32_t value = regs_[offset / 4];
    return offset == kIicControl ? (value & ~kIicPending) | (pending_ ? kIicPending : 0) : value;
}

void IicLeds::write(BusBlock, std::uint32_t offset, std::uint32_t value)
{
    regs_[offset / 4] = value;
    if (offset == kIicControl && !(value & kIicPending)) {
        // A byte is sent only if bit 4 was set, so clearing it with nothing pending sends nothing.
        // The address byte never enters bytes.
        const bool byteDone = pending_;
        pending_ = false;
        if (inMessage_ && byteDone)
            sendByte();
    } else if (offset == kIicStatus) {
        if ((value & kStatusStart) && (value & kStatusMasterTransmit) == kStatusMasterTransmit) {
            message_ = IicMessage{};
            message_.address = static_cast<std::uint8_t>(regs_[kIicData / 4]);
            message_.acknowledged = !noAck_ && message_.address == kLedChipAddress;
            inMessage_ = true;
            // pending_ sets only when the address is acknowledged, so after a refused address no
            // data byte is ever taken.
            pending_ = message_.acknowledged;
        } else if (!(value & kStatusStart) && inMessage_) {
            stop();
        }
    }
}

void IicLeds::sendByte()
{
    if (noAck_) {
        message_.acknowledged = false;
        return;
    }
    // Bytes beyond kMaxBytes are dropped but still set pending.
    if (message_.count < IicMessage::kMaxBytes)
        message_.bytes[message_.count++] = static_cast<std::uint8_t>(regs_[kIicData / 4]);
    pending_ = true;
}

void IicLeds::stop()
{
    inMessage_ = false;
    pending_ = false;
    message_.atMs = wiring().nowMs();
    wiring().record(message_);
    // Only an acknowledged message of exactly three bytes 07 01 code acts. For example, code 0xB2
    // is 0x80 | 0x32, which switches LED 1 on. A code matching no LED changes nothing.
    if (!message_.acknowledged || message_.count != 3 || message_.bytes[0] != kLedCommand[0] ||
        message_.bytes[1] != kLedCommand[1])
        return;
    const std::uint8_t code = message_.bytes[2];
    for (int led = 0; led < kFrontLeds; ++led)
        if ((code & ~kLedOn) == kLedOffCodes[led])
            leds_[led] = (code & kLedOn) != 0;
}

} // namespace qv::sim
