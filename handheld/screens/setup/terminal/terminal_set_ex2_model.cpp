/*
 * Holds the page's copies of the transmit clock and the idle code, next to an error editor and a
 * timeslot model that share the control map. Init must run first so row visibility is set before
 * any caption. On OK, each handler changes its copy, then the caption, then the engine.
 */
#include "terminal_set_ex2_model.h"

#include "setting_texts.h"
#include "string_table.h"

namespace {

constexpr int kIdleCodeKind = 8;

} // namespace

// The initialisers rely on declaration order: idleText_ is built from idleCode_, and errors_ and
// slots_ from controls_.
TerminalSetEx2Model::TerminalSetEx2Model(TerminalSettingsPort& engine, std::int32_t idleCodeShown,
                                         std::int32_t frameStructure)
    : engine_(engine), txClockSource_(engine.GetTxClkType()), txClockOffset_(engine.GetTxClkDif()),
      txExternal_(engine.GetTxExternClk()), errors_(engine, controls_, kErrorType),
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
    errors_.ShowType();
    errors_.ShowMode();
    ShowSlots();
    controls_.SetText(kIdleCode, idleText_);
}

void TerminalSetEx2Model::ShowTxClock()
{
    // Sources 0 and 1 always get a caption, and source 2 only with external input 0 or 1. Source 2
    // with input 3, or source 5, leaves the previous caption in place.
    const bool known = txClockSource_ <= 1 || (txClockSource_ == 2 && txExternal_ <= 1);
    if (known)
        controls_.SetText(kTxClock, viewset::TxClockText(txClockSource_, txClockOffset_, txExternal_));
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
        errors_.OnInsert(popups);
        break;
    case kIdleCode:
        OnIdleCode(popups);
        break;
    // Any other id goes to the timeslot model.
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
    // The line code is read from the engine at each click rather than copied at construction, and
    // it is narrowed to a byte.
    const auto lineCode = static_cast<std::uint8_t>(engine_.GetHDB3AIM());
    errors_.OnType(popups, {SetupChoice::ErrorTypeForTerminal, 0, lineCode, frameStructure_});
}

void TerminalSetEx2Model::OnIdleCode(SetupPopups& popups)
{
    const std::optional<QString> text =
        popups.Keypad({LoadStringById(372), kIdleCodeKind, idleText_, Keypad::Bits});
    if (!text)
        return;
    idleText_ = *text;
    controls_.SetText(kIdleCode, idleText_);
    // The caption keeps the typed text; the byte sent to the engine is converted from it.
    idleCode_ = BitStringToByte(idleText_);
    engine_.SetTxIdleWord(idleCode_);
}
