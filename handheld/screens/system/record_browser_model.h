#pragma once
// What the stored-record browser lists and does, without its window: the
// stored records (name and function type), the function types' names, the
// width of the name column, and the opening of a record's result page.
#include <QString>

#include <vector>

class CMainDlg;
struct RecordSummary;

struct StoredRecordRow {
    QString name;
    int functionType = 0;
};

// The record name of a summary: its 32-byte Windows-1251 field up to the
// first zero byte.
QString RecordNameOf(const RecordSummary& summary);
// The records in the order the database gives them; none when it cannot be
// read.
std::vector<StoredRecordRow> LoadStoredRecords();

// Column 1 of a row: the test's name on the device variant, as the string
// table has it ("Mux && Demux"); empty for 11, 14 and unknown types.
QString FunctionTypeName(int functionType, int deviceVariant);
// Column 1's width in pixels: 135, or 117 from 11 records on (room for the
// scroll bar). Column 0 is always kNameColumnWidth.
inline constexpr int kNameColumnWidth = 120;
int FunctionColumnWidth(int recordCount);

// Loads the stored record into the engine of its function type (not made the
// active test) and opens that test's result page showing it, live flag 0.
// False, with nothing loaded, for a type without a result page (3, 4, 5, 11,
// 13 ...) or an engine the program is built without.
bool ViewStoredRecord(CMainDlg& main, const QString& name, int functionType);
