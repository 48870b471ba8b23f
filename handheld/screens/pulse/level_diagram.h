#pragma once
// The level test's explanatory picture: a bipolar pulse train between the
// positive and negative peak lines, the left scale with the overall level in
// its box, the right scale with the positive and negative pulse levels in
// theirs, and the two peak voltages above and below the right scale. The
// figure never changes; only the five value texts follow the measurement, and
// all five read "--" while line A has lost its signal. Drawn into a
// ChartPicture in window pixels; nothing is scaled.
#include "sys_colors.h"

#include <QString>

class ChartPicture;
class CLevelFunction;

// One copy of what the picture shows, taken inside the results read scope.
struct LevelValues {
    float levelDb = 0;
    float plusLevelDb = 0;
    float negaLevelDb = 0;
    float plusVolts = 0; // volts
    float negaVolts = 0;
    bool signalLoss = false;
};

// The engine's level analysis now; live, with line A's signal loss, which a
// stored record never shows.
LevelValues LevelValuesOf(const CLevelFunction& engine, bool live);

class CLevelDiagram {
  public:
    // Lines, boxes and arrow heads: one pixel, red.
    static constexpr COLORREF kPenColour = 0xFF;

    struct TextRect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    enum Field { LevelField, PlusLevelField, NegaLevelField, PlusVoltsField, NegaVoltsField, FieldCount };

    explicit CLevelDiagram(const LevelValues& values);
    // The picture the next operations draw into; not owned.
    void Attach(ChartPicture* picture) { picture_ = picture; }
    // The figure with the attached picture's pen; sets the text rectangles.
    void DrawFigure();
    // The five texts, each centred at the top of its rectangle, unclipped.
    void DrawValues();
    // Two strokes at the tip (x2, y2) of a shaft from (x1, y1); the shaft
    // itself is not drawn.
    void DrawArrowHead(int x1, int y1, int x2, int y2);

    const TextRect& Rect(Field f) const { return rects_[f]; }
    // "--" with signal loss, otherwise "%.2fdB" or "%.2fV".
    QString Text(Field f) const;

  private:
    void Line(int x1, int y1, int x2, int y2);
    void Box(int left, int top, int right, int bottom);

    ChartPicture* picture_ = nullptr;
    LevelValues values_;
    TextRect rects_[FieldCount] = {};
};

// The whole picture as the result window paints it: the pen, the figure,
// then the values.
ChartPicture LevelPicture(const LevelValues& values);
