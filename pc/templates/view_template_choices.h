#pragma once
// The choice buttons of the template viewer, one row each: which keys of the
// template a button draws, with which routine, margins, defaults and titles.
// The window reads the row of the clicked button and draws it; the values
// drawn are worked out here without a window.
#include "mask_chart.h"

#include <QString>

#include <cstdint>
#include <vector>

class TTemplate;

enum TDrawType : std::uint8_t {
    dtLevel,
    dtFreqTrait,
    dtLevelTrait,
    dtTotalDistortion,
    dtNoise,
    dtCrosstalk,
    dtReturnLoss,
    dtConverLoss,
    dtTransferLoss,
    dtGrpDelay,
    dtGDDistortion
};
constexpr int kDrawTypeCount = 11;

enum class ChoiceRoutine { LimitLine, TwoMask, LowerMask, Mask };

// Which group of the page a button sits in.
enum class ChoiceGroup {
    Pair,        // a group per interface pair with "四线" and "二线"
    GoAndReturn, // the crosstalk page's "往返串话"
    Talk4,       // the four-wire tab of "可懂串话"
    Talk2        // the two-wire tab
};

struct ViewChoice {
    QString button; // "rb_levelAA4l"
    TDrawType page;
    ChoiceGroup group;
    QString pair; // "A-A"
    bool twoWire; // "二线" (or the near end "近端" on the crosstalk tabs)
    ChoiceRoutine routine;
    const char* section;
    QString upKey; // a value, or a point list (with its "_point_num")
    QString downKey;
    double yMargin, xMargin;
    double yMaxDefault, yMinDefault, xMax, xMin;
    QString leftTitle, bottomTitle;
    int crossing;
    const char* colourKey; // "is_point_in_line" (1 inside) or "judge_type" (2 inside)
};

// Every button in page order, and each page's buttons in the order they are
// laid out (AA4l, AA2l, AD4l ...).
const std::vector<ViewChoice>& ViewChoices();
const ViewChoice* FindViewChoice(const QString& button);

// What a choice draws of a template. `sineMethod`: the total-distortion page
// draws [Total_distortion] (else [Total_distortion_zs]).
struct ChoiceDrawing {
    ChoiceRoutine routine;
    std::vector<double> values; // LimitLine
    TArrPoint upper;            // TwoMask
    TArrPoint points;           // LowerMask, Mask; the lower list of TwoMask
    bool inside;                // the limit itself counts as inside: drawn blue, else red
};
ChoiceDrawing ChoiceValues(const ViewChoice& c, const TTemplate& tpl, bool sineMethod);
