#pragma once
// What the template guide's edit fields let through, as pure functions: the
// key filters that keep a field in the shape its template key expects, the
// normalisation of test-point and mask lists when a field is left, and the
// clamps of the transmit level and frequency. '.' is the decimal point
// whatever the locale; ',' and ';' separate list items.
#include <QChar>
#include <QString>

// Which filter and leave check a field has.
enum class GuideInputRule {
    None,            // no filter, no check (the template name)
    SignedDecimal,   // levels: "-12.5"
    UnsignedInteger, // frequencies, group delays
    UnsignedDecimal, // level tolerances
    LevelPoints,     // "-10,-5.5,0", normalised when left
    FrequencyPoints, // "300,1020,3400", normalised when left
    MaskList,        // "300,0.5;2400,0.5", normalised when left
    MaskListNoKeys,  // a mask list whose keys pass unfiltered
};

// The field after one typed key: the text and caret as the user sees them
// afterwards, and whether the key itself went in. A refused key may still
// have changed the text (a sign toggled, "0." put in).
struct KeyOutcome {
    QString text;
    int caret = 0;
    bool accepted = false;
};

// Backspace as a key.
inline constexpr char16_t kBackspace = u'\b';

// The caret counts the characters before it. Backspace always goes in (it
// removes the character before the caret).
KeyOutcome FilterSignedDecimal(const QString& text, int caret, QChar key);
KeyOutcome FilterUnsignedInteger(const QString& text, int caret, QChar key);
KeyOutcome FilterUnsignedDecimal(const QString& text, int caret, QChar key);
KeyOutcome FilterLevelPoints(const QString& text, int caret, QChar key);
KeyOutcome FilterFrequencyPoints(const QString& text, int caret, QChar key);
KeyOutcome FilterMaskList(const QString& text, int caret, QChar key);
// The filter of the rule; rules without one accept every key.
KeyOutcome FilterKey(GuideInputRule rule, const QString& text, int caret, QChar key);

// Whether the number that ends the text already holds a point.
bool NumberHasPoint(const QString& text);
// Whether the separator may follow: ',' and ';' alternate over the whole
// text (x,y;x,y), and a mask list starts with ','.
bool SeparatorAllowed(const QString& text, QChar separator);

// Walks the ','-separated items from the last: empty items go, numbers are
// written "0.##". The first item that is no number stops the walk: it and the
// items before it stay as they were and the result is false.
bool NormalizeNumberList(QString& text);
// The same over ';'-separated pairs; a pair without ',' after its first
// character or with an item that is no number is removed and ends the walk
// with false.
bool NormalizePointList(QString& text);
// The non-empty items of the text split at the separator.
int CountListItems(const QString& text, QChar separator);
// The leave check of the rule: true when there is none or the text is good.
bool NormalizeForRule(GuideInputRule rule, QString& text);

// "0.##": at most two decimals (rounded half away from zero on the value's 15
// significant digits), no trailing zeros, no exponent.
QString FormatTwoDecimals(double value);

// The transmit frequency after a key release: a whole number above 3600 is
// 3600, anything else stays.
QString ClampTxFrequency(const QString& text);
// The transmit level after a key release: read as a whole number (0 when it
// is none), above 10 gives "10", below -60 "-60", else it stays.
QString ClampTxLevel(const QString& text);
// The text a transmit field shows for "no test point".
inline bool IsNoTestPointMarker(const QString& text)
{
    return text == QLatin1String("65535");
}
