/*
 * Creates event records, converts their times, tests them for events and folds one second of line
 * status into them, and bounds the record list. A file-wide atomic pointer holds the line A
 * status: SetLineAStatus stores it and CreateForLineA binds each new record to it. Accumulate
 * reads one EventSecond from the record's bound status and merges it. Alarm flags latch at 1 and
 * error counts add up. The list refuses an append once it holds the limit, and its valid count
 * stops at the first record whose IsValid is 0.
 */
#include "EventRecords.h"

#include <atomic>

namespace {
// Atomic because one thread can bind the line A status while another creates records from the
// database, with no lock held between them.
std::atomic<const CEventStatusSource*> g_lineA{nullptr};
} // namespace

CEventRecord CEventRecord::Create(const CEventStatusSource* status)
{
    CEventRecord r;
    r.m_status = status;
    return r;
}

CEventRecord CEventRecord::CreateForLineA()
{
    return Create(g_lineA.load());
}

void CEventRecord::SetLineAStatus(const CEventStatusSource* status)
{
    g_lineA = status;
}

std::int64_t CEventRecord::GetStartTime() const
{
    std::int64_t value = 0;
    // A time that RecordTimeToValue cannot convert reads back as 0, never as a partial value.
    return RecordTimeToValue(m_start, value) ? value : 0;
}

std::int64_t CEventRecord::GetEndTime() const
{
    std::int64_t value = 0;
    return RecordTimeToValue(m_end, value) ? value : 0;
}

void CEventRecord::GetEndTimeBytes(std::uint8_t out[6]) const
{
    // Only the last two digits of the year fit the entry's byte; the other five fields are
    // narrowed as they stand.
    out[0] = static_cast<std::uint8_t>(m_end.year % 100);
    out[1] = static_cast<std::uint8_t>(m_end.month);
    out[2] = static_cast<std::uint8_t>(m_end.day);
    out[3] = static_cast<std::uint8_t>(m_end.hour);
    out[4] = static_cast<std::uint8_t>(m_end.minute);
    out[5] = static_cast<std::uint8_t>(m_end.second);
}

bool CEventRecord::HasAlarmEvent() const
{
    // Any non-zero flag counts, so records loaded from the table with a value above 1 still report
    // an alarm.
    return (m_SignalLoss | m_ClockLoss | m_AIS | m_PatternLoss | m_ClockSlip | m_OctetLoss | m_FrameLoss |
            m_CASMFrameLoss | m_CRCMFrameLoss | m_RemoteAlarm | m_RemoteMFAlarm) != 0;
}

bool CEventRecord::HasErrorEvent() const
{
    return (m_BitError | m_FASError | m_CodeError | m_CRC4Error | m_EBitError) != 0;
}

void CEventRecord::Accumulate()
{
    // A record with no bound status, such as a default-constructed one, takes nothing in.
    if (m_status)
        Accumulate(m_status->ReadEventSecond());
}

void CEventRecord::Accumulate(const EventSecond& s)
{
    // Latches: a second without the alarm never resets a flag set earlier in the same period.
    const auto mark = [](std::uint32_t& flag, std::uint32_t set) {
        if (set)
            flag = 1;
    };
    mark(m_SignalLoss, s.SignalLoss);
    mark(m_ClockLoss, s.ClockLoss);
    mark(m_AIS, s.AIS);
    mark(m_PatternLoss, s.PatternLoss);
    mark(m_ClockSlip, s.ClockSlip);
    mark(m_OctetLoss, s.OctetLoss);
    mark(m_FrameLoss, s.FrameLoss);
    mark(m_CASMFrameLoss, s.CASMFrameLoss);
    mark(m_CRCMFrameLoss, s.CRCMFrameLoss);
    mark(m_RemoteAlarm, s.RemoteAlarm);
    mark(m_RemoteMFAlarm, s.RemoteMFAlarm);
    // The 16-bit per-second counts widen into the 32-bit sums.
    m_CodeError += s.CodeError;
    m_FASError += s.FASError;
    m_CRC4Error += s.CRC4Error;
    m_EBitError += s.EBitError;
    m_BitError += s.BitError;
}

bool CEventRecordList::Append(const CEventRecord& record, int limit)
{
    // With the default limit of 1500, the 1501st append returns false and the list keeps its 1500
    // records.
    if (GetCount() >= limit)
        return false;
    m_records.push_back(record);
    return true;
}

int CEventRecordList::GetValidCount() const
{
    int n = 0;
    // Counts only the leading run of valid records. For valid, valid, invalid, valid the result is
    // 2.
    while (n < GetCount() && m_records[static_cast<std::size_t>(n)].IsValid())
        ++n;
    return n;
}
