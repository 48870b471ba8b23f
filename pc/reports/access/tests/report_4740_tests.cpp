// The line report of the ADSL line testers: the settings part and threshold
// grid from either record, the line row and verdict pictures by link state,
// the counters from TShareData (23) or the QV4740A block (43), and the
// sign-off block below.
#include "access_report_fixture.h"
#include "report_4740.h"

#include <gtest/gtest.h>

using Block4740A = Image<dv::kQv4740AResultSize>;

namespace {

// The ten threshold cells: column, row.
constexpr int kThresholdCells[10][2] = {{8, 8},   {8, 9},   {26, 8},  {26, 9},  {8, 10},
                                        {8, 11},  {26, 10}, {26, 11}, {8, 12},  {8, 13}};

} // namespace

// Fixture for the line report, with the QV4740 record and the QV4740A block set up to hold the
// same thresholds.
class Report4740Test : public AccessReportTest {
  protected:
    // machineType is a parameter so that model 24 can go through the same path as model 23.
    QString run23(int functionCode = 0, int machineType = 23)
    {
        return runReport<TReport4740>(machineType, functionCode);
    }
    QString run43(const Block4740A& block, int functionCode = 0)
    {
        // Model 43 reads only this packed block, so each call has to load the block before the
        // run.
        TStr_4740A_result.result_block = block.bytes;
        TStr_4740A_result.function_type = QStringLiteral("func43");
        return runReport<TReport4740>(43, functionCode);
    }
    // A QV4740A block with every check on and the thresholds of the QV4740 record below.
    static Block4740A CheckedBlock()
    {
        // The layout below is 84 for the standard code, then a check byte followed by its min and
        // max for each threshold. Rates are u16 pairs (rate 149/154, max rate 139/144); SNR,
        // attenuation and power are f32 pairs (85, 94, 103, 112, 121, 130).
        Block4740A b;
        b.u8(84, 1);
        for (std::size_t at : {149u, 154u, 139u, 144u})
            b.u8(at, 1);
        // Up at 150/152 is 800-1024 and down at 155/157 is 8000-24000, which are the record's
        // rate_* limits below.
        b.u16(150, 800), b.u16(152, 1024), b.u16(155, 8000), b.u16(157, 24000);
        b.u16(140, 900), b.u16(142, 1100), b.u16(145, 9000), b.u16(147, 25000);
        for (std::size_t at : {85u, 94u, 103u, 112u, 121u, 130u})
            b.u8(at, 1);
        b.f32(86, 6), b.f32(90, 31), b.f32(95, 7), b.f32(99, 32);
        b.f32(104, 0.5f), b.f32(108, 60), b.f32(113, 1), b.f32(117, 61.5f);
        b.f32(122, -2), b.f32(126, 12.5f), b.f32(131, 3), b.f32(135, 20);
        return b;
    }
    // Every check flag is set, so each threshold cell shows a range rather than OFF.
    static void CheckedRecord()
    {
        dv::TStr_4740_result& r = TStr_4740_result;
        r.function_type = QStringLiteral("func23");
        r.adsl_stand = QStringLiteral("ADSL2+");
        r.rate_up_check = r.rate_down_check = r.max_up_check = r.max_down_check = 1;
        r.snr_up_check = r.snr_down_check = r.attn_up_check = r.attn_down_check = 1;
        r.pwr_up_check = r.pwr_down_check = 1;
        r.rate_up_min = 800, r.rate_up_max = 1024, r.rate_down_min = 8000, r.rate_down_max = 24000;
        r.maxrate_up_min = 900, r.maxrate_up_max = 1100, r.maxrate_down_min = 9000, r.maxrate_down_max = 25000;
        r.snr_up_min = 6, r.snr_up_max = 31, r.snr_down_min = 7, r.snr_down_max = 32;
        r.attn_up_min = 0.5f, r.attn_up_max = 60, r.attn_down_min = 1, r.attn_down_max = 61.5f;
        r.pwr_up_min = -2, r.pwr_up_max = 12.5f, r.pwr_down_min = 3, r.pwr_down_max = 20;
    }
    // Each range cell is merged over eleven columns of one row, from col to col+10.
    void expectThresholds(const std::array<const char*, 10>& texts)
    {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const int col = kThresholdCells[i][0], row = kThresholdCells[i][1];
            EXPECT_EQ(text(col, row), S(texts[i])) << "cell " << col << "," << row;
            EXPECT_EQ(block(col, row), span(col, row, col + 10, row)) << "cell " << col << "," << row;
        }
    }
    // A picture cell covers three columns, from col to col+2.
    void expectPictures(const std::array<const char*, 10>& names)
    {
        // Rate, max rate, SNR, attenuation, power, each up then down.
        constexpr int places[10][2] = {{16, 18}, {16, 19}, {34, 18}, {34, 19}, {16, 20},
                                       {16, 21}, {34, 20}, {34, 21}, {16, 22}, {16, 23}};
        for (std::size_t i = 0; i < names.size(); ++i) {
            const int col = places[i][0], row = places[i][1];
            EXPECT_EQ(pictureAt(col, row), S(names[i])) << "cell " << col << "," << row;
            EXPECT_EQ(block(col, row), span(col, row, col + 2, row)) << "cell " << col << "," << row;
        }
        // The capacity rows have no verdict, but their cells at 34-36 are still merged with
        // nothing placed in them.
        for (int row : {22, 23}) {
            EXPECT_EQ(pictureAt(34, row), QString());
            EXPECT_EQ(block(34, row), span(34, row, 36, row));
        }
    }
};

