#include "EventLog.h"

#include "DbAccess.h"
#include "EventUpload.h"

CEventLog& CEventLog::GetInstance1()
{
    static CEventLog log(0xFE, 1);
    return log;
}

CEventLog& CEventLog::GetInstance2()
{
    static CEventLog log(0xFC, 0);
    return log;
}

int CEventLog::Save(const QString& recordName)
{
    CDbAccess& db = CDbAccess::GetInstance();
    db.Open();
    const int done = db.InsertEventAnalysisResult(*this, recordName, m_channelFlag);
    db.Close();
    return done;
}

int CEventLog::Load(const QString& recordName)
{
    RemoveAll();
    CDbAccess& db = CDbAccess::GetInstance();
    db.Open();
    const int done = db.SelectEventAnalysisResult(*this, recordName, m_channelFlag);
    db.Close();
    return done;
}

int CEventLog::Serialize(std::uint8_t* buffer, int room) const
{
    return SerializeEventRecords(*this, m_marker, buffer, room);
}
