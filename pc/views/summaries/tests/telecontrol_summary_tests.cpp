// The telecontrol record summary: one Detail_QV4750_Struct row of known
// values in, the display texts of the current-record view out; and opening
// such records through the program's loaders.
#include "browser_fixture.h"
#include "link_globals.h"
#include "record_opening.h"
#include "record_opening_fakes.h"
#include "telecontrol_summary.h"
#include "u_dataview.h"
#include "u_parse.h"
#include "u_upload_areas.h"

#include <cstring>
#include <map>
#include <memory>

#include <gtest/gtest.h>

namespace {

using opening_fakes::RecordingHost;

using Values = std::map<QString, QVariant>;

// Fixture that puts one Detail_QV4750_Struct row into the browser database, runs
// LoadTelecontrolSummary on it and checks the display globals the loader fills.
class TelecontrolSummary : public browser_fixture::BrowserDatabase {
  protected:
    void SetUp() override
    {
        BrowserDatabase::SetUp();
        // Clearing both the current-record view and TPublicInfo before and after each test keeps
        // one test's texts out of the next.
        ClearAll();
    }
    void TearDown() override
    {
        ClearAll();
        // The upload test sets ByteOrder, and both globals go back to their defaults here so later
        // tests start from the same state.
        ByteOrder = 0;
        Ttest_machine_inf = {};
        BrowserDatabase::TearDown();
    }
    static void ClearAll()
    {
        GetDataView().ClearCurrentRecord();
        dv::ClearRecord(TPublicInfo);
    }

    // A Code_Def row of the telecontrol table: "cn field=value" under the
    // Chinese key, "en field=value" under the English one, in place of the shipped row.
    void addCode(const char* field, const char* value)
    {
        // The shipped row for this field and value is deleted first, so the inserted row is the
        // only match. The "cn " and "en " prefixes show which language column the summary read.
        qv::SqlQuery(db(), S("delete from Code_Def where Table_Name='Detail_QV4750_Struct' and Field_Name=:F "
                             "and Field_Value=:V"))
            .bindRaw(S("F"), S(field))
            .bindRaw(S("V"), S(value))
            .exec();
        qv::SqlQuery q(db(), S("insert into Code_Def(Table_Name, Field_Name, Field_Value, Chinese_desc, "
                               "english_desc) values ('Detail_QV4750_Struct', :F, :V, :C, :E)"));
        // For field "S_Baud" and value "1" the key is "S_Baud=1", so the Chinese text is "cn
        // S_Baud=1".
        const QString key = S(field) + S("=") + S(value);
        q.bindRaw(S("F"), S(field))
            .bindRaw(S("V"), S(value))
            .bindRaw(S("C"), S("cn ") + key)
            .bindRaw(S("E"), S("en ") + key)
            .exec();
    }

