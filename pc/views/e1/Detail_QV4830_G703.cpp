/*
 * Builds and fills a fixed-size, read-only dialog for one G.703 test record held in the shared
 * globals TPublicInfo, TSetInfo, TBasicAnalyse, TWanrnSecond, TG821Analyse, TSignalAnalyse and
 * TEventRecord. Caption and value label pairs are described by constant PairDef tables. The
 * constructor turns each table into a grid inside a group box, and retranslateUi writes the
 * translated captions from the same tables. Labels are later found by object name, so the names in
 * the tables and in ShowRecord must match. A non-spontaneous show runs FormShow, which clears
 * every value and calls ShowRecord; a language change repeats that once the form has been filled.
 */
#include "Detail_QV4830_G703.h"

#include "DataFunc.h"
#include "e1_report_routines.h"
#include "message_box.h"
#include "res_strings.h"
#include "u_display_records.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <utility>

using e1_frame::PairDef;

namespace {

// Translation context handed to SetPairCaptions; it must equal the context string in every
// QT_TRANSLATE_NOOP below, or the marked captions would not be found in the translation at run
// time.
constexpr const char* kG703Ctx = "TDetail_QV4830_G703Frm";

// Settings grid of five rows by three columns; each entry gives the caption label name, the value
// label name, the caption source text, and the row and column of the pair.
constexpr PairDef kG703Settings[] = {
    {"lblrecord_Name", "txtrecord_Name", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Имя записи:"), 0, 0},
    {"lbls_function_type", "txts_function_type", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Функция:"), 0,
     1},
    {"lbls_tx_clk_type", "txts_tx_clk_type",
     QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Тактовая частота передатчика:"), 0, 2},
    {"lblTest_start_time", "txtTest_start_time", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Время начала:"),
     1, 0},
    {"lblTest_stop_time", "txtTest_stop_time",
     QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Время окончания:"), 1, 1},
    {"lblr_test_seconds", "txtr_test_seconds",
     QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Продолжительность:"), 1, 2},
    {"lbls_pattern", "txts_pattern", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Последовательность:"), 2,
     0},
    {"lbls_polarity", "txts_polarity", nullptr, 2, 1}, // pattern word, captioned by ShowRecord
    {"lbls_PRBS_Stand", "txts_PRBS_Stand", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Стандартная ПСП:"), 2,
     2},
    {"lbls_insert_error_type", "txts_insert_error_type",
     QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Тип ошибок:"), 3, 0},
    {"lbls_insert_error_mode", "txts_insert_error_mode",
     QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Режим ошибок:"), 3, 1},
    {"lbls_insert_error_rate", "txts_insert_error_rate",
     QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Скорость ошибок:"), 3, 2},
    {"lbls_byte_8t", "txts_byte_8t", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Октет времени:"), 4, 0},
    {"lbls_block_len", "txts_block_len", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Длина блока:"), 4, 1},
    {"lbls_statistics_interval", "txts_statistics_interval",
     QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Разрешение:"), 4, 2},
};

// Basic analysis: four pairs on the first row and three on the second.
constexpr PairDef kG703Basic[] = {
    {"lblr_Total_errors_BT", "txtr_Total_errors_BT", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Ошибки:"),
     0, 0},
    {"lblr_Efs_BT", "txtr_Efs_BT", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "EFS:"), 0, 1},
    {"lblr_Avg_error_rate_BT", "txtr_Avg_error_rate_BT",
     QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Средняя скорость:"), 0, 2},
    {"lblr_Bai_efs_BT", "txtr_Bai_efs_BT", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "EFS%:"), 0, 3},
    {"lblr_Blockcount", "txtr_Blockcount", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Блок:"), 1, 0},
    {"lblr_Eb", "txtr_Eb", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "пакетные ошибки:"), 1, 1},
    {"lblr_Block_avg_er", "txtr_Block_avg_er", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "EBR:"), 1, 2},
};

// Row 2 is one caption label that takes the octet loss caption and count together.
constexpr PairDef kG703Warn[] = {
    {"lblr_signal_loss", "txtr_signal_loss", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Потеря сигнала:"),
     0, 0},
    {"lblr_ais", "txtr_ais", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "AIS："), 0, 1},
    {"lblr_pattern_loss", "txtr_pattern_loss",
     QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Потеря последовательности:"), 0, 2},
    {"lblr_clock_slip", "txtr_clock_slip", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Скольжение часов:"),
     0, 3},
    {"lblr_Octet_loss", nullptr, nullptr, 1, 0},
};

// The G.821 counts sit on the first row, and the matching percentages sit below them column for
// column.
constexpr PairDef kG703G821[] = {
    {"lblr_es821", "txtr_es821", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "ES:"), 0, 0},
    {"lblr_Ses821", "txtr_Ses821", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "SES:"), 0, 1},
    {"lblr_Dm", "txtr_Dm", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "DM:"), 0, 2},
    {"lblr_Unava821", "txtr_Unava821", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "UAS:"), 0, 3},
    {"lblr_Baies821", "txtr_Baies821", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "ES%:"), 1, 0},
    {"lblr_Baises821", "txtr_Baises821", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "SES%:"), 1, 1},
    {"lblr_Baidm", "txtr_Baidm", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "DM %:"), 1, 2},
    {"lblr_Baiunava821", "txtr_Baiunava821", QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "UAS%:"), 1, 3},
};

constexpr PairDef kG703Signal[] = {
    {"lblr_Line_frq", "txtr_Line_frq",
     QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Скорость линии на приеме:"), 0, 0},
    {"lblr_Line_frq_dif", "txtr_Line_frq_dif",
     QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Сдвиг частоты приемника:"), 0, 1},
};

// A single pair; the group box exists only to carry its title.
constexpr PairDef kG703Events[] = {
    {"lblr_Event_sum", "txtr_Event_sum",
     QT_TRANSLATE_NOOP("TDetail_QV4830_G703Frm", "Суссарное количество записей о событиях:"), 0, 0},
};

// Creates a named group box with a tightly spaced grid, lets AddPairs fill it from the table, and
// appends the box to the given layout. The box is returned so the caller can title it and reach
// its grid later.
QGroupBox* g703PairBox(QWidget* parent, QLayout* into, const char* name, std::span<const PairDef> pairs)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(box);
    // Tight spacing: three settings columns share 745 pixels.
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(4);
    e1_frame::AddPairs(box, grid, pairs);
    into->addWidget(box);
    return box;
}

} // namespace

// Builds the frame, the settings box, and the results box with its five stacked sub-boxes, then
// sets all captions; the value labels stay empty until FormShow.
TDetail_QV4830_G703Frm::TDetail_QV4830_G703Frm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Detail_QV4830_G703Frm"));
    // Fixed size: FormCanResize refuses every new size.
    frame_ = e1_frame::BuildFrame(this, 745, 563);
    connect(frame_.btnreport, &QToolButton::clicked, this, &TDetail_QV4830_G703Frm::btnreportClick);
    connect(frame_.btnExit, &QToolButton::clicked, this, &TDetail_QV4830_G703Frm::btnExitClick);

