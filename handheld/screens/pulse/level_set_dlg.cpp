#include "level_set_dlg.h"

#include "CLevelFunction.h"
#include "CMainDlg.h"
#include "CSkinButton.h"
#include "active_engine.h"
#include "globals.h"
#include "page_controls.h"

#include <QGroupBox>

namespace {

void openMainResult(ActiveEngine* engine, int live)
{
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->ShowLevelResult(engine, live);
}

} // namespace

CLevelSetDlg::CLevelSetDlg(ActiveEngine* test, std::unique_ptr<LevelSetPort> settings, QWidget* parent)
    : CLevelSetDlg(test, settings.get(), parent)
{
    ownedSettings_ = std::move(settings);
}

CLevelSetDlg::CLevelSetDlg(ActiveEngine* test, LevelSetPort* settings, QWidget* parent)
    : HhDialog(kTemplate, parent), model_(std::make_unique<LevelSetModel>(*settings, *test)),
      dialogs_(std::make_unique<DialogSetupPopups>(this)), popups_(dialogs_.get()),
      openResult_(openMainResult)
{
    using M = LevelSetModel;
    SetTemplateSize(137, 156);
    AddControl(0, new QGroupBox, 2, 0, 133, 30);
    AddPlainLabel(*this, 0, QStringLiteral("Настройки"), 4, 12, 44, 10);
    AddButton(M::kConfig, QString(), 51, 9, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Интерфейс"), 3, 38, 46, 10);
    AddButton(M::kInterface, QString(), 51, 35, 80, 16);
    AddButton(M::kStart, QStringLiteral("Старт"), 69, 117, 65, 36);
}

CLevelSetDlg::~CLevelSetDlg() = default;

bool CLevelSetDlg::OnInitDialog()
{
    using M = LevelSetModel;
    HhDialog::OnInitDialog();
    StyleValueButtons(*this, {M::kInterface, M::kConfig});
    auto* start = Item<CSkinButton>(M::kStart);
    start->SetFlat(false);
    start->SetDrawBorder(true);
    UpdateControls();
    return true;
}

void CLevelSetDlg::ShowCaptions()
{
    ShowEditorControls(*this, model_->Controls());
}

// The pop-up's area is drawn again at once, with the new captions.
void CLevelSetDlg::ShowAfterOk()
{
    ShowCaptions();
    repaint();
}

void CLevelSetDlg::UpdateControls()
{
    model_->UpdateControls();
    ShowCaptions();
}

void CLevelSetDlg::OnConfig()
{
    if (model_->OnConfig(*popups_))
        ShowAfterOk();
}

void CLevelSetDlg::OnInterface()
{
    if (model_->OnInterface(*popups_))
        ShowAfterOk();
}

void CLevelSetDlg::OnStart()
{
    model_->OnStart(openResult_);
    ShowCaptions();
}

void CLevelSetDlg::OnCommand(int id)
{
    using M = LevelSetModel;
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
        HhDialog::OnCommand(id);
    }
}

HhDialog* MakeLevelSetPage(ActiveEngine* engine)
{
    if (auto* level = dynamic_cast<CLevelFunction*>(engine))
        return new CLevelSetDlg(engine, std::make_unique<LevelEnginePort>(*level));
    if (auto* settings = dynamic_cast<LevelSetPort*>(engine))
        return new CLevelSetDlg(engine, settings);
    return nullptr;
}
