/*
 * Declares two adapters over one CJitterFunction. The port implements the writable
 * JitterSettingsPort for the set-up pages, and the view implements the read-only JitterSettings
 * for the settings list. Both hold references, so the engine must outlive them.
 */
#pragma once
// The program's jitter engine as the jitter screens see it: its settings for
// the set-up pages (with its generator), and for the settings list.
#include "jitter_settings_port.h"
#include "view_set_engines.h"

class CJitterFunction;
class CJitterGenerator;

class JitterEnginePort final : public JitterSettingsPort {
  public:
    // The engine must already have its generator, because the constructor binds generator_ to it
    // for the port's whole life.
    explicit JitterEnginePort(CJitterFunction& engine);

    void ApplyConfig(const QString& name) override;
    std::uint32_t GetLineInterface1() override;
    void SetLineInterface1(std::uint8_t value) override;
    std::uint32_t GetHDB3AIM() override;
    // Writes the value that GetHDB3AIM reads.
    void SetLineCode(std::uint8_t value) override;
    std::uint32_t GetFrameType() override;
    void SetFrameType(std::uint8_t value) override;
    std::uint32_t GetPattern() override;
    std::uint32_t GetPattern16bit() override;
    void SetPattern(std::uint8_t code, std::uint32_t userWord) override;
    std::uint32_t GetPolarity() override;
    void SetPolarity(std::uint8_t value) override;
    std::uint8_t GetTxClkType() override;
    void SetTxClkType(std::uint8_t value) override;
    std::uint8_t GetHitThreshold() override;
    void SetHitThreshold(std::uint8_t tenths) override;
    double GetFrequency() override;
    double GetAmplitude() override;
    void SetFrequency(double hz) override;
    void SetAmplitude(double ui) override;
    int ClampAmplitudeMaskA(double hz) override;
    int ClampAmplitudeMaskB(double hz) override;
    int ClampFrequencyMaskA(double ui) override;
    int ClampFrequencyMaskB(double ui) override;
    void Start() override;

  private:
    CJitterFunction& engine_;
    // Bound once from engine_.GetGenerator(); all frequency, amplitude and clamp calls go here.
    CJitterGenerator& generator_;
};

// The engine's present settings, or those loaded with a stored record, for
// the settings list.
class JitterViewSettings final : public JitterSettings, private JitterGeneratorSettings {
  public:
    // Holds only a const reference, so the view never changes the engine.
    explicit JitterViewSettings(const CJitterFunction& engine) : engine_(engine) {}

    std::uint8_t GetLineInterface1() const override;
    std::uint8_t GetHDB3AIM() const override;
    std::uint8_t GetFrameType() const override;
    std::uint8_t GetPolarity() const override;
    std::uint8_t GetPattern() const override;
    std::uint32_t GetPattern16bit() const override;
    std::uint8_t GetTxClkType() const override;
    std::uint8_t GetHitThreshold() const override;
    // Returns the view itself through its private JitterGeneratorSettings base, which gives
    // callers a generator interface without a second object.
    const JitterGeneratorSettings* GetGenerator() const override { return this; }

  private:
    // Private here, but still callable virtually through the pointer that GetGenerator returns.
    double GetFrequency() const override;
    double GetAmplitude() const override;

    const CJitterFunction& engine_;
};
