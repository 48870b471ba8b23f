/*
 * Adapts the interface converter engine to the DataConverterSettings reads of the settings list.
 * Each getter forwards to the referenced engine and returns its value unchanged, so the list sees
 * the engine's settings as they stand at each call. Only GetSlotCounts adds work: it turns the
 * engine's pointer-out call into two int references.
 */
#include "converter_view_settings.h"

#include "CDataConverterFunction.h"

std::uint8_t ConverterViewSettings::GetLineInterface1() const
{
    return engine_.GetLineInterface1();
}
std::uint8_t ConverterViewSettings::GetHDB3AIM() const
{
    return engine_.GetHDB3AIM();
}
std::uint8_t ConverterViewSettings::GetFrameType() const
{
    return engine_.GetFrameType();
}
std::uint8_t ConverterViewSettings::GetDirection() const
{
    return engine_.GetDirection();
}
std::uint8_t ConverterViewSettings::GetPolarity() const
{
    return engine_.GetPolarity();
}
std::uint8_t ConverterViewSettings::GetPattern() const
{
    return engine_.GetPattern();
}
std::uint32_t ConverterViewSettings::GetPattern16bit() const
{
    return engine_.GetPattern16bit();
}
std::uint8_t ConverterViewSettings::GetErrorMode() const
{
    return engine_.GetErrorMode();
}
std::uint8_t ConverterViewSettings::GetErrorRatio() const
{
    return engine_.GetErrorRatio();
}
std::uint8_t ConverterViewSettings::GetDTEDCEMode() const
{
    return engine_.GetDTEDCEMode();
}
std::uint8_t ConverterViewSettings::GetTxClkMode() const
{
    return engine_.GetTxClkMode();
}
std::uint8_t ConverterViewSettings::GetTxClkEdge() const
{
    return engine_.GetTxClkEdge();
}
std::uint8_t ConverterViewSettings::GetRxClkMode() const
{
    return engine_.GetRxClkMode();
}
std::uint8_t ConverterViewSettings::GetRxClkEdge() const
{
    return engine_.GetRxClkEdge();
}
std::uint8_t ConverterViewSettings::GetSpeedN() const
{
    return engine_.GetSpeedN();
}
std::uint8_t ConverterViewSettings::GetOctet() const
{
    return engine_.GetOctet();
}

void ConverterViewSettings::GetSlotCounts(int& countA, int& countB)
{
    // Both locals start at 0, so a count the engine leaves unwritten reaches the caller as 0. The
    // uint8_t values 0 to 255 widen to int without change.
    std::uint8_t a = 0, b = 0;
    engine_.GetSlotCounts(&a, &b);
    countA = a;
    countB = b;
}
