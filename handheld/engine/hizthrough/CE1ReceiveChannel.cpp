/*
 * Runs one receive-only E1 channel. The constructor binds it to line A's or line B's line object,
 * status reader and analyses, and it registers seven analyses with the base test engine. Settings
 * pass straight through to the line object, and the framing setter also spreads the framing to the
 * test timeslots and three analyses. Presets and stored settings use the HizThroughSetParam table
 * through the shared config_set helpers. The two channel kinds differ only in the line use given
 * to the termination and in the number of framing searches, with one object for each channel
 * number.
 */
#include "CE1ReceiveChannel.h"

#include "CAlarmStat.h"
#include "CBaseAnalysis.h"
#include "CBoardControl.h"
#include "CE1Line.h"
#include "CEventLogAnalysis.h"
#include "CFrameAnalysis.h"
#include "CLineStatus.h"
#include "CM2100Analysis.h"
#include "CSignalAnalysis.h"
#include "CTimeslotData.h"
#include "DbAccess.h"
#include "SettingsRows.h"
#include "config_set_ops.h"
#include "event_kinds.h"
#include "hw_instances.h"

#include <vector>

namespace {

// One table description serves every preset and stored-settings call here: the table name, its
// select, insert, delete and exists queries, and the comparison behind IsConfigChanged.
constexpr SettingsTable<HizThroughSetParamRow> kHizThroughSettings{"HizThroughSetParam",
                                                                   &CDbAccess::SelectHizThroughSetParam,
                                                                   &CDbAccess::InsertHizThroughSetParam,
                                                                   &CDbAccess::DeleteHizThroughSetParam,
                                                                   &CDbAccess::ExistsHizThroughSetParam,
                                                                   &CompareHizThroughParam};

// Only 1 selects line A's objects; any other value, 0 or 3 included, selects line B's.
bool firstChannel(int channel)
{
    return channel == 1;
}

} // namespace

// Every member is chosen by the same test, so a channel never mixes line A and line B objects.
CE1ReceiveChannel::CE1ReceiveChannel(int channel, std::uint8_t functionType, int lineUse, int detectRuns)
    : CTestFunction(firstChannel(channel) ? &CLineStatus::GetLineA() : &CLineStatus::GetLineB()),
      lineUse_(lineUse), detectRuns_(detectRuns),
      line_(firstChannel(channel) ? &CE1Line::GetLineA() : &CE1Line::GetLineB()),
      base_(firstChannel(channel) ? &CBaseAnalysis::GetInstance1() : &CBaseAnalysis::GetInstance2()),
      m2100_(firstChannel(channel) ? &CM2100Analysis::GetInstance1() : &CM2100Analysis::GetInstance2()),
      alarms_(firstChannel(channel) ? &CAlarmStat::GetMainInstance() : &CAlarmStat::GetSecondInstance()),
      signal_(firstChannel(channel) ? &CSignalAnalysis::GetInstance1() : &CSignalAnalysis::GetInstance2()),
      events_(firstChannel(channel) ? &CEventLogAnalysis::GetInstance1()
                                    : &CEventLogAnalysis::GetInstance2()),
      frames_(firstChannel(channel) ? &CFrameAnalysis::GetInstance1() : &CFrameAnalysis::GetInstance2())
{
    SetFunctionType(functionType);
    // The call order is the order the analyses are advanced in, signal first; the timeslot store
    // added last is the same object on both channels.
    AddAnalysis(signal_);
    AddAnalysis(base_);
    AddAnalysis(m2100_);
    AddAnalysis(alarms_);
    AddAnalysis(events_);
    AddAnalysis(frames_);
    AddAnalysis(&CTimeslotData::GetInstance());
}

// --- Activation ---

void CE1ReceiveChannel::SetupHardware()
{
    // The same board writes are made for either channel; only the nominal frequency goes to this
    // channel's signal analysis.
    CBoardControl& board = CBoardControl::GetInstance();
    board.Set900LowNibble(0);
    board.Set903Bits(0xE5);
    board.SetGpioG7(0);
    board.Set906Bit1(1);
    board.Set500Bits4And5(0, 1);
    board.Set800Low3Bits(0);
    board.Set500Bit3(0);
    signal_->SetNominalFrequency(CSignalAnalysis::kE1Frequency);
}

void CE1ReceiveChannel::LoadCurrentConfig()
{
    frames_->SetSpeakerOn(0);
    // Framer defaults come before the preset, so the preset overrides them; when the current
    // preset has no row, the defaults stay.
    line_->ApplyDefaultFrameSettings();
    line_->SetReg2Bit7(0);
    ApplyConfig(GetCurrentConfigName());
}

// --- Status ---

