/*
 * Runs the drop and insert test on line A. SetupHardware loads the FPGA image and DSP program and
 * fixes the board bits. LoadCurrentConfig applies the current preset and then sets the datacom
 * port up as a tributary. Each change of mode or tributary reruns ApplyRouting, which picks a
 * kRoutes entry and programs the board, the tributary and the nominal clock. UpdateStatus, on the
 * timer thread, fills the shared line status from the E1 receiver, the tributary or both, by mode.
 * Settings come in from a DropInsertSetParam row through ApplyRow and go out again through
 * FillSettingsRecord.
 */
#include "CDropInsertFunction.h"

#include "CAlarmStat.h"
#include "CAuxPortCtl.h"
#include "CBaseAnalysis.h"
#include "CBoardControl.h"
#include "CClockSynth.h"
#include "CDatacomLines.h"
#include "CDatacomPort.h"
#include "CDspHostPort.h"
#include "CE1Line.h"
#include "CErrorInsertion.h"
#include "CErrorRateStat.h"
#include "CFpgaLoader.h"
#include "CFrameAnalysis.h"
#include "CLineStatus.h"
#include "CSignalAnalysis.h"
#include "CTxClock.h"
#include "SettingsRows.h"
#include "config_set_ops.h"
#include "e1_board_values.h"

namespace {

// Binds the table name, its select, insert, delete and exists accessors and the row comparator.
// Every config_set call below takes this table.
constexpr SettingsTable<DropInsertSetParamRow> kDropInsertSettings{"DropInsertSetParam",
                                                                   &CDbAccess::SelectDropInsertSetParam,
                                                                   &CDbAccess::InsertDropInsertSetParam,
                                                                   &CDbAccess::DeleteDropInsertSetParam,
                                                                   &CDbAccess::ExistsDropInsertSetParam,
                                                                   &CompareDropInsertParam};

// The FPGA image index and DSP program number used by SetupHardware.
constexpr int kDropInsertFpgaImage = 4;
constexpr int kDropInsertDspProgram = 0;
// 64 kbit/s, the nominal clock of a tributary input.
constexpr std::uint32_t kTributaryHz = 64000;

// The routing of each mode (rows) for a datacom and a G.703 tributary: 0x900
// bits 0-3, 0x903 bits 1, 3 and 4, and the nominal clock of the input the
// frequency counter sees (the tributary's, or the E1 line's in Drop).
struct Route {
    std::uint8_t routing;
    // Zero writes nothing beyond kSetUp903, since ApplyRouting only calls Set903Bits for a
    // non-zero value.
    std::uint8_t bits903;
    std::uint32_t nominalHz;
};
// Rows are indexed by mode (0 Insert, 1 Drop, 2 Drop and Insert) and columns by tributary (0
// datacom, 1 G.703). For example, Drop and Insert on G.703 gives routing 15 and 0x1A, which is
// 0x02 | 0x08 | 0x10, so 0x903 bits 1, 3 and 4. Drop gives routing 14 and the E1 frequency for
// both tributaries.
constexpr Route kRoutes[3][2] = {
    {{15, 0x00, kTributaryHz}, {15, 0x10, kTributaryHz}},                                   // Insert
    {{14, 0x00, CSignalAnalysis::kE1Frequency}, {14, 0x08, CSignalAnalysis::kE1Frequency}}, // Drop
    {{15, 0x02, kTributaryHz}, {15, 0x1A, kTributaryHz}},                                   // Drop and Insert
};

} // namespace

// Binds line A, the port and board singletons and the channel-1 analyses.
CDropInsertFunction::CDropInsertFunction()
    : CTestFunction(&CLineStatus::GetLineA()), port_(&CDatacomPort::GetInstance()),
      board_(&CBoardControl::GetInstance()), line_(&CE1Line::GetLineA()), aux_(&CAuxPortCtl::GetInstance()),
      lines_(&CDatacomLines::GetInstance()), txClock_(&CTxClock::GetInstance()),
      base_(&CBaseAnalysis::GetInstance1()), alarmStat_(&CAlarmStat::GetMainInstance()),
      signal_(&CSignalAnalysis::GetInstance1()), frames_(&CFrameAnalysis::GetInstance1())
{
    SetFunctionType(kFunctionType);
    // Only these four analyses are registered, so they are the only results this test produces.
    AddAnalysis(base_);
    AddAnalysis(alarmStat_);
    AddAnalysis(signal_);
    AddAnalysis(frames_);
}

// --- The engine's operations ---

