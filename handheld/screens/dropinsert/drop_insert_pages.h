#pragma once
// The E1-side pages of the drop/insert result frame (template 200 each):
// error counts and ratios, alarm seconds, and the received rate. The frame
// refreshes them every second inside the results read scope.
#include "CTerminalResAnalysisDlgs.h"
#include "drop_insert_rows.h"

#include <cstdint>

class CAlarmStat;
class CBaseAnalysis;
class CSignalAnalysis;

class CDropInsertResErrorDlg : public CTerminalResAnalysisPage {
  public:
    CDropInsertResErrorDlg(CBaseAnalysis* analysis, std::uint8_t frameType, QWidget* parent = nullptr);
    void ShowResult();

  protected:
    bool OnInitDialog() override;

  private:
    CBaseAnalysis* analysis_;
    DropInsertErrorRows rows_;
};

// The E1 alarm-seconds page; no E1 pattern, so an unframed line always
// counts its clock slips.
class CDropInsertResWarnSecDlg : public CTerminalResWarnSecDlg {
  public:
    CDropInsertResWarnSecDlg(CAlarmStat* stat, std::uint8_t frameType, QWidget* parent = nullptr);
};

// "N/A" until the first refresh and below 10 Hz; the offset row only where
// the nominal rate is 2048000 Hz.
class CDropInsertResSignalDlg : public CTerminalResSignalDlg {
  public:
    explicit CDropInsertResSignalDlg(CSignalAnalysis* analysis, QWidget* parent = nullptr);
};
