/*
 * Shows one bit-error test record in three label grids: the settings, the basic statistics and the
 * G.821 statistics. ShowData fills the settings first and then the results, and it only sets
 * filled_ after both. Each half reads its own image of TStr_6620_result and writes formatted texts
 * into value labels, which it finds by object name. PlaceBertItems decides which optional item
 * goes into the polarity place and into each of the three optional places. ShowItem moves each
 * item's caption along with its text. On a language change the captions are retranslated, and once
 * a record has been shown ShowData runs again so that the moved captions and the value texts
 * follow.
 */
#include "Detail_QV6620_Bert.h"

#include "pascal_format.h"
#include "u_dataview.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The translation context for every grid. It must equal the context given to QT_TRANSLATE_NOOP in
// the tables below, or retranslateUi will not find their strings.
constexpr const char* kBertContext = "TDetail_QV6620_BertFrm";

// The data pair ends the pattern row; the rate and address pairs start the
// row below it.
constexpr qv6620::LabelPairDef kBertSettings[] = {
    {1, 2, "Label2", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "网络连接："), "lbl_NetLink"},
    {2, 0, "lbl_iLayerType", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "测试层："), "lbl_LayerType"},
    {2, 1, "lbl_iInsertErrType", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "误码插入："),
     "lbl_InsertErrType"},
    {2, 2, "lbl_iFrameLength", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "帧长度："), "lbl_FrameLength"},
    {3, 0, "lbl_iTransferRate", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "网络传输率："),
     "lbl_TransferRate"},
    {3, 1, "lbl_iInvert", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "数据极性："), "lbl_Invert"},
    {4, 0, "lbl_iPayLoadType", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "净荷数据类型："),
     "lbl_PayLoadType"},
    {4, 1, "lbl_iData", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "净荷数据： "), "lbl_Data", true},
    {5, 0, "lbl_Rate", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "比率误码： "), "lbl_nRate", true},
    {5, 1, "lbl_iDestAddr", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "目的地址： "), "lbl_DestAddr", true},
};

// One row of three pairs: the bit errors, the error-free seconds and the average error ratio.
constexpr qv6620::LabelPairDef kBertBasic[] = {
    {0, 0, "lbl_ierror", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "误码："), "lbl_error"},
    {0, 1, "lbl_iefs", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "无误码秒："), "lbl_efs"},
    {0, 2, "lbl_iavgRatio", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "平均误码率："), "lbl_avgRatio"},
};

// Four rows. Each row holds a G.821 count in column 0 and its percentage in column 1.
constexpr qv6620::LabelPairDef kBertG821[] = {
    {0, 0, "lbl_ies", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "ES："), "lbl_es"},
    {0, 1, "lbl_iesPt", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "ES%："), "lbl_esPt"},
    {1, 0, "lbl_ises", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "SES："), "lbl_ses"},
    {1, 1, "lbl_isesPt", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "SES%："), "lbl_sesPt"},
    {2, 0, "lbl_idm", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "DM："), "lbl_dm"},
    {2, 1, "lbl_idmPt", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "DM%："), "lbl_dmPt"},
    {3, 0, "lbl_iunavaidTime", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "UAS："), "lbl_unavaidTime"},
    {3, 1, "lbl_iunTimePt", QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "UAS%："), "lbl_unTimePt"},
};

// The G.821 labels in image order (ES, SES, DM, UAS).
constexpr const char* kCountLabels[] = {"lbl_es", "lbl_ses", "lbl_dm", "lbl_unavaidTime"};
// Entry g pairs with kCountLabels[g] and with G821Counts[g] and G821Ratios[g]. ShowResults indexes
// both arrays up to kG821Count, so each array needs that many entries.
constexpr const char* kRatioLabels[] = {"lbl_esPt", "lbl_sesPt", "lbl_dmPt", "lbl_unTimePt"};

// The optional places by value label, in the order they are filled.
constexpr const char* kPlaces[] = {"lbl_Data", "lbl_nRate", "lbl_DestAddr"};

// The value label of the pair that an item's caption belongs to.
const char* ItemHome(qv6620::BertItem item)
{
    // This is only reached from ShowItem for items other than Untouched and None. The three
    // optional items each have their own home pair. Any other item falls to the polarity pair.
    switch (item) {
    case qv6620::BertItem::DataWord:
        return "lbl_Data";
    case qv6620::BertItem::Rate:
        return "lbl_nRate";
    case qv6620::BertItem::Address:
        return "lbl_DestAddr";
    default:
        return "lbl_Invert";
    }
}

} // namespace

