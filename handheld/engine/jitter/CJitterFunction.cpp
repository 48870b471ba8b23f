/*
 * Drives the jitter test as a CTestFunction. The constructor registers line A's signal analysis
 * and then the jitter analysis; SetupHardware loads the FPGA image and the DSP program and sets
 * the board's routing; LoadCurrentConfig applies the current preset. Each setting lives in the
 * unit it drives, so setters forward to that unit and GetSettings gathers the values back into a
 * JitterSetParamRow. Preset storage goes through the config_set helpers with kJitterSettings, and
 * Start and Stop bracket the DSP's jitter command.
 */
#include "CJitterFunction.h"

#include "CBertUnit.h"
#include "CBoardControl.h"
#include "CDspData.h"
#include "CDspHostPort.h"
#include "CE1Line.h"
#include "CErrorInsertion.h"
#include "CFpgaLoader.h"
#include "CFrameAnalysis.h"
#include "CJitterAnalysis.h"
#include "CJitterGenerator.h"
#include "CLineStatus.h"
#include "CSignalAnalysis.h"
#include "CTxClock.h"
#include "SettingsRows.h"
#include "config_set_ops.h"

#include "clock.h"

#include <chrono>

namespace {

// Binds the JitterSetParam select, insert, delete and exists calls and the row comparator, so each
// config_set helper below works on these rows without knowing their fields.
constexpr SettingsTable<JitterSetParamRow> kJitterSettings{"JitterSetParam",
                                                           &CDbAccess::SelectJitterSetParam,
                                                           &CDbAccess::InsertJitterSetParam,
                                                           &CDbAccess::DeleteJitterSetParam,
                                                           &CDbAccess::ExistsJitterSetParam,
                                                           &CompareJitterParam};

constexpr int kJitterFpgaImage = 2;
constexpr int kJitterDspProgram = 3;
constexpr std::uint16_t kJitterDspFunction = 5;
// The DSP's start pulse on 0x906 bit 3, and the settling after command 6.
constexpr auto kStartPulse = std::chrono::milliseconds(50);

} // namespace

CJitterFunction::CJitterFunction()
    : CTestFunction(&CLineStatus::GetLineA()), bert_(&CBertUnit::GetInstance()), line_(&CE1Line::GetLineA()),
      txClock_(&CTxClock::GetInstance()), jitter_(&CJitterAnalysis::GetInstance()),
      generator_(&CJitterGenerator::GetInstance()), signal_(&CSignalAnalysis::GetInstance1())
{
    SetFunctionType(kFunctionType);
    // The signal analysis selects line A's counter input the jitter analysis reads.
    AddAnalysis(signal_);
    AddAnalysis(jitter_);
}

// --- Activation ---

void CJitterFunction::SetupHardware()
{
    // A newly configured FPGA needs the DSP program again.
    const int force = CFpgaLoader::GetInstance().Load(kJitterFpgaImage);
    CDspHostPort::GetInstance().LoadProgram(kJitterDspProgram, force);
    CBoardControl& board = CBoardControl::GetInstance();
    board.Set900LowNibble(0);
    board.Set903Bits(0xE5);
    board.SetGpioG7(0);
    board.Set906Bit1(1);
    board.Set500Bits4And5(0, 1);
    board.Set800Low3Bits(0);
    CDspData::GetInstance().SetFunction(kJitterDspFunction);
    signal_->SetNominalFrequency(CSignalAnalysis::kE1Frequency);
}

void CJitterFunction::LoadCurrentConfig()
{
    CFrameAnalysis::GetInstance1().SetSpeakerOn(0);
    line_->ApplyDefaultFrameSettings();
    line_->SetReg2Bit7(0);
    txClock_->SetClockOffset(0);
    CErrorInsertion::GetInstance().Reset(0);
    // The preset is applied before generator_->Apply, so the generator starts from the frequency
    // and amplitude the preset has just set.
    ApplyConfig(GetCurrentConfigName());
    generator_->Apply();
}

void CJitterFunction::UpdateStatus()
{
    CLineStatus& s = *GetStatusReader();
    // The status is cleared before the signal-loss bit is taken from the DSP's flag word, and
    // alarm masking runs last so that it sees that bit.
    s.Clear();
    s.SetSignalLoss(CDspData::GetInstance().GetFlagWordBit3() != 0 ? 1 : 0);
    s.ApplyAlarmMasking();
}

