#pragma once
// What the loop delay and APS result window does, without a window: starts
// the engine unless the receiver has an alarm, polls the state (200 ms) and
// the result (300 ms), and keeps the texts of the result cell, the state line
// and the Start/Stop button. The state text outlives the window: a state
// without a text shows the last one seen in this program run.
#include <QString>

#include <cstdint>

// The engine of one kind as the window drives it.
class DelayRunPort {
  public:
    virtual ~DelayRunPort() = default;
    // Signal loss, AIS or pattern loss on the receiver.
    virtual bool AnyAlarm() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual std::uint16_t MeasureState() = 0;
    // Loop delay: state 8; APS: the hardware has finished.
    virtual bool ResultReady() = 0;
    // In us; kTimeOut for a time-out. Reading it ends the measurement.
    virtual std::uint32_t Result() = 0;
};

class DelayResModel {
  public:
    static constexpr int kResultTimer = 1;
    static constexpr int kResultPeriodMs = 300;
    static constexpr int kStateTimer = 2;
    static constexpr int kStatePeriodMs = 200;
    static constexpr std::uint32_t kTimeOut = 0xFFFFFFFF;
    // A loop delay attempt with no result by then is given up.
    static constexpr qint64 kGiveUpMs = 60000;

    // kind: 1 loop delay, 0 APS.
    DelayResModel(DelayRunPort& engine, int kind);

    // Starts the engine when the receiver is clear.
    void Init();
    void OnResultTick();
    void OnStateTick();
    void OnStartStop();

    int Kind() const { return kind_; }
    QString TestName() const;
    const QString& ResultText() const { return result_; }
    static QString StateLine();
    const QString& StartText() const { return startText_; }
    bool StartEnabled() const { return startEnabled_; }
    // Whether the result timer is to run (set once, never killed).
    bool ResultTimerOn() const { return resultTimerOn_; }

    // The state's text; empty for a state without one.
    static QString StateText(std::uint16_t state);
    // "таймаут" or "%u us".
    static QString ValueText(std::uint32_t value);

  private:
    void StartMeasuring();
    void BackToIdle();

    DelayRunPort& engine_;
    int kind_;
    QString result_;
    QString startText_;
    bool startEnabled_ = true;
    bool resultTimerOn_ = false;
    qint64 startedAtMs_ = 0;
};
