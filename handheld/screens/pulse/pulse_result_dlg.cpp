/*
 * Builds the pulse result window from its template: the title row with arrows, a hidden page area
 * and the bottom row of buttons. At init it creates the graph and table pages over that area and
 * gives the measurement sequence to a PulseMeasureFlow, which calls back through the
 * PulseResultWindow methods. A live window starts its first measurement from a one-shot timer. A
 * review window relabels the bottom row and fills the pages once. Commands and Left/Right keys go
 * to the page toggle, the flow, or modal information and settings dialogs.
 */
#include "pulse_result_dlg.h"

#include "CColorLabel.h"
#include "CPulseFunction.h"
#include "CSkinButton.h"
#include "dialog_timers.h"
#include "key_driver.h"
#include "module_registry.h"
#include "paged_result_dlg.h"
#include "pulse_engine_port.h"
#include "pulse_result_pages.h"
#include "pulse_set_dlg.h"
#include "shell_messages.h"
#include "string_table.h"
#include "sys_colors.h"
#include "terminal_result_model.h"
#include "time_info_dlg.h"
#include "view_set_dlg.h"

#include <QApplication>

namespace {

constexpr int kStrGraphs = 566;         // "Графики"
constexpr int kStrTables = 567;         // "Таблицы"
constexpr int kStrReviewTime = 568;     // "информация \nо времени"
constexpr int kStrReviewSettings = 569; // "информация \nо настройках"

QString pageTitle(int page)
{
    // Page 1 gets the graph title with "(1/2)"; any other number gets the table title with
    // "(2/2)".
    return LoadStringById(page == 1 ? kStrGraphs : kStrTables) +
           (page == 1 ? QStringLiteral("(1/2)") : QStringLiteral("(2/2)"));
}

} // namespace

CPulseResultDlg::CPulseResultDlg(CPulseFunction* engine, int live, QWidget* parent)
    : HhDialog(kTemplate, parent), engine_(engine), live_(live)
{
    // A page of the main dialog's page area.
    setWindowFlags(Qt::Widget);
    SetTemplateSize(137, 157);
    AddButton(kPrevId, QString(), 2, 2, 23, 17);
    title_ = AddControl(kTitleId, new CColorLabel, 26, 2, 84, 17);
    title_->setAlignment(Qt::AlignCenter);
    AddButton(kNextId, QString(), 110, 2, 25, 17);
    // Behind the title row, made last: lowered under the arrows and the title.
    AddButton(kTitleBarId, QString(), 1, 1, 135, 19)->lower();
    // Only a placeholder whose geometry the pages copy in OnInitDialog. It is hidden so it never
    // covers them.
    AddControl(kPageAreaId, new QWidget, 0, 20, 136, 111)->hide();
    AddButton(kSettingsId, QStringLiteral("Настройки"), 1, 132, 44, 22);
    AddButton(kSaveId, QStringLiteral("Сохранить"), 46, 132, 44, 22);
    AddButton(kRestartId, QStringLiteral("Начать заново"), 91, 132, 44, 22);
}

CPulseResultDlg::~CPulseResultDlg() = default;

bool CPulseResultDlg::OnInitDialog()
{
    // Gives the bottom-row buttons and the title bar a raised, bordered look. The arrows get their
    // icons separately below.
    for (int id : {kRestartId, kSaveId, kSettingsId, kTitleBarId}) {
        auto* button = Item<CSkinButton>(id);
        button->SetFlat(false);
        button->SetDrawBorder(true);
    }
    title_->SetTextColor(GetSysColor(COLOR_BTNTEXT), true);
    title_->SetBkColor(GetSysColor(COLOR_BTNFACE), true);
    StyleArrowButton(*Item<CSkinButton>(kPrevId), PagedResultDlg::kPrevIcon);
    StyleArrowButton(*Item<CSkinButton>(kNextId), PagedResultDlg::kNextIcon);

    // Parented to this window, so they are destroyed with it. Their size limits are lifted so
    // setGeometry can fit them exactly to the page area.
    graph_ = new CPulseResSubDlg(engine_, this);
    table_ = new CPulseResSubExDlg(engine_, this);
    for (HhDialog* page : {static_cast<HhDialog*>(graph_), static_cast<HhDialog*>(table_)}) {
        page->Create();
        page->setMinimumSize(0, 0);
        page->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        page->setGeometry(GetDlgItem(kPageAreaId)->geometry());
    }
    ShowPage(1);

    settings_ = std::make_unique<PulseEnginePort>(*engine_);
    // Captures a copy of the engine pointer, not this, so the measure callback calls the engine's
    // Start directly.
    CPulseFunction* engine = engine_;
    // The static_cast picks the private PulseResultWindow base, which is reachable only inside the
    // class.
    flow_ = std::make_unique<PulseMeasureFlow>(static_cast<PulseResultWindow&>(*this), *engine_,
                                               [engine] { engine->Start(); });
    const bool live = live_ != 0;
    // The review layout is set before Open, which for a record refreshes the pages; for a live
    // window, Open disables Restart and Save until the first measurement ends.
    if (!live)
        ApplyReviewLayout();
    flow_->Open(live);
    if (live) {
        // The handler kills its timer before measuring, so the first measurement runs once and
        // does not repeat.
        timers_ = new DialogTimers(this, [this](int id) {
            if (id != kFirstMeasurementTimer)
                return;
            timers_->KillTimer(id);
            flow_->OnFirstMeasurement();
        });
        timers_->SetTimer(kFirstMeasurementTimer, PulseMeasureFlow::kFirstMeasurementMs);
    }
    return true;
}

