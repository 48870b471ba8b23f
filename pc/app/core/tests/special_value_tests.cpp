/*
 * Tests the TSpecialValue and TFormatDouble lookups, which turn device codes and measured values
 * into display text. The lookups read the global LanguageName, so tests that switch it use
 * LanguageTest, which restores the previous value after each test. Each test pins one rule: which
 * table a language picks, how out-of-range codes give an empty text or a fixed placeholder, how
 * bit maps are laid out, how the pulse-mask outline fills the shared point lists, and how numbers
 * and durations are formatted.
 */
#include "DataFunc.h"
#include "PageFunc.h"

#include <QVariant>

#include <array>
#include <climits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// Sets the UI language for one test and puts the old one back.
class LanguageTest : public ::testing::Test {
protected:
    // Runs even when an expectation fails, so a switched language never leaks into the next test.
    void TearDown() override { LanguageName = saved; }
    void use(const char* name) { LanguageName = QString::fromLatin1(name); }
    // Captured when gtest constructs the fixture, before the test body calls use(), so it holds
    // the language in effect outside the test.
    QString saved = LanguageName;
};

// Stands for the caller's old text. The lookups return it untouched when the language is unknown,
// which shows that a lookup gave up rather than produced something.
const QString kPrevious = QStringLiteral("previous");

using SpecialValueVocabulary = LanguageTest;

TEST_F(SpecialValueVocabulary, TablesFollowTheDescriptionKey)
{
    use("RUSSIAN");
    EXPECT_EQ(TSpecialValue::E1FunctionName(0), QStringLiteral("Е1 ПРД/ПРМ"));
    EXPECT_EQ(TSpecialValue::E1FunctionName(6), QStringLiteral("Маска импульса E1"));
    EXPECT_EQ(TSpecialValue::E1FunctionName(13), QStringLiteral("Вывод/Ввод"));
    // A known language replaces the caller's text even where its table entry is empty: code 4 here
    // gives an empty text, not kPrevious.
    EXPECT_EQ(TSpecialValue::E1FunctionName(4, kPrevious), QString());
    EXPECT_EQ(TSpecialValue::AdslFunctionName(1), QStringLiteral("ADSL误码测试"));
    EXPECT_EQ(TSpecialValue::Adsl2FunctionName(0), QStringLiteral("线路参数测试"));
    EXPECT_EQ(TSpecialValue::DeviceTypeText(3), QStringLiteral("交换机(不带2M口)"));
    EXPECT_EQ(TSpecialValue::CompandingLawText(1), QStringLiteral("μ律"));
    EXPECT_EQ(TSpecialValue::MeasureMethodText(0), QStringLiteral("(正弦法)"));
    EXPECT_EQ(TSpecialValue::MaskVerdictText(1), QStringLiteral("符合模板"));

    use("CHINESE"); // the same first tables
    EXPECT_EQ(TSpecialValue::ClockSourceText(2), QStringLiteral("外时钟"));

    use("ENGLISH");
    EXPECT_EQ(TSpecialValue::E1FunctionName(2), QStringLiteral("E1 THROUGH"));
    EXPECT_EQ(TSpecialValue::E1FunctionName(12), QStringLiteral("PROTOCOL CONVERTER"));
    EXPECT_EQ(TSpecialValue::AdslFunctionName(2), QStringLiteral("PING"));
    EXPECT_EQ(TSpecialValue::DeviceTypeText(4), QStringLiteral("Shock && Level"));
    EXPECT_EQ(TSpecialValue::CompandingLawText(1), QStringLiteral("μ-Law"));
    EXPECT_EQ(TSpecialValue::SignallingText(0), QStringLiteral("CAS"));
    EXPECT_EQ(TSpecialValue::PolarityText(0), QStringLiteral("Inverted"));
    EXPECT_EQ(TSpecialValue::ErrorInsertText(2), QStringLiteral("Off"));
    EXPECT_EQ(TSpecialValue::MaskVerdictText(0), QStringLiteral("Exceed The Mask"));

    // Without a known language the caller's text stays.
    for (const char* name : {"", "GERMAN", "english"}) {
        use(name);
        EXPECT_EQ(TSpecialValue::E1FunctionName(0, kPrevious), kPrevious) << name;
        EXPECT_EQ(TSpecialValue::MaskVerdictText(7, kPrevious), kPrevious) << name;
        EXPECT_EQ(TSpecialValue::FskStandardText(0, QStringLiteral("1"), kPrevious), kPrevious) << name;
    }
}

