/*
 * Records chart drawing steps and replays them on a QPainter pixel by pixel, the way the device
 * draws. ChartPicture stores each call as a ChartStep and copies in the pen, dash and background
 * settings in force at that moment. PaintChartPicture then walks the steps in order with
 * antialiasing off. Rectangles go from the device's convention, with right and bottom outside, to
 * QRect's inclusive edges. Lines are stepped by hand so that end points and dash gaps fall on the
 * device's pixels.
 */
#include "chart_picture.h"

#include <QFontMetrics>
#include <QPainter>

#include <cstdlib>

namespace {

// The device's dashed one-pixel pen: 18 pixels drawn, 6 left out.
constexpr int kDashOn = 18;
// Counted along the line from its start, so steps 18 to 23 of every 24 are left out.
constexpr int kDashPeriod = 24;

QRect toQRect(const ChartRect& r)
{
    // E.g. {0, 0, 10, 5} becomes a QRect 10 wide and 5 high covering x 0 to 9.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// The pixels of a line from a to b without b, stepped along the longer axis.
void paintLine(QPainter& p, const ChartStep& s)
{
    // Bresenham stepping: dx is positive and dy negative, and both axes advance on diagonal steps.
    int x = s.rect.left, y = s.rect.top;
    const int dx = std::abs(s.rect.right - x), dy = -std::abs(s.rect.bottom - y);
    const int sx = x < s.rect.right ? 1 : -1, sy = y < s.rect.bottom ? 1 : -1;
    int err = dx + dy;
    p.setPen(ToQColor(s.pen));
    // The loop ends on reaching the end point, so that pixel is never drawn; a zero-length line
    // draws nothing.
    for (int i = 0; x != s.rect.right || y != s.rect.bottom; ++i) {
        if (!s.dashed || i % kDashPeriod < kDashOn)
            p.drawPoint(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void paintOutline(QPainter& p, const QRect& r, COLORREF colour)
{
    p.setPen(ToQColor(colour));
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen covers right() and bottom() of the rectangle it outlines.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

int textFlags(const ChartStep& s)
{
    // Wrapped text is centred vertically; single-line text sits at the top.
    return (s.wraps ? Qt::TextWordWrap | Qt::AlignVCenter : Qt::TextSingleLine | Qt::AlignTop) |
           (s.align == ChartAlign::Left    ? Qt::AlignLeft
            : s.align == ChartAlign::Right ? Qt::AlignRight
                                           : Qt::AlignHCenter);
}

void paintText(QPainter& p, const ChartStep& s)
{
    const QRect box = toQRect(s.rect);
    // An empty rectangle drops the text, free texts included.
    if (box.isEmpty())
        return;
    const int flags = textFlags(s);
    // save and restore keep the font, clip and pen changes local to this text.
    p.save();
    if (!s.clipped) {
        // Free text keeps the painter's font, is not clipped, and its white fill may reach past
        // the box.
        const int free = flags | Qt::TextDontClip;
        if (s.opaque)
            p.fillRect(p.fontMetrics().boundingRect(box, free, s.text), Qt::white);
        p.setPen(Qt::black);
        p.drawText(box, free, s.text);
        p.restore();
        return;
    }
    // Clipped text may get a smaller font, and both its fill and glyphs are cut to the box.
    const FittedText fitted = FitChartText(p.font(), s);
    p.setFont(fitted.font);
    p.setClipRect(box);
    if (s.opaque)
        p.fillRect(p.fontMetrics().boundingRect(box, flags, fitted.text).intersected(box), Qt::white);
    p.setPen(Qt::black);
    p.drawText(box, flags, fitted.text);
    p.restore();
}

} // namespace

void ChartPicture::SetPen(COLORREF colour, bool dashed)
{
    pen_ = colour;
    dashed_ = dashed;
}

void ChartPicture::Line(QPoint from, QPoint to)
{
    ChartStep s;
    s.kind = ChartStep::Line;
    s.rect = {from.x(), from.y(), to.x(), to.y()};
    // The pen and dash are copied now, so a later SetPen does not change this step.
    s.pen = pen_;
    s.dashed = dashed_;
    steps_.push_back(s);
}

void ChartPicture::Box(const ChartRect& r, COLORREF fill)
{
    ChartStep s;
    s.kind = ChartStep::Box;
    s.rect = r;
    s.pen = pen_;
    s.fill = fill;
    steps_.push_back(s);
}

void ChartPicture::Frame(const ChartRect& r)
{
    ChartStep s;
    s.kind = ChartStep::Frame;
    s.rect = r;
    s.pen = pen_;
    steps_.push_back(s);
}

void ChartPicture::Text(const ChartRect& r, const QString& text, ChartAlign align)
{
    ChartStep s;
    s.kind = ChartStep::Text;
    s.rect = r;
    s.text = text;
    s.align = align;
    // Copied per step, so SetTransparent only affects texts added after it.
    s.opaque = opaque_;
    steps_.push_back(s);
}

void ChartPicture::FreeText(const ChartRect& r, const QString& text, ChartAlign align)
{
    Text(r, text, align);
    // back() is the step Text has just pushed.
    steps_.back().clipped = false;
}

void ChartPicture::WrappedText(const ChartRect& r, const QString& text, ChartAlign align)
{
    Text(r, text, align);
    steps_.back().wraps = true;
}

FittedText FitChartText(const QFont& font, const ChartStep& text)
{
    // A caption wider than its place takes a smaller font rather than lose its
    // start or end: the chart's places are few pixels wide.
    const QRect box = toQRect(text.rect);
    // A height limit is passed only for wrapped text.
    return FitText(font, text.text, box.width(), textFlags(text), text.wraps ? box.height() : 0,
                   kSmallestTextPixels);
}

void ChartPicture::Pixel(int x, int y, COLORREF colour)
{
    ChartStep s;
    s.kind = ChartStep::Pixel;
    s.rect = {x, y, x + 1, y + 1};
    s.pen = colour;
    steps_.push_back(s);
}

void PaintChartPicture(QPainter& painter, const ChartPicture& picture)
{
    painter.save();
    // Off, so points and fills land on whole pixels as on the device.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const ChartStep& s : picture.Steps()) {
        switch (s.kind) {
        case ChartStep::Line:
            paintLine(painter, s);
            break;
        case ChartStep::Box: {
            const QRect r = toQRect(s.rect);
            if (r.isEmpty())
                break;
            // The fill covers the whole box, and the outline is drawn over its edge pixels.
            painter.fillRect(r, ToQColor(s.fill));
            paintOutline(painter, r, s.pen);
            break;
        }
        case ChartStep::Frame: {
            const QRect r = toQRect(s.rect);
            if (!r.isEmpty())
                paintOutline(painter, r, s.pen);
            break;
        }
        case ChartStep::Text:
            paintText(painter, s);
            break;
        case ChartStep::Pixel:
            painter.setPen(ToQColor(s.pen));
            painter.drawPoint(s.rect.left, s.rect.top);
            break;
        }
    }
    painter.restore();
}
