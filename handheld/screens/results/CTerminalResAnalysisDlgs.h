#pragma once
// The E1 result pages of one analysis each (template 200): G.826, M.2100,
// the received signal and the alarm seconds. The termination window creates
// all four; other result windows reuse some with the same constructors. The
// pages only display: their creator fills them once for a stored record and
// every second while a test runs, inside the results read scope.
#include "result_list_page.h"
#include "result_rows.h"

#include <cstdint>

class CAlarmStat;
class CG826Analysis;
class CM2100Analysis;
class CSignalAnalysis;

// The common look of the four: 154 x 108 units, the list 154 x 107.
class CTerminalResAnalysisPage : public CResultListPage {
  public:
    static constexpr int kTemplateId = 200;

  protected:
    explicit CTerminalResAnalysisPage(QWidget* parent)
        : CResultListPage(kTemplateId, 10, 154, 108, 154, 107, parent)
    {
    }
};

class CTerminalResG826Dlg : public CTerminalResAnalysisPage {
  public:
    explicit CTerminalResG826Dlg(CG826Analysis* analysis, QWidget* parent = nullptr);
    // A running test: the ratios of the running analysis.
    void ShowResult();
    // A stored record: the ratios restored with it.
    void ShowStoredResult();

  protected:
    bool OnInitDialog() override;

  private:
    CG826Analysis* analysis_;
    G826Rows rows_;
};

class CTerminalResM2100Dlg : public CTerminalResAnalysisPage {
  public:
    explicit CTerminalResM2100Dlg(CM2100Analysis* analysis, QWidget* parent = nullptr);
    void ShowResult();

  protected:
    bool OnInitDialog() override;

  private:
    CM2100Analysis* analysis_;
    M2100Rows rows_;
};

class CTerminalResSignalDlg : public CTerminalResAnalysisPage {
  public:
    explicit CTerminalResSignalDlg(CSignalAnalysis* analysis, QWidget* parent = nullptr);
    void ShowResult();

  protected:
    // The same page with other rows.
    CTerminalResSignalDlg(CSignalAnalysis* analysis, SignalRows rows, QWidget* parent);
    bool OnInitDialog() override;

  private:
    CSignalAnalysis* analysis_;
    SignalRows rows_;
};

class CTerminalResWarnSecDlg : public CTerminalResAnalysisPage {
  public:
    // frameType: 0 unframed to 4 PCM31; patternCode: the E1 test pattern
    // (2^9-1 and the fixed words count no clock slips).
    CTerminalResWarnSecDlg(CAlarmStat* stat, std::uint8_t frameType, std::int32_t patternCode,
                           QWidget* parent = nullptr);
    void ShowResult();

  protected:
    bool OnInitDialog() override;

  private:
    CAlarmStat* stat_;
    AlarmSecondsRows rows_;
};
