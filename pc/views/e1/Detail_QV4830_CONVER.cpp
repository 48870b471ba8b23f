/*
 * Builds and fills the QV4830 converter detail dialog. It has a settings box whose labels are
 * placed at absolute positions, a timeslot grid, and a seven-tab results area made through
 * e1_frame helpers. Every label is created with an object name and found again by that name
 * through label(), so the name tables tie together construction, retranslateUi and filling. On
 * each non-spontaneous show, FormShow clears all values and ShowRecord copies the global record
 * structures into labels. e1_conver rules keyed by converter and frame type choose the shown page,
 * tabs, setting positions and cells. A language change retranslates and, once a record has been
 * shown, refills it.
 */
#include "Detail_QV4830_CONVER.h"

#include "DataFunc.h"
#include "e1_conver_rules.h"
#include "e1_report_routines.h"
#include "message_box.h"
#include "u_display_records.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

using e1_frame::PairDef;

namespace {

// The context must match the one in every QT_TRANSLATE_NOOP below, or QCoreApplication::translate
// will not find their translations.
constexpr const char* kConverCtx = "TDetail_QV4830_CONVERFrm";

// The settings box places its labels itself: the value labels of some
// positions move to fixed x positions by converter type.
constexpr int kRowTop = 18;
// A settings row at index r sits at y = 18 + 18 * r, so row 3 is at y 72.
constexpr int kRowStep = 18;
// The caption and value x positions are indexed by a pair's column. For example, row 3 column 2
// puts the caption at (540, 72) and the value at (692, 72).
constexpr int kCaptionX[3] = {8, 290, 540};
constexpr int kValueX[3] = {165, 440, 692};
// The height leaves room below settings row 8 (y 162) for the slot grid, which starts at y 184.
constexpr int kSettingsHeight = 240;
constexpr int kSlotRowHeight = 15; // a timeslot grid row

// row and col place the pair on the absolute grid above; col must be 0 to 2, because it indexes
// kCaptionX and kValueX.
struct PlacedPair {
    const char* lbl;
    const char* txt;
    const char* caption; // form text; null when set at run time
    int row;
    int col;
};
// These eight pairs keep fixed captions, which retranslateUi sets. Their values are re-placed
// after each caption is resized.
constexpr PlacedPair kFixed[] = {
    {"lblTest_start_time", "txtTest_start_time",
     QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Время начала:"), 0, 0},
    {"lblTest_stop_time", "txtTest_stop_time",
     QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Время окончания:"), 0, 1},
    {"lblr_test_seconds", "txtr_test_seconds",
     QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Продолжительность:"), 0, 2},
    {"lblrecord_Name", "txtrecord_Name", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Имя записи:"), 1, 0},
    {"lbls_function_type", "txts_function_type", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Функция:"), 1,
     1},
    {"lbls_sync_async_mode", "txts_sync_async_mode",
     QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Режим передачи:"), 1, 2},
    {"lbls_tx_interface_type", "txts_tx_interface_type",
     QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Интерфейс передатчика:"), 2, 0},
    {"lbls_rx_interface_type", "txts_rx_interface_type",
     QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Интерфейс приемника:"), 2, 1},
};

// P1 to P16, captioned at run time.
constexpr PlacedPair kPositions[e1_conver::kPositionCount] = {
    {"lbls_frame_type", "txts_frame_type", nullptr, 2, 2},
    {"lbls_insert_error_type", "txts_insert_error_type", nullptr, 3, 0},
    {"lbls_insert_error_mode", "txts_insert_error_mode", nullptr, 3, 1},
    {"lbls_insert_error_rate", "txts_insert_error_rate", nullptr, 3, 2},
    {"lbls_pattern", "txts_pattern", nullptr, 4, 0},
    {"lbls_polarity", "txts_polarity", nullptr, 4, 1},
    {"lbls_line_interface2", "txts_line_interface2", nullptr, 4, 2},
    {"lbls_Tx_slot_sum", "txts_Tx_slot_sum", nullptr, 5, 0},
    {"lbls_tx_clk_type", "txts_tx_clk_type", nullptr, 5, 1},
    {"lbls_line_interface1", "txts_line_interface1", nullptr, 5, 2},
    {"lbls_DTE_DCE_mode", "txts_DTE_DCE_mode", nullptr, 6, 0},
    {"lbls_block_len", "txts_block_len", nullptr, 6, 1},
    {"lbls_Dc_lin_speed_N", "txts_Dc_lin_speed_N", nullptr, 6, 2},
    {"lbls_rx_clk_mode", "txts_rx_clk_mode", nullptr, 7, 0},
    {"lbls_statistics_interval", "txts_statistics_interval", nullptr, 7, 2},
    {"lbls_rx_clk_edge", "txts_rx_clk_edge", nullptr, 8, 0},
};

// These entries have caption labels only, with no value label. They are placed at slotTop + 15 *
// row, beside the two slot grid rows.
constexpr PairDef kSlotCaptions[] = {
    {"lblslotbianh", nullptr, QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Номер таймслота:"), 0, 0},
    {"lbls_rx_slot", nullptr, QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Тайм слот Е1:"), 1, 0},
};

// Page "Terminal": the termination window's six basic rows.
constexpr auto kConverBasicRows = e1_frame::BasicRowControlNames({"lblr_Eb_2", "txtr_Eb_2"});

// Page "Data": block results.
constexpr PairDef kDataPairs[] = {
    {"lblData_errors", "txtData_errors", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Ошибки:"), 0, 0},
    {"lblData_Efs", "txtData_Efs", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "EFS:"), 0, 1},
    {"lblData_avg_rate", "txtData_avg_rate",
     QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Средняя скорость:"), 0, 2},
    {"lblData_Bai_efs", "txtData_Bai_efs", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "EFS%:"), 0, 3},
    {"lblr_Blockcount", "txtr_Blockcount", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Блок:"), 1, 0},
    {"lblr_Eb", "txtr_Eb", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "EB:"), 1, 1},
    {"lblr_Block_avg_er", "txtr_Block_avg_er", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "EBR:"), 1, 2},
};

constexpr PairDef kConverG821[] = {
    {"lblr_es821", "txtr_es821", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "ES:"), 0, 0},
    {"lblr_Ses821", "txtr_Ses821", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "SES:"), 0, 1},
    {"lblr_Dm", "txtr_Dm", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "DM:"), 0, 2},
    {"lblr_Unava821", "txtr_Unava821", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "UAS:"), 0, 3},
    {"lblr_Baies821", "txtr_Baies821", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "ES%:"), 1, 0},
    {"lblr_Baises821", "txtr_Baises821", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "SES%:"), 1, 1},
    {"lblr_Baidm", "txtr_Baidm", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "DM%:"), 1, 2},
    {"lblr_Baiunava821", "txtr_Baiunava821", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "UAS%:"), 1, 3},
};

constexpr PairDef kG826[] = {
    {"lblr_es826", "txtr_es826", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "EBS:"), 0, 0},
    {"lblr_Ses826", "txtr_Ses826", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "SEBS:"), 0, 1},
    {"lblr_Bbeg826", "txtr_Bbeg826", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "BBE:"), 0, 2},
    {"lblr_Unava826", "txtr_Unava826", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "UAS:"), 0, 3},
    {"lblr_Baies826", "txtr_Baies826", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "EBS%:"), 1, 0},
    {"lblr_Baises826", "txtr_Baises826", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "SEBS%:"), 1, 1},
    {"lblr_Bber", "txtr_Bber", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "BBE%:"), 1, 2},
    {"lblr_Baiunava826", "txtr_Baiunava826", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "UAS%:"), 1, 3},
};

