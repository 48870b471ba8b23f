#pragma once
// Error-rate statistics of one receive channel: per test second the units
// that could have been in error and the errors seen, 64-bit totals since the
// reset, and the error-free seconds. The subclasses differ in where units and
// errors come from and in the alarms that keep a second from being
// error-free. CBlockErrorStat sums the DSP's block counts of an unframed line.
//
// OnSecond runs on the timer thread (the one writer), the getters on the UI
// thread; every field is an atomic, so a 64-bit total is read whole.
#include <atomic>
#include <cstdint>

class CLineStatus;
class CE1Line;

class CErrorRateStat {
  public:
    virtual ~CErrorRateStat() = default;
    CErrorRateStat(const CErrorRateStat&) = delete;
    CErrorRateStat& operator=(const CErrorRateStat&) = delete;

    // Elapsed + 1, the second's units and errors, whether it was error-free, the totals.
    virtual void OnSecond();
    // Everything but the two stored values to 0.
    virtual void Reset();

    // Errors / units of the last second, 0 without units.
    float GetCurrentRatio() const;
    // Total errors / total units, 0 without units.
    float GetAverageRatio() const;
    std::uint64_t GetTotalErrors() const { return totalErrors_; }
    std::uint64_t GetErrorFreeSeconds() const { return errorFreeSeconds_; }
    // Error-free / elapsed seconds, 0 before the first second.
    float GetErrorFreeRatio() const;
    std::uint32_t GetUnits() const { return units_; }
    std::uint32_t GetErrors() const { return errors_; }
    std::uint64_t GetTotalUnits() const { return totalUnits_; }
    std::uint64_t GetElapsedSeconds() const { return elapsedSeconds_; }
    // The ratios of a loaded result.
    float GetBasicEfs() const { return storedEfsRatio_; }
    float GetStoredAvgRatio() const { return storedAvgRatio_; }

    // A stored result loaded.
    void SetTotalErrors(std::uint64_t v) { totalErrors_ = v; }
    void SetErrorFreeSeconds(std::uint64_t v) { errorFreeSeconds_ = v; }
    void SetStoredEfsRatio(float v) { storedEfsRatio_ = v; }
    void SetStoredAvgRatio(float v) { storedAvgRatio_ = v; }

  protected:
    CErrorRateStat() = default;
    virtual void ReadUnits() = 0;
    virtual void ReadErrors() = 0;
    virtual void CountSecond() = 0;
    void SetUnits(std::uint32_t v) { units_ = v; }
    void SetErrors(std::uint32_t v) { errors_ = v; }
    // An error-free second unless an excluding alarm is set or errors were seen.
    void CountUnless(bool excluded);

  private:
    std::atomic<float> storedEfsRatio_{0};
    std::atomic<float> storedAvgRatio_{0};
    std::atomic<std::uint32_t> units_{0};
    std::atomic<std::uint32_t> errors_{0};
    std::atomic<std::uint64_t> totalUnits_{0};
    std::atomic<std::uint64_t> totalErrors_{0};
    std::atomic<std::uint64_t> errorFreeSeconds_{0};
    std::atomic<std::uint64_t> elapsedSeconds_{0};
};

// The statistics of this family that read a channel's status snapshot (the
// E1 line is kept for the family's sake).
class CLineErrorStat : public CErrorRateStat {
  protected:
    CLineErrorStat(CLineStatus* status, CE1Line* line) : status_(status), line_(line) {}
    CLineStatus* status_;
    CE1Line* line_;
};

// Line code violations: units are the measured line frequency (Hz).
class CCodeErrorStat : public CLineErrorStat {
  public:
    CCodeErrorStat(CLineStatus* status, CE1Line* line) : CLineErrorStat(status, line) {}
    // 1: the frequency of line A's signal analysis, 0: of line B's.
    void SetLineA(int flag) { lineA_ = flag ? 1 : 0; }
    int IsLineA() const { return lineA_; }

  protected:
    void ReadUnits() override;
    void ReadErrors() override;
    void CountSecond() override;

  private:
    std::atomic<int> lineA_{1};
};

// FAS errors of 4000 frame alignment words a second.
class CFasErrorStat : public CLineErrorStat {
  public:
    CFasErrorStat(CLineStatus* status, CE1Line* line) : CLineErrorStat(status, line) {}

  protected:
    void ReadUnits() override;
    void ReadErrors() override;
    void CountSecond() override;
};

// CRC-4 errors of 1000 sub-multiframes a second.
class CCrc4ErrorStat : public CLineErrorStat {
  public:
    CCrc4ErrorStat(CLineStatus* status, CE1Line* line) : CLineErrorStat(status, line) {}

  protected:
    void ReadUnits() override;
    void ReadErrors() override;
    void CountSecond() override;
};

// E-bit errors (remote CRC-4 errors) of 1000 sub-multiframes a second.
class CEbitErrorStat : public CLineErrorStat {
  public:
    CEbitErrorStat(CLineStatus* status, CE1Line* line) : CLineErrorStat(status, line) {}

  protected:
    void ReadUnits() override;
    void ReadErrors() override;
    void CountSecond() override;
};

// The DSP's block counts of an unframed line A (0x3EF9, 0x3EFA), with the
// background block errors of the seconds below 30 % errored blocks.
class CBlockErrorStat {
  public:
    static CBlockErrorStat& GetInstance();
    virtual ~CBlockErrorStat() = default;
    CBlockErrorStat(const CBlockErrorStat&) = delete;
    CBlockErrorStat& operator=(const CBlockErrorStat&) = delete;

    void OnSecond();
    void Reset();
    std::uint32_t GetBlocksThisSecond() const { return blocks_; }
    std::uint32_t GetErroredBlocksThisSecond() const { return erroredBlocks_; }
    float GetBlockErrorRatio() const;
    std::uint64_t GetTotalBlocks() const { return totalBlocks_; }
    std::uint64_t GetTotalErroredBlocks() const { return totalErrored_; }
    std::uint64_t GetTotalBackgroundErrors() const { return totalBackground_; }
    float GetAverageBlockErrorRatio() const;
    void SetTotalBlocks(std::uint64_t v) { totalBlocks_ = v; }
    void SetTotalErroredBlocks(std::uint64_t v) { totalErrored_ = v; }
    void SetTotalBackgroundErrors(std::uint64_t v) { totalBackground_ = v; }
    // 0x901 bit 7: clear when an E1 line is measured, set for datacom or G.703.
    void SetCtl901Bit7(int flag);

  private:
    explicit CBlockErrorStat(CLineStatus* status) : status_(status) {}
    std::atomic<std::uint32_t> blocks_{0};
    std::atomic<std::uint32_t> erroredBlocks_{0};
    std::atomic<std::uint64_t> totalBlocks_{0};
    std::atomic<std::uint64_t> totalErrored_{0};
    std::atomic<std::uint64_t> totalBackground_{0};
    CLineStatus* status_;
};
