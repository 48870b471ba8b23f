#pragma once
// What each page of the converter settings wizard holds and shows, without a
// window: copies of the engine's settings and the rules between them, one
// pop-up per value button, each value written to the engine the moment its
// pop-up ends with OK. The direction pages differ by template.
#include "converter_settings_port.h"
#include "editor_models.h"
#include "event_period_editor.h"
#include "setup_popups.h"
#include "start_settings_editor.h"

#include <QString>

#include <array>
#include <cstdint>

// The four direction pages: E1 to data (260), data to E1 (267), E1 to G.703
// (268), G.703 to E1 (269).
class ConverterLineModel {
  public:
    static constexpr int kE1ToDataPage = 260, kDataToE1Page = 267, kE1ToG703Page = 268, kG703ToE1Page = 269;
    // Value buttons.
    static constexpr int kLineInterface = 1143, kLineCode = 1221, kFrameType = 1220, kSlots = 1047,
                         kClkEdge = 1481, kRxClk = 1487, kSpeedN = 1486, kOctet = 1325;
    // Read-only fields: the E1 transmit clock on 260, the transmit clock and
    // the bandwidth on 267, the fixed texts of the G.703 pages.
    static constexpr int kE1TxClk = 1461, kTxClk = 1464, kBandwidth = 1382, kG703E1TxClk = 1385,
                         kG703BlockTx = 1386, kG703Rate = 1387, kG703TxClk = 1389, kG703BlockRx = 1388;

    ConverterLineModel(ConverterSettingsPort& engine, int templateId);

    // Every caption with its forced clocks and, on 267, the rate rules.
    void Init();
    void OnCommand(int id, SetupPopups& popups);
    // 267: the frame structure and the timeslot button that N allows.
    void ApplyRateRules();

    const EditorControls& Controls() const { return controls_; }
    std::uint8_t FrameType() const { return frameType_; }
    std::uint8_t SpeedN() const { return speedN_; }
    // 267: N is 31 on an interface that is not V.24.
    bool ThirtyOneSlots() const { return pcm31_; }

  private:
    bool DataPage() const { return template_ == kE1ToDataPage || template_ == kDataToE1Page; }
    // The map the page edits: 1 on 260 and 268, 2 on 267 and 269.
    bool EditsMap1() const { return template_ == kE1ToDataPage || template_ == kE1ToG703Page; }
    // The datacom side of the page is V.24.
    bool OnV24();
    void ReadSlots();
    std::uint8_t MapCount();
    void ShowFrame();
    void ShowSlotCount();
    // 260: the frame and the timeslot button it allows.
    void ShowFrameAndSlots();
    void SetFrame(std::uint8_t code);
    void OnFrame(SetupPopups& popups);
    void OnSlots(SetupPopups& popups);
    void OnSpeed(SetupPopups& popups);
    void OnRxClock(SetupPopups& popups);
    void OnEdge(SetupPopups& popups);

    ConverterSettingsPort& engine_;
    int template_;
    EditorControls controls_;
    std::uint8_t lineInterface_, lineCode_, frameType_, rxClkMode_ = 0, clkEdge_ = 0, speedN_ = 0, octet_ = 0;
    QString speedText_;
    bool pcm31_ = false;
    std::array<std::uint16_t, 4> words_{};
    SlotFlags map1_{}, map2_{};
};

// The pattern and error page (265).
class ConverterPatternModel {
  public:
    static constexpr int kTemplate = 265;
    static constexpr int kPattern = 1030, kInversion = 1031, kResolution = EventPeriodEditor::kResolutionId,
                         kErrorInsert = 1407;
    // Read-only fields.
    static constexpr int kStandard = 1160, kErrorType = 1400;

    explicit ConverterPatternModel(ConverterSettingsPort& engine);

    void Init();
    // Re-reads the inversion and shows whether pattern and inversion follow ITU-T.
    void ShowStandard();
    void OnCommand(int id, SetupPopups& popups);

    const EditorControls& Controls() const { return controls_; }

  private:
    void ShowPattern();
    void ShowInversion();
    void ShowErrorInsertion();
    void OnPattern(SetupPopups& popups);
    void OnInversion(SetupPopups& popups);
    void OnErrorInsertion(SetupPopups& popups);

    ConverterSettingsPort& engine_;
    EditorControls controls_;
    std::uint8_t polarity_, pattern_;
    std::uint32_t userWord_;
    QString userWordText_;
    std::uint8_t errorMode_, errorRatio_;
    EventPeriodEditor period_;
};

// The start page (266) over the converter start settings.
class ConverterStartModel {
  public:
    static constexpr int kTemplate = 266;

    ConverterStartModel();

    void Init() { start_.ShowAll(); }
    void OnCommand(int id, SetupPopups& popups) { start_.OnCommand(id, popups); }
    const EditorControls& Controls() const { return controls_; }

  private:
    EditorControls controls_;
    StartSettingsEditor start_;
};