// The entries with a null value name are direction headings that occupy a whole row by themselves.
constexpr PairDef kM2100[] = {
    {"lblTxDirection", nullptr, QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Направление передачи"), 0, 0},
    {"lblr_Tx_es", "txtr_Tx_es", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "ES:"), 1, 0},
    {"lblr_Tx_ses", "txtr_Tx_ses", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "SES:"), 1, 1},
    {"lblr_Tx_unava", "txtr_Tx_unava", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "UAS:"), 1, 2},
    {"lblRxDirection", nullptr, QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Направление приема"), 2, 0},
    {"lblr_Rx_es", "txtr_Rx_es", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "ES:"), 3, 0},
    {"lblr_Rx_ses", "txtr_Rx_ses", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "SES:"), 3, 1},
    {"lblr_Rx_unava", "txtr_Rx_unava", QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "UAS:"), 3, 2},
};

// Alarm cells C1 to C8 (caption and value in one label), the unused fourth
// row and the clock-slip pair that stays hidden.
constexpr const char* kAlarmCells[8] = {"lblAlarmC1", "lblAlarmC2", "lblAlarmC3", "lblAlarmC4",
                                        "lblAlarmC5", "lblAlarmC6", "lblAlarmC7", "lblAlarmC8"};
// These sit in an extra grid row inserted under the C1 to C8 cells. They are only cleared, never
// filled.
constexpr const char* kAlarmRow4[] = {"lblr_Clock_loss", "lblr_Octet_loss"};

