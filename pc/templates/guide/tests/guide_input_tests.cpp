/*
 * Tests the per-keystroke filters for guide fields and the helpers that normalise, format, count
 * and clamp field texts. runTable passes each KeyCase's text, caret and key to a filter and checks
 * the returned text, caret and accepted flag. The accepted flag is checked apart from the text
 * because a refused key can still rewrite the field. The later tests call the list and number
 * helpers directly with literal inputs and expected outputs.
 */
#include "guide_input.h"

#include <gtest/gtest.h>

namespace {

// One typed key: the field before it, the key, and what the field shows after.
struct KeyCase {
    const char* text;
    int caret;
    // Either a typed character or kBackspace.
    char16_t key;
    const char* expectText;
    int expectCaret;
    // Checked apart from expectText: typing '.' into an empty field gives "0." with accepted
    // false.
    bool accepted;
};

using Filter = KeyOutcome (*)(const QString&, int, QChar);

void runTable(Filter filter, const std::vector<KeyCase>& cases)
{
    for (const KeyCase& c : cases) {
        const KeyOutcome out = filter(QString::fromUtf8(c.text), c.caret, QChar(c.key));
        // Labels each failure with its text, caret and key, printing BS for kBackspace.
        const QString where = QStringLiteral("\"%1\" caret %2 key '%3'")
                                  .arg(QString::fromUtf8(c.text))
                                  .arg(c.caret)
                                  .arg(c.key == kBackspace ? QStringLiteral("BS") : QString(QChar(c.key)));
        EXPECT_EQ(out.text, QString::fromUtf8(c.expectText)) << qPrintable(where);
        EXPECT_EQ(out.caret, c.expectCaret) << qPrintable(where);
        EXPECT_EQ(out.accepted, c.accepted) << qPrintable(where);
    }
}

} // namespace

TEST(GuideInput, SignedDecimal)
{
    // A minus toggles the sign whatever the caret position and shifts the caret by one. A second
    // point is refused, and a lone 0 is replaced by the next digit. Only two digits may follow the
    // point, though digits before it are still allowed ("1.25" caret 1 takes '3'). Nothing may be
    // typed before a minus, and letters, commas and control characters are refused.
    runTable(FilterSignedDecimal,
             {
                 {"", 0, u'-', "-", 1, true},          {"12.5", 4, u'-', "-12.5", 5, false},
                 {"-12.5", 5, u'-', "12.5", 4, false}, {"", 0, u'.', "0.", 2, false},
                 {"0.5", 3, u'.', "0.5", 3, false},    {"12", 2, u'.', "12.", 3, true},
                 {"0", 1, u'7', "7", 1, true},         {"0", 1, u'0', "0", 1, true},
                 {"0.5", 1, u'0', "0.5", 1, false},    {"1.25", 4, u'3', "1.25", 4, false},
                 {"1.2", 3, u'5', "1.25", 4, true},    {"1.25", 1, u'3', "13.25", 2, true},
                 {"-5", 0, u'3', "-5", 0, false},      {"", 0, u'4', "4", 1, true},
                 {"12", 2, u'a', "12", 2, false},      {"12", 2, u',', "12", 2, false},
                 {"12", 2, u'\x16', "12", 2, false},   {"12", 2, kBackspace, "1", 1, true},
                 {"", 0, kBackspace, "", 0, true},
             });
}

TEST(GuideInput, UnsignedIntegerAndDecimal)
{
    // Integers take no sign or point; a lone 0 is replaced by the next digit.
    runTable(FilterUnsignedInteger, {
                                        {"", 0, u'-', "", 0, false},
                                        {"12", 2, u'-', "12", 2, false},
                                        {"12", 2, u'.', "12", 2, false},
                                        {"0", 1, u'9', "9", 1, true},
                                        {"102", 3, u'0', "1020", 4, true},
                                        {"1020", 4, kBackspace, "102", 3, true},
                                    });
    // A point in an empty field gives "0.", and a third decimal or a second point is refused.
    runTable(FilterUnsignedDecimal, {
                                        {"", 0, u'-', "", 0, false},
                                        {"", 0, u'.', "0.", 2, false},
                                        {"0.3", 3, u'5', "0.35", 4, true},
                                        {"0.35", 4, u'1', "0.35", 4, false},
                                        {"0", 1, u'4', "4", 1, true},
                                        {"1.5", 3, u'.', "1.5", 3, false},
                                    });
}

