#pragma once
// The record search: the fixed fields and conditions the search window
// offers, and the statement it hands the record browser. Every value the user
// typed reaches the database as a bound parameter; the column comes from the
// fixed field list. No window here, so it is tested headless.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace qv {
class Database;
class SqlQuery;
} // namespace qv

struct TFindField {
    const char* caption;
    const char* column; // of Master_Result
    bool isTime;        // the value box starts with the current date and time
};

inline constexpr std::array<TFindField, 7> kFindFields = {{
    {QT_TRANSLATE_NOOP("TPublicFindFrm", "Номер записи"), "Bianh", false},
    {QT_TRANSLATE_NOOP("TPublicFindFrm", "Имя записи"), "Record_Name", false},
    {QT_TRANSLATE_NOOP("TPublicFindFrm", "Время начала"), "Test_Start_Time", true},
    {QT_TRANSLATE_NOOP("TPublicFindFrm", "Время окончания"), "Test_Stop_Time", true},
    {QT_TRANSLATE_NOOP("TPublicFindFrm", "Время загрузки"), "UpLoad_time", true},
    {QT_TRANSLATE_NOOP("TPublicFindFrm", "Рекорд лейбл"), "Record_Label", false},
    {QT_TRANSLATE_NOOP("TPublicFindFrm", "Функция"), "s_function_type", false},
}};

// Conditions in the order of the window's list.
enum class FindOp { Contains, Equal, Greater, GreaterOrEqual, Less, LessOrEqual, StartsWith, EndsWith };

inline constexpr std::array<const char*, 8> kFindOpCaptions = {
    QT_TRANSLATE_NOOP("TPublicFindFrm", "Аналогичные"),
    "=",
    ">",
    ">=",
    "<",
    "<=",
    QT_TRANSLATE_NOOP("TPublicFindFrm", "Левая приближенного"),
    QT_TRANSLATE_NOOP("TPublicFindFrm", "Право приближении"),
};

// First entry of the model box: no model filter.
inline constexpr const char* kAllInstruments = QT_TRANSLATE_NOOP("TPublicFindFrm", "Все приборы");

struct TFindRequest {
    int field = 0; // index into kFindFields
    int op = 0;    // index into kFindOpCaptions
    QString value;
    QString models; // model box text: one name, names separated by commas, or kAllInstruments
    QString descKey;
    std::int32_t oemFactoryNo = 0;
};

// What the search window leaves for the browser: a statement with its
// parameters, or "closed" when the user left without searching.
struct TFindResult {
    bool closed = true;
    QString sql;
    std::vector<std::pair<QString, QVariant>> params;

    bool isClose() const { return closed; }
    // Binds every parameter, values exactly as listed.
    void bindTo(qv::SqlQuery& query) const;
};

// The record list's columns and tables, "select ... from master_result
// m,code_def c", by description key: number, name, model, function text,
// start, stop, label and upload time. Under the English key a telecontrol
// record stored without an English function text (older uploads) lists the
// English text of its function code.
QString RecordListSelect(const QString& descKey);

// The search statement; columns in the browser's list order. Throws
// std::out_of_range for a field or condition outside the lists and
// qv::DbError when the model names cannot be looked up.
TFindResult BuildFindQuery(qv::Database& db, const TFindRequest& request);

// True when the request would list every record of a text field (a "like"
// condition with an empty value): the window asks first.
bool FindAsksToListAll(const TFindRequest& request);

// The model box entries: model names of the OEM brand, last name first.
QStringList FindModelNames(qv::Database& db, std::int32_t oemFactoryNo);

// The names of a comma-separated model box text, each trimmed.
QStringList SplitModelList(const QString& text);

// The value with "\", "%" and "_" escaped by "\" so that LIKE matches them literally.
QString EscapeLikeValue(const QString& value);
