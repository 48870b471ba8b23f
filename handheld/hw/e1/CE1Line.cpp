/*
 * Drives one E1 line of the framer: instances for lines A and B each address the framer device of
 * their own number and hold that line's timeslot-0 and timeslot-16 overhead objects. ReadStatus
 * takes a pass of alarm registers and error counters into atomics, which the alarm queries then
 * mask, with some alarms hiding dependent ones. The termination, line-code, framing and timeslot
 * setters write the framer through command batches, most steps in a batch of their own. SetFraming
 * also pushes the CAS and CRC-4 flags into the overhead objects, which re-apply at once. The
 * searches try settings on the live line and sleep before reading back.
 */
#include "CE1Line.h"

#include "CGpioRegs.h"
#include "CRegisterMaps.h"
#include "clock.h"
#include "hw_instances.h"

#include <bit>
#include <chrono>

namespace {

// Serves both as the instance key and as the framer device number.
constexpr int kLineA = 1;
constexpr int kLineB = 2;
// High-impedance input switches of port H.
constexpr std::uint32_t kHighImpedanceA = 1u << 5; // GPH5
constexpr std::uint32_t kHighImpedanceB = 1u << 4; // GPH4

// Alarm bits of the framer.
constexpr std::uint8_t kBitSignalLoss = 0x08;  // register 22
constexpr std::uint8_t kBitAis = 0x04;         // register 24
constexpr std::uint8_t kBitRemoteAlarm = 0x01; // register 26
constexpr std::uint8_t kBitRemoteMf = 0x02;    // register 26
constexpr std::uint8_t kBitFrameLoss = 0x04;   // register 48
constexpr std::uint8_t kBitCasMfLoss = 0x02;   // register 48
constexpr std::uint8_t kBitCrcMfLoss = 0x01;   // register 48
constexpr std::uint8_t kClearLatches = 0xFF;

// Settling time for each framing candidate before register 48 is read.
constexpr auto kAutoDetectWait = std::chrono::milliseconds(2000);
// Gap before each of the three samples of register 119 taken for each timeslot.
constexpr auto kTimeslotSampleWait = std::chrono::milliseconds(5);

std::uint8_t lowByte(std::uint16_t w)
{
    return static_cast<std::uint8_t>(w & 0xFF);
}

std::uint8_t highByte(std::uint16_t w)
{
    return static_cast<std::uint8_t>(w >> 8);
}

std::uint8_t complement(std::uint8_t b)
{
    return static_cast<std::uint8_t>(~b);
}

void sleepMs(std::chrono::milliseconds ms)
{
    qv::clock().sleepFor(ms);
}

} // namespace

CE1Line& CE1Line::GetLineA()
{
    return HwInstance<CE1Line, kLineA>::get([] { return std::unique_ptr<CE1Line>(new CE1Line(kLineA)); });
}

CE1Line& CE1Line::GetLineB()
{
    return HwInstance<CE1Line, kLineB>::get([] { return std::unique_ptr<CE1Line>(new CE1Line(kLineB)); });
}

// Both overhead objects get the same line number, so they write the same framer device as this
// line.
CE1Line::CE1Line(int line) : frameWords_(line), ts16_(line), regs_(&CE1FramerRegs::GetInstance()), line_(line)
{
}

// --- Per-second reading ---

std::uint8_t CE1Line::ReadOne(std::uint8_t reg, bool* ok)
{
    // value starts at 0. A failed Finish only clears *ok and never sets it, so one flag can
    // collect the outcome of several reads.
    std::uint8_t value = 0;
    CRegReadRequest request(static_cast<std::uint8_t>(line_));
    request.Add(reg, &value);
    if (!request.Finish())
        *ok = false;
    return value;
}

// The alarm registers latch: 0xFF written first shows the present state.
std::uint8_t CE1Line::ClearAndRead(std::uint8_t reg, bool* ok)
{
    {
        // The braces close the write batch before ReadOne builds its request.
        CCommandBatch batch(static_cast<std::uint8_t>(line_));
        batch.Add(reg, kClearLatches, kWriteModeWrite);
    }
    return ReadOne(reg, ok);
}

