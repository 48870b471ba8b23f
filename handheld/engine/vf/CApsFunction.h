#pragma once
// The APS switching time engine (FunctionType 4): line A sends the test
// pattern round a protected loop and the DSP (program 1) times how long the
// received pattern was interrupted while the path switched. It shares the
// loop delay engine's settings (LoopAspSetParam), setters and status tick.
#include "CDelayFunction.h"

class CApsFunction : public CDelayFunction {
  public:
    static constexpr std::uint8_t kFunctionType = 4;

    CApsFunction() : CDelayFunction(kFunctionType) {}

    void SetupHardware() override;
    // The framing before the masks.
    void ApplyConfig(const QString& name) override;
    // DSP program 1 loaded again and the configuration with it, measured or not.
    void Stop() override;
    // Command 4 and the DSP state word preset to 5; nothing without a signal.
    void Start() override;

    // 1 once the DSP has finished.
    int IsMeasureDone();
    // The switching time in us, or kNoResult.
    std::uint32_t GetSwitchTime();
    // MeasureState when done, else the DSP's state word.
    std::uint16_t GetLiveState();
};
