/*
 * Decides whether the text of an input dialog may be accepted, by the numeric input kind the
 * dialog was given. Each Check function handles empty text first: it is refused, except that
 * numeric kind 33 accepts it. It then finds the kind in a fixed table (digit ranges, signed ranges
 * or bit lengths) or in a case of its own. The result is an InputVerdict: accept, refuse with a
 * string-table message, or NoCheck for a kind the function does not know.
 */
#include "input_checks.h"

#include "global_functions.h"
#include "string_table.h"

#include <array>

namespace {

constexpr int kMsgEmpty = 574;
constexpr int kMsgBadCharacters = 427;
constexpr int kMsgBadAddress = 434;
constexpr int kMsgNameTooLong = 449;
constexpr int kMaxNameLength = 30;

// ASCII 0 to 9 only; QChar::isDigit would also take digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool isSign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

bool hasDigit(const QString& text)
{
    for (QChar c : text)
        if (isDigit(c))
            return true;
    return false;
}

// The digit-only kinds of the numeric keypad: an integer range and its message.
struct DigitKind {
    int kind;
    int low;
    int high;
    int messageId;
    // Refuses more than three characters even when the value is in range: for kind 1, "0001" is 1
    // but is still refused.
    bool atMostThreeCharacters;
};

// Searched in order before kSignedKinds, so a kind listed here is never looked up in the other
// table.
constexpr std::array<DigitKind, 14> kDigitKinds{{
    {1, 0, 99, 445, true},
    {2, 0, 23, 444, true},
    {3, 0, 59, 428, true},
    {4, 0, 59, 428, true},
    {5, 2009, 2099, 429, false},
    {6, 1, 12, 430, false},
    {7, 1, 31, 431, false},
    {11, 1, 32, 441, false},
    {13, 200, 3600, 439, false},
    {18, 1, 2, 440, false},
    {23, 64, 1500, 437, false},
    {27, 1, 32, 564, false},
    {28, 1, 2, 565, false},
    {30, 1, 2000, 437, false},
}};

// The signed kinds: the lower and upper end and the message (0: the prompt).
struct SignedKind {
    int kind;
    bool decimal;
    float low;
    float high;
    int messageId;
};

constexpr std::array<SignedKind, 5> kSignedKinds{{
    {9, false, -999, 999, 443},
    {10, true, 0.5f, 16, 442},
    {14, true, -60, 3, 447},
    {31, true, 0, 200, 0},
    {32, true, 20, 100000, 0},
}};

// Kind 30 shows string 437 with its range rewritten to 1..2000.
QString packetLengthMessage()
{
    // Both replacements act on every occurrence of those digits in the loaded text.
    QString text = LoadStringById(437);
    text.replace(QStringLiteral("64"), QStringLiteral("1"));
    text.replace(QStringLiteral("1500"), QStringLiteral("2000"));
    return text;
}

// Expects trimmed text. Example: kind 2 with "24" passes the digit test, but 24 is above 23, so
// the refusal is string 444; kind 30 with "0" is refused with packetLengthMessage rather than
// string 437 itself.
InputVerdict checkDigitKind(const DigitKind& k, const QString& text)
{
    if (!IsDigitString(text))
        return InputVerdict::refuse(kMsgBadCharacters);
    const int value = TextToInt(text);
    const bool tooLong = k.atMostThreeCharacters && text.size() > 3;
    if (tooLong || value < k.low || value > k.high)
        return k.kind == 30 ? InputVerdict::refuseWith(packetLengthMessage())
                            : InputVerdict::refuse(k.messageId);
    return InputVerdict::accept();
}

// Example: kind 10 with "0.4" passes the character test, but 0.4 is below 0.5, so the refusal is
// 442; "-" alone passes IsSignedDecimal but holds no digit, so it is refused as bad characters.
InputVerdict checkSignedKind(const SignedKind& k, const QString& text, const QString& prompt)
{
    const bool characters = k.decimal ? IsSignedDecimal(text) : IsSignedInteger(text);
    // A sign alone is no number.
    if (!characters || !hasDigit(text))
        return InputVerdict::refuse(kMsgBadCharacters);
    const float value = k.decimal ? StringToFloat(text) : static_cast<float>(TextToInt(text));
    if (value < k.low || value > k.high)
        return k.messageId ? InputVerdict::refuse(k.messageId) : InputVerdict::refuseWith(prompt);
    return InputVerdict::accept();
}

// The part of an address between two points: not empty and below 256.
bool isAddressPart(const QString& part)
{
    return !part.isEmpty() && TextToInt(part) < 256;
}

} // namespace

