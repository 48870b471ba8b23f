/*
 * Forwards each engine operation of the two-line E1 tests to channel 1 alone or to the channels it
 * drives, and builds the combined status from the channels' own status readers. ForEachDriven
 * decides which channels an operation reaches: channel 1 always, channel 2 only when the engine
 * was built with bothLines. Presets and stored settings go through channel 1 only, because one row
 * stands for both lines. A stored result adds channel 2's analyses inside channel 1's record. The
 * monitoring subclass merges the two lines' status by OR, and the through subclass copies line
 * A's.
 */
#include "CE1LinePairFunction.h"

#include "CDspData.h"
#include "CDspHostPort.h"
#include "CE1ReceiveChannel.h"
#include "EventLog.h"
#include "CFpgaLoader.h"
#include "CLineStatus.h"
#include "DbAccess.h"
#include "db_bracket.h"

#include "clock.h"

namespace {

constexpr int kLinePairFpgaImage = 0;
constexpr int kLinePairDspProgram = 0;
constexpr std::uint16_t kLinePairDspFunction = 1;
constexpr int kStoredResult = 0;

// 1 when either value is nonzero, else 0, so counts become presence flags: 7 FAS errors on line A
// and 0 on line B give 1.
std::uint32_t either(std::uint32_t a, std::uint32_t b)
{
    return a != 0 || b != 0 ? 1 : 0;
}

} // namespace

// The parent reports through the combined status reader, while each channel keeps its own line
// reader.
CE1LinePairFunction::CE1LinePairFunction(CE1ReceiveChannel* channel1, CE1ReceiveChannel* channel2,
                                         std::uint8_t functionType, bool bothLines)
    : CTestFunction(&CLineStatus::GetCombined()), channel1_(channel1), channel2_(channel2), bothLines_(bothLines)
{
    SetFunctionType(functionType);
}

// Channel 1 is always reached first; channel 2 follows only with bothLines, so the through engine
// never configures, starts or loads line B.
template <class Each> void CE1LinePairFunction::ForEachDriven(Each each)
{
    each(*channel1_);
    if (bothLines_)
        each(*channel2_);
}

// --- Activation ---

void CE1LinePairFunction::SetupHardware()
{
    // A newly configured FPGA needs the DSP program again.
    const int force = CFpgaLoader::GetInstance().Load(kLinePairFpgaImage);
    CDspHostPort::GetInstance().LoadProgram(kLinePairDspProgram, force);
    // The channels' board routing is set after the FPGA and DSP program are loaded and before the
    // DSP function is chosen.
    ForEachDriven([](CE1ReceiveChannel& c) { c.SetupHardware(); });
    CDspData::GetInstance().SetFunction(kLinePairDspFunction);
}

void CE1LinePairFunction::LoadCurrentConfig()
{
    ForEachDriven([](CE1ReceiveChannel& c) { c.LoadCurrentConfig(); });
}

// --- Settings table (one row, from channel 1) ---

int CE1LinePairFunction::ConfigExists(const QString& name)
{
    // Existence, save, listing, change check, overwrite and delete all ask channel 1, because one
    // HizThroughSetParam row stands for both lines.
    return channel1_->ConfigExists(name);
}

int CE1LinePairFunction::SaveConfig(const QString& name, int isSet)
{
    return channel1_->SaveConfig(name, isSet);
}

void CE1LinePairFunction::ApplyConfig(const QString& name)
{
    // The same named row goes to each driven channel, so both lines hold the preset afterwards; a
    // missing row leaves both unchanged.
    ForEachDriven([&](CE1ReceiveChannel& c) { c.ApplyConfig(name); });
}

void CE1LinePairFunction::ListConfigNames(QStringList& names)
{
    channel1_->ListConfigNames(names);
}

int CE1LinePairFunction::IsConfigChanged(const QString& name)
{
    return channel1_->IsConfigChanged(name);
}

int CE1LinePairFunction::OverwriteConfig(const QString& name, int isSet)
{
    return channel1_->OverwriteConfig(name, isSet);
}

int CE1LinePairFunction::DeleteConfig(const QString& name)
{
    return channel1_->DeleteConfig(name);
}

