/*
 * Builds the converter's first setup page and ties its buttons to TransSetBaseModel. The
 * constructor lays out the controls at fixed template coordinates and binds the model to the
 * engine, sides and test ports. OnCommand sends each button to a handler that asks the model
 * through the setup pop-ups. When the model reports a change, the handler copies the model's
 * captions back onto the controls. Start hands the model a callback that opens the matching result
 * window through the main dialog. MakeTransSetupPage builds the adapters the model refers to, and
 * the page keeps them through KeepPorts.
 */
#include "trans_set_base_dlg.h"

#include "CColorLabel.h"
#include "CDataConverterFunction.h"
#include "CMainDlg.h"
#include "CSkinButton.h"
#include "converter_set_pages.h"
#include "data_set_ex3_dlg.h"
#include "datacom_lines_port.h"
#include "globals.h"
#include "module_registry.h"
#include "page_controls.h"
#include "trans_result_dlg.h"

#include <QGroupBox>
#include <QLabel>

namespace {

using M = TransSetBaseModel;

void openTransResult(ActiveEngine* engine, TransReceiver receiver, int frameType)
{
    // If the main window is not a CMainDlg, Start opens nothing.
    auto* main = dynamic_cast<CMainDlg*>(GetMainWnd());
    if (!main)
        return;
    switch (receiver) {
    case TransReceiver::E1:
        // Only the E1 window takes the frame structure.
        main->ShowTransResultToE1(engine, frameType, 1);
        return;
    case TransReceiver::G703:
        main->ShowTransResultToG703(engine, 1);
        return;
    case TransReceiver::Data:
        main->ShowTransResultToData(engine, 1);
        return;
    }
}

} // namespace

