/*
 * The result window of the termination test: it builds eight page windows over the analyses of one
 * CTerminalFunction engine, shows one at a time by the page number that TerminalResultPages maps
 * to a page role, and writes that page's title into the title label. OnInitDialog creates the
 * pages before it shows page 1, then creates the run and the run control that drives the refresh.
 * The refresh comes back through RefreshPages, which calls this window's TerminalPageRefresh
 * overrides in the fixed order of RefreshTerminalPages.
 */
#include "terminal_result_dlg.h"

#include "CColorLabel.h"
#include "CEventLogAnalysis.h"
#include "CTerminalFunction.h"
#include "CTerminalResAnalysisDlgs.h"
#include "CTerminalResBaseDlg.h"
#include "data_res_pages.h"
#include "module_registry.h"
#include "slot_sources.h"
#include "string_table.h"
#include "terminal_res_slot_dlg.h"
#include "terminal_view_settings.h"
#include "view_set_dlg.h"

namespace {

// Display variant of the frame page in the termination window.
constexpr int kFrameDisplayVariant = 1;
// The settings list's test type of the termination test.
constexpr int kTerminalTestType = 0;

} // namespace

// pages_ gets the same frameType and live values as the window, so the page set and the window's
// Live() agree.
CTerminalResultDlg::CTerminalResultDlg(CTerminalFunction* engine, int frameType, int live, QWidget* parent)
    : PagedResultDlg(kTemplateId, live, parent), engine_(engine), frameType_(frameType),
      pages_(frameType, live)
{
    // ShowPage writes each page's title into the label returned here, so it has to exist before
    // OnInitDialog shows page 1.
    title_ = AddSingleErrorTemplate(kSingleErrorId);
}

// The control is handed *run_, and run_ is destroyed later with the other members, so the control
// has to go first.
CTerminalResultDlg::~CTerminalResultDlg()
{
    // The run's timers go before the pages they refresh.
    control_.reset();
}

// The order matters: the pages must exist before ShowPage(1) reads them, and the run control comes
// last, once there are pages for it to refresh.
bool CTerminalResultDlg::OnInitDialog()
{
    StyleControls({kStartStopId, kSettingsId, kSingleErrorId, kSaveId, kTitleBarId});
    CreatePages();
    current_ = 1;
    ShowPage(1);

    LayOutBottomRow(engine_->GetErrorMode(), kSingleErrorId);
    run_ = std::make_unique<TestFunctionRun>(*engine_);
    // The lambda captures the engine pointer, not the window, so the elapsed-time source does not
    // depend on this object.
    CTerminalFunction* engine = engine_;
    TestRunWindow& window = *this;
    control_ = std::make_unique<TestRunControl>(
        window, *run_, TerminalRunParams([engine] { return engine->GetElapsedSeconds(); }));
    OpenRunWhenShown();
    return true;
}

// Each page reads its analysis straight from the engine; where the engine has no frame analysis or
// event log, that page gets null.
void CTerminalResultDlg::CreatePages()
{
    CTerminalFunction& e = *engine_;
    base_ = new CTerminalResBaseDlg(e.GetBaseAnalysis(), frameType_, Live(), this);
    g821_ = new CDataResG821Dlg(e.GetG821Analysis(), this);
    m2100_ = new CTerminalResM2100Dlg(e.GetM2100Analysis(), this);
    // The pattern is cut to its low byte to give the alarm page's pattern code; frameType is
    // narrowed to the page's std::uint8_t.
    alarms_ = new CTerminalResWarnSecDlg(e.GetAlarmStat(), static_cast<std::uint8_t>(frameType_),
                                         e.GetPattern() & 0xFF, this);
    signal_ = new CTerminalResSignalDlg(e.GetSignalAnalysis(), this);
    // The frame analysis of line A, the one this engine registers.
    frame_ = new CTerminalResSlotDlg(e.GetFrameAnalysis() ? &LiveSlotFrameAnalysis(0) : nullptr,
                                     kFrameDisplayVariant, Live(), this);
    g826_ = new CTerminalResG826Dlg(e.GetG826Analysis(), this);
    events_ = new CDataResEventDlg(e.GetEventLog() ? &e.GetEventLog()->GetLog() : nullptr, Live(), this);

    // The loop relies on GetPage being non-null for every role below Count, which holds once the
    // assignments above have run.
    for (int i = 0; i < static_cast<int>(TerminalPage::Count); ++i)
        PlacePage(*static_cast<HhDialog*>(GetPage(static_cast<TerminalPage>(i))));
}

