/*
 * Builds and fills the detail form of an E1 test record. The constructor lays out a settings box,
 * which holds caption and value label pairs in a two-column grid plus a timeslot table, and a
 * tabbed results box; later code finds each label again by object name. ShowData fills the labels
 * from TStr_4710_result and TPublicInfo in a fixed order and steps the progress. showFrameLayout
 * then hides or moves parts according to the frame type. showSettings, showPattern and
 * PrepareReport also write the caption and value texts, and their count, into TShareData for the
 * report.
 */
#include "Detail_QV4710_E1.h"

#include "PageFunc.h"
#include "U_ShowStatus.h"
#include "named_label.h"
#include "pcm_e1_rules.h"
#include "u_Calc.h"
#include "u_display_records.h"
#include "vf_channel_summary.h"
#include "vf_result_items.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

using namespace pcm_e1;

namespace {

constexpr const char* kContext = "TDetail_QV4710_E1Frm";

// The tables below mark their texts under this same context, so translating here finds them.
QString trText(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

// caption and value are label object names; text is the untranslated caption, and an empty text
// means the caption is set elsewhere.
struct Pair {
    const char* caption;
    const char* text;
    const char* value;
};

// The settings pairs in form order; the report copies the first nine
// (after the record name) into slots 0-17.
constexpr Pair kSettings[] = {
    {"lbl_Record_Name", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "Имя записи:"), "txt_Record_Name"},
    {"lblTest_start_time", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "Время начала:"), "txtTest_start_time"},
    {"lblTest_stop_time", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "Время окончания:"), "txtTest_stop_time"},
    {"lblr_test_seconds", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "Длительность:"), "txtr_test_seconds"},
    {"lbl_E_R", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "接口阻抗："), "lblv_r"},
    {"lbl_coding", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "线路码型："), "lblv_coding"},
    {"lbl_frame", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "帧  类  型："), "lblv_frame"},
    {"lbl_tx_clk", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "发送时钟："), "lblv_tx_clk"},
    {"lbl_err_insert", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "误码插入："), "lblv_err_insert"},
    {"lbl_test_pattern", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "测试图案："), "lblv_test_pattern"},
    {"lbl1", "", "lblv1"},
    {"lbl_PRBS", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "PRBS标准："), "lblv_PRBS"},
};
// Pairs 1 to 9 run from start time to test pattern; the lbl1 and PRBS pairs after them go into
// report slots 18 to 21 from showPattern.
constexpr int kFirstReportPair = 1;
constexpr int kReportPairs = 9;

// The warning-second pairs, in the order of pcm_e1::Alarm.
constexpr std::array<Pair, kAlarmCount> kAlarms{{
    {"lbl_Signal_Loss", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "信号丢失秒："), "lblv_Signal_Loss"},
    {"lbl_pattern_loss", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "图案丢失秒："), "lblv_pattern_loss"},
    {"lbl_FRAME_LS", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "帧丢失秒："), "lblv_FRAME_LS"},
    {"lbl_CAS_MF_LS", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "CAS复帧丢失秒："), "lblv_CAS_MF_LS"},
    {"lbl_AIS", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "AIS秒："), "lblv_AIS"},
    {"lbl_RM_MF_ALM", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "远端复帧告警秒："), "lblv_RM_MF_ALM"},
    {"lbl_RM_ALM", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "远端告警秒："), "lblv_RM_ALM"},
    {"lbl_CRC_MF_LS", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "CRC复帧丢失秒："), "lblv_CRC_MF_LS"},
}};

constexpr Pair kG821[] = {
    {"lbl_es", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "误码秒："), "lblv_es"},
    {"lbl_es_rate", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "误码秒率："), "lblv_es_rate"},
    {"lbl_ses", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "严重误码秒："), "lblv_ses"},
    {"lbl_ses_rate", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "严重误码秒率："), "lblv_ses_rate"},
    {"lbl_dm", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "劣化分："), "lblv_dm"},
    {"lbl_dm_rate", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "劣化分率："), "lblv_dm_rate"},
    {"lbl_Unava", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "不可用秒："), "lblv_Unava"},
    {"lbl_Unava_rate", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "不可用秒率："), "lblv_Unava_rate"},
};

