/*
 * Tests the input rules of the option editor. They check how bounds print in each source style,
 * how typed bounds clamp to a pair's limits, and the key filters of the float, integer and
 * company-text fields. They also check VCI and loss-count fitting and the corrections made to IP
 * address fields.
 */
#include "option_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionRules, BoundTextsOfTheThreeSources)
{
    struct Case {
        double value;
        bool isFloat;
        BoundStyle style;
        const char* text;
    };
    // Stored style rounds to one decimal and drops a trailing ".0" (12.25 gives "12.3", 20 gives
    // "20"). Instrument style keeps one decimal on floats. Shortest prints the fewest digits. A
    // tiny negative rounds to "0" without a sign.
    const Case cases[] = {
        {3584, false, BoundStyle::Stored, "3584"},  {65535, false, BoundStyle::Instrument, "65535"},
        {0.5, true, BoundStyle::Shortest, "0.5"},   {63.5, true, BoundStyle::Shortest, "63.5"},
        {20, true, BoundStyle::Stored, "20"},       {12.25, true, BoundStyle::Stored, "12.3"},
        {20, true, BoundStyle::Instrument, "20.0"}, {65535, true, BoundStyle::Instrument, "65535.0"},
        {-0.04, true, BoundStyle::Stored, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundText(c.value, c.isFloat, c.style), QLatin1String(c.text)) << c.value;
}

TEST(OptionRules, ClampsAndFilters)
{
    const ThresholdPairInfo& atten = PairInfo(OptionPair::UpAtten);
    // Above the attenuation limit a lower bound clamps to 63.5 but an upper one to 65535. A value
    // already at its limit, or one that reads as 0, gives no change.
    EXPECT_EQ(ClampBound(QStringLiteral("63.6"), atten, true), QStringLiteral("63.5"));
    EXPECT_EQ(ClampBound(QStringLiteral("63.6"), atten, false), QStringLiteral("65535"));
    EXPECT_FALSE(ClampBound(QStringLiteral("65535"), atten, false));
    EXPECT_FALSE(ClampBound(QStringLiteral("63.5"), atten, true));
    EXPECT_FALSE(ClampBound(QStringLiteral("abc"), atten, true)); // no number reads as 0
    // RaiseUpper returns the lower text when the upper is below it. When the upper is not below,
    // as with "0." against an empty upper, it returns nothing.
    EXPECT_EQ(RaiseUpper(QStringLiteral("10"), QStringLiteral("9.5")), QStringLiteral("10"));
    EXPECT_EQ(RaiseUpper(QStringLiteral("10"), QString()), QStringLiteral("10")); // an empty upper reads as 0
    EXPECT_FALSE(RaiseUpper(QStringLiteral("0."), QStringLiteral("")));

    // A point typed into an empty field rewrites the text to "0." and refuses the key itself. A
    // second point, or a minus, is refused.
    EXPECT_EQ(FloatKey(QString(), u'.').Text, QStringLiteral("0."));
    EXPECT_FALSE(FloatKey(QString(), u'.').Accept);
    EXPECT_FALSE(FloatKey(QStringLiteral("1.2"), u'.').Accept);
    EXPECT_TRUE(FloatKey(QStringLiteral("1"), u'.').Accept);
    EXPECT_FALSE(FloatKey(QStringLiteral("1"), u'-').Accept);
    EXPECT_TRUE(IntegerKey(QChar(8)).Accept);
    EXPECT_FALSE(CompanyKey(u'_').Accept);
    EXPECT_EQ(ClampVci(QStringLiteral("65536")), QStringLiteral("65535"));
    EXPECT_EQ(FitLossCount(1, 3), 0);
    EXPECT_EQ(FitLossCount(10, -2), 0);
}

TEST(OptionRules, IPFields)
{
    // With the last argument true, a first octet of 0 or 224 becomes 223; with false, 224 stays. A
    // last octet of 255 becomes 254.
    EXPECT_EQ(AfterIPField(0x00A80001, 0, 0, true), 0xDFA80001u);
    EXPECT_EQ(AfterIPField(0xE0A80001, 0, 224, true), 0xDFA80001u);
    EXPECT_EQ(AfterIPField(0xE0A80001, 0, 224, false), 0xE0A80001u);
    EXPECT_EQ(AfterIPField(0xC0A800FF, 3, 255, false), 0xC0A800FEu);
    // An all-zero address becomes 1; any other value passes through unchanged.
    EXPECT_EQ(AfterIPChange(0), 1u);
    EXPECT_EQ(AfterIPChange(5), 5u);
}

} // namespace
