// Build step: the handheld's shipped databases beside the program. The live
// files (DATABASE.DB, DATABASE_4870.DB) are created or brought up to date with
// their rows kept; the factory copies in backup/ are always built afresh.
#include "DatabaseFiles.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

bool buildFresh(const QString& path, QString* error)
{
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    if (!CreateDatabaseFile(temp, error))
        return false;
    QFile::remove(path);
    if (!QFile::rename(temp, path)) {
        *error = QStringLiteral("Cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: hh_makedb PROGRAM_FOLDER\n");
        return 2;
    }
    const QDir bin(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(bin.filePath(QStringLiteral("backup")))) {
        std::fprintf(stderr, "hh_makedb: cannot create %s/backup\n", argv[1]);
        return 1;
    }
    QString error;
    for (const char* name : {"DATABASE.DB", "DATABASE_4870.DB"}) {
        const QString file = QString::fromLatin1(name);
        if (!CreateDatabaseFile(bin.filePath(file), &error) ||
            !buildFresh(bin.filePath(QStringLiteral("backup/") + file), &error)) {
            std::fprintf(stderr, "hh_makedb: %s\n", qUtf8Printable(error));
            return 1;
        }
    }
    return 0;
}
