/*
 * Renders the single-sheet line-parameter page. WriteHeader sets the title and the row-3 fonts;
 * WriteBody writes the page only for machine types 20 and 36 with function code 0.
 * WriteLineParamPage writes the settings rows through the row cursor, then puts the limit table on
 * rows 7–12 and the result table on rows 14–19 at fixed rows, both laid out by one band-head
 * routine. A lower limit of 65535 switches a check off: OFF appears in the limit table and a blue
 * dash in the results.
 */
#include "adsl2_report.h"

#include "cell_model.h"
#include "pascal_format.h"
#include "report_texts.h"
#include "u_display_records.h"
#include "verdict_marks.h"

#include <QCoreApplication>

namespace qv::reports {

namespace {

// Must equal the context in every QT_TRANSLATE_NOOP below, or translate() finds no entry and
// returns the source text unchanged.
constexpr const char* kAdsl2Context = "TReport_ADSL2z";

QString trAdsl2(const char* source)
{
    return QCoreApplication::translate(kAdsl2Context, source);
}

namespace adsl2_txt {
constexpr const char* kLineParams = QT_TRANSLATE_NOOP("TReport_ADSL2z", "Параметры линии");
constexpr const char* kStandard = QT_TRANSLATE_NOOP("TReport_ADSL2z", "Стандарт линии:");
constexpr const char* kProtocol = QT_TRANSLATE_NOOP("TReport_ADSL2z", "Протокол:");
constexpr const char* kThresholds = QT_TRANSLATE_NOOP("TReport_ADSL2z", "Информация о порогах:");
constexpr const char* kRate = QT_TRANSLATE_NOOP("TReport_ADSL2z", "Фактическая скорость");
constexpr const char* kMaxRate = QT_TRANSLATE_NOOP("TReport_ADSL2z", "Макс.скорость");
constexpr const char* kSnrMargin = QT_TRANSLATE_NOOP("TReport_ADSL2z", "Запас по соотношению сигнал/шум");
constexpr const char* kAttenuation = QT_TRANSLATE_NOOP("TReport_ADSL2z", "Затухание в линии:");
constexpr const char* kTxPower = QT_TRANSLATE_NOOP("TReport_ADSL2z", "Мощность передатчика");
constexpr const char* kUp = QT_TRANSLATE_NOOP("TReport_ADSL2z", "Вверх");
constexpr const char* kDown = QT_TRANSLATE_NOOP("TReport_ADSL2z", "Вниз");
} // namespace adsl2_txt

const QString kAdsl2FontName = QStringLiteral("Arial Unicode MS");
// Alignment codes for SetCellFontSpec's last argument: centred for table cells, left for the title
// rows, right for the footer cell.
constexpr int kCentred = 36;
constexpr int kLeft = 33;
constexpr int kRightAligned = 34;
constexpr int kRegular = 0;
constexpr int kAdsl2Strong = 2;

// A lower limit equal to one of these switches its check off. Only the lower limit is tested, so
// the upper limit is then ignored.
constexpr std::int32_t kOffInteger = 65535;
constexpr float kOffLevel = 65535.0f;

// RGB values given to FindColorIndex: red for a cross, blue for a dash.
constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kBlue = 0x0000FF;

// Rows of the two tables: three bands of two rows, upstream first.
constexpr int kLimitTop = 7;
// Row 13, just above the result table, takes the results title. Rows 20 to kAdsl2LastBodyRow are
// merged as filler before the sign-off block.
constexpr int kResultTop = 14;
constexpr int kAdsl2LastBodyRow = 32;

// Columns: left block (rate, SNR margin, power) and right block (maximum
// rate, attenuation).
constexpr int kLeftName = 1;
// Each block has a name (5 columns), up/down (2), value (8) and mark (3): on the left 1–5, 6–7,
// 8–15 and 16–18; on the right 19–23, 24–25, 26–33 and 34–36. A limit range covers the value and
// mark columns together, 8–18 or 26–36.
constexpr int kLeftUpDown = 6;
constexpr int kLeftCells = 8;
constexpr int kLeftMark = 16;
constexpr int kRightName = 19;
constexpr int kRightUpDown = 24;
constexpr int kRightCells = 26;
constexpr int kRightMark = 34;

QString Adsl2RateText(std::int32_t value)
{
    return PascalFormat(QStringLiteral("%5d kbps"), {value});
}

QString LevelText(float value, const QString& unit)
{
    return PascalFormat(QStringLiteral("%5.1f ") + unit, {value});
}

const QString kDb = QStringLiteral("dB");
const QString kDbm = QStringLiteral("dBm");

} // namespace

// Limits are inclusive. With lower 512 and upper 1024, a value of 512 or 1024 is Within and 1025
// is Outside. A lower limit of 65535 gives CheckOff whatever the value and upper limit are.
TVerdictKind Adsl2Verdict(std::int32_t value, std::int32_t lower, std::int32_t upper)
{
    if (lower == kOffInteger)
        return TVerdictKind::CheckOff;
    return value < lower || value > upper ? TVerdictKind::Outside : TVerdictKind::Within;
}

// Same rule for levels. The sentinel test is an exact float comparison with 65535.0f, so a lower
// limit of 65534.9 is still checked.
TVerdictKind Adsl2Verdict(float value, float lower, float upper)
{
    if (lower == kOffLevel)
        return TVerdictKind::CheckOff;
    return value < lower || value > upper ? TVerdictKind::Outside : TVerdictKind::Within;
}

// Only the lower limit selects OFF. Otherwise both limits go into one string, lower first.
QString Adsl2RateRange(std::int32_t lower, std::int32_t upper)
{
    if (lower == kOffInteger)
        return QStringLiteral("OFF");
    return PascalFormat(QStringLiteral("%5d kbps -- %5d kbps"), {lower, upper});
}

// The unit follows each bound. Lower -3.5 and upper 6 with dB give both numbers to one decimal,
// each followed by dB.
QString Adsl2LevelRange(float lower, float upper, const QString& unit)
{
    if (lower == kOffLevel)
        return QStringLiteral("OFF");
    return PascalFormat(QStringLiteral("%5.1f ") + unit + QStringLiteral(" -- %5.1f ") + unit,
                        {lower, upper});
}

void TReport_ADSL2z::WriteHeader()
{
    TFunctionReport::WriteHeader();
    // Replaces whatever the framework header left in cell (1,1). The row-3 fonts at columns 1, 6,
    // 13, 18, 25 and 30 are applied after it.
    cell_->SetCellText(1, 1, sheet_,
                       TPublicInfo.model_name + QLatin1Char(' ') + trAdsl2(adsl2_txt::kLineParams) +
                           ReportText(text::kTest) + ReportText(text::kReport));
    for (int col : {1, 6, 13, 18, 25, 30})
        SetCellFontSpec(col, 3, sheet_, kAdsl2FontName, kRegular, 9, kLeft);
}

void TReport_ADSL2z::WriteBody(int machineType, int functionCode)
{
    // Any other pair, such as 20 with function code 1, leaves the body empty.
    if ((machineType == 20 || machineType == 36) && functionCode == 0)
        WriteLineParamPage();
}

void TReport_ADSL2z::WriteFooter()
{
    WritePageFooters();
    // After the footers are written, the footer font is applied again to column col_ on row
    // GetRowCount(sheet_) - 1.
    SetCellFontSpec(col_, cell_->GetRowCount(sheet_) - 1, sheet_, kAdsl2FontName, kRegular, 9, kRightAligned);
}

void TReport_ADSL2z::WriteCenteredCell(int firstCol, int row, int lastCol, int lastRow, const QString& text)
{
    // The merge comes first so that the style, font and text land on the top-left cell of the
    // merged block.
    cell_->MergeCells(firstCol, row, lastCol, lastRow);
    cell_->SetCellStyleCode(firstCol, row, sheet_, wb::StyleReadOnly);
    SetCellFontSpec(firstCol, row, sheet_, kAdsl2FontName, kRegular, 9, kCentred);
    cell_->SetCellText(firstCol, row, sheet_, text);
}

void TReport_ADSL2z::WriteNameCell(int col, int row, const QString& text)
{
    // Five columns by two rows, so one name sits beside both the up and down rows of its band.
    WriteCenteredCell(col, row, col + 4, row + 1, text);
}

void TReport_ADSL2z::WriteUpDownCells(int col, int row)
{
    WriteCenteredCell(col, row, col + 1, row, trAdsl2(adsl2_txt::kUp));
    WriteCenteredCell(col, row + 1, col + 1, row + 1, trAdsl2(adsl2_txt::kDown));
}

void TReport_ADSL2z::WriteRangeCell(int col, int row, const QString& text)
{
    WriteCenteredCell(col, row, col + 10, row, text);
}

void TReport_ADSL2z::WriteValueCell(int col, int row, const QString& text)
{
    WriteCenteredCell(col, row, col + 7, row, text);
}

void TReport_ADSL2z::WriteMarkCell(int col, int row, TVerdictKind kind)
{
    // Mark cells skip WriteCenteredCell because font and colour depend on the verdict. A tick is
    // regular 16, or 12 with ChineseKeyFlag. A red cross is regular 24, or strong 10 with the
    // flag. A blue dash is always strong 10.
    cell_->MergeCells(col, row, col + 2, row);
    cell_->SetCellStyleCode(col, row, sheet_, wb::StyleReadOnly);
    switch (kind) {
    case TVerdictKind::Within:
        SetCellFontSpec(col, row, sheet_, kAdsl2FontName, kRegular, ChineseKeyFlag ? 12 : 16, kCentred);
        cell_->SetCellText(col, row, sheet_, TickMark);
        break;
    case TVerdictKind::Outside:
        SetCellFontSpec(col, row, sheet_, kAdsl2FontName, ChineseKeyFlag ? kAdsl2Strong : kRegular,
                        ChineseKeyFlag ? 10 : 24, kCentred);
        cell_->SetCellTextColor(col, row, sheet_, cell_->FindColorIndex(kRed, 1));
        cell_->SetCellText(col, row, sheet_, CrossMark);
        break;
    case TVerdictKind::CheckOff:
        SetCellFontSpec(col, row, sheet_, kAdsl2FontName, kAdsl2Strong, 10, kCentred);
        cell_->SetCellTextColor(col, row, sheet_, cell_->FindColorIndex(kBlue, 1));
        cell_->SetCellText(col, row, sheet_, DashMark);
        break;
    }
}

void TReport_ADSL2z::WriteLineParamPage()
{
    const auto& r = TStr_4720_result;

    WriteSectionTitle(ReportText(text::kSettings));
    // Restyles the row just above row_ as it stands after the title call, strong 12-point and
    // left-aligned.
    SetCellFontSpec(1, row_ - 1, sheet_, kAdsl2FontName, kAdsl2Strong, 12, kLeft);
    WritePairRow(ReportText(text::kFunction), r.function_type, trAdsl2(adsl2_txt::kStandard), r.adsl_stand,
                 trAdsl2(adsl2_txt::kProtocol), r.protocol_type);
    WriteSubTitle(trAdsl2(adsl2_txt::kThresholds));
    SetCellFontSpec(1, row_ - 1, sheet_, kAdsl2FontName, kAdsl2Strong, 10, kLeft);

    // The names and "Вверх"/"Вниз" of the three bands, in both tables.
    const auto writeBandHeads = [this](int top) {
        // Bands start at top for rates, top+2 for SNR margin and attenuation, and top+4 for power.
        // For kLimitTop 7 that is rows 7–8, 9–10 and 11–12. The right half of the power band
        // becomes one read-only block reaching the last column.
        WriteNameCell(kLeftName, top, trAdsl2(adsl2_txt::kRate));
        WriteUpDownCells(kLeftUpDown, top);
        WriteNameCell(kRightName, top, trAdsl2(adsl2_txt::kMaxRate));
        WriteUpDownCells(kRightUpDown, top);
        WriteNameCell(kLeftName, top + 2, trAdsl2(adsl2_txt::kSnrMargin));
        WriteUpDownCells(kLeftUpDown, top + 2);
        WriteNameCell(kRightName, top + 2, trAdsl2(adsl2_txt::kAttenuation));
        WriteUpDownCells(kRightUpDown, top + 2);
        WriteNameCell(kLeftName, top + 4, trAdsl2(adsl2_txt::kTxPower));
        WriteUpDownCells(kLeftUpDown, top + 4);
        // No fourth quantity beside the power band.
        cell_->MergeCells(kRightName, top + 4, LastColumn(), top + 5);
        cell_->SetCellStyleCode(kRightName, top + 4, sheet_, wb::StyleReadOnly);
    };

    writeBandHeads(kLimitTop);
    // Each *_down field is passed as the lower limit and each *_up field as the upper. These are
    // the same pairs the verdicts use in the result table.
    WriteRangeCell(kLeftCells, kLimitTop, Adsl2RateRange(r.up_bit_rates_down, r.up_bit_rates_up));
    WriteRangeCell(kLeftCells, kLimitTop + 1, Adsl2RateRange(r.down_bit_rates_down, r.down_bit_rates_up));
    WriteRangeCell(kRightCells, kLimitTop, Adsl2RateRange(r.up_max_rates_down, r.up_max_rates_up));
    WriteRangeCell(kRightCells, kLimitTop + 1, Adsl2RateRange(r.down_max_rates_down, r.down_max_rates_up));
    WriteRangeCell(kLeftCells, kLimitTop + 2, Adsl2LevelRange(r.up_SNR_down, r.up_SNR_up, kDb));
    WriteRangeCell(kLeftCells, kLimitTop + 3, Adsl2LevelRange(r.down_SNR_down, r.down_SNR_up, kDb));
    WriteRangeCell(kRightCells, kLimitTop + 2,
                   Adsl2LevelRange(r.up_line_atten_down, r.up_line_atten_up, kDb));
    WriteRangeCell(kRightCells, kLimitTop + 3,
                   Adsl2LevelRange(r.down_line_atten_down, r.down_line_atten_up, kDb));
    WriteRangeCell(kLeftCells, kLimitTop + 4, Adsl2LevelRange(r.up_power_down, r.up_power_up, kDbm));
    WriteRangeCell(kLeftCells, kLimitTop + 5, Adsl2LevelRange(r.down_power_down, r.down_power_up, kDbm));

    // The tables are written at fixed rows, not through the cursor. The cursor is therefore set by
    // hand to row 13 so the results title sits right above the result table.
    row_ = kResultTop - 1;
    col_ = 1;
    WriteSectionTitle(ReportText(text::kResultInfo));
    writeBandHeads(kResultTop);

    // One measured value and its verdict mark per row.
    const auto rateRow = [this](int valueCol, int markCol, int row, std::int32_t v, std::int32_t lo,
                                std::int32_t hi) {
        // The mark is judged against the same limits the limit table shows, so a row reading OFF
        // there gets a dash here.
        WriteValueCell(valueCol, row, Adsl2RateText(v));
        WriteMarkCell(markCol, row, Adsl2Verdict(v, lo, hi));
    };
    const auto levelRow = [this](int valueCol, int markCol, int row, float v, float lo, float hi,
                                 const QString& unit) {
        WriteValueCell(valueCol, row, LevelText(v, unit));
        WriteMarkCell(markCol, row, Adsl2Verdict(v, lo, hi));
    };
    const int t = kResultTop;
    rateRow(kLeftCells, kLeftMark, t, r.up_bit_rates, r.up_bit_rates_down, r.up_bit_rates_up);
    rateRow(kLeftCells, kLeftMark, t + 1, r.down_bit_rates, r.down_bit_rates_down, r.down_bit_rates_up);
    rateRow(kRightCells, kRightMark, t, r.up_max_rates, r.up_max_rates_down, r.up_max_rates_up);
    rateRow(kRightCells, kRightMark, t + 1, r.down_max_rates, r.down_max_rates_down, r.down_max_rates_up);
    levelRow(kLeftCells, kLeftMark, t + 2, r.up_SNR, r.up_SNR_down, r.up_SNR_up, kDb);
    levelRow(kLeftCells, kLeftMark, t + 3, r.down_SNR, r.down_SNR_down, r.down_SNR_up, kDb);
    levelRow(kRightCells, kRightMark, t + 2, r.up_line_atten, r.up_line_atten_down, r.up_line_atten_up, kDb);
    levelRow(kRightCells, kRightMark, t + 3, r.down_line_atten, r.down_line_atten_down, r.down_line_atten_up,
             kDb);
    levelRow(kLeftCells, kLeftMark, t + 4, r.up_power, r.up_power_down, r.up_power_up, kDbm);
    levelRow(kLeftCells, kLeftMark, t + 5, r.down_power, r.down_power_down, r.down_power_up, kDbm);

    cell_->MergeCells(kRightName, t + 4, LastColumn(), t + 5);
    // Fills rows 20 to 32 before the sign-off block.
    MergeRest(1, t + 6, kAdsl2LastBodyRow);
    WriteSignOffBlock(sheet_);
    // Leaves the cursor at sheet 0, row 1, column 1 once the page is done.
    sheet_ = 0;
    row_ = 1;
    col_ = 1;
}

} // namespace qv::reports
