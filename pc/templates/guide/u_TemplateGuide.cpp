/*
 * Builds and runs the template guide dialog. A stacked widget holds twelve pages, page 0 for the
 * name and the items to walk and one page per item after it. A Builder creates each page's
 * controls and registers every line edit in fields_ with its input rule, its length limit and its
 * limit label, if any. The dialog filters events on all those fields: key presses pass through
 * FilterKey and a length check, key releases clamp the transmit fields, and leaving a list field
 * normalises it. The page walk is driven by TGuideWizard, which calls the hooks defined here.
 * Showing the dialog fills hints and controls, and finishing saves a built copy of the template.
 */
#include "u_TemplateGuide.h"

#include "DataFunc.h"
#include "clock.h"
#include "frm_view_template.h"
#include "res_strings.h"
#include "template_values.h"
#include "u_namelist.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The interface pairs (A analogue, D digital) as names and captions.
struct Pair {
    // The upper-case pair is used in level and mask field names.
    const char* upper; // "AA"
    // The lower-case pair is used in noise, crosstalk and group-delay field names.
    const char* lower; // "aa"
    const char* caption;
};
// The order AA, AD, DA, DD is also the tab order. Group-delay pages take only the first three.
constexpr Pair kPairs[] = {
    {"AA", "aa", "A-A"}, {"AD", "ad", "A-D"}, {"DA", "da", "D-A"}, {"DD", "dd", "D-D"}};
// Four-wire comes first, so in a two-column grid it sits at column 1 and two-wire at column 5.
constexpr int kWires[] = {4, 2};

QString wiresCaption(int wires)
{
    // Any count other than 4 gets the two-wire caption.
    return wires == 4 ? Tfrm_guide::tr("四线") : Tfrm_guide::tr("二线");
}

// "name" + pair + wires + "l" + suffix, e.g. lbledt_level_AD2l.
QString pairName(const char* prefix, const char* pair, int wires, const char* suffix = "")
{
    // With a suffix: pairName("lbledt_talk_", "aa", 4, "y") gives "lbledt_talk_aa4ly".
    return QLatin1String(prefix) + QLatin1String(pair) + QString::number(wires) + QLatin1Char('l') +
           QLatin1String(suffix);
}

QLabel* unitLabel(const char* unit)
{
    // Read as UTF-8 so that units such as "μs" keep their character.
    return new QLabel(QString::fromUtf8(unit));
}

// The limit fields whose labels follow a "包含临界值" box.
std::vector<const char*> noiseEdits()
{
    // The 4 pairs times 2 wire counts must match the names buildNoisePage makes. setLimitLabels
    // skips any name that has no registered label.
    return {"lbledt_noise_aa4l", "lbledt_noise_aa2l", "lbledt_noise_ad4l", "lbledt_noise_ad2l",
            "lbledt_noise_da4l", "lbledt_noise_da2l", "lbledt_noise_dd4l", "lbledt_noise_dd2l"};
}

std::vector<const char*> crosstalkEdits()
{
    // 4 round-trip fields plus 4 pairs × 2 wire counts × far (y) and near (j).
    return {"lbledt_talkback_aa4l", "lbledt_talkback_ad4l", "lbledt_talkback_da4l", "lbledt_talkback_dd4l",
            "lbledt_talk_aa4ly",    "lbledt_talk_aa4lj",    "lbledt_talk_aa2ly",    "lbledt_talk_aa2lj",
            "lbledt_talk_ad4ly",    "lbledt_talk_ad4lj",    "lbledt_talk_ad2ly",    "lbledt_talk_ad2lj",
            "lbledt_talk_da4ly",    "lbledt_talk_da4lj",    "lbledt_talk_da2ly",    "lbledt_talk_da2lj",
            "lbledt_talk_dd4ly",    "lbledt_talk_dd4lj",    "lbledt_talk_dd2ly",    "lbledt_talk_dd2lj"};
}

std::vector<const char*> groupDelayEdits()
{
    // Only AA, AD and DA, since the group-delay page builds 3 pairs.
    return {"lbledt_gd_aa4l", "lbledt_gd_aa2l", "lbledt_gd_ad4l",
            "lbledt_gd_ad2l", "lbledt_gd_da4l", "lbledt_gd_da2l"};
}

// The hint of a mask memo: string 64392, a line feed, a carriage return,
// "例如：" and the example, trimmed.
QString maskHint(const char* example)
{
    // FormShow turns the "\n\r" into a blank line. trimmed removes only the whitespace at both
    // ends.
    return (qv::ResString(64392) + QStringLiteral("\n\r") + Tfrm_guide::tr("例如：") + QLatin1String(example))
        .trimmed();
}

// The limit labels' text until FormCreate sets it from the language.
const QString kDesignSign = QStringLiteral("≤");

constexpr const char* kLevelExample = "-45,22;-40,27;-30,33;0,33";
constexpr const char* kFrequencyExample = "300,0.5;2400,0.5;2400,0.9;3000,0.9;3000,1.8;3400,1.8";

} // namespace

// Makes the controls of one page and registers the edit fields.
struct Tfrm_guide::Builder {
    // Every control is made for this dialog, and its lookups find them by object name.
    Tfrm_guide& w;

    QLineEdit* edit(const QString& name, GuideInputRule rule, int maxLength, QLabel* label = nullptr)
    {
        // The edit has no parent yet. It is reparented when its layout or grid is put into a
        // widget.
        auto* e = new QLineEdit;
        e->setObjectName(name);
        // The dialog itself filters events for every field, which is how eventFilter sees keys and
        // focus.
        e->installEventFilter(&w);
        // Typed text comes only through the key filters: no input-method
        // composition and no dropped text.
        e->setAcceptDrops(false);
        // The None rule (the name field) and MaskListNoKeys take any key, so they keep
        // input-method composition.
        if (rule != GuideInputRule::None && rule != GuideInputRule::MaskListNoKeys)
            e->setAttribute(Qt::WA_InputMethodEnabled, false);
        // fields_ is looked up by name and fieldNames_ by pointer, and eventFilter needs the
        // second. filtered starts true and lastText starts empty.
        w.fields_[name] = Field{e, label, rule, maxLength, true, QString()};
        w.fieldNames_[e] = name;
        // A paste that would pass the length is refused; textEdited comes
        // before textChanged, so lastText still holds the text before it.
        QObject::connect(e, &QLineEdit::textEdited, &w, [win = &w, name](const QString& text) {
            Field& f = win->fields_[name];
            // Typing is limited by fitsLength, but a paste does not pass through the key events.
            // Example: with a limit of 20 and an empty field, a 25-character paste has 25 > 20 and
            // 25 > 0, so the old text comes back. A deletion from an over-long text passes because
            // it is not longer than lastText.
            if (f.maxLength > 0 && text.size() > f.maxLength && text.size() > f.lastText.size())
                f.edit->setText(f.lastText);
        });
        // This also runs for setText from code and for the restore above, so lastText always holds
        // what the field last showed.
        QObject::connect(e, &QLineEdit::textChanged, &w,
                         [win = &w, name](const QString& text) { win->fields_[name].lastText = text; });
        return e;
    }

