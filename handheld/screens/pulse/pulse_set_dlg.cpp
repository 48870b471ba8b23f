/*
 * Builds the set-up page as a window over a model. InterfaceSetDlg lays out the configuration and
 * interface rows, sends each button's command to the model together with the current pop-ups, and
 * copies the model's captions back onto the buttons. CPulseSetDlg adds the polarity row and Start,
 * and builds its model over settings it either owns or borrows. The constructors add every control
 * first; OnInitDialog then styles the value buttons and reads the engine's settings through
 * UpdateControls. MakePulseSetPage picks the kind of page from the engine's dynamic type.
 */
#include "pulse_set_dlg.h"

#include "CMainDlg.h"
#include "CPulseFunction.h"
#include "CSkinButton.h"
#include "active_engine.h"
#include "globals.h"
#include "page_controls.h"
#include "pulse_engine_port.h"

#include <QGroupBox>

// --- InterfaceSetDlg ---

InterfaceSetDlg::InterfaceSetDlg(int templateId, std::shared_ptr<void> owned,
                                 std::unique_ptr<InterfaceSetModel> model,
                                 InterfaceSetModel::ResultOpener openResult, QWidget* parent)
    : HhDialog(templateId, parent), owned_(std::move(owned)), model_(std::move(model)),
      dialogs_(std::make_unique<DialogSetupPopups>(this)), popups_(dialogs_.get()),
      openResult_(std::move(openResult)), valueButtons_{InterfaceSetModel::kInterface,
                                                        InterfaceSetModel::kConfig}
{
    using M = InterfaceSetModel;
    SetTemplateSize(137, 156);
    // The group box frames the configuration row. Both value buttons start with empty captions,
    // which UpdateControls fills from the model.
    AddControl(0, new QGroupBox, 2, 0, 133, 30);
    AddPlainLabel(*this, 0, QStringLiteral("Настройки"), 4, 12, 44, 10);
    AddButton(M::kConfig, QString(), 51, 9, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Интерфейс"), 3, 38, 46, 10);
    AddButton(M::kInterface, QString(), 51, 35, 80, 16);
}

InterfaceSetDlg::~InterfaceSetDlg() = default;

void InterfaceSetDlg::AddStartButton()
{
    AddButton(InterfaceSetModel::kStart, QStringLiteral("Старт"), 69, 117, 65, 36);
}

bool InterfaceSetDlg::OnInitDialog()
{
    HhDialog::OnInitDialog();
    // valueButtons_ holds the two ids given in the constructor plus any added with AddValueButton,
    // so a derived page's row is styled only if it was added before this runs.
    StyleValueButtons(*this, valueButtons_);
    auto* start = Item<CSkinButton>(InterfaceSetModel::kStart);
    start->SetFlat(false);
    start->SetDrawBorder(true);
    // Reads the engine's settings into the model before the page is shown, so the first captions
    // match the engine.
    UpdateControls();
    return true;
}

void InterfaceSetDlg::ShowCaptions()
{
    ShowEditorControls(*this, model_->Controls());
}

void InterfaceSetDlg::ShowAfterOk()
{
    ShowCaptions();
    repaint();
}

void InterfaceSetDlg::UpdateControls()
{
    model_->UpdateControls();
    ShowCaptions();
}

void InterfaceSetDlg::OnConfig()
{
    // False means the pop-up was cancelled, and then nothing is drawn again. The model has already
    // written the choice to the engine and updated its own captions.
    if (model_->OnConfig(*popups_))
        ShowAfterOk();
}

void InterfaceSetDlg::OnInterface()
{
    if (model_->OnInterface(*popups_))
        ShowAfterOk();
}

void InterfaceSetDlg::OnStart()
{
    // Start may store the settings under a new name, so the captions are shown again afterwards to
    // pick up that name.
    model_->OnStart(openResult_);
    ShowCaptions();
}

void InterfaceSetDlg::OnCommand(int id)
{
    using M = InterfaceSetModel;
    switch (id) {
    case M::kConfig:
        OnConfig();
        return;
    case M::kInterface:
        OnInterface();
        return;
    case M::kStart:
        OnStart();
        return;
    default:
        // Ids that none of the three buttons use go to the base dialog.
        HhDialog::OnCommand(id);
    }
}

// --- CPulseSetDlg ---

namespace {

void openPulseResult(ActiveEngine* engine, int live)
{
    // If the main window is not a CMainDlg, Start opens nothing.
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->ShowPulseResult(engine, live);
}

} // namespace

// The unique_ptr becomes a shared_ptr. The page keeps it in owned_ for its whole life, and the
// model refers to the same object.
CPulseSetDlg::CPulseSetDlg(ActiveEngine* test, std::unique_ptr<PulseSetPort> settings, QWidget* parent)
    : CPulseSetDlg(test, std::shared_ptr<PulseSetPort>(std::move(settings)), nullptr, parent)
{
}

CPulseSetDlg::CPulseSetDlg(ActiveEngine* test, PulseSetPort* settings, QWidget* parent)
    : CPulseSetDlg(test, nullptr, settings, parent)
{
}

CPulseSetDlg::CPulseSetDlg(ActiveEngine* test, const std::shared_ptr<PulseSetPort>& owned,
                           PulseSetPort* borrowed, QWidget* parent)
    : InterfaceSetDlg(kTemplate, owned, std::make_unique<PulseSetModel>(owned ? *owned : *borrowed, *test),
                      openPulseResult, parent)
{
    AddPlainLabel(*this, 0, QStringLiteral("полярность \nимпульса"), 3, 56, 46, 16);
    AddButton(PulseSetModel::kPolarity, QString(), 51, 55, 80, 16);
    // Registers the polarity button so that OnInitDialog styles it like the other value buttons.
    AddValueButton(PulseSetModel::kPolarity);
    // Start is added last, after the page's own rows.
    AddStartButton();
}

void CPulseSetDlg::OnPolarity()
{
    if (Model().OnPolarity(Popups()))
        ShowAfterOk();
}

void CPulseSetDlg::OnCommand(int id)
{
    // Only polarity is handled here. Configuration, interface and Start fall through to the base
    // class.
    if (id == PulseSetModel::kPolarity)
        OnPolarity();
    else
        InterfaceSetDlg::OnCommand(id);
}

HhDialog* MakePulseSetPage(ActiveEngine* engine)
{
    // The pulse engine is wrapped in a PulseEnginePort that the page owns. An engine that
    // implements PulseSetPort itself is only borrowed.
    if (auto* pulse = dynamic_cast<CPulseFunction*>(engine))
        return new CPulseSetDlg(engine, std::make_unique<PulseEnginePort>(*pulse));
    if (auto* settings = dynamic_cast<PulseSetPort*>(engine))
        return new CPulseSetDlg(engine, settings);
    return nullptr;
}
