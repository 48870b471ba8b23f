#pragma once
// The QV4760 report of an IEC 104 monitoring, IEC 104 master-station
// simulation or Ethernet ping record, written into a workbook from the page
// templates in Bin. Headless: the window (u_report_4760.h) shows it.
#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace qv::wb {
class TCell;
}

namespace qv::reports {

// Pages of a message report of `lines` lines: one when a single page holds
// them (`single` lines), else a first page of `first` lines, middle pages of
// 42 and an End page of at most 34.
int ReportPageCount(int lines, int single, int first);

// Function-type codes of the records the report serves.
enum T4760Function : int { Monitoring4760 = 3, Simulation4760 = 4, Ping4760 = 5 };

// The template files, in Bin.
namespace tpl4760 {
inline constexpr const char* kBwOnlyOne = "QV4760_BW104_OnlyOne.bpl";
inline constexpr const char* kBwFirst = "QV4760_BW104_First.bpl";
inline constexpr const char* kFzOnlyOne = "QV4760_FZ104_OnlyOne.bpl";
inline constexpr const char* kFzFirst = "QV4760_FZ104_First.bpl";
inline constexpr const char* kMiddle = "QV4760_104_Middle.bpl";
inline constexpr const char* kEnd = "QV4760_104_End.bpl";
inline constexpr const char* kPing = "QV4760_PING.bpl";
} // namespace tpl4760

// Page geometry of the message reports.
inline constexpr int kFirstRowMonitoring = 14;
inline constexpr int kFirstRowSimulation = 15;
inline constexpr int kFirstRowAdded = 4;
inline constexpr int kLastMessageRow = 45;
inline constexpr int kFooterColumn = 1;
inline constexpr int kFooterRow = 46;
// Report lines are frames cut into pieces of this many characters.
inline constexpr int kReportPieceLength = 84;

class T4760Report {
    Q_DECLARE_TR_FUNCTIONS(T4760Report)
  public:
    // `binFolder` holds the templates.
    T4760Report(qv::wb::TCell& cell, QString binFolder, QDateTime reportTime);

    // The report of the current record by its function-type code; any other
    // code writes nothing.
    void BuildReport(int functionCode);

    void WritePageHeader(int sheet);
    // Replaces the frame lines by report lines; returns their number.
    int BuildReportLines(QStringList& lines, int functionCode) const;
    void WriteReportLine(int row, int sheet, const QString& line);
    // First row by the report: monitoring or simulation.
    void FillMessagePages(const QStringList& lines, int functionCode);
    void PlaceMessageLines(const QStringList& lines, int firstRow);

    int PageCount() const { return pageCount_; }
    int CurrentSheet() const { return currentSheet_; }
    const QString& TemplatePath() const { return templatePath_; }

  private:
    void BuildMessageReport(int functionCode);
    void BuildPingReport();
    void OpenFirstTemplate(const char* name);
    void Text(int col, int row, const QString& text);
    QString BinFile(const char* name) const;
    // A page the lines run over to; false when the build must stop.
    bool AddPage();
    // The progress window closed after a message.
    void Stop();

    qv::wb::TCell& cell_;
    QString binFolder_;
    QDateTime reportTime_;
    QString templatePath_;
    int pageCount_ = 0;
    int currentSheet_ = 0;
};

} // namespace qv::reports
