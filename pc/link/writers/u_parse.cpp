/*
 * Chooses and runs the family writer for an instrument's machine-type code and upload pass, and
 * provides the steps the writers share. WriteRecords finds the writer in a fixed table and calls
 * it. A writer hands RunSlots a per-slot function, which RunSlots calls for each slot in its own
 * transaction while collecting counts, failures and remarks. Inside that function the writers use
 * IsAlreadyStored, AppendMasterResult, FunctionTypeTexts and InsertRow. InsertRow takes rows built
 * in TRowValues, a small case-insensitive column map, and reuses one insert text per table and
 * column list. The function-type cache lives only while RunSlots runs.
 */
#include "u_parse.h"

#include "DataFunc.h"
#include "clock.h"
#include "link_globals.h"
#include "sql_query.h"
#include "u_dm_comm.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <array>

namespace {

// One row of the writer table; FindWriter returns the first row whose code and pass both match.
struct TWriterRow {
    std::uint8_t MachineType;
    TUploadPass Pass;
    TParse::Writer Write;
};

// Which writer stores the records of each machine-type code. Code 35 (the
// handheld on its second device variant) sends the same package as 34.
constexpr std::array kWriters{
    TWriterRow{9, TUploadPass::First, &TParse::WriteQV4810Record},
    TWriterRow{12, TUploadPass::First, &TParse::WriteQV4750Record},
    TWriterRow{13, TUploadPass::First, &TParse::WriteQV4820Record},
    TWriterRow{14, TUploadPass::First, &TParse::WriteQV4830Record},
    TWriterRow{15, TUploadPass::First, &TParse::WriteQV4830Record},
    TWriterRow{16, TUploadPass::First, &TParse::WriteQV4730Record},
    TWriterRow{17, TUploadPass::First, &TParse::WriteQV4710Record},
    TWriterRow{18, TUploadPass::First, &TParse::WriteQV4730Record},
    TWriterRow{19, TUploadPass::First, &TParse::WriteQV4810Record},
    TWriterRow{20, TUploadPass::First, &TParse::WriteQV4720Record},
    TWriterRow{21, TUploadPass::First, &TParse::WriteQV4755Record},
    TWriterRow{22, TUploadPass::First, &TParse::WriteQV4755Record},
    TWriterRow{23, TUploadPass::First, &TParse::WriteQV4740Record},
    TWriterRow{24, TUploadPass::First, &TParse::WriteQV4740Record},
    TWriterRow{25, TUploadPass::First, &TParse::WriteQV4820Record},
    TWriterRow{26, TUploadPass::First, &TParse::WriteQV4820Record},
    TWriterRow{28, TUploadPass::First, &TParse::WriteQV4810Record},
    TWriterRow{29, TUploadPass::First, &TParse::WriteQV4810Record},
    TWriterRow{30, TUploadPass::First, &TParse::WriteQV6620Record},
    TWriterRow{31, TUploadPass::First, &TParse::WriteQV4810Record},
    TWriterRow{32, TUploadPass::First, &TParse::WriteQV4810Record},
    TWriterRow{33, TUploadPass::First, &TParse::WriteQV6620Record},
    TWriterRow{34, TUploadPass::First, &TParse::WriteQV4830Record},
    TWriterRow{35, TUploadPass::First, &TParse::WriteQV4830Record},
    TWriterRow{36, TUploadPass::First, &TParse::WriteQV4720Record},
    TWriterRow{37, TUploadPass::First, &TParse::WriteQV4755Record},
    TWriterRow{38, TUploadPass::First, &TParse::WriteQV4810Record},
    TWriterRow{39, TUploadPass::First, &TParse::WriteQV4830Record},
    TWriterRow{40, TUploadPass::First, &TParse::WriteQV4830Record},
    TWriterRow{40, TUploadPass::Second, &TParse::WriteQV6620Record},
    TWriterRow{41, TUploadPass::First, &TParse::WriteQV4830Record},
    TWriterRow{41, TUploadPass::Second, &TParse::WriteQV6620Record},
    TWriterRow{43, TUploadPass::First, &TParse::WriteQV4740ARecord},
    // Model 44 sends its records first, then its pictures.
    TWriterRow{44, TUploadPass::First, &TParse::WriteQV8810Record},
    TWriterRow{44, TUploadPass::Second, &TParse::WriteQV8810Pictures},
    TWriterRow{100, TUploadPass::First, &TParse::WriteQV4710Record},
};

// Far more than the writers' tables and column lists.
constexpr std::size_t kKeptInsertTexts = 256;

// True only for a non-empty run of ASCII letters, digits and underscores, so a name pasted into
// SQL text can hold nothing else. A leading digit is accepted.
bool isIdentifier(const char* name)
{
    if (!name || !*name)
        return false;
    for (const char* p = name; *p; ++p) {
        const char c = *p;
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

// Pads a part shorter than two characters with leading zeros: "5" becomes "05" and an empty part
// "00".
QString twoChars(const QString& part)
{
    return part.size() < 2 ? part.rightJustified(2, QLatin1Char('0')) : part;
}

} // namespace

// Records are numbered from 1 for display, so slot 0 is record 1; the name is quoted only when
// known.
QString TParseFailure::Text() const
{
    const QString who =
        RecordName.isEmpty()
            ? QCoreApplication::translate("TParse", "Запись %1").arg(Slot + 1)
            : QCoreApplication::translate("TParse", "Запись %1 \"%2\"").arg(Slot + 1).arg(RecordName);
    return QCoreApplication::translate("TParse", "%1 не сохранена: %2").arg(who, Reason);
}

QString TParseFailure::WarningText() const
{
    const QString who =
        RecordName.isEmpty()
            ? QCoreApplication::translate("TParse", "Запись %1").arg(Slot + 1)
            : QCoreApplication::translate("TParse", "Запись %1 \"%2\"").arg(Slot + 1).arg(RecordName);
    return QCoreApplication::translate("TParse", "%1 сохранена, но %2").arg(who, Reason);
}

namespace {
// Lowers only ASCII A to Z; every other byte stays as it is.
unsigned char asciiLower(char c)
{
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}
} // namespace

namespace {
// FNV-1a over the bytes with bit 5 forced on, so 'A' and 'a' feed the same value. Some other
// pairs, such as '@' and '`', collide too, and sameRowColumn tells them apart.
std::size_t rowColumnHash(const char* name)
{
    // Names equal but for the case of their letters hash alike (bit 5 set).
    std::size_t h = 14695981039346656037ull;
    for (; *name; ++name)
        h = (h ^ (static_cast<unsigned char>(*name) | 0x20u)) * 1099511628211ull;
    // The low bits pick the slot: mix the high ones in.
    h ^= h >> 32;
    h *= 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

bool sameRowColumn(const char* a, const char* b)
{
    // Two equal pointers name the same column without comparing any letters.
    if (a == b)
        return true;
    // Stops at the first differing letter or at the end of a; the final comparison then checks
    // that b ends there too.
    for (; *a && asciiLower(*a) == asciiLower(*b); ++a, ++b) {
    }
    return asciiLower(*a) == asciiLower(*b);
}
} // namespace

// Linear probing from the hash's low bits. index_ is 64, 128, ... slots, a power of two, so the
// mask works. Being at most half full, it always has an empty slot to stop at.
std::size_t TRowValues::slotOf(const char* column, std::size_t hash) const
{
    const std::size_t mask = index_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t at = index_[i];
        if (at == 0 || (hashes_[at - 1] == hash && sameRowColumn(values_[at - 1].first, column)))
            return i;
    }
}

void TRowValues::grow()
{
    // Doubles the table (to at least 64) and re-places every column by its kept hash; the order of
    // values_ is untouched.
    index_.assign(std::max<std::size_t>(64, index_.size() * 2), 0);
    for (std::size_t v = 0; v < values_.size(); ++v)
        index_[slotOf(values_[v].first, hashes_[v])] = static_cast<std::uint32_t>(v + 1);
}

const QVariant* TRowValues::find(const char* column) const
{
    // A row with no columns has no index to probe.
    if (index_.empty())
        return nullptr;
    const std::uint32_t at = index_[slotOf(column, rowColumnHash(column))];
    return at == 0 ? nullptr : &values_[at - 1].second;
}

void TRowValues::Set(const char* column, const QVariant& value)
{
    set(column, rowColumnHash(column), value);
}

void TRowValues::set(const char* column, std::size_t hash, const QVariant& value)
{
    // Grows before inserting so that at most half the slots are used: the 33rd column of a 64-slot
    // index grows it to 128. It grows even when the column is only being replaced.
    if (2 * (values_.size() + 1) > index_.size())
        grow();
    std::uint32_t& at = index_[slotOf(column, hash)];
    // A column set again keeps its first place and its first name pointer; only its value changes.
    if (at != 0) {
        values_[at - 1].second = value;
        return;
    }
    values_.emplace_back(column, value);
    hashes_.push_back(hash);
    at = static_cast<std::uint32_t>(values_.size());
}

QVariant TRowValues::Get(const char* column) const
{
    const QVariant* v = find(column);
    return v ? *v : QVariant();
}

bool TRowValues::Has(const char* column) const
{
    return find(column) != nullptr;
}

void TRowValues::Append(const TRowValues& other)
{
    values_.reserve(values_.size() + other.values_.size());
    hashes_.reserve(values_.capacity());
    // Grows up front for the case where every column of other is new, so set never rehashes inside
    // the loop below.
    while (2 * (values_.size() + other.values_.size()) > index_.size())
        grow();
    // Columns both rows have take other's value in this row's place; new ones go at the end in
    // other's order.
    for (std::size_t i = 0; i < other.values_.size(); ++i)
        set(other.values_[i].first, other.hashes_[i], other.values_[i].second);
}

TParse::Writer TParse::FindWriter(std::uint8_t machineType, TUploadPass pass)
{
    // Scans the table in order. Codes 40, 41 and 44 have a row for each pass, and a code missing
    // from the table, e.g. 27, gives nullptr.
    for (const TWriterRow& row : kWriters)
        if (row.MachineType == machineType && row.Pass == pass)
            return row.Write;
    return nullptr;
}

std::vector<std::pair<std::uint8_t, TUploadPass>> TParse::WriterCodes()
{
    std::vector<std::pair<std::uint8_t, TUploadPass>> codes;
    // A code with two passes appears twice.
    for (const TWriterRow& row : kWriters)
        codes.emplace_back(row.MachineType, row.Pass);
    return codes;
}

TParseResult TParse::WriteRecords(std::uint8_t machineType, TUploadPass pass, TRecordSlots& records,
                                  const TGraphSlots& graphs, std::size_t count)
{
    const Writer write = FindWriter(machineType, pass);
    if (!write)
        return {};
    return (this->*write)(records, graphs, count);
}

QString TParse::NormalizeDateTimeText(const QString& text)
{
    // "2011-03-05 09:07:02" loses "2011-" and "03-", leaving day "05". The rest is trimmed and cut
    // in steps of three into 09, 07 and 02. Year and month are not in the result.
    QString s = TrimName(text);
    s = s.mid(5); // year and separator
    s = s.mid(3); // month and separator
    const QString day = twoChars(s.left(2));
    s = TrimName(s.mid(3));
    const QString hour = twoChars(s.left(2));
    s = s.mid(3);
    const QString minute = twoChars(s.left(2));
    s = s.mid(3);
    const QString second = twoChars(s.left(2));
    return day + hour + minute + second;
}

TParseResult TParse::RunSlots(std::size_t count, const std::function<std::size_t(std::size_t k)>& storeSlot,
                              TSlotOrder order)
{
    TParseResult result;
    result.WriterFound = true;
    // Restarted so it counts only this run's commits.
    SavedRecordCount = 0;
    // The vocabulary is looked up afresh for every run, and only kept during it.
    functionTexts_.clear();
    inRun_ = true;
    // The cache is emptied and the run flag dropped however RunSlots is left.
    const auto endOfRun = qScopeGuard([this] {
        functionTexts_.clear();
        inRun_ = false;
    });
    // With more slots than the area holds, one failure is recorded under slot kUploadSlotCount,
    // shown as record 152, and only the first 151 are stored.
    if (count > kUploadSlotCount) {
        result.Failures.push_back(
            {kUploadSlotCount,
             {},
             QCoreApplication::translate("TParse",
                                         "прибор сообщил о %1 записях, но помещаются только первые %2")
                 .arg(count)
                 .arg(kUploadSlotCount)});
        count = kUploadSlotCount;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // LastFirst with count 3 runs slots 2, 1, 0.
        const std::size_t k = order == TSlotOrder::LastFirst ? count - 1 - i : i;
        // The name is cleared so a failure reports only what this slot's writer set; a skipped
        // slot gets its old name back.
        const QString previousName = RecordNames[k];
        RecordNames[k].clear();
        // Remarks from the previous slot must not be reported under this one.
        slotWarnings_.clear();
        try {
            qv::Transaction transaction(Db());
            const std::size_t rows = storeSlot(k);
            // kSlotSkipped is checked first because it is also non-zero. Neither a skip nor a
            // duplicate commits the transaction.
            if (rows == kSlotSkipped) {
                RecordNames[k] = previousName;
                continue;
            }
            if (rows == 0) {
                ++result.AlreadyStored;
                continue;
            }
            // Counts and remarks are taken only after the commit succeeds; a throwing commit lands
            // in the catch below.
            transaction.commit();
            ++SavedRecordCount;
            result.RowsWritten += rows;
            for (const QString& w : std::as_const(slotWarnings_))
                result.Warnings.push_back({k, RecordNames[k], w});
        } catch (const std::exception& e) {
            // The exception's text is the reason, and the name is whatever the writer had set
            // before throwing.
            result.Failures.push_back({k, RecordNames[k], QString::fromStdString(e.what())});
        } catch (...) {
            result.Failures.push_back(
                {k, RecordNames[k], QCoreApplication::translate("TParse", "непредвиденная ошибка")});
        }
    }
    result.Saved = SavedRecordCount;
    return result;
}

bool TParse::IsAlreadyStored(const QString& startTime, const QString& stopTime, const QString* name,
                             bool trimStored)
{
    QString sql = QStringLiteral("select Bianh from Master_Result where Machine_type=:Machine_type"
                                 " and Test_start_time=:Start and Test_stop_time=:Stop");
    // With trimStored, the stored name goes through SQL trim on the given characters, and the name
    // passed in goes through TrimName.
    if (name && trimStored)
        sql += QStringLiteral(" and trim(Record_name, :Blanks)=:Name");
    else if (name)
        sql += QStringLiteral(" and Record_name=:Name");
    qv::SqlQuery q(Db(), sql);
    q.bind(QStringLiteral("Machine_type"), int{MachineType})
        .bind(QStringLiteral("Start"), startTime)
        .bind(QStringLiteral("Stop"), stopTime);
    if (name && trimStored) {
        // What TrimName removes: every character up to the blank.
        QString blanks;
        // Code units 1 to 0x20 in one string, for the second argument of trim.
        for (char16_t c = 1; c <= 0x20; ++c)
            blanks += QChar(c);
        q.bindRaw(QStringLiteral("Blanks"), blanks).bindRaw(QStringLiteral("Name"), TrimName(*name));
    } else if (name) {
        q.bind(QStringLiteral("Name"), *name);
    }
    q.open();
    // Any matching row means the record is already stored.
    return !q.eof();
}

QString TParse::AppendMasterResult(const TMasterResultRow& row)
{
    // The new record number is returned so the caller can store its detail and event rows under
    // it.
    const QString bianh = GetDataFunc().NewBianh();
    TRowValues r;
    r.Set("Bianh", bianh);
    r.Set("record_Name", row.RecordName);
    r.Set("Machine_type", int{MachineType});
    r.Set("Test_start_time", row.StartTime);
    r.Set("Test_stop_time", row.StopTime);
    // An empty TestSeconds, from times that are no date-time, becomes null.
    r.Set("r_test_seconds", row.TestSeconds ? QVariant(qlonglong{*row.TestSeconds}) : QVariant());
    r.Set("Upload_time", TDataFunc::DateTimeToText(qv::clock().now()));
    r.Set("Software_ver", Ttest_machine_inf.SoftwareVer);
    r.Set("Hardware_ver", Ttest_machine_inf.HardwareVer);
    // With the flags set, these columns are left out of the insert altogether.
    if (!row.WithoutFunctionText)
        r.Set("s_function_type", row.FunctionText);
    if (!row.WithoutEnglishFunctionText)
        r.Set("English_function_Desc", row.EnglishFunctionText);
    InsertRow("Master_Result", r);
    return bianh;
}

std::pair<QString, QString> TParse::FunctionTypeTexts(const QString& detailTable, int functionType)
{
    // The vocabulary does not change during a run: each code is looked up once.
    const auto key = std::make_pair(detailTable, functionType);
    // A cached pair is used only inside a run; outside one, every call reads the texts afresh and
    // stores nothing.
    if (const auto known = functionTexts_.find(key); known != functionTexts_.end() && inRun_)
        return known->second;
    TDataFunc& df = GetDataFunc();
    const QString code = QString::number(functionType);
    const QString field = QStringLiteral("S_Function_type");
    std::pair<QString, QString> texts{
        df.GetCodeDesc(detailTable, field, QStringLiteral("simple_chinese"), code),
        df.GetCodeDesc(detailTable, field, QStringLiteral("english_desc"), code)};
    if (inRun_)
        functionTexts_.emplace(key, texts);
    return texts;
}

void TParse::InsertRow(const char* table, const TRowValues& row)
{
    // C strings hold no NUL: the key names one table and column list only.
    std::string key = table ? table : "";
    // Columns are joined with NUL separators, so table X with columns A, B and table X with column
    // AB give different keys. A null name counts as empty.
    for (const auto& [column, value] : row.Values())
        key.append(1, '\0').append(column ? column : "");
    auto text = insertTexts_.find(key);
    if (text == insertTexts_.end()) {
        // Names are checked only when a text is built; a cached key was checked when it was first
        // seen.
        if (!isIdentifier(table))
            throw std::logic_error("not a table name");
        // The same text for every row of the same columns: the connection keeps
        // its statement prepared.
        QString columns, params;
        for (std::size_t i = 0; i < row.Values().size(); ++i) {
            const char* column = row.Values()[i].first;
            if (!isIdentifier(column))
                throw std::logic_error("not a column name");
            if (i > 0) {
                columns += QLatin1String(", ");
                params += QLatin1String(", ");
            }
            columns += QLatin1String(column);
            // Placeholders are numbered in column order: columns A and B of X give "insert into
            // X(A, B) values (?1, ?2)".
            params += QLatin1Char('?') + QString::number(i + 1);
        }
        // Once kKeptInsertTexts texts are kept, the whole cache is dropped and refilled from this
        // call on.
        if (insertTexts_.size() >= kKeptInsertTexts)
            insertTexts_.clear();
        text = insertTexts_
                   .emplace(std::move(key), QStringLiteral("insert into %1(%2) values (%3)")
                                                .arg(QLatin1String(table), columns, params))
                   .first;
    }
    qv::SqlQuery q(Db(), text->second);
    // Texts go in exactly as the writer made them: some families keep the
    // blanks of a record name.
    for (std::size_t i = 0; i < row.Values().size(); ++i)
        q.bindAt(static_cast<int>(i + 1), row.Values()[i].second);
    q.exec();
}

QString TParse::TrimName(const QString& name)
{
    // Code units 0 to 0x20 are removed from both ends: "\t A B\n" becomes "A B", and an all-blank
    // name becomes empty.
    qsizetype begin = 0, end = name.size();
    while (begin < end && name.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && name.at(end - 1).unicode() <= 0x20)
        --end;
    return name.mid(begin, end - begin);
}

qv::Database& TParse::Db()
{
    // Checks the connection on every call and throws rather than returning a closed one.
    if (!dm_comm || !dm_comm->cnnQuorvanePro.isOpen())
        throw qv::DbError(QStringLiteral("the database is not open"));
    return dm_comm->cnnQuorvanePro;
}

TParse& GetParse()
{
    // Created on the first call; the language makes that construction happen once, even across
    // threads.
    static TParse parse;
    return parse;
}
