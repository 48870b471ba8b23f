#pragma once
// The parent engine of the two-line E1 tests: the object the module manager
// holds and the screens use. It owns no analysis; it forwards the engine
// operations to its channel engines, runs the one status monitor that
// refreshes them, and fills the combined status the LEDs follow. The
// monitoring test drives both channels, the through test channel 1 only.
#include "CTestFunction.h"

#include <atomic>
#include <cstdint>

class CE1ReceiveChannel;

class CE1LinePairFunction : public CTestFunction {
  public:
    // FPGA image 0, DSP program 0, the driven channels' set-up, DSP function 1.
    void SetupHardware() override;
    void LoadCurrentConfig() override;
    int ConfigExists(const QString& name) override;
    // One row from channel 1: the lines carry the same settings.
    int SaveConfig(const QString& name, int isSet) override;
    void ApplyConfig(const QString& name) override;
    // Channel 1's record header and settings row, then the analyses of the
    // driven channels, whole or not at all.
    int SaveResult(const QString& name) override;
    int SaveResultNow(const QString& name) override;
    void LoadResult(const QString& name) override;
    void ListConfigNames(QStringList& names) override;
    int IsConfigChanged(const QString& name) override;
    int OverwriteConfig(const QString& name, int isSet) override;
    int DeleteConfig(const QString& name) override;
    void LoadResultSettings(const QString& name) override;
    // The channels' tests; the parent's own timer never runs.
    void Stop() override;
    void Start() override;

    CE1ReceiveChannel* GetChannelA() const { return channel1_; }
    CE1ReceiveChannel* GetChannelB() const { return channel2_; }

    // The setter on each driven channel.
    void SetLineInterface1(std::uint8_t code);
    void SetHDB3AIM(std::uint8_t code);
    void SetFrameType(std::uint8_t code);
    // Channel 1's values.
    std::uint8_t GetLineInterface1() const;
    std::uint8_t GetHDB3AIM() const;
    std::uint8_t GetFrameType() const;

    // The framing search on channel 1 with the monitor paused; the framing
    // it leaves (or the present one when line A has no signal) goes to the
    // driven channels' analyses. 1 when a framing was found.
    int AutoDetectFraming();
    // The configuration pop-up's automatic set-up: the framing search.
    int AutoConfigure(AutoConfigKind kind) override;

    // 0 = 60 s, 1 = 900 s, 2 = 3600 s; one period for every event log.
    void SetPeriodMode(std::uint8_t code);
    std::uint8_t GetPeriodMode() const;

  protected:
    // bothLines: line B is configured, tested and stored too.
    CE1LinePairFunction(CE1ReceiveChannel* channel1, CE1ReceiveChannel* channel2, std::uint8_t functionType,
                        bool bothLines);

  private:
    int Store(const QString& name, const QDateTime& stopDate);
    template <class Each> void ForEachDriven(Each each);

    CE1ReceiveChannel* channel1_;
    CE1ReceiveChannel* channel2_;
    bool bothLines_;
};

// The monitoring test (FunctionType 1): both lines at high impedance, each
// analysed on its own; the LEDs show either line's faults.
class CHizThroughFunction : public CE1LinePairFunction {
  public:
    static constexpr std::uint8_t kFunctionType = 1;
    CHizThroughFunction();

    // Both lines' status, then the combined one: each alarm when set on
    // either line, each count as a presence flag.
    void UpdateStatus() override;
    // 1: line B is read too; 0: its status stays clear.
    void SetDualStatus(std::uint32_t flag) { dualStatus_ = flag; }
    std::uint32_t GetDualStatus() const { return dualStatus_; }

  private:
    std::atomic<std::uint32_t> dualStatus_{0};
};

// The through test (FunctionType 2): line A passes through and is analysed;
// line B is neither configured nor read.
class CThroughFunction : public CE1LinePairFunction {
  public:
    static constexpr std::uint8_t kFunctionType = 2;
    CThroughFunction();

    // Line A's status, copied with its counts into the combined one.
    void UpdateStatus() override;
};
