/*
 * Shows one E1 terminal test record, read-only. The dialog has a settings box with a timeslot grid
 * and a tab control of result sheets for basic analysis, G.821, G.826, M.2100, alarm seconds,
 * signal and events. The constructor builds the controls from constant tables of label names, and
 * retranslateUi captions them from the same tables. ShowRecord fills the values from the shared
 * records: TPublicInfo, TSetInfo, TBasicAnalyse and the other analysis records. It decides which
 * cells, pages and tabs appear from the record's frame type, pattern code, model name and machine
 * type. FormShow clears, fills and returns to the basic sheet on each show the program asks for,
 * and a language change refills once filled_ is set.
 */
#include "Detail_QV4830_TERMINAL.h"

#include "DataFunc.h"
#include "e1_report_routines.h"
#include "message_box.h"
#include "u_display_records.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <exception>
#include <utility>

using e1_frame::PairDef;

namespace {

// Passed to SetPairCaptions as the translation context. It must equal the context in each
// QT_TRANSLATE_NOOP below, or those captions are not found at run time.
constexpr const char* kTerminalCtx = "TDetail_QV4830_TERMINALFrm";

// Settings box: rows 1 to 7 of three caption/value pairs.
constexpr PairDef kTerminalSettings[] = {
    {"lblrecord_Name", "txtrecord_Name", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Имя записи:"), 0,
     0},
    {"lbls_function_type", "txts_function_type", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Функция:"),
     0, 1},
    {"lblTest_start_time", "txtTest_start_time",
     QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Время начала:"), 1, 0},
    {"lblTest_stop_time", "txtTest_stop_time",
     QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Время окончания:"), 1, 1},
    {"lblr_test_seconds", "txtr_test_seconds",
     QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Продолжительность:"), 1, 2},
    {"lbls_line_interface1", "txts_line_interface1",
     QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Интерфейс:"), 2, 0},
    {"lbls_line_interface2", "txts_line_interface2",
     QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Код линии:"), 2, 1},
    {"lbls_frame_type", "txts_frame_type", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Фрейминг:"), 2,
     2},
    {"lbls_pattern", "txts_pattern", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Последовательность:"),
     3, 0},
    {"lbls_polarity", "txts_polarity", nullptr, 3, 1}, // pattern word, captioned by ShowRecord
    {"lbls_PRBS_Stand", "txts_PRBS_Stand",
     QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Стандартная ПСП:"), 3, 2},
    {"lbls_insert_error_type", "txts_insert_error_type",
     QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Тип ошибок:"), 4, 0},
    {"lbls_insert_error_mode", "txts_insert_error_mode",
     QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Режим ошибок:"), 4, 1},
    {"lbls_insert_error_rate", "txts_insert_error_rate",
     QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Скорость ошибок:"), 4, 2},
    {"lbls_tx_clk_type", "txts_tx_clk_type",
     QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Синхронизация передатчика:"), 5, 0},
    {"lbls_Tx_clk_dif", "txts_Tx_clk_dif", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Смещение часов:"),
     5, 1},
    {"lbls_statistics_interval", "txts_statistics_interval",
     QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Разрешение:"), 5, 2},
    {"lbls_slot_mode", "txts_slot_mode", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Выбор таймслота:"),
     6, 0},
};

// Row captions left of the timeslot grid.
constexpr PairDef kTerminalSlotCaptions[] = {
    {"lblslotbianh", nullptr, QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Номер таймслота:"), 0, 0},
    {"lbls_tx_slot", nullptr, QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Таймслот передатчика:"), 1, 0},
    {"lbls_rx_slot", nullptr, QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Таймслот приемника:"), 2, 0},
};

// Basic-analysis rows, top to bottom.
constexpr auto kTerminalBasicRows = e1_frame::BasicRowControlNames({"lblr_Eb", "txtr_Eb"});

// Row 0 holds the counts and row 1 the matching percentages, column by column.
constexpr PairDef kTerminalG821[] = {
    {"lblr_es821", "txtr_es821", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "ES:"), 0, 0},
    {"lblr_Ses821", "txtr_Ses821", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "SES:"), 0, 1},
    {"lblr_Dm", "txtr_Dm", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "DM:"), 0, 2},
    {"lblr_Unava821", "txtr_Unava821", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "UAS:"), 0, 3},
    {"lblr_Baies821", "txtr_Baies821", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "ES%:"), 1, 0},
    {"lblr_Baises821", "txtr_Baises821", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "SES%:"), 1, 1},
    {"lblr_Baidm", "txtr_Baidm", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "DM%:"), 1, 2},
    {"lblr_Baiunava821", "txtr_Baiunava821", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "UAS%:"), 1, 3},
};

// Laid out like the G.821 table: counts on row 0 and their percentages below them in the same
// columns.
constexpr PairDef kTerminalG826[] = {
    {"lblr_es826", "txtr_es826", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "EBS:"), 0, 0},
    {"lblr_Ses826", "txtr_Ses826", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "SEBS:"), 0, 1},
    {"lblr_Bbeg826", "txtr_Bbeg826", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "BBE:"), 0, 2},
    {"lblr_Unava826", "txtr_Unava826", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "UAS:"), 0, 3},
    {"lblr_Baies826", "txtr_Baies826", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "EBS%:"), 1, 0},
    {"lblr_Baises826", "txtr_Baises826", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "SEBS%:"), 1, 1},
    {"lblr_Bber", "txtr_Bber", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "BBE%:"), 1, 2},
    {"lblr_Baiunava826", "txtr_Baiunava826", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "UAS%:"), 1, 3},
};

