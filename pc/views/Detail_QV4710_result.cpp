/*
 * Builds and fills the read-only view of one VF-channel test record: a settings box with the
 * record's texts and a stacked port panel, then one tab per channel item, laid out either as
 * labels or as a chart beside a point list. The constructor builds every control from the tables
 * below, retranslateUi sets the design captions, and FormCreate titles the item tabs from the name
 * list. ShowData picks the visible tabs and fills them from TStr_4710_result, then sets filled_ so
 * a language change can refill the record's texts. Selecting a list row blinks its chart point
 * through tmr_color and blink_.
 */
#include "Detail_QV4710_result.h"

#include "DataFunc.h"
#include "U_ShowStatus.h"
#include "app_home.h"
#include "chart.h"
#include "ini_file.h"
#include "named_label.h"
#include "picture_folder.h"
#include "u_ViewTemplate.h"
#include "u_display_records.h"
#include "u_namelist.h"
#include "vf_result_ports.h"
#include "vf_result_printout.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <stdexcept>

using namespace vf_result;

namespace {

// The context equals the class name that Q_OBJECT gives tr(), so texts marked with
// QT_TRANSLATE_NOOP under it are found in the same catalogue as the class's own tr() strings.
constexpr const char* kVfResultContext = "TDetail_QV4710_ResultFrm";

// QT_TRANSLATE_NOOP only marks a text for extraction; the lookup in the current language happens
// here, at each call.
QString vfResultTrText(const char* text)
{
    return QCoreApplication::translate(kVfResultContext, text);
}

// Settings pairs of GroupBox1: caption label, its text, value label.
struct SettingPair {
    const char* caption;
    const char* text;
    const char* value;
};
// Entry n goes to grid row n/2 and column pair n%2, so the eight entries make four rows of two
// pairs. retranslateUi finds each caption label with label() and dereferences it, so each caption
// name must be one that buildSettings created.
constexpr SettingPair kVfResultSettings[] = {
    {"lbliName", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Имя записи:"), "lblName"},
    {"lbliFunction", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Функция:"), "lblFunction"},
    {"lbliStart", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Время начала:"), "lblStart"},
    {"lbliStop", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Время окончания:"), "lblStop"},
    {"lbliDuration", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Длительность:"), "lblDuration"},
    {"lbliDevice", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Устройство:"), "lblDevice"},
    {"lbliBaseLevel", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Базовый уровень:"), "lblBaseLevel"},
    {"lbliBaseFreq", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Базовая частота:"), "lblBaseFreq"},
};

// The values index the four-entry texts array in showSingle, so their order must stay Sent,
// Frequency, Received, Verdict.
enum VfResultField { Sent, Frequency, Received, Verdict };

// The labels of the single items; the noise page keeps its sent level hidden.
struct SingleLabel {
    int item;
    VfResultField field;
    const char* caption;
    const char* text;
    const char* value;
    // A hidden entry still gets both labels and a grid row, but they are made invisible and
    // showSingle never writes its value.
    bool hidden;
};
constexpr const char* kSentLevel = QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Уровень передатчика:");
constexpr const char* kSentFrequency = QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Частота передатчика:");
constexpr const char* kReceived = QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Результаты теста:");
constexpr const char* kVerdict = QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "结果分析：");
// An item's entries are laid out in this order, one row each. The noise and group-delay items have
// no Frequency entry, and the group-delay Sent row carries the sent-frequency caption.
constexpr SingleLabel kSingles[] = {
    {kLevel, Sent, "lbli_level_send", kSentLevel, "lbl_level_send", false},
    {kLevel, Frequency, "lbli_level_freq", kSentFrequency, "lbl_level_freq", false},
    {kLevel, Received, "lbli_level_recv", kReceived, "lbl_level_recv", false},
    {kLevel, Verdict, "lbli_level_result", kVerdict, "lbl_level_result", false},
    {kNoise, Sent, "lbli_noise_send", kSentLevel, "lbl_noise_send", true},
    {kNoise, Received, "lbli_noise_recv", kReceived, "lbl_noise_recv", false},
    {kNoise, Verdict, "lbli_noise_result", kVerdict, "lbl_noise_result", false},
    {kCrosstalk, Sent, "lbli_cross_send", kSentLevel, "lbl_cross_send", false},
    {kCrosstalk, Frequency, "lbli_cross_freq", kSentFrequency, "lbl_cross_freq", false},
    {kCrosstalk, Received, "lbli_cross_recv", kReceived, "lbl_cross_recv", false},
    {kCrosstalk, Verdict, "lbli_cross_result", kVerdict, "lbl_cross_result", false},
    {kGroupDelay, Sent, "lbli_gd_send", kSentFrequency, "lbl_gd_send", false},
    {kGroupDelay, Received, "lbli_gd_recv", kReceived, "lbl_gd_recv", false},
    {kGroupDelay, Verdict, "lbli_gd_result", kVerdict, "lbl_gd_result", false},
};

// The value label of a single item's field, or null.
const SingleLabel* singleLabel(int item, VfResultField field)
{
    for (const SingleLabel& s : kSingles)
        if (s.item == item && s.field == field)
            return &s;
    return nullptr;
}

// The progress position before each item.
constexpr std::array<int, kItemCount> kItemProgress{30, 35, 45, 55, 60, 65, 70, 75, 80, 85, 90};

// Adds the four series in the order that kUpLine, kDownLine, kShownPoints and kExactPoints in the
// header assume; a different order would make every series(k) call reach the wrong series.
void setupChart(qv::Chart* chart, int item)
{
    chart->setLegendVisible(false);
    chart->setHorizontalPanning(false);
    chart->addSeries(qv::SeriesKind::FastLine, QStringLiteral("UpLine"));
    chart->addSeries(qv::SeriesKind::FastLine, QStringLiteral("DownLine"));
    qv::ChartSeries& shown = chart->addSeries(qv::SeriesKind::Point);
    shown.setPointStyle(qv::PointStyle::Circle, 3, 3);
    chart->addSeries(qv::SeriesKind::Point).setVisible(false); // the exact values, for the hint
    // Only horizontal labels with empty text are replaced, by the formatted x of the UpLine point
    // with the same index. For example, empty label 2 shows the x of the third mask point, and an
    // index past the last point keeps its text.
    if (item == kGdDis) {
        // The bottom labels sit at the mask's points; they read the point's x.
        chart->setLabelHook([chart](const qv::ChartAxis& axis, int index, const QString& text) {
            if (!text.isEmpty() || !axis.horizontal())
                return text;
            const auto& points = chart->series(0).points();
            return index >= 0 && index < int(points.size()) ? axis.formatLabel(points[std::size_t(index)].x)
                                                            : text;
        });
    }
}

} // namespace

// The order is needed: buildSettings makes GroupBox1 and the port labels, the pages fill lists_
// and the single labels, retranslateUi dereferences all of them, and FormCreate titles
// PageControl1's tabs last.
TDetail_QV4710_ResultFrm::TDetail_QV4710_ResultFrm(QWidget* owner) : TfrmDetailTemplate(owner)
{
    setObjectName(QStringLiteral("Detail_QV4710_ResultFrm"));
    SetClientSize(kClientWidth, kClientHeight);

    // The report button stops a blink first; the print button writes the printout.
    disconnect(btnreport, &QToolButton::clicked, this, nullptr);
    connect(btnreport, &QToolButton::clicked, this, &TDetail_QV4710_ResultFrm::btnreportClick);
    btnPrint->property("toolAction").value<QAction*>()->setVisible(true);
    connect(btnPrint, &QToolButton::clicked, this, &TDetail_QV4710_ResultFrm::btnprintClick);

    PanelLayout()->addWidget(buildSettings());
    PageControl1 = new QTabWidget(Panel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Tab index equals item number, which setTabText(item), isTabVisible(item) and tabText(item)
    // rely on throughout.
    for (int item = 0; item < kItemCount; ++item) {
        QWidget* page = IsSwept(item) ? buildSweptPage(item) : buildSinglePage(item);
        page->setObjectName(QString::fromLatin1(ItemInfo(item).page));
        pages_[std::size_t(item)] = page;
        PageControl1->addTab(page, QString());
    }
    PanelLayout()->addWidget(PageControl1, 1);

    tmr_color = new QTimer(this);
    tmr_color->setObjectName(QStringLiteral("tmr_color"));
    // The timer only runs after a list row is selected and stops itself when the blink ends.
    tmr_color->setInterval(PointBlink::kIntervalMs);
    connect(tmr_color, &QTimer::timeout, this, &TDetail_QV4710_ResultFrm::tmr_colorTimer);

    retranslateUi();
    FormCreate();
}

QWidget* TDetail_QV4710_ResultFrm::buildSettings()
{
    GroupBox1 = new QGroupBox(Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* row = new QHBoxLayout(GroupBox1);
    row->setContentsMargins(4, 2, 4, 2);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(1);
    int cell = 0;
    // For example, cell 0 fills row 0 columns 0-1, cell 1 fills row 0 columns 2-3, and cell 5
    // fills row 2 columns 2-3.
    for (const SettingPair& p : kVfResultSettings) {
        grid->addWidget(MakePlainLabel(GroupBox1, QString::fromLatin1(p.caption)), cell / 2, (cell % 2) * 2,
                        Qt::AlignRight);
        grid->addWidget(MakePlainLabel(GroupBox1, QString::fromLatin1(p.value)), cell / 2,
                        (cell % 2) * 2 + 1);
        ++cell;
    }
    row->addLayout(grid, 4);

    // Page 0 holds the AA sheets and page 1 the A and D sheets; showPorts picks one by index.
    nb_AD_PORT = new QStackedWidget(GroupBox1);
    nb_AD_PORT->setObjectName(QStringLiteral("nb_AD_PORT"));
    const auto sheet = [](QTabWidget* tabs, const char* name) {
        auto* page = new QWidget(tabs);
        page->setObjectName(QString::fromLatin1(name));
        auto* grid = new QGridLayout(page);
        grid->setVerticalSpacing(0);
        grid->setContentsMargins(2, 1, 2, 1);
        tabs->addTab(page, QString());
        return page;
    };
    // Builds labels named caption+i and value+i, six rows to a column pair. For ts_D_out_in with 1
    // to 12, i = 7 lands in row 0, columns 2-3.
    const auto pairs = [](QWidget* page, const char* caption, const char* value, int from, int to) {
        auto* grid = static_cast<QGridLayout*>(page->layout());
        for (int i = from; i <= to; ++i) {
            const int row = (i - from) % 6;
            const int col = (i - from) / 6 * 2;
            grid->addWidget(MakePlainLabel(page, QString::fromLatin1(caption) + QString::number(i)), row, col,
                            Qt::AlignRight);
            grid->addWidget(MakePlainLabel(page, QString::fromLatin1(value) + QString::number(i)), row,
                            col + 1);
        }
    };
    PageControl2 = new QTabWidget(nb_AD_PORT);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    ts_AA_s = sheet(PageControl2, "ts_AA_s");
    ts_AA_r = sheet(PageControl2, "ts_AA_r");
    pairs(ts_AA_s, "lblAAs", "lblAAr", 1, 3);
    // The receive sheet reuses the prefixes with numbers 4 to 6, so the six names stay unique
    // across both sheets.
    pairs(ts_AA_r, "lblAAs", "lblAAr", 4, 6);
    nb_AD_PORT->addWidget(PageControl2);

    PageControl3 = new QTabWidget(nb_AD_PORT);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    ts_A_out_in = sheet(PageControl3, "ts_A_out_in");
    ts_D_out_in = sheet(PageControl3, "ts_D_out_in");
    {
        auto* grid = static_cast<QGridLayout*>(ts_A_out_in->layout());
        // i takes 1, 3 and 5, giving rows 0, 1 and 2; for example, row 1 holds lblA3 in column 0
        // and lblA4 in column 1.
        for (int i = 1; i <= 6; i += 2) {
            grid->addWidget(MakePlainLabel(ts_A_out_in, QStringLiteral("lblA%1").arg(i)), i / 2, 0,
                            Qt::AlignRight);
            grid->addWidget(MakePlainLabel(ts_A_out_in, QStringLiteral("lblA%1").arg(i + 1)), i / 2, 1);
        }
    }
    pairs(ts_D_out_in, "lblds", "lbldr", 1, 12);
    nb_AD_PORT->addWidget(PageControl3);
    row->addWidget(nb_AD_PORT, 5);
    return GroupBox1;
}

// Rows follow kSingles order; the stretch row after the last one keeps the labels at the top, and
// column 1 takes the spare width.
QWidget* TDetail_QV4710_ResultFrm::buildSinglePage(int item)
{
    auto* page = new QWidget(PageControl1);
    auto* grid = new QGridLayout(page);
    int row = 0;
    for (const SingleLabel& s : kSingles) {
        if (s.item != item)
            continue;
        QLabel* caption = MakePlainLabel(page, QString::fromLatin1(s.caption));
        QLabel* value = MakePlainLabel(page, QString::fromLatin1(s.value));
        caption->setVisible(!s.hidden);
        value->setVisible(!s.hidden);
        grid->addWidget(caption, row, 0, Qt::AlignRight);
        grid->addWidget(value, row, 1);
        ++row;
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

// Only swept items fill charts_ and lists_; every other slot stays null, which chart() and list()
// return for them.
QWidget* TDetail_QV4710_ResultFrm::buildSweptPage(int item)
{
    auto* page = new QWidget(PageControl1);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    auto* chart = new qv::Chart(page);
    chart->setObjectName(QString::fromLatin1(ItemInfo(item).chart));
    setupChart(chart, item);
    auto* list = new QTreeWidget(page);
    list->setObjectName(QString::fromLatin1(ItemInfo(item).list));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setProperty("tag", item);
    row->addWidget(chart, 3);
    row->addWidget(list, 2);
    charts_[std::size_t(item)] = chart;
    lists_[std::size_t(item)] = list;

    connect(chart, &qv::Chart::mouseMoved, this,
            [this, item](QPoint pos) { cht_freqtraitMouseMove(item, pos); });
    // A left click on a shown point selects the list row with the same index; pointAt gives -1 off
    // the points.
    connect(chart, &qv::Chart::mousePressed, this, [this, item, chart](Qt::MouseButton button, QPoint pos) {
        if (button != Qt::LeftButton)
            return;
        const int index = chart->series(kShownPoints).pointAt(pos);
        if (index >= 0)
            pts_freqResultClickPointer(item, index);
    });
    // Any selection change, whether from the user or from pts_freqResultClickPointer, restarts the
    // blink.
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this, item] { lv_freqtraitSelectItem(item); });
    return page;
}

// Sets only the design captions; texts that depend on the record are put back by changeEvent
// through showSettings and showPorts. Each swept list's headers follow the units its SweptDef
// names.
void TDetail_QV4710_ResultFrm::retranslateUi()
{
    GroupBox1->setTitle(tr("Настройки"));
    for (const SettingPair& p : kVfResultSettings)
        label(p.caption)->setText(vfResultTrText(p.text));
    for (const SingleLabel& s : kSingles)
        label(s.caption)->setText(vfResultTrText(s.text));
    // Each port label gets its design caption here; showPorts later overwrites it with the
    // record's text.
    for (const QString& name : PortLabelNames())
        findChild<QLabel*>(name)->setText(PortDesignCaption(name));
    PageControl2->setTabText(0, PortDesignCaption(QStringLiteral("ts_AA_s")));
    PageControl2->setTabText(1, PortDesignCaption(QStringLiteral("ts_AA_r")));
    PageControl3->setTabText(PageControl3->indexOf(ts_A_out_in),
                             PortDesignCaption(QStringLiteral("ts_A_out_in")));
    PageControl3->setTabText(PageControl3->indexOf(ts_D_out_in),
                             PortDesignCaption(QStringLiteral("ts_D_out_in")));
    for (int item = 0; item < kItemCount; ++item) {
        if (!IsSwept(item))
            continue;
        const SweptDef& d = *ItemInfo(item).swept;
        lists_[std::size_t(item)]->setHeaderLabels({d.sentInHz ? tr("发送(Hz)") : tr("发送(dBm0)"),
                                                    d.receivedInMs ? tr("接收(ms)") : tr("接收(dB)"),
                                                    tr("结果分析")});
    }
}

void TDetail_QV4710_ResultFrm::changeEvent(QEvent* event)
{
    TfrmDetailTemplate::changeEvent(event);
    // Skips language changes that arrive before buildSettings has created GroupBox1, because
    // retranslateUi dereferences the controls.
    if (event->type() == QEvent::LanguageChange && GroupBox1) {
        retranslateUi();
        // Item values are not touched by retranslateUi, so only the settings and port texts it
        // reset need refilling.
        if (filled_) { // the record's texts again
            showSettings();
            showPorts();
        }
    }
}

// If loading the file fails, the defaults are read again. The error waits in nameListError_ until
// ShowData shows it.
void TDetail_QV4710_ResultFrm::FormCreate()
{
    // The built-in names, then those of "basic.ini" when it is there.
    const qv::IniFile none{QString(), qv::IniCodec::Gbk, qv::IniStyle::Profile};
    NameList.ReadFromIni(&none);
    if (!NameList.LoadFromFile(NameListFileName(), &nameListError_))
        NameList.ReadFromIni(&none);
    const QString key = DescKey();
    // The tab captions come from the name list, looked up with the description key.
    for (int item = 0; item < kItemCount; ++item)
        PageControl1->setTabText(item, ItemName(NameList, item, key));
}

// Lookup by object name, giving null when no label has that name; most callers dereference the
// result.
QLabel* TDetail_QV4710_ResultFrm::label(const char* name) const
{
    return findChild<QLabel*>(QString::fromLatin1(name));
}

// showPages runs first, so the loop knows which tabs are hidden before it fills any item.
void TDetail_QV4710_ResultFrm::ShowData()
{
    showPages();
    showSettings();
    StepProgress(18);
    showPorts();
    for (int item = 0; item < kItemCount; ++item) {
        StepProgress(kItemProgress[std::size_t(item)]);
        // The level item is filled even when its tab is hidden; any other hidden item is skipped.
        if (item != kLevel && !PageControl1->isTabVisible(item))
            continue;
        if (IsSwept(item))
            showSwept(item);
        else
            showSingle(item);
    }
    StepProgress(95);
    filled_ = true;
    if (!nameListError_.isEmpty())
        ShowFailure(nameListError_);
}

// The shown tabs come from the record's test items and the machine type; an active value below
// zero keeps the current tab.
void TDetail_QV4710_ResultFrm::showPages()
{
    const Pages pages = ItemPages(TStr_4710_result.test_items, TPublicInfo.machine_type);
    for (int item = 0; item < kItemCount; ++item)
        PageControl1->setTabVisible(item, pages.shown[std::size_t(item)]);
    if (pages.active >= 0)
        PageControl1->setCurrentIndex(pages.active);
}

void TDetail_QV4710_ResultFrm::showSettings()
{
    dv::TStr_4710_result& r = TStr_4710_result;
    // Writes the mode name back into the record, so later readers of function_name see it as well
    // as the label.
    r.function_name = ModeName(r.test_funciotn);
    label("lblName")->setText(TPublicInfo.record_name);
    label("lblStart")->setText(TPublicInfo.start_time);
    label("lblStop")->setText(TPublicInfo.stop_time);
    label("lblDuration")->setText(TPublicInfo.test_duration);
    label("lblDevice")->setText(r.test_device);
    label("lblFunction")->setText(r.function_name);
    label("lblBaseLevel")->setText(r.base_elevel);
    label("lblBaseFreq")->setText(r.base_frequency);
}

void TDetail_QV4710_ResultFrm::showPorts()
{
    // BuildPorts gives the stacked page, label texts and visibility by object name; each result of
    // findChild is dereferenced, so every name must be a label built in buildSettings.
    const PortView v = BuildPorts(TStr_4710_result, TStr_4710_result.test_funciotn, DescKey());
    nb_AD_PORT->setCurrentIndex(int(v.page));
    for (const auto& [name, text] : v.texts)
        findChild<QLabel*>(name)->setText(text);
    for (const auto& [name, shown] : v.visible)
        findChild<QLabel*>(name)->setVisible(shown);
    // removeTab only detaches the sheet and addTab appends it, so the A sheet ends up behind D;
    // the index-0 check stops a repeat call from moving it again.
    if (v.aTabSecond && PageControl3->indexOf(ts_A_out_in) == 0) {
        PageControl3->removeTab(0);
        PageControl3->addTab(ts_A_out_in, QString());
    }
    PageControl3->setTabText(PageControl3->indexOf(ts_A_out_in), v.aTab);
    PageControl3->setTabText(PageControl3->indexOf(ts_D_out_in), v.dTab);
    PageControl3->setTabVisible(PageControl3->indexOf(ts_A_out_in), v.aTabVisible);
    // Shows the first sheet when the A sheet is visible, otherwise the D sheet.
    PageControl3->setCurrentIndex(v.aTabVisible ? 0 : PageControl3->indexOf(ts_D_out_in));
}

void TDetail_QV4710_ResultFrm::showSwept(int item)
{
    const SweptView v = BuildSweptItem(item, TStr_4710_result, PageControl1->tabText(item));
    qv::Chart* c = chart(item);
    ApplyMaskChartPlan(*c, v.plan);
    std::vector<qv::ChartPoint> shown;
    std::vector<qv::ChartPoint> exact;
    // Shown points keep their colours; the exact points stay in the same order, so one index
    // reaches both series for the hover hint.
    for (const ShownPoint& p : v.shown)
        shown.push_back({p.x, p.y, p.colour});
    for (const ShownPoint& p : v.exact)
        exact.push_back({p.x, p.y, QColor()});
    c->series(kShownPoints).clear();
    c->series(kShownPoints).setPoints(std::move(shown));
    c->series(kExactPoints).setPoints(std::move(exact));
    SetChartIncrements(*c, v.leftIncrement, v.bottomIncrement);

    QTreeWidget* l = list(item);
    // Blocks the list's signals while the rows are rebuilt, so clearing it does not reach
    // lv_freqtraitSelectItem.
    const QSignalBlocker quiet(l);
    l->clear();
    // Row i stands for point i; clicks, hover and blinking all depend on that match.
    for (const QStringList& row : v.rows)
        new QTreeWidgetItem(l, row);
}

void TDetail_QV4710_ResultFrm::showSingle(int item)
{
    // The texts array is indexed by VfResultField; hidden entries are skipped, so their labels
    // keep their old text.
    const SingleTexts t = BuildSingleItem(item, TStr_4710_result);
    const std::array<const QString*, 4> texts{&t.sent, &t.sentFrequency, &t.received, &t.verdict};
    for (const SingleLabel& s : kSingles)
        if (s.item == item && !s.hidden)
            label(s.value)->setText(*texts[std::size_t(s.field)]);
}

// The point under the cursor is found in the shown series, but the hint is built from the exact
// series at that index; off the points, the cursor, tooltip and hint are cleared.
void TDetail_QV4710_ResultFrm::cht_freqtraitMouseMove(int item, QPoint pos)
{
    qv::Chart* c = chart(item);
    const int index = c->series(kShownPoints).pointAt(pos);
    const auto& exact = c->series(kExactPoints).points();
    if (index < 0 || index >= int(exact.size())) {
        c->unsetCursor();
        c->setToolTip(QString());
        QToolTip::hideText();
        return;
    }
    const qv::ChartPoint& p = exact[std::size_t(index)];
    const QString hint = PointHint(p.x, p.y);
    c->setCursor(Qt::PointingHandCursor);
    c->setToolTip(hint);
    QToolTip::showText(c->mapToGlobal(pos), hint, c);
}

// Returns when the row is missing or already selected, so clicking the blinking point does not
// restart its blink. setCurrentItem changes the selection, which starts the blink.
void TDetail_QV4710_ResultFrm::pts_freqResultClickPointer(int item, int index)
{
    QTreeWidget* l = list(item);
    QTreeWidgetItem* row = l->topLevelItem(index);
    if (!row || row->isSelected())
        return;
    l->setCurrentItem(row);
    l->scrollToItem(row);
}

// stopBlink puts the last point's colour back before the new one starts, so the start call saves
// an unblinked colour.
void TDetail_QV4710_ResultFrm::lv_freqtraitSelectItem(int item)
{
    QTreeWidget* l = list(item);
    const QList<QTreeWidgetItem*> selected = l->selectedItems();
    if (selected.isEmpty())
        return;
    stopBlink();
    const int index = l->indexOfTopLevelItem(selected.front());
    const auto& points = chart(item)->series(kShownPoints).points();
    if (index < 0 || index >= int(points.size()))
        return;
    blink_.start(item, index, points[std::size_t(index)].colour);
    tmr_color->start();
}

// tick advances the blink and returns the colour to draw; when the blink is no longer running, the
// timer stops itself.
void TDetail_QV4710_ResultFrm::tmr_colorTimer()
{
    if (!blink_.running()) {
        tmr_color->stop();
        return;
    }
    setPointColour(blink_.item(), blink_.index(), blink_.tick());
    if (!blink_.running())
        tmr_color->stop();
}

// An index of -1 means nothing is blinking, so there is no colour to restore.
void TDetail_QV4710_ResultFrm::stopBlink()
{
    tmr_color->stop();
    if (blink_.index() >= 0)
        setPointColour(blink_.item(), blink_.index(), blink_.saved());
    blink_.stop();
}

// Copies the point vector, changes one colour and sets the vector back; non-swept items and
// indexes outside the series are ignored.
void TDetail_QV4710_ResultFrm::setPointColour(int item, int index, const QColor& colour)
{
    if (!IsSwept(item))
        return;
    qv::ChartSeries& s = chart(item)->series(kShownPoints);
    if (index < 0 || index >= s.count())
        return;
    std::vector<qv::ChartPoint> points = s.points();
    points[std::size_t(index)].colour = colour;
    s.setPoints(std::move(points));
}

void TDetail_QV4710_ResultFrm::btnreportClick()
{
    stopBlink();
    TfrmDetailTemplate::btnreportClick();
}

// Names starting with ts_ are looked up as sheets in both tab widgets and give their tab text, or
// empty when absent; any other name gives the text of the label with that name, or empty.
QString TDetail_QV4710_ResultFrm::captionOf(const QString& name) const
{
    if (name.startsWith(QLatin1String("ts_"))) {
        for (QTabWidget* tabs : {PageControl2, PageControl3}) {
            auto* sheet = tabs->findChild<QWidget*>(name);
            if (sheet && tabs->indexOf(sheet) >= 0)
                return tabs->tabText(tabs->indexOf(sheet));
        }
        return {};
    }
    const QLabel* l = findChild<QLabel*>(name);
    return l ? l->text() : QString();
}

// The base runs first, then TShareData is replaced with the port and setting texts, and
// item_titles take the current tab captions.
void TDetail_QV4710_ResultFrm::PrepareReport()
{
    TfrmDetailTemplate::PrepareReport();
    TShareData = BuildReportSlots(TStr_4710_result.test_funciotn, TStr_4710_result.d_line_frame_type_code,
                                  [this](const QString& name) { return captionOf(name); });
    for (int item = 0; item < kItemCount; ++item)
        TStr_4710_result.item_titles[std::size_t(item)] = PageControl1->tabText(item);
    StepProgress(7);
    // A chart is laid out at the page's size only while its page is current.
    const int current = PageControl1->currentIndex();
    // The scope guard puts the user's tab back even when a failed save throws below.
    const auto restore = qScopeGuard([this, current] { PageControl1->setCurrentIndex(current); });
    for (int item = 0; item < kItemCount; ++item) {
        if (!IsSwept(item) || !PageControl1->isTabVisible(item))
            continue; // a hidden item leaves its old file alone
        PageControl1->setCurrentIndex(item);
        const QString name = QString::fromLatin1(ItemInfo(item).swept->picture);
        const QString path = DetailPicturePath(name);
        // An empty path or a failed BMP save throws, and the remaining charts are not saved.
        if (path.isEmpty() || !chart(item)->picture().save(path, "BMP"))
            throw std::runtime_error(tr("Не удалось записать рисунок %1").arg(name).toStdString());
    }
}

// Builds one entry per visible item: a swept item gives all list rows as three columns, and a
// single item gives one row of sent, received and verdict texts, empty for a field it lacks.
void TDetail_QV4710_ResultFrm::btnprintClick()
{
    const QString key = DescKey();
    std::vector<PrintItem> items;
    for (int item = 0; item < kItemCount; ++item) {
        if (!PageControl1->isTabVisible(item))
            continue;
        PrintItem p;
        p.name = ItemName(NameList, item, key);
        if (IsSwept(item)) {
            QTreeWidget* l = list(item);
            for (int i = 0; i < l->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* row = l->topLevelItem(i);
                p.rows.push_back({row->text(0), row->text(1), row->text(2)});
            }
        } else {
            const auto text = [&](VfResultField f) {
                const SingleLabel* s = singleLabel(item, f);
                return s ? label(s->value)->text() : QString();
            };
            p.rows.push_back({text(Sent), text(Received), text(Verdict)});
        }
        items.push_back(std::move(p));
    }
    // The file name comes from the record's Bianh and is placed under the home path.
    const QString path = qv::homePath(PrintoutFileName(TPublicInfo.Bianh));
    QString error;
    if (!WritePrintout(path, PrintoutLines(windowTitle(), items, key), &error)) {
        ShowFailure(tr("Не удалось записать файл %1: %2").arg(path, error));
        return;
    }
    // Opening is delayed 30 ms on a single shot tied to this form, so it is dropped if the form is
    // destroyed first.
    QTimer::singleShot(30, this, [this, path] {
        if (!OpenPrintout(path))
            ShowFailure(tr("Не удалось открыть файл %1").arg(path));
    });
}

// Stops the blink and restores the point's colour before the template closes the form.
void TDetail_QV4710_ResultFrm::FormClose()
{
    stopBlink();
    TfrmDetailTemplate::FormClose();
}
