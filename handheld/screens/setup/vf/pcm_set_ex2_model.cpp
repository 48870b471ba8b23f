/*
 * Keeps a copy of the engine's transmit clock (source, offset, external input) and a
 * start-settings editor that writes into the same controls_. The clock button is handled here, and
 * every other id goes to that editor. The start_ member is declared after controls_, so the
 * controls exist when the editor is built.
 */
#include "pcm_set_ex2_model.h"

#include "setting_texts.h"

PcmSetEx2Model::PcmSetEx2Model(VfSettingsPort& engine, StartSettings start)
    : engine_(engine), clock_{engine.GetTxClkType(), engine.GetTxClkDif(), engine.GetTxExternClk()},
      start_(start, controls_)
{
}

void PcmSetEx2Model::UpdateControls()
{
    ShowTxClock();
    start_.ShowAll();
}

void PcmSetEx2Model::ShowTxClock()
{
    // A value outside the table leaves the caption as it was.
    const QString text = viewset::TxClockText(clock_.source, clock_.offset, clock_.externalInput);
    if (!text.isEmpty())
        controls_.SetText(kTxClock, text);
}

void PcmSetEx2Model::OnCommand(int id, SetupPopups& popups)
{
    if (id == kTxClock)
        OnTxClock(popups);
    else
        start_.OnCommand(id, popups);
}

void PcmSetEx2Model::OnTxClock(SetupPopups& popups)
{
    const std::optional<TxClockValue> clock = popups.SendClock(clock_);
    if (!clock)
        return;
    clock_ = *clock;
    ShowTxClock();
    // The source goes first; source 1 sends nothing more.
    engine_.SetTxClkType(clock_.source);
    // Only the chosen source's own setting goes with it.
    if (clock_.source == 0)
        engine_.SetTxClkDif(clock_.offset);
    else if (clock_.source == 2)
        engine_.SetTxExternClk(clock_.externalInput);
}
