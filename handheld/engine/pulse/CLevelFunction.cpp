/*
 * Ties the level test to E1 line A and to the program-wide level analysis, and keeps its two line
 * settings as presets in the LevelSetParam table. The constructor hands the analysis to the base
 * class. Activation sets up the hardware with argument 0, loads the line defaults and then applies
 * the current preset. Every preset operation goes through config_set with one table description.
 * GetSettings builds the row that saving and change checks use.
 */
#include "CLevelFunction.h"

#include "CE1Line.h"
#include "CLevelAnalysis.h"
#include "CLineStatus.h"
#include "SettingsRows.h"
#include "config_set_ops.h"
#include "pulse_line.h"

namespace {

// One table description serves every preset operation below: the table name, the database select,
// insert, delete and exists calls, and the row comparison used to detect changes.
constexpr SettingsTable<LevelSetParamRow> kLevelSettings{"LevelSetParam",
                                                         &CDbAccess::SelectLevelSetParam,
                                                         &CDbAccess::InsertLevelSetParam,
                                                         &CDbAccess::DeleteLevelSetParam,
                                                         &CDbAccess::ExistsLevelSetParam,
                                                         &CompareLevelParam};

} // namespace

CLevelFunction::CLevelFunction()
    : CTestFunction(&CLineStatus::GetLineA()), line_(&CE1Line::GetLineA()),
      level_(&CLevelAnalysis::GetInstance())
{
    SetFunctionType(kFunctionType);
    // The analysis added here is the program-wide instance, so its readings are the same ones any
    // other caller of GetInstance sees.
    AddAnalysis(level_);
}

// --- Activation ---

void CLevelFunction::SetupHardware()
{
    pulse_line::SetupHardware(0);
}

void CLevelFunction::LoadCurrentConfig()
{
    pulse_line::LoadDefaults(*line_);
    // The defaults come first so that the preset's two settings are written last and override
    // them; anything the preset does not set keeps its default.
    ApplyConfig(GetCurrentConfigName());
}

void CLevelFunction::UpdateStatus()
{
    pulse_line::UpdateStatus(*line_, *GetStatusReader());
}

// --- Settings table ---

void CLevelFunction::GetSettings(LevelSetParamRow& row) const
{
    row.LineInterface1 = GetLineInterface1();
    row.LineInterface2 = GetLineInterface2();
}

int CLevelFunction::ConfigExists(const QString& name)
{
    return config_set::Exists(kLevelSettings, name);
}

int CLevelFunction::SaveConfig(const QString& name, int isSet)
{
    LevelSetParamRow row;
    GetSettings(row);
    return config_set::Save(kLevelSettings, row, name, isSet);
}

void CLevelFunction::ApplyConfig(const QString& name)
{
    ApplyPresetRow(
        kLevelSettings, name,
        [&](const LevelSetParamRow& row) {
            SetLineInterface1(row.LineInterface1);
            SetLineInterface2(row.LineInterface2);
        },
        true);
}

void CLevelFunction::ListConfigNames(QStringList& names)
{
    config_set::ListNames(kLevelSettings, names);
}

int CLevelFunction::IsConfigChanged(const QString& name)
{
    // The lambda builds a row from the live line state at the moment of the check, and config_set
    // compares that row with the stored preset.
    return config_set::IsChanged(kLevelSettings, name, [&] {
        LevelSetParamRow current;
        GetSettings(current);
        return current;
    });
}

int CLevelFunction::OverwriteConfig(const QString& name, int isSet)
{
    // SaveConfig is passed as a callback so that config_set runs it inside the overwrite; it reads
    // the line's settings when it runs, not when this call begins.
    return config_set::Overwrite(kLevelSettings, name, isSet, [&] { return SaveConfig(name, isSet); });
}

int CLevelFunction::DeleteConfig(const QString& name)
{
    return config_set::Delete(kLevelSettings, name);
}

void CLevelFunction::LoadResultSettings(const QString& name)
{
    LevelSetParamRow row;
    if (!config_set::ReadStoredResult(kLevelSettings, row, name))
        return;
    // Uses the Value setters, not the setters that ApplyConfig goes through; if the stored row
    // cannot be read, the line is left as it was.
    line_->SetTerminationValue(row.LineInterface1);
    line_->SetLineCodeValue(row.LineInterface2);
}

// --- Settings accessors ---

void CLevelFunction::SetLineInterface1(std::uint8_t code)
{
    line_->SetTerminationBasic(code);
}

void CLevelFunction::SetLineInterface2(std::uint8_t code)
{
    line_->SetLineCodeByte(code);
}

std::uint8_t CLevelFunction::GetLineInterface1() const
{
    return line_->GetTermination();
}

std::uint8_t CLevelFunction::GetLineInterface2() const
{
    return line_->GetLineCodeByte();
}
