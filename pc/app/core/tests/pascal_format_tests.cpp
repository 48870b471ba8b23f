/*
 * Checks PascalFormat, which formats a spec string with a list of FormatArg values, against exact
 * expected texts. The cases cover fixed, scientific and general floats, signed, unsigned and hex
 * integers, strings, non-finite values, and specs it must refuse. Each table row pairs one spec
 * and one argument with its output, and checkAll runs every row and reports the spec when it
 * fails. The cases focus on rounding ties, limits on significant digits, and the rules for width
 * and precision.
 */
#include "pascal_format.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// One table row: a spec with a single conversion, its argument, and the exact text expected.
struct Case {
    const char* format;
    FormatArg arg;
    const char* expected;
};

// Taking the array by reference lets the compiler deduce N from each table.
template <size_t N>
void checkAll(const Case (&cases)[N])
{
    for (const Case& c : cases)
        EXPECT_EQ(PascalFormat(QString::fromLatin1(c.format), {c.arg}), QString::fromLatin1(c.expected))
            << c.format << " -> expected " << c.expected;
}

// Every expected text below is what Free Pascal 3.2.2's Format gives for the
// same spec and a double (or single, or integer) argument.
TEST(PascalFormat, FixedRoundsTheDecimalDigitsHalfAwayFromZero)
{
    // Rounding works on the exact binary value of the double, not its short decimal form. A width
    // is a minimum and never cuts: 12345.68 overflows %6.2f. %f alone gives two decimals, %.f
    // none, and - pads on the right.
    const Case cases[] = {
        {"%.2f", 0.125, "0.13"},        // an exact tie rounds up
        {"%.2f", 2.675, "2.67"},        // the double is 2.67499999...
        {"%.2f", 1.005, "1.00"},        // and this one 1.00499999...
        {"%.0f", 0.5, "1"},
        {"%.0f", 2.5, "3"},
        {"%.0f", -2.5, "-3"},
        {"%.0f", 0.4999999999999999, "0"},
        {"%.3f", -0.0004, "0.000"},     // no sign on a zero result
        {"%.3f", -0.0005, "-0.001"},
        {"%.3f", 999.9995, "1000.000"}, // the carry adds a digit
        {"%.3f", 12.0, "12.000"},
        {"%6.3f", 0.123455 * 100, "12.345"},
        {"%6.3f", 1e-7, " 0.000"},
        {"%6.2f", 12345.678, "12345.68"},
        {"%6.2f", -0.001, "  0.00"},
        {"%-8.2f|", 1.5, "1.50    |"},
        {"%f", 12.5, "12.50"},
        {"%.f", 1.25, "1"},
        {"%.3f", 1e20, "100000000000000000000.000"},
        {"%.20f", 0.1, "0.100000000000000006"}, // at most 18 decimals
        {"%.18f", 1.1, "1.100000000000000089"},
        {"%.18f", 12345.678, "12345.677999999999883600"}, // 21 significant digits, then zeros
        {"%.10f", static_cast<float>(0.1), "0.1000000015"},
    };
    checkAll(cases);
}

TEST(PascalFormat, ScientificCountsSignificantDigitsAndWritesThreeExponentDigits)
{
    // Precision counts significant digits, the leading one included, so %10.4e gives four digits.
    // The exponent always has a sign and three digits. Rounding can carry into the next power of
    // ten: 99995 gives 1.000E+005, while 99994.9999 stays at 9.999E+004.
    const Case cases[] = {
        {"%10.4e", 1e9, "1.000E+009"},
        {"%10.4e", 0.5, "5.000E-001"},
        {"%10.4e", 99995.0, "1.000E+005"},
        {"%10.4e", 99994.9999, "9.999E+004"},
        {"%10.4e", -1e-9, "-1.000E-009"},
        {"%10.4e", 0.0, "0.000E+000"},
        {"%10.4e", -0.0, "0.000E+000"},
        {"%10.4e", 5e-324, "4.941E-324"},
        {"%10.4e", 1.7976931348623157e308, "1.798E+308"},
        {"%9.3E", 1.5e-7, "1.50E-007"},
        {"%9.3E", static_cast<float>(0.1), "1.00E-001"},
        {"%.2e", 12.5, "1.3E+001"},
        {"%.2e", 13.5, "1.4E+001"},
        {"%.1e", 12.5, "1.3E+001"}, // never fewer than two digits
        {"%.2e", 0.0, "0.0E+000"},
        {"%5.1e", 0.000123, "1.2E-004"},
        {"%e", 12.5, "1.2500000000000000E+001"},
        {"%.20e", 1.0 / 3, "3.3333333333333331E-001"}, // never more than 17
    };
    checkAll(cases);
}

