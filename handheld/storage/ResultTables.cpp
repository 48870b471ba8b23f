// The result tables of a stored record: one row per analysis (and channel),
// and the event table with one row per event-log period.
#include "DbAccess.h"

#include "EventRecords.h"
#include "ResultRows.h"
#include "TableColumns.h"

#include <array>

namespace {

// The array order is the column order of the table description. Each entry names one row field and
// its storage type tag.
constexpr std::array kAlarmStatColumns{
    QV_COLUMN(AlarmStatResultRow, SignalLoss, U32),    QV_COLUMN(AlarmStatResultRow, ClockLoss, U32),
    QV_COLUMN(AlarmStatResultRow, AIS, U32),           QV_COLUMN(AlarmStatResultRow, PatternLoss, U32),
    QV_COLUMN(AlarmStatResultRow, Errors, U32),        QV_COLUMN(AlarmStatResultRow, ClockSlip, U32),
    QV_COLUMN(AlarmStatResultRow, OctetLoss, U32),     QV_COLUMN(AlarmStatResultRow, FrameLoss, U32),
    QV_COLUMN(AlarmStatResultRow, MCRCFrameLoss, U32), QV_COLUMN(AlarmStatResultRow, MCASFrameLoss, U32),
    QV_COLUMN(AlarmStatResultRow, RemoteAlarm, U32),   QV_COLUMN(AlarmStatResultRow, RemoteMFAlarm, U32),
};

constexpr std::array kG821Columns{
    QV_COLUMN(G821AnalysisResultRow, ES, U32),
    QV_COLUMN(G821AnalysisResultRow, SES, U32),
    QV_COLUMN(G821AnalysisResultRow, DM, U32),
    QV_COLUMN(G821AnalysisResultRow, UnavailTime, U32),
    QV_COLUMN(G821AnalysisResultRow, ESPercent, F32),
    QV_COLUMN(G821AnalysisResultRow, SESPercent, F32),
    QV_COLUMN(G821AnalysisResultRow, DMPercent, F32),
    QV_COLUMN(G821AnalysisResultRow, UnavailTimePercent, F32),
};

// BBE uses the text tag, matching the row's note that it is stored as decimal text.
constexpr std::array kG826Columns{
    QV_COLUMN(G826AnalysisResultRow, ES, U32),
    QV_COLUMN(G826AnalysisResultRow, SES, U32),
    QV_COLUMN(G826AnalysisResultRow, UnavailTime, U32),
    QV_COLUMN(G826AnalysisResultRow, BBE, U64Text),
    QV_COLUMN(G826AnalysisResultRow, ESPercent, F32),
    QV_COLUMN(G826AnalysisResultRow, SESPercent, F32),
    QV_COLUMN(G826AnalysisResultRow, UnavailTimePercent, F32),
    QV_COLUMN(G826AnalysisResultRow, BBER, F32),
};

constexpr std::array kM2100Columns{
    QV_COLUMN(M2100AnalysisResultRow, TxES, U32),
    QV_COLUMN(M2100AnalysisResultRow, TxSES, U32),
    QV_COLUMN(M2100AnalysisResultRow, TxUnavailTime, U32),
    QV_COLUMN(M2100AnalysisResultRow, RxES, U32),
    QV_COLUMN(M2100AnalysisResultRow, RxSES, U32),
    QV_COLUMN(M2100AnalysisResultRow, RxUnavailTime, U32),
};

constexpr std::array kSignalColumns{
    QV_COLUMN(SignalAnalysisResultRow, Freq, U32),
    QV_COLUMN(SignalAnalysisResultRow, FreqDif, F32),
    QV_COLUMN(SignalAnalysisResultRow, Level, U8),
};

// The five-entry arrays use list tags; the 64-bit totals use the text tag, as BBE does.
constexpr std::array kBaseColumns{
    QV_ARRAY_COLUMN(BaseAnalysisResultRow, TotalError, U64List),
    QV_ARRAY_COLUMN(BaseAnalysisResultRow, EFS, U64List),
    QV_ARRAY_COLUMN(BaseAnalysisResultRow, BaiscEFS, F32List),
    QV_ARRAY_COLUMN(BaseAnalysisResultRow, AvgErrorRatio, F32List),
    QV_COLUMN(BaseAnalysisResultRow, TotalBlock, U64Text),
    QV_COLUMN(BaseAnalysisResultRow, TotalEB, U64Text),
    QV_COLUMN(BaseAnalysisResultRow, TotalBBE, U64Text),
    QV_COLUMN(BaseAnalysisResultRow, AvgErrorRatioB, F32),
};

constexpr std::array kLevelColumns{
    QV_COLUMN(LevelAnalysisResultRow, PlusLeveldb, F32), QV_COLUMN(LevelAnalysisResultRow, NegaLeveldb, F32),
    QV_COLUMN(LevelAnalysisResultRow, Leveldb, F32),     QV_COLUMN(LevelAnalysisResultRow, PlusLevel, U16),
    QV_COLUMN(LevelAnalysisResultRow, NegaLevel, U16),   QV_COLUMN(LevelAnalysisResultRow, LevelStand, U16),
};

constexpr std::array kJitterColumns{
    QV_COLUMN(JitterAnalysisResultRow, CurPeakPeak, U16),
    QV_COLUMN(JitterAnalysisResultRow, CurPlusPeak, U16),
    QV_COLUMN(JitterAnalysisResultRow, TotalPeakPeak, U16),
    QV_COLUMN(JitterAnalysisResultRow, TotalPlusPeak, U16),
    QV_COLUMN(JitterAnalysisResultRow, TotalHitSecs, U32),
    QV_COLUMN(JitterAnalysisResultRow, TotalHitFreeSecs, U32),
};

// The pulse samples are one U16List column; the other fields are scalar columns.
constexpr std::array kPulseColumns{
    QV_COLUMN(PulseResultRow, PulsePolarity, U8), QV_ARRAY_COLUMN(PulseResultRow, PulseValue, U16List),
    QV_COLUMN(PulseResultRow, WidthRatio, U8),    QV_COLUMN(PulseResultRow, AmplitudeRatio, U8),
    QV_COLUMN(PulseResultRow, MaskResult, U8),    QV_COLUMN(PulseResultRow, PulseVp, U16),
    QV_COLUMN(PulseResultRow, Pulsedb, F32),      QV_COLUMN(PulseResultRow, WidthNegative, U16),
    QV_COLUMN(PulseResultRow, WidthPulse, U16),   QV_COLUMN(PulseResultRow, RisingEdge, U16),
    QV_COLUMN(PulseResultRow, FallingEdge, U16),  QV_COLUMN(PulseResultRow, OverShoot, U16),
    QV_COLUMN(PulseResultRow, UnderShoot, U16),
};

// Per-channel tables carry MainCHI as their last column.
template <class Row, std::size_t N>
constexpr TableDesc channelTable(const char* name, const std::array<ColumnDesc, N>& columns)
{
    // The column count comes from the array's size and the row size from the Row argument, so each
    // call must pair a row struct with its own column array.
    return TableDesc{name, columns, "MainCHI", N, sizeof(Row)};
}
template <class Row, std::size_t N>
constexpr TableDesc plainTable(const char* name, const std::array<ColumnDesc, N>& columns)
{
    // A null channel column name marks a table with no MainCHI column.
    return TableDesc{name, columns, nullptr, N, sizeof(Row)};
}

// AlarmStat, M2100, Signal and Base are per-channel; G821, G826, Level, Jitter and Pulse are
// plain.
const TableDesc kAlarmStat = channelTable<AlarmStatResultRow>("AlarmStatResult", kAlarmStatColumns);
const TableDesc kG821 = plainTable<G821AnalysisResultRow>("G821AnalysisResult", kG821Columns);
const TableDesc kG826 = plainTable<G826AnalysisResultRow>("G826AnalysisResult", kG826Columns);
const TableDesc kM2100 = channelTable<M2100AnalysisResultRow>("M2100AnalysisResult", kM2100Columns);
const TableDesc kSignal = channelTable<SignalAnalysisResultRow>("SignalAnalysisResult", kSignalColumns);
const TableDesc kBase = channelTable<BaseAnalysisResultRow>("BaseAnalysisResult", kBaseColumns);
const TableDesc kLevel = plainTable<LevelAnalysisResultRow>("LevelAnalysisResult", kLevelColumns);
const TableDesc kJitter = plainTable<JitterAnalysisResultRow>("JitterAnalysisResult", kJitterColumns);
const TableDesc kPulse = plainTable<PulseResultRow>("PulseResult", kPulseColumns);

// Event rows: the eleven alarm-second counts, the period, the five error counts.
struct EventCount {
    // The table column name, which need not equal the record's field name.
    const char* column;
    // Member-function pointers let one loop bind or read every event field through the same table,
    // in its order.
    std::uint32_t (CEventRecord::*get)() const;
    void (CEventRecord::*set)(std::uint32_t);
};
// Pairs a column name with the Get and Set accessors that CEventRecord's field macro generates for
// Name.
#define QV_EVENT_AS(Column, Name)                                                                            \
    EventCount                                                                                               \
    {                                                                                                        \
        Column, &CEventRecord::Get##Name, &CEventRecord::Set##Name                                           \
    }
// The column is named exactly like the field.
#define QV_EVENT(Name) QV_EVENT_AS(#Name, Name)
// This order fixes both the column list and the bind order of the alarm values in the insert.
const EventCount kAlarmCounts[] = {
    QV_EVENT(SignalLoss),    QV_EVENT(ClockLoss),   QV_EVENT(AIS),           QV_EVENT(PatternLoss),
    QV_EVENT(ClockSlip),     QV_EVENT(OctetLoss),   QV_EVENT(FrameLoss),     QV_EVENT(CASMFrameLoss),
    QV_EVENT(CRCMFrameLoss), QV_EVENT(RemoteAlarm), QV_EVENT(RemoteMFAlarm),
};
// E_BitError is the one column whose name differs from its field, hence QV_EVENT_AS.
const EventCount kErrorCounts[] = {
    QV_EVENT(CodeError), QV_EVENT(FASError), QV_EVENT(CRC4Error), QV_EVENT_AS("E_BitError", EBitError),
    QV_EVENT(BitError),
};
#undef QV_EVENT
#undef QV_EVENT_AS

} // namespace

