#pragma once
// The period records of an event log and the list that holds them: what the
// event table stores per record and channel.
#include "StorageTypes.h"

#include <cstdint>
#include <vector>

// One statistics period of an event log: alarm seconds and error counts.
class CEventRecord {
  public:
#define QV_EVENT_COUNT(Name)                                                                                 \
    std::uint32_t Get##Name() const                                                                          \
    {                                                                                                        \
        return m_##Name;                                                                                     \
    }                                                                                                        \
    void Set##Name(std::uint32_t value)                                                                      \
    {                                                                                                        \
        m_##Name = value;                                                                                    \
    }
    QV_EVENT_COUNT(SignalLoss)
    QV_EVENT_COUNT(ClockLoss)
    QV_EVENT_COUNT(AIS)
    QV_EVENT_COUNT(PatternLoss)
    QV_EVENT_COUNT(ClockSlip)
    QV_EVENT_COUNT(OctetLoss)
    QV_EVENT_COUNT(FrameLoss)
    QV_EVENT_COUNT(CASMFrameLoss)
    QV_EVENT_COUNT(CRCMFrameLoss)
    QV_EVENT_COUNT(RemoteAlarm)
    QV_EVENT_COUNT(RemoteMFAlarm)
    QV_EVENT_COUNT(BitError)
    QV_EVENT_COUNT(FASError)
    QV_EVENT_COUNT(CodeError)
    QV_EVENT_COUNT(CRC4Error)
    QV_EVENT_COUNT(E_BitError)
#undef QV_EVENT_COUNT

    const RecordDateTime& GetStartTime() const
    {
        return m_start;
    }
    void SetStartTime(const RecordDateTime& t)
    {
        m_start = t;
    }
    const RecordDateTime& GetEndTime() const
    {
        return m_end;
    }
    void SetEndTime(const RecordDateTime& t)
    {
        m_end = t;
    }
    bool GetInUse() const
    {
        return m_inUse;
    }
    void SetInUse(bool inUse)
    {
        m_inUse = inUse;
    }

    // True when all eleven alarm-second counts and five error counts are 0.
    bool IsEmpty() const;

  private:
    std::uint32_t m_SignalLoss = 0, m_ClockLoss = 0, m_AIS = 0, m_PatternLoss = 0, m_ClockSlip = 0;
    std::uint32_t m_OctetLoss = 0, m_FrameLoss = 0, m_CASMFrameLoss = 0, m_CRCMFrameLoss = 0;
    std::uint32_t m_RemoteAlarm = 0, m_RemoteMFAlarm = 0;
    std::uint32_t m_BitError = 0, m_FASError = 0, m_CodeError = 0, m_CRC4Error = 0, m_E_BitError = 0;
    RecordDateTime m_start;
    RecordDateTime m_end;
    bool m_inUse = false;
};

// The period records of one channel, in order. A record whose in-use flag is 0
// ends every walk over the list.
class CEventRecordList {
  public:
    static constexpr int kMaxRecords = 1500;

    virtual ~CEventRecordList() = default;

    // Appends a copy at the end; false (and nothing added) when the list is full.
    bool Append(const CEventRecord& record);
    void RemoveAll() { m_records.clear(); }
    int GetCount() const { return static_cast<int>(m_records.size()); }
    const CEventRecord& GetAt(int i) const { return m_records.at(static_cast<std::size_t>(i)); }
    CEventRecord& GetAt(int i) { return m_records.at(static_cast<std::size_t>(i)); }
    // The records a walk visits: those before the first one not in use.
    int GetInUseCount() const;

  private:
    std::vector<CEventRecord> m_records;
};
