/*
 * Shows one E1 level record, read-only. ShowRecord fills the settings pairs from the shared
 * TPublicInfo and TSetInfo records. It then loads the level diagram bitmap into picture_, paints
 * the five TLevel values onto it at points taken from empty placeholder labels, and hands the
 * result to Image1. FormShow clears and refills on each show the program asks for, and a language
 * change refills only once filled_ is set. The report button first saves picture_ to the path kept
 * in TLevel.level_graph_file, and runs the report only if that save works, so the report gets the
 * picture the dialog shows.
 */
#include "Detail_QV4830_Level.h"

#include "DataFunc.h"
#include "app_home.h"
#include "e1_report_routines.h"
#include "message_box.h"
#include "picture_folder.h"
#include "res_strings.h"
#include "u_display_records.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <utility>

using e1_frame::PairDef;

namespace {

// Captions set by ShowRecord.
constexpr PairDef kLevelSettings[] = {
    {"lblrecord_Name", "txtrecord_Name", nullptr, 0, 0},
    {"lbls_function_type", "txts_function_type", nullptr, 0, 1},
    {"lblTest_start_time", "txtTest_start_time", nullptr, 1, 0},
    {"lblTest_stop_time", "txtTest_stop_time", nullptr, 1, 1},
    {"lblr_test_seconds", "txtr_test_seconds", nullptr, 1, 2},
    {"lbls_line_interface1", "txts_line_interface1", nullptr, 2, 0},
    {"lbls_line_interface2", "txts_line_interface2", nullptr, 2, 1},
};

// The picture sits 2 px in and 18 px down inside grpResults, below the group title. 647 by 229 is
// also the size of the white picture made when the diagram file cannot be read.
constexpr int kPictureLeft = 2;
constexpr int kPictureTop = 18;
constexpr QSize kPictureSize(647, 229);
// Each placeholder label is 15 px tall and 60 px wide. TextPosition passes this height to
// LevelTextPosition together with the label's left and top.
constexpr int kPlaceholderHeight = 15;

// The placeholders by e1_quality::LevelText, at their design places in the group box.
struct PlaceholderDef {
    const char* name;
    int left;
    int top;
};
// Indexed by e1_quality::LevelText, so this order must match that enum and the texts array in
// DrawValues. Moving an entry moves where its value is painted, because TextPosition reads the
// label's geometry.
constexpr PlaceholderDef kPlaceholders[e1_quality::kLevelTextCount] = {
    {"txtp_level_db", 396, 120}, {"txtn_level_db", 396, 220}, {"txtlevel_db", 152, 168},
    {"txtp_level", 356, 76},     {"txtn_level", 360, 220},
};

} // namespace

TDetail_QV4830_LevelFrm::TDetail_QV4830_LevelFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Detail_QV4830_LevelFrm"));
    frame_ = e1_frame::BuildFrame(this, 670, 407);
    connect(frame_.btnreport, &QToolButton::clicked, this, &TDetail_QV4830_LevelFrm::btnreportClick);
    connect(frame_.btnExit, &QToolButton::clicked, this, &TDetail_QV4830_LevelFrm::btnExitClick);

    grpSettings = new QGroupBox(this);
    grpSettings->setObjectName(QStringLiteral("grpSettings"));
    auto* settingsGrid = new QGridLayout(grpSettings);
    settingsGrid->setVerticalSpacing(2);
    settingsGrid->setHorizontalSpacing(8);
    e1_frame::AddPairs(grpSettings, settingsGrid, kLevelSettings);
    frame_.body->addWidget(grpSettings);

    // Fixed places: the values are written where the placeholders stand.
    grpResults = new QGroupBox(this);
    grpResults->setObjectName(QStringLiteral("grpResults"));
    // 18 + 229 + 4 = 251 px: room for the picture under the group title plus a 4 px margin below
    // it.
    grpResults->setFixedHeight(kPictureTop + kPictureSize.height() + 4);
    Image1 = new QLabel(grpResults);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(QRect(QPoint(kPictureLeft, kPictureTop), kPictureSize));
    // ShowRecord never writes these labels; they only mark positions. Their dark blue Arial look
    // is the one DrawValues copies when it paints the values.
    for (const PlaceholderDef& p : kPlaceholders) {
        auto* l = new QLabel(grpResults);
        l->setObjectName(QString::fromLatin1(p.name));
        l->setAttribute(Qt::WA_TranslucentBackground);
        QFont f(QStringLiteral("Arial"));
        l->setFont(f);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
        l->setPalette(pal);
        l->setGeometry(p.left, p.top, 60, kPlaceholderHeight);
    }
    frame_.body->addWidget(grpResults);
    frame_.body->addStretch(1);

    retranslateUi();
}