    QCheckBox* check(const char* name, const QString& caption, bool checked = true)
    {
        auto* c = new QCheckBox(caption);
        c->setObjectName(QLatin1String(name));
        // Boxes start checked by default, so every item page is walked and every limit uses
        // LimitSign until a template is loaded.
        c->setChecked(checked);
        return c;
    }

    QGroupBox* group(const char* name, const QString& caption)
    {
        auto* g = new QGroupBox(caption);
        // Groups built without a name cannot be found through Group().
        if (name)
            g->setObjectName(QLatin1String(name));
        return g;
    }

    QLabel* label(const char* name, const QString& text)
    {
        auto* l = new QLabel(text);
        l->setObjectName(QLatin1String(name));
        return l;
    }

    // The page's title label. ApplyItemNames replaces its text with the item name.
    QLabel* titlePanel(const char* name, const QString& text)
    {
        QLabel* l = label(name, text);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Raised);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumHeight(24);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    }

    QPlainTextEdit* memo(const char* name)
    {
        auto* m = new QPlainTextEdit;
        m->setObjectName(QLatin1String(name));
        // A read-only hint area whose text FormShow sets.
        m->setReadOnly(true);
        m->setFixedHeight(60);
        return m;
    }

    // A labelled limit field: its label (the sign), the field and the unit in
    // one row of the grid.
    void limitRow(QGridLayout* grid, int row, int column, const QString& caption, const QString& name,
                  GuideInputRule rule, int maxLength, const char* unit, const QString& sign)
    {
        // The row takes four columns starting at column: caption, sign, field, unit. The level and
        // noise grids use 1 and 5 to put two rows side by side.
        grid->addWidget(new QLabel(caption), row, column);
        QLabel* l = new QLabel(sign);
        // The label's name is the field's name plus "_label". EditLabel finds it through the Field
        // entry, not by this name.
        l->setObjectName(name + QStringLiteral("_label"));
        grid->addWidget(l, row, column + 1);
        grid->addWidget(edit(name, rule, maxLength, l), row, column + 2);
        grid->addWidget(unitLabel(unit), row, column + 3);
    }

    // A page: its title panel on top, the rest below.
    QVBoxLayout* page(int index, const QString& title)
    {
        auto* p = new QWidget;
        p->setObjectName(QLatin1String(GuidePageNames[index]));
        auto* column = new QVBoxLayout(p);
        column->addWidget(titlePanel(GuidePages()[size_t(index)].titlePanel, title));
        w.nb_Template->addWidget(p);
        // pages_ maps each page name to its widget for ShowPageNamed.
        w.pages_[p->objectName()] = p;
        return column;
    }

    // The "测试点配置" group: its box, and the group "定制点信息" with the two
    // lists and the hint label.
    QGroupBox* pointsGroup(int index, const char* box, const char* inner, const char* prefix,
                           GuideInputRule rule, const char* hint)
    {
        // The group's name comes from the page table, so ApplyItemNames can set its title.
        QGroupBox* g = group(GuidePages()[size_t(index)].pointsGroup, Tfrm_guide::tr("测试点配置"));
        auto* v = new QHBoxLayout(g);
        v->addWidget(check(box, Tfrm_guide::tr("定制测试点")), 0, Qt::AlignTop);
        QGroupBox* in = group(inner, Tfrm_guide::tr("定制点信息"));
        auto* grid = new QGridLayout(in);
        grid->addWidget(new QLabel(Tfrm_guide::tr("第一组测试点")), 0, 0);
        // A length of 0 means no length limit for the point lists.
        grid->addWidget(edit(QLatin1String(prefix) + QStringLiteral("pts1"), rule, 0), 0, 1);
        grid->addWidget(new QLabel(Tfrm_guide::tr("第二组测试点")), 1, 0);
        grid->addWidget(edit(QLatin1String(prefix) + QStringLiteral("pts2"), rule, 0), 1, 1);
        // The hint label starts empty and FormShow fills it with the range hint.
        grid->addWidget(label(hint, QString()), 2, 0, 1, 2);
        v->addWidget(in, 1);
        return g;
    }

    // Mask fields on one tab per pair: rows of (caption, field).
    QTabWidget* maskTabs(const char* tabsName, int pairs,
                         const std::vector<std::pair<QString, QString>>& rows, const char* prefix,
                         GuideInputRule rule)
    {
        auto* tabs = new QTabWidget;
        if (tabsName)
            tabs->setObjectName(QLatin1String(tabsName));
        // One tab per pair for the first pairs entries of kPairs.
        for (int p = 0; p < pairs; ++p) {
            auto* sheet = new QWidget;
            auto* grid = new QGridLayout(sheet);
            int r = 0;
            for (const auto& [caption, suffix] : rows) {
                // For example, "edt_freq_trait_" + "AA" + "4lup" gives "edt_freq_trait_AA4lup".
                // Four rows on four tabs make 16 masks.
                const QString name = QLatin1String(prefix) + QLatin1String(kPairs[p].upper) + suffix;
                grid->addWidget(new QLabel(caption), r, 0);
                grid->addWidget(edit(name, rule, 0), r++, 1);
            }
            tabs->addTab(sheet, QLatin1String(kPairs[p].caption));
        }
        return tabs;
    }
};

Tfrm_guide::Tfrm_guide(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_guide"));
    setWindowTitle(tr("配置向导"));
    // A fixed size, so neither the user nor the layout can resize the dialog.
    setFixedSize(792, 526);
    setSizeGripEnabled(false);

    nb_Template = new QStackedWidget(this);
    nb_Template->setObjectName(QStringLiteral("nb_Template"));
    // This layout must exist before buildButtons, which appends the button row to layout().
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nb_Template, 1);
    buildPages();
    buildButtons();
    // Compact spacing: the mask pages fill the fixed client area.
    for (QLayout* l : findChildren<QLayout*>()) {
        l->setContentsMargins(4, 4, 4, 4);
        l->setSpacing(3);
    }
    // Runs last because it needs the buttons, the limit boxes and the title panels.
    FormCreate();
}

Tfrm_guide::~Tfrm_guide() = default;

void Tfrm_guide::buildPages()
{
    // The calls follow page index order, since each page is appended to the stack as it is built.
    Builder b{*this};
    buildInfoPage(b);
    buildLevelPage(b);
    buildTraitPages(b);
    buildTotalDistortionPage(b);
    buildNoisePage(b);
    buildCrosstalkPage(b);
    buildLossPages(b);
    buildGroupDelayPage(b);
    buildGroupDelayDistortionPage(b);
}