TEST_F(SpecialValueVocabulary, CodesOutsideATableNeverReadPastIt)
{
    for (const char* name : {"RUSSIAN", "ENGLISH"}) {
        use(name);
        // INT_MIN and INT_MAX check that a negative or huge code cannot reach a valid index. 13 is
        // the last valid E1 code and 14 the first invalid one.
        for (int code : {-1, 14, 1000, INT_MIN, INT_MAX})
            EXPECT_EQ(TSpecialValue::E1FunctionName(code, kPrevious), QString()) << name << code;
        EXPECT_EQ(TSpecialValue::AdslFunctionName(3), QString());
        EXPECT_EQ(TSpecialValue::Adsl2FunctionName(2), QString());
        EXPECT_EQ(TSpecialValue::SignallingText(1), QString());
        EXPECT_EQ(TSpecialValue::DeviceTypeText(-1), QString());
        // The verdict table has only codes 0 and 1. Any other code gives the "--" placeholder
        // instead of an empty text.
        for (int code : {-1, 2, 7, INT_MIN})
            EXPECT_EQ(TSpecialValue::MaskVerdictText(code), QStringLiteral("--")) << name << code;
    }
    EXPECT_EQ(TSpecialValue::ImpedanceText(0), QStringLiteral("75Ω"));
    EXPECT_EQ(TSpecialValue::ImpedanceText(1), QStringLiteral("120Ω"));
    EXPECT_EQ(TSpecialValue::ImpedanceText(2), QString());

    // The first argument picks a row, and each row accepts its own codes. Row 0 takes 0 but not 13
    // or 15, row 1 takes 7 but not 0, and row 2 takes 14. There is no row 3 or row -1.
    EXPECT_EQ(TSpecialValue::SimulationCommandText(0, 0), QStringLiteral("编辑命令发送"));
    EXPECT_EQ(TSpecialValue::SimulationCommandText(1, 7), QStringLiteral("报告RTU配置"));
    EXPECT_EQ(TSpecialValue::SimulationCommandText(2, 14), QStringLiteral("编辑命令发送"));
    EXPECT_EQ(TSpecialValue::SimulationCommandText(1, 0), QString());
    EXPECT_EQ(TSpecialValue::SimulationCommandText(0, 13), QString());
    EXPECT_EQ(TSpecialValue::SimulationCommandText(3, 1), QString());
    EXPECT_EQ(TSpecialValue::SimulationCommandText(0, 15), QString());
    EXPECT_EQ(TSpecialValue::SimulationCommandText(-1, -1), QString());
}

