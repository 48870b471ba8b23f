/*
 * Defines the start type, test length and start time of the six modules, each starting as a manual
 * start with the default length. The start times have static storage and so begin zeroed. Each
 * accessor bundles pointers to one module's three, so whoever holds them edits the module's
 * globals directly. ResetStartSettings puts every one back to these starting values.
 */
#include "start_settings.h"

std::uint8_t TerminalStartType = kManualStart;
std::uint32_t TerminalTestLength = kDefaultTestLength;
TimeRecord TerminalStartTime;
std::uint8_t HizThroughStartType = kManualStart;
std::uint32_t HizThroughTestLength = kDefaultTestLength;
TimeRecord HizThroughStartTime;
std::uint8_t DatacomStartType = kManualStart;
std::uint32_t DatacomTestLength = kDefaultTestLength;
TimeRecord DatacomStartTime;
std::uint8_t PcmStartType = kManualStart;
std::uint32_t PcmTestLength = kDefaultTestLength;
TimeRecord PcmStartTime;
std::uint8_t g_G703StartType = kManualStart;
std::uint32_t g_G703TestSeconds = kDefaultTestLength;
TimeRecord g_G703StartTime;
std::uint8_t ConverterStartType = kManualStart;
std::uint32_t ConverterTestLength = kDefaultTestLength;
TimeRecord ConverterStartTime;

// Pointers rather than copies: setting the start type back to manual through startType changes
// TerminalStartType itself.
StartSettings TerminalStartSettings()
{
    return {&TerminalStartType, &TerminalTestLength, &TerminalStartTime};
}

StartSettings HizThroughStartSettings()
{
    return {&HizThroughStartType, &HizThroughTestLength, &HizThroughStartTime};
}

StartSettings DatacomStartSettings()
{
    return {&DatacomStartType, &DatacomTestLength, &DatacomStartTime};
}

StartSettings PcmStartSettings()
{
    return {&PcmStartType, &PcmTestLength, &PcmStartTime};
}

StartSettings G703StartSettings()
{
    // The G.703 length lives in g_G703TestSeconds, but it fills the same testLength role as the
    // others.
    return {&g_G703StartType, &g_G703TestSeconds, &g_G703StartTime};
}

StartSettings ConverterStartSettings()
{
    return {&ConverterStartType, &ConverterTestLength, &ConverterStartTime};
}

// Assigns each global its starting value again, with the start times value-initialized to all
// zero, so every module is left at a manual start with 300 seconds.
void ResetStartSettings()
{
    // Chained assignment sets the termination values and the monitoring and through values
    // together.
    TerminalStartType = HizThroughStartType = kManualStart;
    TerminalTestLength = HizThroughTestLength = kDefaultTestLength;
    TerminalStartTime = HizThroughStartTime = TimeRecord{};
    DatacomStartType = kManualStart;
    DatacomTestLength = kDefaultTestLength;
    DatacomStartTime = TimeRecord{};
    PcmStartType = kManualStart;
    PcmTestLength = kDefaultTestLength;
    PcmStartTime = TimeRecord{};
    g_G703StartType = kManualStart;
    g_G703TestSeconds = kDefaultTestLength;
    g_G703StartTime = TimeRecord{};
    ConverterStartType = kManualStart;
    ConverterTestLength = kDefaultTestLength;
    ConverterStartTime = TimeRecord{};
}
