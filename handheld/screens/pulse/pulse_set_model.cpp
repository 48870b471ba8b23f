/*
 * Holds the set-up pages' state between the engine and the button captions. UpdateControls reads
 * the engine's line interface codes, and on the pulse page its polarity, into fields and captions.
 * Each handler opens a pop-up preset to the current value; on OK it writes the choice at once
 * through the LineInterfacePort or PulseSetPort. After UpdateControls, interface_ holds the
 * display index 0 to 3. After a choice it holds the engine's LineInterface1 code, and interface2_
 * holds the second code.
 */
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

// --- InterfaceSetModel ---

InterfaceSetModel::InterfaceSetModel(const LevelSettings& settings, LineInterfacePort& writes,
                                     ActiveEngine& test)
    : test_(test), settings_(settings), writes_(writes), configName_(test.GetCurrentConfigName())
{
}

void InterfaceSetModel::UpdateControls()
{
    // The configuration caption comes from the kept name, not from the engine. It changes only
    // through OnConfig or OfferToKeepSettings.
    controls_.SetText(kConfig, configName_);
    interface2_ = settings_.GetLineInterface2();
    interface_ = PulseInterfaceIndex(settings_.GetLineInterface1(), static_cast<std::uint8_t>(interface2_));
    setCaption(controls_, kInterface, PulseInterfaceText(interface_));
}

bool InterfaceSetModel::OnConfig(SetupPopups& popups)
{
    const std::optional<QString> name = popups.ConfigSet(test_, SetupPopups::kPlainConfigSets);
    if (!name)
        return false;
    configName_ = *name;
    writes_.ApplyConfig(configName_);
    UpdateControls();
    return true;
}

bool InterfaceSetModel::OnInterface(SetupPopups& popups)
{
    // This gives the same preset in both states. A display index of 3 maps to 3, because
    // PulseInterfaceIndex(3, x) returns 3. The codes 2 and 1 left by a choice also map to 3.
    const int preset =
        PulseInterfaceIndex(static_cast<std::uint8_t>(interface_), static_cast<std::uint8_t>(interface2_));
    const std::optional<int> v = popups.Choose({SetupChoice::InterfaceEx, preset});
    if (!v)
        return false;
    // Opened on a value it has no row for, the pop-up gives that value back.
    if (*v < 0 || *v > kMonitorBalanced)
        return true;
    // Worked case: choosing balanced monitoring gives v = 3. The caption shows row 3, then
    // interface2_ becomes 1 and interface_ becomes 2, and the engine gets 2 and 1.
    interface_ = *v;
    setCaption(controls_, kInterface, PulseInterfaceText(interface_));
    // The two monitoring rows are LineInterface1 = 2 with the bridged line's
    // impedance; the others leave that as it was.
    if (interface_ == kMonitorUnbalanced) {
        interface2_ = 0;
    } else if (interface_ == kMonitorBalanced) {
        interface2_ = 1;
        interface_ = kMonitorUnbalanced;
    }
    // Both codes are written after every choice, including an interface2_ that did not change.
    writes_.SetLineInterface1(static_cast<std::uint8_t>(interface_));
    writes_.SetLineInterface2(static_cast<std::uint8_t>(interface2_));
    return true;
}

void InterfaceSetModel::OfferToKeepSettings()
{
    // The save offer runs with the engine, then the name is read again below.
    PromptSaveConfiguration(test_);
    // The offer may have stored the settings under a new name.
    configName_ = test_.GetCurrentConfigName();
    controls_.SetText(kConfig, configName_);
}

// --- PulseSetModel ---

PulseSetModel::PulseSetModel(PulseSetPort& settings, ActiveEngine& test)
    : InterfaceSetModel(settings, settings, test), settings_(settings)
{
}

void PulseSetModel::UpdateControls()
{
    InterfaceSetModel::UpdateControls();
    polarity_ = settings_.GetPolarity();
    setCaption(controls_, kPolarity, PulsePolarityText(polarity_));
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
    // The settings offer comes before the result window. The window opens whatever answer was
    // given.
    OfferToKeepSettings();
    // With an empty opener, Start only makes the offer.
    if (openResult)
        openResult(&test_, 1);
}