constexpr Pair kSignal[] = {
    {"lbl_Line_frq", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "线路频率："), "lblv_Line_frq"},
    {"lbl_Line_frq_dif", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "频率偏差："), "lblv_Line_frq_dif"},
    {"lbl_signal_level", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "信号电平："), "lblv_signal_level"},
};

// One error kind's four values; the pages after BIT add the suffix 1-4.
constexpr Pair kErrorValues[] = {
    {"lbl_total_bits", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "总比特数："), "lblv_total_bits"},
    {"lbl_efs", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "无误码秒："), "lblv_efs"},
    {"lbl_avg_error_rate", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "平均误码率："), "lblv_avg_error_rate"},
    {"lbl_cur_error_rate", QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "当前误码率："), "lblv_cur_error_rate"},
};
constexpr std::array<const char*, kErrorKindCount> kErrorPages{"ts_bit", "ts_fas", "ts_code", "ts_crc4",
                                                               "ts_e_bit"};
constexpr std::array<const char*, kErrorKindCount> kErrorTabs{"BIT", "FAS", "CODE", "CRC4", "E-BIT"};

QString suffixed(const char* name, int kind)
{
    // Kind 0 keeps the plain name and other kinds get their number, so "lblv_efs" with kind 2
    // becomes "lblv_efs2".
    return kind == 0 ? QString::fromLatin1(name) : QString::fromLatin1(name) + QString::number(kind);
}

// The pairs as rows of a two-column grid.
template <class Pairs> QGridLayout* pairGrid(QWidget* parent, const Pairs& pairs, int kind = 0)
{
    // The names given to the labels here are the ones label() and findChild look up later, so they
    // must match the table entries exactly.
    auto* grid = new QGridLayout(parent);
    grid->setVerticalSpacing(2);
    int row = 0;
    for (const Pair& p : pairs) {
        grid->addWidget(MakePlainLabel(parent, suffixed(p.caption, kind)), row, 0, Qt::AlignRight);
        grid->addWidget(MakePlainLabel(parent, suffixed(p.value, kind)), row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    // A stretch row below the last pair keeps the rows packed at the top.
    grid->setRowStretch(row, 1);
    return grid;
}

QString number(std::int64_t value)
{
    return QString::number(value);
}

} // namespace

TDetail_QV4710_E1Frm::TDetail_QV4710_E1Frm(QWidget* owner) : TfrmDetailTemplate(owner)
{
    setObjectName(QStringLiteral("Detail_QV4710_E1Frm"));
    SetClientSize(kClientWidth, kClientHeight);
    // The boxes must exist before retranslateUi, which looks up their labels by name.
    PanelLayout()->addWidget(buildSettings());
    PanelLayout()->addWidget(buildResults(), 1);
    retranslateUi();
}

QWidget* TDetail_QV4710_E1Frm::buildSettings()
{
    grp_setupinfo = new QGroupBox(Panel1);
    grp_setupinfo->setObjectName(QStringLiteral("grp_setupinfo"));
    grp_setupinfo->setFixedHeight(kSettingsHeight);
    auto* column = new QVBoxLayout(grp_setupinfo);
    column->setContentsMargins(4, 2, 4, 2);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(1);
    int cell = 0;
    for (const Pair& p : kSettings) {
        QLabel* caption = MakePlainLabel(grp_setupinfo, QString::fromLatin1(p.caption));
        QLabel* value = MakePlainLabel(grp_setupinfo, QString::fromLatin1(p.value));
        // cell / 2 is the row and cell % 2 picks the left or right half, so the sixth pair (cell
        // 5) goes to row 2, columns 2 and 3.
        grid->addWidget(caption, cell / 2, (cell % 2) * 2, Qt::AlignRight);
        grid->addWidget(value, cell / 2, (cell % 2) * 2 + 1);
        ++cell;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Hidden until showPattern finds something to show in them.
    for (const char* hidden : {"lbl1", "lblv1", "lbl_PRBS", "lblv_PRBS"})
        label(hidden)->hide();
    column->addLayout(grid);

    pnlslot = new QWidget(grp_setupinfo);
    pnlslot->setObjectName(QStringLiteral("pnlslot"));
    pnlslot->setFixedHeight(kUnframedShrink);
    auto* slotRow = new QHBoxLayout(pnlslot);
    slotRow->setContentsMargins(0, 0, 0, 0);
    // Three rows: slot numbers, transmit and receive, filled by showSlots.
    slotgrid = new QTableWidget(3, kSlotCount, pnlslot);
    slotgrid->setObjectName(QStringLiteral("slotgrid"));
    slotgrid->horizontalHeader()->hide();
    slotgrid->verticalHeader()->hide();
    slotgrid->horizontalHeader()->setMinimumSectionSize(16);
    slotgrid->horizontalHeader()->setDefaultSectionSize(16);
    slotgrid->verticalHeader()->setDefaultSectionSize(20);
    slotgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    slotgrid->setSelectionMode(QAbstractItemView::NoSelection);
    // Every cell gets an item now so showSlots can call item() without checking for null.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < kSlotCount; ++col) {
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignCenter);
            slotgrid->setItem(row, col, cell);
        }
    slotRow->addWidget(slotgrid, 1);
    auto* bandwidth = new QVBoxLayout;
    bandwidth->addWidget(MakePlainLabel(pnlslot, QStringLiteral("lbl_tx_b")));
    bandwidth->addWidget(MakePlainLabel(pnlslot, QStringLiteral("lbl_rx_b")));
    slotRow->addLayout(bandwidth);
    column->addWidget(pnlslot);
    return grp_setupinfo;
}

