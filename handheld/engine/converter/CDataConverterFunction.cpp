/*
 * Runs the data converter test. SetPath turns the transmit and receive side codes into one of four
 * directions, then routes the board and clocks for that direction and sets the basic analysis's
 * frame type. The chosen direction then decides what UpdateStatus reads each second, which event
 * kinds OnStart enables and whether SetSpeedN reaches the port. txType_, rxType_, speedN_ and
 * direction_ are the state these methods share. The other settings live in the line, pattern unit,
 * error insertion, port and aux objects, and MakeRow reads them back from there. Presets and
 * stored results go through the config_set operations on one table.
 */
#include "CDataConverterFunction.h"

#include "CAlarmStat.h"
#include "CAuxPortCtl.h"
#include "CBaseAnalysis.h"
#include "CBertUnit.h"
#include "CBoardControl.h"
#include "CClockSynth.h"
#include "CDatacomLines.h"
#include "CDatacomPort.h"
#include "CDspHostPort.h"
#include "CE1Line.h"
#include "CErrorInsertion.h"
#include "CErrorRateStat.h"
#include "CEventLogAnalysis.h"
#include "CFpgaLoader.h"
#include "CG821Analysis.h"
#include "CLineStatus.h"
#include "CM2100Analysis.h"
#include "CSignalAnalysis.h"
#include "CTxClock.h"
#include "SettingsRows.h"
#include "config_set_ops.h"
#include "e1_board_values.h"
#include "event_kinds.h"

#include <vector>

namespace {

// Binds every config operation below to the DataConverterSetParam table; CompareDataConverterParam
// decides whether a stored preset matches MakeRow's row in IsConfigChanged.
constexpr SettingsTable<DataConverterSetParamRow> kSettings{"DataConverterSetParam",
                                                            &CDbAccess::SelectDataConverterSetParam,
                                                            &CDbAccess::InsertDataConverterSetParam,
                                                            &CDbAccess::DeleteDataConverterSetParam,
                                                            &CDbAccess::ExistsDataConverterSetParam,
                                                            &CompareDataConverterParam};

constexpr int kFpgaImage = 0;
constexpr int kDspProgram = 0;
// The G.703 side's clock; the E1 side's is the synthesizer's.
constexpr std::uint32_t kG703ClockHz = 64000;

// 0x900 bits 0-3 of each direction.
constexpr std::uint8_t kRouting[] = {4, 5, 6, 7};

} // namespace

// The status snapshot is line A's and the M.2100 analysis is instance 1, the one that reads line
// A; AddAnalysis registers the six analyses in this order.
CDataConverterFunction::CDataConverterFunction()
    : CTestFunction(&CLineStatus::GetLineA()), port_(&CDatacomPort::GetInstance()),
      board_(&CBoardControl::GetInstance()), line_(&CE1Line::GetLineA()), aux_(&CAuxPortCtl::GetInstance()),
      lines_(&CDatacomLines::GetInstance()), errors_(&CErrorInsertion::GetInstance()),
      bert_(&CBertUnit::GetInstance()), base_(&CBaseAnalysis::GetInstance1()),
      g821_(&CG821Analysis::GetInstance()), alarmStat_(&CAlarmStat::GetMainInstance()),
      signal_(&CSignalAnalysis::GetInstance1()), eventLog_(&CEventLogAnalysis::GetInstance1()),
      m2100_(&CM2100Analysis::GetInstance1())
{
    SetFunctionType(kFunctionType);
    AddAnalysis(base_);
    AddAnalysis(g821_);
    AddAnalysis(alarmStat_);
    AddAnalysis(signal_);
    AddAnalysis(eventLog_);
    AddAnalysis(m2100_);
}

// --- The signal path ---