// 0: name and the items to walk.
void Tfrm_guide::buildInfoPage(Builder& b)
{
    QVBoxLayout* col = b.page(0, tr("配置基本信息"));
    QLabel* banner = b.label("pnl_welcome", QStringLiteral("welcome"));
    // A disabled label, shown greyed and unable to take input.
    banner->setEnabled(false);
    banner->setAlignment(Qt::AlignCenter);
    QFont f = banner->font();
    f.setPointSize(24);
    f.setBold(true);
    f.setItalic(true);
    banner->setFont(f);
    banner->setStyleSheet(QStringLiteral("color: navy"));
    col->addWidget(banner);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("配置名称：")));
    edt_template_name = b.edit(QStringLiteral("edt_template_name"), GuideInputRule::None, 20);
    nameRow->addWidget(edt_template_name, 1);
    col->addLayout(nameRow);

    grp_need = b.group("grp_need", tr("需要配置指标"));
    auto* grid = new QGridLayout(grp_need);
    // Marked for translation here and translated at tr below. ApplyItemNames later replaces these
    // texts with names from the name list.
    const char* captions[] = {
        QT_TR_NOOP("电平"),     QT_TR_NOOP("频率特性"),     QT_TR_NOOP("电平特性"),
        QT_TR_NOOP("量化失真"), QT_TR_NOOP("空闲噪声"),     QT_TR_NOOP("串话"),
        QT_TR_NOOP("回波损耗"), QT_TR_NOOP("纵向转换损耗"), QT_TR_NOOP("纵向转换转移损耗"),
        QT_TR_NOOP("群时延"),   QT_TR_NOOP("群时延失真")};
    for (int page = 1; page < kGuidePageCount; ++page) {
        QCheckBox* c = b.check(GuidePages()[size_t(page)].itemBox, tr(captions[page - 1]));
        // The tag is the page index, which chk_level_useClick passes on to ItemBoxChanged.
        c->setProperty("tag", page);
        // toggled fires for setChecked from code as well as for clicks, so the walk follows both.
        connect(c, &QCheckBox::toggled, this, [this, c] { chk_level_useClick(c); });
        // Three boxes per row: pages 1 to 3 in row 0 and pages 10 and 11 in row 3.
        grid->addWidget(c, (page - 1) / 3, (page - 1) % 3);
    }
    col->addWidget(grp_need);
    // Check finds these by name because the group is already inside the dialog's tree through the
    // page layout.
    chk_Group_delay_use = Check(QStringLiteral("chk_Group_delay_use"));
    chk_GD_distortion_use = Check(QStringLiteral("chk_GD_distortion_use"));

    // Carry [Base] in and out without being shown.
    auto* base = new QWidget;
    base->setObjectName(QStringLiteral("pnl_base"));
    auto* baseGrid = new QGridLayout(base);
    edt_base_level = b.edit(QStringLiteral("edt_base_level"), GuideInputRule::SignedDecimal, 6);
    edt_base_frequency = b.edit(QStringLiteral("edt_base_frequency"), GuideInputRule::UnsignedInteger, 4);
    baseGrid->addWidget(new QLabel(tr("基准电平：")), 0, 0);
    baseGrid->addWidget(edt_base_level, 0, 1);
    baseGrid->addWidget(unitLabel("dBm0"), 0, 2);
    baseGrid->addWidget(new QLabel(tr("基准频率：")), 1, 0);
    baseGrid->addWidget(edt_base_frequency, 1, 1);
    baseGrid->addWidget(unitLabel("Hz"), 1, 2);
    base->hide();
    col->addWidget(base);
    col->addStretch(1);
}

// 1: level.
void Tfrm_guide::buildLevelPage(Builder& b)
{
    QVBoxLayout* col = b.page(1, tr("电平"));
    QGroupBox* g = b.group("grp_level", tr("模板配置"));
    auto* grid = new QGridLayout(g);
    // This box has no handler, so the level labels keep their ± sign.
    grid->addWidget(b.check("chk_level", tr("包含临界值")), 0, 0, 1, 4);
    for (int p = 0; p < 4; ++p) {
        grid->addWidget(new QLabel(QLatin1String(kPairs[p].caption)), p + 1, 0);
        for (int i = 0; i < 2; ++i)
            b.limitRow(grid, p + 1, 1 + 4 * i, wiresCaption(kWires[i]),
                       pairName("lbledt_level_", kPairs[p].upper, kWires[i]), GuideInputRule::UnsignedDecimal,
                       5, "dB", QStringLiteral("±"));
    }
    col->addWidget(g);
    QGroupBox* pts = b.group("grp_level_pts", tr("测试点配置"));
    auto* pg = new QGridLayout(pts);
    chk_level_pt = b.check("chk_level_pt", tr("定制测试点"));
    pg->addWidget(chk_level_pt, 0, 0, 1, 3);
    // No length limit. The key-release clamp bounds the value instead.
    edt_tx_level = b.edit(QStringLiteral("edt_tx_level"), GuideInputRule::SignedDecimal, 0);
    edt_tx_frequency = b.edit(QStringLiteral("edt_tx_frequency"), GuideInputRule::UnsignedInteger, 4);
    pg->addWidget(new QLabel(tr("发送电平：")), 1, 0);
    pg->addWidget(edt_tx_level, 1, 1);
    pg->addWidget(unitLabel("dBm0"), 1, 2);
    pg->addWidget(new QLabel(tr("发送频率：")), 2, 0);
    pg->addWidget(edt_tx_frequency, 2, 1);
    pg->addWidget(unitLabel("Hz"), 2, 2);
    col->addWidget(pts);
    col->addStretch(1);
    connect(chk_level_pt, &QCheckBox::toggled, this, [this] { chk_level_ptClick(); });
    // Both fields share one handler, which takes the sender as its argument.
    connect(edt_tx_level, &QLineEdit::textChanged, this, [this] { edt_tx_levelChange(edt_tx_level); });
    connect(edt_tx_frequency, &QLineEdit::textChanged, this,
            [this] { edt_tx_levelChange(edt_tx_frequency); });
}

// 2 and 3: frequency and level characteristic, sixteen masks each.
void Tfrm_guide::buildTraitPages(Builder& b)
{
    // The second of each pair is the name suffix, for example AA4lup on the A-A tab.
    const std::vector<std::pair<QString, QString>> upDown = {
        {tr("四线上模板特征点"), QStringLiteral("4lup")},
        {tr("四线下模板特征点"), QStringLiteral("4ldown")},
        {tr("二线上模板特征点"), QStringLiteral("2lup")},
        {tr("二线下模板特征点"), QStringLiteral("2ldown")}};
    struct Trait {
        int page;
        const char* caption;
        const char* box;
        const char* ptBox;
        const char* inner;
        const char* prefix;
        GuideInputRule points;
        const char* memo;
        const char* hint;
    };
    const Trait traits[] = {
        {2, QT_TR_NOOP("频率特性"), "chk_freq_trait", "chk_freq_trait_pt", "grp_freq_traitDpts",
         "edt_freq_trait_", GuideInputRule::FrequencyPoints, "mmo_FT", "lbl_freq"},
        {3, QT_TR_NOOP("电平特性"), "chk_level_trait", "chk_level_trait_pt", "grp_level_traitDPts",
         "edt_level_trait_", GuideInputRule::LevelPoints, "mmo_ET", "lbl_level"},
    };
    // Each trait page gets a template group with 16 masks and a memo, then a points group using
    // the same prefix.
    for (const Trait& t : traits) {
        QVBoxLayout* col = b.page(t.page, tr(t.caption));
        QGroupBox* g = b.group(GuidePages()[size_t(t.page)].templateGroup, tr("模板配置"));
        auto* v = new QVBoxLayout(g);
        v->addWidget(b.check(t.box, tr("包含临界值")));
        v->addWidget(b.maskTabs(nullptr, 4, upDown, t.prefix, GuideInputRule::MaskList));
        v->addWidget(b.memo(t.memo));
        col->addWidget(g);
        col->addWidget(b.pointsGroup(t.page, t.ptBox, t.inner, t.prefix, t.points, t.hint));
    }
    // Connected after the loop because Check finds the boxes by name only once they are inside the
    // dialog.
    connect(Check(QStringLiteral("chk_freq_trait_pt")), &QCheckBox::toggled, this,
            [this] { chk_freq_trait_ptClick(); });
    connect(Check(QStringLiteral("chk_level_trait_pt")), &QCheckBox::toggled, this,
            [this] { chk_level_trait_ptClick(); });
}

