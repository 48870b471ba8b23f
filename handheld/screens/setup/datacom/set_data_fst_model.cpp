/*
 * Holds the logic behind the datacom first page. It caches the interface, side and transmission
 * codes, and keeps the buttons' captions and enabling in controls_. RefreshFromEngine reloads the
 * cache and captions from the engine. Each OnBtn method runs one pop-up; on OK it updates the
 * cache, writes the engine and reapplies the interface and clock rules, so the engine and the
 * captions agree. X.21 forces synchronous transmission and locks the transmission button.
 * Switching to synchronous resets any character pattern.
 */
#include "set_data_fst_model.h"

#include "active_engine.h"
#include "save_prompts.h"
#include "setting_texts.h"

namespace {

constexpr std::uint8_t kV24 = 0;
constexpr std::uint8_t kLastInterface = 7;
constexpr std::uint8_t kDte = 0, kDce = 1;
constexpr std::uint8_t kSynchronous = 0;
// Synchronous rate N x 64 kbit/s; V.24 carries N up to 2.
constexpr std::uint8_t kNx64 = 7;
constexpr std::uint8_t kV24MaxN = 2;
constexpr int kConfigKind = static_cast<int>(AutoConfigKind::Datacom);

// A value outside the caption table leaves the caption as it was.
void setCaption(EditorControls& controls, int id, const QString& text)
{
    if (!text.isEmpty())
        controls.SetText(id, text);
}

std::uint8_t byte(int v)
{
    // Only the low byte is kept: a pop-up answer of 258 would become 2.
    return static_cast<std::uint8_t>(v);
}

} // namespace

// The configuration name is read once here. Afterwards only OnBtnConfig and OnBtnStart change it.
SetDataFstModel::SetDataFstModel(DatacomSettingsPort& engine, ActiveEngine& test)
    : engine_(engine), test_(test), configName_(test.GetCurrentConfigName())
{
}

void SetDataFstModel::RefreshFromEngine()
{
    controls_.SetText(kConfig, configName_);
    interface_ = engine_.GetLineInterface();
    mode_ = engine_.GetDTEDCEMode();
    transmission_ = engine_.GetSyncAsyncMode();
    // ShowInterface runs before ShowTransmission. For X.21, ForceSynchronous has already set
    // transmission_ to 0, so the transmission caption shown next is the synchronous one.
    ShowInterface(interface_);
    ShowMode(mode_);
    ShowTransmission(transmission_);
    ApplyClockRules();
}

void SetDataFstModel::ShowInterface(std::uint8_t code)
{
    // This unlocks the transmission button first; only X.21 below locks it again. An out-of-range
    // code such as 9 therefore returns with the button enabled and the caption unchanged.
    ForceSynchronous(0);
    if (code > kLastInterface)
        return;
    setCaption(controls_, kInterface, viewset::DataInterfaceText(code));
    // On synchronous V.24 an N x 64 rate is clamped: code 7 with N 4 becomes code 7 with N 2.
    if (code == kV24 && transmission_ == kSynchronous) {
        if (engine_.GetSyncTxRate() == kNx64 && engine_.GetSpeedN() > kV24MaxN)
            engine_.SetSyncTxRate(kNx64, kV24MaxN);
    }
    if (code == kX21)
        ForceSynchronous(1);
}

void SetDataFstModel::ForceSynchronous(int flag)
{
    if (flag != 0) {
        // The cache, the caption and the engine are all set, so the page and the engine agree.
        transmission_ = kSynchronous;
        ShowTransmission(kSynchronous);
        engine_.SetSyncAsyncMode(kSynchronous);
        if (IsCharacterPattern(engine_.GetPattern()))
            ResetCharacterPattern();
    }
    // A flag of 0 enables the button; any non-zero flag disables it.
    controls_.Enable(kTransmission, flag == 0);
}

void SetDataFstModel::ResetCharacterPattern()
{
    // The pattern and the inversion are reset together, since the port reads the inversion as 2
    // while a character pattern is selected.
    engine_.SetPattern(kResetPattern, kResetUserWord);
    engine_.SetPolarity(kResetPolarity);
}

