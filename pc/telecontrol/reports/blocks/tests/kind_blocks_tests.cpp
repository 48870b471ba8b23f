// The settings, statistics and result blocks on a bare workbook (the message
// pages' templates are not needed to check the cells the blocks write).
#include "blocks_test_support.h"
#include "cell_model.h"
#include "kind_blocks.h"
#include "report_kinds.h"
#include "u_display_records.h"

#include <gtest/gtest.h>

using namespace qv::tc;
using qv::wb::TCell;

namespace {

// Every text of the record is its own value code ("F", "R11", ...), so that a
// cell shows which value went into it.
void codeRecord(const QString& interfaceText, const QString& protocol, int mode)
{
    // Every record is cleared first, so no field set by an earlier case or test can leak into a
    // cell under test.
    dv::ClearRecord(TPublicInfo);
    dv::ClearRecord(TSetInfo);
    dv::ClearRecord(TBasicAnalyse);
    dv::ClearRecord(TWanrnSecond);
    dv::ClearRecord(TG821Analyse);
    dv::ClearRecord(TDianPing);
    dv::ClearRecord(TBaoWeng);
    TPublicInfo.start_time = S("T1");
    TPublicInfo.stop_time = S("T2");
    TPublicInfo.test_duration = S("T3");
    auto& s = TSetInfo;
    s.function_type = S("F");
    s.emulational_type = S("E");
    s.Interface_type = interfaceText;
    s.sync_async_mode = S("SA");
    s.pattern = S("PT");
    s.polarity = S("PO");
    s.PBRS_Stand = S("PR");
    s.insert_error_mode = S("EM");
    s.insert_error_rate = S("ER");
    s.Level = S("LV");
    s.Baud = S("B");
    s.Fsk_Stand = S("FS");
    s.center_frq = S("CF");
    s.tiaozp_frq = S("FD");
    s.pkt_data_len = S("LEN");
    s.pkt_stop_bit = S("STB");
    s.pkt_parity = S("PAR");
    s.msg_byte_logic = S("BL");
    s.msg_data_logic_t = S("TP");
    s.msg_data_logic = S("RP");
    s.msg_rule_type = protocol;
    s.equipment_addr_h = S("AH");
    s.equipment_addr_l = S("AL");
    s.soruce_address = S("SRC");
    s.aim_address = S("DST");
    s.transmit_mode = S("TM");
    s.transmit_mode_code = mode;
    s.transmit_command = S("TC");
    s.transmit_space = S("TS");
    // This is a real hex command rather than a code, because the command value is shown as spaced
    // bytes, here "68 0C 0C 68 53 01 40...".
    TBaoWeng.msg_data_con = S("680C0C6853014001");
    TBasicAnalyse.Total_errors = S("R1");
    TBasicAnalyse.avg_error_rate = S("R2");
    TBasicAnalyse.Efs = S("R3");
    TBasicAnalyse.Bai_Efs = S("R4");
    TWanrnSecond.signal_loss = S("R5");
    TWanrnSecond.pattern_loss = S("R6");
    TG821Analyse.Ses = S("R7");
    TG821Analyse.Es = S("R8");
    TG821Analyse.Dm = S("R9");
    TG821Analyse.Unava = S("R10");
    TG821Analyse.Ses_Rate = S("R11");
    TG821Analyse.Es_Rate = S("R12");
    TG821Analyse.dm_rate = S("R13");
    TG821Analyse.Unava_Rate = S("R14");
    TDianPing.Level = S("LM");
    TBaoWeng.total_r_msgs = S("M1");
    TBaoWeng.error_msgs = S("M2");
    TBaoWeng.msg_error_rate = S("M3");
    TBaoWeng.invalid_mags = S("M4");
    TBaoWeng.lost_msgs = S("M5");
    TBaoWeng.msg_lost_rate = S("M6");
}

// A first page as large as the message templates' (37 columns, 50 rows).
void firstPage(TCell& c)
{
    // Sizing sheet 0 like a message template puts every cell the blocks write inside it, such as
    // the page-number cell at column 30, row 49.
    c.SetColumnCount(37, 0);
    c.SetRowCount(51, 0);
}

// Labels and values of a row's three pairs, "label=value" ("" for empty cells).
QStringList pairTexts(const TCell& c, int row)
{
    // Each of kPairColumns' label/value column pairs becomes "label=value", or an empty string
    // when both cells are empty. A cleared pair therefore compares equal to {}. For example, row
    // 4's first pair reads "开始时间：=T1".
    QStringList texts;
    for (const auto& [label, value] : kPairColumns) {
        const QString l = c.cellText(label, row, 0), v = c.cellText(value, row, 0);
        texts << (l.isEmpty() && v.isEmpty() ? QString() : l + QLatin1Char('=') + v);
    }
    return texts;
}

// Inclusive at both ends. rowsFrom(9, 11) gives {9, 10, 11}, and rowsFrom(12, 11) gives an empty
// list, as needed when the last row written is 11.
std::vector<int> rowsFrom(int first, int last)
{
    std::vector<int> rows;
    for (int r = first; r <= last; ++r)
        rows.push_back(r);
    return rows;
}

} // namespace

