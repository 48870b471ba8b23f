#pragma once
// The rows of the settings list, without a window: for each function type a
// table of setting names and the engine getters behind their values, with
// sub-tables by converter direction, drop/insert mode and tributary, and
// datacom synchronous or asynchronous mode.
#include <QList>
#include <QString>

class SettingsEngine;

struct SettingLine {
    QString name;
    QString value;
    friend bool operator==(const SettingLine&, const SettingLine&) = default;
};

// The rows for an engine of that function type, every value read once, in
// row order. A function type without a table (11, 14, above 15), a null
// engine, or an engine of another kind than the type's gives no rows. Only
// the converter can change anything: its slot counts may select timeslot 1.
QList<SettingLine> SettingsListRows(SettingsEngine* engine, int functionType);