InputVerdict InputVerdict::refuse(int id)
{
    return {Refuse, id, LoadStringById(id)};
}

// Trims before testing, so " 12 " passes; an empty or blank text also passes, since no character
// fails.
bool IsDigitString(const QString& text)
{
    for (QChar c : text.trimmed())
        if (!isDigit(c))
            return false;
    return true;
}

bool IsBitString(const QString& text)
{
    for (QChar c : text)
        if (c != QLatin1Char('0') && c != QLatin1Char('1'))
            return false;
    return true;
}

bool IsSignedInteger(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !(isDigit(t[0]) || isSign(t[0])))
        return false;
    for (qsizetype i = 1; i < t.size(); ++i)
        if (!isDigit(t[i]))
            return false;
    return true;
}

// The first character may be a sign or a digit but not a point, and at most one point may follow:
// "+.5" passes, "1.2.3" fails.
bool IsSignedDecimal(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !(isDigit(t[0]) || isSign(t[0])))
        return false;
    int points = 0;
    for (qsizetype i = 1; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('.'))
            ++points;
        else if (!isDigit(t[i]))
            return false;
    }
    return points <= 1;
}

bool IsIpAddress(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() > 15)
        return false;
    for (QChar c : t)
        if (!isDigit(c) && c != QLatin1Char('.'))
            return false;
    const QStringList parts = t.split(QLatin1Char('.'));
    // Exactly four parts: a fifth after a fourth point is no address either.
    if (parts.size() != 4 || parts[0].isEmpty())
        return false;
    for (const QString& part : parts)
        if (!isAddressPart(part))
            return false;
    return true;
}

// The empty test comes before trimming, so blank text gets through here and is refused only by
// kind 19's own test. Kind 29 accepts any non-empty text, and every other kind gets NoCheck.
InputVerdict CheckKeyboardInput(int kind, const QString& text)
{
    if (text.isEmpty())
        return InputVerdict::refuse(kMsgEmpty);
    switch (kind) {
    case 19: {
        // A name must hold more than blanks.
        const QString name = text.trimmed();
        if (name.isEmpty())
            return InputVerdict::refuse(kMsgEmpty);
        return name.size() <= kMaxNameLength ? InputVerdict::accept() : InputVerdict::refuse(kMsgNameTooLong);
    }
    case 29:
        return InputVerdict::accept();
    default:
        return InputVerdict::noCheck();
    }
}

// Text is trimmed first, so blanks count as empty. Kind 33 accepts empty text and otherwise must
// be an address, like kind 17.
InputVerdict CheckNumericInput(int kind, const QString& text, const QString& prompt)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return kind == 33 ? InputVerdict::accept() : InputVerdict::refuse(kMsgEmpty);
    for (const DigitKind& k : kDigitKinds)
        if (k.kind == kind)
            return checkDigitKind(k, t);
    for (const SignedKind& k : kSignedKinds)
        if (k.kind == kind)
            return checkSignedKind(k, t, prompt);
    if (kind == 17 || kind == 33)
        return IsIpAddress(t) ? InputVerdict::accept() : InputVerdict::refuse(kMsgBadAddress);
    return InputVerdict::noCheck();
}

// Length is compared on the trimmed text, then digits are tested, then bits. Example: kind 8 with
// "10102101" has 8 digits but one is a 2, so the refusal is 433. Kinds 24 to 26 test the length
// only.
InputVerdict CheckBitInput(int kind, const QString& text)
{
    if (text.isEmpty())
        return InputVerdict::refuse(kMsgEmpty);
    struct BitKind {
        int kind;
        int length;
        int lengthMessage;
        int bitsMessage; // 0: the length is the only test
    };
    static constexpr std::array<BitKind, 8> kBitKinds{{
        {0, 32, 426, 446},
        {8, 8, 432, 433},
        {12, 8, 432, 433},
        {16, 8, 432, 433},
        {15, 4, 438, 433},
        {24, 1, 548, 0},
        {25, 1, 548, 0},
        {26, 5, 550, 0},
    }};
    const QString t = text.trimmed();
    for (const BitKind& k : kBitKinds) {
        if (k.kind != kind)
            continue;
        if (t.size() != k.length)
            return InputVerdict::refuse(k.lengthMessage);
        if (k.bitsMessage == 0)
            return InputVerdict::accept();
        if (!IsDigitString(t))
            return InputVerdict::refuse(kMsgBadCharacters);
        return IsBitString(t) ? InputVerdict::accept() : InputVerdict::refuse(k.bitsMessage);
    }
    return InputVerdict::noCheck();
}
