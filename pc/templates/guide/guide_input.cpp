/*
 * Decides what each keystroke does to a guide edit field and tidies list texts when a field is
 * left, working on plain strings so that no widget is touched. Each public filter clamps the
 * caret, lets backspace through, and sends digits, points, signs and separators to shared helpers.
 * numberDigit, numberPoint and numberSign handle single numbers; the rule count passed to
 * numberDigit selects how many of its checks apply. listDigit, listPoint, listSign and
 * separatorFits handle lists, with per-filter character sets. FilterKey chooses a filter by rule.
 * The normalisers walk list items from the last one and rewrite each through FormatTwoDecimals,
 * and the clamps bound the transmit texts.
 */
#include "guide_input.h"

#include "template_values.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Only ASCII 0 to 9 count as digits, so digits from other scripts are refused.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// `set` is a null-terminated string and is scanned up to its terminator.
bool isOneOf(QChar c, const char16_t* set)
{
    for (; *set; ++set)
        if (c == QChar(*set))
            return true;
    return false;
}

// The character before the caret; none (a null char) at the start.
QChar before(const QString& text, int caret)
{
    // A null QChar matches no digit or separator, so tests at the start of the text fail without a
    // special case.
    return caret > 0 && caret <= text.size() ? text[caret - 1] : QChar();
}

// The character before that one.
QChar twoBefore(const QString& text, int caret)
{
    return before(text, caret - 1);
}

QChar after(const QString& text, int caret)
{
    // Yields a null QChar when the caret is at the end.
    return caret >= 0 && caret < text.size() ? text[caret] : QChar();
}

KeyOutcome refuse(const QString& text, int caret)
{
    return {text, caret, false};
}

KeyOutcome insert(QString text, int caret, QChar key)
{
    text.insert(caret, key);
    return {text, caret + 1, true};
}

KeyOutcome backspace(QString text, int caret)
{
    // Backspace at caret 0 changes nothing but is still reported as accepted.
    if (caret > 0)
        text.remove(--caret, 1);
    return {text, caret, true};
}

// "0." put in at the caret in place of the key.
KeyOutcome insertZeroPoint(QString text, int caret)
{
    // Reported as not accepted because the typed '.' itself was not inserted. The caret moves past
    // both characters.
    text.insert(caret, QStringLiteral("0."));
    return {text, caret + 2, false};
}

int clampCaret(const QString& text, int caret)
{
    // A caret outside the text is moved to its nearest end. For example, 9 on "12" becomes 2.
    return std::clamp(caret, 0, int(text.size()));
}

// Rule 1 of the number fields: a lone leading zero gives way to the digit.
void dropLeadingZero(QString& text, int& caret)
{
    // Applies only to a text without a point, so "0" followed by the digit 7 becomes "7", while
    // "0.5" keeps its zero.
    if (!text.isEmpty() && text[0] == u'0' && !text.contains(u'.')) {
        text.remove(0, 1);
        caret = std::max(0, caret - 1);
    }
}

// Rule 2: no "00" at the start.
bool secondLeadingZero(const QString& text, int caret, QChar key)
{
    // This can only fire once a point exists. For example, "0.5" with the caret at 1 refuses a '0'
    // that would make "00.5".
    return key == u'0' && caret == 1 && before(text, caret) == u'0';
}

// Rule 3: at most two decimals behind the point.
bool thirdDecimal(const QString& text, int caret)
{
    // p is 0 when there is no point.
    const int p = int(text.indexOf(u'.')) + 1; // counted from 1
    // True when the caret is right of the point and two decimals already exist. For example, "1.2"
    // with the caret at 3 accepts a digit, giving "1.23", while "1.25" refuses digits at caret 3
    // or 4.
    return p > 0 && caret > p && text.size() > p + 1;
}

// A digit into a plain number (rules 1 to lastRule).
KeyOutcome numberDigit(QString text, int caret, QChar key, int lastRule)
{
    // lastRule is 2 for unsigned integers, 3 for unsigned decimals and 4 for signed decimals.
    if (text.isEmpty())
        return insert(text, caret, key);
    dropLeadingZero(text, caret);
    if (secondLeadingZero(text, caret, key))
        return refuse(text, caret);
    if (lastRule >= 3 && thirdDecimal(text, caret))
        return refuse(text, caret);
    // Stops a digit from going in before the sign, for example at caret 0 of "-5".
    if (lastRule >= 4 && after(text, caret) == u'-')
        return refuse(text, caret);
    return insert(text, caret, key);
}

