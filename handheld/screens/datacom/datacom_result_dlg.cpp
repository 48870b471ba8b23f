/*
 * Drives the datacom result window. It builds five result pages over the engine's analyses and
 * shows one at a time, using the page number that DatacomResultPages maps to a page and a title.
 * It hands the live or stored run to a TestRunControl, which calls back RefreshPages. OnInitDialog
 * fixes the order: the pages are built and page 1 is shown before the bottom row is laid out and
 * the run objects are made, and the run opens only once the window is shown. A registered factory
 * builds the window from the launcher's engine and three values.
 */
#include "datacom_result_dlg.h"

#include "CColorLabel.h"
#include "CDatacomFunction.h"
#include "CEventLogAnalysis.h"
#include "CSkinButton.h"
#include "data_res_pages.h"
#include "datacom_view_settings.h"
#include "module_registry.h"
#include "view_set_dlg.h"

namespace {

// The settings list's test type of the datacom test.
constexpr int kDatacomTestType = 9;

} // namespace

CDataResultDlg::CDataResultDlg(CDatacomFunction* engine, int characterPattern, int transmission, int live,
                               QWidget* parent)
    : PagedResultDlg(kTemplateId, live, parent), engine_(engine), characterPattern_(characterPattern),
      transmission_(transmission), pages_(characterPattern, transmission)
{
    // The single-error template's label becomes title_, which ShowPage rewrites with each page's
    // title and counter.
    title_ = AddSingleErrorTemplate(kSingleErrorId);
}

CDataResultDlg::~CDataResultDlg()
{
    // The run's timers go before the pages they refresh.
    control_.reset();
}

bool CDataResultDlg::OnInitDialog()
{
    StyleControls({kTitleBarId, kStartStopId, kSettingsId, kSingleErrorId, kSaveId});
    // The pages must exist before ShowPage, which looks them up through GetPage; current_ is set
    // to 1 to match the page shown.
    BuildPages();
    current_ = 1;
    ShowPage(1);

    // The error mode chooses the bottom row; the window tests see the single-error button only in
    // single mode and three buttons otherwise.
    LayOutBottomRow(engine_->GetErrorMode(), kSingleErrorId);
    // run_ is made before control_, because control_ keeps a reference to *run_.
    run_ = std::make_unique<TestFunctionRun>(*engine_);
    // The engine pointer is copied so that the elapsed-seconds callback captures the engine by
    // value rather than this.
    CDatacomFunction* engine = engine_;
    TestRunWindow& window = *this;
    control_ = std::make_unique<TestRunControl>(
        window, *run_, DatacomRunParams([engine] { return engine->GetElapsedSeconds(); }));
    // The start does not happen here: the tests see the run only after posted events are handled.
    OpenRunWhenShown();
    return true;
}

void CDataResultDlg::BuildPages()
{
    CDatacomFunction& e = *engine_;
    // Live() tells the base and event pages whether they show a running test or a stored record.
    base_ = new CDataResBaseDlg(&e.GetBaseAnalysis(), characterPattern_, Live(), this);
    g821_ = new CDataResG821Dlg(&e.GetG821Analysis(), this);
    // The alarm page gets the transmission and a 0/1 flag. For example, synchronous with pattern
    // code 7 gives 1, and the window tests then see no clock-slip row.
    alarms_ = new CDataResWarnSecDlg(&e.GetAlarmStat(), static_cast<std::uint8_t>(transmission_),
                                     DatacomNoClockSlip(transmission_, e.GetPattern()) ? 1 : 0, this);
    signal_ = new CDataResSignalDlg(&e.GetSignalAnalysis(), this);
    events_ = new CDataResEventDlg(&e.GetEventLog().GetLog(), Live(), this);
    // Every role up to Count is placed, whether the layout reaches it or not, so GetPage returns
    // non-null for each one here.
    for (int i = 0; i < static_cast<int>(DatacomPage::Count); ++i)
        PlacePage(*static_cast<HhDialog*>(GetPage(static_cast<DatacomPage>(i))));
}

QWidget* CDataResultDlg::GetPage(DatacomPage page) const
{
    // Count and any other value give null, which the loop in ShowPage skips.
    switch (page) {
    case DatacomPage::Base:
        return base_;
    case DatacomPage::G821:
        return g821_;
    case DatacomPage::AlarmSeconds:
        return alarms_;
    case DatacomPage::Signal:
        return signal_;
    case DatacomPage::Events:
        return events_;
    default:
        return nullptr;
    }
}

void CDataResultDlg::ShowPage(int n)
{
    const DatacomPage shown = pages_.PageAt(n);
    // A number outside the layout leaves the shown page and the title as they were.
    if (shown == DatacomPage::Count)
        return;
    // Every other page is hidden, so a page the layout does not reach, such as Signal in the
    // four-page layout, stays hidden.
    for (int i = 0; i < static_cast<int>(DatacomPage::Count); ++i)
        if (QWidget* page = GetPage(static_cast<DatacomPage>(i)))
            page->setVisible(static_cast<DatacomPage>(i) == shown);
    title_->setText(pages_.Title(n));
}

void CDataResultDlg::OnPrevPage()
{
    // Wraps around: with four pages, Previous from 1 gives 4, and Next from 4 gives 1.
    current_ = pages_.Previous(current_);
    ShowPage(current_);
}

void CDataResultDlg::OnNextPage()
{
    current_ = pages_.Next(current_);
    ShowPage(current_);
}

// --- Commands ---

void CDataResultDlg::OnCommand(int id)
{
    // Commands the base class takes return first; of the rest, only the single-error button acts.
    if (PageCommand(id))
        return;
    if (id == kSingleErrorId)
        OnSingleError();
    // The elapsed-time display and the title frame have no command.
}

void CDataResultDlg::OnSettings()
{
    // The adapter lives on the stack only for the modal list and reads the engine at each call.
    DatacomViewSettings settings(*engine_);
    CViewSetDlg list(&settings, kDatacomTestType, this);
    list.DoModal();
}

void CDataResultDlg::OnSingleError()
{
    engine_->InsertSingleError();
}

// --- The run control's window ---

void CDataResultDlg::RefreshPages(bool live)
{
    // Every page with figures, shown or hidden; the event page has none.
    if (live) {
        // Live and stored results use separate display calls on the base and G.821 pages, while
        // the alarm and signal pages refresh the same way in both cases.
        base_->ShowLiveResult();
        g821_->ShowLiveResult();
    } else {
        base_->ShowStoredResult();
        g821_->ShowStoredResult();
    }
    alarms_->Refresh();
    signal_->Refresh();
}

// --- Registration ---

void RegisterDatacomResultPage(ModuleRegistry& modules)
{
    // {engine, {character-pattern flag, transmission, live flag}}; another
    // engine opens nothing.
    modules.RegisterPage(PageKind::CDataResultDlg, [](const PageArgs& args) -> HhDialog* {
        auto* engine = dynamic_cast<CDatacomFunction*>(args.engine);
        // The size check guards the three reads below; values past the third are ignored, and a
        // list of only two values opens nothing.
        if (!engine || args.values.size() < 3)
            return nullptr;
        return new CDataResultDlg(engine, args.values[0], args.values[1], args.values[2]);
    });
}
