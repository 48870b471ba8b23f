#pragma once
// The G.703 co-directional 64 kbit/s bit-error test (FunctionType 10,
// settings table G703SetParam): the pattern goes out of the G.703 port and
// comes back through it; the engine counts bit errors and pattern loss and
// watches the port's signal, AIS, octet timing and the clock slips. Results:
// the basic error analysis, G.821, the alarm seconds, the received clock and
// the event log of channel 1.
//
// The settings live in the port, the pattern unit and the error insertion;
// the engine keeps none. Setters run on the UI thread, UpdateStatus on the
// timer thread; every object it uses is a program-wide singleton.
#include "CTestFunction.h"

#include <cstdint>

class CAlarmStat;
class CAuxPortCtl;
class CBaseAnalysis;
class CBertUnit;
class CErrorInsertion;
class CEventLogAnalysis;
class CG821Analysis;
class CSignalAnalysis;
struct G703SetParamRow;

class CG703Function : public CTestFunction {
  public:
    static constexpr std::uint8_t kFunctionType = 10;

    CG703Function();

    void SetupHardware() override;
    void LoadCurrentConfig() override;
    void UpdateStatus() override;
    int ConfigExists(const QString& name) override;
    int SaveConfig(const QString& name, int isSet) override;
    void ApplyConfig(const QString& name) override;
    void ListConfigNames(QStringList& names) override;
    int IsConfigChanged(const QString& name) override;
    int OverwriteConfig(const QString& name, int isSet) override;
    int DeleteConfig(const QString& name) override;
    void LoadResultSettings(const QString& name) override;
    // Signal loss, AIS, pattern loss, clock slips and bit errors; octet loss
    // while octet timing is on.
    void OnStart() override;

    void SetOctet(std::uint8_t flag);
    void SetTxClock(std::uint8_t flag);
    // A code of the E1 pattern list with its user word.
    void SetPattern(std::uint8_t code, std::uint32_t userWord);
    void SetPolarity(std::uint8_t value);
    void SetErrorMode(std::uint8_t mode);
    void SetErrorRatio(std::uint8_t index);
    std::uint8_t GetOctet() const;
    std::uint8_t GetTxClock() const;
    std::uint8_t GetPattern() const;
    std::uint32_t GetPattern16bit() const;
    std::uint8_t GetPolarity() const;
    std::uint8_t GetErrorMode() const;
    std::uint8_t GetErrorRatio() const;

    void InsertSingleError();
    // The received pattern searched: 0 at once with a signal loss; else the
    // octet timing probed, the monitor paused for the search, 1 when found.
    int AutoDetectPattern();
    // Kind G.703: AutoDetectPattern; any other kind finds nothing.
    int AutoConfigure(AutoConfigKind kind) override;
    void SetEventPeriod(std::uint8_t code);
    std::uint8_t GetEventPeriod() const;

    CBaseAnalysis& GetBaseAnalysis() const { return *base_; }
    CG821Analysis& GetG821Analysis() const { return *g821_; }
    CAlarmStat& GetAlarmStat() const { return *alarmStat_; }
    CSignalAnalysis& GetSignalAnalysis() const { return *signal_; }
    CEventLogAnalysis& GetEventLog() const { return *eventLog_; }

    // The present settings as a G703SetParam row.
    G703SetParamRow MakeRow() const;

  private:
    CAuxPortCtl* aux_;
    CBertUnit* bert_;
    CErrorInsertion* errors_;
    CBaseAnalysis* base_;
    CG821Analysis* g821_;
    CAlarmStat* alarmStat_;
    CSignalAnalysis* signal_;
    CEventLogAnalysis* eventLog_;
};
