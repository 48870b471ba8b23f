#pragma once
// What the jitter test's settings page (template 250) holds and shows,
// without a window: pattern, inversion and the standard they follow, the
// transmit clock, the hit threshold and the generated jitter's amplitude and
// frequency. Each button runs its pop-up or keypad; OK puts the value
// straight into the engine. A new amplitude may lower the frequency and a new
// frequency the amplitude, by the mask of the engine's line code; the lowered
// value is shown before the new one is programmed.
#include "e1_pattern_editor.h"
#include "editor_models.h"
#include "jitter_settings_port.h"
#include "setup_popups.h"

#include <QString>

#include <cstdint>

// The hit threshold in tenths of a UI from the typed number: its whole part
// and first decimal digit, taken from the text (0.7 is 7, 0.55 is 5).
std::uint8_t ThresholdTenths(const QString& text);

class JitterSetEx1Model {
  public:
    static constexpr int kPattern = E1PatternEditor::kPatternId;
    static constexpr int kInversion = E1PatternEditor::kInversionId;
    static constexpr int kStandard = E1PatternEditor::kStandardId;
    static constexpr int kTxClock = 1216;
    static constexpr int kThreshold = 1322;
    static constexpr int kAmplitude = 1043;
    static constexpr int kFrequency = 1153;
    // The labels whose texts begin the amplitude and frequency prompts.
    static constexpr int kAmplitudeLabel = 1510;
    static constexpr int kFrequencyLabel = 1202;
    static constexpr const char* kAmplitudeLabelText = "Уровень";
    static constexpr const char* kFrequencyLabelText = "Частота";
    // Keypad input kinds.
    static constexpr int kThresholdKind = 10;
    static constexpr int kAmplitudeKind = 31;
    static constexpr int kFrequencyKind = 32;

    // Reads the engine as the page is built. frameType is kept, not used.
    JitterSetEx1Model(JitterSettingsPort& engine, std::uint8_t frameType);

    // Every caption: pattern, standard (with the inversion), transmit clock,
    // threshold, frequency, amplitude.
    void UpdateControls();
    // A click on button id.
    void OnCommand(int id, SetupPopups& popups);

    const EditorControls& Controls() const { return controls_; }
    std::uint8_t FrameType() const { return frameType_; }
    std::uint8_t TxClock() const { return txClock_; }
    std::uint8_t Threshold() const { return threshold_; }
    const QString& ThresholdText() const { return thresholdText_; }

  private:
    void ShowTxClock();
    void ShowFrequency();
    void ShowAmplitude();
    void OnTxClock(SetupPopups& popups);
    void OnThreshold(SetupPopups& popups);
    void OnAmplitude(SetupPopups& popups);
    void OnFrequency(SetupPopups& popups);
    bool amiLine();

    JitterSettingsPort& engine_;
    EditorControls controls_;
    E1PatternEditor pattern_;
    std::uint8_t frameType_;
    std::uint8_t txClock_;
    std::uint8_t threshold_;
    QString thresholdText_;
};
