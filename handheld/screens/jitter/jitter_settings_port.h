#pragma once
// The jitter engine as its set-up pages see it, under the engine's and the
// generator's own names: the line settings of every E1 page, the pattern and
// inversion, the transmit clock, the hit threshold, the generated jitter and
// the start of the test. Every choice goes through here the moment its
// pop-up ends with OK.
#include "e1_pattern_port.h"
#include "line_settings_port.h"

#include <cstdint>

class JitterSettingsPort : public LineSettingsPort, public E1PatternPort {
  public:
    // The new line code, then the generated amplitude checked against that
    // code's mask (AMI mask B, HDB3 mask A) at the present frequency; the
    // generator is programmed again only when the amplitude was lowered.
    void SetHDB3AIM(std::uint8_t value) final;

    // The jitter test keeps no event log.
    std::uint32_t GetEventPeriod() final { return 0; }
    void SetEventPeriod(std::uint8_t) final {}

    // The engine's line code alone.
    virtual void SetLineCode(std::uint8_t value) = 0;
    // Transmit clock: 0 internal, 1 from the receiver.
    virtual std::uint8_t GetTxClkType() = 0;
    virtual void SetTxClkType(std::uint8_t value) = 0;
    // Tenths of a UI.
    virtual std::uint8_t GetHitThreshold() = 0;
    virtual void SetHitThreshold(std::uint8_t tenths) = 0;

    // The generator: frequency in Hz, amplitude in UI peak-to-peak. A setter
    // programs the generator.
    virtual double GetFrequency() = 0;
    virtual double GetAmplitude() = 0;
    virtual void SetFrequency(double hz) = 0;
    virtual void SetAmplitude(double ui) = 0;
    // The stored amplitude limited for a frequency, or the stored frequency
    // for an amplitude, by mask A (HDB3) or B (AMI): 0 when lowered, else 1.
    // Nothing is programmed.
    virtual int ClampAmplitudeMaskA(double hz) = 0;
    virtual int ClampAmplitudeMaskB(double hz) = 0;
    virtual int ClampFrequencyMaskA(double ui) = 0;
    virtual int ClampFrequencyMaskB(double ui) = 0;

    // Starts the test; nothing when it runs.
    virtual void Start() = 0;
};
