#pragma once
// What the termination test's first further setting page (template 218)
// holds and shows, without a window: pattern, inversion, the standard they
// follow, event resolution and the start settings. Each button runs its
// pop-up; OK puts the value straight into the engine or the start settings.
#include "editor_models.h"
#include "event_period_editor.h"
#include "pattern_inversion_editor.h"
#include "setup_popups.h"
#include "start_settings_editor.h"
#include "terminal_settings_port.h"

#include <QString>

#include <cstdint>

class TerminalSetEx1Model {
  public:
    static constexpr int kPattern = PatternInversionEditor::kPatternId;
    static constexpr int kInversion = PatternInversionEditor::kInversionId;
    static constexpr int kResolution = EventPeriodEditor::kResolutionId;
    static constexpr int kStandard = PatternInversionEditor::kStandardId; // read-only edit box
    static constexpr int kUserPattern = PatternInversionEditor::kUserPattern;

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
    std::uint32_t Pattern() const { return pattern_.Pattern(); }
    std::uint32_t UserWord() const { return pattern_.UserWord(); }
    std::uint8_t Inversion() const { return pattern_.Inversion(); }
    std::uint8_t Resolution() const { return resolution_.Period(); }

  private:
    EditorControls controls_;
    PatternInversionEditor pattern_;
    EventPeriodEditor resolution_;
    StartSettingsEditor start_;
};
