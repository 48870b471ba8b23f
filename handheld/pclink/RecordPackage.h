#pragma once
// Builds the record package of a stored record from the database: its index
// row, the settings stored with it (IsSet 0) and its result rows. The caller
// has the database open (CDbAccess::Open) and closes it afterwards. A settings
// or result row that is missing is not an error: its bytes are 0.
#include <QString>

class UploadRecord;

// Results of BuildUploadRecord besides UploadRecord::kSize.
inline constexpr int kNoRecord = -1;    // no record at that index; the package is untouched
inline constexpr int kBuildFailed = -2; // the database failed; the package is untouched

// Builds the package of the record at an index of the record list (0 the first).
int BuildUploadRecord(UploadRecord& package, int index, QString* error = nullptr);

// The steps of the build, in this order (the settings read the Function type
// that the summary wrote).
void FillUploadSummary(UploadRecord& package, const QString& name);
void FillUploadSettings(UploadRecord& package, const QString& name);
void FillUploadResults(UploadRecord& package, const QString& name);
