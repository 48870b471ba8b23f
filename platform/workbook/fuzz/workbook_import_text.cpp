// The text-table reader over any bytes: a refusal gives a reason and leaves
// the workbook alone; an accepted table keeps to the workbook's limits, and
// the book it makes saves and loads back the same.
#include "cell_model.h"
#include "workbook_file.h"
#include "workbook_import.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    qv::wb::Book book;
    book.fonts = {QStringLiteral("kept")};
    QString error;
    if (!qv::wb::parseTextTable(bytes, QStringLiteral("input"), &book, &error)) {
        require(!error.isEmpty(), "a refusal gives a reason");
        require(book.fonts == QStringList{QStringLiteral("kept")}, "a refused table changes nothing");
        return 0;
    }
    require(!book.sheets.empty() && int(book.sheets.size()) <= qv::wb::kMaxSheets, "sheets within the limit");
    for (const qv::wb::Sheet& s : book.sheets) {
        require(s.columns() >= 1 && s.columns() <= qv::wb::kMaxColumns, "columns within the limit");
        require(s.rows() >= 1 && s.rows() <= qv::wb::kMaxRows, "rows within the limit");
        for (const auto& [key, c] : s.cells) {
            require(key.first < s.rows() && key.second < s.columns(), "cells inside their sheet");
            require(!c.text.contains(QLatin1Char('\t')) && !c.text.contains(QLatin1Char('\n')),
                    "no separator inside a cell");
        }
    }
    qv::wb::Book again;
    require(qv::wb::parseBook(qv::wb::serializeBook(book), QStringLiteral("saved"), &again, &error),
            "an imported table saves as a workbook that loads");
    require(again.sheets == book.sheets, "and loads back the same");
    return 0;
}
