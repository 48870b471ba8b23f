#pragma once
// TReport_ADSL2z: the one-page line-parameter report of a QV4720 record
// (machine-type codes 20, 36; function code 0): the settings, a table of the
// alarm limits, a table of the measured values and one verdict mark per
// measured value. It reads TPublicInfo and TStr_4720_result.
#include "sheet_report.h"

#include <cstdint>

namespace qv::reports {

// The verdict of a measured value against its limits (inclusive).
enum class TVerdictKind { Within = 0, Outside = 1, CheckOff = 2 };

// A lower limit of 65535 switches the check off.
TVerdictKind Adsl2Verdict(std::int32_t value, std::int32_t lower, std::int32_t upper);
TVerdictKind Adsl2Verdict(float value, float lower, float upper);
// "OFF" for a check that is off, else "%5d kbps -- %5d kbps".
QString Adsl2RateRange(std::int32_t lower, std::int32_t upper);
// "OFF" for a check that is off, else "%5.1f <unit> -- %5.1f <unit>".
QString Adsl2LevelRange(float lower, float upper, const QString& unit);

class TReport_ADSL2z : public TFunctionReport {
  public:
    explicit TReport_ADSL2z(TCell* cell) : TFunctionReport(cell) {}

    // The framework header with the title of the line-parameter test.
    void WriteHeader() override;
    // Codes 20 and 36 with function code 0 only.
    void WriteBody(int machineType, int functionCode) override;
    // The page footers, then the footer cell once more in footer style.
    void WriteFooter() override;

    void WriteLineParamPage();

    // Cell writers: merge, style code 5, "Arial Unicode MS", centred, then the text.
    void WriteNameCell(int col, int row, const QString& text);  // columns a..a+4, rows b..b+1
    void WriteUpDownCells(int col, int row);                    // "Вверх" in b, "Вниз" in b+1
    void WriteRangeCell(int col, int row, const QString& text); // columns a..a+10
    void WriteValueCell(int col, int row, const QString& text); // columns a..a+7
    void WriteMarkCell(int col, int row, TVerdictKind kind);    // columns a..a+2

  private:
    void WriteCenteredCell(int firstCol, int row, int lastCol, int lastRow, const QString& text);
};

} // namespace qv::reports

using qv::reports::TReport_ADSL2z;
