/*
 * Checks the ADSL2 report of a QV4720 record, both through its range-text and verdict helpers and
 * through the line-parameter page that TReport_ADSL2z writes into the fixture's cell. SetUp fills
 * TStr_4720_result with limits whose checks are all on and values that all lie inside them, so
 * each test changes only the fields it is about. TearDown clears the record again. run builds a
 * fresh report on the shared cell, and expectCell and expectMark compare one cell's text, merged
 * block and font with the page layout. Further tests cover records that get no page, the verdict
 * marks fixed at start-up, the start-up vocabulary and the two report windows.
 */
#include "DataFunc.h"
#include "PageFunc.h"
#include "adsl2_report.h"
#include "report_fixture.h"
#include "report_windows.h"
#include "verdict_marks.h"

namespace {

using qv::reports::Adsl2LevelRange;
using qv::reports::Adsl2RateRange;
using qv::reports::Adsl2Verdict;
using qv::reports::TVerdictKind;

// Colours that colorOf's result is compared with for the cross and dash marks.
constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kBlue = 0x0000FF;

// A verdict mark as the page should show it.
struct Mark {
    // The text the mark cell must hold; size and style are compared with the cell's fontSize and
    // fontStyle.
    const char* text;
    double size;
    int style;
    unsigned colour; // 0xDEADBEEF: left as it was
};

class Adsl2ReportTest : public ReportTest {
  protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        openRecord(QStringLiteral("20240507005"), 36);
        TPublicInfo.model_name = QStringLiteral("QV4720");
        auto& r = TStr_4720_result;
        // Cleared before filling, so a field this SetUp doesn't set holds no value left by an
        // earlier test.
        dv::ClearRecord(r);
        r.function_type = S("线路参数测试");
        r.adsl_stand = S("ADSL2+");
        r.protocol_type = S("PPPoA");
        // Limits: every check on, every value inside.
        r.up_bit_rates_down = 800;
        r.up_bit_rates_up = 1024;
        r.down_bit_rates_down = 2000;
        r.down_bit_rates_up = 24000;
        r.up_max_rates_down = 900;
        r.up_max_rates_up = 1100;
        r.down_max_rates_down = 3000;
        r.down_max_rates_up = 25000;
        r.up_SNR_down = 6;
        r.up_SNR_up = 31;
        // A fractional lower limit checks the one-decimal format: it prints as "  7.5 dB --  40.0
        // dB" in LineParameterPage.
        r.down_SNR_down = 7.5f;
        r.down_SNR_up = 40;
        r.up_line_atten_down = 0;
        r.up_line_atten_up = 50;
        r.down_line_atten_down = 1;
        r.down_line_atten_up = 60;
        r.up_power_down = -2.5f;
        r.up_power_up = 13;
        r.down_power_down = 10;
        r.down_power_up = 20;
        // 1024 equals the upper rate limit, so the tick it gets shows the upper bound is
        // inclusive; up_SNR 6 against the lower limit 6 does the same for the lower bound.
        r.up_bit_rates = 1024;
        r.down_bit_rates = 8000;
        r.up_max_rates = 1000;
        r.down_max_rates = 12000;
        r.up_SNR = 6;
        // 12.25 prints as " 12.3 dB", so measured levels also show one decimal.
        r.down_SNR = 12.25f;
        r.up_line_atten = 20.5f;
        r.down_line_atten = 35;
        r.up_power = 12.4f;
        r.down_power = 19.5f;
    }
    void TearDown() override
    {
        // The record is a global, so it is cleared here to keep later tests from seeing these
        // values.
        dv::ClearRecord(TStr_4720_result);
        ReportTest::TearDown();
    }

    // Each call makes a new report object that writes into the fixture's cell; the defaults give
    // the line-parameter page.
    void run(int machineType = 36, int functionCode = 0)
    {
        qv::reports::TReport_ADSL2z report(&cell);
        report.Run(machineType, functionCode);
    }

