/*
 * Builds a read-only dialog for one QV4730 bit-error record. Two PairGroup boxes hold the shared
 * QV4730 settings table and the three result pairs below. FormShow runs on the first show, and
 * after each language change once shown. It sets the title, empties the value labels, then applies
 * the texts BertRecordTexts derives from TPublicInfo, TQv4730_setinnfo and TLine_BERT.
 */
#include "Detail_QV4730_LineBERT.h"

#include "adsl_detail_rules.h"
#include "u_display_records.h"

#include <QEvent>
#include <QGroupBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kLineBertCtx = "TDetail_QV4730_LineBERTFrm";

// Result pairs: caption label, value label, caption text and placement; ShowData fills the value
// labels by these names.
constexpr e1_frame::PairDef kResults[] = {
    {"lblr_total_bits", "txtr_total_bits", QT_TRANSLATE_NOOP("TDetail_QV4730_LineBERTFrm", "总比特数："), 0, 0},
    {"lblr_error_bits", "txtr_error_bits", QT_TRANSLATE_NOOP("TDetail_QV4730_LineBERTFrm", "误码比特数："), 0,
     1},
    {"lblr_error_bits_rate", "txtr_error_bits_rate", QT_TRANSLATE_NOOP("TDetail_QV4730_LineBERTFrm", "误码率："),
     1, 0},
};

} // namespace

TDetail_QV4730_LineBERTFrm::TDetail_QV4730_LineBERTFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Detail_QV4730_LineBERTFrm"));
    frame = adsl_detail::BuildFrame(this, kClientWidth, kClientHeight);
    // Both groups are stacked into frame.body in order, and the stretch keeps them at the top.
    GroupBox1 = adsl_detail::PairGroup(this, frame.body, "GroupBox1", adsl_detail::kQv4730Settings);
    GroupBox5 = adsl_detail::PairGroup(this, frame.body, "GroupBox5", kResults);
    frame.body->addStretch(1);
    retranslateUi();
}

void TDetail_QV4730_LineBERTFrm::retranslateUi()
{
    adsl_detail::RetranslateFrame(frame);
    GroupBox1->setTitle(tr("设置信息"));
    GroupBox5->setTitle(tr("结果信息"));
    // The settings table is shared, so its captions are translated in the "AdslDetailFrame"
    // context, while the result captions use this dialog's own context.
    e1_frame::SetPairCaptions(this, "AdslDetailFrame", adsl_detail::kQv4730Settings);
    e1_frame::SetPairCaptions(this, kLineBertCtx, kResults);
}

void TDetail_QV4730_LineBERTFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Data is loaded on the first show only.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TDetail_QV4730_LineBERTFrm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // A language change redoes the tr() title and the texts, but only after the first show has
        // loaded data.
        if (shown_)
            FormShow();
    }
}

void TDetail_QV4730_LineBERTFrm::FormShow()
{
    const e1_frame::WaitCursor wait;
    setWindowTitle(adsl_detail::DetailCaption(TPublicInfo.model_name, tr("ADSL误码"), TPublicInfo.Bianh));
    ClearTexts();
    ShowData();
}

void TDetail_QV4730_LineBERTFrm::ClearTexts()
{
    // Values are cleared before ShowData so a label with no new text does not keep an older
    // record's value.
    e1_frame::ClearValueLabels(this);
}

void TDetail_QV4730_LineBERTFrm::ShowData()
{
    adsl_detail::ApplyTexts(this, adsl_detail::BertRecordTexts(TPublicInfo, TQv4730_setinnfo, TLine_BERT));
}
