/*
 * Builds the widgets of the two G.703 set-up pages and connects the base page's buttons to its
 * model. The settings page only lays out labels and value buttons; EditorModelPage hands their
 * captions and commands to G703SetEx1Model. The base page builds its model over the settings port
 * and the engine, styles its buttons in OnInitDialog, and routes commands: Settings runs a wizard
 * over a freshly built settings page, Start passes the result opener to the model, and the
 * remaining value buttons go to the model's pop-ups before the captions are redrawn.
 * MakeG703SetBasePage picks where the settings come from by the engine's dynamic type.
 */
#include "g703_set_pages.h"

#include "CFrameEdit.h"
#include "CG703Function.h"
#include "CMainDlg.h"
#include "CSkinButton.h"
#include "active_engine.h"
#include "g703_engine_port.h"
#include "globals.h"
#include "page_controls.h"
#include "string_table.h"

#include <QGroupBox>

namespace {

// Default result opener for Start; when the main window is not a CMainDlg it does nothing, so no
// result window opens.
void openG703Result(ActiveEngine* engine, int live)
{
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->ShowG703Result(engine, live);
}

} // namespace

// --- CG703SetEx1Dlg ---

CG703SetEx1Dlg::CG703SetEx1Dlg(G703SettingsPort* engine, QWidget* parent)
    : EditorModelPage(kTemplate,
                      {G703SetEx1Model::kTxClock, G703SetEx1Model::kOctet, G703SetEx1Model::kErrorInsert,
                       G703SetEx1Model::kResolution, StartSettingsEditor::kStartTypeId,
                       StartSettingsEditor::kTestLengthId, StartSettingsEditor::kStartTimeId},
                      parent),
      model_(*engine)
{
    using M = G703SetEx1Model;
    using S = StartSettingsEditor;
    // Seven rows step down by 21 from 3; the last one, at 150 and 16 high, ends at 166, inside the
    // 173 height.
    SetTemplateSize(137, 173);
    AddPlainLabel(*this, 0, QStringLiteral("Синхронизация\nпередатчика"), 2, 3, 50, 16);
    AddButton(M::kTxClock, QString(), 53, 3, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Октет \nвремени"), 2, 24, 50, 16);
    AddButton(M::kOctet, QString(), 53, 24, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Добавить \nошибку"), 2, 45, 50, 16);
    AddButton(M::kErrorInsert, QString(), 53, 45, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Тип ошибки"), 2, 66, 50, 16);
    // The error type is a read-only frame edit rather than a button, and kErrorType is not in the
    // id list given to EditorModelPage above, so clicking it opens no pop-up.
    auto* type = AddControl(M::kErrorType, new CFrameEdit, 53, 66, 80, 16);
    type->setReadOnly(true);
    AddPlainLabel(*this, 0, QStringLiteral("Разрешение"), 2, 87, 50, 16);
    AddButton(M::kResolution, QString(), 53, 87, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Тип запуска"), 2, 108, 50, 16);
    AddButton(S::kStartTypeId, QString(), 53, 108, 80, 16);
    // Unlike the other labels (id 0), this label and the next get their own ids, so they can be
    // looked up by id later.
    AddPlainLabel(*this, 1202, QStringLiteral("Время"), 2, 129, 50, 16);
    AddButton(S::kTestLengthId, QString(), 53, 129, 80, 16);
    AddPlainLabel(*this, 1203, QStringLiteral("Запуск"), 2, 150, 50, 16);
    AddButton(S::kStartTimeId, QString(), 53, 150, 80, 16);
}

CG703SetEx1Dlg::~CG703SetEx1Dlg() = default;

// --- CG703SetBaseDlg ---

CG703SetBaseDlg::CG703SetBaseDlg(ActiveEngine* test, std::unique_ptr<G703SettingsPort> settings,
                                 QWidget* parent)
    : CG703SetBaseDlg(test, settings.get(), parent)
{
    // The delegating constructor has already built the model over settings.get(); moving the
    // pointer in afterwards keeps that same object alive. Because ownedSettings_ is declared
    // first, it is destroyed last, after the model that refers to it.
    ownedSettings_ = std::move(settings);
}

// test and settings are dereferenced at once, so neither may be null; popups_ starts on the owned
// dialog pop-ups until SetPopups replaces it.
CG703SetBaseDlg::CG703SetBaseDlg(ActiveEngine* test, G703SettingsPort* settings, QWidget* parent)
    : HhDialog(kTemplate, parent), settings_(settings),
      model_(std::make_unique<G703SetBaseModel>(*settings, *test)),
      dialogs_(std::make_unique<DialogSetupPopups>(this)), popups_(dialogs_.get()),
      openResult_(openG703Result)
{
    using M = G703SetBaseModel;
    SetTemplateSize(137, 156);
    // The group box frames only the configuration row (y 0 to 30).
    AddControl(0, new QGroupBox, 2, 0, 133, 30);
    AddPlainLabel(*this, 0, QStringLiteral("Настройки"), 4, 12, 44, 10);
    AddButton(M::kConfig, QString(), 51, 9, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Тестовая\nпоследоват-\nельность"), 3, 34, 46, 24);
    AddButton(M::kPattern, QString(), 51, 36, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Инверсия"), 3, 61, 46, 10);
    AddButton(M::kInversion, QString(), 51, 58, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Стандарт"), 3, 83, 46, 10);
    auto* standard = AddControl(M::kStandard, new CFrameEdit, 51, 80, 80, 16);
    standard->setReadOnly(true);
    AddButton(M::kMoreSettings, QStringLiteral("Настройки"), 2, 117, 65, 36);
    AddButton(M::kStart, QStringLiteral("Старт"), 69, 117, 65, 36);
}

CG703SetBaseDlg::~CG703SetBaseDlg() = default;

// The base class runs first, then the buttons are styled, then RefreshAll fills every caption from
// the engine.
bool CG703SetBaseDlg::OnInitDialog()
{
    using M = G703SetBaseModel;
    HhDialog::OnInitDialog();
    // Start and Settings get raised, bordered buttons; the three value buttons get the shared
    // value style.
    for (int id : {M::kStart, M::kMoreSettings}) {
        auto* b = Item<CSkinButton>(id);
        b->SetFlat(false);
        b->SetDrawBorder(true);
    }
    StyleValueButtons(*this, {M::kConfig, M::kPattern, M::kInversion});
    RefreshAll();
    return true;
}

void CG703SetBaseDlg::ShowCaptions()
{
    ShowEditorControls(*this, model_->Controls());
}

void CG703SetBaseDlg::RefreshAll()
{
    model_->RefreshAll();
    ShowCaptions();
}

// A new page each time, so its model reads the engine and the start settings again on
// construction; it is destroyed when this method returns, after the wizard ends.
void CG703SetBaseDlg::OnMoreSettings()
{
    // Made without a parent: the wizard borrows it and hands it back.
    auto page = std::make_unique<CG703SetEx1Dlg>(settings_);
    // Replacement pop-ups set through SetPopups are passed on to the nested page; otherwise the
    // page keeps its own.
    if (popups_ != dialogs_.get())
        page->SetPopups(popups_);
    page->Create();
    // Every choice on the page already went to the engine or the start
    // settings; this page is not refreshed.
    popups_->RunWizard(LoadStringById(kTitleString), {page.get()});
}

void CG703SetBaseDlg::OnStart()
{
    // The model reads the configuration name again during Start, so the captions are copied back
    // afterwards.
    model_->OnStart(openResult_);
    ShowCaptions();
}

// Settings and Start are handled here; any other id goes to the model, and only ids the model
// rejects fall through to HhDialog.
void CG703SetBaseDlg::OnCommand(int id)
{
    using M = G703SetBaseModel;
    if (id == M::kMoreSettings) {
        OnMoreSettings();
    } else if (id == M::kStart) {
        OnStart();
    } else if (model_->OnCommand(id, *popups_)) {
        // The pop-up's area is drawn again at once, with the new captions.
        ShowCaptions();
        // repaint() draws right away rather than queuing an update.
        repaint();
    } else {
        HhDialog::OnCommand(id);
    }
}

// A CG703Function gets a G703EnginePort that the page owns; an engine that is itself a
// G703SettingsPort is used unowned. The CG703Function check comes first.
HhDialog* MakeG703SetBasePage(ActiveEngine* engine)
{
    if (auto* g703 = dynamic_cast<CG703Function*>(engine))
        return new CG703SetBaseDlg(engine, std::make_unique<G703EnginePort>(*g703));
    // A stand-in engine that offers the settings itself.
    if (auto* settings = dynamic_cast<G703SettingsPort*>(engine))
        return new CG703SetBaseDlg(engine, settings);
    return nullptr;
}
