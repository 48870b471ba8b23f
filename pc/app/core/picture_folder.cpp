/*
 * Gives the process one temporary picture folder, made on the first call and kept in a
 * function-local static, and builds picture paths inside that folder.
 */
#include "picture_folder.h"

#include <QDir>
#include <QTemporaryDir>

QString DetailPictureFolder()
{
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/quorvanepro-pictures-XXXXXX"));
    return folder.isValid() ? folder.path() : QString();
}

QString DetailPicturePath(const QString& fileName)
{
    // Both '/' and '\\' are refused, so a name taken here can only name a file directly in the
    // folder.
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..") ||
        fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')))
        return {};
    const QString folder = DetailPictureFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + fileName;
}