int CE1Line::ReadStatus()
{
    std::uint8_t img[kImages] = {};
    std::uint8_t counters[10] = {}; // 66, 67, 66, 67, 70, 71, 68, 69, 72, 73
    std::uint16_t fas = 0, crc4 = 0, ebit = 0;
    bool ok = true;
    const bool framed = IsFramed();
    const bool crcFraming = IsCrc4Framing();

    // Registers 22 and 24 are cleared and read here and again after the counters.
    img[Img22] = ClearAndRead(22, &ok);
    img[Img24] = ClearAndRead(24, &ok);
    {
        CRegReadRequest r(static_cast<std::uint8_t>(line_));
        regs_->ReadReg17(r, &img[Img17]);
        regs_->ReadReg120(r, &img[Img120]);
        regs_->ReadReg66(r, &counters[0]);
        regs_->ReadReg67(r, &counters[1]);
        regs_->ReadReg66(r, &counters[2]);
        regs_->ReadReg67(r, &counters[3]);
        // When unframed, registers 26 and 48 are not read, so their images stay 0 and the frame,
        // multiframe and remote queries report nothing.
        if (framed) {
            img[Img26] = ClearAndRead(26, &ok);
            regs_->ReadReg48(r, &img[Img48]);
            regs_->ReadReg70(r, &counters[4]);
            regs_->ReadReg71(r, &counters[5]);
            if (crcFraming) {
                regs_->ReadReg68(r, &counters[6]);
                regs_->ReadReg69(r, &counters[7]);
                regs_->ReadReg72(r, &counters[8]);
                regs_->ReadReg73(r, &counters[9]);
            }
        }
        if (!r.Finish())
            ok = false;
    }
    // Counters are high byte first. 66/67 are read twice and the smaller reading is kept: 0x0102
    // and 0x0101 give 257.
    std::uint16_t code = static_cast<std::uint16_t>(counters[0] * 256 + counters[1]);
    const auto second = static_cast<std::uint16_t>(counters[2] * 256 + counters[3]);
    if (second < code)
        code = second;
    if (framed) {
        fas = static_cast<std::uint16_t>(counters[4] * 256 + counters[5]);
        if (crcFraming) {
            crc4 = static_cast<std::uint16_t>(counters[6] * 256 + counters[7]);
            ebit = static_cast<std::uint16_t>(counters[8] * 256 + counters[9]);
        }
    }
    img[Img22b] = ClearAndRead(22, &ok);
    img[Img24b] = ClearAndRead(24, &ok);
    // An alarm bit counts only when both reads of the second saw it.
    img[Img22] &= img[Img22b];
    img[Img24] &= img[Img24b];

    // Images and counters are stored even when a read failed; the local arrays start at 0.
    for (int i = 0; i < kImages; ++i)
        images_[i] = img[i];
    codeErrors_ = code;
    fasErrors_ = fas;
    crc4Errors_ = crc4;
    ebitErrors_ = ebit;
    return ok ? 1 : 0;
}

int CE1Line::IsSignalLoss() const
{
    // Each query returns the masked bit, e.g. 0x08 for signal loss, not 1.
    return images_[Img22] & kBitSignalLoss;
}

int CE1Line::IsAis() const
{
    return images_[Img24] & kBitAis;
}

int CE1Line::IsFrameLoss() const
{
    // Hidden while AIS is seen; since IsRemoteAlarm is hidden only by frame loss, the remote alarm
    // bit can still show under AIS.
    return IsAis() ? 0 : images_[Img48] & kBitFrameLoss;
}

int CE1Line::IsCasMfLoss() const
{
    return IsPcm30Framing() ? images_[Img48] & kBitCasMfLoss : 0;
}

int CE1Line::IsCrcMfLoss() const
{
    return IsCrc4Framing() ? images_[Img48] & kBitCrcMfLoss : 0;
}

int CE1Line::IsRemoteAlarm() const
{
    return IsFrameLoss() ? 0 : images_[Img26] & kBitRemoteAlarm;
}

int CE1Line::IsRemoteMfAlarm() const
{
    // Shows only in a PCM30 framing and without frame loss.
    return IsFrameLoss() || !IsPcm30Framing() ? 0 : images_[Img26] & kBitRemoteMf;
}

