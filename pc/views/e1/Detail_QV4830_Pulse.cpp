/*
 * Shows one E1 pulse-mask record, read-only. ShowRecord fills the settings and stored measurements
 * from the shared TPublicInfo, TSetInfo and TJITTER_PULSE records. ShowChart then redraws the
 * chart from the mask outlines and pulse points already held in UpperMaskPoints, LowerMaskPoints
 * and PulsePoints, with the level axis scaled by PulseMaskScale. The result rows are a widget laid
 * over the chart's right side, which the chart's wide right margin keeps free of curves. FormShow
 * clears and refills on each show the program asks for, and a language change re-captions and,
 * once filled_ is set, refills. The report button saves the chart to the file the report reads and
 * runs the report only after that save succeeds.
 */
#include "Detail_QV4830_Pulse.h"

#include "DataFunc.h"
#include "PageFunc.h"
#include "chart.h"
#include "chart_export.h"
#include "e1_quality_rules.h"
#include "e1_report_routines.h"
#include "message_box.h"
#include "picture_folder.h"
#include "u_display_records.h"

#include <QChart>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <exception>
#include <utility>

using e1_frame::PairDef;

namespace {

// Passed to SetPairCaptions as the translation context. It must equal the context in each
// QT_TRANSLATE_NOOP below, or the marked captions are not found at run time.
constexpr const char* kPulseCtx = "TDetail_QV4830_PulseFrm";

// Three rows. AddPairs places each caption/value pair at its row and column, so the polarity pair
// is the third pair of the last row.
constexpr PairDef kPulseSettings[] = {
    {"lblrecord_Name", "txtrecord_Name", QT_TRANSLATE_NOOP("TDetail_QV4830_PulseFrm", "Имя записи:"), 0, 0},
    {"lbls_function_type", "txts_function_type", QT_TRANSLATE_NOOP("TDetail_QV4830_PulseFrm", "Функция:"), 0,
     1},
    {"lblTest_start_time", "txtTest_start_time",
     QT_TRANSLATE_NOOP("TDetail_QV4830_PulseFrm", "Время начала:"), 1, 0},
    {"lblTest_stop_time", "txtTest_stop_time",
     QT_TRANSLATE_NOOP("TDetail_QV4830_PulseFrm", "Время окончания:"), 1, 1},
    {"lblr_test_seconds", "txtr_test_seconds",
     QT_TRANSLATE_NOOP("TDetail_QV4830_PulseFrm", "Продолжительность:"), 1, 2},
    {"lbls_line_interface1", "txts_line_interface1",
     QT_TRANSLATE_NOOP("TDetail_QV4830_PulseFrm", "Интерфейс:"), 2, 0},
    {"lbls_line_interface2", "txts_line_interface2",
     QT_TRANSLATE_NOOP("TDetail_QV4830_PulseFrm", "Показ маски:"), 2, 1},
    {"lbls_pulse_polarity", "txts_pulse_polarity",
     QT_TRANSLATE_NOOP("TDetail_QV4830_PulseFrm", "Полярность импульса:"), 2, 2},
};

// The rows right of the curves; the level caption is set at run time.
constexpr PairDef kPulseResults[] = {
    {"lblmask_result", "txtmask_result", QT_TRANSLATE_NOOP("TDetail_QV4830_PulseFrm", "Маска импульса:"), 0,
     0},
    {"lblwidth_ratio", "txtwidth_ratio",
     QT_TRANSLATE_NOOP("TDetail_QV4830_PulseFrm", "Отношение ширины испульса:"), 1, 0},
    {"lblamplitude_ratio", "txtamplitude_ratio",
     QT_TRANSLATE_NOOP("TDetail_QV4830_PulseFrm", "Отношение амплитуды импульса:"), 2, 0},
    {"lblr_jp_width_pulse", "txtr_jp_width_pulse",
     QT_TRANSLATE_NOOP("TDetail_QV4830_PulseFrm", "Ширина импульса:"), 3, 0},
    {"lblr_jp_rising_edge", "txtr_jp_rising_edge",
     QT_TRANSLATE_NOOP("TDetail_QV4830_PulseFrm", "Длительность восходящего фронта:"), 4, 0},
    {"lblr_jp_falling_edge", "txtr_jp_falling_edge",
     QT_TRANSLATE_NOOP("TDetail_QV4830_PulseFrm", "Длительность нисходящего фронта:"), 5, 0},
    {"lblr_jp_over_shoot", "txtr_jp_over_shoot",
     QT_TRANSLATE_NOOP("TDetail_QV4830_PulseFrm", "Выброс маски импульса:"), 6, 0},
    {"lblr_jp_under_shoot", "txtr_jp_under_shoot",
     QT_TRANSLATE_NOOP("TDetail_QV4830_PulseFrm", "Выброс маски импульса:"), 7, 0},
    {"lblr_jp_pulse_Level", "txtr_jp_pulse_level", nullptr, 8, 0},
};

// "##0.0##": at least one and at most three decimals.
QString levelLabel(double value)
{
    // Three decimals first, for example 1.5 becomes "1.500".
    QString text = QString::number(value, 'f', 3);
    // Drops zeros only while the point is more than two places from the end. So "1.500" stops at
    // "1.5", 2 gives "2.0", and 0.125 stays "0.125".
    while (text.endsWith(u'0') && text.indexOf(u'.') < text.size() - 2)
        text.chop(1);
    // A tiny negative value such as -0.0001 becomes "-0.000" and then "-0.0", which is shown as
    // "0.0".
    return text == QLatin1String("-0.0") ? QStringLiteral("0.0") : text;
}

} // namespace

