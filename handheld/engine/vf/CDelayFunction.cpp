/*
 * Loop delay measurement on line A. Start arms a one-shot timer whose callback, Measurement, runs
 * on the timer thread. Framed lines get a reading with the framer's internal loop; then the
 * reading over the external loop is taken, and all readings are kept in atomic fields.
 * GetDelayResult turns them into microseconds through ResultUs. state_ moves from kReady or
 * kNoSignal (set by UpdateStatus on each tick) through kMeasuring to kMeasured, and GetDelayResult
 * then sets kDone or kTimeOut. Settings are rows of the LoopAspSetParam table, read and written
 * through the config_set helpers.
 */
#include "CDelayFunction.h"

#include "CBertUnit.h"
#include "CBoardControl.h"
#include "CDspData.h"
#include "CDspHostPort.h"
#include "CDspMailbox.h"
#include "CE1Line.h"
#include "CErrorInsertion.h"
#include "CFpgaLoader.h"
#include "CFrameAnalysis.h"
#include "CGpioRegs.h"
#include "CLineStatus.h"
#include "CMultimediaTimer.h"
#include "CTxClock.h"
#include "SettingsRows.h"
#include "config_set_ops.h"

#include "clock.h"

#include <chrono>

namespace {

// The single table description behind every config_set call in this file; Settings() hands the
// same object to the APS engine.
constexpr SettingsTable<LoopAspSetParamRow> kDelaySettings{"LoopAspSetParam",
                                                           &CDbAccess::SelectLoopAspSetParam,
                                                           &CDbAccess::InsertLoopAspSetParam,
                                                           &CDbAccess::DeleteLoopAspSetParam,
                                                           &CDbAccess::ExistsLoopAspSetParam,
                                                           &CompareLoopAspParam};

constexpr int kDelayFpgaImage = 0;
constexpr int kDelayDspProgram = 2;
constexpr std::uint16_t kDelayDspFunction = 2;
constexpr std::uint8_t kFramerA = 1;
constexpr std::uint8_t kRegLoop = 74;
constexpr std::uint8_t kInternalLoop = 0x08;
// 21 polls 5 ms apart: WaitForSync gives up after about 105 ms without sync, and its callers go on
// regardless.
constexpr int kSyncPolls = 21;
// A DSP that never finishes must not hold the timer thread for ever.
constexpr auto kMeasureGiveUp = std::chrono::seconds(10);

using std::chrono::milliseconds;

void sleepMs(int ms)
{
    qv::clock().sleepFor(milliseconds(ms));
}

} // namespace

// Public construction is FunctionType 3; the protected overload lets the APS engine pass 4.
CDelayFunction::CDelayFunction() : CDelayFunction(kFunctionType) {}

CDelayFunction::CDelayFunction(std::uint8_t functionType)
    : CTestFunction(&CLineStatus::GetLineA()), bert_(&CBertUnit::GetInstance()), line_(&CE1Line::GetLineA())
{
    SetFunctionType(functionType);
}

CDelayFunction::~CDelayFunction()
{
    // A pending Measurement holds this, so its timer is killed before the object goes away.
    if (timer_ != 0)
        CMultimediaTimer::GetInstance().KillEvent(timer_);
}

void CDelayFunction::SetupHardware()
{
    const int force = CFpgaLoader::GetInstance().Load(kDelayFpgaImage);
    CDspHostPort::GetInstance().LoadProgram(kDelayDspProgram, force);
    CBoardControl& board = CBoardControl::GetInstance();
    board.Set900LowNibble(0);
    board.Set903Bits(0xE5);
    board.SetGpioG7(0);
    board.Set906Bit1(1);
    board.Set500Bits4And5(0, 1);
    board.Set800Low3Bits(0);
    board.Set906Bit0(1);
    CDspData::GetInstance().SetFunction(kDelayDspFunction);
}

void CDelayFunction::LoadCurrentConfig()
{
    CFrameAnalysis::GetInstance1().SetSpeakerOn(0);
    line_->ApplyDefaultFrameSettings();
    line_->SetReg2Bit7(0);
    bert_->SetDefaults();
    CTxClock::GetInstance().SetInternalDefault();
    CErrorInsertion::GetInstance().Reset(CErrorInsertion::kBit);
    ApplyConfig(GetCurrentConfigName());
}

