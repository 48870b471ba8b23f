/*
 * Reads and writes one record's label through bound parameters. SaveRecordLabel reports success
 * only when exec returns a positive count.
 */
#include "record_label_store.h"

#include "sql_query.h"

QString LoadRecordLabel(qv::Database& db, const QString& bianh)
{
    if (bianh.trimmed().isEmpty())
        return {};
    qv::SqlQuery q(db, QStringLiteral("select Record_Label from Master_Result where bianh=:Bianh"));
    q.bind(QStringLiteral("Bianh"), bianh);
    q.open();
    return q.eof() ? QString() : q.text(QStringLiteral("Record_Label"));
}

bool SaveRecordLabel(qv::Database& db, const QString& bianh, const QString& label)
{
    qv::SqlQuery q(db, QStringLiteral("update Master_Result set Record_Label=:Label where bianh=:Bianh"));
    q.bind(QStringLiteral("Label"), label).bind(QStringLiteral("Bianh"), bianh);
    return q.exec() > 0;
}
