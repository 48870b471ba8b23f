/*
 * Helpers for the record browser. They turn stored summaries into name and type rows, and name a
 * function type for the list. They size the function column, and open a stored record by loading
 * it into its engine and calling the main window's result page for that type.
 */
#include "record_browser_model.h"

#include "CDataConverterFunction.h"
#include "CDatacomFunction.h"
#include "CE1LinePairFunction.h"
#include "CMainDlg.h"
#include "CTerminalFunction.h"
#include "CTestFunctionManager.h"
#include "DbAccess.h"
#include "StorageTypes.h"
#include "cp1251.h"
#include "string_table.h"

#include <cstring>

namespace {

// Fewer than 11 records give the wide column, and 11 or more the narrow one.
constexpr int kFewRecords = 11;
constexpr int kWideFunctionColumn = 135;
constexpr int kNarrowFunctionColumn = 117;

// Function type to name (string id); 0 for none.
constexpr int kTypeNames[] = {476, 477, 478, 479, 480, 481, 482, 483, 484, 485, 284};
constexpr int kStrMuxDemux = 592;
constexpr int kStrDropInsert = 593;
constexpr int kStrConverterEmulationV1 = 286;
constexpr int kStrConverterTestsV1 = 285;

// Datacom patterns 9 to 12 are character patterns; the result page knows only
// those and bit patterns, so a code it does not know shows as a bit pattern.
int datacomPatternKind(int pattern)
{
    // For example, pattern 10 gives 1 and pattern 13 gives 0.
    return pattern >= 9 && pattern <= 12 ? 1 : 0;
}

using Opener = bool (*)(CMainDlg&, CTestFunction&);

template <class Engine> Engine* as(CTestFunction& e)
{
    // Null when the engine is not that class, and each opener then returns false.
    return dynamic_cast<Engine*>(&e);
}

struct ViewRow {
    // Only types 0, 1, 2, 6, 7, 8, 9, 10 and 12 have a row; any other type cannot be viewed.
    int functionType;
    Opener open;
};

// The result page of each function type, read after the record was loaded,
// so that the getters give the stored settings.
constexpr ViewRow kViews[] = {
    {0,
     [](CMainDlg& m, CTestFunction& e) {
         auto* t = as<CTerminalFunction>(e);
         return t && m.ShowTerminalResult(t, t->GetFrameType(), 0);
     }},
    {1,
     [](CMainDlg& m, CTestFunction& e) {
         auto* t = as<CHizThroughFunction>(e);
         return t && m.ShowHizThroughResult(t, 1, t->GetFrameType(), 0);
     }},
    {2,
     [](CMainDlg& m, CTestFunction& e) {
         auto* t = as<CThroughFunction>(e);
         return t && m.ShowHizThroughResult(t, 0, t->GetFrameType(), 0);
     }},
    {6, [](CMainDlg& m, CTestFunction& e) { return m.ShowPulseResult(&e, 0); }},
    {7, [](CMainDlg& m, CTestFunction& e) { return m.ShowJitterResult(&e, 0); }},
    {8, [](CMainDlg& m, CTestFunction& e) { return m.ShowLevelResult(&e, 0); }},
    {9,
     [](CMainDlg& m, CTestFunction& e) {
         auto* d = as<CDatacomFunction>(e);
         return d && m.ShowDatacomResult(d, datacomPatternKind(d->GetPattern()), d->GetSyncAsyncMode(), 0);
     }},
    {10, [](CMainDlg& m, CTestFunction& e) { return m.ShowG703Result(&e, 0); }},
    {12,
     [](CMainDlg& m, CTestFunction& e) {
         auto* c = as<CDataConverterFunction>(e);
         if (!c)
             return false;
         // Receive type 8 opens the E1 page, 9 the G.703 page, and any other value the data page.
         switch (c->GetRxType()) {
         case 8:
             return m.ShowTransResultToE1(c, c->GetFrameType(), 0);
         case 9:
             return m.ShowTransResultToG703(c, 0);
         default:
             return m.ShowTransResultToData(c, 0);
         }
     }},
};

} // namespace

QString RecordNameOf(const RecordSummary& summary)
{
    // The name is a fixed array that need not end in a zero byte: the first zero ends it, or the
    // whole array is used. For example, "ABC" followed by zeros gives length 3.
    const auto* end = static_cast<const char*>(std::memchr(summary.name, 0, sizeof summary.name));
    const qsizetype length = end ? end - summary.name : static_cast<qsizetype>(sizeof summary.name);
    return qv::fromCp1251(QByteArray(summary.name, length));
}

std::vector<StoredRecordRow> LoadStoredRecords()
{
    std::vector<RecordSummary> summaries;
    CDbAccess& db = CDbAccess::GetInstance();
    // The list is loaded only when Open returns 1; Close runs either way, and a failed open gives
    // no rows.
    if (db.Open() == 1)
        db.LoadRecordList(summaries);
    db.Close();
    std::vector<StoredRecordRow> rows;
    rows.reserve(summaries.size());
    for (const RecordSummary& s : summaries)
        rows.push_back({RecordNameOf(s), s.FunctionType});
    return rows;
}

QString FunctionTypeName(int functionType, int deviceVariant)
{
    // The device variant matters only for types 12 and 13.
    const bool variant1 = deviceVariant == 1;
    if (functionType == 12)
        return LoadStringById(variant1 ? kStrConverterEmulationV1 : kStrMuxDemux);
    if (functionType == 13)
        return LoadStringById(variant1 ? kStrConverterTestsV1 : kStrDropInsert);
    // A negative type, or one from 11 up other than 12 and 13, gives an empty name.
    if (functionType >= 0 && functionType < static_cast<int>(std::size(kTypeNames)))
        return LoadStringById(kTypeNames[functionType]);
    return {};
}

int FunctionColumnWidth(int recordCount)
{
    return recordCount < kFewRecords ? kWideFunctionColumn : kNarrowFunctionColumn;
}

bool ViewStoredRecord(CMainDlg& main, const QString& name, int functionType)
{
    for (const ViewRow& row : kViews) {
        if (row.functionType != functionType)
            continue;
        CTestFunction* engine = CTestFunctionManager::GetInstance().GetFunction(functionType);
        // A missing engine returns false before anything is loaded.
        if (!engine)
            return false;
        engine->LoadResult(name);
        return row.open(main, *engine);
    }
    // A type with no row in kViews returns false.
    return false;
}
