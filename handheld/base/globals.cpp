/*
 * Defines the program-wide globals with their start-up values, the data file names chosen by the
 * variant file, and a guarded pointer to the main window. The file names keep their standard forms
 * unless ReadVariantFile finds a non-zero variant word.
 */
#include "globals.h"

#include "app_home.h"

#include <QFile>
#include <QPointer>

std::uint16_t g_boardVariant = 0;
std::uint8_t g_beepOnError = 0;
std::int32_t g_EfsDisplay = 1;
std::atomic<std::int32_t> g_deviceVariant{1};
std::atomic<std::int32_t> g_testRunning{0};
std::atomic<std::int32_t> g_resultUnsaved{0};

unsigned g_keyMessage = 0;
unsigned g_powerOffMessage = 0;
unsigned g_launcherMessage = 0;

QString g_databaseFileName = QStringLiteral("DATABASE.DB");
QString g_controlIdFileName = QStringLiteral("ControlID.txt");
QString g_nameFileName = QStringLiteral("Name.txt");
QString g_viewedRecordName;

void SetDataFileNames(std::uint16_t boardVariant)
{
    const bool variant = boardVariant != 0;
    g_databaseFileName = variant ? QStringLiteral("DATABASE_4870.DB") : QStringLiteral("DATABASE.DB");
    g_controlIdFileName = variant ? QStringLiteral("ControlID_4870.txt") : QStringLiteral("ControlID.txt");
    g_nameFileName = variant ? QStringLiteral("Name_4870.txt") : QStringLiteral("Name.txt");
}

void ReadVariantFile()
{
    QFile file(qv::homePath(QString::fromLatin1(kVariantFileName)));
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Bytes 01 02 05 give variant word 0x0201 and beep flag 5; a two-byte file sets only the word.
    const QByteArray bytes = file.read(3);
    // A file shorter than the word leaves the variant at 0, as a missing one does.
    if (bytes.size() >= 2)
        g_boardVariant = static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[0]) |
                                                    static_cast<std::uint8_t>(bytes[1]) << 8);
    if (bytes.size() >= 3)
        g_beepOnError = static_cast<std::uint8_t>(bytes[2]);
    // A zero word leaves the standard names already set at their definition.
    if (g_boardVariant != 0)
        SetDataFileNames(g_boardVariant);
}

namespace {

QPointer<QObject>& mainWnd()
{
    // Built on first use, so it does not depend on static initialization order. QPointer resets
    // itself when the window is destroyed, so GetMainWnd then returns nullptr rather than a
    // dangling pointer.
    static QPointer<QObject> window;
    return window;
}

} // namespace

QObject* GetMainWnd()
{
    return mainWnd();
}

void SetMainWnd(QObject* window)
{
    mainWnd() = window;
}