// 4: total distortion; the noise-method tabs stay hidden behind the sine-method ones.
void Tfrm_guide::buildTotalDistortionPage(Builder& b)
{
    QVBoxLayout* col = b.page(4, tr("量化失真"));
    QGroupBox* g = b.group("grp_total_distortion", tr("模板配置"));
    auto* v = new QVBoxLayout(g);
    auto* top = new QHBoxLayout;
    top->addWidget(b.check("chk_total_distortion", tr("包含临界值")));
    // The method buttons are hidden, and sine is the default. Their toggled handlers still switch
    // the tabs when they are set from code.
    rbzxf = new QRadioButton(tr("正弦法"));
    rbzxf->setObjectName(QStringLiteral("rbzxf"));
    rbzsf = new QRadioButton(tr("噪声法"));
    rbzsf->setObjectName(QStringLiteral("rbzsf"));
    rbzxf->setChecked(true);
    rbzxf->hide();
    rbzsf->hide();
    top->addWidget(rbzxf);
    top->addWidget(rbzsf);
    v->addLayout(top);
    const std::vector<std::pair<QString, QString>> sine = {{tr("四线模板特征点"), QStringLiteral("4l")},
                                                           {tr("二线模板特征点"), QStringLiteral("2l")}};
    const std::vector<std::pair<QString, QString>> noise = {{tr("四线模板特征点"), QStringLiteral("4lzs")},
                                                            {tr("二线模板特征点"), QStringLiteral("2lzs")}};
    pgc_total_distortion =
        b.maskTabs("pgc_total_distortion", 4, sine, "edt_total_distortion_", GuideInputRule::MaskList);
    // Built as a separate widget only to reuse maskTabs, then emptied into pgc_total_distortion.
    QTabWidget* noiseTabs = b.maskTabs(nullptr, 4, noise, "edt_total_dis_", GuideInputRule::MaskList);
    while (noiseTabs->count() > 0) {
        const QString caption = noiseTabs->tabText(0);
        QWidget* sheet = noiseTabs->widget(0);
        // removeTab does not delete the sheet, so the registered field pointers stay valid after
        // the move.
        noiseTabs->removeTab(0);
        // Noise-method tabs get indexes 4 to 7 and start hidden.
        pgc_total_distortion->setTabVisible(pgc_total_distortion->addTab(sheet, caption), false);
    }
    // noiseTabs is empty by now, so deleting it removes none of the moved sheets.
    delete noiseTabs;
    v->addWidget(pgc_total_distortion);
    v->addWidget(b.memo("mmo_TD"));
    col->addWidget(g);
    // Uses the sine-method prefix, so the point lists are named edt_total_distortion_pts1 and
    // pts2.
    col->addWidget(b.pointsGroup(4, "chk_total_distortion_pt", "grp_total_distortionDPts",
                                 "edt_total_distortion_", GuideInputRule::LevelPoints, "lbl_size"));
    // Switching methods fires toggled on both buttons. The on check lets only the newly chosen one
    // act.
    connect(rbzxf, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbzxfClick();
    });
    connect(rbzsf, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbzsfClick();
    });
    connect(Check(QStringLiteral("chk_total_distortion_pt")), &QCheckBox::toggled, this,
            [this] { chk_total_distortion_ptClick(); });
}

// 5: idle noise.
void Tfrm_guide::buildNoisePage(Builder& b)
{
    QVBoxLayout* col = b.page(5, tr("空闲噪声"));
    QGroupBox* g = b.group("grp_noise", tr("模板配置"));
    auto* grid = new QGridLayout(g);
    // Kept as a member because chk_noiseClick reads it to set the labels.
    chk_noise = b.check("chk_noise", tr("包含临界值"));
    grid->addWidget(chk_noise, 0, 0, 1, 4);
    for (int p = 0; p < 4; ++p) {
        grid->addWidget(new QLabel(QLatin1String(kPairs[p].caption)), p + 1, 0);
        for (int i = 0; i < 2; ++i)
            b.limitRow(grid, p + 1, 1 + 4 * i, wiresCaption(kWires[i]),
                       pairName("lbledt_noise_", kPairs[p].lower, kWires[i]), GuideInputRule::SignedDecimal,
                       7, "dBm0p", kDesignSign);
    }
    col->addWidget(g);
    col->addStretch(1);
    connect(chk_noise, &QCheckBox::toggled, this, [this] { chk_noiseClick(); });
}

// 6: crosstalk; only the round-trip fields are shown.
void Tfrm_guide::buildCrosstalkPage(Builder& b)
{
    QVBoxLayout* col = b.page(6, tr("串话"));
    QGroupBox* g = b.group("grp_crosstalk", tr("模板配置"));
    auto* v = new QVBoxLayout(g);
    chk_crosstalk = b.check("chk_crosstalk", tr("包含临界值"));
    v->addWidget(chk_crosstalk);
    grp_talkback_title = b.group("grp_talkback_title", tr("往返串话模板配置"));
    // Hidden and empty. The round-trip fields sit in backRow below it and stay visible.
    grp_talkback_title->hide();
    v->addWidget(grp_talkback_title);
    auto* backRow = new QHBoxLayout;
    for (const Pair& p : kPairs) {
        QGroupBox* small = b.group(nullptr, QLatin1String(p.caption));
        auto* grid = new QGridLayout(small);
        b.limitRow(grid, 0, 0, wiresCaption(4), pairName("lbledt_talkback_", p.lower, 4),
                   GuideInputRule::SignedDecimal, 6, "dBm0", kDesignSign);
        backRow->addWidget(small);
    }
    v->addLayout(backRow);
    grp_talk_title = b.group("grp_talk_title", tr("路际串话模板配置"));
    auto* grid = new QGridLayout(grp_talk_title);
    int row = 0;
    for (const Pair& p : kPairs)
        for (int wires : kWires) {
            grid->addWidget(new QLabel(QLatin1String(p.caption) + QLatin1Char(' ') + wiresCaption(wires)),
                            row, 0);
            // For each pair and wire count there is one row: far end from column 1 and near end
            // from column 5. That makes 8 rows of two fields.
            b.limitRow(grid, row, 1, tr("远端"), pairName("lbledt_talk_", p.lower, wires, "y"),
                       GuideInputRule::SignedDecimal, 6, "dBm0", kDesignSign);
            b.limitRow(grid, row++, 5, tr("近端"), pairName("lbledt_talk_", p.lower, wires, "j"),
                       GuideInputRule::SignedDecimal, 6, "dBm0", kDesignSign);
        }
    // The 16 inter-channel fields stay registered while hidden.
    grp_talk_title->hide();
    v->addWidget(grp_talk_title);
    col->addWidget(g);
    col->addStretch(1);
    connect(chk_crosstalk, &QCheckBox::toggled, this, [this] { chk_crosstalkClick(); });
}

