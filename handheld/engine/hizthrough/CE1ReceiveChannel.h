#pragma once
// One receive channel of the two-line E1 engines (monitoring and through): a
// receive-only test engine on line A (channel 1) or line B (channel 2) with
// its own status reader, test timer and seven analyses, advanced in this
// order: signal, basic errors, M.2100, alarm seconds, event log, frame views
// and the timeslot store (one store shared by both channels).
//
// The channel-1 analyses are the program-wide objects the terminal engine
// uses too. The settings (termination, line code, framing) live in the line
// object; the setters write through and the getters read it, one to one with
// the columns of HizThroughSetParam. The channel's own status monitor never
// runs: the parent engine refreshes it, so nothing here pauses a monitor.
#include "CTestFunction.h"

#include <cstdint>
#include <functional>

class CAlarmStat;
class CBaseAnalysis;
class CE1Line;
class CEventLogAnalysis;
class CFrameAnalysis;
class CM2100Analysis;
class CSignalAnalysis;
struct HizThroughSetParamRow;

class CE1ReceiveChannel : public CTestFunction {
  public:
    // Board routing of a receive-only channel and the nominal line rate.
    void SetupHardware() override;
    // Speaker off, framer defaults, then the current preset.
    void LoadCurrentConfig() override;
    // The line's alarms and last-second counts, masked.
    void UpdateStatus() override;
    int ConfigExists(const QString& name) override;
    int SaveConfig(const QString& name, int isSet) override;
    // The preset applied without pausing a monitor; no preset row, no change.
    void ApplyConfig(const QString& name) override;
    void ListConfigNames(QStringList& names) override;
    int IsConfigChanged(const QString& name) override;
    int OverwriteConfig(const QString& name, int isSet) override;
    int DeleteConfig(const QString& name) override;
    // The stored settings into the line, values only; no row, no change.
    void LoadResultSettings(const QString& name) override;
    // The event kinds the charts show, by framing.
    void OnStart() override;

    void SetLineInterface1(std::uint8_t code);
    void SetHDB3AIM(std::uint8_t code);
    // The framing, the test timeslots again, and the analyses' framing.
    void SetFrameType(std::uint8_t code);
    std::uint8_t GetLineInterface1() const;
    std::uint8_t GetHDB3AIM() const;
    std::uint8_t GetFrameType() const;
    void GetSettings(std::uint8_t out[3]) const;
    HizThroughSetParamRow MakeRow() const;

    // 0 at once while the status reader shows signal loss; else the line's
    // framing search (left set on the line) as many times as the channel
    // kind asks, 1 only when every run found a framing.
    int AutoDetectFraming();

    CE1Line* GetLine() const { return line_; }
    CBaseAnalysis* GetBaseAnalysis() const { return base_; }
    CM2100Analysis* GetM2100Analysis() const { return m2100_; }
    CAlarmStat* GetAlarmStat() const { return alarms_; }
    CSignalAnalysis* GetSignalAnalysis() const { return signal_; }
    CEventLogAnalysis* GetEventLog() const { return events_; }
    CFrameAnalysis* GetFrameAnalysis() const { return frames_; }

    // For the parent engine, which stores and loads the channels' records.
    int StoreChannelRecord(const QString& name, const QDateTime& stopDate, const std::function<int()>& extra)
    {
        return StoreRecord(name, stopDate, extra);
    }
    int SaveChannelAnalyses(const QString& name) { return SaveAnalyses(name); }
    void LoadChannelAnalyses(const QString& name) { LoadAnalyses(name); }

  protected:
    // channel 1 (line A) or 2 (line B); lineUse of CE1Line::SetTermination;
    // detectRuns framing searches per AutoDetectFraming.
    CE1ReceiveChannel(int channel, std::uint8_t functionType, int lineUse, int detectRuns);

  private:
    int lineUse_;
    int detectRuns_;
    CE1Line* line_;
    CBaseAnalysis* base_;
    CM2100Analysis* m2100_;
    CAlarmStat* alarms_;
    CSignalAnalysis* signal_;
    CEventLogAnalysis* events_;
    CFrameAnalysis* frames_;
};

// A channel of the monitoring test: both terminations high-impedance.
class CHizThroughChannelFunction : public CE1ReceiveChannel {
  public:
    static constexpr std::uint8_t kFunctionType = 1;
    static CHizThroughChannelFunction& GetInstance1();
    static CHizThroughChannelFunction& GetInstance2();

  private:
    explicit CHizThroughChannelFunction(int channel);
};

// A channel of the through test: the line interface passes the signal on;
// the framing search runs twice.
class CThroughChannelFunction : public CE1ReceiveChannel {
  public:
    static constexpr std::uint8_t kFunctionType = 2;
    static CThroughChannelFunction& GetInstance1();
    static CThroughChannelFunction& GetInstance2();

  private:
    explicit CThroughChannelFunction(int channel);
};
