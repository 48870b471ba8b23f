/*
 * Shows one uploaded E1 jitter test record in a read-only dialog: a settings box of caption and
 * value labels with a timeslot grid, and tabs holding a four-column jitter list, a basic sheet and
 * a signal sheet. The constructor builds every widget once from the constant pair tables. FormShow
 * runs when the program shows the dialog: it reads the machine type, adapts the layout for models
 * e1_quality counts as new, then calls ClearValues and ShowRecord. ShowRecord reads the shared
 * globals TPublicInfo, TSetInfo, TJITTER_PULSE, TBasicAnalyse and TSignalAnalyse, so these must
 * hold the record before showing.
 */
#include "Detail_QV4830_JITTER.h"

#include "DataFunc.h"
#include "e1_quality_rules.h"
#include "e1_report_routines.h"
#include "message_box.h"
#include "res_strings.h"
#include "u_data_list.h"
#include "u_display_records.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <utility>

using e1_frame::PairDef;

namespace {

// Context handed to SetPairCaptions; it equals the context of the QT_TRANSLATE_NOOP captions in
// these tables, so both lookups find the same entries.
constexpr const char* kJitterCtx = "TDetail_QV4830_JITTERFrm";

// Settings box. Captions are set by ShowRecord; only the generator pairs,
// which the new models show, keep the form's own captions.
constexpr PairDef kJitterSettings[] = {
    {"lblrecord_Name", "txtrecord_Name", nullptr, 0, 0},
    {"lbls_function_type", "txts_function_type", nullptr, 0, 1},
    {"lblTest_start_time", "txtTest_start_time", nullptr, 1, 0},
    {"lblTest_stop_time", "txtTest_stop_time", nullptr, 1, 1},
    {"lblr_test_seconds", "txtr_test_seconds", nullptr, 1, 2},
    {"lbls_line_interface1", "txts_line_interface1", nullptr, 2, 0},
    {"lbls_line_interface2", "txts_line_interface2", nullptr, 2, 1},
    {"lbls_frame_type", "txts_frame_type", nullptr, 2, 2},
    {"lbls_pattern", "txts_pattern", nullptr, 3, 0},
    {"lbls_polarity", "txts_polarity", nullptr, 3, 1},
    {"lbls_PRBS_Stand", "txts_PRBS_Stand", nullptr, 3, 2},
    {"lbls_insert_signal_idle_word", "txts_insert_signal_idle_word", nullptr, 4, 0},
    {"lbls_tx_clk_type", "txts_tx_clk_type", nullptr, 4, 1},
    {"lbls_hit_threshold", "txts_hit_threshold", nullptr, 4, 2},
    {"lbls_statistics_interval", "txts_statistics_interval", nullptr, 5, 0},
    {"lbls_slot_mode", "txts_slot_mode", nullptr, 5, 1},
    {"lbl_jitter_freq", "txts_jitter_freq", QT_TRANSLATE_NOOP("TDetail_QV4830_JITTERFrm", "Частота:"), 6, 0},
    {"lbl_jitter_ampl", "txts_jitter_ampl", QT_TRANSLATE_NOOP("TDetail_QV4830_JITTERFrm", "Амплитуда:"), 6,
     1},
};

// The five frame-dependent cells, by e1_quality::JitterCell.
constexpr std::pair<const char*, const char*> kFrameCells[e1_quality::kJitterCellCount] = {
    {"lbls_insert_signal_idle_word", "txts_insert_signal_idle_word"},
    {"lbls_tx_clk_type", "txts_tx_clk_type"},
    {"lbls_hit_threshold", "txts_hit_threshold"},
    {"lbls_statistics_interval", "txts_statistics_interval"},
    {"lbls_slot_mode", "txts_slot_mode"},
};

// Captions stacked beside the slot grid; they have no value label, and ShowSlotGrid gives them
// text only when the frame type calls for the grid.
constexpr PairDef kJitterSlotCaptions[] = {
    {"lblslotbianh", nullptr, nullptr, 0, 0},
    {"lbls_tx_slot", nullptr, nullptr, 1, 0},
    {"lbls_rx_slot", nullptr, nullptr, 2, 0},
};

// Pairs of the basic analysis sheet; FormShow hides that sheet for new models, but ShowRecord
// still fills it.
constexpr PairDef kJitterBasic[] = {
    {"lblr_Total_errors_BT", "txtr_Total_errors_BT", nullptr, 0, 0},
    {"lblr_Efs_BT", "txtr_Efs_BT", nullptr, 0, 1},
    {"lblr_Avg_error_rate_BT", "txtr_Avg_error_rate_BT", nullptr, 0, 2},
};

constexpr PairDef kJitterSignal[] = {
    {"lblr_Line_frq", "txtr_Line_frq", nullptr, 0, 0},
    {"lblr_Line_frq_dif", "txtr_Line_frq_dif", nullptr, 1, 0},
};

// Object name and untranslated title of one results tab. The constructor picks entries by the
// sheet constants and retranslateUi by tab position, so the array order must be the order the tabs
// are added: jitter, basic, signal.
struct JitterSheetDef {
    const char* name;
    const char* title;
};
constexpr JitterSheetDef kJitterSheets[] = {
    {"tbsjitter", QT_TRANSLATE_NOOP("TDetail_QV4830_JITTERFrm", "Анализ джиттера")},
    {"tbsBasic", QT_TRANSLATE_NOOP("TDetail_QV4830_JITTERFrm", "Основной анализ")},
    {"tbssignal", QT_TRANSLATE_NOOP("TDetail_QV4830_JITTERFrm", "Анализ сигнала")},
};

} // namespace

