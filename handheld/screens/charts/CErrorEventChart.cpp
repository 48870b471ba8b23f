/*
 * Draws the error chart: a table of five error kinds with name, colour, kind flag and count
 * getter, bars on a logarithmic axis, and a legend. The axis height D is computed from the three
 * on-screen columns in the constructor, and again through OnWindowMoved whenever the cursor enters
 * another group, so the scale follows the visible columns. ScaleCount turns a count into tenths of
 * a decade, and DrawColumn turns those into pixels against Height(). The legend lists the enabled
 * kinds with the count of the cursor's column.
 */
#include "CErrorEventChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct ErrorEventKind {
    const char* name;
    COLORREF colour;
    int kindFlag; // CEventLog::GetKindFlag<n>
    std::uint32_t (CEventRecord::*count)() const;
};
// Table order is bar order inside a column: kind j takes the j-th fifth of the column.
constexpr ErrorEventKind kErrorKinds[CErrorEventChart::kKinds] = {
    {"BIT", MakeColorRef(0, 206, 209), 16, &CEventRecord::GetBitError},
    {"CODE", MakeColorRef(0, 255, 127), 12, &CEventRecord::GetCodeError},
    {"FAS", MakeColorRef(255, 215, 0), 13, &CEventRecord::GetFASError},
    {"CRC4", MakeColorRef(255, 20, 147), 14, &CEventRecord::GetCRC4Error},
    {"E-BIT", MakeColorRef(0, 255, 0), 15, &CEventRecord::GetEBitError},
};

// Legend entries: a 12-pixel square, 15 pixels apart upwards.
constexpr int kLegendSquare = 12;
// Entries stack upwards, one pitch per enabled kind.
constexpr int kLegendPitch = 15;

// Decimal digit count, e.g. 4711 gives 4 and 0 gives 0.
int digits(std::uint32_t v)
{
    int n = 0;
    for (; v != 0; v /= 10)
        ++n;
    return n;
}

} // namespace

CErrorEventChart::CErrorEventChart(CEventLog& log) : CEventChart(log, Kind::Error)
{
    for (int j = 0; j < kKinds; ++j)
        enabled_[static_cast<std::size_t>(j)] = log.GetKindFlag(kErrorKinds[j].kindFlag) != 0;
    // ComputeDecades walks the whole table, so disabled kinds still set the scale.
    ComputeDecades();
}

bool CErrorEventChart::IsKindEnabled(int kind) const
{
    // Any kind outside 0 to kKinds - 1 is not enabled.
    return kind >= 0 && kind < kKinds && enabled_[static_cast<std::size_t>(kind)];
}

void CErrorEventChart::ComputeDecades()
{
    const Window window = LookUpWindow();
    std::uint32_t largest = 0;
    // Slots 1 to 3 are the on-screen columns; the neighbour slots 0 and 4 are left out.
    for (int i = 1; i <= kColumnsPerScreen; ++i)
        if (const auto& r = window[static_cast<std::size_t>(i)])
            for (const ErrorEventKind& kind : kErrorKinds)
                largest = std::max(largest, ((*r).*kind.count)());
    // E.g. a largest count of 4711 gives 4 decades, so the axis reaches 10^4.
    decades_ = static_cast<std::uint16_t>(digits(largest));
}

std::uint16_t CErrorEventChart::ScaleCount(std::uint32_t count, std::uint16_t decades)
{
    // Stops at the smallest k with count <= 10^k, but no higher than decades + 1.
    int k = 1;
    double power = 10; // 10^k
    while (k <= decades && count > power) {
        ++k;
        power *= 10;
    }
    // Counts up to 10 are linear: one unit per count.
    if (k < 2)
        return static_cast<std::uint16_t>(count);
    const double below = power / 10, twoBelow = power / 100; // 10^(k-1), 10^(k-2)
    // Decade k spans 10 units. Trace: count 500 with 3 decades stops at k = 3 and gives 20 + 400 /
    // 90 = 24.4, so 24. A count of 5000 runs past the axis to k = 4, giving 30 + 4000 / 900 = 34.
    const double height = 10.0 * (k - 1) + (count - below) / (below - twoBelow);
    // A count far above the axis saturates, as the device's conversion does.
    return height >= 65535.0 ? std::uint16_t{65535} : static_cast<std::uint16_t>(height);
}

