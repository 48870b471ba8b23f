#pragma once
// The per-second analysis of the jitter test. The DSP measures the jitter of
// line A's received signal; once a second this analysis estimates the
// received bit rate from the frequency counter, hands the DSP a correction
// table for the rate offset, reads the two jitter values (peak-to-peak and
// through the 18-100 kHz filter), keeps their maxima and counts hit and
// hit-free seconds. After a reset it waits four seconds and drops the first
// reading; a rate more than 999 Hz off nominal resets it again.
#include "CAnalysis.h"

#include <array>
#include <cstdint>
#include <mutex>

class CBoardControl;
class CDspHostPort;
class CLineStatus;
struct JitterAnalysisResultRow;

// One DSP jitter word (1/96 UI, signed) in 0.01 UI; a negative word is no jitter.
std::uint16_t DecodeJitterWord(std::uint16_t word);

class CJitterAnalysis : public CAnalysis {
  public:
    static constexpr std::uint32_t kNominalRate = 2048000;
    static constexpr std::uint32_t kRateWindow = 999;
    static constexpr std::uint8_t kSettleSeconds = 4;
    static constexpr int kTableSize = 16384;
    // DSP data words.
    static constexpr std::uint16_t kTableBefore = 0x2FFF;
    static constexpr std::uint16_t kHandshake = 0x38F1;
    static constexpr std::uint16_t kFirstBuffer = 0x38FF;
    static constexpr std::uint16_t kSecondBuffer = 0x3BFF;
    static constexpr std::uint16_t kFirstBufferMark = 0x55AA;

    static CJitterAnalysis& GetInstance();
    ~CJitterAnalysis() override = default;
    CJitterAnalysis(const CJitterAnalysis&) = delete;
    CJitterAnalysis& operator=(const CJitterAnalysis&) = delete;

    void OnSecond() override;
    void Reset() override;
    int Save(QString name) override;
    void Load(QString name) override;

    // Tenths of a UI.
    void SetHitThreshold(std::int32_t value);
    std::uint8_t GetHitThreshold() const;

    std::uint16_t GetCurPeakPeak() const;
    std::uint16_t GetCurPlusPeak() const;
    std::uint16_t GetTotalPeakPeak() const;
    std::uint16_t GetTotalPlusPeak() const;
    std::uint32_t GetTotalHitSecs() const;
    std::uint32_t GetTotalHitFreeSecs() const;
    // 1 once a reading has been taken since the reset.
    int HasResult() const;
    std::uint32_t GetRateEstimate() const;

  private:
    CJitterAnalysis();
    void ResetLocked();
    void BuildTable(std::uint32_t rate);
    void Download();
    JitterAnalysisResultRow MakeRow() const;

    mutable std::mutex mutex_;
    std::array<std::int16_t, kTableSize> table_{};
    std::uint16_t curPeakPeak_ = 0;
    std::uint16_t curPlusPeak_ = 0;
    std::uint16_t totalPeakPeak_ = 0;
    std::uint16_t totalPlusPeak_ = 0;
    std::uint32_t totalHitSecs_ = 0;
    std::uint32_t totalHitFreeSecs_ = 0;
    std::int32_t hitThreshold_ = 0;
    CDspHostPort* port_;
    CBoardControl* board_;
    CLineStatus* status_;
    std::uint32_t rate_ = kNominalRate;
    std::uint8_t settle_ = kSettleSeconds;
    int awaitingFirst_ = 1;
};