// Null for Count or an unknown role, and for every role before CreatePages, because the members
// start as nullptr.
QWidget* CTerminalResultDlg::GetPage(TerminalPage page) const
{
    switch (page) {
    case TerminalPage::Base:
        return base_;
    case TerminalPage::G821:
        return g821_;
    case TerminalPage::M2100:
        return m2100_;
    case TerminalPage::AlarmSeconds:
        return alarms_;
    case TerminalPage::Signal:
        return signal_;
    case TerminalPage::Frame:
        return frame_;
    case TerminalPage::G826:
        return g826_;
    case TerminalPage::Events:
        return events_;
    default:
        return nullptr;
    }
}

// A number outside the set changes nothing, not even the title. Otherwise exactly one page is
// visible; for example, framed live, n = 6 shows the Frame page.
void CTerminalResultDlg::ShowPage(int n)
{
    const TerminalPage shown = pages_.PageAt(n);
    if (shown == TerminalPage::Count)
        return;
    for (int i = 0; i < static_cast<int>(TerminalPage::Count); ++i)
        if (QWidget* page = GetPage(static_cast<TerminalPage>(i)))
            page->setVisible(static_cast<TerminalPage>(i) == shown);
    title_->setText(pages_.Title(n));
}

void CTerminalResultDlg::OnPrevPage()
{
    // With wrap-around: in a framed live set, Previous from page 1 gives 7.
    current_ = pages_.Previous(current_);
    ShowPage(current_);
}

void CTerminalResultDlg::OnNextPage()
{
    current_ = pages_.Next(current_);
    ShowPage(current_);
}

// --- Commands ---

void CTerminalResultDlg::OnCommand(int id)
{
    // Commands the pager base handles go no further; only an unhandled id can reach the
    // single-error button.
    if (PageCommand(id))
        return;
    if (id == kSingleErrorId)
        OnSingleError();
    // The elapsed-time display and the title frame have no command.
}

void CTerminalResultDlg::OnSettings()
{
    // The settings list reads the engine through this view only while the modal list is open,
    // which is as long as the view lives.
    TerminalViewSettings settings(*engine_);
    CViewSetDlg list(&settings, kTerminalTestType, this);
    list.DoModal();
}

void CTerminalResultDlg::OnSingleError()
{
    engine_->InsertSingleError();
}

// --- The run control's window ---

void CTerminalResultDlg::RefreshPages(bool live)
{
    // live becomes stored = !live for the G.821 and G.826 pages; the other pages read whatever
    // their analyses hold.
    RefreshTerminalPages(*this, live);
}

// --- The pages' refresh ---

void CTerminalResultDlg::RefreshBase()
{
    base_->RefreshSubPages();
}

void CTerminalResultDlg::ShowG821(bool stored)
{
    // A stored record shows the ratios restored with it rather than the ratios recomputed now.
    if (stored)
        g821_->ShowStoredResult();
    else
        g821_->ShowLiveResult();
}

void CTerminalResultDlg::ShowM2100()
{
    m2100_->ShowResult();
}

void CTerminalResultDlg::ShowAlarmSeconds()
{
    alarms_->ShowResult();
}

void CTerminalResultDlg::ShowSignal()
{
    signal_->ShowResult();
}

void CTerminalResultDlg::ShowG826(bool stored)
{
    if (stored)
        g826_->ShowStoredResult();
    else
        g826_->ShowResult();
}

// --- Registration ---

void RegisterTerminalResultPage(ModuleRegistry& modules)
{
    // {engine, {frame structure, live flag}}; another engine opens nothing.
    modules.RegisterPage(PageKind::CTerminalResultDlg, [](const PageArgs& args) -> HhDialog* {
        // A null engine or an engine of another type fails the cast and opens nothing, and so do
        // fewer than two values; values[0] is the frame type and values[1] the live flag.
        auto* engine = dynamic_cast<CTerminalFunction*>(args.engine);
        if (!engine || args.values.size() < 2)
            return nullptr;
        return new CTerminalResultDlg(engine, args.values[0], args.values[1]);
    });
}
