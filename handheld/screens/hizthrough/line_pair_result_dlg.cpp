/*
 * Builds and drives the result window of the two-line E1 tests. engineSetup turns an engine into a
 * Setup holding the lines, source, run engine, settings and run parameters. The constructor lays
 * out the fixed controls, and OnInitDialog creates the six pages through the subclass's MakePages.
 * It then either opens the run control or fills a stored record once. Paging goes through a
 * LinePairPageSet, which picks the page kind that ShowPage makes visible, and RefreshPages is the
 * run control's hook for rereading every list.
 */
#include "line_pair_result_dlg.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "string_table.h"
#include "view_set_dlg.h"
#include "view_set_engines.h"

#include <QTimer>

namespace {

constexpr int kStrTimeInfo = 568;
constexpr int kStrSettingsInfo = 569;

// A non-zero monitoring value picks the monitoring engine and settings list 1; zero picks the
// through engine and list 2. When the active engine is not of that kind, pair is null and the
// setup gets no run engine. The params builder receives a reader of the source's elapsed seconds.
LinePairResultDlg::Setup engineSetup(ActiveEngine* engine, int monitoring, LineSet lines, int frameType,
                                     int live, TestRunParams (*params)(std::function<std::uint32_t()>))
{
    CE1LinePairFunction* pair = LinePairEngine(engine, monitoring);
    LinePairResultDlg::Setup s;
    s.lines = lines;
    s.frameType = frameType;
    s.live = live;
    s.settingsType = monitoring ? 1 : 2;
    s.source = EngineLines(engine, monitoring);
    s.run = LinePairRun(pair);
    s.settings = LinePairSettings(pair);
    s.params = params([source = s.source] { return source->ElapsedSeconds(); });
    return s;
}

} // namespace

// The monitoring window always lists both lines of the monitoring engine.
LinePairResultDlg::Setup HizThroughWindowSetup(ActiveEngine* engine, int frameType, int live)
{
    return engineSetup(engine, 1, LineSet::Both(), frameType, live, &HizThroughRunParams);
}

// The through window lists channel 1 only; monitoring chooses which engine supplies it.
LinePairResultDlg::Setup ThroughWindowSetup(ActiveEngine* engine, int monitoring, int frameType, int live)
{
    return engineSetup(engine, monitoring, LineSet::ChannelOne(), frameType, live, &ThroughRunParams);
}

// --- LinePairResultDlg ---

LinePairResultDlg::LinePairResultDlg(Setup setup, QWidget* parent)
    : PagedResultDlg(kTemplate, setup.live, parent), lines_(setup.lines), frameType_(setup.frameType),
      settingsType_(setup.settingsType), source_(std::move(setup.source)), engine_(std::move(setup.run)),
      settings_(std::move(setup.settings)), pages_(setup.frameType, setup.live != 0)
{
    // A setup that brings no elapsed-time reader, such as one built by hand, gets one that reads
    // the source; without a source it stays empty.
    if (!setup.params.elapsedSeconds && source_)
        setup.params.elapsedSeconds = [source = source_] { return source->ElapsedSeconds(); };
    // With no run engine, run_ stays null and RunControl() returns null. The control holds
    // references to this window and to engine_, which is declared before run_ and so outlives it.
    if (engine_)
        run_ = std::make_unique<TestRunControl>(*this, *engine_, std::move(setup.params));

    SetTemplateSize(137, 157);
    // The bar first: it lies behind the arrows and the title.
    AddButton(kTitleBarId, QString(), 1, 1, 135, 19);
    AddButton(kPrevId, QString(), 2, 2, 23, 17);
    title_ = AddControl(kTitleId, new CColorLabel, 26, 2, 84, 17);
    title_->setAlignment(Qt::AlignCenter);
    AddButton(kNextId, QString(), 111, 2, 23, 17);
    AddControl(kPageAreaId, new QWidget, 1, 23, 134, 95)->hide();
    AddButton(kElapsedId, QStringLiteral("Время начала          00D00H00M00S"), 1, 120, 134, 13);
    AddButton(kSettingsId, QStringLiteral("Настройки"), 1, 134, 44, 21);
    AddButton(kSaveId, QStringLiteral("Сохранить"), 46, 134, 44, 21);
    AddButton(kStartStopId, QStringLiteral("Стоп"), 91, 134, 44, 21);
}

LinePairResultDlg::~LinePairResultDlg() = default;

bool LinePairResultDlg::OnInitDialog()
{
    StyleControls({kTitleBarId, kStartStopId, kSettingsId, kSaveId});
    // The pages must exist before the run opens or the record is filled, since RefreshPages
    // returns early while set_.error is null.
    CreatePages();
    // A stored record gets the review layout. A live window without a run engine takes neither
    // branch below, so its lists keep their zeros.
    if (!Live())
        LayOutReview();
    // Run (or fill) once the window stands on the page stack.
    if (run_)
        QTimer::singleShot(0, this, [this] { run_->Open(Live() != 0); });
    else if (!Live())
        QTimer::singleShot(0, this, [this] { RefreshPages(false); });
    return true;
}

