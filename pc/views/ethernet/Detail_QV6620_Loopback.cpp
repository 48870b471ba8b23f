/*
 * Shows one loopback record in two label grids: the settings, which are the loop layer and the
 * network link, and the results, which are the total looped frames, the loop frame rate and the
 * error frames. SetDetailCaption puts zero texts into the results. ShowData writes the settings
 * and then the results and sets filled_. On a language change the captions are retranslated, and
 * once a record has been shown ShowData runs again.
 */
#include "Detail_QV6620_Loopback.h"

#include "pascal_format.h"
#include "qv6620_results.h"
#include "u_dataview.h"

#include <QEvent>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// The layer pair takes row 1, column 2, and the link pair starts row 2.
constexpr qv6620::LabelPairDef kLoopbackSettings[] = {
    {1, 2, "lbl1_ilayertype", QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackFrm", "环回层："), "lbl1_layertype"},
    {2, 0, "Label2", QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackFrm", "网络连接："), "lbl_NetLink"},
};

// One row of three pairs: the frame count, the frame rate and the error frame count.
constexpr qv6620::LabelPairDef kLoopbackResults[] = {
    {0, 0, "lbl_iRXFrameCount", QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackFrm", "环回总帧数："),
     "lbl_RXFrameCount"},
    {0, 1, "lbl_iRXFrameRate", QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackFrm", "环回帧率："),
     "lbl_RXFrameRate"},
    {0, 2, "lbl_iRXErrFrameCount", QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackFrm", "错误帧数："),
     "lbl_RXErrFrameCount"},
};

} // namespace

TDetail_QV6620_LoopbackFrm::TDetail_QV6620_LoopbackFrm(QWidget* owner) : TfrmDetailTemplate(owner)
{
    setObjectName(QStringLiteral("Detail_QV6620_LoopbackFrm"));
    SetClientSize(kClientWidth, kClientHeight);
    // The context is given as a literal here. It must match the QT_TRANSLATE_NOOP context for the
    // captions to translate.
    settings_ = std::make_unique<qv6620::LabelGrid>(
        Panel1, "GroupBox1", "TDetail_QV6620_LoopbackFrm",
        QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackFrm", "设置信息"), kLoopbackSettings, true);
    PanelLayout()->addWidget(settings_->box());
    results_ = std::make_unique<qv6620::LabelGrid>(
        Panel1, "GroupBox2", "TDetail_QV6620_LoopbackFrm",
        QT_TRANSLATE_NOOP("TDetail_QV6620_LoopbackFrm", "结果信息"), kLoopbackResults);
    PanelLayout()->addWidget(results_->box());
    PanelLayout()->addStretch(1);
}

TDetail_QV6620_LoopbackFrm::~TDetail_QV6620_LoopbackFrm() = default;

void TDetail_QV6620_LoopbackFrm::retranslateUi()
{
    settings_->retranslateUi();
    results_->retranslateUi();
}

void TDetail_QV6620_LoopbackFrm::changeEvent(QEvent* event)
{
    TfrmDetailTemplate::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        if (filled_) // the layer text follows the language too
            ShowData();
    }
}

void TDetail_QV6620_LoopbackFrm::SetDetailCaption()
{
    TfrmDetailTemplate::SetDetailCaption();
    results_->setText("lbl_RXFrameCount", QStringLiteral("0"));
    // The zero rate uses the same "fps" unit that ShowResults writes.
    results_->setText("lbl_RXFrameRate", QStringLiteral("0 fps"));
    results_->setText("lbl_RXErrFrameCount", QStringLiteral("0"));
}

void TDetail_QV6620_LoopbackFrm::ShowData()
{
    ShowSettings();
    ShowResults();
    filled_ = true;
}

void TDetail_QV6620_LoopbackFrm::ShowSettings()
{
    settings_->ShowCommon(TPublicInfo, TStr_6620_result);
    const qv6620::LoopbackImage l = qv6620::ReadLoopback(TStr_6620_result);
    // A layer with no text keeps the label's current text.
    if (const auto layer = qv6620::LayerText(l.LayerType))
        settings_->setText("lbl1_layertype", *layer);
    settings_->setText("lbl_NetLink", qv6620::LinkText(qv6620::ReadHeader(TStr_6620_result).NetLink));
}

void TDetail_QV6620_LoopbackFrm::ShowResults()
{
    const qv6620::LoopbackImage l = qv6620::ReadLoopback(TStr_6620_result);
    results_->setText("lbl_RXFrameCount", PascalFormat(QStringLiteral("%d"), {l.RXFrameCount}));
    // For example, an RXFrameRate of 1488 is shown as "1488 fps".
    results_->setText("lbl_RXFrameRate", PascalFormat(QStringLiteral("%d fps"), {l.RXFrameRate}));
    results_->setText("lbl_RXErrFrameCount", PascalFormat(QStringLiteral("%d"), {l.RXErrFrameCount}));
}