TDetail_QV4830_PulseFrm::TDetail_QV4830_PulseFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Detail_QV4830_PulseFrm"));
    frame_ = e1_frame::BuildFrame(this, 738, 460);
    connect(frame_.btnreport, &QToolButton::clicked, this, &TDetail_QV4830_PulseFrm::btnreportClick);
    connect(frame_.btnExit, &QToolButton::clicked, this, &TDetail_QV4830_PulseFrm::btnExitClick);

    grpSettings = new QGroupBox(this);
    grpSettings->setObjectName(QStringLiteral("grpSettings"));
    auto* settingsGrid = new QGridLayout(grpSettings);
    settingsGrid->setVerticalSpacing(2);
    settingsGrid->setHorizontalSpacing(8);
    e1_frame::AddPairs(grpSettings, settingsGrid, kPulseSettings);
    frame_.body->addWidget(grpSettings);

    grpResults = new QGroupBox(this);
    grpResults->setObjectName(QStringLiteral("grpResults"));
    auto* results = new QVBoxLayout(grpResults);
    results->setContentsMargins(2, 2, 2, 2);
    // 719 by 285 is fixed. The chart margins and the geometry of the result rows below are worked
    // out from these same numbers, so they must change together.
    ChartPulse = new qv::Chart(grpResults);
    ChartPulse->setObjectName(QStringLiteral("ChartPulse"));
    ChartPulse->setFixedSize(719, 285);
    ChartPulse->setBackgroundGradient(QColor(140, 197, 242), Qt::white, qv::GradientDirection::LeftRight);
    ChartPulse->setLegendVisible(false);
    ChartPulse->setTitle(QString());
    // Margins in per cent of the chart: the right part holds the result rows.
    ChartPulse->chart()->setMargins(QMargins(719 * 5 / 100, 285 * 5 / 100, 719 * 60 / 100, 285 * 15 / 100));

    qv::ChartAxis& time = ChartPulse->bottomAxis();
    // Whole-number time labels, turned upright so the labels of the fixed -260 to 260 range fit
    // under a narrow plot.
    time.setLabelFormat(QStringLiteral("%.0f"));
    time.setLabelAngle(90);
    time.setMinorTicks(0);
    // Upright labels of the narrow time axis are written whole, not elided.
    time.qtAxis()->setTruncateLabels(false);
    qv::ChartAxis& level = ChartPulse->leftAxis();
    // Not automatic: SetLevelAxis sets the range and step from PulseMaskScale on every ShowChart.
    level.setAutomatic(false);
    level.setMinorTicks(1);
    // Each level label is rewritten by levelLabel instead of a fixed printf format, so it keeps
    // one to three decimals.
    level.setLabelHook(
        [](const qv::ChartAxis&, double value, QString& text, QColor&) { text = levelLabel(value); });
    ChartPulse->topAxis().setVisible(false);
    ChartPulse->rightAxis().setVisible(false);

    // Blue upper mask. Series_Line_bottom carries the black lower mask and Series_line_Point the
    // red measured pulse, filled by AddUpperMask, AddLowerMask and AddPulse.
    Series_Line_Top = &ChartPulse->addSeries(qv::SeriesKind::Line, QStringLiteral("Series_Line_Top"));
    Series_Line_Top->setColour(Qt::blue);
    Series_Line_Top->setLineWidth(2);
    Series_Line_Top->setPointStyle(qv::PointStyle::Star, 1, 1);
    Series_Point = &ChartPulse->addSeries(qv::SeriesKind::Point, QStringLiteral("Series_Point"));
    Series_Point->setColour(Qt::green);
    Series_Point->setPointStyle(qv::PointStyle::Circle, 1, 2);
    Series_Line_bottom = &ChartPulse->addSeries(qv::SeriesKind::Line, QStringLiteral("Series_Line_bottom"));
    Series_Line_bottom->setColour(Qt::black);
    Series_Line_bottom->setLineWidth(2);
    Series_Line_bottom->setPointStyle(qv::PointStyle::Rectangle, 1, 2);
    Series_line_Point = &ChartPulse->addSeries(qv::SeriesKind::Line, QStringLiteral("Series_line_Point"));
    Series_line_Point->setColour(Qt::red);
    Series_line_Point->setLineWidth(2);
    Series_line_Point->setPointStyle(qv::PointStyle::Star, 1, 1);

    // The result rows stand inside the chart, right of the curves, on its background.
    auto* rows = new QWidget(ChartPulse);
    rows->setObjectName(QStringLiteral("pnlResults"));
    // Translucent, so the chart's gradient shows behind the rows.
    rows->setAttribute(Qt::WA_TranslucentBackground);
    auto* rowGrid = new QGridLayout(rows);
    rowGrid->setVerticalSpacing(4);
    rowGrid->setHorizontalSpacing(6);
    e1_frame::AddPairs(rows, rowGrid, kPulseResults);
    // x = 719 × 42 / 100 = 301 px, width 417 − 10 = 407 px, height 285 − 20 = 265 px. The chart
    // margins are 35 px left, 14 top, 431 right and 42 bottom, so the plot area ends near 288 px
    // and the rows, from 301 px, stay clear of it.
    rows->setGeometry(719 * 42 / 100, 10, 719 * 58 / 100 - 10, 285 - 20);
    results->addWidget(ChartPulse);
    // Stretch 1 gives the results box any spare height.
    frame_.body->addWidget(grpResults, 1);

    retranslateUi();
}