// 7 to 9: return, conversion and transfer loss, one mask per wire count.
void Tfrm_guide::buildLossPages(Builder& b)
{
    struct Loss {
        int page;
        const char* caption;
        const char* box;
        const char* ptBox;
        const char* inner;
        const char* prefix;
        GuideInputRule masks;
        const char* memo;
        const char* hint;
        // The points-box handler of each page, called through this member pointer.
        void (Tfrm_guide::*click)();
    };
    const Loss losses[] = {
        {7, QT_TR_NOOP("回波损耗"), "chk_return_loss", "chk_return_loss_pt", "grp_return_lossDPts",
         "edt_return_loss_", GuideInputRule::MaskList, "mmo_RL", "lbl_return",
         &Tfrm_guide::chk_return_loss_ptClick},
        {8, QT_TR_NOOP("纵向转换损耗"), "chk_converLoss", "chk_ConverLoss_Pt", "grp_ConverlossDPts",
         "edt_converloss_", GuideInputRule::MaskListNoKeys, "mmo_CL", "lbl_switch",
         &Tfrm_guide::chk_ConverLoss_PtClick},
        {9, QT_TR_NOOP("纵向转换转移损耗"), "chk_tranLoss", "chk_tranLoss_pt", "grp_tranlossDPts",
         "edt_tranloss_", GuideInputRule::MaskList, "mmo_TL", "lbl_shift", &Tfrm_guide::chk_tranLoss_ptClick},
    };
    for (const Loss& l : losses) {
        QVBoxLayout* col = b.page(l.page, tr(l.caption));
        QGroupBox* g = b.group(GuidePages()[size_t(l.page)].templateGroup, tr("模板配置"));
        auto* grid = new QGridLayout(g);
        grid->addWidget(b.check(l.box, tr("包含临界值")), 0, 0, 1, 2);
        grid->addWidget(new QLabel(tr("四线模板特征点")), 1, 0);
        // Only the AA pair has masks here: one four-wire and one two-wire field.
        grid->addWidget(b.edit(QLatin1String(l.prefix) + QStringLiteral("AA4l"), l.masks, 0), 1, 1);
        grid->addWidget(new QLabel(tr("二线模板特征点")), 2, 0);
        grid->addWidget(b.edit(QLatin1String(l.prefix) + QStringLiteral("AA2l"), l.masks, 0), 2, 1);
        grid->addWidget(b.memo(l.memo), 3, 0, 1, 2);
        col->addWidget(g);
        col->addWidget(
            b.pointsGroup(l.page, l.ptBox, l.inner, l.prefix, GuideInputRule::FrequencyPoints, l.hint));
        col->addStretch(1);
        // Copied out because the lambda lives on after losses and l go out of scope.
        const auto click = l.click;
        connect(Check(QLatin1String(l.ptBox)), &QCheckBox::toggled, this,
                [this, click] { (this->*click)(); });
    }
}

// 10: group delay, pairs AA, AD and DA.
void Tfrm_guide::buildGroupDelayPage(Builder& b)
{
    QVBoxLayout* col = b.page(10, tr("群时延"));
    QGroupBox* g = b.group("grp_group_delay", tr("模板配置"));
    auto* grid = new QGridLayout(g);
    chk_group_delay = b.check("chk_group_delay", tr("包含临界值"));
    grid->addWidget(chk_group_delay, 0, 0, 1, 4);
    // p < 3 leaves out D-D, so the page has 6 fields.
    for (int p = 0; p < 3; ++p) {
        grid->addWidget(new QLabel(QLatin1String(kPairs[p].caption)), p + 1, 0);
        for (int i = 0; i < 2; ++i)
            b.limitRow(grid, p + 1, 1 + 4 * i, wiresCaption(kWires[i]),
                       pairName("lbledt_gd_", kPairs[p].lower, kWires[i]), GuideInputRule::UnsignedInteger, 4,
                       "μs", kDesignSign);
    }
    col->addWidget(g);
    col->addStretch(1);
    connect(chk_group_delay, &QCheckBox::toggled, this, [this] { chk_group_delayClick(); });
}

// 11: group-delay distortion, pairs AA, AD and DA.
void Tfrm_guide::buildGroupDelayDistortionPage(Builder& b)
{
    QVBoxLayout* col = b.page(11, tr("群时延失真"));
    QGroupBox* g = b.group("grp_gd_distortion", tr("模板配置"));
    auto* v = new QVBoxLayout(g);
    v->addWidget(b.check("chk_gd_distortion", tr("包含临界值")));
    const std::vector<std::pair<QString, QString>> rows = {{tr("四线模板特征点"), QStringLiteral("4l")},
                                                           {tr("二线模板特征点"), QStringLiteral("2l")}};
    // 3 pairs × 2 rows make 6 masks.
    v->addWidget(b.maskTabs(nullptr, 3, rows, "edt_gd_distortion_", GuideInputRule::MaskList));
    v->addWidget(b.memo("mmo_GDD"));
    col->addWidget(g);
    col->addWidget(b.pointsGroup(11, "chk_gd_distortion_pt", "grp_gd_distortionDpts", "edt_gd_distortion_",
                                 GuideInputRule::FrequencyPoints, "lbl_gd"));
    connect(Check(QStringLiteral("chk_gd_distortion_pt")), &QCheckBox::toggled, this,
            [this] { chk_gd_distortion_ptClick(); });
}

void Tfrm_guide::buildButtons()
{
    auto* row = new QHBoxLayout;
    auto button = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption);
        b->setObjectName(QLatin1String(name));
        // Since no button is auto-default, none becomes the default button when it takes focus.
        b->setAutoDefault(false);
        row->addWidget(b);
    };
    button(btn_default, "btn_default", tr("取消修改(C)"));
    button(btn_ITU, "btn_ITU", tr("ITU值(D)"));
    button(btn_pic, "btn_pic", tr("预览模板(&V)"));
    row->addStretch(1);
    button(btn_back, "btn_back", tr("上一步(&B)"));
    button(btn_Next, "btn_Next", tr("下一步(&N)"));
    button(btn_Close, "btn_Close", tr("退出(&E)"));
    // The guide opens on page 0, which has no previous page and nothing to preview.
    btn_back->setEnabled(false);
    btn_pic->setEnabled(false);
    // layout() is the QVBoxLayout made in the constructor, which the cast relies on.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(btn_Next, &QPushButton::clicked, this, [this] { btn_NextClick(); });
    connect(btn_back, &QPushButton::clicked, this, [this] { btn_backClick(); });
    connect(btn_Close, &QPushButton::clicked, this, [this] { btn_CloseClick(); });
    connect(btn_default, &QPushButton::clicked, this, [this] { btn_defaultClick(); });
    connect(btn_ITU, &QPushButton::clicked, this, [this] { btn_ITUClick(); });
    connect(btn_pic, &QPushButton::clicked, this, [this] { btn_picClick(); });
}

