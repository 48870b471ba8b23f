/*
 * Builds the optical power meter's detail window and fills its labels. The constructor stacks a
 * settings grid (record name and times) above a results box. That box holds a measured grid
 * (caption, power and verdict) beside a threshold grid (three columns under heads), with one row
 * per entry of optical::kWavelengths. Labels are later found by object name, so the names given at
 * build time are the ones ShowResults and retranslateUi look up. Until ShowResults has run,
 * retranslateUi puts each wavelength's design verdict text in its verdict label. After that,
 * filled_ stops this, and a language change refills the results instead.
 */
#include "Detail_QV5610.h"

#include "named_label.h"
#include "optical_power.h"
#include "qv6620_label_grid.h"
#include "u_display_records.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Must match the context in the QT_TRANSLATE_NOOP entries, or T finds no translation for them.
constexpr const char* kQv5610Context = "TDetail_QV5610_Frm";

QString T(const char* text)
{
    return QCoreApplication::translate(kQv5610Context, text);
}

// No function label: the meter has one function.
constexpr qv6620::LabelPairDef kQv5610Settings[] = {
    {0, 0, "lbls_Record_Name", QT_TRANSLATE_NOOP("TDetail_QV5610_Frm", "记录名称："), "lbl_Record_Name"},
    {0, 1, "lblr_test_seconds", QT_TRANSLATE_NOOP("TDetail_QV5610_Frm", "时间总计："), "lbl_test_seconds"},
    {1, 0, "lblTest_start_time", QT_TRANSLATE_NOOP("TDetail_QV5610_Frm", "开始时间："), "lbl_start_time"},
    {1, 1, "lblTest_stop_time", QT_TRANSLATE_NOOP("TDetail_QV5610_Frm", "结束时间："), "lbl_stop_time"},
};

// The threshold columns' heads.
constexpr const char* kColumnHeads[] = {QT_TRANSLATE_NOOP("OpticalPower", "pass"), QT_TRANSLATE_NOOP("OpticalPower", "warning"),
                                        QT_TRANSLATE_NOOP("OpticalPower", "fail")};
// Index c matches kColumnHeads[c] and the threshold grid's column c.
constexpr const char* kColumnHeadLabels[] = {"lbl_phead", "lbl_whead", "lbl_fhead"};

// Example: "lbl_1310" gives "lbl_1310cap". The build and retranslateUi both call this, so the two
// always agree on the name.
QString captionName(const optical::Wavelength& row)
{
    return QString::fromLatin1(row.powerLabel) + QStringLiteral("cap");
}

} // namespace

TDetail_QV5610_Frm::TDetail_QV5610_Frm(QWidget* owner) : TfrmDetailTemplate(owner)
{
    setObjectName(QStringLiteral("Detail_QV5610_Frm"));
    SetClientSize(kClientWidth, kClientHeight);
    // The grid takes its row, column, object name and caption from kQv5610Settings. The title
    // passed here is untranslated.
    settings_ = std::make_unique<qv6620::LabelGrid>(Panel1, "GroupBox1", kQv5610Context,
                                                    QT_TRANSLATE_NOOP("TDetail_QV5610_Frm", "设置信息"),
                                                    kQv5610Settings);
    PanelLayout()->addWidget(settings_->box());
    // Stretch 1 gives any extra height to the results.
    PanelLayout()->addWidget(buildResults(), 1);
    // Must run after buildResults, because retranslateUi looks up labels by name and would
    // dereference null before they exist.
    retranslateUi();
}

// Defined here, where LabelGrid is complete, since settings_ is a unique_ptr to a type the header
// only forward-declares.
TDetail_QV5610_Frm::~TDetail_QV5610_Frm() = default;

