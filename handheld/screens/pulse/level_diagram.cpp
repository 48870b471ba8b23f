#include "level_diagram.h"

#include "CLevelAnalysis.h"
#include "CLevelFunction.h"
#include "CLineStatus.h"
#include "chart_picture.h"

#include <cmath>

namespace {

// The left box, the arms above and below it and the pulse train's step.
constexpr int kBoxLeft = 10, kBoxTop = 110, kBoxRight = 75, kBoxBottom = 130;
constexpr int kArm = 80;
constexpr int kTop = kBoxTop - kArm;       // 30
constexpr int kBottom = kBoxBottom + kArm; // 210
constexpr int kZero = (kBoxTop + kBoxBottom) / 2;
constexpr int kShaft = kBoxLeft + (kBoxRight - kBoxLeft) / 2; // 42
constexpr int kStep = 28;
constexpr int kTrainLeft = kBoxRight + 5; // 80
constexpr int kScale = 239;               // the right scale's shaft
constexpr int kArrowLength = 10;

} // namespace

LevelValues LevelValuesOf(const CLevelFunction& engine, bool live)
{
    LevelValues v;
    if (const CLevelAnalysis* a = engine.GetLevelAnalysis()) {
        v.levelDb = a->GetLeveldb();
        v.plusLevelDb = a->GetPlusLeveldb();
        v.negaLevelDb = a->GetNegaLeveldb();
        v.plusVolts = a->GetPlusLevelVolts();
        v.negaVolts = a->GetNegaLevelVolts();
    }
    v.signalLoss = live && CLineStatus::GetLineA().GetSignalLoss() != 0;
    return v;
}

CLevelDiagram::CLevelDiagram(const LevelValues& values) : values_(values) {}

void CLevelDiagram::Line(int x1, int y1, int x2, int y2)
{
    picture_->Line(QPoint(x1, y1), QPoint(x2, y2));
}

void CLevelDiagram::Box(int left, int top, int right, int bottom)
{
    picture_->Frame({left, top, right, bottom});
}

void CLevelDiagram::DrawArrowHead(int x1, int y1, int x2, int y2)
{
    // From the tip back along the shaft; cos and sin of a right angle are
    // not exactly 0, so the two sides truncate differently, as they must.
    const double a = std::atan2(static_cast<double>(y1 - y2), static_cast<double>(x1 - x2));
    const double c = std::cos(a), s = std::sin(a);
    const double half = kArrowLength / 2;
    const int len = kArrowLength;
    Line(x2, y2, x2 + static_cast<int>(len * c - half * s), y2 + static_cast<int>(len * s + half * c));
    Line(x2 + static_cast<int>(len * c + half * s), y2 - static_cast<int>(half * c - len * s), x2, y2);
}

void CLevelDiagram::DrawFigure()
{
    if (!picture_)
        return;
    // The left scale: the box, its two arms and the two peak lines.
    Box(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
    Line(kShaft, kBoxTop, kShaft, kTop);
    Line(kShaft, kBoxBottom, kShaft, kBottom);
    Line(kBoxLeft, kTop, kBoxRight, kTop);
    Line(kBoxLeft, kBottom, kBoxRight, kBottom);
    DrawArrowHead(kShaft, kBoxTop, kShaft, kTop);
    DrawArrowHead(kShaft, kBoxBottom, kShaft, kBottom);

    // Zero run, positive pulse, zero run, negative pulse, zero run.
    const int x0 = kTrainLeft, x1 = x0 + kStep, x2 = x1 + kStep, x3 = x2 + kStep, x4 = x3 + kStep;
    const int x5 = x4 + kStep;
    Line(x0, kZero, x1, kZero);
    Line(x1, kZero, x1, kTop);
    Line(x1, kTop, x2, kTop);
    Line(x2, kTop, x2, kZero);
    Line(x2, kZero, x3, kZero);
    Line(x3, kZero, x3, kBottom);
    Line(x3, kBottom, x4, kBottom);
    Line(x4, kBottom, x4, kZero);
    Line(x4, kZero, x5, kZero);

    // The right scale: zero line, the shaft through both halves with gaps
    // for the boxes, and its four arrow heads.
    Line(225, kZero, 253, kZero);
    Line(kScale, kZero, kScale, 83);
    Line(kScale, 83, kScale, 157);
    Line(kScale, kTop, kScale, 67);
    Line(kScale, kBottom, kScale, 173);
    DrawArrowHead(kScale, kBottom, kScale, kTop);
    DrawArrowHead(kScale, kBottom, kScale, kZero);
    DrawArrowHead(kScale, kTop, kScale, kBottom);
    DrawArrowHead(kScale, kTop, kScale, kZero);
    Box(213, 67, 265, 83);
    Box(213, 157, 265, 173);
    Line(225, kTop, 253, kTop);
    Line(225, kBottom, 253, kBottom);

    // The three box texts inside their outlines; the voltages above the top
    // line and below the bottom one.
    rects_[LevelField] = {kBoxLeft + 1, kBoxTop + 1, kBoxRight - 1, kBoxBottom - 1};
    rects_[PlusLevelField] = {214, 68, 264, 82};
    rects_[NegaLevelField] = {214, 158, 264, 172};
    rects_[PlusVoltsField] = {214, 13, 264, 117};
    rects_[NegaVoltsField] = {214, 213, 264, 227};
}

QString CLevelDiagram::Text(Field f) const
{
    if (values_.signalLoss)
        return QStringLiteral("--");
    switch (f) {
    case LevelField:
        return QString::asprintf("%.2fdB", static_cast<double>(values_.levelDb));
    case PlusLevelField:
        return QString::asprintf("%.2fdB", static_cast<double>(values_.plusLevelDb));
    case NegaLevelField:
        return QString::asprintf("%.2fdB", static_cast<double>(values_.negaLevelDb));
    case PlusVoltsField:
        return QString::asprintf("%.2fV", static_cast<double>(values_.plusVolts));
    case NegaVoltsField:
        return QString::asprintf("%.2fV", static_cast<double>(values_.negaVolts));
    default:
        return QString();
    }
}

void CLevelDiagram::DrawValues()
{
    if (!picture_)
        return;
    for (int f = 0; f < FieldCount; ++f) {
        const TextRect& r = rects_[f];
        picture_->FreeText({r.left, r.top, r.right, r.bottom}, Text(static_cast<Field>(f)),
                           ChartAlign::Center);
    }
}

ChartPicture LevelPicture(const LevelValues& values)
{
    ChartPicture picture;
    picture.SetPen(CLevelDiagram::kPenColour);
    CLevelDiagram diagram(values);
    diagram.Attach(&picture);
    diagram.DrawFigure();
    diagram.DrawValues();
    return picture;
}
