// tc_make_kind_templates DIR: writes the QV4750 single-page FSK and
// data-channel templates (data/pc/home/Bin) into DIR.
#include "cell_model.h"
#include "kind_templates.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Exit code 2 for a wrong argument count, 1 when a template cannot be saved (its error printed
    // and the rest not written), 0 when both are saved.
    if (argc != 2) {
        std::fprintf(stderr, "usage: tc_make_kind_templates DIR\n");
        return 2;
    }
    // The directory comes from argv[1] in the local 8-bit encoding and is not created here.
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    TCell cell;
    for (const auto& [kind, file] : {std::pair(qv::tc::kFskKind, qv::tc::kFskTemplate),
                                     std::pair(qv::tc::kDataChannelKind, qv::tc::kDataChannelTemplate)}) {
        // The same TCell is passed to MakeKindTemplate for each kind right before that kind's
        // save.
        qv::tc::MakeKindTemplate(cell, kind);
        // The file name is the Latin-1 bytes of the string_view, joined onto DIR.
        const QString path = dir.filePath(QString::fromLatin1(file.data(), qsizetype(file.size())));
        if (cell.SaveFile(path) != qv::wb::StatusDone) {
            std::fprintf(stderr, "%s\n", qPrintable(cell.lastError()));
            return 1;
        }
    }
    return 0;
}
