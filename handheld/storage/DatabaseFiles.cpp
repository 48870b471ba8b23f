/*
 * Builds, upgrades and checks the handheld's SQLite database files. CreateDatabaseFile and
 * UpdateDatabaseFile both read the data files under the resource folder ":/handheld/db" and pass
 * them to applyFiles, which opens the path through CppSQLite3DB and runs them with
 * qv::applyDataFiles. The update passes only the files named in kSchemaSteps. CheckDatabaseFile
 * works on libsqlite3 directly: it opens the file read-only, runs the integrity check and looks
 * for the StorgeResult table.
 */
#include "DatabaseFiles.h"

#include "CppSQLite3.h"
#include "sql_query.h"

#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <memory>

namespace {

// Data files that an existing database gets on the program's start.
constexpr const char* kSchemaSteps[] = {"0310-record-name-indexes.sql"};

// Reports failure through the error text rather than by throwing. Both the connection's exceptions
// and qv::DbError are caught and prefixed with the path. An empty list is refused before the path
// is opened.
bool applyFiles(const QString& path, const std::vector<std::pair<QString, QString>>& files, QString* error)
{
    if (files.empty()) {
        if (error)
            *error = QStringLiteral("The program holds no database schema");
        return false;
    }
    try {
        CppSQLite3DB db;
        db.open(path);
        qv::applyDataFiles(db.handle(), files);
        db.close();
        return true;
    } catch (const CppSQLite3Exception& e) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, e.errorMessage());
    } catch (const qv::DbError& e) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, e.message());
    }
    return false;
}

} // namespace

bool CreateDatabaseFile(const QString& path, QString* error)
{
    return applyFiles(path, qv::dataFilesFrom(QStringLiteral(":/handheld/db")), error);
}

bool UpdateDatabaseFile(const QString& path, QString* error)
{
    std::vector<std::pair<QString, QString>> steps;
    // Keeps the resource order of the files, not the order of kSchemaSteps. A step name with no
    // matching resource is dropped, and an empty result makes applyFiles refuse with its no-schema
    // message.
    for (auto& file : qv::dataFilesFrom(QStringLiteral(":/handheld/db")))
        for (const char* step : kSchemaSteps)
            if (file.first == QLatin1String(step))
                steps.push_back(std::move(file));
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("The database file %1 is missing").arg(path);
        return false;
    }
    return applyFiles(path, steps, error);
}

namespace {

QString sqliteError(sqlite3* db, const QString& path)
{
    return QStringLiteral("%1: %2").arg(path, QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"));
}

// The first column of each row of a statement; false with the reason when it fails.
bool queryTexts(sqlite3* db, const char* sql, QStringList& rows, QString* reason)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        *reason = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    // Any end other than SQLITE_DONE makes the call fail, even with rows already gathered. The
    // statement is finalized on both paths.
    if (rc != SQLITE_DONE)
        *reason = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

} // namespace

bool CheckDatabaseFile(const QString& path, QString* error)
{
    const auto refuse = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("%1 is no usable database: %2").arg(path, why);
        return false;
    };
    if (!QFileInfo(path).isFile())
        return refuse(QStringLiteral("no such file"));
    // Read-only and immutable: the check neither creates nor changes a file,
    // and takes the bytes as they stand.
    const QByteArray uri =
        QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?immutable=1";
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // Closes the handle on every return, also when the open failed, since libsqlite3 can hand back
    // a handle even then.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    if (rc != SQLITE_OK)
        return refuse(sqliteError(raw, path));
    QStringList rows;
    QString reason;
    // The check stops after 10 problems. It passes only when its single row is "ok"; any other
    // rows become the reason given.
    if (!queryTexts(raw, "PRAGMA integrity_check(10)", rows, &reason))
        return refuse(reason);
    if (rows != QStringList{QStringLiteral("ok")})
        return refuse(rows.join(QStringLiteral("; ")));
    rows.clear();
    if (!queryTexts(raw, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'StorgeResult'",
                    rows, &reason))
        return refuse(reason);
    if (rows.isEmpty())
        return refuse(QStringLiteral("it has no record index table (StorgeResult)"));
    return true;
}
