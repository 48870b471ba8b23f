// The pulse picture painted into an image: the mask's pixel runs and where
// its sloped segments stop, the trace's dots, joined steps and cuts at the
// window's edge, and the level labels of each interface.
#include "chart_picture.h"
#include "pulse_mask_graph.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

constexpr QRgb kGraphBlank = 0x123456;
constexpr QRgb kGraphRed = 0xFF0000;
constexpr QRgb kTrace = 0x0A0000;

using Samples = std::array<std::uint16_t, 100>;

ChartPicture draw(std::uint8_t li1, std::uint8_t li2, const std::optional<Samples>& samples)
{
    ChartPicture picture;
    CPulseMaskGraph graph;
    graph.Attach(&picture);
    graph.SetInterface(li1, li2);
    graph.DrawBackground();
    if (samples)
        graph.DrawTrace(static_cast<std::uint8_t>(CPulseMaskGraph::kTraceColour), samples->data());
    return picture;
}

QImage paintGraph(const ChartPicture& picture)
{
    QImage img(272, 250, QImage::Format_RGB32);
    img.fill(kGraphBlank);
    QPainter painter(&img);
    PaintChartPicture(painter, picture);
    return img;
}

QRgb graphAt(const QImage& img, int x, int y)
{
    return img.pixel(x, y) & 0xFFFFFF;
}

std::optional<ChartStep> textIn(const ChartPicture& picture, const ChartRect& r)
{
    for (const ChartStep& s : picture.Steps())
        if (s.kind == ChartStep::Text && s.rect == r)
            return s;
    return std::nullopt;
}

Samples filled(std::uint16_t v)
{
    Samples s;
    s.fill(v);
    return s;
}

} // namespace

TEST(PulseMaskGraph, MaskEdgesAreVerticalRunsAndSlopedSegmentsStopAtColumn249)
{
    const QImage img = paintGraph(draw(0, 0, std::nullopt));
    struct Run {
        int x, top, bottom; // inclusive
    };
    // Upper mask at -140 and +140 ns, lower mask at -110 and +110 ns.
    for (const Run& r : {Run{94, 50, 119}, Run{206, 50, 119}, Run{106, 120, 189}, Run{194, 120, 189}}) {
        SCOPED_TRACE(r.x);
        for (int y = r.top; y <= r.bottom; ++y)
            ASSERT_EQ(graphAt(img, r.x, y), kGraphRed) << y;
    }
    // The last points of both polygons are never drawn; the segments before
    // them end in column 249.
    EXPECT_EQ(graphAt(img, 250, 160), kGraphBlank);
    EXPECT_EQ(graphAt(img, 250, 180), kGraphBlank);
    bool upperEnd = false, lowerEnd = false;
    for (int y = 150; y <= 185; ++y) {
        upperEnd |= y < 170 && graphAt(img, 249, y) == kGraphRed;
        lowerEnd |= y > 170 && graphAt(img, 249, y) == kGraphRed;
    }
    EXPECT_TRUE(upperEnd);
    EXPECT_TRUE(lowerEnd);
    // The frame's lines leave out their end points: only the top right
    // corner is no line's start.
    EXPECT_EQ(graphAt(img, 40, 40), kGraphRed);
    EXPECT_EQ(graphAt(img, 260, 200), kGraphRed);
    EXPECT_EQ(graphAt(img, 259, 40), kGraphRed);
    EXPECT_EQ(graphAt(img, 260, 40), kGraphBlank);
}