void CDataConverterFunction::SetPath()
{
    CBlockErrorStat& blocks = CBlockErrorStat::GetInstance();
    // The receive code matters only when transmitting on the E1 side: kG703Side gives kE1ToG703,
    // and any other code is taken as a datacom interface (kE1ToData). With any other transmit
    // code, the E1 line is the receive side.
    if (txType_ == kE1Side) {
        // The E1 side transmits on the internal clock.
        CTxClock& txClock = CTxClock::GetInstance();
        // The internal clock with no offset and the synthesizer at kSynthHz.
        txClock.SetClockType(CTxClock::kInternal);
        txClock.SetClockOffset(0);
        CClockSynth::GetInstance().SetFrequency(0, kSynthHz);
        if (rxType_ == kG703Side) {
            direction_ = kE1ToG703;
            // kRouting is indexed by the direction code, so the four direction constants pick its
            // four entries.
            board_->Set900LowNibble(kRouting[kE1ToG703]);
            // The G.703 side is received here, so the signal analysis expects 64000 Hz.
            signal_->SetNominalFrequency(kG703ClockHz);
            blocks.SetCtl901Bit7(1);
            aux_->SetEnableB(0);
            aux_->LoadPresetA();
        } else {
            direction_ = kE1ToData;
            board_->Set900LowNibble(kRouting[kE1ToData]);
            blocks.SetCtl901Bit7(1);
            port_->SetLineInterface(rxType_);
            // direction_ is already kE1ToData at this point, so SetSpeedN passes N on to the port.
            SetSpeedN(speedN_);
        }
        // Nothing framed is received on the E1 line in these two directions, so the basic analysis
        // counts unframed; the return skips the receive-on-E1 setup below.
        base_->SetFrameType(CE1Line::kUnframed);
        return;
    }
    // From here the E1 line is received: the signal analysis expects the E1 rate, and block
    // statistic bit 7 is cleared, whereas both E1-transmit directions set it.
    signal_->SetNominalFrequency(CSignalAnalysis::kE1Frequency);
    blocks.SetCtl901Bit7(0);
    if (txType_ == kG703Side) {
        direction_ = kG703ToE1;
        board_->Set900LowNibble(kRouting[kG703ToE1]);
        board_->Set903Bit5(1);
        aux_->SetEnableB(0);
        aux_->LoadPresetA();
    } else {
        direction_ = kDataToE1;
        board_->Set900LowNibble(kRouting[kDataToE1]);
        // Only the datacom source sets the synthesizer here; the G.703 direction leaves it as it
        // was.
        CClockSynth::GetInstance().SetFrequency(0, kSynthHz);
        board_->Set903Bit5(0);
        port_->SetLineInterface(txType_);
        SetSpeedN(speedN_);
    }
    // The basic analysis follows the line's present framing.
    base_->SetFrameType(line_->GetFraming());
}

// --- The engine's operations ---

void CDataConverterFunction::SetupHardware()
{
    const int loaded = CFpgaLoader::GetInstance().Load(kFpgaImage);
    // The FPGA image is loaded first, and the loader's result is passed to the DSP program load.
    CDspHostPort::GetInstance().LoadProgram(kDspProgram, loaded);
    board_->Set903Bits(kSetUp903);
    board_->SetGpioG7(0);
    board_->Set906Bit1(1);
    board_->Set500Bits4And5(0, 1);
    board_->Set800Low3Bits(0);
    port_->SetG703TributaryFlag(0);
    port_->SetDropInsertFlag(0);
    lines_->SetFunctionType(kFunctionType);
    // Unframed until SetPath picks a direction that receives on E1.
    base_->SetFrameType(CE1Line::kUnframed);
    CClockSynth::GetInstance().SetFrequency(0, kSynthHz);
}

// Hardware defaults are set first; ApplyConfig then reads the current preset and applies it over
// them through ApplyRow.
void CDataConverterFunction::LoadCurrentConfig()
{
    CBlockErrorStat::GetInstance().SetCtl901Bit7(1);
    errors_->SetType(CErrorInsertion::kBit);
    CTxClock::GetInstance().SetInternalDefault();
    line_->ApplyDefaultFrameSettings();
    // The datacom side always runs synchronously.
    port_->SetSyncAsyncMode(CDatacomPort::kSync);
    lines_->SetAsyncMode(0);
    lines_->Reset();
    ApplyConfig(GetCurrentConfigName());
}