void TDetail_QV4830_LevelFrm::retranslateUi()
{
    e1_frame::RetranslateFrame(frame_);
    grpSettings->setTitle(tr("Настройки"));
    grpResults->setTitle(tr("Результаты:"));
}

QLabel* TDetail_QV4830_LevelFrm::label(const char* name) const
{
    return e1_frame::FindLabel(this, name);
}

QString TDetail_QV4830_LevelFrm::DiagramPath()
{
    return qv::homePath(QStringLiteral("Bin/E1_Level.bmp"));
}

// Hands the placeholder's left, top and height, and Image1's top (18), to LevelTextPosition, which
// returns the point. kPlaceholders[text] must name a label that exists on this dialog.
QPoint TDetail_QV4830_LevelFrm::TextPosition(e1_quality::LevelText text) const
{
    const QRect g = label(kPlaceholders[text].name)->geometry();
    return e1_quality::LevelTextPosition(text, {g.left(), g.top(), g.height()}, Image1->geometry().top());
}

void TDetail_QV4830_LevelFrm::showEvent(QShowEvent* event)
{
    // Only non-spontaneous shows reload the record, that is show() or exec() called by the
    // program. A window the system merely restores keeps what it already shows.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TDetail_QV4830_LevelFrm::FormShow()
{
    e1_frame::WaitCursor hourglass;
    e1_frame::CentreOnScreen(this);
    frame_.btnreport->setEnabled(HasE1ReportRoutine(E1Report::Jitter));
    setWindowTitle(
        e1_frame::DetailCaption(TPublicInfo.model_name, TSetInfo.function_type, TPublicInfo.Bianh));
    ClearValues();
    ShowRecord();
    filled_ = true;
}

void TDetail_QV4830_LevelFrm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDetail_QV4830_LevelFrm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // Before the first FormShow there is no record to redraw, so only the titles change.
        if (filled_) {
            ClearValues();
            ShowRecord();
        }
    }
}

void TDetail_QV4830_LevelFrm::btnExitClick()
{
    close();
}

void TDetail_QV4830_LevelFrm::ClearValues()
{
    // Clears the caption labels; ShowRecord sets them again from resource strings.
    for (const PairDef& p : kLevelSettings)
        label(p.lbl)->clear();
    // The placeholders too: their design texts never show.
    e1_frame::ClearValueLabels(this);
}

void TDetail_QV4830_LevelFrm::LoadDiagram()
{
    // Each call starts from a fresh copy of the file. Without it, a second ShowRecord, for example
    // after a language change, would paint the values over those already drawn.
    QImageReader reader(DiagramPath());
    QImage diagram = reader.read();
    if (diagram.isNull()) {
        // The values still show, on a white picture of the diagram's size.
        qv::showMessage({tr("Рисунок %1 не прочитан: %2").arg(DiagramPath(), reader.errorString()),
                         windowTitle(), qv::MsgIcon::Warning, qv::MsgButtons::Ok});
        diagram = QImage(kPictureSize, QImage::Format_RGB32);
        diagram.fill(Qt::white);
    }
    // QPainter cannot paint on indexed images such as 8-bit bitmaps, so the picture is converted
    // to RGB32 before DrawValues paints on it.
    picture_ = diagram.convertToFormat(QImage::Format_RGB32);
}

