// The timeslot map's and monitor's logic without windows: the button grid,
// the state rules, the monitor's rows and texts, its volume and capture
// doings on recording fakes, and the meter's bars.
#include "recording_frame_analysis.h"
#include "slot_map_model.h"
#include "slot_monitor_model.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Every one of the 32 slots gets the same state value v.
SlotStates allStates(std::uint8_t v)
{
    SlotStates s;
    s.fill(v);
    return s;
}

const SlotButtonUpdate* find(const std::vector<SlotButtonUpdate>& updates, int slot)
{
    for (const SlotButtonUpdate& u : updates)
        if (u.slot == slot)
            return &u;
    // nullptr when no update names the slot, which the ASSERT_NE calls catch before dereferencing.
    return nullptr;
}

} // namespace

TEST(SlotMapGrid, ControlsTextsAndPlaces)
{
    const int ids[32] = {1225, 1465, 1227, 1218, 1229, 1230, 1231, 1351, 1354, 1234, 1358,
                         1236, 1361, 1238, 1239, 1240, 1241, 1242, 1243, 1244, 1245, 1246,
                         1247, 1248, 1249, 1250, 1251, 1252, 1253, 1254, 1255, 1256};
    std::set<int> seen;
    for (int t = 0; t < 32; ++t) {
        const SlotButtonPlace p = SlotButtonAt(t);
        // The ids are not one run: slots 1, 3, 7, 8, 10 and 12 take ids outside 1225 to 1256. Each
        // must still map back to its slot through SlotOfControl.
        EXPECT_EQ(p.controlId, ids[t]) << t;
        EXPECT_EQ(SlotOfControl(p.controlId), t);
        seen.insert(p.controlId);
        const QString text = t == 0    ? QStringLiteral("F")
                             : t == 16 ? QStringLiteral("S")
                                       : QString::number(t);
        EXPECT_EQ(p.text, text);
    }
    // All 32 ids are distinct, and ids not in the table, such as 1 or 1257, map to -1.
    EXPECT_EQ(seen.size(), 32u);
    EXPECT_EQ(SlotOfControl(1), -1);
    EXPECT_EQ(SlotOfControl(1257), -1);
    // Corners and a middle one of the 4 x 8 grid.
    EXPECT_EQ(SlotButtonAt(0).x, 8);
    EXPECT_EQ(SlotButtonAt(0).y, 52);
    // Columns step by 15 and rows by 29. Slot 7 is row 0, column 7: 8 + 7*15 = 113. Slot 12 is row
    // 1, column 4: x = 68, y = 52 + 29 = 81. Slot 31 is row 3: y = 52 + 3*29 = 139.
    EXPECT_EQ(SlotButtonAt(7).x, 113);
    EXPECT_EQ(SlotButtonAt(12).x, 68);
    EXPECT_EQ(SlotButtonAt(12).y, 81);
    EXPECT_EQ(SlotButtonAt(31).x, 113);
    EXPECT_EQ(SlotButtonAt(31).y, 139);
}

