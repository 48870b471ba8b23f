#pragma once
// What the desktop must hold after uploading the fixture's records: the
// Master_Result, Detail_QV4830_Struct and Event_QV4830_Struct rows of each, by
// column, worked out from fixture_records.h along the record package's layout
// (independently of the desktop's record writer).
#include <QString>
#include <QVariant>

#include <cstddef>
#include <map>
#include <vector>

namespace e2e {

// Column -> value. A float field is a QVariant of type float (compared in
// single precision), a 64-bit counter a double, a text a QString.
using Columns = std::map<QString, QVariant>;

// "2024-05-07 08:00:00"
QString TimeText(int year, int month, int day, int hour, int minute, int second);

// Record k's Master_Result row as uploaded from an instrument of `model`
// reporting `softwareVersion`.
Columns ExpectedMaster(std::size_t k, int model, const QString& softwareVersion);
// Its detail rows: Is_reslut_main 11 for the main channel, then 10 for the
// second channel of a two-channel record. Columns not named here hold 0 (or
// nothing, when the writer leaves them out).
std::vector<Columns> ExpectedDetails(std::size_t k);
// Its event rows in the order of the event list (main channel first).
std::vector<Columns> ExpectedEvents(std::size_t k);

// Empty when the row matches; else one line per column that differs. A column
// of `row` that `expected` does not name must be NULL or 0 unless `onlyNamed`.
QStringList Differences(const Columns& expected, const std::map<QString, QVariant>& row, bool onlyNamed);

} // namespace e2e