void CE1LinePairFunction::LoadResultSettings(const QString& name)
{
    channel1_->LoadResultSettings(name);
}

// --- Stored results ---

int CE1LinePairFunction::Store(const QString& name, const QDateTime& stopDate)
{
    // Channel 1's record carries the header, the one settings row and its
    // analyses; channel 2's analyses join it inside the same transaction.
    if (!bothLines_)
        return channel1_->StoreChannelRecord(name, stopDate, {});
    // Channel 2's analyses are saved from the callback under the same name, inside channel 1's
    // record; without bothLines the empty callback adds nothing.
    return channel1_->StoreChannelRecord(name, stopDate, [&] { return channel2_->SaveChannelAnalyses(name); });
}

int CE1LinePairFunction::SaveResult(const QString& name)
{
    // Stamped with channel 1's stop time, since the parent's own timer never runs.
    return Store(name, channel1_->GetStopTime());
}

int CE1LinePairFunction::SaveResultNow(const QString& name)
{
    // The same record as SaveResult, stamped with the clock's present time.
    return Store(name, qv::clock().now());
}

void CE1LinePairFunction::LoadResult(const QString& name)
{
    // Stays 0 when the database does not open; settings and analyses are still loaded after that.
    std::uint32_t seconds = 0;
    {
        // The block ends the bracket's lifetime before the channels load their own parts.
        const DbBracket db;
        if (db.open())
            seconds = db.db().GetRecordTestTime(name);
    }
    SetElapsedSeconds(seconds);
    ForEachDriven([&](CE1ReceiveChannel& c) { c.SetElapsedSeconds(seconds); });
    // Settings must reach the line before OnStart, which picks the event kinds from the line's
    // framing; in the other order the kinds would follow the framing in use before the load.
    ForEachDriven([&](CE1ReceiveChannel& c) { c.LoadResultSettings(name); });
    ForEachDriven([&](CE1ReceiveChannel& c) { c.LoadChannelAnalyses(name); });
    ForEachDriven([](CE1ReceiveChannel& c) { c.OnStart(); });
}

// --- Test ---

void CE1LinePairFunction::Start()
{
    ForEachDriven([](CE1ReceiveChannel& c) { c.Start(); });
}

void CE1LinePairFunction::Stop()
{
    ForEachDriven([](CE1ReceiveChannel& c) { c.Stop(); });
}

// --- Settings ---

void CE1LinePairFunction::SetLineInterface1(std::uint8_t code)
{
    ForEachDriven([&](CE1ReceiveChannel& c) { c.SetLineInterface1(code); });
}

void CE1LinePairFunction::SetHDB3AIM(std::uint8_t code)
{
    ForEachDriven([&](CE1ReceiveChannel& c) { c.SetHDB3AIM(code); });
}

void CE1LinePairFunction::SetFrameType(std::uint8_t code)
{
    ForEachDriven([&](CE1ReceiveChannel& c) { c.SetFrameType(code); });
}

std::uint8_t CE1LinePairFunction::GetLineInterface1() const
{
    return channel1_->GetLineInterface1();
}

std::uint8_t CE1LinePairFunction::GetHDB3AIM() const
{
    return channel1_->GetHDB3AIM();
}

std::uint8_t CE1LinePairFunction::GetFrameType() const
{
    return channel1_->GetFrameType();
}

int CE1LinePairFunction::AutoDetectFraming()
{
    // The monitor would read the framer during the search.
    StopMonitor();
    // Read before the search: with signal loss on line A, channel 1 returns 0 without searching.
    const bool searched = channel1_->GetStatusReader()->GetSignalLoss() == 0;
    const int found = channel1_->AutoDetectFraming();
    const std::uint8_t framing = channel1_->GetFrameType();
    // The search set the framer only: the analyses follow through the setter.
    if (searched)
        channel1_->SetFrameType(framing);
    // Channel 2 takes channel 1's framing whether or not a search ran, so both lines end with the
    // same framing.
    if (bothLines_)
        channel2_->SetFrameType(framing);
    // The monitor restarts on every path, a failed or skipped search included.
    StartMonitor();
    return found;
}

