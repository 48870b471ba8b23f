/*
 * Builds one port's tab control of four pages and fills it from a decoded Port. Value and caption
 * labels are all created up front, indexed by PortField, and then placed onto pages in blocks of
 * consecutive enum values, so the PortField order, kFields and these blocks must line up.
 * retranslateUi writes the design captions and then the style's alternative spellings,
 * SetZeroTexts writes each value from the style's zero formats, and ShowResults rebuilds the
 * filter list and overwrites only the values it can derive. SettingsGroup is a separate six-pair
 * box filled from TPublicInfo and the header's link speed.
 */
#include "qv6620_port_pages.h"

#include "named_label.h"
#include "pascal_format.h"
#include "u_data_list.h"
#include "view_colours.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qv6620 {

namespace {

// This must equal the context inside the tables' QT_TRANSLATE_NOOP markers, or translate finds no
// entries.
constexpr const char* kContext = "Qv6620PortPages";

QString translated(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

struct FieldDef {
    // A null stem means the name comes from the PortStyle's less64, because the windows spell that
    // label differently.
    const char* stem; // value label name after the port prefix
    const char* caption;
};

// The entries follow PortField order, so entry f names and captions field f.
constexpr std::array<FieldDef, kPortFieldCount> kFields{{
    {"Rate", QT_TRANSLATE_NOOP("Qv6620PortPages", "速率： ")},
    {"Capacity", QT_TRANSLATE_NOOP("Qv6620PortPages", "网络利用率： ")},
    {"Unicasts", QT_TRANSLATE_NOOP("Qv6620PortPages", "单播： ")},
    {"Multicasts", QT_TRANSLATE_NOOP("Qv6620PortPages", "多播： ")},
    {"Broadcasts", QT_TRANSLATE_NOOP("Qv6620PortPages", "广播： ")},
    {"CtrlFrame", QT_TRANSLATE_NOOP("Qv6620PortPages", "控制帧： ")},
    {"ErrorFrame", QT_TRANSLATE_NOOP("Qv6620PortPages", "错误帧： ")},
    {nullptr, QT_TRANSLATE_NOOP("Qv6620PortPages", "< 64 字节：")},
    {"64", QT_TRANSLATE_NOOP("Qv6620PortPages", "64 字节：")},
    {"65To127", QT_TRANSLATE_NOOP("Qv6620PortPages", "65~127 字节：")},
    {"128To255", QT_TRANSLATE_NOOP("Qv6620PortPages", "128~255 字节：")},
    {"256To511", QT_TRANSLATE_NOOP("Qv6620PortPages", "256~511 字节：")},
    {"512To1023", QT_TRANSLATE_NOOP("Qv6620PortPages", "512~1023 字节：")},
    {"1024To1518", QT_TRANSLATE_NOOP("Qv6620PortPages", "1024~1518 字节：")},
    {"Over1518", QT_TRANSLATE_NOOP("Qv6620PortPages", "> 1518 字节：")},
    {"TotalFrameCount", QT_TRANSLATE_NOOP("Qv6620PortPages", "总帧数：")},
    {"FrameRate", QT_TRANSLATE_NOOP("Qv6620PortPages", "帧速率：")},
    {"TCPFrameCount", QT_TRANSLATE_NOOP("Qv6620PortPages", "TCP 协议：")},
    {"UDPFrameCount", QT_TRANSLATE_NOOP("Qv6620PortPages", "UDP 协议：")},
    {"VLANFrameCount", QT_TRANSLATE_NOOP("Qv6620PortPages", "VLAN 协议：")},
    {"MPLSFrameCount", QT_TRANSLATE_NOOP("Qv6620PortPages", "MPLS 协议：")},
}};

// The through window's own spellings of three captions.
const char* const kThroughCtrlFrame = QT_TRANSLATE_NOOP("Qv6620PortPages", "控制帧：");
// This replaces the kOver1518 caption when the style's throughCaptions flag is set.
const char* const kThroughOver1518 = QT_TRANSLATE_NOOP("Qv6620PortPages", ">1518 字节：");
// These two replace the 256~511 and 512~1023 captions when the style's blankAfter256 flag is set.
const char* const kBlank256To511 = QT_TRANSLATE_NOOP("Qv6620PortPages", "256~511 字节： ");
const char* const kBlank512To1023 = QT_TRANSLATE_NOOP("Qv6620PortPages", "512~1023 字节： ");

// The entries follow PortPage order, because retranslateUi sets each tab's text by index.
constexpr std::array<const char*, kPortPageCount> kPageCaptions = {
    QT_TRANSLATE_NOOP("Qv6620PortPages", "以太网统计"),
    QT_TRANSLATE_NOOP("Qv6620PortPages", "帧长统计"),
    QT_TRANSLATE_NOOP("Qv6620PortPages", "过滤统计"),
    QT_TRANSLATE_NOOP("Qv6620PortPages", "高层协议统计"),
};

// The settings group: caption label, its text and value label, by name.
struct SettingDef {
    const char* caption;
    const char* text;
    const char* value;
};
// Pair i is placed at row i/3, column i%3, so rows 0 and 1 each get three pairs. ShowSettings
// fills values_ by these same indices.
constexpr std::array<SettingDef, 6> kSettings{{
    {"lbls_Record_Name", QT_TRANSLATE_NOOP("Qv6620PortPages", "记录名称："), "lbl_Record_Name"},
    {"lblTest_start_time", QT_TRANSLATE_NOOP("Qv6620PortPages", "开始时间："), "lbl_start_time"},
    {"lblTest_stop_time", QT_TRANSLATE_NOOP("Qv6620PortPages", "结束时间："), "lbl_stop_time"},
    {"lbls_function_type", QT_TRANSLATE_NOOP("Qv6620PortPages", "功能类型："), "lbl_function_type"},
    {"lblr_test_seconds", QT_TRANSLATE_NOOP("Qv6620PortPages", "时间总计："), "lbl_test_seconds"},
    {"Label2", QT_TRANSLATE_NOOP("Qv6620PortPages", "网络连接："), "lbl_NetLink"},
}};

// The format applied to the number 0.
QString zeroText(const char* format)
{
    // A format ending in 'd' gets the integer 0 and any other format gets 0.0. For example, "%d"
    // takes the integer, while "%.1f %%" ends in '%' and takes the double.
    const QString f = QString::fromLatin1(format);
    if (f.endsWith(u'd'))
        return PascalFormat(f, {0});
    return PascalFormat(f, {0.0});
}

QString percent(const char* format, double value)
{
    return PascalFormat(QString::fromLatin1(format), {value});
}

// Caption and value side by side in a grid cell pair.
void addPair(QGridLayout* grid, int row, int column, QLabel* caption, QLabel* value)
{
    // The caption is right-aligned next to its value, as in LabelGrid.
    grid->addWidget(caption, row, column * 2, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(value, row, column * 2 + 1);
}

} // namespace

// style_ is a reference, so the PortStyle must outlive this object. The constexpr styles in the
// header do.
PortPages::PortPages(QWidget* parent, const PortStyle& style) : style_(style)
{
    tabs_ = new QTabWidget(parent);
    tabs_->setObjectName(QString::fromLatin1(style.tabControl));
    const QString prefix = QString::fromLatin1(style.prefix);
    for (int f = 0; f < kPortFieldCount; ++f) {
        // The label name is the prefix plus the stem. Through port 1, for example, gets
        // "lbl1_less64" and its caption "lbl1_less64_caption".
        const char* stem = kFields[std::size_t(f)].stem ? kFields[std::size_t(f)].stem : style.less64;
        values_[std::size_t(f)] = MakeNamedLabel(tabs_, prefix + QString::fromLatin1(stem));
        captions_[std::size_t(f)] =
            MakeNamedLabel(tabs_, prefix + QString::fromLatin1(stem) + QStringLiteral("_caption"));
    }

    // Statistics: throughput and frame types.
    auto* statistics = new QWidget(tabs_);
    auto* column = new QHBoxLayout(statistics);
    // The two groups sit side by side with equal stretch, aligned to the top.
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        groups_[g] = new QGroupBox(statistics);
        column->addWidget(groups_[g], 1, Qt::AlignTop);
    }
    auto* throughput = new QGridLayout(groups_[0]);
    addPair(throughput, 0, 0, captions_[kRate], values_[kRate]);
    addPair(throughput, 1, 0, captions_[kCapacity], values_[kCapacity]);
    auto* types = new QGridLayout(groups_[1]);
    // kUnicasts through kErrorFrame fill rows 0 to 4 of the frame-type group.
    for (int f = kUnicasts; f <= kErrorFrame; ++f)
        addPair(types, f - kUnicasts, 0, captions_[std::size_t(f)], values_[std::size_t(f)]);

    auto* lengths = new QWidget(tabs_);
    auto* lengthGrid = new QGridLayout(lengths);
    // The ten fields from kLess64 through kFrameRate form two columns of five, at row i%5 and
    // column i/5. For example, kOver1518 is i=7, which gives row 2, column 1, and kFrameRate is
    // i=9, which gives row 4, column 1.
    for (int f = kLess64; f <= kFrameRate; ++f) {
        const int i = f - kLess64;
        addPair(lengthGrid, i % 5, i / 5, captions_[std::size_t(f)], values_[std::size_t(f)]);
    }
    // Stretching row 5 keeps the five used rows packed at the top.
    lengthGrid->setRowStretch(5, 1);

    auto* filters = new QWidget(tabs_);
    auto* filterLayout = new QVBoxLayout(filters);
    filterLayout->setContentsMargins(2, 2, 2, 2);
    auto* list = new TDataListView(filters);
    list->setObjectName(QString::fromLatin1(style.list));
    QPalette pal = list->palette();
    pal.setColor(QPalette::Text, kNavy);
    list->setPalette(pal);
    // There are five columns: number, used, kind, value and statistic, matching the header labels
    // and the cells that ShowResults adds.
    list->setColumnCount(5);
    list->setColumnWidth(1, 68);
    for (int c = 2; c <= 4; ++c)
        list->setColumnWidth(c, 150);
    filterLayout->addWidget(list);
    list_ = list;

    auto* protocols = new QWidget(tabs_);
    auto* protocolGrid = new QGridLayout(protocols);
    // The protocol pairs fill rows 0 to 3. Stretching row 4 and grid column 2 keeps them in the
    // top-left corner.
    for (int f = kTCPFrameCount; f <= kMPLSFrameCount; ++f)
        addPair(protocolGrid, f - kTCPFrameCount, 0, captions_[std::size_t(f)], values_[std::size_t(f)]);
    protocolGrid->setRowStretch(4, 1);
    protocolGrid->setColumnStretch(2, 1);

    // The pages are added in PortPage order, so the tab texts and kFilterPage index the right
    // pages.
    for (QWidget* page : {statistics, lengths, filters, protocols})
        tabs_->addTab(page, QString());
    tabs_->setCurrentIndex(kFilterPage);
    retranslateUi();
}

void PortPages::retranslateUi()
{
    for (int p = 0; p < kPortPageCount; ++p)
        tabs_->setTabText(p, translated(kPageCaptions[std::size_t(p)]));
    groups_[0]->setTitle(QCoreApplication::translate("Qv6620PortPages", "吞吐量"));
    groups_[1]->setTitle(QCoreApplication::translate("Qv6620PortPages", "帧类型统计"));
    for (int f = 0; f < kPortFieldCount; ++f)
        captions_[std::size_t(f)]->setText(translated(kFields[std::size_t(f)].caption));
    if (style_.throughCaptions) {
        captions_[kCtrlFrame]->setText(translated(kThroughCtrlFrame));
        captions_[kOver1518]->setText(translated(kThroughOver1518));
    }
    if (style_.blankAfter256) {
        captions_[kLen256To511]->setText(translated(kBlank256To511));
        captions_[kLen512To1023]->setText(translated(kBlank512To1023));
    }
    list_->setHeaderLabels({QStringLiteral("#"), QCoreApplication::translate("Qv6620PortPages", "是否过滤"),
                            QCoreApplication::translate("Qv6620PortPages", "过滤类型"),
                            QCoreApplication::translate("Qv6620PortPages", "过滤值"),
                            QCoreApplication::translate("Qv6620PortPages", "统计")});
}

void PortPages::SetZeroTexts()
{
    // The rate's zero format is the same for every style. The other fields take theirs from
    // style_.
    values_[kRate]->setText(zeroText("%.2f"));
    values_[kCapacity]->setText(zeroText(style_.capacityZero));
    for (int f = kUnicasts; f <= kErrorFrame; ++f)
        values_[std::size_t(f)]->setText(zeroText("%.1f %%"));
    for (int f = kLess64; f <= kOver1518; ++f) {
        const int i = f - kLess64;
        // The first two length fields, "< 64" and "64", use the style's formats, and the other six
        // use "%.1f %%". The terminal style, for example, gives both of the first two "%.1f%%".
        values_[std::size_t(f)]->setText(zeroText(i < 2 ? style_.lengthZero[i] : "%.1f %%"));
    }
    values_[kTotalFrameCount]->setText(zeroText(style_.totalZero));
    values_[kFrameRate]->setText(zeroText(style_.frameRateZero));
    for (int f = kTCPFrameCount; f <= kMPLSFrameCount; ++f)
        values_[std::size_t(f)]->setText(zeroText(style_.protocolZero));
}

void PortPages::ShowResults(const Port& port, float elapsedSeconds)
{
    // The list is cleared first, so a second call, such as after a language change, does not
    // duplicate rows.
    list_->clear();
    for (const FilterRow& row : FilterRows(port, QString::fromLatin1(style_.statistic))) {
        QStringList cells{QString::number(row.number)};
        // A NumberOnly row gets only its number cell. The others add used and kind, and only InUse
        // rows also add value and statistic.
        if (row.state != FilterRowState::NumberOnly)
            cells << row.used << row.kind;
        if (row.state == FilterRowState::InUse)
            cells << row.value << row.statistic;
        list_->addRow(cells);
    }

    const Statistics& s = port.stats;
    values_[kRate]->setText(RateText(s.Rate));
    // Capacity uses a fixed "%.2f %%" here, not the style's capacityZero format.
    values_[kCapacity]->setText(percent("%.2f %%", UtilisationPercent(s.Capacity)));
    // The i-th share goes to the i-th label of the block. When no share set is given, the labels
    // keep their earlier text, which is the zero text set by SetZeroTexts.
    if (const auto shares = FrameTypeShares(s))
        for (std::size_t i = 0; i < shares->size(); ++i)
            values_[kUnicasts + i]->setText(percent("%.1f %%", (*shares)[i]));
    if (const auto shares = FrameLengthShares(s))
        for (std::size_t i = 0; i < shares->size(); ++i)
            values_[kLess64 + i]->setText(percent("%.1f %%", (*shares)[i]));
    if (const auto shares = ProtocolShares(s))
        for (std::size_t i = 0; i < shares->size(); ++i)
            values_[kTCPFrameCount + i]->setText(percent(style_.protocol, (*shares)[i]));
    values_[kTotalFrameCount]->setText(TotalFramesText(s.TotalFrameCount));
    // When FrameRate gives no value, the frame-rate label keeps its previous text.
    if (const auto rate = FrameRate(s, elapsedSeconds))
        values_[kFrameRate]->setText(FrameRateText(*rate));
}

SettingsGroup::SettingsGroup(QWidget* parent)
{
    box_ = new QGroupBox(parent);
    box_->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(box_);
    grid->setVerticalSpacing(2);
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
        captions_[i] = MakeNamedLabel(box_, QString::fromLatin1(kSettings[i].caption));
        values_[i] = MakeNamedLabel(box_, QString::fromLatin1(kSettings[i].value));
        addPair(grid, int(i / 3), int(i % 3), captions_[i], values_[i]);
    }
    // Only the value columns 1, 3 and 5 stretch.
    for (int c = 1; c < 6; c += 2)
        grid->setColumnStretch(c, 1);
    retranslateUi();
}

void SettingsGroup::retranslateUi()
{
    box_->setTitle(QCoreApplication::translate("Qv6620PortPages", "设置信息"));
    for (std::size_t i = 0; i < kSettings.size(); ++i)
        captions_[i]->setText(translated(kSettings[i].text));
}

void SettingsGroup::ShowSettings(const dv::TPublicInfo& info, const dv::TStr_6620_result& record)
{
    values_[0]->setText(info.record_name);
    values_[1]->setText(info.start_time);
    values_[2]->setText(info.stop_time);
    values_[3]->setText(record.function_type);
    values_[4]->setText(info.test_duration);
    // The link speed is read from the record's header and formatted with its integer Mbps value.
    values_[5]->setText(PascalFormat(QStringLiteral("%d Mbps"), {LinkSpeedMbps(ReadHeader(record).NetLink)}));
}

QString ResultsCaption()
{
    // The results group's caption, translated under the same context as the port pages.
    return QCoreApplication::translate("Qv6620PortPages", "结果信息");
}

} // namespace qv6620