TDetail_QV4830_JITTERFrm::TDetail_QV4830_JITTERFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Detail_QV4830_JITTERFrm"));
    // BuildFrame supplies the report and exit buttons and the body layout that both group boxes go
    // into.
    frame_ = e1_frame::BuildFrame(this, 780, 477);
    connect(frame_.btnreport, &QToolButton::clicked, this, &TDetail_QV4830_JITTERFrm::btnreportClick);
    connect(frame_.btnExit, &QToolButton::clicked, this, &TDetail_QV4830_JITTERFrm::btnExitClick);

    grpSettings = new QGroupBox(this);
    grpSettings->setObjectName(QStringLiteral("grpSettings"));
    auto* settings = new QVBoxLayout(grpSettings);
    settings->setSpacing(2);
    settingsGrid_ = new QGridLayout;
    settingsGrid_->setVerticalSpacing(2);
    settingsGrid_->setHorizontalSpacing(8);
    e1_frame::AddPairs(grpSettings, settingsGrid_, kJitterSettings);
    // The frequency and amplitude pairs start hidden in row 6; only UseNewModelLayout shows them,
    // after moving them onto other cells.
    e1_frame::SetCellVisible(label("lbl_jitter_freq"), label("txts_jitter_freq"), false);
    e1_frame::SetCellVisible(label("lbl_jitter_ampl"), label("txts_jitter_ampl"), false);
    settings->addLayout(settingsGrid_);

    auto* slotRow = new QHBoxLayout;
    auto* slotCaptions = new QGridLayout;
    slotCaptions->setVerticalSpacing(0);
    e1_frame::AddPairs(grpSettings, slotCaptions, kJitterSlotCaptions);
    // With zero vertical spacing, the three captions stack at 15 px each beside the slot grid.
    for (const PairDef& p : kJitterSlotCaptions)
        label(p.lbl)->setFixedHeight(15);
    slotRow->addLayout(slotCaptions);
    // Built empty; ShowSlotGrid fills and shows it, and ClearSlotCells hides it again on each
    // fill.
    slotGrid = e1_frame::MakeSlotGrid(grpSettings, QString());
    slotRow->addWidget(slotGrid);
    slotRow->addStretch(1);
    settings->addLayout(slotRow);
    frame_.body->addWidget(grpSettings);

    grpResults = new QGroupBox(this);
    grpResults->setObjectName(QStringLiteral("grpResults"));
    auto* results = new QVBoxLayout(grpResults);
    PageControl = new QTabWidget(grpResults);
    PageControl->setObjectName(QStringLiteral("PageControl"));

    auto* jitter = new QWidget(PageControl);
    jitter->setObjectName(QString::fromLatin1(kJitterSheets[kJitterSheet].name));
    auto* jitterLayout = new QVBoxLayout(jitter);
    DLVResult = new TDataListView(jitter);
    DLVResult->setObjectName(QStringLiteral("DLVResult"));
    DLVResult->CanCopy = false;
    DLVResult->setColumnCount(4);
    DLVResult->header()->setSectionsClickable(false);
    DLVResult->header()->setStretchLastSection(false);
    DLVResult->header()->setMinimumSectionSize(1);
    // Column 0 is 1 px wide and every row puts an empty string there, so each visible line reads
    // caption, total, current; the minimum section size of 1 set above lets this width hold.
    DLVResult->setColumnWidth(0, 1);
    DLVResult->setColumnWidth(1, 255);
    DLVResult->setColumnWidth(2, 150);
    DLVResult->setColumnWidth(3, 150);
    // The totals and current values sit centred under their captions.
    DLVResult->setColumnAlignment(2, Qt::AlignCenter);
    DLVResult->setColumnAlignment(3, Qt::AlignCenter);
    QFont listFont(QStringLiteral("Arial"));
    DLVResult->setFont(listFont);
    QPalette listPal = DLVResult->palette();
    listPal.setColor(QPalette::Text, QColor(0, 0, 128));
    DLVResult->setPalette(listPal);
    jitterLayout->addWidget(DLVResult);
    PageControl->addTab(jitter, QString());
    e1_frame::AddPairSheet(PageControl, kJitterSheets[kBasicSheet].name, kJitterBasic);
    e1_frame::AddPairSheet(PageControl, kJitterSheets[kSignalSheet].name, kJitterSignal);
    results->addWidget(PageControl);
    frame_.body->addWidget(grpResults, 1);

    // Sets all fixed captions at once, so the dialog has text before FormShow runs.
    retranslateUi();
}

