#pragma once
// Two result pages of the datacom screens that the termination, G.703 and
// converter result windows reuse: the G.821 page (template 200) and the event
// page (template 201) whose two buttons open the event charts. They keep
// pointers to the engine's analyses and never own them; their creator
// refreshes the G.821 page (inside the results read scope), the event page
// has nothing to refresh.
#include "CTerminalResAnalysisDlgs.h"
#include "hh_dialog.h"
#include "result_rows.h"

class CEventLog;
class CG821Analysis;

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
