/*
 * Creates the VF-channel frame's own pages. The basic pager passes its arguments on together with
 * the VF sub-page set. The alarm page lays out its two-column table once, then redraws it from the
 * stat on each Refresh.
 */
#include "pcm_result_pages.h"

#include "list_ctrl.h"

CPCMResBaseDlg::CPCMResBaseDlg(CBaseAnalysis* source, int frameType, int live, QWidget* parent)
    : CTerminalResBaseDlg(source, frameType, live, BasePagerModel::Sets::VfChannel, parent)
{
}

CPCMResWarnSecDlg::CPCMResWarnSecDlg(CAlarmStat* stat, std::uint8_t frameType, QWidget* parent)
    : CTerminalResAnalysisPage(parent), stat_(stat), rows_(frameType)
{
}

bool CPCMResWarnSecDlg::OnInitDialog()
{
    constexpr int kRowHeight = 25;
    InitList(kRowHeight, {{160, LVCFMT_LEFT}, {190, LVCFMT_LEFT}}, rows_);
    return true;
}

void CPCMResWarnSecDlg::Refresh()
{
    // With no stat, the table keeps what it showed.
    if (!stat_)
        return;
    rows_.Show(*stat_);
    ShowTable(rows_);
}