TEST(SlotMapStates, ForcedApplyChecksExactlyTheActiveSlots)
{
    SlotStates states{};
    states[0] = 1;
    states[5] = 1;
    states[16] = 1;
    states[31] = 1;
    states[7] = 2; // not 1: not active
    for (bool pcm31 : {false, true}) {
        SlotButtonsModel model(allStates(0));
        // A forced apply returns an update for all 32 slots, even where the state matches the
        // all-zero cache.
        const auto updates = model.ApplySlotStates(states, pcm31, true);
        EXPECT_EQ(updates.size(), 32u);
        for (int t = 1; t < 32; ++t) {
            if (t == 16)
                continue;
            ASSERT_NE(find(updates, t), nullptr) << t;
            // A slot is checked only when its state is exactly 1, so slot 7 with state 2 stays
            // unchecked.
            EXPECT_EQ(find(updates, t)->check, t == 5 || t == 31 ? 1 : 0) << t;
            // Ordinary slots leave enabled unset; only TS0 and TS16 carry an enablement.
            EXPECT_FALSE(find(updates, t)->enabled.has_value());
        }
        const SlotButtonUpdate* ts0 = find(updates, 0);
        EXPECT_EQ(ts0->check, 0);
        EXPECT_EQ(ts0->enabled, false);
        EXPECT_EQ(ts0->text, QStringLiteral("F"));
        // TS0's state is never taken.
        EXPECT_EQ(model.Cache()[0], 0);
        const SlotButtonUpdate* ts16 = find(updates, 16);
        // TS16 follows its state only under PCM31. Otherwise it is captioned S, disabled and
        // unchecked whatever its state.
        EXPECT_EQ(ts16->check, pcm31 ? 1 : 0);
        EXPECT_EQ(ts16->enabled, pcm31);
        EXPECT_EQ(ts16->text, pcm31 ? QStringLiteral("16") : QStringLiteral("S"));
    }
}

TEST(SlotMapStates, UnforcedApplyTouchesOnlyChangedSlots)
{
    SlotStates opening{};
    opening[3] = 1;
    opening[16] = 1;
    SlotButtonsModel model(opening);
    SlotStates next = opening;
    next[3] = 0;
    next[9] = 1;
    const auto updates = model.ApplySlotStates(next, true, false);
    // 3 and 9 changed; 16 is re-labelled and enabled but its check untouched; TS0 as always.
    ASSERT_EQ(updates.size(), 4u);
    EXPECT_EQ(find(updates, 3)->check, 0);
    EXPECT_EQ(find(updates, 9)->check, 1);
    EXPECT_FALSE(find(updates, 16)->check.has_value());
    EXPECT_EQ(find(updates, 16)->text, QStringLiteral("16"));
    // The cache now equals next, TS16 included, because PCM31 was on for this apply.
    EXPECT_EQ(model.Cache(), next);

    // The same states again change nothing but the fixed buttons.
    EXPECT_EQ(model.ApplySlotStates(next, true, false).size(), 2u);
    // Without PCM31 TS16's state is not taken into the cache.
    next[16] = 0;
    model.ApplySlotStates(next, false, false);
    EXPECT_EQ(model.Cache()[16], 1);
}

TEST(SlotMapPress, OpensOnlyForAnActiveSlotAndRoutesForTwoVariants)
{
    // The argument is the check after the press has toggled it, so 0 means the slot was shown
    // active.
    EXPECT_TRUE(PressOpensMonitor(0));
    EXPECT_FALSE(PressOpensMonitor(1));
    // Only variants 2 and 3 request listen programming after setting the slot.
    EXPECT_FALSE(RoutesListenSlot(1));
    EXPECT_TRUE(RoutesListenSlot(2));
    EXPECT_TRUE(RoutesListenSlot(3));
    EXPECT_FALSE(RoutesListenSlot(4));
}

TEST(SlotMonitorRows, LayoutByVariantAndLine)
{
    const QString data = QStringLiteral("данные"), freq = QStringLiteral("Частота"),
                  level = QStringLiteral("Уровень");
    struct Case {
        int variant, line;
        QStringList labels;
        bool sound; // volume keys and picture
        bool meter; // meter and capture
    };
    const Case cases[] = {
        {1, 0, {data}, false, false},
        {4, 0, {data}, false, false},
        {2, 0, {data, level}, true, true},
        {2, 1, {data}, true, true},
        {3, 0, {data, freq, level}, true, true},
    };
    for (const Case& c : cases) {
        // The sound flags (volume keys and picture) and the meter flags (meter and capture) are
        // checked in pairs.
        const SlotMonitorLayout l = MonitorLayout(c.variant, c.line);
        EXPECT_EQ(l.labels, c.labels) << c.variant << "/" << c.line;
        EXPECT_EQ(l.volumeKeys, c.sound) << c.variant;
        EXPECT_EQ(l.picture, c.sound) << c.variant;
        EXPECT_EQ(l.meter, c.meter) << c.variant;
        EXPECT_EQ(l.capture, c.meter) << c.variant;
    }
}

