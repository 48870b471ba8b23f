/*
 * Implements the copy with raw POSIX calls: copyFileSafely streams the source into a freshly
 * created temporary through writeAll, fsyncs it, and only then renames it over the target; any
 * failure removes the temporary. syncFolder flushes a folder's entries for callers that need the
 * rename itself to last.
 */
#include "safe_copy.h"

#include <QFile>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

QString errnoText(const QString& what)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

bool writeAll(int fd, const std::uint8_t* data, std::size_t count)
{
    // write may take fewer bytes than asked; the loop advances by what it took until count reaches
    // 0.
    while (count > 0) {
        const ssize_t n = ::write(fd, data, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

bool syncFolder(const QString& folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool copyFileSafely(const QString& from, const QString& to, QString* error)
{
    QString why;
    const QString temp = to + QStringLiteral(".tmp");
    const int in = ::open(native(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        if (error)
            *error = errnoText(from);
        return false;
    }
    ::unlink(native(temp).constData());
    const int out = ::open(native(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        if (error)
            *error = errnoText(temp);
        ::close(in);
        return false;
    }
    std::uint8_t buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || !writeAll(out, buffer, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    // The data reaches the disk before the rename, so the new name never points at unwritten
    // bytes.
    if (ok && ::fsync(out) != 0)
        ok = false;
    // Taken before close so errno still belongs to the failed read, write or fsync.
    if (!ok)
        why = errnoText(temp);
    ::close(out);
    ::close(in);
    if (ok && ::rename(native(temp).constData(), native(to).constData()) != 0) {
        why = errnoText(to);
        ok = false;
    }
    if (!ok) {
        ::unlink(native(temp).constData());
        if (error)
            *error = why;
    }
    return ok;
}

} // namespace qv