KeyOutcome numberPoint(const QString& text, int caret)
{
    // A point into an empty field becomes "0.".
    if (text.isEmpty())
        return insertZeroPoint(text, 0);
    // Allows a single point anywhere, so "5" with the caret at 0 becomes ".5".
    if (text.contains(u'.'))
        return refuse(text, caret);
    return insert(text, caret, u'.');
}

// The sign toggles in place of the key.
KeyOutcome numberSign(QString text, int caret)
{
    // An empty field takes the '-' as an ordinary accepted key.
    if (text.isEmpty())
        return insert(text, caret, u'-');
    // Otherwise the sign is toggled at the front wherever the caret is, and the caret follows the
    // shift. For example, "12" with the caret at 1 becomes "-12" with the caret at 2.
    if (text.startsWith(u'-')) {
        text.remove(0, 1);
        return {text, std::max(0, caret - 1), false};
    }
    text.prepend(u'-');
    return {text, caret + 1, false};
}

// A digit into a list item (level points and masks); zeroAfter: the characters
// that may not stand before a "0" that a second '0' would follow.
KeyOutcome listDigit(const QString& text, int caret, QChar key, bool zeroAtStartRefused,
                     const char16_t* zeroAfter)
{
    if (text.isEmpty())
        return insert(text, caret, key);
    // Refuses a second '0' after a '0' that begins an item. In masks, "300,0" with the caret at 5
    // refuses '0' because the character two back is ','. In level points, "-0" refuses it because
    // '-' is in the set there. zeroAtStartRefused also covers the start of the text.
    if (key == u'0' && before(text, caret) == u'0' &&
        ((zeroAtStartRefused && caret == 1) || isOneOf(twoBefore(text, caret), zeroAfter)))
        return refuse(text, caret);
    // Checks only the position directly after a point and two digits. For example, "1.25" with the
    // caret at 4 refuses any digit.
    if (caret > 3 && text[caret - 3] == u'.' && isDigit(text[caret - 2]) && isDigit(text[caret - 1]))
        return refuse(text, caret);
    // Keeps digits from going in before a sign that starts the next number.
    if (after(text, caret) == u'-')
        return refuse(text, caret);
    return insert(text, caret, key);
}

// zeroPointAfter: the separators behind which '.' puts in "0.".
KeyOutcome listPoint(const QString& text, int caret, const char16_t* zeroPointAfter)
{
    if (text.isEmpty())
        return insertZeroPoint(text, 0);
    const QChar b = before(text, caret);
    // Right after a separator, for example "300," with the caret at 4, the text becomes "300,0."
    // with the caret at 6.
    if (isOneOf(b, zeroPointAfter))
        return insertZeroPoint(text, caret);
    // NumberHasPoint looks only left of the caret, so the point check covers the number being
    // typed there.
    if (b == u'.' || NumberHasPoint(text.left(caret)))
        return refuse(text, caret);
    return insert(text, caret, u'.');
}

// A minus only starts a number.
KeyOutcome listSign(const QString& text, int caret)
{
    if (text.isEmpty())
        return insert(text, caret, u'-');
    // A minus goes in only at caret 0 or directly after ',' or ';'.
    if (caret != 0 && !isOneOf(before(text, caret), u",;"))
        return refuse(text, caret);
    // For example, "300,-5" with the caret at 4 refuses a second '-'.
    if (after(text, caret) == u'-')
        return refuse(text, caret);
    return insert(text, caret, u'-');
}

// A separator never starts the text nor follows another separator, a sign
// or a point.
bool separatorFits(const QString& text, int caret)
{
    // For example, "5." refuses ',' and so does "300,".
    return !text.isEmpty() && !isOneOf(before(text, caret), u",-.;");
}

} // namespace

KeyOutcome FilterSignedDecimal(const QString& text, int caret, QChar key)
{
    caret = clampCaret(text, caret);
    // Backspace is handled before every other test, so it works on any text.
    if (key == QChar(kBackspace))
        return backspace(text, caret);
    if (isDigit(key))
        return numberDigit(text, caret, key, 4);
    if (key == u'.')
        return numberPoint(text, caret);
    if (key == u'-')
        return numberSign(text, caret);
    return refuse(text, caret);
}

KeyOutcome FilterUnsignedInteger(const QString& text, int caret, QChar key)
{
    caret = clampCaret(text, caret);
    if (key == QChar(kBackspace))
        return backspace(text, caret);
    // Only the leading-zero rules apply; no point or sign can be typed, so the later rules have
    // nothing to check.
    if (isDigit(key))
        return numberDigit(text, caret, key, 2);
    return refuse(text, caret);
}