int CE1Line::HasCounterErrors() const
{
    return fasErrors_ || codeErrors_ || crc4Errors_ || ebitErrors_ ? 1 : 0;
}

int CE1Line::GetRxState() const
{
    // Gives 2 when bit 5 of register 17 and bit 0 of register 120 are both set; otherwise bit 4 of
    // register 17 gives 0 or 1.
    if ((images_[Img17] & 0x20) && (images_[Img120] & 0x01))
        return 2;
    return (images_[Img17] >> 4) & 1;
}

// --- Settings ---

void CE1Line::GetTimeslotMasks(std::uint16_t masks[4]) const
{
    // Each low word holds timeslots 0-15 and each high word 16-31, bit t being timeslot t.
    masks[0] = txLow_;
    masks[1] = txHigh_;
    masks[2] = rxLow_;
    masks[3] = rxHigh_;
}

void CE1Line::SetTimeslotMaskValues(std::uint16_t txLow, std::uint16_t txHigh, std::uint16_t rxLow,
                                    std::uint16_t rxHigh)
{
    // Stores only; nothing reaches the framer.
    txLow_ = txLow;
    txHigh_ = txHigh;
    rxLow_ = rxLow;
    rxHigh_ = rxHigh;
}

void CE1Line::SetHighImpedance(bool on)
{
    // Line A uses GPH5 and any other line number uses GPH4; the OR or AND changes only that bit.
    const std::uint32_t bit = line_ == kLineA ? kHighImpedanceA : kHighImpedanceB;
    if (on)
        CGpioRegs::GetInstance().WriteGpH(bit, kWriteModeOr);
    else
        CGpioRegs::GetInstance().WriteGpH(~bit, kWriteModeAnd);
}

namespace {

// The first steps of every termination change: the line interface register
// cleared, then for 75 or 120 ohm the impedance bit that selects it.
void startTermination(CE1FramerRegs& regs, std::uint8_t device, std::uint8_t code)
{
    {
        // Register 74 is cleared in its own batch for every code, including codes that select no
        // impedance.
        CCommandBatch b(device);
        regs.WriteReg74(b, 0x00, kWriteModeWrite);
    }
    if (code != CE1Line::kTerm75Ohm && code != CE1Line::kTerm120Ohm)
        return;
    CCommandBatch b(device);
    // 75 ohm clears bit 5 of register 120; 120 ohm sets it.
    if (code == CE1Line::kTerm75Ohm)
        regs.WriteReg120(b, 0xDF, kWriteModeAnd);
    else
        regs.WriteReg120(b, 0x20, kWriteModeOr);
}

// The monitor termination's registers, once the input is at high impedance.
void writeMonitorTermination(CE1FramerRegs& regs, std::uint8_t device)
{
    CCommandBatch b(device);
    regs.WriteReg120(b, 0xFE, kWriteModeAnd);
    regs.WriteReg123(b, 0x00, kWriteModeWrite);
    regs.WriteReg115(b, 0x04, kWriteModeOr);
}

} // namespace

