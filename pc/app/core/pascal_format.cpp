/*
 * Renders Pascal-style format specs with its own decimal rounding instead of the C library's. Each
 * real is turned into 21 significant decimal digits, rounded half away from zero on those digits,
 * and laid out as fixed, scientific or general text. PascalFormat walks the format, copies plain
 * characters and hands each spec from parseSpec to formatOne together with the next argument.
 * formatOne checks the argument's kind and picks the renderer, and PascalFormat then pads the
 * result to the spec's width.
 */
#include "pascal_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void fail(const QString& format, const QString& why)
{
    // The message quotes the whole format string, so the failing call can be found from the text
    // alone.
    throw std::invalid_argument(QStringLiteral("Format \"%1\": %2").arg(format, why).toStdString());
}

// Rounding works on this many significant digits of the value, as the Pascal
// run-time does; a double never needs more to decide a tie.
constexpr int kDigits = 21;

// A non-negative value as significant digits d[0] d[1] ... with d[0] standing
// at 10^exp. No digits means zero.
struct Decimal {
    // Digit characters, most significant first; trailing zeros may remain.
    std::string d;
    int exp = 0;

    // Gives '0' for any power outside the stored digits; for example d="125" with exp=1 (12.5)
    // gives at(1)='1', at(-1)='5' and at(2)='0'.
    char at(int power) const
    {
        const int i = exp - power;
        return i >= 0 && i < static_cast<int>(d.size()) ? d[static_cast<size_t>(i)] : '0';
    }
    // An empty string or all-'0' digits both count as zero, which covers a value rounded away
    // entirely.
    bool isZero() const { return d.find_first_not_of('0') == std::string::npos; }
};

Decimal toDecimal(double magnitude)
{
    Decimal x;
    if (magnitude == 0)
        return x;
    char buf[64];
    // With 20 decimals "%e" yields 21 significant digits, such as "1.25000000000000000000e+01";
    // the loop drops the point, and the text after 'e' becomes exp.
    std::snprintf(buf, sizeof buf, "%.*e", kDigits - 1, magnitude);
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.')
            x.d.push_back(*p);
    x.exp = *p ? std::atoi(p + 1) : 0;
    return x;
}

// Keeps n significant digits, rounding half away from zero.
void roundTo(Decimal& x, int n)
{
    // A count at or beyond the stored digits leaves nothing to drop.
    if (x.d.empty() || n >= static_cast<int>(x.d.size()))
        return;
    // fixedText asks for a negative count when the value lies more than one place below the last
    // decimal shown (0.0006 at two decimals gives n=-1), and that value becomes zero.
    if (n < 0) {
        x.d.clear();
        return;
    }
    // Only the first dropped digit decides: d="1995" with n=3 sees '5', keeps "199" and carries
    // through both nines to "200".
    const bool up = x.d[static_cast<size_t>(n)] >= '5';
    x.d.resize(static_cast<size_t>(n));
    if (!up)
        return;
    int i = n - 1;
    while (i >= 0 && x.d[static_cast<size_t>(i)] == '9')
        x.d[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
        ++x.d[static_cast<size_t>(i)];
    } else { // 9.99 -> 10.0: one more digit in front
        // With n=0 the result is the single digit "1" one place higher; for example 0.006 at two
        // decimals gives n=0, rounds up and prints "0.01".
        x.d = "1" + std::string(static_cast<size_t>(std::max(n - 1, 0)), '0');
        ++x.exp;
    }
}

QString nonFinite(double v)
{
    if (std::isnan(v))
        return QStringLiteral("Nan");
    return v > 0 ? QStringLiteral("+Inf") : QStringLiteral("-Inf");
}

QString withSign(bool negative, const Decimal& x, const std::string& body)
{
    const QString s = QString::fromLatin1(body.data(), static_cast<qsizetype>(body.size()));
    // The minus sign is dropped once the rounded digits are zero, so -0.001 at two decimals prints
    // "0.00".
    return negative && !x.isZero() ? QLatin1Char('-') + s : s;
}

QString fixedText(double v, int decimals)
{
    if (!std::isfinite(v))
        return nonFinite(v);
    Decimal x = toDecimal(std::fabs(v));
    // Keeps exp+1 integer digits plus the decimals; for example 2.5 with 0 decimals gives exp=0
    // and n=1, and the '5' rounds it up to "3".
    roundTo(x, x.exp + 1 + decimals);
    std::string s;
    // Starting at max(exp,0) prints one leading "0" for values below 1.
    for (int p = std::max(x.exp, 0); p >= 0; --p)
        s.push_back(x.at(p));
    if (decimals > 0)
        s.push_back('.');
    for (int p = -1; p >= -decimals; --p)
        s.push_back(x.at(p));
    return withSign(v < 0, x, s);
}

QString scientificText(double v, int digits, QChar e)
{
    if (!std::isfinite(v))
        return nonFinite(v);
    Decimal x = toDecimal(std::fabs(v));
    roundTo(x, digits);
    // Pads to exactly `digits` significant digits after rounding; zero comes out as all zeros with
    // exponent 0.
    x.d.resize(static_cast<size_t>(digits), '0');
    std::string s = x.d.substr(0, 1) + '.' + x.d.substr(1);
    char exp[16];
    // The exponent always carries a sign and at least three digits: 12345 with 3 digits gives
    // "1.23E+004".
    std::snprintf(exp, sizeof exp, "%c%03d", x.exp < 0 ? '-' : '+', std::abs(x.exp));
    return withSign(v < 0, x, s) + e + QLatin1String(exp);
}

