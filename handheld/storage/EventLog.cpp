/*
 * Keeps, for each of two line channels, a log of event records cut into statistics periods, and
 * moves it to and from the database. OnSecond drives a log: at each period boundary it closes the
 * open record if that record took in an event, or restarts it otherwise, and every second it
 * accumulates into the open record. The list holds at most kMaxRecords closed records plus one
 * open one; past that the log freezes. Records and the second count are guarded by each log's
 * mutex, while the period setting is shared by both logs; Save and Load copy under the mutex and
 * use the database outside it.
 */
#include "EventLog.h"

#include "DbAccess.h"
#include "EventUpload.h"

#include "clock.h"

namespace {

// Class-wide statistics period.
std::atomic<std::uint8_t> g_periodCode{0};
// Namespace-scope, so one period setting serves both channel logs; 60 matches code 0 until
// SetPeriodMode runs.
std::atomic<std::uint16_t> g_periodLength{60};

// Indexed by period code: 0 gives 60 s, 1 gives 900 s, 2 gives 3600 s.
constexpr std::uint16_t kPeriodLengths[] = {60, 900, 3600};

// The open record of a running log may be the one past the closed ones.
constexpr int kLimitWithOpen = CEventRecordList::kMaxRecords + 1;

// Opens the database for one operation and closes it again.
class DbBracket {
  public:
    // Open's result is not checked; Close on a thread that holds no bracket changes nothing, so
    // the pair stays balanced either way.
    DbBracket() { CDbAccess::GetInstance().Open(); }
    ~DbBracket() { CDbAccess::GetInstance().Close(); }
    DbBracket(const DbBracket&) = delete;
    DbBracket& operator=(const DbBracket&) = delete;
};

} // namespace

CEventLog::CEventLog(std::uint8_t marker) : m_marker(marker), m_mainChannel(marker == kMarkerChannel1 ? 1 : 0)
{
}

CEventLog& CEventLog::GetInstance1()
{
    // Each call puts back the channel-1 marker, so a SetChannelMarker made on this log lasts only
    // until the next GetInstance1.
    static CEventLog log(kMarkerChannel1);
    log.SetChannelMarker(kMarkerChannel1);
    return log;
}

CEventLog& CEventLog::GetInstance2()
{
    static CEventLog log(kMarkerChannel2);
    log.SetChannelMarker(kMarkerChannel2);
    return log;
}

void CEventLog::SetChannelMarker(std::uint8_t marker)
{
    m_marker = marker;
    m_mainChannel = marker == kMarkerChannel1 ? 1 : 0;
}

void CEventLog::SetLineStatus(const CEventStatusSource* status)
{
    m_status = status;
    // Only the channel-1 log also hands its status to CEventRecord as line A's.
    if (this == &GetInstance1())
        CEventRecord::SetLineAStatus(status);
}

void CEventLog::SetPeriodMode(std::uint8_t code)
{
    g_periodCode = code;
    // A code past the table is still stored, but the length stays as it was: SetPeriodMode(5)
    // makes GetPeriodMode 5 with the previous length.
    if (code < std::size(kPeriodLengths))
        g_periodLength = kPeriodLengths[code];
}

std::uint8_t CEventLog::GetPeriodMode()
{
    return g_periodCode;
}

std::uint16_t CEventLog::GetPeriodLength()
{
    return g_periodLength;
}

int CEventLog::GetKindFlag(int kind) const
{
    // Kinds count from 1; a kind outside 1..kKindFlagCount reads as 0 here and is ignored by
    // SetKindFlag.
    return kind >= 1 && kind <= kKindFlagCount ? m_kindFlags[static_cast<std::size_t>(kind - 1)].load() : 0;
}

void CEventLog::SetKindFlag(int kind, int value)
{
    if (kind >= 1 && kind <= kKindFlagCount)
        m_kindFlags[static_cast<std::size_t>(kind - 1)] = value;
}

void CEventLog::ClearKindFlags()
{
    for (auto& flag : m_kindFlags)
        flag = 0;
}

std::int64_t CEventLog::NowValue()
{
    const QDateTime now = qv::clock().now();
    const QDate d = now.date();
    const QTime t = now.time();
    RecordDateTime fields;
    // A year outside the uint16 fields or before RecordTimeToValue's 1900 floor gives 0, as does a
    // failed conversion, so 0 stands for an unknown time.
    if (d.year() < 1900 || d.year() > 0xFFFF)
        return 0;
    fields.year = static_cast<std::uint16_t>(d.year());
    fields.month = static_cast<std::uint16_t>(d.month());
    fields.day = static_cast<std::uint16_t>(d.day());
    fields.hour = static_cast<std::uint16_t>(t.hour());
    fields.minute = static_cast<std::uint16_t>(t.minute());
    fields.second = static_cast<std::uint16_t>(t.second());
    std::int64_t value = 0;
    return RecordTimeToValue(fields, value) ? value : 0;
}

