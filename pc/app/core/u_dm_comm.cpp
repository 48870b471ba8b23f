/*
 * Opens the data module's database file and applies the data files under ":/pc/db" to it.
 */
#include "u_dm_comm.h"

#include "app_home.h"

#include <QDir>
#include <QFileInfo>

Tdm_comm* dm_comm = nullptr;

QString Tdm_comm::databasePath()
{
    return qv::homePath(QStringLiteral("DataBase/ManageDB.db"));
}

void Tdm_comm::DataModuleCreate() { openFile(databasePath()); }

void Tdm_comm::openFile(const QString& path)
{
    const QString dir = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(dir))
        throw qv::DbError(QStringLiteral("Cannot create the folder %1").arg(dir));
    cnnQuorvanePro.open(path);
    try {
        qv::applyDataFiles(cnnQuorvanePro.handle(), qv::dataFilesFrom(QStringLiteral(":/pc/db")));
    } catch (...) {
        cnnQuorvanePro.close();
        throw;
    }
}