QWidget* TDetail_QV4710_E1Frm::buildResults()
{
    grp_result = new QGroupBox(Panel1);
    grp_result->setObjectName(QStringLiteral("grp_result"));
    auto* column = new QVBoxLayout(grp_result);
    column->setContentsMargins(4, 2, 4, 2);
    PageControl1 = new QTabWidget(grp_result);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    auto* basePage = new QWidget(PageControl1);
    basePage->setObjectName(QStringLiteral("ts_base"));
    auto* baseLayout = new QVBoxLayout(basePage);
    pgc_base = new QTabWidget(basePage);
    pgc_base->setObjectName(QStringLiteral("pgc_base"));
    // The tab index equals the error kind, which showFrameLayout relies on when it hides tabs by
    // kind.
    for (int kind = 0; kind < kErrorKindCount; ++kind) {
        auto* page = new QWidget(pgc_base);
        page->setObjectName(QString::fromLatin1(kErrorPages[std::size_t(kind)]));
        pairGrid(page, kErrorValues, kind);
        pgc_base->addTab(page, QString::fromLatin1(kErrorTabs[std::size_t(kind)]));
    }
    baseLayout->addWidget(pgc_base);
    // Tab titles are left empty and set by index in retranslateUi, so the order of addTab calls
    // matters.
    PageControl1->addTab(basePage, QString());

    auto* g821 = new QWidget(PageControl1);
    g821->setObjectName(QStringLiteral("ts_g821"));
    pairGrid(g821, kG821);
    PageControl1->addTab(g821, QString());

    auto* signal = new QWidget(PageControl1);
    signal->setObjectName(QStringLiteral("ts_signal"));
    pairGrid(signal, kSignal);
    // The signal level pair is built but kept hidden; showValues still fills its value.
    label("lbl_signal_level")->hide();
    label("lblv_signal_level")->hide();
    PageControl1->addTab(signal, QString());

    auto* warnings = new QWidget(PageControl1);
    warnings->setObjectName(QStringLiteral("ts_warning"));
    // Kept for showFrameLayout, which moves labels within this grid.
    warningGrid = pairGrid(warnings, kAlarms);
    PageControl1->addTab(warnings, QString());

    column->addWidget(PageControl1);
    return grp_result;
}