int CE1LinePairFunction::AutoConfigure(AutoConfigKind kind)
{
    // Any other kind returns 0 and changes nothing.
    const bool mine = kind == AutoConfigKind::HizThrough || kind == AutoConfigKind::Through;
    return mine ? AutoDetectFraming() : 0;
}

void CE1LinePairFunction::SetPeriodMode(std::uint8_t code)
{
    // Static on the event log class, so one code sets the period of every channel's log.
    CEventLog::SetPeriodMode(code);
}

std::uint8_t CE1LinePairFunction::GetPeriodMode() const
{
    return static_cast<std::uint8_t>(CEventLog::GetPeriodMode());
}

// --- Monitoring ---

CHizThroughFunction::CHizThroughFunction()
    : CE1LinePairFunction(&CHizThroughChannelFunction::GetInstance1(), &CHizThroughChannelFunction::GetInstance2(),
                          kFunctionType, true)
{
}

void CHizThroughFunction::UpdateStatus()
{
    // Line B is refreshed only when dual status is 1; otherwise its reader is cleared so old
    // faults cannot reach the merge.
    GetChannelA()->UpdateStatus();
    if (dualStatus_)
        GetChannelB()->UpdateStatus();
    else
        GetChannelB()->GetStatusReader()->Clear();
    const CLineStatus& a = *GetChannelA()->GetStatusReader();
    const CLineStatus& b = *GetChannelB()->GetStatusReader();
    CLineStatus& s = *GetStatusReader();
    // Cleared first, then rebuilt; any field not set below reads 0.
    s.Clear();
    s.SetSignalLoss(either(a.GetSignalLoss(), b.GetSignalLoss()));
    s.SetAis(either(a.GetAis(), b.GetAis()));
    s.SetRemoteAlarm(either(a.GetRemoteAlarm(), b.GetRemoteAlarm()));
    s.SetRemoteMfAlarm(either(a.GetRemoteMfAlarm(), b.GetRemoteMfAlarm()));
    s.SetCasMfLoss(either(a.GetCasMfLoss(), b.GetCasMfLoss()));
    s.SetCrcMfLoss(either(a.GetCrcMfLoss(), b.GetCrcMfLoss()));
    s.SetFrameLoss(either(a.GetFrameLoss(), b.GetFrameLoss()));
    s.SetErrors(either(a.GetErrors(), b.GetErrors()));
    s.SetRxState(static_cast<std::uint8_t>(either(a.GetRxState(), b.GetRxState())));
    s.SetCodeErrors(either(a.GetCodeErrors(), b.GetCodeErrors()));
    s.SetFasErrors(either(a.GetFasErrors(), b.GetFasErrors()));
    s.SetCrc4Errors(either(a.GetCrc4Errors(), b.GetCrc4Errors()));
    s.SetEbitErrors(either(a.GetEbitErrors(), b.GetEbitErrors()));
    // Each line was masked on its own.
}

// --- Through ---

CThroughFunction::CThroughFunction()
    : CE1LinePairFunction(&CThroughChannelFunction::GetInstance1(), &CThroughChannelFunction::GetInstance2(),
                          kFunctionType, false)
{
}

void CThroughFunction::UpdateStatus()
{
    // Only line A is read; line B's reader is neither refreshed nor used.
    GetChannelA()->UpdateStatus();
    const CLineStatus& a = *GetChannelA()->GetStatusReader();
    CLineStatus& s = *GetStatusReader();
    s.Clear();
    // Counts are copied as they stand, so 7 FAS errors on line A show as 7 here, not as a flag.
    s.SetSignalLoss(a.GetSignalLoss());
    s.SetAis(a.GetAis());
    s.SetRemoteAlarm(a.GetRemoteAlarm());
    s.SetRemoteMfAlarm(a.GetRemoteMfAlarm());
    s.SetCasMfLoss(a.GetCasMfLoss());
    s.SetCrcMfLoss(a.GetCrcMfLoss());
    s.SetFrameLoss(a.GetFrameLoss());
    s.SetErrors(a.GetErrors());
    s.SetCodeErrors(a.GetCodeErrors());
    s.SetFasErrors(a.GetFasErrors());
    s.SetCrc4Errors(a.GetCrc4Errors());
    s.SetEbitErrors(a.GetEbitErrors());
    s.ApplyAlarmMasking();
}
