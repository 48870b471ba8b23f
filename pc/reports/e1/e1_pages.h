#pragma once
// The one-page E1 reports on the 9-column grid: datacom (TReport_data),
// G.703 co-directional (TReport_G703) and single-channel monitoring
// (TReport_HIZ), with the per-model classes the report windows create.
#include "e1_report.h"
#include "report_dispatch.h"

namespace qv::reports {

// The current record's model takes a 32-bit user pattern (the others a
// 16-bit one).
bool WidePatternModel();
// Models without a receive-level measurement.
bool WithoutRxLevel(const QString& model);

// A row cursor over the 9-column grid and the rows every E1 page builder
// writes with it, on the sheet the cursor is on.
class TE1RowReport : public TReport {
  public:
    using TReport::TReport;

  protected:
    // Header (rows 1-5) on sheet 0, the footer row merged; the cursor at row 5.
    void BeginPages(QString* title = nullptr);
    // A label/value row under the cursor; from `emptyFrom` on (when given)
    // the row is merged to the last column and left blank.
    int Row(std::initializer_list<QString> texts, int emptyFrom = 0);
    // A heading row under the cursor: merged, bold, at the grid's height.
    int Heading(const QString& title, double size);
    // Columns 1 to the last merged from `first` down to `last`, when any.
    void MergeBlank(int first, int last);
    // Adds sheet 1 with the title and the print-time row; the cursor moves
    // to row 3 of it.
    void StartContinuationSheet(const QString& title);
    int next() { return ++cursor_; }

    int cursor_ = 1;
    int sheet_ = 0;
};

// What the data, G.703 and HIZ builders share: the header, section rows 28
// high, and the event log, empty body and sign-off that end the page.
class TOnePageE1Report : public TE1RowReport {
  public:
    explicit TOnePageE1Report(TCell* cell) : TE1RowReport(cell, kDataLayout) {}

  protected:
    // Header (rows 1-5), row 4's height, the footer row merged.
    void Begin();
    // A section row under the cursor: merged, 28 high, bold title.
    void Section(const char* title, double size = 10);
    // "ES/SES/DM", "UAS/ES%/SES%", "DM%/UAS%" of G.821.
    void G821Rows();
    // The event log under the cursor, the rest of the body down to row 32 as
    // one empty block, the sign-off block.
    void Finish();
};

class TReport_data : public TOnePageE1Report {
  public:
    using TOnePageE1Report::TOnePageE1Report;
    void FillPages() override;
};

class TReport_G703 : public TOnePageE1Report {
  public:
    using TOnePageE1Report::TOnePageE1Report;
    void FillPages() override;
};

class TReport_HIZ : public TOnePageE1Report {
  public:
    using TOnePageE1Report::TOnePageE1Report;
    void FillPages() override;

  private:
    void ErrorCountRows();
    void AlarmRows();
};

class TReport_data_4820 : public TReport_data {
  public:
    explicit TReport_data_4820(TCell* cell, const QString& model = QStringLiteral("QV4820"));
};
class TReport_data_4830 : public TReport_data {
  public:
    explicit TReport_data_4830(TCell* cell, const QString& model = QStringLiteral("QV4830"));
};
class TReport_G703_4820 : public TReport_G703 {
  public:
    explicit TReport_G703_4820(TCell* cell, const QString& model = QStringLiteral("QV4820"));
};
class TReport_G703_4830 : public TReport_G703 {
  public:
    explicit TReport_G703_4830(TCell* cell, const QString& model = QStringLiteral("QV4830"));
};
class TReport_HIZ_4810 : public TReport_HIZ {
  public:
    explicit TReport_HIZ_4810(TCell* cell, const QString& model = QStringLiteral("QV4810"));
};
class TReport_HIZ_4820 : public TReport_HIZ {
  public:
    explicit TReport_HIZ_4820(TCell* cell, const QString& model = QStringLiteral("QV4820"));
};

// The page builder an E1 report window creates for a builder kind; empty
// when the window has none of that kind in the program.
PageBuilderFactory E1PageBuilder(ReportWindowKind window, E1Builder builder);

} // namespace qv::reports

using qv::reports::TReport_data;
using qv::reports::TReport_data_4820;
using qv::reports::TReport_data_4830;
using qv::reports::TReport_G703;
using qv::reports::TReport_G703_4820;
using qv::reports::TReport_G703_4830;
using qv::reports::TReport_HIZ;
using qv::reports::TReport_HIZ_4810;
using qv::reports::TReport_HIZ_4820;
