/*
 * Drives the front LEDs by sending commands through the board's IIC register block one register
 * write at a time. Each setter takes the lock and maps its function to an LED number by board
 * variant. It then calls SetIfChanged or SetShared, which send through SendLedCode and record the
 * result with Remember. SendLedCode chains IicStart and three IicSendByte calls, each ending in
 * IicWaitAck, so the chain stops at the first unacknowledged byte.
 */
#include "CFrontLeds.h"

#include "board.h"
#include "clock.h"
#include "globals.h"
#include "hw_instances.h"

#include <QtGlobal>

#include <chrono>
#include <memory>

namespace {

// IIC controller registers and the values the LED commands use.
constexpr std::uint32_t kIicControl = 0x0;
constexpr std::uint32_t kIicStatus = 0x4;
constexpr std::uint32_t kIicOwnAddress = 0x8;
constexpr std::uint32_t kIicData = 0xC;
constexpr std::uint32_t kIicControlRelease = 0xAF; // set-up; after a byte, releases the next transfer
constexpr std::uint32_t kIicStatusStart = 0xF0;    // start condition, then the address byte
constexpr std::uint32_t kIicStatusStop = 0xD0;
constexpr std::uint32_t kOwnAddressValue = 0x10;
constexpr std::uint32_t kTransferPending = 1u << 4;
constexpr int kAckPolls = 4096;
constexpr int kSettleLoops = 20;

constexpr std::uint8_t kLedControllerAddress = 0x70;
constexpr std::uint8_t kLedCommand[] = {0x07, 0x01};
// Command code of LED 0-4 off; on is the code + 0x80.
constexpr std::array<std::uint8_t, 5> kLedOffCodes{0x3A, 0x32, 0x33, 0x2A, 0x2B};
constexpr std::uint8_t kLedOn = 0x80;

// A short busy wait that the compiler keeps.
volatile int g_settleSink = 0;
// Called between loading the data register and the write that starts or releases the transfer.
void settle()
{
    for (int i = 0; i < kSettleLoops; ++i)
        g_settleSink = i;
}

} // namespace

CFrontLeds& CFrontLeds::GetInstance()
{
    return HwInstance<CFrontLeds>::get([] { return std::unique_ptr<CFrontLeds>(new CFrontLeds); });
}

CFrontLeds::CFrontLeds() : iic_(&qv::board().iic())
{
    // Runs while the instance is built, before any setter can run.
    SetAll(0);
}

void CFrontLeds::SetAll(std::uint32_t state)
{
    const std::lock_guard lock(mutex_);
    const bool on = state != 0;
    const bool variant0 = g_boardVariant == 0;
    // On variants other than 0 all five codes still go out, but only LEDs 0-2 are recorded. LED
    // 0's result is stored for both alarm and errors, and LEDs 3 and 4 are not recorded.
    for (int led = 0; led < static_cast<int>(kLedOffCodes.size()); ++led) {
        const bool sent = SendLedCode(led, on);
        if (variant0) {
            Remember(static_cast<Function>(led), on, sent);
        } else if (led == 0) {
            Remember(Alarm, on, sent);
            Remember(Errors, on, sent);
        } else if (led == 1) {
            Remember(SignalLoss, on, sent);
        } else if (led == 2) {
            Remember(PatternLoss, on, sent);
        }
    }
    // Latched is marked sent so it never requests a resend on these boards.
    if (!variant0)
        Remember(Latched, on, true); // not shown on this board
}

void CFrontLeds::SetLatchedAlarm(std::uint32_t state)
{
    // Returns before locking, so on other variants the latched state keeps what SetAll stored.
    if (g_boardVariant != 0)
        return;
    const std::lock_guard lock(mutex_);
    SetIfChanged(Latched, 0, state != 0);
}

void CFrontLeds::SetAlarm(std::uint32_t state)
{
    const std::lock_guard lock(mutex_);
    if (g_boardVariant == 0)
        SetIfChanged(Alarm, 1, state != 0);
    else
        SetShared(Alarm, Errors, state != 0);
}

void CFrontLeds::SetErrors(std::uint32_t state)
{
    const std::lock_guard lock(mutex_);
    if (g_boardVariant == 0)
        SetIfChanged(Errors, 4, state != 0);
    else
        SetShared(Errors, Alarm, state != 0);
}

void CFrontLeds::SetSignalLoss(std::uint32_t state)
{
    const std::lock_guard lock(mutex_);
    SetIfChanged(SignalLoss, g_boardVariant == 0 ? 2 : 1, state != 0);
}

void CFrontLeds::SetPatternLoss(std::uint32_t state)
{
    const std::lock_guard lock(mutex_);
    SetIfChanged(PatternLoss, g_boardVariant == 0 ? 3 : 2, state != 0);
}

void CFrontLeds::SetIfChanged(Function function, int led, bool on)
{
    // Skips only when the cache matches and the last attempt was acknowledged. Example: a failed
    // on command leaves state_ off with resend_ set. A later off request then matches state_ but
    // is still sent because of resend_.
    if (on == state_[function] && !resend_[function])
        return;
    Remember(function, on, SendLedCode(led, on));
}

void CFrontLeds::SetShared(Function function, Function other, bool on)
{
    // Turning on always sends, even when the LED is already on.
    if (on || !state_[other])
        Remember(function, on, SendLedCode(0, on));
    else
        Remember(function, on, true); // the other function keeps the LED on
}

void CFrontLeds::Remember(Function function, bool on, bool sent)
{
    // state_ moves only on an acknowledged command, so after a failure resend_ forces the next
    // attempt.
    resend_[function] = !sent;
    if (sent)
        state_[function] = on;
}

int CFrontLeds::SendLedCode(int led, bool on)
{
    const auto code =
        static_cast<std::uint8_t>(kLedOffCodes[static_cast<std::size_t>(led)] + (on ? kLedOn : 0));
    const bool sent = IicStart(kLedControllerAddress) && IicSendByte(kLedCommand[0]) &&
                      IicSendByte(kLedCommand[1]) && IicSendByte(code);
    // No IicStop here, because IicWaitAck already sent the stop when it gave up.
    if (!sent) {
        qWarning(
            "Front LED %d: the LED controller did not acknowledge command 0x%02X; it is sent again at the "
            "next update",
            led, code);
        return 0;
    }
    IicStop();
    return 1;
}

int CFrontLeds::IicStart(std::uint8_t address)
{
    // The controller is set up afresh for every command. The address byte is loaded before the
    // status write that starts the transfer.
    iic_->write32(kIicOwnAddress, kOwnAddressValue);
    iic_->write32(kIicControl, kIicControlRelease);
    iic_->write32(kIicStatus, kIicStatusStop);
    iic_->write32(kIicData, address);
    settle();
    iic_->write32(kIicStatus, kIicStatusStart);
    return IicWaitAck();
}

int CFrontLeds::IicSendByte(std::uint8_t byte)
{
    iic_->write32(kIicData, byte);
    settle();
    // Load the byte first; the control write then releases it onto the bus.
    iic_->write32(kIicControl, kIicControlRelease);
    return IicWaitAck();
}

void CFrontLeds::IicStop()
{
    iic_->write32(kIicStatus, kIicStatusStop);
    iic_->write32(kIicControl, kIicControlRelease);
    qv::clock().sleepFor(std::chrono::milliseconds(1));
}

int CFrontLeds::IicWaitAck()
{
    // Up to 4096 polls with no sleep. A set pending bit counts as acknowledged.
    for (int i = 0; i < kAckPolls; ++i)
        if (iic_->read32(kIicControl) & kTransferPending)
            return 1;
    IicStop();
    return 0;
}