void TDetail_QV4830_JITTERFrm::retranslateUi()
{
    e1_frame::RetranslateFrame(frame_);
    grpSettings->setTitle(tr("Настройки"));
    grpResults->setTitle(tr("Результаты"));
    e1_frame::SetPairCaptions(this, kJitterCtx, kJitterSettings);
    // Tab i is titled from kJitterSheets[i], which relies on the tabs being in array order and on
    // there being at most three.
    for (int i = 0; i < PageControl->count(); ++i)
        PageControl->setTabText(i, tr(kJitterSheets[i].title));
    DLVResult->setHeaderLabels({QString(), QString(), tr("Общее"), tr("Текущий")});
    slotGrid->setToolTip(tr("*  Selected TimeSlot    .UnSelected TimeSlot"));
}

QLabel* TDetail_QV4830_JITTERFrm::label(const char* name) const
{
    return e1_frame::FindLabel(this, name);
}

void TDetail_QV4830_JITTERFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window;
    // skipping them means the record is reread and the layout adapted only when the program shows
    // the dialog.
    if (!event->spontaneous())
        FormShow();
}

// Looks the type up by TPublicInfo.Bianh. A failed lookup is reported in a warning box and yields
// 0, and FormShow goes on with that value.
int TDetail_QV4830_JITTERFrm::machineType()
{
    try {
        return GetDataFunc().GetMachineType(TPublicInfo.Bianh);
    } catch (const std::exception& e) {
        qv::showMessage({tr("Тип прибора записи не прочитан: %1").arg(QString::fromUtf8(e.what())),
                         windowTitle(), qv::MsgIcon::Warning, qv::MsgButtons::Ok});
        return 0;
    }
}

// Example: the idle word pair sits at row 4, column 0 and the statistics pair at row 5, column 0,
// so frequency lands at (4,0) and amplitude at (5,0), replacing the cells that are hidden.
// Positions are read from the grid at call time, not from the table.
void TDetail_QV4830_JITTERFrm::UseNewModelLayout()
{
    // Frequency where the idle word sits, amplitude where the statistics sit.
    for (const auto& [from, to] : {std::pair{"lbls_insert_signal_idle_word", "lbl_jitter_freq"},
                                   std::pair{"txts_insert_signal_idle_word", "txts_jitter_freq"},
                                   std::pair{"lbls_statistics_interval", "lbl_jitter_ampl"},
                                   std::pair{"txts_statistics_interval", "txts_jitter_ampl"}}) {
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        settingsGrid_->getItemPosition(settingsGrid_->indexOf(label(from)), &row, &col, &rowSpan, &colSpan);
        settingsGrid_->removeWidget(label(to));
        settingsGrid_->addWidget(label(to), row, col);
        label(from)->hide();
        label(to)->show();
    }
    // Makes FormShow move the cells only once per dialog; nothing here moves them back.
    newLayout_ = true;
}