TEST_F(SpecialValueVocabulary, FskStandardText)
{
    const QString itu = QStringLiteral("МСЭ-Т"), non = QStringLiteral("не соответствует МСЭ-Т");
    const QString none = QStringLiteral("Нет");
    use("RUSSIAN");
    // Row 1 is the reverse of row 0 at each code. Code 1 is the only non-ITU code of row 0 and the
    // only ITU code of row 1.
    const std::array<QString, 5> row0 = {itu, non, itu, itu, itu}, row1 = {non, itu, non, non, non};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(TSpecialValue::FskStandardText(0, QString::number(c)), row0[c]) << c;
        EXPECT_EQ(TSpecialValue::FskStandardText(1, QString::number(c)), row1[c]) << c;
    }
    // The code arrives as text. A number outside 0 to 4, negative or overlarge, a non-number or an
    // empty text all give the none text.
    for (const char* code : {"5", "-1", "4294967295", "x", ""})
        EXPECT_EQ(TSpecialValue::FskStandardText(0, QString::fromLatin1(code)), none) << code;
    EXPECT_EQ(TSpecialValue::FskStandardText(2, QStringLiteral("0")), QString()); // no such row

    use("ENGLISH");
    EXPECT_EQ(TSpecialValue::FskStandardText(0, QStringLiteral("0")), QStringLiteral("ITU-T"));
    EXPECT_EQ(TSpecialValue::FskStandardText(0, QStringLiteral("1")), QStringLiteral("NON ITU-T"));
    // The none text stays Russian under ENGLISH; only the two standard names are translated.
    EXPECT_EQ(TSpecialValue::FskStandardText(0, QStringLiteral("9")), none);
}

TEST_F(SpecialValueVocabulary, FskStandardTextByModel)
{
    const QString itu = QStringLiteral("МСЭ-Т"), non = QStringLiteral("не соответствует МСЭ-Т");
    const QString none = QStringLiteral("Нет");
    const auto fsk = [](int row, const char* code, int group, const char* model) {
        return TSpecialValue::FskStandardTextByModel(row, QString::fromLatin1(code), group,
                                                     QString::fromLatin1(model), kPrevious);
    };
    use("RUSSIAN");
    // Groups below 3, 7 and 9 use the four-code table for codes 0-3.
    for (int g : {0, 1, 2, 7, 9}) {
        EXPECT_EQ(fsk(0, "0", g, "QV4830"), non) << g;
        EXPECT_EQ(fsk(0, "2", g, "QV4830"), itu) << g;
        EXPECT_EQ(fsk(1, "1", g, "QV4810"), itu) << g;
        EXPECT_EQ(fsk(0, "4", g, "QV4830"), itu) << g;
        EXPECT_EQ(fsk(0, "5", g, "QV4830"), none) << g;
        EXPECT_EQ(fsk(0, "-1", g, "QV4830"), none) << g;
    }
    // Other groups the five-code table.
    for (int g : {3, 5, 8, 10}) {
        EXPECT_EQ(fsk(0, "1", g, "QV4830"), non) << g;
        EXPECT_EQ(fsk(0, "0", g, "QV7730"), itu) << g;
        EXPECT_EQ(fsk(0, "5", g, "QV4830"), none) << g;
    }
    EXPECT_EQ(fsk(0, "1", 0, "QV4720"), kPrevious); // not an E1 model: English only
    EXPECT_EQ(fsk(0, "1", 0, ""), kPrevious);
    EXPECT_EQ(fsk(0, "1", 0, "QV4750"), non); // five-code table of the first language
    EXPECT_EQ(fsk(1, "1", 0, "QV4750"), itu);
    EXPECT_EQ(fsk(0, "5", 0, "QV4750"), none);
    EXPECT_EQ(fsk(7, "1", 0, "QV4830"), QString()); // no such row

    use("ENGLISH");
    // In English QV4720 is accepted. Group 0 takes the four-code table (code 0 non-ITU) and group
    // 4 the five-code one (code 0 ITU).
    EXPECT_EQ(fsk(0, "0", 0, "QV4830"), QStringLiteral("NON ITU-T"));
    EXPECT_EQ(fsk(0, "0", 0, "QV4720"), QStringLiteral("NON ITU-T"));
    EXPECT_EQ(fsk(0, "0", 4, "QV4720"), QStringLiteral("ITU-T"));
    EXPECT_EQ(fsk(0, "1", 0, "QV4750"), non); // whatever the language

    // With no language the E1 model gives the caller's text back, while QV4750 keeps its fixed
    // Russian table.
    use("");
    EXPECT_EQ(fsk(0, "0", 0, "QV4830"), kPrevious);
    EXPECT_EQ(fsk(0, "1", 0, "QV4750"), non);
}

