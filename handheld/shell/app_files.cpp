#include "app_files.h"

#include "DatabaseFiles.h"
#include "app_home.h"
#include "cp1251.h"
#include "globals.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Files shipped under data/handheld/home, copied beside the program when missing.
constexpr const char* kHomeResources = ":/handheld/home";

} // namespace

QString ProductNameFromBytes(const QByteArray& bytes)
{
    return FixedTextFromBytes(bytes.left(kProductNameBytes));
}

QString FixedTextFromBytes(const QByteArray& bytes)
{
    QByteArray text = bytes;
    if (const qsizetype zero = text.indexOf('\0'); zero >= 0)
        text.truncate(zero);
    QString name = qv::fromCp1251(text);
    qsizetype end = name.size();
    while (end > 0 && name.at(end - 1).isSpace())
        --end;
    name.truncate(end);
    return name;
}

QString ReadProductName()
{
    QFile file(qv::homePath(g_nameFileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ProductNameFromBytes(file.read(kProductNameBytes));
}

int DeviceVariantFromWord(std::uint16_t word)
{
    if (word & 0x8000)
        return 2;
    return (word & 1) ? 1 : 0;
}

int ReadDeviceVariant(QString* note)
{
    const QString path = qv::homePath(g_controlIdFileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (note)
            *note = QStringLiteral("%1: no control-ID file, device variant 0 is assumed").arg(path);
        return 0;
    }
    const QByteArray bytes = file.read(2);
    if (bytes.size() < 2) {
        if (note)
            *note =
                QStringLiteral("%1: shorter than the control-ID word, device variant 0 is assumed").arg(path);
        return 0;
    }
    return DeviceVariantFromWord(static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[0]) |
                                                            static_cast<std::uint8_t>(bytes[1]) << 8));
}

namespace {

// Built aside and renamed, so that a failed build never leaves half a
// database where the next start would take it for a whole one.
bool buildDatabaseFile(const QString& path, QString* error)
{
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    if (!CreateDatabaseFile(temp, error)) {
        QFile::remove(temp);
        return false;
    }
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        if (error)
            *error = QStringLiteral("Cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

bool InstallMissingFiles(QString* error)
{
    if (!qv::installMissingFiles(QString::fromLatin1(kHomeResources), error))
        return false;
    // The factory copy that the system menu restores.
    const QString backupFolder = qv::homePath(QString::fromLatin1(kBackupFolder));
    const QString backup = backupFolder + QLatin1Char('/') + g_databaseFileName;
    if (!QFileInfo::exists(backup)) {
        if (!QDir().mkpath(backupFolder)) {
            if (error)
                *error = QStringLiteral("Cannot make %1").arg(backupFolder);
            return false;
        }
        if (!buildDatabaseFile(backup, error))
            return false;
    }
    const QString database = qv::homePath(g_databaseFileName);
    if (QFileInfo::exists(database)) {
        // A database of an earlier version, or one the PC sent, gets the later
        // schema steps; without them it still serves, only slower.
        QString why;
        if (!UpdateDatabaseFile(database, &why))
            qWarning("The database was not brought up to date: %s", qPrintable(why));
        return true;
    }
    return buildDatabaseFile(database, error);
}
