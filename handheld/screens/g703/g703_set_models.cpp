/*
 * Holds the state behind the two G.703 set-up pages. G703SetBaseModel shows the configuration name
 * and the pattern and applies a chosen configuration through the settings port. On start, it
 * offers to save before asking the given opener for a live result window. G703SetEx1Model caches
 * the tx clock, octet timing and error insertion read from the port when it is built. Each popup
 * choice updates the cache, then the caption, then the engine, and other ids go to the resolution
 * and start parts in turn.
 */
#include "g703_set_models.h"

#include "active_engine.h"
#include "save_prompts.h"
#include "setting_texts.h"
#include "string_table.h"

namespace {

constexpr int kStrBitErrors = 301;
constexpr int kStrSingle = 302;
constexpr int kStrOff = 304;
constexpr int kStrInternal = 324;
constexpr int kStrFromReceiver = 325;
constexpr int kStrOctetOff = 346;
constexpr int kStrOctetOn = 347;
constexpr std::uint8_t kMaxRate = 5;

// The live flag of a result window started from the set-up page.
constexpr int kLive = 1;

} // namespace

// --- G703SetBaseModel ---

G703SetBaseModel::G703SetBaseModel(G703SettingsPort& settings, ActiveEngine& test)
    : settings_(settings), test_(test), configName_(test.GetCurrentConfigName()),
      pattern_(settings, controls_)
{
}

void G703SetBaseModel::RefreshAll()
{
    controls_.SetText(kConfig, configName_);
    // Rereads the pattern from the port, so a configuration applied just before shows its own
    // pattern.
    pattern_.Read();
    pattern_.Show();
}

bool G703SetBaseModel::OnCommand(int id, SetupPopups& popups)
{
    if (id == kConfig) {
        OnConfig(popups);
        return true;
    }
    return pattern_.OnCommand(id, popups);
}

void G703SetBaseModel::OnConfig(SetupPopups& popups)
{
    // An empty result means the popup was cancelled, and the name and settings stay as they were.
    const std::optional<QString> name = popups.ConfigSet(test_, kConfigKind);
    if (!name)
        return;
    configName_ = *name;
    settings_.ApplyConfig(configName_);
    RefreshAll();
}

void G703SetBaseModel::OnStart(const ResultOpener& openResult)
{
    PromptSaveConfiguration(test_);
    // The offer may have stored the settings under a new name.
    configName_ = test_.GetCurrentConfigName();
    controls_.SetText(kConfig, configName_);
    // With an empty opener the start only offers the save and updates the name.
    if (openResult)
        openResult(&test_, kLive);
}

// --- G703SetEx1Model ---

G703SetEx1Model::G703SetEx1Model(G703SettingsPort& engine, StartSettings start)
    : engine_(engine), errorMode_(engine.GetErrorMode()), errorRatio_(engine.GetErrorRatio()),
      octet_(engine.GetOctet()), txClock_(engine.GetTxClock()), resolution_(engine, controls_),
      start_(start, controls_)
{
}

void G703SetEx1Model::RefreshAll()
{
    ShowTxClock();
    ShowOctet();
    controls_.SetText(kErrorType, LoadStringById(kStrBitErrors));
    ShowErrorInsert();
    resolution_.Show();
    start_.ShowAll();
}

// A value outside the table leaves the caption as it was.
void G703SetEx1Model::ShowTxClock()
{
    // 0 shows the internal string and 1 the from-receiver string.
    if (txClock_ <= 1)
        controls_.SetText(kTxClock, LoadStringById(txClock_ == 0 ? kStrInternal : kStrFromReceiver));
}

void G703SetEx1Model::ShowOctet()
{
    if (octet_ <= 1)
        controls_.SetText(kOctet, LoadStringById(octet_ == 0 ? kStrOctetOff : kStrOctetOn));
}

// An unknown mode or rate reads nothing.
void G703SetEx1Model::ShowErrorInsert()
{
    QString text;
    // For example, rate mode with ratio 3 shows ErrorRatioText(3), while ratio 6 is above kMaxRate
    // and shows an empty caption.
    if (errorMode_ == ErrorInsertChoice::kSingle)
        text = LoadStringById(kStrSingle);
    else if (errorMode_ == ErrorInsertChoice::kOff)
        text = LoadStringById(kStrOff);
    else if (errorMode_ == ErrorInsertChoice::kRate && errorRatio_ <= kMaxRate)
        text = viewset::ErrorRatioText(errorRatio_);
    controls_.SetText(kErrorInsert, text);
}

void G703SetEx1Model::OnCommand(int id, SetupPopups& popups)
{
    switch (id) {
    case kTxClock:
        OnTxClock(popups);
        break;
    case kOctet:
        OnOctet(popups);
        break;
    case kErrorInsert:
        OnErrorInsert(popups);
        break;
    default:
        // The start part sees the id only when the resolution part returns false.
        if (!resolution_.OnCommand(id, popups))
            start_.OnCommand(id, popups);
        break;
    }
}

void G703SetEx1Model::OnTxClock(SetupPopups& popups)
{
    const std::optional<int> v = popups.Choose({SetupChoice::TxClk, txClock_});
    if (!v)
        return;
    // The cache and caption change before the engine write, so a later RefreshAll shows the same
    // value.
    txClock_ = static_cast<std::uint8_t>(*v);
    ShowTxClock();
    engine_.SetTxClock(txClock_);
}

void G703SetEx1Model::OnOctet(SetupPopups& popups)
{
    const std::optional<int> v = popups.Choose({SetupChoice::EightBit, octet_});
    if (!v)
        return;
    octet_ = static_cast<std::uint8_t>(*v);
    ShowOctet();
    engine_.SetOctet(octet_);
}

void G703SetEx1Model::OnErrorInsert(SetupPopups& popups)
{
    // List variant 0 with the rates.
    const std::optional<int> row =
        popups.Choose({SetupChoice::ErrorInsert, ErrorInsertChoice::RowOf(errorMode_, errorRatio_), 0, 0});
    if (!row)
        return;
    ErrorInsertChoice::FromRow(*row, errorMode_, errorRatio_);
    ShowErrorInsert();
    // Both are written on every choice, even when only one of them changed.
    engine_.SetErrorMode(errorMode_);
    engine_.SetErrorRatio(errorRatio_);
}