// Function 1, and any model or function the report does not handle, leaves rows 4-37 empty. Only
// the header and the footer of page 1 of 1 remain.
TEST_F(Report4740Test, ShortReportHoldsOnlyTheHeaderAndFooter)
{
    CheckedRecord();
    for (int machineType : {23, 43}) {
        // Both models get full data, so an empty body can only come from the function code.
        TStr_4740A_result.result_block = CheckedBlock().bytes;
        ASSERT_EQ(runReport<TReport4740>(machineType, 1), QString());
        EXPECT_EQ(bodyTexts(), QStringList()) << machineType;
        EXPECT_EQ(text(1, 38), QString()) << machineType;
        EXPECT_EQ(cell.GetSheetCount(), 1);
        EXPECT_TRUE(has(qv::reports::PageFooterText(1, 1)));
    }
    // Other models and functions: no body either.
    for (auto [machineType, function] : {std::pair{23, 2}, {42, 0}, {16, 0}}) {
        ASSERT_EQ(runReport<TReport4740>(machineType, function), QString());
        EXPECT_EQ(bodyTexts(), QStringList()) << machineType << "/" << function;
    }
}

// Ranges are printed as "%5d kbps -- %5d kbps" or with one decimal place, for example 800 and 1024
// give "  800 kbps --  1024 kbps".
TEST_F(Report4740Test, ThresholdGridFromEitherRecord)
{
    const std::array<const char*, 10> ranges{
        "  800 kbps --  1024 kbps", " 8000 kbps -- 24000 kbps", "  900 kbps --  1100 kbps",
        " 9000 kbps -- 25000 kbps", "  6.0 dB --  31.0 dB",     "  7.0 dB --  32.0 dB",
        "  0.5 dB --  60.0 dB",     "  1.0 dB --  61.5 dB",     " -2.0 dBm --  12.5 dBm",
        "  3.0 dBm --  20.0 dBm"};
    // An unset check flag gives OFF. This holds for a cleared record and for an all-zero block
    // alike.
    std::array<const char*, 10> off;
    off.fill("OFF");

    CheckedRecord();
    ASSERT_EQ(run23(), QString());
    expectZones(6, {"Функция:", "func23", "Стандарт линии:", "ADSL2+"});
    expectMergedRest(6, 25);
    expectCells({{4, 1, 36, "Настройки:"}, {7, 1, 36, "Информация о порогах:"}, {8, 6, 2, "Вверх"},
                 {9, 6, 2, "Вниз"}});
    expectCells({{8, 1, 0, "Фактическая скорость"}, {8, 19, 0, "Макс.скорость"},
                    {10, 1, 0, "Запас по соотношению сигнал/шум"}, {10, 19, 0, "Затухание в линии:"},
                    {12, 1, 0, "Мощность передатчика"}});
    expectZones(5, {"Время начала:", "2024-05-07 08:00:00", "Время окончания:", "2024-05-07 08:00:10",
                    "Общее время:", "00:00:10"});
    expectThresholds(ranges);
    // The power row has no fifth caption on its right, so columns 19-36 over rows 12-13 form one
    // block with style code 5.
    EXPECT_EQ(block(19, 12), span(19, 12, 36, 13));
    EXPECT_EQ(at(19, 12).styleCode, 5);

    ASSERT_EQ(run43(CheckedBlock()), QString());
    expectZones(6, {"Функция:", "func43", "Стандарт линии:", "ADSL2+"});
    expectThresholds(ranges);

    dv::ClearRecord(TStr_4740_result);
    ASSERT_EQ(run23(), QString());
    expectThresholds(off);
    // The same zero standard byte reads as "AUTO", because code 0 is the first name in the list.
    ASSERT_EQ(run43(Block4740A{}), QString());
    expectThresholds(off);
    expectZones(6, {"Функция:", "func43", "Стандарт линии:", "AUTO"});

    // A configured standard past the list names nothing.
    Block4740A b;
    // 8 is one past the last of the eight standards.
    b.u8(84, 8);
    ASSERT_EQ(run43(b), QString());
    expectZones(6, {"Функция:", "func43", "Стандарт линии:", ""});
}