// Walks every combination of interface kind, protocol and transmit mode 0 or 1. Each must give a
// non-empty pair list whose rows hold at most three pairs, with every code resolving to a pair
// whose value code is known.
TEST(KindBlocks, EveryCodeOfEveryPairListIsKnown)
{
    for (bool fsk : {false, true})
        for (const char* protocol : {"IEC102", "SC1801", "N4F", "无规约", "IEC101", "CDT"})
            for (int mode : {0, 1}) {
                const std::string_view list = SimulationPairs(fsk, S(protocol), mode);
                ASSERT_FALSE(list.empty()) << fsk << protocol << mode;
                for (const auto& row : PairRows(list)) {
                    EXPECT_LE(row.size(), 3u) << list;
                    for (std::string_view code : row) {
                        const ReportPair* pair = FindReportPair(code);
                        ASSERT_NE(pair, nullptr) << code;
                        EXPECT_TRUE(IsReportValueCode(pair->value)) << code;
                    }
                }
            }
    // Transmit mode 2 has no list; this is the case that the no-case simulation test below relies
    // on.
    EXPECT_TRUE(SimulationPairs(true, S("IEC101"), 2).empty());
    // codeRecord fills only R1 to R14, so R15 is not a value code. An unknown code reads as an
    // empty string.
    EXPECT_FALSE(IsReportValueCode("R15"));
    EXPECT_EQ(ReportValue("X"), QString());
}

