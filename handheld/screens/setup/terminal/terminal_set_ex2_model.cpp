#include "terminal_set_ex2_model.h"

#include "pattern_inversion_editor.h"
#include "setting_texts.h"
#include "string_table.h"

namespace {

constexpr std::uint8_t kCodeErrors = 2;
constexpr std::uint8_t kSingle = 0;
constexpr std::uint8_t kRate = 1;
constexpr std::uint8_t kOff = 2;
constexpr int kIdleCodeKind = 8;

QString slotCountText(std::uint8_t count)
{
    return QString::asprintf("%d*64kb", count);
}

} // namespace

TerminalSetEx2Model::TerminalSetEx2Model(TerminalSettingsPort& engine, std::int32_t idleCodeShown,
                                         std::int32_t frameStructure)
    : engine_(engine), txClockSource_(engine.GetTxClkType()), txClockOffset_(engine.GetTxClkDif()),
      txExternal_(engine.GetTxExternClk()), errorType_(engine.GetErrorType()),
      errorMode_(engine.GetErrorMode()), errorRatio_(engine.GetErrorRatio()),
      idleCode_(engine.GetTxIdleWord()), idleText_(ByteToBitString(idleCode_)), idleCodeShown_(idleCodeShown),
      frameStructure_(frameStructure)
{
    ReadSlots();
    engine_.GetSlotCounts(txCount_, rxCount_);
    const bool same = slots_[0] == slots_[2] && slots_[1] == slots_[3];
    slotMode_ = same ? kMirrored : kDifferent;
}

void TerminalSetEx2Model::WordsToFlags(std::uint16_t low, std::uint16_t high, SlotFlags& flags)
{
    for (int j = 0; j < 16; ++j) {
        flags[j] = (low >> j) & 1u;
        flags[16 + j] = (high >> j) & 1u;
    }
}

void TerminalSetEx2Model::FlagsToWords(const SlotFlags& flags, std::uint16_t& low, std::uint16_t& high)
{
    for (int t = 0; t < 32; ++t) {
        std::uint16_t& word = t < 16 ? low : high;
        const auto bit = static_cast<std::uint16_t>(1u << (t % 16));
        if (flags[t] == 1)
            word |= bit;
        else if (flags[t] == 0)
            word &= static_cast<std::uint16_t>(~bit);
    }
}

void TerminalSetEx2Model::ReadSlots()
{
    engine_.GetSlots(slots_);
    WordsToFlags(slots_[0], slots_[1], txFlags_);
    WordsToFlags(slots_[2], slots_[3], rxFlags_);
}

void TerminalSetEx2Model::Init()
{
    const bool framed = frameStructure_ != 0;
    for (int id : {kSlotModeLabel, kTxSlotsLabel, kRxSlotsLabel, kSlotMode, kTxSlots, kRxSlots})
        controls_.Show(id, framed);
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

void TerminalSetEx2Model::ShowSlots()
{
    engine_.GetSlotCounts(txCount_, rxCount_);
    controls_.SetText(kTxSlots, slotCountText(txCount_));
    if (slotMode_ == kMirrored) {
        controls_.SetText(kSlotMode, LoadStringById(209));
        controls_.SetText(kRxSlots, LoadStringById(505));
        controls_.Enable(kRxSlots, false);
    } else if (slotMode_ == kDifferent) {
        controls_.SetText(kSlotMode, LoadStringById(210));
        controls_.SetText(kRxSlots, slotCountText(rxCount_));
        controls_.Enable(kRxSlots, true);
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
    case kSlotMode:
        OnSlotMode(popups);
        break;
    case kTxSlots:
        OnTxSlots(popups);
        break;
    case kRxSlots:
        OnRxSlots(popups);
        break;
    case kIdleCode:
        OnIdleCode(popups);
        break;
    default:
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
    const int preset = ErrorInsertChoice::RowOf(errorMode_, errorRatio_);
    const std::optional<int> choice = popups.Choose({SetupChoice::ErrorInsert, preset, errorType_, 0});
    if (!choice)
        return;
    ErrorInsertChoice::FromRow(*choice, errorMode_, errorRatio_);
    ShowErrorMode();
    engine_.SetErrorMode(errorMode_);
    engine_.SetErrorRatio(errorRatio_);
}

void TerminalSetEx2Model::OnSlotMode(SetupPopups& popups)
{
    const std::optional<int> mode = popups.Choose({SetupChoice::SlotMode, slotMode_});
    if (!mode)
        return;
    slotMode_ = static_cast<std::uint8_t>(*mode);
    if (slotMode_ == kMirrored) {
        slots_[2] = slots_[0];
        slots_[3] = slots_[1];
        engine_.SetSlots(slots_);
    }
    ShowSlots();
}

void TerminalSetEx2Model::OnTxSlots(SetupPopups& popups)
{
    ReadSlots();
    const std::optional<SlotFlags> flags = popups.Slots(static_cast<std::uint8_t>(frameStructure_), txFlags_);
    if (!flags)
        return;
    txFlags_ = *flags;
    FlagsToWords(txFlags_, slots_[0], slots_[1]);
    if (slotMode_ == kMirrored) {
        slots_[2] = slots_[0];
        slots_[3] = slots_[1];
    }
    engine_.SetSlots(slots_);
    ShowSlots();
}

void TerminalSetEx2Model::OnRxSlots(SetupPopups& popups)
{
    ReadSlots();
    const std::optional<SlotFlags> flags = popups.Slots(static_cast<std::uint8_t>(frameStructure_), rxFlags_);
    if (!flags)
        return;
    rxFlags_ = *flags;
    FlagsToWords(rxFlags_, slots_[2], slots_[3]);
    engine_.SetSlots(slots_);
    ShowSlots();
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
