#include "pulse_mask_graph.h"

#include "chart_picture.h"

#include <QPoint>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The ITU-T G.703 (2048 kbit/s) pulse mask on this picture's 5 ns grid, as
// (level, time index) pairs; these tables, not the standard's corner times,
// are what is drawn.
constexpr std::array<MaskPoint, 7> kUpperMask{{
    {30, 0},
    {70, 22},
    {140, 22},
    {130, 50},
    {140, 78},
    {70, 78},
    {30, 100},
}};
constexpr std::array<MaskPoint, 9> kLowerMask{{
    {10, 0},
    {0, 28},
    {70, 28},
    {100, 31},
    {110, 50},
    {100, 69},
    {70, 72},
    {0, 72},
    {10, 100},
}};

// A sloped mask segment ends at this column: the end points of the two
// slanted end segments (column 250) are never drawn.
constexpr int kLastSlopedColumn = 249;

// Labels of the even level ticks 0, 2 ... 14 (rows 190 up to 50): 0.237 V a
// tick on the 75 ohm scale (nominal peak 2.37 V), 0.3 V on the 120 ohm one.
constexpr std::array<const char*, 8> kLabels75{"-0.474", "   0.0", " 0.474", " 0.948",
                                               " 1.422", " 1.896", " 2.370", " 2.844"};
constexpr std::array<const char*, 8> kLabels120{"  -0.6", "   0.0", "   0.6", "   1.2",
                                                "   1.8", "   2.4", "   3.0", "   3.6"};
// Labels of the even time ticks 0, 2 ... 10 (ns); the centre's comes apart.
constexpr std::array<const char*, 6> kTimeLabels{"-250", "-150", " -50", " 50", " 150", " 250"};

int maskX(const MaskPoint& p)
{
    return 2 * p.time + 50;
}

int maskY(const MaskPoint& p)
{
    return 190 - p.level;
}

bool insideWindow(int v)
{
    return v >= CPulseMaskGraph::kLowestSample && v <= CPulseMaskGraph::kHighestSample;
}

} // namespace

void CPulseMaskGraph::SetInterface(std::uint8_t lineInterface1, std::uint8_t lineInterface2)
{
    lineInterface1_ = lineInterface1;
    lineInterface2_ = lineInterface2;
}

void CPulseMaskGraph::DrawBackground()
{
    if (!picture_)
        return;
    picture_->SetPen(kMaskColour);
    DrawFrame();
    DrawMaskPolygon(kUpperMask.data(), static_cast<int>(kUpperMask.size()));
    DrawMaskPolygon(kLowerMask.data(), static_cast<int>(kLowerMask.size()));
    DrawTimeAxis();
    DrawLevelAxis();
}

void CPulseMaskGraph::DrawFrame()
{
    picture_->Line({40, 200}, {260, 200});
    picture_->Line({40, 40}, {260, 40});
    picture_->Line({40, 200}, {40, 40});
    picture_->Line({260, 200}, {260, 40});
}

void CPulseMaskGraph::DrawMaskPolygon(const MaskPoint* points, int count)
{
    for (int n = 0; n + 1 < count; ++n) {
        const int x1 = maskX(points[n]), y1 = maskY(points[n]);
        const int x2 = maskX(points[n + 1]), y2 = maskY(points[n + 1]);
        if (x1 != x2) {
            DrawMaskSegment(x1, y1, x2, y2);
            continue;
        }
        // A vertical edge, its lower end point left out.
        for (int j = std::min(y1, y2); j < std::max(y1, y2); ++j)
            picture_->Pixel(x1, j, kMaskColour);
    }
}

void CPulseMaskGraph::DrawMaskSegment(int x1, int y1, int x2, int y2)
{
    // Single precision, truncated and kept to a byte, as the rows have always
    // been computed: a segment's rows differ by a pixel from exact rounding.
    const float m = static_cast<float>(y2 - y1) / static_cast<float>(x2 - x1);
    const float c = static_cast<float>(y1 * x2 - y2 * x1) / static_cast<float>(x2 - x1);
    const auto rowAt = [m, c](int i) {
        return static_cast<int>(static_cast<std::uint8_t>(static_cast<int>(m * static_cast<float>(i) + c)));
    };
    const int first = std::min(x1, x2), last = std::max(x1, x2);
    for (int i = first; i <= last; ++i) {
        const int w = rowAt(i);
        if (w > 0)
            picture_->Pixel(i, w, kMaskColour);
        if (i >= kLastSlopedColumn)
            return;
        const int p = i == first ? w : rowAt(i - 1);
        // A steep edge stays closed.
        if (std::abs(w - p) >= 2)
            for (int j = std::min(w, p); j < std::max(w, p); ++j)
                picture_->Pixel(i, j, kMaskColour);
    }
}

void CPulseMaskGraph::DrawTimeAxis()
{
    picture_->Text({135, 210, 165, 228}, QStringLiteral("  0"), ChartAlign::Center);
    for (int i = 0; i <= 10; ++i) {
        const int x = 50 + 20 * i;
        picture_->Line({x, 195}, {x, 200});
        picture_->Line({x, 40}, {x, 45});
        if (i % 2 == 0)
            picture_->Text({x - 15, 210, x + 15, 228}, QString::fromLatin1(kTimeLabels[i / 2]),
                           ChartAlign::Center);
    }
}

void CPulseMaskGraph::DrawLevelAxis()
{
    // 2 (monitoring) takes the scale of the bridged line; any other code
    // leaves the ticks without labels.
    const std::array<const char*, 8>* labels = nullptr;
    if (lineInterface1_ == 0 || (lineInterface1_ == 2 && lineInterface2_ == 0))
        labels = &kLabels75;
    else if (lineInterface1_ == 1 || lineInterface1_ == 2)
        labels = &kLabels120;
    for (int i = 0; i <= 14; ++i) {
        const int y = 190 - 10 * i;
        picture_->Line({40, y}, {45, y});
        picture_->Line({255, y}, {260, y});
        if (labels && i % 2 == 0)
            picture_->Text({2, y - 7, 38, y + 5}, QString::fromLatin1((*labels)[i / 2]), ChartAlign::Center);
    }
}

void CPulseMaskGraph::DrawTrace(std::uint8_t colour, const std::uint16_t* samples)
{
    if (!picture_ || !samples)
        return;
    const COLORREF ink = colour;
    for (int k = 0; k < kSamples; ++k) {
        int cur = samples[k];
        int prev = samples[k == 0 ? 0 : k - 1];
        const int x = 2 * k + 50;
        const bool curInside = insideWindow(cur), prevInside = insideWindow(prev);
        if (!curInside && !prevInside)
            continue;
        if (curInside && prevInside) {
            // A 2 x 2 dot.
            for (int dy : {298, 297})
                for (int dx : {0, 1})
                    picture_->Pixel(x + dx, dy - cur, ink);
        } else {
            // Cut at the window's edge, without a dot.
            cur = std::clamp(cur, int{kLowestSample}, int{kHighestSample});
            prev = std::clamp(prev, int{kLowestSample}, int{kHighestSample});
        }
        if (prev == cur)
            continue;
        const int lo = std::min(prev, cur), hi = std::max(prev, cur);
        const bool rising = prev < cur;
        for (int j = lo; j < hi; ++j) {
            if (!(rising && j == lo))
                picture_->Pixel(x, 298 - j, ink);
            if (rising || hi - lo <= 3 || j >= lo + 3)
                picture_->Pixel(x - 1, 298 - j, ink);
        }
    }
}
