#pragma once
// What the termination test's second further setting page (template 220)
// holds and shows, without a window: transmit clock, error insertion and
// type, the timeslot maps and their mode, the idle code. The values are
// copies of the engine's taken as the page is built; each button runs its
// pop-up and OK puts the value straight into the engine.
#include "editor_models.h"
#include "error_insert_editor.h"
#include "line_slot_map_model.h"
#include "setup_popups.h"
#include "terminal_settings_port.h"

#include <QString>

#include <cstdint>

class TerminalSetEx2Model {
  public:
    static constexpr int kTxClock = 1216;
    static constexpr int kErrorInsert = ErrorInsertEditor::kInsertId;
    static constexpr int kErrorType = 1406;
    static constexpr int kSlotMode = SlotMapModel::kSlotMode;
    static constexpr int kTxSlots = SlotMapModel::kTxSlots;
    static constexpr int kRxSlots = SlotMapModel::kRxSlots;
    static constexpr int kIdleCode = 1224;
    // Labels.
    static constexpr int kSlotModeLabel = SlotMapModel::kSlotModeLabel;
    static constexpr int kTxSlotsLabel = SlotMapModel::kTxSlotsLabel;
    static constexpr int kRxSlotsLabel = SlotMapModel::kRxSlotsLabel;
    static constexpr int kIdleCodeLabel = 1289;

    // Timeslot modes.
    static constexpr std::uint8_t kMirrored = SlotMapModel::kMirrored;
    static constexpr std::uint8_t kDifferent = SlotMapModel::kDifferent;

    // idleCodeShown 0 hides the idle code; frameStructure 0 (unframed) hides
    // the timeslot and idle-code rows.
    TerminalSetEx2Model(TerminalSettingsPort& engine, std::int32_t idleCodeShown,
                        std::int32_t frameStructure);

    // The rows shown by idle-code flag and frame structure, then every caption.
    void Init();
    void UpdateControls();
    void ShowTxClock();
    void ShowSlots() { slots_.ShowSlots(); }
    void OnCommand(int id, SetupPopups& popups);

    const EditorControls& Controls() const { return controls_; }
    const SlotWords& Slots() const { return slots_.Slots(); }
    const SlotFlags& TxFlags() const { return slots_.TxFlags(); }
    const SlotFlags& RxFlags() const { return slots_.RxFlags(); }
    std::uint8_t SlotMode() const { return slots_.SlotMode(); }
    std::uint8_t ErrorType() const { return errors_.Type(); }
    std::uint8_t ErrorMode() const { return errors_.Mode(); }
    std::uint8_t ErrorRatio() const { return errors_.Ratio(); }
    std::uint8_t IdleCode() const { return idleCode_; }
    std::int32_t IdleCodeShown() const { return idleCodeShown_; }
    std::int32_t FrameStructure() const { return frameStructure_; }

    static void WordsToFlags(std::uint16_t low, std::uint16_t high, SlotFlags& flags)
    {
        SlotMapModel::WordsToFlags(low, high, flags);
    }
    static void FlagsToWords(const SlotFlags& flags, std::uint16_t& low, std::uint16_t& high)
    {
        SlotMapModel::FlagsToWords(flags, low, high);
    }

  private:
    void OnTxClock(SetupPopups& popups);
    void OnErrorType(SetupPopups& popups);
    void OnIdleCode(SetupPopups& popups);

    TerminalSettingsPort& engine_;
    EditorControls controls_;
    std::uint8_t txClockSource_;
    std::int16_t txClockOffset_;
    std::uint8_t txExternal_;
    ErrorInsertEditor errors_;
    std::uint8_t idleCode_;
    QString idleText_;
    std::int32_t idleCodeShown_;
    std::int32_t frameStructure_;
    // After the controls, which it writes into.
    SlotMapModel slots_;
};