void LinePairResultDlg::CreatePages()
{
    set_ = MakePages(source_);
    // page_ follows the LinePairPage enum order, so Page(kind) and ShowPage index it by the enum
    // value. All six pages are created even when the set pages through fewer; the extra ones never
    // match a page of the set and stay hidden.
    page_ = {set_.error, set_.m2100, set_.alarms, set_.signal, set_.slotMenu, set_.eventMenu};
    for (HhDialog* page : page_)
        PlacePage(*page);
    // Page 1 matches the set's initial current page.
    ShowPage(1);
}

void LinePairResultDlg::LayOutReview()
{
    // In review Save is hidden, while Settings and Start/Stop are moved, re-enabled and relabelled
    // from the string table.
    Item<CSkinButton>(kSaveId)->hide();
    const struct {
        int id;
        QRect rect;
        int textId;
    } moves[] = {{kSettingsId, QRect(QPoint(2, 301), QPoint(134, 348)), kStrSettingsInfo},
                 {kStartStopId, QRect(QPoint(136, 301), QPoint(268, 348)), kStrTimeInfo}};
    for (const auto& m : moves) {
        QWidget* button = GetDlgItem(m.id);
        button->setGeometry(m.rect);
        button->show();
        button->setEnabled(true);
        SetDlgItemText(m.id, LoadStringById(m.textId));
    }
}

void LinePairResultDlg::ShowPage(int n)
{
    // n is 1-based, and an out-of-range n falls back to the set's first page while the title still
    // prints n. Only the page whose enum index equals the shown kind becomes visible, and null
    // slots are skipped.
    const LinePairPage shown = pages_.PageAt(n);
    for (int i = 0; i < kLinePairPageCount; ++i)
        if (HhDialog* page = page_[static_cast<std::size_t>(i)])
            page->setVisible(static_cast<LinePairPage>(i) == shown);
    title_->setText(pages_.Title(n));
}

void LinePairResultDlg::OnPrevPage()
{
    // The set's current page moves first, wrapping at the ends, and is then shown; OnNextPage
    // works the same way forwards.
    pages_.PreviousPage();
    ShowPage(pages_.CurrentPage());
}

void LinePairResultDlg::OnNextPage()
{
    pages_.NextPage();
    ShowPage(pages_.CurrentPage());
}

void LinePairResultDlg::OnCommand(int id)
{
    // Page commands are tried first, and only ids they leave unhandled reach the base dialog.
    if (!PageCommand(id))
        HhDialog::OnCommand(id);
}

void LinePairResultDlg::OnSettings()
{
    // The settings view is modal and blocks until it closes; settingsType_ is 1 for monitoring and
    // 2 for through.
    CViewSetDlg view(settings_.get(), settingsType_, this);
    view.DoModal();
}

// --- TestRunWindow ---

void LinePairResultDlg::RefreshPages(bool live)
{
    // Every list, shown or not; the run control holds the read scope.
    if (!set_.error)
        return;
    // Only the error list is told whether the run is live; the two menus are not refreshed here.
    set_.error->Refresh(live ? 1 : 0);
    set_.m2100->Refresh();
    set_.alarms->Refresh();
    set_.signal->Refresh();
}

// --- The two windows ---

CHizThroughResultDlg::CHizThroughResultDlg(ActiveEngine* engine, int /*mode*/, int frameType, int live,
                                           QWidget* parent)
    : LinePairResultDlg(HizThroughWindowSetup(engine, frameType, live), parent)
{
}

CHizThroughResultDlg::CHizThroughResultDlg(Setup setup, QWidget* parent)
    : LinePairResultDlg(std::move(setup), parent)
{
}

// The braces must follow PageSet's field order. The alarm-seconds page gets the frame type and the
// slot menu gets the live flag.
LinePairResultDlg::PageSet CHizThroughResultDlg::MakePages(const LinePairSourcePtr& source)
{
    return {new CHizThroughResErrorDlg(source, this),
            new CHizThroughResM2100Dlg(source, this),
            new CHizThroughResWarnSecDlg(source, FrameType(), this),
            new CHizThroughResSignalDlg(source, this),
            new CHizThroughResSlotDlg(source, Live(), this),
            new CHizThroughResEventDlg(source, this)};
}

CThroughResultDlg::CThroughResultDlg(ActiveEngine* engine, int monitoring, int frameType, int live,
                                     QWidget* parent)
    : LinePairResultDlg(ThroughWindowSetup(engine, monitoring, frameType, live), parent)
{
}

CThroughResultDlg::CThroughResultDlg(Setup setup, QWidget* parent)
    : LinePairResultDlg(std::move(setup), parent)
{
}

// Same order and arguments as the monitoring window, with the through pages.
LinePairResultDlg::PageSet CThroughResultDlg::MakePages(const LinePairSourcePtr& source)
{
    return {new CThroughResErrorDlg(source, this),
            new CThroughResM2100Dlg(source, this),
            new CThroughResWarnSecDlg(source, FrameType(), this),
            new CThroughResSignalDlg(source, this),
            new CThroughResSlotDlg(source, Live(), this),
            new CThroughResEventDlg(source, this)};
}