// Builds the settings grid on top and, below it, a results box that takes the spare height. Inside
// that box the basic grid sits on the left with a stretch under it, and the G.821 grid sits on the
// right, aligned to the top.
TDetail_QV6620_BertFrm::TDetail_QV6620_BertFrm(QWidget* owner) : TfrmDetailTemplate(owner)
{
    setObjectName(QStringLiteral("Detail_QV6620_BertFrm"));
    SetClientSize(kClientWidth, kClientHeight);
    settings_ = std::make_unique<qv6620::LabelGrid>(Panel1, "GroupBox1", kBertContext,
                                                    QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "设置信息"),
                                                    kBertSettings, true);
    PanelLayout()->addWidget(settings_->box());

    // This is a plain QGroupBox with Panel1 as its Qt parent, not a LabelGrid. Its title is set
    // only in retranslateUi.
    results_ = new QGroupBox(Panel1);
    results_->setObjectName(QStringLiteral("GroupBox2"));
    auto* body = new QHBoxLayout(results_);
    body->setContentsMargins(4, 2, 4, 4);
    basic_ = std::make_unique<qv6620::LabelGrid>(results_, "GroupBox3", kBertContext,
                                                 QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "基本统计"),
                                                 kBertBasic);
    g821_ = std::make_unique<qv6620::LabelGrid>(results_, "GroupBox4", kBertContext,
                                                QT_TRANSLATE_NOOP("TDetail_QV6620_BertFrm", "G.821统计"),
                                                kBertG821);
    auto* left = new QVBoxLayout;
    left->addWidget(basic_->box());
    left->addStretch(1);
    // The basic column and the G.821 box share the width in the ratio 3 to 2.
    body->addLayout(left, 3);
    body->addWidget(g821_->box(), 2, Qt::AlignTop);
    PanelLayout()->addWidget(results_, 1);
    // This call is needed here because the results box gets its title nowhere else.
    retranslateUi();
}

TDetail_QV6620_BertFrm::~TDetail_QV6620_BertFrm() = default;

void TDetail_QV6620_BertFrm::retranslateUi()
{
    settings_->retranslateUi();
    results_->setTitle(tr("结果信息"));
    basic_->retranslateUi();
    g821_->retranslateUi();
}

void TDetail_QV6620_BertFrm::changeEvent(QEvent* event)
{
    // The base class handles the event first. The captions are then refreshed before ShowData
    // writes any value texts.
    TfrmDetailTemplate::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        if (filled_) // captions moved between places, and the texts, follow the language
            ShowData();
    }
}

// The settings are written before the results. filled_ turns true only after both, so a language
// change reruns this method only once a record has been shown.
void TDetail_QV6620_BertFrm::ShowData()
{
    ShowSettings();
    ShowResults();
    filled_ = true;
}

// Handles three cases. Untouched leaves the pair exactly as it is. None hides the pair. Any other
// item shows the pair with that item's caption and text. For example, if Address is placed at
// lbl_Data, lbl_Data shows the design caption of lbl_DestAddr and the address text.
void TDetail_QV6620_BertFrm::ShowItem(const char* value, qv6620::BertItem item, const qv6620::BertImage& b)
{
    if (item == qv6620::BertItem::Untouched)
        return;
    // The visibility is set before the None check, so a None item still hides the pair.
    settings_->setPairVisible(value, item != qv6620::BertItem::None);
    if (item == qv6620::BertItem::None)
        return;
    // An item brings its own caption to whichever place it takes.
    settings_->captionOf(value)->setText(settings_->designCaption(ItemHome(item)));
    settings_->setText(value, qv6620::BertItemText(item, b));
}

void TDetail_QV6620_BertFrm::ShowSettings()
{
    // The shared pairs are filled first. The pairs below are specific to this record type.
    settings_->ShowCommon(TPublicInfo, TStr_6620_result);
    const qv6620::BertImage b = qv6620::ReadBert(TStr_6620_result);
    settings_->setText("lbl_NetLink", qv6620::LinkText(qv6620::ReadHeader(TStr_6620_result).NetLink));
    // An unknown layer clears the label instead of leaving the earlier text.
    settings_->setText("lbl_LayerType", qv6620::LayerText(b.LayerType).value_or(QString()));
    settings_->setText("lbl_InsertErrType", qv6620::InsertErrTypeText(b.InsertErrType));
    settings_->setText("lbl_FrameLength", qv6620::FrameLengthText(b.FrameLength));
    // For example, a TransferRate of 80 is shown as "80 %".
    settings_->setText("lbl_TransferRate", PascalFormat(QStringLiteral("%d %%"), {b.TransferRate}));
    settings_->setText("lbl_PayLoadType", qv6620::BertPatternName(b.PayLoadType));

    // The polarity place is filled first. The optional places follow in kPlaces order, and
    // places[i] goes to kPlaces[i], so places must not hold more than three entries.
    const qv6620::BertPlacement placement = qv6620::PlaceBertItems(b);
    ShowItem("lbl_Invert", placement.polarity, b);
    for (std::size_t i = 0; i < placement.places.size(); ++i)
        ShowItem(kPlaces[i], placement.places[i], b);
}

void TDetail_QV6620_BertFrm::ShowResults()
{
    // The image is read again here, so the results do not depend on ShowSettings having run.
    const qv6620::BertImage b = qv6620::ReadBert(TStr_6620_result);
    basic_->setText("lbl_error", QString::number(b.BitErrors));
    basic_->setText("lbl_efs", QString::number(b.ErrorFreeSeconds));
    basic_->setText("lbl_avgRatio", qv6620::AvgErrorRatioText(b.AvgErrorRatio));
    for (std::size_t g = 0; g < qv6620::kG821Count; ++g) {
        g821_->setText(kCountLabels[g], QString::number(b.G821Counts[g]));
        g821_->setText(kRatioLabels[g], qv6620::RatioText(b.G821Ratios[g]));
    }
}