void CDataConverterFunction::UpdateStatus()
{
    CLineStatus& s = *GetStatusReader();
    // The pattern unit is refreshed before the snapshot is cleared and filled, so every direction
    // gets this second's bit errors and pattern loss.
    bert_->Refresh();
    s.Clear();
    const std::uint32_t bitErrors = bert_->GetBitErrors();
    s.SetBitErrors(bitErrors);
    // Pattern loss is 1 when sync loss, all-ones loss or all-zeros loss is reported.
    s.SetPatternLoss(bert_->IsSyncLoss() || bert_->IsAllOnesLoss() || bert_->IsAllZerosLoss() ? 1 : 0);
    switch (direction_) {
    case kDataToE1:
    case kG703ToE1:
        // Every alarm and counter below comes from this one framer read; Errors is 1 when the
        // framer counters or the bit errors are nonzero.
        line_->ReadStatus();
        s.SetSignalLoss(static_cast<std::uint32_t>(line_->IsSignalLoss()));
        s.SetAis(static_cast<std::uint32_t>(line_->IsAis()));
        s.SetRemoteAlarm(static_cast<std::uint32_t>(line_->IsRemoteAlarm()));
        s.SetRemoteMfAlarm(static_cast<std::uint32_t>(line_->IsRemoteMfAlarm()));
        s.SetCasMfLoss(static_cast<std::uint32_t>(line_->IsCasMfLoss()));
        s.SetCrcMfLoss(static_cast<std::uint32_t>(line_->IsCrcMfLoss()));
        s.SetFrameLoss(static_cast<std::uint32_t>(line_->IsFrameLoss()));
        s.SetErrors(line_->HasCounterErrors() || bitErrors != 0 ? 1 : 0);
        s.SetCodeErrors(line_->GetCodeErrors());
        s.SetFasErrors(line_->GetFasErrors());
        s.SetCrc4Errors(line_->GetCrc4Errors());
        s.SetEbitErrors(line_->GetEbitErrors());
        break;
    case kE1ToData:
        // On datacom receive only the converter's signal and clock loss are read, and Errors holds
        // the bit error count itself, not a 0/1 flag.
        lines_->Refresh();
        s.SetSignalLoss(static_cast<std::uint32_t>(port_->GetConverterSignalLoss()));
        s.SetClockLoss(static_cast<std::uint32_t>(port_->GetConverterClockLoss()));
        s.SetErrors(bitErrors);
        break;
    case kE1ToG703: {
        // The G.703 port read as the G.703 test reads it, so that its alarms
        // and errors reach the event kinds enabled for them.
        CEventLog& log = eventLog_->GetLog();
        log.SetKindFlag(EventKind::kAis, 1);
        // Octet loss is enabled only while the octet setting (aux enable A, as GetOctet reads it)
        // is on.
        if (aux_->GetEnableA())
            log.SetKindFlag(EventKind::kOctetLoss, 1);
        // Signal loss is reported while aux status 3 reads clear.
        s.SetSignalLoss(static_cast<std::uint32_t>(aux_->IsStatus3Clear()));
        s.SetAis(static_cast<std::uint32_t>(bert_->IsAisReceived()));
        s.SetOctetLoss(static_cast<std::uint32_t>(aux_->GetStatus2()));
        s.SetErrors(bitErrors);
        break;
    }
    // With no direction chosen, only the bit errors and pattern loss are set.
    default:
        break;
    }
    // Masking runs last, after every flag of the second is set.
    s.ApplyAlarmMasking();
}

