/*
 * VfEnginePort gives the set-up pages the VfSettingsPort view of the running VF-channel engine. It
 * holds only a reference, so the engine must outlive the port, and every call lands on that one
 * engine. The event period is answered here with nothing behind it.
 */
#pragma once
// The program's VF-channel engine as its set-up pages see it.
#include "vf_settings_port.h"

class CPCMFunction;

class VfEnginePort final : public VfSettingsPort {
  public:
    // Stores a reference and takes no ownership.
    explicit VfEnginePort(CPCMFunction& engine) : engine_(engine) {}

    void ApplyConfig(const QString& name) override;
    std::uint32_t GetLineInterface1() override;
    void SetLineInterface1(std::uint8_t value) override;
    std::uint32_t GetHDB3AIM() override;
    void SetHDB3AIM(std::uint8_t value) override;
    std::uint32_t GetFrameType() override;
    void SetFrameType(std::uint8_t value) override;
    // The VF test keeps no event log.
    std::uint32_t GetEventPeriod() override { return 0; }
    // A page that sets the event period changes nothing, and reading it back gives 0.
    void SetEventPeriod(std::uint8_t) override {}
    std::uint8_t GetErrorType() override;
    void SetErrorType(std::uint8_t value) override;
    std::uint8_t GetErrorMode() override;
    void SetErrorMode(std::uint8_t value) override;
    std::uint8_t GetErrorRatio() override;
    void SetErrorRatio(std::uint8_t value) override;
    std::uint8_t GetAlarmType() override;
    void SetAlarmType(std::uint8_t value) override;
    std::uint8_t GetTxIdleWord() override;
    void SetTxIdleWord(std::uint8_t value) override;
    std::uint16_t GetTxSignalFreq() override;
    void SetTxSignalFreq(std::uint16_t hz) override;
    float GetTxSignalLevel() override;
    void SetTxSignalLevel(float dbm) override;
    void GetSlots(SlotWords& words) override;
    void SetSlots(const SlotWords& words) override;
    std::uint8_t GetTxClkType() override;
    std::int16_t GetTxClkDif() override;
    std::uint8_t GetTxExternClk() override;
    void SetTxClkType(std::uint8_t value) override;
    void SetTxClkDif(std::int16_t value) override;
    void SetTxExternClk(std::uint8_t value) override;
    CE1FrameWords& GetFrameWords() override;
    CE1Ts16Settings& GetTs16Settings() override;
    std::uint8_t GetFrameWordMode() override;
    std::uint8_t GetTs16Mode() override;
    void ApplyFrameWords(std::uint8_t mode) override;
    void ApplyTs16Settings(std::uint8_t mode) override;
    int GetCcs() override;
    void SetCcs(int flag) override;

  private:
    // A reference member makes the port non-assignable, and it always names the engine that was
    // given at construction.
    CPCMFunction& engine_;
};