void Tfrm_guide::FormCreate()
{
    // Every page starts enabled, page 0 included, matching the item boxes that all start checked.
    CurrentPage = 0;
    ApplyItemNames();
    PageEnabled.fill(true);
    nb_Template->setCurrentIndex(0);
    btn_back->setEnabled(false);
    // The sign depends on the language's description key: "≤" for simple_chinese and "<=" for the
    // others.
    LimitSign = LimitSignFor(GetDescKey(LanguageName));
    // The labels follow their boxes from the start.
    chk_noiseClick();
    chk_crosstalkClick();
    chk_group_delayClick();
}

void Tfrm_guide::ApplyItemNames()
{
    QString error;
    // A failed load is reported, but the names are applied anyway from whatever NameList holds.
    if (!NameList.LoadFromFile(NameListFileName(), &error))
        ShowMessageBox(error, tr("错误"), kGuideErrorIcon);
    const bool chinese = GetDescKey(LanguageName) == QLatin1String("simple_chinese");
    for (int page = 1; page < kGuidePageCount; ++page) {
        const GuidePage& p = GuidePages()[size_t(page)];
        // Page p shows item p-1. For example, page 1 takes item 0.
        const QString name = GuideItemName(NameList, page - 1, chinese);
        Check(QLatin1String(p.itemBox))->setText(name);
        Label(QLatin1String(p.titlePanel))->setText(name);
        // Outside Chinese, group titles keep their generic captions.
        if (!chinese)
            continue;
        Group(QLatin1String(p.templateGroup))->setTitle(name + tr("模板配置"));
        // Pages without a points group have a null entry in the table.
        if (p.pointsGroup)
            Group(QLatin1String(p.pointsGroup))->setTitle(name + tr("测试点配置"));
    }
}

bool Tfrm_guide::SetGuideMode(int mode)
{
    QString error;
    if (TGuideWizard::SetGuideMode(mode, &error))
        return true;
    // The base call fills error when it fails, and the dialog only shows it.
    ShowMessageBox(error, tr("错误"), kGuideErrorIcon);
    return false;
}

void Tfrm_guide::MakeReadOnly()
{
    for (auto& [name, f] : fields_) {
        f.edit->setReadOnly(true);
        // With filtered cleared, eventFilter skips both the key filter and the leave check for
        // every field.
        f.filtered = false;
    }
    // Every check box is disabled, the item boxes included, while the buttons stay usable.
    for (QCheckBox* c : findChildren<QCheckBox*>())
        c->setEnabled(false);
}

void Tfrm_guide::FormShow()
{
    const std::pair<const char*, const char*> memos[] = {
        {"mmo_ET", kLevelExample},     {"mmo_TD", kLevelExample},     {"mmo_FT", kFrequencyExample},
        {"mmo_RL", kFrequencyExample}, {"mmo_CL", kFrequencyExample}, {"mmo_TL", kFrequencyExample},
        {"mmo_GDD", kFrequencyExample}};
    // FormShow runs on each non-spontaneous show, so the memos are rewritten each time.
    for (const auto& [memo, example] : memos)
        Memo(QLatin1String(memo))
            ->setPlainText(maskHint(example).replace(QStringLiteral("\n\r"), QStringLiteral("\n\n")));
    const std::pair<const char*, const char*> hints[] = {
        {"lbl_freq", "[200,3600]"},  {"lbl_return", "[200,3600]"}, {"lbl_switch", "[200,3600]"},
        {"lbl_shift", "[200,3600]"}, {"lbl_gd", "[200,3600]"},     {"lbl_level", "[-60,5]"},
        {"lbl_size", "[-60,5]"}};
    for (const auto& [label, range] : hints)
        Label(QLatin1String(label))->setText(qv::ResString(64393) + QLatin1String(range));
    LoadControls();
}

void Tfrm_guide::LoadControls()
{
    // Without the file the fields keep the contents they were built with.
    if (!QFileInfo::exists(TemplatePath))
        return;
    for (int page = 0; page < kGuidePageCount; ++page)
        FillGuidePage(*this, CurrentTemplate, page, GuideMode != gmNew);
}

void Tfrm_guide::btn_defaultClick()
{
    // Since BuildTemplate replaces CurrentTemplate only after a successful save, this refills the
    // page as the template was opened or last saved.
    FillGuidePage(*this, CurrentTemplate, CurrentPage);
}

void Tfrm_guide::btn_ITUClick()
{
    QString error;
    // Slot 1 is read again on each click.
    if (!ReferenceTemplate.LoadFromFile(TemplateFileName(1), 0, &error))
        ShowMessageBox(error, tr("错误"), kGuideErrorIcon);
    // Page 0 has no values to replace.
    if (CurrentPage != 0)
        FillGuidePage(*this, ReferenceTemplate, CurrentPage);
}

void Tfrm_guide::btn_picClick()
{
    // The viewer gets a copy: neither CurrentTemplate nor a file changes.
    auto* view = new Tfrm_ViewTemplate(this);
    // When the preview cannot be filled, the viewer is dropped without being shown.
    if (!FillGuidePreview(*this, CurrentTemplate, CurrentPage, view->Template)) {
        delete view;
        return;
    }
    // Pages are numbered one above their items: the preview of page 2 draws item 1.
    const int item = CurrentPage - 1;
    view->SetDrawType(item);
    view->setWindowTitle(
        GuideItemName(NameList, item, GetDescKey(LanguageName) == QLatin1String("simple_chinese")));
    view->exec();
    // Deleted right after exec, so repeated previews do not pile up as children.
    delete view;
}

bool Tfrm_guide::BuildTemplate()
{
    // In view mode nothing is built or written, and finishing still goes on.
    if (GuideMode != gmNew && GuideMode != gmEdit)
        return true;
    // Built on a copy: when the file cannot be written, CurrentTemplate still
    // holds the template as opened, which "取消修改(C)" goes back to.
    TTemplate built = CurrentTemplate;
    // The creation stamp is the clock's time in days, which is how tests with a virtual clock get
    // a fixed value.
    BuildGuideTemplate(*this, built, DateTimeToDays(qv::clock().now()));
    // This message is set beforehand so that a missing file, where no save is tried, still has
    // text to show.
    QString error = QCoreApplication::translate("TTemplate", "Unable to write to %1").arg(TemplatePath);
    if (!QFileInfo::exists(TemplatePath) || !SaveSignedTemplate(built, TemplatePath, 0, &error)) {
        ShowMessageBox(error, tr("错误"), kGuideErrorIcon);
        return false;
    }
    // Replaced only after a successful save.
    CurrentTemplate = built;
    return true;
}

