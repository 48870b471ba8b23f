/*
 * Runs the E1 terminal test on line A. The constructor binds the line, the pattern unit, the error
 * insertion, the transmit clock and eight analyses, all taken from their GetInstance accessors.
 * SetupHardware and LoadCurrentConfig prepare the board and then apply the current preset.
 * UpdateStatus copies the hardware's alarms and counters into the line-status record on each
 * monitor pass, and OnStart picks the logged event kinds by framing. Settings pass straight
 * through to the hardware objects. Presets go through the kSettings descriptor and the config_set
 * helpers, and changes to framing or timeslots pause the monitor while the registers are
 * rewritten.
 */
#include "CTerminalFunction.h"

#include "CAlarmStat.h"
#include "CBaseAnalysis.h"
#include "CBertUnit.h"
#include "CBoardControl.h"
#include "CDspData.h"
#include "CDspHostPort.h"
#include "CE1Line.h"
#include "CErrorInsertion.h"
#include "CErrorRateStat.h"
#include "CEventLogAnalysis.h"
#include "CFpgaLoader.h"
#include "CFrameAnalysis.h"
#include "CG821Analysis.h"
#include "CG826Analysis.h"
#include "CLineStatus.h"
#include "CM2100Analysis.h"
#include "CSignalAnalysis.h"
#include "CTxClock.h"
#include "DbAccess.h"
#include "SettingsRows.h"
#include "config_set_ops.h"
#include "event_kinds.h"

#include "clock.h"

#include <chrono>
#include <vector>

namespace {

// One descriptor bundles the table name, the CDbAccess select, insert, delete and exists calls,
// and the row comparison, so every config_set call below works on the same table in the same way.
constexpr SettingsTable<TerminalSetParamRow> kSettings{"TerminalSetParam",
                                                       &CDbAccess::SelectTerminalSetParam,
                                                       &CDbAccess::InsertTerminalSetParam,
                                                       &CDbAccess::DeleteTerminalSetParam,
                                                       &CDbAccess::ExistsTerminalSetParam,
                                                       &CompareTerminalParam};

// Fixed index passed to the FPGA loader in SetupHardware; kDspProgram and kDspFunction are
// likewise passed as they stand.
constexpr int kFpgaImage = 0;
constexpr int kDspProgram = 0;
constexpr std::uint16_t kDspFunction = 0;

// The automatic set-up's settling times.
constexpr auto kBeforeFraming = std::chrono::milliseconds(200);
// Waited once after the framing is applied and once more after the timeslot detection, so a full
// AutoConfigure blocks for 200 + 1500 + 1500 = 3200 ms before the pattern search.
constexpr auto kAfterStep = std::chrono::milliseconds(1500);

// Patterns 0-3 of the E1 list are the pseudo-random ones a clock slip breaks.
constexpr std::uint8_t kFirstFixedSlipPattern = 4;

// Error insertion a framing cannot carry: anything but bit errors without
// framing, CRC-4 and E-bit errors without CRC-4 (PCM30, PCM31).
bool errorsDoNotFit(std::uint8_t framing, std::uint8_t errorType)
{
    // Unframed accepts only kBit. For example, kFas under kUnframed returns true and the insertion
    // gets reset.
    if (framing == CE1Line::kUnframed)
        return errorType != CErrorInsertion::kBit;
    // For example, moving from PCM31 CRC to PCM31 with kCrc4 selected returns true.
    if (framing == CE1Line::kPcm30 || framing == CE1Line::kPcm31)
        return errorType == CErrorInsertion::kCrc4 || errorType == CErrorInsertion::kEbit;
    // Every other framing, including the CRC-4 framings, accepts all error types.
    return false;
}

} // namespace

// The engine keeps the accessors' pointers for its whole life, and the defaulted destructor frees
// none of them. The status reader handed to CTestFunction is line A's record.
CTerminalFunction::CTerminalFunction()
    : CTestFunction(&CLineStatus::GetLineA()), bert_(&CBertUnit::GetInstance()), line_(&CE1Line::GetLineA()),
      errors_(&CErrorInsertion::GetInstance()), txClock_(&CTxClock::GetInstance()),
      base_(&CBaseAnalysis::GetInstance1()), g821_(&CG821Analysis::GetInstance()),
      g826_(&CG826Analysis::GetInstance()), m2100_(&CM2100Analysis::GetInstance1()),
      alarms_(&CAlarmStat::GetMainInstance()), signal_(&CSignalAnalysis::GetInstance1()),
      events_(&CEventLogAnalysis::GetInstance1()), frames_(&CFrameAnalysis::GetInstance1())
{
    // kFunctionType (0) is the number the manager uses to find this engine.
    SetFunctionType(kFunctionType);
    // Each analysis is registered once, in this fixed order, and the getters in the header return
    // these same pointers.
    AddAnalysis(base_);
    AddAnalysis(g821_);
    AddAnalysis(g826_);
    AddAnalysis(m2100_);
    AddAnalysis(alarms_);
    AddAnalysis(signal_);
    AddAnalysis(events_);
    AddAnalysis(frames_);
}

