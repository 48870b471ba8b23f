/*
 * Shows one service-interruption record in two label grids: the settings, and the results, which
 * are the interruption count and three durations in milliseconds. ShowData writes the settings and
 * then the results, each from its own read of TStr_6620_result, and then sets filled_. The network
 * link text lives in the settings grid but is written by ShowResults, so it appears only once
 * ShowResults has run. On a language change the captions are retranslated, and once a record has
 * been shown ShowData runs again.
 */
#include "Detail_QV6620_Interrupt.h"

#include "pascal_format.h"
#include "qv6620_results.h"
#include "u_dataview.h"

#include <QEvent>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// This must match the context used in the QT_TRANSLATE_NOOP entries so that retranslateUi finds
// the captions.
constexpr const char* kInterruptContext = "TDetail_QV6620_InterruptFrm";

// The link pair closes row 1. The layer, the frame length and the frame data fill row 2, and the
// rate and the decision time start row 3.
constexpr qv6620::LabelPairDef kInterruptSettings[] = {
    {1, 2, "Label2", QT_TRANSLATE_NOOP("TDetail_QV6620_InterruptFrm", "网络连接："), "lbl_NetLink"},
    {2, 0, "lbl_iiLayerType", QT_TRANSLATE_NOOP("TDetail_QV6620_InterruptFrm", "测试层："), "lbl_iLayerType"},
    {2, 1, "lbl_iiframelength", QT_TRANSLATE_NOOP("TDetail_QV6620_InterruptFrm", "帧长度："),
     "lbl_iframelength"},
    {2, 2, "lbl_iidata", QT_TRANSLATE_NOOP("TDetail_QV6620_InterruptFrm", "帧数据："), "lbl_idata"},
    {3, 0, "lbl_iiTransferRate", QT_TRANSLATE_NOOP("TDetail_QV6620_InterruptFrm", "网络传输率："),
     "lbl_iTransferRate"},
    {3, 1, "lbl_iiInterrupt", QT_TRANSLATE_NOOP("TDetail_QV6620_InterruptFrm", "中断判定时间："),
     "lbl_iInterrupt"},
};

// The count and the longest and shortest interruptions fill row 0. The total time starts row 1.
constexpr qv6620::LabelPairDef kInterruptResults[] = {
    {0, 0, "lbl_iiTime", QT_TRANSLATE_NOOP("TDetail_QV6620_InterruptFrm", "中断次数："), "lbl_iTime"},
    {0, 1, "lbl_iiMax", QT_TRANSLATE_NOOP("TDetail_QV6620_InterruptFrm", "最大中断时间："), "lbl_iMax"},
    {0, 2, "lbl_iiMin", QT_TRANSLATE_NOOP("TDetail_QV6620_InterruptFrm", "最小中断时间："), "lbl_iMin"},
    {1, 0, "lbl_iiCount", QT_TRANSLATE_NOOP("TDetail_QV6620_InterruptFrm", "累计中断时间："), "lbl_iCount"},
};

// The value is shown as it is, with no unit conversion. For example, 1500 becomes "1500 ms".
QString milliseconds(std::int64_t value)
{
    return PascalFormat(QStringLiteral("%d ms"), {value});
}

} // namespace

TDetail_QV6620_InterruptFrm::TDetail_QV6620_InterruptFrm(QWidget* owner) : TfrmDetailTemplate(owner)
{
    setObjectName(QStringLiteral("Detail_QV6620_InterruptFrm"));
    SetClientSize(kClientWidth, kClientHeight);
    settings_ = std::make_unique<qv6620::LabelGrid>(
        Panel1, "GroupBox1", kInterruptContext, QT_TRANSLATE_NOOP("TDetail_QV6620_InterruptFrm", "设置信息"),
        kInterruptSettings, true);
    PanelLayout()->addWidget(settings_->box());
    results_ = std::make_unique<qv6620::LabelGrid>(
        Panel1, "GroupBox2", kInterruptContext, QT_TRANSLATE_NOOP("TDetail_QV6620_InterruptFrm", "结果信息"),
        kInterruptResults);
    PanelLayout()->addWidget(results_->box());
    // The trailing stretch keeps both grids at the top of the panel.
    PanelLayout()->addStretch(1);
}

TDetail_QV6620_InterruptFrm::~TDetail_QV6620_InterruptFrm() = default;

void TDetail_QV6620_InterruptFrm::retranslateUi()
{
    settings_->retranslateUi();
    results_->retranslateUi();
}

void TDetail_QV6620_InterruptFrm::changeEvent(QEvent* event)
{
    TfrmDetailTemplate::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        if (filled_) // the layer and length texts follow the language too
            ShowData();
    }
}

void TDetail_QV6620_InterruptFrm::ShowData()
{
    ShowSettings();
    ShowResults();
    filled_ = true;
}

void TDetail_QV6620_InterruptFrm::ShowSettings()
{
    settings_->ShowCommon(TPublicInfo, TStr_6620_result);
    const qv6620::InterruptImage n = qv6620::ReadInterrupt(TStr_6620_result);
    settings_->setText("lbl_iframelength", qv6620::FrameLengthText(n.FrameLength));
    settings_->setText("lbl_idata", qv6620::PatternDataText(n.PatternData));
    settings_->setText("lbl_iTransferRate", PascalFormat(QStringLiteral("%d %%"), {n.TransferRate}));
    // A layer with no text leaves the label's current text unchanged.
    if (const auto layer = qv6620::LayerText(n.LayerType))
        settings_->setText("lbl_iLayerType", *layer);
    settings_->setText("lbl_iInterrupt", milliseconds(n.DecisionTime));
}

void TDetail_QV6620_InterruptFrm::ShowResults()
{
    const qv6620::InterruptImage n = qv6620::ReadInterrupt(TStr_6620_result);
    results_->setText("lbl_iTime", QString::number(n.Count));
    results_->setText("lbl_iMax", milliseconds(n.Longest));
    results_->setText("lbl_iMin", milliseconds(n.Shortest));
    results_->setText("lbl_iCount", milliseconds(n.Total));
    // The link label sits in the settings grid, but only this method writes it. ShowSettings never
    // does.
    settings_->setText("lbl_NetLink", qv6620::LinkText(qv6620::ReadHeader(TStr_6620_result).NetLink));
}
