#pragma once
// The paged message report of the QV4750 report window: the page templates
// (view x protocol group x page role), their geometry, the page captions, the
// page count made in advance and the build of all pages into the workbook.
#include "message_layout.h"

#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace qv::tc {

enum class PageGroup { G101, Cdt, None };
enum class PageRole { OnlyOne = 0, First = 1, Middle = 2, End = 3 };

// The message rows of one page (one line a row) and its caption row; the
// caption always stands in column 1.
struct PageRows {
    int first = 0;
    int last = 0;
    int caption = 0;
    constexpr int count() const { return last - first + 1; }
};

// One view and group: its four template files in Bin and their geometry.
struct PageSet {
    std::string_view view; // "BW" or "FZ"
    PageGroup group;
    std::array<std::string_view, 4> files; // by PageRole
    std::array<PageRows, 4> rows;          // by PageRole
};

// Every set stops at this page with the limit message: the workbook holds no
// more sheets.
inline constexpr int kPageLimit = 256;
// The templates' columns (joined message ranges end at column count - 2).
inline constexpr int kTemplateColumns = 37;

// The six sets, BW before FZ, 101, CDT, None.
const std::array<PageSet, 6>& PageSets();
// The group of a protocol name (Unicode); none for "IEC104", "广东104" and
// any other name.
std::optional<PageGroup> ProtocolPageGroup(const QString& protocol);
// The set of view and protocol; nullptr when they build no pages.
const PageSet* FindPageSet(const QString& view, const QString& protocol);

// The caption of page n of m, with the three exceptions of the None sets.
QString PageCaption(const PageSet& set, PageRole role, int n, int m);
// The tab label of page n: "第" + n + "页" under the Chinese description key.
QString PageSheetLabel(int n);
// The text of the page-limit message.
QString PageLimitText();

// CR LF in the text.
int CountLines(std::string_view text);
int CountLines(const QString& text);
// The number of pages the build makes of the text, the rows given as counts.
int CountPages(int onlyOneRows, int firstRows, int middleRows, int endRows, const QString& text);

// Header cells of one sheet from the current record (date and time, title,
// record number and name) and the sheet switches; nothing without the flag.
void WritePageHeader(qv::wb::TCell& cell, bool write, int sheet);
void WriteFirstPageHeader(qv::wb::TCell& cell, bool write);

// Builds every page of the message text (CaptureReportText) for view "BW" or
// "FZ" into the workbook, from the templates in the program's Bin folder,
// under the report progress window. Other views and protocols of no group
// build nothing.
void BuildMessagePages(qv::wb::TCell& cell, TFrameGroup& group, const QString& view, const QString& text,
                       const QString& protocol);

} // namespace qv::tc