TEST(SpecialValueBits, MapsAndBitTexts)
{
    // Bit 0 is the first character and bit 31 the last; a set bit is '*' and a clear one '.',
    // across 32 characters.
    EXPECT_EQ(TSpecialValue::SlotMapText(1), QStringLiteral("*") + QString(31, QLatin1Char('.')));
    EXPECT_EQ(TSpecialValue::SlotMapText(0x80000002u),
              QStringLiteral(".*") + QString(29, QLatin1Char('.')) + QStringLiteral("*"));
    EXPECT_EQ(TSpecialValue::SlotMapText(0xFFFFFFFFu), QString(32, QLatin1Char('*')));

    EXPECT_EQ(TSpecialValue::BitsText(0x55, 8), QStringLiteral("01010101"));
    // Only the low width bits show, most significant first: 0x1F5 keeps 0xF5, which is 11110101.
    EXPECT_EQ(TSpecialValue::BitsText(0x1F5, 8), QStringLiteral("11110101"));
    EXPECT_EQ(TSpecialValue::BitsText(5, 0), QString());
    // Widths past 64 pad with zeros on the left: -1 has 64 set bits, so width 66 gives two zeros
    // then 64 ones.
    EXPECT_EQ(TSpecialValue::BitsText(-1, 66), QStringLiteral("00") + QString(64, QLatin1Char('1')));

    // A null variant gives an empty text. Numbers keep their low 16 bits, so 0x12345 shows 0x2345
    // and -1 shows sixteen ones.
    EXPECT_EQ(TSpecialValue::Bits16Text(QVariant()), QString());
    EXPECT_EQ(TSpecialValue::Bits16Text(QVariant(0x8001)), QStringLiteral("1000000000000001"));
    EXPECT_EQ(TSpecialValue::Bits16Text(QVariant(-1)), QString(16, QLatin1Char('1')));
    EXPECT_EQ(TSpecialValue::Bits16Text(QVariant(0x12345)), QStringLiteral("0010001101000101"));
    // A string is trimmed and must parse as a whole number; "3.5" throws std::invalid_argument
    // rather than being cut to 3.
    EXPECT_EQ(TSpecialValue::Bits16Text(QVariant(QStringLiteral(" 3 "))), QStringLiteral("0000000000000011"));
    EXPECT_THROW(TSpecialValue::Bits16Text(QVariant(QStringLiteral("3.5"))), std::invalid_argument);

    EXPECT_EQ(TSpecialValue::NoneIfOne(QStringLiteral("5 PPM"), 1), QStringLiteral("Нет"));
    EXPECT_EQ(TSpecialValue::NoneIfOne(QStringLiteral("5 PPM"), 0), QStringLiteral("5 PPM"));
    EXPECT_EQ(TSpecialValue::NoneIfOne(QStringLiteral("5 PPM"), 2), QStringLiteral("5 PPM"));
}

