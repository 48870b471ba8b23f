/*
 * Picks the tick, cross and dash strings of the report from a language name's description key, and
 * sets the unit's exported constants from one choice made at static initialisation.
 */
#include "verdict_marks.h"

#include "DataFunc.h"

TVerdictMarks ChooseVerdictMarks(const QString& languageName)
{
    TVerdictMarks marks;
    marks.chineseKey = GetDescKey(languageName) == QLatin1String("simple_chinese");
    marks.tick = QStringLiteral("√");
    // Only the cross differs between the two keys.
    marks.cross = marks.chineseKey ? QStringLiteral("╳") : QStringLiteral("×");
    marks.dash = QStringLiteral("－－"); // two full-width hyphens
    return marks;
}

namespace {
// No language name yet when the unit starts.
const TVerdictMarks kStartMarks = ChooseVerdictMarks(QString());
} // namespace

const bool ChineseKeyFlag = kStartMarks.chineseKey;
const QString TickMark = kStartMarks.tick;
const QString CrossMark = kStartMarks.cross;
const QString DashMark = kStartMarks.dash;