int CDbAccess::InsertAlarmStatResult(const AlarmStatResultRow& row, const QString& name, int mainChi)
{
    // The per-channel tables take the caller's mainChi.
    return insertRow(kAlarmStat, &row, name, mainChi);
}
int CDbAccess::SelectAlarmStatResult(AlarmStatResultRow& row, const QString& name, int mainChi)
{
    return selectRow(kAlarmStat, &row, name, mainChi);
}
int CDbAccess::InsertG821AnalysisResult(const G821AnalysisResultRow& row, const QString& name)
{
    // Plain tables are given mainChi 0, and their description has no channel column.
    return insertRow(kG821, &row, name, 0);
}
int CDbAccess::SelectG821AnalysisResult(G821AnalysisResultRow& row, const QString& name)
{
    return selectRow(kG821, &row, name, 0);
}
int CDbAccess::InsertG826AnalysisResult(const G826AnalysisResultRow& row, const QString& name)
{
    return insertRow(kG826, &row, name, 0);
}
int CDbAccess::SelectG826AnalysisResult(G826AnalysisResultRow& row, const QString& name)
{
    return selectRow(kG826, &row, name, 0);
}
int CDbAccess::InsertM2100AnalysisResult(const M2100AnalysisResultRow& row, const QString& name, int mainChi)
{
    return insertRow(kM2100, &row, name, mainChi);
}
int CDbAccess::SelectM2100AnalysisResult(M2100AnalysisResultRow& row, const QString& name, int mainChi)
{
    return selectRow(kM2100, &row, name, mainChi);
}
int CDbAccess::InsertSignalAnalysisResult(const SignalAnalysisResultRow& row, const QString& name,
                                          int mainChi)
{
    return insertRow(kSignal, &row, name, mainChi);
}
int CDbAccess::SelectSignalAnalysisResult(SignalAnalysisResultRow& row, const QString& name, int mainChi)
{
    return selectRow(kSignal, &row, name, mainChi);
}
int CDbAccess::InsertBaseAnalysisResult(const BaseAnalysisResultRow& row, const QString& name, int mainChi)
{
    return insertRow(kBase, &row, name, mainChi);
}
int CDbAccess::SelectBaseAnalysisResult(BaseAnalysisResultRow& row, const QString& name, int mainChi)
{
    return selectRow(kBase, &row, name, mainChi);
}
int CDbAccess::InsertLevelAnalysisResult(const LevelAnalysisResultRow& row, const QString& name)
{
    return insertRow(kLevel, &row, name, 0);
}
int CDbAccess::SelectLevelAnalysisResult(LevelAnalysisResultRow& row, const QString& name)
{
    return selectRow(kLevel, &row, name, 0);
}
int CDbAccess::InsertJitterAnalysisResult(const JitterAnalysisResultRow& row, const QString& name)
{
    return insertRow(kJitter, &row, name, 0);
}
int CDbAccess::SelectJitterAnalysisResult(JitterAnalysisResultRow& row, const QString& name)
{
    return selectRow(kJitter, &row, name, 0);
}
int CDbAccess::InsertPulseResult(const PulseResultRow& row, const QString& name)
{
    return insertRow(kPulse, &row, name, 0);
}
int CDbAccess::SelectPulseResult(PulseResultRow& row, const QString& name)
{
    return selectRow(kPulse, &row, name, 0);
}

