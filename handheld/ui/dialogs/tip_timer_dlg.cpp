/*
 * Shows a countdown pop-up. The constructor lays out the labels and the Cancel button.
 * OnInitDialog fills in both times and starts a start timer of delay seconds and a one-second
 * clock timer. onTimer then either ends the dialog with OK or refreshes the current time, and both
 * timers are stopped whenever the dialog finishes.
 */
#include "tip_timer_dlg.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "clock.h"
#include "dialog_timers.h"

#include <QLabel>

namespace {

QLabel* addText(CTipTimerDlg& dlg, int id, const QString& text, int x, int y, int w, int h)
{
    // Labels placed with id 0 are not registered, so only the two time labels can be changed by id
    // later.
    auto* label = dlg.AddControl(id, new CStaticText(text), x, y, w, h);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

} // namespace

QString FormatTimeRecord(const TimeRecord& t)
{
    return QString::asprintf("%04d.%02d.%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                             t.second);
}

CTipTimerDlg::CTipTimerDlg(const TimeRecord& presetStart, int delaySeconds, QWidget* parent)
    : CShadowDlg(kTemplate, parent), preset_(presetStart), delay_(delaySeconds),
      timers_(new DialogTimers(this, [this](int id) { onTimer(id); }))
{
    SetTemplateSize(136, 198);
    AddButton(IDCANCEL, QStringLiteral("Отменить"), 16, 155, 105, 29)->PreSubclassWindow(1);
    addText(*this, 0, QStringLiteral("Тестирование таймера ждите..."), 8, 35, 120, 12);
    addText(*this, 0, QStringLiteral("Предустановленное время:"), 8, 56, 120, 12);
    addText(*this, kPresetTimeId, QString(), 18, 75, 105, 12);
    addText(*this, 0, QStringLiteral("Текущее время:"), 8, 94, 120, 12);
    addText(*this, kCurrentTimeId, QString(), 18, 113, 105, 12);
    // Neither timer outlives the wait, however it ended.
    connect(this, &QDialog::finished, this, [this] {
        timers_->KillTimer(kStartTimer);
        timers_->KillTimer(kClockTimer);
    });
}

bool CTipTimerDlg::OnInitDialog()
{
    auto* cancel = Item<CSkinButton>(IDCANCEL);
    cancel->SetFlat(false);
    cancel->SetDrawBorder(true);
    ShowPresetTime();
    ShowCurrentTime();
    // Multiplied in 64 bits: a delay of 3,000,000 s gives 3,000,000,000 ms, more than a 32-bit int
    // holds.
    timers_->SetTimer(kStartTimer, static_cast<qint64>(delay_) * 1000);
    timers_->SetTimer(kClockTimer, 1000);
    MoveToScreen(kPopupX, kPopupY);
    return true;
}

void CTipTimerDlg::ShowPresetTime()
{
    SetDlgItemText(kPresetTimeId, FormatTimeRecord(preset_));
}

void CTipTimerDlg::ShowCurrentTime()
{
    const QDateTime now = qv::clock().now();
    // Each field is cut to 16 bits to fit a TimeRecord.
    auto u16 = [](int v) { return static_cast<std::uint16_t>(v); };
    const TimeRecord t{u16(now.date().year()), u16(now.date().month()),  u16(now.date().day()),
                       u16(now.time().hour()), u16(now.time().minute()), u16(now.time().second())};
    SetDlgItemText(kCurrentTimeId, FormatTimeRecord(t));
}

void CTipTimerDlg::onTimer(int id)
{
    // The start timer ends the dialog through OnOK with 1, and the finished signal then stops both
    // timers.
    if (id == kStartTimer)
        OnOK();
    else if (id == kClockTimer)
        ShowCurrentTime();
}
