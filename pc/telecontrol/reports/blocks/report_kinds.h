#pragma once
// The QV4750 report window's report kinds, by the record's function-type
// code: the kind name, the single-page template, the message view and the
// fill of each; and the build of a whole report into the workbook, without
// the window.
#include <QString>

#include <array>
#include <cstdint>
#include <string_view>

namespace qv::wb {
class TCell;
}

namespace qv::tc {

struct TFrameGroup;

struct ReportKindRow {
    std::int64_t code;            // TSetInfo.function_type_code
    std::string_view name;        // kind name
    std::string_view singlePage;  // template in Bin; empty: none
    std::string_view messageView; // "BW" or "FZ"; empty: none
    void (*fill)(qv::wb::TCell&);
};

// FSK error test (1), data channel test (2), message monitoring (3) and
// master-station simulation (4).
const std::array<ReportKindRow, 4>& ReportKinds();
// nullptr for any other code: such a record builds nothing.
const ReportKindRow* FindReportKind(std::int64_t functionTypeCode);

// For a kind with a single-page template, opens it from Bin; then, for every
// kind, builds the message pages with the kind's message view or, without
// one, its name (which builds no pages).
void OpenKindTemplate(qv::wb::TCell& cell, TFrameGroup& group, const ReportKindRow& kind);
// The header of a single-page report on sheet 0: date and time, title,
// record number and name, and the sheet switches.
void WriteFskPageHeader(qv::wb::TCell& cell);
// Runs the fill of the kind of that name; any other name writes nothing.
void FillKindPage(qv::wb::TCell& cell, std::string_view kindName);

// The whole report of the current record: template and message pages, the
// header of the first sheet and the kind's fill. False (nothing built) for a
// function-type code of no kind.
bool BuildKindReport(qv::wb::TCell& cell, TFrameGroup& group, std::int64_t functionTypeCode);

} // namespace qv::tc