// One row per case: interface, protocol, transmit mode; the second pair of
// row 6 (the address kind), the last row written and its pairs; the rows
// after it up to 11 are hidden.
TEST(KindBlocks, SimulationCasesPlaceTheirPairsAndHideTheRowsLeft)
{
    // The expected labels differ in spacing between protocol groups ("停  止  位" against "停 止 位"),
    // so each case pins its exact texts.
    struct Case {
        const char* interfaceText;
        const char* protocol;
        int mode;
        const char* address;
        int lastRow;
        std::array<const char*, 3> lastPairs;
    } cases[] = {
        {"RS232",
         "IEC102",
         1,
         "地址高字节：=AH",
         9,
         {"起  始  位：=1", "停  止  位：=STB", "奇偶校验：=PAR"}},
        {"RS232", "IEC102", 0, "地址高字节：=AH", 9, {"奇偶校验：=PAR", "", ""}},
        {"FSK", "IEC102", 1, "地址高字节：=AH", 11, {"停  止  位：=STB", "奇偶校验：=PAR", ""}},
        {"FSK", "IEC102", 0, "地址高字节：=AH", 10, {"起  始  位：=1", "停  止  位：=STB", "奇偶校验：=PAR"}},
        {"RS232", "SC1801", 1, "RTU地址：=DST", 9, {"停  止  位：=STB", "奇偶校验：=PAR", ""}},
        {"RS232", "N4F", 0, "RTU地址：=DST", 8, {"起  始  位：=1", "停  止  位：=STB", "奇偶校验：=PAR"}},
        {"FSK", "SC1801", 1, "RTU地址：=DST", 11, {"奇偶校验：=PAR", "", ""}},
        {"FSK", "N4F", 0, "RTU地址：=DST", 10, {"停  止  位：=STB", "奇偶校验：=PAR", ""}},
        {"FSK", "IEC101", 1, "源 地 址：=SRC", 11, {"停 止 位：=STB", "奇偶校验：=PAR", ""}},
        {"FSK", "DNP", 0, "源 地 址：=SRC", 10, {"起 始 位：=1", "停 止 位：=STB", "奇偶校验：=PAR"}},
        {"FSK",
         "无规约",
         1,
         "命令编辑：=68 0C 0C 68 53 01 40...",
         10,
         {"起 始 位：=1", "停 止 位：=STB", "奇偶校验：=PAR"}},
        {"FSK", "无规约", 0, "命令编辑：=68 0C 0C 68 53 01 40...", 10, {"奇偶校验：=PAR", "", ""}},
        {"RS232", "CDT", 1, "源 地 址：=SRC", 9, {"起 始 位：=1", "停 止 位：=STB", "奇偶校验：=PAR"}},
        {"RS232", "IEC104", 0, "源 地 址：=SRC", 9, {"奇偶校验：=PAR", "", ""}},
        {"RS232", "无规约", 1, "命令编辑：=68 0C 0C 68 53 01 40...", 9, {"奇偶校验：=PAR", "", ""}},
        {"RS232",
         "无规约",
         0,
         "命令编辑：=68 0C 0C 68 53 01 40...",
         8,
         {"停 止 位：=STB", "奇偶校验：=PAR", ""}},
    };
    // A fresh record and workbook for each case, so that no cell from an earlier case survives
    // into the next check.
    for (const Case& k : cases) {
        const std::string name =
            std::string(k.interfaceText) + " " + k.protocol + " " + std::to_string(k.mode);
        codeRecord(S(k.interfaceText), S(k.protocol), k.mode);
        TCell c;
        firstPage(c);
        FillKindPage(c, "WWW_FSK");
        EXPECT_EQ(pairTexts(c, 4), (QStringList{S("开始时间：=T1"), S("结束时间：=T2"), S("测试周期：=T3")}))
            << name;
        EXPECT_EQ(pairTexts(c, 5),
                  (QStringList{S("功能类型：=F"), S("测试类型：=E"), S("线路接口：=") + S(k.interfaceText)}))
            << name;
        // The protocol picks row 6's second pair. IEC102 shows the high address byte AH, and
        // SC1801 or N4F the RTU address from DST. IEC101, DNP, CDT and IEC104 show the source
        // address SRC, and no protocol shows the command.
        EXPECT_EQ(pairTexts(c, 6)[0], S("规约类型：=") + S(k.protocol)) << name;
        EXPECT_EQ(pairTexts(c, 6)[1], S(k.address)) << name;
        // The start-bit value "1" is not one of the codes codeRecord sets. Every other value in
        // these rows traces back to the record field that carries its code.
        EXPECT_EQ(pairTexts(c, k.lastRow),
                  (QStringList{S(k.lastPairs[0]), S(k.lastPairs[1]), S(k.lastPairs[2])}))
            << name;
        // The row after the last one written must be fully empty, not just hidden.
        EXPECT_EQ(pairTexts(c, k.lastRow + 1), (QStringList{{}, {}, {}})) << name;
        // Rows after the last written one, up to 11, are hidden. RS232 N4F mode 0 ends at 8 and
        // hides 9 to 11; FSK IEC102 mode 1 ends at 11 and hides nothing.
        EXPECT_EQ(hiddenRows(c), rowsFrom(k.lastRow + 1, 11)) << name;
    }
}

// With transmit mode 2 there is no pair list: only the time row is written, and rows 5 to 11 are
// all hidden.
TEST(KindBlocks, SimulationWithoutACaseShowsOnlyTheTimeRowAndStatisticsByProtocol)
{
    codeRecord(S("RS232"), S("IEC101"), 2);
    TCell c;
    firstPage(c);
    FillKindPage(c, "WWW_FSK");
    EXPECT_EQ(pairTexts(c, 4)[0], S("开始时间：=T1"));
    EXPECT_EQ(pairTexts(c, 5), (QStringList{{}, {}, {}}));
    EXPECT_EQ(hiddenRows(c), rowsFrom(5, 11));
    // The statistics sit at (column, row) points on rows 14 and 15, three per row at columns 5, 16
    // and 29.
    const std::pair<QPoint, const char*> statistics[] = {{{5, 14}, "M1"}, {{16, 14}, "M2"}, {{29, 14}, "M3"},
                                                         {{5, 15}, "M4"}, {{16, 15}, "M5"}, {{29, 15}, "M6"}};
    for (const auto& [at, value] : statistics)
        EXPECT_EQ(c.cellText(at.x(), at.y(), 0), S(value)) << value;

    // With no protocol the same statistics cells stay empty.
    codeRecord(S("RS232"), S("无规约"), 0);
    TCell none;
    firstPage(none);
    FillKindPage(none, "WWW_FSK");
    for (const auto& [at, value] : statistics)
        EXPECT_EQ(none.cellText(at.x(), at.y(), 0), QString()) << value;
}

