/*
 * Runs the listen test on line A. SetupHardware loads its FPGA image and the speaker routing.
 * LoadCurrentConfig switches the speaker off and resets frame words, transmit clock and error
 * insertion before applying the stored preset. Start picks a timeslot from the transmit masks and
 * switches the speaker on through the frame analysis, and Stop switches it off. Only termination,
 * line code, framing and the four timeslot masks are stored, as the row MakeRow builds; the
 * config_set helpers save, compare and delete these rows through kSpeakerSettings.
 */
#include "CPCMSpeakerFunction.h"

#include "CBoardControl.h"
#include "CDspData.h"
#include "CDspHostPort.h"
#include "CE1Line.h"
#include "CErrorInsertion.h"
#include "CFpgaLoader.h"
#include "CFrameAnalysis.h"
#include "CLineStatus.h"
#include "CTxClock.h"
#include "SettingsRows.h"
#include "config_set_ops.h"

#include <bit>

namespace {

// The same table binding as the PCM engine's, for the smaller speaker row.
constexpr SettingsTable<PCMSpeakerSetParamRow> kSpeakerSettings{"PCMSpeakerSetParam",
                                                                &CDbAccess::SelectPCMSpeakerSetParam,
                                                                &CDbAccess::InsertPCMSpeakerSetParam,
                                                                &CDbAccess::DeletePCMSpeakerSetParam,
                                                                &CDbAccess::ExistsPCMSpeakerSetParam,
                                                                &ComparePCMSpeakerParam};

constexpr int kSpeakerFpgaImage = 0;
constexpr int kSpeakerDspProgram = 0;
constexpr std::uint16_t kSpeakerDspFunction = 4;

} // namespace

// Only the line and the frame analysis are bound, and no analyses are registered.
CPCMSpeakerFunction::CPCMSpeakerFunction()
    : CTestFunction(&CLineStatus::GetLineA()), line_(&CE1Line::GetLineA()),
      frames_(&CFrameAnalysis::GetInstance1())
{
    SetFunctionType(kFunctionType);
}

void CPCMSpeakerFunction::SetupHardware()
{
    const int force = CFpgaLoader::GetInstance().Load(kSpeakerFpgaImage);
    CDspHostPort::GetInstance().LoadProgram(kSpeakerDspProgram, force);
    CBoardControl& board = CBoardControl::GetInstance();
    board.Set900LowNibble(0);
    board.Set903Bits(0xE5);
    board.SetGpioG7(0);
    board.Set906Bit1(1);
    // The one board setting that differs from the PCM engine's SetupHardware.
    board.Set500Bits4And5(1, 0);
    board.Set800Low3Bits(0);
    CDspData::GetInstance().SetFunction(kSpeakerDspFunction);
}

void CPCMSpeakerFunction::LoadCurrentConfig()
{
    // The speaker goes off before anything else, and the preset comes last so its settings are
    // written over the defaults.
    frames_->SetSpeakerOn(0);
    line_->SetReg2Bit7(1);
    line_->ApplyDefaultFrameSettings();
    CTxClock::GetInstance().SetInternalDefault();
    CErrorInsertion::GetInstance().Reset(CErrorInsertion::kBit);
    ApplyConfig(GetCurrentConfigName());
}

void CPCMSpeakerFunction::UpdateStatus()
{
    // Unlike the PCM engine, no clock-loss flag and no error counters are reported.
    CLineStatus& s = *GetStatusReader();
    s.Clear();
    line_->ReadStatus();
    s.SetSignalLoss(static_cast<std::uint32_t>(line_->IsSignalLoss()));
    s.SetAis(static_cast<std::uint32_t>(line_->IsAis()));
    s.SetRemoteAlarm(static_cast<std::uint32_t>(line_->IsRemoteAlarm()));
    s.SetRemoteMfAlarm(static_cast<std::uint32_t>(line_->IsRemoteMfAlarm()));
    s.SetCasMfLoss(static_cast<std::uint32_t>(line_->IsCasMfLoss()));
    s.SetCrcMfLoss(static_cast<std::uint32_t>(line_->IsCrcMfLoss()));
    s.SetFrameLoss(static_cast<std::uint32_t>(line_->IsFrameLoss()));
    s.SetRxState(static_cast<std::uint8_t>(line_->GetRxState()));
    s.ApplyAlarmMasking();
}

// --- Listening ---

