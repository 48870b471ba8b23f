// The QV4730 line-parameter window's rules, headless.
#include "lineparm_view.h"
#include "utf8_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using namespace lineparm;

// The cases expect the ADSL2 layout when the mode text is exactly "ADSL2+" or "ADSL2", whatever
// the standard, and when the mode is "--" only with standard 1 or 2. "G.DMT" with standard 1 keeps
// the older layout. The 512-tone check is looser and also accepts lower-case or space-padded
// "ADSL2+".
TEST(LineparmView, ChannelAndStatusRowsFollowTheAdsl2Layout)
{
    struct Case {
        const char* mode;
        int standard;
        bool adsl2;
        bool tones512;
    };
    const Case cases[] = {
        {"ADSL2+", 0, true, true},   {"ADSL2", 5, true, true},   {"G.DMT", 0, false, false},
        {"--", 1, true, false},      {"--", 2, true, false},     {"--", 0, false, false},
        {"G.DMT", 1, false, false},  {"adsl2+", 0, false, true}, // layout by exact case; tones upper-cased
        {" ADSL2+", 0, false, true},                             // and trimmed
    };
    for (const Case& c : cases) {
        dv::TLine_basic_analysis line;
        line.line_mode = S(c.mode);
        line.line_channel = QStringLiteral("FAST");
        line.line_status = QStringLiteral("Showtime");
        const LineRows rows = BasicLineRows(c.standard, line);
        EXPECT_EQ(rows.adsl2, c.adsl2) << c.mode << ' ' << c.standard;
        // In the ADSL2 layout the channel row repeats the status text; otherwise it shows the
        // channel text.
        EXPECT_EQ(rows.channelValue, c.adsl2 ? line.line_status : line.line_channel) << c.mode;
        EXPECT_EQ(rows.statusValue, line.line_status);
        EXPECT_EQ(Is512Tones(line.line_mode), c.tones512) << c.mode;
    }
}

// The version is compared as text rather than as a number, so "1.10" sorts below "1.2" and stays
// hidden, as do "" and "0.9"; "1.2" and above show the bits page.
TEST(LineparmView, BitsPageFromVersionOneTwoComparedAsText)
{
    struct Case {
        const char* version;
        bool shown;
    };
    const Case cases[] = {{"1.1", false}, {"1.10", false}, {"", false},  {"0.9", false},
                          {"1.2", true},  {"1.3", true},   {"2.0", true}};
    for (const Case& c : cases)
        EXPECT_EQ(ShowsBitsPage(S(c.version)), c.shown) << c.version;
}

TEST(LineparmView, PageResetStartsEachPageAtItsFirstWindowWithItsOwnIncrement)
{
    TToneView before;
    before.saved_width = 520;
    before.step_back = 1;
    before.cursor = 300;
    before.full_view = 1;
    // On a G.DMT bits page the first window ends at tone 100 and is 100 wide. The previous end is
    // 110 and the step is 10, and the cursor sits at tone 10. The value axis has a top of 100, a
    // span of 22.5 and a fixed 5 increment.
    const TToneView bits = PageReset(before, kBits, QStringLiteral("G.DMT"));
    EXPECT_EQ(bits.is_512, 0);
    EXPECT_EQ(bits.trace, kBits);
    EXPECT_EQ(bits.window_end, 100);
    EXPECT_EQ(bits.window_width, 100);
    EXPECT_EQ(bits.prev_end, 110);
    EXPECT_EQ(bits.x_step, 10);
    EXPECT_FLOAT_EQ(bits.cursor, 10);
    EXPECT_EQ(bits.full_view, 0);
    EXPECT_FLOAT_EQ(bits.y_top, 100);
    EXPECT_FLOAT_EQ(bits.y_span, 22.5f);
    EXPECT_FLOAT_EQ(bits.y_step, 5);
    EXPECT_EQ(bits.saved_width, 520) << "the toggle's width carries over";

    // The SNR page after the bits page lets the chart choose its increment.
    const TToneView snr = PageReset(bits, kSnr, QStringLiteral("ADSL2+"));
    EXPECT_EQ(snr.is_512, 1);
    EXPECT_FLOAT_EQ(snr.y_span, 90);
    EXPECT_FLOAT_EQ(snr.y_step, 0);
    EXPECT_FLOAT_EQ(PageReset(bits, kHlog, {}).y_step, 0);
}