    // Every table cell on the page shares one alignment, font size, style and font name, so a cell
    // is identified by its text and its merged block; SCOPED_TRACE names the cell if a check
    // fails.
    void expectCell(int col, int row, const QRect& blk, const char* label)
    {
        SCOPED_TRACE(testing::Message() << "col " << col << " row " << row);
        EXPECT_EQ(text(col, row), S(label));
        EXPECT_EQ(block(col, row), blk);
        EXPECT_EQ(at(col, row).alignment, 36);
        EXPECT_EQ(at(col, row).fontSize, 9);
        EXPECT_EQ(at(col, row).fontStyle, 0);
        EXPECT_EQ(at(col, row).styleCode, 5);
        EXPECT_EQ(fontOf(col, row), S("Arial Unicode MS"));
    }
    // A mark fills three columns, col..col+2, of its row. The 0xDEADBEEF colour means the mark
    // must keep a default Cell's textColor, with no colour set on it.
    void expectMark(int col, int row, const Mark& m)
    {
        SCOPED_TRACE(testing::Message() << "mark col " << col << " row " << row);
        EXPECT_EQ(text(col, row), S(m.text));
        EXPECT_EQ(block(col, row), span(col, row, col + 2, row));
        EXPECT_EQ(at(col, row).fontSize, m.size);
        EXPECT_EQ(at(col, row).fontStyle, m.style);
        EXPECT_EQ(at(col, row).alignment, 36);
        if (m.colour == 0xDEADBEEFu)
            EXPECT_EQ(at(col, row).textColor, qv::wb::Cell{}.textColor);
        else
            EXPECT_EQ(colorOf(at(col, row).textColor), m.colour);
    }
};

// The tick keeps the default colour; the cross and the dash carry their own colours and sizes, and
// the dash also has style 2.
const Mark kTick{"√", 16, 0, 0xDEADBEEFu};
const Mark kCross{"×", 24, 0, kRed};
const Mark kDash{"－－", 10, 2, kBlue};

// Rates print as width-5 integers and levels with one decimal, each pair joined by " -- "; a lower
// limit of 65535 switches the check off and prints "OFF". 123456 is wider than the field and only
// widens the text.
TEST(Adsl2Limits, RangeTextsAndVerdicts)
{
    EXPECT_EQ(Adsl2RateRange(800, 1024), S("  800 kbps --  1024 kbps"));
    EXPECT_EQ(Adsl2RateRange(65535, 1024), S("OFF"));
    EXPECT_EQ(Adsl2RateRange(0, 123456), S("    0 kbps -- 123456 kbps"));
    EXPECT_EQ(Adsl2LevelRange(6, 31, S("dB")), S("  6.0 dB --  31.0 dB"));
    EXPECT_EQ(Adsl2LevelRange(-2.5f, 13, S("dBm")), S(" -2.5 dBm --  13.0 dBm"));
    EXPECT_EQ(Adsl2LevelRange(65535.0f, 13, S("dB")), S("OFF"));

    using K = TVerdictKind;
    // Both bounds are inclusive, so 800 and 1024 pass while 799 and 1025 fail. A lower limit of
    // 65535 gives CheckOff whatever the value; an upper limit of 65535 is an ordinary bound, so
    // 70000 is Outside.
    const struct {
        int value, lower, upper;
        K kind;
    } rates[] = {{1024, 800, 1024, K::Within}, {800, 800, 1024, K::Within},    {1025, 800, 1024, K::Outside},
                 {799, 800, 1024, K::Outside}, {99999, 65535, 0, K::CheckOff}, {70000, 0, 65535, K::Outside}};
    for (const auto& r : rates)
        EXPECT_EQ(Adsl2Verdict(r.value, r.lower, r.upper), r.kind) << r.value << " " << r.lower;
    // The same rules hold for float values: 5.9 and 31.1 fall just outside 6..31, and a lower
    // limit of 65535.0 switches the check off even for -100.
    const struct {
        float value, lower, upper;
        K kind;
    } levels[] = {{6.0f, 6, 31, K::Within},
                  {5.9f, 6, 31, K::Outside},
                  {31.0f, 6, 31, K::Within},
                  {31.1f, 6, 31, K::Outside},
                  {-100, 65535.0f, 0, K::CheckOff}};
    for (const auto& l : levels)
        EXPECT_EQ(Adsl2Verdict(l.value, l.lower, l.upper), l.kind) << l.value << " " << l.lower;
}

