/*
 * Builds and fills a read-only dialog for one QV4720 line-parameter record. It holds a settings
 * group made by PairGroup with a grid of alarm limits nested inside it, then a results group of
 * measured values with verdict icons. The constructor lays out empty labels named after the
 * adsl_detail::kLimitRows table, and retranslateUi captions them by those names. ShowData later
 * finds the same labels with findChild and fills their texts, colours and icons from
 * Qv4720LimitRows. FormShow runs on the first show, and again on each language change once the
 * dialog has been shown, and refills everything from TPublicInfo and TStr_4720_result.
 */
#include "Detail_QV4720_Lineparm.h"

#include "adsl_detail_rules.h"
#include "u_display_records.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using e1_frame::PairDef;

namespace {

// Translation context for the QT_TRANSLATE_NOOP tables and the QCoreApplication::translate calls
// in retranslateUi; it equals the class name that tr() uses, so every caption in this dialog
// shares one context.
constexpr const char* kCtx = "TDetail_QV4720_LineparmFrm";

// Setting pairs: caption label name, value label name, caption text and the pair's placement;
// PairGroup lays them out, SetPairCaptions captions them, and ShowData fills the value labels by
// the same names.
constexpr PairDef kLineparm4720Settings[] = {
    {"lbl_Record_Name", "lbl_Record_Name_txt", QT_TRANSLATE_NOOP("TDetail_QV4720_LineparmFrm", "记录名称："),
     0, 0},
    {"lbl_function_type", "lbl_function_type_txt",
     QT_TRANSLATE_NOOP("TDetail_QV4720_LineparmFrm", "功能类型："), 0, 1},
    {"Label18", "lbl_protocol_type_txt", QT_TRANSLATE_NOOP("TDetail_QV4720_LineparmFrm", "协议类型："), 1, 0},
    {"lbl_adsl_stand", "lbl_adsl_stand_txt", QT_TRANSLATE_NOOP("TDetail_QV4720_LineparmFrm", "线路标准："), 1,
     1},
};

// The five quantities: caption label name (limits, results) and text.
struct Quantity {
    // Object-name stem of the quantity's caption in the limits grid; "_up" and "_down" are
    // appended for its direction labels.
    const char* limitCaption;
    // Same stem for the results grid, so the two grids never share a label name.
    const char* resultCaption;
    const char* text;
};
// Indexed by quantity q from 0 to 4; addQuantityGrid pairs entry q with kLimitRows[2q] (up) and
// kLimitRows[2q+1] (down), so this order must follow that table.
constexpr Quantity kQuantities[] = {
    {"lbl_limit_rate", "lbl_result_rate", QT_TRANSLATE_NOOP("TDetail_QV4720_LineparmFrm", "实际速率")},
    {"lbl_limit_maxrate", "lbl_result_maxrate", QT_TRANSLATE_NOOP("TDetail_QV4720_LineparmFrm", "最大速率")},
    {"lbl_limit_snr", "lbl_result_snr", QT_TRANSLATE_NOOP("TDetail_QV4720_LineparmFrm", "噪声容限")},
    {"lbl_limit_atten", "lbl_result_atten", QT_TRANSLATE_NOOP("TDetail_QV4720_LineparmFrm", "线路衰减")},
    {"lbl_limit_power", "lbl_result_power", QT_TRANSLATE_NOOP("TDetail_QV4720_LineparmFrm", "发送功率")},
};
// Direction captions for column 1, shared by every quantity in both grids.
constexpr const char* kUp = QT_TRANSLATE_NOOP("TDetail_QV4720_LineparmFrm", "上行");
constexpr const char* kDown = QT_TRANSLATE_NOOP("TDetail_QV4720_LineparmFrm", "下行");

// Makes an empty label with an object name in one grid cell; retranslateUi and ShowData look
// labels up by that name with findChild, which returns the first match, so names must stay unique
// in the dialog.
QLabel* addLabel(QWidget* parent, QGridLayout* grid, const QString& name, int row, int col)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    grid->addWidget(l, row, col);
    return l;
}

// A grid of the five quantities, up row then down row each:
// quantity caption, direction caption, then the row's own labels.
void addQuantityGrid(QWidget* parent, QGridLayout* grid, int firstRow, bool results)
{
    for (int q = 0; q < 5; ++q) {
        // Each quantity takes two rows: with firstRow 1, the third quantity (q = 2) uses row 5 for
        // up and row 6 for down.
        const int row = firstRow + 2 * q;
        // The quantity caption sits in column 0 of the up row only.
        addLabel(parent, grid, QString::fromLatin1(results ? kQuantities[q].resultCaption : kQuantities[q].limitCaption),
                 row, 0);
        for (int dir = 0; dir < 2; ++dir) {
            const QString suffix = QString::fromLatin1(dir == 0 ? "_up" : "_down");
            const adsl_detail::LimitRowNames& names = adsl_detail::kLimitRows[2 * q + dir];
            // Direction label named stem plus suffix, e.g. "lbl_result_snr_down"; retranslateUi
            // rebuilds exactly these names, so both sides must agree.
            addLabel(parent, grid,
                     QString::fromLatin1(results ? kQuantities[q].resultCaption : kQuantities[q].limitCaption) +
                         suffix,
                     row + dir, 1);
            // Results rows get the value in column 2 and an 18×18 verdict picture in column 3;
            // limit rows get only the limit text in column 2.
            if (results) {
                addLabel(parent, grid, QString::fromLatin1(names.value), row + dir, 2);
                addLabel(parent, grid, QString::fromLatin1(names.image), row + dir, 3)->setFixedSize(18, 18);
            } else {
                addLabel(parent, grid, QString::fromLatin1(names.limit), row + dir, 2);
            }
        }
    }
    // Column 2 keeps 180 pixels so values do not shift the layout, and the empty column 4 takes
    // the spare width.
    grid->setVerticalSpacing(2);
    grid->setColumnMinimumWidth(2, 180);
    grid->setColumnStretch(4, 1);
}

} // namespace