// Signal cells: caption and value in one label.
constexpr const char* kSignalCells[3] = {"lblr_Line_frq", "lblr_Line_frq_dif", "lblr_signal_level"};

constexpr PairDef kEvents[] = {
    {"lblr_Event_sum", "txtr_Event_sum",
     QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Суссарное количество записей о событиях:"), 0, 0},
};

// Titles are applied by tab index, so their order must match the addTab order in the constructor:
// basic, G.821, G.826, M.2100, alarm, signal, event.
constexpr const char* kSheetTitles[] = {
    QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Основной анализ"),
    QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Анализ по G.821"),
    QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Анализ по G.826"),
    QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Анализ M.2100"),
    QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Секунды с сигналами об авариях"),
    QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Анализ сигнала"),
    QT_TRANSLATE_NOOP("TDetail_QV4830_CONVERFrm", "Запись событий"),
};

// The object name is the only handle kept for most labels; label() finds them by it later.
QLabel* newLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A sheet of one-label cells, three per row.
QWidget* cellSheet(QWidget* parent, const char* name, std::span<const char* const> cells)
{
    auto* sheet = new QWidget(parent);
    sheet->setObjectName(QString::fromLatin1(name));
    auto* outer = new QVBoxLayout(sheet);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    for (std::size_t i = 0; i < cells.size(); ++i)
        grid->addWidget(newLabel(sheet, cells[i]), int(i / 3), int(i % 3));
    outer->addLayout(grid);
    // The stretch keeps the grid at the top. It also sets the layout's second slot, which the
    // alarm sheet later takes for its extra row.
    outer->addStretch(1);
    return sheet;
}

} // namespace

