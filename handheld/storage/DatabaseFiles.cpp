#include "DatabaseFiles.h"

#include "CppSQLite3.h"
#include "sql_query.h"

bool CreateDatabaseFile(const QString& path, QString* error)
{
    const auto files = qv::dataFilesFrom(QStringLiteral(":/handheld/db"));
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
