/*
 * Builds both error-test detail windows, FSK and data channel, from one table of rows. Each Row
 * gives a caption, a group, a value-label name for each form and a function that reads the global
 * record. The constructor creates only the rows that have a value name for its form: settings rows
 * are kept in a list and packed three pairs per line, and result rows go into per-group grids. On
 * the first show, FormShow clears the values (except keptOnClear rows) and ShowRecord fills them.
 * Rows with caption names show only in asynchronous mode, and the settings are packed again so
 * hidden rows leave no gaps.
 */
#include "error_test_detail_window.h"

#include "capture_detail_texts.h"
#include "capture_detail_window.h"
#include "detail_form_parts.h"
#include "link_globals.h"
#include "telecontrol_report_hook.h"
#include "u_display_records.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The enumerators' values index kGroupCaptions and the constructor's groups array, so their order
// must match. Settings, value 0, is the settings box; the rest go in the result box.
enum class Group { Settings, Basic, Alarm, Level, G821 };

// One row of both forms: captions (the data window's where it differs), the
// value label's names, where the value comes from.
struct Row {
    Group group;
    const char* caption;
    const char* dataCaption; // nullptr: as the FSK window
    const char* fskName;     // nullptr: not in the FSK window
    const char* dataName;    // nullptr: not in the data window
    // Called when the record is shown, so each fill reads the current global record.
    QString (*value)();
    // Only the start-bit, stop-bit, data-length and parity rows have caption names, and ShowRecord
    // shows them only in asynchronous mode.
    const char* fskCaptionName = nullptr; // asynchronous rows: their caption labels
    const char* dataCaptionName = nullptr;
    // ClearValues skips these rows. None of the three has caption names, so ShowRecord always
    // rewrites them.
    bool keptOnClear = false; // the filling always sets it
};

