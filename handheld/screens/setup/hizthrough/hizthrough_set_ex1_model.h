#pragma once
// What the further setting page of the monitoring and through tests
// (template 224) holds and shows, without a window: the event resolution,
// set in the engine of the mode, and the tests' start settings. Each button
// runs its pop-up; OK puts the value straight into the engine or the start
// settings.
#include "editor_models.h"
#include "event_period_editor.h"
#include "line_settings_port.h"
#include "setup_popups.h"
#include "start_settings_editor.h"

#include <cstdint>

class HizThroughSetEx1Model {
  public:
    static constexpr int kResolution = EventPeriodEditor::kResolutionId;

    // Reads the engine's period, then the start settings; a start that is
    // not scheduled moves to now + 5 minutes.
    explicit HizThroughSetEx1Model(LineSettingsPort& engine, StartSettings start = HizThroughStartSettings());

    // The resolution, test length and start time, then the start type with
    // its enabling.
    void ShowAll();
    // A click on button id.
    void OnCommand(int id, SetupPopups& popups);

    const EditorControls& Controls() const { return controls_; }
    const StartSettingsEditor& Start() const { return start_; }
    std::uint8_t Resolution() const { return resolution_.Period(); }

  private:
    EditorControls controls_;
    EventPeriodEditor resolution_;
    StartSettingsEditor start_;
};
