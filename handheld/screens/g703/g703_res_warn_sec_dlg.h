#pragma once
// The alarm-seconds page of a G.703 co-directional receiver (template 200):
// the seconds with signal loss, AIS, pattern loss, clock slips (left out for
// 2^9-1 and the fixed words, which count none) and, with octet timing on,
// octet loss. The G.703 result window and the converter's G.703 results
// build it alike; it keeps a pointer to the counters and never owns them.
#include "CTerminalResAnalysisDlgs.h"
#include "result_rows.h"

#include <cstdint>

class CAlarmStat;

// The page's rows, 3, 4 or 5 of them.
class G703AlarmSecondsRows : public AlarmCounterRows {
  public:
    // octet 1: the octet-loss row; noClockSlip non-zero: no clock-slip row.
    G703AlarmSecondsRows(std::uint8_t octet, bool noClockSlip);
    // The clock-slip omission of a pattern code: 2^9-1, 1111, 0000, 1010.
    static bool NoClockSlip(std::int32_t patternCode) { return patternCode >= 4 && patternCode <= 7; }
};

class CG703ResWarnSecDlg : public CTerminalResAnalysisPage {
  public:
    // stat: the alarm-second counters; octet: octet timing (1 on);
    // noClockSlip non-zero leaves out the clock-slip row.
    CG703ResWarnSecDlg(CAlarmStat* stat, std::uint8_t octet, std::int32_t noClockSlip,
                       QWidget* parent = nullptr);
    // Running and stored alike: a loaded record fills the counters.
    void ShowResult();

  protected:
    bool OnInitDialog() override;

  private:
    CAlarmStat* stat_;
    G703AlarmSecondsRows rows_;
};
