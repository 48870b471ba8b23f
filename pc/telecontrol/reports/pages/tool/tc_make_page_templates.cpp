// tc_make_page_templates DIR: writes the 24 QV4750 message page templates
// (data/pc/home/Bin) into DIR.
#include "cell_model.h"
#include "page_templates.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

// Regenerates each page set's four role templates with the same MakePageTemplate the tests compare
// against. It exits with 2 on a wrong argument count, and with 1 after printing the workbook error
// on the first save that fails.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tc_make_page_templates DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    TCell cell;
    for (const qv::tc::PageSet& set : qv::tc::PageSets()) {
        // The role index selects both the PageRole and the matching file name in set.files.
        for (int role = 0; role < 4; ++role) {
            qv::tc::MakePageTemplate(cell, set, static_cast<qv::tc::PageRole>(role));
            const std::string_view file = set.files[static_cast<std::size_t>(role)];
            const QString path = dir.filePath(QString::fromLatin1(file.data(), qsizetype(file.size())));
            if (cell.SaveFile(path) != qv::wb::StatusDone) {
                std::fprintf(stderr, "%s\n", qPrintable(cell.lastError()));
                return 1;
            }
        }
    }
    return 0;
}
