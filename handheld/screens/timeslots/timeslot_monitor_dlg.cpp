/*
 * Builds and drives the timeslot monitor dialog. The constructor lays out the title, a two-column
 * value list, the loudspeaker picture, a hidden meter placeholder and the buttons. OnInitDialog
 * styles them, hides what the monitor layout from control_ does not use, fills the row labels,
 * shows a first result, starts the one-second refresh timer and opens the control. Each tick
 * rewrites the list's value column from control_.Read(), and the volume keys repaint only when
 * control_ reports a change. Closing kills the timer and closes the control, and the destructor
 * closes it once more.
 */
#include "timeslot_monitor_dlg.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "dialog_timers.h"
#include "dialog_units.h"
#include "list_ctrl.h"

#include <QLabel>
#include <QPainter>

C2MResSlotViewDlg::C2MResSlotViewDlg(SlotFrameAnalysis* analysis, int variant, int slot, int line,
                                     QWidget* parent, SlotMeasurements* measurements)
    : HhDialog(kTemplate, parent),
      control_(*analysis, measurements ? *measurements : LiveSlotMeasurements(), variant, line), slot_(slot),
      timers_(new DialogTimers(this, [this](int id) { onTimer(id); }))
{
    SetTemplateSize(136, 213);
    title_ = AddControl(kTitleId, new CColorLabel, 0, 0, 136, 15);
    title_->setText(QStringLiteral("Монитор тайм слотов"));
    title_->setAlignment(Qt::AlignCenter);
    list_ = AddControl(kListId, new HhListCtrl, 4, 19, 128, 54);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list only displays values: no selection, no focus and disabled, so a touch cannot change
    // it.
    list_->setEnabled(false);
    picture_ = AddControl(kPictureId, new CIconStatic, 41, 86, 20, 17);
    picture_->setText(QStringLiteral("Static"));
    // The placeholder only lends its geometry to MeterRect; it stays hidden, and paintEvent draws
    // the bars where it sits.
    meterArea_ = AddControl(kMeterAreaId, new QLabel(QStringLiteral("Static")), 70, 82, 39, 16);
    meterArea_->hide();
    AddButton(kVolumeDownId, QStringLiteral("Громкость-"), 4, 112, 62, 16);
    AddButton(kVolumeUpId, QStringLiteral("Громкость+"), 70, 112, 62, 16);
    // The keep-time and save controls exist in the template but are hidden again in OnInitDialog.
    AddControl(kKeepTimeTextId, new CStaticText(QStringLiteral("Время \nхранения")), 2, 133, 47, 16);
    AddButton(kKeepTimeId, QStringLiteral("10 Мин"), 51, 133, 80, 16)->SetCheckBoxMode(true);
    AddButton(kSaveId, QStringLiteral("Сохранить"), 2, 153, 131, 27);
    AddButton(IDOK, QStringLiteral("Закрыть"), 2, 182, 131, 27)->PreSubclassWindow(1);
    // However the dialog ends, closed() stops the refresh and closes the control before the
    // destructor runs.
    connect(this, &QDialog::finished, this, [this] { closed(); });
}

C2MResSlotViewDlg::~C2MResSlotViewDlg()
{
    // Covers a dialog destroyed without finishing; after a normal close, control_.Close() runs
    // twice, once in closed() and once here.
    control_.Close();
}

