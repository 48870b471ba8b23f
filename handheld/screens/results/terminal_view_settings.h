/*
 * Presents a CTerminalFunction as the TerminalSettings that the settings list reads, by holding a
 * const reference to the engine and overriding each getter.
 */
#pragma once
// The program's termination engine as the settings list reads it.
#include "view_set_engines.h"

class CTerminalFunction;

class TerminalViewSettings final : public TerminalSettings {
  public:
    explicit TerminalViewSettings(const CTerminalFunction& engine) : engine_(engine) {}

    std::uint8_t GetLineInterface1() const override;
    std::uint8_t GetHDB3AIM() const override;
    std::uint8_t GetFrameType() const override;
    std::uint8_t GetPolarity() const override;
    std::uint8_t GetPattern() const override;
    std::uint32_t GetPattern16bit() const override;
    std::uint8_t GetTxIdleWord() const override;
    std::uint8_t GetTxClkType() const override;
    std::int16_t GetTxClkDif() const override;
    std::uint8_t GetTxExternClk() const override;
    std::uint8_t GetErrorType() const override;
    std::uint8_t GetErrorMode() const override;
    std::uint8_t GetErrorRatio() const override;
    std::uint8_t GetEventPeriod() const override;

  private:
    // A reference, not a copy, so the engine has to outlive this object; the result window creates
    // it on the stack around its modal settings list.
    const CTerminalFunction& engine_;
};