TEST(SlotMonitorRows, ValueTexts)
{
    struct Case {
        int variant, line;
        SlotReadings r;
        QStringList values;
    };
    const Case cases[] = {
        {1, 0, {0xA5, -50.0f, 1000, -3.0f}, {"10100101"}},
        {4, 0, {0x00, 0, 0, 0}, {"00000000"}},
        {2, 0, {0xFF, -12.3f, 0, 0}, {"11111111", "-12.3 dB"}},
        {2, 0, {0x01, 99.0f, 0, 0}, {"00000001", "99.0 dB"}},
        {2, 0, {0x01, 100.0f, 0, 0}, {"00000001", "N/A"}},
        {2, 1, {0x80, -12.3f, 0, 0}, {"10000000"}},
        {3, 0, {0x55, 0, 1020, -10.0f}, {"01010101", "1020 Hz", "-10.0 dB"}},
        {3, 0, {0x55, 0, 10, -40.04f}, {"01010101", "10 Hz", "-40.0 dB"}},
        {3, 0, {0x55, 0, 9, -10.0f}, {"01010101", "N/A", "N/A"}},
        {3, 1, {0x55, 0, 0, -10.0f}, {"01010101", "N/A", "N/A"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonitorValues(c.variant, c.line, c.r), c.values) << c.variant << "/" << c.line;
}

class SlotMonitorControlTest : public ::testing::Test {
  protected:
    RecordingFrameAnalysis analysis;
    RecordingMeasurements capture;
    std::vector<SlotCall> actions() const { return analysis.actions(); }
};

TEST_F(SlotMonitorControlTest, OpenSwitchesTheSpeakerByVolumeAndCapturesForTwoVariants)
{
    struct Case {
        int variant, volume, speaker;
        bool capture;
    };
    for (const Case& c :
         {Case{1, 4, 1, false}, Case{2, 4, 1, true}, Case{3, 0, 0, true}, Case{4, 0, 0, false}}) {
        RecordingFrameAnalysis fa;
        RecordingMeasurements m;
        fa.volume = c.volume;
        // Volume 4 opens with the speaker on and volume 0 with it off. Only variants 2 and 3 start
        // and stop a capture.
        SlotMonitorControl control(fa, m, c.variant, 0);
        control.Open();
        EXPECT_EQ(fa.actions(), (std::vector<SlotCall>{{"SetSpeakerOn", c.speaker}})) << c.variant;
        EXPECT_EQ(m.count("StartCapture"), c.capture ? 1 : 0) << c.variant;
        control.Close();
        EXPECT_EQ(m.count("StopCapture"), c.capture ? 1 : 0) << c.variant;
        EXPECT_EQ(fa.actions().back(), (SlotCall{"SetSpeakerOn", 0}));
        // Closing twice does it once.
        control.Close();
        // Two SetSpeakerOn in all: one from Open and one from the first Close.
        EXPECT_EQ(fa.count("SetSpeakerOn"), 2);
    }
}

TEST_F(SlotMonitorControlTest, VolumeKeysStopAtTheEndsAndSwitchTheSpeaker)
{
    analysis.volume = 0;
    SlotMonitorControl control(analysis, capture, 2, 0);
    // At 0, VolumeDown returns false and sends no command at all.
    EXPECT_FALSE(control.VolumeDown());
    EXPECT_TRUE(actions().empty());

    EXPECT_TRUE(control.VolumeUp());
    // Leaving 0 switches the speaker on before the new volume is sent.
    EXPECT_EQ(actions(), (std::vector<SlotCall>{{"SetSpeakerOn", 1}, {"SetVolume", 1}}));
    analysis.calls.clear();
    // Seven presses from 1 reach the top at 7. The seventh press still sends SetVolume 7, though
    // the volume does not move.
    for (int i = 0; i < 7; ++i)
        control.VolumeUp();
    EXPECT_EQ(control.Volume(), 7);
    const std::vector<SlotCall> up{{"SetVolume", 2}, {"SetVolume", 3}, {"SetVolume", 4}, {"SetVolume", 5},
                                   {"SetVolume", 6}, {"SetVolume", 7}, {"SetVolume", 7}};
    EXPECT_EQ(actions(), up);
    analysis.calls.clear();
    // Seven presses from 7 reach 0 and give eight actions: SetVolume 6 down to 1, then the speaker
    // off, then SetVolume 0.
    for (int i = 0; i < 7; ++i)
        control.VolumeDown();
    EXPECT_EQ(control.Volume(), 0);
    EXPECT_EQ(actions().size(), 8u);
    EXPECT_EQ(actions()[5], (SlotCall{"SetVolume", 1}));
    EXPECT_EQ(actions()[6], (SlotCall{"SetSpeakerOn", 0}));
    EXPECT_EQ(actions()[7], (SlotCall{"SetVolume", 0}));
    // The analysis keeps the last volume for the next monitor.
    EXPECT_EQ(SlotMonitorControl(analysis, capture, 2, 0).Volume(), 0);
}

TEST_F(SlotMonitorControlTest, ReadsTheAnalysisInTheScopeAndTheCaptureOutside)
{
    analysis.listenByte = 0x3C;
    capture.level = -7.5f;
    capture.toneHz = 800;
    capture.toneLevel = -3.25f;
    // Only GetListenByte is read inside the results read scope; GetVolume and the capture's
    // GetLevel are read outside it.
    SlotReadings r = SlotMonitorControl(analysis, capture, 2, 0).Read();
    EXPECT_EQ(r.listenByte, 0x3C);
    EXPECT_FLOAT_EQ(r.level, -7.5f);
    EXPECT_EQ(capture.calls, (std::vector<SlotCall>{{"GetLevel", 0, false}}));
    EXPECT_EQ(analysis.calls, (std::vector<SlotCall>{{"GetVolume", 0, false}, {"GetListenByte", 0, true}}));

    capture.calls.clear();
    r = SlotMonitorControl(analysis, capture, 3, 0).Read();
    EXPECT_EQ(r.toneHz, 800);
    EXPECT_FLOAT_EQ(r.toneLevel, -3.25f);
    // Variant 3 reads the tone frequency and level from the capture, but never GetLevel.
    EXPECT_EQ(capture.count("GetLevel"), 0);

    // Line B and the variants without sound read no capture.
    capture.calls.clear();
    // Line B and a variant without sound make no capture reads at all.
    SlotMonitorControl(analysis, capture, 2, 1).Read();
    SlotMonitorControl(analysis, capture, 1, 0).Read();
    EXPECT_TRUE(capture.calls.empty());
}

TEST(VolumeMeter, BarsOfTheGivenRectangle)
{
    // For the rectangle from 140,168 to 218,200, bars start 5 pixels in, sit 10 apart and are 5
    // wide. Their bottoms are 4 above the bottom edge, and each bar's top is 4 higher than the one
    // before.
    const auto bars = VolumeMeterBars(140, 168, 218, 200);
    for (int i = 0; i < kMeterBars; ++i) {
        EXPECT_EQ(bars[i].left, 145 + 10 * i) << i;
        EXPECT_EQ(bars[i].right, bars[i].left + 5) << i;
        EXPECT_EQ(bars[i].bottom, 196) << i;
        EXPECT_EQ(bars[i].top, 192 - 4 * i) << i;
    }
    // The step is an integer division: widths 83 and 82 give steps 6 and 5.
    EXPECT_EQ(VolumeMeterBars(0, 0, 83, 40)[1].left, 2 * 6 + 5);
    // The extra pixel of width, 83 against 82, moves bar 1 from 15 to 17.
    EXPECT_EQ(VolumeMeterBars(0, 0, 82, 40)[1].left, 2 * 5 + 5);
}
