#pragma once
// CUploadFile: a file that the PC sends, written beside the program under a
// bare name. The bytes go to a partial file (the name + ".bak"); Install
// flushes it to the disk and renames it over the target in one step, keeping
// the previous file as a rollback copy (the name + ".old"). A new database file
// is installed only once it has passed the database check, while no other
// task uses the database, and refreshes the factory copy in backup/. Until
// Install succeeds the target keeps its content.
#include "DatabaseFiles.h"

#include <QString>

#include <cstddef>
#include <cstdint>

inline constexpr const char* kPartialSuffix = ".bak";
inline constexpr const char* kRollbackSuffix = ".old";

// Names that stay the program's own: its folders, the database's rollback copy
// and the files SQLite keeps beside the database.
bool IsProgramOwnedName(const QString& name);

class CUploadFile {
  public:
    CUploadFile() = default;
    ~CUploadFile();
    CUploadFile(const CUploadFile&) = delete;
    CUploadFile& operator=(const CUploadFile&) = delete;

    // Starts the upload of a file (an upload still open is dropped first). A
    // partial file left by a broken transfer is replaced. Fails for a name that
    // is not bare or is the program's own (IsProgramOwnedName), or one that
    // another link is uploading at the same time.
    bool Begin(const QString& name, QString* error = nullptr);
    // Appends bytes; on failure the upload is dropped (its partial file deleted).
    bool Write(const std::uint8_t* data, std::size_t count, QString* error = nullptr);
    // Installs the written file; on failure the upload is dropped and the
    // target is as it was (apart from a failed refresh of the factory copy).
    bool Install(QString* error = nullptr);
    // Closes and deletes the partial file.
    void Abort();

    bool IsOpen() const { return m_fd >= 0; }
    const QString& Name() const { return m_name; }
    std::uint64_t Written() const { return m_written; }

  private:
    bool fail(QString* error, const QString& text);
    void release();

    int m_fd = -1;
    QString m_name;
    QString m_partialPath;
    std::uint64_t m_written = 0;
};
