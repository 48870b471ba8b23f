#pragma once
// What the upload dialog shows once the parser has run: the uploaded record
// names, the first record as stored, and the lines of the result memo.
#include "u_parse.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>

// The upload's log ("qv.upload").
Q_DECLARE_LOGGING_CATEGORY(lcUpload)

// One stored record as the dialog's edits show it.
struct TUploadedRecord {
    QString Bianh;
    QString RecordName;
    QString ModelName;
    QString StartTime;
    QString StopTime;
    QString Duration; // DurationText of r_test_seconds
};

struct TUploadReport {
    // Names of the uploaded records, in slot order (the tree's children).
    QStringList Names;
    // The first record as stored (none when nothing was uploaded or it is not stored).
    std::optional<TUploadedRecord> First;
    // The first record could not be read back.
    bool LookupFailed = false;
    // Models 20 and 36 show no times for the first record.
    bool ShowTimes = true;
    QStringList MemoLines;
};

// The Master_Result row of the connected model and OEM number whose trimmed
// name is `name`, with the model's name from Code_Def; none when there is no
// such row. Throws qv::DbError when the database fails.
std::optional<TUploadedRecord> LookupUploadedRecord(const QString& name);

// The report of one parser run over `count` records. `parse` is null when the
// model has no record writer: then no record counts as stored.
TUploadReport BuildUploadReport(std::uint8_t model, std::size_t count, const TParseResult* parse);
