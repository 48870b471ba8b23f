#include "CEventLogAnalysis.h"

#include "CLineStatus.h"

EventSecond CLineStatusEventSource::ReadEventSecond() const
{
    const CLineStatus& s = line_();
    EventSecond e;
    e.SignalLoss = s.GetSignalLoss();
    e.ClockLoss = s.GetClockLoss();
    e.AIS = s.GetAis();
    e.PatternLoss = s.GetPatternLoss();
    e.ClockSlip = s.GetClockSlip();
    e.OctetLoss = s.GetOctetLoss();
    e.FrameLoss = s.GetFrameLoss();
    e.CASMFrameLoss = s.GetCasMfLoss();
    e.CRCMFrameLoss = s.GetCrcMfLoss();
    e.RemoteAlarm = s.GetRemoteAlarm();
    e.RemoteMFAlarm = s.GetRemoteMfAlarm();
    // The status' errors flag is not an event of its own: the counts are.
    e.CodeError = s.GetCodeErrors();
    e.FASError = s.GetFasErrors();
    e.CRC4Error = s.GetCrc4Errors();
    e.EBitError = s.GetEbitErrors();
    e.BitError = s.GetBitErrors();
    return e;
}

CEventLogAnalysis::CEventLogAnalysis(CEventLog& log, CLineStatus& (*line)()) : log_(log), source_(line)
{
    log_.SetLineStatus(&source_);
}

CEventLogAnalysis::~CEventLogAnalysis()
{
    // The log outlives this analysis: it must not read a source that is gone.
    log_.SetLineStatus(nullptr);
}

CEventLogAnalysis& CEventLogAnalysis::GetInstance1()
{
    static CEventLogAnalysis analysis(CEventLog::GetInstance1(), &CLineStatus::GetLineA);
    return analysis;
}

CEventLogAnalysis& CEventLogAnalysis::GetInstance2()
{
    static CEventLogAnalysis analysis(CEventLog::GetInstance2(), &CLineStatus::GetLineB);
    return analysis;
}
