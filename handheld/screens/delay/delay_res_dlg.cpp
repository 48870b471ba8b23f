/*
 * Runs a loop delay or APS measurement. DelayEngineRun maps the run port onto the engine and uses
 * the APS calls only when the engine is an APS engine and the kind is APS. DelayResModel keeps the
 * run's state, and CDelayResDlg shows it. Two timers drive the page: the state timer rewrites the
 * engine-state row, and the result timer, started when a measurement begins, feeds the model and
 * refreshes the result and Start/Stop. RegisterDelayPages hooks the menu, set-up and result pages
 * into the module registry.
 */
#include "delay_res_dlg.h"

#include "CApsFunction.h"
#include "CDelayFunction.h"
#include "CLineStatus.h"
#include "CSkinButton.h"
#include "delay_engine_ports.h"
#include "delay_list_dlg.h"
#include "delay_set_pages.h"
#include "dialog_timers.h"
#include "globals.h"
#include "list_ctrl.h"
#include "listen_speak_pages.h"
#include "module_registry.h"
#include "view_set_dlg.h"

namespace {

constexpr int kRowHeight = 25;
constexpr int kNameWidth = 160;
constexpr int kValueWidth = 190;
constexpr int kStateRow = 3;

} // namespace

// --- DelayEngineRun ---

bool DelayEngineRun::AnyAlarm()
{
    // With no status reader no alarm is reported; otherwise signal loss, AIS or pattern loss each
    // counts.
    const CLineStatus* status = engine_.GetStatusReader();
    return status && (status->GetSignalLoss() || status->GetAis() || status->GetPatternLoss());
}

void DelayEngineRun::Start()
{
    engine_.Start();
}

void DelayEngineRun::Stop()
{
    engine_.Stop();
}

std::uint16_t DelayEngineRun::MeasureState()
{
    // Both checks are needed: an APS engine run as a loop delay uses the plain delay calls.
    if (auto* aps = dynamic_cast<CApsFunction*>(&engine_); aps && kind_ == kDelayKindAps)
        return aps->GetLiveState();
    return engine_.GetMeasureState();
}

bool DelayEngineRun::ResultReady()
{
    if (auto* aps = dynamic_cast<CApsFunction*>(&engine_); aps && kind_ == kDelayKindAps)
        return aps->IsMeasureDone() != 0;
    // A loop delay is ready once the engine's state reaches kMeasured.
    return engine_.GetMeasureState() == CDelayFunction::kMeasured;
}

std::uint32_t DelayEngineRun::Result()
{
    if (auto* aps = dynamic_cast<CApsFunction*>(&engine_); aps && kind_ == kDelayKindAps)
        return aps->GetSwitchTime();
    return engine_.GetDelayResult();
}

// --- CDelayResDlg ---

CDelayResDlg::CDelayResDlg(std::unique_ptr<DelayRunPort> engine, std::unique_ptr<E1LineSettings> settings,
                           int kind, QWidget* parent)
    : HhDialog(kTemplate, parent), engine_(std::move(engine)), settings_(std::move(settings)),
      model_(*engine_, kind), timers_(nullptr)
{
    // model_ is built from *engine_, which is declared first and so already set; timers_ stays
    // null until OnInitDialog.
    SetTemplateSize(140, 158);
    list_ = AddControl(kListId, new HhListCtrl, 4, 7, 128, 51);
    AddButton(kSettingsId, QStringLiteral("Настройки"), 4, 68, 128, 38);
    AddButton(kStartStopId, QStringLiteral("Старт"), 4, 115, 128, 38);
}

CDelayResDlg::~CDelayResDlg() = default;

