#pragma once
// The Code_Def row of a model (Table_Name 'Machine_Type_Info') for the
// configured OEM number: its display name in the column of the UI language and
// its Field_Value, the model identifier that firmware file names carry.
#include <QString>

#include <optional>

struct TMachineTypeRow {
    QString Name;
    QString FieldValue;
};

// None unless exactly one row matches, or when the language has no column.
// Throws qv::DbError when the database fails or is not open.
std::optional<TMachineTypeRow> MachineTypeRow(int model);
// The display name alone.
std::optional<QString> MachineTypeName(int model);
