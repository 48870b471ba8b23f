#include "start_settings.h"

std::uint8_t TerminalStartType = kManualStart;
std::uint32_t TerminalTestLength = kDefaultTestLength;
TimeRecord TerminalStartTime;
std::uint8_t HizThroughStartType = kManualStart;
std::uint32_t HizThroughTestLength = kDefaultTestLength;
TimeRecord HizThroughStartTime;

StartSettings TerminalStartSettings()
{
    return {&TerminalStartType, &TerminalTestLength, &TerminalStartTime};
}

StartSettings HizThroughStartSettings()
{
    return {&HizThroughStartType, &HizThroughTestLength, &HizThroughStartTime};
}

void ResetStartSettings()
{
    TerminalStartType = HizThroughStartType = kManualStart;
    TerminalTestLength = HizThroughTestLength = kDefaultTestLength;
    TerminalStartTime = HizThroughStartTime = TimeRecord{};
}
