/*
 * Result window for a QV8810 record, built on TfrmDetailTemplate: it adds a LabelGrid of setting
 * pairs and an empty results group to Panel1. ShowData reads nothing, so retranslateUi fills each
 * value label, the common ones and the window's own, with its design caption stripped of trailing
 * colons, and it does this again on every language change.
 */
#include "Detail_QV8810_Result.h"

#include "qv6620_label_grid.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The translation context shared by tr() and the grid, so both look up the same strings.
constexpr const char* kQv8810Context = "TDetail_QV8810_ResultFrm";

// After the common pairs (record name, function, duration; start, stop).
constexpr qv6620::LabelPairDef kQv8810Settings[] = {
    {1, 2, "lbli_TimeType", QT_TRANSLATE_NOOP("TDetail_QV8810_ResultFrm", "输入信号："), "lbl_TimeType"},
    {2, 0, "lbli_PTPPort", QT_TRANSLATE_NOOP("TDetail_QV8810_ResultFrm", "输入接口："), "lbl_PTPPort"},
    {2, 1, "lbli_Encaps", QT_TRANSLATE_NOOP("TDetail_QV8810_ResultFrm", "报文封装："), "lbl_Encaps"},
    {2, 2, "lbli_Delay", QT_TRANSLATE_NOOP("TDetail_QV8810_ResultFrm", "延时机制："), "lbl_Delay"},
    {3, 0, "lbli_Clk", QT_TRANSLATE_NOOP("TDetail_QV8810_ResultFrm", "时钟边缘："), "lbl_Clk"},
    {3, 1, "lbli_PPSPort", QT_TRANSLATE_NOOP("TDetail_QV8810_ResultFrm", "输出接口："), "lbl_PPSPort"},
    {3, 2, "Label13", QT_TRANSLATE_NOOP("TDetail_QV8810_ResultFrm", "输入信号："), "Label14"},
    {4, 0, "Label15", QT_TRANSLATE_NOOP("TDetail_QV8810_ResultFrm", "接口："), "Label16"},
    {4, 1, "lbli_AntennaType", QT_TRANSLATE_NOOP("TDetail_QV8810_ResultFrm", "天线类型："),
     "lbl_AntennaType"},
    {4, 2, "lbli_Pricision", QT_TRANSLATE_NOOP("TDetail_QV8810_ResultFrm", "授时精度："), "lbl_Pricision"},
    {5, 0, "lbli_PTPMode", QT_TRANSLATE_NOOP("TDetail_QV8810_ResultFrm", "输入类型："), "lbl_PTPMode"},
    {5, 1, "lbli_Compen", QT_TRANSLATE_NOOP("TDetail_QV8810_ResultFrm", "天线补偿："), "lbl_Compen"},
    {5, 2, "lbli_Asy", QT_TRANSLATE_NOOP("TDetail_QV8810_ResultFrm", "不对称延时："), "lbl_Asy"},
};

// The value labels of the common pairs, then the window's own.
constexpr const char* kCommonValues[] = {"lbl_Record_Name", "lbl_function_type", "lbl_test_seconds",
                                         "lbl_start_time", "lbl_stop_time"};

// Removes any run of full-width or ASCII colons from the end, e.g. "输入信号：" becomes "输入信号"; a
// caption without a colon comes back as it stands.
QString withoutColon(QString caption)
{
    while (caption.endsWith(u'：') || caption.endsWith(u':'))
        caption.chop(1);
    return caption;
}

} // namespace

TDetail_QV8810_ResultFrm::TDetail_QV8810_ResultFrm(QWidget* owner) : TfrmDetailTemplate(owner)
{
    setObjectName(QStringLiteral("Detail_QV8810_ResultFrm"));
    // The grid's box goes into the panel layout first; the results group follows with stretch 1
    // and takes the remaining height.
    settings_ = std::make_unique<qv6620::LabelGrid>(Panel1, "GroupBox1", kQv8810Context,
                                                    QT_TRANSLATE_NOOP("TDetail_QV8810_ResultFrm", "设置信息"),
                                                    kQv8810Settings, true);
    PanelLayout()->addWidget(settings_->box());
    results_ = new QGroupBox(Panel1);
    results_->setObjectName(QStringLiteral("GroupBox2"));
    PanelLayout()->addWidget(results_, 1);
    retranslateUi();
}

TDetail_QV8810_ResultFrm::~TDetail_QV8810_ResultFrm() = default;

QLabel* TDetail_QV8810_ResultFrm::label(const char* name) const
{
    return settings_->label(name);
}

// The grid retranslates first, so its design captions are current before the value texts are taken
// from them; the setText calls come after it and their texts are the ones left standing.
void TDetail_QV8810_ResultFrm::retranslateUi()
{
    settings_->retranslateUi();
    results_->setTitle(tr("结果信息"));
    for (const char* value : kCommonValues)
        settings_->setText(value, withoutColon(settings_->designCaption(value)));
    for (const qv6620::LabelPairDef& pair : kQv8810Settings)
        settings_->setText(pair.value, withoutColon(settings_->designCaption(pair.value)));
}

void TDetail_QV8810_ResultFrm::changeEvent(QEvent* event)
{
    TfrmDetailTemplate::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}