TEST(SpecialValuePulseMask, OutlinesScaleTheMaskSteps)
{
    // The outlines are global vectors that keep their content between calls, so they are emptied
    // first to count only this test's points.
    UpperMaskPoints.clear();
    LowerMaskPoints.clear();
    // A 75 ohm chart: 2.844 V top, -0.474 V bottom, 7 divisions (0.237 V a step of 10).
    TSpecialValue::PulseMaskOutline(QStringLiteral("OUT"), 7, 2.844, -0.474);
    // Every amplitude is a whole number of 0.237 steps: 1.185 is 5 steps, the top 2.844 is 12 and
    // 2.607 is 11. The times are symmetric about 0.
    ASSERT_EQ(UpperMaskPoints.size(), 7u);
    EXPECT_TRUE(LowerMaskPoints.empty());
    const double expectedOut[7][2] = {{-250, 0.237}, {-140, 1.185}, {-140, 2.844}, {0, 2.607},
                                      {140, 2.844},  {140, 1.185},  {250, 0.237}};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_DOUBLE_EQ(UpperMaskPoints[i].time, expectedOut[i][0]) << i;
        EXPECT_NEAR(UpperMaskPoints[i].amplitude, expectedOut[i][1], 1e-12) << i;
    }
    TSpecialValue::PulseMaskOutline(QStringLiteral("IN"), 7, 2.844, -0.474);
    ASSERT_EQ(LowerMaskPoints.size(), 9u);
    EXPECT_NEAR(LowerMaskPoints[1].amplitude, -0.474, 1e-12);
    EXPECT_NEAR(LowerMaskPoints[4].amplitude, 2.133, 1e-12);
    EXPECT_DOUBLE_EQ(LowerMaskPoints[3].time, -95);
    EXPECT_DOUBLE_EQ(LowerMaskPoints[8].time, 250);

    const auto upper = UpperMaskPoints.front().amplitude;
    // Names are matched exactly, so lowercase, empty or longer names change nothing. OUT with 0
    // divisions changes nothing either, as the unchanged sizes and first amplitude confirm.
    for (const char* name : {"out", "in", "", "OUTER"})
        TSpecialValue::PulseMaskOutline(QString::fromLatin1(name), 3, 10, 0);
    TSpecialValue::PulseMaskOutline(QStringLiteral("OUT"), 0, 10, 0);
    EXPECT_EQ(UpperMaskPoints.size(), 7u);
    EXPECT_EQ(UpperMaskPoints.front().amplitude, upper);
    EXPECT_EQ(LowerMaskPoints.size(), 9u);
}