KeyOutcome FilterUnsignedDecimal(const QString& text, int caret, QChar key)
{
    caret = clampCaret(text, caret);
    if (key == QChar(kBackspace))
        return backspace(text, caret);
    if (isDigit(key))
        return numberDigit(text, caret, key, 3);
    if (key == u'.')
        return numberPoint(text, caret);
    return refuse(text, caret);
}

KeyOutcome FilterLevelPoints(const QString& text, int caret, QChar key)
{
    caret = clampCaret(text, caret);
    if (key == QChar(kBackspace))
        return backspace(text, caret);
    if (isDigit(key))
        return listDigit(text, caret, key, true, u",-");
    if (key == u'.')
        return listPoint(text, caret, u",");
    if (key == u'-')
        return listSign(text, caret);
    if (key == u',')
        return separatorFits(text, caret) ? insert(text, caret, key) : refuse(text, caret);
    return refuse(text, caret);
}

KeyOutcome FilterFrequencyPoints(const QString& text, int caret, QChar key)
{
    caret = clampCaret(text, caret);
    if (key == QChar(kBackspace))
        return backspace(text, caret);
    if (isDigit(key)) {
        // Digits and ',' only. A second '0' is refused at the start of the text and at the start
        // of any item.
        if (key == u'0' && !text.isEmpty() && before(text, caret) == u'0' &&
            (caret == 1 || twoBefore(text, caret) == u','))
            return refuse(text, caret);
        return insert(text, caret, key);
    }
    if (key == u',') {
        // A ',' is refused at the start of the text and after another ','.
        if (text.isEmpty() || before(text, caret) == u',')
            return refuse(text, caret);
        return insert(text, caret, key);
    }
    return refuse(text, caret);
}

KeyOutcome FilterMaskList(const QString& text, int caret, QChar key)
{
    caret = clampCaret(text, caret);
    if (key == QChar(kBackspace))
        return backspace(text, caret);
    if (isDigit(key))
        return listDigit(text, caret, key, false, u",-;");
    if (key == u'.')
        return listPoint(text, caret, u",;");
    if (key == u'-')
        return listSign(text, caret);
    if (key == u',' || key == u';') {
        // Beyond the neighbouring-character test, ',' and ';' must alternate, and the first
        // separator in the text must be ','.
        if (!separatorFits(text, caret) || !SeparatorAllowed(text, key))
            return refuse(text, caret);
        return insert(text, caret, key);
    }
    return refuse(text, caret);
}

KeyOutcome FilterKey(GuideInputRule rule, const QString& text, int caret, QChar key)
{
    switch (rule) {
    case GuideInputRule::SignedDecimal:
        return FilterSignedDecimal(text, caret, key);
    case GuideInputRule::UnsignedInteger:
        return FilterUnsignedInteger(text, caret, key);
    case GuideInputRule::UnsignedDecimal:
        return FilterUnsignedDecimal(text, caret, key);
    case GuideInputRule::LevelPoints:
        return FilterLevelPoints(text, caret, key);
    case GuideInputRule::FrequencyPoints:
        return FilterFrequencyPoints(text, caret, key);
    case GuideInputRule::MaskList:
        return FilterMaskList(text, caret, key);
    case GuideInputRule::None:
    case GuideInputRule::MaskListNoKeys:
        break;
    }
    // None and MaskListNoKeys accept every key at the clamped caret, and backspace still removes
    // the character before it.
    caret = clampCaret(text, caret);
    return key == QChar(kBackspace) ? backspace(text, caret) : insert(text, caret, key);
}

bool NumberHasPoint(const QString& text)
{
    // Scans back over trailing digits and lets the first non-digit decide. "3,1.5" gives true,
    // "1.5,2" gives false, and "123" or "" gives false.
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        if (!isDigit(text[i]))
            return text[i] == u'.';
    return false;
}

bool SeparatorAllowed(const QString& text, QChar separator)
{
    // The last separator of either kind. With none yet, only ',' may come next, so "300" accepts
    // ',' and refuses ';'.
    const qsizetype last = std::max(text.lastIndexOf(u','), text.lastIndexOf(u';'));
    if (last < 0)
        return separator == u',';
    return text[last] != separator;
}

bool NormalizeNumberList(QString& text)
{
    QStringList items = text.split(u',');
    bool ok = true;
    // Walks from the end so that removeAt never shifts an index not yet visited. For example,
    // "1.500,,x,2.50" becomes "1.500,,x,2.5" and returns false, because the walk stops at "x"
    // before reaching the empty item or "1.500".
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        if (items[i].isEmpty()) {
            items.removeAt(i);
            continue;
        }
        const std::optional<double> v = TextToFloat(items[i]);
        if (!v) {
            ok = false;
            break;
        }
        // For example, "0.500" is rewritten as "0.5" and "-5.0" as "-5".
        items[i] = FormatTwoDecimals(*v);
    }
    text = items.join(u',');
    return ok;
}