void CDelayFunction::UpdateStatus()
{
    bert_->Refresh();
    line_->ReadStatus();
    CLineStatus& s = *GetStatusReader();
    // Cleared first, so no flag from an earlier tick survives. The bit error count is read once
    // and used for both the Errors flag and the count.
    s.Clear();
    s.SetSignalLoss(static_cast<std::uint32_t>(line_->IsSignalLoss()));
    s.SetAis(static_cast<std::uint32_t>(line_->IsAis()));
    s.SetRemoteAlarm(static_cast<std::uint32_t>(line_->IsRemoteAlarm()));
    s.SetRemoteMfAlarm(static_cast<std::uint32_t>(line_->IsRemoteMfAlarm()));
    s.SetCasMfLoss(static_cast<std::uint32_t>(line_->IsCasMfLoss()));
    s.SetCrcMfLoss(static_cast<std::uint32_t>(line_->IsCrcMfLoss()));
    s.SetFrameLoss(static_cast<std::uint32_t>(line_->IsFrameLoss()));
    const std::uint32_t bitErrors = bert_->GetBitErrors();
    s.SetErrors(bitErrors != 0 ? 1 : 0);
    s.SetCodeErrors(line_->GetCodeErrors());
    s.SetFasErrors(line_->GetFasErrors());
    s.SetCrc4Errors(line_->GetCrc4Errors());
    s.SetEbitErrors(line_->GetEbitErrors());
    s.SetBitErrors(bitErrors);
    s.SetPatternLoss(bert_->IsSyncLoss() || bert_->IsAllOnesLoss() || bert_->IsAllZerosLoss() ? 1 : 0);
    // Each call replaces state_ with kReady or kNoSignal, taken from the flags before
    // ApplyAlarmMasking runs.
    state_ = s.GetSignalLoss() || s.GetAis() || s.GetPatternLoss() ? kNoSignal : kReady;
    s.ApplyAlarmMasking();
}

// --- Measurement ---

std::uint32_t CDelayFunction::CountToTenthsUs(std::uint32_t count)
{
    if (count == kNoResult)
        return kNoResult;
    // In 64 bits: 32 would wrap above 85,899,345 counts.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(count) * 50 * 1000 / 196608);
}

std::uint32_t CDelayFunction::ResultUs(const Readings& r)
{
    // Example: loopDelay 3460 and internalDelay 460 give 3000 tenths, returned as 300 us.
    std::uint32_t result = r.loopDelay;
    const std::uint32_t d = result - r.internalDelay;
    const std::uint32_t refs1 = r.loopRef - r.internalRef;
    // Both unsigned differences are taken, so whichever reference is larger, one of them is the
    // small true gap.
    const std::uint32_t refs2 = r.internalRef - r.loopRef;
    // A loop of 115-125 us with equal references is the framer's own loop.
    if (d > 1150 && d < 1250 && (refs1 < 120 || refs2 < 120))
        result = 0;
    // A loop reading at or below the internal one, including any reading when internalDelay is
    // kNoResult, gives 0. So does the framer's own loop: loopDelay 1660 with internalDelay 460 and
    // equal references gives d = 1200 and a result of 0.
    result = result > r.internalDelay ? result - r.internalDelay : 0;
    return result / 10;
}

std::uint32_t CDelayFunction::GetDelayResult()
{
    // The measurement gate (B03 bit 3, set by Measurement) is closed before the check, so it
    // closes on a timeout too.
    CBoardControl::GetInstance().SetB03Bit3(0);
    const Readings r = GetReadings();
    // Only the loop reading decides the timeout; a failed internal reading is handled inside
    // ResultUs.
    if (r.loopDelay == kNoResult) {
        state_ = kTimeOut;
        return kNoResult;
    }
    state_ = kDone;
    return ResultUs(r);
}

void CDelayFunction::SetReadings(const Readings& r)
{
    internalDelay_ = r.internalDelay;
    internalRef_ = r.internalRef;
    loopRef_ = r.loopRef;
    loopDelay_ = r.loopDelay;
}

CDelayFunction::Readings CDelayFunction::GetReadings() const
{
    return {internalDelay_, internalRef_, loopRef_, loopDelay_};
}

void CDelayFunction::Start()
{
    // A pending measurement is replaced, not doubled, so at most one timer is armed.
    if (timer_ != 0)
        CMultimediaTimer::GetInstance().KillEvent(timer_);
    timer_ = CMultimediaTimer::GetInstance().SetEvent(
        1, 1, [this] { Measurement(); }, CMultimediaTimer::Kind::OneShot);
}

std::uint32_t CDelayFunction::Measure(std::uint16_t parameter)
{
    CDspDelayMeasure& dsp = CDspDelayMeasure::GetInstance();
    // The parameter selects the reading: Measurement passes 0 for a reference and the framing code
    // for a delay.
    dsp.StartDelay(parameter);
    sleepMs(5);
    qv::Clock& clock = qv::clock();
    const qint64 giveUp = clock.monotonicMs() + std::chrono::milliseconds(kMeasureGiveUp).count();
    CDspHostPort& port = CDspHostPort::GetInstance();
    // Status bit 2 clears when the DSP finishes. It is polled every 1 ms until the kMeasureGiveUp
    // deadline, and missing the deadline yields kNoResult.
    while (!port.IsStatusBit2Clear()) {
        if (clock.monotonicMs() >= giveUp)
            return kNoResult;
        sleepMs(1);
    }
    return CountToTenthsUs(dsp.ReadDelayCount());
}

void CDelayFunction::WaitForSync()
{
    for (int i = 0; i < kSyncPolls; ++i) {
        if (bert_->ReadSync())
            return;
        sleepMs(5);
    }
}

