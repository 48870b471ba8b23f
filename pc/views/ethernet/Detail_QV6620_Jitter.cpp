/*
 * Shows one delay-variation record in two label grids: the settings, with an optional destination
 * address, and the results, which are three delay variations in microseconds and a sample count.
 * SetDetailCaption puts zero texts into the results. Until a record is shown, retranslateUi keeps
 * the design text in the address label. ShowData writes the settings and then the results and sets
 * filled_. After that, a language change reruns ShowData instead of restoring the design address.
 */
#include "Detail_QV6620_Jitter.h"

#include "pascal_format.h"
#include "qv6620_results.h"
#include "u_dataview.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// This must match the QT_TRANSLATE_NOOP context of the tables so that the captions can be
// retranslated.
constexpr const char* kEthJitterContext = "TDetail_QV6620_JitterFrm";

// The address pair is the only entry flagged true. ShowSettings is the only code here that makes
// it visible.
constexpr qv6620::LabelPairDef kEthJitterSettings[] = {
    {1, 2, "Label2", QT_TRANSLATE_NOOP("TDetail_QV6620_JitterFrm", "网络连接："), "lbl_NetLink"},
    {2, 0, "lbl_iLayerType", QT_TRANSLATE_NOOP("TDetail_QV6620_JitterFrm", "测试层："), "lbl_LayerType"},
    {2, 1, "lbl_iFrameLength", QT_TRANSLATE_NOOP("TDetail_QV6620_JitterFrm", "帧长度："), "lbl_FrameLength"},
    {2, 2, "lbl_iData", QT_TRANSLATE_NOOP("TDetail_QV6620_JitterFrm", "帧数据："), "lbl_Data"},
    {3, 0, "lbl_iTransferRate", QT_TRANSLATE_NOOP("TDetail_QV6620_JitterFrm", "帧速率："),
     "lbl_TransferRate"},
    {3, 1, "lbl_iDestAddr", QT_TRANSLATE_NOOP("TDetail_QV6620_JitterFrm", "目的地址： "), "lbl_DestAddr",
     true},
};

// The maximum, minimum and average delay variations fill row 0. The sample count starts row 1.
constexpr qv6620::LabelPairDef kEthJitterResults[] = {
    {0, 0, "lbl_iMaxDelay", QT_TRANSLATE_NOOP("TDetail_QV6620_JitterFrm", "最大时延变化值："),
     "lbl_MaxDelay"},
    {0, 1, "lbl_iMinDelay", QT_TRANSLATE_NOOP("TDetail_QV6620_JitterFrm", "最小时延变化值："),
     "lbl_MinDelay"},
    {0, 2, "lbl_iAvgDelay", QT_TRANSLATE_NOOP("TDetail_QV6620_JitterFrm", "时延变化平均值："),
     "lbl_AvgDelay"},
    {1, 0, "lbl_iHits", QT_TRANSLATE_NOOP("TDetail_QV6620_JitterFrm", "样本数："), "lbl_Hits"},
};

// The value is shown unchanged with a unit. For example, 250 becomes "250 us".
QString microseconds(std::int64_t value)
{
    return PascalFormat(QStringLiteral("%d us"), {value});
}

} // namespace

TDetail_QV6620_JitterFrm::TDetail_QV6620_JitterFrm(QWidget* owner) : TfrmDetailTemplate(owner)
{
    setObjectName(QStringLiteral("Detail_QV6620_JitterFrm"));
    SetClientSize(kClientWidth, kClientHeight);
    settings_ = std::make_unique<qv6620::LabelGrid>(Panel1, "GroupBox1", kEthJitterContext,
                                                    QT_TRANSLATE_NOOP("TDetail_QV6620_JitterFrm", "设置信息"),
                                                    kEthJitterSettings, true);
    PanelLayout()->addWidget(settings_->box());
    results_ = std::make_unique<qv6620::LabelGrid>(Panel1, "GroupBox2", kEthJitterContext,
                                                   QT_TRANSLATE_NOOP("TDetail_QV6620_JitterFrm", "结果信息"),
                                                   kEthJitterResults);
    PanelLayout()->addWidget(results_->box());
    PanelLayout()->addStretch(1);
    // filled_ is still false at this point, so the address label gets its design text as well as
    // the captions.
    retranslateUi();
}

TDetail_QV6620_JitterFrm::~TDetail_QV6620_JitterFrm() = default;

void TDetail_QV6620_JitterFrm::retranslateUi()
{
    settings_->retranslateUi();
    results_->retranslateUi();
    // Once a record is shown, the address text comes from ShowSettings instead.
    if (!filled_) // the design text of the address, until a record fills it
        settings_->setText("lbl_DestAddr", tr("目的地址"));
}

void TDetail_QV6620_JitterFrm::changeEvent(QEvent* event)
{
    TfrmDetailTemplate::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        if (filled_) // the layer and length texts follow the language too
            ShowData();
    }
}

// The base class runs first. Then the results show zeros: "0 us" for each delay and "0" for the
// sample count.
void TDetail_QV6620_JitterFrm::SetDetailCaption()
{
    TfrmDetailTemplate::SetDetailCaption();
    for (const char* name : {"lbl_MinDelay", "lbl_MaxDelay", "lbl_AvgDelay"})
        results_->setText(name, microseconds(0));
    results_->setText("lbl_Hits", QStringLiteral("0"));
}

void TDetail_QV6620_JitterFrm::ShowData()
{
    ShowSettings();
    ShowResults();
    filled_ = true;
}

void TDetail_QV6620_JitterFrm::ShowSettings()
{
    settings_->ShowCommon(TPublicInfo, TStr_6620_result);
    const qv6620::JitterImage j = qv6620::ReadJitter(TStr_6620_result);
    if (const auto layer = qv6620::LayerText(j.LayerType))
        settings_->setText("lbl_LayerType", *layer);
    settings_->setText("lbl_FrameLength", qv6620::FrameLengthText(j.FrameLength));
    settings_->setText("lbl_Data", qv6620::PatternDataText(j.PatternData));
    // The frame rate is shown with one decimal and a trailing blank. For example, 12.5 becomes
    // "12.5 ".
    settings_->setText("lbl_TransferRate", PascalFormat(QStringLiteral("%.1f "), {j.FrameRate}));
    settings_->setText("lbl_NetLink", qv6620::LinkText(qv6620::ReadHeader(TStr_6620_result).NetLink));
    // A zero NoDestAddr shows the address pair. Any other value leaves the pair's visibility as it
    // was.
    if (j.NoDestAddr == 0) {
        settings_->setPairVisible("lbl_DestAddr", true);
        // Other layers keep the design text.
        settings_->setText("lbl_DestAddr", j.LayerType == qv6620::kIpLayer || j.LayerType == qv6620::kMacLayer
                                               ? qv6620::AddressText(j.LayerType, j.DestAddr)
                                               : tr("目的地址"));
    }
}

void TDetail_QV6620_JitterFrm::ShowResults()
{
    const qv6620::JitterImage j = qv6620::ReadJitter(TStr_6620_result);
    results_->setText("lbl_MinDelay", microseconds(j.MinDelayVariation));
    results_->setText("lbl_MaxDelay", microseconds(j.MaxDelayVariation));
    results_->setText("lbl_AvgDelay", microseconds(j.AvgDelayVariation));
    // Hits is formatted through PascalFormat with "%d", the same as the other integer counts.
    results_->setText("lbl_Hits", PascalFormat(QStringLiteral("%d"), {j.Hits}));
}
