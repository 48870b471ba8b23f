#pragma once
// The frequency of a received line signal, counted once a second by the
// board's frequency counter, and its deviation from the nominal frequency in
// ppm. Two instances: line A (channel 1, stored with MainCHI 1) and line B
// (channel 2, MainCHI 0). The code-error statistic takes the measured
// frequency as the bits received in the second.
//
// OnSecond runs on the timer thread, the getters on the UI thread: one lock
// per instance keeps frequency, offset and level of one second together, and
// one lock shared by both instances keeps each input selection with its read
// of the one counter.
#include "CAnalysis.h"

#include <cstdint>
#include <mutex>

class CBoardControl;
class CLineStatus;

class CSignalAnalysis : public CAnalysis {
  public:
    static constexpr std::uint32_t kE1Frequency = 2048000; // Hz, G.703 section 9
    static constexpr float kNoOffset = 65535.0f;           // ppm: no measurement
    static constexpr std::uint8_t kResetLevel = 0x10;

    // Line A: MainCHI 1. Line B: MainCHI 0.
    static CSignalAnalysis& GetInstance1();
    static CSignalAnalysis& GetInstance2();
    ~CSignalAnalysis() override = default;
    CSignalAnalysis(const CSignalAnalysis&) = delete;
    CSignalAnalysis& operator=(const CSignalAnalysis&) = delete;

    // One gate second: the count of this line, its offset; a second of
    // signal loss is dropped (Reset).
    void OnSecond() override;
    // Frequency 0, offset 65535.0, level 16, and the counter restarted (0x906
    // bit 6 pulsed).
    void Reset() override;
    // One SignalAnalysisResult row; FreqDif truncated to two decimals.
    int Save(QString name) override;
    // The stored row; without one the values Reset sets (no hardware action).
    void Load(QString name) override;

    // 0 stores the E1 frequency.
    void SetNominalFrequency(std::uint32_t hz);
    std::uint32_t GetNominalFrequency() const;
    std::uint32_t GetFrequency() const;
    float GetFrequencyOffset() const;
    // The low 4 bits of the level byte.
    std::uint8_t GetLevel() const;
    // 1 line A, 2 line B.
    int GetChannel() const { return channel_; }
    // MainCHI of the stored row.
    int GetMainChi() const { return mainChi_; }

    // (frequency - nominal) x 1,000,000 / nominal in single precision.
    static float OffsetPpm(std::uint32_t frequency, std::uint32_t nominal);
    // The offset as stored: x 100 truncated toward zero, / 100.
    static float StoredOffset(float offset);

  private:
    CSignalAnalysis(int channel, CLineStatus* status, int mainChi);
    void ClearValuesLocked();

    mutable std::mutex mutex_;
    std::uint32_t nominal_ = kE1Frequency;
    std::uint32_t frequency_ = 0;
    float offset_ = kNoOffset;
    std::uint8_t level_ = kResetLevel;
    const int channel_;
    CLineStatus* status_;
    const int mainChi_;
    CBoardControl* board_;
};