    grpSettings = g703PairBox(this, frame_.body, "grpSettings", kG703Settings);
    // The longest caption breaks into two lines rather than push the third
    // column out of the design width.
    label("lbls_tx_clk_type")->setWordWrap(true);
    grpResults = new QGroupBox(this);
    grpResults->setObjectName(QStringLiteral("grpResults"));
    auto* results = new QVBoxLayout(grpResults);
    results->setSpacing(4);
    results->setContentsMargins(4, 4, 4, 4);
    grpBasic = g703PairBox(grpResults, results, "grpBasic", kG703Basic);
    grpWarn = g703PairBox(grpResults, results, "grpWarn", kG703Warn);
    // The octet-loss line takes the whole second row.
    if (auto* grid = qobject_cast<QGridLayout*>(grpWarn->layout())) {
        // The octet-loss label is first placed from its table entry at row 1, column 0. It is then
        // re-added spanning one row and eight grid columns, so its combined caption and count is
        // not squeezed into a single pair's cell.
        QLabel* octet = label("lblr_Octet_loss");
        grid->removeWidget(octet);
        grid->addWidget(octet, 1, 0, 1, 8);
    }
    grpG821 = g703PairBox(grpResults, results, "grpG821", kG703G821);
    grpSignal = g703PairBox(grpResults, results, "grpSignal", kG703Signal);
    grpEvent = g703PairBox(grpResults, results, "grpEvent", kG703Events);
    // The trailing stretch keeps the boxes packed at the top instead of spreading the spare height
    // between them.
    results->addStretch(1);
    // Stretch factor 1 lets the results box take the body's remaining height below the settings
    // box.
    frame_.body->addWidget(grpResults, 1);
    // Captions are written once here, so the dialog is readable before any language change event
    // arrives.
    retranslateUi();
}

