/*
 * Builds the trace-route set-up page and routes button presses through OnCommand. The target and
 * time-out buttons open pop-ups through popups_, store the accepted value and redraw. The time-out
 * is held as a chosen index plus the milliseconds TraceTimeoutOf derives from it. Start hands
 * target and milliseconds to openResult_, which by default asks the main window to show the trace
 * result.
 */
#include "CTraceSetBaseDlg.h"

#include "CMainDlg.h"
#include "CSkinButton.h"
#include "CTraceSetExDlg.h"
#include "globals.h"
#include "page_controls.h"
#include "setup_popups.h"
#include "string_table.h"
#include "trace_route.h"

namespace {

constexpr int kStrTraceTargetPrompt = 359;
constexpr int kTraceAnyText = 29;

// Does nothing when the main window is not a CMainDlg.
void openTraceResult(const QString& target, int timeoutMs)
{
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->ShowTraceResult(target, timeoutMs);
}

} // namespace

// popups_ starts at the owned dialogs_. SetPopups only redirects the pointer.
CTraceSetBaseDlg::CTraceSetBaseDlg(QWidget* parent)
    : HhDialog(kTemplate, parent), dialogs_(std::make_unique<DialogSetupPopups>(this)),
      popups_(dialogs_.get()), openResult_(openTraceResult)
{
    SetTemplateSize(137, 155);
    AddPlainLabel(*this, 0, QStringLiteral("IP получателя"), 4, 10, 50, 10);
    AddButton(kTargetId, QString(), 55, 7, 78, 16);
    AddPlainLabel(*this, 0, QStringLiteral("таймаут"), 4, 33, 50, 10);
    AddButton(kTimeoutId, QString(), 55, 30, 78, 16);
    AddButton(kSettingsId, QStringLiteral("Настройки"), 4, 117, 62, 36);
    AddButton(kStartId, QStringLiteral("Старт"), 71, 117, 62, 36);
}

CTraceSetBaseDlg::~CTraceSetBaseDlg() = default;

bool CTraceSetBaseDlg::OnInitDialog()
{
    HhDialog::OnInitDialog();
    for (int id : {kStartId, kSettingsId}) {
        auto* b = Item<CSkinButton>(id);
        b->SetFlat(false);
        b->SetDrawBorder(true);
    }
    StyleValueButtons(*this, {kTargetId, kTimeoutId});
    // timeoutMs_ is 0 until this line derives it from the index.
    timeoutMs_ = TraceTimeoutOf(timeoutIndex_);
    SetDlgItemText(kTargetId, target_);
    SetDlgItemText(kTimeoutId, TraceTimeoutText(timeoutIndex_));
    return true;
}

void CTraceSetBaseDlg::OnCommand(int id)
{
    switch (id) {
    case kTargetId:
        OnBtnTarget();
        return;
    case kTimeoutId:
        OnBtnTimeout();
        return;
    case kSettingsId:
        OnBtnSettings();
        return;
    case kStartId:
        OnBtnStart();
        return;
    default:
        HhDialog::OnCommand(id);
    }
}

void CTraceSetBaseDlg::OnBtnTarget()
{
    const auto text =
        popups_->Keypad({LoadStringById(kStrTraceTargetPrompt), kTraceAnyText, target_, Keypad::Names});
    // A cancelled keypad leaves the target and both windows untouched.
    if (!text)
        return;
    target_ = *text;
    SetDlgItemText(kTargetId, target_);
    update();
    // Unlike the ping page, this also repaints the main window when it is a QWidget.
    if (auto* main = qobject_cast<QWidget*>(GetMainWnd()))
        main->update();
}

void CTraceSetBaseDlg::OnBtnTimeout()
{
    const auto index = popups_->Choose({SetupChoice::OverTime, timeoutIndex_});
    if (!index)
        return;
    timeoutIndex_ = *index;
    // The index remains the chosen row. Start sends the millisecond value TraceTimeoutOf gives for
    // it.
    timeoutMs_ = TraceTimeoutOf(timeoutIndex_);
    SetDlgItemText(kTimeoutId, TraceTimeoutText(timeoutIndex_));
}

void CTraceSetBaseDlg::OnBtnSettings()
{
    ShowEthernetAddressSettings(NetTestSettings::Trace, *popups_);
}

void CTraceSetBaseDlg::OnBtnStart()
{
    if (openResult_)
        openResult_(target_, timeoutMs_);
}