void TDetail_QV4710_E1Frm::retranslateUi()
{
    grp_setupinfo->setTitle(tr("设置信息"));
    grp_result->setTitle(tr("结果信息"));
    PageControl1->setTabText(0, tr("基本分析"));
    PageControl1->setTabText(1, tr("G.821分析"));
    PageControl1->setTabText(2, tr("信号分析"));
    PageControl1->setTabText(3, tr("警告秒"));
    // The empty-text pair (lbl1) is skipped; showPattern sets its caption.
    for (const Pair& p : kSettings)
        if (*p.text)
            label(p.caption)->setText(trText(p.text));
    for (const Pair& p : kAlarms)
        label(p.caption)->setText(trText(p.text));
    for (const Pair& p : kG821)
        label(p.caption)->setText(trText(p.text));
    for (const Pair& p : kSignal)
        label(p.caption)->setText(trText(p.text));
    for (int kind = 0; kind < kErrorKindCount; ++kind)
        for (const Pair& p : kErrorValues)
            findChild<QLabel*>(suffixed(p.caption, kind))->setText(trText(p.text));
}

void TDetail_QV4710_E1Frm::changeEvent(QEvent* event)
{
    TfrmDetailTemplate::changeEvent(event);
    // changeEvent can arrive before the widgets are built; the null group box pointer skips
    // retranslation then.
    if (event->type() == QEvent::LanguageChange && grp_setupinfo)
        retranslateUi();
}

QLabel* TDetail_QV4710_E1Frm::label(const char* name) const
{
    // Gives null when no label has that name; callers use the result directly.
    return findChild<QLabel*>(QString::fromLatin1(name));
}

void TDetail_QV4710_E1Frm::ShowData()
{
    // showSettings sets the report count to 18 before showPattern, which may raise it.
    showSettings();
    StepProgress(30);
    showValues(); // steps 40 to 70
    showSlots();
    StepProgress(80);
    showPattern();
    showFrameLayout();
    StepProgress(90);
}

void TDetail_QV4710_E1Frm::showSettings()
{
    const dv::TStr_4710_result& r = TStr_4710_result;
    label("txt_Record_Name")->setText(TPublicInfo.record_name);
    label("txtTest_start_time")->setText(TPublicInfo.start_time);
    label("txtTest_stop_time")->setText(TPublicInfo.stop_time);
    label("txtr_test_seconds")->setText(TPublicInfo.test_duration);
    label("lblv_r")->setText(TSpecialValue::ImpedanceText(r.es_r));
    label("lblv_coding")->setText(QV4710LineCodingText(r.es_coding));
    label("lblv_frame")->setText(QV4710FrameTypeText(r.es_frame));
    // The label's present text is passed along with the code.
    label("lblv_tx_clk")->setText(TSpecialValue::ClockSourceText(r.es_tx_clk, label("lblv_tx_clk")->text()));
    label("lblv_err_insert")
        ->setText(TSpecialValue::ErrorInsertText(r.es_err_insert, label("lblv_err_insert")->text()));
    label("lblv_test_pattern")->setText(PatternName(r.es_test_Pattern));

    // The mode name is stored both in the result and in TSetInfo.
    const QString function = vf_result::ModeName(r.test_funciotn);
    TStr_4710_result.function_name = function;
    TSetInfo.function_type = function;
    // Eighteen texts: the nine caption and value pairs that PrepareReport writes.
    TShareData.count = 18;
}