bool C2MResSlotViewDlg::OnInitDialog()
{
    StyleTitleLabel(*title_);
    for (int id : {IDOK, kSaveId, kVolumeUpId, kVolumeDownId}) {
        Item<CSkinButton>(id)->SetFlat(false);
        Item<CSkinButton>(id)->SetDrawBorder(true);
    }
    // The layout decides whether the picture shows, which row labels the list gets and whether the
    // volume keys appear; paintEvent reads its meter flag.
    const SlotMonitorLayout& layout = control_.Layout();
    if (layout.picture) {
        picture_->SetTransparentColor(0xFFFFFF);
        picture_->SetBitmapId(kSpeakerPicture);
    } else {
        picture_->hide();
    }
    // Column 0 holds the labels, 160 wide and left aligned; column 1 holds the values, 120 wide
    // and centred, and ShowResult writes only this column.
    list_->InsertColumn(0, QStringLiteral("1"), LVCFMT_LEFT, 160);
    list_->InsertColumn(1, QStringLiteral("1"), LVCFMT_CENTER, 120);
    list_->SetColumnHeaderVisible(false);
    for (int id : {kKeepTimeTextId, kKeepTimeId, kSaveId})
        GetDlgItem(id)->hide();
    for (const QString& label : layout.labels) {
        // Each label is appended, so row i holds layout.labels[i] and later receives values[i].
        const int row = list_->InsertItem(list_->GetItemCount(), label);
        list_->topLevelItem(row)->setSizeHint(0, QSize(0, kRowHeight));
    }
    if (!layout.volumeKeys) {
        GetDlgItem(kVolumeDownId)->hide();
        GetDlgItem(kVolumeUpId)->hide();
    }
    // The list is filled before the timer starts, so it shows values at once rather than after the
    // first second; this first read comes before control_.Open().
    ShowResult();
    timers_->SetTimer(kRefreshTimer, kRefreshMs);
    control_.Open();
    HideMouseCursor(this);
    // Integer halves of the free space, so an odd remainder leaves the extra pixel on the right or
    // bottom.
    MoveToScreen((kScreenWidth - width()) / 2, (kScreenHeight - height()) / 2);
    return true;
}

void C2MResSlotViewDlg::ShowResult()
{
    const QStringList values = MonitorValues(control_.Variant(), control_.Line(), control_.Read());
    // Stops at the shorter of the two: with five rows and three values, rows 3 and 4 keep their
    // old text, and surplus values are dropped.
    for (int row = 0; row < values.size() && row < list_->GetItemCount(); ++row)
        list_->SetItemText(row, 1, values[row]);
}

bool C2MResSlotViewDlg::Refreshing() const
{
    return timers_->IsRunning(kRefreshTimer);
}

void C2MResSlotViewDlg::onTimer(int id)
{
    if (id == kRefreshTimer)
        ShowResult();
}

void C2MResSlotViewDlg::OnCommand(int id)
{
    if (id == kVolumeDownId)
        OnVolumeDown();
    else if (id == kVolumeUpId)
        OnVolumeUp();
    else
        HhDialog::OnCommand(id);
}

void C2MResSlotViewDlg::OnVolumeDown()
{
    // The dialog repaints only when VolumeDown reports a change, so the meter redraws only then.
    if (control_.VolumeDown())
        update();
}

void C2MResSlotViewDlg::OnVolumeUp()
{
    if (control_.VolumeUp())
        update();
}

void C2MResSlotViewDlg::closed()
{
    timers_->KillTimer(kRefreshTimer);
    control_.Close();
}

QRect C2MResSlotViewDlg::MeterRect() const
{
    return meterArea_->geometry();
}

void C2MResSlotViewDlg::paintEvent(QPaintEvent* e)
{
    HhDialog::paintEvent(e);
    // The base is painted first, so the bars lie on top; without the meter flag nothing more is
    // drawn.
    if (!control_.Layout().meter)
        return;
    QPainter p(this);
    DrawVolumeMeter(p, MeterRect(), control_.Volume());
}

void DrawVolumeMeter(QPainter& p, const QRect& r, int volume)
{
    p.setPen(QPen(ToQColor(C2MResSlotViewDlg::kMeterPen), 1));
    const QColor fill = ToQColor(C2MResSlotViewDlg::kMeterBrush);
    // The right and bottom edges are passed as exclusive edges, left plus width and top plus
    // height.
    const auto bars = VolumeMeterBars(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    for (int i = 0; i < kMeterBars; ++i) {
        const MeterBar& b = bars[i];
        // The outline on the bar's own pixels, the fill inside it.
        const QRect outline(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1));
        // A bar is filled when its index is below volume: volume 3 fills bars 0 to 2, volume 0
        // fills none.
        if (i < volume)
            p.fillRect(outline.adjusted(1, 1, -1, -1), fill);
        // A one-pixel pen draws a rectangle a pixel wider and taller than its size, so shrinking
        // it by one keeps the border on the outline's pixels.
        p.drawRect(outline.adjusted(0, 0, -1, -1));
    }
}
