#pragma once
// The free-text label of a stored record (Master_Result.Record_Label).
#include <QString>

namespace qv {
class Database;
}

inline constexpr int kRecordLabelMaxLength = 50;

// The record's label, trimmed; empty when there is no such record or no number.
QString LoadRecordLabel(qv::Database& db, const QString& bianh);

// Stores the trimmed label, whatever characters it holds. False when no record
// has the number; throws qv::DbError when the database refuses the change.
bool SaveRecordLabel(qv::Database& db, const QString& bianh, const QString& label);
