#pragma once
// What the VF-channel test's second setting page (template 236) holds and
// shows, without a window: the transmit clock, written into the engine on
// OK, and the test's start settings.
#include "editor_models.h"
#include "setup_popups.h"
#include "start_settings_editor.h"
#include "vf_settings_port.h"

#include <cstdint>

class PcmSetEx2Model {
  public:
    static constexpr int kTxClock = 1216;

    // Reads the clock and the start settings, as the page is built; a start
    // that is not scheduled is proposed for now + 5 minutes.
    explicit PcmSetEx2Model(VfSettingsPort& engine, StartSettings start = PcmStartSettings());

    // The clock caption, then the start settings with their enabling.
    void UpdateControls();
    void OnCommand(int id, SetupPopups& popups);

    const EditorControls& Controls() const { return controls_; }
    const StartSettingsEditor& Start() const { return start_; }

  private:
    void ShowTxClock();
    void OnTxClock(SetupPopups& popups);

    VfSettingsPort& engine_;
    EditorControls controls_;
    TxClockValue clock_;
    StartSettingsEditor start_;
};