void TDetail_QV4710_E1Frm::showValues()
{
    const dv::TStr_4710_result& r = TStr_4710_result;
    // Listed in Alarm order so the index matches the kAlarms entry for the same alarm.
    const std::array<std::int32_t, kAlarmCount> alarms{r.eR_Signal_Loss, r.eR_Pattern_Loss, r.er_FRAME_LS,
                                                      r.er_CAS_MF_LS,   r.er_ais,          r.er_RM_MF_ALM,
                                                      r.er_RM_ALM,      r.er_CRC_MF_LS};
    for (int a = 0; a < kAlarmCount; ++a)
        label(kAlarms[std::size_t(a)].value)->setText(number(alarms[std::size_t(a)]));
    StepProgress(40);

    label("lblv_Line_frq")->setText(number(r.er_Line_frq) + QStringLiteral(" Hz"));
    label("lblv_Line_frq_dif")->setText(FormatValue3(r.er_Line_frq_dif) + QStringLiteral(" PPM"));
    label("lblv_signal_level")->setText(number(r.er_signal_level));
    StepProgress(50);

    label("lblv_dm")->setText(number(r.eR_Dm));
    label("lblv_es")->setText(number(r.eR_Es));
    label("lblv_ses")->setText(number(r.eR_Ses));
    label("lblv_Unava")->setText(number(r.eR_Unava));
    label("lblv_dm_rate")->setText(FormatRatioPercent(r.eR_dm_rate));
    label("lblv_es_rate")->setText(FormatRatioPercent(r.eR_Es_Rate));
    label("lblv_ses_rate")->setText(FormatRatioPercent(r.eR_Ses_Rate));
    label("lblv_Unava_rate")->setText(FormatRatioPercent(r.eR_Unava_Rate));
    StepProgress(60);

    struct Kind {
        std::int64_t total;
        std::int32_t efs;
        double current, average;
    };
    // Row k feeds the labels with suffix k; row 0 feeds the unsuffixed BIT labels.
    const std::array<Kind, kErrorKindCount> kinds{{
        {r.er_total_bits, r.er_efs, r.er_cur_error_rate, r.er_avg_error_rate},
        {r.er_total_bits1, r.er_efs1, r.er_cur_error_rate1, r.er_avg_error_rate1},
        {r.er_total_bits2, r.er_efs2, r.er_cur_error_rate2, r.er_avg_error_rate2},
        {r.er_total_bits3, r.er_efs3, r.er_cur_error_rate3, r.er_avg_error_rate3},
        {r.er_total_bits4, r.er_efs4, r.er_cur_error_rate4, r.er_avg_error_rate4},
    }};
    for (int k = 0; k < kErrorKindCount; ++k) {
        const Kind& v = kinds[std::size_t(k)];
        findChild<QLabel*>(suffixed("lblv_total_bits", k))->setText(number(v.total));
        findChild<QLabel*>(suffixed("lblv_efs", k))->setText(number(v.efs));
        findChild<QLabel*>(suffixed("lblv_cur_error_rate", k))->setText(FormatValue3(v.current));
        findChild<QLabel*>(suffixed("lblv_avg_error_rate", k))->setText(FormatValue3(v.average));
    }
    StepProgress(70);
}

void TDetail_QV4710_E1Frm::showSlots()
{
    const dv::TStr_4710_result& r = TStr_4710_result;
    const SlotMap m = BuildSlotMap(r.es_tx_slot, r.es_rx_slot, r.es_frame);
    // With no slot map the table and bandwidth labels keep whatever text they had.
    if (!m.filled)
        return;
    for (int i = 0; i < kSlotCount; ++i) {
        slotgrid->item(0, i)->setText(QString::number(i));
        slotgrid->item(1, i)->setText(m.tx[std::size_t(i)]);
        slotgrid->item(2, i)->setText(m.rx[std::size_t(i)]);
    }
    label("lbl_tx_b")->setText(m.txBandwidth);
    label("lbl_rx_b")->setText(m.rxBandwidth);
}

