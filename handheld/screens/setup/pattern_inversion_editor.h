#pragma once
// The test pattern (1030), its inversion (1031) and the standard they follow
// (read-only 1160) of a bit-error set-up page over an E1 pattern generator
// (termination, G.703): the pattern codes 0-4 are pseudo-random sequences
// whose inversion is chosen, 5-7 fixed words and 8 the 32-bit user word,
// which have none. Each choice goes into the engine when its pop-up ends
// with OK.
#include "editor_models.h"
#include "setup_popups.h"

#include <QString>

#include <cstdint>

// What the pattern part reads and sets in the engine, under its own names.
class PatternPolarityPort {
  public:
    virtual ~PatternPolarityPort() = default;
    // Pattern code 0-8 (8 the user word) and the 32-bit user word.
    virtual std::uint32_t GetPattern() = 0;
    virtual std::uint32_t GetPattern16bit() = 0;
    virtual void SetPattern(std::uint8_t code, std::uint32_t userWord) = 0;
    // Inversion: 0 off, 1 on.
    virtual std::uint32_t GetPolarity() = 0;
    virtual void SetPolarity(std::uint8_t value) = 0;
};

class PatternInversionEditor {
  public:
    static constexpr int kPatternId = 1030;
    static constexpr int kInversionId = 1031;
    static constexpr int kStandardId = 1160;
    static constexpr std::uint32_t kUserPattern = 8;

    // Reads the engine's pattern, user word and inversion.
    PatternInversionEditor(PatternPolarityPort& engine, EditorControls& controls);

    // Reads them again (after a configuration was applied).
    void Read();
    // The pattern, then the inversion and the standard.
    void ShowAll();
    void ShowPattern();
    void ShowInversion();
    // Re-reads the inversion from the engine and shows whether pattern and
    // inversion follow ITU-T; the fixed words and the user word disable the
    // inversion and read "Нет", leaving the engine's inversion alone.
    void ShowStandard();
    // Runs the pop-up of button id; false for a button that is not this part's.
    bool OnCommand(int id, SetupPopups& popups);

    std::uint32_t Pattern() const { return pattern_; }
    std::uint32_t UserWord() const { return userWord_; }
    std::uint8_t Inversion() const { return inversion_; }

    // Whether the pseudo-random pattern (0-4) with this inversion is the one
    // ITU-T defines: 2^23-1 and 2^15-1 inverted, the others not.
    static bool FollowsItuT(std::uint32_t pattern, std::uint8_t inversion);

  private:
    void OnPattern(SetupPopups& popups);
    void OnInversion(SetupPopups& popups);

    PatternPolarityPort& engine_;
    EditorControls& controls_;
    std::uint32_t pattern_ = 0;
    std::uint32_t userWord_ = 0;
    QString userWordText_;
    std::uint8_t inversion_ = 0;
};

// The rows of the error-insertion pop-up (list variant 0): 0 off, 1 single,
// 2-7 the rates 1E-2 to 1E-7, over the engines' mode (0 single, 1 rate,
// 2 off) and rate code (0-5).
struct ErrorInsertChoice {
    static constexpr std::uint8_t kSingle = 0;
    static constexpr std::uint8_t kRate = 1;
    static constexpr std::uint8_t kOff = 2;

    // The row shown for the engine's mode and rate; 0 for an unknown mode.
    static int RowOf(std::uint8_t mode, std::uint8_t ratio);
    // The mode and rate of the chosen row; single and off keep the rate.
    static void FromRow(int row, std::uint8_t& mode, std::uint8_t& ratio);
};
