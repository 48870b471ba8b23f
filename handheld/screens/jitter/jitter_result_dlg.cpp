/*
 * Builds the jitter result frame: two list pages fed from the engine's jitter and signal analyses,
 * three bottom buttons, and the registry entries that open the set-up page and this frame.
 * OnInitDialog styles the controls and builds the pages. It adds the review row only for a stored
 * record, then opens the run with a clock that reads the engine's elapsed seconds. RefreshPages
 * refills both pages and tells the jitter page whether its values are live. OnSettings shows a
 * modal settings list over a JitterViewSettings that exists only while the list is open.
 */
#include "jitter_result_dlg.h"

#include "CJitterFunction.h"
#include "jitter_engine_port.h"
#include "jitter_set_pages.h"
#include "list_ctrl.h"
#include "module_registry.h"
#include "view_set_dlg.h"

#include <array>

namespace {

// Titles of pages 1-2: jitter analysis, signal analysis.
constexpr std::array<int, 2> kPageTitles{268, 260};

} // namespace

// --- Pages ---

CJitterResJitterDlg::CJitterResJitterDlg(CJitterAnalysis* analysis, QWidget* parent)
    : CResultListPage(kTemplate, 10, 154, 108, 154, 108, parent), analysis_(analysis)
{
}

bool CJitterResJitterDlg::OnInitDialog()
{
    // Three columns match JitterRows' three cells: a 150-pixel label, then the maximum and current
    // values at 60 pixels each.
    InitList(kRowHeight, {{150, LVCFMT_LEFT}, {60, LVCFMT_CENTER}, {60, LVCFMT_CENTER}}, rows_);
    return true;
}

void CJitterResJitterDlg::ShowResult(bool live)
{
    // A null analysis leaves the rows as they were, but the table and status line are still
    // redrawn. A record (live false) is read as stored, which marks its values valid.
    if (analysis_)
        rows_.Show(JitterValues::Read(*analysis_, !live));
    ShowTable(rows_);
    showStatus();
}

void CJitterResJitterDlg::showStatus()
{
    // The status line is the label column of its row.
    GetList()->SetItemText(JitterRows::kStatusRow, 0, rows_.Cell(JitterRows::kStatusRow, 0));
}

CJitterResSignalDlg::CJitterResSignalDlg(CSignalAnalysis* analysis, QWidget* parent)
    : CResultListPage(kTemplate, 10, 154, 108, 154, 108, parent), analysis_(analysis)
{
}

bool CJitterResSignalDlg::OnInitDialog()
{
    // Two columns match JitterSignalRows' label and value cells.
    InitList(kRowHeight, {{160, LVCFMT_LEFT}, {190, LVCFMT_LEFT}}, rows_);
    return true;
}

void CJitterResSignalDlg::ShowResult()
{
    if (analysis_)
        rows_.Show(SignalValues::Read(*analysis_));
    ShowTable(rows_);
}

// --- Frame ---

CJitterResultDlg::CJitterResultDlg(CJitterFunction* engine, int live, QWidget* parent)
    : FixedPagesResultDlg(kTemplateId, live, kPageTitles, parent), engine_(engine)
{
    AddPagedControls();
    // Buttons share y 134, width 44 and height 21, at x 1, 46 and 91, so each sits 45 pixels after
    // the previous one.
    AddButton(kSettingsId, QStringLiteral("Настройки"), 1, 134, 44, 21);
    AddButton(kSaveId, QStringLiteral("Сохранить"), 46, 134, 44, 21);
    AddButton(kStartStopId, QStringLiteral("Стоп"), 91, 134, 44, 21);
}

bool CJitterResultDlg::OnInitDialog()
{
    StyleControls({kTitleBarId, kStartStopId, kSettingsId, kSaveId});
    BuildPages();
    if (!Live())
        LayOutReviewRow(-1);
    // Live, it follows the test the set-up page started; a record is shown once.
    CJitterFunction* engine = engine_;
    // The local copy lets the lambda capture the engine pointer by value rather than capturing
    // this.
    OpenRun(*engine_, JitterRunParams([engine] { return engine->GetElapsedSeconds(); }));
    return true;
}

void CJitterResultDlg::BuildPages()
{
    // The pages receive the analysis pointers once; each page checks for null on every refresh.
    jitter_ = new CJitterResJitterDlg(engine_->GetJitterAnalysis(), this);
    signal_ = new CJitterResSignalDlg(engine_->GetSignalAnalysis(), this);
    SetPages({jitter_, signal_});
}

void CJitterResultDlg::OnCommand(int id)
{
    // The elapsed-time display and the title frame have no command.
    PageCommand(id);
}

void CJitterResultDlg::OnSettings()
{
    // A stack object is enough because DoModal returns only after the list closes.
    JitterViewSettings settings(*engine_);
    CViewSetDlg list(&settings, kJitterTestType, this);
    list.DoModal();
}

void CJitterResultDlg::RefreshPages(bool live)
{
    // Only the jitter page distinguishes live from stored values; the signal page always shows
    // what its analysis reports.
    jitter_->ShowResult(live);
    signal_->ShowResult();
}

// --- Registration ---

void RegisterJitterPages(ModuleRegistry& modules)
{
    // The engine argument is handed to MakeJitterSetPage without a type check.
    modules.RegisterPage(PageKind::CJitterSetBaseDlg,
                         [](const PageArgs& args) { return MakeJitterSetPage(args.engine); });
    // {engine, {live flag}}; another engine opens nothing.
    modules.RegisterPage(PageKind::CJitterResultDlg, [](const PageArgs& args) -> HhDialog* {
        auto* engine = dynamic_cast<CJitterFunction*>(args.engine);
        if (!engine || args.values.empty())
            return nullptr;
        // Only the first value is read as the live flag; any extra values are ignored.
        return new CJitterResultDlg(engine, args.values[0]);
    });
}
