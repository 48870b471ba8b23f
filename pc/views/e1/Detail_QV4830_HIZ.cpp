/*
 * Shows one E1 monitoring record from the shared globals in a read-only dialog whose height and
 * box positions change with the record's frame type. The settings box sits in the layout, while
 * the five result boxes inside the results box are placed at absolute positions. ArrangeResults
 * asks e1_monitor::HizLayoutFor for the panel height, the results height, the tops, and whether
 * the M.2100 box is shown. ClearValues reruns that arrangement before each ShowRecord. ShowRecord
 * fills the fixed values directly and takes the error and alarm cells from rules in e1_monitor.
 */
#include "Detail_QV4830_HIZ.h"

#include "e1_monitor_rules.h"
#include "e1_report_routines.h"
#include "u_display_records.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

using e1_frame::PairDef;

namespace {

// Translation context for SetPairCaptions; it must match the context string in every
// QT_TRANSLATE_NOOP in the tables below.
constexpr const char* kHizCtx = "TDetail_QV4830_HIZFrm";
// Client width passed to BuildFrame and to every setFixedSize; only the height varies with the
// frame type.
constexpr int kHizClientWidth = 781;
// Tool bar and settings box above the results box, whose top is 144.
constexpr int kHizSettingsHeight = 99;
// Every result box starts at x 8 and is 757 wide, so its right edge is at 765, inside the
// 781-pixel client width.
constexpr int kBoxLeft = 8;
constexpr int kBoxWidth = 757;

// Settings grid of three rows by three columns.
constexpr PairDef kHizSettings[] = {
    {"lblrecord_Name", "txtrecord_Name", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "Имя записи:"), 0, 0},
    {"lbls_function_type", "txts_function_type", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "Функция:"), 0,
     1},
    {"lbls_statistics_interval", "txts_statistics_interval",
     QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "Разрешение:"), 0, 2},
    {"lblTest_start_time", "txtTest_start_time", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "Время начала:"),
     1, 0},
    {"lblTest_stop_time", "txtTest_stop_time", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "Время окончания:"),
     1, 1},
    {"lblr_test_seconds", "txtr_test_seconds",
     QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "Продолжительность:"), 1, 2},
    {"lbls_line_interface1", "txts_line_interface1", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "Интерфейс:"),
     2, 0},
    {"lbls_line_interface2", "txts_line_interface2", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "Код линии:"),
     2, 1},
    {"lbls_frame_type", "txts_frame_type", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "Фрейминг:"), 2, 2},
};

// E1 to E4: one caption label each takes caption and count together.
constexpr PairDef kErrors[] = {
    {"lblr_Total_errors_FAS", "txtr_Total_errors_FAS", nullptr, 0, 0},
    {"lblr_Total_errors_CODE", "txtr_Total_errors_CODE", nullptr, 0, 1},
    {"lblr_Total_errors_CRC4", "txtr_Total_errors_CRC4", nullptr, 0, 2},
    {"lblr_Total_errors_EBIT", "txtr_Total_errors_EBIT", nullptr, 0, 3},
};

// The two direction entries have no value label; they act as row headings above their three
// counts.
constexpr PairDef kHizM2100[] = {
    {"lblTxDirection", nullptr, QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "Направление передачи:"), 0, 0},
    {"lblr_Tx_es", "txtr_Tx_es", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "секунды с ошбиками:"), 1, 0},
    {"lblr_Tx_ses", "txtr_Tx_ses",
     QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "секунды с большим количеством ошибок:"), 1, 1},
    {"lblr_Tx_unava", "txtr_Tx_unava", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "время недоустпности:"), 1,
     2},
    {"lblRxDirection", nullptr, QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "Направление приема:"), 2, 0},
    {"lblr_Rx_es", "txtr_Rx_es", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "секунды с ошбиками:"), 3, 0},
    {"lblr_Rx_ses", "txtr_Rx_ses",
     QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "секунды с большим количеством ошибок:"), 3, 1},
    {"lblr_Rx_unava", "txtr_Rx_unava", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "время недоустпности:"), 3,
     2},
};

