/*
 * Holds the state both charts share, the cursor column and the last column, and turns it into a
 * ChartPicture. The constructor has the log number one kind of column and finds the last one.
 * Every drawing looks the five-slot window up again and passes that one copy to each step, so the
 * axes, columns, cursor label and legend agree. Picture composes the steps in a fixed order: the
 * vertical axis, the subclass's labels, the time axis with borders, the columns, the cursor and
 * the legend. Moving the cursor calls OnWindowMoved when it crosses into another group of three.
 */
#include "CEventChart.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr COLORREF kAxisPen = MakeColorRef(0, 0, 0);
constexpr COLORREF kBorderPen = MakeColorRef(128, 128, 128);
constexpr COLORREF kCursorPen = MakeColorRef(0, 0, 200);

// How far the axes run past the plot, and the arrowhead's length.
constexpr int kAxisOverrun = 20;
constexpr double kArrowLength = 10;

QString periodText(std::int32_t period)
{
    return QString::number(period);
}

} // namespace

// The numbering happens only here; later records get no column.
CEventChart::CEventChart(CEventLog& log, Kind kind) : log_(log), kind_(kind)
{
    std::optional<CEventRecord> last;
    if (kind_ == Kind::Alarm) {
        log_.NumberAlarmColumns();
        last = log_.GetLastAlarmRecord();
    } else {
        log_.NumberErrorColumns();
        last = log_.GetLastErrorRecord();
    }
    // With no record lastColumn_ is 0, so MoveNext never moves the cursor off 1.
    lastColumn_ = last ? (kind_ == Kind::Alarm ? last->GetAlarmColumn() : last->GetErrorColumn()) : 0;
    if (last && lastColumn_ == 0) {
        // The timer thread closed a record after the numbering: the last
        // column is that of the last numbered one.
        const CEventRecordList records = log_.GetRecords();
        // Keeps the column of the last valid, numbered record with an event in list order.
        for (int i = 0; i < records.GetCount(); ++i) {
            const CEventRecord& r = records.GetAt(i);
            const std::uint16_t column = kind_ == Kind::Alarm ? r.GetAlarmColumn() : r.GetErrorColumn();
            if (r.IsValid() && (kind_ == Kind::Alarm ? r.HasAlarmEvent() : r.HasErrorEvent()) && column != 0)
                lastColumn_ = column;
        }
    }
}

void CEventChart::SetSize(int width, int height)
{
    width_ = width;
    height_ = height;
}

std::uint16_t CEventChart::GetGroupStart() const
{
    // E.g. cursor 5 gives 5 - 1 = 4: groups are 1-3, 4-6 and so on.
    return static_cast<std::uint16_t>(cursor_ - (cursor_ - 1) % kColumnsPerScreen);
}

void CEventChart::MovePrev()
{
    if (cursor_ == 1)
        return;
    --cursor_;
    // Now on the last column of a group (3, 6, ...): e.g. 4 to 3 has left a group.
    if ((cursor_ - 1) % kColumnsPerScreen == kColumnsPerScreen - 1)
        OnWindowMoved();
}

void CEventChart::MoveNext()
{
    if (cursor_ >= lastColumn_)
        return;
    ++cursor_;
    // Now on the first column of a group: e.g. 3 to 4 has entered one.
    if ((cursor_ - 1) % kColumnsPerScreen == 0)
        OnWindowMoved();
}

