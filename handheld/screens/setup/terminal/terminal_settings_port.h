#pragma once
// What the termination test's further setting pages read and set in the
// termination engine, under the engine's own names, beyond the line settings
// every E1 page sets. The pages hold no settings of their own beyond the
// copies they show: every choice goes through here the moment its pop-up
// ends with OK.
#include "line_settings_port.h"
#include "pattern_inversion_editor.h"

#include <QString>

#include <array>
#include <cstdint>

// Slots0 to Slots3: transmit 0-15, transmit 16-31, receive 0-15, receive
// 16-31; bit j of a word is timeslot j of its half.
using SlotWords = std::array<std::uint16_t, 4>;

// A new frame structure may change the engine's error-insertion type.
class TerminalSettingsPort : public LineSettingsPort, public PatternPolarityPort {
  public:
    // Transmit clock: source (0 internal, 1 from the receiver, 2 external),
    // internal offset in ppm, external input (0 HDB3, 1 TTL).
    virtual std::uint8_t GetTxClkType() = 0;
    virtual std::int16_t GetTxClkDif() = 0;
    virtual std::uint8_t GetTxExternClk() = 0;
    virtual void SetTxClkType(std::uint8_t value) = 0;
    virtual void SetTxClkDif(std::int16_t value) = 0;
    virtual void SetTxExternClk(std::uint8_t value) = 0;

    // Error insertion: type (0 bit, 1 FAS, 2 code, 3 CRC-4, 4 E-bit), mode
    // (0 single, 1 rate, 2 off), rate code (0-5 for 1E-2 to 1E-7).
    virtual std::uint8_t GetErrorType() = 0;
    virtual void SetErrorType(std::uint8_t value) = 0;
    virtual std::uint8_t GetErrorMode() = 0;
    virtual void SetErrorMode(std::uint8_t value) = 0;
    virtual std::uint8_t GetErrorRatio() = 0;
    virtual void SetErrorRatio(std::uint8_t value) = 0;

    virtual std::uint8_t GetTxIdleWord() = 0;
    virtual void SetTxIdleWord(std::uint8_t value) = 0;

    virtual void GetSlots(SlotWords& words) = 0;
    virtual void SetSlots(const SlotWords& words) = 0;
    // The selected timeslots of each map; an empty map first gets timeslot 1.
    virtual void GetSlotCounts(std::uint8_t& transmit, std::uint8_t& receive) = 0;
};
