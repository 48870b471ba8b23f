#pragma once
// The verdict marks of the ADSL2+ report. They are chosen once, when the
// report unit starts, from the description key of the language name then in
// force. That is before the splash window names the language, so the key is
// empty: the flag is false and the marks are "√", "×" and "－－" for the
// whole run, whatever language the program shows later.
#include <QString>

struct TVerdictMarks {
    bool chineseKey = false; // the key was "simple_chinese"
    QString tick;
    QString cross;
    QString dash;
};

// The marks for the language name in force when the unit starts.
TVerdictMarks ChooseVerdictMarks(const QString& languageName);

// The unit's choice, made before any language name is known.
extern const bool ChineseKeyFlag;
extern const QString TickMark;
extern const QString CrossMark;
extern const QString DashMark;
