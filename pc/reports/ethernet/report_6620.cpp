/*
 * Dispatches an Ethernet tester record to its page builder through a table of function codes
 * paired with member-function pointers, after a machine-type check. The builders share a row
 * cursor, row_: the helpers here write texts on the current row, merge the rest of the row up to
 * column 36, and move the cursor down one. ClosePage fills what is left of the body up to row 37
 * and then writes the sign-off block, so every builder must call it last.
 */
#include "report_6620.h"

#include "U_ShowStatus.h"
#include "report_6620_texts.h"
#include "report_texts.h"
#include "u_display_records.h"

#include <algorithm>
#include <array>

namespace qv::reports {

namespace {

using Builder = void (TReport6620::*)();

// One table row: a function code and the builder member run for it.
struct T6620BuilderRow {
    int functionCode;
    Builder builder;
};

// The same mapping as the browser's choice of detail window.
constexpr T6620BuilderRow k6620Builders[] = {
    {0, &TReport6620::WriteTerminalPage},  {21, &TReport6620::WriteTerminalPage},
    {1, &TReport6620::WriteThroughPage},   {2, &TReport6620::WriteLoopbackPage},
    {7, &TReport6620::WriteBertPage},      {8, &TReport6620::WriteDelayVariationPage},
    {9, &TReport6620::WriteInterruptPage}, {10, &TReport6620::WriteLoopDelayPage},
    {20, &TReport6620::WriteRfc2544Pages},
};

// 35 is an E1 model.
constexpr std::array<int, 4> kEthernetModels{30, 33, 40, 41};

// Right edge of every merge; six-column pairs start at 1, 7, 13, 19, 25 and 31 and end exactly
// here.
constexpr int k6620LastColumn = 36;
// The body's last row above the sign-off block (45 rows, minus 8).
constexpr int k6620LastBodyRow = 37;

} // namespace

bool TReport6620::IsEthernetModel(int machineType)
{
    return std::ranges::find(kEthernetModels, machineType) != kEthernetModels.end();
}

bool TReport6620::HasPageBuilder(int functionCode)
{
    return std::ranges::any_of(k6620Builders,
                               [&](const T6620BuilderRow& r) { return r.functionCode == functionCode; });
}

// The first table row with a matching code wins; codes 0 and 21 both reach the terminal page. For
// an unknown code nothing is written, but progress has already stepped.
void TReport6620::WriteBody(int machineType, int functionCode)
{
    if (!IsEthernetModel(machineType))
        return;
    StepProgress(20);
    for (const T6620BuilderRow& row : k6620Builders) {
        if (row.functionCode == functionCode) {
            (this->*row.builder)();
            return;
        }
    }
}

QString TReport6620::HeadingFromLabel(const QString& label)
{
    QString heading = label;
    // Removes only the first ASCII colon, then the first full-width one, e.g. "A:B:" becomes
    // "AB:".
    for (const QChar colon : {QChar(u':'), QChar(u'：')}) {
        const qsizetype at = heading.indexOf(colon);
        if (at >= 0)
            heading.remove(at, 1);
    }
    return heading;
}

void TReport6620::EndRow(int mergeFrom)
{
    // A mergeFrom of 0 or below merges nothing; the cursor advances either way.
    if (mergeFrom > 0)
        MergeColumns(mergeFrom, k6620LastColumn, row_);
    ++row_;
}

void TReport6620::WriteCells(std::initializer_list<SpanCell> cells, int mergeFrom)
{
    for (const SpanCell& c : cells)
        WriteSpanText(c.col, row_, c.text, c.width);
    EndRow(mergeFrom);
}

void TReport6620::WriteZones(std::initializer_list<QString> texts, int mergeFrom)
{
    int zone = 1;
    for (const QString& t : texts)
        WriteZone(t, zone++);
    EndRow(mergeFrom);
}

void TReport6620::WritePairs(std::initializer_list<QString> texts)
{
    int col = 1;
    for (const QString& t : texts) {
        WriteSpanText(col, row_, t, 6);
        col += 6;
    }
    // Two texts leave col at 13, so columns 13–36 are merged; six texts reach 37, past 36, so
    // nothing is merged.
    EndRow(col <= k6620LastColumn ? col : 0);
}

void TReport6620::ClosePage()
{
    // Merges from the current cursor position down to row 37 before the sign-off block, which is
    // written on sheet_.
    MergeRest(col_, row_, k6620LastBodyRow);
    WriteSignOffBlock(sheet_);
}

} // namespace qv::reports