// One sheet holds the header, the settings row, the limits table from row 7, the results table
// from row 14, an empty block over rows 20-32 and the footer.
TEST_F(Adsl2ReportTest, LineParameterPage)
{
    run();
    ASSERT_EQ(cell.GetSheetCount(), 1);
    EXPECT_EQ(text(1, 1), S("QV4720 Параметры линии Тест Отчет"));
    EXPECT_EQ(at(1, 1).styleCode, 1);
    EXPECT_EQ(text(18, 3), S("20240507005"));
    EXPECT_EQ(text(1, 4), S("Настройки:"));
    EXPECT_EQ(at(1, 4).fontSize, 12);
    const char* row5[] = {"Функция:", "线路参数测试", "Стандарт линии:", "ADSL2+", "Протокол:", "PPPoA"};
    // The six zones start at columns 1, 6, 13, 18, 25 and 30; the settings row uses alignment 33,
    // not the tables' 36.
    const int zones[] = {1, 6, 13, 18, 25, 30};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(text(zones[i], 5), S(row5[i]));
        EXPECT_EQ(at(zones[i], 5).alignment, 33);
    }
    EXPECT_EQ(text(1, 6), S("Информация о порогах:"));
    EXPECT_EQ(at(1, 6).fontSize, 10);
    EXPECT_EQ(text(1, 13), S("Информация о результатах теста:"));
    EXPECT_EQ(block(1, 13), span(1, 13, 36, 13));

    // The names and directions of both tables.
    for (int top : {7, 14}) {
        expectCell(1, top, span(1, top, 5, top + 1), "Фактическая скорость");
        expectCell(19, top, span(19, top, 23, top + 1), "Макс.скорость");
        expectCell(1, top + 2, span(1, top + 2, 5, top + 3), "Запас по соотношению сигнал/шум");
        expectCell(19, top + 2, span(19, top + 2, 23, top + 3), "Затухание в линии:");
        expectCell(1, top + 4, span(1, top + 4, 5, top + 5), "Мощность передатчика");
        for (int row = top; row < top + 6; row += 2) {
            expectCell(6, row, span(6, row, 7, row), "Вверх");
            expectCell(6, row + 1, span(6, row + 1, 7, row + 1), "Вниз");
            if (row < top + 4) {
                expectCell(24, row, span(24, row, 25, row), "Вверх");
                expectCell(24, row + 1, span(24, row + 1, 25, row + 1), "Вниз");
            }
        }
        EXPECT_EQ(block(19, top + 4), span(19, top + 4, 36, top + 5));
        EXPECT_TRUE(text(19, top + 4).isEmpty());
    }

    // Limits.
    const struct {
        int col, row;
        const char* text;
    } limits[] = {
        {8, 7, "  800 kbps --  1024 kbps"},  {8, 8, " 2000 kbps -- 24000 kbps"},
        {26, 7, "  900 kbps --  1100 kbps"}, {26, 8, " 3000 kbps -- 25000 kbps"},
        {8, 9, "  6.0 dB --  31.0 dB"},      {8, 10, "  7.5 dB --  40.0 dB"},
        {26, 9, "  0.0 dB --  50.0 dB"},     {26, 10, "  1.0 dB --  60.0 dB"},
        {8, 11, " -2.5 dBm --  13.0 dBm"},   {8, 12, " 10.0 dBm --  20.0 dBm"},
    };
    // Each limit text spans 11 columns, col..col+10.
    for (const auto& l : limits)
        expectCell(l.col, l.row, span(l.col, l.row, l.col + 10, l.row), l.text);

    // Measured values, each with its tick.
    const struct {
        int col, row;
        const char* text;
    } values[] = {
        {8, 14, " 1024 kbps"}, {8, 15, " 8000 kbps"}, {26, 14, " 1000 kbps"}, {26, 15, "12000 kbps"},
        {8, 16, "  6.0 dB"},   {8, 17, " 12.3 dB"},   {26, 16, " 20.5 dB"},   {26, 17, " 35.0 dB"},
        {8, 18, " 12.4 dBm"},  {8, 19, " 19.5 dBm"},
    };
    // Each value spans 8 columns, col..col+7, and its mark takes the next three.
    for (const auto& v : values) {
        expectCell(v.col, v.row, span(v.col, v.row, v.col + 7, v.row), v.text);
        expectMark(v.col + 8, v.row, kTick);
    }

    // Rows 20-32 form one empty block, so the sign-off starts at row 33 and the page number sits
    // on row 39.
    EXPECT_EQ(block(1, 20), span(1, 20, 36, 32));
    EXPECT_EQ(text(1, 33), S("Имя проекта:"));
    EXPECT_EQ(text(1, 39), S("Страница 1  из 1"));
    EXPECT_EQ(at(1, 39).alignment, 34);
    EXPECT_EQ(at(1, 39).fontSize, 9);
    EXPECT_EQ(at(1, 39).fontStyle, 0);
}

