#pragma once
// The record parser: turns the records of an upload into rows of Master_Result
// and of the instrument family's detail and event tables.
//
// One writer per family, chosen by the machine-type code of the connected
// instrument from one table (u_parse.cpp). Every writer walks the slots from
// the last to the first and stores each record in one transaction with all its
// rows: a record that fails leaves no row behind, is not counted, and is
// reported with a plain reason while the writer goes on with the next slot.
// A record that Master_Result already holds is skipped, never replaced.
#include "u_upload_areas.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {
class Database;
}
struct T2m_event_table_data;
struct TEventVariant;

// A record that cannot be stored as it stands; the text is the plain reason.
class TParseError : public std::runtime_error {
  public:
    explicit TParseError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

struct TParseFailure {
    std::size_t Slot = 0;
    QString RecordName; // as listed in RecordNames; empty when it could not be read
    QString Reason;
    // One line for the upload dialog: "Запись 3 "Line A" не сохранена: reason".
    QString Text() const;
    // The same for a record stored with a remark: "Запись 3 "Line A" сохранена, но reason".
    QString WarningText() const;
};

struct TParseResult {
    bool WriterFound = false;
    std::uint16_t Saved = 0;       // also left in SavedRecordCount
    std::size_t AlreadyStored = 0; // skipped by the duplicate check
    std::size_t RowsWritten = 0;   // rows of every table, of the stored records
    std::vector<TParseFailure> Failures;
    // Records stored with a remark (a value that could not be kept).
    std::vector<TParseFailure> Warnings;
};

// The upload pass a writer is called for: instruments of codes 40 and 41 send
// their E1 records in the first pass and their Ethernet records in the second.
enum class TUploadPass { First, Second };

// Values of one row in column order. Column names come from the writers' own
// fixed tables, never from a record.
class TRowValues {
  public:
    void Set(const char* column, const QVariant& value);
    // Null when the row has no such column.
    QVariant Get(const char* column) const;
    bool Has(const char* column) const;
    void Append(const TRowValues& other);
    const std::vector<std::pair<const char*, QVariant>>& Values() const { return values_; }

  private:
    void set(const char* column, std::size_t hash, const QVariant& value);
    // The slot of index_ that holds the column, or the empty slot where it goes.
    std::size_t slotOf(const char* column, std::size_t hash) const;
    void grow();
    const QVariant* find(const char* column) const;

    std::vector<std::pair<const char*, QVariant>> values_;
    // The hash of each name in values_ (kept for growing and appending).
    std::vector<std::size_t> hashes_;
    // Where each column is in values_ (position + 1, 0 = empty), by name
    // without regard to case, open addressing at most half full: the detail
    // rows have some 150 columns, and a node per column cost more than the row.
    std::vector<std::uint32_t> index_;
};

// The Master_Result columns a writer decodes; the rest come from the link state.
struct TMasterResultRow {
    QString RecordName;
    QString StartTime; // "yyyy-mm-dd hh:nn:ss"
    QString StopTime;
    std::optional<qint64> TestSeconds = 0; // empty: times that are no date-time
    QString FunctionText;                  // s_function_type
    QString EnglishFunctionText;           // English_function_Desc
    // The telecontrol writers leave English_function_Desc unset (null).
    bool WithoutEnglishFunctionText = false;
    // The optical meter's records leave s_function_type unset (null).
    bool WithoutFunctionText = false;
};

class TParse {
  public:
    using Writer = TParseResult (TParse::*)(TRecordSlots& records, const TGraphSlots& graphs,
                                            std::size_t count);

    // The writer of the machine-type code for the pass; nullptr when there is none.
    static Writer FindWriter(std::uint8_t machineType, TUploadPass pass);
    // Every (machine-type code, pass) of the writer table, in its order.
    static std::vector<std::pair<std::uint8_t, TUploadPass>> WriterCodes();
    // Stores the first `count` slots with the writer of the code. WriterFound is
    // false (and nothing is touched) when the code has no writer for the pass.
    TParseResult WriteRecords(std::uint8_t machineType, TUploadPass pass, TRecordSlots& records,
                              const TGraphSlots& graphs, std::size_t count);

