// The timeslot map and monitor offscreen, on recording fakes: the buttons by
// state and framing, presses, the refreshes on a virtual clock, the monitor's
// rows, volume keys, closing and its meter as drawn.
#include "CColorLabel.h"
#include "CSkinButton.h"
#include "clock.h"
#include "dialog_units.h"
#include "globals.h"
#include "image_resources.h"
#include "list_ctrl.h"
#include "recording_frame_analysis.h"
#include "timeslot_map_dlg.h"
#include "timeslot_monitor_dlg.h"
#include "ui_test_util.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

class TimeslotDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Every test runs on the virtual clock, with g_testRunning at 1 so that live maps keep
        // refreshing until a test clears it.
        qv::setClock(&clock_);
        g_testRunning = 1;
    }
    void TearDown() override
    {
        // Both are reset so the next test starts without this fixture's clock or a running test.
        g_testRunning = 0;
        qv::setClock(nullptr);
    }

    // The window timers poll the clock: virtual time passes, then real time
    // for them to look.
    void advance(std::int64_t ms, const std::function<bool()>& until = {})
    {
        clock_.advance(std::chrono::milliseconds(ms));
        // With a condition, real time runs for up to 5 s or until the condition holds. Without
        // one, a fixed 200 ms gives the window timers a chance to see the advanced clock.
        QDeadlineTimer deadline(until ? 5000 : 200);
        while (!deadline.hasExpired() && !(until && until()))
            QTest::qWait(5);
    }

    // A map opened without its modal loop.
    std::unique_ptr<C2MResStatusDlg> openMap(int variant, int live, int line = 0)
    {
        // The map borrows the fixture's fakes, which outlive it as fixture members; Create builds
        // the window without entering a modal loop.
        auto map = std::make_unique<C2MResStatusDlg>(&analysis_, variant, live, line, nullptr, &capture_);
        map->Create();
        return map;
    }
    std::unique_ptr<C2MResSlotViewDlg> openMonitor(int variant, int line = 0)
    {
        // Every monitor opened here watches slot 5, the third constructor argument.
        auto monitor = std::make_unique<C2MResSlotViewDlg>(&analysis_, variant, 5, line, nullptr, &capture_);
        monitor->Create();
        return monitor;
    }
    static QStringList column(const C2MResSlotViewDlg& d, int col)
    {
        auto* list = d.Item<HhListCtrl>(C2MResSlotViewDlg::kListId);
        QStringList texts;
        for (int r = 0; r < list->GetItemCount(); ++r)
            texts << list->GetItemText(r, col);
        return texts;
    }
    static std::vector<int> checks(const C2MResStatusDlg& map)
    {
        std::vector<int> c;
        // Reads the check of all 32 buttons, TS0 and TS16 included, in slot order.
        for (int t = 0; t < 32; ++t)
            c.push_back(map.SlotButton(t)->GetCheck());
        return c;
    }

    qv::VirtualClock clock_;
    RecordingFrameAnalysis analysis_;
    RecordingMeasurements capture_;
};

std::vector<int> checksOf(const SlotStates& s, bool ts16Shown)
{
    std::vector<int> c(s.begin(), s.end());
    // Expected checks: the states as given, except that TS0 is always 0 and TS16 is 0 unless it is
    // shown as a traffic slot.
    c[0] = 0;
    if (!ts16Shown)
        c[16] = 0;
    return c;
}

} // namespace

TEST_F(TimeslotDialogsTest, MapShowsTheStatesWithTheFixedSlotsByFraming)
{
    SlotStates states{};
    for (int t : {0, 1, 5, 16, 30})
        states[t] = 1;
    analysis_.states = states;
    // Frame structures 0-2 carry CAS in TS16 (or no frame); 3 and 4 do not.
    for (bool pcm31 : {false, true}) {
        analysis_.pcm31 = pcm31;
        auto map = openMap(1, 0);
        EXPECT_EQ(map->Item<CColorLabel>(C2MResStatusDlg::kTitleId)->text(),
                  QStringLiteral("Карта тайм слотов"));
        // With states 0 and 16 set, this shows TS0 never checked and TS16 checked only under
        // PCM31.
        EXPECT_EQ(checks(*map), checksOf(states, pcm31));
        CSkinButton* ts0 = map->SlotButton(0);
        EXPECT_FALSE(ts0->isEnabled());
        EXPECT_EQ(ts0->text(), QStringLiteral("F"));
        CSkinButton* ts16 = map->SlotButton(16);
        EXPECT_EQ(ts16->isEnabled(), pcm31);
        EXPECT_EQ(ts16->text(), pcm31 ? QStringLiteral("16") : QStringLiteral("S"));
        for (int t = 1; t < 32; ++t) {
            if (t != 16) {
                EXPECT_TRUE(map->SlotButton(t)->isEnabled()) << t;
            }
        }
        // Control id 1241 is TS16's button, the same id that SlotButtonAt gives slot 16.
        EXPECT_EQ(map->GetDlgItem(1241), ts16);
        EXPECT_EQ(map->SlotButton(5)->GetColor(CSkinButton::kColorBkIn), 0xFFBF00u);
        EXPECT_TRUE(map->SlotButton(5)->IsCheckBoxMode());
        EXPECT_FALSE(map->SlotButton(5)->IsFlat());
        // MoveToScreen(0, 0) places the map at the screen's top-left.
        EXPECT_EQ(map->pos(), ScreenRect().topLeft());
        // Live argument 0: a stored-record map that never starts its refresh timer.
        EXPECT_FALSE(map->Refreshing());
    }
}