void CDataConverterFunction::OnStart()
{
    CEventLog& log = eventLog_->GetLog();
    // Each start clears all kind flags and then enables only the ones this direction and framing
    // can raise: receiving PCM31CRC on E1 gives 3 + 5 + 3 = 11 kinds, and receiving PCM31 or
    // unframed gives 8.
    log.ClearKindFlags();
    std::vector<int> kinds = {EventKind::kSignalLoss, EventKind::kPatternLoss, EventKind::kBitErrors};
    // Clock loss is reported only by the datacom receive path in UpdateStatus.
    if (direction_ == kE1ToData)
        kinds.push_back(EventKind::kClockLoss);
    if (ReceivesOnE1()) {
        kinds.insert(kinds.end(), {EventKind::kAis, EventKind::kFrameLoss, EventKind::kRemoteAlarm,
                                   EventKind::kCodeErrors, EventKind::kFasErrors});
        switch (line_->GetFraming()) {
        case CE1Line::kPcm30:
            kinds.insert(kinds.end(), {EventKind::kRemoteMfAlarm, EventKind::kCasMfLoss});
            break;
        case CE1Line::kPcm30Crc:
            kinds.insert(kinds.end(),
                         {EventKind::kRemoteMfAlarm, EventKind::kCasMfLoss, EventKind::kCrcMfLoss,
                          EventKind::kCrc4Errors, EventKind::kEbitErrors});
            break;
        case CE1Line::kPcm31Crc:
            kinds.insert(kinds.end(),
                         {EventKind::kCrcMfLoss, EventKind::kCrc4Errors, EventKind::kEbitErrors});
            break;
        default:
            break;
        }
    }
    for (int kind : kinds)
        log.SetKindFlag(kind, 1);
}

int CDataConverterFunction::ConfigExists(const QString& name)
{
    return config_set::Exists(kSettings, name);
}

int CDataConverterFunction::SaveConfig(const QString& name, int isSet)
{
    // The row is built from the present hardware settings, not read from a stored row.
    return config_set::Save(kSettings, MakeRow(), name, isSet);
}

void CDataConverterFunction::ApplyConfig(const QString& name)
{
    // Reads the named preset and applies it through ApplyRow, without pausing the monitor.
    ApplyPresetRow(
        kSettings, name, [&](const DataConverterSetParamRow& row) { ApplyRow(row); }, false);
}

void CDataConverterFunction::ApplyRow(const DataConverterSetParamRow& row)
{
    // Stored directly: the control lines keep their interface codes.
    txType_ = row.TxType;
    rxType_ = row.RxType;
    speedN_ = row.SpeedN;
    // SetPath runs once the types and N are stored, so the direction is decided before the
    // framing, slot and port settings below; for the datacom directions it also passes N to the
    // port.
    SetPath();
    SetOctet(row.Octet);
    SetLineInterface1(row.LineInterface1);
    SetHDB3AIM(row.HDB3AIM);
    // Runs after SetPath, so the basic analysis takes this framing only if the new direction
    // receives on E1.
    SetFrameType(row.FrameType);
    SetPattern(row.Pattern, row.Pattern16bit);
    SetPolarity(row.Polarity);
    // The four 16-bit timeslot masks go to the line as one call.
    const std::uint16_t masks[4] = {row.Slots0, row.Slots1, row.Slots2, row.Slots3};
    SetSlots(masks);
    SetErrorMode(row.ErrorMode);
    SetErrorRatio(row.ErrorRatio);
    SetDTEDCEMode(row.DTEDCEMode);
    SetTxClkMode(row.TxClkMode);
    SetTxClkEdge(row.TxClkEdge);
    SetRxClkMode(row.RxClkMode);
    SetRxClkEdge(row.RxClkEdge);
    // The control lines are reset once all settings have been applied.
    lines_->Reset();
}

void CDataConverterFunction::ListConfigNames(QStringList& names)
{
    config_set::ListNames(kSettings, names);
}

int CDataConverterFunction::IsConfigChanged(const QString& name)
{
    // MakeRow is built only if the preset is found; a missing preset counts as changed (1).
    return config_set::IsChanged(kSettings, name, [&] { return MakeRow(); });
}

int CDataConverterFunction::OverwriteConfig(const QString& name, int isSet)
{
    // The old rows are deleted in their own database bracket before SaveConfig opens another one.
    return config_set::Overwrite(kSettings, name, isSet, [&] { return SaveConfig(name, isSet); });
}

int CDataConverterFunction::DeleteConfig(const QString& name)
{
    return config_set::Delete(kSettings, name);
}

