/*
 * Reports the version set at build time, or the fixed default when the build defines none.
 */
#include "program_version.h"

#include <QStringList>

#ifndef QV_FILE_VERSION
#define QV_FILE_VERSION "1.0.0.1"
#endif

QString ProgramFileVersion()
{
    return QStringLiteral(QV_FILE_VERSION);
}

QString VersionLabelText(const QString& fileVersion)
{
    const QStringList parts = fileVersion.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return {};
    return QStringLiteral("V %1.%2 (Build %3)").arg(parts[0], parts[2], parts[3]);
}
