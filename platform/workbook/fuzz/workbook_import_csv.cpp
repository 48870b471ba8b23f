// The CSV reader over any bytes: a refusal gives a reason; an accepted sheet
// keeps to the workbook's limits and, written back as CSV with every field
// quoted, reads back into the same cells.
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

QByteArray quotedCsv(const qv::wb::Sheet& s)
{
    QString out;
    for (int row = 0; row < s.rows(); ++row) {
        for (int col = 0; col < s.columns(); ++col) {
            const auto it = s.cells.find({row, col});
            QString text = it == s.cells.end() ? QString() : it->second.text;
            out += (col ? QStringLiteral(",\"") : QStringLiteral("\"")) +
                   text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        }
        out += QLatin1Char('\n');
    }
    return out.toUtf8();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    qv::wb::Sheet sheet;
    QString error;
    if (!qv::wb::parseCsvSheet(bytes, QStringLiteral("input"), &sheet, &error)) {
        require(!error.isEmpty(), "a refusal gives a reason");
        return 0;
    }
    require(sheet.columns() >= 1 && sheet.columns() <= qv::wb::kMaxColumns, "columns within the limit");
    require(sheet.rows() >= 1 && sheet.rows() <= qv::wb::kMaxRows, "rows within the limit");
    qv::wb::Sheet again;
    require(qv::wb::parseCsvSheet(quotedCsv(sheet), QStringLiteral("again"), &again, &error),
            "a sheet written back reads again");
    require(again.cells == sheet.cells, "into the same cells");
    return 0;
}