QGroupBox* TDetail_QV5610_Frm::buildResults()
{
    results_ = new QGroupBox(Panel1);
    results_->setObjectName(QStringLiteral("GroupBox2"));
    auto* body = new QHBoxLayout(results_);
    body->setContentsMargins(6, 4, 6, 6);

    measured_ = new QGroupBox(results_);
    measured_->setObjectName(QStringLiteral("GroupBox3"));
    auto* left = new QGridLayout(measured_);
    thresholds_ = new QGroupBox(results_);
    thresholds_->setObjectName(QStringLiteral("GroupBox4"));
    auto* right = new QGridLayout(thresholds_);
    for (int c = 0; c < 3; ++c)
        right->addWidget(MakePlainLabel(thresholds_, QString::fromLatin1(kColumnHeadLabels[c])), 0, c,
                         Qt::AlignCenter);

    // Row 0 of the threshold grid holds the heads, so the wavelength rows start at 1 in both
    // grids.
    int r = 1;
    for (const optical::Wavelength& row : optical::kWavelengths) {
        left->addWidget(MakePlainLabel(measured_, captionName(row)), r, 0);
        left->addWidget(MakePlainLabel(measured_, QString::fromLatin1(row.powerLabel)), r, 1);
        left->addWidget(MakePlainLabel(measured_, QString::fromLatin1(row.verdictLabel)), r, 2);
        for (int c = 0; c < 3; ++c)
            right->addWidget(
                MakePlainLabel(thresholds_, QString::fromLatin1(row.thresholdLabels[std::size_t(c)])), r, c,
                Qt::AlignCenter);
        ++r;
    }
    // The first row of the results lines up with the threshold heads.
    left->setRowMinimumHeight(0, 16);
    // Stretch 3 to 2 splits the width between the measured and threshold boxes.
    body->addWidget(measured_, 3);
    body->addWidget(thresholds_, 2);
    return results_;
}

void TDetail_QV5610_Frm::retranslateUi()
{
    settings_->retranslateUi();
    results_->setTitle(T(QT_TRANSLATE_NOOP("TDetail_QV5610_Frm", "结果信息")));
    measured_->setTitle(T(QT_TRANSLATE_NOOP("TDetail_QV5610_Frm", "结果")));
    thresholds_->setTitle(T(QT_TRANSLATE_NOOP("TDetail_QV5610_Frm", "阈值")));
    // The heads are translated in the OpticalPower context, not this window's.
    for (int c = 0; c < 3; ++c)
        label(kColumnHeadLabels[c])->setText(QCoreApplication::translate("OpticalPower", kColumnHeads[c]));
    for (const optical::Wavelength& row : optical::kWavelengths) {
        findChild<QLabel*>(captionName(row))->setText(QCoreApplication::translate("OpticalPower", row.caption));
        // Only before data is shown; afterwards the verdict label holds the record's own verdict.
        if (!filled_)
            label(row.verdictLabel)->setText(QCoreApplication::translate("OpticalPower", row.designVerdict));
    }
}

QLabel* TDetail_QV5610_Frm::label(const char* name) const
{
    return findChild<QLabel*>(QString::fromLatin1(name));
}

void TDetail_QV5610_Frm::changeEvent(QEvent* event)
{
    TfrmDetailTemplate::changeEvent(event);
    // The power and verdict texts come translated from optical, so a filled window recomputes them
    // for the new language.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        if (filled_)
            ShowResults();
    }
}

void TDetail_QV5610_Frm::ShowData()
{
    // Times first, then results; only ShowResults sets filled_.
    ShowTimes();
    ShowResults();
}

void TDetail_QV5610_Frm::ShowTimes()
{
    settings_->setText("lbl_start_time", TPublicInfo.start_time);
    settings_->setText("lbl_stop_time", TPublicInfo.stop_time);
    settings_->setText("lbl_test_seconds", TPublicInfo.test_duration);
    settings_->setText("lbl_Record_Name", TPublicInfo.record_name);
}

void TDetail_QV5610_Frm::ShowResults()
{
    for (const optical::Wavelength& row : optical::kWavelengths) {
        // Reads the three wavelengths from the record's RayResult image.
        const optical::RowTexts texts = optical::RowOf(RayResult, row);
        label(row.powerLabel)->setText(texts.power);
        // A power on a threshold has no verdict; the design caption would read as one.
        label(row.verdictLabel)->setText(texts.verdict);
        for (std::size_t i = 0; i < texts.thresholds.size(); ++i)
            label(row.thresholdLabels[i])->setText(texts.thresholds[i]);
    }
    // Set last, so retranslateUi keeps the verdicts just shown.
    filled_ = true;
}