// Within each group the table order is the display order. Every row has an FSK name, so the FSK
// window shows all of them; the data window leaves out sending level, modulation standard, centre
// frequency, deviation and received level.
const Row kRows[] = {
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "开始时间："), nullptr, "txt1_Test_Start_Time",
     "txt2_test_start_time", [] { return TPublicInfo.start_time; }},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "结束时间："), nullptr, "txt1_Test_Stop_Time",
     "txt2_Test_stop_time", [] { return TPublicInfo.stop_time; }},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "测试周期："), nullptr, "txt1_r_test_Seconds",
     "txt2_r_test_seconds", [] { return TPublicInfo.test_duration; }},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "记录名称："), nullptr, "txt1_record_Name",
     "txt2_record_Name", [] { return TPublicInfo.record_name; }},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "功能类型："), nullptr, "txt1_S_Function_type",
     "txt2_s_function_type", [] { return TSetInfo.function_type; }},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "线路接口："), nullptr, "txt1_S_Interface_type",
     "txt2_s_interface_type", [] { return TSetInfo.Interface_type; }},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "测试模式："), nullptr, "txt1_s_sync_async_mode",
     "txt2_s_sync_async_mode", [] { return TSetInfo.sync_async_mode; }},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "起 始 位："), nullptr, "txt1_s_pkt_Start_bit",
     "txt2_s_pkt_Start_bit", [] { return QStringLiteral("1"); }, "lbl1_s_pkt_Start_bit",
     "lbl2_s_pkt_Start_bit"},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "停 止 位："),
     QT_TRANSLATE_NOOP("ErrorTestDetail", "停 止 位 ："), "txt1_s_pkt_stop_bit", "txt2_s_pkt_stop_bit",
     [] { return TSetInfo.pkt_stop_bit; }, "lbl1_s_pkt_stop_bit", "lbl2_s_pkt_stop_bit"},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "数据长度："), nullptr, "txt1_s_pkt_data_len",
     "txt2_s_Pkt_Data_len", [] { return TSetInfo.pkt_data_len; }, "lbl1_s_pkt_data_len",
     "lbl2_s_Pkt_Data_len"},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "奇偶校验："), nullptr, "txt1_s_pkt_parity",
     "txt2_s_pkt_parity", [] { return TSetInfo.pkt_parity; }, "lbl1_s_pkt_parity", "lbl2_s_pkt_parity"},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "测试图案："), nullptr, "txt1_S_Pattern",
     "txt2_s_pattern", [] { return TSetInfo.pattern; }},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "图案极性："), nullptr, "txt1_S_Polarity",
     "txt2_s_Polarity", [] { return TSetInfo.polarity; }},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "PRBS标准："), nullptr, "txt1_c_PBRS_Stand",
     "txt2_c_PBRS_Stand", [] { return TSetInfo.PBRS_Stand; }, nullptr, nullptr, true},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "误码方式："), nullptr, "txt1_S_insert_Error_Mode",
     "txt2_s_insert_error_mode", [] { return TSetInfo.insert_error_mode; }},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "误码比率："), nullptr, "txt1_s_insert_error_rate",
     "txt2_s_insert_error_rate", [] { return TSetInfo.insert_error_rate; }},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "波 特 率："), nullptr, "txt1_s_baud",
     "txt2_s_baud", [] { return TSetInfo.Baud; }},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "发送电平："), nullptr, "txt1_s_level", nullptr,
     [] { return TSetInfo.Level; }, nullptr, nullptr, true},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "调制标准："), nullptr, "txt1_s_fsk_stand",
     nullptr, [] { return TSetInfo.Fsk_Stand; }},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "中心频率："), nullptr, "txt1_r_center_frq",
     nullptr, [] { return TSetInfo.center_frq; }},
    {Group::Settings, QT_TRANSLATE_NOOP("ErrorTestDetail", "调制频偏："), nullptr, "txt1_r_tiaozp_frq",
     nullptr, [] { return TSetInfo.tiaozp_frq; }},
    {Group::Basic, QT_TRANSLATE_NOOP("ErrorTestDetail", "误码计数："), nullptr, "txt1_r_total_errors",
     "txt2_r_total_errors", [] { return TBasicAnalyse.Total_errors; }},
    {Group::Basic, QT_TRANSLATE_NOOP("ErrorTestDetail", "平均误码率："), nullptr, "txt1_r_avg_error_rate",
     "txt2_r_avg_error_rate", [] { return TBasicAnalyse.avg_error_rate; }},
    {Group::Basic, QT_TRANSLATE_NOOP("ErrorTestDetail", "无误码秒："),
     QT_TRANSLATE_NOOP("ErrorTestDetail", "无 误 码 秒："), "txt1_r_efs", "txt2_r_efs",
     [] { return TBasicAnalyse.Efs; }},
    {Group::Basic, QT_TRANSLATE_NOOP("ErrorTestDetail", "无误码秒%："), nullptr, "txt1_r_bai_efs",
     "txt2_r_bai_efs", [] { return TBasicAnalyse.Bai_Efs; }},
    {Group::Alarm, QT_TRANSLATE_NOOP("ErrorTestDetail", "信号丢失："), nullptr, "txt1_r_signal_loss",
     "txt2_r_signal_loss", [] { return TWanrnSecond.signal_loss; }},
    {Group::Alarm, QT_TRANSLATE_NOOP("ErrorTestDetail", "图案丢失："), nullptr, "txt1_r_pattern_loss",
     "txt2_r_pattern_loss", [] { return TWanrnSecond.pattern_loss; }},
    {Group::Level, QT_TRANSLATE_NOOP("ErrorTestDetail", "接收信号电平："), nullptr, "txt1_r_level", nullptr,
     [] { return TDianPing.Level; }, nullptr, nullptr, true},
    {Group::G821, QT_TRANSLATE_NOOP("ErrorTestDetail", "严重误码秒："), nullptr, "txt1_r_ses", "txt2_r_ses",
     [] { return TG821Analyse.Ses; }},
    {Group::G821, QT_TRANSLATE_NOOP("ErrorTestDetail", "误码秒 ："),
     QT_TRANSLATE_NOOP("ErrorTestDetail", "误码秒  ："), "txt1_r_es", "txt2_r_es",
     [] { return TG821Analyse.Es; }},
    {Group::G821, QT_TRANSLATE_NOOP("ErrorTestDetail", "劣化分："),
     QT_TRANSLATE_NOOP("ErrorTestDetail", "劣 化 分："), "txt1_r_dm", "txt2_r_dm",
     [] { return TG821Analyse.Dm; }},
    {Group::G821, QT_TRANSLATE_NOOP("ErrorTestDetail", "不可用时间 ："),
     QT_TRANSLATE_NOOP("ErrorTestDetail", "不可用时间："), "txt1_r_unava", "txt2_r_unava",
     [] { return TG821Analyse.Unava; }},
    {Group::G821, QT_TRANSLATE_NOOP("ErrorTestDetail", "严重误码秒%："), nullptr, "txt1_r_ses_rate",
     "txt2_r_ses_rate", [] { return TG821Analyse.Ses_Rate; }},
    {Group::G821, QT_TRANSLATE_NOOP("ErrorTestDetail", "误码秒%："), nullptr, "txt1_r_es_rate",
     "txt2_r_es_rate", [] { return TG821Analyse.Es_Rate; }},
    {Group::G821, QT_TRANSLATE_NOOP("ErrorTestDetail", "劣化分%："), nullptr, "txt1_r_dm_rate",
     "txt2_r_dm_rate", [] { return TG821Analyse.dm_rate; }},
    {Group::G821, QT_TRANSLATE_NOOP("ErrorTestDetail", "不可用时间%："), nullptr, "txt1_r_unava_rate",
     "txt2_r_unava_rate", [] { return TG821Analyse.Unava_Rate; }},
};

