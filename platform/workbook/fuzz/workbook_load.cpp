// The workbook loader over any bytes: a refused file leaves the workbook as
// it was; an accepted one saves and loads back to the same workbook.
#include "cell_model.h"
#include "workbook_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
        std::abort();
    }
}

void check(const QByteArray& bytes)
{
    TCell cell;
    cell.SetCellText(1, 1, 0, QStringLiteral("kept"));
    const QString before = cell.dump();
    if (cell.openBytes(bytes, QStringLiteral("input")) != qv::wb::StatusDone) {
        require(!cell.lastError().isEmpty(), "a refusal gives a reason");
        require(cell.dump() == before, "a refused file changes nothing");
        return;
    }
    const QString loaded = cell.dump();
    TCell again;
    require(again.openBytes(qv::wb::serializeBook(cell.book()), QStringLiteral("saved")) ==
                qv::wb::StatusDone,
            "a saved workbook loads");
    require(again.dump() == loaded, "a saved workbook loads back the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    check(bytes);
    // Most changes to a body no longer match its header's length; the body is
    // also tried under a header that fits, so the JSON reader gets explored.
    const qsizetype eol = bytes.indexOf('\n');
    const QByteArray body = eol >= 0 ? bytes.mid(eol + 1) : bytes;
    check("QVCELL 1 " + QByteArray::number(body.size()) + '\n' + body);
    return 0;
}
