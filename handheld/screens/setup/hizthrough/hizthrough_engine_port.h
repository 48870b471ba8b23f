#pragma once
// The program's monitoring or through engine as their setting pages see it.
// The engine itself decides which lines a setter reaches: both for
// monitoring, line A alone for through.
#include "line_settings_port.h"

class CE1LinePairFunction;

class HizThroughEnginePort final : public LineSettingsPort {
  public:
    explicit HizThroughEnginePort(CE1LinePairFunction& engine) : engine_(engine) {}

    void ApplyConfig(const QString& name) override;
    std::uint32_t GetLineInterface1() override;
    void SetLineInterface1(std::uint8_t value) override;
    std::uint32_t GetHDB3AIM() override;
    void SetHDB3AIM(std::uint8_t value) override;
    std::uint32_t GetFrameType() override;
    void SetFrameType(std::uint8_t value) override;
    std::uint32_t GetEventPeriod() override;
    void SetEventPeriod(std::uint8_t code) override;

  private:
    CE1LinePairFunction& engine_;
};
