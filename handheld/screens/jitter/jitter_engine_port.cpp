/*
 * Adapts one CJitterFunction to two screen interfaces. JitterEnginePort passes each set-up page
 * read and write straight through: frequency, amplitude and the mask clamps go to the engine's
 * generator, and everything else goes to the engine. JitterViewSettings gives the settings list
 * read-only access to the same engine. The port looks up the generator once, in its constructor,
 * and keeps a reference to it. The view asks the engine for its generator on every read. Neither
 * class stores a setting of its own, so every value reflects the engine at the moment of the call.
 */
#include "jitter_engine_port.h"

#include "CJitterFunction.h"
#include "CJitterGenerator.h"

// --- JitterEnginePort ---

JitterEnginePort::JitterEnginePort(CJitterFunction& engine)
    : engine_(engine), generator_(*engine.GetGenerator())
{
}

void JitterEnginePort::ApplyConfig(const QString& name)
{
    engine_.ApplyConfig(name);
}
std::uint32_t JitterEnginePort::GetLineInterface1()
{
    return engine_.GetLineInterface1();
}
void JitterEnginePort::SetLineInterface1(std::uint8_t value)
{
    engine_.SetLineInterface1(value);
}
std::uint32_t JitterEnginePort::GetHDB3AIM()
{
    return engine_.GetHDB3AIM();
}
// The line-code setting is stored in the engine's HDB3AIM field, so GetHDB3AIM reads back what
// this method writes.
void JitterEnginePort::SetLineCode(std::uint8_t value)
{
    engine_.SetHDB3AIM(value);
}
std::uint32_t JitterEnginePort::GetFrameType()
{
    return engine_.GetFrameType();
}
void JitterEnginePort::SetFrameType(std::uint8_t value)
{
    engine_.SetFrameType(value);
}
// Returns the engine's pattern code; a user word set through SetPattern is read with
// GetPattern16bit.
std::uint32_t JitterEnginePort::GetPattern()
{
    return engine_.GetPattern();
}
std::uint32_t JitterEnginePort::GetPattern16bit()
{
    return engine_.GetPattern16bit();
}
void JitterEnginePort::SetPattern(std::uint8_t code, std::uint32_t userWord)
{
    engine_.SetPattern(code, userWord);
}
std::uint32_t JitterEnginePort::GetPolarity()
{
    return engine_.GetPolarity();
}
void JitterEnginePort::SetPolarity(std::uint8_t value)
{
    engine_.SetPolarity(value);
}
std::uint8_t JitterEnginePort::GetTxClkType()
{
    return engine_.GetTxClkType();
}
void JitterEnginePort::SetTxClkType(std::uint8_t value)
{
    engine_.SetTxClkType(value);
}
std::uint8_t JitterEnginePort::GetHitThreshold()
{
    return engine_.GetHitThreshold();
}
// The threshold is passed on in tenths, unscaled: a value of 15 means 1.5 in the engine's units.
void JitterEnginePort::SetHitThreshold(std::uint8_t tenths)
{
    engine_.SetHitThreshold(tenths);
}
// Frequency and amplitude live on the generator reference taken at construction, not on the engine
// itself.
double JitterEnginePort::GetFrequency()
{
    return generator_.GetFrequency();
}
double JitterEnginePort::GetAmplitude()
{
    return generator_.GetAmplitude();
}
void JitterEnginePort::SetFrequency(double hz)
{
    generator_.SetFrequency(hz);
}
void JitterEnginePort::SetAmplitude(double ui)
{
    generator_.SetAmplitude(ui);
}
// The four clamp methods return the generator's int result unchanged; the amplitude pair takes a
// frequency in hertz and the frequency pair takes an amplitude in UI.
int JitterEnginePort::ClampAmplitudeMaskA(double hz)
{
    return generator_.ClampAmplitudeMaskA(hz);
}
int JitterEnginePort::ClampAmplitudeMaskB(double hz)
{
    return generator_.ClampAmplitudeMaskB(hz);
}
int JitterEnginePort::ClampFrequencyMaskA(double ui)
{
    return generator_.ClampFrequencyMaskA(ui);
}
int JitterEnginePort::ClampFrequencyMaskB(double ui)
{
    return generator_.ClampFrequencyMaskB(ui);
}
void JitterEnginePort::Start()
{
    engine_.Start();
}

// --- JitterViewSettings ---

std::uint8_t JitterViewSettings::GetLineInterface1() const
{
    // Unlike the port's getters, the view's getters return 8 bits, except GetPattern16bit.
    return engine_.GetLineInterface1();
}
std::uint8_t JitterViewSettings::GetHDB3AIM() const
{
    return engine_.GetHDB3AIM();
}
std::uint8_t JitterViewSettings::GetFrameType() const
{
    return engine_.GetFrameType();
}
std::uint8_t JitterViewSettings::GetPolarity() const
{
    return engine_.GetPolarity();
}
std::uint8_t JitterViewSettings::GetPattern() const
{
    return engine_.GetPattern();
}
std::uint32_t JitterViewSettings::GetPattern16bit() const
{
    return engine_.GetPattern16bit();
}
std::uint8_t JitterViewSettings::GetTxClkType() const
{
    return engine_.GetTxClkType();
}
std::uint8_t JitterViewSettings::GetHitThreshold() const
{
    return engine_.GetHitThreshold();
}
double JitterViewSettings::GetFrequency() const
{
    // The generator is fetched again on each call instead of being cached, so the view depends
    // only on the engine reference it holds.
    return engine_.GetGenerator()->GetFrequency();
}
double JitterViewSettings::GetAmplitude() const
{
    return engine_.GetGenerator()->GetAmplitude();
}
