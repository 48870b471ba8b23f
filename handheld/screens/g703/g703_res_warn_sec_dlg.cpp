/*
 * Builds the alarm-seconds table. G703AlarmSecondsRows fixes its rows once, each tied to a
 * CAlarmStat getter. The page sets up a two-column list from those rows, and ShowResult reads the
 * counters through them into the table.
 */
#include "g703_res_warn_sec_dlg.h"

#include "CAlarmStat.h"
#include "list_ctrl.h"
#include "string_table.h"

namespace {

constexpr int kRowHeight = 25;
constexpr int kStrSignalLoss = 310;
constexpr int kStrPatternLoss = 311;
constexpr int kStrClockSlip = 313;
constexpr int kStrOctetLoss = 314;

} // namespace

// Rows keep the order in which they are added, and the two optional rows always come last.
G703AlarmSecondsRows::G703AlarmSecondsRows(std::uint8_t octet, bool noClockSlip)
{
    AddCounter(LoadStringById(kStrSignalLoss), &CAlarmStat::GetSignalLossSeconds);
    AddCounter(QStringLiteral("AIS"), &CAlarmStat::GetAisSeconds);
    AddCounter(LoadStringById(kStrPatternLoss), &CAlarmStat::GetPatternLossSeconds);
    // With octet 1 and noClockSlip false the table has 5 rows; with octet 0 and noClockSlip true
    // it has 3.
    if (!noClockSlip)
        AddCounter(LoadStringById(kStrClockSlip), &CAlarmStat::GetClockSlipSeconds);
    if (octet == 1)
        AddCounter(LoadStringById(kStrOctetLoss), &CAlarmStat::GetOctetLossSeconds);
}

CG703ResWarnSecDlg::CG703ResWarnSecDlg(CAlarmStat* stat, std::uint8_t octet, std::int32_t noClockSlip,
                                       QWidget* parent)
    : CTerminalResAnalysisPage(parent), stat_(stat), rows_(octet, noClockSlip != 0)
{
}

bool CG703ResWarnSecDlg::OnInitDialog()
{
    InitList(kRowHeight, {{160, LVCFMT_LEFT}, {190, LVCFMT_LEFT}}, rows_);
    return true;
}

void CG703ResWarnSecDlg::ShowResult()
{
    // Without counters the table keeps whatever it last showed.
    if (!stat_)
        return;
    rows_.Show(*stat_);
    ShowTable(rows_);
}
