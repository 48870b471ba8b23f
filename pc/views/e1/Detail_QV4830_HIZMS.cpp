/*
 * Shows one two-channel E1 monitoring record in a read-only dialog. It has a settings grid whose
 * captions all come from resource strings, and a tab widget with one page per channel, each
 * holding five sheets built from shared PairDef tables. Channel B's labels reuse channel A's
 * names, altered by controlName. ShowChannel fills either channel from MainResult or SlaveResult
 * using that channel's frame type. FormShow reads the machine type once, then runs ClearValues,
 * ShowRecord and relabelForMachineType in that order, and a language change repeats those three
 * steps after retranslateUi.
 */
#include "Detail_QV4830_HIZMS.h"

#include "DataFunc.h"
#include "e1_monitor_rules.h"
#include "e1_report_routines.h"
#include "message_box.h"
#include "res_strings.h"
#include "u_display_records.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <tuple>
#include <utility>

using e1_frame::PairDef;
using e1_monitor::Channel;

namespace {

// Translation context matching the QT_TRANSLATE_NOOP strings below.
constexpr const char* kHizMsCtx = "TDetail_QV4830_HIZMSFrm";

// Settings: every caption is set by ShowRecord.
constexpr PairDef kHizMsSettings[] = {
    {"lbl_Record_Name", "txtRecord_Name", nullptr, 0, 0},
    {"lbls_function_type", "txts_function_type", nullptr, 0, 1},
    {"lblTest_start_time", "txtTest_start_time", nullptr, 1, 0},
    {"lblTest_stop_time", "txtTest_stop_time", nullptr, 1, 1},
    {"lblr_test_seconds", "txtr_test_seconds", nullptr, 2, 0},
    {"lbls_is_double_inspect", "txts_is_double_inspect", nullptr, 2, 1},
    {"lbls_line_interface1", "txts_line_interface1", nullptr, 3, 0},
    {"lbls_line_interface1_slave", "txts_line_interface1_slave", nullptr, 3, 1},
    {"lbls_line_interface2", "txts_line_interface2", nullptr, 4, 0},
    {"lbls_line_interface2_slave", "txts_line_interface2_slave", nullptr, 4, 1},
    {"lbls_frame_type", "txts_frame_type", nullptr, 5, 0},
    {"lbls_frame_type_slave", "txts_frame_type_slave", nullptr, 5, 1},
    {"lbls_insert_signal_idle_word", "txts_insert_signal_idle_word", nullptr, 6, 0},
    {"lbls_insert_signal_idle_word_slave", "txts_insert_signal_idle_word_slave", nullptr, 6, 1},
    {"lbls_statistics_interval", "txts_statistics_interval", nullptr, 7, 0},
};

// Channel A's controls; channel B's carry the suffix "_Slave".
constexpr PairDef kHizMsErrors[] = {
    {"lblr_Total_errors_FAS", "txtr_Total_errors_FAS", nullptr, 0, 0},
    {"lblr_Total_errors_CODE", "txtr_Total_errors_CODE", nullptr, 0, 1},
    {"lblr_Total_errors_CRC4", "txtr_Total_errors_CRC4", nullptr, 1, 0},
    {"lblr_Total_errors_EBIT", "txtr_Total_errors_EBIT", nullptr, 1, 1},
};
// The two direction entries have no value label; they head the transmit and receive rows.
constexpr PairDef kHizMsM2100[] = {
    {"lblTxDirection", nullptr, QT_TRANSLATE_NOOP("TDetail_QV4830_HIZMSFrm", "Направление передачи:"), 0, 0},
    {"lblr_Tx_es", "txtr_Tx_es", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZMSFrm", "ES:"), 1, 0},
    {"lblr_Tx_ses", "txtr_Tx_ses", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZMSFrm", "SES:"), 1, 1},
    {"lblr_Tx_unava", "txtr_Tx_unava", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZMSFrm", "UAS:"), 1, 2},
    {"lblRxDirection", nullptr, QT_TRANSLATE_NOOP("TDetail_QV4830_HIZMSFrm", "Направление приема:"), 2, 0},
    {"lblr_Rx_es", "txtr_Rx_es", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZMSFrm", "ES:"), 3, 0},
    {"lblr_Rx_ses", "txtr_Rx_ses", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZMSFrm", "SES:"), 3, 1},
    {"lblr_Rx_unava", "txtr_Rx_unava", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZMSFrm", "UAS:"), 3, 2},
};
// The eight positions, in order; what each shows depends on the frame type.
constexpr PairDef kHizMsAlarms[] = {
    {"lblr_signal_loss", "txtr_signal_loss", nullptr, 0, 0},
    {"lblr_ais", "txtr_ais", nullptr, 0, 1},
    {"lblr_pattern_loss", "txtr_pattern_loss", nullptr, 0, 2},
    {"lblr_RM_ALM", "txtr_RM_ALM", nullptr, 1, 0},
    {"lblr_FRAME_LS", "txtr_FRAME_LS", nullptr, 1, 1},
    {"lblr_CAS_MF_LS", "txtr_CAS_MF_LS", nullptr, 1, 2},
    {"lblr_RM_MF_ALM", "txtr_RM_MF_ALM", nullptr, 2, 0},
    {"lblr_CRC_MF_LS", "txtr_CRC_MF_LS", nullptr, 2, 1},
    {"lblr_clock_slip", "txtr_clock_slip", nullptr, 2, 2}, // hidden
};
// The loops stop at eight positions, so the ninth entry, clock slip, is neither cleared nor
// written after the constructor hides it.
constexpr int kAlarmPositions = 8;
constexpr PairDef kHizMsSignal[] = {
    {"lblr_Line_frq", "txtr_Line_frq",
     QT_TRANSLATE_NOOP("TDetail_QV4830_HIZMSFrm", "Скорость линии на приеме:"), 0, 0},
    {"lblr_Line_frq_dif", "txtr_Line_frq_dif",
     QT_TRANSLATE_NOOP("TDetail_QV4830_HIZMSFrm", "Сдвиг частоты приемника:"), 1, 0},
    {"lblr_signal_level", "txtr_signal_level",
     QT_TRANSLATE_NOOP("TDetail_QV4830_HIZMSFrm", "Уровень сигнала приемника:"), 2, 0},
};
constexpr PairDef kHizMsEvents[] = {
    {"lblr_Event_sum", "txtr_Event_sum",
     QT_TRANSLATE_NOOP("TDetail_QV4830_HIZMSFrm", "Суссарное количество записей о событиях:"), 0, 0},
};

// One result sheet: the object names of channel A's and channel B's page, a translatable title,
// and the pair table. kSheets order is the tab order on both channel pages, so tab index i is
// always kSheets[i], which retranslateUi relies on.
struct SheetDef {
    const char* nameA;
    const char* nameB;
    const char* title;
    std::span<const PairDef> pairs;
};
// Sheet order: errors 0, M.2100 1, alarms 2, signal 3, events 4.
const SheetDef kSheets[] = {
    {"TabSheet1", "tbsSErrorCount",
     QT_TRANSLATE_NOOP("TDetail_QV4830_HIZMSFrm", "Количество ошибок/Скорость"), kHizMsErrors},
    {"tbsSM2100", "tbsSM2100_slave", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZMSFrm", "Анализ M.2100"),
     kHizMsM2100},
    {"TabSheet3", "tbsSWarn", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZMSFrm", "Секунды с сигналами об авариях"),
     kHizMsAlarms},
    {"TabSheet4", "tbsSSignal", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZMSFrm", "Анализ сигнала"), kHizMsSignal},
    {"TabSheet5", "tbsSEvent", QT_TRANSLATE_NOOP("TDetail_QV4830_HIZMSFrm", "Запись событий"), kHizMsEvents},
};

// The name of a channel's control: channel B's carry "_Slave", and its
// level value label is "txtr_signal_leve_Slave".
QString controlName(const char* name, Channel channel)
{
    const QString base = QString::fromLatin1(name);
    if (channel == Channel::A)
        return base;
    if (base == QLatin1String("txtr_signal_level"))
        return QStringLiteral("txtr_signal_leve_Slave");
    // Example: "lblr_ais" becomes "lblr_ais_Slave" for channel B, and is returned unchanged for
    // channel A.
    return base + QStringLiteral("_Slave");
}

// Builds one channel's tab widget with a sheet for each kSheets entry. In each grid, a pair at
// column c takes grid column 2c for the caption and 2c+1 for the value, so a pair at column 2 sits
// in columns 4 and 5. Entries without a value label, the direction headings, get a caption only.
// Tab texts start empty and are set by retranslateUi.
QTabWidget* channelPages(QWidget* parent, const char* name, Channel channel)
{
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(QString::fromLatin1(name));
    // All five sheet tabs in view at once, without scroll arrows.
    tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 2px 5px; }"));
    for (const SheetDef& def : kSheets) {
        auto* sheet = new QWidget(tabs);
        sheet->setObjectName(QString::fromLatin1(channel == Channel::A ? def.nameA : def.nameB));
        auto* outer = new QVBoxLayout(sheet);
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(4);
        for (const PairDef& p : def.pairs) {
            auto* caption = new QLabel(sheet);
            caption->setObjectName(controlName(p.lbl, channel));
            grid->addWidget(caption, p.row, 2 * p.col);
            if (p.txt) {
                auto* value = new QLabel(sheet);
                value->setObjectName(controlName(p.txt, channel));
                grid->addWidget(value, p.row, 2 * p.col + 1);
            }
        }
        outer->addLayout(grid);
        outer->addStretch(1);
        tabs->addTab(sheet, QString());
    }
    return tabs;
}

// Selects MainResult for channel A and SlaveResult for B; ShowChannel reads every channel value
// through it.
const dv::TResult& channelResult(Channel channel)
{
    return channel == Channel::A ? MainResult : SlaveResult;
}

} // namespace

TDetail_QV4830_HIZMSFrm::TDetail_QV4830_HIZMSFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Detail_QV4830_HIZMSFrm"));
    // Fixed 773 by 470 body.
    frame_ = e1_frame::BuildFrame(this, 773, 470);
    connect(frame_.btnreport, &QToolButton::clicked, this, &TDetail_QV4830_HIZMSFrm::btnreportClick);
    connect(frame_.btnExit, &QToolButton::clicked, this, &TDetail_QV4830_HIZMSFrm::btnExitClick);

    grpSettings = new QGroupBox(this);
    grpSettings->setObjectName(QStringLiteral("grpSettings"));
    auto* settings = new QGridLayout(grpSettings);
    settings->setContentsMargins(6, 2, 6, 2);
    settings->setVerticalSpacing(0);
    settings->setHorizontalSpacing(8);
    e1_frame::AddPairs(grpSettings, settings, kHizMsSettings);
    frame_.body->addWidget(grpSettings);

    grpResults = new QGroupBox(this);
    grpResults->setObjectName(QStringLiteral("grpResults"));
    auto* results = new QVBoxLayout(grpResults);
    PageControlResult = new QTabWidget(grpResults);
    PageControlResult->setObjectName(QStringLiteral("PageControlResult"));
    // Channel A's page is added first, then B's. Each gets its own sheet set from channelPages,
    // and the conditional assignment stores that set in PageControlMain or PageControlSlave.
    for (const auto& [page, pages, channel] :
         {std::tuple{"tbsmain", "PageControlMain", Channel::A}, std::tuple{"tbsSlave", "PageControlSlave", Channel::B}}) {
        auto* widget = new QWidget(PageControlResult);
        widget->setObjectName(QString::fromLatin1(page));
        auto* box = new QVBoxLayout(widget);
        box->setContentsMargins(2, 2, 2, 2);
        QTabWidget* tabs = channelPages(widget, pages, channel);
        box->addWidget(tabs);
        (channel == Channel::A ? PageControlMain : PageControlSlave) = tabs;
        PageControlResult->addTab(widget, QString());
    }
    // Channel B opens on its event sheet.
    PageControlSlave->setCurrentIndex(kEventSheet);
    // The clock-slip pair is hidden on both channels; no later code shows it again.
    for (Channel c : {Channel::A, Channel::B})
        e1_frame::SetCellVisible(label(controlName("lblr_clock_slip", c)), label(controlName("txtr_clock_slip", c)),
                                 false);
    results->addWidget(PageControlResult);
    frame_.body->addWidget(grpResults, 1);

    // Captions are set here so both channel pages have tab and sheet texts before the first show.
    retranslateUi();
}

// Sets the frame, group and tab texts, then every fixed sheet caption for both channels, skipping
// entries with nullptr. Settings captions are not set here, because ShowRecord writes all of them.
void TDetail_QV4830_HIZMSFrm::retranslateUi()
{
    e1_frame::RetranslateFrame(frame_);
    grpSettings->setTitle(tr("Настройки"));
    grpResults->setTitle(tr("Результаты"));
    // These texts are restored on every language change. ShowRecord and relabelForMachineType may
    // blank or replace them afterwards, which is why changeEvent reruns both.
    PageControlResult->setTabText(kChannelA, tr("канал А"));
    PageControlResult->setTabText(kChannelB, tr("канал В"));
    for (QTabWidget* tabs : {PageControlMain, PageControlSlave})
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, tr(kSheets[i].title));
    for (Channel c : {Channel::A, Channel::B})
        for (const SheetDef& def : kSheets)
            for (const PairDef& p : def.pairs)
                if (p.caption)
                    label(controlName(p.lbl, c))->setText(tr(p.caption));
}

// The QString overload searches with findChild directly, for names built at run time such as
// channel B's. The char overload goes through FindLabel.
QLabel* TDetail_QV4830_HIZMSFrm::label(const QString& name) const
{
    return findChild<QLabel*>(name);
}

QLabel* TDetail_QV4830_HIZMSFrm::label(const char* name) const
{
    return e1_frame::FindLabel(this, name);
}

void TDetail_QV4830_HIZMSFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only program-initiated shows refill the form.
    if (!event->spontaneous())
        FormShow();
}

// Each show opens on channel A's error sheet, whichever tab was viewed last.
void TDetail_QV4830_HIZMSFrm::FormShow()
{
    e1_frame::WaitCursor hourglass;
    frame_.btnreport->setEnabled(HasE1ReportRoutine(E1Report::HIZMS));
    setWindowTitle(
        e1_frame::DetailCaption(TPublicInfo.model_name, TSetInfo.function_type, TPublicInfo.Bianh));
    PageControlResult->setCurrentIndex(kChannelA);
    PageControlMain->setCurrentIndex(kErrorSheet);
    // The machine type is asked once and kept for this display.
    if (!machineTypeRead_) {
        // The flag is set before the read, so a failing read shows its warning once and is not
        // retried on later shows; machineType_ then keeps its prior value.
        machineTypeRead_ = true;
        try {
            machineType_ = GetDataFunc().GetMachineType(TPublicInfo.Bianh);
        } catch (const std::exception& e) {
            qv::showMessage({tr("Тип прибора записи не прочитан: %1").arg(QString::fromUtf8(e.what())),
                             windowTitle(), qv::MsgIcon::Warning, qv::MsgButtons::Ok});
        }
    }
    // ClearValues makes every settings pair visible and empty, and ShowRecord fills them.
    // relabelForMachineType must come last: it overwrites captions ShowRecord just wrote and may
    // hide the channel B tab that ShowChannelPages made visible.
    ClearValues();
    ShowRecord();
    relabelForMachineType();
    e1_frame::CentreOnScreen(this);
    filled_ = true;
}

void TDetail_QV4830_HIZMSFrm::keyPressEvent(QKeyEvent* event)
{
    // Escape without modifiers closes; other keys go to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDetail_QV4830_HIZMSFrm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // retranslateUi restores the default tab texts and sheet captions, so the refill and relabel
    // must follow to reapply the record and model specific texts.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        if (filled_) {
            ClearValues();
            ShowRecord();
            relabelForMachineType();
        }
    }
}

void TDetail_QV4830_HIZMSFrm::btnreportClick()
{
    // Runs the shared report routine for the two-channel kind.
    RunE1Report(E1Report::HIZMS);
}

void TDetail_QV4830_HIZMSFrm::btnExitClick()
{
    close();
}

// Only the settings grid is cleared here; result cells are cleared per channel inside ShowChannel.
// Making every pair visible again undoes hides left by a previous ShowRecord or
// relabelForMachineType.
void TDetail_QV4830_HIZMSFrm::ClearValues()
{
    for (const PairDef& p : kHizMsSettings) {
        QLabel* caption = label(p.lbl);
        QLabel* value = label(p.txt);
        caption->clear();
        value->clear();
        e1_frame::SetCellVisible(caption, value, true);
    }
}

// Writes a caption taken from a resource string by id, and the value text as given.
void TDetail_QV4830_HIZMSFrm::showSettingsPair(const char* lbl, const char* txt, int captionId,
                                               const QString& value)
{
    label(lbl)->setText(qv::ResString(captionId));
    label(txt)->setText(value);
}

// Lays out the settings grid in one of two ways. With is_double_inspect_code nonzero, each channel
// A pair has its channel B pair beside it. With 0, only channel A's pairs are filled, and the
// statistics interval moves into the first channel B pair. The other channel B pairs and
// lbls_statistics_interval stay visible but empty from ClearValues. Both channels' results are
// then filled, and ShowChannelPages decides which tabs show.
void TDetail_QV4830_HIZMSFrm::ShowRecord()
{
    showSettingsPair("lbl_Record_Name", "txtRecord_Name", 65102, TPublicInfo.record_name);
    showSettingsPair("lblTest_start_time", "txtTest_start_time", 65056, TPublicInfo.start_time);
    showSettingsPair("lblTest_stop_time", "txtTest_stop_time", 65057, TPublicInfo.stop_time);
    showSettingsPair("lblr_test_seconds", "txtr_test_seconds", 65058, TPublicInfo.test_duration);
    if (TSetInfo.is_double_inspect_code != 0) {
        const std::tuple<const char*, const char*, int, const QString*> pairs[] = {
            {"lbls_function_type", "txts_function_type", 65044, &TSetInfo.function_type},
            {"lbls_is_double_inspect", "txts_is_double_inspect", 64915, &TSetInfo.is_double_inspect},
            {"lbls_line_interface1", "txts_line_interface1", 64900, &TSetInfo.line_interface1},
            {"lbls_line_interface2", "txts_line_interface2", 64902, &TSetInfo.line_interface2},
            {"lbls_frame_type", "txts_frame_type", 64904, &TSetInfo.frame_type},
            {"lbls_insert_signal_idle_word", "txts_insert_signal_idle_word", 64910,
             &TSetInfo.insert_signal_idle_word},
            {"lbls_line_interface1_slave", "txts_line_interface1_slave", 64901, &TSetInfo.line_interface1_slave},
            {"lbls_line_interface2_slave", "txts_line_interface2_slave", 64903, &TSetInfo.line_interface2_slave},
            {"lbls_frame_type_slave", "txts_frame_type_slave", 64905, &TSetInfo.frame_type_slave},
            {"lbls_insert_signal_idle_word_slave", "txts_insert_signal_idle_word_slave", 64911,
             &TSetInfo.insert_signal_idle_word_slave},
            {"lbls_statistics_interval", "txts_statistics_interval", 65008, &TSetInfo.statistics_interval},
        };
        for (const auto& [lbl, txt, id, value] : pairs)
            showSettingsPair(lbl, txt, id, *value);
    } else {
        // For these models in single-channel mode, the idle-word pair is hidden and channel A's
        // tab text is blanked.
        if (e1_monitor::MsRelabelledModel(machineType_)) {
            e1_frame::SetCellVisible(label("lbls_insert_signal_idle_word"), label("txts_insert_signal_idle_word"),
                                     false);
            PageControlResult->setTabText(kChannelA, QString());
        }
        const std::tuple<const char*, const char*, int, const QString*> pairs[] = {
            {"lbls_function_type", "txts_function_type", 65044, &TSetInfo.function_type},
            {"lbls_is_double_inspect", "txts_is_double_inspect", 64915, &TSetInfo.is_double_inspect},
            {"lbls_line_interface1", "txts_line_interface1", 65045, &TSetInfo.line_interface1},
            {"lbls_line_interface2", "txts_line_interface2", 65047, &TSetInfo.line_interface2},
            {"lbls_frame_type", "txts_frame_type", 65051, &TSetInfo.frame_type},
            {"lbls_insert_signal_idle_word", "txts_insert_signal_idle_word", 64948,
             &TSetInfo.insert_signal_idle_word},
            // One channel: the interval sits in the first channel B pair.
            {"lbls_line_interface1_slave", "txts_line_interface1_slave", 65008, &TSetInfo.statistics_interval},
        };
        for (const auto& [lbl, txt, id, value] : pairs)
            showSettingsPair(lbl, txt, id, *value);
    }
    // Channel B is filled even in single-channel mode; its page is hidden by ShowChannelPages in
    // that case.
    ShowChannel(QString::fromLatin1(e1_monitor::kChannelA));
    ShowChannel(QString::fromLatin1(e1_monitor::kChannelB));
    ShowChannelPages();
}

// Clears channel A's error cells, whose names are the table names unchanged.
void TDetail_QV4830_HIZMSFrm::ClearMainErrorCells()
{
    for (const PairDef& p : kHizMsErrors) {
        label(p.lbl)->clear();
        label(p.txt)->clear();
    }
}

void TDetail_QV4830_HIZMSFrm::ClearMainAlarmCells()
{
    // Alarm captions and values are both cleared, since only the captions are written later.
    for (int i = 0; i < kAlarmPositions; ++i) {
        label(kHizMsAlarms[i].lbl)->clear();
        label(kHizMsAlarms[i].txt)->clear();
    }
}

// Does nothing unless mode is kChannelB; ShowChannel calls it only for that mode.
void TDetail_QV4830_HIZMSFrm::ClearSlaveErrorCells(const QString& mode)
{
    if (mode != QLatin1String(e1_monitor::kChannelB))
        return;
    for (const PairDef& p : kHizMsErrors) {
        label(controlName(p.lbl, Channel::B))->clear();
        label(controlName(p.txt, Channel::B))->clear();
    }
}

void TDetail_QV4830_HIZMSFrm::ClearSlaveAlarmCells(const QString& mode)
{
    if (mode != QLatin1String(e1_monitor::kChannelB))
        return;
    for (int i = 0; i < kAlarmPositions; ++i) {
        label(controlName(kHizMsAlarms[i].lbl, Channel::B))->clear();
        label(controlName(kHizMsAlarms[i].txt, Channel::B))->clear();
    }
}

// The mode string selects the channel, its frame type code, and its cells to clear. Any other
// string returns with nothing cleared or written. Example: kChannelB uses frame_type_slave_code,
// SlaveResult, and label names with "_Slave".
void TDetail_QV4830_HIZMSFrm::ShowChannel(const QString& mode)
{
    Channel channel;
    int frameType;
    if (mode == QLatin1String(e1_monitor::kChannelA)) {
        channel = Channel::A;
        frameType = TSetInfo.frame_type_code;
        ClearMainErrorCells();
        ClearMainAlarmCells();
    } else if (mode == QLatin1String(e1_monitor::kChannelB)) {
        channel = Channel::B;
        frameType = TSetInfo.frame_type_slave_code;
        ClearSlaveErrorCells(mode);
        ClearSlaveAlarmCells(mode);
    } else {
        return;
    }
    const dv::TResult& r = channelResult(channel);
    const auto name = [channel](const char* n) { return controlName(n, channel); };

    // The rate suffix depends on the machine type and the channel. The counts go into the caption
    // labels of the error cells, leaving the value labels as cleared. kHizMsErrors has four
    // entries, so errors.size() must not exceed four.
    const e1_monitor::ErrorCells errors = e1_monitor::ErrorCountCells(
        frameType, r.BasicAnalyse, e1_monitor::MsRateSuffix(machineType_, channel));
    for (std::size_t i = 0; i < errors.size(); ++i)
        label(name(kHizMsErrors[i].lbl))->setText(errors[i]);

    const std::pair<const char*, const QString*> values[] = {
        {"txtr_Tx_es", &r.M2100Analyse.Tx_es},
        {"txtr_Tx_ses", &r.M2100Analyse.Tx_ses},
        {"txtr_Tx_unava", &r.M2100Analyse.Tx_unava},
        {"txtr_Rx_es", &r.M2100Analyse.Rx_es},
        {"txtr_Rx_ses", &r.M2100Analyse.Rx_ses},
        {"txtr_Rx_unava", &r.M2100Analyse.Rx_unava},
        {"txtr_Line_frq", &r.SignalAnalyse.Line_frq},
        {"txtr_Line_frq_dif", &r.SignalAnalyse.Line_frq_dif},
        {"txtr_signal_level", &r.SignalAnalyse.signal_level},
        {"txtr_Event_sum", &r.EventRecord.Event_sum},
    };
    for (const auto& [n, value] : values)
        label(name(n))->setText(*value);
    // The receive-level pair's visibility is decided for each channel from the model name on every
    // fill, so it follows the current record.
    e1_frame::SetCellVisible(label(name("lblr_signal_level")), label(name("txtr_signal_level")),
                             !e1_monitor::MsReceiveLevelHidden(TPublicInfo.model_name, channel));

    // Only the caption labels receive alarm text; the value labels stay as cleared.
    const e1_monitor::AlarmPositions alarms = e1_monitor::MsAlarmPositions(frameType, r.WanrnSecond);
    for (int i = 0; i < kAlarmPositions; ++i)
        label(name(kHizMsAlarms[i].lbl))->setText(alarms[i]);
}

// Example: is_double_inspect_code 0 hides the channel B page. frame_type_code 0 hides channel A's
// M.2100 sheet, while a nonzero frame_type_slave_code keeps channel B's. Because setTabVisible
// keeps indices stable, the sheet constants stay valid.
void TDetail_QV4830_HIZMSFrm::ShowChannelPages()
{
    PageControlResult->setTabVisible(kChannelB, TSetInfo.is_double_inspect_code != 0);
    PageControlMain->setTabVisible(kM2100Sheet, TSetInfo.frame_type_code != 0);
    PageControlSlave->setTabVisible(kM2100Sheet, TSetInfo.frame_type_slave_code != 0);
}

// Applies two independent rules to the mapped machine type: the error sheet's tab caption, and,
// for monitoring records of relabelled models, a different settings layout and different channel
// tabs.
void TDetail_QV4830_HIZMSFrm::relabelForMachineType()
{
    const int type = e1_frame::RuleMachineType(machineType_);
    if (e1_monitor::MsRateCaptionModel(type)) {
        // The description key picks the caption: "english_desc" gets an English literal and
        // "simple_chinese" a resource string. Any other key keeps the translated title from
        // retranslateUi.
        const QString key = DescKey();
        if (key == QLatin1String("english_desc"))
            PageControlMain->setTabText(kErrorSheet, tr("Errors count / Rate"));
        else if (key == QLatin1String("simple_chinese"))
            PageControlMain->setTabText(kErrorSheet, qv::ResString(64500));
    }
    // Everything below applies only to relabelled models when function_type_code is 1; other
    // records keep ShowRecord's grid and tabs.
    if (!e1_monitor::MsRelabelledModel(type) || TSetInfo.function_type_code != 1)
        return;
    // Monitoring: channel A's line captions, the interval in the first channel B pair.
    label("lbls_line_interface1")->setText(qv::ResString(64906));
    label("lbls_line_interface2")->setText(qv::ResString(64908));
    label("lbls_frame_type")->setText(qv::ResString(64909));
    // These five pairs are hidden; ClearValues makes them visible again before the next fill.
    for (const auto& [lbl, txt] : {std::pair{"lbls_line_interface2_slave", "txts_line_interface2_slave"},
                                   {"lbls_frame_type_slave", "txts_frame_type_slave"},
                                   {"lbls_insert_signal_idle_word", "txts_insert_signal_idle_word"},
                                   {"lbls_insert_signal_idle_word_slave", "txts_insert_signal_idle_word_slave"},
                                   {"lbls_statistics_interval", "txts_statistics_interval"}})
        e1_frame::SetCellVisible(label(lbl), label(txt), false);
    showSettingsPair("lbls_line_interface1_slave", "txts_line_interface1_slave", 65008,
                     TSetInfo.statistics_interval);
    // Types 34 and 39 keep both channel tabs, captioned by ChannelCaption. Any other relabelled
    // type hides channel B even when ShowChannelPages showed it, and blanks channel A's tab text.
    if (type == 34 || type == 39) {
        PageControlResult->setTabText(kChannelA, e1_monitor::ChannelCaption(65041));
        PageControlResult->setTabText(kChannelB, e1_monitor::ChannelCaption(65042));
    } else {
        PageControlResult->setTabVisible(kChannelB, false);
        PageControlResult->setTabText(kChannelA, QString());
    }
}