void CDataConverterFunction::LoadResultSettings(const QString& name)
{
    DataConverterSetParamRow row;
    // If the stored result is missing or the database does not open, every setting stays as it
    // was.
    if (!config_set::ReadStoredResult(kSettings, row, name))
        return;
    // Only value setters are called here and SetPath is not run, so direction_ and the board
    // routing keep their present values.
    txType_ = row.TxType;
    rxType_ = row.RxType;
    speedN_ = row.SpeedN;
    aux_->SetEnableAValue(row.Octet);
    line_->SetTerminationValue(row.LineInterface1);
    line_->SetLineCodeValue(row.HDB3AIM);
    line_->SetFramingValue(row.FrameType);
    line_->SetTimeslotMaskValues(row.Slots0, row.Slots1, row.Slots2, row.Slots3);
    bert_->SetPatternValues(row.Pattern, row.Pattern16bit);
    bert_->SetInvertValue(row.Polarity);
    errors_->SetModeValue(row.ErrorMode);
    errors_->SetRateValue(row.ErrorRatio);
    port_->SetDTEDCEModeValue(row.DTEDCEMode);
    port_->SetTxClkModeValue(row.TxClkMode);
    port_->SetTxClkEdgeValue(row.TxClkEdge);
    port_->SetRxClkModeValue(row.RxClkMode);
    port_->SetRxClkEdgeValue(row.RxClkEdge);
    // The getter reads N from the port: the stored N is shown there too.
    port_->SetSyncTxRateValue(port_->GetSyncTxRate(), row.SpeedN);
}

// --- Settings ---

DataConverterSetParamRow CDataConverterFunction::MakeRow() const
{
    // The types come from the members and everything else is read back from the hardware objects;
    // SpeedN comes from the port, not from speedN_.
    DataConverterSetParamRow row;
    row.TxType = txType_;
    row.RxType = rxType_;
    row.Octet = GetOctet();
    row.Pattern = GetPattern();
    row.Polarity = GetPolarity();
    row.Pattern16bit = GetPattern16bit();
    row.ErrorMode = GetErrorMode();
    row.ErrorRatio = GetErrorRatio();
    row.LineInterface1 = GetLineInterface1();
    row.HDB3AIM = GetHDB3AIM();
    row.FrameType = GetFrameType();
    std::uint16_t masks[4];
    GetSlots(masks);
    row.Slots0 = masks[0];
    row.Slots1 = masks[1];
    row.Slots2 = masks[2];
    row.Slots3 = masks[3];
    row.DTEDCEMode = GetDTEDCEMode();
    row.TxClkMode = GetTxClkMode();
    row.TxClkEdge = GetTxClkEdge();
    row.RxClkMode = GetRxClkMode();
    row.RxClkEdge = GetRxClkEdge();
    row.SpeedN = GetSpeedN();
    return row;
}

// The path is rebuilt for the new code before control line A takes it.
void CDataConverterFunction::SetTxType(std::uint8_t code)
{
    txType_ = code;
    SetPath();
    lines_->SetInterfaceA(code);
}

void CDataConverterFunction::SetRxType(std::uint8_t code)
{
    // Same order as SetTxType, with control line B.
    rxType_ = code;
    SetPath();
    lines_->SetInterfaceB(code);
}

void CDataConverterFunction::SetOctet(std::uint8_t flag)
{
    aux_->SetEnableA(flag);
}

void CDataConverterFunction::SetLineInterface1(std::uint8_t code)
{
    line_->SetTermination(code, CE1Line::kUseTest);
}

void CDataConverterFunction::SetHDB3AIM(std::uint8_t code)
{
    line_->SetLineCode(code);
}

void CDataConverterFunction::SetFrameType(std::uint8_t code)
{
    line_->SetFraming(code);
    // The framing decides which timeslots can carry the test.
    line_->ReapplyTestTimeslots();
    // Otherwise the basic analysis keeps the unframed type that SetPath set for the E1-transmit
    // directions.
    if (ReceivesOnE1())
        base_->SetFrameType(code);
}

void CDataConverterFunction::SetSlots(const std::uint16_t masks[4])
{
    line_->SetTestTimeslots(masks[0], masks[1], masks[2], masks[3]);
}

void CDataConverterFunction::SetPattern(std::uint8_t code, std::uint32_t userWord)
{
    bert_->SetDatacomPattern(code, userWord);
}

