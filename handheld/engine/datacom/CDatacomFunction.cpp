/*
 * Drives the datacom bit-error test. The constructor binds the program-wide port, control-line,
 * pattern, error-insertion, board and analysis singletons and registers five analyses, and
 * SetupHardware loads the FPGA image and DSP program and sets the board for the datacom port.
 * Setters forward each setting to the object that keeps it; SetSyncAsyncMode, SetTxRate,
 * SetSyncTxRate and AutoConfigure end in UpdateNominalRate to keep the received-clock reference in
 * step. The only state held here is pattern_, which chooses between the pattern unit and the
 * character checker in UpdateStatus, GetPolarity and InsertSingleError. Presets and stored results
 * pass through kDatacomSettings, with MakeRow and ApplyRow converting between settings and rows.
 */
#include "CDatacomFunction.h"

#include "CAlarmStat.h"
#include "CBaseAnalysis.h"
#include "CBertUnit.h"
#include "CBoardControl.h"
#include "CClockSynth.h"
#include "CDatacomLines.h"
#include "CDatacomPort.h"
#include "CDspData.h"
#include "CDspHostPort.h"
#include "CDspMailbox.h"
#include "CE1Line.h"
#include "CErrorInsertion.h"
#include "CEventLogAnalysis.h"
#include "CFpgaLoader.h"
#include "CG821Analysis.h"
#include "CGpioRegs.h"
#include "CLineStatus.h"
#include "CPatternChecker.h"
#include "CRegisterMaps.h"
#include "CSignalAnalysis.h"
#include "SettingsRows.h"
#include "clock.h"
#include "config_set_ops.h"
#include "e1_board_values.h"

#include <chrono>

namespace {

// Set-up: FPGA image and DSP program 0, the E1 synthesizer on its nominal clock.
constexpr int kDatacomFpgaImage = 0;
constexpr int kDatacomDspProgram = 0;
// The received clock is judged against the configured rate; against 64 kHz
// while the settings name none.
constexpr std::uint32_t kNoRateClockHz = 64000;

// 0x900 low nibble: the signal routing of the datacom port.
constexpr std::uint8_t kRoutingAsync = 2, kRoutingSync = 3;

// Event kinds of the event log.
constexpr int kEventSignalLoss = 1, kEventClockLoss = 2, kEventPatternLoss = 4, kEventClockSlip = 5,
              kEventBitErrors = 16;

// Rate search: the monitor rests, then the counter is switched to the
// receive clock and allowed to count.
constexpr auto kMonitorRest = std::chrono::milliseconds(200);
constexpr auto kCounterSettle = std::chrono::milliseconds(100);
constexpr int kCounterReceiveClock = 0;

// A single error at 150 bit/s or slower with a bit pattern: the pattern
// unit's one-error bit (register 7 bit 3) held long enough for a bit to pass.
constexpr std::uint8_t kSingleErrorBit = 0x08;
// At 150 bit/s one bit lasts 1/150 s, about 6.7 ms, so the 300 ms hold spans many bit times.
constexpr auto kSlowErrorHold = std::chrono::milliseconds(300);
constexpr std::uint8_t kTxRate150 = 2;

// Every preset and stored-result call in this file passes this one table, so the table name, the
// four CDbAccess operations and the row comparator are named only here.
constexpr SettingsTable<DatacomSetParamRow> kDatacomSettings{"DatacomSetParam",
                                                             &CDbAccess::SelectDatacomSetParam,
                                                             &CDbAccess::InsertDatacomSetParam,
                                                             &CDbAccess::DeleteDatacomSetParam,
                                                             &CDbAccess::ExistsDatacomSetParam,
                                                             &CompareDatacomParam};

} // namespace

CDatacomFunction::CDatacomFunction()
    : CTestFunction(&CLineStatus::GetLineA()), lines_(&CDatacomLines::GetInstance()),
      bert_(&CBertUnit::GetInstance()), errors_(&CErrorInsertion::GetInstance()),
      checker_(&CPatternChecker::GetInstance()), port_(&CDatacomPort::GetInstance()),
      base_(&CBaseAnalysis::GetInstance1()), g821_(&CG821Analysis::GetInstance()),
      alarmStat_(&CAlarmStat::GetMainInstance()), signal_(&CSignalAnalysis::GetInstance1()),
      eventLog_(&CEventLogAnalysis::GetInstance1()), board_(&CBoardControl::GetInstance())
{
    SetFunctionType(kFunctionType);
    // Five analyses are registered: basic errors, G.821, alarm seconds, signal analysis and the
    // event log. These are the same objects the header's Get...Analysis accessors return.
    AddAnalysis(base_);
    AddAnalysis(g821_);
    AddAnalysis(alarmStat_);
    AddAnalysis(signal_);
    AddAnalysis(eventLog_);
}