    // Family writers. Each reads MachineType, ByteOrder and Ttest_machine_inf of
    // the link state, sets RecordNames and SavedRecordCount and writes through
    // the data module's connection.
    TParseResult WriteQV4810Record(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count);
    TParseResult WriteQV4820Record(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count);
    TParseResult WriteQV4830Record(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count);
    TParseResult WriteQV4750Record(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count);
    TParseResult WriteQV4755Record(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count);
    TParseResult WriteQV4730Record(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count);
    // Also clears the whole slot area, bytes included, before it returns.
    TParseResult WriteQV4720Record(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count);
    // Text-field records; both clear the whole slot area before they return.
    TParseResult WriteQV4710Record(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count);
    TParseResult WriteQV4740Record(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count);
    // Result blocks kept whole; each clears the whole slot area before it returns.
    TParseResult WriteQV4740ARecord(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count);
    TParseResult WriteQV6620Record(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count);
    TParseResult WriteQV8810Record(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count);
    // One bitmap file per slot into Detail_QV8810_Picture; the slots are left
    // as they are, and SavedRecordCount is 0 (pictures are no records).
    TParseResult WriteQV8810Pictures(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count);
    // The optical meter's record in the last reply (RecvBuf, RecvLen): stored
    // when new (SavedRecordCount 1, else 0). RecvBuf and its lengths are zero
    // afterwards, whatever happened.
    TParseResult WriteQV5610Record();

    // Event writers: store the event list of slot k under the record number and
    // return the rows written. They run inside the record's transaction and
    // throw on any failure, so the caller drops the whole record.
    std::size_t WriteQV4810Events(const TGraphSlots& graphs, const TRecordSlots& records, std::size_t k,
                                  const QString& bianh);
    std::size_t WriteQV4820Events(const TGraphSlots& graphs, const TRecordSlots& records, std::size_t k,
                                  const QString& bianh);
    std::size_t WriteQV4830Events(const TGraphSlots& graphs, const TRecordSlots& records, std::size_t k,
                                  const QString& bianh);
    std::size_t WriteEvents(const TEventVariant& variant, const TGraphSlots& graphs,
                            const TRecordSlots& records, std::size_t k, const QString& bianh);
    // Resets the flags, counts and channel of an event row (not its times).
    static void ClearEventFlags(T2m_event_table_data& row);

    // "2011-03-05 09:07:02" -> "05090702": day, hour, minute and second cut from
    // fixed places of the text, each padded to two characters.
    static QString NormalizeDateTimeText(const QString& text);

    // --- Steps shared by the family writers ---

    enum class TSlotOrder { LastFirst, FirstToLast };
    // Runs storeSlot for slots count - 1 down to 0 (or 0 up to count - 1), each
    // in its own transaction. storeSlot returns the rows it wrote, 0 when the
    // record was already stored, or kSlotSkipped for a slot of a kind the
    // family does not store (its RecordNames entry is left as it was); it
    // throws to drop the record. Sets SavedRecordCount.
    static constexpr std::size_t kSlotSkipped = static_cast<std::size_t>(-1);
    TParseResult RunSlots(std::size_t count, const std::function<std::size_t(std::size_t k)>& storeSlot,
                          TSlotOrder order = TSlotOrder::LastFirst);
    // A remark on the slot being stored, reported once the record is committed.
    void WarnSlot(const QString& reason) { slotWarnings_ << reason; }
    // Master_Result holds a record of the connected model with these times (and
    // this name, unless name is null). With trimStored the stored name is
    // compared without its leading and trailing blanks and control characters.
    bool IsAlreadyStored(const QString& startTime, const QString& stopTime, const QString* name,
                         bool trimStored = false);
    // Takes a new record number and inserts the Master_Result row; returns the number.
    QString AppendMasterResult(const TMasterResultRow& row);
    // The two Code_Def texts of a function-type code of the detail table; read
    // once per run of the slots.
    std::pair<QString, QString> FunctionTypeTexts(const QString& detailTable, int functionType);
    // Inserts one row into the table (a name from the writers' fixed list);
    // texts are stored as given, not trimmed.
    void InsertRow(const char* table, const TRowValues& row);
    // Leading and trailing blanks and control characters removed.
    static QString TrimName(const QString& name);
    // The data module's connection; throws qv::DbError when it is not open.
    static qv::Database& Db();

  private:
    QStringList slotWarnings_;
    std::map<std::pair<QString, int>, std::pair<QString, QString>> functionTexts_;
    bool inRun_ = false;
    // Insert texts by table and column list: rows of the same columns come by
    // the hundred, and a detail row's text has some 150 columns.
    std::unordered_map<std::string, QString> insertTexts_;
};

// The one parser, created on first use.
TParse& GetParse();