TEST(GuideInput, LevelTestPoints)
{
    // Each comma item follows the signed-decimal rules on its own. A minus fits only at an item's
    // start ("-10,5" caret 4), and a comma only after a complete number, not after a sign, a point
    // or another comma. A 0 that makes up a whole item is never extended.
    runTable(FilterLevelPoints, {
                                    {"-10,", 4, u'.', "-10,0.", 6, false},
                                    {"", 0, u'.', "0.", 2, false},
                                    {"-10,", 4, u',', "-10,", 4, false},
                                    {"-10", 3, u',', "-10,", 4, true},
                                    {"-10,5", 5, u'-', "-10,5", 5, false},
                                    {"-10,5", 4, u'-', "-10,-5", 5, true},
                                    {"-10,-5", 4, u'-', "-10,-5", 4, false},
                                    {"12", 1, u'-', "12", 1, false},
                                    {"12", 0, u'-', "-12", 1, true},
                                    {"", 0, u'-', "-", 1, true},
                                    {"", 0, u',', "", 0, false},
                                    {"-", 1, u',', "-", 1, false},
                                    {"1.", 2, u',', "1.", 2, false},
                                    {"0", 1, u'0', "0", 1, false},
                                    {"5,0", 3, u'0', "5,0", 3, false},
                                    {"-0", 2, u'0', "-0", 2, false},
                                    {"10", 2, u'0', "100", 3, true},
                                    {"1.25", 4, u'7', "1.25", 4, false},
                                    {"-1.2", 4, u'5', "-1.25", 5, true},
                                    {"1.5,2", 5, u'.', "1.5,2.", 6, true},
                                    {"1.5", 3, u'.', "1.5", 3, false},
                                    {"1.", 2, u'.', "1.", 2, false},
                                    {"-5", 0, u'3', "-5", 0, false},
                                    {"5", 1, u';', "5", 1, false},
                                });
}

TEST(GuideInput, FrequencyTestPoints)
{
    // Non-negative whole numbers separated by commas: no point or sign, a 0 that makes up a whole
    // item is not extended, and a comma needs digits before it.
    runTable(FilterFrequencyPoints, {
                                        {"", 0, u'0', "0", 1, true},
                                        {"0", 1, u'0', "0", 1, false},
                                        {"300,0", 5, u'0', "300,0", 5, false},
                                        {"300", 3, u'0', "3000", 4, true},
                                        {"300", 3, u',', "300,", 4, true},
                                        {"300,", 4, u',', "300,", 4, false},
                                        {"", 0, u',', "", 0, false},
                                        {"300", 3, u'.', "300", 3, false},
                                        {"300", 3, u'-', "300", 3, false},
                                    });
}

TEST(GuideInput, MaskList)
{
    // Commas and semicolons alternate: after "2400" only a comma fits, and after "300,0.5" only a
    // semicolon. A minus is taken only at the start of a pair. "0" followed by '0' gives "00"
    // here, while "300;0" refuses it.
    runTable(FilterMaskList, {
                                 {"300,0.5;2400", 12, u',', "300,0.5;2400,", 13, true},
                                 {"300,0.5;2400", 12, u';', "300,0.5;2400", 12, false},
                                 {"", 0, u',', "", 0, false},
                                 {"", 0, u';', "", 0, false},
                                 {"300", 3, u';', "300", 3, false},
                                 {"300", 3, u',', "300,", 4, true},
                                 {"300,0.5", 7, u';', "300,0.5;", 8, true},
                                 {"300,", 4, u';', "300,", 4, false},
                                 {"300,0.5;", 8, u'.', "300,0.5;0.", 10, false},
                                 {"300,", 4, u'.', "300,0.", 6, false},
                                 {"0", 1, u'0', "00", 2, true},
                                 {"300;0", 5, u'0', "300;0", 5, false},
                                 {"300,-0", 6, u'0', "300,-0", 6, false},
                                 {"300,0.55", 8, u'1', "300,0.55", 8, false},
                                 {"300,0.5;", 8, u'-', "300,0.5;-", 9, true},
                                 {"300,5", 5, u'-', "300,5", 5, false},
                                 {"300", 3, u'x', "300", 3, false},
                             });
}

