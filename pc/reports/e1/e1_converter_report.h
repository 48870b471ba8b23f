#pragma once
// The report of an E1 protocol-converter record: settings by conversion
// direction, the time-slot rows, the analyses, and the alarm seconds, event
// log and sign-off on one sheet or on a continuation sheet.
#include "e1_pages.h"

namespace qv::reports {

class TReport_Conver : public TE1RowReport {
  public:
    explicit TReport_Conver(TCell* cell) : TE1RowReport(cell, kConverterLayout) {}

    void FillPages() override;

    // "0 1 2 ... 31 ": each slot number and one blank.
    static QString SlotNumberText();
    // "F " and the marks of slots 1-31 laid out under SlotNumberText; with the
    // language "ENGLISH" the chosen slots' numbers joined by ",".
    static QString SlotMapText(const QString& mask, int frameTypeCode, const QString& languageName);

  private:
    void WriteSettings(int direction);
    void WriteSlotRows(int direction);
    void WriteBasicAnalysis(int direction, int frameType);
    void WriteQualityAnalysis(int direction, int frameType);
    void WriteSignalAnalysis(int direction);
    void WriteAlarmsAndSignOff(int direction, int frameType, const QString& title);
    // Label in 1-2, value in 3-4, label in 5-7, value in 8.
    int PairRow(const char* label1, const QString& value1, const char* label2, const QString& value2);
    // Event log under the cursor, the blank body down to row 32 and the sign-off.
    void FinishSheet(bool eventLog);
    // Row 39 and the free rows of sheet 0 down to 38 merged, then sheet 1.
    void ContinueOnSheet1(const QString& title, int firstFreeRow);
};

class TReport_Conver_4820 : public TReport_Conver {
  public:
    explicit TReport_Conver_4820(TCell* cell, const QString& model = QStringLiteral("QV4820"));
};
class TReport_Conver_4830 : public TReport_Conver {
  public:
    explicit TReport_Conver_4830(TCell* cell, const QString& model = QStringLiteral("QV4830"));
};

} // namespace qv::reports

using qv::reports::TReport_Conver;
using qv::reports::TReport_Conver_4820;
using qv::reports::TReport_Conver_4830;