// C1 to C8 in reading order, three per row; the clock-slip pair stays hidden.
constexpr PairDef kHizAlarms[] = {
    {"lblr_signal_loss", "txtr_signal_loss", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "Потеря сигнала:"), 0,
     0},
    {"lblr_ais", "txtr_ais", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "AIS："), 0, 1},
    {"lblr_pattern_loss", "txtr_pattern_loss", nullptr, 0, 2},
    {"lblr_RM_ALM", "txtr_RM_ALM", nullptr, 1, 0},
    {"lblr_FRAME_LS", "txtr_FRAME_LS", nullptr, 1, 1},
    {"lblr_CAS_MF_LS", "txtr_CAS_MF_LS", nullptr, 1, 2},
    {"lblr_RM_MF_ALM", "txtr_RM_MF_ALM", nullptr, 2, 0},
    {"lblr_CRC_MF_LS", "txtr_CRC_MF_LS", nullptr, 2, 1},
    {"lblr_clock_slip", "txtr_clock_slip", nullptr, 2, 2},
};
// Number of alarm positions the loops touch. The ninth table entry, clock slip, lies outside this
// count, so after the constructor hides it, it is never cleared or filled.
constexpr int kHizAlarmCells = 8;

constexpr PairDef kHizSignal[] = {
    {"lblr_Line_frq", "txtr_Line_frq",
     QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "Скорость линии на приеме:"), 0, 0},
    {"lblr_Line_frq_dif", "txtr_Line_frq_dif",
     QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "Сдвиг частоты приемника:"), 0, 1},
    {"lblr_signal_level", "txtr_signal_level",
     QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "Уровень сигнала приемника:"), 0, 2},
};

constexpr PairDef kHizEvents[] = {
    {"lblr_Event_sum", "txtr_Event_sum",
     QT_TRANSLATE_NOOP("TDetail_QV4830_HIZFrm", "Суссарное количество записей о событиях:"), 0, 0},
};

// A result box placed by ArrangeResults, its pairs in a grid.
QGroupBox* resultBox(QWidget* parent, const char* name, std::span<const PairDef> pairs, int height)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(6);
    e1_frame::AddPairs(box, grid, pairs);
    // The top of 0 is provisional. Each box is moved to its real top by the constructor or by
    // ArrangeResults, and only the width and height set here stay.
    box->setGeometry(kBoxLeft, 0, kBoxWidth, height);
    return box;
}

} // namespace

TDetail_QV4830_HIZFrm::TDetail_QV4830_HIZFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Detail_QV4830_HIZFrm"));
    // The height 512 is provisional; ArrangeResults at the end of the constructor sets the fixed
    // size for the current frame type.
    frame_ = e1_frame::BuildFrame(this, kHizClientWidth, 512);
    frame_.body->setSpacing(2);
    connect(frame_.btnreport, &QToolButton::clicked, this, &TDetail_QV4830_HIZFrm::btnreportClick);
    connect(frame_.btnExit, &QToolButton::clicked, this, &TDetail_QV4830_HIZFrm::btnExitClick);

    grpSettings = new QGroupBox(this);
    grpSettings->setObjectName(QStringLiteral("grpSettings"));
    // The fixed height keeps the results box starting at the same top for every record, which the
    // fixed tops from HizLayoutFor rely on.
    grpSettings->setFixedHeight(kHizSettingsHeight);
    auto* settings = new QGridLayout(grpSettings);
    settings->setVerticalSpacing(4);
    settings->setHorizontalSpacing(8);
    e1_frame::AddPairs(grpSettings, settings, kHizSettings);
    frame_.body->addWidget(grpSettings);

    // The boxes inside sit at fixed tops (ArrangeResults), so no layout here.
    GroupBox_Result = new QGroupBox(this);
    GroupBox_Result->setObjectName(QStringLiteral("GroupBox_Result"));
    // The error box is the only one placed here, at top 15. ArrangeResults never moves it, so its
    // position is the same for every frame type.
    GroupBox_Error = resultBox(GroupBox_Result, "GroupBox_Error", kErrors, 48);
    GroupBox_Error->move(kBoxLeft, 15);
    // The value labels of E1 to E4 stay empty: the captions take the width.
    for (const PairDef& p : kErrors)
        label(p.txt)->hide();
    GroupBox_M2100 = resultBox(GroupBox_Result, "GroupBox_M2100", kHizM2100, 97);
    GroupBox_Warn = resultBox(GroupBox_Result, "GroupBox_Warn", kHizAlarms, 89);
    GroupBox_Signal = resultBox(GroupBox_Result, "GroupBox_Signal", kHizSignal, 46);
    GroupBox_Event = resultBox(GroupBox_Result, "GroupBox_Event", kHizEvents, 44);
    // Hidden once here; nothing in this form writes this pair or shows it again.
    e1_frame::SetCellVisible(label("lblr_clock_slip"), label("txtr_clock_slip"), false);
    frame_.body->addWidget(GroupBox_Result);
    frame_.body->addStretch(1);

    retranslateUi();
    // Arranging after retranslation gives the dialog the size for whatever frame type code
    // TSetInfo holds when it is built.
    ArrangeResults();
}

