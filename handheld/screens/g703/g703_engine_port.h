/*
 * Declares two adapters over one CG703Function. Each holds a reference, so the engine must outlive
 * it. G703EnginePort implements the writable G703SettingsPort that the set-up models take, and
 * G703ViewSettings implements the read-only G703Settings handed to the settings list.
 */
#pragma once
// The program's G.703 engine as its set-up pages (G703EnginePort) and the
// settings list (G703ViewSettings) see it.
#include "g703_settings_port.h"
#include "view_set_engines.h"

// A forward declaration is enough because only references to the engine are stored here.
class CG703Function;

class G703EnginePort final : public G703SettingsPort {
  public:
    // Binds to the caller's engine; the adapter neither copies nor owns it.
    explicit G703EnginePort(CG703Function& engine) : engine_(engine) {}

    void ApplyConfig(const QString& name) override;
    std::uint32_t GetPattern() override;
    std::uint32_t GetPattern16bit() override;
    void SetPattern(std::uint8_t code, std::uint32_t userWord) override;
    std::uint32_t GetPolarity() override;
    void SetPolarity(std::uint8_t value) override;
    std::uint32_t GetEventPeriod() override;
    void SetEventPeriod(std::uint8_t code) override;
    std::uint8_t GetOctet() override;
    void SetOctet(std::uint8_t value) override;
    std::uint8_t GetTxClock() override;
    void SetTxClock(std::uint8_t value) override;
    std::uint8_t GetErrorMode() override;
    void SetErrorMode(std::uint8_t value) override;
    std::uint8_t GetErrorRatio() override;
    void SetErrorRatio(std::uint8_t value) override;

  private:
    CG703Function& engine_;
};

class G703ViewSettings final : public G703Settings {
  public:
    // The const reference lets a const engine be shown in the settings list.
    explicit G703ViewSettings(const CG703Function& engine) : engine_(engine) {}

    std::uint8_t GetPolarity() const override;
    std::uint8_t GetPattern() const override;
    std::uint32_t GetPattern16bit() const override;
    std::uint8_t GetErrorMode() const override;
    std::uint8_t GetErrorRatio() const override;
    std::uint8_t GetTxClock() const override;
    std::uint8_t GetOctet() const override;

  private:
    const CG703Function& engine_;
};
