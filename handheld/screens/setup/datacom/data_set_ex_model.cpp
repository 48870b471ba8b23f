/*
 * Keeps the pattern page's values in step with DatacomSettingsPort and with the asynchronous page.
 * Each On method runs a pop-up, stores the choice, writes the engine and redraws. UpdateStandard
 * reads the polarity back from the engine, which is why the inversion is written before it runs. A
 * character pattern in asynchronous mode also pulls the transmit rate into the checker's range,
 * tells the asynchronous page, and drops rate error insertion to single errors. Any id not handled
 * here goes to EventPeriodEditor.
 */
#include "data_set_ex_model.h"

#include "error_insert_editor.h"
#include "setting_texts.h"
#include "string_table.h"

namespace {

constexpr std::uint8_t kAsynchronous = 1;
constexpr std::uint8_t kUserWordPattern = 8;
constexpr std::uint8_t kLastCharacterPattern = 12;
// Codes 0-4 are the pseudo-random sequences; codes 5 to 12 are words, the user word and
// characters.
constexpr std::uint8_t kLastPseudoRandom = 4;

// Error insertion modes.
constexpr std::uint8_t kSingle = 0;
constexpr std::uint8_t kRate = 1;
constexpr std::uint8_t kOff = 2;

// Asynchronous rate codes.
constexpr std::uint8_t kRate50 = 0;
constexpr std::uint8_t kRate75 = 1;
constexpr std::uint8_t kRate38k4 = 11;
constexpr std::uint8_t kRate57k6 = 12;

constexpr int kStrNo = 194;
constexpr int kStrNonPrefix = 328;
constexpr int kStrItuT = 370;
constexpr int kStrBit = 301;
constexpr int kStrSingle = 302;
constexpr int kStrOff = 304;

// Of the datacom sequences ITU-T defines only 2^15-1 inverted; 2^20-1,
// 2^11-1, 2^9-1 and 2^6-1 are sent as generated.
bool followsItuT(std::uint8_t pattern, std::uint8_t inversion)
{
    // True when the inversion matches the standard: pattern 1 with inversion 1, or any other
    // sequence with inversion 0. Pattern 2 inverted gives false and gets the kStrNonPrefix prefix.
    const bool definedInverted = pattern == 1;
    return definedInverted == (inversion == 1);
}

} // namespace

// userWordText_ is lower-case hex; for example, word 0x1A2B becomes 1a2b.
DataSetExModel::DataSetExModel(DatacomSettingsPort& engine, std::int32_t modeFlag)
    : engine_(engine), modeFlag_(static_cast<std::uint8_t>(modeFlag)), inversion_(engine.GetPolarity()),
      pattern_(engine.GetPattern()), userWord_(engine.GetPattern16bit()),
      userWordText_(QString::asprintf("%x", userWord_)), errorMode_(engine.GetErrorMode()),
      errorRatio_(engine.GetErrorRatio()), resolution_(engine, controls_)
{
}

void DataSetExModel::Init()
{
    ShowPattern();
    ShowInversion();
    UpdateStandard();
    resolution_.Show();
    controls_.SetText(kErrorType, LoadStringById(kStrBit));
    ShowErrorInsert();
}

void DataSetExModel::ShowPattern()
{
    if (pattern_ == kUserWordPattern)
        controls_.SetText(kPattern, userWordText_ + QStringLiteral("(32BIT)"));
    else
        controls_.SetText(kPattern, viewset::DataPatternText(pattern_, 0));
}

void DataSetExModel::ShowInversion()
{
    // 2 (a character pattern) has no text of its own.
    if (inversion_ == 0 || inversion_ == 1)
        controls_.SetText(kInversion, viewset::InversionText(inversion_));
}

void DataSetExModel::ShowErrorInsert()
{
    switch (errorMode_) {
    case kOff:
        controls_.SetText(kErrorInsert, LoadStringById(kStrOff));
        break;
    case kSingle:
        controls_.SetText(kErrorInsert, LoadStringById(kStrSingle));
        break;
    case kRate:
        controls_.SetText(kErrorInsert, viewset::ErrorRatioText(errorRatio_));
        break;
    // Any other mode leaves the last caption in place.
    default:
        break;
    }
}

