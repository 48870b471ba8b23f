// The frame and event menus of the monitoring and through windows offscreen,
// on a fake source with recording frame analyses and two event logs: the
// buttons' captions by framing, and which view or chart each button runs on
// which line.
#include "CSkinButton.h"
#include "EventLog.h"
#include "clock.h"
#include "event_chart_pages.h"
#include "frame_word_views.h"
#include "globals.h"
#include "line_pair_pages.h"
#include "recording_frame_analysis.h"
#include "timeslot_map_dlg.h"
#include "ui_test_util.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Fake source whose two lines carry only a recording frame analysis and an event log. The other
// analyses stay null, so the pages under test must work without them. frameType is public so each
// test sets the framing before it opens a page.
class FakeLines final : public LinePairSource {
  public:
    int frameType = 2;
    RecordingFrameAnalysis frames[2];
    // Each log is built with its own argument, so the two lines hold distinct logs that the event
    // tests tell apart by address.
    CEventLog logs[2]{CEventLog(1), CEventLog(2)};

    LineAnalyses Line(int line) const override
    {
        LineAnalyses a;
        // Line is const but LineAnalyses holds non-const pointers, hence the casts. The pointers
        // aim into this fake, so they stay valid while lines_ lives.
        a.frames = const_cast<RecordingFrameAnalysis*>(&frames[line]);
        a.events = const_cast<CEventLog*>(&logs[line]);
        return a;
    }
    int FrameType() const override { return frameType; }
    std::uint32_t ElapsedSeconds() const override { return 0; }
};

class LinePairMenusTest : public ::testing::Test {
  protected:
    // The virtual clock is installed before each test and removed after it, so no later test reads
    // a clock that no longer exists.
    void SetUp() override { qv::setClock(&clock_); }
    void TearDown() override { qv::setClock(nullptr); }

    // Builds the page on the shared fake, with any extra constructor arguments after it. Create
    // then show, so the buttons exist and take clicks.
    template <class Page, class... Args> std::unique_ptr<Page> open(Args... args)
    {
        auto page = std::make_unique<Page>(lines_, args...);
        page->Create();
        page->show();
        return page;
    }
    static void click(HhDialog& page, int id)
    {
        QTest::mouseClick(page.Item<CSkinButton>(id), Qt::LeftButton);
    }

    qv::VirtualClock clock_;
    std::shared_ptr<FakeLines> lines_ = std::make_shared<FakeLines>();
};

// The arguments the slot-map dialog ran with; the defaulted == lets one EXPECT_EQ compare a whole
// run.
struct MapRun {
    SlotFrameAnalysis* analysis;
    int variant;
    int live;
    int line;
    friend bool operator==(const MapRun&, const MapRun&) = default;
};

// The modal handler is registered before the click, records the dialog's arguments and closes it
// with IDOK. The result stays empty when the click opened no slot-map dialog.
std::optional<MapRun> runMap(HhDialog& page, int id)
{
    std::optional<MapRun> ran;
    whenModal<C2MResStatusDlg>([&](C2MResStatusDlg& d) {
        ran = MapRun{d.Analysis(), d.Variant(), d.Live(), d.Line()};
        d.EndDialog(IDOK);
    });
    QTest::mouseClick(page.Item<CSkinButton>(id), Qt::LeftButton);
    return ran;
}

} // namespace

// Frame types 3 and 4 give the multiframe buttons timeslot-16 captions, 1 and 2 the MFAS/NMFAS
// ones. The other captions do not depend on the framing, and all six buttons are drawn raised in
// every case.
TEST_F(LinePairMenusTest, MonitoringFrameMenuCaptionsFollowTheFraming)
{
    for (int frameType : {1, 2, 3, 4}) {
        lines_->frameType = frameType;
        auto page = open<CHizThroughResSlotDlg>(1);
        const bool ts16 = frameType >= 3;
        EXPECT_EQ(page->GetDlgItemText(1348),
                  ts16 ? QStringLiteral("Тайм слот 16(A)") : QStringLiteral("MFAS/NMFAS(A)"));
        EXPECT_EQ(page->GetDlgItemText(1353),
                  ts16 ? QStringLiteral("Тайм слот 16(B)") : QStringLiteral("MFAS/NMFAS(B)"));
        EXPECT_EQ(page->GetDlgItemText(1471), QStringLiteral("FAS/NFAS(B)"));
        EXPECT_EQ(page->GetDlgItemText(1212), QStringLiteral("Карта тайм \nслотов(B)"));
        for (int id : {1219, 1348, 1345, 1471, 1353, 1212})
            EXPECT_FALSE(page->Item<CSkinButton>(id)->IsFlat()) << id;
    }
}

