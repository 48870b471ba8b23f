#pragma once
// The handheld's database file built from the schema and seed rows under
// data/handheld/db (the Qt resources ":/handheld/db").
#include <QString>

// The folder beside the program that holds the factory copy of the database.
inline constexpr const char* kBackupFolder = "backup";

// Creates the database file at `path`, or adds to an existing one the data
// files it has not had yet; its rows are kept. False with a reason on failure.
bool CreateDatabaseFile(const QString& path, QString* error = nullptr);

// Brings a database file made before the latest schema steps up to date: the
// steps that keep every row (the record-name indexes) are applied once each,
// to any database, whether or not this program made it. False with a reason
// when a step failed (that step leaves nothing behind).
bool UpdateDatabaseFile(const QString& path, QString* error = nullptr);

// Checks a database file before it takes the place of the program's database:
// SQLite's integrity check passes and the record index table (StorgeResult)
// is there. Reads the file only, as it stands (no journal beside it is
// applied). False with a reason otherwise.
bool CheckDatabaseFile(const QString& path, QString* error = nullptr);
