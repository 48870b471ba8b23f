/*
 * Runs the pulse-shape test on E1 line A through the program-wide CPulseAnalysis. Start takes one
 * full Measure when the line has signal and records the start and stop times. The settings are
 * line A's termination and line-code byte plus the polarity, which the analysis holds, and the
 * PulseSetParam table stores these three as presets. A stored record pairs a settings row with the
 * analysis's result row. The result getters convert the analysis's fixed-point values for display.
 */
#include "CPulseFunction.h"

#include "CE1Line.h"
#include "CLineStatus.h"
#include "CPulseAnalysis.h"
#include "SettingsRows.h"
#include "config_set_ops.h"
#include "pulse_line.h"

#include "clock.h"

namespace {

constexpr SettingsTable<PulseSetParamRow> kPulseSettings{"PulseSetParam",
                                                         &CDbAccess::SelectPulseSetParam,
                                                         &CDbAccess::InsertPulseSetParam,
                                                         &CDbAccess::DeletePulseSetParam,
                                                         &CDbAccess::ExistsPulseSetParam,
                                                         &ComparePulseParam};

} // namespace

CPulseFunction::CPulseFunction()
    : CTestFunction(&CLineStatus::GetLineA()), line_(&CE1Line::GetLineA()),
      analysis_(&CPulseAnalysis::GetInstance())
{
    SetFunctionType(kFunctionType);
}

// --- Activation ---

void CPulseFunction::SetupHardware()
{
    // The level test passes 0 here instead of 1.
    pulse_line::SetupHardware(1);
}

void CPulseFunction::LoadCurrentConfig()
{
    pulse_line::LoadDefaults(*line_);
    ApplyConfig(GetCurrentConfigName());
}

void CPulseFunction::UpdateStatus()
{
    pulse_line::UpdateStatus(*line_, *GetStatusReader());
}

// --- Measurement ---

std::uint32_t CPulseFunction::ElapsedSeconds(const QDateTime& start, const QDateTime& stop)
{
    const int a = start.time().second();
    const int b = stop.time().second();
    // Only the seconds fields are compared, wrapping once past a minute: start 58 and stop 3 give
    // 3 + 60 − 58 = 5. Whole minutes are not counted.
    return static_cast<std::uint32_t>(b >= a ? b - a : b + 60 - a);
}

void CPulseFunction::Start()
{
    // With signal lost no capture is taken: the verdict becomes no pulse, the capture buffers are
    // cleared and no test times are set.
    if (GetStatusReader()->GetSignalLoss() != 0) {
        analysis_->SetMaskResult(CPulseAnalysis::kNoPulse);
        analysis_->ClearCaptures();
        return;
    }
    const QDateTime start = qv::clock().now();
    // Measure holds the analysis's lock through all its capture waits, so a level measurement
    // started meanwhile waits for it.
    analysis_->Measure();
    const QDateTime stop = qv::clock().now();
    SetTestTimes(start, stop);
    SetElapsedSeconds(ElapsedSeconds(start, stop));
}

// --- Stored results ---

int CPulseFunction::SavePulseRecord(const QString& name, const QDateTime& stopDate)
{
    // StoreRecord runs the callback that writes the analysis row, and the result is passed back.
    return StoreRecord(name, stopDate, [&] { return analysis_->SaveResult(name); });
}

int CPulseFunction::SaveResult(const QString& name)
{
    return SavePulseRecord(name, GetStopTime());
}

// Stamps the record with the current time instead of the last test's stop time.
int CPulseFunction::SaveResultNow(const QString& name)
{
    return SavePulseRecord(name, qv::clock().now());
}

void CPulseFunction::LoadResult(const QString& name)
{
    LoadResultSettings(name);
    // The settings are read first and the result row second, so when both load, the polarity left
    // in the analysis is the one stored with the result.
    analysis_->LoadResult(name);
}

void CPulseFunction::LoadResultSettings(const QString& name)
{
    PulseSetParamRow row;
    if (!config_set::ReadStoredResult(kPulseSettings, row, name))
        return;
    line_->SetTerminationValue(row.LineInterface1);
    line_->SetLineCodeValue(row.LineInterface2);
    // Unlike the level test's settings, the row here carries the polarity, which is written into
    // the shared analysis.
    SetPolarity(row.Polarity);
}

