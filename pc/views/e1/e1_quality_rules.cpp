/*
 * Chooses texts of the jitter, pulse-mask and level windows from a record's settings, the
 * machine-type code after RuleMachineType and a language key; IsNewModel switches the pattern-word
 * and unframed rules between two code ranges. The rules return values instead of writing controls.
 * InterfaceRule and PulseLevelCaption take the current texts and return them unchanged for keys
 * they do not handle, and LevelTextPosition turns placeholder geometry into diagram coordinates.
 */
#include "e1_quality_rules.h"

#include "res_strings.h"

namespace e1_quality {

bool IsNewModel(int machineType)
{
    switch (e1_frame::RuleMachineType(machineType)) {
    case 34:
    case 39:
    case 40:
    case 41:
        return true;
    default:
        return false;
    }
}

Cell JitterPatternWordCell(int machineType, int patternCode, const dv::TSetInfo& set)
{
    // The codes compare unsigned: a negative code is above every range.
    const unsigned code = static_cast<unsigned>(patternCode);
    const QString polarity = qv::ResString(65053);
    // The new models take codes 0-4 as polarity, 5-7 as the fixed resource text and 8 as the
    // 32-bit pattern; older models use ranges one lower (0-3, 4-6, 7 with the 16-bit pattern). So
    // code 7 gives the fixed text on a new model but the 16-bit pattern on an old one.
    if (IsNewModel(machineType)) {
        if (code < 5)
            return {polarity, set.polarity};
        if (code <= 7)
            return {polarity, qv::ResString(65166)};
        if (code == 8)
            return {qv::ResString(65054), set.pattern_32bit};
        return {};
    }
    if (code < 4)
        return {polarity, set.polarity};
    if (code <= 6)
        return {polarity, qv::ResString(65166)};
    if (code == 7)
        return {qv::ResString(65054), set.pattern_16bit};
    return {};
}

JitterCells JitterFrameCells(int machineType, int frameTypeCode, const dv::TSetInfo& set)
{
    JitterCells out;
    auto& c = out.cells;
    // Unframed records shift the values one cell up: the idle-word cell shows the transmit clock,
    // the clock cell shows the hit threshold and the threshold cell shows the statistics interval,
    // or is hidden on new models. Codes outside 0 to 4 leave every cell empty and both flags
    // false.
    if (frameTypeCode == e1_frame::kUnframed) {
        c[kIdleWord] = {qv::ResString(65033), set.tx_clk_type};
        c[kTxClock] = {qv::ResString(64916), set.hit_threshold};
        if (IsNewModel(machineType))
            out.hitThresholdHidden = true;
        else
            c[kHitThreshold] = {qv::ResString(65008), set.statistics_interval};
    } else if (frameTypeCode >= e1_frame::kPcm30 && frameTypeCode <= e1_frame::kPcm31) {
        c[kIdleWord] = {qv::ResString(64948), set.insert_signal_idle_word};
        c[kTxClock] = {qv::ResString(65033), set.tx_clk_type};
        c[kHitThreshold] = {qv::ResString(64916), set.hit_threshold};
        c[kStatistics] = {qv::ResString(65008), set.statistics_interval};
        c[kSlotMode] = {qv::ResString(65024), set.slot_mode};
        out.showSlotGrid = true;
    }
    return out;
}

InterfaceTexts InterfaceRule(int machineType, int interfaceCode, int secondCode, const QString& descKey,
                             const InterfaceTexts& current)
{
    // The "simple_chinese" key selects the resource texts, any other handled key the English
    // literals.
    const bool russian = descKey == QLatin1String("simple_chinese");
    if (!russian && descKey != QLatin1String("english_desc"))
        return current;
    const QString ohm75 = russian ? qv::ResString(64498) : QStringLiteral("75 Ohm");
    const QString ohm120 = russian ? qv::ResString(64499) : QStringLiteral("120 Ohm");
    const int type = e1_frame::RuleMachineType(machineType);
    // The high-impedance names belong to the models with that input.
    const bool hiZ = type == 34 || (type >= 38 && type <= 41);

    InterfaceTexts out = current;
    // Interface codes 0 and 1 set only the mask text; code 2 sets it from secondCode and renames
    // the interface only for hiZ models. For example, type 38 with codes 2 and 1 under
    // "english_desc" gives "HI-Z Balance" and "120 Ohm". Other codes, and code 2 with a secondCode
    // other than 0 or 1, keep the current texts.
    switch (interfaceCode) {
    case 0:
        out.maskText = ohm75;
        break;
    case 1:
        out.maskText = ohm120;
        break;
    case 2:
        if (secondCode == 0) {
            if (hiZ)
                out.interfaceText = russian ? QString::fromUtf8("Высокоомный Несбалансированный")
                                            : QStringLiteral("HI-Z UNBalance");
            out.maskText = ohm75;
        } else if (secondCode == 1) {
            if (hiZ)
                out.interfaceText = russian ? QString::fromUtf8("Высокоомный Сбалансированный")
                                            : QStringLiteral("HI-Z Balance");
            out.maskText = ohm120;
        }
        break;
    default:
        break;
    }
    return out;
}

QString PulseLevelCaption(int polarityCode, const QString& descKey, const QString& previous)
{
    if (descKey != QLatin1String("simple_chinese") && descKey != QLatin1String("english_desc"))
        return previous;
    return polarityCode == 1 ? QStringLiteral("+Vp:") : QStringLiteral("-Vp:");
}

QPoint LevelTextPosition(LevelText text, const Placeholder& p, int pictureTop)
{
    // y is relative to the picture top, and every text but kNLevel is lifted by the placeholder
    // height. For left 100, top 200, height 12 and picture top 50, kLevelDb lands at (97, 132),
    // and kNLevel, like any unlisted value, at (94, 150).
    const int P = pictureTop;
    switch (text) {
    case kPLevelDb:
        return {p.left - 6, p.top - P - p.height};
    case kNLevelDb:
        return {p.left - 6, p.top - 12 - P - p.height};
    case kLevelDb:
        return {p.left - 3, p.top - 6 - P - p.height};
    case kPLevel:
        return {p.left - 6, p.top + 6 - P - p.height};
    case kNLevel:
    default:
        return {p.left - 6, p.top - P};
    }
}

} // namespace e1_quality