void CDelayFunction::SetFramerReg74(std::uint8_t value)
{
    CCommandBatch batch(kFramerA);
    batch.Add(kRegLoop, value, kWriteModeWrite);
}

void CDelayFunction::Measurement()
{
    // Zeroed first: the one-shot has fired, so neither Start nor the destructor should kill it.
    timer_ = 0;
    const CLineStatus& s = *GetStatusReader();
    // Without a usable signal the measurement is skipped and state_ stays as UpdateStatus set it.
    if (s.GetSignalLoss() || s.GetAis() || s.GetPatternLoss())
        return;
    state_ = kMeasuring;
    sleepMs(50);
    // The monitor is paused for the whole measurement and restarted at its end.
    StopMonitor();
    CBoardControl& board = CBoardControl::GetInstance();
    const std::uint8_t framing = line_->GetFraming();
    // Framed: the internal loop (0x08) gives the framer's own reference and delay, then the loop
    // is opened again and sync is awaited. Unframed: internalDelay_ keeps the kInternalDelay that
    // construction and SetFrameType store.
    if (framing != CE1Line::kUnframed) {
        SetFramerReg74(kInternalLoop);
        sleepMs(10);
        WaitForSync();
        board.SetB03Bit3(1);
        sleepMs(20);
        internalRef_ = Measure(0);
        internalDelay_ = Measure(framing);
        SetFramerReg74(0x00);
        WaitForSync();
    }
    // Set for the unframed path too; the gate stays open until GetDelayResult clears it.
    board.SetB03Bit3(1);
    loopRef_ = Measure(0);
    loopDelay_ = Measure(framing);
    line_->ReadStatus();
    state_ = kMeasured;
    StartMonitor();
}

// --- Settings table ---

LoopAspSetParamRow CDelayFunction::MakeRow() const
{
    // The current line settings in row form, which config_set saves and which IsConfigChanged
    // compares against the stored row.
    LoopAspSetParamRow row;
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

const SettingsTable<LoopAspSetParamRow>& CDelayFunction::Settings()
{
    return kDelaySettings;
}

int CDelayFunction::ConfigExists(const QString& name)
{
    return config_set::Exists(kDelaySettings, name);
}

int CDelayFunction::SaveConfig(const QString& name, int isSet)
{
    return config_set::Save(kDelaySettings, MakeRow(), name, isSet);
}

void CDelayFunction::ApplyConfig(const QString& name)
{
    ApplyPresetRow(
        kDelaySettings, name,
        [&](const LoopAspSetParamRow& row) {
            SetLineInterface1(row.LineInterface1);
            SetHDB3AIM(row.HDB3AIM);
            // Masks go before the framing here, so SetFrameType's ReapplyTestTimeslots puts them
            // in place under the new framing.
            line_->SetTestTimeslots(row.Slots0, row.Slots1, row.Slots2, row.Slots3);
            SetFrameType(row.FrameType);
        },
        true);
}

void CDelayFunction::ListConfigNames(QStringList& names)
{
    config_set::ListNames(kDelaySettings, names);
}

int CDelayFunction::IsConfigChanged(const QString& name)
{
    return config_set::IsChanged(kDelaySettings, name, [&] { return MakeRow(); });
}

int CDelayFunction::OverwriteConfig(const QString& name, int isSet)
{
    return config_set::Overwrite(kDelaySettings, name, isSet, [&] { return SaveConfig(name, isSet); });
}

int CDelayFunction::DeleteConfig(const QString& name)
{
    return config_set::Delete(kDelaySettings, name);
}

// --- Setters and getters ---

void CDelayFunction::SetLineInterface1(std::uint8_t code)
{
    line_->SetTermination(code, CE1Line::kUseTest);
}

void CDelayFunction::SetHDB3AIM(std::uint8_t code)
{
    line_->SetLineCode(code);
}

void CDelayFunction::SetFrameType(std::uint8_t code)
{
    // The monitor is paused while the framing changes and the test timeslots are reapplied to
    // match it.
    StopMonitor();
    line_->SetFraming(code);
    line_->ReapplyTestTimeslots();
    StartMonitor();
    // Reset to 46.0 us, so an unframed measurement subtracts the fixed value until a framed one
    // replaces it.
    internalDelay_ = kInternalDelay;
}

void CDelayFunction::SetSlots(const std::uint16_t masks[4])
{
    StopMonitor();
    line_->SetTestTimeslots(masks[0], masks[1], masks[2], masks[3]);
    StartMonitor();
}

std::uint8_t CDelayFunction::GetLineInterface1() const
{
    return line_->GetTermination();
}

std::uint8_t CDelayFunction::GetHDB3AIM() const
{
    return line_->GetLineCode();
}

std::uint8_t CDelayFunction::GetFrameType() const
{
    return line_->GetFraming();
}

void CDelayFunction::GetSlots(std::uint16_t masks[4]) const
{
    line_->GetTimeslotMasks(masks);
}

void CDelayFunction::GetSlotCounts(std::uint8_t* txCount, std::uint8_t* rxCount)
{
    line_->EnsureTimeslotSelected(txCount, rxCount);
}
