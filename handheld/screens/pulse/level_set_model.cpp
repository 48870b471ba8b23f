#include "level_set_model.h"

#include "CLevelFunction.h"
#include "active_engine.h"
#include "globals.h"
#include "pulse_result_rows.h"
#include "save_prompts.h"

// --- LevelEnginePort ---

std::uint8_t LevelEnginePort::GetLineInterface1() const
{
    return engine_.GetLineInterface1();
}

std::uint8_t LevelEnginePort::GetLineInterface2() const
{
    return engine_.GetLineInterface2();
}

void LevelEnginePort::ApplyConfig(const QString& name)
{
    engine_.ApplyConfig(name);
}

void LevelEnginePort::SetLineInterface1(std::uint8_t code)
{
    engine_.SetLineInterface1(code);
}

void LevelEnginePort::SetLineInterface2(std::uint8_t code)
{
    engine_.SetLineInterface2(code);
}

void LevelEnginePort::Start()
{
    engine_.Start();
}

// --- LevelSetModel ---

LevelSetModel::LevelSetModel(LevelSetPort& settings, ActiveEngine& test)
    : settings_(settings), test_(test), configName_(test.GetCurrentConfigName())
{
}

void LevelSetModel::UpdateControls()
{
    controls_.SetText(kConfig, configName_);
    interface2_ = settings_.GetLineInterface2();
    interface_ = PulseInterfaceIndex(settings_.GetLineInterface1(), static_cast<std::uint8_t>(interface2_));
    // An index without a row leaves the caption as it was.
    const QString text = PulseInterfaceText(interface_);
    if (!text.isEmpty())
        controls_.SetText(kInterface, text);
}

bool LevelSetModel::OnConfig(SetupPopups& popups)
{
    const std::optional<QString> name = popups.ConfigSet(test_, SetupPopups::kPlainConfigSets);
    if (!name)
        return false;
    configName_ = *name;
    settings_.ApplyConfig(configName_);
    UpdateControls();
    return true;
}

bool LevelSetModel::OnInterface(SetupPopups& popups)
{
    const std::optional<bool> chosen = ChooseLineInterface(popups, controls_, kInterface, interface_, interface2_);
    if (!chosen)
        return false;
    if (*chosen) {
        settings_.SetLineInterface1(static_cast<std::uint8_t>(interface_));
        settings_.SetLineInterface2(static_cast<std::uint8_t>(interface2_));
    }
    return true;
}

void LevelSetModel::OnStart(const PulseSetModel::ResultOpener& openResult)
{
    PromptSaveConfiguration(test_);
    // The offer may have stored the settings under a new name.
    configName_ = test_.GetCurrentConfigName();
    controls_.SetText(kConfig, configName_);
    settings_.Start();
    g_testRunning = 1;
    if (openResult)
        openResult(&test_, 1);
}