void CDataConverterFunction::SetPolarity(std::uint8_t value)
{
    bert_->SetInvert(value);
}

void CDataConverterFunction::SetErrorMode(std::uint8_t mode)
{
    errors_->SetMode(mode);
}

void CDataConverterFunction::SetErrorRatio(std::uint8_t index)
{
    errors_->SetRate(index);
}

void CDataConverterFunction::SetDTEDCEMode(std::uint8_t side)
{
    port_->SetDTEDCEMode(side);
    lines_->SetDteDce(side);
}

void CDataConverterFunction::SetTxClkMode(std::uint8_t mode)
{
    port_->SetTxClkMode(mode);
    lines_->SetClockMode(mode);
}

void CDataConverterFunction::SetTxClkEdge(std::uint8_t edge)
{
    port_->SetTxClkEdge(edge);
}

void CDataConverterFunction::SetRxClkMode(std::uint8_t mode)
{
    port_->SetRxClkMode(mode);
}

void CDataConverterFunction::SetRxClkEdge(std::uint8_t edge)
{
    port_->SetRxClkEdge(edge);
}

void CDataConverterFunction::SetSpeedN(std::uint8_t n)
{
    // N is always kept for SetPath; the port gets it, as an Nx64 rate, only in the two datacom
    // directions.
    speedN_ = n;
    if (direction_ == kE1ToData || direction_ == kDataToE1)
        port_->SetSyncTxRate(CDatacomPort::kNx64, n);
}

std::uint8_t CDataConverterFunction::GetLineInterface1() const
{
    return line_->GetTermination();
}
std::uint8_t CDataConverterFunction::GetHDB3AIM() const
{
    return line_->GetLineCode();
}
std::uint8_t CDataConverterFunction::GetFrameType() const
{
    return line_->GetFraming();
}
void CDataConverterFunction::GetSlots(std::uint16_t masks[4]) const
{
    line_->GetTimeslotMasks(masks);
}
void CDataConverterFunction::GetSlotCounts(std::uint8_t* txCount, std::uint8_t* rxCount)
{
    line_->EnsureTimeslotSelected(txCount, rxCount);
}
std::uint8_t CDataConverterFunction::GetOctet() const
{
    return aux_->GetEnableA();
}
std::uint8_t CDataConverterFunction::GetPattern() const
{
    return bert_->GetPattern();
}
std::uint8_t CDataConverterFunction::GetPolarity() const
{
    return bert_->GetInvert();
}
std::uint32_t CDataConverterFunction::GetPattern16bit() const
{
    return bert_->GetUserWord();
}
std::uint8_t CDataConverterFunction::GetErrorMode() const
{
    return errors_->GetMode();
}
std::uint8_t CDataConverterFunction::GetErrorRatio() const
{
    return errors_->GetRate();
}
std::uint8_t CDataConverterFunction::GetDTEDCEMode() const
{
    return port_->GetDTEDCEMode();
}
std::uint8_t CDataConverterFunction::GetTxClkMode() const
{
    return port_->GetTxClkMode();
}
std::uint8_t CDataConverterFunction::GetTxClkEdge() const
{
    return port_->GetTxClkEdge();
}
std::uint8_t CDataConverterFunction::GetRxClkMode() const
{
    return port_->GetRxClkMode();
}
std::uint8_t CDataConverterFunction::GetRxClkEdge() const
{
    return port_->GetRxClkEdge();
}
std::uint8_t CDataConverterFunction::GetSpeedN() const
{
    // Read back from the port, so it can differ from speedN_ when SetSpeedN was called outside a
    // datacom direction.
    return port_->GetSpeedN();
}

void CDataConverterFunction::InsertSingleError()
{
    errors_->InsertSingle();
}

void CDataConverterFunction::SetEventPeriod(std::uint8_t code)
{
    // The period mode is set on CEventLog itself, not on this function's event log.
    CEventLog::SetPeriodMode(code);
}

std::uint8_t CDataConverterFunction::GetEventPeriod() const
{
    return CEventLog::GetPeriodMode();
}