void TDetail_QV4830_LevelFrm::DrawValues()
{
    // Lists the TLevel strings in LevelText order, the same order as kPlaceholders.
    const QString* texts[e1_quality::kLevelTextCount] = {&TLevel.p_level_db, &TLevel.n_level_db,
                                                         &TLevel.level_db, &TLevel.p_level, &TLevel.n_level};
    QPainter painter(&picture_);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 128));
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < e1_quality::kLevelTextCount; ++i) {
        // The rectangle starts at this point and spans the whole picture's size. With top-left
        // alignment the text therefore begins exactly at the point and is cut off only at the
        // picture's edge.
        const QPoint at = TextPosition(static_cast<e1_quality::LevelText>(i));
        // Text placed by its top left corner, as the labels mark it.
        painter.drawText(QRect(at, QSize(picture_.width(), picture_.height())), Qt::AlignLeft | Qt::AlignTop,
                         *texts[i]);
    }
}

void TDetail_QV4830_LevelFrm::ShowRecord()
{
    // Stays 0 when the lookup throws. A warning is shown, and the rest of the record still
    // displays.
    int machineType = 0;
    try {
        machineType = GetDataFunc().GetMachineType(TPublicInfo.Bianh);
    } catch (const std::exception& e) {
        qv::showMessage({tr("Тип прибора записи не прочитан: %1").arg(QString::fromUtf8(e.what())),
                         windowTitle(), qv::MsgIcon::Warning, qv::MsgButtons::Ok});
    }
    // Must come before DrawValues, which paints onto picture_ as it finds it.
    LoadDiagram();

    const std::pair<const char*, int> captions[] = {
        {"lblrecord_Name", 65102},       {"lblTest_start_time", 65056}, {"lblTest_stop_time", 65057},
        {"lblr_test_seconds", 65058},    {"lbls_function_type", 65044}, {"lbls_line_interface1", 65045},
        {"lbls_line_interface2", 65094},
    };
    // The seven captions come from resource strings by id, not from tr, which is why
    // kLevelSettings carries no caption texts.
    for (const auto& [name, id] : captions)
        label(name)->setText(qv::ResString(id));

    const e1_quality::InterfaceTexts texts =
        e1_quality::InterfaceRule(machineType, TSetInfo.line_interface1_code, TSetInfo.line_interface2_code,
                                  DescKey(), {TSetInfo.line_interface1, TSetInfo.line_interface2});
    // The rule's texts are written back into the shared TSetInfo, so the report and any later
    // ShowRecord see them. On a refill, the already rewritten texts are what gets passed in.
    TSetInfo.line_interface1 = texts.interfaceText;
    TSetInfo.line_interface2 = texts.maskText;
    const std::pair<const char*, const QString*> values[] = {
        {"txtrecord_Name", &TPublicInfo.record_name},
        {"txtTest_start_time", &TPublicInfo.start_time},
        {"txtTest_stop_time", &TPublicInfo.stop_time},
        {"txtr_test_seconds", &TPublicInfo.test_duration},
        {"txts_function_type", &TSetInfo.function_type},
        {"txts_line_interface1", &TSetInfo.line_interface1},
        {"txts_line_interface2", &TSetInfo.line_interface2},
    };
    for (const auto& [name, value] : values)
        label(name)->setText(*value);

    // Image1 gets a pixmap made from the painted picture_.
    DrawValues();
    Image1->setPixmap(QPixmap::fromImage(picture_));
}

bool TDetail_QV4830_LevelFrm::SaveLevelPicture()
{
    // An empty path gets the per-process picture folder; the report reads the field.
    if (TLevel.level_graph_file.isEmpty())
        TLevel.level_graph_file = DetailPicturePath(QStringLiteral("TempLevelGraph.bmp"));
    // Still empty means DetailPicturePath gave no path. In that case, or when the save fails, a
    // warning is shown and false stops btnreportClick from running the report.
    if (TLevel.level_graph_file.isEmpty() || !picture_.save(TLevel.level_graph_file, "BMP")) {
        qv::showMessage({tr("Рисунок для отчета не записан: %1").arg(TLevel.level_graph_file), windowTitle(),
                         qv::MsgIcon::Warning, qv::MsgButtons::Ok});
        return false;
    }
    return true;
}

void TDetail_QV4830_LevelFrm::btnreportClick()
{
    if (SaveLevelPicture())
        RunE1Report(E1Report::Jitter);
}
