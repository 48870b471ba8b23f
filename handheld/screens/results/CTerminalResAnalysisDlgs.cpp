/*
 * Defines the four E1 analysis result pages. Each page keeps a pointer to its analysis or alarm
 * statistic and a row table that is built when the page is constructed. OnInitDialog lays out the
 * list's columns and copies the table's labels into it once. Each later show call rewrites the
 * table's values from the source and copies them into the list through ShowTable. If the source
 * pointer is null, the show calls return at once and the list keeps the values it last showed.
 */
#include "CTerminalResAnalysisDlgs.h"

#include "list_ctrl.h"

namespace {

constexpr int kRowHeight = 25;
// The alarm-seconds page uses shorter rows, 22 instead of 25. Its table can hold up to eight rows:
// three common rows plus five for frame type 2.
constexpr int kAlarmRowHeight = 22;

} // namespace

// --- CTerminalResG826Dlg ---

CTerminalResG826Dlg::CTerminalResG826Dlg(CG826Analysis* analysis, QWidget* parent)
    : CTerminalResAnalysisPage(parent), analysis_(analysis)
{
}

bool CTerminalResG826Dlg::OnInitDialog()
{
    // The three columns are the label, the count and the percentage.
    InitList(kRowHeight, {{100, LVCFMT_LEFT}, {60, LVCFMT_LEFT}, {80, LVCFMT_LEFT}}, rows_);
    return true;
}

void CTerminalResG826Dlg::ShowResult()
{
    if (!analysis_)
        return;
    // false selects the running ratios. The counts in column 1 are read the same way in either
    // case.
    rows_.Show(*analysis_, false);
    ShowTable(rows_);
}

void CTerminalResG826Dlg::ShowStoredResult()
{
    if (!analysis_)
        return;
    // true selects the ratios stored with the record instead of the running ones.
    rows_.Show(*analysis_, true);
    ShowTable(rows_);
}

// --- CTerminalResM2100Dlg ---

CTerminalResM2100Dlg::CTerminalResM2100Dlg(CM2100Analysis* analysis, QWidget* parent)
    : CTerminalResAnalysisPage(parent), analysis_(analysis)
{
}

bool CTerminalResM2100Dlg::OnInitDialog()
{
    // The Tx and Rx columns are centred under the header row that M2100Rows puts in row 0.
    InitList(kRowHeight, {{100, LVCFMT_LEFT}, {80, LVCFMT_CENTER}, {80, LVCFMT_CENTER}}, rows_);
    return true;
}

void CTerminalResM2100Dlg::ShowResult()
{
    if (!analysis_)
        return;
    rows_.Show(*analysis_);
    ShowTable(rows_);
}

// --- CTerminalResSignalDlg ---

CTerminalResSignalDlg::CTerminalResSignalDlg(CSignalAnalysis* analysis, QWidget* parent)
    : CTerminalResSignalDlg(analysis, SignalRows(), parent)
{
}

// The public constructor passes default SignalRows here, which start at "0" and include the offset
// row. This constructor lets a caller supply other rows, for example SignalRows::NotYetMeasured.
CTerminalResSignalDlg::CTerminalResSignalDlg(CSignalAnalysis* analysis, SignalRows rows, QWidget* parent)
    : CTerminalResAnalysisPage(parent), analysis_(analysis), rows_(std::move(rows))
{
}

bool CTerminalResSignalDlg::OnInitDialog()
{
    // Two columns: the label and its value.
    InitList(kRowHeight, {{160, LVCFMT_LEFT}, {190, LVCFMT_LEFT}}, rows_);
    return true;
}

void CTerminalResSignalDlg::ShowResult()
{
    if (!analysis_)
        return;
    rows_.Show(*analysis_);
    ShowTable(rows_);
}

// --- CTerminalResWarnSecDlg ---

CTerminalResWarnSecDlg::CTerminalResWarnSecDlg(CAlarmStat* stat, std::uint8_t frameType,
                                               std::int32_t patternCode, QWidget* parent)
    : CTerminalResAnalysisPage(parent), stat_(stat), rows_(frameType, patternCode)
{
}

bool CTerminalResWarnSecDlg::OnInitDialog()
{
    InitList(kAlarmRowHeight, {{160, LVCFMT_LEFT}, {190, LVCFMT_LEFT}}, rows_);
    return true;
}

void CTerminalResWarnSecDlg::ShowResult()
{
    if (!stat_)
        return;
    // The counter behind each row was chosen at construction from the frame type and pattern code.
    // A later change of either does not alter the rows.
    rows_.Show(*stat_);
    ShowTable(rows_);
}
