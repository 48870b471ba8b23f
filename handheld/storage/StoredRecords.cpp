// The stored-record index (StorgeResult), the current set names (StorgeSet)
// and the removal of whole records.
#include "DbAccess.h"

#include "cp1251.h"

#include <cstring>

namespace {

// Converts the name to Windows-1251 and keeps at most the 32 bytes of the field. The field is
// zeroed first, so a shorter name ends in zeros, while a name of 32 bytes or more fills the field
// with no closing zero.
void setSummaryName(RecordSummary& s, const QString& name)
{
    const QByteArray bytes = qv::toCp1251(name).left(static_cast<qsizetype>(sizeof s.name));
    std::memset(s.name, 0, sizeof s.name);
    std::memcpy(s.name, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Fills a summary from the current row of a StorgeResult query.
void readSummary(const CppSQLite3Query& q, RecordSummary& s)
{
    // The stored integer is cut to its low 8 bits. The name is not read here, so each caller fills
    // it in.
    s.FunctionType = static_cast<std::uint8_t>(q.getInt64Field(QStringLiteral("FunctionType")));
    // The times are kept as text, and TextToTime turns each one back into date and time fields.
    CDbAccess::TextToTime(s.start, q.getStringField(QStringLiteral("StartTime")));
    CDbAccess::TextToTime(s.stop, q.getStringField(QStringLiteral("StopTime")));
    s.TestTime = static_cast<std::uint32_t>(q.getInt64Field(QStringLiteral("TestTime")));
}

} // namespace

// Several function types share one settings table: Monitoring and Through both use
// HizThroughSetParam, and Delay and Aps both use LoopAspSetParam. Any other value, such as 11,
// gives nullptr.
const char* CDbAccess::SettingsTableOf(int functionType)
{
    switch (functionType) {
    case kFuncTerminal:
        return "TerminalSetParam";
    case kFuncMonitoring:
    case kFuncThrough:
        return "HizThroughSetParam";
    case kFuncDelay:
    case kFuncAps:
        return "LoopAspSetParam";
    case kFuncPcm:
        return "PCMSetParam";
    case kFuncPulse:
        return "PulseSetParam";
    case kFuncJitter:
        return "JitterSetParam";
    case kFuncLevel:
        return "LevelSetParam";
    case kFuncDatacom:
        return "DatacomSetParam";
    case kFuncG703:
        return "G703SetParam";
    case kFuncConverter:
        return "DataConverterSetParam";
    case kFuncDropInsert:
        return "DropInsertSetParam";
    case kFuncDdnPing:
        return "DDNPingSetParam";
    case kFuncPcmSpeaker:
        return "PCMSpeakerSetParam";
    default:
        return nullptr;
    }
}

int CDbAccess::ExistsStorgeResult(const QString& name)
{
    return NameExists(name, QStringLiteral("StorgeResult"));
}

int CDbAccess::InsertStorgeResult(const RecordSummary& summary, const QString& name)
{
    QString start, stop;
    return runWrite([&] {
        // The time texts are made before anything is written, so an invalid time throws before the
        // INSERT runs.
        if (!TimeToText(start, summary.start) || !TimeToText(stop, summary.stop))
            throw CppSQLite3Exception(CPPSQLITE_ERROR, QStringLiteral("Invalid start or stop time"));
        CppSQLite3Statement st = m_db.compileStatement(
            QStringLiteral("INSERT INTO StorgeResult (NAME,FunctionType,StartTime,StopTime,TestTime) "
                           "VALUES (?1,?2,?3,?4,?5)"));
        st.bind(1, name);
        st.bind(2, static_cast<int>(summary.FunctionType));
        st.bind(3, start);
        st.bind(4, stop);
        // Bound as a 64-bit number, so a test time above the signed 32-bit range keeps its
        // unsigned value.
        st.bind(5, static_cast<std::int64_t>(summary.TestTime));
        st.execDML();
    });
}

// Reads into a local copy, so summary is changed only on a match. Returns 1 only when the read
// succeeds and a row is found. The name comes from the argument, not from the row.
int CDbAccess::SelectStorgeResult(RecordSummary& summary, const QString& name)
{
    RecordSummary found;
    bool hit = false;
    if (!runRead([&] {
            CppSQLite3Statement st =
                m_db.compileStatement(QStringLiteral("SELECT * FROM StorgeResult WHERE Name = ?1"));
            st.bind(1, name);
            CppSQLite3Query q = st.execQuery();
            if (q.eof())
                return;
            readSummary(q, found);
            setSummaryName(found, name);
            hit = true;
        }) ||
        !hit)
        return 0;
    summary = found;
    return 1;
}

void CDbAccess::GetRecordSummary(RecordSummary& summary, const QString& name)
{
    // Cleared first, because SelectStorgeResult leaves summary as it was when no row matches; a
    // missing name therefore gives an all-zero summary.
    summary = RecordSummary{};
    SelectStorgeResult(summary, name);
}

std::uint32_t CDbAccess::GetRecordTestTime(const QString& name)
{
    std::uint32_t testTime = 0;
    // Stays 0 when no row matches or the read fails.
    runRead([&] {
        CppSQLite3Statement st =
            m_db.compileStatement(QStringLiteral("SELECT TestTime FROM StorgeResult WHERE Name = ?1"));
        st.bind(1, name);
        CppSQLite3Query q = st.execQuery();
        if (!q.eof())
            testTime = static_cast<std::uint32_t>(q.getInt64Field(QStringLiteral("TestTime")));
    });
    return testTime;
}

int CDbAccess::GetRecordCount()
{
    int count = 0;
    runRead([&] {
        CppSQLite3Query q = m_db.execQuery(QStringLiteral("SELECT COUNT(*) FROM StorgeResult"));
        count = q.getIntField(0, 0);
    });
    return count;
}

QString& CDbAccess::GetRecordNameAt(QString& out, int index)
{
    QString name;
    // A negative index runs no query and gives an empty name, and so does an index past the last
    // record. Index 2, for example, gives the third row in rowid order.
    if (index >= 0)
        runRead([&] {
            // The same order as LoadRecordList, so that the PC's record numbers
            // and the record browser agree.
            CppSQLite3Statement st = m_db.compileStatement(
                QStringLiteral("SELECT NAME FROM StorgeResult ORDER BY rowid LIMIT 1 OFFSET ?1"));
            st.bind(1, index);
            CppSQLite3Query q = st.execQuery();
            if (!q.eof())
                name = q.getStringField(QStringLiteral("NAME"));
        });
    out = name;
    return out;
}

int CDbAccess::LoadRecordList(std::vector<RecordSummary>& list)
{
    // Records come in the order of storing; the upload package numbers them the same way.
    return runRead([&] {
        CppSQLite3Query q = m_db.execQuery(QStringLiteral("SELECT * FROM StorgeResult ORDER BY rowid"));
        for (; !q.eof(); q.nextRow()) {
            RecordSummary s;
            readSummary(q, s);
            setSummaryName(s, q.getStringField(QStringLiteral("Name")));
            list.push_back(s);
        }
    })
               ? 1
               : 0;
}

QString& CDbAccess::GetStorgeSetName(QString& out, int functionCode)
{
    QString name;
    runRead([&] {
        CppSQLite3Statement st =
            m_db.compileStatement(QStringLiteral("SELECT NAME FROM StorgeSet WHERE FunctionID = ?1"));
        st.bind(1, functionCode);
        // If several rows share the FunctionID, the loop keeps the name of the last row; if none
        // match, the name is empty.
        for (CppSQLite3Query q = st.execQuery(); !q.eof(); q.nextRow())
            name = q.getStringField(QStringLiteral("Name"));
    });
    out = name;
    return out;
}

int CDbAccess::SetStorgeSetName(int functionCode, const QString& name)
{
    // Only updates an existing row: a functionCode with no StorgeSet row changes nothing.
    return runWrite([&] {
        CppSQLite3Statement st =
            m_db.compileStatement(QStringLiteral("UPDATE StorgeSet SET Name = ?1 WHERE FunctionID = ?2"));
        st.bind(1, name);
        st.bind(2, functionCode);
        st.execDML();
    });
}

void CDbAccess::deleteRecordSettings(const QString& name, int functionType)
{
    static constexpr int kResultSettings = 0;
    // Settings rows get a pointer to the value 0 as the third argument, where the index and result
    // tables get nullptr. A function type with no settings table deletes no settings.
    if (const char* table = SettingsTableOf(functionType))
        deleteRows(table, name, &kResultSettings);
}

void CDbAccess::deleteRecordResults(const QString& name)
{
    // Removes this name's rows from each of the ten result tables.
    for (const char* table :
         {"AlarmStatResult", "G821AnalysisResult", "G826AnalysisResult", "M2100AnalysisResult",
          "SignalAnalysisResult", "BaseAnalysisResult", "LevelAnalysisResult", "JitterAnalysisResult",
          "PulseResult", "EventAnalysisResult"})
        deleteRows(table, name, nullptr);
}

// The lowercase helpers do no runWrite of their own, so this method can group the index, settings
// and result deletions into one runWrite call. DeleteRecordSettings and DeleteRecordResults each
// wrap one helper in its own call.
int CDbAccess::DeleteRecord(const QString& name, int functionType)
{
    return runWrite([&] {
        deleteRows("StorgeResult", name, nullptr);
        deleteRecordSettings(name, functionType);
        deleteRecordResults(name);
    });
}

int CDbAccess::DeleteRecordSettings(const QString& name, int functionType)
{
    return runWrite([&] { deleteRecordSettings(name, functionType); });
}

int CDbAccess::DeleteRecordResults(const QString& name)
{
    return runWrite([&] { deleteRecordResults(name); });
}