void CEventLog::OnSecond()
{
    const std::lock_guard lock(m_mutex);
    // Frozen: the closed records are at their most, and the one past them
    // has taken in its second.
    if (m_records.GetCount() > CEventRecordList::kMaxRecords)
        return;
    // The length is read once, so a SetPeriodMode from another thread cannot mix two lengths
    // within one call.
    const std::uint16_t period = g_periodLength;
    if (period != 0 && m_seconds % period == 0) {
        const std::int64_t now = NowValue();
        // The first second of a run, or a list emptied by ClearRecords, starts a record instead of
        // closing one.
        if (m_seconds == 0 || m_records.GetCount() == 0) {
            m_records.Append(CEventRecord::Create(m_status), kLimitWithOpen);
        } else {
            CEventRecord& last = m_records.GetAt(m_records.GetCount() - 1);
            last.SetEndTime(now);
            if (last.HasAnyEvent()) {
                last.SetValid(1);
                // With a 60 s period the boundaries fall at seconds 60, 120 and so on; when this
                // append makes kMaxRecords + 1 records, that record takes in this one second and
                // the early return above then freezes the log.
                m_records.Append(CEventRecord::Create(m_status), kLimitWithOpen);
            } else {
                // An event-free period leaves nothing: its record stays open
                // for the next one.
                last.SetValid(0);
            }
        }
        // Either the new record or the reused event-free one starts its period now.
        m_records.GetAt(m_records.GetCount() - 1).SetStartTime(now);
    }
    if (m_records.GetCount() > 0)
        m_records.GetAt(m_records.GetCount() - 1).Accumulate();
    ++m_seconds;
}

// Unlike ClearRecords, this also restarts the second count, so the next OnSecond opens a period at
// once.
void CEventLog::Reset()
{
    const std::lock_guard lock(m_mutex);
    m_seconds = 0;
    m_records.RemoveAll();
}

void CEventLog::ClearRecords()
{
    const std::lock_guard lock(m_mutex);
    // The second count goes on: an emptied list takes in nothing until the next period boundary
    // makes a record.
    m_records.RemoveAll();
}

void CEventLog::CloseOpenPeriod()
{
    const std::int64_t now = NowValue();
    const std::lock_guard lock(m_mutex);
    const int count = m_records.GetCount();
    if (m_seconds == 0 || count == 0)
        return;
    if (count > CEventRecordList::kMaxRecords) {
        // The second past the most closed records counts no more.
        m_records.RemoveLast();
        return;
    }
    CEventRecord& last = m_records.GetAt(count - 1);
    // A last record that is already closed means no period is open.
    if (last.IsValid())
        return;
    if (last.HasAnyEvent()) {
        last.SetEndTime(now);
        last.SetValid(1);
    } else {
        m_records.RemoveLast();
    }
}

std::uint32_t CEventLog::GetSecondCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_seconds;
}

int CEventLog::Save(const QString& recordName)
{
    const std::int64_t now = NowValue();
    CEventRecordList closed;
    {
        const std::lock_guard lock(m_mutex);
        // Only the first GetValidCount records, the closed ones ahead of the open record, are
        // copied; working on the copy lets the database write run without the mutex, so OnSecond
        // is not held up by it.
        const int valid = m_records.GetValidCount();
        for (int i = 0; i < valid; ++i)
            closed.Append(m_records.GetAt(i));
        // A running test's open period, closed at the save on the copy only.
        if (valid == m_records.GetCount() - 1 && m_records.GetCount() <= CEventRecordList::kMaxRecords &&
            m_seconds > 0) {
            // Taken only when exactly one record follows the closed ones, the log is not frozen
            // and seconds have run; the live record keeps IsValid 0 and goes on accumulating.
            CEventRecord open = m_records.GetAt(valid);
            if (open.HasAnyEvent()) {
                open.SetEndTime(now);
                open.SetValid(1);
                closed.Append(open);
            }
        }
    }
    // The database is opened only after the mutex is released.
    const DbBracket db;
    return CDbAccess::GetInstance().InsertEventAnalysisResult(closed, recordName, m_mainChannel);
}

int CEventLog::Load(const QString& recordName)
{
    // The log is emptied first, and the rows are read into a local list that is put in place under
    // the mutex, so a failed read still leaves whatever it appended, possibly nothing.
    ClearRecords();
    CEventRecordList loaded;
    int done = 0;
    {
        const DbBracket db;
        done = CDbAccess::GetInstance().SelectEventAnalysisResult(loaded, recordName, m_mainChannel);
    }
    const std::lock_guard lock(m_mutex);
    m_records = loaded;
    return done;
}

int CEventLog::Serialize(std::uint8_t* buffer, int capacity) const
{
    const std::lock_guard lock(m_mutex);
    return SerializeEventRecords(m_records, m_marker, buffer, capacity);
}