// --- The engine's operations ---

void CDatacomFunction::SetupHardware()
{
    // The value returned by the FPGA load is handed to the DSP program load, so the FPGA image
    // must go in first.
    const int loaded = CFpgaLoader::GetInstance().Load(kDatacomFpgaImage);
    CDspHostPort::GetInstance().LoadProgram(kDatacomDspProgram, loaded);
    board_->Set903Bits(kSetUp903);
    board_->SetGpioG7(0);
    board_->Set906Bit1(1);
    board_->Set500Bits4And5(0, 1);
    board_->Set800Low3Bits(0);
    board_->Set903Bit5(0); // the datacom port, not G.703
    CE1Line::GetLineA().SetReg120Bit0(0);
    port_->SetG703TributaryFlag(0);
    port_->SetDropInsertFlag(0);
    lines_->SetFunctionType(kFunctionType);
    CClockSynth::GetInstance().SetFrequency(0, kSynthHz);
    // The nominal frequency is set from whatever rate the port holds at this moment, before any
    // preset is applied.
    UpdateNominalRate();
    base_->SetFrameType(0);
    CBlockErrorStat::GetInstance().SetCtl901Bit7(1);
}

void CDatacomFunction::LoadCurrentConfig()
{
    // The current preset goes in by the same path as ApplyConfig. The error type, which the row
    // does not carry, is then forced to bit errors.
    ApplyConfig(GetCurrentConfigName());
    errors_->SetType(CErrorInsertion::kBit);
}

void CDatacomFunction::UpdateStatus()
{
    CLineStatus& status = *GetStatusReader();
    lines_->Refresh();
    // Clear comes first, so any field not set below reads as cleared; fields are then set, and
    // masking runs last once every field it may act on is in.
    status.Clear();
    status.SetSignalLoss(port_->GetSignalLoss());
    // Clock loss and slips are read only when synchronous. In asynchronous mode they keep their
    // cleared values, so an asynchronous line never shows clock loss.
    if (port_->GetSyncAsyncMode() == CDatacomPort::kSync) {
        status.SetClockLoss(port_->GetClockLoss());
        status.SetClockSlip(CDspData::GetInstance().GetClockSlips());
    }
    if (!IsCharacterPattern()) {
        bert_->Refresh();
        const std::uint32_t bitErrors = bert_->GetBitErrors();
        // The same count fills both the error and bit-error fields, for bit patterns here and for
        // character patterns below.
        status.SetErrors(bitErrors);
        status.SetBitErrors(bitErrors);
        // Pattern loss is 1 if the pattern unit reports any of sync loss, all-ones or all-zeros,
        // and 0 otherwise.
        status.SetPatternLoss(bert_->IsSyncLoss() || bert_->IsAllOnesLoss() || bert_->IsAllZerosLoss() ? 1
                                                                                                       : 0);
    } else {
        // OnSecond is called on the checker before its per-second errors are read, once per
        // UpdateStatus call.
        checker_->OnSecond();
        const std::uint32_t charErrors = checker_->GetErrorsThisSecond();
        status.SetErrors(charErrors);
        status.SetBitErrors(charErrors);
        status.SetPatternLoss(checker_->IsPatternLost());
    }
    status.ApplyAlarmMasking();
}

int CDatacomFunction::ConfigExists(const QString& name)
{
    return config_set::Exists(kDatacomSettings, name);
}

int CDatacomFunction::SaveConfig(const QString& name, int isSet)
{
    return config_set::Save(kDatacomSettings, MakeRow(), name, isSet);
}

void CDatacomFunction::ApplyConfig(const QString& name)
{
    // The port keeps working while the preset goes in, as for any setting.
    ApplyPresetRow(
        kDatacomSettings, name, [&](const DatacomSetParamRow& row) { ApplyRow(row); }, false);
}

void CDatacomFunction::ListConfigNames(QStringList& names)
{
    config_set::ListNames(kDatacomSettings, names);
}

int CDatacomFunction::IsConfigChanged(const QString& name)
{
    // IsChanged receives a callable that builds the present row. The tests expect a missing preset
    // to count as changed (1).
    return config_set::IsChanged(kDatacomSettings, name, [&] { return MakeRow(); });
}

int CDatacomFunction::OverwriteConfig(const QString& name, int isSet)
{
    return config_set::Overwrite(kDatacomSettings, name, isSet, [&] { return SaveConfig(name, isSet); });
}