// --- Activation ---

void CTerminalFunction::SetupHardware()
{
    // A newly configured FPGA needs the DSP program again.
    const int force = CFpgaLoader::GetInstance().Load(kFpgaImage);
    // Load must run first because its return value tells LoadProgram whether to force a reload.
    CDspHostPort::GetInstance().LoadProgram(kDspProgram, force);
    CBoardControl& board = CBoardControl::GetInstance();
    // Fixed routing values, written on each activation after the programs are loaded.
    board.Set900LowNibble(0);
    board.Set903Bits(0xE5);
    board.SetGpioG7(0);
    board.Set906Bit1(1);
    board.Set500Bits4And5(0, 1);
    board.Set800Low3Bits(0);
    // Frequency offsets are measured against this nominal rate (2048000 in the tests).
    signal_->SetNominalFrequency(CSignalAnalysis::kE1Frequency);
}

void CTerminalFunction::LoadCurrentConfig()
{
    // The defaults come first so that the preset applied last decides every stored setting.
    frames_->SetSpeakerOn(0);
    line_->ApplyDefaultFrameSettings();
    line_->SetReg2Bit7(0);
    CBlockErrorStat::GetInstance().SetCtl901Bit7(0);
    CDspData::GetInstance().SetFunction(kDspFunction);
    ApplyConfig(GetCurrentConfigName());
}

// --- Status ---

void CTerminalFunction::UpdateStatus()
{
    // The record is cleared first. Any field not set on this pass, such as the clock slip on a
    // framed line, therefore reads zero instead of the previous pass's value.
    CLineStatus& s = *GetStatusReader();
    s.Clear();
    // Also moves the transmitter off a missing external clock and back.
    s.SetClockLoss(static_cast<std::uint32_t>(txClock_->IsClockLoss()));
    // Both refreshes are placed ahead of every getter that follows.
    bert_->Refresh();
    line_->ReadStatus();
    s.SetSignalLoss(static_cast<std::uint32_t>(line_->IsSignalLoss()));
    s.SetAis(static_cast<std::uint32_t>(line_->IsAis()));
    s.SetRemoteAlarm(static_cast<std::uint32_t>(line_->IsRemoteAlarm()));
    s.SetRemoteMfAlarm(static_cast<std::uint32_t>(line_->IsRemoteMfAlarm()));
    s.SetCasMfLoss(static_cast<std::uint32_t>(line_->IsCasMfLoss()));
    s.SetCrcMfLoss(static_cast<std::uint32_t>(line_->IsCrcMfLoss()));
    s.SetFrameLoss(static_cast<std::uint32_t>(line_->IsFrameLoss()));
    // Bit errors are read once so the summary flag and the stored count come from the same value.
    const std::uint32_t bitErrors = bert_->GetBitErrors();
    // The flag is 1 if either source shows errors. For example, 0 bit errors with some FAS errors
    // still gives 1.
    s.SetErrors(line_->HasCounterErrors() || bitErrors != 0 ? 1 : 0);
    s.SetRxState(static_cast<std::uint8_t>(line_->GetRxState()));
    s.SetCodeErrors(line_->GetCodeErrors());
    s.SetFasErrors(line_->GetFasErrors());
    s.SetCrc4Errors(line_->GetCrc4Errors());
    s.SetEbitErrors(line_->GetEbitErrors());
    s.SetBitErrors(bitErrors);
    // Sync loss, all-ones loss and all-zeros loss are folded into one pattern-loss flag.
    s.SetPatternLoss(bert_->IsSyncLoss() || bert_->IsAllOnesLoss() || bert_->IsAllZerosLoss() ? 1 : 0);
    // Slips break an unframed pattern only; the DSP counts them.
    if (line_->GetFraming() == CE1Line::kUnframed)
        s.SetClockSlip(CDspData::GetInstance().GetClockSlips());
    // Masking runs last, once every field of this pass has been written.
    s.ApplyAlarmMasking();
}

