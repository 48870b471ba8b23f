/*
 * Provides the listen/speak set-up page, the running page and their registration. The set-up page
 * adds a timeslot button that runs PickListenSlot and hides the base settings button; its Start
 * opens the running page through the main dialog. The running page owns its engine adapter and
 * line settings, and its model starts the engine in OnInitDialog. It redraws the volume meter
 * after each changing step and updates the Start/Stop text after each toggle. Volume and the
 * speaker switch go through the engine's frame analysis. Registration builds either page only for
 * a CPCMSpeakerFunction engine.
 */
#include "listen_speak_pages.h"

#include "CColorLabel.h"
#include "CFrameAnalysis.h"
#include "CMainDlg.h"
#include "CPCMSpeakerFunction.h"
#include "CSkinButton.h"
#include "active_engine.h"
#include "globals.h"
#include "module_registry.h"
#include "page_controls.h"
#include "timeslot_monitor_dlg.h"
#include "view_set_dlg.h"

#include <QLabel>
#include <QPainter>

namespace {

void openListenSpeakResult(ActiveEngine* engine)
{
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->ShowListenSpeakResult(engine);
}

LineSetBaseModel::ResultOpener asBaseOpener(CListenSpeakSetBaseDlg::ResultOpener open)
{
    if (!open)
        return {};
    // Drops the base model's two extra ints; an empty opener stays empty.
    return [open = std::move(open)](ActiveEngine* engine, int, int) { open(engine); };
}

} // namespace

// --- CListenSpeakSetBaseDlg ---

CListenSpeakSetBaseDlg::CListenSpeakSetBaseDlg(ActiveEngine* test,
                                               std::unique_ptr<ListenSettingsPort> settings, QWidget* parent)
    : CLineSetBaseDlg(kTemplate, std::make_unique<ListenSpeakSetModel>(*settings, *test),
                      asBaseOpener(openListenSpeakResult), parent),
      settings_(settings.get())
{
    using M = ListenSpeakSetModel;
    // The timeslot row sits below the base page's controls.
    AddPlainLabel(*this, 0, QStringLiteral("Тайм слоты"), 3, 98, 46, 10);
    AddButton(M::kSlot, QStringLiteral("Настроить"), 51, 95, 80, 16);
    // Moved last, because the model and settings_ took their references from it above.
    KeepSettings(std::move(settings));
}

CListenSpeakSetBaseDlg::~CListenSpeakSetBaseDlg() = default;

void CListenSpeakSetBaseDlg::SetResultOpener(ResultOpener open)
{
    SetBaseResultOpener(asBaseOpener(std::move(open)));
}

bool CListenSpeakSetBaseDlg::OnInitDialog()
{
    // Base initialisation runs first; then the settings button is hidden and the slot button
    // styled.
    CLineSetBaseDlg::OnInitDialog();
    GetDlgItem(LineSetBaseModel::kMoreSettings)->hide();
    StyleValueButtons(*this, {ListenSpeakSetModel::kSlot});
    return true;
}

void CListenSpeakSetBaseDlg::OnSlot()
{
    // Repaint only when the pop-up ended with OK.
    if (PickListenSlot(*settings_, Popups()))
        repaint();
}

void CListenSpeakSetBaseDlg::OnCommand(int id)
{
    if (id == ListenSpeakSetModel::kSlot) {
        OnSlot();
        return;
    }
    // Every other command goes to the base page.
    CLineSetBaseDlg::OnCommand(id);
}

// --- SpeakerEngineRun ---

SpeakerEngineRun::SpeakerEngineRun(CPCMSpeakerFunction& engine)
    : engine_(engine), frames_(engine.GetFrameAnalysis())
{
}

void SpeakerEngineRun::Start()
{
    engine_.Start();
}

void SpeakerEngineRun::Stop()
{
    engine_.Stop();
}

std::uint8_t SpeakerEngineRun::GetVolume()
{
    // frames_ is read once, in the constructor. Without it the level reads 0 and both setters do
    // nothing.
    return frames_ ? frames_->GetVolume() : 0;
}

void SpeakerEngineRun::SetVolume(std::uint8_t level)
{
    if (frames_)
        frames_->SetVolume(level);
}

void SpeakerEngineRun::SetSpeakerOn(int on)
{
    if (frames_)
        frames_->SetSpeakerOn(on);
}

// --- CListenSpeakResDlg ---

