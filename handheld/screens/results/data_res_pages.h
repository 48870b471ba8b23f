#pragma once
// The result pages of a bit-error test (the datacom window builds all five;
// the termination, G.703 and converter result windows reuse some): the basic
// page, G.821, alarm seconds and the received rate (template 200), and the
// event page (template 201) whose two buttons open the event charts. They keep
// pointers to the engine's analyses and never own them; their creator
// refreshes them inside the results read scope, the event page has nothing
// to refresh.
#include "CTerminalResAnalysisDlgs.h"
#include "hh_dialog.h"
#include "result_rows.h"

#include <cstdint>

class CAlarmStat;
class CBaseAnalysis;
class CEventLog;
class CG821Analysis;
class CSignalAnalysis;

// Errors, EFS (as g_EfsDisplay says), the error ratios and the block rows.
class CDataResBaseDlg : public CTerminalResAnalysisPage {
  public:
    // noBlock non-zero: without "Block", "EB" and "EBR"; live 1: the running
    // set (with the current rate), 0: the stored set.
    CDataResBaseDlg(CBaseAnalysis* analysis, int noBlock, int live, QWidget* parent = nullptr);

    // The running statistics; for a page built live.
    void ShowLiveResult();
    // The values restored with the record; for a page built for review.
    void ShowStoredResult();

  protected:
    bool OnInitDialog() override;

  private:
    CBaseAnalysis* analysis_;
    DataBaseRows rows_;
};

class CDataResG821Dlg : public CTerminalResAnalysisPage {
  public:
    explicit CDataResG821Dlg(CG821Analysis* analysis, QWidget* parent = nullptr);

    // The ratios computed now from the running counters.
    void ShowLiveResult();
    // The ratios stored with the record shown.
    void ShowStoredResult();

  protected:
    bool OnInitDialog() override;

  private:
    void show(bool stored);

    CG821Analysis* analysis_;
    G821Rows rows_;
};

class CDataResEventDlg : public HhDialog {
  public:
    static constexpr int kTemplateId = 201;
    static constexpr int kOccurrenceId = 1207;
    static constexpr int kCountId = 1208;
    // Captions of the chart pages.
    static constexpr int kOccurrenceCaption = 249;
    static constexpr int kCountCaption = 250;

    // chartFlag: handed to the chart pages unchanged as their channel.
    CDataResEventDlg(CEventLog* log, int chartFlag, QWidget* parent = nullptr);

    // The alarm-event chart, modal.
    void OnBtnOccurrenceChart();
    // The error-event chart, modal.
    void OnBtnCountChart();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    CEventLog* log_;
    int chartFlag_;
};

class CDataResWarnSecDlg : public CTerminalResAnalysisPage {
  public:
    // mode: 0 synchronous (four rows), 1 asynchronous (two rows); noClockSlip
    // non-zero leaves out the clock-slip row of mode 0.
    CDataResWarnSecDlg(CAlarmStat* stat, std::uint8_t mode, int noClockSlip, QWidget* parent = nullptr);
    // Running and stored alike: a loaded record fills the counters.
    void Refresh();

  protected:
    bool OnInitDialog() override;

  private:
    CAlarmStat* stat_;
    DataAlarmSecondsRows rows_;
};

class CDataResSignalDlg : public CTerminalResAnalysisPage {
  public:
    explicit CDataResSignalDlg(CSignalAnalysis* analysis, QWidget* parent = nullptr);
    // Running and stored alike.
    void Refresh();

  protected:
    bool OnInitDialog() override;

  private:
    CSignalAnalysis* analysis_;
    DataSignalRows rows_;
};
