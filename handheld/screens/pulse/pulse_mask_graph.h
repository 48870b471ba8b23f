#pragma once
// The pulse picture of the pulse mask test's graph page: frame, the upper and
// lower limit polygons of the 2048 kbit/s pulse mask, the time axis (-250 to
// +250 ns) and the level axis, whose labels follow the line interface, and
// the pulse itself as 100 samples. Drawn into a ChartPicture in page pixels;
// nothing is scaled to the window.
//
// Two grids meet here: a mask point (level L, time index T) lies at pixel
// (2T + 50, 190 - L), L = 20 being 0 V and L = 120 the nominal peak; a sample
// k of value V lies at (2k + 50, 298 - V), V = 128 being 0 V, and is drawn
// only inside 96..258 (rows 202 up to 40).
#include "sys_colors.h"

#include <cstdint>

class ChartPicture;

struct MaskPoint {
    std::uint16_t level;
    std::uint16_t time;
};

class CPulseMaskGraph {
  public:
    static constexpr int kSamples = 100;
    static constexpr int kLowestSample = 96;
    static constexpr int kHighestSample = 258;
    // Frame and axis ticks, and the mask's pixels.
    static constexpr COLORREF kMaskColour = 0xFF;
    static constexpr COLORREF kTraceColour = 0x0A;

    // The picture the next operations draw into; not owned.
    void Attach(ChartPicture* picture) { picture_ = picture; }
    // LineInterface1 (0 75 ohm, 1 120 ohm, 2 monitoring) and, with 2, the
    // bridged line's LineInterface2 (0 unbalanced, 1 balanced).
    void SetInterface(std::uint8_t lineInterface1, std::uint8_t lineInterface2);
    // Frame, upper polygon, lower polygon, time axis, level axis.
    void DrawBackground();
    // The pulse trace, two pixels wide, its steps joined; samples outside the
    // window are cut at its edge without a dot.
    void DrawTrace(std::uint8_t colour, const std::uint16_t* samples);

  private:
    void DrawFrame();
    void DrawMaskPolygon(const MaskPoint* points, int count);
    void DrawMaskSegment(int x1, int y1, int x2, int y2);
    void DrawTimeAxis();
    void DrawLevelAxis();

    ChartPicture* picture_ = nullptr;
    std::uint8_t lineInterface1_ = 0;
    std::uint8_t lineInterface2_ = 0;
};
