#pragma once
// What the termination test's first setting page (template 217) holds and
// shows, without a window: the E1 line page over the termination engine.
#include "line_set_base_model.h"
#include "terminal_settings_port.h"

class TerminalSetBaseModel final : public LineSetBaseModel {
  public:
    // Test type of the configuration sets: termination.
    static constexpr int kConfigKind = 0;

    TerminalSetBaseModel(TerminalSettingsPort& settings, ActiveEngine& test)
        : LineSetBaseModel(settings, test, kConfigKind), terminal_(settings)
    {
    }
    TerminalSettingsPort& Settings() const { return terminal_; }

  private:
    TerminalSettingsPort& terminal_;
};