TEST_F(LinePairMenusTest, MonitoringFrameMenuRunsEachViewOnItsLine)
{
    lines_->frameType = 3;
    auto page = open<CHizThroughResSlotDlg>(1);
    SlotFrameAnalysis* a = &lines_->frames[0];
    SlotFrameAnalysis* b = &lines_->frames[1];
    // Button 1212 runs line B's map and 1345 line A's, both with variant 2 and live 1, the live
    // flag the page was opened with.
    EXPECT_EQ(runMap(*page, 1212), (MapRun{b, 2, 1, 1}));
    EXPECT_EQ(runMap(*page, 1345), (MapRun{a, 2, 1, 0}));

    std::optional<std::pair<SlotFrameAnalysis*, int>> frame, multiframe;
    whenModal<CTerminalResFrameDlg>([&](CTerminalResFrameDlg& d) {
        frame = {d.Analysis(), d.Live()};
        d.EndDialog(IDOK);
    });
    // The FAS/NFAS button of line B opens the frame view on line B's analysis; 1348 opens the
    // multiframe view on line A's.
    click(*page, 1471);
    EXPECT_EQ(frame, std::make_pair(b, 1));
    whenModal<CTerminalResMFrameDlg>([&](CTerminalResMFrameDlg& d) {
        multiframe = {d.Analysis(), d.Live()};
        d.EndDialog(IDOK);
    });
    click(*page, 1348);
    EXPECT_EQ(multiframe, std::make_pair(a, 1));
}

TEST_F(LinePairMenusTest, ThroughFrameMenuRunsChannelOnesViews)
{
    lines_->frameType = 4;
    auto page = open<CThroughResSlotDlg>(1);
    EXPECT_EQ(page->GetDlgItemText(1219), QStringLiteral("FAS/NFAS"));
    EXPECT_EQ(page->GetDlgItemText(1348), QStringLiteral("Тайм слот 16"));
    EXPECT_EQ(page->GetDlgItemText(1345), QStringLiteral("Карта тайм слотов"));
    EXPECT_EQ(page->GetDlgItem(1471), nullptr);
    EXPECT_EQ(runMap(*page, 1345), (MapRun{&lines_->frames[0], 2, 1, 0}));
}

TEST_F(LinePairMenusTest, EventMenusRunTheChartsOnEachLinesLogWithTheirCaptions)
{
    struct Case {
        bool both;
        int id;
        bool alarm;
        int line;
        QString caption;
    };
    // Each case gives: whether the page is the two-line one, the button id, whether it opens the
    // alarm chart (else the error chart), the line whose log it must get, and the caption shared
    // by the button and the chart.
    const Case cases[] = {
        {true, 1207, true, 0, "График появления ошибок(A)"},
        {true, 1208, false, 0, "График счетчика ошибок(A)"},
        {true, 1343, true, 1, "График появления ошибок(B)"},
        {true, 1210, false, 1, "График счетчика ошибок(B)"},
        {false, 1207, true, 0, "График появления ошибок"},
        {false, 1208, false, 0, "График счетчика ошибок"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<HhDialog> page;
        if (c.both)
            page = open<CHizThroughResEventDlg>();
        else
            page = open<CThroughResEventDlg>();
        EXPECT_EQ(page->GetDlgItemText(c.id), c.caption);
        std::optional<std::tuple<const CEventLog*, int, QString>> ran;
        // One handler serves both chart classes through their EventChartPage base: it records the
        // log's address, the channel and the caption, then closes.
        auto note = [&](EventChartPage& d) {
            ran = {&d.GetLog(), d.GetChannel(), d.GetCaption()};
            d.EndDialog(IDOK);
        };
        if (c.alarm)
            whenModal<CEventWarnChartDlg>(note);
        else
            whenModal<CEventErrorChartDlg>(note);
        click(*page, c.id);
        ASSERT_TRUE(ran.has_value()) << c.id;
        EXPECT_EQ(std::get<0>(*ran), &lines_->logs[c.line]) << c.id;
        // The chart's channel equals the line index: 0 for A, 1 for B.
        EXPECT_EQ(std::get<1>(*ran), c.line);
        EXPECT_EQ(std::get<2>(*ran), c.caption);
    }
}
