/*
 * The dialog shows a template's masks: a stacked column of choice pages sits beside a chart, and
 * each radio button on those pages is built from one ViewChoices row. A button's toggle runs its
 * generated Click slot, which passes the button's name to choose. choose finds the row, clears
 * crosstalk choices that conflict with it, asks ChoiceValues for values from Template and the
 * sine-method state, and draws them with one of four chart routines. buttons_ is filled in
 * ViewChoices order, so index i means the same row in both, and the lookups below rely on that.
 */
#include "frm_view_template.h"

#include "chart.h"
#include "template_values.h"
#include "u_ViewTemplate.h"

#include <QChart>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The notebook's page captions, in DrawType order.
const char* const kPageCaptions[kDrawTypeCount] = {
    "Level",       "Freq_trait",      "Level_trait",   "Total_distortion", "Noise",        "Crosstalk",
    "Return_loss", "Conversion_loss", "Transfer_loss", "Group_delay",      "gd_distortion"};

using Handler = void (Tfrm_ViewTemplate::*)();
// Pairs a button's object name with its slot; kHandlers is built from the same macro list as the
// slots, so each name has one row.
struct HandlerRow {
    const char* button;
    Handler click;
};
const HandlerRow kHandlers[] = {
#define QV_CHOICE_ROW(name) {#name, &Tfrm_ViewTemplate::name##Click},
    QV_VIEW_TEMPLATE_CHOICES(QV_CHOICE_ROW)
#undef QV_CHOICE_ROW
};

// Linear search by name; a name outside the macro list yields nullptr, and the toggle lambda then
// does nothing.
Handler handlerOf(const QString& button)
{
    for (const HandlerRow& h : kHandlers)
        if (button == QLatin1String(h.button))
            return h.click;
    return nullptr;
}

// "##0.###": up to three decimals, no trailing zeros.
QString threeDecimals(double v)
{
    // Fixed three decimals, then trailing zeros and a bare point are trimmed, e.g. 2.5 -> "2.500"
    // -> "2.5", 10.0 -> "10.000" -> "10"; the '.' check stops the loop before integer zeros are
    // cut.
    QString s = QString::number(v, 'f', 3);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    // A tiny negative such as -0.0001 trims to "-0" and is shown as "0".
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

} // namespace

// Each generated slot hands its own name, as a literal, to choose.
#define QV_CHOICE_SLOT_BODY(name)                                                                            \
    void Tfrm_ViewTemplate::name##Click()                                                                    \
    {                                                                                                        \
        choose(#name);                                                                                       \
    }
QV_VIEW_TEMPLATE_CHOICES(QV_CHOICE_SLOT_BODY)
#undef QV_CHOICE_SLOT_BODY

Tfrm_ViewTemplate::Tfrm_ViewTemplate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_ViewTemplate"));
    resize(792, 550);

    nb_ViewTemplate = new QStackedWidget(this);
    nb_ViewTemplate->setObjectName(QStringLiteral("nb_ViewTemplate"));
    nb_ViewTemplate->setFixedWidth(122);

    cht_template = new qv::Chart(this);
    cht_template->setObjectName(QStringLiteral("cht_template"));
    cht_template->setLegendVisible(false);
    cht_template->chart()->setTitleBrush(Qt::blue);
    // This point series must be added first: the label hook below reads series 0.
    qv::ChartSeries& points = cht_template->addSeries(qv::SeriesKind::Point, QStringLiteral("Points"));
    points.setPointStyle(qv::PointStyle::Rectangle, 1, 1);
    cht_template->addSeries(qv::SeriesKind::FastLine, QStringLiteral("UpLine"));
    cht_template->addSeries(qv::SeriesKind::FastLine, QStringLiteral("DownLine"));
    // Labels at the mask corners: the x of each point of series 0.
    cht_template->setLabelHook([this](const qv::ChartAxis& axis, int index, const QString& text) {
        // Labels come from series 0's points by index: x via FloatToStr on the horizontal axis, y
        // via threeDecimals otherwise; an index with no point keeps the chart's text.
        const auto& pts = cht_template->series(0).points();
        if (index < 0 || index >= int(pts.size()))
            return text;
        return axis.horizontal() ? FloatToStr(pts[size_t(index)].x) : threeDecimals(pts[size_t(index)].y);
    });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(nb_ViewTemplate);
    layout->addWidget(cht_template, 1);
    // Runs after the stacked widget exists, since buildPages adds its pages to it.
    buildPages();
}

