#pragma once
// The optical power meter's (QV5610) result image and the rules that turn it
// into texts, shared by its detail window and its report. No widget here.
//
// The image (RayResult, 40 bytes, little-endian): bytes 0-15 record number
// and times (not read), 16/20/24 the powers at 1310, 1490 and 1550 nm as
// single floats in dBm, 28-36 three signed bytes per wavelength in the same
// order (pass, warning, fail thresholds in dBm), 37-39 not read.
#include "u_display_records.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace optical {

struct Wavelength {
    const char* caption;       // "ONT: 1310nm", in the OpticalPower context
    std::size_t powerAt;       // offset of the power
    int high;                  // "High" above this, dBm
    int low;                   // "Low" below this, dBm
    std::size_t thresholdsAt;  // offset of pass, warning, fail
    const char* powerLabel;    // the window's labels
    const char* verdictLabel;
    std::array<const char*, 3> thresholdLabels;
    const char* designVerdict; // the verdict label's design caption
};

inline constexpr std::size_t kWavelengthCount = 3;
extern const std::array<Wavelength, kWavelengthCount> kWavelengths;

// "High" above the upper limit, "Low" below the lower one, else the power
// with two decimals followed by "dBm"; a limit itself is printed as a number.
QString ShowRangeText(float power, int upper, int lower);

// "FAIL" above pass or below fail, "PASS" between pass and warning,
// "WARNING" between warning and fail; empty (no verdict) on a threshold.
QString OpticalVerdict(float power, int pass, int warning, int fail);

// A threshold as the window and the report print it: "-8dBm".
QString ThresholdText(int dbm);

struct Reading {
    float power = 0;
    std::array<std::int8_t, 3> thresholds{}; // pass, warning, fail
};
// The wavelength's power and thresholds from the image.
Reading ReadWavelength(const dv::TRayResult& image, const Wavelength& row);

// One wavelength's texts, ready to show or print.
struct RowTexts {
    QString caption;
    QString power;
    QString verdict; // empty: no verdict
    std::array<QString, 3> thresholds;
};
RowTexts RowOf(const dv::TRayResult& image, const Wavelength& row);

} // namespace optical
