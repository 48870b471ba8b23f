#pragma once
// What the VF-channel test's first setting page (template 221) holds and
// shows, without a window: error insertion (type, mode, rate), the test tone's
// frequency and level, the idle code, the timeslots carrying the tone, and
// the buttons of the FAS/NFAS and TS16 editors with the rules that disable
// them. Values are copies of the engine's taken as the page is built; OK of a
// pop-up puts the value straight into the engine.
#include "editor_models.h"
#include "error_insert_editor.h"
#include "setup_popups.h"
#include "vf_settings_port.h"

#include <QString>

#include <cstdint>

class PcmSetEx1Model {
  public:
    static constexpr int kErrorInsert = ErrorInsertEditor::kInsertId;
    static constexpr int kErrorType = 1151;
    static constexpr int kSlots = 1047;
    static constexpr int kFrequency = 1293;
    static constexpr int kLevel = 1294;
    static constexpr int kIdleCode = 1331;
    static constexpr int kFrameWords = 1163;
    static constexpr int kTs16 = 1046;

    // lineCode, alarmType, frameType: the set-up page's copies, kept as they are.
    PcmSetEx1Model(VfSettingsPort& engine, std::uint8_t lineCode, std::uint8_t alarmType,
                   std::uint8_t frameType);

    // The tone and idle-code captions, then error type, error mode, FAS/NFAS
    // and TS16 buttons (which may set the words back to their defaults).
    void UpdateControls();
    void OnCommand(int id, SetupPopups& popups);

    const EditorControls& Controls() const { return controls_; }
    std::uint8_t ErrorType() const { return errors_.Type(); }
    std::uint8_t ErrorMode() const { return errors_.Mode(); }
    std::uint8_t ErrorRatio() const { return errors_.Ratio(); }
    std::uint16_t Frequency() const { return frequency_; }
    float Level() const { return level_; }
    std::uint8_t IdleWord() const { return idleWord_; }
    const SlotWords& Slots() const { return slots_; }
    int Ccs() const { return ccs_; }

  private:
    void ReadSlots();
    void ShowFrameWords();
    void ShowTs16();
    bool AlarmSendsNoWords() const;
    void OnSlots(SetupPopups& popups);
    void OnFrequency(SetupPopups& popups);
    void OnLevel(SetupPopups& popups);
    void OnIdleCode(SetupPopups& popups);
    void OnFrameWords(SetupPopups& popups);

    VfSettingsPort& engine_;
    EditorControls controls_;
    std::uint8_t lineCode_;
    std::uint8_t alarmType_;
    std::uint8_t frameType_;
    ErrorInsertEditor errors_;
    std::uint8_t idleWord_;
    QString idleText_;
    std::uint16_t frequency_;
    QString frequencyText_;
    float level_;
    QString levelText_;
    SlotWords slots_{};
    SlotFlags flags_{};
    int ccs_;
    std::uint8_t frameWordsMode_;
    std::uint8_t ts16Mode_;
};