bool NormalizePointList(QString& text)
{
    QStringList pairs = text.split(u';');
    bool ok = true;
    for (qsizetype i = pairs.size() - 1; i >= 0; --i) {
        if (pairs[i].isEmpty()) {
            pairs.removeAt(i);
            continue;
        }
        QString pair = pairs[i];
        // A pair needs a ',' after its first character, so "300" and ",5" both fail. Unlike
        // NormalizeNumberList, the failing pair is removed rather than kept.
        if (pair.indexOf(u',', 1) < 0 || !NormalizeNumberList(pair)) {
            pairs.removeAt(i);
            ok = false;
            break;
        }
        pairs[i] = pair;
    }
    text = pairs.join(u';');
    return ok;
}

int CountListItems(const QString& text, QChar separator)
{
    int n = 0;
    // Empty items are not counted, so "300,,1020," gives 2 and an empty text gives 0.
    for (const QStringView item : QStringView(text).split(separator))
        n += item.isEmpty() ? 0 : 1;
    return n;
}

bool NormalizeForRule(GuideInputRule rule, QString& text)
{
    switch (rule) {
    case GuideInputRule::LevelPoints:
    case GuideInputRule::FrequencyPoints:
        return NormalizeNumberList(text);
    case GuideInputRule::MaskList:
    case GuideInputRule::MaskListNoKeys:
        return NormalizePointList(text);
    // Other rules leave the text unchanged and report success.
    default:
        return true;
    }
}

QString FormatTwoDecimals(double value)
{
    // Infinities and NaN are formatted by FloatToStr.
    if (!std::isfinite(value))
        return FloatToStr(value);
    // 15 significant digits d0.d1...d14 x 10^exp; the digit i has the place
    // exp - i, and places down to -2 are kept.
    const QString e = QString::number(std::fabs(value), 'e', 14);
    // The first digit plus the 14 digits after the point in the "d.ddd…e±XX" text.
    const QString digits = e.left(1) + e.mid(2, 14);
    const int exp = e.mid(e.indexOf(u'e') + 1).toInt();
    // The number of digits in places exp down to -2. For example, 1234.5678 has exp 3 and keep 6,
    // so n is "123456"; the next digit 7 rounds it up to "123457", which gives "1234.57".
    const int keep = exp + 3;
    QString n; // the value times 100, as decimal digits
    // With keep of 15 or more no digit is dropped, so the missing places are filled with zeros.
    // For example, 1e20 gets 8 zeros added.
    if (keep >= digits.size()) {
        n = digits + QString(keep - digits.size(), u'0');
    } else if (keep >= 0) {
        n = digits.left(keep);
        if (digits[keep] >= u'5') {
            int i = int(n.size()) - 1;
            // Carries through trailing nines. 999.999 gives n = "99999" followed by 9, which
            // rounds all of n to zeros and prepends '1', so the result is "1000".
            for (; i >= 0 && n[i] == u'9'; --i)
                n[i] = u'0';
            if (i < 0)
                n.prepend(u'1');
            else
                n[i] = QChar(n[i].unicode() + 1);
        }
    }
    while (n.startsWith(u'0'))
        n.remove(0, 1);
    // With keep below 0, n stays empty. For example, 0.001 gives "0", and the sign is dropped, so
    // -0.001 also gives "0". 0.005 rounds to "1" instead and gives "0.01".
    if (n.isEmpty())
        return QStringLiteral("0");
    // Pads to 3 digits so that at least one integer digit remains. For example, 0.05 has n = "5",
    // which becomes "005" and then "0.05".
    if (n.size() < 3)
        n = QString(3 - n.size(), u'0') + n;
    QString out = n.left(n.size() - 2);
    QString frac = n.right(2);
    while (frac.endsWith(u'0'))
        frac.chop(1);
    if (!frac.isEmpty())
        out += u'.' + frac;
    return value < 0 ? u'-' + out : out;
}

QString ClampTxFrequency(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    // Only a whole number above 3600 is changed. "4000" gives "3600", while "abc" and "" stay as
    // they are.
    return ok && v > 3600 ? QStringLiteral("3600") : text;
}

QString ClampTxLevel(const QString& text)
{
    bool ok = false;
    // A text with a point fails toInt, reads as 0, and therefore stays as typed; "-12.5" is one
    // example. "12" gives "10" and "-75" gives "-60".
    int v = text.toInt(&ok);
    if (!ok)
        v = 0;
    if (v > 10)
        return QStringLiteral("10");
    if (v < -60)
        return QStringLiteral("-60");
    return text;
}