void CDropInsertFunction::SetupHardware()
{
    // The loader's result is passed to the DSP as its second argument. The G.703 engine passes a
    // forced download there instead.
    const int loaded = CFpgaLoader::GetInstance().Load(kDropInsertFpgaImage);
    CDspHostPort::GetInstance().LoadProgram(kDropInsertDspProgram, loaded);
    board_->SetGpioG7(0);
    board_->Set906Bit1(1);
    board_->Set500Bits4And5(1, 1);
    board_->Set800Low3Bits(0);
    port_->SetDropInsertFlag(1);
    lines_->SetFunctionType(kFunctionType);
    // Sets synthesizer channel 0 to kSynthHz. ApplyRouting (in Insert mode) and SetE1TxClk set it
    // again.
    CClockSynth::GetInstance().SetFrequency(0, kSynthHz);
}

void CDropInsertFunction::LoadCurrentConfig()
{
    // The preset is applied first. The line's default frame settings and a bit-type error
    // insertion reset follow it.
    ApplyConfig(GetCurrentConfigName());
    line_->ApplyDefaultFrameSettings();
    CErrorInsertion::GetInstance().Reset(CErrorInsertion::kBit);
    // The datacom port as a tributary: a synchronous DCE on its own clock.
    port_->SetSyncAsyncMode(CDatacomPort::kSync);
    // Each port setting is mirrored in lines_, so the control-line view matches the port. None of
    // these values is stored in the settings row.
    lines_->SetAsyncMode(0);
    port_->SetDTEDCEMode(CDatacomPort::kDce);
    lines_->SetDteDce(CDatacomPort::kDce);
    port_->SetTxClkMode(0);
    lines_->SetClockMode(0);
    port_->SetTxClkEdge(0);
}

void CDropInsertFunction::UpdateStatus()
{
    CLineStatus& s = *GetStatusReader();
    // Clearing first means a flag the current mode does not read stays zero and never carries over
    // from a previous pass.
    s.Clear();
    lines_->Refresh();
    // mode_ is read once, so both branches see one mode even if the UI thread changes it during
    // the pass.
    const std::uint8_t mode = mode_;
    // Drop and Drop and Insert take the E1 line as an input, so its alarms and counters are
    // reported.
    if (mode == kDrop || mode == kDropAndInsert) {
        line_->ReadStatus();
        s.SetSignalLoss(static_cast<std::uint32_t>(line_->IsSignalLoss()));
        s.SetAis(static_cast<std::uint32_t>(line_->IsAis()));
        s.SetRemoteAlarm(static_cast<std::uint32_t>(line_->IsRemoteAlarm()));
        s.SetRemoteMfAlarm(static_cast<std::uint32_t>(line_->IsRemoteMfAlarm()));
        s.SetCasMfLoss(static_cast<std::uint32_t>(line_->IsCasMfLoss()));
        s.SetCrcMfLoss(static_cast<std::uint32_t>(line_->IsCrcMfLoss()));
        s.SetFrameLoss(static_cast<std::uint32_t>(line_->IsFrameLoss()));
        // This is only a yes/no flag. The error counts themselves come from the four calls below.
        s.SetErrors(static_cast<std::uint32_t>(line_->HasCounterErrors()));
        s.SetCodeErrors(line_->GetCodeErrors());
        s.SetFasErrors(line_->GetFasErrors());
        s.SetCrc4Errors(line_->GetCrc4Errors());
        s.SetEbitErrors(line_->GetEbitErrors());
    }
    // This runs after the E1 block, so ReadTributary can see whether E1 signal loss was already
    // set.
    if (mode == kInsert || mode == kDropAndInsert)
        ReadTributary(s);
    // Masking runs last, after every flag of this pass is in place.
    s.ApplyAlarmMasking();
}

void CDropInsertFunction::ReadTributary(CLineStatus& s)
{
    // In Drop and Insert the E1 side's signal loss stands; the G.703 port's
    // octet timing is read all the same.
    const bool e1Lost = s.GetSignalLoss() != 0;
    if (IsG703()) {
        if (!e1Lost)
            s.SetSignalLoss(static_cast<std::uint32_t>(aux_->IsStatus3Clear()));
        s.SetOctetLoss(static_cast<std::uint32_t>(aux_->GetStatus2()));
    } else if (!e1Lost) {
        // A datacom tributary reports signal loss from 0x904 bit 4. It has no octet loss.
        s.SetSignalLoss(static_cast<std::uint32_t>(board_->Get904Bit4()));
    }
}

int CDropInsertFunction::ConfigExists(const QString& name)
{
    return config_set::Exists(kDropInsertSettings, name);
}

int CDropInsertFunction::SaveConfig(const QString& name, int isSet)
{
    // Saves a snapshot of the settings in force, built by FillSettingsRecord.
    return config_set::Save(kDropInsertSettings, FillSettingsRecord(), name, isSet);
}

void CDropInsertFunction::ApplyConfig(const QString& name)
{
    // Each field of the named preset row goes through ApplyRow.
    ApplyPresetRow(
        kDropInsertSettings, name, [&](const DropInsertSetParamRow& row) { ApplyRow(row); }, false);
}

