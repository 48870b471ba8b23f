// The level picture: its arrow heads, the five texts and where they stand,
// "--" for a lost signal, and the figure painted into an image (red lines
// and hollow boxes, texts that may reach past their box).
#include "chart_picture.h"
#include "level_diagram.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr QRgb kBlank = 0x123456;
constexpr QRgb kRed = 0xFF0000;

QImage paint(const ChartPicture& picture)
{
    QImage img(272, 240, QImage::Format_RGB32);
    img.fill(kBlank);
    QPainter painter(&img);
    PaintChartPicture(painter, picture);
    return img;
}

QRgb at(const QImage& img, int x, int y)
{
    return img.pixel(x, y) & 0xFFFFFF;
}

std::vector<ChartStep> texts(const ChartPicture& picture)
{
    std::vector<ChartStep> out;
    for (const ChartStep& s : picture.Steps())
        if (s.kind == ChartStep::Text)
            out.push_back(s);
    return out;
}

// Only the red figure, the texts left out.
QImage figureOnly(const QImage& img)
{
    QImage out = img;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (at(out, x, y) != kRed)
                out.setPixel(x, y, kBlank);
    return out;
}

LevelValues sample()
{
    LevelValues v;
    v.levelDb = -1.234f;
    v.plusLevelDb = 0.456f;
    v.negaLevelDb = -0.5f;
    v.plusVolts = 2.37f;
    v.negaVolts = 2.3f;
    return v;
}

} // namespace

TEST(LevelDiagram, ArrowHeadsTruncateTheirStrokes)
{
    struct Case {
        QPoint from, tip, firstEnd, secondStart;
    };
    const Case cases[] = {
        {{42, 110}, {42, 30}, {38, 40}, {47, 40}},       {{42, 130}, {42, 210}, {47, 200}, {38, 200}},
        {{239, 210}, {239, 30}, {235, 40}, {244, 40}},   {{239, 210}, {239, 120}, {235, 130}, {244, 130}},
        {{239, 30}, {239, 210}, {244, 200}, {235, 200}}, {{239, 30}, {239, 120}, {244, 110}, {235, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tip " << c.tip.x() << "," << c.tip.y());
        ChartPicture picture;
        CLevelDiagram diagram{LevelValues{}};
        diagram.Attach(&picture);
        diagram.DrawArrowHead(c.from.x(), c.from.y(), c.tip.x(), c.tip.y());
        ASSERT_EQ(picture.Steps().size(), 2u);
        const ChartRect first = picture.Steps()[0].rect, second = picture.Steps()[1].rect;
        EXPECT_EQ(first, (ChartRect{c.tip.x(), c.tip.y(), c.firstEnd.x(), c.firstEnd.y()}));
        EXPECT_EQ(second, (ChartRect{c.secondStart.x(), c.secondStart.y(), c.tip.x(), c.tip.y()}));
    }
}

TEST(LevelDiagram, FiveTextsAtTheTopOfTheirRectanglesOrDashesWithoutSignal)
{
    const ChartRect rects[] = {
        {11, 111, 74, 129},  {214, 68, 264, 82},   {214, 158, 264, 172},
        {214, 13, 264, 117}, {214, 213, 264, 227},
    };
    LevelValues lost = sample();
    lost.signalLoss = true;
    struct Case {
        LevelValues values;
        std::vector<QString> shown;
    };
    const Case cases[] = {
        {sample(), {"-1.23dB", "0.46dB", "-0.50dB", "2.37V", "2.30V"}},
        {lost, {"--", "--", "--", "--", "--"}},
    };
    for (const Case& c : cases) {
        const ChartPicture picture = LevelPicture(c.values);
        const std::vector<ChartStep> t = texts(picture);
        ASSERT_EQ(t.size(), 5u);
        for (std::size_t i = 0; i < t.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(t[i].text, c.shown[i]);
            EXPECT_EQ(t[i].rect, rects[i]);
            EXPECT_EQ(t[i].align, ChartAlign::Center);
            EXPECT_FALSE(t[i].clipped);
        }
        // The figure does not depend on the values.
        EXPECT_EQ(picture.Steps().size(), LevelPicture(LevelValues{}).Steps().size());
    }
}

TEST(LevelDiagram, PaintedFigureIsRedAndHollowAndAlikeEachTime)
{
    const QImage live = paint(LevelPicture(sample()));
    // Box outline (10,110)-(74,129), its inside left as it was.
    EXPECT_EQ(at(live, 10, 120), kRed);
    EXPECT_EQ(at(live, 74, 115), kRed);
    EXPECT_EQ(at(live, 30, 129), kRed);
    EXPECT_NE(at(live, 75, 115), kRed);
    EXPECT_EQ(at(live, 12, 126), kBlank);
    // Pulse train, peak lines and the right boxes.
    EXPECT_EQ(at(live, 120, 30), kRed);
    EXPECT_EQ(at(live, 180, 210), kRed);
    EXPECT_EQ(at(live, 200, 120), kRed);
    EXPECT_EQ(at(live, 213, 75), kRed);
    EXPECT_EQ(at(live, 264, 160), kRed);
    // An arrow head: the tip and the second stroke's start drawn, the first
    // stroke's end point left out.
    EXPECT_EQ(at(live, 42, 30), kRed);
    EXPECT_EQ(at(live, 47, 40), kRed);
    EXPECT_NE(at(live, 38, 40), kRed);
    // The voltage texts: above the top line and below the bottom line.
    bool above = false, below = false;
    for (int x = 214; x < 264; ++x) {
        for (int y = 13; y < 29; ++y)
            above = above || at(live, x, y) == 0;
        for (int y = 213; y < 235; ++y)
            below = below || at(live, x, y) == 0;
    }
    EXPECT_TRUE(above);
    EXPECT_TRUE(below);

    // Two paints, and a lost signal, leave the same figure.
    EXPECT_EQ(paint(LevelPicture(sample())), live);
    LevelValues lost = sample();
    lost.signalLoss = true;
    EXPECT_EQ(figureOnly(paint(LevelPicture(lost))), figureOnly(live));
}

TEST(LevelDiagram, LongValueReachesPastItsBox)
{
    LevelValues v;
    v.levelDb = -12345.678f;
    const ChartPicture picture = LevelPicture(v);
    EXPECT_EQ(texts(picture)[0].text, QStringLiteral("-12345.68dB"));
    const QImage img = paint(picture);
    bool outside = false;
    for (int y = 111; y < 129; ++y)
        for (int x : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85})
            outside = outside || at(img, x, y) == 0;
    EXPECT_TRUE(outside) << "the text is not clipped to the box";
}
