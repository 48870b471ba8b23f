/*
 * Forwards each call unchanged to the CG703Function engine. G703EnginePort passes reads and writes
 * through for the set-up models. G703ViewSettings passes only reads through a const reference for
 * the settings list.
 */
#include "g703_engine_port.h"

#include "CG703Function.h"

// --- G703EnginePort ---

void G703EnginePort::ApplyConfig(const QString& name)
{
    // The set-up model calls this after a configuration is picked and then rereads the pattern, so
    // the pages show what the engine now holds.
    engine_.ApplyConfig(name);
}
std::uint32_t G703EnginePort::GetPattern()
{
    return engine_.GetPattern();
}
std::uint32_t G703EnginePort::GetPattern16bit()
{
    return engine_.GetPattern16bit();
}
void G703EnginePort::SetPattern(std::uint8_t code, std::uint32_t userWord)
{
    // The code and the user word go to the engine together in a single call.
    engine_.SetPattern(code, userWord);
}
std::uint32_t G703EnginePort::GetPolarity()
{
    return engine_.GetPolarity();
}
void G703EnginePort::SetPolarity(std::uint8_t value)
{
    // Writes take narrower types than some reads: polarity is read back as 32 bits but written as
    // 8.
    engine_.SetPolarity(value);
}
std::uint32_t G703EnginePort::GetEventPeriod()
{
    return engine_.GetEventPeriod();
}
void G703EnginePort::SetEventPeriod(std::uint8_t code)
{
    engine_.SetEventPeriod(code);
}
std::uint8_t G703EnginePort::GetOctet()
{
    return engine_.GetOctet();
}
void G703EnginePort::SetOctet(std::uint8_t value)
{
    engine_.SetOctet(value);
}
std::uint8_t G703EnginePort::GetTxClock()
{
    return engine_.GetTxClock();
}
void G703EnginePort::SetTxClock(std::uint8_t value)
{
    engine_.SetTxClock(value);
}
std::uint8_t G703EnginePort::GetErrorMode()
{
    return engine_.GetErrorMode();
}
void G703EnginePort::SetErrorMode(std::uint8_t value)
{
    engine_.SetErrorMode(value);
}
std::uint8_t G703EnginePort::GetErrorRatio()
{
    return engine_.GetErrorRatio();
}
void G703EnginePort::SetErrorRatio(std::uint8_t value)
{
    engine_.SetErrorRatio(value);
}

// --- G703ViewSettings ---

std::uint8_t G703ViewSettings::GetPolarity() const
{
    // The const reference only allows const engine reads, so the settings list cannot change the
    // engine through this object.
    return engine_.GetPolarity();
}
std::uint8_t G703ViewSettings::GetPattern() const
{
    return engine_.GetPattern();
}
std::uint32_t G703ViewSettings::GetPattern16bit() const
{
    return engine_.GetPattern16bit();
}
std::uint8_t G703ViewSettings::GetErrorMode() const
{
    return engine_.GetErrorMode();
}
std::uint8_t G703ViewSettings::GetErrorRatio() const
{
    return engine_.GetErrorRatio();
}
std::uint8_t G703ViewSettings::GetTxClock() const
{
    return engine_.GetTxClock();
}
std::uint8_t G703ViewSettings::GetOctet() const
{
    return engine_.GetOctet();
}
