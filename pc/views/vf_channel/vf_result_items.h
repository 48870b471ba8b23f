#pragma once
// The eleven channel-test items of a VF-channel record, worked out without a
// window: which item pages show, the measured triples of an item, the chart
// plan, clamp range and points of a swept item, and the label texts of a
// single item. TDetail_QV4710_ResultFrm shows what these give; the VF-channel
// report uses the same items-9/10 rule.
#include "mask_chart.h"
#include "u_display_records.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class TNameList;

namespace vf_result {

constexpr int kItemCount = 11;

enum Item {
    kLevel = 0,
    kFreqTrait = 1,
    kLevelTrait = 2,
    kTotalDis = 3,
    kNoise = 4,
    kCrosstalk = 5,
    kReturnLoss = 6,
    kConverLoss = 7,
    kTransLoss = 8,
    kGroupDelay = 9,
    kGdDis = 10,
};

using R = dv::TStr_4710_result;

// The mask routine a swept item's chart is drawn with.
enum class Routine { TwoCurve, Curve, Mask };

struct SweptDef {
    Routine routine;
    const char* leftTitle;
    const char* bottomTitle;
    double yMargin;
    int positionFactor;    // two-curve charts: 1 runs the bottom axis through y = 0
    double yUpper, yLower; // one-mask charts
    double xUpper, xLower;
    double clampMargin; // shown points stay this far inside the left axis
    double leftIncrement, bottomIncrement;
    QString R::*maskUp;
    QString R::*maskDown; // two-curve charts only
    const char* picture;  // file name the report places
    bool sentInHz;        // list caption "发送(Hz)", else "发送(dBm0)"
    bool receivedInMs;    // list caption "接收(ms)", else "接收(dB)"
};

struct ItemDef {
    const char* page;  // tab sheet object name
    const char* chart; // swept items: chart and list object names
    const char* list;
    QString R::*values;    // the measured text
    const SweptDef* swept; // null for a single item
};

const ItemDef& ItemInfo(int item);
bool IsSwept(int item);

// Items 9 and 10 (group delay and its distortion) are never shown for a
// record of the QV4710's own machine types, 17 and 100.
bool GroupDelayItemsHidden(int machineType);
bool ItemAllowed(int item, int machineType);

// The digit of the item in test_items: 0 for a missing or non-digit character.
int ItemDigit(const QString& testItems, int item);

struct Pages {
    std::array<bool, kItemCount> shown{};
    int active = -1; // the lowest shown item, -1 when none shows
};
Pages ItemPages(const QString& testItems, int machineType);

// Page caption of an item: the Chinese name under "simple_chinese", else the English.
QString ItemName(const TNameList& names, int item, const QString& descKey);

// One measured point: the stored texts and their values (0 when not a number).
struct Triple {
    QString sent, received, verdictText;
    double sentValue = 0, receivedValue = 0;
    int verdict = 0;
};
// Values split at "," and ";"; only complete triples count.
std::vector<Triple> ParseTriples(const QString& text);
// The value at index (split at "," and ";"), empty past the end.
QString ValueAt(const QString& text, int index);
double NumberOf(const QString& text);
int VerdictOf(const QString& text);

// 0 red, 1 blue, any other grey.
QColor VerdictColour(int verdict);
// "X:1020.0" LF CR "Y:-3.50".
QString PointHint(double sent, double received);

struct ShownPoint {
    double x = 0, y = 0;
    QColor colour;
};

struct SweptView {
    MaskChartPlan plan;
    bool clamped = false; // no mask, no fixed axis: the points are not clamped
    double clampMin = 0, clampMax = 0;
    std::vector<QStringList> rows; // sent, received, verdict text
    std::vector<ShownPoint> shown; // series 2: received clamped, in the verdict's colour
    std::vector<ShownPoint> exact; // series 3: as measured
    double leftIncrement = 0, bottomIncrement = 0;
};
// The chart title is the page caption; item 3 adds its measuring method.
SweptView BuildSweptItem(int item, const R& r, const QString& pageCaption);

// Texts of a single item's labels; unused ones stay empty.
struct SingleTexts {
    QString sent, sentFrequency, received, verdict;
};
SingleTexts BuildSingleItem(int item, const R& r);

// The blink of a selected point: eight ticks, white on the even ones (from
// 0), the saved colour on the odd ones, then the saved colour for good.
class PointBlink {
  public:
    static constexpr int kTicks = 8;
    static constexpr int kIntervalMs = 160;

    void start(int item, int index, const QColor& saved);
    // The colour to show now; the blink ends after the eighth.
    QColor tick();
    // Ends the blink at once; the saved colour is what to show.
    void stop() { running_ = false; }
    bool running() const { return running_; }
    int item() const { return item_; }
    int index() const { return index_; } // -1 when none
    QColor saved() const { return saved_; }

  private:
    bool running_ = false;
    int item_ = -1;
    int index_ = -1;
    int ticks_ = 0;
    QColor saved_;
};

// The function's mode name (A-A, A-D, D-A, D-D) for codes 0-7, else "Е1".
QString ModeName(int function);

} // namespace vf_result
