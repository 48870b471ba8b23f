/*
 * Runs a bit error test on the 64 kbit/s G.703 co-directional port of line A. SetupHardware loads
 * the FPGA and forces the DSP download, then routes the board to the G.703 port with unframed
 * analysis at 64 kHz. Settings live in G703SetParam rows: MakeRow reads them from the aux port,
 * BERT and error insertion, and ApplyConfig writes them back through the setters. UpdateStatus, on
 * the timer thread, fills the shared status from the aux port, the BERT and the DSP slip count.
 * AutoDetectPattern stops monitoring while the BERT searches and restarts it afterwards.
 */
#include "CG703Function.h"

#include "CAlarmStat.h"
#include "CAuxPortCtl.h"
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
#include "CG821Analysis.h"
#include "CLineStatus.h"
#include "CSignalAnalysis.h"
#include "SettingsRows.h"
#include "config_set_ops.h"
#include "e1_board_values.h"

namespace {

// Binds the table name, its accessors and the comparator used by IsConfigChanged.
constexpr SettingsTable<G703SetParamRow> kG703Settings{"G703SetParam",
                                                       &CDbAccess::SelectG703SetParam,
                                                       &CDbAccess::InsertG703SetParam,
                                                       &CDbAccess::DeleteG703SetParam,
                                                       &CDbAccess::ExistsG703SetParam,
                                                       &CompareG703Param};

constexpr int kG703FpgaImage = 0;
constexpr int kG703DspProgram = 0;
// The port's program is downloaded at every activation, whatever the FPGA did.
constexpr int kForceDownload = 1;
constexpr std::uint8_t kRoutingG703 = 1; // 0x900 bits 0-3
// G.703 co-directional interface, 64 kbit/s.
constexpr std::uint32_t kNominalClockHz = 64000;

// Event kinds of the event log.
constexpr int kEventSignalLoss = 1, kEventAis = 3, kEventPatternLoss = 4, kEventClockSlip = 5,
              kEventOctetLoss = 6, kEventBitErrors = 16;

} // namespace

// Registers five analyses, including G.821 and the event log.
CG703Function::CG703Function()
    : CTestFunction(&CLineStatus::GetLineA()), aux_(&CAuxPortCtl::GetInstance()),
      bert_(&CBertUnit::GetInstance()), errors_(&CErrorInsertion::GetInstance()),
      base_(&CBaseAnalysis::GetInstance1()), g821_(&CG821Analysis::GetInstance()),
      alarmStat_(&CAlarmStat::GetMainInstance()), signal_(&CSignalAnalysis::GetInstance1()),
      eventLog_(&CEventLogAnalysis::GetInstance1())
{
    SetFunctionType(kFunctionType);
    AddAnalysis(base_);
    AddAnalysis(g821_);
    AddAnalysis(alarmStat_);
    AddAnalysis(signal_);
    AddAnalysis(eventLog_);
}

// --- The engine's operations ---

void CG703Function::SetupHardware()
{
    // The loader's result is not used.
    CFpgaLoader::GetInstance().Load(kG703FpgaImage);
    CDspHostPort::GetInstance().LoadProgram(kG703DspProgram, kForceDownload);
    CBoardControl& board = CBoardControl::GetInstance();
    board.Set900LowNibble(kRoutingG703);
    board.Set903Bits(kSetUp903);
    board.SetGpioG7(0);
    board.Set906Bit1(1);
    board.Set500Bits4And5(0, 1);
    board.Set800Low3Bits(0);
    board.Set903Bit5(1); // the G.703 port in use
    // Line A's register 0x120 bit 0 is cleared for this test.
    CE1Line::GetLineA().SetReg120Bit0(0);
    signal_->SetNominalFrequency(kNominalClockHz);
    // The G.703 signal carries no E1 frame, so the analysis runs unframed.
    base_->SetFrameType(CE1Line::kUnframed);
}

void CG703Function::LoadCurrentConfig()
{
    // The preset is applied first. The fixed settings that follow are not stored in the row.
    ApplyConfig(GetCurrentConfigName());
    CBlockErrorStat::GetInstance().SetCtl901Bit7(1); // datacom/G.703 operation
    errors_->SetType(CErrorInsertion::kBit);
    aux_->LoadPresetA();
}

void CG703Function::UpdateStatus()
{
    CLineStatus& status = *GetStatusReader();
    bert_->Refresh();
    status.Clear();
    // A clear status 3 on the aux port counts as signal loss.
    status.SetSignalLoss(static_cast<std::uint32_t>(aux_->IsStatus3Clear()));
    status.SetAis(static_cast<std::uint32_t>(bert_->IsAisReceived()));
    status.SetOctetLoss(static_cast<std::uint32_t>(aux_->GetStatus2()));
    // The flag carries the count: non-zero means errors.
    const std::uint32_t bitErrors = bert_->GetBitErrors();
    status.SetErrors(bitErrors);
    status.SetBitErrors(bitErrors);
    // Any one of the three BERT losses raises pattern loss. For example, all-zeros loss alone
    // gives 1.
    status.SetPatternLoss(bert_->IsSyncLoss() || bert_->IsAllOnesLoss() || bert_->IsAllZerosLoss() ? 1 : 0);
    // Only the low 16 bits of the slip count are kept. For example, 0x12345 becomes 0x2345.
    status.SetClockSlip(CDspData::GetInstance().GetClockSlips() & 0xFFFFu);
    // Masking runs after every flag of this pass is set.
    status.ApplyAlarmMasking();
}

