/*
 * Shows one loop-delay record as a settings grid above a results box that holds a five-column
 * list. retranslateUi sets the results box title and the list headers, so the constructor calls it
 * once the list exists. ShowData writes the settings and then the results and sets filled_.
 * ShowResults clears the list before it adds its one row, so the reruns after a language change
 * never stack rows.
 */
#include "Detail_QV6620_Loopbackdelay.h"

#include "pascal_format.h"
#include "qv6620_results.h"
#include "u_data_list.h"
#include "u_dataview.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

// This must match the QT_TRANSLATE_NOOP context of the tables and the columns, because
// retranslateUi passes those strings to tr.
constexpr const char* kLoopDelayContext = "TDetail_QV6620_LoopbackdelayFrm";

// The destination address pair sits at row 2, column 1. ShowSettings hides it for the physical
// layer.
constexpr qv6620::LabelPairDef kLoopDelaySettings[] = {
    {1, 2, "Label2", QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackdelayFrm", "网络连接："), "lbl_NetLink"},
    {2, 0, "lbl_iLayerType", QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackdelayFrm", "测试层："),
     "lbl_LayerType"},
    {2, 1, "lbl1_DestAddr", QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackdelayFrm", "目标地址："),
     "lbl_DestAddr"},
    {2, 2, "lbl_iData", QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackdelayFrm", "帧数据："), "lbl_Data"},
    {3, 0, "lbl_iTransferRate", QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackdelayFrm", "网络传输率："),
     "lbl_TransferRate"},
    {3, 1, "lbl_iiter", QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackdelayFrm", "迭代："), "lbl_iter"},
    {3, 2, "lbl_iFrameLength", QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackdelayFrm", "帧长度："),
     "lbl_FrameLength"},
};

// The list's columns; the number column's caption sits ten blanks in.
constexpr const char* kLoopDelayColumns[] = {
    QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackdelayFrm", "          #"),
    QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackdelayFrm", "帧长度"),
    QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackdelayFrm", "最小时延"),
    QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackdelayFrm", "最大时延"),
    QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackdelayFrm", "平均时延"),
};
// Applied to columns 1 to 4. Column 0, the number column, keeps its default width.
constexpr int kValueColumnWidth = 100;

QString loopDelayMicroseconds(std::int64_t value)
{
    return PascalFormat(QStringLiteral("%d us"), {value});
}

} // namespace

TDetail_QV6620_LoopbackdelayFrm::TDetail_QV6620_LoopbackdelayFrm(QWidget* owner) : TfrmDetailTemplate(owner)
{
    setObjectName(QStringLiteral("Detail_QV6620_LoopbackdelayFrm"));
    SetClientSize(kClientWidth, kClientHeight);
    settings_ = std::make_unique<qv6620::LabelGrid>(
        Panel1, "GroupBox1", kLoopDelayContext,
        QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackdelayFrm", "设置信息"), kLoopDelaySettings, true);
    PanelLayout()->addWidget(settings_->box());

    // The results box and, below, the list are owned through their Qt parents, Panel1 and
    // results_.
    results_ = new QGroupBox(Panel1);
    results_->setObjectName(QStringLiteral("GroupBox2"));
    auto* body = new QVBoxLayout(results_);
    body->setContentsMargins(4, 2, 4, 4);
    lv1 = new TDataListView(results_);
    lv1->setObjectName(QStringLiteral("lv1"));
    // The column count comes from the caption table, so there are five columns.
    lv1->setColumnCount(int(std::size(kLoopDelayColumns)));
    // The values stand to the right, under their captions.
    for (int c = 1; c < lv1->columnCount(); ++c) {
        lv1->setColumnWidth(c, kValueColumnWidth);
        lv1->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The last column keeps its set width instead of stretching to fill the rest of the list.
    lv1->header()->setStretchLastSection(false);
    body->addWidget(lv1);
    PanelLayout()->addWidget(results_, 1);
    // Sets the results title and the header labels, which are set nowhere else.
    retranslateUi();
}

TDetail_QV6620_LoopbackdelayFrm::~TDetail_QV6620_LoopbackdelayFrm() = default;

void TDetail_QV6620_LoopbackdelayFrm::retranslateUi()
{
    settings_->retranslateUi();
    results_->setTitle(tr("结果信息"));
    QStringList headers;
    // Each caption is translated with this class's context, in table order.
    for (const char* column : kLoopDelayColumns)
        headers << tr(column);
    lv1->setHeaderLabels(headers);
}

void TDetail_QV6620_LoopbackdelayFrm::changeEvent(QEvent* event)
{
    TfrmDetailTemplate::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        if (filled_) // the layer and length texts follow the language too
            ShowData();
    }
}

void TDetail_QV6620_LoopbackdelayFrm::ShowData()
{
    ShowSettings();
    ShowResults();
    filled_ = true;
}

void TDetail_QV6620_LoopbackdelayFrm::ShowSettings()
{
    settings_->ShowCommon(TPublicInfo, TStr_6620_result);
    const qv6620::LoopDelayImage d = qv6620::ReadLoopDelay(TStr_6620_result);
    if (const auto layer = qv6620::LayerText(d.LayerType))
        settings_->setText("lbl_LayerType", *layer);
    // There are three cases. An IP or MAC layer writes the address. The physical layer hides the
    // pair. Any other layer leaves both the pair and its text as they were.
    if (d.LayerType == qv6620::kIpLayer || d.LayerType == qv6620::kMacLayer)
        settings_->setText("lbl_DestAddr", qv6620::AddressText(d.LayerType, d.DestAddr));
    else if (d.LayerType == qv6620::kPhysicalLayer)
        settings_->setPairVisible("lbl_DestAddr", false);
    settings_->setText("lbl_NetLink", qv6620::LinkText(qv6620::ReadHeader(TStr_6620_result).NetLink));
    settings_->setText("lbl_Data", qv6620::PatternDataText(d.PatternData));
    settings_->setText("lbl_TransferRate", PascalFormat(QStringLiteral("%d %%"), {d.TransferRate}));
    // The iteration count is shown as a plain integer.
    settings_->setText("lbl_iter", QString::number(d.Iterations));
    // The whole range is a number like any other here.
    settings_->setText("lbl_FrameLength", qv6620::BytesText(d.FrameLength));
}

void TDetail_QV6620_LoopbackdelayFrm::ShowResults()
{
    const qv6620::LoopDelayImage d = qv6620::ReadLoopDelay(TStr_6620_result);
    // Clearing first keeps exactly one row, however often ShowData runs.
    lv1->clear();
    // The row number is always "1". The frame length is a plain number, and the three delays carry
    // the "us" unit.
    lv1->addRow({QStringLiteral("1"), QString::number(d.FrameLength), loopDelayMicroseconds(d.MinDelay),
                 loopDelayMicroseconds(d.MaxDelay), loopDelayMicroseconds(d.AvgDelay)});
}
