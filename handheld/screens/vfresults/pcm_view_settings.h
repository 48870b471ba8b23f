/*
 * Adapts a CPCMFunction to the PcmSettings interface read by the settings list, one engine getter
 * for each override.
 */
#pragma once
// The program's VF-channel engine as the settings list reads it.
#include "view_set_engines.h"

class CPCMFunction;

class PcmViewSettings final : public PcmSettings {
  public:
    // Only a reference is held: the engine must outlive the adapter, as when it lives on the stack
    // around the modal list in OnSettings.
    explicit PcmViewSettings(const CPCMFunction& engine) : engine_(engine) {}

    std::uint8_t GetLineInterface1() const override;
    std::uint8_t GetHDB3AIM() const override;
    std::uint8_t GetFrameType() const override;
    std::uint8_t GetTxIdleWord() const override;
    std::uint8_t GetTxClkType() const override;
    std::int16_t GetTxClkDif() const override;
    std::uint8_t GetTxExternClk() const override;
    std::uint8_t GetErrorType() const override;
    std::uint8_t GetErrorMode() const override;
    std::uint8_t GetErrorRatio() const override;
    std::uint16_t GetTxSignalFreq() const override;
    float GetTxSignalLevel() const override;
    std::uint8_t GetAlarmType() const override;
    std::uint8_t GetFrameWordMode() const override;
    std::uint8_t GetTs16Mode() const override;

  private:
    // Const, so reading the settings can never change the engine.
    const CPCMFunction& engine_;
};
