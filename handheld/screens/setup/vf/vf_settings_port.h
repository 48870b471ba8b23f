#pragma once
// What the VF-channel set-up and setting pages read and set in the VF-channel
// engine, under the engine's own names, beyond the line settings every E1
// page sets. Every choice goes through here the moment its pop-up ends with OK.
#include "error_insert_port.h"
#include "line_settings_port.h"
#include "terminal_settings_port.h"

#include <cstdint>

class CE1FrameWords;
class CE1Ts16Settings;

class VfSettingsPort : public LineSettingsPort, public ErrorInsertPort {
  public:
    // The generated alarm, 0 none to 7.
    virtual std::uint8_t GetAlarmType() = 0;
    virtual void SetAlarmType(std::uint8_t value) = 0;

    virtual std::uint8_t GetTxIdleWord() = 0;
    virtual void SetTxIdleWord(std::uint8_t value) = 0;
    // The test tone: frequency in Hz, level in dBm.
    virtual std::uint16_t GetTxSignalFreq() = 0;
    virtual void SetTxSignalFreq(std::uint16_t hz) = 0;
    virtual float GetTxSignalLevel() = 0;
    virtual void SetTxSignalLevel(float dbm) = 0;
    // The timeslots carrying the tone, in the termination engine's layout.
    virtual void GetSlots(SlotWords& words) = 0;
    virtual void SetSlots(const SlotWords& words) = 0;

    // Transmit clock: source (0 internal, 1 from the receiver, 2 external),
    // internal offset in ppm, external input (0 HDB3, 1 TTL).
    virtual std::uint8_t GetTxClkType() = 0;
    virtual std::int16_t GetTxClkDif() = 0;
    virtual std::uint8_t GetTxExternClk() = 0;
    virtual void SetTxClkType(std::uint8_t value) = 0;
    virtual void SetTxClkDif(std::int16_t value) = 0;
    virtual void SetTxExternClk(std::uint8_t value) = 0;

    // The line's frame words and TS16 content, which the word editors change
    // in place; mode 0 is the default content.
    virtual CE1FrameWords& GetFrameWords() = 0;
    virtual CE1Ts16Settings& GetTs16Settings() = 0;
    virtual std::uint8_t GetFrameWordMode() = 0;
    virtual std::uint8_t GetTs16Mode() = 0;
    virtual void ApplyFrameWords(std::uint8_t mode) = 0;
    virtual void ApplyTs16Settings(std::uint8_t mode) = 0;
    // TS16 carries common-channel signalling.
    virtual int GetCcs() = 0;
    virtual void SetCcs(int flag) = 0;
};