TEST_F(TimeslotDialogsTest, CheckedSlotIsDrawnInTheActiveColour)
{
    analysis_.states[5] = 1;
    auto map = openMap(1, 0);
    // Only slot 5's state is 1, so one pixel inside the border tells the active colour from the
    // idle one.
    const QImage active = map->SlotButton(5)->grab().toImage();
    const QImage idle = map->SlotButton(6)->grab().toImage();
    // A point inside the border, away from the caption.
    EXPECT_EQ(rgbAt(active, 3, 3), qRgb(0, 191, 255) & 0xFFFFFF);
    EXPECT_NE(rgbAt(idle, 3, 3), qRgb(0, 191, 255) & 0xFFFFFF);
}

TEST_F(TimeslotDialogsTest, PressingAnIdleSlotOpensNothing)
{
    // Slot 9's state is 0, so the click toggles it to 1. PressOpensMonitor rejects that, so the
    // check goes back to 0 and no command reaches the analysis.
    auto map = openMap(2, 0);
    map->show();
    bool opened = false;
    // If a monitor did open, the step records it and ends it, so the test cannot hang.
    whenModal<C2MResSlotViewDlg>([&](C2MResSlotViewDlg& d) {
        opened = true;
        d.EndDialog(IDOK);
    });
    // A click on an idle slot runs no modal loop, so the short wait lets the queued whenModal step
    // run and find nothing.
    QTest::mouseClick(map->SlotButton(9), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_FALSE(opened);
    EXPECT_EQ(map->SlotButton(9)->GetCheck(), 0);
    EXPECT_TRUE(analysis_.actions().empty());
}

TEST_F(TimeslotDialogsTest, PressingAnActiveSlotListensAndRunsItsMonitor)
{
    analysis_.states[5] = 1;
    for (int variant : {1, 2, 3, 4}) {
        // Only variants 2 and 3 route the listen slot, so only they add RequestListenProgramming
        // after SetListenSlot. Both commands are made inside the read scope.
        analysis_.calls.clear();
        auto map = openMap(variant, 0);
        map->show();
        std::optional<int> monitoredSlot;
        whenModal<C2MResSlotViewDlg>([&](C2MResSlotViewDlg& d) {
            monitoredSlot = d.Slot();
            d.EndDialog(IDOK);
        });
        // The click returns only after the monitor's modal loop, which the whenModal step ends at
        // once.
        QTest::mouseClick(map->SlotButton(5), Qt::LeftButton);
        EXPECT_EQ(monitoredSlot, 5) << variant;
        EXPECT_EQ(map->SlotButton(5)->GetCheck(), 1) << variant;
        std::vector<SlotCall> expected{{"SetListenSlot", 5, true}};
        if (variant == 2 || variant == 3)
            expected.push_back({"RequestListenProgramming", 0, true});
        const std::vector<SlotCall> actions = analysis_.actions();
        // The monitor adds its own speaker commands after these, so only the leading actions are
        // compared.
        ASSERT_GE(actions.size(), expected.size()) << variant;
        EXPECT_EQ(std::vector<SlotCall>(actions.begin(), actions.begin() + expected.size()), expected)
            << variant;
        // The monitor ran and closed: its speaker is off.
        EXPECT_EQ(actions.back().what, "SetSpeakerOn") << variant;
        EXPECT_EQ(actions.back().value, 0) << variant;
    }
}

TEST_F(TimeslotDialogsTest, LiveMapRefreshesUntilOneSecondAfterTheTestStops)
{
    auto map = openMap(2, 1);
    ASSERT_TRUE(map->Refreshing());
    analysis_.states[7] = 1;
    // One virtual second lets the refresh timer fire; the wait stops as soon as slot 7 shows
    // checked.
    advance(1000, [&] { return map->SlotButton(7)->GetCheck() == 1; });
    EXPECT_EQ(map->SlotButton(7)->GetCheck(), 1);
    // Every read of the analysis is made inside the results read scope.
    for (const SlotCall& c : analysis_.calls)
        EXPECT_TRUE(c.inScope) << c.what;

    // After the test stops, the next refresh still paints the new states and then kills its timer.
    g_testRunning = 0;
    analysis_.states[7] = 0;
    advance(1000, [&] { return !map->Refreshing(); });
    EXPECT_FALSE(map->Refreshing());
    EXPECT_EQ(map->SlotButton(7)->GetCheck(), 0);

    // Once the timer has stopped, three more seconds bring no further GetSlotStates, so slot 8's
    // new state never shows.
    const int reads = analysis_.count("GetSlotStates");
    analysis_.states[8] = 1;
    advance(3000);
    EXPECT_EQ(analysis_.count("GetSlotStates"), reads);
    EXPECT_EQ(map->SlotButton(8)->GetCheck(), 0);
}

TEST_F(TimeslotDialogsTest, StoredRecordMapKeepsItsOpeningStates)
{
    analysis_.states[3] = 1;
    // Variant 1 with live 0 reads the states once on opening. The changes below must leave every
    // check as it was.
    auto map = openMap(1, 0);
    const std::vector<int> opening = checks(*map);
    analysis_.states[3] = 0;
    analysis_.states[4] = 1;
    advance(2500);
    EXPECT_FALSE(map->Refreshing());
    EXPECT_EQ(checks(*map), opening);
}

TEST_F(TimeslotDialogsTest, MonitorRowsAndControlsByVariant)
{
    analysis_.listenByte = 0xA5;
    capture_.level = -12.3f;
    capture_.toneHz = 1020;
    capture_.toneLevel = -10.0f;
    struct Case {
        int variant, line;
        QStringList values;
        bool sound;
    };
    const Case cases[] = {
        {1, 0, {"10100101"}, false},
        {4, 0, {"10100101"}, false},
        {2, 0, {"10100101", "-12.3 dB"}, true},
        {2, 1, {"10100101"}, true},
        {3, 0, {"10100101", "1020 Hz", "-10.0 dB"}, true},
    };
    for (const Case& c : cases) {
        auto monitor = openMonitor(c.variant, c.line);
        // The labels must match those the model layout gives for the same variant and line.
        EXPECT_EQ(column(*monitor, 0), MonitorLayout(c.variant, c.line).labels) << c.variant;
        EXPECT_EQ(column(*monitor, 1), c.values) << c.variant;
        for (int id : {C2MResSlotViewDlg::kVolumeDownId, C2MResSlotViewDlg::kVolumeUpId,
                       C2MResSlotViewDlg::kPictureId})
            EXPECT_EQ(!monitor->GetDlgItem(id)->isHidden(), c.sound) << c.variant << " " << id;
        for (int id : {C2MResSlotViewDlg::kMeterAreaId, C2MResSlotViewDlg::kKeepTimeTextId,
                       C2MResSlotViewDlg::kKeepTimeId, C2MResSlotViewDlg::kSaveId})
            EXPECT_TRUE(monitor->GetDlgItem(id)->isHidden()) << id;
        if (c.sound) {
            // The picture's bitmap id is checked here, and that it loads from the resources after
            // the loop.
            EXPECT_EQ(monitor->Item<CIconStatic>(C2MResSlotViewDlg::kPictureId)->BitmapId(), 532);
        }
        EXPECT_TRUE(monitor->Refreshing());
        monitor->EndDialog(IDOK);
    }
    EXPECT_FALSE(LoadImageById(532).isNull());
}

TEST_F(TimeslotDialogsTest, MonitorRefreshesWhileOpenWhateverTheTest)
{
    // With the test already stopped, the monitor still refreshes while it is open, unlike a live
    // map.
    g_testRunning = 0;
    capture_.toneHz = 1020;
    auto monitor = openMonitor(3);
    EXPECT_EQ(column(*monitor, 1).at(1), QStringLiteral("1020 Hz"));
    capture_.toneHz = 9;
    analysis_.listenByte = 0x0F;
    // A tone of 9 Hz reads N/A, and the tone level's row becomes N/A along with it.
    advance(1000, [&] { return column(*monitor, 1).at(0) == QStringLiteral("00001111"); });
    EXPECT_EQ(column(*monitor, 1), (QStringList{"00001111", "N/A", "N/A"}));
    EXPECT_TRUE(monitor->Refreshing());
    monitor->EndDialog(IDOK);
    EXPECT_FALSE(monitor->Refreshing());
}

TEST_F(TimeslotDialogsTest, MonitorVolumeKeysAndClose)
{
    for (int variant : {2, 3}) {
        analysis_.volume = 0;
        analysis_.calls.clear();
        capture_.calls.clear();
        auto monitor = openMonitor(variant);
        // Opening with volume 0 sends only a speaker-off command and starts one capture.
        EXPECT_EQ(analysis_.actions(), (std::vector<SlotCall>{{"SetSpeakerOn", 0}}));
        EXPECT_EQ(capture_.count("StartCapture"), 1);
        monitor->show();
        // Volume down at 0 stays at 0 and sends nothing. Up to 1 switches the speaker on before
        // SetVolume.
        QTest::mouseClick(monitor->GetDlgItem(C2MResSlotViewDlg::kVolumeDownId), Qt::LeftButton);
        EXPECT_EQ(monitor->Volume(), 0);
        QTest::mouseClick(monitor->GetDlgItem(C2MResSlotViewDlg::kVolumeUpId), Qt::LeftButton);
        EXPECT_EQ(monitor->Volume(), 1);
        EXPECT_EQ(analysis_.actions(),
                  (std::vector<SlotCall>{{"SetSpeakerOn", 0}, {"SetSpeakerOn", 1}, {"SetVolume", 1}}));
        // Closing through IDOK hides the dialog, stops the capture once and leaves the speaker
        // off.
        QTest::mouseClick(monitor->GetDlgItem(IDOK), Qt::LeftButton);
        EXPECT_TRUE(monitor->isHidden());
        EXPECT_EQ(capture_.count("StopCapture"), 1);
        EXPECT_EQ(analysis_.actions().back(), (SlotCall{"SetSpeakerOn", 0}));
        // The next monitor starts with the volume set last.
        EXPECT_EQ(openMonitor(variant)->Volume(), 1);
    }
    // A monitor deleted while open stops what it started.
    capture_.calls.clear();
    // Deleting an open monitor without EndDialog must still stop its capture and switch the
    // speaker off.
    openMonitor(2).reset();
    EXPECT_EQ(capture_.count("StopCapture"), 1);
    EXPECT_EQ(analysis_.actions().back(), (SlotCall{"SetSpeakerOn", 0}));
    // Without sound: no capture, yet the speaker is off after closing.
    capture_.calls.clear();
    // Variant 1 has no sound, so it neither starts nor stops a capture, yet closing still turns
    // the speaker off.
    auto monitor = openMonitor(1);
    monitor->EndDialog(IDOK);
    EXPECT_EQ(capture_.count("StartCapture") + capture_.count("StopCapture"), 0);
    EXPECT_EQ(analysis_.actions().back(), (SlotCall{"SetSpeakerOn", 0}));
}

TEST_F(TimeslotDialogsTest, MeterDrawnInThePlaceholderByVolume)
{
    // At volume 4 the first four bars (0 to 3) must be grey inside, and bars 4 and up must not be.
    analysis_.volume = 4;
    auto monitor = openMonitor(2);
    const QRect r = monitor->MeterRect();
    // The meter occupies the placeholder's rectangle, given in dialog units (70, 82, 39 by 16) and
    // converted to pixels.
    EXPECT_EQ(r, DluRect(70, 82, 39, 16));
    const QImage img = monitor->grab().toImage();
    // The expected bars are computed by the model from the meter rectangle's left, top, right and
    // bottom edges.
    const auto bars = VolumeMeterBars(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    const QRgb pen = qRgb(0x33, 0x66, 0x99) & 0xFFFFFF;
    const QRgb grey = qRgb(108, 108, 108) & 0xFFFFFF;
    for (int i = 0; i < kMeterBars; ++i) {
        const MeterBar& b = bars[i];
        // All four corners of each bar are in the pen colour. Right and bottom are exclusive
        // edges, hence the -1 on those coordinates.
        for (const QPoint& p : {QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1),
                                QPoint(b.left, b.bottom - 1), QPoint(b.right - 1, b.top)})
            EXPECT_EQ(rgbAt(img, p.x(), p.y()), pen) << i;
        // Nothing of the bar past its right and bottom edges.
        EXPECT_NE(rgbAt(img, b.right, b.bottom - 2), pen) << i;
        // One pixel past the right or bottom edge must not be in the pen colour, so no bar is
        // drawn a pixel too large.
        EXPECT_NE(rgbAt(img, b.left + 2, b.bottom), pen) << i;
        const QRgb inside = rgbAt(img, b.left + 2, b.bottom - 2);
        if (i < 4) {
            EXPECT_EQ(inside, grey) << i;
        } else {
            EXPECT_NE(inside, grey) << i;
        }
    }
    monitor->EndDialog(IDOK);

    // No meter without sound.
    auto plain = openMonitor(1);
    const QImage none = plain->grab().toImage();
    // The same bar positions are checked on a variant 1 monitor, where no outline may appear.
    for (const MeterBar& b : bars)
        EXPECT_NE(rgbAt(none, b.left, b.bottom - 1), pen);
    plain->EndDialog(IDOK);
}
