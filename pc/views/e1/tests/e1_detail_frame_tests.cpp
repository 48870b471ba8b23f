// The common frame's rules of the E1 detail windows, without a window.
#include "e1_detail_frame.h"
#include "e1_record_fixture.h"
#include "res_strings.h"
#include "utf8_text.h"

#include <gtest/gtest.h>

using namespace e1_frame;

namespace {

// Each pair ties a resource id to the exact text a window shows, and the id is streamed as the
// failure message. Two ids may share one text, as 65009 and 65016 do. Id 1 yields an empty text,
// and ResStringSource returns null for an id past the table, here 70000.
TEST(ResStringTest, TextsByIdAsTheWindowsQuoteThem)
{
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {65043, "Детали записи ["},
        {65053, "Полярность:"},
        {65054, "Изменить:"},
        {65074, "БИТ:"},
        {65075, "КОД"},
        {65076, "FAS:"},
        {65077, "CRC4\xEF\xBC\x9A"}, // full-width colon U+FF1A
        {65078, "E-BIT\xEF\xBC\x9A"},
        {64997, "EB:"},
        {64998, "BBE:"},
        {64965, "Проскальзывание часов:"},
        {64966, "Удаленная ошибка:"},
        {64968, "Удаленная ошибка суперкадра:"},
        {64969, "Потеря кадров:"},
        {64970, "Ошибка CRC MF:"},
        {64971, "Потеря CAS MF:"},
        {65009, "Ошибки:"},
        {65018, "EFS:"},
        {64992, "Средняя скорость:"},
        {65016, "Ошибки:"},
        {65022, "EFS:"},
        {64996, "Средняя скорость:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::ResString(c.id), S(c.text)) << c.id;
    EXPECT_TRUE(qv::ResString(1).isEmpty());
    EXPECT_EQ(qv::ResStringSource(70000), nullptr);
}

// The caption is the model text, a space, the function text, resource 65043 and the record number,
// then a closing bracket. With all three inputs empty, only the space, the resource text and the
// brackets remain.
TEST(E1FrameTest, CaptionRunsTheFunctionTextIntoTheResourceText)
{
    EXPECT_EQ(DetailCaption(S("QV4830"), S("F"), S("20240507001")), S("QV4830 FДетали записи [20240507001]"));
    EXPECT_EQ(DetailCaption({}, {}, {}), S(" Детали записи []"));
}

// Each TSetInfo field holds its own name, so a failure shows which field was picked. Pattern 8
// gives the 32-bit word on types 34, 35, 39, 40 and 41. Pattern 7 gives the 16-bit word on types
// 0, 13, 14 and 15. Every other listed pair, such as 39/7 or 14/8, falls back to the polarity
// cell.
TEST(E1FrameTest, PatternWordByMachineTypeAndPatternCode)
{
    dv::TSetInfo set;
    set.polarity = S("pol");
    set.pattern_16bit = S("p16");
    set.pattern_32bit = S("p32");
    const Cell polarity{S("Полярность:"), S("pol")};
    const Cell word16{S("Изменить:"), S("p16")};
    const Cell word32{S("Изменить:"), S("p32")};
    const struct {
        int machineType, pattern;
        Cell expected;
    } cases[] = {
        {39, 7, polarity}, {39, 8, word32}, {34, 8, word32},   {35, 8, word32},
        {40, 8, word32},   {41, 8, word32}, {41, 0, polarity}, {14, 7, word16},
        {14, 8, polarity}, {15, 7, word16}, {35, 7, polarity}, // 35 counts as 34
        {0, 7, word16},                                        // no Master_Result row: the other models' rule
        {9, 3, polarity},  {13, 7, word16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PatternWordCell(c.machineType, c.pattern, set), c.expected)
            << c.machineType << "/" << c.pattern;
}

// The name must match exactly. Lower case, a trailing space, an empty name and unlisted models all
// keep the receive level shown.
TEST(E1FrameTest, ReceiveLevelHiddenOnlyForTheListedModelsExactly)
{
    for (const char* name : {"QV4830", "MK5830", "QV4815", "MK5815", "QV7710", "QV7730", "QV4870", "QV4810"})
        EXPECT_TRUE(ReceiveLevelHidden(S(name))) << name;
    for (const char* name : {"", "qv4830", "QV4830 ", "QV4820", "VYRK-7340"})
        EXPECT_FALSE(ReceiveLevelHidden(S(name))) << name;
}

// Row 0 holds the column numbers 0 to 31. The second argument fills row 1 and the third fills row
// 2, with one map character per timeslot.
TEST(E1FrameTest, SlotGridMarksFramingAndSignallingUnlessTheMapUsesThem)
{
    const QString unused(32, u'.');
    SlotGrid pcm30 = ShowSlotGrid(kPcm30, unused, unused);
    for (int c = 0; c < kSlotColumns; ++c)
        EXPECT_EQ(pcm30[0][c], QString::number(c));
    // With the PCM30 code, an unmarked map still shows F in column 0 and S in column 16 of both
    // rows.
    for (int row : {1, 2}) {
        EXPECT_EQ(pcm30[row][0], S("F"));
        EXPECT_EQ(pcm30[row][16], S("S"));
        EXPECT_EQ(pcm30[row][1], S("."));
        EXPECT_EQ(pcm30[row][31], S("."));
    }
    QString tx = unused;
    tx[16] = u'*'; // position 17 of the map: timeslot 16
    // A '*' in the map wins over the fixed letter, but only in the row whose map carries it.
    const SlotGrid marked = ShowSlotGrid(kPcm30, tx, unused);
    EXPECT_EQ(marked[1][16], S("*"));
    EXPECT_EQ(marked[2][16], S("S"));
    EXPECT_EQ(marked[1][17], S("."));

    QString first = unused;
    first[0] = u'*';
    // PCM30 with CRC follows the same rule. A mark on slot 0 replaces F, and an unmarked slot 16
    // still shows S.
    EXPECT_EQ(ShowSlotGrid(kPcm30Crc, first, unused)[1][0], S("*"));
    EXPECT_EQ(ShowSlotGrid(kPcm30Crc, unused, unused)[1][16], S("S"));
    // These three codes keep F in column 0 but reserve nothing in column 16, so it shows the map's
    // '.'.
    for (int code : {kPcm31Crc, kPcm31, kUnframed}) {
        const SlotGrid g = ShowSlotGrid(code, unused, unused);
        EXPECT_EQ(g[1][0], S("F")) << code;
        EXPECT_EQ(g[1][16], S(".")) << code;
        EXPECT_EQ(g[2][16], S(".")) << code;
    }
    // A short or overlong map marks what it has and nothing past column 31.
    const SlotGrid shortMap = ShowSlotGrid(kPcm31, S("..*"), QString(40, u'*'));
    EXPECT_EQ(shortMap[1][2], S("*"));
    EXPECT_EQ(shortMap[1][3], S("."));
    EXPECT_EQ(shortMap[2][31], S("*"));
}

// The default fixture record is loaded first, so each expected value below is the name of the
// TBasicAnalyse field the cell reads.
TEST(E1FrameTest, BasicRowsByFrameType)
{
    e1_fixture::E1Record{}.load();
    const BasicRow bit{S("БИТ:"),
                       {Cell{S("Ошибки:"), S("Total_errors_BT")}, Cell{S("EFS:"), S("Efs_BT")},
                        Cell{S("Средняя скорость:"), S("Avg_error_rate_BT")}}};
    const BasicRow fas{S("FAS:"),
                       {Cell{S("Ошибки:"), S("Total_errors_FAS")}, Cell{S("EFS:"), S("Efs_FAS")},
                        Cell{S("Средняя скорость:"), S("Avg_error_rate_FAS")}}};
    const BasicRow code{S("КОД"),
                        {Cell{S("Ошибки:"), S("Total_errors_CODE")}, Cell{S("EFS:"), S("Efs_CODE")},
                         Cell{S("Средняя скорость:"), S("Avg_error_rate_CODE")}}};
    const BasicRow crc4{S("CRC4："),
                        {Cell{S("Ошибки:"), S("Total_errors_CRC4")}, Cell{S("EFS:"), S("Efs_CRC4")},
                         Cell{S("Средняя скорость:"), S("Avg_error_rate_CRC4")}}};
    const BasicRow ebit{S("E-BIT："),
                        {Cell{S("Ошибки:"), S("Total_errors_EBIT")}, Cell{S("EFS:"), S("Efs_EBIT")},
                         Cell{S("Средняя скорость:"), S("Avg_error_rate_EBIT")}}};
    // Frame type 0 puts this captionless EB/BBE row second, where FAS stands for the framed types,
    // and its third cell is empty.
    const BasicRow ebBbe{QString(), {Cell{S("EB:"), S("Eb")}, Cell{S("BBE:"), S("Bbe")}, Cell{}}};
    const BasicRow none{};
    const struct {
        int frameType;
        BasicRows expected;
    } cases[] = {
        {0, {bit, ebBbe, code, none, none, none}},  {1, {bit, fas, code, none, none, none}},
        {4, {bit, fas, code, none, none, none}},    {2, {bit, fas, code, crc4, ebit, none}},
        {3, {bit, fas, code, crc4, ebit, none}},    {9, {none, none, none, none, none, none}},
        {-1, {none, none, none, none, none, none}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BasicAnalysisRows(c.frameType, TBasicAnalyse), c.expected) << c.frameType;
}

// Frame type 0 shows only clock slip, in the first cell, and pattern 5 hides even that. Type 1
// fills four cells, type 2 fills all five, type 4 fills two, and code 7 leaves all five empty.
TEST(E1FrameTest, TerminalFrameAlarmCellsByFrameType)
{
    e1_fixture::E1Record{}.load();
    const Cell remote{S("Удаленная ошибка:"), S("RM_ALM")};
    const Cell frameLoss{S("Потеря кадров:"), S("FRAME_LS")};
    const Cell casLoss{S("Потеря CAS MF:"), S("CAS_MF_LS")};
    const Cell remoteMf{S("Удаленная ошибка суперкадра:"), S("RM_MF_ALM")};
    const Cell crcLoss{S("Ошибка CRC MF:"), S("CRC_MF_LS")};
    const Cell slip{S("Проскальзывание часов:"), S("clock_slip")};
    const Cell none{};
    // Cells in the order RM_ALM, FRAME_LS, CAS_MF_LS, RM_MF_ALM, CRC_MF_LS.
    const struct {
        int frameType, pattern;
        FrameAlarmCells expected;
    } cases[] = {
        {0, 4, {slip, none, none, none, none}},
        {0, 0, {slip, none, none, none, none}},
        {0, 5, {none, none, none, none, none}},
        {1, 5, {remote, frameLoss, casLoss, remoteMf, none}},
        {2, 0, {remote, frameLoss, casLoss, remoteMf, crcLoss}},
        {3, 0, {remote, frameLoss, crcLoss, none, none}}, // CRC multiframe loss in the CAS_MF_LS cell
        {4, 0, {remote, frameLoss, none, none, none}},
        {7, 0, {none, none, none, none, none}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TerminalFrameAlarmCells(c.frameType, c.pattern, TWanrnSecond), c.expected)
            << c.frameType << "/" << c.pattern;
}

} // namespace
