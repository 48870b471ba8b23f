/*
 * Holds the asynchronous datacom page's values as copies read from the engine, shows them in an
 * EditorControls table, and writes each accepted pop-up choice straight back to the engine.
 * OnCommand sends four button ids to their handlers and any other id to the start settings editor.
 * The character-length rule ties the length to the engine's pattern, and a length change can pull
 * the stop bits along, so one choice may send two setters.
 */
#include "data_set_ex2_model.h"

#include "setting_texts.h"

namespace {

// Character lengths.
constexpr std::uint8_t kFiveBits = 0;
constexpr std::uint8_t kEightBits = 3;
// Stop bits.
constexpr std::uint8_t kOneStopBit = 0;
constexpr std::uint8_t kOneAndAHalf = 1;
constexpr std::uint8_t kTwoStopBits = 2;

} // namespace

// Member order puts controls_ before start_, so start_ gets a table that is already built. The
// engine is read once here; afterwards only RefreshRate re-reads the rate.
DataSetEx2Model::DataSetEx2Model(DatacomSettingsPort& engine, StartSettings start)
    : engine_(engine), characterLength_(engine.GetDataLen()), stopBits_(engine.GetStopBit()),
      parity_(engine.GetParity()), rate_(engine.GetTxRate()), start_(start, controls_)
{
}

void DataSetEx2Model::Init()
{
    // The character rule runs first because it may change the length and stop bits, so the
    // captions written after it show the settled values.
    ApplyCharacterRule();
    controls_.SetText(kStartBit, QStringLiteral("1"));
    controls_.SetText(kStopBits, viewset::StopBitsText(stopBits_));
    controls_.SetText(kParity, viewset::ParityText(parity_));
    controls_.SetText(kRate, viewset::AsyncRateText(rate_));
    start_.ShowAll();
}

void DataSetEx2Model::RefreshRate()
{
    rate_ = engine_.GetTxRate();
    controls_.SetText(kRate, viewset::AsyncRateText(rate_));
}

void DataSetEx2Model::ApplyCharacterRule()
{
    // Once a character pattern has forced 8 bits, leaving that pattern keeps the length at 8; the
    // button is only re-enabled.
    if (!IsCharacterPattern(engine_.GetPattern())) {
        controls_.SetText(kCharacterLength, viewset::CharLengthText(characterLength_));
        controls_.Enable(kCharacterLength, true);
        return;
    }
    // The character patterns are sent as 8-bit characters, never with 1.5
    // stop bits.
    if (characterLength_ != kEightBits) {
        characterLength_ = kEightBits;
        engine_.SetDataLen(kEightBits);
    }
    controls_.SetText(kCharacterLength, viewset::CharLengthText(kEightBits));
    controls_.Enable(kCharacterLength, false);
    // Of 1.5 and 2 stop bits, only 1.5 is replaced, by 1.
    if (stopBits_ == kOneAndAHalf)
        SetStopBits(kOneStopBit);
}

void DataSetEx2Model::OnCommand(int id, SetupPopups& popups)
{
    switch (id) {
    case kCharacterLength:
        OnCharacterLength(popups);
        break;
    case kStopBits:
        OnStopBits(popups);
        break;
    case kParity:
        OnParity(popups);
        break;
    case kRate:
        OnRate(popups);
        break;
    default:
        // Any other id, the start settings' buttons among them, goes to the start editor.
        start_.OnCommand(id, popups);
        break;
    }
}

void DataSetEx2Model::OnCharacterLength(SetupPopups& popups)
{
    const std::optional<int> chosen = popups.Choose({SetupChoice::CharacterLength, characterLength_});
    if (!chosen)
        return;
    characterLength_ = static_cast<std::uint8_t>(*chosen);
    controls_.SetText(kCharacterLength, viewset::CharLengthText(characterLength_));
    engine_.SetDataLen(characterLength_);
    // Runs after SetDataLen so the engine gets the length before any stop-bit change. For example,
    // 5 bits with 2 stop bits becomes 1.5, and another length with 1.5 becomes 2.
    FitStopBits();
}

void DataSetEx2Model::FitStopBits()
{
    // 1.5 stop bits go with 5-bit characters only, 2 with any other length.
    if (characterLength_ != kFiveBits && stopBits_ == kOneAndAHalf)
        SetStopBits(kTwoStopBits);
    else if (characterLength_ == kFiveBits && stopBits_ == kTwoStopBits)
        SetStopBits(kOneAndAHalf);
}

void DataSetEx2Model::SetStopBits(std::uint8_t code)
{
    stopBits_ = code;
    controls_.SetText(kStopBits, viewset::StopBitsText(stopBits_));
    engine_.SetStopBit(stopBits_);
}

void DataSetEx2Model::OnStopBits(SetupPopups& popups)
{
    // The current character length goes with the ask as its extra argument.
    const std::optional<int> chosen = popups.Choose({SetupChoice::StopBit, stopBits_, characterLength_});
    if (!chosen)
        return;
    SetStopBits(static_cast<std::uint8_t>(*chosen));
}

void DataSetEx2Model::OnParity(SetupPopups& popups)
{
    const std::optional<int> chosen = popups.Choose({SetupChoice::ParityCheckBit, parity_});
    if (!chosen)
        return;
    parity_ = static_cast<std::uint8_t>(*chosen);
    controls_.SetText(kParity, viewset::ParityText(parity_));
    engine_.SetParity(parity_);
}

void DataSetEx2Model::OnRate(SetupPopups& popups)
{
    // The pattern is read from the engine at each click, and a character pattern asks with 1.
    const bool shortList = IsCharacterPattern(engine_.GetPattern());
    const std::optional<int> chosen = popups.Choose({SetupChoice::TxDataRate, rate_, shortList ? 1 : 0});
    if (!chosen)
        return;
    rate_ = static_cast<std::uint8_t>(*chosen);
    controls_.SetText(kRate, viewset::AsyncRateText(rate_));
    engine_.SetTxRate(rate_);
}
