/*
 * Builds the three E1-side result pages of the drop/insert frame. The error page sizes a
 * three-column list from DropInsertErrorRows by frame type and refills it from the basic analysis
 * on each ShowResult. The alarm-seconds and signal pages only choose the arguments of the shared
 * terminal pages.
 */
#include "drop_insert_pages.h"

#include "CSignalAnalysis.h"
#include "list_ctrl.h"

namespace {

// A pattern code of none of 2^9-1 and the fixed words.
constexpr std::int32_t kNoE1Pattern = -1;
// Only a counter with this nominal rate gets the frequency-offset row on the signal page.
constexpr std::uint32_t kE1NominalHz = 2048000;

bool hasOffsetRow(const CSignalAnalysis* analysis)
{
    // A null analysis also means no offset row.
    return analysis && analysis->GetNominalFrequency() == kE1NominalHz;
}

} // namespace

CDropInsertResErrorDlg::CDropInsertResErrorDlg(CBaseAnalysis* analysis, std::uint8_t frameType,
                                               QWidget* parent)
    : CTerminalResAnalysisPage(parent), analysis_(analysis), rows_(frameType)
{
}

bool CDropInsertResErrorDlg::OnInitDialog()
{
    constexpr int kRowHeight = 25;
    InitList(kRowHeight, {{70, LVCFMT_LEFT}, {100, LVCFMT_CENTER}, {100, LVCFMT_CENTER}}, rows_);
    return true;
}

void CDropInsertResErrorDlg::ShowResult()
{
    // With no analysis, the page keeps the rows it was built with.
    if (!analysis_)
        return;
    rows_.Show(*analysis_);
    ShowTable(rows_);
}

// kNoE1Pattern tells the shared alarm page that this line carries none of its E1 patterns.
CDropInsertResWarnSecDlg::CDropInsertResWarnSecDlg(CAlarmStat* stat, std::uint8_t frameType, QWidget* parent)
    : CTerminalResWarnSecDlg(stat, frameType, kNoE1Pattern, parent)
{
}

CDropInsertResSignalDlg::CDropInsertResSignalDlg(CSignalAnalysis* analysis, QWidget* parent)
    : CTerminalResSignalDlg(analysis, SignalRows::NotYetMeasured(hasOffsetRow(analysis)), parent)
{
}
