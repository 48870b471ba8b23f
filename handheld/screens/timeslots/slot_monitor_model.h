#pragma once
// The timeslot monitor without its window: its rows and their texts by
// display variant and line, the volume keys with their loudspeaker rules, the
// capture around an open monitor, and the volume meter's bars.
#include "slot_sources.h"

#include <QRect>
#include <QStringList>

#include <array>
#include <cstdint>

// Display variants: 1 termination, 2 monitoring and through, 3 VF channel,
// 4 drop and insert. Line 0 is line A.
struct SlotMonitorLayout {
    QStringList labels; // column 0, one row each
    bool volumeKeys = true;
    bool picture = true;
    bool meter = false;
    bool capture = false;
};
SlotMonitorLayout MonitorLayout(int variant, int line);

struct SlotReadings {
    std::uint8_t listenByte = 0;
    float level = 0.0f;
    std::uint16_t toneHz = 0;
    float toneLevel = 0.0f;
};
// Column 1 of the rows MonitorLayout gives: the data byte as bits, then the
// level, or the tone's frequency and level.
QStringList MonitorValues(int variant, int line, const SlotReadings& r);

// Capture levels above this are no signal.
inline constexpr float kNoLevelAbove = 99.0f;
// Tones below this are none.
inline constexpr int kNoToneBelowHz = 10;

// The monitor's doings on the frame analysis and the capture: opening, the
// volume keys and closing. The volume is the monitor's own copy, taken from
// the analysis, which keeps the last one set for the next monitor.
class SlotMonitorControl {
  public:
    static constexpr int kMaxVolume = 7;

    SlotMonitorControl(SlotFrameAnalysis& analysis, SlotMeasurements& measurements, int variant, int line);

    // The speaker on for a volume above 0, else off; the capture starts for
    // variants 2 and 3.
    void Open();
    // One reading of everything the rows show: the analysis inside the
    // results read scope, the capture through its own lock.
    SlotReadings Read() const;
    // Nothing at 0; reaching 0 switches the speaker off. True when the
    // volume was set (and the meter needs a repaint).
    bool VolumeDown();
    // Capped at 7 (where 7 is set again); reaching 1 switches the speaker on.
    bool VolumeUp();
    // The capture stops (variants 2 and 3) and the speaker goes off. Runs once.
    void Close();

    int Volume() const { return volume_; }
    const SlotMonitorLayout& Layout() const { return layout_; }
    int Variant() const { return variant_; }
    int Line() const { return line_; }

  private:
    SlotFrameAnalysis& analysis_;
    SlotMeasurements& measurements_;
    int variant_;
    int line_;
    SlotMonitorLayout layout_;
    int volume_;
    bool open_ = false;
};

// The seven bars of the volume meter drawn in rectangle r (right and bottom
// exclusive): bar i is 5 pixels wide, and each is 4 pixels taller than the
// one to its left. A bar's rectangle is as r: right and bottom exclusive.
struct MeterBar {
    int left, top, right, bottom;
};
inline constexpr int kMeterBars = 7;
std::array<MeterBar, kMeterBars> VolumeMeterBars(int left, int top, int right, int bottom);
