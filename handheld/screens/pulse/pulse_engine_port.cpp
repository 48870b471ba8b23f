/*
 * PulseEnginePort forwards each settings getter and setter to the pulse engine with no caching or
 * checks, so the set-up page and the settings list always see the engine's current values.
 * PulseValuesOf copies the engine's last measured pulse figures into one PulseValues for the table
 * page.
 */
#include "pulse_engine_port.h"

#include "CPulseFunction.h"

std::uint8_t PulseEnginePort::GetLineInterface1() const
{
    return engine_.GetLineInterface1();
}

std::uint8_t PulseEnginePort::GetLineInterface2() const
{
    return engine_.GetLineInterface2();
}

std::uint8_t PulseEnginePort::GetPolarity() const
{
    return engine_.GetPolarity();
}

void PulseEnginePort::ApplyConfig(const QString& name)
{
    engine_.ApplyConfig(name);
}

void PulseEnginePort::SetLineInterface1(std::uint8_t code)
{
    engine_.SetLineInterface1(code);
}

void PulseEnginePort::SetLineInterface2(std::uint8_t code)
{
    engine_.SetLineInterface2(code);
}

void PulseEnginePort::SetPolarity(std::uint8_t polarity)
{
    engine_.SetPolarity(polarity);
}

// Reads each figure at call time. Rise and fall times come from the engine's edge getters, and
// levelDb and levelVolts come from its pulse dB and Vp values.
PulseValues PulseValuesOf(const CPulseFunction& engine)
{
    PulseValues v;
    v.widthRatio = engine.GetWidthRatio();
    v.amplitudeRatio = engine.GetAmplitudeRatio();
    v.width = engine.GetWidth();
    v.riseTime = engine.GetRisingEdge();
    v.fallTime = engine.GetFallingEdge();
    v.overshoot = engine.GetOverShoot();
    v.undershoot = engine.GetUnderShoot();
    v.levelDb = engine.GetPulseDb();
    v.levelVolts = engine.GetPulseVp();
    return v;
}