TEST_F(Report4740Test, QV4740ALineRowAndPicturesByLinkState)
{
    Block4740A b = CheckedBlock();
    // 211 is the detected standard and 213 the test channel. The rates sit at 238-244, the SNR,
    // attenuation and power at 214-234, and the two capacities at 246/250.
    b.u8(211, 3);
    b.u8(213, 1);
    b.u16(242, 1000), b.u16(244, 20000), b.u16(238, 1100), b.u16(240, 24000);
    b.f32(214, 12.3f), b.f32(218, 9), b.f32(222, 20), b.f32(226, 33.5f), b.f32(230, 12), b.f32(234, 19.5f);
    b.f32(246, 45.5f), b.f32(250, 45.5f);
    // A verdict of 0 gives right.bmp, 1 gives Error.bmp and 2 gives off.bmp. For example rate_up=0
    // → right.bmp at (16,18) and max_down=3 → no picture at (34,19).
    QV4740AVerdicts = {.snr_up = 0, .snr_down = 1, .pwr_up = 2, .pwr_down = 0, .attn_up = 1, .attn_down = 2,
                       .rate_up = 0, .rate_down = 1, .max_up = 2, .max_down = 3};

    // Link state 1 is trained, so the detected standard G.DMT, the channel FAST and the verdict
    // pictures all appear.
    b.u8(212, 1);
    ASSERT_EQ(run43(b), QString());
    expectCells({{14, 1, 36, "Результаты:"}, {15, 1, 36, "Анализ линии"}, {16, 1, 5, "Стандарт линии:"},
                 {16, 6, 7, "G.DMT"}, {16, 13, 5, "Каналы тестов:"}, {16, 18, 7, "FAST"},
                 {16, 25, 5, "Состояние линии:"}, {16, 30, 7, "成功"}, {17, 1, 36, "Анализ параметров"},
                 {18, 8, 8, " 1000 kbps"}, {19, 8, 8, "20000 kbps"}, {18, 26, 8, " 1100 kbps"},
                 {19, 26, 8, "24000 kbps"}, {20, 8, 8, " 12.3 dB"}, {21, 8, 8, "  9.0 dB"},
                 {20, 26, 8, " 20.0 dB"}, {21, 26, 8, " 33.5 dB"}, {22, 8, 8, " 12.0 dBm"},
                 {23, 8, 8, " 19.5 dBm"}, {22, 19, 0, "Емкость"}, {22, 26, 8, " 45.5% "},
                 {23, 26, 8, " 45.5%"}});
    // A verdict byte outside 0-2 places nothing.
    expectPictures({"right.bmp", "Error.bmp", "off.bmp", "", "right.bmp", "Error.bmp", "Error.bmp", "off.bmp",
                    "off.bmp", "right.bmp"});

    // State 2 replaces the three line texts with "--" and places no picture at all, yet the
    // measured values are still written.
    b.u8(212, 2);
    ASSERT_EQ(run43(b), QString());
    expectZones(16, {"Стандарт линии:", "--", "Каналы тестов:", "--", "Состояние линии:", "--"});
    expectCells({{18, 8, 8, " 1000 kbps"}, {22, 26, 8, " 45.5% "}});
    // Width 3 with empty text checks that each picture cell is still merged while staying empty.
    expectCells({{18, 16, 3, ""}, {19, 16, 3, ""}, {18, 34, 3, ""}, {22, 34, 3, ""}, {23, 34, 3, ""}});
    EXPECT_EQ(pictureCount(0), 0);

    // State 0 keeps "--" for the standard and channel but shows its own state text.
    b.u8(212, 0);
    ASSERT_EQ(run43(b), QString());
    expectZones(16, {"Стандарт линии:", "--", "Каналы тестов:", "--", "Состояние линии:", "失败"});
    EXPECT_EQ(pictureCount(0), 0);

    // Another state writes no line row; a detected standard or channel past
    // the lists names nothing.
    b.u8(212, 1);
    // Standard code 9 and channel code 2 both fall outside their lists, so both value cells stay
    // empty.
    b.u8(211, 9);
    b.u8(213, 2);
    ASSERT_EQ(run43(b), QString());
    expectCells({{16, 6, 7, ""}, {16, 18, 7, ""}});
    // With an unknown state the line row is skipped, so the parameter title moves up from row 17
    // to row 16.
    b.u8(212, 7);
    ASSERT_EQ(run43(b), QString());
    EXPECT_EQ(text(1, 16), S("Анализ параметров"));
}