// The model keeps references to *engine, *sides and *test, so these pointers must not be null and
// must outlive the page; MakeTransSetupPage makes sure of this with KeepPorts. popups_ points into
// dialogs_, which the page owns.
CTransSetBaseDlg::CTransSetBaseDlg(ActiveEngine* test, ConverterSettingsPort* engine, TransSidesPort* sides,
                                   DatacomLinesPort* lines, QWidget* parent)
    : HhDialog(kTemplate, parent), model_(*engine, *sides, *test), lines_(lines),
      dialogs_(std::make_unique<DialogSetupPopups>(this)), popups_(dialogs_.get()),
      openResult_(
          [test](TransReceiver receiver, int frameType) { openTransResult(test, receiver, frameType); })
{
    // All the positions below are in template units on a 136 by 158 page.
    SetTemplateSize(136, 158);
    AddControl(0, new QGroupBox, 2, 0, 133, 30);
    AddPlainLabel(*this, 0, QStringLiteral("Настройки"), 4, 12, 46, 10);
    AddButton(M::kConfig, QString(), 51, 9, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Тип теста"), 1, 38, 46, 10);
    AddButton(M::kTestType, QString(), 55, 35, 76, 16);
    auto* dataLabel = AddControl(
        M::kInterfaceLabel, new CStaticText(QStringLiteral("Интерфейс пе-редачи данных")), 0, 55, 54, 16);
    dataLabel->setTextFormat(Qt::PlainText);
    dataLabel->setWordWrap(true);
    AddButton(M::kInterface, QStringLiteral("V.24"), 55, 56, 76, 16);
    AddPlainLabel(*this, M::kModeLabel, QStringLiteral("Режим работы\nинтерфейса"), 1, 77, 52, 16);
    AddButton(M::kMode, QStringLiteral("DTE"), 55, 77, 76, 16);
    AddButton(M::kLeads, QStringLiteral("Сигнал установления соединения"), 2, 119, 43, 34);
    AddButton(M::kSettings, QStringLiteral("Настройки"), 46, 119, 43, 34);
    AddButton(M::kStart, QStringLiteral("Старт"), 90, 119, 43, 34);
}

CTransSetBaseDlg::~CTransSetBaseDlg() = default;

// The page takes ownership of the very objects the model was bound to in the constructor. Moving
// the unique_ptrs keeps their addresses, so the model's references stay valid.
void CTransSetBaseDlg::KeepPorts(std::unique_ptr<ConverterSettingsPort> engine,
                                 std::unique_ptr<TransSidesPort> sides,
                                 std::unique_ptr<DatacomLinesPort> lines)
{
    ownedEngine_ = std::move(engine);
    ownedSides_ = std::move(sides);
    ownedLines_ = std::move(lines);
}

bool CTransSetBaseDlg::OnInitDialog()
{
    HhDialog::OnInitDialog();
    // Only the three action buttons are drawn raised with a border; the value buttons get their
    // style on the next line.
    for (int id : {M::kLeads, M::kStart, M::kSettings}) {
        auto* b = Item<CSkinButton>(id);
        b->SetFlat(false);
        b->SetDrawBorder(true);
    }
    StyleValueButtons(*this, {M::kConfig, M::kTestType, M::kInterface, M::kMode});
    // Captions are filled only once the controls exist.
    RefreshDisplay();
    return true;
}

void CTransSetBaseDlg::ShowCaptions()
{
    ShowEditorControls(*this, model_.Controls());
    // The one label the page words itself.
    SetDlgItemText(M::kInterfaceLabel, model_.Controls().At(M::kInterfaceLabel).text);
}

void CTransSetBaseDlg::ShowAfterOk(bool repaintMain)
{
    ShowCaptions();
    repaint();
    // The main window is updated only when the caller asks for it.
    if (repaintMain)
        if (auto* main = dynamic_cast<QWidget*>(GetMainWnd()))
            main->update();
}

void CTransSetBaseDlg::RefreshDisplay()
{
    model_.RefreshDisplay();
    ShowCaptions();
}

void CTransSetBaseDlg::OnConfigName()
{
    if (model_.OnConfigName(*popups_))
        ShowCaptions();
}

void CTransSetBaseDlg::OnTestType()
{
    if (model_.OnTestType(*popups_))
        ShowAfterOk(true);
}

void CTransSetBaseDlg::OnInterface()
{
    // The test type is read before the pop-up opens. A change made in Mux repaints the main
    // window; a change made in Demux does not.
    const bool mux = model_.TestType() == M::kMux;
    if (model_.OnInterface(*popups_))
        ShowAfterOk(mux);
}

void CTransSetBaseDlg::OnInterfaceMode()
{
    if (model_.OnInterfaceMode(*popups_))
        ShowAfterOk(false);
}

void CTransSetBaseDlg::OnHandshake()
{
    // Without a lines port the lead button does nothing.
    if (!lines_)
        return;
    CDataSetEx3Dlg leads(lines_, model_.LeadsSide(), this);
    // The page's pop-ups are handed on only when PopupsOrNull returns some.
    if (SetupPopups* popups = PopupsOrNull())
        leads.SetPopups(popups);
    leads.DoModal();
}

void CTransSetBaseDlg::OnSettings()
{
    const std::optional<int> direction = model_.WizardDirection();
    // With no wizard direction there is no wizard; for example, an 8 to 8 pair has none.
    if (!direction)
        return;
    // Every choice on the pages already went to the engine, however the
    // wizard ends.
    const ConverterSettingPages pages(model_.Engine(), static_cast<std::uint8_t>(*direction), PopupsOrNull());
    popups_->RunWizard(model_.WizardTitle(), pages.InOrder());
}

void CTransSetBaseDlg::OnStart()
{
    // Start may save the settings under a new name, so the captions are redrawn afterwards to show
    // it.
    model_.OnStart(openResult_);
    ShowCaptions();
}

void CTransSetBaseDlg::OnCommand(int id)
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
    case M::kMode:
        OnInterfaceMode();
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
        // Any id not listed here goes to the base dialog.
        HhDialog::OnCommand(id);
    }
}

HhDialog* MakeTransSetupPage(ActiveEngine* engine)
{
    auto* converter = dynamic_cast<CDataConverterFunction*>(engine);
    // Any engine other than the converter gets no page.
    if (!converter)
        return nullptr;
    auto port = std::make_unique<ConverterEnginePort>(*converter);
    auto sides = std::make_unique<TransSidesEnginePort>(*converter);
    auto lines = std::make_unique<DatacomLinesAdapter>(converter->GetControlLines());
    // The page is given raw pointers first; KeepPorts then takes ownership of the same objects.
    auto* page = new CTransSetBaseDlg(engine, port.get(), sides.get(), lines.get());
    page->KeepPorts(std::move(port), std::move(sides), std::move(lines));
    return page;
}

void RegisterTransPages(ModuleRegistry& modules)
{
    modules.RegisterPage(PageKind::CTransSetBaseDlg,
                         [](const PageArgs& args) { return MakeTransSetupPage(args.engine); });
    // Registering the setup page also registers the three result windows that its Start opens.
    RegisterTransResultPages(modules);
}
