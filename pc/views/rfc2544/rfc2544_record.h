#pragma once
// The RFC 2544 record of the QV6620 Ethernet tester as the detail window
// reads it, and the window's rules that need no window: page visibility, the
// settings panes' texts, the destination address, the chart hint and the
// report pictures. Offsets below are those of the whole 4,204-byte record;
// TStr_6620_result keeps the function code and text apart and holds the
// stored image from record offset 8 on.
#include "u_display_records.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace rfc2544 {

inline constexpr int kSizeCount = 8;   // standard frame sizes
inline constexpr int kRateColumns = 3; // threshold columns: 10, 100, 1000 Mbit/s
inline constexpr int kLossSteps = 100; // frame-loss load steps per size
inline constexpr std::int32_t kFullRange = 0xFFFF;
// The standard frame sizes in table order, before iSizeOffset is added.
inline constexpr std::array<int, kSizeCount> kStandardSizes = {64, 128, 256, 512, 768, 1024, 1280, 1518};

enum Layer { kIpLayer = 0, kMacLayer = 1, kPhysicalLayer = 2 };

using Thresholds = std::array<std::array<std::int32_t, kRateColumns>, kSizeCount>;

struct Record {
    std::int32_t iThroughputOn = 0, iLossOn = 0, iLatencyOn = 0, iB2bOn = 0;
    std::int32_t iLayerType = 0, iTestMode = 0, iRowMode = 0;
    std::array<std::uint8_t, 8> DestAddr{};
    std::int32_t iSizeOffset = 0;

    std::int32_t iTputFrameRate = 0;
    std::uint8_t bTputRateMode = 0;
    std::int32_t iTputFrameLength = 0, iTputDuration = 0;
    float fTputMaxDataRate = 0;
    Thresholds TputThreshold{};
    std::int32_t iTputThresholdOn = 0, iTputDirection = 0, iTputBothRows = 0;

    std::int32_t iLossFrameRate = 0;
    std::uint8_t bLossRateMode = 0, bLossStep = 0;
    std::int32_t iLossFrameLength = 0, iLossDuration = 0;
    float fLossMaxDataRate = 0;
    Thresholds LossThreshold{};
    std::int32_t iLossThresholdOn = 0, iLossDirection = 0;

    std::int32_t iLatFrameLength = 0, iLatIterations = 0, iLatStreamUtil = 0;
    Thresholds LatThreshold{};
    std::int32_t iLatThresholdOn = 0;

    std::int32_t iB2bFrameLength = 0, iB2bIterations = 0, iB2bBurstTime = 0, iB2bMaxRate = 0;
    Thresholds B2bThreshold{};
    std::int32_t iB2bThresholdOn = 0, iB2bDirection = 0;

    std::array<std::int32_t, kSizeCount> TputUp{}, TputDown{};
    std::int32_t TputUpCount = 0, TputDownCount = 0;
    std::array<std::array<std::uint16_t, kLossSteps>, kSizeCount> LossUp{}, LossDown{}; // 1/100 %
    std::int32_t LossUpCount = 0, LossDownCount = 0;
    struct LatencyRow {
        std::int64_t minimum = 0, maximum = 0, average = 0; // microseconds
    };
    std::array<LatencyRow, kSizeCount> Latency{};
    std::int32_t LatencyCount = 0;
    std::array<std::int32_t, kSizeCount> B2bUp{}, B2bDown{};
    std::int32_t B2bUpCount = 0, B2bDownCount = 0;
};

// Reads the record from the stored image (little-endian, bounds-checked).
Record ReadRecord(const dv::TStr_6620_result& stored);

// Which pages show (FormCreate).
struct Pages {
    bool throughput = false, loss = false, latency = false, backToBack = false;
    bool unitToFps = false;         // the unit box goes to index 0
    bool hideAddressLabels = false; // the eight destination-address labels
    bool operator==(const Pages&) const = default;
};
Pages PageVisibility(const Record& r);

// The destination address text; empty when no page shows it (test mode 1 or
// the physical layer).
QString DestinationAddress(const Record& r);

// One label of a settings pane, by its name: a new text and/or visibility;
// what is not given stays as designed.
struct LabelText {
    QString name;
    std::optional<QString> text;
    std::optional<bool> visible;
    bool operator==(const LabelText&) const = default;
};
// The texts of the four settings panes (first step of ShowData); a pane whose
// test did not run gets nothing.
std::vector<LabelText> SettingsTexts(const Record& r, const dv::TPublicInfo& info,
                                     const QString& functionName);

// Design captions the panes copy from one label to another.
QString FrameRateCaption(); // "帧速率："
QString DestAddrCaption();  // "目的地址： "

// The hint over a chart point: "X:64.0\n\rY:148809.0".
QString PointHint(double x, double y);

// The report pictures: chart number (0 throughput, 1..8 the frame-loss sizes,
// 9 latency, 10 back-to-back) and its file name "Pic000.bmp" .. "Pic010.bmp".
struct Picture {
    int chart = 0;
    QString fileName;
    bool operator==(const Picture&) const = default;
};
std::vector<Picture> ReportPictures(const Record& r, const std::array<bool, kSizeCount>& lossPageVisible);

} // namespace rfc2544