// The direction captions have no value label and take a row of their own, so each direction's
// three counts sit on the row below it.
constexpr PairDef kTerminalM2100[] = {
    {"lblTxDirection", nullptr, QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Направление передачи"), 0,
     0},
    {"lblr_Tx_es", "txtr_Tx_es", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "ES:"), 1, 0},
    {"lblr_Tx_ses", "txtr_Tx_ses", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "SES:"), 1, 1},
    {"lblr_Tx_unava", "txtr_Tx_unava", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "UAS:"), 1, 2},
    {"lblRxDirection", nullptr, QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Направление приема"), 2, 0},
    {"lblr_Rx_es", "txtr_Rx_es", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "ES:"), 3, 0},
    {"lblr_Rx_ses", "txtr_Rx_ses", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "SES:"), 3, 1},
    {"lblr_Rx_unava", "txtr_Rx_unava", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "UAS:"), 3, 2},
};

// Alarm seconds: row 1 keeps its captions; rows 2 and 3 are captioned by frame type.
constexpr PairDef kTerminalAlarms[] = {
    {"lblr_signal_loss", "txtr_signal_loss",
     QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Потеря сигнала:"), 0, 0},
    {"lblr_ais", "txtr_ais", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "AIS:"), 0, 1},
    {"lblr_pattern_loss", "txtr_pattern_loss",
     QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Потеря последовательности:"), 0, 2},
    {"lblr_RM_ALM", "txtr_RM_ALM", nullptr, 1, 0},
    {"lblr_FRAME_LS", "txtr_FRAME_LS", nullptr, 1, 1},
    {"lblr_CAS_MF_LS", "txtr_CAS_MF_LS", nullptr, 1, 2},
    {"lblr_RM_MF_ALM", "txtr_RM_MF_ALM", nullptr, 2, 0},
    {"lblr_CRC_MF_LS", "txtr_CRC_MF_LS", nullptr, 2, 1},
    {"lblr_clock_slip", "txtr_clock_slip", nullptr, 2, 2}, // never shown
};

// The controls of each frame-alarm cell, by e1_frame::FrameAlarmCell.
constexpr std::pair<const char*, const char*> kFrameAlarmNames[e1_frame::kFrameAlarmCellCount] = {
    {"lblr_RM_ALM", "txtr_RM_ALM"},       {"lblr_FRAME_LS", "txtr_FRAME_LS"},
    {"lblr_CAS_MF_LS", "txtr_CAS_MF_LS"}, {"lblr_RM_MF_ALM", "txtr_RM_MF_ALM"},
    {"lblr_CRC_MF_LS", "txtr_CRC_MF_LS"},
};

// One pair per row. ShowRecord hides the level pair for some models but still writes its value.
constexpr PairDef kTerminalSignal[] = {
    {"lblr_Line_frq", "txtr_Line_frq",
     QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Скорость линии на приеме:"), 0, 0},
    {"lblr_Line_frq_dif", "txtr_Line_frq_dif",
     QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Сдвиг частоты приемника:"), 1, 0},
    {"lblr_signal_level", "txtr_signal_level",
     QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Уровень сигнала приемника:"), 2, 0},
};

// A single pair for the event count.
constexpr PairDef kTerminalEvents[] = {
    {"lblr_Event_sum", "txtr_Event_sum",
     QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Суссарное количество записей о событиях:"), 0, 0},
};

// A tab's object name and the title retranslateUi translates for it.
struct TerminalSheetDef {
    const char* name;
    const char* title;
};
// Indexed both by the sheet enum and by tab position: retranslateUi titles tab i with entry i.
// This order must therefore match the order in which the constructor adds the tabs.
constexpr TerminalSheetDef kTerminalSheets[] = {
    {"tsBasic", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Основной анализ")},
    {"tsG821", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Анализ по G.821")},
    {"tsG826", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Анализ по G.826")},
    {"tsM2100", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Анализ M.2100")},
    {"tsAlarm", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Секунды с сигналами об авариях")},
    {"tsSignal", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Анализ сигнала")},
    {"tsEvent", QT_TRANSLATE_NOOP("TDetail_QV4830_TERMINALFrm", "Запись событий")},
};

} // namespace

TDetail_QV4830_TERMINALFrm::TDetail_QV4830_TERMINALFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Detail_QV4830_TERMINALFrm"));
    frame_ = e1_frame::BuildFrame(this, 853, 498);
    connect(frame_.btnreport, &QToolButton::clicked, this, &TDetail_QV4830_TERMINALFrm::btnreportClick);
    connect(frame_.btnExit, &QToolButton::clicked, this, &TDetail_QV4830_TERMINALFrm::btnExitClick);

    grpSettings = new QGroupBox(this);
    grpSettings->setObjectName(QStringLiteral("grpSettings"));
    auto* settings = new QVBoxLayout(grpSettings);
    settings->setSpacing(2);
    // No parent here: the grid is added to the settings column below and takes its owner from
    // there.
    auto* settingsGrid = new QGridLayout;
    settingsGrid->setVerticalSpacing(2);
    settingsGrid->setHorizontalSpacing(8);
    e1_frame::AddPairs(grpSettings, settingsGrid, kTerminalSettings);
    settings->addLayout(settingsGrid);

    // Timeslot rows: captions at the left, the grid on the notebook's second page.
    auto* slotRow = new QHBoxLayout;
    auto* slotCaptions = new QGridLayout;
    slotCaptions->setVerticalSpacing(0);
    e1_frame::AddPairs(grpSettings, slotCaptions, kTerminalSlotCaptions);
    // A fixed 15 px height for each of the three row captions, whatever their font.
    for (const PairDef& p : kTerminalSlotCaptions)
        label(p.lbl)->setFixedHeight(15);
    slotRow->addLayout(slotCaptions);
    // Page 0 is an empty widget and page 1 the slot grid. ShowRecord picks page 1 for framed
    // records and page 0 for unframed ones.
    Notebook1 = new QStackedWidget(grpSettings);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->addWidget(new QWidget(Notebook1));
    slotGrid = e1_frame::MakeSlotGrid(Notebook1, QString());
    Notebook1->addWidget(slotGrid);
    // Sized to the grid, so the blank page takes the same room and the settings box keeps its
    // height for framed and unframed records alike.
    Notebook1->setFixedSize(slotGrid->size());
    slotRow->addWidget(Notebook1);
    slotRow->addStretch(1);
    settings->addLayout(slotRow);
    frame_.body->addWidget(grpSettings);

    grpResults = new QGroupBox(this);
    grpResults->setObjectName(QStringLiteral("grpResults"));
    auto* results = new QVBoxLayout(grpResults);
    PageControl1 = new QTabWidget(grpResults);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    auto* basic = new QWidget(PageControl1);
    basic->setObjectName(QString::fromLatin1(kTerminalSheets[kBasicSheet].name));
    auto* basicOuter = new QVBoxLayout(basic);
    auto* basicGrid = new QGridLayout;
    basicGrid->setVerticalSpacing(2);
    // Each row has its caption in column 0 and three caption/value pairs after it. Pair c takes
    // columns 1 + 2c and 2 + 2c, so the last pair (c = 2) sits in columns 5 and 6.
    for (int r = 0; r < e1_frame::kBasicRowCount; ++r) {
        auto* caption = new QLabel(basic);
        caption->setObjectName(QString::fromLatin1(kTerminalBasicRows[r].caption));
        basicGrid->addWidget(caption, r, 0);
        for (int c = 0; c < 3; ++c) {
            auto* lbl = new QLabel(basic);
            lbl->setObjectName(QString::fromLatin1(kTerminalBasicRows[r].pairs[c].first));
            auto* txt = new QLabel(basic);
            txt->setObjectName(QString::fromLatin1(kTerminalBasicRows[r].pairs[c].second));
            basicGrid->addWidget(lbl, r, 1 + 2 * c);
            basicGrid->addWidget(txt, r, 2 + 2 * c);
        }
    }
    basicOuter->addLayout(basicGrid);
    basicOuter->addStretch(1);
    // Added with no title: retranslateUi titles every tab by index.
    PageControl1->addTab(basic, QString());
    // The other six sheets follow in kTerminalSheets order, after the basic sheet at index 0.
    e1_frame::AddPairSheet(PageControl1, kTerminalSheets[kG821Sheet].name, kTerminalG821);
    e1_frame::AddPairSheet(PageControl1, kTerminalSheets[kG826Sheet].name, kTerminalG826);
    e1_frame::AddPairSheet(PageControl1, kTerminalSheets[kM2100Sheet].name, kTerminalM2100);
    e1_frame::AddPairSheet(PageControl1, kTerminalSheets[kAlarmSheet].name, kTerminalAlarms);
    e1_frame::AddPairSheet(PageControl1, kTerminalSheets[kSignalSheet].name, kTerminalSignal);
    e1_frame::AddPairSheet(PageControl1, kTerminalSheets[kEventSheet].name, kTerminalEvents);
    // Hidden once here. kFrameAlarmNames leaves this cell out, so ShowRecord does not show it
    // again.
    e1_frame::SetCellVisible(label("lblr_clock_slip"), label("txtr_clock_slip"), false);
    results->addWidget(PageControl1);
    frame_.body->addWidget(grpResults, 1);

    retranslateUi();
}

void TDetail_QV4830_TERMINALFrm::retranslateUi()
{
    e1_frame::RetranslateFrame(frame_);
    grpSettings->setTitle(tr("Настройки"));
    grpResults->setTitle(tr("Результаты"));
    // Every caption table, the slot captions included, is captioned under the same context.
    for (auto pairs :
         {std::span<const PairDef>(kTerminalSettings), std::span<const PairDef>(kTerminalSlotCaptions),
          std::span<const PairDef>(kTerminalG821), std::span<const PairDef>(kTerminalG826),
          std::span<const PairDef>(kTerminalM2100), std::span<const PairDef>(kTerminalAlarms),
          std::span<const PairDef>(kTerminalSignal), std::span<const PairDef>(kTerminalEvents)})
        e1_frame::SetPairCaptions(this, kTerminalCtx, pairs);
    // Tabs that ShowRecord hides keep their index, so i runs over all seven tabs and still matches
    // kTerminalSheets.
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabText(i, tr(kTerminalSheets[i].title));
    slotGrid->setToolTip(tr("*  选中的时隙    .未选中的时隙"));
}

QLabel* TDetail_QV4830_TERMINALFrm::label(const char* name) const
{
    return e1_frame::FindLabel(this, name);
}

void TDetail_QV4830_TERMINALFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only shows the program asks for reload the record; a window the system restores keeps its
    // contents.
    if (!event->spontaneous())
        FormShow();
}

void TDetail_QV4830_TERMINALFrm::FormShow()
{
    e1_frame::WaitCursor hourglass;
    e1_frame::CentreOnScreen(this);
    frame_.btnreport->setEnabled(HasE1ReportRoutine(E1Report::Terminal));
    setWindowTitle(
        e1_frame::DetailCaption(TPublicInfo.model_name, TSetInfo.function_type, TPublicInfo.Bianh));
    ClearValues();
    ShowRecord();
    // After ShowRecord, so each show starts on the basic sheet whichever tab was open before.
    PageControl1->setCurrentIndex(kBasicSheet);
    filled_ = true;
}

void TDetail_QV4830_TERMINALFrm::keyPressEvent(QKeyEvent* event)
{
    // FormKeyPress: Esc closes like "Назад"; other keys go on as they are.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDetail_QV4830_TERMINALFrm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // Captions set from the record follow the language too.
        if (filled_) {
            ClearValues();
            ShowRecord();
        }
    }
}

void TDetail_QV4830_TERMINALFrm::btnreportClick()
{
    // No picture is saved before this report runs.
    RunE1Report(E1Report::Terminal);
}

void TDetail_QV4830_TERMINALFrm::btnExitClick()
{
    close();
}

void TDetail_QV4830_TERMINALFrm::ClearValues()
{
    e1_frame::ClearValueLabels(this);
}

// Empties every basic-row caption and every caption/value pair, so no text from an earlier fill or
// language stays in the new rows.
void TDetail_QV4830_TERMINALFrm::ClearBasicSheet()
{
    for (const e1_frame::BasicRowNames& row : kTerminalBasicRows) {
        label(row.caption)->clear();
        for (const auto& [lbl, txt] : row.pairs) {
            label(lbl)->clear();
            label(txt)->clear();
        }
    }
}

// Empties both labels of each of the five frame-alarm cells, leaving the first alarm row and the
// clock-slip cell as they are.
void TDetail_QV4830_TERMINALFrm::ClearFrameAlarmCells()
{
    for (const auto& [lbl, txt] : kFrameAlarmNames) {
        label(lbl)->clear();
        label(txt)->clear();
    }
}

void TDetail_QV4830_TERMINALFrm::ShowSlotGrid()
{
    // e1_frame::ShowSlotGrid turns the frame type and the transmit and receive timeslot settings
    // into the grid's contents, and FillSlotGrid writes them into slotGrid.
    e1_frame::FillSlotGrid(
        slotGrid, e1_frame::ShowSlotGrid(TSetInfo.frame_type_code, TSetInfo.tx_slot, TSetInfo.rx_slot));
}

void TDetail_QV4830_TERMINALFrm::ShowRecord()
{
    // 1. The machine-type rules take the record's code from the database.
    int machineType = 0;
    try {
        // Stays 0 when the lookup throws; the warning is shown and the pattern word is then chosen
        // for type 0.
        machineType = GetDataFunc().GetMachineType(TPublicInfo.Bianh);
    } catch (const std::exception& e) {
        qv::showMessage({tr("Тип прибора записи не прочитан: %1").arg(QString::fromUtf8(e.what())),
                         windowTitle(), qv::MsgIcon::Warning, qv::MsgButtons::Ok});
    }
    const int frameType = TSetInfo.frame_type_code;
    // Writes each value label by name. Every name must be a label on this dialog, since the result
    // of label() is used at once.
    const auto setTexts = [this](std::initializer_list<std::pair<const char*, const QString*>> cells) {
        for (const auto& [name, value] : cells)
            label(name)->setText(*value);
    };

    // 2. Settings.
    setTexts({
        {"txtTest_start_time", &TPublicInfo.start_time},
        {"txtTest_stop_time", &TPublicInfo.stop_time},
        {"txtr_test_seconds", &TPublicInfo.test_duration},
        {"txtrecord_Name", &TPublicInfo.record_name},
        {"txts_function_type", &TSetInfo.function_type},
        {"txts_line_interface1", &TSetInfo.line_interface1},
        {"txts_line_interface2", &TSetInfo.line_interface2},
        {"txts_frame_type", &TSetInfo.frame_type},
        {"txts_pattern", &TSetInfo.pattern},
    });
    // The pattern-word pair gets its caption and value together, chosen by machine type and
    // pattern code. Its table entry has no caption for that reason.
    e1_frame::SetCell(label("lbls_polarity"), label("txts_polarity"),
                      e1_frame::PatternWordCell(machineType, TSetInfo.pattern_code, TSetInfo));
    setTexts({
        {"txts_PRBS_Stand", &TSetInfo.PRBS_Stand},
        {"txts_insert_error_type", &TSetInfo.insert_error_type},
        {"txts_insert_error_mode", &TSetInfo.insert_error_mode},
        {"txts_insert_error_rate", &TSetInfo.insert_error_rate},
        {"txts_tx_clk_type", &TSetInfo.tx_clk_type},
        {"txts_Tx_clk_dif", &TSetInfo.Tx_clk_dif},
        {"txts_statistics_interval", &TSetInfo.statistics_interval},
    });

    // 3. Timeslots, for framed records only.
    const bool framed = frameType != e1_frame::kUnframed;
    // Framed records show the grid page, the slot grid contents and the slot mode.
    if (framed) {
        Notebook1->setCurrentIndex(1);
        ShowSlotGrid();
        label("txts_slot_mode")->setText(TSetInfo.slot_mode);
    } else {
        // Unframed records show the blank page and write no slot mode.
        Notebook1->setCurrentIndex(0);
    }
    // The slot-mode pair and the three row captions follow framed too, so an unframed record shows
    // neither the grid nor its captions.
    e1_frame::SetCellVisible(label("lbls_slot_mode"), label("txts_slot_mode"), framed);
    for (const PairDef& p : kTerminalSlotCaptions)
        label(p.lbl)->setVisible(framed);

    // 4. Basic analysis by frame type.
    ClearBasicSheet();
    // BasicAnalysisRows picks each row's caption and three cells by frame type. Row r and cell c
    // of the result go to row r and pair c of kTerminalBasicRows.
    const e1_frame::BasicRows rows = e1_frame::BasicAnalysisRows(frameType, TBasicAnalyse);
    for (int r = 0; r < e1_frame::kBasicRowCount; ++r) {
        label(kTerminalBasicRows[r].caption)->setText(rows[r].caption);
        for (int c = 0; c < 3; ++c)
            e1_frame::SetCell(label(kTerminalBasicRows[r].pairs[c].first),
                              label(kTerminalBasicRows[r].pairs[c].second), rows[r].cells[c]);
    }

    // 5 and 6. G.821; G.826 for unframed records, M.2100 otherwise (its values always).
    setTexts({
        {"txtr_es821", &TG821Analyse.es821},
        {"txtr_Ses821", &TG821Analyse.Ses821},
        {"txtr_Dm", &TG821Analyse.Dm},
        {"txtr_Unava821", &TG821Analyse.Unava821},
        {"txtr_Baies821", &TG821Analyse.Baies821},
        {"txtr_Baises821", &TG821Analyse.Baises821},
        {"txtr_Baidm", &TG821Analyse.Baidm},
        {"txtr_Baiunava821", &TG821Analyse.Baiunava821},
    });
    // G.826 values are written only for unframed records, the only ones whose G.826 tab is shown.
    if (!framed) {
        setTexts({
            {"txtr_es826", &TG826Analyse.es826},
            {"txtr_Ses826", &TG826Analyse.Ses826},
            {"txtr_Bbeg826", &TG826Analyse.Bbeg826},
            {"txtr_Unava826", &TG826Analyse.Unava826},
            {"txtr_Baies826", &TG826Analyse.Baies826},
            {"txtr_Baises826", &TG826Analyse.Baises826},
            {"txtr_Bber", &TG826Analyse.Bber},
            {"txtr_Baiunava826", &TG826Analyse.Baiunava826},
        });
    }
    // Exactly one of the two tabs shows: G.826 when unframed, M.2100 when framed.
    PageControl1->setTabVisible(kG826Sheet, !framed);
    PageControl1->setTabVisible(kM2100Sheet, framed);
    // Written for every record, even when its tab is hidden.
    setTexts({
        {"txtr_Tx_es", &TM2100Analyse.Tx_es},
        {"txtr_Tx_ses", &TM2100Analyse.Tx_ses},
        {"txtr_Tx_unava", &TM2100Analyse.Tx_unava},
        {"txtr_Rx_es", &TM2100Analyse.Rx_es},
        {"txtr_Rx_ses", &TM2100Analyse.Rx_ses},
        {"txtr_Rx_unava", &TM2100Analyse.Rx_unava},
    });

    // 7. Signal; the level cell by model.
    label("txtr_Line_frq")->setText(TSignalAnalyse.Line_frq);
    label("txtr_Line_frq_dif")->setText(TSignalAnalyse.Line_frq_dif);
    label("txtr_signal_level")->setText(TSignalAnalyse.signal_level);
    // ReceiveLevelHidden decides by model name alone; the value above is written either way.
    e1_frame::SetCellVisible(label("lblr_signal_level"), label("txtr_signal_level"),
                             !e1_frame::ReceiveLevelHidden(TPublicInfo.model_name));

    // 8. Alarm seconds: row 1 always, rows 2 and 3 by frame type.
    label("txtr_signal_loss")->setText(TWanrnSecond.signal_loss);
    label("txtr_ais")->setText(TWanrnSecond.ais);
    label("txtr_pattern_loss")->setText(TWanrnSecond.pattern_loss);
    // Empties the five cells before writing them again, so nothing from an earlier fill remains.
    ClearFrameAlarmCells();
    const e1_frame::FrameAlarmCells alarms =
        e1_frame::TerminalFrameAlarmCells(frameType, TSetInfo.pattern_code, TWanrnSecond);
    // Entry i of the result belongs to kFrameAlarmNames[i]; both follow the FrameAlarmCell order.
    for (int i = 0; i < e1_frame::kFrameAlarmCellCount; ++i)
        e1_frame::SetCell(label(kFrameAlarmNames[i].first), label(kFrameAlarmNames[i].second), alarms[i]);

    // 9. Events.
    label("txtr_Event_sum")->setText(TEventRecord.Event_sum);
}