// One caption for each of the five Group values, in enumerator order.
constexpr const char* kGroupCaptions[] = {
    QT_TRANSLATE_NOOP("ErrorTestDetail", "设置信息"), QT_TRANSLATE_NOOP("ErrorTestDetail", "基本分析"),
    QT_TRANSLATE_NOOP("ErrorTestDetail", "告警秒"), QT_TRANSLATE_NOOP("ErrorTestDetail", "电平"),
    QT_TRANSLATE_NOOP("ErrorTestDetail", "G.821分析")};
// Three caption–value pairs make six grid columns. Example: settings index 4 goes to row 1,
// columns 2 and 3.
constexpr int kPairsPerLine = 3;
// Compared with the trimmed mode text; any other text counts as synchronous.
const QString kAsynchronous = QStringLiteral("异步");

// Uses the "ErrorTestDetail" context, the one the QT_TRANSLATE_NOOP marks above use.
QString text(const char* source)
{
    return QCoreApplication::translate("ErrorTestDetail", source);
}

// Picks this form's label name; nullptr means the row is not in this form.
const char* valueName(const Row& row, bool fsk)
{
    return fsk ? row.fskName : row.dataName;
}

const char* captionName(const Row& row, bool fsk)
{
    return fsk ? row.fskCaptionName : row.dataCaptionName;
}

} // namespace

TErrorTestDetailWindow::TErrorTestDetailWindow(bool fsk, const ButtonNames& buttons, QWidget* parent)
    : QDialog(parent), fsk_(fsk)
{
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);
    reportButton = tcview::DetailToolButton(bar, buttons.report, tr("报表(&R)"));
    exitButton = tcview::DetailToolButton(bar, buttons.exit, tr("返回(&B)"));
    printButton = tcview::DetailToolButton(bar, buttons.print, tr("打印(&P)"));
    // Filled in by the report library; without it the button does nothing.
    reportButton->setEnabled(HasTelecontrolReportRoutine(TelecontrolReport::QV4750));

    settingsGroup = new QGroupBox(text(kGroupCaptions[0]), this);
    resultGroup = new QGroupBox(tr("结果信息"), this);
    auto* results = new QGridLayout(resultGroup);
    // Only settingsGroup is set at first. In the data window Level stays null, and no row reaches
    // it because the received-level row has no data name.
    QGroupBox* groups[std::size(kGroupCaptions)] = {settingsGroup};
    for (std::size_t g = 1; g < std::size(kGroupCaptions); ++g) {
        if (Group(g) == Group::Level && !fsk)
            continue;
        groups[g] = new QGroupBox(text(kGroupCaptions[g]), resultGroup);
        // Two groups per line in the result box: Basic at (0,0), Alarm (0,1), Level (1,0), G.821
        // (1,1). The data window skips Level but leaves G.821 at (1,1).
        results->addWidget(groups[g], int(g - 1) / 2, int(g - 1) % 2);
    }
    // Next free row in each group's grid.
    int counts[std::size(kGroupCaptions)] = {};
    for (QGroupBox* group : groups)
        if (group)
            new QGridLayout(group);
    for (const Row& row : kRows) {
        if (!valueName(row, fsk))
            continue;
        QGroupBox* group = groups[std::size_t(row.group)];
        // Rows without a caption name get an empty object name; only asynchronous rows' captions
        // are looked up by name later.
        QLabel* caption = CaptureValueLabel(group, captionName(row, fsk) ? captionName(row, fsk) : "");
        // The data window uses its own caption only where dataCaption is set.
        caption->setText(text(!fsk && row.dataCaption ? row.dataCaption : row.caption));
        QLabel* value = CaptureValueLabel(group, valueName(row, fsk));
        // Settings rows are placed together by placeSettingsRows so they can be packed again after
        // hiding.
        if (row.group == Group::Settings) {
            settingsRows_.emplace_back(caption, value);
            continue;
        }
        auto* grid = static_cast<QGridLayout*>(group->layout());
        // Post-increment gives each group 0-based rows in table order.
        const int index = counts[std::size_t(row.group)]++;
        grid->addWidget(caption, index, 0);
        grid->addWidget(value, index, 1);
    }
    // The first packing has every row visible; ShowRecord packs again after it hides rows.
    placeSettingsRows();
    layout->addWidget(settingsGroup);
    layout->addWidget(resultGroup);

    connect(reportButton, &QToolButton::clicked, this, &TErrorTestDetailWindow::btnreportClick);
    connect(exitButton, &QToolButton::clicked, this, &TErrorTestDetailWindow::btnExitClick);
    // Escape reaches FormKeyPress, which closes the window.
    tcview::PreviewEscape(this, [this](int key) { FormKeyPress(key); });
}

