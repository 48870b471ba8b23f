/*
 * Keeps the program's home folder in one global string: initAppHome sets it from the arguments or
 * the binary's folder, appHome falls back to the binary's folder while nothing has set it, and
 * homePath and installMissingFiles build on appHome.
 */
#include "app_home.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace qv {
namespace {
QString g_home;
}

QString appHome()
{
    if (g_home.isEmpty())
        g_home = QCoreApplication::applicationDirPath();
    return g_home;
}

// Trimmed, made absolute against the current folder and cleaned, so " data/ " given while running
// in /opt becomes /opt/data.
void setAppHome(const QString& dir) { g_home = QDir::cleanPath(QFileInfo(dir.trimmed()).absoluteFilePath()); }

bool initAppHome(QStringList& args, QString* error)
{
    // Only the first --home occurrence is taken; a trailing "--home" with no value after it is
    // left in args and skipped.
    for (int i = 0; i < args.size(); ++i) {
        QString dir;
        if (args[i] == QLatin1String("--home") && i + 1 < args.size()) {
            dir = args[i + 1];
            args.remove(i, 2);
        } else if (args[i].startsWith(QLatin1String("--home="))) {
            // 7 is the length of "--home=", leaving just DIR.
            dir = args[i].mid(7);
            args.remove(i);
        } else {
            continue;
        }
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(dir)) {
            if (error)
                *error = QStringLiteral("Cannot create the folder %1").arg(dir);
            return false;
        }
        setAppHome(dir);
        return true;
    }
    setAppHome(QCoreApplication::applicationDirPath());
    return true;
}

QString homePath(const QString& relative) { return appHome() + QLatin1Char('/') + relative; }

bool installMissingFiles(const QString& resourceDir, QString* error)
{
    return installMissingFiles(resourceDir, appHome(), error);
}

bool installMissingFiles(const QString& sourceDir, const QString& targetDir, QString* error)
{
    const QDir source(sourceDir);
    QDirIterator it(sourceDir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString name = source.relativeFilePath(from);
        const QString target = targetDir + QLatin1Char('/') + name;
        // An existing file, even one the user changed, is never overwritten.
        if (QFileInfo::exists(target))
            continue;
        QFile in(from);
        QFile out(target);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !in.open(QIODevice::ReadOnly)
            || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0) {
            if (error)
                *error = QStringLiteral("Cannot write %1: %2").arg(target, out.errorString());
            return false;
        }
        // Resource files are read-only; the copy is the user's to change.
        out.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return true;
}

} // namespace qv
