/*
 * Adapts a CTerminalFunction to TerminalSettingsPort by holding a reference to it, so the engine
 * must outlive the port. The setting pages use it only through the port, while an engine that
 * implements the port itself can be handed to them directly.
 */
#pragma once
// The program's termination engine as its setting pages see it.
#include "terminal_settings_port.h"

// A forward declaration is enough here, as only a reference is stored.
class CTerminalFunction;

class TerminalEnginePort final : public TerminalSettingsPort {
  public:
    // Explicit, so an engine never turns into a port implicitly; nothing is read from the engine
    // at construction.
    explicit TerminalEnginePort(CTerminalFunction& engine) : engine_(engine) {}

    void ApplyConfig(const QString& name) override;
    std::uint32_t GetLineInterface1() override;
    void SetLineInterface1(std::uint8_t value) override;
    std::uint32_t GetHDB3AIM() override;
    void SetHDB3AIM(std::uint8_t value) override;
    std::uint32_t GetFrameType() override;
    void SetFrameType(std::uint8_t value) override;
    std::uint32_t GetPattern() override;
    std::uint32_t GetPattern16bit() override;
    void SetPattern(std::uint8_t code, std::uint32_t userWord) override;
    std::uint32_t GetPolarity() override;
    void SetPolarity(std::uint8_t value) override;
    std::uint32_t GetEventPeriod() override;
    void SetEventPeriod(std::uint8_t code) override;
    std::uint8_t GetTxClkType() override;
    std::int16_t GetTxClkDif() override;
    std::uint8_t GetTxExternClk() override;
    void SetTxClkType(std::uint8_t value) override;
    void SetTxClkDif(std::int16_t value) override;
    void SetTxExternClk(std::uint8_t value) override;
    std::uint8_t GetErrorType() override;
    void SetErrorType(std::uint8_t value) override;
    std::uint8_t GetErrorMode() override;
    void SetErrorMode(std::uint8_t value) override;
    std::uint8_t GetErrorRatio() override;
    void SetErrorRatio(std::uint8_t value) override;
    std::uint8_t GetTxIdleWord() override;
    void SetTxIdleWord(std::uint8_t value) override;
    void GetSlots(SlotWords& words) override;
    void SetSlots(const SlotWords& words) override;
    void GetSlotCounts(std::uint8_t& transmit, std::uint8_t& receive) override;

  private:
    // Bound once; the port cannot be pointed at another engine.
    CTerminalFunction& engine_;
};
