/*
 * Each getter forwards to the engine held by reference and returns the engine's value at the time
 * of the call; nothing is cached, so the settings list sees changes as they happen.
 */
#include "terminal_view_settings.h"

#include "CTerminalFunction.h"

std::uint8_t TerminalViewSettings::GetLineInterface1() const
{
    return engine_.GetLineInterface1();
}
std::uint8_t TerminalViewSettings::GetHDB3AIM() const
{
    return engine_.GetHDB3AIM();
}
std::uint8_t TerminalViewSettings::GetFrameType() const
{
    return engine_.GetFrameType();
}
std::uint8_t TerminalViewSettings::GetPolarity() const
{
    return engine_.GetPolarity();
}
std::uint8_t TerminalViewSettings::GetPattern() const
{
    return engine_.GetPattern();
}
std::uint32_t TerminalViewSettings::GetPattern16bit() const
{
    return engine_.GetPattern16bit();
}
std::uint8_t TerminalViewSettings::GetTxIdleWord() const
{
    return engine_.GetTxIdleWord();
}
std::uint8_t TerminalViewSettings::GetTxClkType() const
{
    return engine_.GetTxClkType();
}
// Only the clock difference is signed 16-bit and only the 16-bit pattern is returned as 32-bit;
// every other getter returns a byte.
std::int16_t TerminalViewSettings::GetTxClkDif() const
{
    return engine_.GetTxClkDif();
}
std::uint8_t TerminalViewSettings::GetTxExternClk() const
{
    return engine_.GetTxExternClk();
}
std::uint8_t TerminalViewSettings::GetErrorType() const
{
    return engine_.GetErrorType();
}
std::uint8_t TerminalViewSettings::GetErrorMode() const
{
    return engine_.GetErrorMode();
}
std::uint8_t TerminalViewSettings::GetErrorRatio() const
{
    return engine_.GetErrorRatio();
}
std::uint8_t TerminalViewSettings::GetEventPeriod() const
{
    return engine_.GetEventPeriod();
}