std::array<std::uint16_t, CEventChart::kSlots> CEventChart::WindowColumns() const
{
    std::array<std::uint16_t, kSlots> columns{};
    const int s = GetGroupStart();
    for (int i = 0; i < kSlots; ++i)
        columns[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(s - 1 + i);
    return columns;
}

std::optional<CEventRecord> CEventChart::LookUp(std::uint16_t column) const
{
    if (column == 0)
        return std::nullopt;
    return kind_ == Kind::Alarm ? log_.FindAlarmRecord(column) : log_.FindErrorRecord(column);
}

CEventChart::Window CEventChart::LookUpWindow() const
{
    Window window;
    const auto columns = WindowColumns();
    for (std::size_t i = 0; i < window.size(); ++i)
        window[i] = LookUp(columns[i]);
    return window;
}

const std::optional<CEventRecord>& CEventChart::CursorRecord(const Window& window) const
{
    // The cursor's slot is 1 to 3, e.g. cursor 5 gives slot 2.
    return window[static_cast<std::size_t>((cursor_ - 1) % kColumnsPerScreen + 1)];
}

QString CEventChart::FormatRecordTime(const RecordDateTime& t)
{
    // The year is shown with two digits.
    return QString::asprintf("%02d/%02d/%02d %02d:%02d", t.year % 100, t.month, t.day, t.hour, t.minute);
}

QString CEventChart::FormatTimeLabel() const
{
    return FormatTimeLabel(LookUpWindow());
}

QString CEventChart::FormatTimeLabel(const Window& window) const
{
    // c is 1 to 3, so c - 1 and c + 1 stay within the five slots.
    const auto c = static_cast<std::size_t>((cursor_ - 1) % kColumnsPerScreen + 1);
    const QString dash = QStringLiteral(" - ");
    if (const auto& r = window[c])
        return FormatRecordTime(r->CopyStartTimeFields()) + dash + FormatRecordTime(r->CopyEndTimeFields());
    // With both neighbours empty the label stays empty; with one, only its half and the dash
    // appear.
    QString text;
    if (const auto& before = window[c - 1])
        text = FormatRecordTime(before->CopyEndTimeFields()) + dash;
    if (const auto& after = window[c + 1])
        text += FormatRecordTime(after->CopyStartTimeFields());
    return text;
}

int CEventChart::CursorX() const
{
    const int c = (cursor_ - 1) % kColumnsPerScreen;
    // A float third, unlike ColumnWidth's integer one: width 250 puts slot 2's cursor at origin +
    // 1.5 * 83.33 = 125.
    const float column = static_cast<float>(width_) / 3.0f;
    return static_cast<int>(origin_.x() + (c + 0.5) * column);
}

std::array<QPoint, 2> CEventChart::ArrowWings(QPoint from, QPoint tip)
{
    // The angle points from the tip back towards the start; both wings lie 10 back and 5 to either
    // side. For an axis drawn rightwards they come out as tip + (-10, -5) and tip + (-10, 5).
    const double theta = std::atan2(from.y() - tip.y(), from.x() - tip.x());
    const double l = kArrowLength, half = kArrowLength / 2;
    const double c = std::cos(theta), s = std::sin(theta);
    const QPoint a(static_cast<int>(std::trunc(l * c - half * s)),
                   static_cast<int>(std::trunc(l * s + half * c)));
    const QPoint b(static_cast<int>(std::trunc(l * c + half * s)),
                   -static_cast<int>(std::trunc(half * c - l * s)));
    return {tip + a, tip + b};
}

void CEventChart::DrawArrow(ChartPicture& picture, QPoint from, QPoint tip) const
{
    picture.Line(from, tip);
    const auto wings = ArrowWings(from, tip);
    // Lines leave out their end point: the axis misses the tip, and this wing line draws it.
    picture.Line(tip, wings[0]);
    picture.Line(wings[1], tip);
}

void CEventChart::DrawTimeAxis(ChartPicture& picture, const Window& window,
                               const std::optional<CEventRecord>& first) const
{
    const int x0 = origin_.x(), y0 = origin_.y();
    DrawArrow(picture, origin_, QPoint(x0 + width_ + kAxisOverrun, y0));
    const COLORREF pen = picture.Pen();
    // The borders are dashed grey; the period labels are texts and are not affected by the pen.
    picture.SetPen(kBorderPen, true);
    // Period numbers count from the record of column 1.
    const auto period = [&first](const CEventRecord& r) { return CEventLog::CountChartColumns(r, *first); };
    const auto label = [&](int x, const QString& text) {
        picture.Text({x - 20, y0 + 3, x + 20, y0 + 18}, text, ChartAlign::Center);
    };
    // The origin's number is slot 1's period, or one past slot 0's when slot 1 is empty.
    if (first) {
        if (window[1])
            label(x0, periodText(period(*window[1])));
        else if (window[0])
            label(x0, periodText(period(*window[0]) + 1));
    }
    // Each border ends a column: its number is one past the left column's period, e.g. 7 gives 8,
    // or else the right column's own period.
    for (int k = 1; k <= kColumnsPerScreen; ++k) {
        const int x = x0 + k * ColumnWidth();
        picture.Line(QPoint(x, y0), QPoint(x, y0 - height_));
        if (!first)
            continue;
        const auto& left = window[static_cast<std::size_t>(k)];
        const auto& right = window[static_cast<std::size_t>(k + 1)];
        if (left)
            label(x, periodText(period(*left) + 1));
        else if (right)
            label(x, periodText(period(*right)));
    }
    // SetPen's default clears the dashed flag again.
    picture.SetPen(pen);
}

void CEventChart::DrawCursor(ChartPicture& picture, const Window& window) const
{
    const int cx = CursorX(), y0 = origin_.y();
    const COLORREF pen = picture.Pen();
    picture.SetPen(kCursorPen);
    // An upward triangle 5 pixels below the axis, with a stem down to the label box, which starts
    // 20 below.
    const QPoint top(cx, y0 + 5), left(cx - 5, y0 + 12), right(cx + 5, y0 + 12);
    picture.Line(top, left);
    picture.Line(left, right);
    picture.Line(right, top);
    picture.Line(QPoint(cx, y0 + 12), QPoint(cx, y0 + 20));
    ChartRect r = TimeLabelRect();
    // The frame lies one pixel outside the label box, and the text is inset by one more.
    picture.Frame({r.left - 1, r.top - 1, r.right + 1, r.bottom + 1});
    r.left += 1;
    picture.Text(r, FormatTimeLabel(window), ChartAlign::Left);
    picture.SetPen(pen);
}

ChartPicture CEventChart::Picture() const
{
    // Looked up once, so every step sees the same records even while the timer thread appends.
    const Window window = LookUpWindow();
    // Column 1's record is the base for every period number.
    const std::optional<CEventRecord> first = LookUp(1);
    const int x0 = origin_.x(), y0 = origin_.y();
    ChartPicture picture;
    picture.SetPen(kAxisPen);
    DrawArrow(picture, origin_, QPoint(x0, y0 - height_ - kAxisOverrun));
    DrawVerticalLabels(picture, window);
    DrawTimeAxis(picture, window, first);
    // Screen position i shows slot i + 1; empty columns draw nothing.
    for (int i = 0; i < kColumnsPerScreen; ++i)
        if (const auto& r = window[static_cast<std::size_t>(i + 1)])
            DrawColumn(picture, QPoint(x0 + i * ColumnWidth(), y0), *r);
    DrawCursor(picture, window);
    DrawLegend(picture, window);
    return picture;
}

void CEventChart::Draw(QPainter& painter) const
{
    // The picture is built anew for each paint.
    PaintChartPicture(painter, Picture());
}