TDetail_QV4830_CONVERFrm::TDetail_QV4830_CONVERFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Detail_QV4830_CONVERFrm"));
    // BuildFrame supplies the report and exit buttons and the body layout that both group boxes
    // join.
    frame_ = e1_frame::BuildFrame(this, 888, 530);
    connect(frame_.btnreport, &QToolButton::clicked, this, &TDetail_QV4830_CONVERFrm::btnreportClick);
    connect(frame_.btnExit, &QToolButton::clicked, this, &TDetail_QV4830_CONVERFrm::btnExitClick);

    grpSettings = new QGroupBox(this);
    grpSettings->setObjectName(QStringLiteral("grpSettings"));
    grpSettings->setFixedHeight(kSettingsHeight);
    // The settings box has no layout; every label is moved to its table position. The value x is
    // only a starting point, which retranslateUi and placePosition shift right when a caption is
    // long.
    for (auto table : {std::span<const PlacedPair>(kFixed), std::span<const PlacedPair>(kPositions)})
        for (const PlacedPair& p : table) {
            QLabel* caption = newLabel(grpSettings, p.lbl);
            caption->move(kCaptionX[p.col], kRowTop + kRowStep * p.row);
            QLabel* value = newLabel(grpSettings, p.txt);
            value->move(kValueX[p.col], kRowTop + kRowStep * p.row);
        }
    // 18 + 18 * 9 + 4 gives 184, just below the last settings row.
    const int slotTop = kRowTop + kRowStep * 9 + 4;
    for (const PairDef& p : kSlotCaptions) {
        QLabel* caption = newLabel(grpSettings, p.lbl);
        caption->move(kCaptionX[0], slotTop + kSlotRowHeight * p.row);
    }
    slotGrid = e1_frame::MakeSlotGrid(grpSettings, QString(), e1_conver::kSlotRows);
    slotGrid->move(kValueX[0], slotTop);
    frame_.body->addWidget(grpSettings);

    grpResults = new QGroupBox(this);
    grpResults->setObjectName(QStringLiteral("grpResults"));
    auto* results = new QVBoxLayout(grpResults);
    PageControl1 = new QTabWidget(grpResults);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    auto* basic = new QWidget(PageControl1);
    basic->setObjectName(QStringLiteral("tsBasic"));
    auto* basicOuter = new QVBoxLayout(basic);
    basicOuter->setContentsMargins(0, 0, 0, 0);
    // The stacked widget holds the Terminal page and then the Data page. ShowRecord switches
    // between them with kTerminalPage and kDataPage, so this order matters.
    NotebookBasic = new QStackedWidget(basic);
    NotebookBasic->setObjectName(QStringLiteral("NotebookBasic"));
    auto* terminal = new QWidget(NotebookBasic);
    terminal->setObjectName(QStringLiteral("Terminal"));
    auto* terminalOuter = new QVBoxLayout(terminal);
    auto* basicGrid = new QGridLayout;
    basicGrid->setVerticalSpacing(2);
    // Each basic row has its caption in column 0, then three caption/value pairs: pair c goes in
    // columns 1 + 2c and 2 + 2c, so pair 2 uses columns 5 and 6.
    for (int r = 0; r < e1_frame::kBasicRowCount; ++r) {
        basicGrid->addWidget(newLabel(terminal, kConverBasicRows[r].caption), r, 0);
        for (int c = 0; c < 3; ++c) {
            basicGrid->addWidget(newLabel(terminal, kConverBasicRows[r].pairs[c].first), r, 1 + 2 * c);
            basicGrid->addWidget(newLabel(terminal, kConverBasicRows[r].pairs[c].second), r, 2 + 2 * c);
        }
    }
    terminalOuter->addLayout(basicGrid);
    terminalOuter->addStretch(1);
    NotebookBasic->addWidget(terminal);
    NotebookBasic->addWidget(e1_frame::MakePairSheet(NotebookBasic, "Data", kDataPairs));
    basicOuter->addWidget(NotebookBasic);
    // Tab texts stay empty here and are set in retranslateUi from kSheetTitles.
    PageControl1->addTab(basic, QString());
    PageControl1->addTab(e1_frame::MakePairSheet(PageControl1, "tsG821", kConverG821), QString());
    PageControl1->addTab(e1_frame::MakePairSheet(PageControl1, "tsG826", kG826), QString());
    PageControl1->addTab(e1_frame::MakePairSheet(PageControl1, "tsM2100", kM2100), QString());

    auto* alarm = cellSheet(PageControl1, "tsAlarm", kAlarmCells);
    auto* row4 = new QGridLayout;
    for (std::size_t i = 0; i < std::size(kAlarmRow4); ++i)
        row4->addWidget(newLabel(alarm, kAlarmRow4[i]), 0, int(i));
    QLabel* slipCaption = newLabel(alarm, "lblr_clock_slip");
    QLabel* slipValue = newLabel(alarm, "txtr_clock_slip");
    row4->addWidget(slipCaption, 0, 2);
    row4->addWidget(slipValue, 0, 3);
    e1_frame::SetCellVisible(slipCaption, slipValue, false);
    // The cast relies on cellSheet having given the sheet a QVBoxLayout. Index 1 puts the extra
    // row after the cell grid and before the stretch.
    static_cast<QVBoxLayout*>(alarm->layout())->insertLayout(1, row4);
    PageControl1->addTab(alarm, QString());
    PageControl1->addTab(cellSheet(PageControl1, "tsSignal", kSignalCells), QString());
    PageControl1->addTab(e1_frame::MakePairSheet(PageControl1, "tsEvent", kEvents), QString());
    results->addWidget(PageControl1);
    frame_.body->addWidget(grpResults, 1);

    // This must run last, because it looks up labels by name and resizes them.
    retranslateUi();
}

