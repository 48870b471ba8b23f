#pragma once
// Rules of the jitter, pulse-mask and level detail windows that need no
// window: the jitter window's pattern-word and frame-dependent cells, the
// interface rule of the pulse-mask and level windows, the pulse level
// caption and where the level window writes its five values.
#include "e1_detail_frame.h"

#include <QPoint>
#include <QString>

#include <array>

namespace e1_quality {

using e1_frame::Cell;

// The models with the newer layout (after RuleMachineType): 34, 39, 40, 41.
bool IsNewModel(int machineType);

// The jitter window's own pattern-word rule. An empty cell for codes above
// the rule's range.
Cell JitterPatternWordCell(int machineType, int patternCode, const dv::TSetInfo& set);

// The five frame-dependent cells of the jitter window, in the order
// idle word, transmit clock, hit threshold, statistics, slot mode.
enum JitterCell { kIdleWord, kTxClock, kHitThreshold, kStatistics, kSlotMode, kJitterCellCount };
struct JitterCells {
    std::array<Cell, kJitterCellCount> cells;
    bool hitThresholdHidden = false; // unframed records of the new models
    bool showSlotGrid = false;
};
JitterCells JitterFrameCells(int machineType, int frameTypeCode, const dv::TSetInfo& set);

// The interface and mask/reference texts of the pulse-mask and level windows.
struct InterfaceTexts {
    QString interfaceText;
    QString maskText;
    bool operator==(const InterfaceTexts&) const = default;
};
// descKey is "simple_chinese" or "english_desc"; any other key keeps both
// current texts.
InterfaceTexts InterfaceRule(int machineType, int interfaceCode, int secondCode, const QString& descKey,
                             const InterfaceTexts& current);

// "+Vp:" for polarity code 1, "-Vp:" otherwise; previous under any other key.
QString PulseLevelCaption(int polarityCode, const QString& descKey, const QString& previous);

// Where a level value is written on the diagram, from its placeholder label
// (left, top, height) and the picture's top in the group box.
enum LevelText { kPLevelDb, kNLevelDb, kLevelDb, kPLevel, kNLevel, kLevelTextCount };
struct Placeholder {
    int left = 0;
    int top = 0;
    int height = 0;
};
QPoint LevelTextPosition(LevelText text, const Placeholder& placeholder, int pictureTop);

} // namespace e1_quality
