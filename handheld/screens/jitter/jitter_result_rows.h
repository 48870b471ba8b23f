#pragma once
// What the jitter result frame's two pages show, without their windows: the
// jitter table (maximum and current peak-to-peak and filtered jitter, hit and
// hit-free seconds, and a status line) and the received line rate with its
// offset.
#include "result_rows.h"

#include <cstdint>

class CJitterAnalysis;
class CSignalAnalysis;

// One reading of the jitter analysis; jitter in hundredths of a UI.
struct JitterValues {
    bool valid = false;
    std::uint16_t maxPeakPeak = 0;
    std::uint16_t curPeakPeak = 0;
    std::uint16_t maxFiltered = 0;
    std::uint16_t curFiltered = 0;
    std::uint32_t hitSeconds = 0;
    std::uint32_t hitFreeSeconds = 0;

    // valid: the analysis has a reading since its reset (a stored record
    // always has its values).
    static JitterValues Read(const CJitterAnalysis& analysis, bool stored);
};

// Eight rows of three columns; row 7's column 0 is the status line.
class JitterRows : public ResultTable {
  public:
    static constexpr int kStatusRow = 7;
    JitterRows();
    // Without a reading the six value cells read "*" and the status line
    // says the test is starting.
    void Show(const JitterValues& v);
};

struct SignalValues {
    std::uint32_t hz = 0;
    float offsetPpm = 0;
    static SignalValues Read(const CSignalAnalysis& analysis);
};

// The rate and the offset (whole ppm); "N/A" below 10 Hz.
class JitterSignalRows : public ResultTable {
  public:
    JitterSignalRows();
    void Show(const SignalValues& v);
};
