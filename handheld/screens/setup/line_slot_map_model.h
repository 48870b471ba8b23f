#pragma once
// The transmit and receive timeslot maps of an E1 engine as a setting page
// shows them: the mode (receive as transmit, or different), the two counts
// and the pickers. Each confirmed choice goes to the engine at once.
#include "editor_models.h"
#include "setup_popups.h"

#include <array>
#include <cstdint>

// Words 0 and 1: transmit timeslots 0-15 and 16-31; words 2 and 3 receive.
using SlotWords = std::array<std::uint16_t, 4>;

class SlotMapPort {
  public:
    virtual ~SlotMapPort() = default;
    virtual void GetSlots(SlotWords& words) = 0;
    virtual void SetSlots(const SlotWords& words) = 0;
    // The engine may select a timeslot of an empty map as it counts.
    virtual void GetSlotCounts(std::uint8_t& transmit, std::uint8_t& receive) = 0;
};

class SlotMapModel {
  public:
    static constexpr int kSlotMode = 1223;
    static constexpr int kTxSlots = 1217;
    static constexpr int kRxSlots = 1226;
    static constexpr int kSlotModeLabel = 1440;
    static constexpr int kTxSlotsLabel = 1441;
    static constexpr int kRxSlotsLabel = 1442;

    static constexpr std::uint8_t kMirrored = 0;
    static constexpr std::uint8_t kDifferent = 1;

    // Reads the maps and the counts; equal maps open in the mirrored mode.
    SlotMapModel(SlotMapPort& engine, EditorControls& controls, std::int32_t frameStructure);

    // The rows hidden when unframed.
    void ShowRows();
    // Counts read again, then the three captions.
    void ShowSlots();
    // Whether id was one of the three buttons.
    bool OnCommand(int id, SetupPopups& popups);

    const SlotWords& Slots() const { return slots_; }
    const SlotFlags& TxFlags() const { return txFlags_; }
    const SlotFlags& RxFlags() const { return rxFlags_; }
    std::uint8_t SlotMode() const { return slotMode_; }

    // Bit j of word k is flag 16 k + j, for the two words of one direction.
    static void WordsToFlags(std::uint16_t low, std::uint16_t high, SlotFlags& flags);
    // Flag 1 sets the bit, 0 clears it, any other value leaves it.
    static void FlagsToWords(const SlotFlags& flags, std::uint16_t& low, std::uint16_t& high);

  private:
    void ReadSlots();
    void OnSlotMode(SetupPopups& popups);
    void OnTxSlots(SetupPopups& popups);
    void OnRxSlots(SetupPopups& popups);

    SlotMapPort& engine_;
    EditorControls& controls_;
    std::int32_t frameStructure_;
    SlotWords slots_{};
    SlotFlags txFlags_{};
    SlotFlags rxFlags_{};
    std::uint8_t txCount_ = 0;
    std::uint8_t rxCount_ = 0;
    std::uint8_t slotMode_ = kMirrored;
};
