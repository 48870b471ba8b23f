#pragma once
// CDbAccess: the handheld program's one door to its database file (the program
// folder + g_databaseFileName). Callers bracket their work with Open and Close;
// brackets nest per thread, and while one thread holds the database the others
// wait in Open, so no thread ever closes it under another. Every write runs in a
// transaction and is stored whole or not at all; an operation reports 1 for done
// and 0 for not done, and LastError tells why. No exception leaves this class.
// The file is opened for the first bracket and closed after the last, unless a
// session keeps it open (BeginSession); its statements stay prepared while it is.
#include "CppSQLite3.h"
#include "StorageTypes.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct TableDesc;
class CEventRecordList;
struct AlarmStatResultRow;
struct G821AnalysisResultRow;
struct G826AnalysisResultRow;
struct M2100AnalysisResultRow;
struct SignalAnalysisResultRow;
struct BaseAnalysisResultRow;
struct LevelAnalysisResultRow;
struct JitterAnalysisResultRow;
struct PulseResultRow;
struct TerminalSetParamRow;
struct HizThroughSetParamRow;
struct LoopAspSetParamRow;
struct LevelSetParamRow;
struct JitterSetParamRow;
struct PulseSetParamRow;
struct PCMSetParamRow;
struct PCMSpeakerSetParamRow;
struct G703SetParamRow;
struct DatacomSetParamRow;
struct DataConverterSetParamRow;
struct DropInsertSetParamRow;
struct DDNPingSetParamRow;

class CDbAccess {
  public:
    static CDbAccess& GetInstance();

    // 1 when the database is open for the calling thread. The first Open of a
    // thread waits (bounded) until no other thread holds the database.
    int Open();
    // Ends the calling thread's innermost bracket; the outermost closes the file.
    // A thread that holds no bracket changes nothing. Always 1.
    int Close();
    // Holds the database for the calling thread as Open does, without opening
    // the file, so that the file can be replaced or copied while no other thread
    // uses it; a file that a session keeps open is closed first. 1 held; 0 when
    // the wait ran out or the calling thread has the file open already. Pairs
    // with Close like Open.
    int Hold();
    // A series of brackets that should not open and close the file each time
    // (a PC link's session): from BeginSession to the matching EndSession the
    // file stays open between brackets, for every thread, with its prepared
    // statements. Hold still closes it, and the next Open opens the file found
    // then; a file replaced or moved by other means is noticed by Open too.
    void BeginSession();
    // Ends a session; after the last one the file is closed (at once, or by the
    // bracket that holds the database now).
    void EndSession();
    // Whether the file is open now (for any thread).
    bool IsFileOpen() const { return m_open.load(); }
    // The text of the calling thread's last failure.
    static QString LastError();
    // Forgets the calling thread's last failure, so that a caller can tell
    // whether a series of operations met one.
    static void ClearLastError();

    // Generic operations on a table of the fixed list (any other name gives 0).
    int NameExists(const QString& name, const QString& table);
    int NameExistsIsSet(const QString& name, const QString& table, int isSet);
    int DeleteByName(const QString& name, const QString& table);
    int DeleteByNameIsSet(const QString& name, const QString& table, int isSet);
    int DeleteAll(const QString& table);
    int DeleteAllIsSet(const QString& table, int isSet);

