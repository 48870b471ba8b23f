#pragma once
// The engine of the listen/speak test (FunctionType 15): line A receives a
// framed signal and the loudspeaker plays the lowest timeslot of the transmit
// masks (timeslot 0 excluded). Start switches the speaker on and Stop off; no
// test runs (no test timer, no analyses), the status monitor runs while the
// engine is active.
#include "CTestFunction.h"

#include <cstdint>

class CE1Line;
class CFrameAnalysis;
struct PCMSpeakerSetParamRow;

class CPCMSpeakerFunction : public CTestFunction {
  public:
    static constexpr std::uint8_t kFunctionType = 15;
    // Start with no timeslot but 0 in the transmit masks.
    static constexpr int kNoListenSlot = -1;

    CPCMSpeakerFunction();
    ~CPCMSpeakerFunction() override = default;

    // FPGA image 0, DSP program 0, the speaker routing, DSP function 4.
    void SetupHardware() override;
    // Speaker off, default frame words, internal clock, no error insertion,
    // then the current preset.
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
    // Speaker off; the listen timeslot stays programmed.
    void Stop() override;
    // Speaker on for the listen timeslot; nothing when the masks give none.
    void Start() override;

    void SetLineInterface1(std::uint8_t code);
    void SetHDB3AIM(std::uint8_t code);
    // Monitor paused; the masks written again for the new framing.
    void SetFrameType(std::uint8_t code);
    void SetSlots(const std::uint16_t masks[4]);
    std::uint8_t GetLineInterface1() const;
    std::uint8_t GetHDB3AIM() const;
    std::uint8_t GetFrameType() const;
    void GetSlots(std::uint16_t masks[4]) const;
    // The speaker and its volume.
    CFrameAnalysis* GetFrameAnalysis() const { return frames_; }

    // The lowest transmit timeslot but 0 (1-31), or kNoListenSlot.
    static int ListenSlot(std::uint16_t txLow, std::uint16_t txHigh);
    PCMSpeakerSetParamRow MakeRow() const;

  private:
    CE1Line* line_;
    CFrameAnalysis* frames_;
};