void CTerminalFunction::OnStart()
{
    CEventLog& log = events_->GetLog();
    // All flags are cleared first so kinds from a previous framing do not carry over. The five set
    // just below are on for every framing.
    log.ClearKindFlags();
    for (int kind : {EventKind::kSignalLoss, EventKind::kPatternLoss, EventKind::kCodeErrors,
                     EventKind::kBitErrors, EventKind::kAis})
        log.SetKindFlag(kind, 1);
    // This list stays empty unless a case fills it, so an unknown framing gets only the five
    // common kinds.
    std::vector<int> kinds;
    switch (line_->GetFraming()) {
    case CE1Line::kUnframed:
        // Clock slip is logged only for patterns 0-3. For example, pattern 3 adds it and pattern 5
        // does not.
        if (bert_->GetPattern() < kFirstFixedSlipPattern)
            kinds = {EventKind::kClockSlip};
        break;
    case CE1Line::kPcm30:
        kinds = {EventKind::kFasErrors, EventKind::kRemoteAlarm, EventKind::kFrameLoss,
                 EventKind::kRemoteMfAlarm, EventKind::kCasMfLoss};
        break;
    case CE1Line::kPcm30Crc:
        kinds = {EventKind::kFasErrors,     EventKind::kRemoteAlarm, EventKind::kFrameLoss,
                 EventKind::kRemoteMfAlarm, EventKind::kCasMfLoss,   EventKind::kCrcMfLoss,
                 EventKind::kCrc4Errors,    EventKind::kEbitErrors};
        break;
    case CE1Line::kPcm31Crc:
        kinds = {EventKind::kFasErrors, EventKind::kRemoteAlarm, EventKind::kFrameLoss,
                 EventKind::kCrcMfLoss, EventKind::kCrc4Errors,  EventKind::kEbitErrors};
        break;
    case CE1Line::kPcm31:
        kinds = {EventKind::kFasErrors, EventKind::kRemoteAlarm, EventKind::kFrameLoss};
        break;
    default:
        break;
    }
    for (int kind : kinds)
        log.SetKindFlag(kind, 1);
}

// --- Settings table ---

TerminalSetParamRow CTerminalFunction::MakeRow() const
{
    // The row is built from the getters, which read the hardware objects' copies. SaveConfig and
    // IsConfigChanged use this row as the present state.
    TerminalSetParamRow row;
    row.LineInterface1 = GetLineInterface1();
    row.HDB3AIM = GetHDB3AIM();
    row.FrameType = GetFrameType();
    // GetTimeslotMasks fills four words, and they map to Slots0 to Slots3 in the same order.
    std::uint16_t masks[4];
    GetSlots(masks);
    row.Slots0 = masks[0];
    row.Slots1 = masks[1];
    row.Slots2 = masks[2];
    row.Slots3 = masks[3];
    row.TxIdleWord = GetTxIdleWord();
    row.Pattern = GetPattern();
    row.Polarity = GetPolarity();
    row.Pattern16bit = GetPattern16bit();
    row.TxClkType = GetTxClkType();
    row.TxClkDif = GetTxClkDif();
    row.TxExternClk = GetTxExternClk();
    row.ErrorType = GetErrorType();
    row.ErrorMode = GetErrorMode();
    row.ErrorRatio = GetErrorRatio();
    return row;
}

int CTerminalFunction::ConfigExists(const QString& name)
{
    return config_set::Exists(kSettings, name);
}

int CTerminalFunction::SaveConfig(const QString& name, int isSet)
{
    // An isSet of 1 stores a preset; 0 stores the settings kept with a saved result.
    return config_set::Save(kSettings, MakeRow(), name, isSet);
}

void CTerminalFunction::ApplyConfig(const QString& name)
{
    // Each row found for the name is applied through ApplyRow.
    ApplyPresetRow(
        kSettings, name, [&](const TerminalSetParamRow& row) { ApplyRow(row); }, true);
}

