#pragma once
// The error-insertion part of an E1 setting page: the mode and rate button
// (1407) and the error-type button (its id given by the page), with the rules
// that grey the type while insertion is off and never run CODE errors at
// 1E-2. The values are copies of the engine's taken at construction; OK of a
// pop-up puts the value straight into the engine.
#include "editor_models.h"
#include "error_insert_port.h"
#include "setup_popups.h"

#include <cstdint>

class ErrorInsertEditor {
  public:
    static constexpr int kInsertId = 1407;

    ErrorInsertEditor(ErrorInsertPort& engine, EditorControls& controls, int typeId);

    // The type caption; CODE at 1E-2 moves to 1E-3 in the engine at once.
    void ShowType();
    // Enables the type button and shows it, then the mode or rate caption.
    void ShowMode();
    // The type pop-up the page asks (preset: the type), then the type into the engine.
    void OnType(SetupPopups& popups, ChoiceAsk ask);
    // The mode and rate pop-up; mode, then rate into the engine.
    void OnInsert(SetupPopups& popups);

    std::uint8_t Type() const { return type_; }
    std::uint8_t Mode() const { return mode_; }
    std::uint8_t Ratio() const { return ratio_; }

  private:
    ErrorInsertPort& engine_;
    EditorControls& controls_;
    int typeId_;
    std::uint8_t type_;
    std::uint8_t mode_;
    std::uint8_t ratio_;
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