    // Stored records.
    int ExistsStorgeResult(const QString& name);
    // Writes the index row under `name` (the name inside the summary is not used).
    int InsertStorgeResult(const RecordSummary& summary, const QString& name);
    // 1 found and filled, 0 not found (summary untouched).
    int SelectStorgeResult(RecordSummary& summary, const QString& name);
    // As SelectStorgeResult, but the summary is all zero when not found.
    void GetRecordSummary(RecordSummary& summary, const QString& name);
    std::uint32_t GetRecordTestTime(const QString& name);
    int GetRecordCount();
    // The name of the record at a place of the record list (0 the first, in the
    // order of storing, as LoadRecordList gives them); empty when there are not
    // that many records.
    QString& GetRecordNameAt(QString& out, int index);
    // Appends one summary per record, in the order of storing.
    int LoadRecordList(std::vector<RecordSummary>& list);
    // The preset names (IsSet 1) of a settings table, in table order.
    int ListSetNames(QStringList& names, const QString& table);
    QString& GetStorgeSetName(QString& out, int functionCode);
    int SetStorgeSetName(int functionCode, const QString& name);
    // Removes the index row, the IsSet 0 settings row of the function type and
    // every result and event row of the record, in one transaction.
    int DeleteRecord(const QString& name, int functionType);
    int DeleteRecordSettings(const QString& name, int functionType);
    int DeleteRecordResults(const QString& name);
    // The settings table that stores a record's settings, nullptr for none.
    static const char* SettingsTableOf(int functionType);

    // Settings tables (IsSet 1 a named preset, IsSet 0 the settings of the result
    // record of that name): insert 1 written / 0 rolled back; select 1 found and
    // filled / 0 none (row untouched); delete the rows of a name and IsSet;
    // exists 1 when such a row is there.
    int InsertTerminalSetParam(const TerminalSetParamRow& row, const QString& name, int isSet);
    int SelectTerminalSetParam(TerminalSetParamRow& row, const QString& name, int isSet);
    int DeleteTerminalSetParam(const QString& name, int isSet);
    int ExistsTerminalSetParam(const QString& name, int isSet);
    int InsertHizThroughSetParam(const HizThroughSetParamRow& row, const QString& name, int isSet);
    int SelectHizThroughSetParam(HizThroughSetParamRow& row, const QString& name, int isSet);
    int DeleteHizThroughSetParam(const QString& name, int isSet);
    int ExistsHizThroughSetParam(const QString& name, int isSet);
    int InsertLoopAspSetParam(const LoopAspSetParamRow& row, const QString& name, int isSet);
    int SelectLoopAspSetParam(LoopAspSetParamRow& row, const QString& name, int isSet);
    int DeleteLoopAspSetParam(const QString& name, int isSet);
    int ExistsLoopAspSetParam(const QString& name, int isSet);
    int InsertLevelSetParam(const LevelSetParamRow& row, const QString& name, int isSet);
    int SelectLevelSetParam(LevelSetParamRow& row, const QString& name, int isSet);
    int DeleteLevelSetParam(const QString& name, int isSet);
    int ExistsLevelSetParam(const QString& name, int isSet);
    int InsertJitterSetParam(const JitterSetParamRow& row, const QString& name, int isSet);
    int SelectJitterSetParam(JitterSetParamRow& row, const QString& name, int isSet);
    int DeleteJitterSetParam(const QString& name, int isSet);
    int ExistsJitterSetParam(const QString& name, int isSet);
    int InsertPulseSetParam(const PulseSetParamRow& row, const QString& name, int isSet);
    int SelectPulseSetParam(PulseSetParamRow& row, const QString& name, int isSet);
    int DeletePulseSetParam(const QString& name, int isSet);
    int ExistsPulseSetParam(const QString& name, int isSet);
    int InsertPCMSetParam(const PCMSetParamRow& row, const QString& name, int isSet);
    int SelectPCMSetParam(PCMSetParamRow& row, const QString& name, int isSet);
    int DeletePCMSetParam(const QString& name, int isSet);
    int ExistsPCMSetParam(const QString& name, int isSet);
    int InsertPCMSpeakerSetParam(const PCMSpeakerSetParamRow& row, const QString& name, int isSet);
    int SelectPCMSpeakerSetParam(PCMSpeakerSetParamRow& row, const QString& name, int isSet);
    int DeletePCMSpeakerSetParam(const QString& name, int isSet);
    int ExistsPCMSpeakerSetParam(const QString& name, int isSet);
    int InsertG703SetParam(const G703SetParamRow& row, const QString& name, int isSet);
    int SelectG703SetParam(G703SetParamRow& row, const QString& name, int isSet);
    int DeleteG703SetParam(const QString& name, int isSet);
    int ExistsG703SetParam(const QString& name, int isSet);
    int InsertDatacomSetParam(const DatacomSetParamRow& row, const QString& name, int isSet);
    int SelectDatacomSetParam(DatacomSetParamRow& row, const QString& name, int isSet);
    int DeleteDatacomSetParam(const QString& name, int isSet);
    int ExistsDatacomSetParam(const QString& name, int isSet);
    int InsertDataConverterSetParam(const DataConverterSetParamRow& row, const QString& name, int isSet);
    int SelectDataConverterSetParam(DataConverterSetParamRow& row, const QString& name, int isSet);
    int DeleteDataConverterSetParam(const QString& name, int isSet);
    int ExistsDataConverterSetParam(const QString& name, int isSet);
    int InsertDropInsertSetParam(const DropInsertSetParamRow& row, const QString& name, int isSet);
    int SelectDropInsertSetParam(DropInsertSetParamRow& row, const QString& name, int isSet);
    int DeleteDropInsertSetParam(const QString& name, int isSet);
    int ExistsDropInsertSetParam(const QString& name, int isSet);
    int InsertDDNPingSetParam(const DDNPingSetParamRow& row, const QString& name, int isSet);
    int SelectDDNPingSetParam(DDNPingSetParamRow& row, const QString& name, int isSet);
    int DeleteDDNPingSetParam(const QString& name, int isSet);
    int ExistsDDNPingSetParam(const QString& name, int isSet);

