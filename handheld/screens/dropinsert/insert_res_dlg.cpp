/*
 * Runs the insert-mode result screen: one list row with the received rate from the engine's signal
 * analysis, plus Settings and Start/Stop buttons. OnInitDialog fills the row once inside a results
 * read scope, then builds the TestFunctionRun and the TestRunControl that drives it. It queues the
 * control's Open so that Open runs after initialisation. The control calls back through the
 * TestRunWindow overrides here to set the button text, refresh the row, count down a start delay
 * and go back.
 */
#include "insert_res_dlg.h"

#include "CDropInsertFunction.h"
#include "CSkinButton.h"
#include "drop_insert_result_dlg.h"
#include "list_ctrl.h"
#include "results_read_scope.h"
#include "save_prompts.h"
#include "string_table.h"

#include <QMetaObject>

CInsertResDlg::CInsertResDlg(CDropInsertFunction* engine, int, QWidget* parent)
    : CResultListPage(kTemplateId, 11, 137, 157, 137, 30, parent), engine_(engine)
{
    AddButton(kSettingsId, QStringLiteral("Настройки"), 10, 50, 117, 36);
    AddButton(kStartStopId, QStringLiteral("Старт"), 10, 100, 117, 36);
}

CInsertResDlg::~CInsertResDlg()
{
    // Drops the control first, while run_, which it was built on, still exists.
    control_.reset();
}

bool CInsertResDlg::OnInitDialog()
{
    for (int id : {kStartStopId, kSettingsId}) {
        auto* button = Item<CSkinButton>(id);
        button->SetFlat(false);
        button->SetDrawBorder(true);
    }
    constexpr int kRowHeight = 25;
    InitList(kRowHeight, {{160, LVCFMT_LEFT}, {190, LVCFMT_LEFT}}, rows_);
    {
        const ResultsReadScope scope;
        ShowResult();
    }
    // run_ must exist before control_, because the control is built on *run_.
    run_ = std::make_unique<TestFunctionRun>(*engine_);
    CDropInsertFunction* engine = engine_;
    TestRunWindow& window = *this;
    control_ = std::make_unique<TestRunControl>(
        window, *run_, DropInsertRunParams([engine] { return engine->GetElapsedSeconds(); }));
    SetStartStopText(LoadStringById(258));
    // Follows the test the set-up page started, once the window is on the
    // page stack.
    QMetaObject::invokeMethod(
        this, [this] { control_->Open(true); }, Qt::QueuedConnection);
    return true;
}

void CInsertResDlg::ShowResult()
{
    rows_.Show(engine_->GetSignalAnalysis());
    ShowTable(rows_);
}

void CInsertResDlg::OnCommand(int id)
{
    // Any other id is ignored.
    if (id == kStartStopId)
        OnStartStop();
    else if (id == kSettingsId)
        OnSettings();
}

void CInsertResDlg::OnStartStop()
{
    // control_ is null until OnInitDialog, so a Start/Stop that arrives earlier does nothing.
    if (control_)
        control_->OnStartStop();
}

void CInsertResDlg::OnSettings()
{
    ShowDropInsertSettings(*engine_, this);
}

// --- The run control's window ---

void CInsertResDlg::SetStartStopText(const QString& text)
{
    SetDlgItemText(kStartStopId, text);
}

void CInsertResDlg::RefreshPages(bool)
{
    ShowResult();
}

int CInsertResDlg::RunStartWait(const TimeRecord& start, int delaySeconds)
{
    return RunStartCountdown(start, delaySeconds, this);
}

void CInsertResDlg::GoBack()
{
    ::GoBack();
}
