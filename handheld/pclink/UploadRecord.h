#pragma once
// UploadRecord: the 984-byte record package, the form in which the PC reads
// every stored record. A wire format: every offset, width and byte order is
// fixed (multi-byte values little-endian, floats IEEE single precision, 64-bit
// values low word first); every byte that no fill writes stays 0. The channel 0
// result blocks sit kChannelStep bytes after their channel 1 blocks.
#include <array>
#include <cstddef>
#include <cstdint>

struct RecordSummary;
struct TerminalSetParamRow;
struct HizThroughSetParamRow;
struct LevelSetParamRow;
struct JitterSetParamRow;
struct PulseSetParamRow;
struct G703SetParamRow;
struct DatacomSetParamRow;
struct DataConverterSetParamRow;
struct AlarmStatResultRow;
struct G821AnalysisResultRow;
struct G826AnalysisResultRow;
struct M2100AnalysisResultRow;
struct SignalAnalysisResultRow;
struct BaseAnalysisResultRow;
struct LevelAnalysisResultRow;
struct JitterAnalysisResultRow;
struct PulseResultRow;

class UploadRecord {
  public:
    static constexpr std::size_t kSize = 984;
    static constexpr std::size_t kChannelStep = 288;
    static constexpr std::size_t kFunctionTypeOffset = 32;
    static constexpr std::size_t kSettingsKindOffset = 60;
    static constexpr std::size_t kTwoChannelOffset = 82; // 16 for a monitoring record

    void Clear() { m_bytes.fill(0); }
    const std::uint8_t* data() const { return m_bytes.data(); }
    std::uint8_t* data() { return m_bytes.data(); }
    std::uint8_t at(std::size_t offset) const { return m_bytes.at(offset); }
    void SetByte(std::size_t offset, std::uint8_t value) { m_bytes.at(offset) = value; }

    // Name, Function type, start, stop and test time.
    void FillSummary(const RecordSummary& s);

    // Settings blocks; each writes its settings kind at byte 60.
    void FillTerminalSettings(const TerminalSetParamRow& r);
    void FillHizThroughSettings(const HizThroughSetParamRow& r);
    void FillLevelSettings(const LevelSetParamRow& r);
    void FillJitterSettings(const JitterSetParamRow& r);
    void FillPulseSettings(const PulseSetParamRow& r);
    void FillG703Settings(const G703SetParamRow& r);
    void FillDatacomSettings(const DatacomSetParamRow& r);
    void FillDataConverterSettings(const DataConverterSetParamRow& r);

    // Results; channelFlag 1 the main channel, 0 the second.
    void FillAlarmStatResult(const AlarmStatResultRow& r, int channelFlag);
    void FillG821Result(const G821AnalysisResultRow& r);
    void FillG826Result(const G826AnalysisResultRow& r);
    void FillM2100Result(const M2100AnalysisResultRow& r, int channelFlag);
    void FillSignalResult(const SignalAnalysisResultRow& r, int channelFlag);
    void FillBaseResult(const BaseAnalysisResultRow& r, int channelFlag);
    void FillLevelResult(const LevelAnalysisResultRow& r);
    void FillJitterResult(const JitterAnalysisResultRow& r);
    void FillPulseResult(const PulseResultRow& r);
    void FillEventCount(std::uint32_t count, int channelFlag);

    // The converter's direction code from its transmit and receive types (8 E1, 9 G.703).
    static std::uint8_t ConverterDirection(std::uint8_t txType, std::uint8_t rxType);

  private:
    void put8(std::size_t offset, std::uint8_t v) { m_bytes.at(offset) = v; }
    void put16(std::size_t offset, std::uint16_t v);
    void put32(std::size_t offset, std::uint32_t v);
    void put64(std::size_t offset, std::uint64_t v);
    void putFloat(std::size_t offset, float v);
    void putSlots(std::uint16_t s0, std::uint16_t s1, std::uint16_t s2, std::uint16_t s3);
    static std::size_t channelBase(int channelFlag) { return channelFlag == 1 ? 0 : kChannelStep; }

    std::array<std::uint8_t, kSize> m_bytes{};
};
