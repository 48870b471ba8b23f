#pragma once
// The loop delay engine (FunctionType 3): line A sends the test pattern and
// the DSP (program 2) times it round the loop. Framed, a reference is taken
// with the framer's internal loop (register 74 = 0x08) and subtracted from the
// external reading; unframed, a fixed 46.0 us is. One measurement per Start,
// on the timer thread 1 ms after it; the result page reads the state and,
// once it is 8, GetDelayResult. Settings: LoopAspSetParam.
#include "CTestFunction.h"

#include <atomic>
#include <cstdint>

class CBertUnit;
class CE1Line;
struct LoopAspSetParamRow;

class CDelayFunction : public CTestFunction {
  public:
    static constexpr std::uint8_t kFunctionType = 3;
    // MeasureState codes.
    enum : std::uint16_t { kReady = 0, kNoSignal = 1, kMeasuring = 2, kTimeOut = 3, kDone = 4, kMeasured = 8 };
    static constexpr std::uint32_t kNoResult = 0xFFFFFFFF;
    // 46.0 us in 0.1 us: the framer's own delay.
    static constexpr std::uint32_t kInternalDelay = 460;

    CDelayFunction();
    ~CDelayFunction() override;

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
    void LoadResultSettings(const QString&) override {}
    // A measurement runs to its end.
    void Stop() override {}
    // The measurement, 1 ms from now on the timer thread.
    void Start() override;

    void SetLineInterface1(std::uint8_t code);
    void SetHDB3AIM(std::uint8_t code);
    void SetFrameType(std::uint8_t code);
    void SetSlots(const std::uint16_t masks[4]);
    std::uint8_t GetLineInterface1() const;
    std::uint8_t GetHDB3AIM() const;
    std::uint8_t GetFrameType() const;
    void GetSlots(std::uint16_t masks[4]) const;
    void GetSlotCounts(std::uint8_t* txCount, std::uint8_t* rxCount);
    std::uint16_t GetMeasureState() const { return state_; }
    // The loop delay in us, or kNoResult; ends the measurement gate.
    std::uint32_t GetDelayResult();
    std::uint32_t GetInternalDelayUs() const { return internalDelay_ / 10; }

    // A DSP count (39.3216 MHz ticks) in 0.1 us; kNoResult stays.
    static std::uint32_t CountToTenthsUs(std::uint32_t count);
    // The readings, for the result (0.1 us each).
    struct Readings {
        std::uint32_t internalDelay, internalRef, loopRef, loopDelay;
    };
    static std::uint32_t ResultUs(const Readings& r);
    void SetReadings(const Readings& r);
    Readings GetReadings() const;

    LoopAspSetParamRow MakeRow() const;

  protected:
    // The APS engine shares the settings, the status tick and the state.
    explicit CDelayFunction(std::uint8_t functionType);
    // The settings table (LoopAspSetParam), for the APS engine's ApplyConfig.
    static const SettingsTable<LoopAspSetParamRow>& Settings();
    CBertUnit* bert_;
    CE1Line* line_;
    std::atomic<std::uint16_t> state_{kReady};

  private:
    void Measurement();
    std::uint32_t Measure(std::uint16_t parameter);
    void WaitForSync();
    void SetFramerReg74(std::uint8_t value);

    std::atomic<std::uint32_t> internalDelay_{kInternalDelay};
    std::atomic<std::uint32_t> internalRef_{0};
    std::atomic<std::uint32_t> loopRef_{0};
    std::atomic<std::uint32_t> loopDelay_{0};
    std::atomic<std::uint64_t> timer_{0};
};
