#pragma once
// What the termination test's second further setting page (template 220)
// holds and shows, without a window: transmit clock, error insertion and
// type, the timeslot maps and their mode, the idle code. The values are
// copies of the engine's taken as the page is built; each button runs its
// pop-up and OK puts the value straight into the engine.
#include "editor_models.h"
#include "error_insert_editor.h"
#include "setup_popups.h"
#include "terminal_settings_port.h"

#include <QString>

#include <cstdint>

class TerminalSetEx2Model {
  public:
    static constexpr int kTxClock = 1216;
    static constexpr int kErrorInsert = ErrorInsertEditor::kInsertId;
    static constexpr int kErrorType = 1406;
    static constexpr int kSlotMode = 1223;
    static constexpr int kTxSlots = 1217;
    static constexpr int kRxSlots = 1226;
    static constexpr int kIdleCode = 1224;
    // Labels.
    static constexpr int kSlotModeLabel = 1440;
    static constexpr int kTxSlotsLabel = 1441;
    static constexpr int kRxSlotsLabel = 1442;
    static constexpr int kIdleCodeLabel = 1289;

    // Timeslot modes.
    static constexpr std::uint8_t kMirrored = 0;
    static constexpr std::uint8_t kDifferent = 1;

    // idleCodeShown 0 hides the idle code; frameStructure 0 (unframed) hides
    // the timeslot and idle-code rows.
    TerminalSetEx2Model(TerminalSettingsPort& engine, std::int32_t idleCodeShown,
                        std::int32_t frameStructure);

    // The rows shown by idle-code flag and frame structure, then every caption.
    void Init();
    void UpdateControls();
    void ShowTxClock();
    void ShowSlots();
    void OnCommand(int id, SetupPopups& popups);

    const EditorControls& Controls() const { return controls_; }
    const SlotWords& Slots() const { return slots_; }
    const SlotFlags& TxFlags() const { return txFlags_; }
    const SlotFlags& RxFlags() const { return rxFlags_; }
    std::uint8_t SlotMode() const { return slotMode_; }
    std::uint8_t ErrorType() const { return errors_.Type(); }
    std::uint8_t ErrorMode() const { return errors_.Mode(); }
    std::uint8_t ErrorRatio() const { return errors_.Ratio(); }
    std::uint8_t IdleCode() const { return idleCode_; }
    std::int32_t IdleCodeShown() const { return idleCodeShown_; }
    std::int32_t FrameStructure() const { return frameStructure_; }

    // Bit j of word k is flag 16 k + j, for the two words of one direction.
    static void WordsToFlags(std::uint16_t low, std::uint16_t high, SlotFlags& flags);
    // Flag 1 sets the bit, 0 clears it, any other value leaves it.
    static void FlagsToWords(const SlotFlags& flags, std::uint16_t& low, std::uint16_t& high);

  private:
    void ReadSlots();
    void OnTxClock(SetupPopups& popups);
    void OnErrorType(SetupPopups& popups);
    void OnSlotMode(SetupPopups& popups);
    void OnTxSlots(SetupPopups& popups);
    void OnRxSlots(SetupPopups& popups);
    void OnIdleCode(SetupPopups& popups);

    TerminalSettingsPort& engine_;
    EditorControls controls_;
    std::uint8_t txClockSource_;
    std::int16_t txClockOffset_;
    std::uint8_t txExternal_;
    ErrorInsertEditor errors_;
    std::uint8_t idleCode_;
    QString idleText_;
    SlotWords slots_{};
    SlotFlags txFlags_{};
    SlotFlags rxFlags_{};
    std::uint8_t txCount_ = 0;
    std::uint8_t rxCount_ = 0;
    std::uint8_t slotMode_ = kMirrored;
    std::int32_t idleCodeShown_;
    std::int32_t frameStructure_;
};
