#pragma once
// The period records of an event log and the list that holds them: what the
// event table stores per record and channel, and what a period takes in from
// one second of its line's status.
#include "StorageTypes.h"

#include <cstdint>
#include <vector>

// One second of a line's status as an event record takes it in: the eleven
// alarm flags (non-zero set) and the five error counts of that second.
struct EventSecond {
    std::uint32_t SignalLoss = 0, ClockLoss = 0, AIS = 0, PatternLoss = 0, ClockSlip = 0, OctetLoss = 0;
    std::uint32_t FrameLoss = 0, CASMFrameLoss = 0, CRCMFrameLoss = 0, RemoteAlarm = 0, RemoteMFAlarm = 0;
    std::uint16_t CodeError = 0, FASError = 0, CRC4Error = 0, EBitError = 0;
    std::uint32_t BitError = 0;
};

// Where a log reads its line's status once a second. The hardware side
// implements it over its status reader, so that storage needs no hardware.
class CEventStatusSource {
  public:
    virtual ~CEventStatusSource() = default;
    virtual EventSecond ReadEventSecond() const = 0;
};

// One statistics period of an event log: which alarms were present in at
// least one second of it, the sums of five error counts, its start and end.
class CEventRecord {
  public:
    CEventRecord() = default;
    // A record the log opens, accumulating from `status` (not owned).
    static CEventRecord Create(const CEventStatusSource* status);
    // A record read from the database: bound to the line A status, never
    // accumulated into.
    static CEventRecord CreateForLineA();
    // The line A status that CreateForLineA binds (the channel 1 log's).
    static void SetLineAStatus(const CEventStatusSource* status);

#define QV_EVENT_FIELD(Name)                                                                                 \
    std::uint32_t Get##Name() const                                                                          \
    {                                                                                                        \
        return m_##Name;                                                                                     \
    }                                                                                                        \
    void Set##Name(std::uint32_t value)                                                                      \
    {                                                                                                        \
        m_##Name = value;                                                                                    \
    }
#define QV_EVENT_COUNT(Name)                                                                                 \
    QV_EVENT_FIELD(Name)                                                                                     \
    void Add##Name(std::uint32_t value)                                                                      \
    {                                                                                                        \
        m_##Name += value;                                                                                   \
    }
    // Alarm flags: 1 when the alarm was set in at least one second.
    QV_EVENT_FIELD(SignalLoss)
    QV_EVENT_FIELD(ClockLoss)
    QV_EVENT_FIELD(AIS)
    QV_EVENT_FIELD(PatternLoss)
    QV_EVENT_FIELD(ClockSlip)
    QV_EVENT_FIELD(OctetLoss)
    QV_EVENT_FIELD(FrameLoss)
    QV_EVENT_FIELD(CASMFrameLoss)
    QV_EVENT_FIELD(CRCMFrameLoss)
    QV_EVENT_FIELD(RemoteAlarm)
    QV_EVENT_FIELD(RemoteMFAlarm)
    // Sums of the per-second counts.
    QV_EVENT_COUNT(CodeError)
    QV_EVENT_COUNT(FASError)
    QV_EVENT_COUNT(CRC4Error)
    QV_EVENT_COUNT(EBitError)
    QV_EVENT_COUNT(BitError)
#undef QV_EVENT_COUNT
#undef QV_EVENT_FIELD

    // Times as seconds since 1970 (local time fields inside; 0 for a time
    // the fields cannot hold).
    void SetStartTime(std::int64_t value)
    {
        m_start = RecordTimeFromValue(value);
    }
    void SetEndTime(std::int64_t value)
    {
        m_end = RecordTimeFromValue(value);
    }
    std::int64_t GetStartTime() const;
    std::int64_t GetEndTime() const;
    void SetStartTimeFields(const RecordDateTime& t)
    {
        m_start = t;
    }
    void SetEndTimeFields(const RecordDateTime& t)
    {
        m_end = t;
    }
    const RecordDateTime& CopyStartTimeFields() const
    {
        return m_start;
    }
    const RecordDateTime& CopyEndTimeFields() const
    {
        return m_end;
    }
    // The end time as an upload entry carries it: year mod 100, month, day,
    // hour, minute, second.
    void GetEndTimeBytes(std::uint8_t out[6]) const;

    // 1 when the period is closed (or the record came from the database).
    std::uint32_t IsValid() const
    {
        return m_IsValid;
    }
    void SetValid(std::uint32_t valid)
    {
        m_IsValid = valid;
    }
    bool HasAlarmEvent() const;
    bool HasErrorEvent() const;
    bool HasAnyEvent() const
    {
        return HasAlarmEvent() || HasErrorEvent();
    }

    // Chart columns, 0 until numbered.
    std::uint16_t GetAlarmColumn() const
    {
        return m_alarmColumn;
    }
    void SetAlarmColumn(std::uint16_t column)
    {
        m_alarmColumn = column;
    }
    std::uint16_t GetErrorColumn() const
    {
        return m_errorColumn;
    }
    void SetErrorColumn(std::uint16_t column)
    {
        m_errorColumn = column;
    }

    const CEventStatusSource* GetLineStatus() const
    {
        return m_status;
    }
    // Takes in the last second of the bound status: each alarm set then sets
    // its flag (flags are never cleared), the counts are added.
    void Accumulate();
    void Accumulate(const EventSecond& second);

  private:
    std::uint16_t m_alarmColumn = 0;
    std::uint16_t m_errorColumn = 0;
    std::uint32_t m_SignalLoss = 0, m_ClockLoss = 0, m_AIS = 0, m_PatternLoss = 0, m_ClockSlip = 0;
    std::uint32_t m_OctetLoss = 0, m_FrameLoss = 0, m_CASMFrameLoss = 0, m_CRCMFrameLoss = 0;
    std::uint32_t m_RemoteAlarm = 0, m_RemoteMFAlarm = 0;
    RecordDateTime m_start;
    RecordDateTime m_end;
    std::uint32_t m_BitError = 0, m_FASError = 0, m_CodeError = 0, m_CRC4Error = 0, m_EBitError = 0;
    std::uint32_t m_IsValid = 0;
    const CEventStatusSource* m_status = nullptr;
};

// The period records of one channel, in order (not locked: CEventLog guards
// its own). A record whose IsValid is 0 ends every walk over the list.
class CEventRecordList {
  public:
    // Closed periods a log keeps; one more may be open after the last closed.
    static constexpr int kMaxRecords = 1500;

    // Appends a copy at the end; false (and nothing added) when the list holds
    // `limit` records already.
    bool Append(const CEventRecord& record, int limit = kMaxRecords);
    void RemoveAll() { m_records.clear(); }
    void RemoveLast() { m_records.pop_back(); }
    int GetCount() const { return static_cast<int>(m_records.size()); }
    const CEventRecord& GetAt(int i) const { return m_records.at(static_cast<std::size_t>(i)); }
    CEventRecord& GetAt(int i) { return m_records.at(static_cast<std::size_t>(i)); }
    // The records a walk visits: those before the first one with IsValid 0.
    int GetValidCount() const;

  private:
    std::vector<CEventRecord> m_records;
};
