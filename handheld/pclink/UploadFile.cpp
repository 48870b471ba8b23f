#include "UploadFile.h"

#include "DatabaseFiles.h"
#include "DbAccess.h"
#include "LinkServices.h"
#include "app_home.h"
#include "errno_text.h"
#include "globals.h"
#include "safe_copy.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using qv::copyFileSafely;
using qv::syncFolder;
using qv::writeAll;

// Names being uploaded right now, by any link: two transfers of one name
// would share a partial file.
std::mutex g_activeMutex;
std::set<QString> g_activeNames;

// Folders the program keeps beside itself: the factory copy of the database
// and the help pages.
constexpr const char* kProgramFolders[] = {kBackupFolder, "Help"};
// Files SQLite keeps beside a database while it is in use.
constexpr const char* kDatabaseCompanions[] = {"-journal", "-wal", "-shm"};

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Keeps the current target as the rollback copy: a second name for the same
// file where the file system allows it, else a copy.
bool keepRollbackCopy(const QString& target, QString* error)
{
    if (!QFile::exists(target))
        return true;
    const QString old = target + QLatin1String(kRollbackSuffix);
    if (::unlink(native(old).constData()) != 0 && errno != ENOENT) {
        *error = errnoText(old);
        return false;
    }
    if (::link(native(target).constData(), native(old).constData()) == 0)
        return true;
    return copyFileSafely(target, old, error);
}

// Holds the database (no other task uses it) while its file is replaced.
class DatabaseHold {
  public:
    explicit DatabaseHold(bool needed) : m_needed(needed)
    {
        if (m_needed)
            m_held = CDbAccess::GetInstance().Hold() == 1;
    }
    ~DatabaseHold()
    {
        if (m_needed)
            CDbAccess::GetInstance().Close();
    }
    bool ok() const { return !m_needed || m_held; }

  private:
    bool m_needed;
    bool m_held = false;
};

} // namespace

bool IsProgramOwnedName(const QString& name)
{
    for (const char* folder : kProgramFolders)
        if (name == QLatin1String(folder))
            return true;
    if (name == g_databaseFileName + QLatin1String(kRollbackSuffix))
        return true;
    for (const char* suffix : kDatabaseCompanions)
        if (name == g_databaseFileName + QLatin1String(suffix))
            return true;
    return false;
}

CUploadFile::~CUploadFile()
{
    Abort();
}

bool CUploadFile::fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    Abort();
    return false;
}

void CUploadFile::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_name.isEmpty()) {
        std::lock_guard lock(g_activeMutex);
        g_activeNames.erase(m_name);
    }
    m_name.clear();
    m_partialPath.clear();
    m_written = 0;
}

void CUploadFile::Abort()
{
    const QString partial = m_partialPath;
    release();
    if (!partial.isEmpty())
        ::unlink(native(partial).constData());
}

bool CUploadFile::Begin(const QString& name, QString* error)
{
    Abort();
    if (!IsBareFileName(name)) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a plain file name").arg(name);
        return false;
    }
    if (IsProgramOwnedName(name)) {
        if (error)
            *error = QStringLiteral("\"%1\" is a name the program keeps for its own files").arg(name);
        return false;
    }
    {
        std::lock_guard lock(g_activeMutex);
        if (!g_activeNames.insert(name).second) {
            if (error)
                *error = QStringLiteral("%1 is being uploaded by another connection").arg(name);
            return false;
        }
    }
    m_name = name;
    const QString partial = qv::homePath(name + QLatin1String(kPartialSuffix));
    // A partial file of a broken transfer is replaced; a link in its place is
    // removed, never followed.
    if (::unlink(native(partial).constData()) != 0 && errno != ENOENT)
        return fail(error, errnoText(partial));
    m_fd = ::open(native(partial).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        const QString text = errnoText(partial);
        release();
        if (error)
            *error = text;
        return false;
    }
    m_partialPath = partial;
    return true;
}

bool CUploadFile::Write(const std::uint8_t* data, std::size_t count, QString* error)
{
    if (!IsOpen()) {
        if (error)
            *error = QStringLiteral("No upload file is open");
        return false;
    }
    if (!writeAll(m_fd, data, count))
        return fail(error, errnoText(m_partialPath));
    m_written += count;
    return true;
}

bool CUploadFile::Install(QString* error)
{
    if (!IsOpen()) {
        if (error)
            *error = QStringLiteral("No upload file is open");
        return false;
    }
    if (::fsync(m_fd) != 0)
        return fail(error, errnoText(m_partialPath));
    ::close(m_fd);
    m_fd = -1;

    const QString target = qv::homePath(m_name);
    const bool database = m_name == g_databaseFileName;
    QString text;
    // A database that cannot serve takes the place of neither the live one
    // nor its factory copy.
    if (database && !CheckDatabaseFile(m_partialPath, &text))
        return fail(error, text);
    {
        DatabaseHold hold(database);
        if (!hold.ok())
            return fail(error, CDbAccess::LastError());
        if (!keepRollbackCopy(target, &text))
            return fail(error, text);
        if (::rename(native(m_partialPath).constData(), native(target).constData()) != 0)
            return fail(error, errnoText(target));
        m_partialPath.clear(); // it is the target now
        syncFolder(qv::appHome());
        if (database) {
            const QString folder = qv::homePath(QLatin1String(kBackupFolder));
            if (!QDir().mkpath(folder) ||
                !copyFileSafely(target, folder + QLatin1Char('/') + g_databaseFileName, &text)) {
                release();
                if (error)
                    *error = QStringLiteral("The new database is installed, but its factory copy is not: %1")
                                 .arg(text.isEmpty() ? folder : text);
                return false;
            }
            syncFolder(folder);
        }
    }
    release();
    return true;
}
