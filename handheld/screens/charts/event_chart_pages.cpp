/*
 * Builds an event chart page's controls, styles them once the page is created, and turns the arrow
 * commands into cursor moves on the subclass's chart. The page and its chart read the same
 * CEventLog, and each subclass decides through HasChart whether its chart is shown. When it is
 * not, both Picture and paintEvent draw the centred no-data text instead. OnInitDialog copies
 * caption_ into the title only once, so a later SetCaption does not reach the title.
 */
#include "event_chart_pages.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "EventLog.h"
#include "string_table.h"
#include "ui_fonts.h"

#include <QPainter>

namespace {

// The alarm chart's row captions, table row 1 (lowest) to 11; 0 for AIS,
// which has no string.
constexpr int kRowCaptionIds[CAlarmEventChart::kKinds] = {307, 308, 305, 309, 306, 314,
                                                          313, 312, 311, 0,   310};

ChartPicture noDataPicture()
{
    ChartPicture picture;
    picture.Text(EventChartPage::NoDataRect(), LoadStringById(EventChartPage::kNoDataString),
                 ChartAlign::Center);
    return picture;
}

} // namespace

// Lays out in template units: the title spans the full 136-unit width, and the two arrow buttons
// share one row above the wider Close button. Their icons, styling and the title's caption come in
// OnInitDialog.
EventChartPage::EventChartPage(CEventLog& log, int channel, QWidget* parent)
    : HhDialog(kTemplate, parent), log_(log), channel_(channel)
{
    SetTemplateSize(136, 213);
    auto* title = AddControl(kTitleId, new CColorLabel, 0, 0, 136, 15);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setText(QStringLiteral("График"));
    AddButton(kPrevId, QString(), 4, 176, 63, 16);
    AddButton(kNextId, QString(), 70, 176, 63, 16);
    AddButton(IDOK, QStringLiteral("Закрыть"), 3, 193, 131, 19)->PreSubclassWindow(1);
    // Fills the Window role with the button-face colour; autoFill makes Qt paint it behind
    // whatever paintEvent draws.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(GetSysColor(COLOR_BTNFACE)));
    setPalette(pal);
    setAutoFillBackground(true);
}

QFont EventChartPage::NoDataFont()
{
    // A negative height asks for an 18-pixel character height and weight 700 gives bold, as the
    // page test checks.
    LogFont lf;
    lf.height = -18;
    lf.weight = 700;
    return FontFromLogFont(lf);
}

ChartPicture EventChartPage::Picture() const
{
    return HasChart() ? GetChart().Picture() : noDataPicture();
}

bool EventChartPage::OnInitDialog()
{
    auto* title = Item<CColorLabel>(kTitleId);
    StyleTitleLabel(*title);
    title->setText(caption_);
    // Each arrow gets its one icon id at 16 x 16 in all three icon slots.
    for (const auto& [id, icon] : {std::pair{kPrevId, kPrevIcon}, std::pair{kNextId, kNextIcon}}) {
        auto* button = Item<CSkinButton>(id);
        button->SetFlat(false);
        button->SetAlign(0);
        button->SetDrawBorder(true);
        button->SetIconIds(icon, 16, 16, icon, 16, 16, icon, 16, 16);
    }
    auto* close = Item<CSkinButton>(IDOK);
    close->SetFlat(false);
    close->SetDrawBorder(true);
    MoveToScreen(0, 0);
    // Set here rather than in the constructor, because ChartOrigin and ChartSize are virtual and
    // reach the subclass only after construction ends.
    MovableChart().SetOrigin(ChartOrigin());
    MovableChart().SetSize(ChartSize().width(), ChartSize().height());
    return true;
}

void EventChartPage::OnCommand(int id)
{
    // Arrow moves reach the chart even when HasChart is false; the no-data picture ignores the
    // cursor, so nothing visible changes.
    if (id == kPrevId || id == kNextId) {
        if (id == kPrevId)
            MovableChart().MovePrev();
        else
            MovableChart().MoveNext();
        update();
        return;
    }
    HhDialog::OnCommand(id);
}

void EventChartPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // HasChart is read once, so the font and the picture still agree if the log gains column 1
    // between the two uses.
    const bool chart = HasChart();
    // The chart's texts take the page's own font.
    if (!chart)
        painter.setFont(NoDataFont());
    PaintChartPicture(painter, chart ? GetChart().Picture() : noDataPicture());
}

CEventWarnChartDlg::CEventWarnChartDlg(CEventLog& log, int channel, QWidget* parent)
    : EventChartPage(log, channel, parent), chart_(log)
{
    // Rows run 1 to kKinds and index the table at row - 1; the zero entry gives row 10 the literal
    // caption.
    for (int row = 1; row <= CAlarmEventChart::kKinds; ++row) {
        const int id = kRowCaptionIds[row - 1];
        chart_.SetRowCaption(row, id != 0 ? LoadStringById(id) : QStringLiteral("AIS"));
    }
}

bool CEventWarnChartDlg::HasChart() const
{
    return log_.FindAlarmRecord(1).has_value();
}

CEventErrorChartDlg::CEventErrorChartDlg(CEventLog& log, int channel, QWidget* parent)
    : EventChartPage(log, channel, parent), chart_(log)
{
}

bool CEventErrorChartDlg::HasChart() const
{
    return log_.FindErrorRecord(1).has_value();
}
