// What the QV4750 monitoring and simulation windows show of a record, without
// a window: the settings grids, captions, names, widths and counts.
#include "capture_detail_texts.h"

#include "u_display_records.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

// Declaring PrintTo inside Qt's namespace lets googletest find it by argument-dependent lookup for
// QString, so a failed EXPECT_EQ prints the text in quotes instead of a byte dump.
QT_BEGIN_NAMESPACE
// Readable failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace tcview;

namespace {

// A fixed record whose start time, stop time, duration and name reappear in kFixed; the record
// number is set, but none of the grids expected here show it.
dv::TPublicInfo info()
{
    dv::TPublicInfo i;
    i.Bianh = QStringLiteral("20050430001");
    i.record_name = QStringLiteral("REC");
    i.start_time = QStringLiteral("2005-04-30 10:00:00");
    i.stop_time = QStringLiteral("2005-04-30 10:05:00");
    i.test_duration = QStringLiteral("5min");
    return i;
}

// Every value tells which setting it is.
dv::TSetInfo settings(const QString& interfaceText, const QString& protocol, int mode)
{
    // Only the interface text, protocol and mode code are parameters, because those three choose
    // which items the grids list; every other field stays fixed across cases.
    dv::TSetInfo s;
    s.function_type = QStringLiteral("FNV");
    s.emulational_type = QStringLiteral("TTV");
    s.Interface_type = interfaceText;
    s.msg_rule_type = protocol;
    s.equipment_addr_h = QStringLiteral("AHV");
    s.equipment_addr_l = QStringLiteral("ALV");
    s.aim_address = QStringLiteral("AIMV");
    s.soruce_address = QStringLiteral("SRCV");
    s.Baud = QStringLiteral("BDV");
    s.transmit_mode = QStringLiteral("TMV");
    s.transmit_mode_code = mode;
    s.transmit_command = QStringLiteral("TCV");
    s.transmit_space = QStringLiteral("100ms");
    s.pkt_data_len = QStringLiteral("LENV");
    s.pkt_start_bit = QStringLiteral("1");
    s.pkt_stop_bit = QStringLiteral("STPV");
    s.pkt_parity = QStringLiteral("PARV");
    s.Fsk_Stand = QStringLiteral("FSV");
    s.center_frq = QStringLiteral("CFV");
    s.tiaozp_frq = QStringLiteral("DEVV");
    s.msg_data_logic_t = QStringLiteral("TXPV");
    s.msg_data_logic = QStringLiteral("RXPV");
    s.msg_byte_logic = QStringLiteral("BLV");
    return s;
}

// The four items every grid starts with, in this order, built from info(); each expected list
// below is kFixed followed by the case's own items.
const QStringList kFixed{QStringLiteral("开始时间：2005-04-30 10:00:00"),
                         QStringLiteral("结束时间：2005-04-30 10:05:00"), QStringLiteral("测试周期：5min"),
                         QStringLiteral("记录名称：REC")};

} // namespace

// Both lists come from the same record; only the interface and protocol change between them.
TEST(MonitoringGrid, FskShowsFourteenItemsOtherInterfacesNine)
{
    const QStringList fsk =
        MonitoringSettingTexts(info(), settings(QStringLiteral("FSK"), QStringLiteral("CDT"), 0));
    const QStringList fskExpected =
        kFixed + QStringList{QStringLiteral("功能类型：FNV"),       QStringLiteral("线路接口：FSK"),
                             QStringLiteral("发送移频极性 ：TXPV"), QStringLiteral("接收移频极性 ：RXPV"),
                             QStringLiteral("字节高低位：BLV"),     QStringLiteral("规约类型：CDT"),
                             QStringLiteral("波 特 率：BDV"),       QStringLiteral("调制标准：FSV"),
                             QStringLiteral("中心频率：CFV"),       QStringLiteral("调制频偏：DEVV"),
                             QStringLiteral("数据长度：LENV"),      QStringLiteral("起 始 位：1"),
                             QStringLiteral("停 止 位：STPV"),      QStringLiteral("奇偶校验：PARV")};
    EXPECT_EQ(fsk, fskExpected);

    const QStringList rs232 =
        MonitoringSettingTexts(info(), settings(QStringLiteral("RS232"), QStringLiteral("IEC101"), 0));
    const QStringList rs232Expected = kFixed + QStringList{QStringLiteral("功能类型：FNV"),
                                                           QStringLiteral("线路接口：RS232"),
                                                           QStringLiteral("字节高低位：BLV"),
                                                           QStringLiteral("规约类型：IEC101"),
                                                           QStringLiteral("波 特 率：BDV"),
                                                           QStringLiteral("数据长度：LENV"),
                                                           QStringLiteral("起 始 位：1"),
                                                           QStringLiteral("停 止 位：STPV"),
                                                           QStringLiteral("奇偶校验：PARV"),
                                                           {},
                                                           {},
                                                           {},
                                                           {},
                                                           {}};
    // The RS232 list is 4 fixed + 9 items + 5 empty strings = 18, the same length as the FSK list
    // of 4 + 14. The monitoring grid therefore keeps a fixed count of slots, and unused slots are
    // empty strings rather than missing.
    EXPECT_EQ(rs232, rs232Expected);
}

