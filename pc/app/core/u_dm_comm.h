#pragma once
// The data module: the desktop program's one database connection, opened at
// start-up on DataBase/ManageDB.db beside the program and kept until shutdown.
#include "sql_query.h"

#include <QString>

class Tdm_comm {
public:
    Tdm_comm() = default;
    // Opens (creating when missing) the database and brings its tables and seed
    // rows up to date. Throws qv::DbError when that fails; the connection then
    // stays closed.
    void DataModuleCreate();
    // Same, on a given file (tests, tools).
    void openFile(const QString& path);
    void close() { cnnQuorvanePro.close(); }

    static QString databasePath();

    qv::Database cnnQuorvanePro;
};

// The process's data module (null before start-up created it).
extern Tdm_comm* dm_comm;