void DataSetExModel::UpdateStandard()
{
    // The inversion is enabled first, so leaving a character pattern for a sequence makes it
    // selectable again.
    controls_.Enable(kInversion, true);
    inversion_ = engine_.GetPolarity();
    ShowInversion();
    // Codes above 12 match neither branch and leave the standard caption unchanged.
    if (pattern_ <= kLastPseudoRandom) {
        const QString prefix = followsItuT(pattern_, inversion_) ? QString() : LoadStringById(kStrNonPrefix);
        controls_.SetText(kStandard, prefix + LoadStringById(kStrItuT));
    } else if (pattern_ <= kLastCharacterPattern) {
        // Fixed words, the user word and characters have no inversion.
        controls_.SetText(kInversion, LoadStringById(kStrNo));
        controls_.Enable(kInversion, false);
        controls_.SetText(kStandard, LoadStringById(kStrNo));
    }
}

void DataSetExModel::OnCommand(int id, SetupPopups& popups)
{
    switch (id) {
    case kPattern:
        OnPattern(popups);
        break;
    case kInversion:
        OnInversion(popups);
        break;
    case kErrorInsert:
        OnErrorInsert(popups);
        break;
    default:
        resolution_.OnCommand(id, popups);
        break;
    }
}

void DataSetExModel::OnPattern(SetupPopups& popups)
{
    const std::optional<E1PatternValue> chosen = popups.DataPattern({pattern_, userWord_}, modeFlag_);
    if (!chosen)
        return;
    pattern_ = chosen->code;
    if (pattern_ == kUserWordPattern) {
        // The user word changes only with the user-word pattern; other codes still send the stored
        // word to the engine.
        userWord_ = chosen->userWord;
        userWordText_ = QString::asprintf("%x", userWord_);
    }
    engine_.SetPattern(pattern_, userWord_);
    ShowPattern();
    UpdateStandard();
    // modeFlag_ is fixed at construction, while FollowCharacterPattern checks the engine's present
    // mode again. In every other case the linked asynchronous page still reapplies its character
    // rule against the new pattern.
    if (modeFlag_ == kAsynchronous && IsCharacterPattern(pattern_))
        FollowCharacterPattern();
    else if (asyncPage_)
        asyncPage_->ApplyCharacterRule();
}

void DataSetExModel::FollowCharacterPattern()
{
    // The character checker runs at 150 b/s to 38.4 kb/s.
    const std::uint8_t rate = engine_.GetTxRate();
    // Codes 12, 0 and 1 (57.6 kb/s, 50 b/s and 75 b/s) lie outside the checker's range and move to
    // 38.4 kb/s, which the asynchronous page then re-reads.
    if (rate == kRate57k6 || rate == kRate50 || rate == kRate75) {
        engine_.SetTxRate(kRate38k4);
        if (asyncPage_)
            asyncPage_->RefreshRate();
    }
    if (asyncPage_)
        asyncPage_->ApplyCharacterRule();
    // Characters take single errors only.
    if (engine_.GetErrorMode() == kRate && engine_.GetSyncAsyncMode() == kAsynchronous) {
        // The engine and the cached errorMode_ change together so that the caption matches.
        engine_.SetErrorMode(kSingle);
        errorMode_ = kSingle;
        ShowErrorInsert();
    }
}

void DataSetExModel::OnInversion(SetupPopups& popups)
{
    // The pop-up opens on the engine's present polarity instead of the cached copy.
    inversion_ = engine_.GetPolarity();
    const std::optional<int> chosen = popups.Choose({SetupChoice::Polarity, inversion_});
    if (!chosen)
        return;
    inversion_ = static_cast<std::uint8_t>(*chosen);
    // The standard reads the inversion back from the engine, so the engine
    // takes it first.
    engine_.SetPolarity(inversion_);
    ShowInversion();
    UpdateStandard();
}

void DataSetExModel::OnErrorInsert(SetupPopups& popups)
{
    // Read from the engine, not the cache; the fourth pop-up field flags this case, matching the
    // single-error rule of FollowCharacterPattern.
    const bool charactersOnly =
        IsCharacterPattern(engine_.GetPattern()) && engine_.GetSyncAsyncMode() == kAsynchronous;
    const std::optional<int> chosen = popups.Choose(
        {SetupChoice::ErrorInsert, ErrorInsertChoice::RowOf(errorMode_, errorRatio_), 0, charactersOnly ? 1 : 0});
    if (!chosen)
        return;
    // The chosen row is turned back into a mode and a ratio, and both go to the engine even when
    // only one of them applies.
    ErrorInsertChoice::FromRow(*chosen, errorMode_, errorRatio_);
    ShowErrorInsert();
    engine_.SetErrorMode(errorMode_);
    engine_.SetErrorRatio(errorRatio_);
}