bool CDelayResDlg::OnInitDialog()
{
    HhDialog::OnInitDialog();
    for (int id : {kStartStopId, kSettingsId}) {
        auto* b = Item<CSkinButton>(id);
        b->SetFlat(false);
        b->SetDrawBorder(true);
    }
    list_->SetDisplayOnly();
    list_->setEnabled(false);
    list_->SetColumnHeaderVisible(false);
    list_->SetRowHeight(kRowHeight);
    list_->InsertColumn(0, QStringLiteral("1"), LVCFMT_LEFT, kNameWidth);
    list_->InsertColumn(1, QStringLiteral("1"), LVCFMT_LEFT, kValueWidth);
    // Row 0 holds the test name, with the result in column 1; blank rows 1 to 3 exist so that the
    // state row can be deleted and inserted again.
    list_->InsertItem(0, model_.TestName());
    for (int row = 1; row <= kStateRow; ++row)
        list_->InsertItem(row, QStringLiteral(" "));
    // The timers start only once the dialog is initialised, before the model's first display.
    timers_ = new DialogTimers(this, [this](int id) { OnTimer(id); });
    timers_->SetTimer(DelayResModel::kStateTimer, DelayResModel::kStatePeriodMs);
    model_.Init();
    ShowModel();
    return true;
}

void CDelayResDlg::ShowModel()
{
    list_->SetItemText(0, 1, model_.ResultText());
    auto* start = Item<CSkinButton>(kStartStopId);
    start->setText(model_.StartText());
    start->setEnabled(model_.StartEnabled());
    // The result timer starts here only if the model wants it and it is not already running, so
    // repeated refreshes do not restart it.
    if (model_.ResultTimerOn() && !timers_->IsRunning(DelayResModel::kResultTimer))
        timers_->SetTimer(DelayResModel::kResultTimer, DelayResModel::kResultPeriodMs);
    update();
}

void CDelayResDlg::OnTimer(int id)
{
    if (id == DelayResModel::kResultTimer) {
        model_.OnResultTick();
        ShowModel();
    } else if (id == DelayResModel::kStateTimer) {
        model_.OnStateTick();
        // The row is deleted and inserted again with the text.
        list_->DeleteItem(kStateRow);
        list_->InsertItem(kStateRow, DelayResModel::StateLine());
    }
}

void CDelayResDlg::OnStartStop()
{
    // A change from not running to running across the model's toggle marks a new measurement.
    const bool wasRunning = g_testRunning != 0;
    model_.OnStartStop();
    // A new measurement sets the result timer afresh.
    if (!wasRunning && g_testRunning)
        timers_->SetTimer(DelayResModel::kResultTimer, DelayResModel::kResultPeriodMs);
    ShowModel();
}

void CDelayResDlg::OnSettings()
{
    // The loop kind shows the delay engine's settings; any other kind shows those of the APS
    // engine.
    const int type =
        model_.Kind() == kDelayKindLoop ? CDelayFunction::kFunctionType : CApsFunction::kFunctionType;
    CViewSetDlg list(settings_.get(), type, this);
    list.DoModal();
}

void CDelayResDlg::OnCommand(int id)
{
    switch (id) {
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

void RegisterDelayPages(ModuleRegistry& modules)
{
    modules.RegisterPage(PageKind::CDelayListDlg, [](const PageArgs&) { return new CDelayListDlg; });
    // {engine, {kind}}: 1 loop delay, 0 APS.
    modules.RegisterPage(PageKind::CDelaySetBaseDlg, [](const PageArgs& args) -> HhDialog* {
        // Without a kind value no page is made.
        return args.values.empty() ? nullptr : MakeDelaySetPage(args.engine, args.values[0]);
    });
    modules.RegisterPage(PageKind::CDelayResDlg, [](const PageArgs& args) -> HhDialog* {
        // The cast accepts any engine derived from CDelayFunction; any other engine, or a missing
        // kind, gives no page.
        auto* engine = dynamic_cast<CDelayFunction*>(args.engine);
        if (!engine || args.values.empty())
            return nullptr;
        const int kind = args.values[0];
        return new CDelayResDlg(std::make_unique<DelayEngineRun>(*engine, kind),
                                std::make_unique<EngineLineView<CDelayFunction>>(*engine), kind);
    });
    // The listen/speak pages are registered along with the delay ones.
    RegisterListenSpeakPages(modules);
}