void CE1ReceiveChannel::UpdateStatus()
{
    // The line reads its status first, so the getters below report this reading.
    line_->ReadStatus();
    CLineStatus& s = *GetStatusReader();
    // Cleared before filling, so fields not set here, the receive state among them, read 0.
    s.Clear();
    s.SetSignalLoss(static_cast<std::uint32_t>(line_->IsSignalLoss()));
    s.SetAis(static_cast<std::uint32_t>(line_->IsAis()));
    s.SetRemoteAlarm(static_cast<std::uint32_t>(line_->IsRemoteAlarm()));
    s.SetRemoteMfAlarm(static_cast<std::uint32_t>(line_->IsRemoteMfAlarm()));
    s.SetCasMfLoss(static_cast<std::uint32_t>(line_->IsCasMfLoss()));
    s.SetCrcMfLoss(static_cast<std::uint32_t>(line_->IsCrcMfLoss()));
    s.SetFrameLoss(static_cast<std::uint32_t>(line_->IsFrameLoss()));
    // The error field is only a flag (1 or 0), while the four counts below are copied as numbers.
    s.SetErrors(line_->HasCounterErrors() ? 1 : 0);
    s.SetCodeErrors(line_->GetCodeErrors());
    s.SetFasErrors(line_->GetFasErrors());
    s.SetCrc4Errors(line_->GetCrc4Errors());
    s.SetEbitErrors(line_->GetEbitErrors());
    s.ApplyAlarmMasking();
}

void CE1ReceiveChannel::OnStart()
{
    CEventLog& log = events_->GetLog();
    // Cleared first, so kinds enabled for an earlier framing do not stay on.
    log.ClearKindFlags();
    std::vector<int> kinds;
    // With the three kinds always on, this gives 3 kinds unframed, 8 for PCM30, 11 for PCM30 with
    // CRC, 9 for PCM31 with CRC and 6 for PCM31; any other framing gets the three only.
    switch (line_->GetFraming()) {
    case CE1Line::kPcm30:
        kinds = {EventKind::kFrameLoss, EventKind::kCasMfLoss, EventKind::kRemoteAlarm,
                 EventKind::kRemoteMfAlarm, EventKind::kFasErrors};
        break;
    case CE1Line::kPcm30Crc:
        kinds = {EventKind::kFrameLoss,   EventKind::kCasMfLoss,     EventKind::kCrcMfLoss,
                 EventKind::kRemoteAlarm, EventKind::kRemoteMfAlarm, EventKind::kFasErrors,
                 EventKind::kCrc4Errors,  EventKind::kEbitErrors};
        break;
    case CE1Line::kPcm31Crc:
        kinds = {EventKind::kFrameLoss, EventKind::kCrcMfLoss,  EventKind::kRemoteAlarm,
                 EventKind::kFasErrors, EventKind::kCrc4Errors, EventKind::kEbitErrors};
        break;
    case CE1Line::kPcm31:
        kinds = {EventKind::kFrameLoss, EventKind::kRemoteAlarm, EventKind::kFasErrors};
        break;
    default:
        break;
    }
    for (int kind : {EventKind::kSignalLoss, EventKind::kAis, EventKind::kCodeErrors})
        log.SetKindFlag(kind, 1);
    for (int kind : kinds)
        log.SetKindFlag(kind, 1);
}

// --- Settings table ---

HizThroughSetParamRow CE1ReceiveChannel::MakeRow() const
{
    // The three columns are read from the line through the getters.
    HizThroughSetParamRow row;
    row.LineInterface1 = GetLineInterface1();
    row.HDB3AIM = GetHDB3AIM();
    row.FrameType = GetFrameType();
    return row;
}

void CE1ReceiveChannel::GetSettings(std::uint8_t out[3]) const
{
    const HizThroughSetParamRow row = MakeRow();
    // out must hold at least three bytes, in the order termination, line code, framing.
    out[0] = row.LineInterface1;
    out[1] = row.HDB3AIM;
    out[2] = row.FrameType;
}

int CE1ReceiveChannel::ConfigExists(const QString& name)
{
    return config_set::Exists(kHizThroughSettings, name);
}

int CE1ReceiveChannel::SaveConfig(const QString& name, int isSet)
{
    return config_set::Save(kHizThroughSettings, MakeRow(), name, isSet);
}

void CE1ReceiveChannel::ApplyConfig(const QString& name)
{
    ApplyPresetRow(
        kHizThroughSettings, name,
        [&](const HizThroughSetParamRow& row) {
            SetLineInterface1(row.LineInterface1);
            SetHDB3AIM(row.HDB3AIM);
            SetFrameType(row.FrameType);
        },
        false);
}

