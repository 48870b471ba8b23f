#pragma once
// What the termination test's first further setting page (template 218)
// holds and shows, without a window: pattern, inversion, the standard they
// follow, event resolution and the start settings. Each button runs its
// pop-up; OK puts the value straight into the engine or the start settings.
#include "editor_models.h"
#include "event_period_editor.h"
#include "setup_popups.h"
#include "start_settings_editor.h"
#include "terminal_settings_port.h"

#include <QString>

#include <cstdint>

class TerminalSetEx1Model {
  public:
    static constexpr int kPattern = 1030;
    static constexpr int kInversion = 1031;
    static constexpr int kResolution = EventPeriodEditor::kResolutionId;
    static constexpr int kStandard = 1160; // read-only edit box
    static constexpr int kUserPattern = 8;

    // Reads the engine and the start settings, as the page is built.
    explicit TerminalSetEx1Model(TerminalSettingsPort& engine, StartSettings start = TerminalStartSettings());

    // Every caption, the start type and its enabling last.
    void UpdateControls();
    // Re-reads the inversion and shows whether pattern and inversion follow ITU-T.
    void UpdateStandard();
    // A click on button id.
    void OnCommand(int id, SetupPopups& popups);

    const EditorControls& Controls() const { return controls_; }
    const StartSettingsEditor& Start() const { return start_; }
    std::uint32_t Pattern() const { return pattern_; }
    std::uint32_t UserWord() const { return userWord_; }
    std::uint8_t Inversion() const { return inversion_; }
    std::uint8_t Resolution() const { return resolution_.Period(); }

  private:
    void ShowPattern();
    void ShowInversion();
    void OnPattern(SetupPopups& popups);
    void OnInversion(SetupPopups& popups);

    TerminalSettingsPort& engine_;
    EditorControls controls_;
    std::uint8_t inversion_;
    EventPeriodEditor resolution_;
    std::uint32_t pattern_;
    std::uint32_t userWord_;
    QString userWordText_;
    StartSettingsEditor start_;
};