void CE1Line::SetTermination(std::uint8_t code, int lineUse)
{
    HwConfigSection section;
    const auto device = static_cast<std::uint8_t>(line_);
    termination_ = code;
    startTermination(*regs_, device, code);
    // For 75 or 120 ohm the high-impedance switch is released unless the use is monitoring. Then
    // bits 0 and 4 of 120 are set, 123 gets 0x05 or 0x0F, and bit 2 of 115 is cleared.
    if (code == kTerm75Ohm || code == kTerm120Ohm) {
        if (lineUse != kUseMonitor)
            SetHighImpedance(false);
        CCommandBatch b(device);
        regs_->WriteReg120(b, 0x01, kWriteModeOr);
        regs_->WriteReg120(b, 0x10, kWriteModeOr);
        regs_->WriteReg123(b, code == kTerm75Ohm ? 0x05 : 0x0F, kWriteModeWrite);
        regs_->WriteReg115(b, 0xFB, kWriteModeAnd);
    } else if (code == kTermMonitor) {
        SetHighImpedance(true);
        writeMonitorTermination(*regs_, device);
    }
    // The use is written after the termination and overrides it. A monitor use, whatever the code,
    // clears the bits just set in 120, zeroes 123 and sets bit 2 of 115 again.
    if (lineUse == kUseMonitor) {
        SetHighImpedance(true);
        CCommandBatch b(device);
        regs_->WriteReg120(b, 0xFE, kWriteModeAnd);
        regs_->WriteReg120(b, 0xEF, kWriteModeAnd);
        regs_->WriteReg123(b, 0x00, kWriteModeWrite);
        regs_->WriteReg115(b, 0x04, kWriteModeOr);
    } else if (lineUse == kUseThrough) {
        // Through use ends with bit 0 of 120 set (the AND, then the OR), bit 2 of 74 set and bit 4
        // of 120 cleared.
        CCommandBatch b(device);
        regs_->WriteReg120(b, 0xFE, kWriteModeAnd);
        regs_->WriteReg120(b, 0x01, kWriteModeOr);
        regs_->WriteReg74(b, 0x04, kWriteModeOr);
        regs_->WriteReg120(b, 0xEF, kWriteModeAnd);
    }
}

void CE1Line::SetTerminationBasic(std::uint8_t code)
{
    HwConfigSection section;
    const auto device = static_cast<std::uint8_t>(line_);
    termination_ = code;
    startTermination(*regs_, device, code);
    // Unlike SetTermination, 75 or 120 ohm always releases high impedance here and leaves bit 4 of
    // 120 to the final batch.
    if (code == kTerm75Ohm || code == kTerm120Ohm) {
        SetHighImpedance(false);
        CCommandBatch b(device);
        regs_->WriteReg120(b, 0x01, kWriteModeOr);
        regs_->WriteReg123(b, code == kTerm75Ohm ? 0x05 : 0x0F, kWriteModeWrite);
        regs_->WriteReg115(b, 0xFB, kWriteModeAnd);
    } else if (code == kTermMonitor) {
        SetHighImpedance(true);
        writeMonitorTermination(*regs_, device);
    }
    // Every code, even one that selects nothing, ends with bits 4, 2 and 1 of 120 set and bit 3
    // cleared.
    CCommandBatch b(device);
    regs_->WriteReg120(b, 0x10, kWriteModeOr);
    regs_->WriteReg120(b, 0x04, kWriteModeOr);
    regs_->WriteReg120(b, 0xF7, kWriteModeAnd);
    regs_->WriteReg120(b, 0x02, kWriteModeOr);
}

void CE1Line::SetLineCode(std::uint8_t code)
{
    HwConfigSection section;
    const auto device = static_cast<std::uint8_t>(line_);
    lineCode_ = code;
    // Only code 1 takes the AMI values; any other code sets register 65 to 0x18, bit 5 of 51 and
    // bit 2 of 53.
    const bool ami = code == 1;
    // The outer batch holding register 65 stays open until return, while 51 and 53 each go through
    // an inner batch of their own.
    CCommandBatch outer(device);
    regs_->WriteReg65(outer, ami ? 0x10 : 0x18, kWriteModeWrite);
    {
        CCommandBatch b(device);
        regs_->WriteReg51(b, ami ? 0xDF : 0x20, ami ? kWriteModeAnd : kWriteModeOr);
    }
    {
        CCommandBatch b(device);
        regs_->WriteReg53(b, ami ? 0xFB : 0x04, ami ? kWriteModeAnd : kWriteModeOr);
    }
}