TEST(LineparmView, FullViewTogglesBetweenAllTonesAndTheEarlierWindow)
{
    for (bool tones512 : {true, false}) {
        const int limit = tones512 ? 520 : 260;
        // The limit is the full tone count for each mode: 520 for ADSL2+ and 260 otherwise.
        TToneView v = PageReset({}, kSnr, tones512 ? QStringLiteral("ADSL2+") : QStringLiteral("G.DMT"));
        // A step over the right edge first: the window is 10 .. 110.
        v.cursor = 100;
        TGraph_tone::StepWindow(v);
        ASSERT_EQ(v.window_end, 110);

        // ToggleFullView returns true when it enters the all-tones view and false when it returns
        // to the saved window.
        EXPECT_TRUE(ToggleFullView(v));
        EXPECT_EQ(v.window_end, limit);
        EXPECT_EQ(v.window_width, limit);
        EXPECT_EQ(FullViewCaption(v), S("Лучшее(&B)"));

        EXPECT_FALSE(ToggleFullView(v));
        EXPECT_EQ(v.window_end, 110);
        EXPECT_EQ(v.window_width, 100);
        // The restored window starts at tone 10, so a cursor 10 tones into it is at tone 20.
        EXPECT_FLOAT_EQ(v.cursor, 20) << "10 tones into the window";
        EXPECT_EQ(FullViewCaption(v), S("Все(&Q)"));
    }
}