void TDetail_QV4830_PulseFrm::retranslateUi()
{
    e1_frame::RetranslateFrame(frame_);
    grpSettings->setTitle(tr("Настройки"));
    grpResults->setTitle(tr("Результаты:"));
    // The level row has no caption in kPulseResults, so its caption comes from ShowRecord.
    e1_frame::SetPairCaptions(this, kPulseCtx, kPulseSettings);
    e1_frame::SetPairCaptions(this, kPulseCtx, kPulseResults);
}

QLabel* TDetail_QV4830_PulseFrm::label(const char* name) const
{
    return e1_frame::FindLabel(this, name);
}

void TDetail_QV4830_PulseFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only shows the program asks for reload the record; a window the system restores keeps its
    // contents.
    if (!event->spontaneous())
        FormShow();
}

void TDetail_QV4830_PulseFrm::FormShow()
{
    e1_frame::WaitCursor hourglass;
    e1_frame::CentreOnScreen(this);
    frame_.btnreport->setEnabled(HasE1ReportRoutine(E1Report::Pulse));
    setWindowTitle(
        e1_frame::DetailCaption(TPublicInfo.model_name, TSetInfo.function_type, TPublicInfo.Bianh));
    ClearValues();
    ShowRecord();
    filled_ = true;
}

void TDetail_QV4830_PulseFrm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDetail_QV4830_PulseFrm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        if (filled_) {
            // The interface texts and the level caption come from rules keyed by DescKey(), so
            // they are worked out again, not only the fixed captions.
            ClearValues();
            ShowRecord();
        }
    }
}

