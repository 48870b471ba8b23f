// What the pulse screens show without their windows: the interface choice,
// the verdict and polarity texts over the graph and the table's rows.
#include "pulse_result_rows.h"

#include <gtest/gtest.h>

// (li1, li2) maps to rows 0 to 3. li1 of 0 gives row 0 even with li2 = 1, and an li1 of 4 gives 4,
// which has an empty text.
TEST(PulseTexts, InterfaceIndexAndItsText)
{
    struct Case {
        std::uint8_t li1, li2;
        int index;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, 0, "Несбалансир."},      {1, 1, 1, "Баланс"}, {2, 0, 2, "Мониторинг Несбалансир."},
        {2, 1, 3, "Мониторинг Баланс"}, {4, 1, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(PulseInterfaceIndex(c.li1, c.li2), c.index);
        EXPECT_EQ(PulseInterfaceText(c.index), QString::fromUtf8(c.text));
    }
}

// Codes 2 and 4 share the no-pulse text, and 3 and 5 share the out-of-mask text. Any code from 8
// up gives an empty text.
TEST(PulseTexts, VerdictsNameTheMeasureThatFailed)
{
    const char* const texts[] = {
        "Провал",
        "OK",
        "Нет импульса на входном интерфейсе",
        "Импульс выходит за пределы маски",
        "Нет импульса на входном интерфейсе",
        "Импульс выходит за пределы маски",
        // 6 is the width ratio's failure, 7 the amplitude ratio's.
        "Не удалось оценить ширину импульса",
        "Не удалось оценить амплитуду импульса",
    };
    for (int v = 0; v < 8; ++v)
        EXPECT_EQ(PulseVerdictText(static_cast<std::uint8_t>(v)), QString::fromUtf8(texts[v])) << v;
    EXPECT_TRUE(PulseVerdictText(8).isEmpty());
}

// Show takes a verdict code and a polarity code. A code without a text leaves the last shown text
// in place: 9 and polarity 2 change nothing. Polarity 1 gives "+Ve" and 0 gives "-Ve".
TEST(PulseTexts, GraphTextsStayWhenTheCodesHaveNone)
{
    PulseGraphTexts texts;
    texts.Show(9, 2);
    EXPECT_TRUE(texts.Verdict().isEmpty()) << "empty until a code with a text";
    EXPECT_TRUE(texts.Polarity().isEmpty());
    texts.Show(1, 1);
    EXPECT_EQ(texts.Verdict(), QStringLiteral("OK"));
    EXPECT_EQ(texts.Polarity(), QStringLiteral("+Ve"));
    texts.Show(9, 2);
    EXPECT_EQ(texts.Verdict(), QStringLiteral("OK"));
    EXPECT_EQ(texts.Polarity(), QStringLiteral("+Ve"));
    texts.Show(0, 0);
    EXPECT_EQ(texts.Polarity(), QStringLiteral("-Ve"));
}

// Nine rows, with labels in column 0 and values in column 1. Every value is "0" until Show is
// called.
TEST(PulseTexts, TableRowsAndTheirFormats)
{
    PulseTableRows rows;
    ASSERT_EQ(rows.RowCount(), 9);
    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(rows.Cell(r, 1), QStringLiteral("0")) << r;
    EXPECT_EQ(rows.Cell(0, 0), QStringLiteral("ширина импульса"));
    EXPECT_EQ(rows.Cell(8, 0), QStringLiteral("уровень импульса (В)"));

    PulseValues v;
    v.widthRatio = 1.0f;
    v.amplitudeRatio = 0.97f;
    v.width = 244;
    v.riseTime = 30;
    v.fallTime = 65535;
    v.overshoot = 2.5f;
    v.undershoot = 0;
    v.levelDb = -0.05f;
    v.levelVolts = 2.37f;
    // Ratios are multiplied by 100 and printed with two decimals, so 0.97 gives "97.00%".
    // Overshoot is printed as it is (2.5 gives "2.50%"). Times are whole ns, including 65535, and
    // dB and volts get two decimals.
    rows.Show(v);
    const char* const expected[] = {"100.00%", "97.00%", "244 ns",   "30 ns", "65535 ns",
                                    "2.50%",   "0.00%",  "-0.05 dB", "2.37 V"};
    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(rows.Cell(r, 1), QString::fromLatin1(expected[r])) << r;
}