// The counters are read as unsigned values: 4000000000 and 65535 print whole with no sign.
TEST_F(Report4740Test, QV4740ACountersAndPageEnd)
{
    Block4740A b;
    b.u8(212, 1);
    b.u32(175, 1), b.u32(179, 2), b.u32(159, 3), b.u32(163, 4), b.u32(167, 5), b.u32(171, 6);
    // The cell to the right of the CRC caption (27,20) stays empty, and 191 fills only the cell
    // below it at row 28.
    b.u32(183, 7), b.u32(187, 4000000000u), b.u32(191, 9);
    // The alarm pairs are read in the order 4354/4356, 4350/4352, 4358/4360, 4362/4364, 4366/4368.
    b.u16(4354, 10), b.u16(4356, 11), b.u16(4350, 12), b.u16(4352, 13), b.u16(4358, 14), b.u16(4360, 15);
    b.u16(4362, 16), b.u16(4364, 17), b.u16(4366, 18), b.u16(4368, 65535);
    ASSERT_EQ(run43(b), QString());
    expectCells({{24, 1, 36, "Анализ линии"},  {25, 1, 0, "Потеря сигнала:"}, {25, 8, 5, "1"},
                 {26, 8, 5, "2"},              {25, 13, 0, "FEC误码："},      {25, 20, 5, "3"},
                 {26, 20, 5, "4"},             {25, 25, 0, "OCD:"},          {25, 32, 5, "5"},
                 {26, 32, 5, "6"},             {27, 1, 0, "HEC:"},           {27, 8, 5, "7"},
                 {28, 8, 5, "4000000000"},     {27, 13, 0, "CRC:"},          {27, 20, 5, ""},
                 {28, 20, 5, "9"},             {29, 1, 36, "Анализ сигналов об авариях"},
                 {30, 1, 0, "实际速率超限"},   {30, 8, 5, "10"},             {31, 8, 5, "11"},
                 {30, 13, 0, "最大速率超限"},  {30, 20, 5, "12"},            {31, 20, 5, "13"},
                 {30, 25, 0, "噪声容限超限"},  {30, 32, 5, "14"},            {31, 32, 5, "15"},
                 {32, 1, 0, "线路衰减超限"},   {32, 8, 5, "16"},             {33, 8, 5, "17"},
                 {32, 13, 0, "发送功率超限"},  {32, 20, 5, "18"},            {33, 20, 5, "65535"}});
    // Rows 27-28 hold only two counter pairs, so their right part (25-36) is merged row by row.
    // After the fifth alarm, 25-36 is merged over rows 32-33.
    EXPECT_EQ(block(25, 27), span(25, 27, 36, 27));
    EXPECT_EQ(block(25, 28), span(25, 28, 36, 28));
    EXPECT_EQ(block(25, 32), span(25, 32, 36, 33));
    // The sign-off block starts at row 34, right after the alarm rows.
    expectPageEnd(34);
}

