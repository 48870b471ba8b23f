// The handheld's printf texts: C printf's digits, with "." whatever the locale.
#include "printf_text.h"
#include "russian_locale.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// These expectations run under the default locale and again under a Russian one. They cover
// exponents, a literal percent, -3.25 printed with one decimal as "-3.2", and the full unsigned
// 64-bit range.
void expectCFormatting()
{
    EXPECT_EQ(PrintfText("%.3e", 0.001), QStringLiteral("1.000e-03"));
    EXPECT_EQ(PrintfText("%.3e", 0.0), QStringLiteral("0.000e+00"));
    EXPECT_EQ(PrintfText("%.1f%%", 10.0), QStringLiteral("10.0%"));
    EXPECT_EQ(PrintfText("%.1f PPM", -3.25), QStringLiteral("-3.2 PPM"));
    EXPECT_EQ(PrintfText("%u Hz", 2048000u), QStringLiteral("2048000 Hz"));
    EXPECT_EQ(PrintfText("%llu", 18446744073709551615ull), QStringLiteral("18446744073709551615"));
    EXPECT_EQ(PrintfText("(%d/%d)", 2, 5), QStringLiteral("(2/5)"));
}

} // namespace

TEST(PrintfText, WritesWhatCPrintfWrites)
{
    expectCFormatting();
    // Longer than the first buffer.
    const QString wide = PrintfText("%300d", 7);
    EXPECT_EQ(wide.size(), 300);
    EXPECT_TRUE(wide.endsWith(QStringLiteral(" 7")));
    EXPECT_EQ(PrintfText("%s", "Потеря"), QStringLiteral("Потеря"));
}

TEST(PrintfText, KeepsTheDecimalPointUnderARussianLocale)
{
    // The locale object lives for the whole test, so the comma locale is in force while the
    // expectations run. The ASSERT stops the test if no such locale could be made.
    const RussianLocale russian;
    ASSERT_TRUE(RussianLocale::Active()) << "no Russian locale could be made";
    expectCFormatting();
}
