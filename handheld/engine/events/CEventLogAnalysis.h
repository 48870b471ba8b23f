#pragma once
// The event log of a channel as the engines register it: an analysis around
// CEventLog (storage) that feeds it its line's status once a test second,
// resets it at the start, closes its open period at the stop, and saves and
// loads it with a stored result. Channel 1 reads line A, channel 2 line B.
#include "CAnalysis.h"
#include "EventLog.h"

class CLineStatus;

// A line's status as the event records take it in. The status object is
// looked up every second, as the hardware objects may be made anew.
class CLineStatusEventSource : public CEventStatusSource {
  public:
    explicit CLineStatusEventSource(CLineStatus& (*line)()) : line_(line) {}
    EventSecond ReadEventSecond() const override;

  private:
    CLineStatus& (*line_)();
};

class CEventLogAnalysis : public CAnalysis {
  public:
    // Channel 1 (line A) and channel 2 (line B): the program's logs, bound to
    // their line on first use.
    static CEventLogAnalysis& GetInstance1();
    static CEventLogAnalysis& GetInstance2();
    ~CEventLogAnalysis() override;
    CEventLogAnalysis(const CEventLogAnalysis&) = delete;
    CEventLogAnalysis& operator=(const CEventLogAnalysis&) = delete;

    CEventLog& GetLog() const { return log_; }

    void OnSecond() override { log_.OnSecond(); }
    void Reset() override { log_.Reset(); }
    int Save(QString name) override { return log_.Save(name); }
    void Load(QString name) override { log_.Load(name); }
    void OnStop() override { log_.CloseOpenPeriod(); }

  private:
    CEventLogAnalysis(CEventLog& log, CLineStatus& (*line)());

    CEventLog& log_;
    CLineStatusEventSource source_;
};