void TDetail_QV4830_PulseFrm::btnExitClick()
{
    close();
}

void TDetail_QV4830_PulseFrm::ClearValues()
{
    e1_frame::ClearValueLabels(this);
}

void TDetail_QV4830_PulseFrm::ShowRecord()
{
    // Stays 0 when the lookup throws. A warning is shown and the record still displays.
    int machineType = 0;
    try {
        machineType = GetDataFunc().GetMachineType(TPublicInfo.Bianh);
    } catch (const std::exception& e) {
        qv::showMessage({tr("Тип прибора записи не прочитан: %1").arg(QString::fromUtf8(e.what())),
                         windowTitle(), qv::MsgIcon::Warning, qv::MsgButtons::Ok});
    }
    // One key, shared by the interface rule and the level caption rule.
    const QString key = DescKey();
    // The report opened from here shows the same interface texts.
    const e1_quality::InterfaceTexts texts =
        e1_quality::InterfaceRule(machineType, TSetInfo.line_interface1_code, TSetInfo.line_interface2_code,
                                  key, {TSetInfo.line_interface1, TSetInfo.line_interface2});
    // Written back into the shared TSetInfo, so the report and a later refill see the rewritten
    // texts.
    TSetInfo.line_interface1 = texts.interfaceText;
    TSetInfo.line_interface2 = texts.maskText;

    const std::pair<const char*, const QString*> values[] = {
        {"txtrecord_Name", &TPublicInfo.record_name},
        {"txts_function_type", &TSetInfo.function_type},
        {"txtTest_start_time", &TPublicInfo.start_time},
        {"txtTest_stop_time", &TPublicInfo.stop_time},
        {"txtr_test_seconds", &TPublicInfo.test_duration},
        {"txts_line_interface1", &TSetInfo.line_interface1},
        {"txts_line_interface2", &TSetInfo.line_interface2},
        {"txts_pulse_polarity", &TSetInfo.pulse_polarity},
    };
    for (const auto& [name, value] : values)
        label(name)->setText(*value);

    // PulseAmplitudeLabel is shared state. The rule gets its current text as the last argument,
    // and the result is stored back before it captions the level row.
    PulseAmplitudeLabel =
        e1_quality::PulseLevelCaption(TSetInfo.pulse_polarity_code, key, PulseAmplitudeLabel);
    // Set here and in no table, so retranslateUi leaves this caption alone.
    label("lblr_jp_pulse_Level")->setText(PulseAmplitudeLabel);

    const std::pair<const char*, const QString*> results[] = {
        {"txtmask_result", &TJITTER_PULSE.mask_result},
        {"txtwidth_ratio", &TJITTER_PULSE.width_ratio},
        {"txtamplitude_ratio", &TJITTER_PULSE.amplitude_ratio},
        {"txtr_jp_width_pulse", &TJITTER_PULSE.width_pulse},
        {"txtr_jp_rising_edge", &TJITTER_PULSE.rising_edge},
        {"txtr_jp_falling_edge", &TJITTER_PULSE.falling_edge},
        {"txtr_jp_over_shoot", &TJITTER_PULSE.over_shoot},
        {"txtr_jp_under_shoot", &TJITTER_PULSE.under_shoot},
        {"txtr_jp_pulse_level", &TJITTER_PULSE.pulse_summary},
    };
    for (const auto& [name, value] : results)
        label(name)->setText(*value);
    // Drawn last; none of the labels above depend on the chart.
    ShowChart();
}

