#pragma once
// TReport_ADSL: the report of a QV4730 record (machine-type codes 16, 18):
// the two-page line-parameter report, the BERT page or the ping page, by the
// record's function code. It holds texts only; the per-tone charts of the
// line-parameter window are not placed in it. It reads the current-record
// records the QV4730 summary loader filled.
#include "sheet_report.h"

namespace qv::reports {

class TReport_ADSL : public TFunctionReport {
  public:
    explicit TReport_ADSL(TCell* cell) : TFunctionReport(cell) {}

    // The framework header with a title by function code.
    void WriteHeader() override;
    // Codes 16 and 18 only: function 0 line parameters, 1 BERT, 2 ping.
    void WriteBody(int machineType, int functionCode) override;

    void WriteLineParamPage();
    void WriteBertPage();
    void WritePingPage();

    // Model name, " ", the function's title text, " Тест", " Отчет".
    static QString TitleText();

  private:
    void EndRow();
    // Zones 1-4 of the row, columns 25-36 one empty cell; ends the row.
    void WriteFourZones(const QString& label1, const QString& value1, const QString& label2,
                        const QString& value2);
    // Zones 1-2 of the row, columns 13-36 one empty cell; ends the row.
    void WriteTwoZones(const QString& label, const QString& value);
    // A strong text over columns 1-36; ends the row.
    void WriteStrongRow(double size, const QString& text);
    // The text over columns first..last of the row (the cursors stay).
    void WriteOver(int first, int last, const QString& text);
    // Zone 1 the label, the text over columns 6-36; ends the row.
    void WriteWideRow(const QString& label, const QString& text);
    void WriteTimeRow();
    // The destination row of a WAN ping (ends the row).
    void WriteDestinationRow();
    // Rows from the row cursor to 32 one empty block, then the sign-off block.
    void CloseSheet();
};

} // namespace qv::reports

using qv::reports::TReport_ADSL;