// --- Test ---

void CJitterFunction::Start()
{
    // exchange sets the flag and returns its old value, so among several Start calls, concurrent
    // or not, only the first one before a Stop proceeds.
    if (started_.exchange(1) != 0)
        return;
    CBoardControl& board = CBoardControl::GetInstance();
    // Bit 3 is held high for kStartPulse and dropped before the DSP command, and a second wait
    // follows the command before the base class starts.
    board.Set906Bit3(1);
    qv::clock().sleepFor(kStartPulse);
    board.Set906Bit3(0);
    CDspJitterCmd::GetInstance().Start();
    qv::clock().sleepFor(kStartPulse);
    CTestFunction::Start();
}

void CJitterFunction::Stop()
{
    if (started_.load() == 0)
        return;
    // The DSP command and the base stop run before started_ is cleared, so a Start that arrives
    // during the stop is still refused.
    CDspJitterCmd::GetInstance().Stop();
    CTestFunction::Stop();
    started_ = 0;
}

// --- Settings table ---

void CJitterFunction::GetSettings(JitterSetParamRow& row) const
{
    row.LineInterface1 = GetLineInterface1();
    row.HDB3AIM = GetHDB3AIM();
    row.FrameType = GetFrameType();
    std::uint16_t masks[4];
    GetTimeslots(masks);
    row.Slots0 = masks[0];
    row.Slots1 = masks[1];
    row.Slots2 = masks[2];
    row.Slots3 = masks[3];
    row.Pattern = GetPattern();
    row.Polarity = GetPolarity();
    row.Pattern16bit = GetPattern16bit();
    row.TxClkType = GetTxClkType();
    // Only the low byte of the analysis's threshold is stored.
    row.HitThreshold = GetHitThreshold();
    // The generator's frequency is truncated to a whole number, so 1000.7 is stored as 1000; the
    // amplitude is narrowed from double to float.
    row.Freq = static_cast<std::int32_t>(static_cast<std::uint32_t>(generator_->GetFrequency()));
    row.Ampl = static_cast<float>(generator_->GetAmplitude());
}

int CJitterFunction::ConfigExists(const QString& name)
{
    return config_set::Exists(kJitterSettings, name);
}

int CJitterFunction::SaveConfig(const QString& name, int isSet)
{
    JitterSetParamRow row;
    GetSettings(row);
    return config_set::Save(kJitterSettings, row, name, isSet);
}

void CJitterFunction::ApplyConfig(const QString& name)
{
    // The named row is read through kJitterSettings and handed to ApplyRow.
    ApplyPresetRow(
        kJitterSettings, name, [&](const JitterSetParamRow& row) { ApplyRow(row); }, true);
}

void CJitterFunction::ApplyRow(const JitterSetParamRow& row)
{
    SetLineInterface1(row.LineInterface1);
    SetHDB3AIM(row.HDB3AIM);
    SetPattern(row.Pattern, row.Pattern16bit);
    SetPolarity(row.Polarity);
    SetTxClkType(row.TxClkType);
    SetHitThreshold(row.HitThreshold);
    // The masks are written before the framing so that ReapplyTestTimeslots has them. Unlike
    // SetFrameType and SetTimeslots, this path does not pause the monitor.
    line_->SetTestTimeslots(row.Slots0, row.Slots1, row.Slots2, row.Slots3);
    // The framing applies the masks again under the new framing.
    line_->SetFraming(row.FrameType);
    line_->ReapplyTestTimeslots();
    generator_->SetFrequency(static_cast<double>(static_cast<std::uint32_t>(row.Freq)));
    generator_->SetAmplitude(static_cast<double>(row.Ampl));
}

void CJitterFunction::ListConfigNames(QStringList& names)
{
    config_set::ListNames(kJitterSettings, names);
}

int CJitterFunction::IsConfigChanged(const QString& name)
{
    JitterSetParamRow stored;
    // A name with no stored preset always counts as changed.
    if (!config_set::ReadPreset(kJitterSettings, stored, name))
        return 1;
    // Fields GetSettings does not fill (the idle word) compare as stored.
    JitterSetParamRow current = stored;
    GetSettings(current);
    // Returns 0 when every compared field matches and 1 otherwise.
    return kJitterSettings.same(stored, current) ? 0 : 1;
}

