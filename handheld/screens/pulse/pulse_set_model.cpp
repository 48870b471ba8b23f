#include "pulse_set_model.h"

#include "active_engine.h"
#include "pulse_result_rows.h"
#include "save_prompts.h"

namespace {

// A value without a text leaves the caption as it was.
void setCaption(EditorControls& controls, int id, const QString& text)
{
    if (!text.isEmpty())
        controls.SetText(id, text);
}

constexpr int kMonitorUnbalanced = 2;
constexpr int kMonitorBalanced = 3;

} // namespace

PulseSetModel::PulseSetModel(PulseSetPort& settings, ActiveEngine& test)
    : settings_(settings), test_(test), configName_(test.GetCurrentConfigName())
{
}

void PulseSetModel::UpdateControls()
{
    controls_.SetText(kConfig, configName_);
    interface_ = settings_.GetLineInterface1();
    interface2_ = settings_.GetLineInterface2();
    polarity_ = settings_.GetPolarity();
    interface_ =
        PulseInterfaceIndex(static_cast<std::uint8_t>(interface_), static_cast<std::uint8_t>(interface2_));
    setCaption(controls_, kInterface, PulseInterfaceText(interface_));
    setCaption(controls_, kPolarity, PulsePolarityText(polarity_));
}

bool PulseSetModel::OnConfig(SetupPopups& popups)
{
    const std::optional<QString> name = popups.ConfigSet(test_, SetupPopups::kPlainConfigSets);
    if (!name)
        return false;
    configName_ = *name;
    settings_.ApplyConfig(configName_);
    UpdateControls();
    return true;
}

std::optional<bool> ChooseLineInterface(SetupPopups& popups, EditorControls& controls, int captionId,
                                        std::int32_t& index, std::int32_t& interface2)
{
    const int preset =
        PulseInterfaceIndex(static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(interface2));
    const std::optional<int> v = popups.Choose({SetupChoice::InterfaceEx, preset});
    if (!v)
        return std::nullopt;
    // Opened on a value it has no row for, the pop-up gives that value back.
    if (*v < 0 || *v > kMonitorBalanced)
        return false;
    index = *v;
    setCaption(controls, captionId, PulseInterfaceText(index));
    if (index == kMonitorUnbalanced) {
        interface2 = 0;
    } else if (index == kMonitorBalanced) {
        interface2 = 1;
        index = kMonitorUnbalanced;
    }
    return true;
}

bool PulseSetModel::OnInterface(SetupPopups& popups)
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

bool PulseSetModel::OnPolarity(SetupPopups& popups)
{
    const std::optional<int> v = popups.Choose({SetupChoice::VP, polarity_});
    if (!v)
        return false;
    if (*v < 0 || *v > 1)
        return true;
    polarity_ = *v;
    setCaption(controls_, kPolarity, PulsePolarityText(polarity_));
    settings_.SetPolarity(static_cast<std::uint8_t>(polarity_));
    return true;
}

void PulseSetModel::OnStart(const ResultOpener& openResult)
{
    PromptSaveConfiguration(test_);
    // The offer may have stored the settings under a new name.
    configName_ = test_.GetCurrentConfigName();
    controls_.SetText(kConfig, configName_);
    if (openResult)
        openResult(&test_, 1);
}
