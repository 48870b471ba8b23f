/*
 * Holds the converter set-up page's state and drives its captions through EditorControls.
 * RefreshDisplay pulls the sides, the DTE/DCE mode and the framing from the engine, and each On
 * handler runs one pop-up and, on OK, updates the cached field, the caption and the engine. Sides
 * and mode go to the engine through TransSidesPort, while slots, frame type and configurations go
 * through ConverterSettingsPort. The page derives the test type from which side is E1.
 * WizardDirection and OnStart read the sides from the engine afresh rather than from the cached
 * fields.
 */
#include "trans_set_base_model.h"

#include "CDataConverterFunction.h"
#include "active_engine.h"
#include "globals.h"
#include "save_prompts.h"
#include "setting_texts.h"
#include "string_table.h"

namespace {

using M = TransSetBaseModel;

constexpr int kStrWizardV1 = 286;
constexpr int kStrTransmitInterface = 393, kStrReceiveInterface = 394;
constexpr int kStrMux = 555;
constexpr int kStrWizard = 592;

// Timeslot 1 alone in both maps.
constexpr std::uint16_t kTimeslotOne[4] = {0x0002, 0x0000, 0x0002, 0x0000};

} // namespace

// --- The engine port ---

void TransSidesEnginePort::SetTxType(std::uint8_t code)
{
    // Each call passes straight to the engine's method of the same name.
    e_.SetTxType(code);
}
void TransSidesEnginePort::SetRxType(std::uint8_t code)
{
    e_.SetRxType(code);
}
void TransSidesEnginePort::SetDTEDCEMode(std::uint8_t mode)
{
    e_.SetDTEDCEMode(mode);
}

// --- The page ---

QString TransInterfaceText(std::uint8_t code)
{
    // E1 is named here; every other code goes to the datacom interface names.
    return code == M::kE1 ? QStringLiteral("E1") : viewset::DataInterfaceText(code);
}

// The configuration name is read once here; after that only OnConfigName and OnStart read it
// again.
TransSetBaseModel::TransSetBaseModel(ConverterSettingsPort& engine, TransSidesPort& sides, ActiveEngine& test)
    : engine_(engine), sides_(sides), test_(test), configName_(test.GetCurrentConfigName())
{
}

void TransSetBaseModel::RefreshDisplay()
{
    // Only the low byte of each engine value is kept.
    txType_ = engine_.GetTxType() & 0xFF;
    rxType_ = engine_.GetRxType() & 0xFF;
    dteDce_ = engine_.GetDTEDCEMode() & 0xFF;
    // Example: rx 8 gives Mux, and the interface shown is the transmit side; any other rx gives
    // Demux and shows the receive side.
    testType_ = rxType_ == kE1 ? kMux : kDemux;
    ShowInterface(shownInterface());
    controls_.SetText(kConfig, configName_);
    ShowTestType();
    ShowInterfaceMode();
}

void TransSetBaseModel::ShowTestType()
{
    const bool mux = testType_ == kMux;
    // The Demux text is the string right after the Mux one.
    controls_.SetText(kTestType, LoadStringById(kStrMux + (mux ? 0 : 1)));
    controls_.SetText(kInterfaceLabel, LoadStringById(mux ? kStrTransmitInterface : kStrReceiveInterface));
}

void TransSetBaseModel::ShowDatacomRows(bool datacom)
{
    controls_.Show(kModeLabel, datacom);
    controls_.Show(kMode, datacom);
    controls_.Enable(kLeads, datacom);
}

void TransSetBaseModel::ShowInterface(std::uint8_t code)
{
    // The rows are shown first, so moving off G.703 brings them back; G.703 hides them again
    // below.
    ShowDatacomRows(true);
    std::uint8_t map1 = 0, map2 = 0;
    engine_.GetSlotCounts(&map1, &map2);
    controls_.SetText(kInterface, TransInterfaceText(code));
    // V.24 carries at most two timeslots, G.703 one; both need a framed E1.
    if (code != kV24 && code != kG703)
        return;
    // Example: V.24 with 3 timeslots in the first map exceeds 2, so both maps go back to timeslot
    // 1 alone; G.703 with 2 in either map also resets.
    const std::uint8_t most = code == kV24 ? 2 : 1;
    if (map1 > most || map2 > most)
        engine_.SetSlots(kTimeslotOne);
    if (code == kG703)
        ShowDatacomRows(false);
    // A frame type of 0 is raised to 1 for both interfaces; other frame types stay as they are.
    if ((engine_.GetFrameType() & 0xFF) == 0)
        engine_.SetFrameType(1);
}

void TransSetBaseModel::ShowInterfaceMode()
{
    // Values above 1 leave the caption as it was.
    if (dteDce_ <= 1)
        controls_.SetText(kMode, viewset::DteDceText(dteDce_));
}

