/*
 * Builds the drop and insert test's first page and routes its buttons to DropInsertSetBaseModel,
 * which keeps the values and talks to the engine. The page itself only copies the model's
 * captions, visibility and enabling onto its widgets through ShowCaptions. OnCommand sends each
 * button id to its handler, and the value handlers redraw only when the model reports that the
 * pop-up ended with OK. MakeDropInsertSetupPage picks the engine ports; when it creates the
 * adapters itself, it hands their ownership to the page through KeepPorts, so the model's
 * references stay valid while the page lives.
 */
#include "drop_insert_set_base_dlg.h"

#include "CColorLabel.h"
#include "CDropInsertFunction.h"
#include "CFrameEdit.h"
#include "CMainDlg.h"
#include "CSkinButton.h"
#include "data_set_ex3_dlg.h"
#include "drop_insert_set_pages.h"
#include "globals.h"
#include "module_registry.h"
#include "page_controls.h"
#include "string_table.h"

#include <QGroupBox>
#include <QLabel>

namespace {

using M = DropInsertSetBaseModel;

// Default result opener. The result is shown through the main dialog only when the main window is
// a CMainDlg; otherwise Start opens nothing.
void openDropInsertResult(ActiveEngine* engine, int mode, int live)
{
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->ShowDropInsertResult(engine, mode, live);
}

} // namespace