void TDetail_QV4830_PulseFrm::ShowChart()
{
    // The series are emptied first, so points from an earlier fill never add to the new ones. Then
    // the fixed time range and the mask-scale level range are set, and the masks and the pulse are
    // added.
    ClearSeries();
    SetTimeAxis();
    SetLevelAxis();
    ShowMask();
    AddPulse();
}

void TDetail_QV4830_PulseFrm::ShowMask()
{
    AddUpperMask();
    AddLowerMask();
}

void TDetail_QV4830_PulseFrm::ClearSeries()
{
    for (qv::ChartSeries* s : {Series_Line_Top, Series_Point, Series_Line_bottom, Series_line_Point})
        s->clear();
}

void TDetail_QV4830_PulseFrm::SetTimeAxis()
{
    qv::ChartAxis& time = ChartPulse->bottomAxis();
    // The same range for every record; only the level axis follows the record's mask scale.
    time.setMinMax(-260, 260);
    time.setIncrement(50);
}

void TDetail_QV4830_PulseFrm::SetLevelAxis()
{
    qv::ChartAxis& level = ChartPulse->leftAxis();
    const double max = PulseMaskScale.upper;
    const double min = PulseMaskScale.lower;
    level.setMinMax(min, max);
    // No divisions: the chart chooses its own step rather than dividing by 0.
    level.setIncrement(PulseMaskScale.divisions > 0 ? (max - min) / PulseMaskScale.divisions : 0);
}

namespace {
void addPoints(qv::ChartSeries& series, const std::vector<TPulsePoint>& points)
{
    // One chart point per pulse point, in the same order. Each takes time as x and amplitude as y,
    // with a default QColor. An empty input gives an empty series.
    std::vector<qv::ChartPoint> out;
    out.reserve(points.size());
    for (const TPulsePoint& p : points)
        out.push_back({p.time, p.amplitude, QColor()});
    series.setPoints(std::move(out));
}
} // namespace

void TDetail_QV4830_PulseFrm::AddUpperMask()
{
    addPoints(*Series_Line_Top, UpperMaskPoints);
}

void TDetail_QV4830_PulseFrm::AddLowerMask()
{
    addPoints(*Series_Line_bottom, LowerMaskPoints);
}

void TDetail_QV4830_PulseFrm::AddPulse()
{
    addPoints(*Series_line_Point, PulsePoints);
}

bool TDetail_QV4830_PulseFrm::SaveChartPicture()
{
    // An empty path gets the per-process picture folder; the report reads the field.
    if (TJITTER_PULSE.pulse_graph_file.isEmpty())
        TJITTER_PULSE.pulse_graph_file = DetailPicturePath(QStringLiteral("TempPulseGraph.bmp"));
    QString error;
    // A path that is still empty, or a failed bitmap write, shows the path and the error text, and
    // stops the report from running.
    if (TJITTER_PULSE.pulse_graph_file.isEmpty() ||
        !qv::saveChartBitmap(*ChartPulse, TJITTER_PULSE.pulse_graph_file, &error)) {
        qv::showMessage(
            {tr("Рисунок для отчета не записан: %1 %2").arg(TJITTER_PULSE.pulse_graph_file, error),
             windowTitle(), qv::MsgIcon::Warning, qv::MsgButtons::Ok});
        return false;
    }
    return true;
}

void TDetail_QV4830_PulseFrm::btnreportClick()
{
    // The report runs only after the chart has been written to the file it reads.
    if (SaveChartPicture())
        RunE1Report(E1Report::Pulse);
}