void Tfrm_guide::chk_level_useClick(QCheckBox* sender)
{
    ItemBoxChanged(sender->property("tag").toInt(), sender->isChecked());
}

void Tfrm_guide::btn_NextClick()
{
    GoNextPage();
}

void Tfrm_guide::btn_backClick()
{
    GoPreviousPage();
}

void Tfrm_guide::btn_CloseClick()
{
    reject();
}

void Tfrm_guide::setLimitLabels(const std::vector<const char*>& edits, bool inclusive)
{
    // A checked box means the limit value itself is included, so the label shows LimitSign.
    // Otherwise it shows the strict "<".
    const QString text = inclusive ? LimitSign : QStringLiteral("<");
    for (const char* e : edits)
        if (QLabel* l = EditLabel(QLatin1String(e)))
            l->setText(text);
}

void Tfrm_guide::chk_noiseClick()
{
    setLimitLabels(noiseEdits(), chk_noise->isChecked());
}

void Tfrm_guide::chk_crosstalkClick()
{
    setLimitLabels(crosstalkEdits(), chk_crosstalk->isChecked());
}

void Tfrm_guide::chk_group_delayClick()
{
    setLimitLabels(groupDelayEdits(), chk_group_delay->isChecked());
}

void Tfrm_guide::enableGroup(const char* group, bool on)
{
    Group(QLatin1String(group))->setEnabled(on);
}

void Tfrm_guide::chk_level_ptClick()
{
    // The two transmit fields follow the points box, so they are editable only while custom test
    // points are chosen.
    edt_tx_level->setEnabled(chk_level_pt->isChecked());
    edt_tx_frequency->setEnabled(chk_level_pt->isChecked());
}

void Tfrm_guide::chk_freq_trait_ptClick()
{
    enableGroup("grp_freq_traitDpts", Check(QStringLiteral("chk_freq_trait_pt"))->isChecked());
}

void Tfrm_guide::chk_level_trait_ptClick()
{
    enableGroup("grp_level_traitDPts", Check(QStringLiteral("chk_level_trait_pt"))->isChecked());
}

void Tfrm_guide::chk_total_distortion_ptClick()
{
    enableGroup("grp_total_distortionDPts", Check(QStringLiteral("chk_total_distortion_pt"))->isChecked());
}

void Tfrm_guide::chk_return_loss_ptClick()
{
    enableGroup("grp_return_lossDPts", Check(QStringLiteral("chk_return_loss_pt"))->isChecked());
}

void Tfrm_guide::chk_ConverLoss_PtClick()
{
    enableGroup("grp_ConverlossDPts", Check(QStringLiteral("chk_ConverLoss_Pt"))->isChecked());
}

void Tfrm_guide::chk_tranLoss_ptClick()
{
    enableGroup("grp_tranlossDPts", Check(QStringLiteral("chk_tranLoss_pt"))->isChecked());
}

void Tfrm_guide::chk_gd_distortion_ptClick()
{
    enableGroup("grp_gd_distortionDpts", Check(QStringLiteral("chk_gd_distortion_pt"))->isChecked());
}

// Tabs 0-3 are the sine method's, 4-7 the noise method's.
void Tfrm_guide::rbzxfClick()
{
    // The widget is hidden while its tabs change and shown again at the end.
    pgc_total_distortion->hide();
    for (int i = 0; i < 4; ++i) {
        pgc_total_distortion->setTabVisible(4 + i, false);
        pgc_total_distortion->setTabVisible(i, true);
    }
    // Opens on the first sine-method tab. The noise handler below opens tab 4.
    pgc_total_distortion->setCurrentIndex(0);
    pgc_total_distortion->show();
}

void Tfrm_guide::rbzsfClick()
{
    pgc_total_distortion->hide();
    for (int i = 0; i < 4; ++i) {
        pgc_total_distortion->setTabVisible(i, false);
        pgc_total_distortion->setTabVisible(4 + i, true);
    }
    pgc_total_distortion->setCurrentIndex(4);
    pgc_total_distortion->show();
}

void Tfrm_guide::edt_tx_frequencyKeyUp()
{
    // For example, once the 0 of "4000" is released the text becomes "3600".
    const QString clamped = ClampTxFrequency(edt_tx_frequency->text());
    // setText runs only on a change, so a text already in range keeps its caret.
    if (clamped != edt_tx_frequency->text())
        edt_tx_frequency->setText(clamped);
}

void Tfrm_guide::edt_tx_levelKeyUp()
{
    // For example, "-75" becomes "-60" and "11" becomes "10".
    const QString clamped = ClampTxLevel(edt_tx_level->text());
    if (clamped != edt_tx_level->text())
        edt_tx_level->setText(clamped);
}

void Tfrm_guide::edt_tx_levelChange(QLineEdit* sender)
{
    // Any text other than the marker is left alone.
    if (!IsNoTestPointMarker(sender->text()))
        return;
    sender->clear();
    // Unchecking the box also disables both transmit fields through chk_level_ptClick.
    chk_level_pt->setChecked(false);
}

void Tfrm_guide::leaveField(Field& f)
{
    QString text = f.edit->text();
    const bool ok = NormalizeForRule(f.rule, text);
    // The text is written back even when the check fails, so the valid front part stays.
    // "300,0.50;abc,1" becomes "300,0.50".
    f.edit->setText(text);
    if (ok)
        return;
    ShowMessageBox(tr("Ошибка при вводе данных!"), tr("Приглашение"), 0);
    // Focus goes back to the field, so the bad input stays in view.
    f.edit->setFocus(Qt::OtherFocusReason);
}

void Tfrm_guide::edt_level_trait_pts1Exit(QLineEdit* sender)
{
    // Point lists come here from eventFilter, while masks go to the handler below. Both do the
    // same check.
    if (Field* f = fieldOf(sender))
        leaveField(*f);
}

void Tfrm_guide::edt_level_trait_AA4lupExit(QLineEdit* sender)
{
    if (Field* f = fieldOf(sender))
        leaveField(*f);
}

Tfrm_guide::Field* Tfrm_guide::fieldOf(const QObject* o)
{
    const auto n = fieldNames_.find(o);
    // An object that was never registered gives null, and eventFilter then passes its events on
    // unchanged.
    return n == fieldNames_.end() ? nullptr : &fields_[n->second];
}

