#pragma once
// The timeslot map (template 286): the 32 timeslots of the received frame as
// check-box buttons, checked while the timeslot's content changes; a press on
// an active timeslot opens its monitor. Modal, placed at the top left of the
// screen, operated by touch only. While live, it refreshes every second until
// one refresh after the test has stopped.
#include "hh_dialog.h"
#include "slot_map_model.h"
#include "sys_colors.h"

#include <array>

class CColorLabel;
class CSkinButton;
class DialogTimers;

class C2MResStatusDlg : public HhDialog {
  public:
    static constexpr int kTemplate = 286;
    static constexpr int kTitleId = 1190;
    static constexpr int kRefreshTimer = 1;
    static constexpr qint64 kRefreshMs = 1000;
    // Background of a checked (active) timeslot: red 0, green 191, blue 255.
    static constexpr COLORREF kActiveColor = 0xFFBF00;

    // analysis: the line's frame analysis, kept alive by the caller; variant:
    // the display variant (1-4); live: 1 for a running test; line: 0 line A,
    // 1 line B. measurements: what the monitors read; nullptr for the program's.
    C2MResStatusDlg(SlotFrameAnalysis* analysis, int variant, int live, int line, QWidget* parent = nullptr,
                    SlotMeasurements* measurements = nullptr);

    void ApplySlotStates(const SlotStates& states, bool force);
    // The listen timeslot becomes t; its monitor runs modally.
    void OnSlotClicked(int slot);

    CSkinButton* SlotButton(int slot) const { return buttons_[slot]; }
    SlotFrameAnalysis* Analysis() const { return analysis_; }
    int Variant() const { return variant_; }
    int Live() const { return live_; }
    int Line() const { return line_; }
    bool Refreshing() const;

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void StyleSlotButton(CSkinButton& button);
    SlotStates readStates() const;
    bool readPcm31() const;
    void onTimer(int id);

    SlotFrameAnalysis* analysis_;
    SlotMeasurements* measurements_;
    int variant_;
    int live_;
    int line_;
    SlotButtonsModel model_;
    CColorLabel* title_;
    CSkinButton* close_;
    std::array<CSkinButton*, 32> buttons_{};
    DialogTimers* timers_;
};
