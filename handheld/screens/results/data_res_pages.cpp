/*
 * Implements the bit-error test's result pages. The basic, G.821, alarm-seconds and signal pages
 * each hold a pointer to an engine object and a row table. OnInitDialog lays the table into the
 * list, and each show or refresh call rewrites the values and copies them with ShowTable. A null
 * pointer makes those calls do nothing. The event page only holds two buttons; each opens a modal
 * chart over the event log for the channel given as chartFlag.
 */
#include "data_res_pages.h"

#include "CAlarmStat.h"
#include "CBaseAnalysis.h"
#include "CSignalAnalysis.h"
#include "CSkinButton.h"
#include "event_chart_pages.h"
#include "globals.h"
#include "list_ctrl.h"
#include "string_table.h"

namespace {

constexpr int kRowHeight = 25;

} // namespace

// --- CDataResBaseDlg ---

CDataResBaseDlg::CDataResBaseDlg(CBaseAnalysis* analysis, int noBlock, int live, QWidget* parent)
    : CTerminalResAnalysisPage(parent), analysis_(analysis), rows_(noBlock != 0, live != 0)
{
}

bool CDataResBaseDlg::OnInitDialog()
{
    // Two columns: the label and the value.
    InitList(kRowHeight, {{160, LVCFMT_LEFT}, {190, LVCFMT_LEFT}}, rows_);
    return true;
}

void CDataResBaseDlg::ShowLiveResult()
{
    if (!analysis_)
        return;
    // The bit-error statistic supplies errors, EFS and rates, and the block statistic supplies the
    // block rows. g_EfsDisplay chooses between an EFS percentage and a count.
    rows_.ShowLive(analysis_->GetBitErrors(), analysis_->GetBlockErrors(), g_EfsDisplay);
    ShowTable(rows_);
}

void CDataResBaseDlg::ShowStoredResult()
{
    if (!analysis_)
        return;
    // The stored path writes the stored EFS share and stored average ratio, and starts the block
    // rows one row earlier because there is no current-rate row.
    rows_.ShowStored(analysis_->GetBitErrors(), analysis_->GetBlockErrors(), g_EfsDisplay);
    ShowTable(rows_);
}

// --- CDataResG821Dlg ---

CDataResG821Dlg::CDataResG821Dlg(CG821Analysis* analysis, QWidget* parent)
    : CTerminalResAnalysisPage(parent), analysis_(analysis)
{
}

bool CDataResG821Dlg::OnInitDialog()
{
    // Three columns: the label, the count and the percentage.
    InitList(kRowHeight, {{120, LVCFMT_LEFT}, {80, LVCFMT_LEFT}, {100, LVCFMT_LEFT}}, rows_);
    return true;
}

void CDataResG821Dlg::ShowLiveResult()
{
    // false reads the running ratios.
    show(false);
}

void CDataResG821Dlg::ShowStoredResult()
{
    // true reads the ratios stored with the record.
    show(true);
}

void CDataResG821Dlg::show(bool stored)
{
    if (!analysis_)
        return;
    // The figures are copied out of the analysis first, and the rows are then filled from that
    // copy.
    rows_.Show(G821Figures::Read(*analysis_, stored));
    ShowTable(rows_);
}

// --- CDataResWarnSecDlg ---

CDataResWarnSecDlg::CDataResWarnSecDlg(CAlarmStat* stat, std::uint8_t mode, int noClockSlip, QWidget* parent)
    : CTerminalResAnalysisPage(parent), stat_(stat), rows_(mode, noClockSlip != 0)
{
}

bool CDataResWarnSecDlg::OnInitDialog()
{
    // The number of rows was fixed by the mode and the clock-slip flag at construction.
    InitList(kRowHeight, {{160, LVCFMT_LEFT}, {190, LVCFMT_LEFT}}, rows_);
    return true;
}

void CDataResWarnSecDlg::Refresh()
{
    if (!stat_)
        return;
    // Each row is filled from the counter chosen for it at construction.
    rows_.Show(*stat_);
    ShowTable(rows_);
}

// --- CDataResSignalDlg ---

CDataResSignalDlg::CDataResSignalDlg(CSignalAnalysis* analysis, QWidget* parent)
    : CTerminalResAnalysisPage(parent), analysis_(analysis)
{
}

bool CDataResSignalDlg::OnInitDialog()
{
    InitList(kRowHeight, {{160, LVCFMT_LEFT}, {190, LVCFMT_LEFT}}, rows_);
    return true;
}

void CDataResSignalDlg::Refresh()
{
    if (!analysis_)
        return;
    // DataSignalRows has one row, the received rate in Hz. Unlike the E1 signal page, it has no
    // "N/A" threshold.
    rows_.Show(*analysis_);
    ShowTable(rows_);
}

// --- CDataResEventDlg ---

CDataResEventDlg::CDataResEventDlg(CEventLog* log, int chartFlag, QWidget* parent)
    : HhDialog(kTemplateId, parent), log_(log), chartFlag_(chartFlag)
{
    // A page of its creator's page area.
    setWindowFlags(Qt::Widget);
    // The page is 134 x 95 units, with the two buttons stacked at y 14 and y 52.
    SetTemplateSize(134, 95);
    AddButton(kOccurrenceId, QStringLiteral("График появления ошибок"), 7, 14, 120, 28);
    AddButton(kCountId, QStringLiteral("График счетчика ошибок"), 7, 52, 120, 28);
}

bool CDataResEventDlg::OnInitDialog()
{
    for (int id : {kOccurrenceId, kCountId}) {
        // The buttons were added in the constructor, so Item finds both by id here.
        auto* button = Item<CSkinButton>(id);
        button->SetFlat(true);
        button->SetDrawBorder(true);
    }
    return true;
}

void CDataResEventDlg::OnCommand(int id)
{
    // The two button ids open the charts; every other id goes to HhDialog.
    if (id == kOccurrenceId)
        OnBtnOccurrenceChart();
    else if (id == kCountId)
        OnBtnCountChart();
    else
        HhDialog::OnCommand(id);
}

void CDataResEventDlg::OnBtnOccurrenceChart()
{
    if (!log_)
        return;
    // The chart lives on the stack. DoModal returns only when the chart is closed, and the chart
    // is destroyed when this method returns.
    CEventWarnChartDlg chart(*log_, chartFlag_, this);
    // The caption comes from the string table, id 249.
    chart.SetCaption(LoadStringById(kOccurrenceCaption));
    chart.DoModal();
}

void CDataResEventDlg::OnBtnCountChart()
{
    if (!log_)
        return;
    // This is the same pattern with the error-event chart and caption id 250.
    CEventErrorChartDlg chart(*log_, chartFlag_, this);
    chart.SetCaption(LoadStringById(kCountCaption));
    chart.DoModal();
}
