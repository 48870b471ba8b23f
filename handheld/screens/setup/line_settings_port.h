#pragma once
// What the E1 set-up pages read and set in any E1 line engine, under the
// engines' own names: the configuration sets, the three line settings and
// the event statistics period. Every choice goes through here the moment its
// pop-up ends with OK.
#include "event_period_port.h"

#include <QString>

#include <cstdint>

class LineSettingsPort : public EventPeriodPort {
  public:
    // The preset of that name applied to every setting; a name without a
    // preset applies nothing.
    virtual void ApplyConfig(const QString& name) = 0;

    // Line interface: 0 unbalanced, 1 balanced.
    virtual std::uint32_t GetLineInterface1() = 0;
    virtual void SetLineInterface1(std::uint8_t value) = 0;
    // Line code: 0 HDB3, 1 AMI.
    virtual std::uint32_t GetHDB3AIM() = 0;
    virtual void SetHDB3AIM(std::uint8_t value) = 0;
    // Frame structure: 0 unframed, 1 PCM30, 2 PCM30CRC, 3 PCM31CRC, 4 PCM31.
    // An engine may change other settings to suit a new framing.
    virtual std::uint32_t GetFrameType() = 0;
    virtual void SetFrameType(std::uint8_t value) = 0;
};
