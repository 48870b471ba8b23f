#pragma once
// The handheld's database file built from the schema and seed rows under
// data/handheld/db (the Qt resources ":/handheld/db").
#include <QString>

// Creates the database file at `path`, or adds to an existing one the data
// files it has not had yet; its rows are kept. False with a reason on failure.
bool CreateDatabaseFile(const QString& path, QString* error = nullptr);