void TDetail_QV4830_CONVERFrm::retranslateUi()
{
    e1_frame::RetranslateFrame(frame_);
    grpSettings->setTitle(tr("Настройки"));
    grpResults->setTitle(tr("Результаты"));
    // Each fixed caption is resized to its translated text, and its value is pushed to at least 6
    // px past the caption's end. For example, a caption at x 8 that is 170 wide puts its value at
    // max(165, 184) = 184.
    for (const PlacedPair& p : kFixed) {
        QLabel* caption = label(p.lbl);
        caption->setText(QCoreApplication::translate(kConverCtx, p.caption));
        caption->adjustSize();
        QLabel* value = label(p.txt);
        value->move(std::max(kValueX[p.col], caption->x() + caption->width() + 6), value->y());
    }
    // The position captions are not set here, because they come from the record through
    // SettingPositions. That is why changeEvent refills a shown record.
    for (auto pairs : {std::span<const PairDef>(kSlotCaptions), std::span<const PairDef>(kDataPairs),
                       std::span<const PairDef>(kConverG821), std::span<const PairDef>(kG826),
                       std::span<const PairDef>(kM2100), std::span<const PairDef>(kEvents)})
        e1_frame::SetPairCaptions(this, kConverCtx, pairs);
    // The slot captions are placed absolutely, so their sizes must follow the new text or longer
    // translations would be clipped.
    for (const PairDef& p : kSlotCaptions)
        label(p.lbl)->adjustSize();
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabText(i, tr(kSheetTitles[i]));
    slotGrid->setToolTip(tr("*  选中的时隙    .未选中的时隙"));
}

// Callers use the result directly, so every name passed must have been created in the constructor.
QLabel* TDetail_QV4830_CONVERFrm::label(const char* name) const
{
    return e1_frame::FindLabel(this, name);
}

// Only a programmatic show refills the dialog; a show coming from the window system, such as
// restoring the window, keeps the current contents.
void TDetail_QV4830_CONVERFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TDetail_QV4830_CONVERFrm::FormShow()
{
    // The wait cursor lasts until FormShow returns, covering the whole refill.
    e1_frame::WaitCursor hourglass;
    e1_frame::CentreOnScreen(this);
    // The report button is enabled only when a converter report routine has been registered.
    frame_.btnreport->setEnabled(HasE1ReportRoutine(E1Report::Conver));
    // Clearing first stops any label that this record does not fill from keeping the previous
    // record's text.
    ClearValues();
    ShowRecord();
    // The caption's function text follows the "Mux & Demux" rule, so it is
    // set once ShowRecord has read the machine type.
    setWindowTitle(e1_frame::DetailCaption(TPublicInfo.model_name,
                                           e1_conver::FunctionText(machineType_, TSetInfo.function_type),
                                           TPublicInfo.Bianh));
    PageControl1->setCurrentIndex(kBasicSheet);
    // After this, a language change also refills the values, not only the captions.
    filled_ = true;
}

void TDetail_QV4830_CONVERFrm::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Escape closes the dialog; Escape with modifiers and all other keys go to
    // QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDetail_QV4830_CONVERFrm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // The values and position captions are translated text built at fill time, so they are
        // rebuilt after the captions change.
        if (filled_) {
            ClearValues();
            ShowRecord();
        }
    }
}

void TDetail_QV4830_CONVERFrm::btnreportClick()
{
    RunE1Report(E1Report::Conver);
}

void TDetail_QV4830_CONVERFrm::btnExitClick()
{
    close();
}

void TDetail_QV4830_CONVERFrm::ClearValues()
{
    e1_frame::ClearValueLabels(this);
}

// Only the positions are cleared. Each position is set again from the rules, and one that a record
// leaves unused would otherwise keep old text.
void TDetail_QV4830_CONVERFrm::ClearSettingCells()
{
    for (const PlacedPair& p : kPositions) {
        label(p.lbl)->clear();
        label(p.txt)->clear();
    }
}

void TDetail_QV4830_CONVERFrm::ClearBasicSheet()
{
    for (const e1_frame::BasicRowNames& row : kConverBasicRows) {
        label(row.caption)->clear();
        for (const auto& [lbl, txt] : row.pairs) {
            label(lbl)->clear();
            label(txt)->clear();
        }
    }
}

void TDetail_QV4830_CONVERFrm::ClearAlarmSheet()
{
    for (const char* name : kAlarmCells)
        label(name)->clear();
    for (const char* name : kAlarmRow4)
        label(name)->clear();
    label("lblr_clock_slip")->clear();
    label("txtr_clock_slip")->clear();
}

void TDetail_QV4830_CONVERFrm::ClearSignalSheet()
{
    for (const char* name : kSignalCells)
        label(name)->clear();
}