int CDbAccess::InsertEventAnalysisResult(const CEventRecordList& log, const QString& name, int mainChi)
{
    // Compiles the statement once and runs it once per stored record; runWrite's result is
    // returned.
    return runWrite([&] {
        // The columns are NAME, the 11 alarms, StartTime, EndTime, the 5 errors and MainCHI: 20
        // columns in all.
        QStringList columns{QStringLiteral("NAME")};
        for (const EventCount& c : kAlarmCounts)
            columns << QLatin1String(c.column);
        columns << QStringLiteral("StartTime") << QStringLiteral("EndTime");
        for (const EventCount& c : kErrorCounts)
            columns << QLatin1String(c.column);
        columns << QStringLiteral("MainCHI");
        QStringList marks;
        // Numbered placeholders ?1 to ?20 line up with the column positions just built.
        for (int i = 1; i <= columns.size(); ++i)
            marks << QLatin1Char('?') + QString::number(i);
        CppSQLite3Statement st =
            m_db.compileStatement(QStringLiteral("INSERT INTO EventAnalysisResult (%1) VALUES (%2)")
                                      .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        // A record with IsValid 0, and every record after it, is not stored.
        const int valid = log.GetValidCount();
        for (int i = 0; i < valid; ++i) {
            const CEventRecord& r = log.GetAt(i);
            // Periods with no alarm and no error count are skipped, so the table can hold fewer
            // rows than the list walked.
            if (!r.HasAnyEvent())
                continue;
            QString start, end;
            // If either time cannot be written as text, the throw names the record 1-based, so the
            // third record reads as record 3.
            if (!TimeToText(start, r.CopyStartTimeFields()) || !TimeToText(end, r.CopyEndTimeFields()))
                throw CppSQLite3Exception(
                    CPPSQLITE_ERROR, QStringLiteral("Invalid period time in event record %1").arg(i + 1));
            // The binds must follow the exact order of the column list above; changing one order
            // without the other shifts values into the wrong columns.
            int param = 1;
            st.bind(param++, name);
            for (const EventCount& c : kAlarmCounts)
                st.bind(param++, static_cast<std::int64_t>((r.*c.get)()));
            st.bind(param++, start);
            st.bind(param++, end);
            for (const EventCount& c : kErrorCounts)
                st.bind(param++, static_cast<std::int64_t>((r.*c.get)()));
            // MainCHI is bound last, matching its place as the last column.
            st.bind(param++, mainChi);
            st.execDML();
        }
    });
}

int CDbAccess::SelectEventAnalysisResult(CEventRecordList& log, const QString& name, int mainChi)
{
    // Rows are gathered first, so that a failure half-way adds nothing to the log.
    std::vector<CEventRecord> rows;
    // When runRead fails, 0 is returned and the log is left exactly as it was.
    if (!runRead([&] {
            CppSQLite3Statement st = m_db.compileStatement(QStringLiteral(
                "SELECT * FROM EventAnalysisResult WHERE Name = ?1 AND MainCHI = ?2 ORDER BY rowid"));
            st.bind(1, name);
            st.bind(2, mainChi);
            for (CppSQLite3Query q = st.execQuery(); !q.eof(); q.nextRow()) {
                // Loaded records are bound to the line A status and marked closed with IsValid 1.
                CEventRecord r = CEventRecord::CreateForLineA();
                r.SetValid(1);
                for (const EventCount& c : kAlarmCounts)
                    (r.*c.set)(static_cast<std::uint32_t>(q.getInt64Field(QLatin1String(c.column))));
                for (const EventCount& c : kErrorCounts)
                    (r.*c.set)(static_cast<std::uint32_t>(q.getInt64Field(QLatin1String(c.column))));
                // SetStartTimeFields copies the fields, so t can be reused for the end time.
                RecordDateTime t;
                r.SetStartTimeFields(TextToTime(t, q.getStringField(QStringLiteral("StartTime"))));
                r.SetEndTimeFields(TextToTime(t, q.getStringField(QStringLiteral("EndTime"))));
                rows.push_back(r);
            }
        }))
        return 0;
    // Appends after any records the list already holds. Once the list reaches 1500 the rest are
    // dropped, and the result is still 1.
    for (const CEventRecord& r : rows)
        if (!log.Append(r))
            break; // a log holds at most kMaxRecords periods
    return 1;
}

int CDbAccess::CountEventAnalysisResult(int& count, const QString& name, int mainChi)
{
    return runRead([&] {
        CppSQLite3Statement st = m_db.compileStatement(
            QStringLiteral("SELECT COUNT(*) FROM EventAnalysisResult WHERE Name = ?1 AND MainCHI = ?2"));
        st.bind(1, name);
        st.bind(2, mainChi);
        // getIntField's second argument is the value used when the field is null.
        count = st.execQuery().getIntField(0, 0);
    })
               ? 1
               : 0;
}

// Deletes by record name only; no MainCHI is passed, unlike the select and count calls.
int CDbAccess::DeleteAlarmStatResult(const QString& name)
{
    return DeleteByName(name, QStringLiteral("AlarmStatResult"));
}
int CDbAccess::DeleteG821AnalysisResult(const QString& name)
{
    return DeleteByName(name, QStringLiteral("G821AnalysisResult"));
}
int CDbAccess::DeleteG826AnalysisResult(const QString& name)
{
    return DeleteByName(name, QStringLiteral("G826AnalysisResult"));
}
int CDbAccess::DeleteM2100AnalysisResult(const QString& name)
{
    return DeleteByName(name, QStringLiteral("M2100AnalysisResult"));
}
int CDbAccess::DeleteSignalAnalysisResult(const QString& name)
{
    return DeleteByName(name, QStringLiteral("SignalAnalysisResult"));
}
int CDbAccess::DeleteBaseAnalysisResult(const QString& name)
{
    return DeleteByName(name, QStringLiteral("BaseAnalysisResult"));
}
int CDbAccess::DeleteLevelAnalysisResult(const QString& name)
{
    return DeleteByName(name, QStringLiteral("LevelAnalysisResult"));
}
int CDbAccess::DeleteJitterAnalysisResult(const QString& name)
{
    return DeleteByName(name, QStringLiteral("JitterAnalysisResult"));
}
int CDbAccess::DeletePulseResult(const QString& name)
{
    return DeleteByName(name, QStringLiteral("PulseResult"));
}
int CDbAccess::DeleteEventAnalysisResult(const QString& name)
{
    // Removes the event table rows stored under the name.
    return DeleteByName(name, QStringLiteral("EventAnalysisResult"));
}