QString CErrorEventChart::FormatDecade(int k)
{
    char text[32];
    // E.g. k = 3 prints "1e+03".
    std::snprintf(text, sizeof text, "%2.0e", std::pow(10.0, k));
    return QString::fromLatin1(text);
}

QString CErrorEventChart::FormatCount(int kind) const
{
    return FormatCount(kind, LookUpWindow());
}

QString CErrorEventChart::FormatCount(int kind, const Window& window) const
{
    const auto& r = CursorRecord(window);
    // An empty column under the cursor, or an unknown kind, shows "0".
    if (!r || kind < 0 || kind >= kKinds)
        return QStringLiteral("0");
    // Unsigned: a period's count may pass 2^31, and must not show negative.
    const ErrorEventKind& k = kErrorKinds[kind];
    return QString::number(((*r).*k.count)());
}

void CErrorEventChart::DrawVerticalLabels(ChartPicture& picture, const Window&) const
{
    const int x0 = Origin().x();
    // With decades_ 0 the loop never runs, so the division below never sees zero.
    for (int k = 1; k <= decades_; ++k) {
        // E.g. Height 200 and 3 decades put ticks 66, 132 and 198 above the origin.
        const int y = Origin().y() - (Height() / decades_) * k;
        picture.Line(QPoint(x0 - 3, y), QPoint(x0, y));
        picture.Text({x0 - 53, y - 7, x0 - 3, y + 7}, FormatDecade(k), ChartAlign::Right);
    }
}

void CErrorEventChart::DrawColumn(ChartPicture& picture, QPoint at, const CEventRecord& record) const
{
    // Without decades every count is 0: the bars have no height.
    if (decades_ == 0)
        return;
    // E.g. a column width of 80 gives bars 16 pixels wide.
    const int fifth = ColumnWidth() / kKinds;
    const int y0 = Origin().y();
    for (int j = 0; j < kKinds; ++j) {
        if (!IsKindEnabled(j))
            continue;
        const ErrorEventKind& kind = kErrorKinds[j];
        const std::uint16_t h = ScaleCount((record.*kind.count)());
        // E.g. h 24 on 3 decades with Height 200 is 24 / 30 of the height: 160 pixels. A count
        // past the axis draws above the plot.
        const int top = static_cast<int>(std::trunc(y0 - (h / (10.0 * decades_)) * Height()));
        // Placed by table index, so a disabled kind leaves its fifth empty.
        const int left = at.x() + j * fifth;
        picture.Box({left, top, left + fifth, y0}, kind.colour);
    }
}

ChartRect CErrorEventChart::TimeLabelRect() const
{
    return {Origin().x(), Origin().y() + 20, Origin().x() + Width() + 10, Origin().y() + 35};
}

void CErrorEventChart::DrawLegend(ChartPicture& picture, const Window& window) const
{
    const int ex = Origin().x() - 15;
    // The legend starts 30 pixels above the plot's top.
    int ey = Origin().y() - Height() - 30;
    for (int j = 0; j < kKinds; ++j) {
        if (!IsKindEnabled(j))
            continue;
        // Decremented first, so the lowest entry sits 45 pixels above the plot.
        ey -= kLegendPitch;
        picture.Box({ex, ey, ex + kLegendSquare, ey + kLegendSquare}, kErrorKinds[j].colour);
        // Stays set for the rest of the picture; Picture draws the legend last, so earlier texts
        // keep their white background.
        picture.SetTransparent();
        picture.Text({ex + 14, ey, ex + 60, ey + 12}, QString::fromLatin1(kErrorKinds[j].name),
                     ChartAlign::Left);
        // Uses the window Picture drew, so the count matches the columns shown.
        picture.Text({ex + 62, ey, ex + Width(), ey + 12}, FormatCount(j, window), ChartAlign::Left);
    }
}
