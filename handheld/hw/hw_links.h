#pragma once
// Links from the hardware objects to the parts of the program built on them,
// which live in libraries that use this one: the character pattern checker,
// the basic error analysis and the signal analysis. Each link does nothing
// (or gives 0) until its owner sets it at start-up; a test may set it too and
// put the previous one back. Setting and calling may happen on any thread.
#include <cstdint>
#include <functional>

// Programming a bit pattern: the character pattern checker stops and channel
// 1's bit-error statistic reads the pattern unit again.
using PatternSetUpLink = std::function<void()>;
PatternSetUpLink SetPatternSetUpLink(PatternSetUpLink link); // returns the previous one
void RunPatternSetUpLink();

// The line frequency in Hz that the signal analysis of line A (lineA 1) or
// line B (0) measured in the last second; its nominal frequency while no
// second has been measured since the start.
using LineFrequencyLink = std::function<std::uint32_t(int lineA)>;
LineFrequencyLink SetLineFrequencyLink(LineFrequencyLink link); // returns the previous one
std::uint32_t MeasuredLineFrequency(int lineA);
