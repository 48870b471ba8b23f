#pragma once
// The result images of the Ethernet tester's loopback (function type 2),
// bit-error (7), delay-variation (8), interruption (9) and loop-delay (10)
// tests, as their detail windows and report pages read them, and the texts
// they share. Offsets are those of TStr_6620_result.result, after the common
// header of qv6620_traffic.h; every field goes through the bounded reader.
#include "qv6620_traffic.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace qv6620 {

enum LayerType : std::int32_t { kIpLayer = 0, kMacLayer = 1, kPhysicalLayer = 2 };

// The frame length that stands for "the whole range of lengths".
inline constexpr std::int32_t kFullRange = 65535;

// Function type 2.
struct LoopbackImage {
    std::int32_t LayerType = 0;
    std::int64_t RXFrameCount = 0;
    std::int64_t RXFrameRate = 0; // frames per second
    std::int64_t RXErrFrameCount = 0;
};

// The G.821 figures in image order.
enum G821 { kES, kSES, kDM, kUAS, kG821Count };

// Function type 7.
struct BertImage {
    std::int32_t LayerType = 0;
    std::int32_t TransferRate = 0; // percent
    std::int32_t FrameLength = 0;
    std::int32_t InsertErrType = 0; // 0 none, 1 single error, 2 error rate
    std::int32_t PayLoadType = 0;   // index into the pattern names
    std::int32_t Invert = 0;        // 1 inverted
    std::int32_t PatternData = 0;   // the user word of "32BIT"
    std::int32_t ErrorRateCode = 0;
    std::int32_t NoDestAddr = 0; // 0: a destination address is given
    std::int64_t DestAddr = 0;
    std::int64_t BitErrors = 0;
    std::int32_t ErrorFreeSeconds = 0;
    float AvgErrorRatio = 0;
    std::array<std::int32_t, kG821Count> G821Counts{};
    std::array<float, kG821Count> G821Ratios{}; // 1.0 = 100 %
};

// Function type 8.
struct JitterImage {
    std::int32_t LayerType = 0;
    float FrameRate = 0;
    std::int32_t FrameLength = 0;
    std::int32_t PatternData = 0;
    std::int32_t NoDestAddr = 0;
    std::int64_t DestAddr = 0;
    // Microseconds.
    std::int64_t MaxDelayVariation = 0, AvgDelayVariation = 0, MinDelayVariation = 0;
    std::int64_t Hits = 0; // samples
};

// Function type 9.
struct InterruptImage {
    std::int32_t LayerType = 0;
    std::int32_t TransferRate = 0;
    std::int32_t FrameLength = 0;
    std::int32_t PatternData = 0;
    std::uint16_t DecisionTime = 0; // ms
    std::int32_t Count = 0;
    // Milliseconds.
    std::int32_t Longest = 0, Shortest = 0, Total = 0;
};

// Function type 10.
struct LoopDelayImage {
    std::int32_t LayerType = 0;
    std::int32_t TransferRate = 0;
    std::int32_t FrameLength = 0;
    std::int32_t PatternData = 0;
    std::int64_t DestAddr = 0;
    std::int32_t Iterations = 0;
    // Microseconds.
    std::int64_t MinDelay = 0, MaxDelay = 0, AvgDelay = 0;
};

LoopbackImage ReadLoopback(const dv::TStr_6620_result& record);
BertImage ReadBert(const dv::TStr_6620_result& record);
JitterImage ReadJitter(const dv::TStr_6620_result& record);
InterruptImage ReadInterrupt(const dv::TStr_6620_result& record);
LoopDelayImage ReadLoopDelay(const dv::TStr_6620_result& record);

// "IP 层", "MAC层", "物理层"; nothing for other layer values.
std::optional<QString> LayerText(std::int32_t layer);
// The number, a blank and "字节".
QString BytesText(std::int32_t frameLength);
// "Полный диапазон" for the full range, otherwise BytesText.
QString FrameLengthText(std::int32_t frameLength);
// The link speed as "%d Mbps".
QString LinkText(std::int32_t netLink);
// The destination as its layer shows it: IP text on the IP layer, MAC text
// on the MAC layer; empty on other layers.
QString AddressText(std::int32_t layer, std::int64_t destAddr);
// "0x%X" of the word's 32 bits.
QString PatternDataText(std::int32_t patternData);

// BertPatternNames: "32BIT" .. "2^31-1"; empty from 13 on and below 0.
QString BertPatternName(std::int32_t payLoadType);
// ErrorRateTexts: "1.0E-3" .. "1.0E-9"; an unlisted code gives "1.0E-3".
QString ErrorRateText(std::int32_t errorRateCode);
// "禁止插入", "单误码", "Тип скорости"; empty for other values.
QString InsertErrTypeText(std::int32_t insertErrType);
// "Инвертировать:" for 1, otherwise "Нормальный".
QString PolarityText(std::int32_t invert);
// A G.821 ratio as "%.1f %%" of its percentage.
QString RatioText(float ratio);
// The average error ratio as "%.4e ".
QString AvgErrorRatioText(float ratio);

// What a BERT settings place shows. The optional items of an IP or MAC
// record fill the free places in the order data word, rate, address.
enum class BertItem {
    None,      // the place is hidden
    Untouched, // the place stays as designed (layers without a rule)
    Polarity,
    DataWord,
    Rate,
    Address,
};

struct BertPlacement {
    BertItem polarity = BertItem::Untouched; // the polarity pair
    // The data pair (end of the pattern row), the rate pair (start of the next
    // row) and the address pair (after it).
    std::array<BertItem, 3> places{BertItem::None, BertItem::None, BertItem::None};
    bool operator==(const BertPlacement&) const = default;
};

// The optional items of the record in the order they take places.
std::vector<BertItem> BertOptionalItems(const BertImage& b);
BertPlacement PlaceBertItems(const BertImage& b);
// The value text of an item (empty for None and Untouched).
QString BertItemText(BertItem item, const BertImage& b);

} // namespace qv6620