// kErrors is left out of the caption loop because its caption labels carry count texts written by
// ShowRecord. The C3 to C8 alarm entries have no source text either; their captions come from
// HizAlarmCells.
void TDetail_QV4830_HIZFrm::retranslateUi()
{
    e1_frame::RetranslateFrame(frame_);
    grpSettings->setTitle(tr("Настройки"));
    GroupBox_Result->setTitle(tr("Результаты"));
    GroupBox_Error->setTitle(tr("Количество ошибок"));
    GroupBox_M2100->setTitle(tr("Анализ M.2100"));
    GroupBox_Warn->setTitle(tr("Секунды с сигналами об авариях"));
    GroupBox_Signal->setTitle(tr("Анализ сигнала"));
    GroupBox_Event->setTitle(tr("Запись событий"));
    for (auto pairs : {std::span<const PairDef>(kHizSettings), std::span<const PairDef>(kHizM2100),
                       std::span<const PairDef>(kHizAlarms), std::span<const PairDef>(kHizSignal),
                       std::span<const PairDef>(kHizEvents)})
        e1_frame::SetPairCaptions(this, kHizCtx, pairs);
}

QLabel* TDetail_QV4830_HIZFrm::label(const char* name) const
{
    return e1_frame::FindLabel(this, name);
}

void TDetail_QV4830_HIZFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // As in the other detail forms, only a program-initiated show refills the record.
    if (!event->spontaneous())
        FormShow();
}

// Centring comes after the fill. ClearValues calls ArrangeResults, which sets the fixed size for
// the frame type, and centring on the earlier size would place the resized window off centre.
void TDetail_QV4830_HIZFrm::FormShow()
{
    e1_frame::WaitCursor hourglass;
    frame_.btnreport->setEnabled(HasE1ReportRoutine(E1Report::HIZ));
    setWindowTitle(
        e1_frame::DetailCaption(TPublicInfo.model_name, TSetInfo.function_type, TPublicInfo.Bianh));
    ClearValues();
    ShowRecord();
    e1_frame::CentreOnScreen(this);
    filled_ = true;
}

void TDetail_QV4830_HIZFrm::keyPressEvent(QKeyEvent* event)
{
    // Escape without modifiers closes at once; other keys go to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDetail_QV4830_HIZFrm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // A refill reruns ArrangeResults through ClearValues and rewrites the count and alarm
    // captions, which retranslateUi does not cover.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        if (filled_) {
            ClearValues();
            ShowRecord();
        }
    }
}

void TDetail_QV4830_HIZFrm::btnreportClick()
{
    // Runs the shared report routine for this record kind; the button's enabled state was set in
    // FormShow.
    RunE1Report(E1Report::HIZ);
}

void TDetail_QV4830_HIZFrm::btnExitClick()
{
    close();
}

// Clears the value labels and re-lays out for TSetInfo.frame_type_code. A record whose frame type
// differs from the last one therefore gets its own height and tops before its values are written.
void TDetail_QV4830_HIZFrm::ClearValues()
{
    e1_frame::ClearValueLabels(this);
    ArrangeResults();
}

// Applies the geometry HizLayoutFor returns for the frame type code. The outer dialog size, the
// results box height, the M.2100 visibility, and the tops of four boxes all come from that one
// result.
void TDetail_QV4830_HIZFrm::ArrangeResults()
{
    const e1_monitor::HizLayout l = e1_monitor::HizLayoutFor(TSetInfo.frame_type_code);
    // The client area is the panel; the window frame adds the rest of the outer height.
    setFixedSize(kHizClientWidth, l.panelHeight);
    GroupBox_Result->setFixedHeight(l.resultHeight);
    // When m2100Shown is false the box is hidden, but its top is still set, so it is in place if a
    // later record shows it.
    GroupBox_M2100->setVisible(l.m2100Shown);
    GroupBox_M2100->move(kBoxLeft, l.m2100Top);
    GroupBox_Warn->move(kBoxLeft, l.alarmTop);
    GroupBox_Signal->move(kBoxLeft, l.signalTop);
    GroupBox_Event->move(kBoxLeft, l.eventTop);
}

