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

void ResetStartSettings()
{
    TerminalStartType = HizThroughStartType = kManualStart;
    TerminalTestLength = HizThroughTestLength = kDefaultTestLength;
    TerminalStartTime = HizThroughStartTime = TimeRecord{};
    DatacomStartType = kManualStart;
    DatacomTestLength = kDefaultTestLength;
    DatacomStartTime = TimeRecord{};
}
