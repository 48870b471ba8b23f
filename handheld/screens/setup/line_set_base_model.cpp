/*
 * Keeps the first setting page's values and captions without a window. The configuration name is
 * read once when the model is made and again after Start, while UpdateControls reads the three
 * line settings from the port, keeping the low 8 bits of each. Each value button asks its pop-up;
 * a cancel changes nothing, and an OK stores the value, updates its caption and writes it to the
 * engine straight away. Choosing a configuration applies it and then reads every setting back,
 * since the preset may change all of them.
 */
#include "line_set_base_model.h"

#include "active_engine.h"
#include "save_prompts.h"
#include "setting_texts.h"

namespace {

// A value outside the caption table leaves the caption as it was.
void setCaption(EditorControls& controls, int id, const QString& text)
{
    // An empty text, which the caption functions return for a value outside their table, keeps the
    // caption as it was.
    if (!text.isEmpty())
        controls.SetText(id, text);
}

std::uint8_t lowOctet(std::uint32_t v)
{
    // For example, 0x103 becomes 3.
    return static_cast<std::uint8_t>(v & 0xFF);
}

} // namespace

LineSetBaseModel::LineSetBaseModel(LineSettingsPort& settings, ActiveEngine& test, int configKind)
    : settings_(settings), test_(test), configKind_(configKind), configName_(test.GetCurrentConfigName())
{
}

void LineSetBaseModel::UpdateControls()
{
    controls_.SetText(kConfig, configName_);
    interface_ = lowOctet(settings_.GetLineInterface1());
    lineCode_ = lowOctet(settings_.GetHDB3AIM());
    frameStructure_ = lowOctet(settings_.GetFrameType());
    ShowLineSettings();
}

void LineSetBaseModel::ShowLineSettings()
{
    setCaption(controls_, kInterface, viewset::LineInterfaceText(lowOctet(interface_)));
    setCaption(controls_, kCoding, viewset::LineCodeText(lowOctet(lineCode_)));
    setCaption(controls_, kFrameType, viewset::FrameTypeText(lowOctet(frameStructure_)));
}

bool LineSetBaseModel::OnConfig(SetupPopups& popups)
{
    // nullopt means the pop-up was cancelled: nothing is applied and the caption keeps the old
    // name.
    const std::optional<QString> name = popups.ConfigSet(test_, configKind_);
    if (!name)
        return false;
    configName_ = *name;
    settings_.ApplyConfig(configName_);
    // Reads the engine again, so the captions show what the preset left.
    UpdateControls();
    return true;
}

bool LineSetBaseModel::OnInterface(SetupPopups& popups)
{
    const std::optional<int> v = popups.Choose({SetupChoice::Interface, interface_});
    if (!v)
        return false;
    interface_ = *v;
    setCaption(controls_, kInterface, viewset::LineInterfaceText(lowOctet(interface_)));
    settings_.SetLineInterface1(lowOctet(interface_));
    return true;
}

bool LineSetBaseModel::OnCoding(SetupPopups& popups)
{
    const std::optional<int> v = popups.Choose({SetupChoice::Code, lineCode_});
    if (!v)
        return false;
    lineCode_ = *v;
    setCaption(controls_, kCoding, viewset::LineCodeText(lowOctet(lineCode_)));
    settings_.SetHDB3AIM(lowOctet(lineCode_));
    return true;
}

bool LineSetBaseModel::OnFrameType(SetupPopups& popups)
{
    // The list variant comes from the test; the base model offers all five structures.
    const std::optional<int> v = popups.Choose({SetupChoice::FrameType, frameStructure_, FrameListVariant()});
    if (!v)
        return false;
    frameStructure_ = *v;
    setCaption(controls_, kFrameType, viewset::FrameTypeText(lowOctet(frameStructure_)));
    settings_.SetFrameType(lowOctet(frameStructure_));
    // Runs after the engine has the new structure, so a test can read what the engine changed with
    // it.
    AfterFrameType();
    return true;
}

void LineSetBaseModel::OnStart(const ResultOpener& openResult)
{
    // Runs before the result window opens, whatever the answer.
    PromptSaveConfiguration(test_);
    // The offer may have stored the settings under a new name.
    configName_ = test_.GetCurrentConfigName();
    controls_.SetText(kConfig, configName_);
    // An empty opener only updates the caption.
    if (openResult)
        openResult(&test_, frameStructure_, 1);
}