    // Builds the column and placeholder lists from the map, with Bianh first; any column not in
    // the map stays null. {s_level: -10.0} gives insert into Detail_QV4750_Struct(Bianh,s_level)
    // values (:Bianh,:s_level).
    void addRow(const Values& values)
    {
        QStringList columns{S("Bianh")};
        QStringList params{S(":Bianh")};
        for (const auto& [column, value] : values) {
            columns << column;
            params << S(":") + column;
        }
        qv::SqlQuery q(db(), S("insert into Detail_QV4750_Struct(%1) values (%2)")
                                 .arg(columns.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
        q.bindRaw(S("Bianh"), kBianh);
        for (const auto& [column, value] : values)
            q.bindRaw(column, value);
        q.exec();
    }

    // Loads a record of the machine type with these columns (all others null).
    void load(const Values& values, int machineType = 12)
    {
        // Every load starts from an empty view and an empty table, so the select can only find
        // this row.
        ClearAll();
        db().execScript(S("delete from Detail_QV4750_Struct"));
        // The record number and machine type are set as the browser sets them before calling the
        // loader. The voltage test shows the summary takes the model from
        // TPublicInfo.machine_type.
        TPublicInfo.Bianh = kBianh;
        TPublicInfo.machine_type = machineType;
        addRow(values);
        qv::SqlQuery q(db(), S("select * from Detail_QV4750_Struct where bianh=:bianh"));
        q.bind(S("Bianh"), kBianh).open();
        // May throw TRecordFieldError, which failingColumn catches.
        LoadTelecontrolSummary(q);
    }

    // The column that stopped the load; empty when it went through.
    QString failingColumn(const Values& values)
    {
        // Returns the column that TRecordFieldError names, or an empty string when the whole row
        // loaded.
        try {
            load(values);
        } catch (const TRecordFieldError& e) {
            return e.column();
        }
        return {};
    }

    // The record number shared by the inserted row, TPublicInfo and the select.
    const QString kBianh = S("20240507001");
};

// The Field_Name values are spelled as the summary looks them up; some differ in case from the
// detail columns ("S_Function_type" against s_function_type).
TEST_F(TelecontrolSummary, CodeTextsAlwaysTakeTheChineseColumn)
{
    addCode("S_Function_type", "1");
    addCode("s_test_time_type", "2");
    addCode("S_Pattern", "3");
    addCode("S_Pkt_Parity", "1");
    addCode("s_msg_rule_type", "7");
    addCode("s_transmit_mode", "2");
    addCode("s_msg_data_logic_t", "0");
    // Every language name, including an empty one, must give the same "cn " texts.
    for (const char* language : {"RUSSIAN", "ENGLISH", "CHINESE", ""}) {
        LanguageName = S(language);
        load({{S("s_function_type"), 1},
              {S("s_test_time_type"), 2},
              {S("s_pattern"), 3},
              {S("s_pkt_parity"), 1},
              {S("s_msg_rule_type"), 7},
              {S("s_transmit_mode"), 2},
              {S("s_msg_data_logic_t"), 0}});
        // Besides the text, the summary keeps the raw code in the matching _code field.
        EXPECT_EQ(TSetInfo.function_type, S("cn S_Function_type=1")) << language;
        EXPECT_EQ(TSetInfo.function_type_code, 1);
        EXPECT_EQ(TSetInfo.test_time_type, S("cn s_test_time_type=2"));
        EXPECT_EQ(TSetInfo.pattern, S("cn S_Pattern=3"));
        EXPECT_EQ(TSetInfo.pkt_parity, S("cn S_Pkt_Parity=1"));
        EXPECT_EQ(TSetInfo.msg_rule_type, S("cn s_msg_rule_type=7"));
        EXPECT_EQ(TSetInfo.msg_rule_type_code, 7);
        EXPECT_EQ(TSetInfo.transmit_mode, S("cn s_transmit_mode=2"));
        EXPECT_EQ(TSetInfo.transmit_mode_code, 2);
        EXPECT_EQ(TSetInfo.msg_data_logic_t, S("cn s_msg_data_logic_t=0"));
        // A code without a row has no text.
        EXPECT_EQ(TSetInfo.polarity, S(""));
    }
}

// Only functions 3 and 4 with interface 0 get the literal "FSK". Every other pair, including
// function 3 with interface 1 or functions 1 and 2 with interface 0, looks the interface up in
// Code_Def.
TEST_F(TelecontrolSummary, TheFskInterfaceNeedsNoLookup)
{
    addCode("S_Interface_type", "0");
    addCode("S_Interface_type", "1");
    const struct {
        int function;
        int interface;
        const char* text;
    } cases[] = {
        {3, 0, "FSK"},
        {4, 0, "FSK"},
        {3, 1, "cn S_Interface_type=1"},
        {1, 0, "cn S_Interface_type=0"},
        {2, 0, "cn S_Interface_type=0"},
    };
    // Each case replaces the row, so the texts come from that case alone.
    for (const auto& c : cases) {
        load({{S("s_function_type"), c.function}, {S("s_interface_type"), c.interface}});
        EXPECT_EQ(TSetInfo.Interface_type, S(c.text)) << c.function << " " << c.interface;
    }
}

TEST_F(TelecontrolSummary, FskStandardBaudAndFrequenciesFollowEachOther)
{
    addCode("S_Baud", "1");
    addCode("S_Interface_type", "1");
    // The parameter row is keyed by the baud text as looked up ("cn S_Baud=1") and by the standard
    // text. Its frequencies appear only when both match what the summary resolved.
    exec("insert into DianL_Stand_Parm(S_Baud, S_Fsk_Stand, r_center_frq, r_tiaozp_frq) "
         "values ('cn S_Baud=1', 'u – 4f', 1700, 400)");
    // Function 1: the standard of the stored baud row and code, then the
    // frequencies of the baud text and that standard.
    load({{S("s_function_type"), 1}, {S("s_baud"), 1}, {S("s_fsk_stand"), 3}});
    EXPECT_EQ(TSetInfo.Fsk_Stand, S("u – 4f"));
    EXPECT_EQ(TSetInfo.Baud, S("cn S_Baud=1"));
    // The stored frequencies come back as integer texts: 1700 reads "1700".
    EXPECT_EQ(TSetInfo.center_frq, S("1700"));
    EXPECT_EQ(TSetInfo.tiaozp_frq, S("400"));

    // The data channel test on an FSK interface has a standard too.
    load({{S("s_function_type"), 3}, {S("s_interface_type"), 0}, {S("s_baud"), 0}, {S("s_fsk_stand"), 1}});
    // Function 3 on interface 0 with standard code 1 yields a standard text even though no
    // parameter row matches it.
    EXPECT_EQ(TSetInfo.Fsk_Stand, S("CDT"));
    // No parameter row for the pair: both frequencies read "0".
    EXPECT_EQ(TSetInfo.center_frq, S("0"));
    EXPECT_EQ(TSetInfo.tiaozp_frq, S("0"));

    // On another interface it has none.
    load({{S("s_function_type"), 3}, {S("s_interface_type"), 1}, {S("s_baud"), 1}, {S("s_fsk_stand"), 3}});
    EXPECT_EQ(TSetInfo.Interface_type, S("cn S_Interface_type=1"));
    // Function 3 on interface 1 gives this fixed text instead of a standard, and the frequencies
    // stay "0".
    EXPECT_EQ(TSetInfo.Fsk_Stand, S("NoMeansing"));
    EXPECT_EQ(TSetInfo.center_frq, S("0"));
}

TEST_F(TelecontrolSummary, StoredSettingsAndUnits)
{
    load({{S("s_transmit_space"), 500},
          {S("s_level"), -10.0},
          {S("c_PBRS_Stand"), S("  部颁 ")},
          {S("s_soruce_address"), 513},
          {S("s_aim_address"), 7},
          {S("s_equipment_addr_h"), 1},
          {S("s_equipment_addr_l"), 255}});
    // Numbers get their unit with no space. -10.0 prints as "-10", and c_PBRS_Stand is trimmed of
    // its surrounding spaces.
    EXPECT_EQ(TSetInfo.transmit_space, S("500ms"));
    EXPECT_EQ(TSetInfo.Level, S("-10dBm"));
    EXPECT_EQ(TSetInfo.PBRS_Stand, S("部颁"));
    // pkt_start_bit reads "1" even though no column for it was stored.
    EXPECT_EQ(TSetInfo.pkt_start_bit, S("1"));
    EXPECT_EQ(TSetInfo.soruce_address, S("513"));
    EXPECT_EQ(TSetInfo.aim_address, S("7"));
    EXPECT_EQ(TSetInfo.equipment_addr_h, S("1"));
    EXPECT_EQ(TSetInfo.equipment_addr_l, S("255"));

    load({{S("s_level"), 5.5}});
    EXPECT_EQ(TSetInfo.Level, S("5.5dBm"));
    // A null transmit space gives an empty number, leaving only the unit "ms".
    EXPECT_EQ(TSetInfo.transmit_space, S("ms"));
}

// The command text depends on the rule and command pair. A pair the summary does not know, such as
// rule 15 or command 3, gives an empty text, but the code is still copied.
TEST_F(TelecontrolSummary, TheSimulationCommandIsThatOfTheProtocolRow)
{
    const struct {
        int rule;
        int command;
        const char* text;
    } cases[] = {
        {1, 1, "召唤1级数据"}, {2, 0, "召唤子站"}, {0, 0, "编辑命令发送"}, {0, 1, ""},
        {15, 0, ""},           {1, 3, ""},
    };
    for (const auto& c : cases) {
        load({{S("s_msg_rule_type"), c.rule}, {S("s_transmit_command"), c.command}});
        EXPECT_EQ(TSetInfo.transmit_command, S(c.text)) << c.rule << " " << c.command;
        EXPECT_EQ(TSetInfo.transmit_command_code, c.command);
    }
}

// Stars appear only when all three delays are 65535. If any one differs, every delay prints as its
// number plus " ms", and null delays read "0 ms".
TEST_F(TelecontrolSummary, DelaysOfNoAnswerShowStars)
{
    const struct {
        QVariant max, min, avg;
        const char* maxText;
        const char* minText;
        const char* avgText;
    } cases[] = {
        {65535, 65535, 65535, "****", "****", "****"},
        {65535, 10, 65535, "65535 ms", "10 ms", "65535 ms"},
        {120, 3, 40, "120 ms", "3 ms", "40 ms"},
        {QVariant(), QVariant(), QVariant(), "0 ms", "0 ms", "0 ms"},
    };
    for (const auto& c : cases) {
        load({{S("r_max_delay"), c.max}, {S("r_min_delay"), c.min}, {S("r_avg_delay"), c.avg}});
        EXPECT_EQ(IEC104_Struct.max_delay, S(c.maxText));
        EXPECT_EQ(IEC104_Struct.min_delay, S(c.minText));
        EXPECT_EQ(IEC104_Struct.avg_delay, S(c.avgText));
    }
}

// The stored length counts bytes and is doubled to a count of hex digits, and the content is cut
// to that many digits. Length 4 keeps 8 digits, "0A1B2C3D". Length 20 asks for 40, more than the
// 12 stored, so the whole text stays. Zero or null gives an empty text.
TEST_F(TelecontrolSummary, MessageTemplateKeepsTwoDigitsAByte)
{
    const struct {
        QVariant length;
        std::int64_t doubled;
        const char* text;
    } cases[] = {
        {4, 8, "0A1B2C3D"},
        {0, 0, ""},
        {20, 40, "0A1B2C3D4E5F"},
        {QVariant(), 0, ""},
    };
    for (const auto& c : cases) {
        load({{S("s_msg_data_tmplen"), c.length}, {S("s_msg_data_con"), S("0A1B2C3D4E5F")}});
        EXPECT_EQ(TBaoWeng.msg_data_tmplen, c.doubled);
        EXPECT_EQ(TBaoWeng.msg_data_con, S(c.text)) << c.length.toString().toStdString();
    }
}

// Rates follow one rule: exactly 0 reads "0%", exactly 1 reads "100%", and anything else becomes a
// percentage with three decimals (0.25 gives "25.000%", 0.125 gives "12.500%").
TEST_F(TelecontrolSummary, CountsRatiosAndPercentages)
{
    load({{S("r_total_errors"), 1234.0},
          {S("r_avg_error_rate"), 0.000125},
          {S("r_efs"), 17},
          {S("r_BAI_efs"), 0.25},
          {S("r_signal_loss"), 2},
          {S("r_pattern_loss"), 3},
          {S("r_ses"), 4},
          {S("r_es"), 5},
          {S("r_dm"), 6},
          {S("r_unava"), 7},
          {S("r_ses_rate"), 1.0},
          {S("r_es_rate"), 0.0},
          {S("r_dm_rate"), 0.5},
          {S("r_unava_rate"), 0.125},
          {S("r_total_r_msgs"), 100},
          {S("r_error_msgs"), 4},
          {S("r_msg_error_rate"), 0.04},
          {S("r_msg_lost_rate"), 0.0},
          {S("r_invalid_mags"), 1},
          {S("r_lost_msgs"), 2},
          {S("r_msg_data"), S("68040B00")}});
    EXPECT_EQ(TBasicAnalyse.Total_errors, S("1234"));
    // A small average error rate takes the exponent form with three decimals and a three-digit
    // exponent: 0.000125 becomes "1.250E-004".
    EXPECT_EQ(TBasicAnalyse.avg_error_rate, S("1.250E-004"));
    EXPECT_EQ(TBasicAnalyse.Efs, S("17"));
    EXPECT_EQ(TBasicAnalyse.Bai_Efs, S("25.000%"));
    EXPECT_EQ(TWanrnSecond.signal_loss, S("2"));
    EXPECT_EQ(TWanrnSecond.pattern_loss, S("3"));
    EXPECT_EQ(TG821Analyse.Ses, S("4"));
    EXPECT_EQ(TG821Analyse.Es, S("5"));
    EXPECT_EQ(TG821Analyse.Dm, S("6"));
    EXPECT_EQ(TG821Analyse.Unava, S("7"));
    EXPECT_EQ(TG821Analyse.Ses_Rate, S("100%"));
    EXPECT_EQ(TG821Analyse.Es_Rate, S("0%"));
    EXPECT_EQ(TG821Analyse.dm_rate, S("50.000%"));
    EXPECT_EQ(TG821Analyse.Unava_Rate, S("12.500%"));
    EXPECT_EQ(TBaoWeng.total_r_msgs, S("100"));
    EXPECT_EQ(TBaoWeng.error_msgs, S("4"));
    EXPECT_EQ(TBaoWeng.msg_error_rate, S("4.000%"));
    EXPECT_EQ(TBaoWeng.msg_lost_rate, S("0%"));
    EXPECT_EQ(TBaoWeng.invalid_mags, S("1"));
    EXPECT_EQ(TBaoWeng.lost_msgs, S("2"));
    EXPECT_EQ(TBaoWeng.msg_data, S("68040B00"));

    // Large counts take the exponent form; none stored, no text.
    load({{S("r_total_errors"), 12345678901.0}, {S("r_avg_error_rate"), 1.0}});
    // 12345678901 rounds to four significant digits, "1.235E+010", while 1234.0 stayed "1234". An
    // average rate of 1.0 follows the "100%" rule.
    EXPECT_EQ(TBasicAnalyse.Total_errors, S("1.235E+010"));
    EXPECT_EQ(TBasicAnalyse.avg_error_rate, S("100%"));
    load({});
    // With nothing stored, the total-errors text is empty but the average rate reads "0".
    EXPECT_EQ(TBasicAnalyse.Total_errors, S(""));
    EXPECT_EQ(TBasicAnalyse.avg_error_rate, S("0"));
}

TEST_F(TelecontrolSummary, NetworkTestTexts)
{
    load({{S("s_OwerIP"), -1062731510},
          {S("s_MaskIP"), -256},
          {S("s_GatewayIP"), 3232235777LL},
          {S("s_HomesiteIP"), 167772167},
          {S("s_FollowsiteIP"), 0},
          {S("r_SendCount"), 20},
          {S("r_RecCount"), 19},
          {S("r_loss_msg_rate"), 0.0125},
          {S("s_ping_packet_len"), 64}});
    EXPECT_EQ(IEC104_Struct.OwerIP, S("192.168.1.10"));
    EXPECT_EQ(IEC104_Struct.MaskIP, S("255.255.255.0"));
    EXPECT_EQ(IEC104_Struct.GatewayIP, S("192.168.1.1"));
    EXPECT_EQ(IEC104_Struct.HomesiteIP, S("10.0.0.7"));
    EXPECT_EQ(IEC104_Struct.FollowsiteIP, S("0.0.0.0"));
    EXPECT_EQ(IEC104_Struct.PingIP, S("0.0.0.0"));
    EXPECT_EQ(IEC104_Struct.SendCount, S("20"));
    EXPECT_EQ(IEC104_Struct.RecCount, S("19"));
    // 0.0125 follows the three-decimal percentage rule, giving "1.250%".
    EXPECT_EQ(IEC104_Struct.loss_msg_rate, S("1.250%"));
    EXPECT_EQ(IEC104_Struct.ping_packet_len, S("64 bytes"));
}

// This level has one decimal (-23.44 gives "-23.4", 1.0 gives "1.0") unless it is zero or null,
// which gives "0". Types 21, 22 and 37 append the voltage with three decimals; type 12 does not.
TEST_F(TelecontrolSummary, TheVoltageFollowsTheRecordsModelNotTheConnectedOne)
{
    const struct {
        int record;
        int connected;
        QVariant level;
        const char* text;
    } cases[] = {
        {21, 12, 5.5, "5.5dBm(12.000V)"}, {22, 12, 5.5, "5.5dBm(12.000V)"},
        {37, 0, 5.5, "5.5dBm(12.000V)"},  {12, 21, 5.5, "5.5dBm"},
        {12, 12, 1.0, "1.0dBm"},          {21, 21, 1.0, "1.0dBm(12.000V)"},
        {12, 12, -23.44, "-23.4dBm"},     {12, 12, 0.0, "0dBm"},
        {12, 12, QVariant(), "0dBm"},
    };
    for (const auto& c : cases) {
        // MachineType is the connected instrument; the record's own type goes to load and into
        // TPublicInfo, and only that type decides the voltage.
        MachineType = static_cast<std::uint8_t>(c.connected);
        load({{S("r_level"), c.level}, {S("r_voltag"), 12.0}}, c.record);
        EXPECT_EQ(TDianPing.Level, S(c.text)) << c.record << " " << c.level.toString().toStdString();
    }
}

// Two cases show the error using the summary's spelling rather than the table's: "S_Function_type"
// and "R_Total_errors". A value too large for 32 bits (4294967296) fails an address column, and so
// does a dotted address text.
TEST_F(TelecontrolSummary, ANumberColumnThatIsNoNumberNamesItself)
{
    // The error names the column as the summary spells it.
    const struct {
        const char* column;
        QVariant stored;
        const char* named;
    } cases[] = {
        {"s_function_type", S("x"), "S_Function_type"},
        {"s_msg_rule_type", S("1.5"), "s_msg_rule_type"},
        {"s_transmit_mode", S("m"), "s_transmit_mode"},
        {"s_transmit_command", S("c"), "s_transmit_command"},
        {"r_total_errors", S("many"), "R_Total_errors"},
        {"s_msg_data_tmplen", S("n"), "s_msg_data_tmplen"},
        {"s_OwerIP", S("192.168.1.10"), "s_OwerIP"},
        {"s_PingIP", 4294967296LL, "s_PingIP"},
        {"r_SendCount", S("s"), "r_SendCount"},
        {"r_loss_msg_rate", S("r"), "r_loss_msg_rate"},
        {"s_ping_packet_len", S("p"), "s_ping_packet_len"},
        {"r_avg_delay", S("d"), "r_avg_delay"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failingColumn({{S(c.column), c.stored}}), S(c.named)) << c.column;
    // The voltage is read only for the models that measure it.
    EXPECT_EQ(failingColumn({{S("r_voltag"), S("v")}}), S(""));
    // The interface is a number only where the FSK rule needs one.
    EXPECT_EQ(failingColumn({{S("s_function_type"), 1}, {S("s_interface_type"), S("i")}}), S(""));
    // With function 3 the FSK rule reads the interface as a number, so a text there stops the
    // load.
    EXPECT_EQ(failingColumn({{S("s_function_type"), 3}, {S("s_interface_type"), S("i")}}),
              S("S_Interface_type"));
    // Texts shown as stored are never converted.
    EXPECT_EQ(failingColumn({{S("r_efs"), S("e")}, {S("r_msg_error_rate"), S("x")}}), S(""));
    EXPECT_EQ(TBasicAnalyse.Efs, S("e"));
    // A rate column holding a non-number reads "0%" here instead of stopping the load.
    EXPECT_EQ(TBaoWeng.msg_error_rate, S("0%"));
}

// Every column the summary reads is in the table: a row of nothing but its
// number loads, and the record opens its window.
TEST_F(TelecontrolSummary, ARecordOfTheProgramsTableOpensThroughItsLoader)
{
    // Each case gives the record's machine type, its function text as the browser shows it, an
    // optional rule text and the window expected to open.
    const struct {
        int machineType;
        const char* function;
        const char* rule;
        const char* window;
    } cases[] = {
        {12, "FSK误码测试", nullptr, "TDetail_QV4750_FSKFrm"},
        {21, "报文监测", "IEC104", "TDetail_QV4760_BW104Frm"},
        {37, "以太网测试", nullptr, "TDetail_QV4760_PINGFrm"},
    };
    // The update rewrites the Chinese text of every s_msg_rule_type row in the table, so the
    // stored rule 9 resolves to "IEC104".
    addCode("s_msg_rule_type", "9");
    exec("update Code_Def set Chinese_desc='IEC104' where Table_Name='Detail_QV4750_Struct' and "
         "Field_Name='s_msg_rule_type'");
    for (const auto& c : cases) {
        // Both the master and detail tables are emptied, so the opener finds only this case's
        // record.
        db().execScript(S("delete from Master_Result; delete from Detail_QV4750_Struct"));
        addRecord(kBianh, c.machineType, S(c.function));
        // Only the case with a rule text stores rule 9; the others leave the rule null.
        addRow(c.rule ? Values{{S("s_msg_rule_type"), 9}, {S("r_level"), 2.5}, {S("r_voltag"), 48.0}}
                      : Values{{S("r_level"), 2.5}, {S("r_voltag"), 48.0}});
        RecordingHost host;
        const TRecordLoaders loaders = ProgramRecordLoaders();
        TRecordOpener opener(db(), loaders, host);
        opener.Open(kBianh, S(c.function));
        EXPECT_EQ(host.opened(), QStringList{S("open ") + S(c.window)})
            << host.events.join(S("|")).toStdString();
        // No message means the loader raised no field error while the record opened.
        EXPECT_TRUE(host.messages().isEmpty()) << host.messages().join(S("|")).toStdString();
        // Type 12 records show no voltage; the other two append "(48.000V)".
        EXPECT_EQ(TDianPing.Level, c.machineType == 12 ? S("2.5dBm") : S("2.5dBm(48.000V)"));
    }
}

// A non-number in a number column means the opener shows one message naming the column and opens
// no window.
TEST_F(TelecontrolSummary, AnUnreadableColumnOpensNoWindow)
{
    addRecord(kBianh, 21, S("FSK误码测试"));
    addRow({{S("s_transmit_command"), S("seven")}});
    RecordingHost host;
    const TRecordLoaders loaders = ProgramRecordLoaders();
    TRecordOpener opener(db(), loaders, host);
    opener.Open(kBianh, S("FSK误码测试"));
    EXPECT_TRUE(host.opened().isEmpty());
    ASSERT_EQ(host.messages().size(), 1);
    EXPECT_TRUE(host.messages()[0].contains(S("s_transmit_command"))) << host.messages()[0].toStdString();
}

// A QV4755 record as the instrument uploads it (little-endian, the network
// block's addresses high octet first): level -10 dBm sent every 500 ms,
// 5.5 dBm received at 12 V, address 192.168.1.10, no ping answered, 1.25 %
// of the messages lost, 64-byte pings.
void PutQV4755Record(TRecordSlots& area)
{
    // The record is built in the first slot only; the first 289 bytes are zeroed so that every
    // field not written below reads as zero.
    area.Reset();
    std::uint8_t* p = area.Slot[0].data();
    std::memset(p, 0, 289);
    // The record name the test later expects in TPublicInfo.record_name.
    std::memcpy(p, "Net", 3);
    // Writes v little-endian: 3600 (0x00000E10) goes in as 10 0E 00 00.
    const auto u32 = [p](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            p[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    // Copies the float's bit pattern into an integer, then stores it with u32, so floats are
    // little-endian too.
    const auto f32 = [&u32](std::size_t at, float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        u32(at, bits);
    };
    const std::uint8_t start[] = {11, 3, 7, 13, 5, 9};
    const std::uint8_t stop[] = {11, 3, 7, 14, 5, 9};
    // Six bytes each at offsets 76 and 84; the two arrays differ only in their fourth byte.
    std::memcpy(p + 76, start, 6);
    std::memcpy(p + 84, stop, 6);
    u32(92, 3600);
    f32(12, -10.0f); // s_level
    // 500 is 0x01F4, so the low byte F4 comes first.
    p[74] = 0xF4;    // s_transmit_space 500
    p[75] = 0x01;
    f32(100, 5.5f); // r_level
    const std::uint8_t address[] = {192, 168, 1, 10};
    // The address bytes are copied in order, high octet first, unlike the little-endian fields
    // around them.
    std::memcpy(p + 236, address, 4);
    f32(268, 0.0125f); // r_loss_msg_rate
    // Three delays of 65535, which the summary shows as "****".
    u32(272, 65535);   // delays
    u32(276, 65535);
    u32(280, 65535);
    f32(284, 12.0f); // r_voltag
    p[288] = 64;     // s_ping_packet_len
    // Marks the single slot as received, holding 289 bytes.
    area.Received[0] = 289;
    area.ReceivedCount = 1;
}

TEST_F(TelecontrolSummary, AnUploadedRecordLoadsItsTexts)
{
    // The machine type and byte order are set before parsing; TearDown resets ByteOrder.
    MachineType = 21;
    ByteOrder = 2;
    auto area = std::make_unique<TRecordSlots>();
    auto graphs = std::make_unique<TGraphSlots>();
    graphs->Reset();
    PutQV4755Record(*area);
    // The parser must save exactly one record into the database from the slot.
    ASSERT_EQ(GetParse().WriteRecords(21, TUploadPass::First, *area, *graphs, 1).Saved, 1);
    // The parser chose the record number and function, so both are read back from Master_Result
    // before opening.
    qv::SqlQuery list(db(), S("select Bianh, s_function_type from Master_Result"));
    list.open();
    ASSERT_FALSE(list.eof());
    const QString bianh = list.text(S("Bianh"));
    const QString function = list.text(S("s_function_type"));
    list.close();

    // The stored function has no vocabulary row here: no window, but the record loads.
    RecordingHost host;
    const TRecordLoaders loaders = ProgramRecordLoaders();
    TRecordOpener opener(db(), loaders, host);
    opener.Open(bianh, function);
    EXPECT_TRUE(host.messages().isEmpty()) << host.messages().join(S("|")).toStdString();
    EXPECT_EQ(TPublicInfo.record_name, S("Net"));
    EXPECT_EQ(TSetInfo.Level, S("-10dBm"));
    EXPECT_EQ(TSetInfo.transmit_space, S("500ms"));
    EXPECT_EQ(TSetInfo.pkt_start_bit, S("1"));
    EXPECT_EQ(TDianPing.Level, S("5.5dBm(12.000V)"));
    EXPECT_EQ(IEC104_Struct.OwerIP, S("192.168.1.10"));
    EXPECT_EQ(IEC104_Struct.MaskIP, S("0.0.0.0"));
    EXPECT_EQ(IEC104_Struct.loss_msg_rate, S("1.250%"));
    EXPECT_EQ(IEC104_Struct.ping_packet_len, S("64 bytes"));
    EXPECT_EQ(IEC104_Struct.max_delay, S("****"));
    EXPECT_EQ(IEC104_Struct.avg_delay, S("****"));
}

} // namespace