namespace {

// One framer step of SetFraming: register, value, mode.
struct FramingOp {
    std::uint8_t reg;
    std::uint8_t value;
    int mode;
};
constexpr int kWrite = kWriteModeWrite;
constexpr int kOr = kWriteModeOr;
constexpr int kAnd = kWriteModeAnd;

// Steps a-e, one batch each, per framing code (0-4).
constexpr FramingOp kFramingSteps[5][5] = {
    {{51, 0xF7, kAnd}, {53, 0xFE, kAnd}, {53, 0xEF, kAnd}, {53, 0xBF, kAnd}, {53, 0x80, kOr}},
    {{51, 0xF7, kAnd}, {53, 0xFE, kAnd}, {53, 0x10, kOr}, {53, 0x40, kOr}, {53, 0x7F, kAnd}},
    {{51, 0x08, kOr}, {53, 0x01, kOr}, {53, 0x10, kOr}, {53, 0x40, kOr}, {53, 0x7F, kAnd}},
    {{51, 0x08, kOr}, {53, 0x01, kOr}, {53, 0x10, kOr}, {53, 0xBF, kAnd}, {53, 0x7F, kAnd}},
    {{51, 0xF7, kAnd}, {53, 0xFE, kAnd}, {53, 0x10, kOr}, {53, 0xBF, kAnd}, {53, 0x7F, kAnd}},
};
// Step f's register 54 in the framed codes (CRC-4 on in 2 and 3).
constexpr std::uint8_t kFraming54[5] = {0x00, 0x00, 0x05, 0x05, 0x00};

} // namespace

void CE1Line::SetFraming(std::uint8_t code)
{
    HwConfigSection section;
    const auto device = static_cast<std::uint8_t>(line_);
    // The overhead flags are set first, and each object re-applies at once, so timeslots 0 and 16
    // are rewritten before the framing steps.
    framing_ = code;
    ts16_.SetCasFlag(IsPcm30Framing() ? 1 : 0);
    frameWords_.SetCrc4Flag(IsCrc4Framing() ? 1 : 0);
    // Codes above kPcm31 stop after the flags and write no framing register.
    if (code > kPcm31)
        return;
    for (const FramingOp& op : kFramingSteps[code]) {
        CCommandBatch b(device);
        b.Add(op.reg, op.value, op.mode);
    }
    // Unframed also clears register 54, bit 0 of 52 and registers 128-135.
    if (code == kUnframed) {
        {
            CCommandBatch b(device);
            regs_->WriteReg54(b, 0x00, kWrite);
        }
        {
            CCommandBatch b(device);
            regs_->WriteReg52(b, 0xFE, kAnd);
        }
        CCommandBatch b(device);
        for (std::uint8_t reg = 128; reg <= 135; ++reg)
            b.Add(reg, 0x00, kWrite);
        return;
    }
    CCommandBatch b(device); // the write of 54 goes before the OR of 52
    regs_->WriteReg52(b, 0x01, kOr);
    regs_->WriteReg54(b, kFraming54[code], kWrite);
}

void CE1Line::SetTestTimeslots(std::uint16_t txLow, std::uint16_t txHigh, std::uint16_t rxLow,
                               std::uint16_t rxHigh)
{
    HwConfigSection section;
    SetTimeslotMaskValues(txLow, txHigh, rxLow, rxHigh);
    if (IsPcm30Framing()) {
        // Bit 0 of each high mask is timeslot 16, dropped in the PCM30 framings, which set the
        // timeslot-16 CAS flag.
        txHigh_ = static_cast<std::uint16_t>(txHigh_ & ~1u);
        rxHigh_ = static_cast<std::uint16_t>(rxHigh_ & ~1u);
    } else {
        // Outside PCM30 the registers 8-11 flag is cleared, which re-applies the timeslot-16
        // settings at once.
        ts16_.SetRegs8To11Flag(0);
    }
    // The test path writes complemented selections and, when unframed, only zeroes 136-143.
    WriteTimeslots(true, true);
}

void CE1Line::SetPcmTimeslots(std::uint16_t txLow, std::uint16_t txHigh, std::uint16_t rxLow,
                              std::uint16_t rxHigh)
{
    HwConfigSection section;
    SetTimeslotMaskValues(txLow, txHigh, rxLow, rxHigh);
    if (IsPcm30Framing()) {
        txHigh_ = static_cast<std::uint16_t>(txHigh_ & ~1u);
        rxHigh_ = static_cast<std::uint16_t>(rxHigh_ & ~1u);
    }
    // The PCM path writes the selections as given, whether framed or not.
    WriteTimeslots(false, false);
}

