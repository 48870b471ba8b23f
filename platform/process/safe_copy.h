#pragma once
// File copies that never leave a half-written target: the bytes go to a
// temporary file beside the target, are flushed to the disk and renamed over
// it in one step, so the target holds either its old or its new content.
#include <QString>

#include <cstddef>
#include <cstdint>

namespace qv {

// Copies `from` to `to` ("to" + ".tmp" while it is written). On failure the
// target is as it was and `error` (when given) says why.
bool copyFileSafely(const QString& from, const QString& to, QString* error);
// Writes all of the bytes to a file descriptor (again after an interrupted
// write); false on a write error (errno tells).
bool writeAll(int fd, const std::uint8_t* data, std::size_t count);
// Flushes a folder's entries (a rename in it) to the disk; false when it
// could not.
bool syncFolder(const QString& folder);

} // namespace qv