void CDropInsertFunction::ApplyRow(const DropInsertSetParamRow& row)
{
    // Mode and tributary are stored first, without rerouting. ApplyRouting and IsG703 below read
    // them.
    mode_ = row.Mode;
    txRxType_ = row.TxRxType;
    SetLineInterface1(row.LineInterface1);
    SetHDB3AIM(row.HDB3AIM);
    // Framing comes before ApplyRouting, because Drop modes copy line_->GetFraming() into the base
    // analysis.
    SetFrameType(row.FrameType);
    const std::uint16_t masks[4] = {row.Slots0, row.Slots1, row.Slots2, row.Slots3};
    // Timeslots come before routing, because SetSlots and the routing both derive the tributary
    // rate from the receive timeslots.
    SetSlots(masks);
    SetRxClkEdge(row.RxClkEdge);
    SetTxClkOutEdge(row.TxClkOutEdge);
    ApplyRouting();
    // The E1 clock type is set after routing, whose Insert branch resets the clock offset and the
    // synthesizer.
    SetE1TxClk(row.E1TxClk);
    lines_->Reset();
    // The row's Octet field serves two purposes: octet timing for G.703, or the receive clock mode
    // for datacom.
    if (IsG703()) {
        port_->SetG703TributaryFlag(1);
        SetOctet(row.Octet);
    } else {
        port_->SetG703TributaryFlag(0);
        SetDataRxClkMode(row.Octet);
    }
    lines_->SetInterfaceA(row.TxRxType);
    lines_->SetInterfaceB(row.TxRxType);
}

void CDropInsertFunction::ListConfigNames(QStringList& names)
{
    config_set::ListNames(kDropInsertSettings, names);
}

int CDropInsertFunction::IsConfigChanged(const QString& name)
{
    // Passes a producer of the current row, which the comparison checks against the stored one.
    return config_set::IsChanged(kDropInsertSettings, name, [&] { return FillSettingsRecord(); });
}

int CDropInsertFunction::OverwriteConfig(const QString& name, int isSet)
{
    // SaveConfig is the write step that Overwrite runs.
    return config_set::Overwrite(kDropInsertSettings, name, isSet, [&] { return SaveConfig(name, isSet); });
}

int CDropInsertFunction::DeleteConfig(const QString& name)
{
    return config_set::Delete(kDropInsertSettings, name);
}

void CDropInsertFunction::LoadResultSettings(const QString&) {}

// --- Routing ---

void CDropInsertFunction::ApplyRouting()
{
    // kSetUp903 is written first as the base. A route's bits903 are then written over it.
    board_->Set903Bits(kSetUp903);
    const std::uint8_t mode = mode_;
    // A mode above 2 would index past kRoutes, so only the base 0x903 value is written.
    if (mode > kDropAndInsert)
        return;
    const bool g703 = IsG703();
    const Route& route = kRoutes[mode][g703 ? 1 : 0];
    CBlockErrorStat& blocks = CBlockErrorStat::GetInstance();
    // Insert transmits the tributary unframed at a zero clock offset. The Drop modes clear 0x901
    // bit 7 and analyse with the line's framing.
    if (mode == kInsert) {
        txClock_->SetClockOffset(0);
        CClockSynth::GetInstance().SetFrequency(0, kSynthHz);
        base_->SetFrameType(CE1Line::kUnframed);
    } else {
        blocks.SetCtl901Bit7(0);
        base_->SetFrameType(line_->GetFraming());
    }
    board_->Set900LowNibble(route.routing);
    if (route.bits903 != 0)
        board_->Set903Bits(route.bits903);
    // In Insert, bit 7 is set again for both tributaries.
    if (mode == kInsert) {
        if (g703) {
            aux_->SetEnableB(0);
            aux_->LoadPresetA();
            blocks.SetCtl901Bit7(1);
        } else {
            blocks.SetCtl901Bit7(1);
            port_->SetLineInterface(txRxType_);
            SetTributaryRate();
        }
    } else if (g703) {
        // 0x903 bit 5 selects the G.703 port in the Drop modes (1 for G.703, 0 for datacom).
        // Insert leaves it unchanged.
        board_->Set903Bit5(1);
        aux_->SetEnableB(0);
        aux_->LoadPresetA();
    } else {
        board_->Set903Bit5(0);
        port_->SetLineInterface(txRxType_);
        SetTributaryRate();
    }
    // The nominal clock is set last, from the route: 64 kHz for a tributary input, the E1
    // frequency in Drop.
    signal_->SetNominalFrequency(route.nominalHz);
}