bool CEventLog::AppendRecord(const CEventRecord& record)
{
    const std::lock_guard lock(m_mutex);
    // Same cap as OnSecond: kMaxRecords closed records plus one open.
    return m_records.Append(record, kLimitWithOpen);
}

int CEventLog::GetRecordCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_records.GetCount();
}

std::optional<CEventRecord> CEventLog::GetFirstRecord() const
{
    const std::lock_guard lock(m_mutex);
    if (m_records.GetCount() == 0)
        return std::nullopt;
    return m_records.GetAt(0);
}

std::optional<CEventRecord> CEventLog::GetLastRecord() const
{
    const std::lock_guard lock(m_mutex);
    if (m_records.GetCount() == 0)
        return std::nullopt;
    return m_records.GetAt(m_records.GetCount() - 1);
}

CEventRecordList CEventLog::GetRecords() const
{
    const std::lock_guard lock(m_mutex);
    return m_records;
}

// Numbers the closed records that have the event `has` checks, from 1, one step per record and one
// more across a gap: A 0-60, B 60-120, C 300-360 get 1, 2 and 4. The pointer to the previous
// record stays good since the list does not change during the walk.
template <class Has> void CEventLog::NumberColumns(Has has, void (CEventRecord::*set)(std::uint16_t))
{
    const std::lock_guard lock(m_mutex);
    std::uint16_t index = 1;
    const CEventRecord* previous = nullptr;
    for (int i = 0; i < m_records.GetCount(); ++i) {
        CEventRecord& r = m_records.GetAt(i);
        if (!r.IsValid() || !(r.*has)())
            continue;
        if (previous) {
            ++index;
            if (!IsContiguous(*previous, r))
                ++index;
        }
        (r.*set)(index);
        previous = &r;
    }
}

void CEventLog::NumberAlarmColumns()
{
    NumberColumns(&CEventRecord::HasAlarmEvent, &CEventRecord::SetAlarmColumn);
}

void CEventLog::NumberErrorColumns()
{
    NumberColumns(&CEventRecord::HasErrorEvent, &CEventRecord::SetErrorColumn);
}

// The last closed record with the event `has` asks for.
template <class Has> std::optional<CEventRecord> CEventLog::FindLast(Has has) const
{
    const std::lock_guard lock(m_mutex);
    // Scans all records and keeps the last match; empty when there is none.
    std::optional<CEventRecord> found;
    for (int i = 0; i < m_records.GetCount(); ++i) {
        const CEventRecord& r = m_records.GetAt(i);
        if (r.IsValid() && (r.*has)())
            found = r;
    }
    return found;
}

std::optional<CEventRecord> CEventLog::FindAlarmRecord(std::uint16_t column) const
{
    const std::lock_guard lock(m_mutex);
    // The first closed record with an alarm event in that column is returned.
    for (int i = 0; i < m_records.GetCount(); ++i) {
        const CEventRecord& r = m_records.GetAt(i);
        if (r.IsValid() && r.HasAlarmEvent() && r.GetAlarmColumn() == column)
            return r;
    }
    return std::nullopt;
}

std::optional<CEventRecord> CEventLog::FindErrorRecord(std::uint16_t column) const
{
    const std::lock_guard lock(m_mutex);
    for (int i = 0; i < m_records.GetCount(); ++i) {
        const CEventRecord& r = m_records.GetAt(i);
        if (r.IsValid() && r.HasErrorEvent() && r.GetErrorColumn() == column)
            return r;
    }
    return std::nullopt;
}

std::optional<CEventRecord> CEventLog::GetLastAlarmRecord() const
{
    return FindLast(&CEventRecord::HasAlarmEvent);
}

std::optional<CEventRecord> CEventLog::GetLastErrorRecord() const
{
    return FindLast(&CEventRecord::HasErrorEvent);
}

int CEventLog::IsContiguous(const CEventRecord& previous, const CEventRecord& record)
{
    // Contiguous only when the end value equals the next start exactly.
    return previous.GetEndTime() == record.GetStartTime() ? 1 : 0;
}

std::int32_t CEventLog::CountChartColumns(const CEventRecord& record, const CEventRecord& first)
{
    const std::int64_t offset = record.GetStartTime() - first.GetStartTime() + 2;
    const std::int64_t length = record.GetEndTime() - record.GetStartTime();
    // The column period follows the record's length: up to 64 s gives 60, up to 949 s gives 900,
    // beyond that 3600. With a first start of 1000 and a record from 1900 to 1960: length 60,
    // period 60, offset 902, column 15; the same start with length 900 gives 1802 / 900 = 2.
    const std::int64_t columnPeriod = length <= 64 ? 60 : length <= 949 ? 900 : 3600;
    return static_cast<std::int32_t>(offset / columnPeriod);
}