TEST(GuideInput, NumberHasPointAndSeparatorAllowed)
{
    // NumberHasPoint looks only at the item after the last comma: "1,2.34" is true and "2.5,3" is
    // false.
    EXPECT_FALSE(NumberHasPoint(QString()));
    EXPECT_FALSE(NumberHasPoint(QStringLiteral("123")));
    EXPECT_TRUE(NumberHasPoint(QStringLiteral("1,2.34")));
    EXPECT_TRUE(NumberHasPoint(QStringLiteral("2.")));
    EXPECT_FALSE(NumberHasPoint(QStringLiteral("2.5,3")));

    EXPECT_TRUE(SeparatorAllowed(QStringLiteral("300"), u','));
    EXPECT_FALSE(SeparatorAllowed(QStringLiteral("300"), u';'));
    EXPECT_TRUE(SeparatorAllowed(QStringLiteral("300,0.5"), u';'));
    EXPECT_FALSE(SeparatorAllowed(QStringLiteral("300,0.5"), u','));
    // The whole text counts, not only the part before the caret.
    EXPECT_FALSE(SeparatorAllowed(QStringLiteral("300,0.5;2400,1"), u','));
}

TEST(GuideInput, LeaveChecksNormaliseLists)
{
    struct Case {
        bool points; // a mask list, else a number list
        const char* text;
        const char* expect;
        bool ok;
    } cases[] = {
        {true, "300,0.50;abc,1", "300,0.50", false},
        {true, "300.000,00.5", "300,0.5", true},
        {true, "300,0.5;;2400,0.5;", "300,0.5;2400,0.5", true},
        {true, "300,0.5;2400", "300,0.5", false},
        {true, "300,0.5;,5;3000,1", "300,0.5;3000,1", false},
        {true, "1,2,3", "1,2,3", true},
        {true, "", "", true},
        {false, "1.2345", "1.23", true},
        {false, "300,,3400,", "300,3400", true},
        {false, "1.005,-0.004,99.999", "1.01,0,100", true},
        {false, "300.00,x,1.234,2", "300.00,x,1.23,2", false},
        {false, "-45.5,1e3", "-45.5,1000", true},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.text);
        // Point lists drop empty items and extra zeros, and at the first bad or incomplete pair
        // they stop, keep what came before and return false. Number lists round to two decimals
        // ("1.005" to "1.01"), drop empty items and read exponents ("1e3" to "1000");
        // "300.00,x,1.234,2" keeps "x" and returns false.
        const bool ok = c.points ? NormalizePointList(text) : NormalizeNumberList(text);
        EXPECT_EQ(text, QString::fromUtf8(c.expect)) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(GuideInput, TwoDecimalsAndItemCount)
{
    // Expected results drop trailing zeros, round 0.125 up to 0.13 and 2.675 up to 2.68, print
    // 1e20 without an exponent and turn 0.001 into "0".
    const std::pair<double, const char*> numbers[] = {
        {300, "300"},    {1.2345, "1.23"}, {0.5, "0.5"}, {-0.6, "-0.6"},
        {0.125, "0.13"}, {2.675, "2.68"},  {-65, "-65"}, {1e20, "100000000000000000000"},
        {0.001, "0"},    {9.999, "10"},
    };
    for (const auto& [v, expect] : numbers)
        EXPECT_EQ(FormatTwoDecimals(v), QString::fromLatin1(expect)) << v;

    // Only non-empty items count, so trailing or doubled separators add nothing.
    EXPECT_EQ(CountListItems(QStringLiteral("300,0.5;2400,0.5;;"), u';'), 2);
    EXPECT_EQ(CountListItems(QStringLiteral(",300,,1020"), u','), 2);
    EXPECT_EQ(CountListItems(QString(), u','), 0);
}

TEST(GuideInput, TransmitClamps)
{
    // Frequencies above 3600 become "3600", and empty text passes through unchanged.
    const std::pair<const char*, const char*> freq[] = {
        {"4000", "3600"}, {"3600", "3600"}, {"400", "400"}, {"", ""}, {"36001", "3600"}};
    for (const auto& [in, out] : freq)
        EXPECT_EQ(ClampTxFrequency(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    // Levels are held between -60 and 10; "-" and empty text pass through unchanged.
    const std::pair<const char*, const char*> level[] = {
        {"-75", "-60"}, {"-7", "-7"}, {"-", "-"}, {"11", "10"}, {"10", "10"}, {"-12.5", "-12.5"}, {"", ""}};
    for (const auto& [in, out] : level)
        EXPECT_EQ(ClampTxLevel(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    EXPECT_TRUE(IsNoTestPointMarker(QStringLiteral("65535")));
    // Only the exact text "65535" matches, not "65535.0".
    EXPECT_FALSE(IsNoTestPointMarker(QStringLiteral("65535.0")));
}