TEST(SimulationGrid, EveryCaseFillsItsItemsInReadingOrder)
{
    const std::map<QString, QString> item{
        {"FN", "功能类型：FNV"},       {"TT", "测试类型：TTV"},
        {"IF", "线路接口：%I"},        {"PR", "规约类型：%P"},
        {"AH", "地址高字节：AHV"},     {"AL", "地址低字节：ALV"},
        {"RTU", "RTU地址：AIMV"},      {"SRC", "源  地  址：SRCV"},
        {"AIM", "目的地址：AIMV"},     {"CMD", "命令编辑：68 04 07 00 00 00 AA..."},
        {"BD", "波 特  率 ：BDV"},     {"BD2", "波  特  率：BDV"},
        {"TM", "发送方式：TMV"},       {"TC", "发送报文：TCV"},
        {"TS", "发送间隔：100ms"},     {"LEN", "数据长度：LENV"},
        {"SB", "起  始  位：1"},       {"STP", "停  止  位：STPV"},
        {"PAR", "奇偶校验：PARV"},     {"FS", "调制标准：FSV"},
        {"CF", "中心频率：CFV"},       {"DEV", "调制频偏：DEVV"},
        {"TXP", "发送移频极性：TXPV"}, {"RXP", "接收移频极性：RXPV"},
    };
    struct Case {
        const char* interfaceText;
        const char* protocol;
        int mode;
        const char* items;
    };
    // Each case lists codes in the order the grid must show them after kFixed. IEC102 brings AH
    // and AL, SC1801 and N4F bring RTU, the IEC101, DNP, CDT and 华东101 cases bring SRC and AIM,
    // and no protocol brings none. FSK adds the modulation and polarity items, and mode 1 adds TC
    // and TS. The mode 2 case expects only kFixed and empty slots.
    const Case cases[] = {
        {"RS232", "IEC102", 1, "FN TT IF PR AH AL CMD BD TM TC TS LEN SB STP PAR"},
        {"RS232", "IEC102", 0, "FN TT IF PR AH AL CMD BD2 TM LEN SB STP PAR"},
        {"FSK", "IEC102", 1, "FN TT IF PR AH AL CMD TM TC TS BD FS CF DEV TXP RXP LEN SB STP PAR"},
        {"FSK", "IEC102", 0, "FN TT IF PR AH AL CMD TM BD FS CF DEV TXP RXP LEN SB STP PAR"},
        {"RS485", "SC1801", 1, "FN TT IF PR RTU CMD BD TM TC TS LEN SB STP PAR"},
        {"RS232", "N4F", 0, "FN TT IF PR RTU CMD BD2 TM LEN SB STP PAR"},
        {"FSK", "N4F", 1, "FN TT IF PR RTU CMD TM TC TS BD FS CF DEV TXP RXP LEN SB STP PAR"},
        {"FSK", "SC1801", 0, "FN TT IF PR RTU CMD TM BD FS CF DEV TXP RXP LEN SB STP PAR"},
        {"RS232", "无规约", 1, "FN TT IF PR CMD BD TM TC TS LEN SB STP PAR"},
        {"RS232", "无规约", 0, "FN TT IF PR CMD BD TM PAR LEN SB STP"},
        {"FSK", "无规约", 1, "FN TT IF PR CMD TM TC TS BD FS CF DEV TXP RXP LEN SB STP PAR"},
        {"FSK", "无规约", 0, "FN TT IF PR CMD TM BD FS CF DEV TXP RXP LEN SB STP PAR"},
        {"RS232", "IEC101", 1, "FN TT IF PR SRC AIM CMD BD TM TC TS LEN SB STP PAR"},
        {"RS232", "DNP", 0, "FN TT IF PR SRC AIM CMD BD2 TM LEN SB STP PAR"},
        {"FSK", "CDT", 1, "FN TT IF PR SRC AIM CMD TM TC TS BD FS CF DEV TXP RXP LEN SB STP PAR"},
        {"FSK", "华东101", 0, "FN TT IF PR SRC AIM CMD TM BD FS CF DEV TXP RXP LEN SB STP PAR"},
        {"FSK", "CDT", 2, ""},
    };
    // 30 bytes: the item shows seven of them.
    const QString command = QStringLiteral("680407000000") + QString(48, u'A');
    for (const Case& c : cases) {
        const QString interfaceText = QString::fromUtf8(c.interfaceText);
        const QString protocol = QString::fromUtf8(c.protocol);
        QStringList expected = kFixed;
        // SkipEmptyParts turns the empty code string of the mode 2 case into no items, and item.at
        // throws on a misspelt code, so a bad case fails instead of passing silently.
        for (const QString& code : QString::fromLatin1(c.items).split(u' ', Qt::SkipEmptyParts))
            expected << QString(item.at(code))
                            .replace(QStringLiteral("%I"), interfaceText)
                            .replace(QStringLiteral("%P"), protocol);
        // Pads with empty strings up to kSimulationSlots, so every case expects a list of exactly
        // that length.
        while (expected.size() < kSimulationSlots)
            expected << QString();
        // The streamed interface, protocol and mode name the failing case.
        EXPECT_EQ(SimulationSettingTexts(info(), settings(interfaceText, protocol, c.mode), command),
                  expected)
            << c.interfaceText << " " << c.protocol << " " << c.mode;
    }
    // FSK, CDT, mode 1: parity last in row 8; no protocol, mode 0: parity last in row 4.
    EXPECT_EQ(SimulationSettingTexts(info(), settings(QStringLiteral("FSK"), QStringLiteral("CDT"), 1),
                                     command)[23],
              QStringLiteral("奇偶校验：PARV"));
    // FSK with CDT and mode 1 has 20 items after the 4 fixed ones, so parity, the last, sits at
    // index 23. With no protocol and mode 0, parity is the eighth item (index 4 + 7 = 11), ahead
    // of LEN, SB and STP.
    EXPECT_EQ(SimulationSettingTexts(info(), settings(QStringLiteral("RS232"), QStringLiteral("无规约"), 0),
                                     command)[11],
              QStringLiteral("奇偶校验：PARV"));
}