// The model binds references to engine and test, so both pointers must be non-null. lines may be
// null, and then OnHandshake does nothing. popups_ starts as the page's own dialogs_, which
// PopupsOrNull reports as no pop-ups set.
CDropInsertSetBaseDlg::CDropInsertSetBaseDlg(ActiveEngine* test, DropInsertSettingsPort* engine,
                                             DatacomLinesPort* lines, QWidget* parent)
    : HhDialog(kTemplate, parent), model_(*engine, *test), lines_(lines),
      dialogs_(std::make_unique<DialogSetupPopups>(this)), popups_(dialogs_.get()),
      openResult_(openDropInsertResult)
{
    // The layout is in template units: a group box around the configuration row, then test type,
    // interface and the read-only mode field, then three large buttons along the bottom.
    SetTemplateSize(136, 158);
    AddControl(0, new QGroupBox, 2, 0, 133, 30);
    AddPlainLabel(*this, 0, QStringLiteral("Настройки"), 4, 12, 46, 10);
    AddButton(M::kConfig, QString(), 51, 9, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Тип теста"), 1, 38, 46, 10);
    AddButton(M::kTestType, QString(), 55, 35, 76, 16);
    auto* dataLabel =
        AddControl(1424, new CStaticText(QStringLiteral("Интерфейс пе-редачи данных")), 0, 55, 54, 16);
    dataLabel->setTextFormat(Qt::PlainText);
    dataLabel->setWordWrap(true);
    AddButton(M::kInterface, QString(), 55, 56, 76, 16);
    AddPlainLabel(*this, M::kModeLabel, QStringLiteral("Режим работы\nинтерфейса"), 1, 77, 52, 16);
    // The DCE field is read-only. RefreshDisplay always writes the same text into it, and only
    // ShowTributaryRows changes whether it is visible.
    auto* dce = AddControl(M::kDce, new CFrameEdit, 56, 77, 76, 16);
    dce->setReadOnly(true);
    AddButton(M::kLeads, QStringLiteral("Сигнал установления соединения"), 2, 119, 43, 34);
    AddButton(M::kSettings, QStringLiteral("Настройки"), 46, 119, 43, 34);
    AddButton(M::kStart, QStringLiteral("Старт"), 90, 119, 43, 34);
}

CDropInsertSetBaseDlg::~CDropInsertSetBaseDlg() = default;

// Takes over the adapters whose raw pointers went to the constructor. These members are declared
// before model_, so they are destroyed after it.
void CDropInsertSetBaseDlg::KeepPorts(std::unique_ptr<DropInsertSettingsPort> engine,
                                      std::unique_ptr<DatacomLinesPort> lines)
{
    ownedEngine_ = std::move(engine);
    ownedLines_ = std::move(lines);
}

bool CDropInsertSetBaseDlg::OnInitDialog()
{
    HhDialog::OnInitDialog();
    StyleValueButtons(*this, {M::kConfig, M::kTestType, M::kInterface});
    for (int id : {M::kLeads, M::kStart, M::kSettings}) {
        auto* b = Item<CSkinButton>(id);
        b->SetFlat(false);
        b->SetDrawBorder(true);
    }
    // Reading the engine here fills the captions once the widgets exist and are styled.
    RefreshDisplay();
    return true;
}

void CDropInsertSetBaseDlg::ShowCaptions()
{
    // The model's recorded controls are the widgets' only source of caption, visibility and enable
    // state.
    ShowEditorControls(*this, model_.Controls());
}

// The pop-up's area is drawn again at once, with the new captions.
void CDropInsertSetBaseDlg::ShowAfterOk()
{
    ShowCaptions();
    repaint();
}

// The model re-reads the test type and tributary from the engine, so changes made elsewhere appear
// here.
void CDropInsertSetBaseDlg::RefreshDisplay()
{
    model_.RefreshDisplay();
    ShowCaptions();
}

void CDropInsertSetBaseDlg::OnConfigName()
{
    // A cancelled pop-up leaves both the model and the widgets unchanged.
    if (model_.OnConfigName(*popups_))
        ShowAfterOk();
}

void CDropInsertSetBaseDlg::OnTestType()
{
    if (model_.OnTestType(*popups_))
        ShowAfterOk();
}

void CDropInsertSetBaseDlg::OnInterface()
{
    if (model_.OnInterface(*popups_))
        ShowAfterOk();
}

void CDropInsertSetBaseDlg::OnSettings()
{
    // Every choice on the pages already went to the engine, however the
    // wizard ends; none of them changes what this page shows.
    const DropInsertSettingPages pages(model_.Engine(), model_.SettingPages(), PopupsOrNull());
    // While the page's own dialogs are in use, PopupsOrNull passes null, so the setting pages keep
    // their default pop-ups; only an injected SetupPopups is shared. pages owns the wizard's pages
    // and lives until RunWizard returns.
    popups_->RunWizard(LoadStringById(model_.SettingsTitleId()), pages.InOrder());
}

void CDropInsertSetBaseDlg::OnHandshake()
{
    // A page built without a control-line object has no lead-state page.
    if (!lines_)
        return;
    CDataSetEx3Dlg leads(lines_, 1, this);
    if (SetupPopups* popups = PopupsOrNull())
        leads.SetPopups(popups);
    // The dialog runs modally, so lines_ only has to last through DoModal.
    leads.DoModal();
}

void CDropInsertSetBaseDlg::OnStart()
{
    // The model may rename the configuration when it offers to save and then opens the result. The
    // captions are therefore copied again afterwards.
    model_.OnStart(openResult_);
    ShowCaptions();
}

void CDropInsertSetBaseDlg::OnCommand(int id)
{
    switch (id) {
    case M::kConfig:
        OnConfigName();
        return;
    case M::kTestType:
        OnTestType();
        return;
    case M::kInterface:
        OnInterface();
        return;
    case M::kLeads:
        OnHandshake();
        return;
    case M::kSettings:
        OnSettings();
        return;
    case M::kStart:
        OnStart();
        return;
    default:
        // Ids this page does not handle go to the base dialog.
        HhDialog::OnCommand(id);
    }
}

HhDialog* MakeDropInsertSetupPage(ActiveEngine* engine)
{
    // For the real engine, both adapters are built here and passed as raw pointers to the
    // constructor. Their ownership then moves into the page, so they are destroyed with it.
    if (auto* dropInsert = dynamic_cast<CDropInsertFunction*>(engine)) {
        auto port = std::make_unique<DropInsertEnginePort>(*dropInsert);
        auto lines = std::make_unique<DatacomLinesAdapter>(dropInsert->GetControlLines());
        auto* page = new CDropInsertSetBaseDlg(engine, port.get(), lines.get());
        page->KeepPorts(std::move(port), std::move(lines));
        return page;
    }
    // A stand-in engine that offers the settings itself.
    if (auto* settings = dynamic_cast<DropInsertSettingsPort*>(engine))
        return new CDropInsertSetBaseDlg(engine, settings, nullptr);
    // Any other engine gets no page.
    return nullptr;
}

void RegisterDropInsertSetupPage(ModuleRegistry& modules)
{
    // The factory uses only the engine from the page arguments.
    modules.RegisterPage(PageKind::CDropInsertSetBaseDlg,
                         [](const PageArgs& args) { return MakeDropInsertSetupPage(args.engine); });
}
