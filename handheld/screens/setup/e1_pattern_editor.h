#pragma once
// The pattern (1030) and inversion (1031) buttons of a setting page and the
// read-only standard box (1160) beside them: read from the engine as the page
// is built, written to it when a pop-up ends with OK. The fixed words and the
// user word have no inversion: the button then reads "Нет" and is disabled.
#include "e1_pattern_port.h"
#include "editor_models.h"
#include "setup_popups.h"

#include <QString>

#include <cstdint>

class E1PatternEditor {
  public:
    static constexpr int kPatternId = 1030;
    static constexpr int kInversionId = 1031;
    static constexpr int kStandardId = 1160;
    static constexpr int kUserPattern = 8;

    E1PatternEditor(E1PatternPort& engine, EditorControls& controls);

    // Reads pattern, user word and inversion again (after a configuration
    // was applied).
    void Read();
    // Pattern, inversion and standard.
    void Show();
    // Re-reads the inversion and shows whether pattern and inversion follow ITU-T.
    void UpdateStandard();
    // Runs the pop-up of button id; false for a button that is not one of these.
    bool OnCommand(int id, SetupPopups& popups);

    std::uint32_t Pattern() const { return pattern_; }
    std::uint32_t UserWord() const { return userWord_; }
    std::uint8_t Inversion() const { return inversion_; }

  private:
    void ShowPattern();
    void ShowInversion();
    void OnPattern(SetupPopups& popups);
    void OnInversion(SetupPopups& popups);

    E1PatternPort& engine_;
    EditorControls& controls_;
    std::uint8_t inversion_;
    std::uint32_t pattern_;
    std::uint32_t userWord_;
    QString userWordText_;
};