TEST(SimulationGrid, ShortCommandIsTwentyCharactersOfItsSpacedForm)
{
    // The 30-byte command spaces out to "68 04 07 00 00 00 AA AA ...", and its first 20 characters
    // are seven bytes and six spaces. "6804" gives "68 04 ", which shows that each pair is
    // followed by a space, and an empty command leaves only "...".
    EXPECT_EQ(ShortCommandText(QStringLiteral("680407000000") + QString(48, u'A')),
              QStringLiteral("68 04 07 00 00 00 AA..."));
    EXPECT_EQ(ShortCommandText(QStringLiteral("6804")), QStringLiteral("68 04 ..."));
    EXPECT_EQ(ShortCommandText({}), QStringLiteral("..."));
}

TEST(DetailNames, CaptionAndSaveNameFollowTheModel)
{
    struct Case {
        int machineType;
        const char* caption;
        const char* monitoringName;
        const char* simulationName;
    };
    // Types 12 and 37 both give QV4750, 21 gives QV4755 and 22 gives QV4760. Type 17 gets no
    // model, so its caption starts at the view text and both save names are the bare record
    // number.
    const Case cases[] = {
        {12, "QV4750 报文监测明细[20050430001]", "QV4750_BW_20050430001", "QV4750_FZ_20050430001"},
        {37, "QV4750 报文监测明细[20050430001]", "QV4750_BW_20050430001", "QV4750_FZ_20050430001"},
        {21, "QV4755 报文监测明细[20050430001]", "QV4755_BW_20050430001", "QV4755_FZ_20050430001"},
        {22, "QV4760 报文监测明细[20050430001]", "QV4760_BW_20050430001", "QV4760_FZ_20050430001"},
        {17, "报文监测明细[20050430001]", "20050430001", "20050430001"},
    };
    const QString bianh = QStringLiteral("20050430001");
    for (const Case& c : cases) {
        // The caption is the model, a space, the given view text, 明细, and the record number in
        // brackets; save names put _BW_ for monitoring or _FZ_ for simulation after the model.
        EXPECT_EQ(DetailCaption(c.machineType, QStringLiteral("报文监测"), bianh),
                  QString::fromUtf8(c.caption));
        EXPECT_EQ(ProposedFileName(SaveNamePrefix(c.machineType, kMonitoring), bianh),
                  QString::fromUtf8(c.monitoringName));
        EXPECT_EQ(ProposedFileName(SaveNamePrefix(c.machineType, kSimulation), bianh),
                  QString::fromUtf8(c.simulationName));
    }
    // The record number is record data: no path comes of it.
    EXPECT_EQ(ProposedFileName(QStringLiteral("QV4750_BW_"), QStringLiteral("../a/b\\c:d*?\"<>|\t")),
              QStringLiteral("QV4750_BW_..abcd"));
    // Slashes, backslash, colon, wildcards, quote, angle brackets, pipe and tab are dropped while
    // letters and dots stay, giving ..abcd. With no prefix, a name made only of dots comes out
    // empty.
    EXPECT_EQ(ProposedFileName({}, QStringLiteral("..")), QString());
}