// The captions and values are resized first so that both the caption width and the value's own
// width are current.
void TDetail_QV4830_CONVERFrm::placePosition(int index, int valueX)
{
    const PlacedPair& p = kPositions[index];
    QLabel* caption = label(p.lbl);
    QLabel* value = label(p.txt);
    caption->adjustSize();
    value->adjustSize();
    // Without a fixed place a value starts after a long caption.
    const int x =
        valueX == e1_conver::kKeepX ? std::max(kValueX[p.col], caption->x() + caption->width() + 6) : valueX;
    // With kKeepX the value follows the caption, for example max(440, 290 + 160 + 6) = 456. Any
    // other value is an x that the rule fixes exactly.
    value->move(x, value->y());
}

// Only the first two grid rows come from the converter rule. The grid and both of its captions are
// shown or hidden together by view.shown.
void TDetail_QV4830_CONVERFrm::ShowSlotGrid()
{
    const e1_conver::SlotView view = e1_conver::ConverSlotGrid(
        TSetInfo.interface_convert_type, TSetInfo.frame_type_code, TSetInfo.tx_slot, TSetInfo.rx_slot);
    e1_frame::SlotGrid cells{};
    cells[0] = view.cells[0];
    cells[1] = view.cells[1];
    e1_frame::FillSlotGrid(slotGrid, cells);
    slotGrid->setVisible(view.shown);
    for (const PairDef& p : kSlotCaptions)
        label(p.lbl)->setVisible(view.shown);
}

void TDetail_QV4830_CONVERFrm::ShowSettings()
{
    // Zeroing first means a failed read leaves type 0, not the previous record's type, for the
    // function text and positions below.
    machineType_ = 0;
    try {
        machineType_ = GetDataFunc().GetMachineType(TPublicInfo.Bianh);
    } catch (const std::exception& e) {
        // A failed read only warns; the settings are still filled using machine type 0.
        qv::showMessage({tr("Тип прибора записи не прочитан: %1").arg(QString::fromUtf8(e.what())),
                         windowTitle(), qv::MsgIcon::Warning, qv::MsgButtons::Ok});
    }
    const std::pair<const char*, QString> fixed[] = {
        {"txts_function_type", e1_conver::FunctionText(machineType_, TSetInfo.function_type)},
        {"txts_sync_async_mode", TSetInfo.sync_async_mode},
        {"txts_tx_interface_type", TSetInfo.tx_interface_type},
        {"txts_rx_interface_type", TSetInfo.rx_interface_type},
    };
    for (const auto& [name, value] : fixed) {
        label(name)->setText(value);
        label(name)->adjustSize();
    }
    const e1_conver::Positions positions =
        e1_conver::SettingPositions(TSetInfo.interface_convert_type, machineType_, TSetInfo);
    // Each position gets its caption, value and visibility from the rule, and is then placed with
    // the rule's x.
    for (int i = 0; i < e1_conver::kPositionCount; ++i) {
        e1_frame::SetCell(label(kPositions[i].lbl), label(kPositions[i].txt), positions[i].cell);
        placePosition(i, positions[i].valueX);
    }
}

