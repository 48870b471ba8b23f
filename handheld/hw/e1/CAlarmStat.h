#pragma once
// Alarm seconds: for each of the twelve alarm flags of a line's status, the
// test seconds in which it was set, stored as one AlarmStatResult row per
// record name and channel. The main instance counts line A (channel 1), the
// second instance line B (channel 0).
//
// The counters are atomics: OnSecond runs on the timer thread, the result
// pages read on the UI thread.
#include "CAnalysis.h"

#include <atomic>
#include <cstdint>

class CLineStatus;

class CAlarmStat : public CAnalysis {
  public:
    static CAlarmStat& GetMainInstance();
    static CAlarmStat& GetSecondInstance();
    explicit CAlarmStat(CLineStatus* status);

    void OnSecond() override;
    void Reset() override;
    int Save(QString name) override;
    // A name without a row for this channel (or a failed query) loads zeros.
    void Load(QString name) override;

    std::uint32_t GetSignalLossSeconds() const { return counts_[0]; }
    std::uint32_t GetClockLossSeconds() const { return counts_[1]; }
    std::uint32_t GetAisSeconds() const { return counts_[2]; }
    std::uint32_t GetPatternLossSeconds() const { return counts_[3]; }
    std::uint32_t GetErrorsSeconds() const { return counts_[4]; }
    std::uint32_t GetClockSlipSeconds() const { return counts_[5]; }
    std::uint32_t GetOctetLossSeconds() const { return counts_[6]; }
    std::uint32_t GetFrameLossSeconds() const { return counts_[7]; }
    std::uint32_t GetCrcMfLossSeconds() const { return counts_[8]; }
    std::uint32_t GetCasMfLossSeconds() const { return counts_[9]; }
    std::uint32_t GetRemoteAlarmSeconds() const { return counts_[10]; }
    std::uint32_t GetRemoteMfAlarmSeconds() const { return counts_[11]; }

  private:
    static constexpr int kCounters = 12;
    // In the column order of AlarmStatResult (CRC-4 before CAS).
    std::atomic<std::uint32_t> counts_[kCounters]{};
    CLineStatus* status_;
    // 1 the main channel, 0 the second (MainCHI).
    std::atomic<int> channel_{1};
};