QString generalText(double v, int digits, QChar e)
{
    if (!std::isfinite(v))
        return nonFinite(v);
    Decimal x = toDecimal(std::fabs(v));
    roundTo(x, digits);
    // Trailing zeros are trimmed so that the general form stays shortest; only a zero value leaves
    // no digits, and it prints a bare "0".
    while (!x.d.empty() && x.d.back() == '0')
        x.d.pop_back();
    if (x.d.empty())
        return QStringLiteral("0");
    std::string s;
    // The exponent form is used when exp >= digits or exp < -5, and unlike %e its exponent has
    // neither padding nor a plus sign: 1234567 with 3 digits gives "1.23E6".
    if (x.exp >= digits || x.exp < -5) {
        s = x.d.substr(0, 1);
        if (x.d.size() > 1)
            s += '.' + x.d.substr(1);
        return withSign(v < 0, x, s) + e + QString::number(x.exp);
    }
    for (int p = std::max(x.exp, 0); p >= 0; --p)
        s.push_back(x.at(p));
    // The number of kept digits below 10^0; d="125" with exp=0 gives 2 ("1.25"), and a count of
    // zero or less prints no point.
    const int decimals = static_cast<int>(x.d.size()) - 1 - x.exp;
    if (decimals > 0)
        s.push_back('.');
    for (int p = -1; p >= -decimals; --p)
        s.push_back(x.at(p));
    return withSign(v < 0, x, s);
}

QString integerText(const FormatArg& a, QChar type, int precision)
{
    const std::int64_t v = a.integer();
    std::uint64_t magnitude = 0;
    bool negative = false;
    if (type == QLatin1Char('d')) {
        negative = v < 0;
        // Negating in unsigned arithmetic gives the magnitude even for the most negative int64,
        // where negating the signed value would overflow.
        magnitude = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    } else { // u and x see the bits of the argument's own width
        // A narrow argument is cut to 32 bits, so an int -1 prints 4294967295 with %u and FFFFFFFF
        // with %x.
        magnitude = a.wide() ? static_cast<std::uint64_t>(v) : static_cast<std::uint32_t>(v);
    }
    QString digits = QString::number(magnitude, type == QLatin1Char('x') ? 16 : 10).toUpper();
    if (precision > digits.size())
        digits = QString(precision - digits.size(), QLatin1Char('0')) + digits;
    return negative ? QLatin1Char('-') + digits : digits;
}

struct Spec {
    bool left = false;
    int width = -1;
    int precision = -1;
    QChar type;
};

// Reads one spec after its "%"; i ends on the type character.
Spec parseSpec(const QString& format, qsizetype& i)
{
    Spec s;
    const auto number = [&]() {
        // The value is capped at 9999 while digits are read, so a long run of digits cannot
        // overflow the int.
        int n = 0;
        while (i < format.size() && format[i].isDigit())
            n = std::min(n * 10 + format[i++].digitValue(), 9999);
        return n;
    };
    if (i < format.size() && format[i] == QLatin1Char('-')) {
        s.left = true;
        ++i;
    }
    // The width stays -1 (no padding) unless a digit follows the '%' or the '-'.
    if (i < format.size() && format[i].isDigit())
        s.width = number();
    if (i < format.size() && format[i] == QLatin1Char(':'))
        fail(format, QStringLiteral("argument indexes are not supported"));
    if (i < format.size() && format[i] == QLatin1Char('.')) {
        ++i;
        s.precision = number();
    }
    if (i >= format.size())
        fail(format, QStringLiteral("the last spec has no type"));
    // The type is lower-cased, so %D equals %d; i stays on the type character, and the caller's
    // loop increment steps past it.
    s.type = format[i].toLower();
    return s;
}

QString formatOne(const QString& format, const Spec& s, const FormatArg& a)
{
    using Kind = FormatArg::Kind;
    const char t = s.type.toLatin1();
    if (t == 'd' || t == 'u' || t == 'x') {
        if (a.kind() != Kind::Integer)
            fail(format, QStringLiteral("%%%1 needs an integer").arg(s.type));
        return integerText(a, s.type, s.precision);
    }
    if (t == 'e' || t == 'f' || t == 'g') {
        if (a.kind() != Kind::Float)
            fail(format, QStringLiteral("%%%1 needs a real number").arg(s.type));
        if (t == 'f')
            return fixedText(a.real(), s.precision < 0 ? 2 : std::min(s.precision, 18));
        // %e and %g default to 17 significant digits and clamp any precision into 2..17, so %.0e
        // still shows two digits.
        const int digits = s.precision < 0 ? 17 : std::clamp(s.precision, 2, 17);
        return t == 'e' ? scientificText(a.real(), digits, QLatin1Char('E'))
                        : generalText(a.real(), digits, QLatin1Char('E'));
    }
    if (t == 's') {
        if (a.kind() != Kind::Text)
            fail(format, QStringLiteral("%s needs a text"));
        // The precision counts characters and cuts the text to that many.
        return s.precision < 0 ? a.text() : a.text().left(s.precision);
    }
    fail(format, QStringLiteral("%%%1 is not supported").arg(s.type));
}

} // namespace

QString PascalFormat(const QString& format, std::initializer_list<FormatArg> args)
{
    QString out;
    auto next = args.begin();
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != QLatin1Char('%')) {
            out += format[i];
            continue;
        }
        // Steps past the '%'; "%%" writes one percent sign and consumes no argument.
        ++i;
        if (i < format.size() && format[i] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            continue;
        }
        const Spec s = parseSpec(format, i);
        // Arguments left over after the last spec are ignored; only having too few is an error.
        if (next == args.end())
            fail(format, QStringLiteral("too few arguments"));
        QString text = formatOne(format, s, *next++);
        // The width is a minimum: longer text is never cut, and a '-' flag pads on the right
        // instead of the left.
        if (s.width > text.size())
            text = s.left ? text.leftJustified(s.width) : text.rightJustified(s.width);
        out += text;
    }
    return out;
}