TEST(DetailNames, RenderingWidthsPerViewAndProtocol)
{
    struct Case {
        const char* protocol;
        int display, monitoringReport, simulationReport;
    };
    // Display width only separates protocol from no protocol, 44 against 63. The simulation report
    // is the one width that also tells protocols apart: 56 for the two 101 variants and 54 for DNP
    // and CDT.
    const Case cases[] = {
        {"IEC101", 44, 50, 56}, {"华东101", 44, 50, 56}, {"DNP", 44, 50, 54},
        {"CDT", 44, 50, 54},    {"无规约", 63, 80, 84},
    };
    for (const Case& c : cases) {
        const QString protocol = QString::fromUtf8(c.protocol);
        // The streamed protocol names the failing case.
        EXPECT_EQ(DisplayWidth(protocol), c.display) << c.protocol;
        EXPECT_EQ(ReportWidth(kMonitoring, protocol), c.monitoringReport) << c.protocol;
        EXPECT_EQ(ReportWidth(kSimulation, protocol), c.simulationReport) << c.protocol;
    }
}

TEST(Recount, StoresCountsAndTheErrorRate)
{
    dv::TBaoWeng stats;
    // The four counts sum to the total, 10 + 2 + 1 + 3 = 16; the second and third are stored as
    // the error and invalid counts. The rate is 3 of 16 = 18.750%, written with three decimals and
    // a percent sign.
    StoreVerdictCount(stats, {10, 2, 1, 3});
    EXPECT_EQ(stats.total_r_msgs, QStringLiteral("16"));
    EXPECT_EQ(stats.error_msgs, QStringLiteral("2"));
    EXPECT_EQ(stats.invalid_mags, QStringLiteral("1"));
    EXPECT_EQ(stats.msg_error_rate, QStringLiteral("18.750%"));
    // An all-zero count stores the total "0" and the bare rate "0%", not a three-decimal figure.
    StoreVerdictCount(stats, {});
    EXPECT_EQ(stats.total_r_msgs, QStringLiteral("0"));
    EXPECT_EQ(stats.msg_error_rate, QStringLiteral("0%"));
}
