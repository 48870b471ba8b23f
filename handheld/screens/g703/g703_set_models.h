#pragma once
// What the G.703 set-up page (template 255) and its settings page (template
// 256) hold and show, without a window. The set-up page: the configuration
// set, pattern, inversion and the standard they follow, and Start. The
// settings page: transmit clock, octet timing, error insertion (bit errors
// only), the event resolution and the G.703 start settings. Each button runs
// its pop-up; OK puts the value straight into the engine or the start
// settings.
#include "editor_models.h"
#include "event_period_editor.h"
#include "g703_settings_port.h"
#include "e1_pattern_editor.h"
#include "error_insert_editor.h"
#include "setup_popups.h"
#include "start_settings_editor.h"

#include <QString>

#include <cstdint>
#include <functional>

class ActiveEngine;

class G703SetBaseModel {
  public:
    static constexpr int kConfig = 1022;
    static constexpr int kPattern = E1PatternEditor::kPatternId;
    static constexpr int kInversion = E1PatternEditor::kInversionId;
    static constexpr int kStandard = E1PatternEditor::kStandardId;
    static constexpr int kMoreSettings = 1021;
    static constexpr int kStart = 1017;
    // The configuration dialog's kind with the G.703 automatic configuration.
    static constexpr int kConfigKind = 4;

    // settings and test are the one engine; the name of its current
    // configuration is read here.
    G703SetBaseModel(G703SettingsPort& settings, ActiveEngine& test);

    // The configuration caption, then pattern, inversion and standard read
    // from the engine.
    void RefreshAll();
    // The configuration set and the pattern and inversion buttons; true when
    // id is one of them.
    bool OnCommand(int id, SetupPopups& popups);

    // Opens the result window: engine, live flag.
    using ResultOpener = std::function<void(ActiveEngine*, int)>;
    // Offers to keep changed settings, reads the configuration name again,
    // then opens the result window live.
    void OnStart(const ResultOpener& openResult);

    const EditorControls& Controls() const { return controls_; }
    const QString& ConfigName() const { return configName_; }
    const E1PatternEditor& Pattern() const { return pattern_; }

  private:
    void OnConfig(SetupPopups& popups);

    G703SettingsPort& settings_;
    ActiveEngine& test_;
    EditorControls controls_;
    QString configName_;
    E1PatternEditor pattern_;
};

class G703SetEx1Model {
  public:
    static constexpr int kTxClock = 1324;
    static constexpr int kOctet = 1325;
    static constexpr int kErrorInsert = 1407;
    static constexpr int kErrorType = 1400; // read-only edit box
    static constexpr int kResolution = EventPeriodEditor::kResolutionId;

    // Reads error mode, rate, octet timing, transmit clock and the event
    // period from the engine, and the start settings; a start that is not
    // scheduled is proposed for now + 5 minutes, in the page and in the
    // settings.
    explicit G703SetEx1Model(G703SettingsPort& engine, StartSettings start = G703StartSettings());

    // Every caption, the start type and its enabling last.
    void RefreshAll();
    void OnCommand(int id, SetupPopups& popups);

    const EditorControls& Controls() const { return controls_; }
    const StartSettingsEditor& Start() const { return start_; }
    std::uint8_t ErrorMode() const { return errorMode_; }
    std::uint8_t ErrorRatio() const { return errorRatio_; }
    std::uint8_t Octet() const { return octet_; }
    std::uint8_t TxClock() const { return txClock_; }

  private:
    void ShowTxClock();
    void ShowOctet();
    void ShowErrorInsert();
    void OnTxClock(SetupPopups& popups);
    void OnOctet(SetupPopups& popups);
    void OnErrorInsert(SetupPopups& popups);

    G703SettingsPort& engine_;
    EditorControls controls_;
    std::uint8_t errorMode_;
    std::uint8_t errorRatio_;
    std::uint8_t octet_;
    std::uint8_t txClock_;
    EventPeriodEditor resolution_;
    StartSettingsEditor start_;
};
