#pragma once
// The record browser's rules, without its window: the default list
// statement, the record count, which commands are usable for the selection,
// the deletion confirmation and the deletion itself. The window
// (TQuery_Master_Resultfrm) only wires its controls to these.
#include "find_statement.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qv {
class Database;
}

namespace record_browser {

// Columns every list statement yields, in this order; the list's captions
// follow it. Column 0 is the record number, 3 the function text, 6 the label.
inline constexpr int kListColumnCount = 8;
inline constexpr int kFunctionColumn = 3;
inline constexpr int kLabelColumn = 6;

// The default list: records of the model `machineType` whose model has a
// Code_Def row of the brand `oemFactoryNo` and that have an upload time,
// newest record number first. Model and brand are bound parameters.
TFindResult DefaultListQuery(const QString& descKey, int machineType, int oemFactoryNo);

// Number of Master_Result rows (every model), as decimal text.
QString CountAllRecords(qv::Database& db);

// One command's state: a tool button or a menu item.
struct TCommand {
    bool visible = true;
    bool enabled = true;
};

// Every command the browser enables or hides, named after its control.
struct TBrowserCommands {
    TCommand tbnFind, tbndetail, tbnEvent, btnRecordLabel, tbnDel, tbnExit;
    TCommand NFind, NDetail, NEvent, NLabel, NDel, NExit, nselAll, NCopy;
    bool tbsDetail = true; // separators
    bool tbsLabel = true;
};

// The selected row as the commands see it.
struct TSelectedRecord {
    int machineType = 0; // of its Master_Result row; 0 when it has none
    QString functionText;
};

// Brings the commands up to date with the list: `hasItems` whether the list
// has rows, `selected` the first selected row (none when nothing is selected).
// The event chart follows the row's family; a code of no family, or one whose
// family leaves it unchanged, keeps the event chart's visibility.
void UpdateCommands(TBrowserCommands& commands, bool hasItems,
                    const std::optional<TSelectedRecord>& selected);

// The selected record numbers as the confirmation lists them:
// "\r\n\r\n { 7 , 5 } \r\n\r\n"; empty when there are none.
QString SelectedBianhText(const QStringList& bianhs);

// One statement of a deletion: the rows of the records in the table.
struct TDeleteStatement {
    const char* table; // from the family table or "Master_Result"
    QStringList bianhs;
};

// The statements that remove the records, given as (record number, machine-type
// code) in list order: each record's family tables in their order, then one
// Master_Result statement for all of them.
std::vector<TDeleteStatement> DeletionPlan(const std::vector<std::pair<QString, int>>& records);

// The statement's SQL: "delete from <table> where bianh in (:b0, ...)".
QString DeleteSql(const TDeleteStatement& statement);

// Removes the records (numbers trimmed, empty ones skipped) with all their
// rows in one transaction: the machine-type codes are read first, then the
// plan runs. On any failure nothing is removed and qv::DbError is thrown.
void DeleteRecords(qv::Database& db, const QStringList& bianhs);

} // namespace record_browser
