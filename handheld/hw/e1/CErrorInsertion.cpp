/*
 * Drives the error and alarm insertion of the transmitter. CErrorInsertion keeps a type, a mode
 * and a rate. Each setter stores its value, rewrites the pattern bank's register 7 for bit errors,
 * and passes the value to the DSP data block and its insert command, which runs only in rate mode.
 * InsertSingle issues one error when the mode is single. CAlarmInsertion first puts back line A's
 * frame words, its timeslot 16 settings and the register bits its cases clear, then writes the
 * framer registers of the chosen alarm, each group of writes collected in a command batch.
 */
#include "CErrorInsertion.h"

#include "CBoardControl.h"
#include "CDspData.h"
#include "CE1Line.h"
#include "CGpioRegs.h"
#include "CRegisterMaps.h"
#include "clock.h"
#include "hw_instances.h"

#include <chrono>

namespace {

// Pattern bank register 7: bits 0-2 the exponent n of 10^-n (0: none), bit 3
// one error.
constexpr std::uint8_t kKeepAboveRate = 0xF8;
// These are AND masks. 0xF8 clears the rate field, and 0xF0 also clears the single-error bit; bits
// 4-7 keep their values either way.
constexpr std::uint8_t kKeepAboveInsertion = 0xF0;
constexpr std::uint8_t kRateField = 0x07;
constexpr std::uint8_t kSingleBit = 0x08;
// Index 3 gives (3 + 2) & 0x07 = 5, so 10^-5. Indexes 0-5 span 10^-2 to 10^-7 within the three-bit
// field.
constexpr std::uint8_t kFirstExponent = 2; // rate index 0 = 1E-2

// Line A's framer register 29 bit 3: the FAS error the DSP makes next.
constexpr std::uint8_t kSingleFasBit = 0x08;

// CAlarmInsertion types.
enum Alarm : std::uint32_t {
    kAlarmOff = 0,
    kLossOfSignal = 1,
    kAis = 2,
    kLossOfFrame = 3,
    kCrcMfLoss = 4,
    kCasMfLoss = 5,
    kRemoteAlarm = 6,
    kMfRemoteAlarm = 7
};
constexpr auto kCrcMfLossPause = std::chrono::milliseconds(100);

} // namespace

CErrorInsertion& CErrorInsertion::GetInstance()
{
    return HwInstance<CErrorInsertion>::get(
        [] { return std::unique_ptr<CErrorInsertion>(new CErrorInsertion); });
}

CErrorInsertion::CErrorInsertion()
    : pattern_(&CPatternRegs::GetInstance()), framer_(&CE1FramerRegs::GetInstance())
{
}

// For any type other than bit errors, the rate field and the single bit are both cleared. In rate
// mode the field is cleared and then ORed with the exponent. In off mode both are cleared. In
// single mode only the field is cleared, leaving bit 3 to PulseBitError.
void CErrorInsertion::UpdateReg7()
{
    CCommandBatch batch(kPatternBank);
    if (type_ != kBit) {
        pattern_->WriteReg7(batch, kKeepAboveInsertion, kWriteModeAnd);
        return;
    }
    switch (mode_) {
    case kRate:
        pattern_->WriteReg7(batch, kKeepAboveRate, kWriteModeAnd);
        // Kept inside the rate field: a rate index out of the list must not set the single-error bit.
        pattern_->WriteReg7(batch, static_cast<std::uint8_t>((rate_ + kFirstExponent) & kRateField),
                            kWriteModeOr);
        break;
    case kOff:
        pattern_->WriteReg7(batch, kKeepAboveInsertion, kWriteModeAnd);
        break;
    case kSingle:
        pattern_->WriteReg7(batch, kKeepAboveRate, kWriteModeAnd);
        break;
    default:
        break;
    }
}

// The board bits are set per kind, and neither bit errors nor none touch them. The DSP's insert
// command is then stopped before the new type reaches the DSP, and it is restarted only in rate
// mode, so a type change in single or off mode leaves it stopped.
void CErrorInsertion::SetType(std::uint8_t type)
{
    type_ = type;
    CBoardControl& board = CBoardControl::GetInstance();
    switch (type) {
    case kFas:
    case kCrc4:
    case kEbit:
        board.Set906Bit0(0);
        break;
    case kCode:
        board.Set906Bit0(1);
        board.SetB03Bit3(0);
        break;
    default:
        break;
    }
    UpdateReg7();
    CDspErrorInsertCmd& insert = CDspErrorInsertCmd::GetInstance();
    insert.Stop();
    CDspData::GetInstance().SetErrorType(type);
    if (mode_ == kRate)
        insert.Start();
}

// Register 7 changes only for bit errors. Entering rate mode, the DSP learns the mode before the
// command starts; leaving it, the command is stopped before the mode changes.
void CErrorInsertion::SetMode(std::uint8_t mode)
{
    mode_ = mode;
    if (type_ == kBit)
        UpdateReg7();
    CDspErrorInsertCmd& insert = CDspErrorInsertCmd::GetInstance();
    if (mode == kRate) {
        CDspData::GetInstance().SetErrorMode(mode);
        insert.Start();
    } else {
        insert.Stop();
        CDspData::GetInstance().SetErrorMode(mode);
    }
}