TEST(KindBlocks, TheCommandShowsItsFirstSevenBytesSpacedWhateverItsLength)
{
    // Blanks inside the text are removed before pairs are taken. At most seven pairs are shown,
    // each followed by a blank, and "..." always ends the text, so "6801" gives "68 01 ..." and an
    // empty command gives "...".
    const std::pair<const char*, const char*> cases[] = {
        {"680C0C68530140", "68 0C 0C 68 53 01 40..."},
        {"680C0C6853014001020304050607080910", "68 0C 0C 68 53 01 40..."},
        {"680C0C68 530140AA", "68 0C 0C 68 53 01 40..."}, // a blank inside is closed up
        {"6801", "68 01 ..."},                            // each pair is followed by its blank
        {"", "..."},
    };
    for (const auto& [command, shown] : cases) {
        // codeRecord overwrites msg_data_con, so the case's command is set after it.
        codeRecord(S("FSK"), S("IEC101"), 0);
        TBaoWeng.msg_data_con = S(command);
        EXPECT_EQ(ReportValue("CMD"), S(shown)) << command;
    }
}

TEST(KindBlocks, MonitoringBlocksByInterfaceAndProtocol)
{
    // FSK: five settings rows, nothing hidden, the last row's third pair cleared.
    codeRecord(S("FSK"), S("IEC101"), 0);
    TCell fsk;
    firstPage(fsk);
    // A text left in the third value cell of row 9 must be cleared by the fill; the check on row 9
    // below expects {} there.
    fsk.SetCellText(24, 9, 0, S("stale"));
    // Bold set on a label cell beforehand shows that the fill replaces only the text and keeps the
    // cell's format.
    fsk.SetCellFontStyle(1, 5, 0, qv::wb::FontBold);
    FillKindPage(fsk, "baoweng_fsk");
    EXPECT_EQ(fsk.cellText(1, 5, 0), S("功能类型："));
    EXPECT_EQ(fsk.cell(1, 5, 0).fontStyle, qv::wb::FontBold); // the template's format stays
    EXPECT_EQ(pairTexts(fsk, 5),
              (QStringList{S("功能类型：=F"), S("线路接口：=FSK"), S("发送移频极性：=TP")}));
    EXPECT_EQ(pairTexts(fsk, 7), (QStringList{S("波 特 率：=B"), S("调制标准：=FS"), S("中心频率：=CF")}));
    EXPECT_EQ(pairTexts(fsk, 9), (QStringList{S("停 止 位：=STB"), S("奇偶校验：=PAR"), {}}));
    EXPECT_TRUE(hiddenRows(fsk).empty());
    // Statistics on row 12 run M1, M2, M4, M3 across columns 5, 13, 22 and 30, not in field order.
    const std::pair<int, const char*> statistics[] = {{5, "M1"}, {13, "M2"}, {22, "M4"}, {30, "M3"}};
    for (const auto& [col, value] : statistics)
        EXPECT_EQ(fsk.cellText(col, 12, 0), S(value)) << value;
    EXPECT_EQ(fsk.cellText(30, 49, 0), S("第 1 页"));

    // Another interface: three rows, 8 and 9 hidden.
    codeRecord(S("RS485"), S("CDT"), 0);
    TCell other;
    firstPage(other);
    FillKindPage(other, "baoweng_fsk");
    EXPECT_EQ(pairTexts(other, 5),
              (QStringList{S("功能类型：=F"), S("线路接口：=RS485"), S("字节高低位：=BL")}));
    EXPECT_EQ(pairTexts(other, 7),
              (QStringList{S("起 始 位：=1"), S("停 止 位：=STB"), S("奇偶校验：=PAR")}));
    EXPECT_EQ(hiddenRows(other), (std::vector<int>{8, 9}));

    // No protocol: no statistics, their rows 11 to 13 hidden.
    codeRecord(S("RS485"), S("无规约"), 0);
    TCell none;
    firstPage(none);
    FillKindPage(none, "baoweng_fsk");
    EXPECT_EQ(hiddenRows(none), (std::vector<int>{8, 9, 11, 12, 13}));
    for (const auto& [col, value] : statistics)
        EXPECT_EQ(none.cellText(col, 12, 0), QString()) << value;
}

TEST(KindBlocks, UnknownKindWritesNothing)
{
    codeRecord(S("FSK"), S("IEC101"), 0);
    TCell c;
    firstPage(c);
    const QString before = c.dump();
    // "BW" is a message view, not a kind name, so it matches no row, and neither does the empty
    // name. The dump must stay byte for byte the same.
    FillKindPage(c, "BW");
    FillKindPage(c, "");
    EXPECT_EQ(c.dump(), before);
}
