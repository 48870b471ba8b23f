/*
 * Tests the conversion helpers: byte arrays to hex text and back, scrambling text with a 16-bit
 * key into hex and reversing it, rounding up to int with a range check, and the texts for values
 * and percentages. Each test fixes known answers and, where a function can fail, the exception
 * type it throws.
 */
#include "cp1251.h"
#include "u_Calc.h"

#include <QRandomGenerator>

#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

TEST(Calc, HexTextOfBytesAndBack)
{
    // Each byte becomes two upper-case hex digits, so 0x0A,0xFF gives "0AFF", and an empty array
    // gives an empty string.
    EXPECT_EQ(StrToHexText(QByteArray("\x0A\xFF", 2)), QStringLiteral("0AFF"));
    EXPECT_EQ(StrToHexText(QByteArray()), QString());
    EXPECT_EQ(HexTextToStr(QStringLiteral("0AFF")), QByteArray("\x0A\xFF", 2));
    EXPECT_EQ(HexTextToStr(QStringLiteral("0aff")), QByteArray("\x0A\xFF", 2));
    EXPECT_EQ(HexTextToStr(QStringLiteral("0aF")), QByteArray("\x0A\x0F", 2)); // a lone last digit
    EXPECT_EQ(HexTextToStr(QString()), QByteArray());
    // Only ASCII hex digits are accepted. A blank, a letter past F or a sign makes the whole parse
    // throw rather than return part of the result.
    for (const char* bad : {"0G", "12 4", "x", "-1", "+1"})
        EXPECT_THROW(HexTextToStr(QString::fromLatin1(bad)), std::invalid_argument) << bad;
    EXPECT_THROW(HexTextToStr(QStringLiteral("0٣")), std::invalid_argument); // other scripts' digits too
}

TEST(Calc, ScramblingKnownAnswers)
{
    // These exact strings pin the scrambled bytes for given keys, so any change to the scrambling
    // breaks them. Key 0 is still a valid key.
    EXPECT_EQ(ScrambleToHex(QStringLiteral("abc"), 4679), QStringLiteral("733E34"));
    EXPECT_EQ(ScrambleToHex(QStringLiteral("NONE"), 4679), QStringLiteral("5CC0971B"));
    EXPECT_EQ(ScrambleToHex(QStringLiteral("password"), 0), QStringLiteral("70F4B33C6B1BFA5D"));
    EXPECT_EQ(ScrambleToHex(QString(), 4679), QString());
    EXPECT_EQ(UnscrambleFromHex(QString(), 4679), QString());
    EXPECT_EQ(UnscrambleFromHex(QStringLiteral("5cc0971b"), 4679), QStringLiteral("NONE"));
    // Text that is not hex is refused with invalid_argument.
    EXPECT_THROW(UnscrambleFromHex(QStringLiteral("NONE"), 4679), std::invalid_argument);
}

TEST(Calc, UnscramblingInvertsScrambling)
{
    // A fixed seed keeps the random cases the same on every run, so a failure can be replayed from
    // the key and length it prints.
    QRandomGenerator rng(7340);
    for (int i = 0; i < 1000; ++i) {
        // Any byte the code page maps (0x98 has no character).
        QByteArray bytes(rng.bounded(256), '\0');
        for (char& c : bytes) {
            c = static_cast<char>(rng.bounded(256));
            // Without this replacement the byte would not survive the trip through QString, and
            // the size check and round trip below would fail.
            if (static_cast<unsigned char>(c) == 0x98)
                c = 'x';
        }
        const QString text = qv::fromCp1251(bytes);
        const auto key = static_cast<std::uint16_t>(rng.bounded(65536));
        const QString hex = ScrambleToHex(text, key);
        // One hex pair per code-page byte, so a text of n bytes scrambles to 2n hex digits.
        ASSERT_EQ(hex.size(), 2 * bytes.size());
        ASSERT_EQ(UnscrambleFromHex(hex, key), text) << "key " << key << " length " << bytes.size();
    }
    // Longer texts are scrambled whole as well.
    const QString longText(1000, QChar(u'ж'));
    EXPECT_EQ(UnscrambleFromHex(ScrambleToHex(longText, 4679), 4679), longText);
}

TEST(Calc, CeilToInt)
{
    // Rounding is toward positive infinity, so -1.5 gives -1, 1e-300 gives 1 and -0.0 gives 0.
    // 2147483646.5 rounds up to exactly INT_MAX, the top of the accepted range.
    const std::pair<double, int> cases[] = {{2.0, 2}, {2.1, 3}, {-1.5, -1}, {0.0, 0}, {-0.0, 0},
                                            {1e-300, 1}, {-2.0, -2}, {2147483646.5, 2147483647}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(CeilToInt(value), expected) << value;
    // 2147483647.5 would round to INT_MAX + 1 and -2147483649.0 lies below INT_MIN, so both throw
    // out_of_range. NaN and infinity throw the same way.
    for (double bad : {2147483647.5, -2147483649.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()})
        EXPECT_THROW(CeilToInt(bad), std::out_of_range) << bad;
}

TEST(Calc, NumberTexts)
{
    // From 1 to 999999999 the value prints fixed with three decimals, and zero prints as a bare 0.
    // Values below 1, negative values, and 1e9 or more use exponent form with three exponent
    // digits.
    const std::pair<double, const char*> value3[] = {
        {0, "0"},          {12, "12.000"},   {1, "1.000"},       {999999999, "999999999.000"},
        {0.5, "5.000E-001"}, {-3, "-3.000E+000"}, {1e9, "1.000E+009"}, {1234.56789, "1234.568"},
    };
    for (const auto& [value, expected] : value3)
        EXPECT_EQ(FormatValue3(value), QString::fromLatin1(expected)) << value;

    // The ratio is multiplied by 100. Only ratios 0 and 1 print without decimals: 0.5 gives
    // 50.000% although 50 is whole, and negative ratios keep three decimals too.
    const std::pair<double, const char*> percent[] = {
        {0, "0%"}, {1, "100%"}, {0.5, "50.000%"}, {0.123456, "12.346%"}, {-0.25, "-25.000%"},
    };
    for (const auto& [value, expected] : percent)
        EXPECT_EQ(FormatRatioPercent(value), QString::fromLatin1(expected)) << value;
}

} // namespace
