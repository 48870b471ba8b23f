/*
 * Converts bytes to and from upper-case hexadecimal text, and reversibly scrambles text with a
 * 16-bit key into that hex. It also rounds a double up to an int with a range check and formats
 * numbers for display. The scramble XORs each Windows-1251 byte with the key's high byte, then
 * advances the key from the scrambled byte. Unscrambling with the same starting key therefore
 * replays the same key sequence.
 */
#include "u_Calc.h"

#include "cp1251.h"
#include "pascal_format.h"
#include "PageFunc.h"

#include <cmath>
#include <limits>
#include <stdexcept>

QString StrToHexText(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()).toUpper(); }

namespace {

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// One step of the key: it follows the scrambled byte, so both directions
// advance it the same way.
std::uint16_t nextKey(std::uint16_t key, unsigned char scrambled)
{
    return static_cast<std::uint16_t>((scrambled + key) * 79217u + 38557u);
}

} // namespace

QByteArray HexTextToStr(const QString& hex)
{
    const auto digit = [&hex](qsizetype i) {
        const int v = hexDigit(hex[i].unicode());
        if (v < 0)
            // The text itself stays out of the message: it may be a scrambled password.
            throw std::invalid_argument(QStringLiteral("'%1' at position %2 is not a hexadecimal digit")
                                            .arg(hex[i])
                                            .arg(i + 1)
                                            .toStdString());
        return v;
    };
    QByteArray out;
    out.reserve(hex.size() / 2 + 1);
    for (qsizetype i = 0; i < hex.size(); i += 2)
        out.append(static_cast<char>(i + 1 < hex.size() ? digit(i) * 16 + digit(i + 1) : digit(i)));
    return out;
}

QString ScrambleToHex(const QString& text, std::uint16_t key)
{
    QByteArray bytes = qv::toCp1251(text);
    for (char& c : bytes) {
        const auto out = static_cast<unsigned char>(static_cast<unsigned char>(c) ^ (key >> 8));
        key = nextKey(key, out);
        c = static_cast<char>(out);
    }
    return StrToHexText(bytes);
}

QString UnscrambleFromHex(const QString& hex, std::uint16_t key)
{
    QByteArray bytes = HexTextToStr(hex);
    for (char& c : bytes) {
        const auto in = static_cast<unsigned char>(c);
        c = static_cast<char>(in ^ (key >> 8));
        // Advanced from the byte as read, which is the same scrambled byte the scrambling side
        // used.
        key = nextKey(key, in);
    }
    return qv::fromCp1251(bytes);
}

int CeilToInt(double value)
{
    const double whole = std::trunc(value);
    // trunc moves toward zero, so only a positive fraction needs the extra 1: 2.3 gives 3, while
    // -2.3 stays -2.
    const double result = value > whole ? whole + 1 : whole;
    // Written as a negated range test so that NaN, which fails every comparison, also throws.
    if (!(result >= std::numeric_limits<int>::min() && result <= std::numeric_limits<int>::max()))
        throw std::out_of_range("CeilToInt: " + std::to_string(value) + " does not fit a 32-bit integer");
    return static_cast<int>(result);
}

QString FormatValue3(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    // Values below 1, negatives included, take the exponent form just like values above the range.
    if (value >= 1 && value <= 999999999)
        return PascalFormat(QStringLiteral("%.3f"), {value}).trimmed();
    return PascalFormat(QStringLiteral("%10.4e"), {value}).trimmed();
}

QString FormatRatioPercent(double ratio) { return TFormatDouble::PercentOf(ratio); }
