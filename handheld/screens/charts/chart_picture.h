#pragma once
// A chart drawing as a list of device steps, so that its geometry and texts
// can be read without a window, and the painter that carries the steps out
// the way the device's drawing calls do them:
// - a line leaves out its end point;
// - a box (rectangle) is outlined inside its right and bottom edges, one
//   pixel wide in the pen's colour, and filled inside the outline; an empty
//   box draws nothing;
// - a text is black, on one line, clipped to its rectangle and placed at its
//   top; until the background is made transparent, the text's own extent is
//   filled white first (the device's default background); a free text keeps
//   its full font and may reach past its rectangle;
// - a pixel is set in its own colour, whatever the pen.
#include "sys_colors.h"
#include "ui_fonts.h"

#include <QPoint>
#include <QString>

#include <vector>

class QPainter;

// Edges as the device gives them: right and bottom lie just outside.
struct ChartRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const ChartRect&, const ChartRect&) = default;
};

enum class ChartAlign { Left, Center, Right };

struct ChartStep {
    enum Kind { Line, Box, Frame, Text, Pixel };
    Kind kind = Line;
    // Line: from (left, top) to (right, bottom); pixel: at (left, top); the
    // others: their rectangle.
    ChartRect rect;
    // Lines, box outlines, frames and the pixel's colour.
    COLORREF pen = 0;
    bool dashed = false;
    // Box.
    COLORREF fill = 0;
    // Text.
    QString text;
    ChartAlign align = ChartAlign::Left;
    bool opaque = true;
    bool clipped = true;
    // Wrapped onto the lines its rectangle holds (else one line, at the top).
    bool wraps = false;
};

class ChartPicture {
  public:
    // The pen of the following lines, boxes and frames (one pixel wide).
    void SetPen(COLORREF colour, bool dashed = false);
    COLORREF Pen() const { return pen_; }
    bool PenDashed() const { return dashed_; }
    void Line(QPoint from, QPoint to);
    void Box(const ChartRect& r, COLORREF fill);
    void Frame(const ChartRect& r);
    void Text(const ChartRect& r, const QString& text, ChartAlign align);
    // Placed by its rectangle like Text, but neither shrunk nor clipped.
    void FreeText(const ChartRect& r, const QString& text, ChartAlign align);
    // Like Text, wrapped onto the lines the rectangle holds and centred on
    // them.
    void WrappedText(const ChartRect& r, const QString& text, ChartAlign align);
    void Pixel(int x, int y, COLORREF colour);
    // Texts after this leave their background as it is.
    void SetTransparent() { opaque_ = false; }

    const std::vector<ChartStep>& Steps() const { return steps_; }

  private:
    std::vector<ChartStep> steps_;
    COLORREF pen_ = 0;
    bool dashed_ = false;
    bool opaque_ = true;
};

// Carries the steps out with the painter's current font.
void PaintChartPicture(QPainter& painter, const ChartPicture& picture);

// How a text step that is not free is drawn with font in its rectangle: in a
// smaller font rather than lose its start or end, down to the smallest text
// font.
FittedText FitChartText(const QFont& font, const ChartStep& text);