void CE1ReceiveChannel::ListConfigNames(QStringList& names)
{
    config_set::ListNames(kHizThroughSettings, names);
}

int CE1ReceiveChannel::IsConfigChanged(const QString& name)
{
    // The current row is built only inside the callback; a name with no stored row compares as
    // changed.
    return config_set::IsChanged(kHizThroughSettings, name, [&] { return MakeRow(); });
}

int CE1ReceiveChannel::OverwriteConfig(const QString& name, int isSet)
{
    // The write itself is SaveConfig with the same name and flag.
    return config_set::Overwrite(kHizThroughSettings, name, isSet, [&] { return SaveConfig(name, isSet); });
}

int CE1ReceiveChannel::DeleteConfig(const QString& name)
{
    return config_set::Delete(kHizThroughSettings, name);
}

void CE1ReceiveChannel::LoadResultSettings(const QString& name)
{
    HizThroughSetParamRow row;
    if (!config_set::ReadStoredResult(kHizThroughSettings, row, name))
        return;
    // The value setters store the codes on the line only: no timeslots are reapplied, no analysis
    // gets the framing, and the termination is stored without this channel's line use.
    line_->SetTerminationValue(row.LineInterface1);
    line_->SetLineCodeValue(row.HDB3AIM);
    line_->SetFramingValue(row.FrameType);
}

// --- Settings ---

void CE1ReceiveChannel::SetLineInterface1(std::uint8_t code)
{
    // lineUse_ decides how the same code acts: with code 0 the monitoring kind leaves line A at
    // high impedance, and the through kind terminates it.
    line_->SetTermination(code, lineUse_);
}

void CE1ReceiveChannel::SetHDB3AIM(std::uint8_t code)
{
    line_->SetLineCode(code);
}

void CE1ReceiveChannel::SetFrameType(std::uint8_t code)
{
    // The framing must be on the line before the test timeslots are reapplied.
    line_->SetFraming(code);
    // Timeslot 16 is free or not by the framing.
    line_->ReapplyTestTimeslots();
    // All three analyses take the same code, so none of them differs from the line's framing after
    // this call.
    m2100_->SetFrameType(code);
    frames_->SetFrameType(code);
    base_->SetFrameType(code);
}

std::uint8_t CE1ReceiveChannel::GetLineInterface1() const
{
    return line_->GetTermination();
}

std::uint8_t CE1ReceiveChannel::GetHDB3AIM() const
{
    return line_->GetLineCode();
}

std::uint8_t CE1ReceiveChannel::GetFrameType() const
{
    return line_->GetFraming();
}

int CE1ReceiveChannel::AutoDetectFraming()
{
    // Signal loss is taken from the reader's last refresh, not from a new read of the line.
    if (GetStatusReader()->GetSignalLoss())
        return 0;
    int found = 1;
    // Every run is made even after one fails, because the search is evaluated before found; with
    // two runs, 1 then 0 gives 0 and 1 then 1 gives 1.
    for (int run = 0; run < detectRuns_; ++run)
        found = line_->AutoDetectFraming() == 1 && found ? 1 : 0;
    return found;
}

// --- The two channel kinds ---

CHizThroughChannelFunction::CHizThroughChannelFunction(int channel)
    : CE1ReceiveChannel(channel, kFunctionType, CE1Line::kUseMonitor, 1)
{
}

// One object per kind and channel number; the factory passes that number on, so instance 1 is line
// A.
CHizThroughChannelFunction& CHizThroughChannelFunction::GetInstance1()
{
    return HwInstance<CHizThroughChannelFunction, 1>::get(
        [] { return std::unique_ptr<CHizThroughChannelFunction>(new CHizThroughChannelFunction(1)); });
}

CHizThroughChannelFunction& CHizThroughChannelFunction::GetInstance2()
{
    return HwInstance<CHizThroughChannelFunction, 2>::get(
        [] { return std::unique_ptr<CHizThroughChannelFunction>(new CHizThroughChannelFunction(2)); });
}

// Through channels use the through line use and search twice per AutoDetectFraming.
CThroughChannelFunction::CThroughChannelFunction(int channel)
    : CE1ReceiveChannel(channel, kFunctionType, CE1Line::kUseThrough, 2)
{
}

CThroughChannelFunction& CThroughChannelFunction::GetInstance1()
{
    return HwInstance<CThroughChannelFunction, 1>::get(
        [] { return std::unique_ptr<CThroughChannelFunction>(new CThroughChannelFunction(1)); });
}

CThroughChannelFunction& CThroughChannelFunction::GetInstance2()
{
    return HwInstance<CThroughChannelFunction, 2>::get(
        [] { return std::unique_ptr<CThroughChannelFunction>(new CThroughChannelFunction(2)); });
}
