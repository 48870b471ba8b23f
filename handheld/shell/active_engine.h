#pragma once
// What the main dialog needs of the test engine of the module on screen (the
// active engine): its line-status snapshot, and stopping and saving a running
// test. The engines' timer thread updates the status while the UI thread reads
// it; a snapshot may mix two seconds, which the status icons and the beeper
// tolerate.
#include <QString>

#include <cstdint>

// The receive-status snapshot of the active engine's line (or lines).
struct LineIndications {
    bool latchedAlarm = false; // any alarm since the last reset
    std::uint8_t rxState = 0;  // 0 none, 1 or 2
    bool signalLoss = false;
    bool clockLoss = false;
    bool ais = false;
    bool patternLoss = false;
    bool errors = false;
    bool clockSlip = false;
    bool octetLoss = false;
    bool frameLoss = false;
    bool casMfLoss = false;
    bool crcMfLoss = false;
    bool remoteAlarm = false;
    bool remoteMfAlarm = false;

    // One of the alarm or error indications is set (what sounds the beeper).
    bool AnyAlarm() const
    {
        return signalLoss || clockLoss || ais || patternLoss || errors || clockSlip || octetLoss ||
               frameLoss || casMfLoss || crcMfLoss || remoteAlarm || remoteMfAlarm;
    }
};

class ActiveEngine {
  public:
    virtual ~ActiveEngine() = default;
    virtual LineIndications ReadStatus() const = 0;
    // Stores the running test's result under the name, with the current time as
    // its stop time; the test keeps running. The writes join the caller's
    // database transaction. 1 stored, 0 failed.
    virtual int SaveResultNow(const QString& name) = 0;
    // Stops a running test (measurement and test timer).
    virtual void Stop() = 0;
};
