#pragma once
// What the datacom test's asynchronous page (template 182) holds and shows,
// without a window: character length, the fixed start bit, stop bits,
// parity, rate and the datacom start settings. The values are copies of the
// engine's taken as the page is built; each button runs its pop-up and OK
// puts the value straight into the engine or the start settings.
#include "data_set_ex_model.h"
#include "datacom_settings_port.h"
#include "editor_models.h"
#include "setup_popups.h"
#include "start_settings_editor.h"

#include <cstdint>

class DataSetEx2Model final : public DatacomAsyncLink {
  public:
    static constexpr int kCharacterLength = 1038;
    static constexpr int kStartBit = 1404; // read-only edit box
    static constexpr int kStopBits = 1039;
    static constexpr int kParity = 1149;
    static constexpr int kRate = 1041;

    // Reads the engine and the start settings, as the page is built.
    explicit DataSetEx2Model(DatacomSettingsPort& engine, StartSettings start = DatacomStartSettings());

    // Every caption, the start type and its enabling last.
    void Init();
    void RefreshRate() override;
    void ApplyCharacterRule() override;
    void OnCommand(int id, SetupPopups& popups);

    const EditorControls& Controls() const { return controls_; }
    const StartSettingsEditor& Start() const { return start_; }
    std::uint8_t CharacterLength() const { return characterLength_; }
    std::uint8_t StopBits() const { return stopBits_; }
    std::uint8_t Parity() const { return parity_; }
    std::uint8_t Rate() const { return rate_; }

  private:
    void OnCharacterLength(SetupPopups& popups);
    void OnStopBits(SetupPopups& popups);
    void OnParity(SetupPopups& popups);
    void OnRate(SetupPopups& popups);
    // The stop bits a new character length allows; sent when they change.
    void FitStopBits();
    void SetStopBits(std::uint8_t code);

    DatacomSettingsPort& engine_;
    EditorControls controls_;
    std::uint8_t characterLength_;
    std::uint8_t stopBits_;
    std::uint8_t parity_;
    std::uint8_t rate_;
    StartSettingsEditor start_;
};
