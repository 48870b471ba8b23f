/*
 * The level test's result page. The constructor lays out the bottom row. OnInitDialog styles that
 * row, swaps it for review if needed, copies the analysis, and builds the settings port, the run
 * and a TestRunControl that calls back through this window's TestRunWindow overrides. The
 * control's Open is queued until the window is shown. RefreshPages copies fresh values and
 * schedules a paint, and paintEvent draws LevelPicture from that copy only.
 */
#include "level_res_dlg.h"

#include "CLevelFunction.h"
#include "StorageTypes.h"
#include "chart_picture.h"
#include "level_set_dlg.h"
#include "level_set_model.h"
#include "module_registry.h"
#include "paged_result_dlg.h"
#include "results_read_scope.h"
#include "save_prompts.h"
#include "string_table.h"
#include "time_info_dlg.h"
#include "view_set_dlg.h"

#include <QMetaObject>
#include <QPainter>

namespace {

constexpr int kStrReviewStart = 573; // "начало тестов"

} // namespace

QString LevelReviewTimeText()
{
    // The viewed record's summary is read again on every call.
    return LoadStringById(kStrReviewStart) + QString(6, QLatin1Char(' ')) +
           FormatRecordTime(ReadViewedRecordSummary().start);
}

// No engine call happens here; the engine is first read in OnInitDialog.
CLevelResDlg::CLevelResDlg(CLevelFunction* engine, int live, QWidget* parent)
    : HhDialog(kTemplate, parent), engine_(engine), live_(live)
{
    // A page of the main dialog's page area.
    setWindowFlags(Qt::Widget);
    SetTemplateSize(137, 157);
    AddButton(kElapsedId, QStringLiteral("Время начала         00D00H00M00S"), 1, 120, 134, 13);
    AddButton(kSettingsId, QStringLiteral("Настройки"), 1, 135, 44, 19);
    AddButton(kSaveId, QStringLiteral("Сохранить"), 46, 135, 44, 19);
    AddButton(kStartStopId, QStringLiteral("Стоп"), 91, 135, 44, 19);
}

CLevelResDlg::~CLevelResDlg()
{
    // The run control ends here while the window and its run and settings are still whole.
    control_.reset();
}

bool CLevelResDlg::OnInitDialog()
{
    // Save is in both lists: it is drawn raised and then disabled.
    StyleResultRow(*this, {kSettingsId, kStartStopId, kSaveId}, kElapsedId, kSaveId);

    const bool live = live_ != 0;
    if (!live) {
        GetDlgItem(kSaveId)->hide();
        LayOutReviewButtons(*this, kSettingsId, kStartStopId);
    }
    {
        // The first paint shows the analysis as it stands.
        const ResultsReadScope scope;
        // The copy is made while the read scope is held, so the engine is not read during
        // painting.
        values_ = LevelValuesOf(*engine_, live);
    }
    settings_ = std::make_unique<LevelEnginePort>(*engine_);
    run_ = std::make_unique<TestFunctionRun>(*engine_);
    CLevelFunction* engine = engine_;
    // The start settings point into this window, and the elapsed-seconds lambda captures only the
    // engine pointer.
    TestRunParams params{
        {&startType_, &testLength_, &startTime_}, 0, 0, [engine] { return engine->GetElapsedSeconds(); }};
    // run_ is created first, and the destructor ends control_ first, so the run outlives the
    // control.
    control_ = std::make_unique<TestRunControl>(static_cast<TestRunWindow&>(*this), *run_, std::move(params));
    // Once the window is on the page stack, not inside the handler that
    // opened it.
    QMetaObject::invokeMethod(
        this, [this, live] { control_->Open(live); }, Qt::QueuedConnection);
    return true;
}

ChartPicture CLevelResDlg::Picture() const
{
    return LevelPicture(values_);
}

void CLevelResDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintChartPicture(painter, Picture());
}

// --- Commands ---

void CLevelResDlg::OnCommand(int id)
{
    // The elapsed-time display falls through to the default case.
    switch (id) {
    case kStartStopId:
        OnStartStop();
        return;
    case kSaveId:
        OnSave();
        return;
    case kSettingsId:
        OnSettings();
        return;
    default:
        // The elapsed-time display has no command.
        HhDialog::OnCommand(id);
    }
}

void CLevelResDlg::OnStartStop()
{
    if (!live_) {
        CViewTimeInfoDlg info(this);
        info.DoModal();
        return;
    }
    if (control_)
        control_->OnStartStop();
}

void CLevelResDlg::OnSave()
{
    if (control_)
        control_->OnSave();
}

void CLevelResDlg::OnSettings()
{
    CViewSetDlg list(settings_.get(), CLevelFunction::kFunctionType, this);
    list.DoModal();
}

// --- The run control's window ---

void CLevelResDlg::SetStartStopText(const QString& text)
{
    SetDlgItemText(kStartStopId, text);
}

void CLevelResDlg::EnableSave(bool enabled)
{
    // Unchecked: template 253 always has Save.
    GetDlgItem(kSaveId)->setEnabled(enabled);
}

void CLevelResDlg::SetElapsedText(const QString& text)
{
    // A record shows when it began, not how long it ran.
    SetDlgItemText(kElapsedId, live_ ? text : LevelReviewTimeText());
}

void CLevelResDlg::RefreshPages(bool live)
{
    // The live argument decides whether line A's signal loss is read. update() only schedules the
    // repaint.
    values_ = LevelValuesOf(*engine_, live);
    update();
}

int CLevelResDlg::RunStartWait(const TimeRecord& start, int delaySeconds)
{
    return RunStartCountdown(start, delaySeconds, this);
}

void CLevelResDlg::GoBack()
{
    ::GoBack();
}

// --- Registration ---

void RegisterLevelPages(ModuleRegistry& modules)
{
    modules.RegisterPage(PageKind::CLevelSetDlg,
                         [](const PageArgs& args) { return MakeLevelSetPage(args.engine); });
    // {engine, {live flag}}; another engine opens nothing.
    modules.RegisterPage(PageKind::CLevelResDlg, [](const PageArgs& args) -> HhDialog* {
        // The result is null when the engine is not a CLevelFunction or when no live flag was
        // passed. args.values[0] is that flag.
        auto* engine = dynamic_cast<CLevelFunction*>(args.engine);
        if (!engine || args.values.empty())
            return nullptr;
        return new CLevelResDlg(engine, args.values[0]);
    });
}