int CDatacomFunction::DeleteConfig(const QString& name)
{
    return config_set::Delete(kDatacomSettings, name);
}

// Shows a stored result's settings without reprogramming anything. Only the ...Value setters are
// used and UpdateNominalRate is not called; when no row is stored, nothing changes.
void CDatacomFunction::LoadResultSettings(const QString& name)
{
    DatacomSetParamRow row;
    if (!config_set::ReadStoredResult(kDatacomSettings, row, name))
        return;
    port_->SetLineInterfaceValue(row.LineInterface);
    port_->SetDTEDCEModeValue(row.DTEDCEMode);
    port_->SetSyncAsyncModeValue(row.SyncAsyncMode);
    port_->SetDataLenValue(row.DataLen);
    port_->SetStopBitValue(row.StopBit);
    port_->SetParityValue(row.Parity);
    port_->SetTxRateValue(row.TxRate);
    port_->SetTxClkModeValue(row.TxClkMode);
    port_->SetTxClkEdgeValue(row.TxClkEdge);
    port_->SetTxClkOutEdgeValue(row.TxClkOutEdge);
    port_->SetRxClkModeValue(row.RxClkMode);
    port_->SetRxClkEdgeValue(row.RxClkEdge);
    port_->SetSyncTxRateValue(row.SyncTxRate, row.SpeedN);
    bert_->SetPatternValues(row.Pattern, row.Pattern16bit);
    bert_->SetInvertValue(row.Polarity);
    errors_->SetModeValue(row.ErrorMode);
    errors_->SetRateValue(row.ErrorRatio);
    // pattern_ is set directly rather than through SetPattern, so no data length is forced and the
    // character checker is not touched.
    pattern_ = row.Pattern;
}

void CDatacomFunction::OnStart()
{
    CEventLog& log = eventLog_->GetLog();
    // All kind flags are cleared first, so flags left from an earlier run do not survive.
    // Asynchronous mode gets kinds 1, 4 and 16; synchronous mode adds 2 and 5.
    log.ClearKindFlags();
    log.SetKindFlag(kEventSignalLoss, 1);
    log.SetKindFlag(kEventPatternLoss, 1);
    log.SetKindFlag(kEventBitErrors, 1);
    if (port_->GetSyncAsyncMode() == CDatacomPort::kSync) {
        log.SetKindFlag(kEventClockLoss, 1);
        log.SetKindFlag(kEventClockSlip, 1);
    }
}

// --- Settings ---

DatacomSetParamRow CDatacomFunction::MakeRow() const
{
    DatacomSetParamRow row;
    row.LineInterface = port_->GetLineInterface();
    row.DTEDCEMode = port_->GetDTEDCEMode();
    row.SyncAsyncMode = port_->GetSyncAsyncMode();
    row.DataLen = port_->GetDataLen();
    row.StopBit = port_->GetStopBit();
    row.Parity = port_->GetParity();
    row.TxRate = port_->GetTxRate();
    row.TxClkMode = port_->GetTxClkMode();
    row.TxClkEdge = port_->GetTxClkEdge();
    row.TxClkOutEdge = port_->GetTxClkOutEdge();
    row.RxClkMode = port_->GetRxClkMode();
    row.RxClkEdge = port_->GetRxClkEdge();
    row.SyncTxRate = port_->GetSyncTxRate();
    row.SpeedN = port_->GetSpeedN();
    row.Pattern = pattern_;
    // GetPolarity is used rather than the unit's inversion, so a character pattern is stored with
    // polarity 2.
    row.Polarity = GetPolarity();
    row.Pattern16bit = bert_->GetUserWord();
    row.ErrorMode = errors_->GetMode();
    row.ErrorRatio = errors_->GetRate();
    return row;
}

void CDatacomFunction::ApplyRow(const DatacomSetParamRow& row)
{
    // Each of SetSyncAsyncMode, SetTxRate and SetSyncTxRate calls UpdateNominalRate. The nominal
    // frequency left after the last of them therefore matches the row's mode and rates.
    SetLineInterface(row.LineInterface);
    SetDTEDCEMode(row.DTEDCEMode);
    SetSyncAsyncMode(row.SyncAsyncMode);
    // A character pattern set further down overrides this data length with 3.
    SetDataLen(row.DataLen);
    SetStopBit(row.StopBit);
    SetParity(row.Parity);
    SetTxRate(row.TxRate);
    SetTxClkMode(row.TxClkMode);
    SetTxClkEdge(row.TxClkEdge);
    SetTxClkOutEdge(row.TxClkOutEdge);
    SetRxClkMode(row.RxClkMode);
    SetRxClkEdge(row.RxClkEdge);
    SetSyncTxRate(row.SyncTxRate, row.SpeedN);
    // The pattern before its polarity: a fixed pattern's forced inversion
    // is followed by the stored one.
    SetPattern(row.Pattern, row.Pattern16bit);
    // A stored 2 (a character pattern's polarity) is ignored by SetPolarity, which leaves the
    // unit's inversion as it is.
    SetPolarity(row.Polarity);
    SetErrorMode(row.ErrorMode);
    SetErrorRatio(row.ErrorRatio);
    lines_->Reset();
}

