#pragma once
// What the datacom test's first page holds and shows, without a window: the
// configuration in use, the interface, the DTE/DCE side and the transmission,
// each written to the engine the moment its pop-up ends with OK, with the
// rules that tie them: X.21 is always synchronous, a character pattern gives
// way to the reset pattern when the transmission turns synchronous, V.24
// carries at most 2 x 64 kbit/s, and the clock sources follow side,
// interface and transmission.
#include "datacom_settings_port.h"
#include "editor_models.h"
#include "setup_popups.h"

#include <QString>

#include <cstdint>
#include <functional>

class ActiveEngine;

class SetDataFstModel {
  public:
    static constexpr int kConfig = 1022;
    static constexpr int kInterface = 1143;
    static constexpr int kMode = 1145;
    static constexpr int kTransmission = 1146;
    static constexpr int kLeads = 1452;
    static constexpr int kSettings = 1021;
    static constexpr int kStart = 1017;

    static constexpr std::uint8_t kX21 = 3;
    // The pattern a character pattern gives way to: 2^15-1, inverted.
    static constexpr std::uint8_t kResetPattern = 1;
    static constexpr std::uint32_t kResetUserWord = 0xECF0ECF0;
    static constexpr std::uint8_t kResetPolarity = 1;

    // engine and test are the one datacom engine; the name of its current
    // configuration is read here.
    SetDataFstModel(DatacomSettingsPort& engine, ActiveEngine& test);

    // The configuration caption, then interface, side and transmission read
    // from the engine and shown, then the clock rules.
    void RefreshFromEngine();
    // The interface caption and its rules (a code above 7 keeps the caption
    // and has none).
    void ShowInterface(std::uint8_t code);
    // Non-zero: the transmission becomes synchronous and its button is
    // disabled; zero enables the button.
    void ForceSynchronous(int flag);
    void ShowMode(std::uint8_t mode);
    void ShowTransmission(std::uint8_t value);
    // The clock sources as side, interface and transmission require; a
    // source already right is not written again.
    void ApplyClockRules();

    // The value buttons; each returns whether its pop-up ended with OK.
    bool OnBtnInterface(SetupPopups& popups);
    bool OnBtnMode(SetupPopups& popups);
    bool OnBtnTransmission(SetupPopups& popups);
    bool OnBtnConfig(SetupPopups& popups);

    // Opens the result window: engine, character-pattern flag, transmission,
    // live flag.
    using ResultOpener = std::function<void(ActiveEngine*, int, int, int)>;
    // Offers to keep changed settings, reads the configuration name again,
    // then opens the result window whatever was answered.
    void OnBtnStart(const ResultOpener& openResult);

    const EditorControls& Controls() const { return controls_; }
    const QString& ConfigName() const { return configName_; }
    std::uint8_t Interface() const { return interface_; }
    std::uint8_t Mode() const { return mode_; }
    std::uint8_t Transmission() const { return transmission_; }
    DatacomSettingsPort& Engine() const { return engine_; }

  private:
    void ResetCharacterPattern();

    DatacomSettingsPort& engine_;
    ActiveEngine& test_;
    EditorControls controls_;
    QString configName_;
    std::uint8_t interface_ = 0;
    std::uint8_t mode_ = 0;
    std::uint8_t transmission_ = 0;
};
