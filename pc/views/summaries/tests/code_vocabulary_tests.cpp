// The shipped Code_Def vocabulary: every code column the loaders and the
// record writers look up has a text in both description columns for every
// value a record can carry; a code outside it shows its number.
#include "browser_fixture.h"
#include "summary_fields.h"
#include "utf8_text.h"

#include <gtest/gtest.h>

namespace {

// This fixture opens the shipped database through browser_fixture, so these tests check the real
// Code_Def rows.
class CodeVocabulary : public browser_fixture::BrowserDatabase {};

// One code column and every value a stored record can hold in it.
struct Column {
    const char* table;
    const char* field;
    std::vector<int> values;
};

// upTo(3) gives {0,1,2,3}, and upTo(2, {10}) gives {0,1,2,10}.
std::vector<int> upTo(int last, std::vector<int> extra = {})
{
    std::vector<int> v;
    for (int i = 0; i <= last; ++i)
        v.push_back(i);
    v.insert(v.end(), extra.begin(), extra.end());
    return v;
}

const char* const kE1 = "Detail_QV4830_Struct";
const char* const kTc = "Detail_QV4750_Struct";

// The columns by table, with the values the instruments store in them (the
// writers' derived values 10 included).
const std::vector<Column>& columns()
{
    // A function-local static, built once on first call and shared by every test.
    static const std::vector<Column> all{
        {kE1, "S_Function_type", {0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13}},
        {kE1, "s_line_interface1", upTo(3)},
        {kE1, "s_line_interface2", upTo(1)},
        {kE1, "s_line_interface1_slave", upTo(3)},
        {kE1, "s_line_interface2_slave", upTo(1)},
        {kE1, "s_frame_type", upTo(4)},
        {kE1, "s_pattern", upTo(8)},
        {kE1, "s_pattern_Data", upTo(12)},
        {kE1, "s_polarity", upTo(2, {10})},
        {kE1, "s_insert_error_type", upTo(5)},
        {kE1, "s_insert_error_mode", upTo(2)},
        {kE1, "s_insert_error_rate", upTo(5, {10})},
        {kE1, "s_tx_clk_type", upTo(2)},
        {kE1, "s_statistics_interval", upTo(2)},
        {kE1, "s_slot_mode", upTo(1)},
        {kE1, "s_line_interface3", {0, 1, 2, 3, 4, 5, 6, 7, 9}},
        {kE1, "s_tx_interface_type", upTo(9)},
        {kE1, "s_DTE_DCE_mode", upTo(1)},
        {kE1, "s_sync_async_mode", upTo(1)},
        {kE1, "s_tx_clk_mode", upTo(1)},
        {kE1, "s_rx_clk_mode", upTo(1)},
        {kE1, "s_tx_clk_edge", upTo(1)},
        {kE1, "s_tx_clk_out_edge", upTo(1)},
        {kE1, "s_rx_clk_edge", upTo(1)},
        {kE1, "s_sync_tx_rate", upTo(6)},
        {kE1, "s_pkt_data_len", upTo(3)},
        {kE1, "s_pkt_stop_bit", upTo(2)},
        {kE1, "s_pkt_parity", upTo(4)},
        {kE1, "s_pkt_tx_rate", upTo(12)},
        {kE1, "s_byte_8t", upTo(1)},
        {kE1, "s_range", upTo(1)},
        {kE1, "s_filter", upTo(2)},
        {kE1, "s_pulse_polarity", upTo(1)},
        {kE1, "s_di_insert_drop_mode", upTo(2)},
        {kE1, "s_is_double_inspect", upTo(1)},
        {kE1, "r_signal_level", upTo(16)},
        {kE1, "r_jp_mask_result", upTo(1)},
        {"Detail_QV4730_Struct", "S_Function_type", upTo(2)},
        {"Detail_QV4730_Struct", "s_adsl_stand", upTo(7)},
        {"Detail_QV4730_Struct", "r_line_status", upTo(2)},
        {"Detail_QV4730_Struct", "s_ping_type", upTo(1)},
        {"Detail_QV4730_Struct", "s_IP_dname_mode", upTo(1)},
        {"Detail_QV4730_Struct", "s_protocol_type", upTo(4)},
        {"Detail_QV4730_Struct", "s_ip_address_get_mothod", upTo(1)},
        {"Detail_QV4720_Struct", "S_Function_type", {0}},
        {"Detail_QV4720_Struct", "s_adsl_stand", upTo(7)},
        {"Detail_QV4740_Struct", "S_Function_type", {0}},
        {"Detail_QV4740_Struct", "s_adsl_stand", upTo(7)},
        {"Detail_QV4740_Struct", "r_line_status", upTo(2)},
        {"Detail_QV4710_Struct", "S_Function_type", upTo(8)},
        {"Detail_QV6620_Struct", "S_Function_type", upTo(10, {20, 21})},
        {"Detail_QV8810_Struct", "S_Function_type", {0}},
        {kTc, "S_Function_type", {1, 2, 3, 4, 5}},
        {kTc, "s_msg_rule_type", upTo(16)},
        {kTc, "S_Interface_type", upTo(4)},
        {kTc, "s_msg_data_logic", upTo(1)},
        {kTc, "s_msg_data_logic_t", upTo(1)},
        {kTc, "s_msg_byte_logic", upTo(1)},
        {kTc, "S_Baud", upTo(7)},
        {kTc, "S_Pkt_Data_Len", upTo(3)},
        {kTc, "S_Pkt_stop_Bit", upTo(1)},
        {kTc, "S_Pkt_Parity", upTo(4)},
        {kTc, "S_Pattern", upTo(7)},
        {kTc, "S_Polarity", upTo(1, {10})},
        {kTc, "S_Insert_Error_Mode", upTo(2)},
        {kTc, "S_Insert_Error_Rate", upTo(5, {10})},
        {kTc, "S_Sync_Async_Mode", upTo(1)},
        {kTc, "s_test_time_type", upTo(1)},
        {kTc, "s_emulational_type", upTo(1)},
        {kTc, "s_transmit_mode", upTo(1)},
    };
    return all;
}

TEST_F(CodeVocabulary, EveryStoredCodeHasATextInBothLanguages)
{
    TDataFunc& df = GetDataFunc();
    for (const Column& c : columns()) {
        for (int v : c.values) {
            for (const char* key : {"simple_chinese", "english_desc"}) {
                // The text is trimmed, so a whitespace-only description counts as missing. Each
                // missing text is reported with its table, field, value and key.
                const QString text =
                    df.GetCodeDesc(S(c.table), S(c.field), S(key), QString::number(v)).trimmed();
                EXPECT_FALSE(text.isEmpty()) << c.table << " " << c.field << "=" << v << " " << key;
            }
        }
    }
}

// CodeText chooses its description column by LanguageName. Some codes, such as "无规约", have the
// same text under both language names.
TEST_F(CodeVocabulary, TextsTheWindowsAndReportsChooseBy)
{
    const struct {
        const char* table;
        const char* field;
        int value;
        const char* russian;
        const char* english;
    } cases[] = {
        {kE1, "s_line_interface1", 1, "Баланс", "Balanced"},
        {kE1, "s_frame_type", 0, "Неструктурированный", "Unframed"},
        {kE1, "s_frame_type", 1, "PCM30", "PCM30"},
        {kE1, "s_pattern", 2, "2^15-1", "2^15-1"},
        {kE1, "s_pattern_Data", 2, "2^11-1", "2^11-1"},
        {kE1, "s_insert_error_rate", 10, "Нет", "None"},
        {kTc, "S_Function_type", 4, "仿真主站", "Master Simulation"},
        {kTc, "s_msg_rule_type", 14, "IEC104", "IEC104"},
        {kTc, "s_msg_rule_type", 0, "无规约", "无规约"},
        {"Detail_QV4730_Struct", "s_protocol_type", 3, "MER", "MER"},
    };
    for (const auto& c : cases) {
        // The language is set before each call because CodeText reads it at the time of the
        // lookup.
        LanguageName = S("RUSSIAN");
        EXPECT_EQ(summary::CodeText(c.table, c.field, QString::number(c.value)), S(c.russian)) << c.field;
        LanguageName = S("ENGLISH");
        EXPECT_EQ(summary::CodeText(c.table, c.field, QString::number(c.value)), S(c.english)) << c.field;
    }
}

TEST_F(CodeVocabulary, ACodeWithoutARowShowsItsNumber)
{
    // With no row, the trimmed number comes back, so " 5 " gives "5". This also happens when a
    // description key is passed explicitly.
    EXPECT_EQ(summary::CodeText(kE1, "s_frame_type", S("77")), S("77"));
    EXPECT_EQ(summary::CodeText(kE1, "no_such_field", S(" 5 ")), S("5"));
    EXPECT_EQ(summary::CodeText(kTc, "s_msg_rule_type", S("40"), S("simple_chinese")), S("40"));
}

TEST_F(CodeVocabulary, TheOpticalPowerMetersAreKnownModels)
{
    // OemFactoryNo is reset before the lookup, and both type numbers must then map to the same
    // model name.
    OemFactoryNo = 0;
    for (const char* model : {"42", "45"})
        EXPECT_EQ(GetDataFunc().GetCodeByTypeNo(S(model), S("Machine_Type_Info"), S("field_value")), S("QV5610"))
            << model;
}

} // namespace