Tfrm_ViewTemplate::~Tfrm_ViewTemplate() = default;

void Tfrm_ViewTemplate::buildPages()
{
    std::vector<QWidget*> pages;
    std::vector<QVBoxLayout*> columns;
    // One page per draw type, so columns[page] and the notebook index both follow DrawType order.
    for (int i = 0; i < kDrawTypeCount; ++i) {
        auto* page = new QWidget;
        page->setObjectName(QLatin1String(kPageCaptions[i]));
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(4, 4, 4, 4);
        pages.push_back(page);
        columns.push_back(column);
        nb_ViewTemplate->addWidget(page);
    }

    // The crosstalk page: go-and-return choices, then the intelligible ones on two tabs.
    auto* back = new QGroupBox(tr("往返串话"));
    auto* backGrid = new QGridLayout(back);
    auto* talk = new QGroupBox(tr("可懂串话"));
    auto* talkLayout = new QVBoxLayout(talk);
    talkLayout->setContentsMargins(2, 2, 2, 2);
    pgc_crosstalk = new QTabWidget;
    pgc_crosstalk->setObjectName(QStringLiteral("pgc_crosstalk"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* tab1 = new QVBoxLayout(TabSheet1);
    auto* tab2 = new QVBoxLayout(TabSheet2);
    pgc_crosstalk->addTab(TabSheet1, tr("四线"));
    pgc_crosstalk->addTab(TabSheet2, tr("二线"));
    // The two-wire tab is current at start.
    pgc_crosstalk->setCurrentWidget(TabSheet2);
    talkLayout->addWidget(pgc_crosstalk);
    edt_XXXX = new QLineEdit;
    edt_XXXX->setObjectName(QStringLiteral("edt_XXXX"));
    // A 1x1 edit that the tab handlers give focus to.
    edt_XXXX->setFixedSize(1, 1);
    columns[dtCrosstalk]->addWidget(back);
    columns[dtCrosstalk]->addWidget(talk);
    columns[dtCrosstalk]->addWidget(edt_XXXX);

    // One group per interface pair, made when its first button comes.
    QGroupBox* group = nullptr;
    QString groupKey;
    int backCount = 0;
    // Consecutive choices with the same page/group/pair key share one group box; go-and-return
    // choices skip the boxes and fill backGrid two per row (count 0,1 -> row 0; 2,3 -> row 1).
    for (const ViewChoice& c : ViewChoices()) {
        QString text;
        QLayout* into = nullptr;
        if (c.group == ChoiceGroup::GoAndReturn) {
            text = c.pair;
        } else {
            const QString key = QStringLiteral("%1/%2/%3").arg(int(c.page)).arg(int(c.group)).arg(c.pair);
            // groupKey starts empty and a key always holds '/', so the first boxed choice always
            // makes a group and group is set before use.
            if (key != groupKey) {
                groupKey = key;
                group = new QGroupBox(c.pair);
                new QHBoxLayout(group);
                if (c.group == ChoiceGroup::Talk4)
                    tab1->addWidget(group);
                else if (c.group == ChoiceGroup::Talk2)
                    tab2->addWidget(group);
                else
                    columns[c.page]->addWidget(group);
            }
            into = group->layout();
            // Pair choices are captioned by wire count, the talk groups by near or far end.
            if (c.group == ChoiceGroup::Pair)
                text = c.twoWire ? tr("二线") : tr("四线");
            else
                text = c.twoWire ? tr("近端") : tr("远端");
        }
        auto* b = new QRadioButton(text);
        b->setObjectName(c.button);
        if (into) {
            into->addWidget(b);
        } else {
            backGrid->addWidget(b, backCount / 2, backCount % 2);
            ++backCount;
        }
        const Handler click = handlerOf(c.button);
        // toggled also fires on uncheck; only a check runs the handler, so the clearing done by
        // uncheck never redraws.
        connect(b, &QRadioButton::toggled, this, [this, click](bool on) {
            if (on && click)
                (this->*click)();
        });
        buttons_.push_back(b);
    }

    // The distortion methods: the sine method is the one there is.
    auto* methods = new QGroupBox;
    auto* methodRow = new QHBoxLayout(methods);
    btn_zxf = new QToolButton;
    btn_zxf->setObjectName(QStringLiteral("btn_zxf"));
    btn_zxf->setText(tr("正弦法"));
    btn_zxf->setCheckable(true);
    btn_zxf->setChecked(true);
    btn_zxf->setEnabled(false);
    btn_zsf = new QToolButton;
    btn_zsf->setObjectName(QStringLiteral("btn_zsf"));
    btn_zsf->setText(tr("噪声法"));
    btn_zsf->setCheckable(true);
    btn_zsf->setVisible(false);
    methodRow->addWidget(btn_zxf);
    methodRow->addWidget(btn_zsf);
    // Both method buttons share btn_zxfClick; btn_zxf stays checked and disabled and btn_zsf is
    // hidden, so the sine method is the one in use.
    columns[dtTotalDistortion]->addWidget(methods);
    connect(btn_zxf, &QToolButton::clicked, this, &Tfrm_ViewTemplate::btn_zxfClick);
    connect(btn_zsf, &QToolButton::clicked, this, &Tfrm_ViewTemplate::btn_zxfClick);

    // A trailing stretch keeps each page's groups at the top.
    for (QVBoxLayout* column : columns)
        column->addStretch(1);

    // Tab 0 is TabSheet1, the four-wire sheet.
    connect(pgc_crosstalk, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            TabSheet1Show();
        else
            TabSheet2Show();
    });
}

QRadioButton* Tfrm_ViewTemplate::choice(const QString& name) const
{
    for (QRadioButton* b : buttons_)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

// Any value is stored, but only 0..kDrawTypeCount-1 turns the page.
void Tfrm_ViewTemplate::SetDrawType(int value)
{
    drawType_ = value;
    if (value >= 0 && value < kDrawTypeCount)
        nb_ViewTemplate->setCurrentIndex(value);
}

void Tfrm_ViewTemplate::SelectFirstChoice()
{
    // Finds the first button whose row is on the current page; a page with no choices leaves the
    // chart as it was.
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (ViewChoices()[i].page != drawType_)
            continue;
        QRadioButton* b = buttons_[i];
        b->setFocus();
        // Checking an already checked button emits no toggle, so it is drawn by calling choose
        // directly.
        if (b->isChecked())
            choose(ViewChoices()[i].button.toLatin1().constData());
        else
            b->setChecked(true); // runs its click handler
        return;
    }
}

void Tfrm_ViewTemplate::choose(const char* button)
{
    // An unknown name draws nothing.
    const ViewChoice* c = FindViewChoice(QLatin1String(button));
    if (!c)
        return;
    // A go-and-return choice clears every talk button; a talk choice clears the go-and-return
    // buttons and the talk buttons of the tab not shown.
    if (c->group == ChoiceGroup::GoAndReturn)
        ClearTalkChoices();
    else if (c->group == ChoiceGroup::Talk4 || c->group == ChoiceGroup::Talk2)
        ClearCrosstalkChoices();
    const ChoiceDrawing d = ChoiceValues(*c, Template, btn_zxf->isChecked());
    // Blue when the drawing is inside, red otherwise.
    const QColor colour = d.inside ? QColor(Qt::blue) : QColor(Qt::red);
    const QString title = windowTitle();
    qv::Chart& chart = *cht_template;
    // LimitLine and TwoMask take the crossing flag; LowerMask and Mask take the default y range
    // instead.
    switch (d.routine) {
    case ChoiceRoutine::LimitLine:
        DrawLimitLineChart(chart, d.values, c->yMargin, colour, c->crossing, c->leftTitle, c->bottomTitle,
                           title, c->xMax, c->xMin);
        break;
    case ChoiceRoutine::TwoMask:
        DrawTwoMaskChart(chart, d.upper, c->yMargin, c->xMargin, colour, c->crossing, c->leftTitle,
                         c->bottomTitle, title, c->xMax, c->xMin, d.points);
        break;
    case ChoiceRoutine::LowerMask:
        DrawLowerMaskChart(chart, d.points, c->yMargin, c->xMargin, colour, c->leftTitle, c->bottomTitle,
                           title, c->yMaxDefault, c->yMinDefault, c->xMax, c->xMin);
        break;
    case ChoiceRoutine::Mask:
        DrawMaskChart(chart, d.points, c->yMargin, c->xMargin, colour, c->leftTitle, c->bottomTitle, title,
                      c->yMaxDefault, c->yMinDefault, c->xMax, c->xMin);
        break;
    }
}

// Redraws the checked total-distortion choice with the current method state; nothing happens if
// none is checked.
void Tfrm_ViewTemplate::btn_zxfClick()
{
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (ViewChoices()[i].page == dtTotalDistortion && buttons_[i]->isChecked()) {
            choose(ViewChoices()[i].button.toLatin1().constData());
            return;
        }
    }
}