void CDropInsertFunction::SetTributaryRate()
{
    std::uint8_t tx = 0, rx = 0;
    // Only the receive count becomes N. This call selects timeslot 1 on an empty side, so N is at
    // least 1. For example, four receive timeslots give 4 x 64 = 256 kbit/s.
    line_->EnsureTimeslotSelected(&tx, &rx);
    port_->SetSyncTxRate(CDatacomPort::kNx64, rx);
}

// --- Settings ---

DropInsertSetParamRow CDropInsertFunction::FillSettingsRecord() const
{
    DropInsertSetParamRow row;
    row.Mode = mode_;
    row.TxRxType = txRxType_;
    // This mirrors ApplyRow's use of Octet, read from the control that belongs to the tributary in
    // force.
    row.Octet = IsG703() ? GetOctet() : GetDataRxClkMode();
    row.LineInterface1 = GetLineInterface1();
    row.HDB3AIM = GetHDB3AIM();
    row.FrameType = GetFrameType();
    std::uint16_t masks[4];
    GetSlots(masks);
    row.Slots0 = masks[0];
    row.Slots1 = masks[1];
    row.Slots2 = masks[2];
    row.Slots3 = masks[3];
    row.TxClkOutEdge = GetTxClkOutEdge();
    row.RxClkEdge = GetRxClkEdge();
    row.E1TxClk = GetE1TxClk();
    return row;
}

void CDropInsertFunction::SetMode(std::uint8_t mode)
{
    mode_ = mode;
    // The routing follows at once, so the board matches the new mode.
    ApplyRouting();
}

void CDropInsertFunction::SetTxRxType(std::uint8_t code)
{
    txRxType_ = code;
    // The port's G.703 flag is set before rerouting, and the interfaces are set after it.
    port_->SetG703TributaryFlag(code == kG703Tributary ? 1 : 0);
    ApplyRouting();
    lines_->SetInterfaceA(code);
    lines_->SetInterfaceB(code);
}

void CDropInsertFunction::SetOctet(std::uint8_t flag)
{
    aux_->SetEnableA(flag);
}

void CDropInsertFunction::SetDataRxClkMode(std::uint8_t mode)
{
    port_->SetRxClkMode(mode);
}

void CDropInsertFunction::SetLineInterface1(std::uint8_t code)
{
    line_->SetTermination(code, CE1Line::kUseTest);
}

void CDropInsertFunction::SetHDB3AIM(std::uint8_t code)
{
    line_->SetLineCode(code);
}

void CDropInsertFunction::SetFrameType(std::uint8_t code)
{
    line_->SetFraming(code);
    // The masks again as they are, for the new framing.
    line_->ReapplyPcmTimeslots();
    // The frame view and the base analysis both take the new framing.
    frames_->SetFrameType(code);
    base_->SetFrameType(code);
}

void CDropInsertFunction::SetSlots(const std::uint16_t masks[4])
{
    line_->SetPcmTimeslots(masks[0], masks[1], masks[2], masks[3]);
    // N depends on the receive timeslot count, so the rate is recalculated after every mask
    // change.
    SetTributaryRate();
}

void CDropInsertFunction::SetTxClkOutEdge(std::uint8_t edge)
{
    port_->SetTxClkOutEdge(edge);
}

void CDropInsertFunction::SetRxClkEdge(std::uint8_t edge)
{
    port_->SetRxClkEdge(edge);
}

void CDropInsertFunction::SetE1TxClk(std::uint8_t type)
{
    txClock_->SetClockType(type);
    // The synthesizer is reprogrammed after every clock type change.
    CClockSynth::GetInstance().SetFrequency(0, kSynthHz);
}

std::uint8_t CDropInsertFunction::GetOctet() const
{
    return aux_->GetEnableA();
}
std::uint8_t CDropInsertFunction::GetDataRxClkMode() const
{
    return port_->GetRxClkMode();
}
std::uint8_t CDropInsertFunction::GetLineInterface1() const
{
    return line_->GetTermination();
}
std::uint8_t CDropInsertFunction::GetHDB3AIM() const
{
    return line_->GetLineCode();
}
std::uint8_t CDropInsertFunction::GetFrameType() const
{
    return line_->GetFraming();
}
void CDropInsertFunction::GetSlots(std::uint16_t masks[4]) const
{
    line_->GetTimeslotMasks(masks);
}
std::uint8_t CDropInsertFunction::GetTxClkOutEdge() const
{
    return port_->GetTxClkOutEdge();
}
std::uint8_t CDropInsertFunction::GetRxClkEdge() const
{
    return port_->GetRxClkEdge();
}
std::uint8_t CDropInsertFunction::GetE1TxClk() const
{
    return txClock_->GetClockType();
}

void CDropInsertFunction::EnsureTimeslotSelected(std::uint8_t* txCount, std::uint8_t* rxCount)
{
    line_->EnsureTimeslotSelected(txCount, rxCount);
}