bool TransSetBaseModel::OnConfigName(SetupPopups& popups)
{
    // Cancel leaves the name, the engine and the captions untouched; on OK the configuration is
    // applied and RefreshDisplay re-reads every value from the engine.
    const std::optional<QString> name = popups.ConfigSet(test_, SetupPopups::kPlainConfigSets);
    if (!name)
        return false;
    configName_ = *name;
    engine_.ApplyConfig(configName_);
    RefreshDisplay();
    return true;
}

bool TransSetBaseModel::OnTestType(SetupPopups& popups)
{
    const std::optional<int> code = popups.Choose({SetupChoice::MuxDemux, testType_});
    if (!code)
        return false;
    // Any code other than kMux counts as Demux.
    testType_ = *code == kMux ? kMux : kDemux;
    ShowTestType();
    // The side that was E1 now carries data, starting on V.24.
    if (testType_ == kMux) {
        rxType_ = kE1;
        sides_.SetRxType(rxType_);
        // Example: tx 8 and rx 3 in Demux, then Mux chosen: rx becomes 8, and tx, also 8, becomes
        // V.24 (0), so the pair never ends with two E1 sides.
        if (txType_ == kE1) {
            txType_ = kV24;
            sides_.SetTxType(txType_);
        }
    } else {
        txType_ = kE1;
        sides_.SetTxType(txType_);
        if (rxType_ == kE1) {
            rxType_ = kV24;
            sides_.SetRxType(rxType_);
        }
    }
    // Shows the side that now carries data and applies its slot and framing rules.
    ShowInterface(shownInterface());
    return true;
}

bool TransSetBaseModel::OnInterface(SetupPopups& popups)
{
    const bool mux = testType_ == kMux;
    // The datacom interfaces and G.703, without E1.
    const std::optional<int> code = popups.Choose({SetupChoice::TckResTitled, shownInterface(), 1, 0,
                                                   mux ? kStrTransmitInterface : kStrReceiveInterface});
    if (!code)
        return false;
    // The choice is narrowed to a side code and written to whichever side the test type makes the
    // data side.
    const auto value = static_cast<std::uint8_t>(*code);
    // The rules go first: the engine learns the side after them.
    if (mux) {
        txType_ = value;
        ShowInterface(txType_);
        sides_.SetTxType(txType_);
        // The rows are set again after the engine learns the side, staying hidden for G.703.
        ShowDatacomRows(txType_ != kG703);
    } else {
        rxType_ = value;
        ShowInterface(rxType_);
        sides_.SetRxType(rxType_);
    }
    return true;
}

bool TransSetBaseModel::OnInterfaceMode(SetupPopups& popups)
{
    const std::optional<int> mode = popups.Choose({SetupChoice::TestMode, dteDce_});
    if (!mode)
        return false;
    // The caption is updated before the engine is told.
    dteDce_ = static_cast<std::uint8_t>(*mode);
    ShowInterfaceMode();
    sides_.SetDTEDCEMode(dteDce_);
    return true;
}

std::optional<int> TransSetBaseModel::WizardDirection() const
{
    // Example: tx 8 and rx 3 give kE1ToData; tx 3 and rx 5, with no E1 side, give none.
    const std::uint8_t tx = engine_.GetTxType();
    const std::uint8_t rx = engine_.GetRxType();
    const auto datacom = [](std::uint8_t code) { return code != kE1 && code != kG703; };
    if (tx == kE1 && datacom(rx))
        return CDataConverterFunction::kE1ToData;
    if (datacom(tx) && rx == kE1)
        return CDataConverterFunction::kDataToE1;
    if (tx == kE1 && rx == kG703)
        return CDataConverterFunction::kE1ToG703;
    if (tx == kG703 && rx == kE1)
        return CDataConverterFunction::kG703ToE1;
    return std::nullopt;
}

QString TransSetBaseModel::WizardTitle() const
{
    // Variants 0 and 2 share one title.
    switch (g_deviceVariant.load()) {
    case 0:
    case 2:
        return LoadStringById(kStrWizard);
    case 1:
        return LoadStringById(kStrWizardV1);
    default:
        return {};
    }
}

void TransSetBaseModel::OnStart(const ResultOpener& openResult)
{
    // The save offer runs before the name is re-read and before the result window opens.
    PromptSaveConfiguration(test_);
    // The offer may have stored the settings under a new name.
    configName_ = test_.GetCurrentConfigName();
    controls_.SetText(kConfig, configName_);
    const int frameType = static_cast<int>(engine_.GetFrameType() & 0xFF);
    // With no opener nothing opens; the receiver is chosen from the engine's receive side.
    if (openResult)
        openResult(TransReceiverOf(engine_.GetRxType()), frameType);
}