void TDetail_QV4830_JITTERFrm::FormShow()
{
    e1_frame::WaitCursor hourglass;
    e1_frame::CentreOnScreen(this);
    // The report button is live only when a jitter report routine exists.
    frame_.btnreport->setEnabled(HasE1ReportRoutine(E1Report::Jitter));
    setWindowTitle(
        e1_frame::DetailCaption(TPublicInfo.model_name, TSetInfo.function_type, TPublicInfo.Bianh));
    machineType_ = machineType();
    if (e1_quality::IsNewModel(machineType_)) {
        PageControl->setTabVisible(kBasicSheet, false);
        if (!newLayout_)
            UseNewModelLayout();
    }
    // ClearValues must come first, so labels that ShowRecord does not set lose the previous
    // record's text.
    ClearValues();
    ShowRecord();
    // From here on a language change refills the form as well as its captions.
    filled_ = true;
}

void TDetail_QV4830_JITTERFrm::keyPressEvent(QKeyEvent* event)
{
    // FormKeyPress: Esc closes like "Назад"; other keys go on as they are.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDetail_QV4830_JITTERFrm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // Before the first FormShow there is no record to redraw, so only the captions are
        // retranslated.
        if (filled_) {
            ClearValues();
            ShowRecord();
        }
    }
}

void TDetail_QV4830_JITTERFrm::btnreportClick()
{
    RunE1Report(E1Report::Jitter);
}

void TDetail_QV4830_JITTERFrm::btnExitClick()
{
    close();
}

void TDetail_QV4830_JITTERFrm::ClearValues()
{
    // Captions the record sets; the generator captions are the form's own and stay.
    for (const PairDef& p : kJitterSettings)
        if (!p.caption)
            label(p.lbl)->clear();
    // Then, through e1_frame, the value labels, and last the jitter list; ShowRecord refills all
    // of them.
    e1_frame::ClearValueLabels(this);
    ClearResultList();
}

void TDetail_QV4830_JITTERFrm::ClearResultList()
{
    DLVResult->clear();
}

// Resets the cells that depend on pattern and frame type, plus the slot captions, and hides the
// grid, so a record whose frame type needs no grid shows none.
void TDetail_QV4830_JITTERFrm::ClearSlotCells()
{
    for (const char* name : {"lbls_pattern", "txts_pattern", "lbls_polarity", "txts_polarity",
                             "lbls_PRBS_Stand", "txts_PRBS_Stand"})
        label(name)->clear();
    for (const auto& [lbl, txt] : kFrameCells) {
        label(lbl)->clear();
        label(txt)->clear();
    }
    for (const PairDef& p : kJitterSlotCaptions)
        label(p.lbl)->clear();
    slotGrid->hide();
}

void TDetail_QV4830_JITTERFrm::ShowSlotGrid()
{
    slotGrid->show();
    label("lblslotbianh")->setText(qv::ResString(65027));
    label("lbls_tx_slot")->setText(qv::ResString(64919));
    label("lbls_rx_slot")->setText(qv::ResString(64921));
    // The frame type code and the tx and rx slots go to e1_frame::ShowSlotGrid, whose result
    // FillSlotGrid writes into the grid widget.
    e1_frame::FillSlotGrid(
        slotGrid, e1_frame::ShowSlotGrid(TSetInfo.frame_type_code, TSetInfo.tx_slot, TSetInfo.rx_slot));
}

void TDetail_QV4830_JITTERFrm::ShowJitterList()
{
    // Each row binds references to TJITTER_PULSE fields rather than copies; rows are added in
    // array order, one list line each.
    const struct {
        int id;
        const QString& total;
        const QString& current;
    } rows[] = {
        {64881, TJITTER_PULSE.total_peak_peak, TJITTER_PULSE.cur_peak_peak},
        {65097, TJITTER_PULSE.total_plus_peak, TJITTER_PULSE.cur_plus_peak},
        {64882, TJITTER_PULSE.total_hit_secs, TJITTER_PULSE.cur_hit_secs},
        {64884, TJITTER_PULSE.total_hit_free_secs, TJITTER_PULSE.cur_hit_free_secs},
    };
    for (const auto& r : rows)
        DLVResult->addRow({QString(), qv::ResString(r.id), r.total, r.current});
}

