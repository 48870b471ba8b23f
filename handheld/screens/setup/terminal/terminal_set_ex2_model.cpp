#include "terminal_set_ex2_model.h"

#include "setting_texts.h"
#include "string_table.h"

namespace {

constexpr std::uint8_t kCodeErrors = 2;
constexpr std::uint8_t kSingle = 0;
constexpr std::uint8_t kRate = 1;
constexpr std::uint8_t kOff = 2;
constexpr int kIdleCodeKind = 8;

} // namespace

TerminalSetEx2Model::TerminalSetEx2Model(TerminalSettingsPort& engine, std::int32_t idleCodeShown,
                                         std::int32_t frameStructure)
    : engine_(engine), txClockSource_(engine.GetTxClkType()), txClockOffset_(engine.GetTxClkDif()),
      txExternal_(engine.GetTxExternClk()), errorType_(engine.GetErrorType()),
      errorMode_(engine.GetErrorMode()), errorRatio_(engine.GetErrorRatio()),
      idleCode_(engine.GetTxIdleWord()), idleText_(ByteToBitString(idleCode_)), idleCodeShown_(idleCodeShown),
      frameStructure_(frameStructure), slots_(engine, controls_, frameStructure)
{
}

void TerminalSetEx2Model::Init()
{
    const bool framed = frameStructure_ != 0;
    slots_.ShowRows();
    // An idle code the caller hides stays hidden whatever the framing.
    for (int id : {kIdleCodeLabel, kIdleCode})
        controls_.Show(id, framed && idleCodeShown_ != 0);
    UpdateControls();
}

void TerminalSetEx2Model::UpdateControls()
{
    ShowTxClock();
    ShowErrorType();
    ShowErrorMode();
    ShowSlots();
    controls_.SetText(kIdleCode, idleText_);
}

void TerminalSetEx2Model::ShowTxClock()
{
    const bool known = txClockSource_ <= 1 || (txClockSource_ == 2 && txExternal_ <= 1);
    if (known)
        controls_.SetText(kTxClock, viewset::TxClockText(txClockSource_, txClockOffset_, txExternal_));
}

void TerminalSetEx2Model::ShowErrorType()
{
    controls_.SetText(kErrorType, viewset::ErrorTypeText(errorType_));
    if (errorType_ == kCodeErrors && errorRatio_ == 0) {
        // Code errors cannot be inserted at 1E-2.
        errorRatio_ = 1;
        engine_.SetErrorRatio(errorRatio_);
        ShowErrorMode();
    }
}

void TerminalSetEx2Model::ShowErrorMode()
{
    controls_.Enable(kErrorType, true);
    ShowErrorType();
    switch (errorMode_) {
    case kSingle:
        controls_.SetText(kErrorInsert, LoadStringById(302));
        break;
    case kOff:
        controls_.SetText(kErrorInsert, LoadStringById(304));
        controls_.Enable(kErrorType, false);
        controls_.SetText(kErrorType, QStringLiteral("N/A"));
        break;
    case kRate:
        if (errorRatio_ <= 5)
            controls_.SetText(kErrorInsert, viewset::ErrorRatioText(errorRatio_));
        break;
    default:
        break;
    }
}

void TerminalSetEx2Model::OnCommand(int id, SetupPopups& popups)
{
    switch (id) {
    case kTxClock:
        OnTxClock(popups);
        break;
    case kErrorType:
        OnErrorType(popups);
        break;
    case kErrorInsert:
        OnErrorInsert(popups);
        break;
    case kIdleCode:
        OnIdleCode(popups);
        break;
    default:
        slots_.OnCommand(id, popups);
        break;
    }
}

void TerminalSetEx2Model::OnTxClock(SetupPopups& popups)
{
    const std::optional<TxClockValue> clock = popups.SendClock({txClockSource_, txClockOffset_, txExternal_});
    if (!clock)
        return;
    txClockSource_ = clock->source;
    txClockOffset_ = clock->offset;
    txExternal_ = clock->externalInput;
    ShowTxClock();
    engine_.SetTxClkType(txClockSource_);
    engine_.SetTxClkDif(txClockOffset_);
    engine_.SetTxExternClk(txExternal_);
}

void TerminalSetEx2Model::OnErrorType(SetupPopups& popups)
{
    const auto lineCode = static_cast<std::uint8_t>(engine_.GetHDB3AIM());
    const std::optional<int> type =
        popups.Choose({SetupChoice::ErrorTypeForTerminal, errorType_, lineCode, frameStructure_});
    if (!type)
        return;
    errorType_ = static_cast<std::uint8_t>(*type);
    ShowErrorType();
    engine_.SetErrorType(errorType_);
}

void TerminalSetEx2Model::OnErrorInsert(SetupPopups& popups)
{
    // The pop-up's rows: 0 off, 1 single, 2 + rate code.
    int preset = 0;
    if (errorMode_ == kSingle)
        preset = 1;
    else if (errorMode_ == kRate)
        preset = errorRatio_ + 2;
    const std::optional<int> choice = popups.Choose({SetupChoice::ErrorInsert, preset, errorType_, 0});
    if (!choice)
        return;
    if (*choice == 1) {
        errorMode_ = kSingle;
    } else if (*choice == 0) {
        errorMode_ = kOff;
    } else if (*choice >= 2) {
        errorMode_ = kRate;
        errorRatio_ = static_cast<std::uint8_t>(*choice - 2);
    }
    ShowErrorMode();
    engine_.SetErrorMode(errorMode_);
    engine_.SetErrorRatio(errorRatio_);
}

void TerminalSetEx2Model::OnIdleCode(SetupPopups& popups)
{
    const std::optional<QString> text =
        popups.Keypad({LoadStringById(372), kIdleCodeKind, idleText_, Keypad::Bits});
    if (!text)
        return;
    idleText_ = *text;
    controls_.SetText(kIdleCode, idleText_);
    idleCode_ = BitStringToByte(idleText_);
    engine_.SetTxIdleWord(idleCode_);
}
