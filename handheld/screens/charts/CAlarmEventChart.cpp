/*
 * Draws the alarm chart from a table of eleven alarm kinds, each with a colour, a log kind flag
 * and a record count getter. The constructor reads the kind flags once into enabled_. Labels and
 * bars both walk the table in row order and skip disabled rows, so the k-th enabled row takes slot
 * k in both, and captions line up with their bars. Captions stay indexed by table row, not by
 * slot.
 */
#include "CAlarmEventChart.h"

#include <algorithm>
#include <cmath>

namespace {

// The alarm kinds in row order, row 1 the lowest.
struct AlarmKind {
    COLORREF colour;
    int kindFlag; // CEventLog::GetKindFlag<n>
    std::uint32_t (CEventRecord::*count)() const;
};
// Index i is table row i + 1; enabled_ and captions_ use the same index.
constexpr AlarmKind kAlarmKinds[CAlarmEventChart::kKinds] = {
    {MakeColorRef(0, 255, 128), 9, &CEventRecord::GetCRCMFrameLoss},
    {MakeColorRef(0, 128, 64), 8, &CEventRecord::GetCASMFrameLoss},
    {MakeColorRef(128, 255, 0), 7, &CEventRecord::GetFrameLoss},
    {MakeColorRef(128, 0, 255), 11, &CEventRecord::GetRemoteMFAlarm},
    {MakeColorRef(255, 0, 128), 10, &CEventRecord::GetRemoteAlarm},
    {MakeColorRef(255, 255, 0), 6, &CEventRecord::GetOctetLoss},
    {MakeColorRef(255, 0, 255), 5, &CEventRecord::GetClockSlip},
    {MakeColorRef(0, 255, 255), 2, &CEventRecord::GetClockLoss},
    {MakeColorRef(0, 0, 255), 4, &CEventRecord::GetPatternLoss},
    {MakeColorRef(0, 255, 0), 3, &CEventRecord::GetAIS},
    {MakeColorRef(255, 0, 0), 1, &CEventRecord::GetSignalLoss},
};

// BarTop puts a bar's top 3 pixels above its slot line, so the 6-pixel bar straddles the caption's
// tick.
constexpr int kBarHeight = 6;

} // namespace

CAlarmEventChart::CAlarmEventChart(CEventLog& log) : CEventChart(log, Kind::Alarm)
{
    // The base constructor has already numbered the alarm columns; flags changed later do not
    // reach enabled_.
    for (int i = 0; i < kKinds; ++i)
        enabled_[static_cast<std::size_t>(i)] = log.GetKindFlag(kAlarmKinds[i].kindFlag) != 0;
}

void CAlarmEventChart::SetRowCaption(int row, const QString& caption)
{
    // Rows outside 1 to kKinds are ignored.
    if (row >= 1 && row <= kKinds)
        captions_[static_cast<std::size_t>(row - 1)] = caption;
}

QString CAlarmEventChart::GetRowCaption(int row) const
{
    return row >= 1 && row <= kKinds ? captions_[static_cast<std::size_t>(row - 1)] : QString();
}

bool CAlarmEventChart::IsRowEnabled(int row) const
{
    return row >= 1 && row <= kKinds && enabled_[static_cast<std::size_t>(row - 1)];
}

int CAlarmEventChart::RowCaptionY(int slot) const
{
    // The pitch is an integer division, e.g. Height 200 gives 22, so slot 3 lies at Origin().y() -
    // 66.
    return Origin().y() - (Height() / kRowSlots) * slot;
}

int CAlarmEventChart::BarTop(int slot) const
{
    // Single precision, as the device computes it.
    const float top =
        static_cast<float>(Origin().y()) -
        (static_cast<float>(slot) / static_cast<float>(kRowSlots)) * static_cast<float>(Height()) - 3.0f;
    return static_cast<int>(std::trunc(top));
}

void CAlarmEventChart::DrawVerticalLabels(ChartPicture& picture, const Window&) const
{
    const int x0 = Origin().x();
    int slot = 0;
    for (int row = 1; row <= kKinds; ++row) {
        if (!IsRowEnabled(row))
            continue;
        // Pre-increment: the first enabled row takes slot 1, off the time axis.
        const int y = RowCaptionY(++slot);
        picture.Line(QPoint(x0 - 3, y), QPoint(x0, y));
        // A caption too long for one line takes a second, as high as the row
        // pitch leaves room for, centred on its tick.
        const int half = std::max(7, Height() / kRowSlots / 2 - 1);
        picture.WrappedText({x0 - 90, y - half, x0 - 3, y + half}, GetRowCaption(row), ChartAlign::Right);
    }
}

void CAlarmEventChart::DrawColumn(ChartPicture& picture, QPoint at, const CEventRecord& record) const
{
    int slot = 0;
    for (int row = 1; row <= kKinds; ++row) {
        if (!IsRowEnabled(row))
            continue;
        // The slot advances before the count test, so a row with no alarm keeps its place.
        ++slot;
        const AlarmKind& kind = kAlarmKinds[row - 1];
        // Any nonzero count draws a bar of the same height; the count only decides whether a bar
        // is drawn.
        if ((record.*kind.count)() == 0)
            continue;
        const int top = BarTop(slot);
        picture.Box({at.x(), top, at.x() + ColumnWidth(), top + kBarHeight}, kind.colour);
    }
}

ChartRect CAlarmEventChart::TimeLabelRect() const
{
    // Starts 30 pixels left of the axis and ends 10 past the plot; 15 pixels high, 20 below the
    // time axis.
    return {Origin().x() - 30, Origin().y() + 20, Origin().x() + Width() + 10, Origin().y() + 35};
}