// Clears both labels of each of the four error cells. The captions must go too, because they carry
// the counts.
void TDetail_QV4830_HIZFrm::ClearErrorCounts()
{
    for (const PairDef& p : kErrors) {
        label(p.lbl)->clear();
        label(p.txt)->clear();
    }
}

// Clears the alarm positions before HizAlarmCells refills them for the current frame type.
void TDetail_QV4830_HIZFrm::ClearAlarmSheet()
{
    // C1 and C2 keep their captions until ShowRecord sets them.
    for (int i = 0; i < kHizAlarmCells; ++i) {
        if (i >= 2)
            label(kHizAlarms[i].lbl)->clear();
        label(kHizAlarms[i].txt)->clear();
    }
}

// Fills the settings and the fixed result values by name, then the two groups that depend on the
// frame type: error counts through ErrorCountCells and alarm cells through HizAlarmCells. Each
// group is cleared first, so positions the new frame type leaves empty do not keep old text.
void TDetail_QV4830_HIZFrm::ShowRecord()
{
    const int frameType = TSetInfo.frame_type_code;
    const std::pair<const char*, const QString*> settings[] = {
        {"txtrecord_Name", &TPublicInfo.record_name},
        {"txtTest_start_time", &TPublicInfo.start_time},
        {"txtTest_stop_time", &TPublicInfo.stop_time},
        {"txtr_test_seconds", &TPublicInfo.test_duration},
        {"txts_function_type", &TSetInfo.function_type},
        {"txts_statistics_interval", &TSetInfo.statistics_interval},
        {"txts_line_interface1", &TSetInfo.line_interface1},
        {"txts_line_interface2", &TSetInfo.line_interface2},
        {"txts_frame_type", &TSetInfo.frame_type},
    };
    for (const auto& [name, value] : settings)
        label(name)->setText(*value);

    ClearErrorCounts();
    // Here the third argument is false, where the two-channel form passes MsRateSuffix for the
    // same parameter. The counts go into the caption labels of kErrors, whose value labels are
    // hidden. kErrors has four entries, so errors.size() must not exceed four.
    const e1_monitor::ErrorCells errors = e1_monitor::ErrorCountCells(frameType, TBasicAnalyse, false);
    for (std::size_t i = 0; i < errors.size(); ++i)
        label(kErrors[i].lbl)->setText(errors[i]);

    const std::pair<const char*, const QString*> values[] = {
        {"txtr_Tx_es", &TM2100Analyse.Tx_es},
        {"txtr_Tx_ses", &TM2100Analyse.Tx_ses},
        {"txtr_Tx_unava", &TM2100Analyse.Tx_unava},
        {"txtr_Rx_es", &TM2100Analyse.Rx_es},
        {"txtr_Rx_ses", &TM2100Analyse.Rx_ses},
        {"txtr_Rx_unava", &TM2100Analyse.Rx_unava},
        {"txtr_Line_frq", &TSignalAnalyse.Line_frq},
        {"txtr_Line_frq_dif", &TSignalAnalyse.Line_frq_dif},
        {"txtr_signal_level", &TSignalAnalyse.signal_level},
        {"txtr_Event_sum", &TEventRecord.Event_sum},
    };
    for (const auto& [name, value] : values)
        label(name)->setText(*value);

    ClearAlarmSheet();
    // HizAlarmCells gives a caption and a value for each position under this frame type.
    const e1_monitor::AlarmCells alarms = e1_monitor::HizAlarmCells(frameType, TWanrnSecond);
    for (int i = 0; i < kHizAlarmCells; ++i) {
        // A frame type outside 0 to 4 fills nothing; C1 and C2 keep the form's captions.
        if (alarms[i].caption.isEmpty() && i < 2)
            continue;
        // Example: an empty caption at position 1 is skipped, leaving the AIS caption from the
        // table. An empty caption at position 5 is still passed to SetCell.
        e1_frame::SetCell(label(kHizAlarms[i].lbl), label(kHizAlarms[i].txt), alarms[i]);
    }
}
