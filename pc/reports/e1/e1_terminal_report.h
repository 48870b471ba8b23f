#pragma once
// The report of an E1 TX/RX (terminal) record on the 7-column grid: page 1
// the header, settings and results, page 2 a notes area and the sign-off
// block (for frame types 2 and 3 also the alarm seconds and event count).
#include "e1_report.h"

namespace qv::reports {

class TReport_terminal : public TReport {
  public:
    explicit TReport_terminal(TCell* cell) : TReport(cell, kTerminalLayout) {}

    void FillPages() override;

    // Title, print time and record, "Настройки:", the start/stop row from
    // row `row`; the title is handed back. Returns the rows used (4).
    int WriteHeaderBlock(int row, int sheet, QString* title = nullptr);
    // "Журнал событий:" and the event count. Returns the rows used (2).
    int WriteEventLogBlock(int row, int sheet);
    // Rows 33-38: labels over columns 1-2, fields over 3-6.
    void WriteSignOffBlock(int sheet);
    // Adds sheet 1 with the title and the print-time row.
    void AddNotesPage(const QString& title);

    // "0 1 2 ... 31 ": each slot number and one blank.
    static QString SlotNumberLine();
    // The 32-character slot map ("*" used, "." free, slot 0 first) laid out
    // under SlotNumberLine in a fixed-pitch font; slot 16 shows "S" on the
    // frame types that carry signalling there (1 and 2).
    static QString SlotMapLine(const QString& map, int frameTypeCode);
    QString SlotMapLine(const QString& map) const;

  private:
    // Label/value pairs in columns 1 to 6, unmerged.
    void PairRow(int row, int sheet, std::initializer_list<QString> texts);
    // A title row over columns `first`-6 with the font of its kind.
    void TitleRow(int row, int sheet, const QString& title, double size, int first = 1);
    void WriteSlotRows();
    void WriteBasicAnalysis();
    void WriteAlarmRows(int sheet);
    int next() { return ++cursor_; }

    int cursor_ = 1;
};

class TReport_terminal_4810 : public TReport_terminal {
  public:
    explicit TReport_terminal_4810(TCell* cell, const QString& model = QStringLiteral("QV4810"));
};
class TReport_terminal_4820 : public TReport_terminal {
  public:
    explicit TReport_terminal_4820(TCell* cell, const QString& model = QStringLiteral("QV4820"));
};
class TReport_terminal_4830 : public TReport_terminal {
  public:
    explicit TReport_terminal_4830(TCell* cell, const QString& model = QStringLiteral("QV4830"));
};

} // namespace qv::reports

using qv::reports::TReport_terminal;
using qv::reports::TReport_terminal_4810;
using qv::reports::TReport_terminal_4820;
using qv::reports::TReport_terminal_4830;
