/*
 * Builds and runs the converter result window for one receiving side. The constructor picks that
 * side's page table; OnInitDialog then builds one page per table row, shows page 1, and creates
 * the run and its run control, which reads the elapsed time from the engine. makePage pairs each
 * page with a fill function. RefreshPages runs those fill functions in the table's fill order,
 * with a flag telling them to use live or stored figures. Paging wraps at both ends, and
 * RegisterTransResultPages installs factories that check the engine type and the argument count
 * before building a window.
 */
#include "trans_result_dlg.h"

#include "CColorLabel.h"
#include "CDataConverterFunction.h"
#include "CEventLogAnalysis.h"
#include "CTerminalResAnalysisDlgs.h"
#include "CTerminalResBaseDlg.h"
#include "converter_view_settings.h"
#include "data_res_pages.h"
#include "g703_res_warn_sec_dlg.h"
#include "module_registry.h"
#include "view_set_dlg.h"

namespace {

// The settings list's test type of the converter test.
constexpr int kConverterTestType = 12;

} // namespace

TestRunParams ConverterRunParams(std::function<std::uint32_t()> elapsedSeconds)
{
    // The elapsed-time callback is moved in, so the run parameters own the only copy.
    return {ConverterStartSettings(), kEndMarginMs, 0, std::move(elapsedSeconds)};
}

CTransResultDlg::CTransResultDlg(TransReceiver receiver, CDataConverterFunction* engine, int frameType,
                                 int live, QWidget* parent)
    : PagedResultDlg(kTemplateId, live, parent), receiver_(receiver), engine_(engine), frameType_(frameType),
      pages_(receiver)
{
    // title_ has to exist before OnInitDialog calls ShowPage, which writes the page title into it.
    title_ = AddSingleErrorTemplate(kSingleErrorId);
}

CTransResultDlg::~CTransResultDlg()
{
    // The run's timers go before the pages they refresh.
    control_.reset();
}

// Data and G.703 windows pass frame type 0; only the E1 window lays its pages out for a real frame
// structure.
CTransResultToDataDlg::CTransResultToDataDlg(CDataConverterFunction* engine, int live, QWidget* parent)
    : CTransResultDlg(TransReceiver::Data, engine, 0, live, parent)
{
}

CTransResultToE1Dlg::CTransResultToE1Dlg(CDataConverterFunction* engine, int frameType, int live,
                                         QWidget* parent)
    : CTransResultDlg(TransReceiver::E1, engine, frameType, live, parent)
{
}

CTransResultToG703Dlg::CTransResultToG703Dlg(CDataConverterFunction* engine, int live, QWidget* parent)
    : CTransResultDlg(TransReceiver::G703, engine, 0, live, parent)
{
}

bool CTransResultDlg::OnInitDialog()
{
    StyleControls({kTitleBarId, kStartStopId, kSettingsId, kSingleErrorId, kSaveId});
    CreatePages();
    // This matches the page shown on the next line; the paging arrows step from current_.
    current_ = 1;
    ShowPage(1);

    // The bottom row is laid out for the engine's current error mode.
    LayOutBottomRow(engine_->GetErrorMode(), kSingleErrorId);
    run_ = std::make_unique<TestFunctionRun>(*engine_);
    // These locals let the lambda capture the engine pointer by value rather than capturing this.
    CDataConverterFunction* engine = engine_;
    TestRunWindow& window = *this;
    control_ = std::make_unique<TestRunControl>(
        window, *run_, ConverterRunParams([engine] { return engine->GetElapsedSeconds(); }));
    OpenRunWhenShown();
    return true;
}

CTransResultDlg::BuiltPage CTransResultDlg::makePage(TransPage page)
{
    CDataConverterFunction& e = *engine_;
    // The pattern (and octet timing) as they are now: a record's, in review.
    const int noClockSlip = TransNoClockSlip(e.GetPattern()) ? 1 : 0;
    switch (page) {
    case TransPage::DataBase: {
        auto* p = new CDataResBaseDlg(&e.GetBaseAnalysis(), 0, Live(), this);
        // Only the data base page and the G.821 page switch between live and stored results on the
        // flag; the other pages ignore it.
        return {p, [p](bool live) { live ? p->ShowLiveResult() : p->ShowStoredResult(); }};
    }
    case TransPage::E1Base: {
        auto* p = new CTerminalResBaseDlg(&e.GetBaseAnalysis(), frameType_, Live(), this);
        return {p, [p](bool) { p->RefreshSubPages(); }};
    }
    case TransPage::G821: {
        auto* p = new CDataResG821Dlg(&e.GetG821Analysis(), this);
        return {p, [p](bool live) { live ? p->ShowLiveResult() : p->ShowStoredResult(); }};
    }
    case TransPage::M2100: {
        auto* p = new CTerminalResM2100Dlg(&e.GetM2100Analysis(), this);
        return {p, [p](bool) { p->ShowResult(); }};
    }
    case TransPage::DataAlarms: {
        auto* p = new CDataResWarnSecDlg(&e.GetAlarmStat(), 0, noClockSlip, this);
        return {p, [p](bool) { p->Refresh(); }};
    }
    case TransPage::E1Alarms: {
        auto* p =
            new CTerminalResWarnSecDlg(&e.GetAlarmStat(), static_cast<std::uint8_t>(frameType_), 0, this);
        return {p, [p](bool) { p->ShowResult(); }};
    }
    case TransPage::G703Alarms: {
        auto* p = new CG703ResWarnSecDlg(&e.GetAlarmStat(), e.GetOctet(), noClockSlip, this);
        return {p, [p](bool) { p->ShowResult(); }};
    }
    case TransPage::DataSignal: {
        auto* p = new CDataResSignalDlg(&e.GetSignalAnalysis(), this);
        return {p, [p](bool) { p->Refresh(); }};
    }
    case TransPage::E1Signal: {
        auto* p = new CTerminalResSignalDlg(&e.GetSignalAnalysis(), this);
        return {p, [p](bool) { p->ShowResult(); }};
    }
    // The empty fill function makes RefreshPages skip this page.
    case TransPage::Events:
        // Its charts read the log themselves.
        return {new CDataResEventDlg(&e.GetEventLog().GetLog(), Live(), this), {}};
    }
    return {nullptr, {}};
}

