#include "CLevelFunction.h"

#include "CE1Line.h"
#include "CLevelAnalysis.h"
#include "CLineStatus.h"
#include "SettingsRows.h"
#include "db_bracket.h"
#include "pulse_line.h"

namespace {

constexpr int kPreset = 1;
constexpr int kStoredResult = 0;

template <class Body> int withDb(Body body)
{
    const DbBracket bracket;
    return bracket.open() ? body(bracket.db()) : 0;
}

} // namespace

CLevelFunction::CLevelFunction()
    : CTestFunction(&CLineStatus::GetLineA()), line_(&CE1Line::GetLineA()),
      level_(&CLevelAnalysis::GetInstance())
{
    SetFunctionType(kFunctionType);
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
    ApplyConfig(GetCurrentConfigName());
}

void CLevelFunction::UpdateStatus()
{
    pulse_line::UpdateStatus(*line_, *GetStatusReader());
}

// --- Settings table ---

bool CLevelFunction::ReadRow(LevelSetParamRow& row, const QString& name, int isSet)
{
    return withDb([&](CDbAccess& db) { return db.SelectLevelSetParam(row, name, isSet); }) != 0;
}

void CLevelFunction::GetSettings(LevelSetParamRow& row) const
{
    row.LineInterface1 = GetLineInterface1();
    row.LineInterface2 = GetLineInterface2();
}

int CLevelFunction::ConfigExists(const QString& name)
{
    return withDb([&](CDbAccess& db) { return db.ExistsLevelSetParam(name, kPreset); });
}

int CLevelFunction::SaveConfig(const QString& name, int isSet)
{
    LevelSetParamRow row;
    GetSettings(row);
    return withDb([&](CDbAccess& db) { return db.InsertLevelSetParam(row, name, isSet); });
}

void CLevelFunction::ApplyConfig(const QString& name)
{
    LevelSetParamRow row;
    ApplyPreset([&] { return ReadRow(row, name, kPreset); },
                [&] {
                    SetLineInterface1(row.LineInterface1);
                    SetLineInterface2(row.LineInterface2);
                },
                true);
}

void CLevelFunction::ListConfigNames(QStringList& names)
{
    withDb([&](CDbAccess& db) { return db.ListSetNames(names, QStringLiteral("LevelSetParam")); });
}

int CLevelFunction::IsConfigChanged(const QString& name)
{
    LevelSetParamRow stored;
    if (!ReadRow(stored, name, kPreset))
        return 1;
    LevelSetParamRow current;
    GetSettings(current);
    return CompareLevelParam(stored, current) ? 0 : 1;
}

int CLevelFunction::OverwriteConfig(const QString& name, int isSet)
{
    withDb([&](CDbAccess& db) { return db.DeleteLevelSetParam(name, isSet); });
    return SaveConfig(name, isSet);
}

int CLevelFunction::DeleteConfig(const QString& name)
{
    return withDb([&](CDbAccess& db) { return db.DeleteLevelSetParam(name, kPreset); });
}

void CLevelFunction::LoadResultSettings(const QString& name)
{
    LevelSetParamRow row;
    if (!ReadRow(row, name, kStoredResult))
        return;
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
