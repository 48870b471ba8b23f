#pragma once
// What the termination test's further setting pages read and set in the
// termination engine, under the engine's own names, beyond the line settings
// every E1 page sets. The pages hold no settings of their own beyond the
// copies they show: every choice goes through here the moment its pop-up
// ends with OK.
#include "line_settings_port.h"
#include "line_slot_map_model.h"

#include <QString>

#include <array>
#include <cstdint>

// A new frame structure may change the engine's error-insertion type.
class TerminalSettingsPort : public LineSettingsPort, public SlotMapPort {
  public:
    // Pattern code 0-8 (8 the user word) and the 32-bit user word.
    virtual std::uint32_t GetPattern() = 0;
    virtual std::uint32_t GetPattern16bit() = 0;
    virtual void SetPattern(std::uint8_t code, std::uint32_t userWord) = 0;
    // Inversion: 0 off, 1 on.
    virtual std::uint32_t GetPolarity() = 0;
    virtual void SetPolarity(std::uint8_t value) = 0;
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
};
