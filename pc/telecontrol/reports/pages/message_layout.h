#pragma once
// How the lines of a rendered capture are laid onto the message rows of one
// report sheet: which characters go to which column, which lines are verdict
// lines, and which head cells are highlighted. Texts are GBK bytes (a Chinese
// character counts two), as the rendering made them; cells get them through
// fromGbk, with the verdicts in the program's language. Columns and rows are
// the report templates' own numbers.
#include <optional>
#include <string>
#include <string_view>

namespace qv::wb {
class TCell;
}

namespace qv::tc {

// The frame group of the monitoring and simulation windows that still waits
// for its verdict line; it carries over from one sheet to the next within one
// report build, and the report window clears FrameGroupOpen when it is shown.
struct TFrameGroup {
    bool FrameGroupOpen = false;
    int GroupFirstRow = 0;
    int GroupFirstSheet = 0;
};

// Lays at most lastRow - firstRow + 1 lines of text (each ended by CR LF) onto
// the rows from firstRow on of sheet, by the protocol's rule, and returns the
// lines not laid out (still with their CR LF). A protocol without a rule in
// this view writes nothing and returns nothing: the caller's rest stays.
// The joins work on the current sheet, which the caller has made `sheet`.
std::optional<std::string> LayMonitorLines(qv::wb::TCell& cell, TFrameGroup& group, std::string_view text,
                                           int firstRow, int lastRow, int sheet, std::string_view protocol);
std::optional<std::string> LaySimulationLines(qv::wb::TCell& cell, TFrameGroup& group, std::string_view text,
                                              int firstRow, int lastRow, int sheet,
                                              std::string_view protocol);

// One joined message row on the current sheet: the range reset and joined,
// its first cell in the message font, size 10, white second colour, style 5.
void FormatJoinedRow(qv::wb::TCell& cell, int row, int firstCol, int lastCol);

} // namespace qv::tc