    // Result tables: insert 1 written / 0 rolled back; select 1 found / 0 none
    // (row untouched). mainChi: 1 the main channel, 0 the second.
    int InsertAlarmStatResult(const AlarmStatResultRow& row, const QString& name, int mainChi);
    int SelectAlarmStatResult(AlarmStatResultRow& row, const QString& name, int mainChi);
    int InsertG821AnalysisResult(const G821AnalysisResultRow& row, const QString& name);
    int SelectG821AnalysisResult(G821AnalysisResultRow& row, const QString& name);
    int InsertG826AnalysisResult(const G826AnalysisResultRow& row, const QString& name);
    int SelectG826AnalysisResult(G826AnalysisResultRow& row, const QString& name);
    int InsertM2100AnalysisResult(const M2100AnalysisResultRow& row, const QString& name, int mainChi);
    int SelectM2100AnalysisResult(M2100AnalysisResultRow& row, const QString& name, int mainChi);
    int InsertSignalAnalysisResult(const SignalAnalysisResultRow& row, const QString& name, int mainChi);
    int SelectSignalAnalysisResult(SignalAnalysisResultRow& row, const QString& name, int mainChi);
    int InsertBaseAnalysisResult(const BaseAnalysisResultRow& row, const QString& name, int mainChi);
    int SelectBaseAnalysisResult(BaseAnalysisResultRow& row, const QString& name, int mainChi);
    int InsertLevelAnalysisResult(const LevelAnalysisResultRow& row, const QString& name);
    int SelectLevelAnalysisResult(LevelAnalysisResultRow& row, const QString& name);
    int InsertJitterAnalysisResult(const JitterAnalysisResultRow& row, const QString& name);
    int SelectJitterAnalysisResult(JitterAnalysisResultRow& row, const QString& name);
    int InsertPulseResult(const PulseResultRow& row, const QString& name);
    int SelectPulseResult(PulseResultRow& row, const QString& name);
    // Writes the closed records (those before the first with IsValid 0) that
    // have an event, all or none.
    int InsertEventAnalysisResult(const CEventRecordList& log, const QString& name, int mainChi);
    // Appends one closed record bound to line A per stored row (up to the
    // list's capacity).
    int SelectEventAnalysisResult(CEventRecordList& log, const QString& name, int mainChi);
    int CountEventAnalysisResult(int& count, const QString& name, int mainChi);