void CDatacomFunction::SetLineInterface(std::uint8_t code)
{
    port_->SetLineInterface(code);
    lines_->SetInterfaceA(code);
    lines_->SetInterfaceB(code);
}

void CDatacomFunction::SetDTEDCEMode(std::uint8_t side)
{
    port_->SetDTEDCEMode(side);
    lines_->SetDteDce(side);
}

void CDatacomFunction::SetSyncAsyncMode(std::uint8_t mode)
{
    // Routing is chosen before the port's mode is set: 3 for kSync, 2 for any other mode value.
    board_->Set900LowNibble(mode != CDatacomPort::kSync ? kRoutingAsync : kRoutingSync);
    port_->SetSyncAsyncMode(mode);
    lines_->SetAsyncMode(mode);
    // The bit rate depends on the mode: asynchronous uses TxRate, synchronous uses SyncTxRate and
    // SpeedN. The nominal frequency is therefore renewed here.
    UpdateNominalRate();
}

void CDatacomFunction::SetDataLen(std::uint8_t code)
{
    port_->SetDataLen(code);
}
void CDatacomFunction::SetStopBit(std::uint8_t code)
{
    port_->SetStopBit(code);
}
void CDatacomFunction::SetParity(std::uint8_t code)
{
    port_->SetParity(code);
}
void CDatacomFunction::SetTxRate(std::uint8_t code)
{
    port_->SetTxRate(code);
    UpdateNominalRate();
}
void CDatacomFunction::SetTxClkMode(std::uint8_t mode)
{
    port_->SetTxClkMode(mode);
    lines_->SetClockMode(mode);
}
void CDatacomFunction::SetTxClkEdge(std::uint8_t edge)
{
    port_->SetTxClkEdge(edge);
}
void CDatacomFunction::SetTxClkOutEdge(std::uint8_t edge)
{
    port_->SetTxClkOutEdge(edge);
}
void CDatacomFunction::SetRxClkMode(std::uint8_t mode)
{
    port_->SetRxClkMode(mode);
}
void CDatacomFunction::SetRxClkEdge(std::uint8_t edge)
{
    port_->SetRxClkEdge(edge);
}
void CDatacomFunction::SetSyncTxRate(std::uint8_t code, std::uint8_t speedN)
{
    port_->SetSyncTxRate(code, speedN);
    UpdateNominalRate();
}

void CDatacomFunction::UpdateNominalRate()
{
    const std::uint32_t rate = port_->GetBitRate();
    // A port rate of 0 falls back to 64000 Hz; any other rate is used as is. For example, V.35 at
    // n = 2 gives 128000.
    signal_->SetNominalFrequency(rate != 0 ? rate : kNoRateClockHz);
}

void CDatacomFunction::SetPattern(std::uint8_t code, std::uint32_t userWord)
{
    pattern_ = code;
    // Codes 0-8 go to the pattern unit and return without touching the checker. Codes 9 and up
    // never reach the pattern unit.
    if (code < kFirstCharacterPattern) {
        bert_->SetDatacomPattern(code, userWord);
        return;
    }
    SetDataLen(3); // 8-bit characters
    checker_->SetPattern(code);
}

void CDatacomFunction::SetPolarity(std::uint8_t value)
{
    // Any value other than 0 and 1, kNoPolarity included, changes nothing.
    if (value == 0 || value == 1)
        bert_->SetInvert(value);
}

void CDatacomFunction::SetErrorMode(std::uint8_t mode)
{
    errors_->SetMode(mode);
}

void CDatacomFunction::SetErrorRatio(std::uint8_t index)
{
    errors_->SetRate(index);
}

