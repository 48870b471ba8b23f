/*
 * Builds and runs the G.703 result window. OnInitDialog creates the five pages over the engine's
 * analyses and shows page 1. It then lays out the bottom row by the engine's error mode and sets
 * up the run control, which OpenRunWhenShown opens later. Paging wraps at both ends, and
 * RefreshPages is the run control's callback to redraw the figures, live or from a stored record.
 * RegisterG703Pages binds the set-up page and this window to their page kinds.
 */
#include "g703_result_dlg.h"

#include "CColorLabel.h"
#include "CEventLogAnalysis.h"
#include "CG703Function.h"
#include "data_res_pages.h"
#include "g703_engine_port.h"
#include "g703_res_warn_sec_dlg.h"
#include "g703_set_pages.h"
#include "module_registry.h"
#include "string_table.h"
#include "view_set_dlg.h"

namespace {

// The settings list's test type of the G.703 test.
constexpr int kG703TestType = 10;

// Page titles, in page order.
constexpr std::array<int, CG703ResultDlg::kPageCount> kTitles{259, 261, 262, 260, 263};

} // namespace

CG703ResultDlg::CG703ResultDlg(CG703Function* engine, int live, QWidget* parent)
    : PagedResultDlg(kTemplateId, live, parent), engine_(engine)
{
    title_ = AddSingleErrorTemplate(kSingleErrorId);
}

CG703ResultDlg::~CG703ResultDlg()
{
    // The run's timers go before the pages they refresh.
    control_.reset();
}

QString CG703ResultDlg::PageTitle(int n)
{
    if (n < 1 || n > kPageCount)
        return {};
    // PageTitle(2), for example, is string 261 followed directly by "(2/5)".
    return LoadStringById(kTitles[static_cast<std::size_t>(n - 1)]) +
           QString::asprintf("(%d/%d)", n, kPageCount);
}

bool CG703ResultDlg::OnInitDialog()
{
    StyleControls({kTitleBarId, kStartStopId, kSettingsId, kSingleErrorId, kSaveId});
    BuildPages();
    current_ = 1;
    ShowPage(1);

    // The bottom row depends on the error mode read from the engine here, before the run starts.
    LayOutBottomRow(engine_->GetErrorMode(), kSingleErrorId);
    run_ = std::make_unique<TestFunctionRun>(*engine_);
    // The lambda captures the engine pointer rather than this, so the engine, not the window, must
    // outlive every call the run control makes to it.
    CG703Function* engine = engine_;
    TestRunWindow& window = *this;
    control_ = std::make_unique<TestRunControl>(
        window, *run_, G703RunParams([engine] { return engine->GetElapsedSeconds(); }));
    OpenRunWhenShown();
    return true;
}

void CG703ResultDlg::BuildPages()
{
    // Octet timing and pattern as they are now (a record's, in review).
    CG703Function& e = *engine_;
    base_ = new CDataResBaseDlg(&e.GetBaseAnalysis(), 0, Live(), this);
    g821_ = new CDataResG821Dlg(&e.GetG821Analysis(), this);
    // The row set is fixed here: pattern code 5, for example, drops the clock-slip row until the
    // page is rebuilt.
    alarms_ = new CG703ResWarnSecDlg(&e.GetAlarmStat(), e.GetOctet(),
                                     G703AlarmSecondsRows::NoClockSlip(e.GetPattern()) ? 1 : 0, this);
    signal_ = new CTerminalResSignalDlg(&e.GetSignalAnalysis(), this);
    events_ = new CDataResEventDlg(&e.GetEventLog().GetLog(), Live(), this);
    for (int n = 1; n <= kPageCount; ++n)
        PlacePage(*static_cast<HhDialog*>(GetPage(n)));
}

QWidget* CG703ResultDlg::GetPage(int n) const
{
    // The case order matches kTitles and the page order of the title indicator.
    switch (n) {
    case 1:
        return base_;
    case 2:
        return g821_;
    case 3:
        return alarms_;
    case 4:
        return signal_;
    case 5:
        return events_;
    default:
        return nullptr;
    }
}

void CG703ResultDlg::ShowPage(int n)
{
    for (int i = 1; i <= kPageCount; ++i)
        if (QWidget* page = GetPage(i))
            page->setVisible(i == n);
    title_->setText(PageTitle(n));
}

void CG703ResultDlg::OnPrevPage()
{
    // From page 1 this goes to 5, and from 5 the next page is 1.
    current_ = current_ - 1 <= 0 ? kPageCount : current_ - 1;
    ShowPage(current_);
}

void CG703ResultDlg::OnNextPage()
{
    current_ = current_ + 1 > kPageCount ? 1 : current_ + 1;
    ShowPage(current_);
}

// --- Commands ---

void CG703ResultDlg::OnCommand(int id)
{
    // Ids that PageCommand takes go no further.
    if (PageCommand(id))
        return;
    if (id == kSingleErrorId)
        OnSingleError();
    // The elapsed-time display and the title frame have no command.
}

void CG703ResultDlg::OnSettings()
{
    G703ViewSettings settings(*engine_);
    // Modal: settings lives on the stack for as long as the list is open.
    CViewSetDlg list(&settings, kG703TestType, this);
    list.DoModal();
}

void CG703ResultDlg::OnSingleError()
{
    // Only tells the engine; the figures change at the next refresh.
    engine_->InsertSingleError();
}

// --- The run control's window ---

void CG703ResultDlg::RefreshPages(bool live)
{
    // Pages 1 to 4, shown or hidden; the event page has no figures.
    if (live) {
        // Live figures and a record's figures are drawn by separate calls, and the other pages
        // draw from their counters either way.
        base_->ShowLiveResult();
        g821_->ShowLiveResult();
    } else {
        base_->ShowStoredResult();
        g821_->ShowStoredResult();
    }
    alarms_->ShowResult();
    signal_->ShowResult();
}

// --- Registration ---

void RegisterG703Pages(ModuleRegistry& modules)
{
    // The set-up page over the engine the launcher activated.
    modules.RegisterPage(PageKind::CG703SetBaseDlg,
                         [](const PageArgs& args) -> HhDialog* { return MakeG703SetBasePage(args.engine); });
    // {engine, {live flag}}; another engine opens nothing.
    modules.RegisterPage(PageKind::CG703ResultDlg, [](const PageArgs& args) -> HhDialog* {
        // Rejects any engine that is not a CG703Function, and the first value is the live flag;
        // the window gets no parent.
        auto* engine = dynamic_cast<CG703Function*>(args.engine);
        if (!engine || args.values.empty())
            return nullptr;
        return new CG703ResultDlg(engine, args.values[0]);
    });
}
