#include "EventRecords.h"

bool CEventRecord::IsEmpty() const
{
    return (m_SignalLoss | m_ClockLoss | m_AIS | m_PatternLoss | m_ClockSlip | m_OctetLoss | m_FrameLoss |
            m_CASMFrameLoss | m_CRCMFrameLoss | m_RemoteAlarm | m_RemoteMFAlarm | m_BitError | m_FASError |
            m_CodeError | m_CRC4Error | m_E_BitError) == 0;
}

bool CEventRecordList::Append(const CEventRecord& record)
{
    if (GetCount() >= kMaxRecords)
        return false;
    m_records.push_back(record);
    return true;
}

int CEventRecordList::GetInUseCount() const
{
    int n = 0;
    while (n < GetCount() && m_records[static_cast<std::size_t>(n)].GetInUse())
        ++n;
    return n;
}