CListenSpeakResDlg::CListenSpeakResDlg(std::unique_ptr<SpeakerRunPort> engine,
                                       std::unique_ptr<E1LineSettings> settings, QWidget* parent)
    : HhDialog(kTemplate, parent), engine_(std::move(engine)), settings_(std::move(settings)),
      model_(*engine_)
{
    // Members initialise in declaration order, so engine_ is set before model_ reads the level
    // through it.
    SetTemplateSize(137, 156);
    auto* picture = AddControl(kPictureId, new CIconStatic, 8, 10, 27, 27);
    picture->SetTransparentColor(0xFFFFFF);
    // The label only marks the meter's place. It is hidden, and paintEvent draws in its area.
    graphArea_ = AddControl(kGraphAreaId, new QLabel(QStringLiteral("Static")), 40, 10, 90, 40);
    graphArea_->hide();
    AddButton(kVolumeDownId, QStringLiteral("Громкость-"), 2, 62, 65, 24);
    AddButton(kVolumeUpId, QStringLiteral("Громкость+"), 69, 62, 65, 24);
    AddButton(kSettingsId, QStringLiteral("Настройки"), 2, 117, 65, 36);
    // The button starts with the Stop text because OnInitDialog starts the engine.
    AddButton(kStartStopId, QStringLiteral("Стоп"), 69, 117, 65, 36);
}

CListenSpeakResDlg::~CListenSpeakResDlg() = default;

bool CListenSpeakResDlg::OnInitDialog()
{
    HhDialog::OnInitDialog();
    for (int id : {kVolumeDownId, kVolumeUpId, kSettingsId, kStartStopId}) {
        auto* b = Item<CSkinButton>(id);
        // Each of the four buttons is drawn raised with a border.
        b->SetFlat(false);
        b->SetDrawBorder(true);
    }
    auto* picture = Item<CIconStatic>(kPictureId);
    picture->SetTransparentColor(0xFFFFFF);
    picture->SetBitmapId(kSpeakerPicture);
    // The engine starts last, after the page's controls are set up.
    model_.Init();
    return true;
}

QRect CListenSpeakResDlg::GraphRect() const
{
    // The label's geometry is shifted down by kPageAreaTop, so a label at top y gives a meter at y
    // + 36.
    return graphArea_->geometry().translated(0, kPageAreaTop);
}

void CListenSpeakResDlg::OnVolumeDown()
{
    // Redraw only when the model reports a change.
    if (model_.VolumeDown())
        update();
}

void CListenSpeakResDlg::OnVolumeUp()
{
    if (model_.VolumeUp())
        update();
}

void CListenSpeakResDlg::OnStartStop()
{
    model_.OnStartStop();
    // The text follows the model after every toggle.
    Item<CSkinButton>(kStartStopId)->setText(model_.StartText());
}

void CListenSpeakResDlg::OnSettings()
{
    // Modal: returns only when the list closes.
    CViewSetDlg list(settings_.get(), CPCMSpeakerFunction::kFunctionType, this);
    list.DoModal();
}

void CListenSpeakResDlg::OnCommand(int id)
{
    switch (id) {
    case kVolumeDownId:
        OnVolumeDown();
        return;
    case kVolumeUpId:
        OnVolumeUp();
        return;
    case kStartStopId:
        OnStartStop();
        return;
    case kSettingsId:
        OnSettings();
        return;
    default:
        HhDialog::OnCommand(id);
    }
}

void CListenSpeakResDlg::paintEvent(QPaintEvent* e)
{
    HhDialog::paintEvent(e);
    QPainter p(this);
    // The meter is painted after the base, so it lies on top.
    DrawVolumeMeter(p, GraphRect(), model_.Volume());
}

void RegisterListenSpeakPages(ModuleRegistry& modules)
{
    modules.RegisterPage(PageKind::CListenSpeakSetBaseDlg, [](const PageArgs& args) -> HhDialog* {
        // Both factories return nullptr when the engine is not a CPCMSpeakerFunction.
        auto* engine = dynamic_cast<CPCMSpeakerFunction*>(args.engine);
        if (!engine)
            return nullptr;
        return new CListenSpeakSetBaseDlg(args.engine, std::make_unique<SpeakerEnginePort>(*engine));
    });
    modules.RegisterPage(PageKind::CListenSpeakResDlg, [](const PageArgs& args) -> HhDialog* {
        auto* engine = dynamic_cast<CPCMSpeakerFunction*>(args.engine);
        if (!engine)
            return nullptr;
        // The running page gets its own line view over the same engine, for the settings list.
        return new CListenSpeakResDlg(std::make_unique<SpeakerEngineRun>(*engine),
                                      std::make_unique<EngineLineView<CPCMSpeakerFunction>>(*engine));
    });
}
