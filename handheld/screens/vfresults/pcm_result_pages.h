#pragma once
// The two pages of the VF-channel result frame that are its own: the
// basic-result pager (template 230) over the VF sub-page sets, and the
// alarm seconds of the frame structure (template 200). Both show the running
// engine; the frame refreshes them every second inside the results read scope.
#include "CTerminalResAnalysisDlgs.h"
#include "CTerminalResBaseDlg.h"

#include <cstdint>

class CAlarmStat;
class CBaseAnalysis;

// FAS and code errors; with CRC-4 framing also CRC-4 and E-bit errors;
// unframed the FAS sub-page, untitled, and arrows that change nothing.
class CPCMResBaseDlg : public CTerminalResBaseDlg {
  public:
    // frameType: 0 unframed to 4 PCM31; live: 1 (the frame always passes 1).
    CPCMResBaseDlg(CBaseAnalysis* source, int frameType, int live, QWidget* parent = nullptr);
    // Every sub-page, shown or hidden.
    void Refresh() { RefreshSubPages(); }
};

class CPCMResWarnSecDlg : public CTerminalResAnalysisPage {
  public:
    CPCMResWarnSecDlg(CAlarmStat* stat, std::uint8_t frameType, QWidget* parent = nullptr);
    void Refresh();

  protected:
    bool OnInitDialog() override;

  private:
    CAlarmStat* stat_;
    VfAlarmSecondsRows rows_;
};