std::uint8_t CDatacomFunction::GetLineInterface() const
{
    return port_->GetLineInterface();
}
std::uint8_t CDatacomFunction::GetDTEDCEMode() const
{
    return port_->GetDTEDCEMode();
}
std::uint8_t CDatacomFunction::GetSyncAsyncMode() const
{
    return port_->GetSyncAsyncMode();
}
std::uint8_t CDatacomFunction::GetDataLen() const
{
    return port_->GetDataLen();
}
std::uint8_t CDatacomFunction::GetStopBit() const
{
    return port_->GetStopBit();
}
std::uint8_t CDatacomFunction::GetParity() const
{
    return port_->GetParity();
}
std::uint8_t CDatacomFunction::GetTxRate() const
{
    return port_->GetTxRate();
}
std::uint8_t CDatacomFunction::GetTxClkMode() const
{
    return port_->GetTxClkMode();
}
std::uint8_t CDatacomFunction::GetTxClkEdge() const
{
    return port_->GetTxClkEdge();
}
std::uint8_t CDatacomFunction::GetTxClkOutEdge() const
{
    return port_->GetTxClkOutEdge();
}
std::uint8_t CDatacomFunction::GetRxClkMode() const
{
    return port_->GetRxClkMode();
}
std::uint8_t CDatacomFunction::GetRxClkEdge() const
{
    return port_->GetRxClkEdge();
}
std::uint8_t CDatacomFunction::GetSyncTxRate() const
{
    return port_->GetSyncTxRate();
}
std::uint8_t CDatacomFunction::GetSpeedN() const
{
    return port_->GetSpeedN();
}
std::uint32_t CDatacomFunction::GetPattern16bit() const
{
    return bert_->GetUserWord();
}
std::uint8_t CDatacomFunction::GetPolarity() const
{
    return IsCharacterPattern() ? kNoPolarity : bert_->GetInvert();
}
std::uint8_t CDatacomFunction::GetErrorMode() const
{
    return errors_->GetMode();
}
std::uint8_t CDatacomFunction::GetErrorRatio() const
{
    return errors_->GetRate();
}

void CDatacomFunction::SetEventPeriod(std::uint8_t code)
{
    CEventLog::SetPeriodMode(code);
}

std::uint8_t CDatacomFunction::GetEventPeriod() const
{
    return CEventLog::GetPeriodMode();
}

// --- Rate search and single errors ---

int CDatacomFunction::CanAutoConfigure() const
{
    return port_->CanAutoConfigure();
}

int CDatacomFunction::AutoConfigure(AutoConfigKind kind)
{
    return kind == AutoConfigKind::Datacom ? AutoConfigure() : 0;
}

int CDatacomFunction::AutoConfigure()
{
    const CLineStatus& status = *GetStatusReader();
    // This returns before the monitor is stopped, so with signal or clock loss the counter is
    // never selected or read.
    if (status.GetSignalLoss() || status.GetClockLoss())
        return 0;
    StopMonitor();
    qv::clock().sleepFor(kMonitorRest);
    board_->SelectCounterInput(kCounterReceiveClock);
    qv::clock().sleepFor(kCounterSettle);
    const std::uint32_t hertz = board_->ReadFrequencyCounter();
    int found = 0;
    // The pattern is searched only at a rate found.
    const int rateFound = port_->SetRateFromFrequency(hertz);
    // This is called whether or not a rate matched, so the nominal frequency follows whatever the
    // port now holds.
    UpdateNominalRate();
    if (rateFound && bert_->AutoDetectDatacomPattern()) {
        pattern_ = bert_->GetPattern();
        found = 1;
    }
    // Every path past the early return restarts the monitor.
    StartMonitor();
    return found;
}

void CDatacomFunction::InsertSingleError()
{
    if (port_->GetSyncAsyncMode() == CDatacomPort::kSync) {
        errors_->InsertSingle();
        return;
    }
    // Asynchronous with a transmit-rate code above 2, or with a character pattern: 0xB03 bit 7 is
    // written 1 then 0, giving one pulse.
    if (port_->GetTxRate() > kTxRate150 || IsCharacterPattern()) {
        board_->SetB03Bit7(1);
        board_->SetB03Bit7(0);
        return;
    }
    // Asynchronous at rate code 2 or below with a bit pattern: register 7 bit 3 is set by OR, held
    // for 300 ms, then cleared by AND with ~0x08 (0xF7).
    CPatternRegs& regs = CPatternRegs::GetInstance();
    {
        // The inner braces close the first batch before the sleep. The tests see two pattern-bank
        // commands at least 300 ms apart.
        CCommandBatch batch(kPatternBank);
        regs.WriteReg7(batch, kSingleErrorBit, kWriteModeOr);
    }
    qv::clock().sleepFor(kSlowErrorHold);
    CCommandBatch batch(kPatternBank);
    regs.WriteReg7(batch, static_cast<std::uint8_t>(~kSingleErrorBit), kWriteModeAnd);
}
