/*
 * Builds the timeslot monitor's rows and values from the display variant and line, and drives the
 * monitor's loudspeaker and capture through the two source interfaces. MonitorLayout decides which
 * rows exist, MonitorValues formats one SlotReadings into the second column, and
 * SlotMonitorControl::Read fills only the fields those rows show, so all three must agree on the
 * variant and line tests. The control keeps its own volume and pushes each change to the analysis.
 * Open and Close come as a pair for the speaker and capture. VolumeMeterBars derives the bar
 * rectangles from a rectangle alone.
 */
#include "slot_monitor_model.h"

#include "global_functions.h"
#include "results_read_scope.h"

#include <algorithm>

namespace {

constexpr int kDataText = 410;
constexpr int kFrequencyText = 395;
constexpr int kLevelText = 401;

bool showsLevel(int variant, int line)
{
    return variant == 2 && line == 0;
}

QString levelText(float db)
{
    return QString::asprintf("%.1f dB", static_cast<double>(db));
}

} // namespace

SlotMonitorLayout MonitorLayout(int variant, int line)
{
    SlotMonitorLayout layout;
    layout.labels << LoadStringById(kDataText);
    if (showsLevel(variant, line))
        layout.labels << LoadStringById(kLevelText);
    else if (variant == 3)
        layout.labels << LoadStringById(kFrequencyText) << LoadStringById(kLevelText);
    // Variants 1 and 4 lose the volume keys and the picture; the rest keep them.
    const bool noSound = variant == 1 || variant == 4;
    layout.volumeKeys = !noSound;
    layout.picture = !noSound;
    // Only variants 2 and 3 get a meter and a capture, so Open and Close touch the capture just
    // for them.
    layout.meter = layout.capture = variant == 2 || variant == 3;
    return layout;
}

QStringList MonitorValues(int variant, int line, const SlotReadings& r)
{
    QStringList values{ByteToBitString(r.listenByte)};
    const QString none = QStringLiteral("N/A");
    if (showsLevel(variant, line)) {
        // A level above kNoLevelAbove, such as the 100.0 of no signal, shows N/A instead of a
        // number.
        values << (r.level > kNoLevelAbove ? none : levelText(r.level));
    } else if (variant == 3) {
        // Both tone cells turn to N/A together, so the values still match the three labels of
        // variant 3.
        if (r.toneHz < kNoToneBelowHz)
            values << none << none;
        else
            values << QString::asprintf("%d Hz", r.toneHz) << levelText(r.toneLevel);
    }
    return values;
}

SlotMonitorControl::SlotMonitorControl(SlotFrameAnalysis& analysis, SlotMeasurements& measurements,
                                       int variant, int line)
    : analysis_(analysis), measurements_(measurements), variant_(variant), line_(line),
      layout_(MonitorLayout(variant, line)), volume_(analysis.GetVolume())
{
}

void SlotMonitorControl::Open()
{
    open_ = true;
    analysis_.SetSpeakerOn(volume_ > 0);
    if (layout_.capture)
        measurements_.StartCapture();
}

SlotReadings SlotMonitorControl::Read() const
{
    SlotReadings r;
    {
        // Only the analysis read sits in the scope; the measurements guard themselves and are read
        // after the scope ends.
        ResultsReadScope scope;
        r.listenByte = analysis_.GetListenByte();
    }
    if (showsLevel(variant_, line_))
        r.level = measurements_.GetLevel();
    if (variant_ == 3) {
        r.toneHz = measurements_.GetToneFrequency();
        r.toneLevel = measurements_.GetToneLevel();
    }
    return r;
}

bool SlotMonitorControl::VolumeDown()
{
    if (volume_ == 0)
        return false;
    --volume_;
    if (volume_ == 0)
        analysis_.SetSpeakerOn(false);
    analysis_.SetVolume(volume_);
    return true;
}

bool SlotMonitorControl::VolumeUp()
{
    // At 7 the min keeps 7 and sets it again, so the call always returns true. From 0, the step to
    // 1 turns the speaker on.
    volume_ = std::min(volume_ + 1, kMaxVolume);
    if (volume_ == 1)
        analysis_.SetSpeakerOn(true);
    analysis_.SetVolume(volume_);
    return true;
}

void SlotMonitorControl::Close()
{
    // Stops a second Close, or a Close without Open, from stopping a capture that is not running.
    if (!open_)
        return;
    open_ = false;
    if (layout_.capture)
        measurements_.StopCapture();
    analysis_.SetSpeakerOn(false);
}

std::array<MeterBar, kMeterBars> VolumeMeterBars(int left, int top, int right, int bottom)
{
    // Example: a rectangle 107 wide gives step (107-35)/8 = 9, so bar 0 starts at x 9 and bar 1 at
    // 9*2+5 = 23, each bar 5 wide.
    const int step = (right - left - 35) / 8;
    const int base = (bottom - top) - 28;
    std::array<MeterBar, kMeterBars> bars{};
    for (int i = 0; i < kMeterBars; ++i) {
        const int x = left + (i + 1) * step + 5 * i;
        // Every bar ends 4 pixels above the bottom, and bar i is base + 4*i tall: a rectangle 60
        // high gives base 32, so bar 0 is 32 tall and bar 6 is 56.
        bars[i] = {x, bottom - base - 4 * (i + 1), x + 5, bottom - 4};
    }
    return bars;
}
