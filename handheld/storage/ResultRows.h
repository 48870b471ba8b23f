/*
 * Plain row structs, one per analysis table. The column arrays in ResultTables.cpp name these
 * fields one by one, so a field added here needs a column there too. Each struct's defaulted ==
 * compares every member in declaration order, arrays element by element. Float members compare
 * with ==, so a row holding NaN never equals itself.
 */
#pragma once
// Row structures of the one-row result tables: what each analysis saves for a
// stored record and reads back when the record is loaded. Fields carry the
// column names, in column order.
#include <cstdint>

// Stored per channel: its table description adds a MainCHI column.
struct AlarmStatResultRow {
    std::uint32_t SignalLoss = 0;
    std::uint32_t ClockLoss = 0;
    std::uint32_t AIS = 0;
    std::uint32_t PatternLoss = 0;
    // Has no counterpart among the eleven alarm flags of an event record.
    std::uint32_t Errors = 0;
    std::uint32_t ClockSlip = 0;
    std::uint32_t OctetLoss = 0;
    std::uint32_t FrameLoss = 0;
    std::uint32_t MCRCFrameLoss = 0;
    std::uint32_t MCASFrameLoss = 0;
    std::uint32_t RemoteAlarm = 0;
    std::uint32_t RemoteMFAlarm = 0;

    friend bool operator==(const AlarmStatResultRow&, const AlarmStatResultRow&) = default;
};

// Stored without a channel column, one row per record name.
struct G821AnalysisResultRow {
    std::uint32_t ES = 0;
    std::uint32_t SES = 0;
    std::uint32_t DM = 0;
    std::uint32_t UnavailTime = 0;
    float ESPercent = 0;
    float SESPercent = 0;
    float DMPercent = 0;
    float UnavailTimePercent = 0;

    friend bool operator==(const G821AnalysisResultRow&, const G821AnalysisResultRow&) = default;
};

struct G826AnalysisResultRow {
    std::uint32_t ES = 0;
    std::uint32_t SES = 0;
    std::uint32_t UnavailTime = 0;
    std::uint64_t BBE = 0; // stored as decimal text
    float ESPercent = 0;
    float SESPercent = 0;
    float UnavailTimePercent = 0;
    float BBER = 0;

    friend bool operator==(const G826AnalysisResultRow&, const G826AnalysisResultRow&) = default;
};

// Stored per channel, like the signal and base rows.
struct M2100AnalysisResultRow {
    std::uint32_t TxES = 0; // far end
    std::uint32_t TxSES = 0;
    std::uint32_t TxUnavailTime = 0;
    std::uint32_t RxES = 0; // near end
    std::uint32_t RxSES = 0;
    std::uint32_t RxUnavailTime = 0;

    friend bool operator==(const M2100AnalysisResultRow&, const M2100AnalysisResultRow&) = default;
};

struct SignalAnalysisResultRow {
    std::uint32_t Freq = 0;
    float FreqDif = 0; // ppm
    std::uint8_t Level = 0;

    friend bool operator==(const SignalAnalysisResultRow&, const SignalAnalysisResultRow&) = default;
};

// The five-entry arrays hold one entry per error statistic: 0 bit, 1 FAS,
// 2 code, 3 CRC-4, 4 E-bit errors.
struct BaseAnalysisResultRow {
    // Each array is indexed by the error statistic order given above, so index 2 is code errors.
    std::uint64_t TotalError[5] = {};
    std::uint64_t EFS[5] = {};
    float BaiscEFS[5] = {};
    float AvgErrorRatio[5] = {};
    std::uint64_t TotalBlock = 0;
    std::uint64_t TotalEB = 0;
    std::uint64_t TotalBBE = 0;
    float AvgErrorRatioB = 0;

    friend bool operator==(const BaseAnalysisResultRow&, const BaseAnalysisResultRow&) = default;
};

// Stored without a channel column.
struct LevelAnalysisResultRow {
    float PlusLeveldb = 0;
    float NegaLeveldb = 0;
    float Leveldb = 0;
    std::uint16_t PlusLevel = 0;
    std::uint16_t NegaLevel = 0;
    std::uint16_t LevelStand = 0;

    friend bool operator==(const LevelAnalysisResultRow&, const LevelAnalysisResultRow&) = default;
};

struct JitterAnalysisResultRow {
    std::uint16_t CurPeakPeak = 0;
    std::uint16_t CurPlusPeak = 0;
    std::uint16_t TotalPeakPeak = 0;
    std::uint16_t TotalPlusPeak = 0;
    std::uint32_t TotalHitSecs = 0;
    std::uint32_t TotalHitFreeSecs = 0;

    friend bool operator==(const JitterAnalysisResultRow&, const JitterAnalysisResultRow&) = default;
};

// Stored without a channel column. PulseValue travels as one list column of 100 entries.
struct PulseResultRow {
    std::uint8_t PulsePolarity = 0;
    std::uint16_t PulseValue[100] = {}; // the sampled pulse
    std::uint8_t WidthRatio = 0;
    std::uint8_t AmplitudeRatio = 0;
    std::uint8_t MaskResult = 0;
    std::uint16_t PulseVp = 0;
    float Pulsedb = 0;
    std::uint16_t WidthNegative = 0;
    std::uint16_t WidthPulse = 0;
    std::uint16_t RisingEdge = 0;
    std::uint16_t FallingEdge = 0;
    std::uint16_t OverShoot = 0;
    std::uint16_t UnderShoot = 0;

    friend bool operator==(const PulseResultRow&, const PulseResultRow&) = default;
};