// Registers 136-143 take the selection (complemented for a test, as they are
// for the PCM pages); 126/127 the idle byte of each unselected transmit
// timeslot; 128-131 one bit per idle transmit timeslot but timeslot 0 (and 16
// in the PCM30 framings).
void CE1Line::WriteTimeslots(bool complemented, bool unframedApart)
{
    const auto device = static_cast<std::uint8_t>(line_);
    // The atomics are read once, so every write below uses the same masks.
    const std::uint16_t txLow = txLow_, txHigh = txHigh_, rxLow = rxLow_, rxHigh = rxHigh_;
    auto sel = [complemented](std::uint8_t b) { return complemented ? complement(b) : b; };
    CCommandBatch outer(device);
    if (unframedApart && !IsFramed()) {
        for (std::uint8_t reg : {140, 141, 142, 143, 136, 137, 138, 139})
            outer.Add(reg, 0x00, kWrite);
        return;
    }
    regs_->WriteReg140(outer, sel(lowByte(txLow)), kWrite);
    regs_->WriteReg141(outer, sel(highByte(txLow)), kWrite);
    regs_->WriteReg142(outer, sel(lowByte(txHigh)), kWrite);
    regs_->WriteReg143(outer, sel(highByte(txHigh)), kWrite);
    regs_->WriteReg136(outer, sel(lowByte(rxLow)), kWrite);
    regs_->WriteReg137(outer, sel(highByte(rxLow)), kWrite);
    regs_->WriteReg138(outer, sel(lowByte(rxHigh)), kWrite);
    regs_->WriteReg139(outer, sel(highByte(rxHigh)), kWrite);
    // Each unselected transmit timeslot, 0 and 16 included, gets its own batch with its number in
    // 126 and then the idle byte in 127; selecting only timeslot 1 gives 31 such pairs.
    const std::uint32_t tx = static_cast<std::uint32_t>(txHigh) << 16 | txLow;
    for (int t = 0; t < 32; ++t) {
        if (tx & (1u << t))
            continue;
        CCommandBatch b(device);
        regs_->WriteReg126(b, static_cast<std::uint8_t>(t), kWrite);
        regs_->WriteReg127(b, idleWord_, kWrite);
    }
    {
        CCommandBatch b(device);
        // 128 covers timeslots 0-7: txLow 0x0002 gives 0xFD, and the AND below clears timeslot 0's
        // bit, leaving 0xFC.
        regs_->WriteReg128(b, complement(lowByte(txLow)), kWrite);
    }
    {
        CCommandBatch b(device);
        regs_->WriteReg128(b, 0xFE, kAnd);
    }
    // 129 and 131 go through the outer batch; 128 and 130 go through batches of their own.
    regs_->WriteReg129(outer, complement(highByte(txLow)), kWrite);
    {
        CCommandBatch b(device);
        regs_->WriteReg130(b, complement(lowByte(txHigh)), kWrite);
    }
    if (IsPcm30Framing()) {
        CCommandBatch b(device);
        // Bit 0 of 130 is timeslot 16.
        regs_->WriteReg130(b, 0xFE, kAnd);
    }
    regs_->WriteReg131(outer, complement(highByte(txHigh)), kWrite);
}

void CE1Line::SetTxIdleWord(std::uint8_t word)
{
    // This is the byte WriteTimeslots puts in register 127 for every idle transmit timeslot.
    idleWord_ = word;
    ReapplyTestTimeslots();
}

void CE1Line::SetTxIdleWordPcm(std::uint8_t word)
{
    idleWord_ = word;
    ReapplyPcmTimeslots();
}

void CE1Line::SetReg2Bit7(int flag)
{
    CCommandBatch b(static_cast<std::uint8_t>(line_));
    // The whole register is written: only bit 7 varies, and the rest is always 0x03.
    regs_->WriteReg2(b, flag ? 0x83 : 0x03, kWrite);
}

void CE1Line::SetReg120Bit0(int flag)
{
    CCommandBatch b(static_cast<std::uint8_t>(line_));
    if (flag)
        regs_->WriteReg120(b, 0x01, kOr);
    else
        regs_->WriteReg120(b, 0xFE, kAnd);
}

void CE1Line::ApplyDefaultFrameSettings()
{
    HwConfigSection section;
    // Mode 0 makes both objects reload their defaults before writing them.
    frameWords_.Apply(0);
    ts16_.Apply(0);
}