// Writes every translated caption: the frame controls, the group titles, and then each pair table
// in turn through SetPairCaptions with kG703Ctx. Entries whose caption is nullptr, the
// pattern-word and octet-loss labels, have no source text here; ShowRecord writes those labels.
void TDetail_QV4830_G703Frm::retranslateUi()
{
    e1_frame::RetranslateFrame(frame_);
    grpSettings->setTitle(tr("Настройки"));
    grpResults->setTitle(tr("Результаты"));
    grpBasic->setTitle(tr("Основной анализ"));
    grpWarn->setTitle(tr("Секунды с сигналами об авариях"));
    grpG821->setTitle(tr("Анализ по G.821"));
    grpSignal->setTitle(tr("Анализ сигнала"));
    grpEvent->setTitle(tr("Запись событий"));
    // The list must name all six tables built in the constructor; a table left out would get no
    // captions from this method.
    for (auto pairs : {std::span<const PairDef>(kG703Settings), std::span<const PairDef>(kG703Basic),
                       std::span<const PairDef>(kG703Warn), std::span<const PairDef>(kG703G821),
                       std::span<const PairDef>(kG703Signal), std::span<const PairDef>(kG703Events)})
        e1_frame::SetPairCaptions(this, kG703Ctx, pairs);
}

QLabel* TDetail_QV4830_G703Frm::label(const char* name) const
{
    return e1_frame::FindLabel(this, name);
}

// Only a show caused by the program, through show or exec, refills the form. Spontaneous shows
// sent by the window system, such as restoring a minimised window, leave the displayed record as
// it is.
void TDetail_QV4830_G703Frm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Fills the dialog from the current globals. The title is built from the model name, the function
// type and Bianh. Clearing first matters because ShowRecord writes some labels only under
// conditions. Setting filled_ afterwards lets changeEvent refill the form.
void TDetail_QV4830_G703Frm::FormShow()
{
    e1_frame::WaitCursor hourglass;
    e1_frame::CentreOnScreen(this);
    // The report button is enabled only when a G.703 report routine exists.
    frame_.btnreport->setEnabled(HasE1ReportRoutine(E1Report::G703));
    setWindowTitle(
        e1_frame::DetailCaption(TPublicInfo.model_name, TSetInfo.function_type, TPublicInfo.Bianh));
    ClearValues();
    ShowRecord();
    filled_ = true;
}

// Escape without modifiers closes the dialog directly. Every other key, including Escape with a
// modifier, goes to QDialog's own handling.
void TDetail_QV4830_G703Frm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// On a language change the captions are retranslated first. ShowRecord also writes caption text
// (the octet-loss line and the pattern-word pair), so once FormShow has run the whole record is
// cleared and shown again. Before that, only the captions change.
void TDetail_QV4830_G703Frm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        if (filled_) {
            ClearValues();
            ShowRecord();
        }
    }
}

// Runs the shared E1 report routine for the G.703 kind; FormShow has disabled this button when
// HasE1ReportRoutine reports none.
void TDetail_QV4830_G703Frm::btnreportClick()
{
    RunE1Report(E1Report::G703);
}

void TDetail_QV4830_G703Frm::btnExitClick()
{
    close();
}

// Empties the value labels and then the octet-loss label, which holds caption and count in one
// text. ShowRecord writes that label only when byte_8t_code is 1, so clearing it here keeps an
// earlier record's count from remaining when octet timing is off.
void TDetail_QV4830_G703Frm::ClearValues()
{
    e1_frame::ClearValueLabels(this);
    label("lblr_Octet_loss")->clear();
}