TEST(LineparmView, LabelsAtTheCursor)
{
    dv::TGraph g;
    g.snr_values[10] = 12.5f;
    g.hlog_values[10] = -3.456f;
    g.bits_values[10] = 12.5f;
    g.bits_values[11] = 12.9f;
    // Index 511 is set here so the 512-tone range is read, not just the lower tones.
    g.snr_values[511] = 1.0f;
    EXPECT_EQ(ToneLabelText(10), S("Номер тона[10]:"));

    struct Case {
        Trace trace;
        double cursor;
        ValueEvent event;
        const char* text;
    };
    // SNR and Hlog values are written with two decimals in a 7-character field (-3.456 gives "
    // -3.46"). Bits values carry the "Bits" suffix only on PageShow and Step. On Step, 12.9 shows
    // as "12", while PageShow keeps "12.5".
    const Case cases[] = {
        {kSnr, 10, ValueEvent::PageShow, "  12.50"},
        {kSnr, 10, ValueEvent::Step, "  12.50"},
        {kSnr, 511, ValueEvent::MouseMove, "   1.00"},
        {kHlog, 10, ValueEvent::FullView, "  -3.46"},
        {kBits, 10, ValueEvent::PageShow, "12.5Bits"},
        {kBits, 11, ValueEvent::Step, "12Bits"},
        {kBits, 10, ValueEvent::FullView, "12.5"},
        {kBits, 10, ValueEvent::MouseMove, "12.5"},
        // Past the stored tones (a cursor the toggle put off the range) reads 0.
        {kSnr, 520, ValueEvent::Step, "   0.00"},
        {kSnr, -1, ValueEvent::Step, "   0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueLabelText(g, c.trace, c.cursor, c.event), S(c.text))
            << int(c.trace) << ' ' << c.cursor;
    g.bits_values[12] = std::numeric_limits<float>::quiet_NaN();
    // A NaN bits value reads as 0 rather than as text for NaN.
    EXPECT_EQ(ValueLabelText(g, kBits, 12, ValueEvent::Step), S("0Bits"));
}

TEST(LineparmView, CursorLineSpansTheValueAxisInBlue)
{
    TToneView v = PageReset({}, kSnr, {});
    v.y_top = 60;
    v.y_span = 90;
    // The cursor line runs from y_top - y_span up to y_top at the cursor's x. Here 60 - 90 gives
    // -30, so the points are (10, -30) and (10, 60).
    const std::vector<TTonePoint> line = CursorLine(v);
    ASSERT_EQ(line.size(), 2u);
    EXPECT_DOUBLE_EQ(line[0].x, 10);
    EXPECT_DOUBLE_EQ(line[0].y, -30);
    EXPECT_DOUBLE_EQ(line[1].x, 10);
    EXPECT_DOUBLE_EQ(line[1].y, 60);
    EXPECT_EQ(line[0].colour, QColor(0, 0, 255));
    EXPECT_EQ(line[1].colour, QColor(0, 0, 255));
}

TEST(LineparmView, StepRedrawsWhenTheWindowMovedOrStandsAtTheEnd)
{
    TToneView v = PageReset({}, kSnr, QStringLiteral("ADSL2+"));
    v.prev_end = 100;
    // After the reset the window ends at 100, so a previous end of 100 means the window has not
    // moved and no redraw is needed.
    EXPECT_FALSE(StepNeedsRedraw(v));
    v.prev_end = 90;
    EXPECT_TRUE(StepNeedsRedraw(v));
    // A window standing at the last tone (520 or 260) always redraws, even when its end has not
    // changed.
    for (int end : {520, 260}) {
        v.window_end = end;
        v.prev_end = end;
        EXPECT_TRUE(StepNeedsRedraw(v)) << end;
    }
}

// A chart that records nothing: the holder's binding is what is checked.
class NullAxis final : public TToneAxis {
  public:
    double Minimum() const override { return 0; }
    double Maximum() const override { return 0; }
    void SetMinimum(double) override {}
    void SetMaximum(double) override {}
    void SetIncrement(double) override {}
};
class NullSeries final : public TToneSeries {
  public:
    void AddPoints(const std::vector<TTonePoint>&) override {}
};
// Both axes are the same object, because only which chart and series the holder binds is checked.
class NullChart final : public TToneChart {
  public:
    TToneAxis& ValueAxis() override { return axis; }
    TToneAxis& ToneAxis() override { return axis; }
    NullAxis axis;
};

TEST(LineparmView, GetToneGraphBindsOnFirstUseToThePageOfTheView)
{
    NullChart charts[3];
    NullSeries series[3];
    std::vector<int> bound;
    // The factory records each trace it is asked to build, so the final check counts every
    // construction, not just the lookups.
    TToneGraphHolder holder([&](Trace t) {
        bound.push_back(t);
        return std::make_unique<TGraph_tone>(charts[t], series[t], series[t]);
    });
    EXPECT_FALSE(holder.Exists());
    TToneView v = PageReset({}, kHlog, {});
    TGraph_tone& first = holder.GetToneGraph(v);
    EXPECT_EQ(&holder.GetToneGraph(v), &first) << "one instance until freed";
    EXPECT_EQ(holder.BoundTrace(), kHlog);
    v.trace = kBits;
    holder.GetToneGraph(v);
    // Changing the view's trace does not rebind; the first instance is returned until Free is
    // called.
    EXPECT_EQ(holder.BoundTrace(), kHlog) << "kept until the next page show frees it";
    holder.Free();
    EXPECT_FALSE(holder.Exists());
    holder.GetToneGraph(v);
    EXPECT_EQ(holder.BoundTrace(), kBits);
    EXPECT_EQ(bound, (std::vector<int>{kHlog, kBits}));
}

TEST(LineparmView, RecordTextsNameEveryValueLabelOnce)
{
    TLink_analysis.line_drop_cells_down = QStringLiteral("drop");
    TQv4730_setinnfo.down_noise_admit_limit = QStringLiteral("6dB");
    const std::vector<adsl::LabelText> texts = RecordTexts();
    // The expected count is 57 entries, summed group by group.
    EXPECT_EQ(texts.size(), 5u + 4u + 1u + 12u + 32u + 3u);
    QStringList names;
    for (const adsl::LabelText& t : texts) {
        EXPECT_TRUE(t.name.startsWith(QLatin1String("txt"))) << t.name.toStdString();
        names << t.name;
    }
    names.removeDuplicates();
    EXPECT_EQ(qsizetype(names.size()), qsizetype(texts.size()));
    EXPECT_TRUE(
        std::count(texts.begin(), texts.end(),
                   adsl::LabelText{QStringLiteral("txtr_line_drop_cells_down"), QStringLiteral("drop")}));
    EXPECT_TRUE(
        std::count(texts.begin(), texts.end(),
                   adsl::LabelText{QStringLiteral("txts_down_noise_admit_limit"), QStringLiteral("6dB")}));
    // The two record globals are reset so later tests start from default-constructed values.
    TLink_analysis = {};
    TQv4730_setinnfo = {};
}

} // namespace