// Machine type 20 with function 0 still draws the line-parameter page, unlike the records in the
// next test.
TEST_F(Adsl2ReportTest, FailedAndSwitchedOffChecks)
{
    auto& r = TStr_4720_result;
    r.up_bit_rates = 1025;        // above 800..1024
    r.down_SNR = 7.4f;            // below 7.5..40
    r.up_max_rates_down = 65535;  // check off, value still shown
    r.down_power_down = 65535.0f; // check off
    r.up_line_atten = 50.01f;     // above 0..50
    // Traced: 1025 > 1024 gives a cross at (16,14); 7.4 < 7.5 a cross at (16,17); 50.01 > 50 a
    // cross at (34,16). The two 65535 lower limits print OFF and put a dash after their values.
    run(20, 0);

    expectCell(8, 14, span(8, 14, 15, 14), " 1025 kbps");
    expectMark(16, 14, kCross);
    expectMark(16, 17, kCross);
    expectMark(34, 16, kCross);
    expectCell(26, 7, span(26, 7, 36, 7), "OFF");
    expectCell(26, 14, span(26, 14, 33, 14), " 1000 kbps");
    expectMark(34, 14, kDash);
    // A limit that is switched off prints OFF but keeps the 11-column block of a limit text.
    expectCell(8, 12, span(8, 12, 18, 12), "OFF");
    expectMark(16, 19, kDash);
    // The others pass.
    expectMark(16, 15, kTick);
    expectMark(34, 15, kTick);
    expectMark(16, 18, kTick);
}

// These pairs get no body: rows 4-38 stay empty and only the header and footer remain. The title
// stays "Параметры линии" even for function 1, so it does not follow the code passed to run.
TEST_F(Adsl2ReportTest, OtherRecordsGetHeaderAndFooterOnly)
{
    for (auto [machineType, function] : {std::pair{36, 1}, {16, 0}, {18, 0}}) {
        // Cleared on each pass so that one run's cells can't satisfy the checks of the next.
        cell.Clear();
        run(machineType, function);
        EXPECT_EQ(text(1, 1), S("QV4720 Параметры линии Тест Отчет"));
        for (int row = 4; row <= 38; ++row)
            for (int col = 1; col <= 36; ++col)
                ASSERT_TRUE(text(col, row).isEmpty())
                    << machineType << "/" << function << ": " << col << "," << row;
        EXPECT_EQ(text(1, 39), S("Страница 1  из 1"));
    }
}