// The DSP rate is always stored. Register 7 is rewritten only while bit errors run at a rate;
// otherwise UpdateReg7 picks up the stored index once the type and mode make it apply.
void CErrorInsertion::SetRate(std::uint8_t index)
{
    rate_ = index;
    if (type_ == kBit && mode_ == kRate) {
        CCommandBatch batch(kPatternBank);
        pattern_->WriteReg7(batch, kKeepAboveRate, kWriteModeAnd);
        pattern_->WriteReg7(batch, static_cast<std::uint8_t>((index + kFirstExponent) & kRateField),
                            kWriteModeOr);
    }
    CDspData::GetInstance().SetErrorRate(index);
}

void CErrorInsertion::Reset(std::uint8_t type)
{
    // Off comes first, so that SetType finds the mode is not rate and leaves the DSP insert
    // command stopped.
    SetMode(kOff);
    SetRate(0);
    SetType(type);
}

void CErrorInsertion::InsertSingle()
{
    if (mode_ != kSingle)
        return;
    switch (type_) {
    case kBit:
        PulseBitError();
        break;
    case kFas: {
        {
            // The FAS bit goes into line A's framer in its own batch, which the inner scope ends
            // before the DSP's single-error command is issued.
            CCommandBatch batch(kFramerLineA);
            framer_->WriteReg29(batch, kSingleFasBit, kWriteModeOr);
        }
        CDspSingleErrorCmd::GetInstance().Insert();
        break;
    }
    case kCode:
    case kCrc4:
    case kEbit:
        CDspSingleErrorCmd::GetInstance().Insert();
        break;
    default:
        break;
    }
}

void CErrorInsertion::PulseBitError()
{
    {
        // The set and the clear of bit 3 are built in two batches, the first ending with its
        // scope, so the bit is set and then cleared: one pulse.
        CCommandBatch batch(kPatternBank);
        pattern_->WriteReg7(batch, kSingleBit, kWriteModeOr);
    }
    CCommandBatch batch(kPatternBank);
    pattern_->WriteReg7(batch, static_cast<std::uint8_t>(~kSingleBit), kWriteModeAnd);
}

CAlarmInsertion& CAlarmInsertion::GetInstance()
{
    return HwInstance<CAlarmInsertion>::get(
        [] { return std::unique_ptr<CAlarmInsertion>(new CAlarmInsertion); });
}

CAlarmInsertion::CAlarmInsertion() : framer_(&CE1FramerRegs::GetInstance()), line_(&CE1Line::GetLineA()) {}

void CAlarmInsertion::SetAlarmType(std::uint32_t type)
{
    type_ = type;
    // Line A's overhead as its settings have it, so that nothing of the
    // previous type stays on the line.
    CE1FrameWords& words = line_->GetFrameWords();
    words.Apply(words.GetMode());
    CE1Ts16Settings& ts16 = line_->GetTs16Settings();
    ts16.Apply(ts16.GetMode());
    {
        // Bit 0 of register 120 and bit 4 of register 121 are set back here, because loss of
        // signal clears the first, and AIS and CRC-4 multiframe loss clear the second.
        CCommandBatch batch(kFramerLineA);
        framer_->WriteReg120(batch, 0x01, kWriteModeOr);
        framer_->WriteReg121(batch, 0x10, kWriteModeOr);
    }
    CCommandBatch batch(kFramerLineA);
    switch (type) {
    case kAlarmOff:
        break;
    case kLossOfSignal:
        framer_->WriteReg120(batch, 0xFE, kWriteModeAnd);
        break;
    case kAis:
        // Every alarm type except off and loss of signal begins by clearing bits 0-1 of register
        // 54.
        framer_->WriteReg54(batch, 0xFC, kWriteModeAnd);
        framer_->WriteReg121(batch, 0xEF, kWriteModeAnd);
        break;
    case kLossOfFrame: {
        framer_->WriteReg54(batch, 0xFC, kWriteModeAnd);
        std::uint8_t fas = 0;
        {
            // The current register 208 is read and written back with bit 0 inverted.
            CRegReadRequest read(kFramerLineA);
            framer_->ReadReg208(read, &fas);
        }
        framer_->WriteReg208(batch, static_cast<std::uint8_t>(fas ^ 0x01), kWriteModeWrite);
        break;
    }
    case kCrcMfLoss: {
        {
            CCommandBatch first(kFramerLineA);
            framer_->WriteReg54(first, 0xFC, kWriteModeAnd);
            framer_->WriteReg121(first, 0xEF, kWriteModeAnd);
        }
        // Register 121 bit 4 stays clear for this 100 ms pause, then is set again in the main
        // batch together with the write of register 211.
        qv::clock().sleepFor(kCrcMfLossPause);
        framer_->WriteReg121(batch, 0x10, kWriteModeOr);
        framer_->WriteReg211(batch, 0x0F, kWriteModeWrite);
        break;
    }
    case kCasMfLoss:
        framer_->WriteReg54(batch, 0xFC, kWriteModeAnd);
        framer_->WriteReg80(batch, 0x1B, kWriteModeWrite);
        break;
    case kRemoteAlarm:
        framer_->WriteReg54(batch, 0xFC, kWriteModeAnd);
        if (words.GetCrc4Flag()) {
            // The A bits of the CRC-4 multiframe come from register 212.
            framer_->WriteReg212(batch, 0xFF, kWriteModeWrite);
            framer_->WriteReg218(batch, 0xFF, kWriteModeWrite);
        } else {
            framer_->WriteReg209(batch, 0x20, kWriteModeOr);
        }
        break;
    case kMfRemoteAlarm:
        framer_->WriteReg54(batch, 0xFC, kWriteModeAnd);
        framer_->WriteReg80(batch, 0x04, kWriteModeOr);
        break;
    default:
        break;
    }
}
