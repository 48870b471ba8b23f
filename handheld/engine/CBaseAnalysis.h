#pragma once
// Basic error analysis of one receive channel: the five error-rate statistics
// (pattern bit errors, code violations, FAS, CRC-4 and E-bit errors) and the
// block statistic, advanced once per counted second as the framing allows,
// stored as one BaseAnalysisResult row per record and channel. Two
// instances: channel 1 (line A, MainCHI 1) and channel 2 (line B, MainCHI 0).
//
// The one block statistic belongs to line A: only the channel-1 instance
// advances and loads it, so that it counts each second once even when both
// instances run in a two-channel test.
//
// OnSecond runs on the timer thread, the pages read on the UI thread: the
// per-second step, Reset and Load hold the instance's lock, and a page that
// reads several values of one second holds it too (LockForReading).
#include "CAnalysis.h"
#include "CErrorRateStat.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class CBertUnit;
class CPatternChecker;
struct BaseAnalysisResultRow;

// Pattern bit errors from the pattern unit, or, while the character pattern
// checker is selected, character errors from the checker. The switch is made
// on channel 1 only: programming a bit pattern clears it, selecting a
// character pattern sets it.
class CBitErrorStat : public CErrorRateStat {
  public:
    CBitErrorStat(CBertUnit* bert, CPatternChecker* checker, CLineStatus* status);
    void SetUsePatternChecker(int flag) { usePatternChecker_ = flag ? 1 : 0; }
    int IsUsePatternChecker() const { return usePatternChecker_; }

  protected:
    void ReadUnits() override;
    void ReadErrors() override;
    void CountSecond() override;

  private:
    std::atomic<int> usePatternChecker_{0};
    CBertUnit* bert_;
    CPatternChecker* checker_;
    CLineStatus* status_;
};

class CBaseAnalysis : public CAnalysis {
  public:
    // The five-value columns list the statistics in this order.
    enum Stat { kBit, kFas, kCode, kCrc4, kEbit, kStatCount };

    static CBaseAnalysis& GetInstance1();
    static CBaseAnalysis& GetInstance2();
    ~CBaseAnalysis() override = default;
    CBaseAnalysis(const CBaseAnalysis&) = delete;
    CBaseAnalysis& operator=(const CBaseAnalysis&) = delete;

    // 0 unframed, 1 PCM30, 2 PCM30CRC, 3 PCM31CRC, 4 PCM31.
    void SetFrameType(std::uint8_t code) { frameType_ = code; }
    std::uint8_t GetFrameType() const { return frameType_; }
    int GetMainChi() const { return mainChi_; }

    CBitErrorStat& GetBitErrors() { return bit_; }
    CCodeErrorStat& GetCodeErrors() { return code_; }
    CFasErrorStat& GetFasErrors() { return fas_; }
    CCrc4ErrorStat& GetCrc4Errors() { return crc4_; }
    CEbitErrorStat& GetEBitErrors() { return ebit_; }
    CBlockErrorStat& GetBlockErrors() { return *block_; }
    // The statistic of a five-value column.
    CErrorRateStat& GetStat(Stat which);

    // Held while a page reads several values of one second.
    [[nodiscard]] std::unique_lock<std::mutex> LockForReading() const { return std::unique_lock(mutex_); }
    // The row Save writes.
    BaseAnalysisResultRow MakeRow();

    // Bit and code errors every second; unframed: the blocks (channel 1);
    // framed: FAS errors; CRC-4 framings: CRC-4 and E-bit errors.
    void OnSecond() override;
    // Every statistic to 0; unframed, pattern checking moves to the DSP.
    void Reset() override;
    int Save(QString name) override;
    // The stored row; without one the values Reset sets and zero stored
    // ratios (no hardware action).
    void Load(QString name) override;

  private:
    CBaseAnalysis(CLineStatus* status, CE1Line* line, int mainChi);
    bool OwnsBlockStat() const { return mainChi_ == 1; }
    void ClearLocked();

    CBlockErrorStat* block_;
    CBitErrorStat bit_;
    CCodeErrorStat code_;
    CFasErrorStat fas_;
    CCrc4ErrorStat crc4_;
    CEbitErrorStat ebit_;
    const int mainChi_;
    std::atomic<std::uint8_t> frameType_{0};
    mutable std::mutex mutex_;
};