void TDetail_QV4830_JITTERFrm::ShowRecord()
{
    // Captions are fetched from resource strings by id on every fill, values straight from the
    // record globals.
    const std::pair<const char*, int> captions[] = {
        {"lblrecord_Name", 65102},       {"lblTest_start_time", 65056}, {"lblTest_stop_time", 65057},
        {"lblr_test_seconds", 65058},    {"lbls_function_type", 65044}, {"lbls_line_interface1", 65045},
        {"lbls_line_interface2", 65047}, {"lbls_frame_type", 65051},
    };
    for (const auto& [name, id] : captions)
        label(name)->setText(qv::ResString(id));
    const std::pair<const char*, const QString*> values[] = {
        {"txtrecord_Name", &TPublicInfo.record_name},
        {"txtTest_start_time", &TPublicInfo.start_time},
        {"txtTest_stop_time", &TPublicInfo.stop_time},
        {"txtr_test_seconds", &TPublicInfo.test_duration},
        {"txts_function_type", &TSetInfo.function_type},
        {"txts_line_interface1", &TSetInfo.line_interface1},
        {"txts_line_interface2", &TSetInfo.line_interface2},
        {"txts_frame_type", &TSetInfo.frame_type},
        {"txts_jitter_freq", &TSetInfo.jitter_freq},
        {"txts_jitter_ampl", &TSetInfo.jitter_ampl},
    };
    // Frequency and amplitude are filled for every model; on other models their pairs simply stay
    // hidden.
    for (const auto& [name, value] : values)
        label(name)->setText(*value);

    // Clearing first keeps a grid or frame cell from the previous record on screen when this
    // record's codes do not call for it.
    ClearSlotCells();
    label("lbls_pattern")->setText(qv::ResString(65052));
    label("txts_pattern")->setText(TSetInfo.pattern);
    label("lbls_PRBS_Stand")->setText(qv::ResString(65055));
    label("txts_PRBS_Stand")->setText(TSetInfo.PRBS_Stand);
    // The polarity pair shows whatever JitterPatternWordCell picks from the machine type and
    // pattern code.
    e1_frame::SetCell(label("lbls_polarity"), label("txts_polarity"),
                      e1_quality::JitterPatternWordCell(machineType_, TSetInfo.pattern_code, TSetInfo));

    const e1_quality::JitterCells cells =
        e1_quality::JitterFrameCells(machineType_, TSetInfo.frame_type_code, TSetInfo);
    // cells.cells[i] goes to the i-th kFrameCells pair, so both must follow e1_quality::JitterCell
    // order.
    for (int i = 0; i < e1_quality::kJitterCellCount; ++i)
        e1_frame::SetCell(label(kFrameCells[i].first), label(kFrameCells[i].second), cells.cells[i]);
    // Shown or hidden anew on each fill, as the frame cells decide.
    e1_frame::SetCellVisible(label("lbls_hit_threshold"), label("txts_hit_threshold"),
                             !cells.hitThresholdHidden);
    if (cells.showSlotGrid)
        ShowSlotGrid();

    ShowJitterList();

    label("lblr_Total_errors_BT")->setText(qv::ResString(65009));
    label("lblr_Efs_BT")->setText(qv::ResString(65018));
    label("lblr_Avg_error_rate_BT")->setText(qv::ResString(64992));
    label("txtr_Total_errors_BT")->setText(TBasicAnalyse.Total_errors_BT);
    label("txtr_Efs_BT")->setText(TBasicAnalyse.Efs_BT);
    label("txtr_Avg_error_rate_BT")->setText(TBasicAnalyse.Avg_error_rate_BT);
    label("lblr_Line_frq")->setText(qv::ResString(64974));
    label("lblr_Line_frq_dif")->setText(qv::ResString(64944));
    label("txtr_Line_frq")->setText(TSignalAnalyse.Line_frq);
    label("txtr_Line_frq_dif")->setText(TSignalAnalyse.Line_frq_dif);
    // The jitter sheet always opens first, whichever sheet was current before.
    PageControl->setCurrentIndex(kJitterSheet);
}
