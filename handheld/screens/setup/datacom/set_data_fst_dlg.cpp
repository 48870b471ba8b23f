/*
 * Builds the datacom test's first page and routes its button commands. Each value button asks
 * SetDataFstModel to run a pop-up; only when the model reports OK does the page copy the new
 * captions and repaint at once. The lead and Settings buttons open further dialogs over the same
 * engine. Start gives the model a callback that opens the result frame through the main dialog.
 * MakeDatacomSetupPage picks the page's ports from the engine the launcher activated, and
 * RegisterDatacomSetupPage hands that factory to the module registry.
 */
#include "set_data_fst_dlg.h"

#include "CDatacomFunction.h"
#include "CMainDlg.h"
#include "CSkinButton.h"
#include "data_set_ex3_dlg.h"
#include "datacom_engine_port.h"
#include "datacom_set_pages.h"
#include "globals.h"
#include "module_registry.h"
#include "page_controls.h"
#include "string_table.h"

#include <QGroupBox>

namespace {

using M = SetDataFstModel;

void openDatacomResult(ActiveEngine* engine, int characterPattern, int transmission, int live)
{
    // The cast yields null when the main window is not a CMainDlg; Start then opens nothing.
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->ShowDatacomResult(engine, characterPattern, transmission, live);
}

} // namespace

