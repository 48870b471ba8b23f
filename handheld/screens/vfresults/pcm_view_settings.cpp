/*
 * Each settings getter returns the same getter of the engine passed at construction, with the same
 * type. The settings list therefore reads the engine's values at the moment of each call, not a
 * copy taken when the adapter was built. TxClkDif is the only signed value and TxSignalLevel the
 * only floating one; the rest are unsigned bytes, apart from the 16-bit signal frequency.
 */
#include "pcm_view_settings.h"

#include "CPCMFunction.h"

std::uint8_t PcmViewSettings::GetLineInterface1() const
{
    return engine_.GetLineInterface1();
}
std::uint8_t PcmViewSettings::GetHDB3AIM() const
{
    return engine_.GetHDB3AIM();
}
std::uint8_t PcmViewSettings::GetFrameType() const
{
    return engine_.GetFrameType();
}
std::uint8_t PcmViewSettings::GetTxIdleWord() const
{
    return engine_.GetTxIdleWord();
}
std::uint8_t PcmViewSettings::GetTxClkType() const
{
    return engine_.GetTxClkType();
}
std::int16_t PcmViewSettings::GetTxClkDif() const
{
    return engine_.GetTxClkDif();
}
std::uint8_t PcmViewSettings::GetTxExternClk() const
{
    return engine_.GetTxExternClk();
}
std::uint8_t PcmViewSettings::GetErrorType() const
{
    return engine_.GetErrorType();
}
std::uint8_t PcmViewSettings::GetErrorMode() const
{
    return engine_.GetErrorMode();
}
std::uint8_t PcmViewSettings::GetErrorRatio() const
{
    return engine_.GetErrorRatio();
}
std::uint16_t PcmViewSettings::GetTxSignalFreq() const
{
    return engine_.GetTxSignalFreq();
}
float PcmViewSettings::GetTxSignalLevel() const
{
    return engine_.GetTxSignalLevel();
}
std::uint8_t PcmViewSettings::GetAlarmType() const
{
    return engine_.GetAlarmType();
}
std::uint8_t PcmViewSettings::GetFrameWordMode() const
{
    return engine_.GetFrameWordMode();
}
std::uint8_t PcmViewSettings::GetTs16Mode() const
{
    return engine_.GetTs16Mode();
}