TEST(PascalFormat, GeneralPicksFixedOrExponentByTheRoundedExponent)
{
    // Exponent form is chosen when the exponent after rounding reaches the precision or falls
    // below -5. So 99999999.5 becomes 1E8 at precision 8, and 9.99999999e-6 rounds to 1e-5 and
    // stays fixed. Trailing zeros are dropped, and the exponent has neither padding nor a plus
    // sign.
    const Case cases[] = {
        {"%9.8g", 123456789.0, "1.2345679E8"},
        {"%9.8g", static_cast<float>(123456789), "1.2345679E8"},
        {"%9.8g", 12345678.5, " 12345679"},
        {"%9.8g", 99999999.5, "      1E8"},
        {"%9.8g", 0.1, "      0.1"},
        {"%9.8g", 0.000012345678912, "0.000012345679"},
        {"%9.8g", 1e-5, "  0.00001"},
        {"%9.8g", 9.99999999e-6, "  0.00001"},
        {"%9.8g", 0.0000012345, "1.2345E-6"},
        {"%9.8g", 1.23456785, "1.2345678"},
        {"%9.8g", -1.5, "     -1.5"},
        {"%9.8g", 0.0, "        0"},
        {"%9.8g", 1e-300, "   1E-300"},
        {"%9.8g", 5e-324, "4.9406565E-324"},
        {"%.3g", 1234.5, "1.23E3"},
        {"%.3g", 999.9, "1E3"},
        {"%.3g", 0.00012345, "0.000123"},
        {"%.3g", 0.000099999, "0.0001"},
        {"%.1g", 1.0 / 3, "0.33"},
        {"%.16g", 0.1, "0.1"},
        {"%.17g", 0.1, "0.10000000000000001"},
        {"%g", 1e16, "10000000000000000"},
        {"%g", 1e17, "1E17"},
        {"%g", 1.5e17, "1.5E17"},
        {"%g", 1.0 / 3, "0.33333333333333331"},
        {"%g", 1e-5, "0.000010000000000000001"},
        {"%g", 1.5e-6, "1.5E-6"},
    };
    checkAll(cases);
}

TEST(PascalFormat, NonFiniteValues)
{
    // Infinity prints as +Inf or -Inf and NaN as Nan, right-aligned to the width, and the
    // precision has no effect.
    const Case cases[] = {
        {"%10.4e", std::numeric_limits<double>::infinity(), "      +Inf"},
        {"%10.4e", -std::numeric_limits<double>::infinity(), "      -Inf"},
        {"%10.4e", std::nan(""), "       Nan"},
        {"%.3f", std::numeric_limits<double>::infinity(), "+Inf"},
    };
    checkAll(cases);
}

TEST(PascalFormat, IntegersAndTexts)
{
    // For d, the precision pads the digits with zeros after the sign. For u and x, an int argument
    // is read as unsigned 32-bit, so -1 gives 4294967295 or FFFFFFFF, and an int64 argument as
    // unsigned 64-bit. For s, the precision cuts the text.
    const Case cases[] = {
        {"%9d", 123, "      123"},
        {"%-9d|", 123, "123      |"},
        {"%.3d", 7, "007"},
        {"%5.3d", -7, " -007"},
        {"%.5d", -42, "-00042"},
        {"%03d", 5, "  5"}, // a leading zero is part of the width, not a flag
        {"%d", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {"%2.2u", 5, "05"},
        {"%2.2u", 123, "123"},
        {"%2.2u", -1, "4294967295"},
        {"%u", std::int64_t{-1}, "18446744073709551615"},
        {"%u", std::int64_t{3000000000}, "3000000000"},
        {"%x", -1, "FFFFFFFF"},
        {"%x", std::int64_t{-1}, "FFFFFFFFFFFFFFFF"},
        {"%.4x", 255, "00FF"},
        {"%s", "abc", "abc"},
        {"%5s", "ab", "   ab"},
        {"%-5s|", "ab", "ab   |"},
        {"%.2s", "abc", "ab"},
        {"(%.3fV)", 1.5, "(1.500V)"},
        {"%4.1f dBm", -3.25, "-3.3 dBm"},
    };
    checkAll(cases);
    // %% writes one percent sign and uses no argument, and non-Latin text passes through
    // unchanged.
    EXPECT_EQ(PascalFormat(QStringLiteral("%d%% of %s"), {50, QStringLiteral("всех")}), QStringLiteral("50% of всех"));
}

TEST(PascalFormat, RefusesSpecsThatDoNotFit)
{
    // Each spec is refused: a type that does not fit its argument, too few arguments, an unknown
    // letter, a spec with no letter, an index prefix, or a * width.
    const std::pair<const char*, std::vector<FormatArg>> bad[] = {
        {"%d", {1.5}},     {"%f", {5}},        {"%s", {5}},   {"%e", {"x"}},
        {"%d %d", {1}},    {"%z", {1}},        {"%5", {1}},   {"%0:d", {1}},
        {"%*d", {1}},
    };
    for (const auto& [format, args] : bad) {
        // PascalFormat takes an initializer list, so the argument stored in the vector is passed
        // to it by hand.
        EXPECT_THROW(
            {
                switch (args.size()) {
                case 1: PascalFormat(QString::fromLatin1(format), {args[0]}); break;
                default: PascalFormat(QString::fromLatin1(format), {}); break;
                }
            },
            std::invalid_argument)
            << format;
    }
}

} // namespace
