#pragma once
// What the termination test's further setting pages read and set in the
// termination engine, under the engine's own names, beyond the line settings
// every E1 page sets. The pages hold no settings of their own beyond the
// copies they show: every choice goes through here the moment its pop-up
// ends with OK.
#include "e1_pattern_port.h"
#include "error_insert_port.h"
#include "line_settings_port.h"
#include "line_slot_map_model.h"

#include <QString>

#include <array>
#include <cstdint>

// A new frame structure may change the engine's error-insertion type.
class TerminalSettingsPort : public LineSettingsPort, public E1PatternPort, public ErrorInsertPort,
                             public SlotMapPort {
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
};
