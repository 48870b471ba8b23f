#pragma once
// The configuration-set operations every engine runs on its own settings
// table: a SettingsTable names the table, the database's calls on it and the
// rule that says whether two rows hold the same settings; the functions below
// are the one body of ConfigExists, SaveConfig, ListConfigNames,
// IsConfigChanged, OverwriteConfig, DeleteConfig and the reads behind
// ApplyConfig and LoadResultSettings. Each opens the database for its own
// call only (DbBracket); a database that does not open reads as no row and
// writes nothing (0).
#include "CTestFunction.h"
#include "DbAccess.h"
#include "db_bracket.h"

#include <QString>
#include <QStringList>

template <class Row> struct SettingsTable {
    const char* name; // the table, as ListSetNames takes it
    int (CDbAccess::*select)(Row&, const QString&, int);
    int (CDbAccess::*insert)(const Row&, const QString&, int);
    int (CDbAccess::*remove)(const QString&, int);
    int (CDbAccess::*exists)(const QString&, int);
    // Nonzero when the stored row and the present one hold the same settings.
    int (*same)(const Row& stored, const Row& current);
};

namespace config_set {

// IsSet of a named preset and of the settings stored with a result.
constexpr int kPreset = 1;
constexpr int kStoredResult = 0;

template <class Row> bool Read(const SettingsTable<Row>& t, Row& row, const QString& name, int isSet)
{
    const DbBracket b;
    return b.open() && (b.db().*t.select)(row, name, isSet) != 0;
}

template <class Row> bool ReadPreset(const SettingsTable<Row>& t, Row& row, const QString& name)
{
    return Read(t, row, name, kPreset);
}

template <class Row> bool ReadStoredResult(const SettingsTable<Row>& t, Row& row, const QString& name)
{
    return Read(t, row, name, kStoredResult);
}

// ConfigExists.
template <class Row> int Exists(const SettingsTable<Row>& t, const QString& name)
{
    const DbBracket b;
    return b.open() ? (b.db().*t.exists)(name, kPreset) : 0;
}

// SaveConfig, with the row already made from the present settings.
template <class Row> int Save(const SettingsTable<Row>& t, const Row& row, const QString& name, int isSet)
{
    const DbBracket b;
    return b.open() ? (b.db().*t.insert)(row, name, isSet) : 0;
}

// ListConfigNames.
template <class Row> void ListNames(const SettingsTable<Row>& t, QStringList& names)
{
    const DbBracket b;
    if (b.open())
        b.db().ListSetNames(names, QString::fromLatin1(t.name));
}

// IsConfigChanged: 1 when the preset is missing or differs from current(),
// which is asked only once the preset was found.
template <class Row, class Current>
int IsChanged(const SettingsTable<Row>& t, const QString& name, Current current)
{
    Row stored;
    if (!ReadPreset(t, stored, name))
        return 1;
    return t.same(stored, current()) ? 0 : 1;
}

// OverwriteConfig: the rows of the name and IsSet go, then save() (the
// engine's SaveConfig) writes the present settings, whether or not the
// delete ran.
template <class Row, class Save>
int Overwrite(const SettingsTable<Row>& t, const QString& name, int isSet, Save save)
{
    {
        const DbBracket b;
        if (b.open())
            (b.db().*t.remove)(name, isSet);
    }
    return save();
}

// DeleteConfig.
template <class Row> int Delete(const SettingsTable<Row>& t, const QString& name)
{
    const DbBracket b;
    return b.open() ? (b.db().*t.remove)(name, kPreset) : 0;
}

} // namespace config_set

template <class Row, class Apply>
int CTestFunction::ApplyPresetRow(const SettingsTable<Row>& table, const QString& name, Apply apply,
                                  bool pauseMonitor)
{
    Row row;
    return ApplyPreset([&] { return config_set::ReadPreset(table, row, name); }, [&] { apply(row); },
                       pauseMonitor);
}
