/*
 * Builds the set-up pages of the loop delay and APS tests. The base line page opens the result
 * window for the page's kind. The settings page, run in a wizard, shows the fixed pattern fields
 * and the shared timeslot map. Both pages work on one DelaySettingsPort: the base page owns it and
 * lends it to each freshly built settings page. MakeDelaySetPage is the entry point and accepts
 * only a CDelayFunction engine.
 */
#include "delay_set_pages.h"

#include "CDelayFunction.h"
#include "CFrameEdit.h"
#include "CMainDlg.h"
#include "active_engine.h"
#include "globals.h"
#include "page_controls.h"
#include "string_table.h"

namespace {

constexpr int kStrLoopDelaySet = 278;
constexpr int kStrApsSet = 279;

void openDelayResult(ActiveEngine* engine, int kind)
{
    // Nothing opens when the main window is not a CMainDlg.
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->ShowDelayResult(engine, kind);
}

// Adapts the kind-taking opener to the base model's three-argument one. The two trailing ints the
// base passes are dropped, and the page's kind is passed instead. An empty opener stays empty.
LineSetBaseModel::ResultOpener withKind(CDelaySetBaseDlg::ResultOpener open, int kind)
{
    if (!open)
        return {};
    // The result window starts the engine; the set-up page only opens it.
    return [open = std::move(open), kind](ActiveEngine* engine, int, int) { open(engine, kind); };
}

} // namespace

// --- DelaySetExModel ---

DelaySetExModel::DelaySetExModel(SlotMapPort& engine, std::int32_t frameStructure)
    : slots_(engine, controls_, frameStructure)
{
}

void DelaySetExModel::Init()
{
    // The delay tests always send 2^15-1, inverted.
    controls_.SetText(kPattern, QStringLiteral("2^15-1"));
    // The fields are read-only, so Init is their only writer; the texts come from the string
    // table.
    controls_.SetText(kInversion, LoadStringById(183));
    controls_.SetText(kStandard, LoadStringById(370));
    // The slot map fills its own controls after the fixed fields, into the same controls_ object.
    slots_.ShowSlots();
    slots_.ShowRows();
}

// --- CDelaySetExDlg ---

CDelaySetExDlg::CDelaySetExDlg(SlotMapPort* engine, int kind, std::int32_t frameStructure, QWidget* parent)
    : EditorModelPage(kTemplate, {SlotMapModel::kSlotMode, SlotMapModel::kTxSlots, SlotMapModel::kRxSlots},
                      parent),
      kind_(kind), model_(*engine, frameStructure)
{
    using M = DelaySetExModel;
    using S = SlotMapModel;
    // Labels sit at x 2 and value controls at x 51, 80 wide, in template units.
    SetTemplateSize(141, 191);
    AddPlainLabel(*this, 0, QStringLiteral("Тестовая\nпоследоват-\nельность"), 2, 0, 46, 24);
    AddPlainLabel(*this, 0, QStringLiteral("Инверсия"), 2, 27, 46, 10);
    AddPlainLabel(*this, 0, QStringLiteral("Стандарт"), 2, 48, 46, 10);
    // The three fixed fields are read-only, right-aligned edits, each beside its label.
    for (auto [id, y] : {std::pair{M::kPattern, 3}, {M::kInversion, 24}, {M::kStandard, 45}}) {
        auto* edit = AddControl(id, new CFrameEdit, 51, y, 80, 16);
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    AddPlainLabel(*this, S::kSlotModeLabel, QStringLiteral("Тайм слоты"), 2, 69, 46, 10);
    // Slot buttons start empty; the slot map supplies their texts.
    AddButton(S::kSlotMode, QString(), 51, 66, 80, 16);
    AddPlainLabel(*this, S::kTxSlotsLabel, QStringLiteral("ТС на \nпередатчике"), 2, 87, 46, 16);
    AddButton(S::kTxSlots, QString(), 51, 87, 80, 16);
    AddPlainLabel(*this, S::kRxSlotsLabel, QStringLiteral("ТС на \nприемнике"), 2, 108, 46, 16);
    AddButton(S::kRxSlots, QString(), 51, 108, 80, 16);
}

CDelaySetExDlg::~CDelaySetExDlg() = default;

// --- CDelaySetBaseDlg ---

CDelaySetBaseDlg::CDelaySetBaseDlg(ActiveEngine* test, std::unique_ptr<DelaySettingsPort> settings, int kind,
                                   QWidget* parent)
    : CLineSetBaseDlg(kTemplate,
                      std::make_unique<LineSetBaseModel>(*settings, *test, SetupPopups::kPlainConfigSets),
                      withKind(openDelayResult, kind), parent),
      slots_(settings.get()), kind_(kind)
{
    // Moved only after the base class and slots_ have used it. The raw pointers taken from it stay
    // valid for as long as the page owns the object.
    KeepSettings(std::move(settings));
}

CDelaySetBaseDlg::~CDelaySetBaseDlg() = default;

void CDelaySetBaseDlg::SetResultOpener(ResultOpener open)
{
    // Later openers are wrapped the same way, so they also receive this page's kind.
    SetBaseResultOpener(withKind(std::move(open), kind_));
}

void CDelaySetBaseDlg::OnMoreSettings()
{
    // Rebuilt from the engine on every run; the wizard borrows it.
    auto page = std::make_unique<CDelaySetExDlg>(slots_, kind_, BaseModel().FrameStructure());
    // Popups are passed on only when the base page has them.
    if (SetupPopups* popups = SetPopupsOrNull())
        page->SetPopups(popups);
    // Created before the wizard runs. The page is destroyed when this method returns, after
    // RunWizard.
    page->Create();
    // The title is kStrLoopDelaySet for the loop kind and kStrApsSet for any other kind.
    Popups().RunWizard(LoadStringById(kind_ == kDelayKindLoop ? kStrLoopDelaySet : kStrApsSet), {page.get()});
}

HhDialog* MakeDelaySetPage(ActiveEngine* engine, int kind)
{
    // The APS engine is a loop delay engine with its own start.
    auto* delay = dynamic_cast<CDelayFunction*>(engine);
    // Any other engine type yields nullptr.
    if (!delay)
        return nullptr;
    return new CDelaySetBaseDlg(engine, std::make_unique<DelayEnginePort>(*delay), kind);
}