// Returns true to let the event go on to the field and false to swallow it. Either way, the
// filter's changes to the text are applied here.
bool Tfrm_guide::filterKey(Field& f, QKeyEvent* event)
{
    QChar key;
    const int k = event->key();
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Backspace always passes, so text can be deleted in any field.
    if (k == Qt::Key_Backspace)
        return true;
    if (control && k >= Qt::Key_A && k <= Qt::Key_Z)
        key = QChar(k - Qt::Key_A + 1); // a control character: no filter takes it
    else if (!event->text().isEmpty() && event->text()[0].isPrint())
        key = event->text()[0];
    else
        return true; // not a character (arrows, Tab, Enter, Esc)
    QLineEdit* e = f.edit;
    // The filter gets the rule, the text, the caret and the key. It returns whether the key is
    // accepted, the resulting text and the caret position.
    const KeyOutcome out = FilterKey(f.rule, e->text(), e->cursorPosition(), key);
    // Even a refused key may rewrite the text: a minus in a signed field moves the sign to the
    // front.
    if (!out.accepted) {
        if (out.text != e->text()) {
            e->setText(out.text);
            e->setCursorPosition(out.caret);
        }
        return false;
    }
    // The filter may have changed the text before the key; the field puts the key in.
    QString beforeKey = out.text;
    beforeKey.remove(out.caret - 1, 1);
    if (beforeKey != e->text()) {
        e->setText(beforeKey);
        e->setCursorPosition(out.caret - 1);
    }
    return true;
}

bool Tfrm_guide::fitsLength(const Field& f, const QKeyEvent* event) const
{
    // There is no check when there is no limit, when the field is read-only, for non-printing keys
    // or for Ctrl chords.
    if (f.maxLength <= 0 || f.edit->isReadOnly() || event->text().isEmpty() || !event->text()[0].isPrint() ||
        (event->modifiers() & Qt::ControlModifier))
        return true;
    // Selected text will be replaced, so it does not count. With a limit of 4 and "1020"
    // unselected, 4 - 0 < 4 is false and the key is refused.
    return f.edit->text().size() - f.edit->selectedText().size() < f.maxLength;
}

bool Tfrm_guide::eventFilter(QObject* watched, QEvent* event)
{
    Field* f = fieldOf(watched);
    if (!f)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The key filter runs before the length check. An unfiltered field, a None rule or a
        // MaskListNoKeys rule skips only the key filter.
        if (f->filtered && f->rule != GuideInputRule::None && f->rule != GuideInputRule::MaskListNoKeys &&
            !filterKey(*f, key))
            return true;
        if (!fitsLength(*f, key))
            return true;
        break;
    }
    case QEvent::KeyRelease:
        // Clamping runs on release because the key press has already inserted the character.
        if (watched == edt_tx_frequency)
            edt_tx_frequencyKeyUp();
        else if (watched == edt_tx_level)
            edt_tx_levelKeyUp();
        break;
    case QEvent::FocusOut: {
        // Leaving for another window or a context menu is not leaving the field.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        // isVisible keeps the check from running, and showing messages, while the dialog is
        // hidden.
        if (f->filtered && isVisible() && why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
            // Point-list rules and mask rules each go to their own exit handler. Other rules are
            // not checked on leaving.
            if (f->rule == GuideInputRule::LevelPoints || f->rule == GuideInputRule::FrequencyPoints)
                edt_level_trait_pts1Exit(f->edit);
            else if (f->rule == GuideInputRule::MaskList || f->rule == GuideInputRule::MaskListNoKeys)
                edt_level_trait_AA4lupExit(f->edit);
        }
        break;
    }
    default:
        break;
    }
    // Every event still reaches the base filter and then the field. Only the branches above
    // swallow keys.
    return QDialog::eventFilter(watched, event);
}

void Tfrm_guide::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example after minimising. It does not
    // reload the fields and so does not overwrite edits.
    if (!event->spontaneous())
        FormShow();
}

void Tfrm_guide::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Esc goes through the Close button, which rejects, so nothing is built or saved.
        btn_Close->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tfrm_guide::ShowPageNamed(const QString& name)
{
    const auto p = pages_.find(name);
    // An unknown name leaves the current page shown.
    if (p != pages_.end())
        nb_Template->setCurrentWidget(p->second);
}

void Tfrm_guide::SetBackEnabled(bool on)
{
    btn_back->setEnabled(on);
}

void Tfrm_guide::SetNextEnabled(bool on)
{
    btn_Next->setEnabled(on);
}

void Tfrm_guide::SetPreviewEnabled(bool on)
{
    btn_pic->setEnabled(on);
}

void Tfrm_guide::SetNextCaption(const QString& caption)
{
    btn_Next->setText(caption);
}

QString Tfrm_guide::TemplateNameText() const
{
    return edt_template_name->text();
}

void Tfrm_guide::FocusTemplateName()
{
    // The wizard calls this after the duplicate-name message, so the user can correct the name.
    edt_template_name->setFocus(Qt::OtherFocusReason);
}

bool Tfrm_guide::FinishGuide()
{
    // A failed save keeps the dialog open. The message was already shown by BuildTemplate.
    if (!BuildTemplate())
        return false;
    accept();
    return true;
}

QLineEdit* Tfrm_guide::Edit(const QString& name) const
{
    const auto f = fields_.find(name);
    // Only fields registered through the builder are found here, not every line edit on the form.
    return f == fields_.end() ? nullptr : f->second.edit;
}

QLabel* Tfrm_guide::EditLabel(const QString& editName) const
{
    const auto f = fields_.find(editName);
    return f == fields_.end() ? nullptr : f->second.label;
}

int Tfrm_guide::MaxLength(const QString& editName) const
{
    const auto f = fields_.find(editName);
    // For an unregistered name this returns 0, the same as "no limit".
    return f == fields_.end() ? 0 : f->second.maxLength;
}

GuideInputRule Tfrm_guide::RuleOf(const QLineEdit* edit) const
{
    const auto n = fieldNames_.find(edit);
    // An unregistered edit reads as None, the rule with no filter.
    return n == fieldNames_.end() ? GuideInputRule::None : fields_.at(n->second).rule;
}

QCheckBox* Tfrm_guide::Check(const QString& name) const
{
    // findChild searches the whole tree by object name and returns the first match.
    return findChild<QCheckBox*>(name);
}

QGroupBox* Tfrm_guide::Group(const QString& name) const
{
    return findChild<QGroupBox*>(name);
}

QLabel* Tfrm_guide::Label(const QString& name) const
{
    return findChild<QLabel*>(name);
}

QPlainTextEdit* Tfrm_guide::Memo(const QString& name) const
{
    return findChild<QPlainTextEdit*>(name);
}

QString Tfrm_guide::FieldText(const char* control) const
{
    // These accessors let the fill and build code reach controls by name. A missing field reads as
    // empty text, and a write to it is dropped.
    const QLineEdit* e = Edit(QLatin1String(control));
    return e ? e->text() : QString();
}

void Tfrm_guide::SetFieldText(const char* control, const QString& text)
{
    if (QLineEdit* e = Edit(QLatin1String(control)))
        e->setText(text);
}

bool Tfrm_guide::FieldChecked(const char* control) const
{
    const QCheckBox* c = Check(QLatin1String(control));
    // A missing box reads as unchecked.
    return c && c->isChecked();
}

void Tfrm_guide::SetFieldChecked(const char* control, bool checked)
{
    if (QCheckBox* c = Check(QLatin1String(control)))
        c->setChecked(checked);
}