namespace {
// Converts edges to a QRect; for example (2, 297, 134, 346) becomes a rect at (2, 297) that is 132
// wide and 49 high.
QRect FromEdges(int left, int top, int right, int bottom) { return {left, top, right - left, bottom - top}; }
} // namespace

void CPulseResultDlg::ApplyReviewLayout()
{
    // A record cannot be saved again. Settings and Restart are moved, enabled and relabelled to
    // open the record's settings and its time information.
    GetDlgItem(kSaveId)->hide();
    auto* settings = Item<CSkinButton>(kSettingsId);
    settings->setGeometry(FromEdges(2, 297, 134, 346));
    settings->show();
    settings->setEnabled(true);
    settings->setText(LoadStringById(kStrReviewSettings));
    auto* time = Item<CSkinButton>(kRestartId);
    time->setGeometry(FromEdges(136, 297, 268, 346));
    time->show();
    time->setEnabled(true);
    time->setText(LoadStringById(kStrReviewTime));
}

void CPulseResultDlg::ShowPage(int page)
{
    // Exactly one page is visible; page_ records which one for TogglePage and GetCurrentPage.
    page_ = page;
    graph_->setVisible(page == 1);
    table_->setVisible(page == 2);
    title_->setText(pageTitle(page));
}

void CPulseResultDlg::TogglePage()
{
    // With only two pages, previous and next both flip between them.
    ShowPage(page_ == 1 ? 2 : 1);
}

// --- Commands ---

void CPulseResultDlg::OnCommand(int id)
{
    switch (id) {
    case kPrevId:
        OnPrevPage();
        return;
    case kNextId:
        OnNextPage();
        return;
    case kRestartId:
        OnRestart();
        return;
    case kSaveId:
        OnSave();
        return;
    case kSettingsId:
        OnSettings();
        return;
    default:
        // The title bar has no command.
        HhDialog::OnCommand(id);
    }
}

void CPulseResultDlg::OnRestart()
{
    // For a stored record the restart button opens the modal time information dialog instead.
    if (!live_) {
        CViewTimeInfoDlg info(this);
        info.DoModal();
        return;
    }
    // flow_ exists only after OnInitDialog, so an earlier command does nothing.
    if (flow_)
        flow_->OnRestart();
}

void CPulseResultDlg::OnSave()
{
    // Only a live window saves; in review the Save button is hidden.
    if (live_ && flow_)
        flow_->OnSave();
}

void CPulseResultDlg::OnSettings()
{
    // settings_ is created in OnInitDialog; before that, the list is given null.
    CViewSetDlg list(settings_.get(), CPulseFunction::kFunctionType, this);
    list.DoModal();
}

int CPulseResultDlg::OnPanelKey(int key)
{
    if (key == qv::KeyLeft)
        OnPrevPage();
    else if (key == qv::KeyRight)
        OnNextPage();
    // Returning -1 for every key means the window takes all panel keys, not just Left and Right.
    return -1;
}

bool CPulseResultDlg::OnWindowMessage(qv::MessageEvent& m)
{
    if (m.message != WM_PAGE_KEY)
        return HhDialog::OnWindowMessage(m);
    // The key code comes in wParam and the answer goes back through m.result.
    m.result = OnPanelKey(static_cast<int>(m.wParam));
    return true;
}

// --- The flow's window ---

void CPulseResultDlg::EnableRestart(bool enabled)
{
    GetDlgItem(kRestartId)->setEnabled(enabled);
}

void CPulseResultDlg::EnableSave(bool enabled)
{
    GetDlgItem(kSaveId)->setEnabled(enabled);
}

void CPulseResultDlg::RefreshPages()
{
    graph_->Refresh();
    table_->Refresh();
}

void CPulseResultDlg::SetBusy(bool busy)
{
    // Calls must pair: each true pushes one override cursor and each false pops one.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// --- Registration ---

void RegisterPulsePages(ModuleRegistry& modules)
{
    modules.RegisterPage(PageKind::CPulseSetDlg,
                         [](const PageArgs& args) { return MakePulseSetPage(args.engine); });
    // {engine, {live flag}}; another engine opens nothing.
    modules.RegisterPage(PageKind::CPulseResultDlg, [](const PageArgs& args) -> HhDialog* {
        auto* engine = dynamic_cast<CPulseFunction*>(args.engine);
        // Non-pulse engines fail the dynamic_cast; an empty value list opens nothing rather than
        // indexing past the end.
        if (!engine || args.values.empty())
            return nullptr;
        // values[0] is the live flag: nonzero for a test, 0 for a stored record.
        return new CPulseResultDlg(engine, args.values[0]);
    });
}
