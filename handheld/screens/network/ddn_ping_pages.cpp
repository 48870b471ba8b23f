/*
 * Lays out the DDN ping set-up, option and result pages on fixed template coordinates and routes
 * each button to its model, then copies the model's control states back onto the widgets. The
 * set-up page picks an option page from the interface code and runs it as a one-page wizard, and
 * Start hands the engine to a result opener. The result page fills an eleven-row list and polls
 * its model once a second until the model says to stop. The launcher factories find the settings
 * port for the activated engine and give each page ownership of any port they had to create.
 */
#include "ddn_ping_pages.h"

#include "CDDNPingFunction.h"
#include "CFrameEdit.h"
#include "CMainDlg.h"
#include "CSkinButton.h"
#include "data_set_ex3_dlg.h"
#include "datacom_lines_port.h"
#include "dialog_timers.h"
#include "globals.h"
#include "list_ctrl_ex.h"
#include "module_registry.h"
#include "page_controls.h"
#include "string_table.h"

#include <QGroupBox>

namespace {

using B = DDNPingSetBaseModel;
using P = DDNPingPacketRows;

// Opens the result on the main dialog; when the main window is not a CMainDlg the call does
// nothing.
void openDDNPingResult(ActiveEngine* engine, int fast)
{
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->ShowDDNPingResult(engine, fast);
}

// Two rows 21 units apart starting at y, with the rate and length buttons at x 55. The length
// label gets the id P::kLengthLabel so it can be reached by id like the buttons; the rate label
// has id 0. Each option page passes the y just below its own rows: 66 on the datacom page, 108 on
// E1, 45 on G.703.
void addPacketRows(HhDialog& d, int y)
{
    AddPlainLabel(d, 0, QStringLiteral("Скорость пер-едачи пакетов"), 2, y, 50, 16);
    d.AddButton(P::kRate, QString(), 55, y, 78, 16);
    AddPlainLabel(d, P::kLengthLabel, QStringLiteral("длина пакета"), 2, y + 21, 50, 16);
    d.AddButton(P::kLength, QString(), 55, y + 21, 78, 16);
}

// The engine's own port, or a stand-in engine that offers the settings itself.
std::unique_ptr<DDNPingSettingsPort> portOf(ActiveEngine* engine, DDNPingSettingsPort*& port)
{
    // A CDDNPingFunction gets a new DDNPingEnginePort, so the caller must keep the returned
    // pointer alive for as long as port is used.
    if (auto* ddn = dynamic_cast<CDDNPingFunction*>(engine)) {
        auto own = std::make_unique<DDNPingEnginePort>(*ddn);
        port = own.get();
        return own;
    }
    // Otherwise the engine must implement the port itself; for any other engine, or a null one,
    // port ends as nullptr and nothing is returned.
    port = dynamic_cast<DDNPingSettingsPort*>(engine);
    return nullptr;
}

} // namespace

// --- CDDNPingSetBaseDlg ---