// --- Searches ---

int CE1Line::AutoDetectFraming()
{
    // Each candidate is kept when the alignments it needs are all present.
    struct Candidate {
        std::uint8_t framing;
        std::uint8_t needs; // register 48 bits that must be clear
    };
    // Ordered from most needed alignments to fewest, so the first candidate whose bits are all
    // clear is the fullest framing whose alignments hold; each try costs 2 s.
    constexpr Candidate kCandidates[] = {
        {kPcm30Crc, kBitFrameLoss | kBitCasMfLoss | kBitCrcMfLoss},
        {kPcm31Crc, kBitFrameLoss | kBitCrcMfLoss},
        {kPcm30, kBitFrameLoss | kBitCasMfLoss},
        {kPcm31, kBitFrameLoss},
    };
    for (const Candidate& c : kCandidates) {
        SetFraming(c.framing);
        sleepMs(kAutoDetectWait);
        bool ok = true;
        if (!(ReadOne(48, &ok) & c.needs))
            return 1;
    }
    // With no match the line is left unframed; the result is 1 either way.
    SetFraming(kUnframed);
    return 1;
}

int CE1Line::DetectActiveTimeslots()
{
    // Masks are saved and zeroed in storage only, so the framer keeps its selection during the
    // scan.
    const std::uint16_t saved[4] = {txLow_, txHigh_, rxLow_, rxHigh_};
    SetTimeslotMaskValues(0, 0, 0, 0);
    std::uint16_t rx[2] = {0, 0};
    bool found = false;
    // Timeslot 0 is never probed, and timeslot 16 is skipped in the PCM30 framings.
    for (int t = 1; t <= 31; ++t) {
        if (t == 16 && IsPcm30Framing())
            continue;
        {
            CCommandBatch b(static_cast<std::uint8_t>(line_));
            // Register 118 picks the timeslot whose byte register 119 then shows.
            regs_->WriteReg118(b, static_cast<std::uint8_t>(t), kWrite);
        }
        std::uint8_t v[3] = {};
        bool ok = true;
        for (std::uint8_t& value : v) {
            sleepMs(kTimeslotSampleWait);
            value = ReadOne(119, &ok);
        }
        // Three samples that are not all equal mark the timeslot active: timeslot 17 sets bit 1 of
        // rx[1].
        if (v[0] != v[1] || v[1] != v[2]) {
            rx[t / 16] = static_cast<std::uint16_t>(rx[t / 16] | 1u << (t % 16));
            found = true;
        }
    }
    if (!found) {
        // With no activity, the saved masks go back into storage, nothing is written and the
        // result is 0.
        SetTimeslotMaskValues(saved[0], saved[1], saved[2], saved[3]);
        return 0;
    }
    // The active timeslots become both the transmit and the receive selection, on the test path.
    SetTestTimeslots(rx[0], rx[1], rx[0], rx[1]);
    return 1;
}

void CE1Line::EnsureTimeslotSelected(std::uint8_t* txCount, std::uint8_t* rxCount)
{
    // Bit counts of the stored masks, 0 to 32 for each side.
    auto tx = static_cast<std::uint8_t>(std::popcount(txLow_.load()) + std::popcount(txHigh_.load()));
    auto rx = static_cast<std::uint8_t>(std::popcount(rxLow_.load()) + std::popcount(rxHigh_.load()));
    bool changed = false;
    // An empty side gets timeslot 1 (bit 1 of its low mask) and is reported with a count of 1.
    if (tx == 0) {
        txLow_ = static_cast<std::uint16_t>(txLow_ | 0x0002);
        tx = 1;
        changed = true;
    }
    if (rx == 0) {
        rxLow_ = static_cast<std::uint16_t>(rxLow_ | 0x0002);
        rx = 1;
        changed = true;
    }
    // The framer is rewritten only when a side was empty.
    if (changed)
        SetTestTimeslots(txLow_, txHigh_, rxLow_, rxHigh_);
    // Either count pointer may be null.
    if (txCount)
        *txCount = tx;
    if (rxCount)
        *rxCount = rx;
}
