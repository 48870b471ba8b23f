#pragma once
// The resolution button (1032) of a setting page: the event statistics
// period, one for every event log, read from the engine as the page is built
// and written to it when the pop-up ends with OK.
#include "editor_models.h"
#include "event_period_port.h"
#include "setup_popups.h"

#include <cstdint>

class EventPeriodEditor {
  public:
    static constexpr int kResolutionId = 1032;

    EventPeriodEditor(EventPeriodPort& engine, EditorControls& controls);

    // A code outside 0-2 leaves the caption as it was.
    void Show();
    // Runs the pop-up of button id; false for a button that is not this one.
    bool OnCommand(int id, SetupPopups& popups);

    std::uint8_t Period() const { return period_; }

  private:
    EventPeriodPort& engine_;
    EditorControls& controls_;
    std::uint8_t period_;
};