TEST_F(Report4740Test, QV4740ResultsWithShareDataTexts)
{
    CheckedRecord();
    dv::TStr_4740_result& r = TStr_4740_result;
    r.line_link_state = 1;
    r.result_adsl_stand = QStringLiteral("G.Lite");
    r.line_status = QStringLiteral("up");
    r.test_channels = 0;
    // Only rate_up is given, so the other rate cells print their zero values; the capacity texts
    // match the model 43 test.
    r.rate_up = 800, r.capacity_up = 45.5f, r.capacity_down = 45.5f;
    // Unset verdicts are zero and show right.bmp. rate_up_verdict=1 gives Error.bmp and
    // pwr_down_verdict=2 gives off.bmp.
    r.rate_up_verdict = 1, r.pwr_down_verdict = 2;
    // Texts 0-34 fill the counter and alarm captions and values in turn, so each cell shows which
    // index landed where.
    for (std::size_t i = 0; i < 35; ++i)
        TShareData.texts[i] = QStringLiteral("t%1").arg(i);

    ASSERT_EQ(run23(), QString());
    expectZones(16, {"Стандарт линии:", "G.Lite", "Каналы тестов:", "Внутренняя", "Состояние линии:", "up"});
    expectCells({{18, 8, 8, "  800 kbps"}, {22, 19, 0, "Емкость"}, {22, 26, 8, " 45.5% "},
                 {23, 26, 8, " 45.5%"}});
    expectPictures({"Error.bmp", "right.bmp", "right.bmp", "right.bmp", "right.bmp", "right.bmp", "right.bmp",
                    "right.bmp", "right.bmp", "off.bmp"});
    expectCells({{25, 1, 0, "t0"},  {25, 8, 5, "t1"},   {26, 8, 5, "t2"},   {25, 13, 0, "t3"},
                 {25, 20, 5, "t4"}, {26, 20, 5, "t5"},  {25, 25, 0, "t6"},  {25, 32, 5, "t7"},
                 {26, 32, 5, "t8"}, {27, 1, 0, "t9"},   {27, 25, 0, "t15"}, {28, 32, 5, "t17"},
                 {25, 18, 2, "Вверх"}, {26, 30, 2, "Вниз"},
                 // Texts 18 and 19 stay visible; the alarm part starts below them.
                 {29, 1, 5, "t18"}, {29, 6, 2, "Вверх"}, {29, 8, 5, "t19"},
                 {30, 1, 36, "Анализ сигналов об авариях"}, {31, 1, 0, "t20"}, {31, 8, 5, "t21"},
                 {32, 8, 5, "t22"}, {31, 13, 0, "t23"}, {31, 18, 2, "Вверх"}, {31, 20, 5, "t24"},
                 {32, 20, 5, "t25"}, {31, 25, 0, "t26"}, {31, 32, 5, "t27"}, {32, 32, 5, "t28"},
                 {33, 1, 0, "t29"}, {33, 8, 5, "t30"}, {34, 8, 5, "t31"}, {33, 13, 0, "t32"},
                 {33, 20, 5, "t33"}, {34, 20, 5, "t34"}});
    // Row 29 holds texts 18 and 19; from column 13 to the right it is one merged block.
    expectMergedRest(29, 13);
    EXPECT_EQ(block(25, 33), span(25, 33, 36, 34));
    // The page ends one row lower than for model 43, because texts 18 and 19 take an extra row.
    expectPageEnd(35);

    // Untrained: "--" as standard and channel, the state as stored, no pictures.
    r.line_link_state = 0;
    r.line_status = QStringLiteral("down");
    ASSERT_EQ(run23(), QString());
    expectZones(16, {"Стандарт линии:", "--", "Каналы тестов:", "--", "Состояние линии:", "down"});
    EXPECT_EQ(pictureCount(0), 0);
    expectCells({{18, 16, 3, ""}, {23, 34, 3, ""}});

    // A channel code other than 0 or 1 names no channel.
    r.line_link_state = 1;
    r.test_channels = 3;
    ASSERT_EQ(run23(), QString());
    // The channel value starts right after its five-column caption, at 13+5.
    EXPECT_EQ(text(13 + 5, 16), QString());
}

// Model 24 gets only the two titles and the time row: 2 titles + 6 time texts = 8 body texts, and
// the page ends at row 7.
TEST_F(Report4740Test, SecondQV4740ModelGetsTitlesAndTimesOnly)
{
    CheckedRecord();
    TStr_4740_result.line_link_state = 1;
    ASSERT_EQ(run23(0, 24), QString());
    expectCells({{4, 1, 36, "Настройки:"}, {6, 1, 36, "Результаты:"}});
    expectZones(5, {"Время начала:", "2024-05-07 08:00:00", "Время окончания:", "2024-05-07 08:00:10",
                    "Общее время:", "00:00:10"});
    EXPECT_EQ(bodyTexts().size(), 8);
    EXPECT_EQ(pictureCount(0), 0);
    expectPageEnd(7);
}

TEST_F(Report4740Test, GenericCatalogHoldsTheLineAndOpticalReports)
{
    // Both generic report kinds have to be registered, so the generic window can build either
    // report.
    const auto& catalog = qv::reports::ProgramReportCatalog();
    for (auto kind : {qv::reports::GenericReportClass::R4740, qv::reports::GenericReportClass::R5610})
        EXPECT_TRUE(bool(catalog.generic(kind))) << int(kind);
}
