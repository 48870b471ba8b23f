#pragma once
// What the termination test's further setting pages read and set in the
// termination engine, under the engine's own names, beyond the line settings
// every E1 page sets. The pages hold no settings of their own beyond the
// copies they show: every choice goes through here the moment its pop-up
// ends with OK.
#include "e1_pattern_port.h"
#include "error_insert_port.h"
#include "line_settings_port.h"

#include <QString>

#include <array>
#include <cstdint>

// Slots0 to Slots3: transmit 0-15, transmit 16-31, receive 0-15, receive
// 16-31; bit j of a word is timeslot j of its half.
using SlotWords = std::array<std::uint16_t, 4>;

// A new frame structure may change the engine's error-insertion type.
class TerminalSettingsPort : public LineSettingsPort, public E1PatternPort, public ErrorInsertPort {
  public:
    // Transmit clock: source (0 internal, 1 from the receiver, 2 external),
    // internal offset in ppm, external input (0 HDB3, 1 TTL).
    virtual std::uint8_t GetTxClkType() = 0;
    virtual std::int16_t GetTxClkDif() = 0;
    virtual std::uint8_t GetTxExternClk() = 0;
    virtual void SetTxClkType(std::uint8_t value) = 0;
    virtual void SetTxClkDif(std::int16_t value) = 0;
    virtual void SetTxExternClk(std::uint8_t value) = 0;

    virtual std::uint8_t GetTxIdleWord() = 0;
    virtual void SetTxIdleWord(std::uint8_t value) = 0;

    virtual void GetSlots(SlotWords& words) = 0;
    virtual void SetSlots(const SlotWords& words) = 0;
    // The selected timeslots of each map; an empty map first gets timeslot 1.
    virtual void GetSlotCounts(std::uint8_t& transmit, std::uint8_t& receive) = 0;
};
