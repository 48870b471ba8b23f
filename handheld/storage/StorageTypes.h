#pragma once
// In-memory forms of the stored record index.
#include <cstdint>

// A date-time as the records keep it: year (from 1900), month 1-12, day 1-31,
// hour 0-23, minute 0-59, second 0-59, local time.
struct RecordDateTime {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;

    friend bool operator==(const RecordDateTime&, const RecordDateTime&) = default;
};

// Local date-time <-> seconds since 1970 (daylight saving as the local zone
// has it). False for a year below 1900 or a field out of range.
bool RecordTimeToValue(const RecordDateTime& time, std::int64_t& value);
// All zero when the value has no local time.
RecordDateTime RecordTimeFromValue(std::int64_t value);

// One stored record as the index (StorgeResult) describes it.
struct RecordSummary {
    // The record name in Windows-1251 bytes, zero-filled; no closing zero when
    // the name fills all 32 bytes.
    char name[32] = {};
    std::uint8_t FunctionType = 0;
    RecordDateTime start;
    RecordDateTime stop;
    std::uint32_t TestTime = 0;
};

// Function types of the handheld's tests, stored with every record.
enum FunctionType : std::uint8_t {
    kFuncTerminal = 0,
    kFuncMonitoring = 1,
    kFuncThrough = 2,
    kFuncDelay = 3,
    kFuncAps = 4,
    kFuncPcm = 5,
    kFuncPulse = 6,
    kFuncJitter = 7,
    kFuncLevel = 8,
    kFuncDatacom = 9,
    kFuncG703 = 10,
    kFuncConverter = 12,
    kFuncDropInsert = 13,
    kFuncDdnPing = 14,
    kFuncPcmSpeaker = 15,
};
