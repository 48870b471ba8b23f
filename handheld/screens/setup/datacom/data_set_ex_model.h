#pragma once
// What the datacom test's pattern page (template 176) holds and shows,
// without a window: pattern, inversion and the standard they follow, error
// insertion, the fixed error type and the statistics resolution. The values
// are copies of the engine's taken as the page is built; each button runs its
// pop-up and OK puts the value straight into the engine. A character pattern
// chosen in asynchronous mode also moves the asynchronous page's rate and
// character format, through the link below.
#include "datacom_settings_port.h"
#include "editor_models.h"
#include "event_period_editor.h"
#include "setup_popups.h"

#include <QString>

#include <cstdint>

// The asynchronous page as the pattern page reaches it.
class DatacomAsyncLink {
  public:
    virtual ~DatacomAsyncLink() = default;
    // Re-reads and shows the engine's asynchronous rate.
    virtual void RefreshRate() = 0;
    // 8-bit characters and no 1.5 stop bits while a character pattern is chosen.
    virtual void ApplyCharacterRule() = 0;
};

class DataSetExModel {
  public:
    static constexpr int kPattern = 1030;
    static constexpr int kInversion = 1031;
    static constexpr int kStandard = 1160; // read-only edit box
    static constexpr int kErrorInsert = 1407;
    static constexpr int kErrorType = 1400; // read-only edit box
    static constexpr int kResolution = EventPeriodEditor::kResolutionId;

    // modeFlag: the engine's transmission (1 asynchronous), its low 8 bits kept.
    DataSetExModel(DatacomSettingsPort& engine, std::int32_t modeFlag);

    // The asynchronous page that pattern changes reach; null for none.
    void SetAsyncPage(DatacomAsyncLink* page) { asyncPage_ = page; }

    // Every caption, as the page opens.
    void Init();
    // Re-reads the inversion and shows whether pattern and inversion follow ITU-T.
    void UpdateStandard();
    void OnCommand(int id, SetupPopups& popups);

    const EditorControls& Controls() const { return controls_; }
    std::uint8_t Pattern() const { return pattern_; }
    std::uint32_t UserWord() const { return userWord_; }
    std::uint8_t Inversion() const { return inversion_; }
    std::uint8_t ErrorMode() const { return errorMode_; }
    std::uint8_t ErrorRatio() const { return errorRatio_; }
    std::uint8_t ModeFlag() const { return modeFlag_; }

  private:
    void ShowPattern();
    void ShowInversion();
    void ShowErrorInsert();
    void OnPattern(SetupPopups& popups);
    void OnInversion(SetupPopups& popups);
    void OnErrorInsert(SetupPopups& popups);
    // The rate and character rules of a character pattern in asynchronous mode.
    void FollowCharacterPattern();

    DatacomSettingsPort& engine_;
    EditorControls controls_;
    std::uint8_t modeFlag_;
    DatacomAsyncLink* asyncPage_ = nullptr;
    std::uint8_t inversion_;
    std::uint8_t pattern_;
    std::uint32_t userWord_;
    QString userWordText_;
    std::uint8_t errorMode_;
    std::uint8_t errorRatio_;
    EventPeriodEditor resolution_;
};