void SetDataFstModel::ShowMode(std::uint8_t mode)
{
    setCaption(controls_, kMode, viewset::DteDceText(mode));
}

void SetDataFstModel::ShowTransmission(std::uint8_t value)
{
    setCaption(controls_, kTransmission, viewset::SyncAsyncText(value));
}

void SetDataFstModel::ApplyClockRules()
{
    const bool synchronous = transmission_ == kSynchronous;
    const bool dte = mode_ == kDte;
    // Each write happens only when the engine's value differs, so repeated rule passes do not
    // re-send unchanged settings.
    const auto setRx = [this](std::uint8_t v) {
        if (engine_.GetRxClkMode() != v)
            engine_.SetRxClkMode(v);
    };
    const auto setTx = [this](std::uint8_t v) {
        if (engine_.GetTxClkMode() != v)
            engine_.SetTxClkMode(v);
    };
    // A DTE takes its receive clock from the line.
    if (dte && synchronous)
        setRx(1);
    // An X.21 DCE supplies the one clock of the interface.
    if (interface_ == kX21 && mode_ == kDce && synchronous) {
        setRx(0);
        setTx(0);
    }
    // An X.21 DTE sends on the DCE's clock; on the other interfaces it sends
    // its own.
    if (dte && synchronous)
        setTx(interface_ == kX21 ? 1 : 0);
}

bool SetDataFstModel::OnBtnInterface(SetupPopups& popups)
{
    // The pop-up opens on the current code; no value means it was cancelled, and nothing changes.
    const std::optional<int> v = popups.Choose({SetupChoice::Line, interface_});
    if (!v)
        return false;
    interface_ = byte(*v);
    // The engine turns synchronous (X.21) before it gets the new interface.
    ShowInterface(interface_);
    engine_.SetLineInterface(interface_);
    // The clock rules run after the engine has the new interface and, for X.21, synchronous
    // transmission.
    ApplyClockRules();
    return true;
}

bool SetDataFstModel::OnBtnMode(SetupPopups& popups)
{
    const std::optional<int> v = popups.Choose({SetupChoice::TestMode, mode_});
    if (!v)
        return false;
    mode_ = byte(*v);
    ShowMode(mode_);
    engine_.SetDTEDCEMode(mode_);
    ApplyClockRules();
    return true;
}

bool SetDataFstModel::OnBtnTransmission(SetupPopups& popups)
{
    // A disabled button (X.21) refuses the pop-up even when this method is called directly.
    if (!controls_.At(kTransmission).enabled)
        return false;
    const std::optional<int> v = popups.Choose({SetupChoice::SendMode, transmission_});
    if (!v)
        return false;
    transmission_ = byte(*v);
    ShowTransmission(transmission_);
    engine_.SetSyncAsyncMode(transmission_);
    ApplyClockRules();
    // Character patterns exist in asynchronous transmission only.
    if (transmission_ == kSynchronous && IsCharacterPattern(engine_.GetPattern()))
        ResetCharacterPattern();
    return true;
}

bool SetDataFstModel::OnBtnConfig(SetupPopups& popups)
{
    // When the received signal can configure the test, the pop-up offers the datacom
    // auto-configuration kind; otherwise it offers the plain stored sets.
    const int kind = engine_.CanAutoConfigure() != 0 ? kConfigKind : SetupPopups::kPlainConfigSets;
    const std::optional<QString> name = popups.ConfigSet(test_, kind);
    if (!name)
        return false;
    configName_ = *name;
    engine_.ApplyConfig(configName_);
    // A full refresh is needed, since a stored configuration may change every cached code.
    RefreshFromEngine();
    return true;
}

void SetDataFstModel::OnBtnStart(const ResultOpener& openResult)
{
    PromptSaveConfiguration(test_);
    // The offer may have stored the settings under a new name.
    configName_ = test_.GetCurrentConfigName();
    controls_.SetText(kConfig, configName_);
    // Passed as 1 or 0; the final argument 1 below is the opener's live flag.
    const int characterPattern = IsCharacterPattern(engine_.GetPattern()) ? 1 : 0;
    // Without an opener nothing opens, but the save offer and the caption update above have
    // already happened.
    if (openResult)
        openResult(&test_, characterPattern, transmission_, 1);
}