TEST(PulseMaskGraph, TraceDotsStepsAndCuts)
{
    // A flat pulse at 0 V: a band two rows high from x 50 to 249.
    {
        const QImage img = paintGraph(draw(0, 0, filled(128)));
        for (int x = 50; x <= 249; ++x) {
            ASSERT_EQ(graphAt(img, x, 169), kTrace) << x;
            ASSERT_EQ(graphAt(img, x, 170), kTrace) << x;
        }
        EXPECT_NE(graphAt(img, 49, 170), kTrace);
        EXPECT_NE(graphAt(img, 250, 170), kTrace);
        EXPECT_NE(graphAt(img, 100, 168), kTrace);
        EXPECT_NE(graphAt(img, 100, 171), kTrace);
    }
    // 260 after 200 at k = 10 (x 70): the rising step runs in columns 70
    // and 69 up to row 41, the value above the window gets no dot.
    {
        Samples s = filled(200);
        s[10] = 260;
        s[11] = 260;
        const QImage img = paintGraph(draw(0, 0, s));
        for (int y = 41; y <= 97; ++y) {
            ASSERT_EQ(graphAt(img, 70, y), kTrace) << y;
            ASSERT_EQ(graphAt(img, 69, y), kTrace) << y;
        }
        EXPECT_NE(graphAt(img, 70, 40), kTrace);
        EXPECT_NE(graphAt(img, 71, 41), kTrace) << "no dot";
        // Both outside (k = 11, x 72): a gap.
        EXPECT_NE(graphAt(img, 72, 41), kTrace);
        // The falling step back (k = 12, x 74): cut at 258 without a dot.
        EXPECT_EQ(graphAt(img, 74, 41), kTrace);
        EXPECT_NE(graphAt(img, 75, 41), kTrace);
    }
    // A short fall keeps both columns; a long fall leaves the three lowest
    // rows of the left column out.
    {
        Samples s = filled(200);
        s[20] = 198; // x 90: fall of 2
        s[30] = 190; // x 110: fall of 10 from 200
        const QImage img = paintGraph(draw(0, 0, s));
        EXPECT_EQ(graphAt(img, 89, 298 - 198), kTrace);
        EXPECT_EQ(graphAt(img, 89, 298 - 199), kTrace);
        EXPECT_EQ(graphAt(img, 109, 298 - 195), kTrace);
        EXPECT_NE(graphAt(img, 109, 298 - 192), kTrace);
        EXPECT_NE(graphAt(img, 109, 298 - 190), kTrace);
    }
}

TEST(PulseMaskGraph, LevelLabelsFollowTheInterface)
{
    const ChartRect nominal{2, 63, 38, 75};
    const ChartRect lowest{2, 183, 38, 195};
    struct Case {
        std::uint8_t li1, li2;
        const char* nominal; // null: no labels
        const char* lowest;
    };
    const Case cases[] = {
        {0, 1, " 2.370", "-0.474"}, {1, 0, "   3.0", "  -0.6"}, {2, 0, " 2.370", "-0.474"},
        {2, 1, "   3.0", "  -0.6"}, {3, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.li1) << "/" << int(c.li2));
        const ChartPicture picture = draw(c.li1, c.li2, std::nullopt);
        const auto label = textIn(picture, nominal);
        if (!c.nominal) {
            EXPECT_FALSE(label.has_value());
            EXPECT_FALSE(textIn(picture, lowest).has_value());
            continue;
        }
        ASSERT_TRUE(label.has_value());
        EXPECT_EQ(label->text, QString::fromLatin1(c.nominal));
        EXPECT_EQ(label->align, ChartAlign::Center);
        EXPECT_EQ(textIn(picture, lowest)->text, QString::fromLatin1(c.lowest));
    }
    // The time axis, left to right.
    const ChartPicture picture = draw(0, 0, std::nullopt);
    EXPECT_EQ(textIn(picture, {35, 210, 65, 228})->text, QStringLiteral("-250"));
    EXPECT_EQ(textIn(picture, {135, 210, 165, 228})->text, QStringLiteral("  0"));
    EXPECT_EQ(textIn(picture, {235, 210, 265, 228})->text, QStringLiteral(" 250"));
    EXPECT_FALSE(textIn(picture, {55, 210, 85, 228}).has_value()) << "odd ticks carry no label";
}

TEST(PulseMaskGraph, TwoPaintsAreAlike)
{
    Samples s{};
    for (int k = 0; k < 100; ++k)
        s[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(128 + (k > 40 && k < 60 ? 100 : 0));
    const QImage first = paintGraph(draw(2, 1, s));
    const QImage second = paintGraph(draw(2, 1, s));
    EXPECT_EQ(first, second);
}
