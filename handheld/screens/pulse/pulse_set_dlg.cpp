#include "pulse_set_dlg.h"

#include "CMainDlg.h"
#include "CPulseFunction.h"
#include "CSkinButton.h"
#include "active_engine.h"
#include "globals.h"
#include "page_controls.h"
#include "pulse_engine_port.h"

#include <QGroupBox>

namespace {

void openMainResult(ActiveEngine* engine, int live)
{
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->ShowPulseResult(engine, live);
}

} // namespace

CPulseSetDlg::CPulseSetDlg(ActiveEngine* test, std::unique_ptr<PulseSetPort> settings, QWidget* parent)
    : CPulseSetDlg(test, settings.get(), parent)
{
    ownedSettings_ = std::move(settings);
}

CPulseSetDlg::CPulseSetDlg(ActiveEngine* test, PulseSetPort* settings, QWidget* parent)
    : HhDialog(kTemplate, parent), model_(std::make_unique<PulseSetModel>(*settings, *test)),
      dialogs_(std::make_unique<DialogSetupPopups>(this)), popups_(dialogs_.get()),
      openResult_(openMainResult)
{
    using M = PulseSetModel;
    SetTemplateSize(137, 156);
    AddControl(0, new QGroupBox, 2, 0, 133, 30);
    AddPlainLabel(*this, 0, QStringLiteral("Настройки"), 4, 12, 44, 10);
    AddButton(M::kConfig, QString(), 51, 9, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Интерфейс"), 3, 38, 46, 10);
    AddButton(M::kInterface, QString(), 51, 35, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("полярность \nимпульса"), 3, 56, 46, 16);
    AddButton(M::kPolarity, QString(), 51, 55, 80, 16);
    AddButton(M::kStart, QStringLiteral("Старт"), 69, 117, 65, 36);
}

CPulseSetDlg::~CPulseSetDlg() = default;

bool CPulseSetDlg::OnInitDialog()
{
    using M = PulseSetModel;
    HhDialog::OnInitDialog();
    StyleValueButtons(*this, {M::kInterface, M::kPolarity, M::kConfig});
    auto* start = Item<CSkinButton>(M::kStart);
    start->SetFlat(false);
    start->SetDrawBorder(true);
    UpdateControls();
    return true;
}

void CPulseSetDlg::ShowCaptions()
{
    ShowEditorControls(*this, model_->Controls());
}

// The pop-up's area is drawn again at once, with the new captions.
void CPulseSetDlg::ShowAfterOk()
{
    ShowCaptions();
    repaint();
}

void CPulseSetDlg::UpdateControls()
{
    model_->UpdateControls();
    ShowCaptions();
}

void CPulseSetDlg::OnConfig()
{
    if (model_->OnConfig(*popups_))
        ShowAfterOk();
}

void CPulseSetDlg::OnInterface()
{
    if (model_->OnInterface(*popups_))
        ShowAfterOk();
}

void CPulseSetDlg::OnPolarity()
{
    if (model_->OnPolarity(*popups_))
        ShowAfterOk();
}

void CPulseSetDlg::OnStart()
{
    model_->OnStart(openResult_);
    ShowCaptions();
}

void CPulseSetDlg::OnCommand(int id)
{
    using M = PulseSetModel;
    switch (id) {
    case M::kConfig:
        OnConfig();
        return;
    case M::kInterface:
        OnInterface();
        return;
    case M::kPolarity:
        OnPolarity();
        return;
    case M::kStart:
        OnStart();
        return;
    default:
        HhDialog::OnCommand(id);
    }
}

HhDialog* MakePulseSetPage(ActiveEngine* engine)
{
    if (auto* pulse = dynamic_cast<CPulseFunction*>(engine))
        return new CPulseSetDlg(engine, std::make_unique<PulseEnginePort>(*pulse));
    if (auto* settings = dynamic_cast<PulseSetPort*>(engine))
        return new CPulseSetDlg(engine, settings);
    return nullptr;
}
