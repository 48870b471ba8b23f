/*
 * Looks up a model's Code_Def row for the configured OEM number, choosing the name column from the
 * UI language key; MachineTypeName reuses that lookup and keeps only the display name.
 */
#include "machine_type_info.h"

#include "DataFunc.h"
#include "link_globals.h"
#include "sql_query.h"
#include "u_dm_comm.h"

std::optional<TMachineTypeRow> MachineTypeRow(int model)
{
    // The description column of the UI language: a fixed list, never the key itself.
    const QString key = DescKey();
    QString column;
    if (key == QLatin1String("simple_chinese"))
        column = QStringLiteral("Chinese_Desc");
    else if (key == QLatin1String("english_desc"))
        column = QStringLiteral("English_Desc");
    else
        return std::nullopt;
    if (!dm_comm || !dm_comm->cnnQuorvanePro.isOpen())
        throw qv::DbError(QStringLiteral("The database is not open"));
    // Only the column name is spliced into the SQL text, and it can only be one of the two fixed
    // names chosen above; the model and OEM number go in as bound parameters.
    qv::SqlQuery q(
        dm_comm->cnnQuorvanePro,
        QStringLiteral("select %1 as Name, Field_Value from Code_Def where Table_Name='Machine_Type_Info'"
                       " and Field_Name=:Model and OEM_Factory=:Oem")
            .arg(column));
    q.bind(QStringLiteral("Model"), QString::number(model))
        .bind(QStringLiteral("Oem"), QString::number(OemFactoryNo));
    q.open();
    if (q.eof())
        return std::nullopt;
    TMachineTypeRow row{q.text(QStringLiteral("Name")), q.text(QStringLiteral("Field_Value"))};
    // Stepping past the first row detects a second match, so a model with two rows for the same
    // OEM gives no result instead of an arbitrary one.
    q.next();
    if (!q.eof())
        return std::nullopt;
    return row;
}

std::optional<QString> MachineTypeName(int model)
{
    const std::optional<TMachineTypeRow> row = MachineTypeRow(model);
    if (!row)
        return std::nullopt;
    return row->Name;
}
