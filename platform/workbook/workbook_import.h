#pragma once
// Tables read into a workbook: the tab-separated text that ExportText writes
// and the CSV files LibreOffice makes of an Excel workbook. Every reader is
// bounded by the workbook file's limits and refuses a table whole, with a
// reason, when it does not fit.
#include "cell_model.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace qv::wb {

// UTF-8 text (a leading byte-order mark skipped): rows end in "\n" (or
// "\r\n"), cells are separated by tabs, an empty line starts the next sheet.
bool parseTextTable(const QByteArray& bytes, const QString& name, Book* out, QString* error);

// One sheet of comma-separated UTF-8 values: fields in double quotes may hold
// commas, line breaks and doubled quotes.
bool parseCsvSheet(const QByteArray& bytes, const QString& name, Sheet* out, QString* error);

// A CSV file of one sheet, as LibreOffice wrote it.
struct CsvSheetFile {
    QString label;
    QByteArray bytes;
};

// Makes CSV files of every sheet of an Excel workbook with headless
// LibreOffice (no shell; its own profile and folders, removed afterwards;
// stopped after `timeoutMs`). The sheets come in the workbook's order.
bool convertExcelToCsv(const QString& path, std::vector<CsvSheetFile>* sheets, QString* error,
                       int timeoutMs = 120000);

// A workbook of the sheets (labels kept), refused past the limits.
bool bookFromCsvSheets(const std::vector<CsvSheetFile>& sheets, const QString& name, Book* out,
                       QString* error);

} // namespace qv::wb
