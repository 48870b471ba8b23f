#pragma once
// What the QV4750 report window prints of the current record besides the
// message pages: the single-page FSK error test and data-channel test reports,
// and the settings block and statistics rows of the monitoring and simulation
// reports. The values are texts of the current record named by short codes
// (T1 ... M6); the blocks write label and value pairs, three to a row. All of
// it goes onto sheet 0, at the templates' own column and row numbers.
#include <QString>

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::wb {
class TCell;
}

namespace qv::tc {

// A text of the current record by its code; an unknown code gives nothing.
QString ReportValue(std::string_view code);
bool IsReportValueCode(std::string_view code);

// A label and value pair: its code (as the pair lists name it), its label and
// the code of its value.
struct ReportPair {
    std::string_view code;
    const char* label;
    std::string_view value;
};
// nullptr for an unknown code.
const ReportPair* FindReportPair(std::string_view code);
// The pair's label, translated.
QString ReportPairLabel(const ReportPair& pair);

// Label and value columns of the three pairs of a row.
inline constexpr std::array<std::pair<int, int>, 3> kPairColumns{{{1, 5}, {12, 16}, {24, 29}}};

// A pair list as the tables write it, "T1, T2, T3 / F, E, I": rows split at
// "/", pairs at ",".
std::vector<std::vector<std::string_view>> PairRows(std::string_view list);

// Writes the rows of the list from firstRow on (sheet 0), clears the label
// and value cells of the pairs left over in its last row, and hides every row
// after it up to lastRow. Returns the last row written.
int PlacePairRows(qv::wb::TCell& cell, std::string_view list, int firstRow, int lastRow);

// The pairs of a simulation record from row 5 on, by interface, protocol and
// transmit mode; empty when no case matches.
std::string_view SimulationPairs(bool fskInterface, const QString& protocol, int transmitMode);

// The settings block's texts cleared over its rows (sheet 0), formats kept.
void FrameSettingsBlock(qv::wb::TCell& cell, int firstRow, int lastRow);
void WriteMonitorSettings(qv::wb::TCell& cell, const QString& interfaceText, int firstRow, int lastRow);
void WriteMonitorStatistics(qv::wb::TCell& cell, std::string_view view, const QString& protocol, int row);
void WriteSimulationSettings(qv::wb::TCell& cell, const QString& interfaceText, const QString& protocol,
                             int lastRow, int firstRow, int transmitMode);
void WriteSimulationStatistics(qv::wb::TCell& cell, const QString& protocol, int row);

// The fills of the four report kinds (report_kinds.h chooses by kind): the
// values of the single-page templates (a synchronous record's asynchronous
// cells cleared and their rows hidden), and the monitoring and simulation
// blocks of the first message page.
void FillFskPage(qv::wb::TCell& cell);
void FillDataChannelPage(qv::wb::TCell& cell);
void FillMonitorBlocks(qv::wb::TCell& cell);
void FillSimulationBlocks(qv::wb::TCell& cell);

} // namespace qv::tc