// Order matters: retranslateUi runs last because it finds by name every label created above.
TDetail_QV4720_LineparmFrm::TDetail_QV4720_LineparmFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Detail_QV4720_LineparmFrm"));
    frame = adsl_detail::BuildFrame(this, kClientWidth, kClientHeight);
    // This dialog has no print action, so the frame's print button is hidden.
    frame.btnprint->hide();
    il_result = adsl_detail::VerdictPictures();

    GroupBox1 = adsl_detail::PairGroup(this, frame.body, "GroupBox1", kLineparm4720Settings);
    // Relies on PairGroup giving the box a QGridLayout; the limits panel goes into that grid.
    auto* settings = static_cast<QGridLayout*>(GroupBox1->layout());
    auto* panel = new QWidget(GroupBox1);
    panel->setObjectName(QStringLiteral("Panel2"));
    auto* limits = new QGridLayout(panel);
    limits->setContentsMargins(0, 0, 0, 0);
    // "Label2" is the header in row 0, so the limit rows start at row 1.
    addLabel(panel, limits, QStringLiteral("Label2"), 0, 0);
    addQuantityGrid(panel, limits, 1, false);
    // Row 2 lies below the settings pairs, which use rows 0 and 1, and the panel spans five
    // columns.
    settings->addWidget(panel, 2, 0, 1, 5);

    GroupBox5 = new QGroupBox(this);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    auto* results = new QGridLayout(GroupBox5);
    // The results grid starts at row 0 and carries the icon column.
    addQuantityGrid(GroupBox5, results, 0, true);
    frame.body->addWidget(GroupBox5);
    frame.body->addStretch(1);
    retranslateUi();
}

void TDetail_QV4720_LineparmFrm::retranslateUi()
{
    adsl_detail::RetranslateFrame(frame);
    GroupBox1->setTitle(tr("设置信息"));
    GroupBox5->setTitle(tr("结果信息"));
    e1_frame::SetPairCaptions(this, kCtx, kLineparm4720Settings);
    findChild<QLabel*>(QStringLiteral("Label2"))->setText(tr("告警门限："));
    // Each quantity's text captions both its limit and its result caption; the direction labels
    // take the shared up and down texts.
    for (const Quantity& q : kQuantities)
        for (const char* caption : {q.limitCaption, q.resultCaption}) {
            const QString name = QString::fromLatin1(caption);
            findChild<QLabel*>(name)->setText(QCoreApplication::translate(kCtx, q.text));
            findChild<QLabel*>(name + QStringLiteral("_up"))->setText(QCoreApplication::translate(kCtx, kUp));
            findChild<QLabel*>(name + QStringLiteral("_down"))->setText(QCoreApplication::translate(kCtx, kDown));
        }
}

void TDetail_QV4720_LineparmFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs on the first show only; later shows keep what is already displayed.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TDetail_QV4720_LineparmFrm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // After a language change, the data is refilled only once the dialog has been shown, so
        // the tr() title is rebuilt without loading data early.
        if (shown_)
            FormShow();
    }
}

void TDetail_QV4720_LineparmFrm::FormShow()
{
    // The wait cursor lasts until FormShow returns.
    const e1_frame::WaitCursor wait;
    setWindowTitle(adsl_detail::DetailCaption(TPublicInfo.model_name, tr("Параметры линии"), TPublicInfo.Bianh));
    ClearTexts();
    ShowData();
}

// The labels keep their texts until the record's own replace them.
void TDetail_QV4720_LineparmFrm::ClearTexts() {}

void TDetail_QV4720_LineparmFrm::ShowData()
{
    const adsl::LabelText settings[] = {
        {QStringLiteral("lbl_Record_Name_txt"), TPublicInfo.record_name},
        {QStringLiteral("lbl_function_type_txt"), TStr_4720_result.function_type},
        {QStringLiteral("lbl_adsl_stand_txt"), TStr_4720_result.adsl_stand},
        {QStringLiteral("lbl_protocol_type_txt"), TStr_4720_result.protocol_type},
    };
    // Settings values are filled by label name.
    adsl_detail::ApplyTexts(this, settings);
    const adsl_detail::LimitRows rows = adsl_detail::Qv4720LimitRows(TStr_4720_result);
    // For each row, ShowData sets the limit text, then the value text in its verdict colour
    // through the palette's WindowText.
    for (int i = 0; i < adsl_detail::kLimitRowCount; ++i) {
        const adsl_detail::LimitRowNames& names = adsl_detail::kLimitRows[i];
        const adsl_detail::LimitRow& row = rows[std::size_t(i)];
        findChild<QLabel*>(QString::fromLatin1(names.limit))->setText(row.limitText);
        auto* value = findChild<QLabel*>(QString::fromLatin1(names.value));
        value->setText(row.valueText);
        QPalette pal = value->palette();
        pal.setColor(QPalette::WindowText, row.valueColour);
        value->setPalette(pal);
        auto* image = findChild<QLabel*>(QString::fromLatin1(names.image));
        // row.icon indexes il_result, which holds three pictures, so it must be 0 to 2; it is also
        // stored as the "icon" property for iconOf.
        image->setPixmap(il_result[std::size_t(row.icon)]);
        image->setProperty("icon", row.icon);
    }
}

int TDetail_QV4720_LineparmFrm::iconOf(const QLabel* image)
{
    const QVariant v = image->property("icon");
    // An invalid property means ShowData has not set an icon on this label yet, so the result is
    // -1.
    return v.isValid() ? v.toInt() : -1;
}
