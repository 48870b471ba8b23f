// Report text through the line layout of both views. Input: byte 0 picks the
// protocol (the 17 names and one without a rule), byte 1 the view ("BW" or
// "FZ"), byte 2 the first row (4 to 19), byte 3 the row count (0 to 47),
// byte 4 the sheet (0 to 2); the rest is the text.
//
// The layout returns nothing only for a protocol without a rule, and then
// writes nothing; otherwise what it returns is the end of the text, at most
// the row count of lines shorter, and it writes only rows of the range on its
// sheet (an SC1801 group's head may lie on an earlier row of the same call)
// and columns 1 to 35.
#include "fuzz_support.h"

#include "cell_model.h"
#include "message_layout.h"
#include "message_pages.h"
#include "tc_texts.h"

#include <string>

using namespace qv::tc;
using qvfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::Input in(data, size);
    const std::size_t pick = in.u8() % (ProtocolNames.size() + 1);
    const std::string protocol = pick < ProtocolNames.size() ? std::string(ProtocolNames[pick]) : "TEST";
    const bool monitoring = in.u8() % 2 == 0;
    const int first = 4 + in.u8() % 16;
    const int last = first + in.u8() % 48 - 1;
    const int sheet = in.u8() % 3;
    const QByteArray rest = in.rest();
    const std::string text(rest.constData(), static_cast<std::size_t>(rest.size()));

    TCell cell;
    cell.InsertSheets(1, 2);
    for (int s = 0; s < 3; ++s) {
        cell.SetColumnCount(kTemplateColumns, s);
        cell.SetRowCount(70, s);
    }
    cell.SetCurrentSheet(sheet);
    const QString before = cell.dump();
    TFrameGroup group;
    const auto left = monitoring ? LayMonitorLines(cell, group, text, first, last, sheet, protocol)
                                 : LaySimulationLines(cell, group, text, first, last, sheet, protocol);
    if (!left) {
        require(cell.dump() == before, "a protocol without a rule writes nothing");
        return 0;
    }
    require(text.ends_with(*left), "the rest is the end of the text");
    const std::string laid = text.substr(0, text.size() - left->size());
    require(CountLines(laid) <= std::max(0, last - first + 1), "no more lines than rows are laid out");
    for (int s = 0; s < 3; ++s) {
        for (const auto& [key, c] : cell.sheet(s)->cells) {
            const auto [row, col] = key;
            require(s == sheet, "only the given sheet is written");
            require(row >= first && row <= last, "only rows of the range are written");
            require(col >= 1 && col <= kTemplateColumns - 2, "only columns 1 to 35 are written");
        }
    }
    return 0;
}