int CPCMSpeakerFunction::ListenSlot(std::uint16_t txLow, std::uint16_t txHigh)
{
    // Bit 0 of the low mask is cleared so timeslot 0 is never chosen, and countr_zero gives the
    // lowest set bit. For example txLow 0x0006 gives 1, and txLow 0x0001 with txHigh 0x0004 gives
    // 16 + 2 = 18. Timeslot 16 stays selectable.
    const auto low = static_cast<std::uint16_t>(txLow & ~1u);
    if (low != 0)
        return std::countr_zero(low);
    if (txHigh != 0)
        return 16 + std::countr_zero(txHigh);
    return kNoListenSlot;
}

void CPCMSpeakerFunction::Start()
{
    std::uint16_t masks[4];
    line_->GetTimeslotMasks(masks);
    // Only the transmit masks pick the slot; the receive masks are ignored.
    const int slot = ListenSlot(masks[0], masks[1]);
    // With no slot, the speaker is left as it was.
    if (slot == kNoListenSlot)
        return;
    // The slot is set and the speaker flag raised before ProgramListenSlot is called.
    frames_->SetListenSlot(static_cast<std::uint8_t>(slot));
    frames_->SetSpeakerOn(1);
    frames_->ProgramListenSlot();
}

void CPCMSpeakerFunction::Stop()
{
    frames_->SetSpeakerOn(0);
}

// --- Settings table ---

PCMSpeakerSetParamRow CPCMSpeakerFunction::MakeRow() const
{
    PCMSpeakerSetParamRow row;
    row.LineInterface1 = GetLineInterface1();
    row.HDB3AIM = GetHDB3AIM();
    row.FrameType = GetFrameType();
    std::uint16_t masks[4];
    GetSlots(masks);
    row.Slots0 = masks[0];
    row.Slots1 = masks[1];
    row.Slots2 = masks[2];
    row.Slots3 = masks[3];
    return row;
}

int CPCMSpeakerFunction::ConfigExists(const QString& name)
{
    return config_set::Exists(kSpeakerSettings, name);
}

int CPCMSpeakerFunction::SaveConfig(const QString& name, int isSet)
{
    return config_set::Save(kSpeakerSettings, MakeRow(), name, isSet);
}

void CPCMSpeakerFunction::ApplyConfig(const QString& name)
{
    ApplyPresetRow(
        kSpeakerSettings, name,
        [&](const PCMSpeakerSetParamRow& row) {
            SetLineInterface1(row.LineInterface1);
            SetHDB3AIM(row.HDB3AIM);
            SetFrameType(row.FrameType);
            // The masks are written directly after SetFrameType, so they follow the row's framing
            // and the monitor is not paused for them.
            line_->SetPcmTimeslots(row.Slots0, row.Slots1, row.Slots2, row.Slots3);
        },
        true);
}

void CPCMSpeakerFunction::ListConfigNames(QStringList& names)
{
    config_set::ListNames(kSpeakerSettings, names);
}

int CPCMSpeakerFunction::IsConfigChanged(const QString& name)
{
    return config_set::IsChanged(kSpeakerSettings, name, [&] { return MakeRow(); });
}

int CPCMSpeakerFunction::OverwriteConfig(const QString& name, int isSet)
{
    return config_set::Overwrite(kSpeakerSettings, name, isSet, [&] { return SaveConfig(name, isSet); });
}

int CPCMSpeakerFunction::DeleteConfig(const QString& name)
{
    return config_set::Delete(kSpeakerSettings, name);
}

// --- Setters and getters ---

void CPCMSpeakerFunction::SetLineInterface1(std::uint8_t code)
{
    line_->SetTermination(code, CE1Line::kUseTest);
}

void CPCMSpeakerFunction::SetHDB3AIM(std::uint8_t code)
{
    line_->SetLineCode(code);
}

void CPCMSpeakerFunction::SetFrameType(std::uint8_t code)
{
    // Unlike the PCM engine, the analyses and the error insertion are left untouched.
    StopMonitor();
    line_->SetFraming(code);
    line_->ReapplyPcmTimeslots();
    StartMonitor();
}

void CPCMSpeakerFunction::SetSlots(const std::uint16_t masks[4])
{
    StopMonitor();
    line_->SetPcmTimeslots(masks[0], masks[1], masks[2], masks[3]);
    StartMonitor();
}

std::uint8_t CPCMSpeakerFunction::GetLineInterface1() const
{
    return line_->GetTermination();
}

std::uint8_t CPCMSpeakerFunction::GetHDB3AIM() const
{
    return line_->GetLineCode();
}

std::uint8_t CPCMSpeakerFunction::GetFrameType() const
{
    return line_->GetFraming();
}

void CPCMSpeakerFunction::GetSlots(std::uint16_t masks[4]) const
{
    line_->GetTimeslotMasks(masks);
}