// The clock type goes before its offset, so that type 1 may clear the offset
// before the stored one is applied again; the framing goes last, as it
// applies the timeslot masks again for itself.
void CTerminalFunction::ApplyRow(const TerminalSetParamRow& row)
{
    SetLineInterface1(row.LineInterface1);
    SetHDB3AIM(row.HDB3AIM);
    // The pattern index and its user word are set together in one call.
    SetPattern(row.Pattern, row.Pattern16bit);
    SetPolarity(row.Polarity);
    SetTxIdleWord(row.TxIdleWord);
    SetTxClkType(row.TxClkType);
    SetTxClkDif(row.TxClkDif);
    SetTxExternClk(row.TxExternClk);
    // The error type is set before the framing, so ApplyFrameType at the end can still reset an
    // insertion the new framing cannot carry.
    SetErrorType(row.ErrorType);
    SetErrorMode(row.ErrorMode);
    SetErrorRatio(row.ErrorRatio);
    line_->SetTestTimeslots(row.Slots0, row.Slots1, row.Slots2, row.Slots3);
    // Written under the old framing, a PCM30 framing dropped timeslot 16:
    // the preset's own masks go to the new framing.
    line_->SetTimeslotMaskValues(row.Slots0, row.Slots1, row.Slots2, row.Slots3);
    // ApplyFrameType is called directly, not SetFrameType, so no monitor stop or start happens
    // here.
    ApplyFrameType(row.FrameType);
}

void CTerminalFunction::ListConfigNames(QStringList& names)
{
    config_set::ListNames(kSettings, names);
}

int CTerminalFunction::IsConfigChanged(const QString& name)
{
    // The current row is passed as a callable, so it is built only when the helper needs it.
    return config_set::IsChanged(kSettings, name, [&] { return MakeRow(); });
}

int CTerminalFunction::OverwriteConfig(const QString& name, int isSet)
{
    // The new row is written through SaveConfig, passed as a callback with the same name and
    // isSet.
    return config_set::Overwrite(kSettings, name, isSet, [&] { return SaveConfig(name, isSet); });
}

int CTerminalFunction::DeleteConfig(const QString& name)
{
    return config_set::Delete(kSettings, name);
}

void CTerminalFunction::LoadResultSettings(const QString& name)
{
    TerminalSetParamRow row;
    // If no stored record exists, the method returns before anything changes.
    if (!config_set::ReadStoredResult(kSettings, row, name))
        return;
    // Only the *Value setters are used. They update the kept copies read by the getters and write
    // no register, so their order does not matter here.
    line_->SetTerminationValue(row.LineInterface1);
    line_->SetLineCodeValue(row.HDB3AIM);
    line_->SetFramingValue(row.FrameType);
    bert_->SetPatternValues(row.Pattern, row.Pattern16bit);
    bert_->SetInvertValue(row.Polarity);
    line_->SetTimeslotMaskValues(row.Slots0, row.Slots1, row.Slots2, row.Slots3);
    line_->SetTxIdleWordValue(row.TxIdleWord);
    txClock_->SetClockTypeValue(row.TxClkType);
    txClock_->SetClockOffsetValue(row.TxClkDif);
    txClock_->SetExternClockValue(row.TxExternClk);
    errors_->SetTypeValue(row.ErrorType);
    errors_->SetModeValue(row.ErrorMode);
    errors_->SetRateValue(row.ErrorRatio);
}

// --- Setters ---

void CTerminalFunction::SetLineInterface1(std::uint8_t code)
{
    // The termination is applied with the kUseTest selector.
    line_->SetTermination(code, CE1Line::kUseTest);
}

void CTerminalFunction::SetHDB3AIM(std::uint8_t code)
{
    line_->SetLineCode(code);
}

void CTerminalFunction::SetFrameType(std::uint8_t code)
{
    // The monitor is paused so that no status pass reads the line while its framing registers are
    // being rewritten.
    StopMonitor();
    ApplyFrameType(code);
    StartMonitor();
}

void CTerminalFunction::ApplyFrameType(std::uint8_t code)
{
    // The check uses the error type still in force and the new framing. For example, with kFas
    // selected, going from PCM30 CRC to Unframed resets to kBit, mode off, ratio 0.
    if (errorsDoNotFit(code, errors_->GetType()))
        errors_->Reset(CErrorInsertion::kBit);
    // The framing is set before the timeslots are reapplied and before the analyses are told, so
    // each step sees the new framing.
    line_->SetFraming(code);
    // Timeslot 16 is free or not by the framing.
    line_->ReapplyTestTimeslots();
    g826_->SetFrameType(code);
    m2100_->SetFrameType(code);
    frames_->SetFrameType(code);
    base_->SetFrameType(code);
}

void CTerminalFunction::SetPolarity(std::uint8_t flag)
{
    bert_->SetInvert(flag);
}

void CTerminalFunction::SetPattern(std::uint8_t index, std::uint32_t userWord)
{
    bert_->SetE1Pattern(index, userWord);
}

void CTerminalFunction::SetSlots(const std::uint16_t masks[4])
{
    StopMonitor();
    // masks must hold four words: transmit low, transmit high, receive low, receive high.
    line_->SetTestTimeslots(masks[0], masks[1], masks[2], masks[3]);
    StartMonitor();
}