CDDNPingSetBaseDlg::CDDNPingSetBaseDlg(ActiveEngine* test, DDNPingSettingsPort* engine, QWidget* parent)
    : HhDialog(kTemplate, parent), model_(*engine, *test),
      dialogs_(std::make_unique<DialogSetupPopups>(this)), popups_(dialogs_.get()),
      openResult_(openDDNPingResult)
{
    // Sizes are in template units; every value button sits at x 51 and is 80 wide, with the group
    // box framing only the configuration row.
    SetTemplateSize(137, 156);
    AddControl(0, new QGroupBox, 2, 0, 133, 30);
    AddPlainLabel(*this, 0, QStringLiteral("Настройки"), 4, 12, 44, 10);
    AddButton(B::kConfig, QString(), 51, 9, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Интерфейс"), 3, 36, 46, 10);
    AddButton(B::kInterface, QString(), 51, 33, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Протокол"), 3, 54, 46, 10);
    AddButton(B::kProtocol, QString(), 51, 51, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("IP адрес"), 3, 72, 46, 10);
    AddButton(B::kLocalIp, QString(), 51, 69, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("IP получателя"), 3, 90, 46, 10);
    AddButton(B::kTargetIp, QString(), 51, 87, 80, 16);
    // Leads spans the full width; Settings and Start share the bottom 32-unit strip side by side.
    AddButton(B::kLeads, QStringLiteral("Сигнал установления соединения"), 2, 105, 133, 14);
    AddButton(B::kSettings, QStringLiteral("Настройки"), 2, 122, 65, 32);
    AddButton(B::kStart, QStringLiteral("Старт"), 69, 122, 65, 32);
}

CDDNPingSetBaseDlg::~CDDNPingSetBaseDlg() = default;

bool CDDNPingSetBaseDlg::OnInitDialog()
{
    HhDialog::OnInitDialog();
    // Only the three action buttons get raised, bordered faces; the five value buttons get the
    // value style instead.
    for (int id : {B::kLeads, B::kStart, B::kSettings}) {
        auto* b = Item<CSkinButton>(id);
        b->SetFlat(false);
        b->SetDrawBorder(true);
    }
    StyleValueButtons(*this, {B::kConfig, B::kInterface, B::kProtocol, B::kLocalIp, B::kTargetIp});
    // The model must fill its controls before ShowCaptions copies them to the widgets, or the
    // buttons would start blank.
    model_.ShowSettings();
    ShowCaptions();
    return true;
}

void CDDNPingSetBaseDlg::ShowCaptions()
{
    ShowEditorControls(*this, model_.Controls());
}

void CDDNPingSetBaseDlg::OnBtnLeads()
{
    // Without control lines the button does nothing.
    CDatacomLines* lines = model_.Engine().GetControlLines();
    if (!lines)
        return;
    // The adapter lives on the stack; the leads dialog runs modally, so it is finished with port
    // before port goes out of scope.
    DatacomLinesAdapter port(*lines);
    CDataSetEx3Dlg leads(&port, 1, this);
    // The leads dialog is given popups only when the page was handed an outside set.
    if (SetupPopups* popups = PopupsOrNull())
        leads.SetPopups(popups);
    leads.DoModal();
}

void CDDNPingSetBaseDlg::OnBtnSettings()
{
    DDNPingSettingsPort& engine = model_.Engine();
    std::unique_ptr<EditorModelPage> page;
    // Interface code kE1 (8) opens the E1 page and kG703 (9) the G.703 page; any other code opens
    // the datacom page, which also takes the interface and protocol codes.
    switch (model_.InterfaceType()) {
    case B::kE1:
        page = std::make_unique<CDDNPingSetEx2Dlg>(&engine);
        break;
    case B::kG703:
        page = std::make_unique<CDDNPingSetEx3Dlg>(&engine);
        break;
    default:
        page = std::make_unique<CDDNPingSetEx1Dlg>(&engine, model_.InterfaceType(), model_.ProtocolType());
        break;
    }
    if (SetupPopups* popups = PopupsOrNull())
        page->SetPopups(popups);
    // The wizard title is string 290 when g_deviceVariant is 1, string 594 otherwise.
    const int title = g_deviceVariant == 1 ? 290 : 594;
    // Every confirmed value is already in the engine, however the wizard ends.
    popups_->RunWizard(LoadStringById(title), {page.get()});
}

void CDDNPingSetBaseDlg::OnCommand(int id)
{
    // Each value button reports whether it changed anything; only then are captions recopied and
    // the page repainted.
    bool shown = false;
    switch (id) {
    case B::kConfig:
        shown = model_.OnBtnConfig(*popups_);
        break;
    case B::kInterface:
        shown = model_.OnBtnInterface(*popups_);
        break;
    case B::kProtocol:
        shown = model_.OnBtnProtocol(*popups_);
        break;
    case B::kLocalIp:
        shown = model_.OnBtnLocalIp(*popups_);
        break;
    case B::kTargetIp:
        shown = model_.OnBtnTargetIp(*popups_);
        break;
    case B::kLeads:
        OnBtnLeads();
        return;
    case B::kSettings:
        OnBtnSettings();
        return;
    case B::kStart:
        // Start goes through openResult_, so a page given another opener by SetResultOpener never
        // reaches the main dialog; captions are recopied afterwards without a repaint.
        model_.OnBtnStart(openResult_);
        ShowCaptions();
        return;
    default:
        // Ids this page does not own go to the base dialog.
        HhDialog::OnCommand(id);
        return;
    }
    if (shown) {
        ShowCaptions();
        repaint();
    }
}

// --- Option pages ---

CDDNPingSetEx1Dlg::CDDNPingSetEx1Dlg(DDNPingSettingsPort* engine, std::uint8_t interfaceCode,
                                     std::uint8_t protocol, QWidget* parent)
    : EditorModelPage(kTemplate,
                      {DDNPingSetEx1Model::kSide, DDNPingSetEx1Model::kTransmission, DDNPingSetEx1Model::kRate,
                       P::kRate, P::kLength, DDNPingSetEx1Model::kTxClock, DDNPingSetEx1Model::kRxClock,
                       DDNPingSetEx1Model::kOutEdge},
                      parent),
      model_(*engine, interfaceCode, protocol)
{
    using M = DDNPingSetEx1Model;
    // Eight rows 21 units apart from y 3. The rate, transmitter clock, receive clock and out-edge
    // labels carry ids matching the model's label constants, while the id list given to
    // EditorModelPage holds the value buttons only.
    SetTemplateSize(140, 173);
    AddPlainLabel(*this, 0, QStringLiteral("Режим работы\nинтерфейса"), 2, 3, 50, 16);
    AddButton(M::kSide, QString(), 55, 3, 78, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Режим \nпередачи"), 2, 24, 50, 16);
    AddButton(M::kTransmission, QString(), 55, 24, 78, 16);
    AddPlainLabel(*this, M::kRateLabel, QStringLiteral("Скорость"), 2, 45, 50, 16);
    AddButton(M::kRate, QString(), 55, 45, 78, 16);
    addPacketRows(*this, 66);
    AddPlainLabel(*this, M::kTxClockLabel, QStringLiteral("Синхронизация\nпередатчика"), 2, 108, 52, 16);
    AddButton(M::kTxClock, QString(), 55, 108, 78, 16);
    AddPlainLabel(*this, M::kRxClockLabel, QStringLiteral("От приема"), 2, 129, 50, 16);
    AddButton(M::kRxClock, QString(), 55, 129, 78, 16);
    AddPlainLabel(*this, M::kOutEdgeLabel, QStringLiteral("Фронт синхро-импульса"), 2, 150, 50, 16);
    AddButton(M::kOutEdge, QString(), 55, 150, 78, 16);
}

CDDNPingSetEx2Dlg::CDDNPingSetEx2Dlg(DDNPingSettingsPort* engine, QWidget* parent)
    : EditorModelPage(kTemplate,
                      {DDNPingSetEx2Model::kFrame, DDNPingSetEx2Model::kTxSlots, DDNPingSetEx2Model::kRxSlots,
                       DDNPingSetEx2Model::kTxClock, P::kRate, P::kLength},
                      parent),
      model_(*engine)
{
    using M = DDNPingSetEx2Model;
    SetTemplateSize(140, 173);
    AddPlainLabel(*this, 0, QStringLiteral("Режим \nтестирования"), 2, 3, 50, 16);
    // The mode field is a read-only edit, not a button, and is left out of the page's id list.
    auto* mode = AddControl(M::kMode, new CFrameEdit, 55, 3, 78, 16);
    mode->setReadOnly(true);
    AddPlainLabel(*this, 0, QStringLiteral("Структура \nцикла"), 2, 24, 50, 16);
    AddButton(M::kFrame, QString(), 55, 24, 78, 16);
    AddPlainLabel(*this, 0, QStringLiteral("ТС на \nпередатчике"), 2, 45, 50, 16);
    AddButton(M::kTxSlots, QString(), 55, 45, 78, 16);
    AddPlainLabel(*this, 0, QStringLiteral("ТС на \nприемнике"), 2, 66, 50, 16);
    AddButton(M::kRxSlots, QString(), 55, 66, 78, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Передаваемые\nчасы"), 2, 87, 52, 16);
    AddButton(M::kTxClock, QString(), 55, 87, 78, 16);
    addPacketRows(*this, 108);
}

CDDNPingSetEx3Dlg::CDDNPingSetEx3Dlg(DDNPingSettingsPort* engine, QWidget* parent)
    : EditorModelPage(kTemplate, {DDNPingSetEx3Model::kTxClock, DDNPingSetEx3Model::kOctet, P::kRate, P::kLength},
                      parent),
      model_(*engine)
{
    using M = DDNPingSetEx3Model;
    SetTemplateSize(140, 173);
    AddPlainLabel(*this, 0, QStringLiteral("Синхронизация\nпередатчика"), 2, 3, 52, 16);
    AddButton(M::kTxClock, QString(), 55, 3, 78, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Октет времени"), 2, 24, 50, 16);
    AddButton(M::kOctet, QString(), 55, 24, 78, 16);
    // The G.703 page has only two rows of its own, so the packet rows start at 45.
    addPacketRows(*this, 45);
}

// --- CDDNPingResultDlg ---

CDDNPingResultDlg::CDDNPingResultDlg(DDNPingSettingsPort* engine, int fast, QWidget* parent)
    : HhDialog(kTemplate, parent), model_(*engine, fast)
{
    SetTemplateFont(10);
    SetTemplateSize(156, 176);
    // The list takes the top 130 units; the button below starts with string 258 until ShowRows
    // puts the model's text on it.
    list_ = AddControl(kList, new CListCtrlEx, 4, 4, 148, 130);
    AddButton(kButton, LoadStringById(258), 40, 140, 76, 30);
}

CDDNPingResultDlg::~CDDNPingResultDlg() = default;

bool CDDNPingResultDlg::OnInitDialog()
{
    HhDialog::OnInitDialog();
    auto* b = Item<CSkinButton>(kButton);
    b->SetFlat(false);
    b->SetDrawBorder(true);
    list_->SetColumnHeaderVisible(false);
    list_->SetDisplayOnly();
    list_->SetRowHeight(kRowHeight);
    list_->InsertColumn(0, QString(), LVCFMT_LEFT, 120);
    list_->InsertColumn(1, QString(), LVCFMT_LEFT, 160);
    model_.FillList();
    // Rows are inserted with their first cell only; ShowRows fills the second cells and keeps both
    // up to date.
    for (int row = 0; row < DDNPingResultModel::kRows; ++row)
        list_->InsertItem(row, model_.Rows()[row][0]);
    // The status has no second cell: it reads across the row.
    list_->SetRowSpansColumns(DDNPingResultModel::kStatusRow, true);
    ShowRows();
    // The timer starts with the page, so results refresh every kRefreshMs (1000 ms) from the first
    // second, matching the model's timer_ starting true.
    timers_ = new DialogTimers(this, [this](int id) { OnTimer(id); });
    timers_->SetTimer(kRefreshTimer, kRefreshMs);
    return true;
}

void CDDNPingResultDlg::ShowRows()
{
    // Only cells whose text differs are rewritten, so unchanged rows are left alone on each tick.
    for (int row = 0; row < DDNPingResultModel::kRows; ++row)
        for (int col = 0; col < 2; ++col)
            if (list_->GetItemText(row, col) != model_.Rows()[row][col])
                list_->SetItemText(row, col, model_.Rows()[row][col]);
    SetDlgItemText(kButton, model_.ButtonText());
}

bool CDDNPingResultDlg::TimerRunning() const
{
    // False before OnInitDialog has created the timers.
    return timers_ && timers_->IsRunning(kRefreshTimer);
}

void CDDNPingResultDlg::OnTimer(int id)
{
    if (id != kRefreshTimer)
        return;
    // When the model says stop, the timer is killed but the rows are still shown once more, so the
    // last values appear.
    if (!model_.RefreshResults())
        timers_->KillTimer(kRefreshTimer);
    ShowRows();
}

void CDDNPingResultDlg::OnBtnStartStop()
{
    // The model decides whether the run is on; the timer follows it, and rows and button text are
    // redrawn either way.
    if (model_.OnBtnStartStop())
        timers_->SetTimer(kRefreshTimer, kRefreshMs);
    else
        timers_->KillTimer(kRefreshTimer);
    ShowRows();
}

void CDDNPingResultDlg::OnCommand(int id)
{
    if (id == kButton)
        OnBtnStartStop();
    else
        HhDialog::OnCommand(id);
}

// --- Pages for the launcher ---

HhDialog* MakeDDNPingSetupPage(ActiveEngine* engine)
{
    // Both factories return nullptr when no port is found. The page takes own, which may be empty,
    // and so keeps a created port alive as long as itself; moving own does not change the address
    // already given to the page.
    DDNPingSettingsPort* port = nullptr;
    auto own = portOf(engine, port);
    if (!port)
        return nullptr;
    auto* page = new CDDNPingSetBaseDlg(engine, port);
    page->KeepPort(std::move(own));
    return page;
}

HhDialog* MakeDDNPingResultPage(ActiveEngine* engine, int fast)
{
    DDNPingSettingsPort* port = nullptr;
    auto own = portOf(engine, port);
    if (!port)
        return nullptr;
    auto* page = new CDDNPingResultDlg(port, fast);
    page->KeepPort(std::move(own));
    return page;
}

void RegisterDDNPingPages(ModuleRegistry& modules)
{
    modules.RegisterPage(PageKind::CDDNPingSetBaseDlg,
                         [](const PageArgs& a) { return MakeDDNPingSetupPage(a.engine); });
    modules.RegisterPage(PageKind::CDDNPingResultDlg, [](const PageArgs& a) {
        // The result page's fast flag is the launcher's first value, or 0 when none is given.
        return MakeDDNPingResultPage(a.engine, a.values.empty() ? 0 : a.values[0]);
    });
}
