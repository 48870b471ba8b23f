/*
 * Turns one stored result record into what the result window shows: which item pages appear, chart
 * plans with clamped point positions for the swept items, label texts for the single items, point
 * hints and verdict colours. A fixed table maps each item number to its page, chart and list names
 * and to the record field holding its comma or semicolon separated sent,received,verdict triples.
 * Swept items also carry a SweptDef of axis defaults, mask fields and clamp margins.
 * BuildSweptItem plans the chart from the def's mask fields first, then places each parsed triple
 * against the planned left axis. PointBlink is a small state machine that the caller starts on one
 * point and then ticks until it stops running.
 */
#include "vf_result_items.h"

#include "PageFunc.h"
#include "pascal_format.h"
#include "u_namelist.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace vf_result {

namespace {

// Line colour handed to every chart plan below.
const QColor kBlack(0, 0, 0);

// Axis titles, drawing arguments, clamp margins and label steps of the swept items.
constexpr SweptDef kFreqTraitDef{.routine = Routine::TwoCurve,
                                 .leftTitle = "dB",
                                 .bottomTitle = "Hz",
                                 .yMargin = 0.2,
                                 .positionFactor = 0,
                                 .yUpper = 0,
                                 .yLower = 0,
                                 .xUpper = 3800,
                                 .xLower = 0,
                                 .clampMargin = 0.05,
                                 .leftIncrement = 0.5,
                                 .bottomIncrement = 300,
                                 .maskUp = &R::freqtrait_pts_up,
                                 .maskDown = &R::freqtrait_pts_down,
                                 .picture = "Pic002.bmp",
                                 .sentInHz = true,
                                 .receivedInMs = false};
// This is the only def with positionFactor 1, which the level-chart test sees as a bottom axis
// placed through zero. As a TwoCurve def, it must name both mask fields, because planFor reads
// maskDown for this routine.
constexpr SweptDef kLevelTraitDef{.routine = Routine::TwoCurve,
                                  .leftTitle = "dB",
                                  .bottomTitle = "dBm0",
                                  .yMargin = 0.4,
                                  .positionFactor = 1,
                                  .yUpper = 0,
                                  .yLower = 0,
                                  .xUpper = 15,
                                  .xLower = -65,
                                  .clampMargin = 0.1,
                                  .leftIncrement = 1,
                                  .bottomIncrement = 10,
                                  .maskUp = &R::leveltrait_pts_up,
                                  .maskDown = &R::leveltrait_pts_down,
                                  .picture = "Pic003.bmp",
                                  .sentInHz = false,
                                  .receivedInMs = false};
// The single upper mask and the fixed 0..60 default range mean that, with clamp margin 1,
// out-of-range points are drawn between 1 and 59.
constexpr SweptDef kTotalDisDef{.routine = Routine::Curve,
                                .leftTitle = "dB",
                                .bottomTitle = "dBm0",
                                .yMargin = 0,
                                .positionFactor = 0,
                                .yUpper = 60,
                                .yLower = 0,
                                .xUpper = 12,
                                .xLower = -65,
                                .clampMargin = 1,
                                .leftIncrement = 10,
                                .bottomIncrement = 10,
                                .maskUp = &R::total_dis_pts_up,
                                .maskDown = nullptr,
                                .picture = "Pic004.bmp",
                                .sentInHz = false,
                                .receivedInMs = false};
// This def has the same axis defaults as total distortion, but its bottom axis is in hertz with
// 300 Hz label steps.
constexpr SweptDef kReturnLossDef{.routine = Routine::Curve,
                                  .leftTitle = "dB",
                                  .bottomTitle = "Hz",
                                  .yMargin = 0,
                                  .positionFactor = 0,
                                  .yUpper = 60,
                                  .yLower = 0,
                                  .xUpper = 3800,
                                  .xLower = 0,
                                  .clampMargin = 1,
                                  .leftIncrement = 10,
                                  .bottomIncrement = 300,
                                  .maskUp = &R::return_loss_pts_up,
                                  .maskDown = nullptr,
                                  .picture = "Pic007.bmp",
                                  .sentInHz = true,
                                  .receivedInMs = false};
// Conversion loss and transmission loss share every number. They differ only in mask field and
// picture.
constexpr SweptDef kConverLossDef{.routine = Routine::Curve,
                                  .leftTitle = "dB",
                                  .bottomTitle = "Hz",
                                  .yMargin = 0,
                                  .positionFactor = 0,
                                  .yUpper = 90,
                                  .yLower = 0,
                                  .xUpper = 3800,
                                  .xLower = 0,
                                  .clampMargin = 1,
                                  .leftIncrement = 10,
                                  .bottomIncrement = 300,
                                  .maskUp = &R::conver_loss_pts_up,
                                  .maskDown = nullptr,
                                  .picture = "Pic008.bmp",
                                  .sentInHz = true,
                                  .receivedInMs = false};
// With an empty mask field the planned left axis is not fixed, so BuildSweptItem leaves the points
// unclamped.
constexpr SweptDef kTransLossDef{.routine = Routine::Curve,
                                 .leftTitle = "dB",
                                 .bottomTitle = "Hz",
                                 .yMargin = 0,
                                 .positionFactor = 0,
                                 .yUpper = 90,
                                 .yLower = 0,
                                 .xUpper = 3800,
                                 .xLower = 0,
                                 .clampMargin = 1,
                                 .leftIncrement = 10,
                                 .bottomIncrement = 300,
                                 .maskUp = &R::trans_loss_pts_up,
                                 .maskDown = nullptr,
                                 .picture = "Pic009.bmp",
                                 .sentInHz = true,
                                 .receivedInMs = false};
// The Mask routine is used here alone. With a 0..2 axis and clamp margin 1, both clamp bounds come
// out as 1, so every point is drawn at 1.
constexpr SweptDef kGdDisDef{.routine = Routine::Mask,
                             .leftTitle = "△t(ms)",
                             .bottomTitle = "Hz",
                             .yMargin = 0,
                             .positionFactor = 0,
                             .yUpper = 2,
                             .yLower = 0,
                             .xUpper = 3000,
                             .xLower = 0,
                             .clampMargin = 1,
                             .leftIncrement = 0.5,
                             .bottomIncrement = 300,
                             .maskUp = &R::gd_dis_pts_up,
                             .maskDown = nullptr,
                             .picture = "Pic011.bmp",
                             .sentInHz = true,
                             .receivedInMs = true};

// In page order; the page index is the item number.
constexpr std::array<ItemDef, kItemCount> kItems{{
    {"ts_level", nullptr, nullptr, &R::level_values, nullptr},
    {"ts_freqtrait", "cht_freqtrait", "lv_freqtrait", &R::freqtrait_values, &kFreqTraitDef},
    {"ts_leveltrait", "cht_leveltrait", "lv_leveltrait", &R::leveltrait_values, &kLevelTraitDef},
    {"ts_total_dis", "cht_total_dis", "lv_total_dis", &R::total_dis_values, &kTotalDisDef},
    {"ts_noise", nullptr, nullptr, &R::noise_values, nullptr},
    {"ts_crosstalk", nullptr, nullptr, &R::crosstalk_values, nullptr},
    {"ts_return_loss", "cht_echo", "lv_return_loss", &R::return_loss_values, &kReturnLossDef},
    {"ts_conver_loss", "cht_conver", "lv_conver_loss", &R::conver_loss_values, &kConverLossDef},
    {"ts_trans_loss", "cht_shift", "lv_trans_loss", &R::trans_loss_values, &kTransLossDef},
    {"ts_group_delay", nullptr, nullptr, &R::group_delay_values, nullptr},
    {"ts_gd_dis", "cht_gd_dis", "lv_gd_dis", &R::gd_dis_values, &kGdDisDef},
}};

// Indexed by function modulo 4, so codes 4 to 7 reuse the first four names.
constexpr std::array<const char*, 4> kModeNames{"A-A", "A-D", "D-A", "D-D"};
// QT_TRANSLATE_NOOP only marks the text for extraction; ModeName translates it when used.
const char* const kE1Name = QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Е1");

// Either separator splits, so triple boundaries are not checked: "1,2,1,3,4,0" parses like
// "1,2,1;3,4,0". The empty check matters because QString::split on an empty string returns one
// empty element.
QStringList splitValues(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    if (text.isEmpty())
        return {};
    return text.split(separators);
}

// Only TwoCurve reads the down mask. Curve and Mask defs may leave maskDown null because it is
// never dereferenced for them.
MaskChartPlan planFor(const SweptDef& d, const R& r, const QString& title)
{
    const TArrPoint up = ReadMaskPoints(-1, r.*d.maskUp);
    switch (d.routine) {
    case Routine::TwoCurve: {
        const TArrPoint down = ReadMaskPoints(-1, r.*d.maskDown);
        return PlanTwoCurveChart(up, d.yMargin, 0, kBlack, d.positionFactor, QString::fromUtf8(d.leftTitle),
                                 QString::fromUtf8(d.bottomTitle), title, d.xUpper, d.xLower, down);
    }
    case Routine::Curve:
    case Routine::Mask: {
        MaskChartArgs a;
        a.yMargin = d.yMargin;
        a.colour = kBlack;
        a.leftTitle = QString::fromUtf8(d.leftTitle);
        a.bottomTitle = QString::fromUtf8(d.bottomTitle);
        a.chartTitle = title;
        a.yMaxDefault = d.yUpper;
        a.yMinDefault = d.yLower;
        a.xMaxDefault = d.xUpper;
        a.xMinDefault = d.xLower;
        return d.routine == Routine::Curve ? PlanCurveChart(up, a) : PlanMaskChart(up, a);
    }
    }
    // Reached only if routine holds a value outside the listed cases; the caller then gets a
    // default plan.
    return {};
}

} // namespace