int CJitterFunction::OverwriteConfig(const QString& name, int isSet)
{
    // The save is passed as a callback, so the row it writes is whatever GetSettings reads when
    // the callback runs.
    return config_set::Overwrite(kJitterSettings, name, isSet, [&] { return SaveConfig(name, isSet); });
}

int CJitterFunction::DeleteConfig(const QString& name)
{
    return config_set::Delete(kJitterSettings, name);
}

void CJitterFunction::LoadResultSettings(const QString& name)
{
    JitterSetParamRow row;
    // Returns with nothing changed when no stored result has the name.
    if (!config_set::ReadStoredResult(kJitterSettings, row, name))
        return;
    line_->SetTerminationValue(row.LineInterface1);
    line_->SetLineCodeValue(row.HDB3AIM);
    line_->SetFramingValue(row.FrameType);
    bert_->SetPatternValues(row.Pattern, row.Pattern16bit);
    bert_->SetInvertValue(row.Polarity);
    line_->SetTimeslotMaskValues(row.Slots0, row.Slots1, row.Slots2, row.Slots3);
    txClock_->SetClockTypeValue(row.TxClkType);
    // Unlike the *Value setters around it, this is the same setter that SetHitThreshold uses, so
    // the loaded threshold also governs hit counting from the next OnSecond.
    jitter_->SetHitThreshold(row.HitThreshold);
    generator_->SetFrequencyValue(static_cast<double>(static_cast<std::uint32_t>(row.Freq)));
    generator_->SetAmplitudeValue(static_cast<double>(row.Ampl));
}

// --- Setters ---

void CJitterFunction::SetLineInterface1(std::uint8_t code)
{
    line_->SetTermination(code, CE1Line::kUseTest);
}

void CJitterFunction::SetHDB3AIM(std::uint8_t code)
{
    line_->SetLineCode(code);
}

void CJitterFunction::SetFrameType(std::uint8_t code)
{
    // The framing change and the mask re-application both happen between StopMonitor and
    // StartMonitor.
    StopMonitor();
    line_->SetFraming(code);
    // Timeslot 16 is free or not by the framing.
    line_->ReapplyTestTimeslots();
    StartMonitor();
}

void CJitterFunction::SetTimeslots(const std::uint16_t masks[4])
{
    StopMonitor();
    line_->SetTestTimeslots(masks[0], masks[1], masks[2], masks[3]);
    StartMonitor();
}

void CJitterFunction::SetPattern(std::uint8_t index, std::uint32_t userWord)
{
    bert_->SetE1Pattern(index, userWord);
}

void CJitterFunction::SetPolarity(std::uint8_t flag)
{
    bert_->SetInvert(flag);
}

void CJitterFunction::SetTxClkType(std::uint8_t code)
{
    txClock_->SetClockType(code);
}

void CJitterFunction::SetHitThreshold(std::uint8_t value)
{
    // The uint8 widens to the analysis's int32, so a threshold set here stays within 0-255 and
    // GetHitThreshold returns it unchanged.
    jitter_->SetHitThreshold(value);
}

// --- Getters ---

std::uint8_t CJitterFunction::GetLineInterface1() const
{
    return line_->GetTermination();
}

std::uint8_t CJitterFunction::GetHDB3AIM() const
{
    return line_->GetLineCode();
}

std::uint8_t CJitterFunction::GetFrameType() const
{
    return line_->GetFraming();
}

void CJitterFunction::GetTimeslots(std::uint16_t masks[4]) const
{
    line_->GetTimeslotMasks(masks);
}

std::uint8_t CJitterFunction::GetPattern() const
{
    return bert_->GetPattern();
}

std::uint32_t CJitterFunction::GetPattern16bit() const
{
    return bert_->GetUserWord();
}

std::uint8_t CJitterFunction::GetPolarity() const
{
    return bert_->GetInvert();
}

std::uint8_t CJitterFunction::GetTxClkType() const
{
    return txClock_->GetClockType();
}

std::uint8_t CJitterFunction::GetHitThreshold() const
{
    // The analysis keeps an int32, and this returns only its low byte.
    return jitter_->GetHitThreshold();
}
