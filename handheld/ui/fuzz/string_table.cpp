// The string-table loader over any folder content: one to three files, read
// as the program reads its table; the load fails exactly when it reports a
// problem, and a missing id reads empty.
#include "fuzz_support.h"

#include "string_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using qvfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QCoreApplication>();
    static QTemporaryDir dir;
    require(dir.isValid(), "a temporary folder");
    for (const QString& f : QDir(dir.path()).entryList(QDir::Files))
        QFile::remove(dir.filePath(f));

    qvfuzz::Input in(data, size);
    const int files = in.u8() % 3 + 1;
    for (int i = 0; i < files && !in.empty(); ++i) {
        const std::size_t n = i + 1 == files ? in.left() : in.u16();
        QFile f(dir.filePath(QStringLiteral("%1.txt").arg(i)));
        require(f.open(QIODevice::WriteOnly) && f.write(in.take(n)) >= 0, "a table file");
    }
    StringTable table;
    const bool ok = table.LoadFolder(dir.path());
    require(ok == table.Errors().isEmpty(), "the load fails exactly when it reports a problem");
    for (int id = -2; id < 64; ++id)
        require(table.Contains(id) || table.Text(id).isEmpty(), "a missing id reads empty");
    return 0;
}
