#pragma once
// What the G.703 set-up pages read and set in the G.703 engine, under the
// engine's own names: the configuration sets, pattern and inversion, octet
// timing, transmit clock, error insertion and the event period. Every choice
// goes through here the moment its pop-up ends with OK.
#include "event_period_port.h"
#include "e1_pattern_port.h"

#include <QString>

#include <cstdint>

class G703SettingsPort : public E1PatternPort, public EventPeriodPort {
  public:
    // The preset of that name applied to every setting.
    virtual void ApplyConfig(const QString& name) = 0;
    // Octet timing: 0 off, 1 on.
    virtual std::uint8_t GetOctet() = 0;
    virtual void SetOctet(std::uint8_t value) = 0;
    // Transmit clock: 0 internal, 1 from the receiver.
    virtual std::uint8_t GetTxClock() = 0;
    virtual void SetTxClock(std::uint8_t value) = 0;
    // Error insertion: mode 0 single, 1 rate, 2 off; rate code 0-5 (1E-2 to 1E-7).
    virtual std::uint8_t GetErrorMode() = 0;
    virtual void SetErrorMode(std::uint8_t value) = 0;
    virtual std::uint8_t GetErrorRatio() = 0;
    virtual void SetErrorRatio(std::uint8_t value) = 0;
};