TErrorTestDetailWindow::~TErrorTestDetailWindow() = default;

// Looked up by object name, so each value name, and each caption name, of this form must belong to
// a label built in the constructor.
QLabel* TErrorTestDetailWindow::label(const char* name) const
{
    return tcview::NamedLabel(this, name);
}

// Filled on the first show only; later shows keep the values already there.
void TErrorTestDetailWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    FormShow();
}

// Clearing first leaves asynchronous-only rows empty when ShowRecord skips them for a synchronous
// record.
void TErrorTestDetailWindow::FormShow()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(tcview::DetailCaption(MachineType, TSetInfo.function_type, TPublicInfo.Bianh));
    ClearValues();
    ShowRecord();
    QApplication::restoreOverrideCursor();
}

void TErrorTestDetailWindow::FormKeyPress(int key)
{
    if (key == tcview::kEscapeKey)
        close();
}

void TErrorTestDetailWindow::ClearValues()
{
    for (const Row& row : kRows)
        if (valueName(row, fsk_) && !row.keptOnClear)
            label(valueName(row, fsk_))->clear();
}

void TErrorTestDetailWindow::ShowRecord()
{
    // Surrounding spaces are ignored, so " 异步 " also counts as asynchronous.
    const bool asynchronous = TSetInfo.sync_async_mode.trimmed() == kAsynchronous;
    for (const Row& row : kRows) {
        if (!valueName(row, fsk_))
            continue;
        QLabel* value = label(valueName(row, fsk_));
        // For a synchronous record both labels of such a row are hidden and the value is not set,
        // so it keeps the text ClearValues left.
        if (captionName(row, fsk_)) {
            label(captionName(row, fsk_))->setVisible(asynchronous);
            value->setVisible(asynchronous);
            if (!asynchronous)
                continue;
        }
        value->setText(row.value());
    }
    // Packed again because the set of hidden rows may have changed.
    placeSettingsRows();
}

void TErrorTestDetailWindow::placeSettingsRows()
{
    // Each label is taken out and only the visible ones are put back, in table order. Example:
    // with rows 7 to 10 hidden, the pattern row (index 11) moves to index 7, row 2, columns 2 and
    // 3.
    auto* grid = static_cast<QGridLayout*>(settingsGroup->layout());
    int index = 0;
    for (const auto& [caption, value] : settingsRows_) {
        grid->removeWidget(caption);
        grid->removeWidget(value);
        // Before the first show no label is hidden, so the constructor's packing places every row.
        if (value->isHidden())
            continue; // no empty cells where hidden rows would be
        grid->addWidget(caption, index / kPairsPerLine, 2 * (index % kPairsPerLine));
        grid->addWidget(value, index / kPairsPerLine, 2 * (index % kPairsPerLine) + 1);
        ++index;
    }
}

void TErrorTestDetailWindow::btnreportClick()
{
    // The same routine whose presence decided whether this button is enabled.
    RunTelecontrolReport(TelecontrolReport::QV4750, this);
}

void TErrorTestDetailWindow::btnExitClick()
{
    close();
}
