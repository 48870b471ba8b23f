#pragma once
// What the main dialog and the configuration-set dialogs need of the test
// engine of the module on screen (the active engine): its line-status
// snapshot, stopping and saving a test, the named configuration sets of its
// module and, for five engines, automatic configuration. The engines' timer thread updates the status while
// the UI thread reads it; a snapshot may mix two seconds, which the status icons and the beeper tolerate.
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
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
    bool mfLoss = false; // multiframe loss, for a reader that has only the combined state
    bool casMfLoss = false;
    bool crcMfLoss = false;
    bool remoteAlarm = false;
    bool remoteMfAlarm = false;

    // Multiframe loss (CAS or CRC-4): either kind of loss counts.
    bool MultiframeLoss() const { return mfLoss || casMfLoss || crcMfLoss; }

    // The thirteen alarm and error indications that sound the beeper, in the
    // order signal loss, clock loss, AIS, pattern loss, errors, clock slip,
    // octet loss, frame loss, multiframe loss (CAS or CRC-4), CAS multiframe
    // loss, CRC-4 multiframe loss, remote alarm, remote multiframe alarm.
    static constexpr std::size_t kAlarmCount = 13;
    std::array<bool, kAlarmCount> Alarms() const
    {
        return {signalLoss, clockLoss,        ais,       patternLoss, errors,      clockSlip,    octetLoss,
                frameLoss,  MultiframeLoss(), casMfLoss, crcMfLoss,   remoteAlarm, remoteMfAlarm};
    }

    // One of the alarm or error indications is set (what sounds the beeper).
    bool AnyAlarm() const
    {
        for (bool on : Alarms())
            if (on)
                return true;
        return false;
    }
};

// Whose automatic configuration runs: the kind the set-up pages pass to the
// configuration-set dialog (0 termination, 1 monitoring, 2 through, 3
// datacom, 4 G.703).
enum class AutoConfigKind : int { Terminal = 0, HizThrough = 1, Through = 2, Datacom = 3, G703 = 4 };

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
    // Stores the result of the last test under the name (header with the
    // test's start and stop time, settings with IsSet 0, every analysis). The
    // writes join the caller's database transaction. 1 stored, 0 failed.
    virtual int SaveResult(const QString& name) = 0;

    // --- Configuration sets: rows of the module's settings table with IsSet 1 ---
    // The set last made current for the module; "Default" when no set of that
    // name exists any more.
    virtual QString GetCurrentConfigName() = 0;
    // 1 stored, 0 failed.
    virtual int SetCurrentConfigName(const QString& name) = 0;
    // Non-zero when a set of that name exists.
    virtual int ConfigExists(const QString& name) = 0;
    // 1 when the present settings differ from the stored set of that name.
    virtual int IsConfigChanged(const QString& name) = 0;
    // Stores the present settings under the name with that IsSet value; 1
    // stored, 0 failed.
    virtual int SaveConfig(const QString& name, int isSet) = 0;
    // Replaces the stored row of that name and IsSet value by the present
    // settings; 1 stored, 0 failed.
    virtual int OverwriteConfig(const QString& name, int isSet) = 0;
    // Appends the names of the stored sets in the order of the table.
    virtual void ListConfigNames(QStringList& names) = 0;
    // Deletes the named set; 1 deleted, 0 failed.
    virtual int DeleteConfig(const QString& name) = 0;

    // Detects the settings of the received signal on the calling thread
    // (blocking for the detection, the status monitor paused around it) and
    // makes them the present settings: the termination (CTerminalFunction),
    // monitoring (CHizThroughFunction), through (CThroughFunction), datacom
    // (CDatacomFunction) or G.703 (CG703Function) engine's AutoConfigure, by
    // kind. Non-zero when found and applied, 0 when not; an engine without
    // that kind of detection finds nothing.
    virtual int AutoConfigure(AutoConfigKind kind)
    {
        (void)kind;
        return 0;
    }
};

// The name of every module's reserved configuration set.
inline constexpr const char* kDefaultConfigName = "Default";
// The set that automatic configuration writes.
inline constexpr const char* kAutoConfigName = "Auto";