void TDetail_QV4710_E1Frm::showPattern()
{
    const dv::TStr_4710_result& r = TStr_4710_result;
    // The current lblv1 text is passed along to PolarityText.
    const PatternExtras e = BuildPatternExtras(
        r.es_test_Pattern, r.es_Pattern_type, r.es_repeat,
        TSpecialValue::PolarityText(r.es_Pattern_type, label("lblv1")->text()));
    // When there is neither a polarity nor a user word, lbl1 and the PRBS pair stay hidden and the
    // count stays 18.
    if (!e.polarity && !e.userWord)
        return;
    label("lbl1")->setText(e.label1);
    label("lblv1")->setText(e.value1);
    label("lbl1")->show();
    label("lblv1")->show();
    // Slots 18 and 19 always follow the nine settings pairs; 20 and 21 are written only in the
    // polarity case.
    TShareData.texts[18] = e.label1;
    TShareData.texts[19] = e.value1;
    if (e.polarity) {
        label("lblv_PRBS")->setText(e.prbs);
        label("lbl_PRBS")->show();
        label("lblv_PRBS")->show();
        TShareData.texts[20] = label("lbl_PRBS")->text();
        TShareData.texts[21] = e.prbs;
    }
    TShareData.count = std::uint8_t(e.count);
}

void TDetail_QV4710_E1Frm::showFrameLayout()
{
    // Which alarms, error tabs and panels appear depends only on the frame type.
    const FrameLayout l = FrameLayoutFor(TStr_4710_result.es_frame);
    for (int a = 0; a < kAlarmCount; ++a) {
        const bool shown = l.alarmShown[std::size_t(a)];
        label(kAlarms[std::size_t(a)].caption)->setVisible(shown);
        label(kAlarms[std::size_t(a)].value)->setVisible(shown);
    }
    if (l.crcInRemoteMfPlace) {
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        // Finds the grid row that holds the remote multiframe alarm caption; the CRC multiframe
        // pair is moved into that row.
        warningGrid->getItemPosition(warningGrid->indexOf(label(kAlarms[RemoteMfAlarm].caption)), &row, &col,
                                     &rowSpan, &colSpan);
        for (int side = 0; side < 2; ++side) {
            const Pair& crc = kAlarms[CrcMfLoss];
            QLabel* moved = label(side == 0 ? crc.caption : crc.value);
            QLabel* placed = label(side == 0 ? kAlarms[RemoteMfAlarm].caption : kAlarms[RemoteMfAlarm].value);
            // Both the CRC label and the remote multiframe label are taken out of the grid, then
            // the CRC label is added at column side, with the caption right-aligned and the value
            // plain.
            warningGrid->removeWidget(moved);
            warningGrid->removeWidget(placed);
            warningGrid->addWidget(moved, row, side, side == 0 ? Qt::AlignRight : Qt::Alignment());
        }
    }
    for (int k = 0; k < kErrorKindCount; ++k)
        pgc_base->setTabVisible(k, l.pageShown[std::size_t(k)]);
    pnlslot->setVisible(l.slotPanel);
    pgc_base->setDocumentMode(l.flatTabs);
    // The settings box and the client area shrink by the same amount, so the results box keeps its
    // height.
    if (l.shrink != 0) {
        grp_setupinfo->setFixedHeight(kSettingsHeight - l.shrink);
        SetClientSize(kClientWidth, kClientHeight - l.shrink);
    }
    if (l.firstPage)
        pgc_base->setCurrentIndex(0);
}

void TDetail_QV4710_E1Frm::PrepareReport()
{
    // The base class runs first; slots 0 to 17 are then written over here.
    TfrmDetailTemplate::PrepareReport();
    for (int i = 0; i < kReportPairs; ++i) {
        // i = 0 takes the start time pair into texts 0 and 1; i = 8 takes the test pattern pair
        // into texts 16 and 17.
        const Pair& p = kSettings[kFirstReportPair + i];
        QString caption = label(p.caption)->text();
        // Only the frame caption is rewritten for the report; the other captions go in as shown.
        if (QLatin1String(p.caption) == QLatin1String("lbl_frame"))
            caption = ReportFrameLabel(caption);
        TShareData.texts[std::size_t(2 * i)] = caption;
        TShareData.texts[std::size_t(2 * i + 1)] = label(p.value)->text();
    }
}