// --- Settings table ---

void CPulseFunction::GetSettings(PulseSetParamRow& row) const
{
    row.LineInterface1 = GetLineInterface1();
    row.LineInterface2 = GetLineInterface2();
    row.Polarity = GetPolarity();
}

int CPulseFunction::ConfigExists(const QString& name)
{
    return config_set::Exists(kPulseSettings, name);
}

int CPulseFunction::SaveConfig(const QString& name, int isSet)
{
    PulseSetParamRow row;
    GetSettings(row);
    return config_set::Save(kPulseSettings, row, name, isSet);
}

void CPulseFunction::ApplyConfig(const QString& name)
{
    ApplyPresetRow(
        kPulseSettings, name,
        [&](const PulseSetParamRow& row) {
            SetLineInterface1(row.LineInterface1);
            SetLineInterface2(row.LineInterface2);
            SetPolarity(row.Polarity);
        },
        true);
}

void CPulseFunction::ListConfigNames(QStringList& names)
{
    config_set::ListNames(kPulseSettings, names);
}

int CPulseFunction::IsConfigChanged(const QString& name)
{
    return config_set::IsChanged(kPulseSettings, name, [&] {
        PulseSetParamRow current;
        GetSettings(current);
        return current;
    });
}

int CPulseFunction::OverwriteConfig(const QString& name, int isSet)
{
    return config_set::Overwrite(kPulseSettings, name, isSet, [&] { return SaveConfig(name, isSet); });
}

int CPulseFunction::DeleteConfig(const QString& name)
{
    return config_set::Delete(kPulseSettings, name);
}

// --- Settings accessors ---

void CPulseFunction::SetLineInterface1(std::uint8_t code)
{
    line_->SetTerminationBasic(code);
}

void CPulseFunction::SetLineInterface2(std::uint8_t code)
{
    line_->SetLineCodeByte(code);
}

void CPulseFunction::SetPolarity(std::uint8_t p)
{
    // The polarity lives in the analysis, so it stays set for every user of the shared instance. 1
    // selects the positive mark; any other value selects the negative.
    analysis_->SetPolarity(p);
}

std::uint8_t CPulseFunction::GetLineInterface1() const
{
    return line_->GetTermination();
}

std::uint8_t CPulseFunction::GetLineInterface2() const
{
    return line_->GetLineCodeByte();
}

std::uint8_t CPulseFunction::GetPolarity() const
{
    return analysis_->GetPolarity();
}

// --- Results ---

float CPulseFunction::GetWidthRatio() const
{
    // Ratios are stored as percent, so 102 reads as 1.02.
    return analysis_->GetWidthRatio() / 100.0f;
}

float CPulseFunction::GetAmplitudeRatio() const
{
    return analysis_->GetAmplitudeRatio() / 100.0f;
}

std::uint8_t CPulseFunction::GetMaskResult() const
{
    return analysis_->GetMaskResult();
}

float CPulseFunction::GetPulseVp() const
{
    // Converts hundredths of a volt to volts: 237 reads as 2.37.
    return analysis_->GetPulseVp() / 100.0f;
}

float CPulseFunction::GetPulseDb() const
{
    return analysis_->GetPulseDb();
}

std::uint16_t CPulseFunction::GetWidth() const
{
    // Returns the width for the polarity under test, in fifths of a waveform point.
    return analysis_->GetPolarity() == 1 ? analysis_->GetWidthPulse() : analysis_->GetWidthNegative();
}

std::uint16_t CPulseFunction::GetRisingEdge() const
{
    return analysis_->GetRisingEdge();
}

std::uint16_t CPulseFunction::GetFallingEdge() const
{
    return analysis_->GetFallingEdge();
}

float CPulseFunction::GetOverShoot() const
{
    // Converts hundredths of a percent to percent: 526 reads as 5.26.
    return analysis_->GetOverShoot() / 100.0f;
}

float CPulseFunction::GetUnderShoot() const
{
    return analysis_->GetUnderShoot() / 100.0f;
}

void CPulseFunction::GetWaveform(std::uint16_t* points) const
{
    // Copies 100 points, so the destination must have room for all of them.
    analysis_->GetWaveform(points);
}