TEST(FormatDouble, DurationText)
{
    // Days, hours, minutes and seconds each show two digits, except days, which may grow to 100.
    // Leading zero units are left out, yet 0 still gives 00С. Trace: 90061 = 86400 + 3600 + 60 +
    // 1, which gives 01Д01Ч01М01С.
    const std::pair<QVariant, const char*> cases[] = {
        {90061, "01Д01Ч01М01С"},
        {59, "59С"},
        {0, "00С"},
        {60, "01М00С"},
        {3599, "59М59С"},
        {3600, "01Ч00М00С"},
        {86399, "23Ч59М59С"},
        {86400, "01Д00Ч00М00С"},
        {100 * 86400 + 5, "100Д00Ч00М05С"},
        {QVariant(QStringLiteral("61")), "01М01С"},
        {QVariant(qlonglong(90061)), "01Д01Ч01М01С"},
        {QVariant(59.5), "01М00С"}, // a real rounds half to even
        {QVariant(58.5), "58С"},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(TFormatDouble::DurationText(seconds), QString::fromUtf8(expected)) << seconds.toString().toStdString();
    // A null variant returns the caller's text; a string that is not a whole number throws.
    EXPECT_EQ(TFormatDouble::DurationText(QVariant(), kPrevious), kPrevious);
    EXPECT_THROW(TFormatDouble::DurationText(QVariant(QStringLiteral("1 min"))), std::invalid_argument);
}

TEST(FormatDouble, CountText)
{
    // Counts from 0 to 999999999 print as integers. Larger or negative counts use the exponent
    // form with three decimals and a three-digit exponent, so 123456789012 becomes 1.235E+011.
    const std::pair<QVariant, const char*> cases[] = {
        {0, "0"},
        {1, "1"},
        {999999999, "999999999"},
        {1000000000, "1.000E+009"},
        {-5, "-5.000E+000"},
        {QVariant(QStringLiteral("12345")), "12345"},
        {QVariant(qlonglong(123456789012)), "1.235E+011"},
    };
    for (const auto& [count, expected] : cases)
        EXPECT_EQ(TFormatDouble::CountText(count), QString::fromLatin1(expected)) << expected;
    // A null count gives an empty text, and a string with trailing letters throws rather than
    // reading its leading digits.
    EXPECT_EQ(TFormatDouble::CountText(QVariant()), QString());
    EXPECT_THROW(TFormatDouble::CountText(QVariant(QStringLiteral("12x"))), std::invalid_argument);
}

TEST(FormatDouble, RatioPercentAndNumberTexts)
{
    const auto text = [](const char* s) { return QString::fromLatin1(s); };
    // Exactly 1 prints as 100%, and zero, blank or unreadable text as 0%. Any other value is
    // multiplied by 100 and shown with three decimals, so 0.00001 gives 0.001%.
    EXPECT_EQ(TFormatDouble::PercentText(text("0.5")), text("50.000%"));
    EXPECT_EQ(TFormatDouble::PercentText(text("1")), text("100%"));
    EXPECT_EQ(TFormatDouble::PercentText(text("")), text("0%"));
    EXPECT_EQ(TFormatDouble::PercentText(text("  ")), text("0%"));
    EXPECT_EQ(TFormatDouble::PercentText(text("0")), text("0%"));
    EXPECT_EQ(TFormatDouble::PercentText(text("abc")), text("0%"));
    EXPECT_EQ(TFormatDouble::PercentText(text("0.00001")), text("0.001%"));
    EXPECT_EQ(TFormatDouble::PercentText(text("1.0")), text("100%"));
    EXPECT_EQ(TFormatDouble::PercentText(text("12.5")), text("1250.000%"));
    EXPECT_EQ(TFormatDouble::PercentText(text("0,5")), text("0%")); // "." is the only separator

    // The precision of the exponent form counts significant digits, so %10.4e gives 1.500E-005.
    // -12.25 at one decimal rounds away from zero to -12.3.
    EXPECT_EQ(TFormatDouble::RatioText(text("1.5E-5"), text("%10.4e")), text("1.500E-005"));
    EXPECT_EQ(TFormatDouble::RatioText(text("-12.25"), text("%4.1f")), text("-12.3"));
    EXPECT_EQ(TFormatDouble::RatioText(text(""), text("%10.4e")), text("0"));
    EXPECT_EQ(TFormatDouble::RatioText(text("1"), text("%10.4e")), text("100%"));
    EXPECT_EQ(TFormatDouble::RatioText(text("nan"), text("%10.4e")), text("0"));

    EXPECT_EQ(TFormatDouble::SciText(text("0")), text("0"));
    EXPECT_EQ(TFormatDouble::SciText(text("")), text("0"));
    EXPECT_EQ(TFormatDouble::SciText(text("0.1")), text("1.00E-001"));
    EXPECT_EQ(TFormatDouble::SciText(text("-2.5e-9")), text("-2.50E-009"));

    EXPECT_EQ(TFormatDouble::Int64Text(text("")), text("0"));
    EXPECT_EQ(TFormatDouble::Int64Text(text("0")), text("0"));
    EXPECT_EQ(TFormatDouble::Int64Text(text("12345")), text("12345"));
    // Large values switch to a short exponent form with eight significant digits and an unpadded
    // exponent; a negative value returns the caller's text.
    EXPECT_EQ(TFormatDouble::Int64Text(text("123456789")), text("1.2345679E8"));
    EXPECT_EQ(TFormatDouble::Int64Text(text("-5"), kPrevious), kPrevious);

    EXPECT_EQ(TFormatDouble::Fixed2Text(text("3.14159")), text("3.14"));
    EXPECT_EQ(TFormatDouble::Fixed2Text(text("x")), text("0.00"));
    // Spaces are trimmed first, and -0.125 rounds away from zero to -0.13.
    EXPECT_EQ(TFormatDouble::Fixed2Text(text(" -0.125 ")), text("-0.13"));
}

} // namespace