    // Remove every row (all channels) of a record from one result table.
    int DeleteAlarmStatResult(const QString& name);
    int DeleteG821AnalysisResult(const QString& name);
    int DeleteG826AnalysisResult(const QString& name);
    int DeleteM2100AnalysisResult(const QString& name);
    int DeleteSignalAnalysisResult(const QString& name);
    int DeleteBaseAnalysisResult(const QString& name);
    int DeleteLevelAnalysisResult(const QString& name);
    int DeleteJitterAnalysisResult(const QString& name);
    int DeletePulseResult(const QString& name);
    int DeleteEventAnalysisResult(const QString& name);

    // Conversions between values and the texts the columns hold; "." is the
    // decimal separator whatever the locale.
    // Local date-time -> decimal seconds since 1970; false for a field out of range.
    static bool TimeToText(QString& out, const RecordDateTime& time);
    static RecordDateTime& TextToTime(RecordDateTime& out, const QString& text);
    static QString& UInt64ToText(QString& out, std::uint64_t value);
    static std::uint64_t TextToUInt64(const QString& text);
    static float TextToFloat(const QString& text);
    static QString& FloatArrayToText(QString& out, const float* values, int count);
    static QString& UInt64ArrayToText(QString& out, const std::uint64_t* values, int count);
    static QString& UIntArrayToText(QString& out, const std::uint16_t* values, int count);
    static void TextToFloatArray(const QString& text, float* values, int count, QChar separator = u',');
    static void TextToUInt64Array(const QString& text, std::uint64_t* values, int count,
                                  QChar separator = u',');
    static void TextToUIntArray(const QString& text, std::uint16_t* values, int count,
                                QChar separator = u',');

    CDbAccess(const CDbAccess&) = delete;
    CDbAccess& operator=(const CDbAccess&) = delete;

  private:
    friend class CDbTransaction;
    CDbAccess() = default;
    ~CDbAccess();

    bool holdsDatabase() const;
    // Takes the calling thread's bracket (nested, or after a bounded wait); false when the wait ran out.
    bool enter();
    void closeFile();
    // Runs a write in a transaction of its own, or inside the enclosing one.
    int runWrite(const std::function<void()>& body);
    // Runs a read; false (with LastError set) when it failed.
    bool runRead(const std::function<void()>& body);
    void beginScope();
    int endScope(bool commit);

    int insertRow(const TableDesc& table, const void* row, const QString& name, int key);
    int selectRow(const TableDesc& table, void* row, const QString& name, int key);
    void deleteRows(const char* table, const QString& name, const int* isSet);
    void deleteRecordSettings(const QString& name, int functionType);
    void deleteRecordResults(const QString& name);

    CppSQLite3DB m_db;
    std::timed_mutex m_lock;
    std::atomic<std::thread::id> m_owner{};
    int m_depth = 0;                 // brackets of the owning thread
    std::atomic<bool> m_open{false}; // the file is open
    std::atomic<int> m_sessions{0};  // sessions keeping the file open between brackets
    QString m_openPath;              // the file that is open, and its identity
    std::uint64_t m_openDevice = 0;
    std::uint64_t m_openInode = 0;
    int m_txDepth = 0; // writes and scopes inside the open transaction
    bool m_txFailed = false;
    bool m_txBegun = false; // BEGIN succeeded for the open transaction
};

// Groups the writes of one stored record (its index row, settings row, result
// and event rows) into one transaction: all are kept on Commit, or none. Opens
// the database for its lifetime; scopes nest. Rolls back unless committed.
class CDbTransaction {
  public:
    CDbTransaction();
    ~CDbTransaction();
    // 1 when every write inside succeeded and the whole is committed, else 0
    // (the whole is rolled back).
    int Commit();
    CDbTransaction(const CDbTransaction&) = delete;
    CDbTransaction& operator=(const CDbTransaction&) = delete;

  private:
    bool m_done = false;
};