int CG703Function::ConfigExists(const QString& name)
{
    return config_set::Exists(kG703Settings, name);
}

int CG703Function::SaveConfig(const QString& name, int isSet)
{
    return config_set::Save(kG703Settings, MakeRow(), name, isSet);
}

void CG703Function::ApplyConfig(const QString& name)
{
    ApplyPresetRow(
        kG703Settings, name,
        [&](const G703SetParamRow& row) {
            SetOctet(row.Octet);
            SetTxClock(row.TxClock);
            SetPattern(row.Pattern, row.Pattern16bit);
            SetPolarity(row.Polarity);
            SetErrorMode(row.ErrorMode);
            SetErrorRatio(row.ErrorRatio);
        },
        false);
}

void CG703Function::ListConfigNames(QStringList& names)
{
    config_set::ListNames(kG703Settings, names);
}

int CG703Function::IsConfigChanged(const QString& name)
{
    return config_set::IsChanged(kG703Settings, name, [&] { return MakeRow(); });
}

int CG703Function::OverwriteConfig(const QString& name, int isSet)
{
    return config_set::Overwrite(kG703Settings, name, isSet, [&] { return SaveConfig(name, isSet); });
}

int CG703Function::DeleteConfig(const QString& name)
{
    return config_set::Delete(kG703Settings, name);
}

void CG703Function::LoadResultSettings(const QString& name)
{
    G703SetParamRow row;
    // Without a stored result, the settings stay as they are.
    if (!config_set::ReadStoredResult(kG703Settings, row, name))
        return;
    // These use the ...Value setters, not the ones ApplyConfig calls.
    aux_->SetEnableAValue(row.Octet);
    aux_->SetEnableBValue(row.TxClock);
    bert_->SetPatternValues(row.Pattern, row.Pattern16bit);
    bert_->SetInvertValue(row.Polarity);
    errors_->SetModeValue(row.ErrorMode);
    errors_->SetRateValue(row.ErrorRatio);
}

void CG703Function::OnStart()
{
    CEventLog& log = eventLog_->GetLog();
    // Every kind flag is cleared before the five fixed kinds are set.
    log.ClearKindFlags();
    for (int kind : {kEventSignalLoss, kEventAis, kEventPatternLoss, kEventClockSlip, kEventBitErrors})
        log.SetKindFlag(kind, 1);
    // Octet loss is logged only while octet timing is enabled.
    if (aux_->GetEnableA())
        log.SetKindFlag(kEventOctetLoss, 1);
}

// --- Settings ---

G703SetParamRow CG703Function::MakeRow() const
{
    G703SetParamRow row;
    row.Octet = GetOctet();
    row.TxClock = GetTxClock();
    row.Pattern = GetPattern();
    row.Polarity = GetPolarity();
    row.Pattern16bit = GetPattern16bit();
    row.ErrorMode = GetErrorMode();
    row.ErrorRatio = GetErrorRatio();
    return row;
}

void CG703Function::SetOctet(std::uint8_t flag)
{
    aux_->SetEnableA(flag);
}
void CG703Function::SetTxClock(std::uint8_t flag)
{
    aux_->SetEnableB(flag);
}
void CG703Function::SetPattern(std::uint8_t code, std::uint32_t userWord)
{
    bert_->SetE1Pattern(code, userWord);
}
void CG703Function::SetPolarity(std::uint8_t value)
{
    bert_->SetInvert(value);
}
void CG703Function::SetErrorMode(std::uint8_t mode)
{
    errors_->SetMode(mode);
}
void CG703Function::SetErrorRatio(std::uint8_t index)
{
    errors_->SetRate(index);
}
std::uint8_t CG703Function::GetOctet() const
{
    return aux_->GetEnableA();
}
std::uint8_t CG703Function::GetTxClock() const
{
    return aux_->GetEnableB();
}
std::uint8_t CG703Function::GetPattern() const
{
    return bert_->GetPattern();
}
std::uint32_t CG703Function::GetPattern16bit() const
{
    return bert_->GetUserWord();
}
std::uint8_t CG703Function::GetPolarity() const
{
    return bert_->GetInvert();
}
std::uint8_t CG703Function::GetErrorMode() const
{
    return errors_->GetMode();
}
std::uint8_t CG703Function::GetErrorRatio() const
{
    return errors_->GetRate();
}

void CG703Function::InsertSingleError()
{
    errors_->InsertSingle();
}

int CG703Function::AutoDetectPattern()
{
    // With signal loss there is nothing to detect, so it returns 0 without stopping the monitor.
    if (GetStatusReader()->GetSignalLoss())
        return 0;
    if (!aux_->ProbeEnableA())
        return 0;
    // Monitoring is paused for the search and restarted whatever the result. The result is reduced
    // to 1 or 0.
    StopMonitor();
    const int found = bert_->AutoDetectE1Pattern();
    StartMonitor();
    return found ? 1 : 0;
}

int CG703Function::AutoConfigure(AutoConfigKind kind)
{
    // Only the G703 kind runs detection. Every other kind returns 0.
    return kind == AutoConfigKind::G703 ? AutoDetectPattern() : 0;
}

void CG703Function::SetEventPeriod(std::uint8_t code)
{
    // The period is set through a static call on CEventLog, not on this engine's log.
    CEventLog::SetPeriodMode(code);
}

std::uint8_t CG703Function::GetEventPeriod() const
{
    return CEventLog::GetPeriodMode();
}
