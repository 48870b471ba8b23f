#pragma once
// The start settings of the E1, datacom, VF-channel, G.703 and data converter
// tests with timed and scheduled starts: the set-up pages write them, the result windows obey them and set the start
// type back to manual when a timed or scheduled test ends. They live for the
// program's run, start from the values below and are never stored. The UI
// thread alone touches them.
#include "global_functions.h"

#include <cstdint>

// Values of a start type.
inline constexpr std::uint8_t kManualStart = 0;
inline constexpr std::uint8_t kTimedStart = 1;
inline constexpr std::uint8_t kScheduledStart = 2;
inline constexpr std::uint32_t kDefaultTestLength = 300; // seconds

// The termination test's.
extern std::uint8_t TerminalStartType;
extern std::uint32_t TerminalTestLength; // seconds
extern TimeRecord TerminalStartTime;     // all zero until a set-up page sets it
// The monitoring and through tests'.
extern std::uint8_t HizThroughStartType;
extern std::uint32_t HizThroughTestLength;
extern TimeRecord HizThroughStartTime;
// The datacom test's.
extern std::uint8_t DatacomStartType;
extern std::uint32_t DatacomTestLength;
extern TimeRecord DatacomStartTime;
// The VF-channel test's.
extern std::uint8_t PcmStartType;
extern std::uint32_t PcmTestLength;
extern TimeRecord PcmStartTime;
// The G.703 co-directional test's.
extern std::uint8_t g_G703StartType;
extern std::uint32_t g_G703TestSeconds;
extern TimeRecord g_G703StartTime;
// The data converter test's.
extern std::uint8_t ConverterStartType;
extern std::uint32_t ConverterTestLength;
extern TimeRecord ConverterStartTime;

// One module's three, as a result window's run control reads them.
struct StartSettings {
    std::uint8_t* startType;
    std::uint32_t* testLength;
    TimeRecord* startTime;
};
StartSettings TerminalStartSettings();
StartSettings HizThroughStartSettings();
StartSettings DatacomStartSettings();
StartSettings PcmStartSettings();
StartSettings G703StartSettings();
StartSettings ConverterStartSettings();

// All of them back to their program-start values.
void ResetStartSettings();
