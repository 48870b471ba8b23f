#pragma once
// The single-page templates of the FSK error test and data-channel test
// reports, shipped in the program's Bin folder: the header, the labels of
// the settings and result cells, and the value cells where FillKindPage
// writes (labels in columns 1, 4 and 7, values in 2, 5 and 8). The labels are
// the built-in texts, marked for translation in the template context
// (template_texts.h).
#include <QString>

#include <string_view>

namespace qv::wb {
class TCell;
}

namespace qv::tc {

// The kinds with a single-page template and its file name in Bin.
inline constexpr std::string_view kFskKind = "fsk_async";
inline constexpr std::string_view kDataChannelKind = "datatd_async";
inline constexpr std::string_view kFskTemplate = "QV4750_FSK_Async.BPL";
inline constexpr std::string_view kDataChannelTemplate = "QV4750_datatd_Async.bpl";

// The kind's template as the workbook of cell (cleared first); false for a
// kind without one.
bool MakeKindTemplate(qv::wb::TCell& cell, std::string_view kind);

} // namespace qv::tc
