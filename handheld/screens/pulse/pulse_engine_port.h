#pragma once
// The program's pulse engine as the pulse screens see it: its settings for
// the set-up page and the settings list, and its last measurement for the
// table page.
#include "pulse_result_rows.h"
#include "pulse_set_model.h"

class CPulseFunction;

class PulseEnginePort final : public PulseSetPort {
  public:
    explicit PulseEnginePort(CPulseFunction& engine) : engine_(engine) {}

    std::uint8_t GetLineInterface1() const override;
    std::uint8_t GetLineInterface2() const override;
    std::uint8_t GetPolarity() const override;
    void ApplyConfig(const QString& name) override;
    void SetLineInterface1(std::uint8_t code) override;
    void SetLineInterface2(std::uint8_t code) override;
    void SetPolarity(std::uint8_t polarity) override;

  private:
    CPulseFunction& engine_;
};

PulseValues PulseValuesOf(const CPulseFunction& engine);