// The members are initialised in declaration order, so dialogs_ exists before popups_ points at
// it. popups_ starts at these dialogs until SetPopups replaces it.
CSetDataFstDlg::CSetDataFstDlg(ActiveEngine* test, DatacomSettingsPort* engine, DatacomLinesPort* lines,
                               QWidget* parent)
    : HhDialog(kTemplate, parent), model_(*engine, *test), lines_(lines),
      dialogs_(std::make_unique<DialogSetupPopups>(this)), popups_(dialogs_.get()),
      openResult_(openDatacomResult)
{
    SetTemplateSize(137, 156);
    // The group box frames the configuration row, from y 0 to 30.
    AddControl(0, new QGroupBox, 2, 0, 133, 30);
    AddPlainLabel(*this, 0, QStringLiteral("Настройки"), 4, 12, 44, 10);
    AddButton(M::kConfig, QString(), 51, 9, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Интерфейс"), 3, 38, 46, 10);
    AddButton(M::kInterface, QString(), 51, 35, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Режим работы интерфейса"), 3, 55, 46, 20);
    AddButton(M::kMode, QString(), 51, 57, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Режим\nпередачи"), 3, 77, 46, 20);
    AddButton(M::kTransmission, QString(), 51, 79, 80, 16);
    AddButton(M::kLeads, QStringLiteral("Сигнал установления соединения"), 2, 100, 133, 16);
    AddButton(M::kSettings, QStringLiteral("Настройки"), 2, 119, 65, 34);
    AddButton(M::kStart, QStringLiteral("Старт"), 69, 119, 65, 34);
}

CSetDataFstDlg::~CSetDataFstDlg() = default;

void CSetDataFstDlg::KeepPorts(std::unique_ptr<DatacomSettingsPort> engine,
                               std::unique_ptr<DatacomLinesPort> lines)
{
    ownedEngine_ = std::move(engine);
    ownedLines_ = std::move(lines);
}

bool CSetDataFstDlg::OnInitDialog()
{
    // The base call runs first, so the buttons added in the constructor are ready before they are
    // styled and captioned.
    HhDialog::OnInitDialog();
    StyleValueButtons(*this, {M::kInterface, M::kMode, M::kTransmission, M::kConfig});
    for (int id : {M::kStart, M::kSettings, M::kLeads}) {
        // These three buttons get a raised, bordered look, unlike the flat value buttons styled
        // above.
        auto* b = Item<CSkinButton>(id);
        b->SetFlat(false);
        b->SetDrawBorder(true);
    }
    // Captions are loaded from the engine here, not in the constructor.
    RefreshFromEngine();
    return true;
}

void CSetDataFstDlg::ShowCaptions()
{
    ShowEditorControls(*this, model_.Controls());
}

// The pop-up's area is drawn again at once, with the new captions.
void CSetDataFstDlg::ShowAfterOk()
{
    ShowCaptions();
    repaint();
}

void CSetDataFstDlg::RefreshFromEngine()
{
    model_.RefreshFromEngine();
    ShowCaptions();
}

void CSetDataFstDlg::OnBtnInterface()
{
    // A cancelled pop-up returns false, and the page is not redrawn.
    if (model_.OnBtnInterface(*popups_))
        ShowAfterOk();
}

void CSetDataFstDlg::OnBtnMode()
{
    if (model_.OnBtnMode(*popups_))
        ShowAfterOk();
}

void CSetDataFstDlg::OnBtnTransmission()
{
    if (model_.OnBtnTransmission(*popups_))
        ShowAfterOk();
}

void CSetDataFstDlg::OnBtnConfig()
{
    if (model_.OnBtnConfig(*popups_))
        ShowAfterOk();
}

void CSetDataFstDlg::OnBtnLeads()
{
    // lines_ is null for an engine that offers the settings itself, so the lead button then does
    // nothing.
    if (!lines_)
        return;
    // The lead page is modal and lives on the stack only while DoModal runs.
    CDataSetEx3Dlg leads(lines_, 1, this);
    // PopupsOrNull gives null while the page's own dialogs are in use, and the lead page then
    // keeps its own pop-ups.
    if (SetupPopups* popups = PopupsOrNull())
        leads.SetPopups(popups);
    leads.DoModal();
}

void CSetDataFstDlg::OnBtnSettings()
{
    // Every choice on the pages already went to the engine, however the
    // wizard ends; none of them changes what this page shows.
    const DatacomSettingPages pages = MakeDatacomSettingPages(model_.Engine(), PopupsOrNull());
    popups_->RunWizard(LoadStringById(kStrWizardTitle), pages.InOrder());
}

void CSetDataFstDlg::OnBtnStart()
{
    // Start may store the settings under a new name, so the captions are shown again afterwards.
    model_.OnBtnStart(openResult_);
    ShowCaptions();
}

void CSetDataFstDlg::OnCommand(int id)
{
    switch (id) {
    case M::kConfig:
        OnBtnConfig();
        return;
    case M::kInterface:
        OnBtnInterface();
        return;
    case M::kMode:
        OnBtnMode();
        return;
    case M::kTransmission:
        OnBtnTransmission();
        return;
    case M::kLeads:
        OnBtnLeads();
        return;
    case M::kSettings:
        OnBtnSettings();
        return;
    case M::kStart:
        OnBtnStart();
        return;
    default:
        // Ids this page does not handle go to the base class.
        HhDialog::OnCommand(id);
    }
}

HhDialog* MakeDatacomSetupPage(ActiveEngine* engine)
{
    if (auto* datacom = dynamic_cast<CDatacomFunction*>(engine)) {
        // The adapters are made here over the real engine and its control-line object.
        auto port = std::make_unique<DatacomEnginePort>(*datacom);
        auto lines = std::make_unique<DatacomLinesAdapter>(datacom->GetControlLines());
        auto* page = new CSetDataFstDlg(engine, port.get(), lines.get());
        // The page gets raw pointers first and then takes ownership, so the adapters live exactly
        // as long as the page.
        page->KeepPorts(std::move(port), std::move(lines));
        return page;
    }
    // A stand-in engine that offers the settings itself.
    if (auto* settings = dynamic_cast<DatacomSettingsPort*>(engine))
        return new CSetDataFstDlg(engine, settings, nullptr);
    // Any other engine gets no datacom page.
    return nullptr;
}

void RegisterDatacomSetupPage(ModuleRegistry& modules)
{
    // The lambda captures nothing; it reads the engine from the page arguments on each request.
    modules.RegisterPage(PageKind::CSetDataFstDlg,
                         [](const PageArgs& args) { return MakeDatacomSetupPage(args.engine); });
}
