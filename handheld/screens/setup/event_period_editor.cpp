/*
 * Keeps a copy of the engine's event period code, captions it, and writes a code chosen in the
 * pop-up back to the engine after refreshing the caption.
 */
#include "event_period_editor.h"

#include "setting_texts.h"

EventPeriodEditor::EventPeriodEditor(EventPeriodPort& engine, EditorControls& controls)
    : engine_(engine), controls_(controls), period_(static_cast<std::uint8_t>(engine.GetEventPeriod()))
{
}

void EventPeriodEditor::Show()
{
    if (period_ <= 2)
        controls_.SetText(kResolutionId, viewset::EventPeriodText(period_));
}

bool EventPeriodEditor::OnCommand(int id, SetupPopups& popups)
{
    if (id != kResolutionId)
        return false;
    const std::optional<int> chosen = popups.Choose({SetupChoice::StatisticInternal, period_});
    // A cancelled pop-up still counts as handled, so the caller stops looking for another handler.
    if (!chosen)
        return true;
    period_ = static_cast<std::uint8_t>(*chosen);
    Show();
    engine_.SetEventPeriod(period_);
    return true;
}
