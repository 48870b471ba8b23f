#include "CTxClock.h"

#include "CBoardControl.h"
#include "CClockSynth.h"
#include "CGpioRegs.h"
#include "CRegisterMaps.h"
#include "hw_instances.h"

namespace {

constexpr std::uint8_t kLineA = 1;
constexpr std::uint8_t kLineB = 2;
constexpr std::uint32_t kE1Hz = 2048000; // G.703 section 9

// Framer transmit timing: register 112 bits 1-2 choose the timing source
// (bit 2 the framer's own fallback), register 121 bit 4 takes the external
// clock.
constexpr std::uint8_t kKeepTimingSource = 0xF9; // 112 AND
constexpr std::uint8_t kClearBit1 = 0xFD;        // 112 AND
constexpr std::uint8_t kFallbackTiming = 0x04;   // 112 OR
constexpr std::uint8_t kExternalTiming = 0x10;   // 121
// Loss of the external clock: line B's loss of signal (22 bit 3) for the HDB3
// input, register 26 bit 4 of line A for the TTL input. Writing the bits
// clears their latch first.
constexpr std::uint8_t kClearAllLatches = 0xFF;
constexpr std::uint8_t kHdb3Missing = 0x08;
constexpr std::uint8_t kTtlMissing = 0x10;

} // namespace

CTxClock& CTxClock::GetInstance()
{
    return HwInstance<CTxClock>::get([] { return std::unique_ptr<CTxClock>(new CTxClock()); });
}

CTxClock::CTxClock()
    : board_(&CBoardControl::GetInstance()), synth_(&CClockSynth::GetInstance()),
      regs_(&CE1FramerRegs::GetInstance())
{
}

void CTxClock::SetClockType(std::uint8_t type)
{
    type_ = type;
    // The FPGA bits go at once, the framer's writes when the batch ends.
    CCommandBatch batch(kLineA);
    regs_->WriteReg121(batch, kExternalTiming, kWriteModeOr);
    switch (type) {
    case kInternal:
        regs_->WriteReg112(batch, kKeepTimingSource, kWriteModeAnd);
        board_->Set902Bits6And7(0, 0);
        break;
    case kFromReceiver:
        regs_->WriteReg112(batch, kKeepTimingSource, kWriteModeAnd);
        board_->Set902Bits6And7(1, 0);
        // The receiver's clock takes no offset.
        SetClockOffset(0);
        break;
    case kExternal:
        // 0x902 follows the external input when it is set.
        regs_->WriteReg112(batch, kKeepTimingSource, kWriteModeAnd);
        break;
    default:
        break;
    }
}

void CTxClock::SetClockOffset(std::int16_t ppm)
{
    offset_ = ppm;
    if (ppm == 0) {
        board_->Set500Bit7(0);
        synth_->SendReset();
    } else {
        board_->Set500Bit7(1);
        synth_->SetFrequency(ppm, kE1Hz);
    }
}

void CTxClock::SetExternClock(std::uint8_t input)
{
    extern_ = input;
    if (type_ != kExternal)
        return;
    if (input == kExternHdb3)
        board_->Set902Bits6And7(1, 1);
    else if (input == kExternTtl)
        board_->Set902Bits6And7(0, 1);
}

void CTxClock::SetInternalDefault()
{
    SetClockType(kInternal);
    SetClockOffset(0);
}

bool CTxClock::ExternalClockMissing()
{
    const bool hdb3 = extern_ == kExternHdb3;
    const std::uint8_t device = hdb3 ? kLineB : kLineA;
    std::uint8_t status = 0;
    if (hdb3) {
        {
            CCommandBatch clear(device);
            regs_->WriteReg22(clear, kClearAllLatches, kWriteModeWrite);
        }
        CRegReadRequest read(device);
        regs_->ReadReg22(read, &status);
        read.Finish();
        return (status & kHdb3Missing) != 0;
    }
    {
        CCommandBatch clear(device);
        regs_->WriteReg26(clear, kTtlMissing, kWriteModeWrite);
    }
    CRegReadRequest read(device);
    regs_->ReadReg26(read, &status);
    read.Finish();
    return (status & kTtlMissing) != 0;
}

int CTxClock::IsClockLoss()
{
    if (type_ != kExternal)
        return 0;
    const bool missing = ExternalClockMissing();
    CCommandBatch batch(kLineA);
    if (missing) {
        regs_->WriteReg112(batch, kClearBit1, kWriteModeAnd);
        regs_->WriteReg112(batch, kFallbackTiming, kWriteModeOr);
        regs_->WriteReg121(batch, static_cast<std::uint8_t>(~kExternalTiming), kWriteModeAnd);
    } else {
        regs_->WriteReg112(batch, kKeepTimingSource, kWriteModeAnd);
        regs_->WriteReg121(batch, kExternalTiming, kWriteModeOr);
    }
    return missing ? 1 : 0;
}