// Copies the record's strings into their labels by object name, then applies the three conditional
// cells: pattern word, clock slip and octet loss. Every name listed must exist as a label built
// from the tables above.
void TDetail_QV4830_G703Frm::ShowRecord()
{
    // 1. The pattern-word rule takes the record's code from the database.
    int machineType = 0;
    // If the database read fails, a warning is shown and machineType stays 0. PatternWordCell then
    // receives 0, and the rest of the record is still shown.
    try {
        machineType = GetDataFunc().GetMachineType(TPublicInfo.Bianh);
    } catch (const std::exception& e) {
        qv::showMessage({tr("Тип прибора записи не прочитан: %1").arg(QString::fromUtf8(e.what())),
                         windowTitle(), qv::MsgIcon::Warning, qv::MsgButtons::Ok});
    }

    // 2 to 5. Settings and the basic analysis.
    const std::pair<const char*, const QString*> values[] = {
        {"txtrecord_Name", &TPublicInfo.record_name},
        {"txtTest_start_time", &TPublicInfo.start_time},
        {"txtTest_stop_time", &TPublicInfo.stop_time},
        {"txtr_test_seconds", &TPublicInfo.test_duration},
        {"txts_function_type", &TSetInfo.function_type},
        {"txts_tx_clk_type", &TSetInfo.tx_clk_type},
        {"txts_pattern", &TSetInfo.pattern},
        {"txts_PRBS_Stand", &TSetInfo.PRBS_Stand},
        {"txts_insert_error_type", &TSetInfo.insert_error_type},
        {"txts_insert_error_mode", &TSetInfo.insert_error_mode},
        {"txts_insert_error_rate", &TSetInfo.insert_error_rate},
        {"txts_byte_8t", &TSetInfo.byte_8t},
        {"txts_block_len", &TSetInfo.block_len},
        {"txts_statistics_interval", &TSetInfo.statistics_interval},
        {"txtr_Total_errors_BT", &TBasicAnalyse.Total_errors_BT},
        {"txtr_Efs_BT", &TBasicAnalyse.Efs_BT},
        {"txtr_Avg_error_rate_BT", &TBasicAnalyse.Avg_error_rate_BT},
        {"txtr_Bai_efs_BT", &TBasicAnalyse.Bai_efs_BT},
        {"txtr_Blockcount", &TBasicAnalyse.Blockcount},
        {"txtr_Eb", &TBasicAnalyse.Eb},
        {"txtr_Block_avg_er", &TBasicAnalyse.Block_avg_er},
        {"txtr_signal_loss", &TWanrnSecond.signal_loss},
        {"txtr_ais", &TWanrnSecond.ais},
        {"txtr_pattern_loss", &TWanrnSecond.pattern_loss},
    };
    // The table only pairs a label name with the field to show; each pointer is dereferenced here,
    // reading the global's current text.
    for (const auto& [name, value] : values)
        label(name)->setText(*value);
    // The pattern-word pair has no fixed caption. PatternWordCell builds its caption and value
    // from the machine type, the pattern code and the settings, and SetCell writes them.
    e1_frame::SetCell(label("lbls_polarity"), label("txts_polarity"),
                      e1_frame::PatternWordCell(machineType, TSetInfo.pattern_code, TSetInfo));

    // 6. Clock slip for pattern codes 4 or less.
    const bool slip = TSetInfo.pattern_code <= 4;
    // For example, pattern code 3 shows the clock-slip pair and writes its count, while code 5
    // hides the pair and skips writing the count.
    e1_frame::SetCellVisible(label("lblr_clock_slip"), label("txtr_clock_slip"), slip);
    if (slip)
        label("txtr_clock_slip")->setText(TWanrnSecond.clock_slip);

    // 7. Octet loss, caption and count in one label, only with octet timing.
    if (TSetInfo.byte_8t_code == 1)
        label("lblr_Octet_loss")->setText(qv::ResString(64972) + TWanrnSecond.Octet_loss);

    // 8. G.821, signal and events.
    const std::pair<const char*, const QString*> results[] = {
        {"txtr_es821", &TG821Analyse.es821},
        {"txtr_Ses821", &TG821Analyse.Ses821},
        {"txtr_Dm", &TG821Analyse.Dm},
        {"txtr_Unava821", &TG821Analyse.Unava821},
        {"txtr_Baies821", &TG821Analyse.Baies821},
        {"txtr_Baises821", &TG821Analyse.Baises821},
        {"txtr_Baidm", &TG821Analyse.Baidm},
        {"txtr_Baiunava821", &TG821Analyse.Baiunava821},
        {"txtr_Line_frq", &TSignalAnalyse.Line_frq},
        {"txtr_Line_frq_dif", &TSignalAnalyse.Line_frq_dif},
        {"txtr_Event_sum", &TEventRecord.Event_sum},
    };
    // These labels are written unconditionally; none of the G.821, signal or event cells depends
    // on the record's codes.
    for (const auto& [name, value] : results)
        label(name)->setText(*value);
}