// at() throws std::out_of_range for a bad item number; IsSwept is the checked alternative.
const ItemDef& ItemInfo(int item)
{
    return kItems.at(std::size_t(item));
}

bool IsSwept(int item)
{
    return item >= 0 && item < kItemCount && kItems[std::size_t(item)].swept != nullptr;
}

bool GroupDelayItemsHidden(int machineType)
{
    return machineType == 17 || machineType == 100;
}

// Only the two group delay items depend on the machine type; every other item is always allowed.
bool ItemAllowed(int item, int machineType)
{
    return !(item == kGroupDelay || item == kGdDis) || !GroupDelayItemsHidden(machineType);
}

// Missing or non-digit characters read 0, so a short or damaged string hides pages instead of
// failing. For example, "0x201000000" gives 0 at index 1, 2 at index 2 and 1 at index 4.
int ItemDigit(const QString& testItems, int item)
{
    if (item < 0 || item >= testItems.size())
        return 0;
    const QChar c = testItems[item];
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

// The loop runs from the highest item down, so active is last overwritten by the lowest shown
// item. When nothing is shown, it keeps the default from Pages.
Pages ItemPages(const QString& testItems, int machineType)
{
    Pages pages;
    for (int n = kItemCount - 1; n >= 0; --n) {
        pages.shown[std::size_t(n)] = ItemDigit(testItems, n) > 0 && ItemAllowed(n, machineType);
        if (pages.shown[std::size_t(n)])
            pages.active = n;
    }
    return pages;
}

// Only the exact key "simple_chinese" selects the Chinese names; any other key, empty included,
// gives English. An out-of-range item gives an empty string.
QString ItemName(const TNameList& names, int item, const QString& descKey)
{
    const bool chinese = descKey == QLatin1String("simple_chinese");
    const std::array<const QString*, kItemCount> cn{&names.TERM_0_CN, &names.TERM_1_CN, &names.TERM_2_CN,
                                                    &names.TERM_3_CN, &names.TERM_4_CN, &names.TERM_5_CN,
                                                    &names.TERM_6_CN, &names.TERM_7_CN, &names.TERM_8_CN,
                                                    &names.TERM_9_CN, &names.TERM_10_CN};
    const std::array<const QString*, kItemCount> en{&names.TERM_0_EN, &names.TERM_1_EN, &names.TERM_2_EN,
                                                    &names.TERM_3_EN, &names.TERM_4_EN, &names.TERM_5_EN,
                                                    &names.TERM_6_EN, &names.TERM_7_EN, &names.TERM_8_EN,
                                                    &names.TERM_9_EN, &names.TERM_10_EN};
    if (item < 0 || item >= kItemCount)
        return {};
    return *(chinese ? cn : en)[std::size_t(item)];
}

double NumberOf(const QString& text)
{
    return TFormatDouble::NumberValue(text);
}

// Unparsable text reads as verdict 0, which is coloured red and given verdict 0's text.
int VerdictOf(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Only complete groups of three are taken. "300,-0.5,1;1020,abc,0;3400" splits into seven values,
// so i stops after 0 and 3, and the lone "3400" is dropped. A trailing separator adds one empty
// value, which is dropped the same way.
std::vector<Triple> ParseTriples(const QString& text)
{
    const QStringList values = splitValues(text);
    std::vector<Triple> triples;
    for (qsizetype i = 0; i + 2 < values.size(); i += 3) {
        Triple t;
        t.sent = values[i];
        t.received = values[i + 1];
        t.sentValue = NumberOf(t.sent);
        t.receivedValue = NumberOf(t.received);
        t.verdict = VerdictOf(values[i + 2]);
        t.verdictText = TSpecialValue::MaskVerdictText(t.verdict);
        triples.push_back(t);
    }
    return triples;
}

// Out-of-range or negative indexes give an empty string rather than failing.
QString ValueAt(const QString& text, int index)
{
    const QStringList values = splitValues(text);
    return index >= 0 && index < values.size() ? values[index] : QString();
}

// 0 is red, 1 is blue, and every other value is grey.
QColor VerdictColour(int verdict)
{
    switch (verdict) {
    case 0:
        return Qt::red;
    case 1:
        return Qt::blue;
    default:
        return Qt::gray;
    }
}

// Takes the unclamped values, so the hint shows what was measured even when the point is drawn at
// the clamp. The "\n\r" pair separates the X and Y lines.
QString PointHint(double sent, double received)
{
    return QStringLiteral("X:") + PascalFormat(QStringLiteral("%.1f"), {sent}) + QStringLiteral("\n\rY:") +
           PascalFormat(QStringLiteral("%.2f"), {received});
}

// Non-swept or out-of-range items return an empty view, with no plan and no rows.
SweptView BuildSweptItem(int item, const R& r, const QString& pageCaption)
{
    SweptView view;
    if (!IsSwept(item))
        return view;
    const ItemDef& def = kItems[std::size_t(item)];
    const SweptDef& d = *def.swept;
    QString title = pageCaption;
    // The measure-method text is chosen by the item's test digit minus one. In the tests, digit 2
    // appends "(noise)" and digit 1 appends "(sine_wave)".
    if (item == kTotalDis)
        title += TSpecialValue::MeasureMethodText(ItemDigit(r.test_items, kTotalDis) - 1);
    view.plan = planFor(d, r, title);
    view.leftIncrement = d.leftIncrement;
    view.bottomIncrement = d.bottomIncrement;
    // Without a mask the axis is not fixed and nothing bounds the points.
    view.clamped = view.plan.left.fixed;
    // The margin pulls points just inside the axis edges. For example, a -1.2..1.2 axis with
    // margin 0.05 gives -1.15..1.15.
    view.clampMin = view.plan.left.minimum + d.clampMargin;
    view.clampMax = view.plan.left.maximum - d.clampMargin;
    for (const Triple& t : ParseTriples(r.*def.values)) {
        view.rows.push_back({t.sent, t.received, t.verdictText});
        // Exact points keep the received value for hints and carry no colour; only the shown copy
        // is coloured.
        view.exact.push_back({t.sentValue, t.receivedValue, QColor()});
        double y = t.receivedValue;
        // std::clamp requires lower ≤ upper. When the margin meets or passes the axis middle (0..2
        // with margin 1), the std::min keeps the call valid and every point lands on clampMax.
        if (view.clamped)
            y = std::clamp(y, std::min(view.clampMin, view.clampMax), view.clampMax);
        view.shown.push_back({t.sentValue, y, VerdictColour(t.verdict)});
    }
    return view;
}

// Only level parses and reformats its numbers; the other single items glue unit suffixes onto the
// raw stored text. Any other item number returns all-empty texts.
SingleTexts BuildSingleItem(int item, const R& r)
{
    SingleTexts s;
    const auto verdict = [](const QString& values) {
        return TSpecialValue::MaskVerdictText(VerdictOf(ValueAt(values, 2)));
    };
    switch (item) {
    case kLevel: {
        const QString& v = r.level_values;
        s.sent = PascalFormat(QStringLiteral("%.1f dBm0"), {NumberOf(ValueAt(v, 0))});
        s.received = PascalFormat(QStringLiteral("%.2f dBm0"), {NumberOf(ValueAt(v, 1))});
        s.verdict = verdict(v);
        s.sentFrequency = r.e_Freq_value + QStringLiteral(" Hz");
        break;
    }
    case kNoise:
        s.received = ValueAt(r.noise_values, 1) + QStringLiteral(" dBm0p");
        s.verdict = verdict(r.noise_values);
        break;
    case kCrosstalk:
        s.sent = ValueAt(r.crosstalk_values, 0) + QStringLiteral(" dBm0");
        s.sentFrequency = r.base_frequency;
        s.received = ValueAt(r.crosstalk_values, 1) + QStringLiteral(" dBm0");
        s.verdict = verdict(r.crosstalk_values);
        break;
    case kGroupDelay:
        s.sent = ValueAt(r.group_delay_values, 0) + QStringLiteral(" Hz");
        s.received = ValueAt(r.group_delay_values, 1) + QStringLiteral(" μs");
        s.verdict = verdict(r.group_delay_values);
        break;
    default:
        break;
    }
    return s;
}

void PointBlink::start(int item, int index, const QColor& saved)
{
    item_ = item;
    index_ = index;
    saved_ = saved;
    ticks_ = 0;
    running_ = true;
}

// Even ticks return white and odd ticks return the saved colour. After kTicks ticks, running_
// drops, and every later call returns the saved colour.
QColor PointBlink::tick()
{
    if (!running_)
        return saved_;
    const bool white = ticks_ % 2 == 0;
    if (++ticks_ >= kTicks)
        running_ = false;
    return white ? QColor(Qt::white) : saved_;
}

// Codes 0 to 7 name a direction through modulo 4; anything else gets the translated kE1Name text.
QString ModeName(int function)
{
    if (function >= 0 && function <= 7)
        return QString::fromLatin1(kModeNames[std::size_t(function % 4)]);
    return QCoreApplication::translate("TDetail_QV4710_ResultFrm", kE1Name);
}

} // namespace vf_result
