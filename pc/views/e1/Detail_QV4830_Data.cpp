/*
 * Shows one uploaded datacom test record in a read-only dialog, reading every value from the
 * shared record structures (TSetInfo, TPublicInfo, TG821Analyse, TBasicAnalyse, TWanrnSecond,
 * TEventRecord, TSignalAnalyse). Constant tables of caption/value label pairs drive both the
 * construction of the group boxes and the later lookups by object name. showEvent runs FormShow,
 * which runs ClearValues and then ShowRecord. A language change retranslates the fixed captions
 * and, once the form has been filled, refills the values. ShowRecord picks the synchronous or
 * asynchronous pages and the message-text variant from the setting codes.
 */
#include "Detail_QV4830_Data.h"

#include "DataFunc.h"
#include "e1_report_routines.h"
#include "message_box.h"
#include "res_strings.h"
#include "u_display_records.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <utility>

using e1_frame::PairDef;

namespace {

// This is the same context string as in every QT_TRANSLATE_NOOP below, so SetPairCaptions looks
// the marked captions up under it.
constexpr const char* kDataCtx = "TDetail_QV4830_DataFrm";

// These are the fixed settings pairs, placed by the last two numbers as row and pair column. The
// polarity pair has no caption here because ShowRecord captions it from the string table (65053 or
// 65054), depending on the pattern code.
constexpr PairDef kDataSettings[] = {
    {"lblrecord_Name", "txtrecord_Name", QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Имя записи:"), 0, 0},
    {"lbls_function_type", "txts_function_type", QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Функция:"), 0,
     1},
    {"lbls_statistics_interval", "txts_statistics_interval",
     QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Разрешение:"), 0, 2},
    {"lblTest_start_time", "txtTest_start_time", QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Время начала:"),
     1, 0},
    {"lblTest_stop_time", "txtTest_stop_time",
     QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Время окончания:"), 1, 1},
    {"lblr_test_seconds", "txtr_test_seconds",
     QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Продолжительность:"), 1, 2},
    {"lbls_line_interface3", "txts_line_interface3",
     QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Интерфейс:"), 2, 0},
    {"lbls_DTE_DCE_mode", "txts_DTE_DCE_mode", QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "DTE/DCE:"), 2, 1},
    {"lbls_sync_async_mode", "txts_sync_async_mode",
     QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Режим теста:"), 2, 2},
    {"lbls_pattern", "txts_pattern", QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Последовательность:"), 3,
     0},
    {"lbls_polarity", "txts_polarity", nullptr, 3, 1}, // pattern word, captioned by ShowRecord
    {"lbls_PRBS_Stand", "txts_PRBS_Stand", QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Стандартная ПСП:"), 3,
     2},
    {"lbls_insert_error_mode", "txts_insert_error_mode",
     QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Режим ошибок:"), 4, 0},
    {"lbls_insert_error_rate", "txts_insert_error_rate",
     QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Скорость ошибок:"), 4, 1},
    {"lbls_block_len", "txts_block_len", QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Длина блока:"), 4, 2},
};

// These pairs fill the synchronous setup page, which ShowRecord selects only when
// sync_async_mode_code is 0.
constexpr PairDef kSyncSetupPairs[] = {
    {"lbls_tx_clk_mode", "txts_tx_clk_mode",
     QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Тактовая частота передатчика:"), 0, 0},
    {"lbls_tx_clk_out_edge", "txts_tx_clk_out_edge",
     QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Фронт синхроимпульса:"), 0, 1},
    {"lbls_rx_clk_mode", "txts_rx_clk_mode",
     QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Тактовая частота приемника:"), 1, 0},
    {"lbls_rx_clk_edge", "txts_rx_clk_edge",
     QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Фронт синхроимпульса приемника:"), 1, 1},
    {"lbls_tx_clk_edge", "txts_tx_clk_edge", QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Фронт синхроимпульса:"),
     2, 0},
    {"lbls_sync_tx_rate", "txts_sync_tx_rate",
     QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Скорость передатчика:"), 2, 1},
};

// These pairs fill the asynchronous setup page, which ShowRecord selects for any
// sync_async_mode_code other than 0.
constexpr PairDef kAsyncSetupPairs[] = {
    {"lbls_pkt_data_len", "txts_pkt_data_len", QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Длина данных:"), 0,
     0},
    {"lbls_pkt_start_bit", "txts_pkt_start_bit", QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Сартовый бит:"), 0,
     1},
    {"lbls_pkt_stop_bit", "txts_pkt_stop_bit", QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Стоповый бит:"), 0,
     2},
    {"lbls_pkt_parity", "txts_pkt_parity", QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Бит четности:"), 1, 0},
    {"lbls_pkt_tx_rate", "txts_pkt_tx_rate", QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Скорость в бодах:"), 1,
     1},
};

// Captions set at run time from the string table (ids beside the names).
struct RuntimePair {
    // This is the object name of the caption label, which is looked up later with label().
    const char* lbl;
    // This is the object name of the value label.
    const char* txt;
    // This is the string-table id passed to qv::ResString when ShowRecord fills the caption.
    int captionId;
    // This is the grid row inside the box.
    int row;
    // This is the pair column: runtimeBox puts the caption at grid column 2*col and the value at
    // 2*col+1, so col 3 uses columns 6 and 7.
    int col;
};
// The order must match the basic[] pointer array in ShowRecord, which indexes both together. Only
// the first kMessageBasicCells entries are filled for a message-text record.
constexpr RuntimePair kBasic[] = {
    {"lblr_Total_errors_BT", "txtr_Total_errors_BT", 65009, 0, 0},
    {"lblr_Efs_BT", "txtr_Efs_BT", 65018, 0, 1},
    {"lblr_Avg_error_rate_BT", "txtr_Avg_error_rate_BT", 64992, 0, 2},
    {"lblr_Bai_efs_BT", "txtr_Bai_efs_BT", 65023, 0, 3},
    {"lblr_Blockcount", "txtr_Blockcount", 64999, 1, 0},
    {"lblr_Eb", "txtr_Eb", 64997, 1, 1},
    {"lblr_Block_avg_er", "txtr_Block_avg_er", 65000, 1, 2},
};
// A message-text record shows only the first three basic cells.
constexpr int kMessageBasicCells = 3;
// The order must match the g821[] array in ShowRecord. Entry 0's caption label also carries the
// event summary of a message-text record.
constexpr RuntimePair kDataG821[] = {
    {"lblr_es821", "txtr_es821", 65001, 0, 0},
    {"lblr_Ses821", "txtr_Ses821", 65002, 0, 1},
    {"lblr_Dm", "txtr_Dm", 65003, 0, 2},
    {"lblr_Unava821", "txtr_Unava821", 65004, 0, 3},
    {"lblr_Baies821", "txtr_Baies821", 64978, 1, 0},
    {"lblr_Baises821", "txtr_Baises821", 64979, 1, 1},
    {"lblr_Baidm", "txtr_Baidm", 64981, 1, 2},
    {"lblr_Baiunava821", "txtr_Baiunava821", 64980, 1, 3},
};

// ShowRecord toggles the clock-loss and clock-slip cells by the sync mode and the pattern code.
constexpr PairDef kWarn[] = {
    {"lblr_signal_loss", "txtr_signal_loss", QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Потеря сигнала:"), 0,
     0},
    {"lblr_pattern_loss", "txtr_pattern_loss",
     QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Потеря последовательности:"), 0, 1},
    {"lblr_Clock_loss", "txtr_Clock_loss",
     QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Потеря тактовой частоты:"), 1, 0},
    {"lblr_clock_slip", "txtr_clock_slip", QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Скольжение часов:"), 1,
     1},
};

// There are separate event-sum pairs for the asynchronous and synchronous result pages, since a
// label lives on one page only. ShowRecord fills the one on the page it selects.
constexpr PairDef kEventAsync[] = {
    {"lblr_Event_sum", "txtr_Event_sum",
     QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Суссарное количество записей о событиях:"), 0, 0},
};
// This is the synchronous page's copy, filled only when sync_async_mode_code is 0.
constexpr PairDef kEventSync[] = {
    {"lblr_Event_sum_sync", "txtr_Event_sum_sync",
     QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Суссарное количество записей о событиях:"), 0, 0},
};
// The receive line rate exists only on the synchronous result page.
constexpr PairDef kDataSignal[] = {
    {"lblr_Line_frq", "txtr_Line_frq",
     QT_TRANSLATE_NOOP("TDetail_QV4830_DataFrm", "Скорость линии на приеме:"), 0, 0},
};

// The grid is installed as the box's own layout, so callers must not give the box another layout.
QGridLayout* tightGrid(QWidget* box)
{
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(6);
    return grid;
}

// This builds a group box of translatable pairs, named so that label() and the retranslation can
// find its children.
QGroupBox* pairBox(QWidget* parent, const char* name, std::span<const PairDef> pairs)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    e1_frame::AddPairs(box, tightGrid(box), pairs);
    return box;
}

// The captions stay empty here. ShowRecord fills them from the string table through SetCell, and
// ClearValues empties the kBasic captions again.
QGroupBox* runtimeBox(QWidget* parent, const char* name, std::span<const RuntimePair> pairs)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    QGridLayout* grid = tightGrid(box);
    for (const RuntimePair& p : pairs) {
        auto* caption = new QLabel(box);
        caption->setObjectName(QString::fromLatin1(p.lbl));
        auto* value = new QLabel(box);
        value->setObjectName(QString::fromLatin1(p.txt));
        grid->addWidget(caption, p.row, 2 * p.col);
        grid->addWidget(value, p.row, 2 * p.col + 1);
    }
    return box;
}

// For example, mode code 1 with pattern code 9 gives true, while pattern code 8 gives false, since
// 8 is the pattern-word case handled in ShowRecord.
bool isMessageRecord()
{
    // Asynchronous (code 1 exactly) with a text-message pattern.
    return TSetInfo.sync_async_mode_code == 1 && TSetInfo.pattern_code > 8;
}

} // namespace

// This builds the whole widget tree once, and the values stay empty until the first show.
TDetail_QV4830_DataFrm::TDetail_QV4830_DataFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Detail_QV4830_DataFrm"));
    frame_ = e1_frame::BuildFrame(this, 736, 575);
    connect(frame_.btnreport, &QToolButton::clicked, this, &TDetail_QV4830_DataFrm::btnreportClick);
    connect(frame_.btnExit, &QToolButton::clicked, this, &TDetail_QV4830_DataFrm::btnExitClick);

    grpSettings = new QGroupBox(this);
    grpSettings->setObjectName(QStringLiteral("grpSettings"));
    auto* settings = new QVBoxLayout(grpSettings);
    settings->setContentsMargins(4, 2, 4, 2);
    settings->setSpacing(2);
    auto* settingsGrid = new QGridLayout;
    settingsGrid->setVerticalSpacing(2);
    settingsGrid->setHorizontalSpacing(6);
    e1_frame::AddPairs(grpSettings, settingsGrid, kDataSettings);
    settings->addLayout(settingsGrid);
    // The pages are added synchronous first, then asynchronous. This order is what the
    // setCurrentIndex calls in ShowRecord choose between.
    NotebookSetup = new QStackedWidget(grpSettings);
    NotebookSetup->setObjectName(QStringLiteral("NotebookSetup"));
    for (const auto& [name, pairs] : {std::pair{"sync_setup", std::span<const PairDef>(kSyncSetupPairs)},
                                      std::pair{"async_setup", std::span<const PairDef>(kAsyncSetupPairs)}}) {
        auto* page = new QWidget(NotebookSetup);
        page->setObjectName(QString::fromLatin1(name));
        QGridLayout* grid = tightGrid(page);
        // The margins are zero because the page already sits inside grpSettings' padded layout.
        grid->setContentsMargins(0, 0, 0, 0);
        e1_frame::AddPairs(page, grid, pairs);
        NotebookSetup->addWidget(page);
    }
    settings->addWidget(NotebookSetup);
    frame_.body->addWidget(grpSettings);

    grpResults = new QGroupBox(this);
    grpResults->setObjectName(QStringLiteral("grpResults"));
    auto* results = new QVBoxLayout(grpResults);
    results->setContentsMargins(4, 4, 4, 4);
    results->setSpacing(4);
    grpBasic = runtimeBox(grpResults, "grpBasic", kBasic);
    grpWarn = pairBox(grpResults, "grpWarn", kWarn);
    grpG821 = runtimeBox(grpResults, "grpG821", kDataG821);
    results->addWidget(grpBasic);
    results->addWidget(grpWarn);
    results->addWidget(grpG821);
    // The asynchronous page is added first and the synchronous page second. ShowRecord selects
    // between them by this order and may hide the whole stack for message-text records.
    NotebookResult = new QStackedWidget(grpResults);
    NotebookResult->setObjectName(QStringLiteral("NotebookResult"));
    auto* asyncPage = new QWidget(NotebookResult);
    asyncPage->setObjectName(QStringLiteral("async"));
    auto* asyncBox = new QHBoxLayout(asyncPage);
    asyncBox->setContentsMargins(0, 0, 0, 0);
    grpEventAsync = pairBox(asyncPage, "grpEventAsync", kEventAsync);
    asyncBox->addWidget(grpEventAsync);
    auto* syncPage = new QWidget(NotebookResult);
    syncPage->setObjectName(QStringLiteral("SYNC"));
    auto* syncBox = new QHBoxLayout(syncPage);
    syncBox->setContentsMargins(0, 0, 0, 0);
    grpSignal = pairBox(syncPage, "grpSignal", kDataSignal);
    grpEventSync = pairBox(syncPage, "grpEventSync", kEventSync);
    syncBox->addWidget(grpSignal);
    syncBox->addWidget(grpEventSync); // the event box sits to the right here
    NotebookResult->addWidget(asyncPage);
    NotebookResult->addWidget(syncPage);
    results->addWidget(NotebookResult);
    results->addStretch(1);
    frame_.body->addWidget(grpResults, 1);

    // The clock-slip cell starts hidden, and ShowRecord shows it only for synchronous records with
    // a pattern code below 5.
    e1_frame::SetCellVisible(label("lblr_clock_slip"), label("txtr_clock_slip"), false);
    // This must run after every group box exists, because retranslateUi dereferences each group
    // pointer.
    retranslateUi();
}

// This runs from the constructor and on each LanguageChange. It sets only the fixed titles and
// table captions. String-table captions and values are rewritten by ShowRecord.
void TDetail_QV4830_DataFrm::retranslateUi()
{
    e1_frame::RetranslateFrame(frame_);
    grpSettings->setTitle(tr("Настройки"));
    grpResults->setTitle(tr("Результаты"));
    grpBasic->setTitle(tr("Основной анализ"));
    grpWarn->setTitle(tr("Секунды с сигналами об авариях"));
    grpG821->setTitle(tr("Анализ по G.821"));
    grpEventAsync->setTitle(tr("Запись событий"));
    grpEventSync->setTitle(tr("Запись событий"));
    grpSignal->setTitle(tr("Анализ сигнала:"));
    for (auto pairs : {std::span<const PairDef>(kDataSettings), std::span<const PairDef>(kSyncSetupPairs),
                       std::span<const PairDef>(kAsyncSetupPairs), std::span<const PairDef>(kWarn),
                       std::span<const PairDef>(kEventAsync), std::span<const PairDef>(kEventSync),
                       std::span<const PairDef>(kDataSignal)})
        e1_frame::SetPairCaptions(this, kDataCtx, pairs);
}

QLabel* TDetail_QV4830_DataFrm::label(const char* name) const
{
    return e1_frame::FindLabel(this, name);
}

// Spontaneous shows, such as a restore by the window system, skip the reload. Only a show() from
// the program refills the record.
void TDetail_QV4830_DataFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// The WaitCursor lives for the whole fill. filled_ is set only after the first fill, so a language
// change before any show does not read the record structures.
void TDetail_QV4830_DataFrm::FormShow()
{
    e1_frame::WaitCursor hourglass;
    e1_frame::CentreOnScreen(this);
    // The report button stays disabled unless a Data report routine is registered.
    frame_.btnreport->setEnabled(HasE1ReportRoutine(E1Report::Data));
    setWindowTitle(
        e1_frame::DetailCaption(TPublicInfo.model_name, TSetInfo.function_type, TPublicInfo.Bianh));
    ClearValues();
    ShowRecord();
    filled_ = true;
}

// Escape without modifiers closes the dialog, and every other key goes to the default QDialog
// handling.
void TDetail_QV4830_DataFrm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The fill is repeated after retranslating because ShowRecord writes texts taken from tr and
// qv::ResString in the current language.
void TDetail_QV4830_DataFrm::changeEvent(QEvent* event)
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

void TDetail_QV4830_DataFrm::btnreportClick()
{
    RunE1Report(E1Report::Data);
}

void TDetail_QV4830_DataFrm::btnExitClick()
{
    close();
}

// The kBasic captions are cleared too, so that cells ShowRecord skips (entries 4 to 7 of a
// message-text record) do not keep a caption from an earlier fill.
void TDetail_QV4830_DataFrm::ClearValues()
{
    e1_frame::ClearValueLabels(this);
    for (const RuntimePair& p : kBasic)
        label(p.lbl)->clear();
}

// This clears both caption and value, because the message-text branch reuses entry 0's caption for
// another text.
void TDetail_QV4830_DataFrm::ClearG821Sheet()
{
    for (const RuntimePair& p : kDataG821) {
        label(p.lbl)->clear();
        label(p.txt)->clear();
    }
}

void TDetail_QV4830_DataFrm::ShowRecord()
{
    // 1. The pattern-word rule takes the record's code from the database.
    int machineType = 0;
    // If the lookup throws, the warning is shown and machineType stays 0, so the pattern-word rule
    // still runs with 0.
    try {
        machineType = GetDataFunc().GetMachineType(TPublicInfo.Bianh);
    } catch (const std::exception& e) {
        qv::showMessage({tr("Тип прибора записи не прочитан: %1").arg(QString::fromUtf8(e.what())),
                         windowTitle(), qv::MsgIcon::Warning, qv::MsgButtons::Ok});
    }
    // sync is true only for code 0 exactly, and message needs code 1. Any other code therefore
    // gets the asynchronous pages without the message variant.
    const bool message = isMessageRecord();
    const bool sync = TSetInfo.sync_async_mode_code == 0;

    // 2 to 6. Settings.
    const std::pair<const char*, const QString*> settings[] = {
        {"txtTest_start_time", &TPublicInfo.start_time},
        {"txtTest_stop_time", &TPublicInfo.stop_time},
        {"txtr_test_seconds", &TPublicInfo.test_duration},
        {"txtrecord_Name", &TPublicInfo.record_name},
        {"txts_function_type", &TSetInfo.function_type},
        {"txts_line_interface3", &TSetInfo.line_interface3},
        {"txts_DTE_DCE_mode", &TSetInfo.DTE_DCE_mode},
        {"txts_sync_async_mode", &TSetInfo.sync_async_mode},
        {"txts_statistics_interval", &TSetInfo.statistics_interval},
        {"txts_pattern", &TSetInfo.pattern},
        {"txts_PRBS_Stand", &TSetInfo.PRBS_Stand},
        {"txts_insert_error_mode", &TSetInfo.insert_error_mode},
        {"txts_block_len", &TSetInfo.block_len},
    };
    // Each value is copied from the record structures into the label of that name.
    for (const auto& [name, value] : settings)
        label(name)->setText(*value);
    // The datacom rule tests pattern code 8 for every model.
    e1_frame::Cell word{qv::ResString(65053), TSetInfo.polarity};
    // Pattern code 8 switches the word to caption 65054 and picks the width by the rule machine
    // type. For example, type 39 shows pattern_32bit and type 33 shows pattern_16bit. Any other
    // code shows polarity under caption 65053.
    if (TSetInfo.pattern_code == 8) {
        const int type = e1_frame::RuleMachineType(machineType);
        const bool wide = type == 34 || type == 39 || type == 40 || type == 41;
        word = {qv::ResString(65054), wide ? TSetInfo.pattern_32bit : TSetInfo.pattern_16bit};
    }
    e1_frame::SetCell(label("lbls_polarity"), label("txts_polarity"), word);
    // A message-text record shows string 65105 in place of the stored error rate.
    label("txts_insert_error_rate")->setText(message ? qv::ResString(65105) : TSetInfo.insert_error_rate);

    // 7. Line settings, then the transmit clock rows by the clock mode.
    if (sync) {
        NotebookSetup->setCurrentIndex(kSyncSetup);
        const std::pair<const char*, const QString*> page[] = {
            {"txts_tx_clk_mode", &TSetInfo.tx_clk_mode},       {"txts_tx_clk_out_edge", &TSetInfo.tx_clk_out_edge},
            {"txts_rx_clk_mode", &TSetInfo.rx_clk_mode},       {"txts_rx_clk_edge", &TSetInfo.rx_clk_edge},
            {"txts_tx_clk_edge", &TSetInfo.tx_clk_edge},       {"txts_sync_tx_rate", &TSetInfo.sync_tx_rate},
        };
        for (const auto& [name, value] : page)
            label(name)->setText(*value);
    } else {
        NotebookSetup->setCurrentIndex(kAsyncSetup);
        const std::pair<const char*, const QString*> page[] = {
            {"txts_pkt_data_len", &TSetInfo.pkt_data_len}, {"txts_pkt_start_bit", &TSetInfo.pkt_start_bit},
            {"txts_pkt_stop_bit", &TSetInfo.pkt_stop_bit}, {"txts_pkt_parity", &TSetInfo.pkt_parity},
            {"txts_pkt_tx_rate", &TSetInfo.pkt_tx_rate},
        };
        for (const auto& [name, value] : page)
            label(name)->setText(*value);
    }
    // This runs after the page fill, so it overwrites one value just set. Clock mode code 0
    // replaces the tx_clk_edge text, and any other code replaces the sync_tx_rate text, both with
    // string 65166.
    if (TSetInfo.tx_clk_mode_code == 0)
        label("txts_tx_clk_edge")->setText(qv::ResString(65166));
    else
        label("txts_sync_tx_rate")->setText(qv::ResString(65166));

    // 8. G.821 figures.
    ClearG821Sheet();
    // The stack is made visible again because a previous message-text fill may have hidden it.
    NotebookResult->setVisible(true);
    // The title is reset because the message-text branch retitles the box.
    grpG821->setTitle(tr("Анализ по G.821"));
    const QString* g821[] = {&TG821Analyse.es821,    &TG821Analyse.Ses821,    &TG821Analyse.Dm,
                             &TG821Analyse.Unava821, &TG821Analyse.Baies821,  &TG821Analyse.Baises821,
                             &TG821Analyse.Baidm,    &TG821Analyse.Baiunava821};
    // The index i pairs each kDataG821 entry with the matching g821[] figure.
    for (std::size_t i = 0; i < std::size(kDataG821); ++i)
        e1_frame::SetCell(label(kDataG821[i].lbl), label(kDataG821[i].txt),
                          {qv::ResString(kDataG821[i].captionId), *g821[i]});

    // 9. A message-text record: an event summary in place of G.821.
    if (message) {
        // The G.821 figures just written are cleared again, and only entry 0's caption label is
        // filled, with string 64947 followed by Event_sum. The value labels stay empty.
        ClearG821Sheet();
        grpG821->setTitle(qv::ResString(65086));
        label(kDataG821[0].lbl)->setText(qv::ResString(64947) + TEventRecord.Event_sum);
        // The result stack is hidden because the event summary now appears in the G.821 box.
        NotebookResult->setVisible(false);
    }

    // 10. Basic analysis.
    const QString* basic[] = {&TBasicAnalyse.Total_errors_BT, &TBasicAnalyse.Efs_BT,
                              &TBasicAnalyse.Avg_error_rate_BT, &TBasicAnalyse.Bai_efs_BT,
                              &TBasicAnalyse.Blockcount,      &TBasicAnalyse.Eb,
                              &TBasicAnalyse.Block_avg_er};
    // This gives 3 cells for a message-text record and 7 otherwise. The remaining captions were
    // already cleared by ClearValues.
    const std::size_t cells = message ? kMessageBasicCells : std::size(kBasic);
    for (std::size_t i = 0; i < cells; ++i)
        e1_frame::SetCell(label(kBasic[i].lbl), label(kBasic[i].txt),
                          {qv::ResString(kBasic[i].captionId), *basic[i]});

    // 11. Alarm seconds; clock loss and slip for synchronous records only.
    label("txtr_signal_loss")->setText(TWanrnSecond.signal_loss);
    label("txtr_pattern_loss")->setText(TWanrnSecond.pattern_loss);
    // The clock-loss cell is shown only for synchronous records and is filled only then.
    e1_frame::SetCellVisible(label("lblr_Clock_loss"), label("txtr_Clock_loss"), sync);
    // For example, a synchronous record with pattern code 4 shows the slip cell, and one with code
    // 5 hides it.
    const bool slip = sync && TSetInfo.pattern_code < 5;
    e1_frame::SetCellVisible(label("lblr_clock_slip"), label("txtr_clock_slip"), slip);
    if (sync)
        label("txtr_Clock_loss")->setText(TWanrnSecond.Clock_loss);
    if (slip)
        label("txtr_clock_slip")->setText(TWanrnSecond.clock_slip);

    // 12. Events, and the receive line rate of synchronous records.
    if (sync) {
        // The selected page decides which event-sum label is filled. The line rate is written only
        // for synchronous records.
        NotebookResult->setCurrentIndex(kSyncPage);
        label("txtr_Event_sum_sync")->setText(TEventRecord.Event_sum);
        label("txtr_Line_frq")->setText(TSignalAnalyse.Line_frq);
    } else {
        NotebookResult->setCurrentIndex(kAsyncPage);
        label("txtr_Event_sum")->setText(TEventRecord.Event_sum);
    }
}