void CTerminalFunction::SetTxIdleWord(std::uint8_t code)
{
    line_->SetTxIdleWord(code);
}

void CTerminalFunction::SetTxClkType(std::uint8_t code)
{
    txClock_->SetClockType(code);
}

void CTerminalFunction::SetTxClkDif(std::int16_t ppm)
{
    txClock_->SetClockOffset(ppm);
}

void CTerminalFunction::SetTxExternClk(std::uint8_t code)
{
    txClock_->SetExternClock(code);
}

void CTerminalFunction::SetErrorType(std::uint8_t code)
{
    errors_->SetType(code);
}

void CTerminalFunction::SetErrorMode(std::uint8_t code)
{
    errors_->SetMode(code);
}

void CTerminalFunction::SetErrorRatio(std::uint8_t index)
{
    errors_->SetRate(index);
}

void CTerminalFunction::InsertSingleError()
{
    errors_->InsertSingle();
}

void CTerminalFunction::SetEventPeriod(std::uint8_t code)
{
    // The period is set through a static call, not through events_.
    CEventLog::SetPeriodMode(code);
}

// --- Getters ---

std::uint8_t CTerminalFunction::GetLineInterface1() const
{
    return line_->GetTermination();
}

std::uint8_t CTerminalFunction::GetHDB3AIM() const
{
    return line_->GetLineCode();
}

std::uint8_t CTerminalFunction::GetFrameType() const
{
    return line_->GetFraming();
}

std::uint8_t CTerminalFunction::GetPolarity() const
{
    return bert_->GetInvert();
}

std::uint32_t CTerminalFunction::GetPattern16bit() const
{
    return bert_->GetUserWord();
}

std::uint8_t CTerminalFunction::GetPattern() const
{
    return bert_->GetPattern();
}

void CTerminalFunction::GetSlots(std::uint16_t masks[4]) const
{
    line_->GetTimeslotMasks(masks);
}

std::uint8_t CTerminalFunction::GetTxIdleWord() const
{
    return line_->GetTxIdleWord();
}

std::uint8_t CTerminalFunction::GetTxClkType() const
{
    return txClock_->GetClockType();
}

std::int16_t CTerminalFunction::GetTxClkDif() const
{
    return txClock_->GetClockOffset();
}

std::uint8_t CTerminalFunction::GetTxExternClk() const
{
    return txClock_->GetExternClock();
}

std::uint8_t CTerminalFunction::GetErrorType() const
{
    return errors_->GetType();
}

std::uint8_t CTerminalFunction::GetErrorMode() const
{
    return errors_->GetMode();
}

std::uint8_t CTerminalFunction::GetErrorRatio() const
{
    return errors_->GetRate();
}

std::uint8_t CTerminalFunction::GetEventPeriod() const
{
    return CEventLog::GetPeriodMode();
}

// --- Slot counts and automatic set-up ---

void CTerminalFunction::GetSlotCounts(std::uint8_t* txCount, std::uint8_t* rxCount)
{
    // Each count is written through its pointer, so both pointers must be valid.
    line_->EnsureTimeslotSelected(txCount, rxCount);
}

int CTerminalFunction::AutoConfigure()
{
    // With the signal lost, the method returns 0 before pausing the monitor or sleeping. No
    // register changes and no time passes.
    if (GetStatusReader()->GetSignalLoss())
        return 0;
    StopMonitor();
    // The wait comes after the monitor stops and before the framing is searched for.
    qv::clock().sleepFor(kBeforeFraming);
    int found = 0;
    // If no framing is found, found stays 0 and the settings are left as they were.
    if (line_->AutoDetectFraming()) {
        // The framing found reaches the analyses and the error insertion check.
        ApplyFrameType(line_->GetFraming());
        qv::clock().sleepFor(kAfterStep);
        // An unframed line has no timeslots to detect, so it goes straight to the pattern search.
        // A framed line needs active timeslots to be found first.
        if (line_->GetFraming() == CE1Line::kUnframed || line_->DetectActiveTimeslots()) {
            qv::clock().sleepFor(kAfterStep);
            found = bert_->AutoDetectE1Pattern();
        }
    }
    // The monitor restarts on every path that stopped it.
    StartMonitor();
    return found;
}

int CTerminalFunction::AutoConfigure(AutoConfigKind kind)
{
    // Any kind other than Terminal returns 0 without touching the hardware.
    return kind == AutoConfigKind::Terminal ? AutoConfigure() : 0;
}