std::vector<QRadioButton*> Tfrm_ViewTemplate::talkButtons(int wires) const
{
    std::vector<QRadioButton*> out;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const ChoiceGroup g = ViewChoices()[i].group;
        // wires selects what is returned: 0 gives both talk groups, 2 only Talk2 buttons, 4 only
        // Talk4 buttons.
        if ((g == ChoiceGroup::Talk4 && wires != 2) || (g == ChoiceGroup::Talk2 && wires != 4))
            out.push_back(buttons_[i]);
    }
    return out;
}

// A checked radio button of an exclusive group cannot be unchecked as it is.
void Tfrm_ViewTemplate::uncheck(QRadioButton* b)
{
    // Auto-exclusion is turned back on so the button keeps acting as part of its group afterwards.
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
}

void Tfrm_ViewTemplate::ClearTalkChoices()
{
    for (QRadioButton* b : talkButtons(0))
        uncheck(b);
}

void Tfrm_ViewTemplate::ClearCrosstalkChoices()
{
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (ViewChoices()[i].group == ChoiceGroup::GoAndReturn)
            uncheck(buttons_[i]);
    // With the four-wire tab shown, talkButtons(2) yields the two-wire buttons, and vice versa, so
    // only the hidden tab's talk choices are cleared.
    const bool fourWireShown = pgc_crosstalk->currentWidget() == TabSheet1;
    for (QRadioButton* b : talkButtons(fourWireShown ? 2 : 4))
        uncheck(b);
}

// Switching tabs moves focus to the 1x1 edit and clears all talk choices on both tabs.
void Tfrm_ViewTemplate::TabSheet1Show()
{
    edt_XXXX->setFocus();
    ClearTalkChoices();
}

void Tfrm_ViewTemplate::TabSheet2Show()
{
    edt_XXXX->setFocus();
    ClearTalkChoices();
}

void Tfrm_ViewTemplate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each time the dialog is shown, the first choice of the current page is selected and its
    // chart drawn.
    SelectFirstChoice();
}

void Tfrm_ViewTemplate::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the dialog through close(); other keys keep QDialog's handling.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}