// The steps run in order. ShowSettings sets machineType_, which FormShow then uses for the
// caption.
void TDetail_QV4830_CONVERFrm::ShowRecord()
{
    const int type = TSetInfo.interface_convert_type;
    const int frameType = TSetInfo.frame_type_code;

    // 1. Start, stop, duration and record name.
    const std::pair<const char*, const QString*> head[] = {
        {"txtTest_start_time", &TPublicInfo.start_time},
        {"txtTest_stop_time", &TPublicInfo.stop_time},
        {"txtr_test_seconds", &TPublicInfo.test_duration},
        {"txtrecord_Name", &TPublicInfo.record_name},
    };
    for (const auto& [name, value] : head) {
        label(name)->setText(*value);
        label(name)->adjustSize();
    }

    // 2 to 4. Settings and the timeslot grid.
    ClearSettingCells();
    ShowSlotGrid();
    ShowSettings();

    // 5. Basic analysis by converter type.
    if (type == 0 || type == 2) {
        NotebookBasic->setCurrentIndex(kDataPage);
        const std::pair<const char*, const QString*> data[] = {
            {"txtData_errors", &TBasicAnalyse.Total_errors_BT},
            {"txtData_Efs", &TBasicAnalyse.Efs_BT},
            {"txtData_avg_rate", &TBasicAnalyse.Avg_error_rate_BT},
            {"txtData_Bai_efs", &TBasicAnalyse.Bai_efs_BT},
            {"txtr_Blockcount", &TBasicAnalyse.Blockcount},
            {"txtr_Eb", &TBasicAnalyse.Eb},
            {"txtr_Block_avg_er", &TBasicAnalyse.Block_avg_er},
        };
        for (const auto& [name, value] : data)
            label(name)->setText(*value);
    } else if (type == 1 || type == 3) {
        NotebookBasic->setCurrentIndex(kTerminalPage);
        ClearBasicSheet();
        // The frame type picks the captions and cells for the six terminal rows.
        const e1_frame::BasicRows rows = e1_frame::BasicAnalysisRows(frameType, TBasicAnalyse);
        for (int r = 0; r < e1_frame::kBasicRowCount; ++r) {
            label(kConverBasicRows[r].caption)->setText(rows[r].caption);
            for (int c = 0; c < 3; ++c)
                e1_frame::SetCell(label(kConverBasicRows[r].pairs[c].first),
                                  label(kConverBasicRows[r].pairs[c].second), rows[r].cells[c]);
        }
    }

    // 6. G.821, G.826 and M.2100 values, always.
    const std::pair<const char*, const QString*> figures[] = {
        {"txtr_es821", &TG821Analyse.es821},
        {"txtr_Ses821", &TG821Analyse.Ses821},
        {"txtr_Dm", &TG821Analyse.Dm},
        {"txtr_Unava821", &TG821Analyse.Unava821},
        {"txtr_Baies821", &TG821Analyse.Baies821},
        {"txtr_Baises821", &TG821Analyse.Baises821},
        {"txtr_Baidm", &TG821Analyse.Baidm},
        {"txtr_Baiunava821", &TG821Analyse.Baiunava821},
        {"txtr_es826", &TG826Analyse.es826},
        {"txtr_Ses826", &TG826Analyse.Ses826},
        {"txtr_Bbeg826", &TG826Analyse.Bbeg826},
        {"txtr_Unava826", &TG826Analyse.Unava826},
        {"txtr_Baies826", &TG826Analyse.Baies826},
        {"txtr_Baises826", &TG826Analyse.Baises826},
        {"txtr_Bber", &TG826Analyse.Bber},
        {"txtr_Baiunava826", &TG826Analyse.Baiunava826},
        {"txtr_Tx_es", &TM2100Analyse.Tx_es},
        {"txtr_Tx_ses", &TM2100Analyse.Tx_ses},
        {"txtr_Tx_unava", &TM2100Analyse.Tx_unava},
        {"txtr_Rx_es", &TM2100Analyse.Rx_es},
        {"txtr_Rx_ses", &TM2100Analyse.Rx_ses},
        {"txtr_Rx_unava", &TM2100Analyse.Rx_unava},
    };
    for (const auto& [name, value] : figures)
        label(name)->setText(*value);

    // 7. Tabs.
    if (const auto tabs = e1_conver::ConverTabs(type, frameType)) {
        PageControl1->setTabVisible(kG826Sheet, tabs->g826);
        PageControl1->setTabVisible(kM2100Sheet, tabs->m2100);
    }

    // 8. Signal cells.
    ClearSignalSheet();
    const e1_conver::SignalCells signal =
        e1_conver::ConverSignalCells(type, TPublicInfo.model_name, TSignalAnalyse);
    for (int i = 0; i < 3; ++i)
        label(kSignalCells[i])->setText(signal.text[i]);
    // The signal-level cell's visibility is set only for types 1 and 3; for other types it stays
    // as it was.
    if (type == 1 || type == 3)
        label(kSignalCells[2])->setVisible(signal.levelShown);

    // 9. Alarm cells.
    ClearAlarmSheet();
    // The rule returns eight texts, one per alarm cell, chosen from converter type, frame type,
    // pattern, byte code and the alarm-second counts.
    const e1_conver::AlarmCells alarms = e1_conver::ConverAlarmCells(type, frameType, TSetInfo.pattern_code,
                                                                     TSetInfo.byte_8t_code, TWanrnSecond);
    for (int i = 0; i < 8; ++i)
        label(kAlarmCells[i])->setText(alarms[i]);

    // 10. Events.
    label("txtr_Event_sum")->setText(TEventRecord.Event_sum);
}