// The marks are fixed at start-up with ChineseKeyFlag false, so changing LanguageName afterwards
// still leaves the cross as "×". ChooseVerdictMarks shows that CHINESE or RUSSIAN at start-up
// would set the key and give "╳", while an empty name or ENGLISH would not.
TEST_F(Adsl2ReportTest, MarksStayThoseOfTheStartWhateverTheLanguage)
{
    EXPECT_FALSE(ChineseKeyFlag);
    EXPECT_EQ(TickMark, S("√"));
    EXPECT_EQ(CrossMark, S("×"));
    EXPECT_EQ(DashMark, S("－－"));

    // LanguageName is a global; it is restored after the loop so later tests see the start-up
    // value.
    const QString saved = LanguageName;
    for (const char* language : {"RUSSIAN", "CHINESE", "ENGLISH"}) {
        LanguageName = S(language);
        cell.Clear();
        // Clearing the cell doesn't reset the record, so 1025 is set again on each pass to force
        // the cross at (16,14).
        TStr_4720_result.up_bit_rates = 1025;
        run();
        expectMark(16, 14, kCross);
    }
    LanguageName = saved;

    // Had the language been known at the start, the choice would differ.
    for (const char* language : {"CHINESE", "RUSSIAN"}) {
        const TVerdictMarks marks = ChooseVerdictMarks(S(language));
        EXPECT_TRUE(marks.chineseKey);
        EXPECT_EQ(marks.cross, S("╳"));
        EXPECT_EQ(marks.tick, S("√"));
        EXPECT_EQ(marks.dash, S("－－"));
    }
    for (const char* language : {"", "ENGLISH"}) {
        const TVerdictMarks marks = ChooseVerdictMarks(S(language));
        EXPECT_FALSE(marks.chineseKey);
        EXPECT_EQ(marks.cross, S("×"));
    }
}

// The start-up vocabulary the reports print: the "simple_chinese" halves.
TEST(ReportVocabulary, ChineseHalvesHoldTheStringTableTexts)
{
    // With LanguageName CHINESE, E1FunctionName returns the table text for codes 0-13, with codes
    // 3-5 empty. The ADSL and ADSL2 function names come back as the stored Chinese texts or
    // "PING".
    const QString saved = LanguageName;
    LanguageName = S("CHINESE");
    EXPECT_EQ(TSpecialValue::E1FunctionName(7), S("Джиттер Е1"));
    EXPECT_TRUE(TSpecialValue::E1FunctionName(4).isEmpty());
    const char* e1[] = {"Е1 ПРД/ПРМ",
                        "Мониторинг Е1",
                        "Прозрачная передача Е1",
                        "",
                        "",
                        "",
                        "Маска импульса E1",
                        "Джиттер Е1",
                        "Уровень Е1",
                        "ДАТАКОМ",
                        "G.703 CO",
                        "FSK",
                        "Преобразователь протоколов",
                        "Вывод/Ввод"};
    for (int code = 0; code < 14; ++code)
        EXPECT_EQ(TSpecialValue::E1FunctionName(code), S(e1[code])) << code;
    EXPECT_EQ(TSpecialValue::AdslFunctionName(0), S("线路参数测试"));
    EXPECT_EQ(TSpecialValue::AdslFunctionName(1), S("ADSL误码测试"));
    EXPECT_EQ(TSpecialValue::AdslFunctionName(2), S("PING"));
    EXPECT_EQ(TSpecialValue::Adsl2FunctionName(0), S("线路参数测试"));
    LanguageName = saved;
}

// After show, each window's cell already holds the page of the current QV4720 record. Each window
// lives in its own scope, so it is closed and destroyed before the next one is built.
TEST_F(Adsl2ReportTest, QV4720WindowsRunTheReport)
{
    // The windows get no function code argument; the record holds code 0, which matches the
    // line-parameter page checked below.
    TStr_4720_result.function_type_code = 0;
    {
        qv::reports::Tfrm_4720_report window;
        window.show();
        EXPECT_EQ(window.Cell().cellText(1, 1, 0), S("QV4720 Параметры линии Тест Отчет"));
        EXPECT_EQ(window.Cell().cellText(8, 7, 0), S("  800 kbps --  1024 kbps"));
        window.close();
    }
    {
        qv::reports::Tfrm_report window;
        window.show();
        EXPECT_EQ(window.Cell().cellText(8, 7, 0), S("  800 kbps --  1024 kbps"));
        window.close();
    }
}

} // namespace
