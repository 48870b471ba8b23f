/*
 * Keeps the record browser's decisions apart from its window: the default list statement with
 * bound model and brand, the Master_Result count, the visible and enabled state of each command
 * for the list and selection, and record removal. Deletion runs in three steps inside one
 * transaction. DeleteRecords reads each record's machine-type code, DeletionPlan turns the codes
 * into per-table statements with Master_Result last, and DeleteSql renders each statement with one
 * :bN parameter per record number.
 */
#include "record_browser.h"

#include "PageFunc.h"
#include "model_families.h"
#include "sql_query.h"

namespace record_browser {

namespace {

constexpr const char* kMasterTable = "Master_Result";

// E1 functions without an event log: pulse template, jitter, level.
constexpr int kE1FunctionsWithoutEvents[] = {6, 7, 8};

// Hides the event chart only for E1 functions 6, 7 and 8, comparing the text with each code's name
// in the current language; any other text shows it.
bool e1EventChartShown(const QString& functionText)
{
    for (int code : kE1FunctionsWithoutEvents)
        if (functionText == TSpecialValue::E1FunctionName(code))
            return false;
    return true;
}

// The event chart's visibility for the row, or none when it stays as it is.
std::optional<bool> eventChartFor(const TSelectedRecord& row)
{
    const TModelFamily* family = FamilyOf(row.machineType);
    // A code with no family yields none, as does the Unchanged rule, so UpdateCommands keeps the
    // previous visibility.
    if (!family)
        return std::nullopt;
    switch (family->eventChart) {
    case EventChartRule::E1:
        return e1EventChartShown(row.functionText);
    case EventChartRule::Hidden:
        return false;
    case EventChartRule::Unchanged:
        break;
    }
    return std::nullopt;
}

// Menu items show and allow what their buttons do.
void followButtons(TBrowserCommands& c)
{
    // Runs last in UpdateCommands so each menu item copies the button state already decided;
    // NEvent, nselAll and NCopy are set by UpdateCommands itself.
    c.NFind = c.tbnFind;
    c.NDetail = c.tbndetail;
    c.NExit = c.tbnExit;
    c.NLabel = c.btnRecordLabel;
    c.NDel = c.tbnDel;
}

// Gives 0 for a missing row or a non-numeric code; DeletionPlan still puts such a record into the
// Master_Result statement.
int machineTypeOf(qv::Database& db, const QString& bianh)
{
    qv::SqlQuery q(db, QStringLiteral("select Machine_type from Master_Result where bianh=:bianh"));
    q.bind(QStringLiteral("bianh"), bianh).open();
    if (q.eof())
        return 0;
    bool ok = false;
    const int code = q.text(QStringLiteral("Machine_type")).toInt(&ok);
    return ok ? code : 0; // a code that is no number belongs to no family
}

} // namespace

TFindResult DefaultListQuery(const QString& descKey, int machineType, int oemFactoryNo)
{
    TFindResult out;
    out.closed = false;
    // "like '%%'" keeps every record that has an upload time at all.
    out.sql = RecordListSelect(descKey) +
              QStringLiteral(" where ((m.upload_time like '%%') and (m.machine_type in(:prmMachine))"
                             " and (c.table_name='Machine_Type_Info') and (m.machine_type=c.field_name)"
                             " and (c.OEM_Factory=:prmOem))"
                             " order by m.bianh desc");
    // Model and brand are bound by name, never spliced into the SQL text.
    out.params.emplace_back(QStringLiteral("prmMachine"), QString::number(machineType));
    out.params.emplace_back(QStringLiteral("prmOem"), QString::number(oemFactoryNo));
    return out;
}

QString CountAllRecords(qv::Database& db)
{
    qv::SqlQuery q(db, QStringLiteral("select count(*) as n from Master_Result"));
    q.open();
    return QString::number(q.eof() ? 0 : q.toInt(QStringLiteral("n")));
}

void UpdateCommands(TBrowserCommands& c, bool hasItems, const std::optional<TSelectedRecord>& selected)
{
    c.tbnExit = {true, true};
    c.tbnFind = {true, true};
    if (hasItems && selected) {
        c.nselAll = {true, true};
        c.NCopy = {true, true};
        c.tbsDetail = c.tbsLabel = true;
        c.tbndetail = {true, true};
        c.btnRecordLabel = {true, true};
        c.tbnDel = {true, true};
        // The event button's visibility follows the row's family or stays as it was, it is enabled
        // exactly when visible, and its menu item copies that state.
        if (const std::optional<bool> shown = eventChartFor(*selected))
            c.tbnEvent.visible = *shown;
        c.tbnEvent.enabled = c.tbnEvent.visible;
        c.NEvent = {c.tbnEvent.enabled, c.tbnEvent.enabled};
    } else {
        // Rows without a selection keep select-all and copy as they were; only an empty list
        // disables them. The event button is hidden, but its enabled flag and NEvent's are left
        // untouched.
        if (!hasItems)
            c.nselAll = c.NCopy = {false, false};
        c.tbsDetail = c.tbsLabel = false;
        c.tbndetail = {false, false};
        c.tbnEvent.visible = false;
        c.btnRecordLabel = {false, false};
        c.tbnDel = {false, false};
        c.NEvent.visible = c.tbnEvent.visible;
    }
    followButtons(c);
}

QString SelectedBianhText(const QStringList& bianhs)
{
    if (bianhs.isEmpty())
        return {};
    QStringList trimmed;
    for (const QString& b : bianhs)
        trimmed << b.trimmed();
    return QStringLiteral("\r\n\r\n { ") + trimmed.join(QStringLiteral(" , ")) +
           QStringLiteral(" } \r\n\r\n");
}

// Example: ("7", A) and ("5", B), where A has tables T1, T2 and B has T3, give T1{7}, T2{7},
// T3{5}, Master_Result{7,5}; an empty input gives an empty plan.
std::vector<TDeleteStatement> DeletionPlan(const std::vector<std::pair<QString, int>>& records)
{
    std::vector<TDeleteStatement> plan;
    QStringList all;
    for (const auto& [bianh, machineType] : records) {
        for (const char* table : RecordTables(machineType))
            plan.push_back({table, {bianh}});
        all << bianh;
    }
    if (!all.isEmpty())
        plan.push_back({kMasterTable, all});
    return plan;
}

QString DeleteSql(const TDeleteStatement& statement)
{
    QStringList marks;
    for (int i = 0; i < statement.bianhs.size(); ++i)
        marks << QStringLiteral(":b%1").arg(i);
    return QStringLiteral("delete from %1 where bianh in (%2)")
        .arg(QLatin1String(statement.table), marks.join(QLatin1Char(',')));
}

void DeleteRecords(qv::Database& db, const QStringList& bianhs)
{
    qv::Transaction transaction(db);
    std::vector<std::pair<QString, int>> records;
    for (const QString& b : bianhs) {
        const QString bianh = b.trimmed();
        if (!bianh.isEmpty())
            records.emplace_back(bianh, machineTypeOf(db, bianh));
    }
    for (const TDeleteStatement& statement : DeletionPlan(records)) {
        qv::SqlQuery q(db, DeleteSql(statement));
        // Placeholder i is bound to bianhs[i], the same numbering DeleteSql used to build the
        // statement.
        for (int i = 0; i < statement.bianhs.size(); ++i)
            q.bind(QStringLiteral("b%1").arg(i), statement.bianhs[i]);
        q.exec();
    }
    transaction.commit();
}

} // namespace record_browser