void CTransResultDlg::CreatePages()
{
    // built_[n-1] holds page n, in the same order as the page table, so GetPage and RefreshPages
    // can index it directly.
    built_.clear();
    for (int n = 1; n <= pages_.PageCount(); ++n) {
        built_.push_back(makePage(pages_.PageAt(n)));
        PlacePage(*built_.back().page);
    }
}

HhDialog* CTransResultDlg::GetPage(int n) const
{
    // Before CreatePages runs, built_ is empty, so every n returns null.
    if (n < 1 || n > static_cast<int>(built_.size()))
        return nullptr;
    return built_[static_cast<std::size_t>(n - 1)].page;
}

void CTransResultDlg::ShowPage(int n)
{
    if (!GetPage(n))
        return;
    // Every page except n is hidden, so exactly one page is visible. The title then shows its
    // counter, for example "(2/5)".
    for (int i = 1; i <= static_cast<int>(built_.size()); ++i)
        GetPage(i)->setVisible(i == n);
    title_->setText(pages_.Title(n));
}

void CTransResultDlg::OnPrevPage()
{
    // This wraps: with 6 pages, Previous(1) is 6.
    current_ = pages_.Previous(current_);
    ShowPage(current_);
}

void CTransResultDlg::OnNextPage()
{
    // This wraps: Next(6) on the E1 window goes back to 1.
    current_ = pages_.Next(current_);
    ShowPage(current_);
}

// --- Commands ---

void CTransResultDlg::OnCommand(int id)
{
    // Commands that PageCommand handles never reach the single-error button check.
    if (PageCommand(id))
        return;
    if (id == kSingleErrorId)
        OnSingleError();
    // The elapsed-time display and the title frame have no command.
}

void CTransResultDlg::OnSettings()
{
    // The list edits the engine's settings through this adapter, under the converter's test type
    // 12. It runs modally and is gone when the call returns.
    ConverterViewSettings settings(*engine_);
    CViewSetDlg list(&settings, kConverterTestType, this);
    list.DoModal();
}

void CTransResultDlg::OnSingleError()
{
    // A single error is inserted at once, live; nothing on the pages changes until the next
    // refresh.
    engine_->InsertSingleError();
}

// --- The run control's window ---

void CTransResultDlg::RefreshPages(bool live)
{
    // Every page with figures, shown or hidden, in the window's order.
    for (int n : pages_.FillOrder())
        if (n >= 1 && n <= static_cast<int>(built_.size()) && built_[static_cast<std::size_t>(n - 1)].fill)
            built_[static_cast<std::size_t>(n - 1)].fill(live);
}

// --- Registration ---

void RegisterTransResultPages(ModuleRegistry& modules)
{
    // {engine, {live flag}} for data and G.703, {engine, {frame structure,
    // live flag}} for E1; another engine opens nothing.
    const auto converter = [](const PageArgs& args, std::size_t values) -> CDataConverterFunction* {
        // Any engine that is not the converter casts to null, so no window is built.
        auto* engine = dynamic_cast<CDataConverterFunction*>(args.engine);
        // values is checked for length before the lambdas read values[0] and values[1].
        return engine && args.values.size() >= values ? engine : nullptr;
    };
    modules.RegisterPage(PageKind::CTransResultToDataDlg, [converter](const PageArgs& args) -> HhDialog* {
        CDataConverterFunction* engine = converter(args, 1);
        // For data and G.703, values[0] is the live flag.
        return engine ? new CTransResultToDataDlg(engine, args.values[0]) : nullptr;
    });
    modules.RegisterPage(PageKind::CTransResultToE1Dlg, [converter](const PageArgs& args) -> HhDialog* {
        CDataConverterFunction* engine = converter(args, 2);
        // For E1, values[0] is the frame structure and values[1] is the live flag.
        return engine ? new CTransResultToE1Dlg(engine, args.values[0], args.values[1]) : nullptr;
    });
    modules.RegisterPage(PageKind::CTransResultToG703Dlg, [converter](const PageArgs& args) -> HhDialog* {
        CDataConverterFunction* engine = converter(args, 1);
        return engine ? new CTransResultToG703Dlg(engine, args.values[0]) : nullptr;
    });
}
