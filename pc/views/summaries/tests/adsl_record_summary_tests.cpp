// The QV4730 and QV4720 loaders: one detail row of known values in, the
// display texts and numbers of the current-record view out.
#include "adsl_record_summary.h"
#include "summary_fixture.h"

#include <QLocale>

#include <array>
#include <clocale>

#include <gtest/gtest.h>

namespace {

using summary_fixture::Values;

// The detail tables the fixture writes a row into and the loaders read; each one goes with its own
// loader below.
constexpr const char* k4730 = "Detail_QV4730_Struct";
constexpr const char* k4720 = "Detail_QV4720_Struct";

// Each helper hands the fixture's load a table, the column values and the loader for that table. A
// test therefore states only the columns it cares about and then reads the globals the loader
// filled.
class AdslSummary : public summary_fixture::SummaryDatabase {
  protected:
    void load4730(const Values& values) { load(k4730, values, &LoadQV4730Summary); }
    void load4720(const Values& values) { load(k4720, values, &LoadQV4720Summary); }
};

// Each case loads a row with one column set and reads one field back. The stored sentinels 65535
// and 255 show as "OFF", and any other value gets its unit, so 1024 becomes "1024kbps" and 80
// becomes "80%".
TEST_F(AdslSummary, LimitsAndSettingTexts)
{
    // The pointer to member lets one loop check a different field of TQv4730_setinnfo in each
    // case.
    const struct {
        const char* column;
        QVariant value;
        QString dv::TQv4730_setinnfo::*field;
        const char* text;
    } cases[] = {
        {"s_down_trans_speed_limit", 65535, &dv::TQv4730_setinnfo::down_trans_speed_limit, "OFF"},
        {"s_down_trans_speed_limit", 1024, &dv::TQv4730_setinnfo::down_trans_speed_limit, "1024kbps"},
        {"s_down_noise_admit_limit", 255.0, &dv::TQv4730_setinnfo::down_noise_admit_limit, "OFF"},
        {"s_down_noise_admit_limit", 6.0, &dv::TQv4730_setinnfo::down_noise_admit_limit, "6dB"},
        // Kept from a 32-bit float: its own digits, not those of the double.
        {"s_down_noise_admit_limit", double{6.1f}, &dv::TQv4730_setinnfo::down_noise_admit_limit, "6.1dB"},
        {"s_down_chunnel_admit_limit", 255, &dv::TQv4730_setinnfo::down_chunnel_admit_limit, "OFF"},
        {"s_down_chunnel_admit_limit", 80, &dv::TQv4730_setinnfo::down_chunnel_admit_limit, "80%"},
        {"s_ping_packets_len", 64, &dv::TQv4730_setinnfo::ping_packets_len, "64bytes"},
        {"s_wan_DNS", S(" 10.0.0.1 "), &dv::TQv4730_setinnfo::wan_DNS, "10.0.0.1"},
        {"s_vci", 35, &dv::TQv4730_setinnfo::vci, "35"},
        {"s_user_name", S("абонент"), &dv::TQv4730_setinnfo::user_name, "абонент"},
    };
    // Each pass loads a fresh row, so a case sees only its own column. The failure message names
    // the column and the stored value.
    for (const auto& c : cases) {
        load4730({{S(c.column), c.value}});
        EXPECT_EQ(TQv4730_setinnfo.*c.field, S(c.text))
            << c.column << " " << c.value.toString().toStdString();
    }
}

// 3725 s is 1 h, 2 min and 5 s, which gives "01H02M05S" in English. Any other language name shown
// here gets the Chinese units.
TEST_F(AdslSummary, ErroredTimeFollowsTheLanguage)
{
    const struct {
        const char* language;
        const char* text;
    } cases[] = {
        {"ENGLISH", "01H02M05S"},
        {"RUSSIAN", "01小时02分05秒"},
        {"CHINESE", "01小时02分05秒"},
    };
    for (const auto& c : cases) {
        // The loader reads LanguageName while it loads, so the language must be set before
        // load4730 and not after it.
        LanguageName = S(c.language);
        load4730({{S("s_line_err_time"), 3725}});
        EXPECT_EQ(TQv4730_setinnfo.line_err_time, S(c.text)) << c.language;
    }
}

// Stored text, empty text and null all give eight asterisks, so the stored password never reaches
// the view.
TEST_F(AdslSummary, ThePasswordIsAlwaysMasked)
{
    for (const QVariant& stored : {QVariant(S("secret")), QVariant(S("")), QVariant()}) {
        load4730({{S("s_password"), stored}});
        EXPECT_EQ(TQv4730_setinnfo.password, S("********"));
    }
}

// As the expectations show, the fixture's addCode gives each listed code a text of "ru " or "en "
// followed by field=value. That makes it plain which vocabulary row the loader picked.
TEST_F(AdslSummary, CodedSettingsTakeTheirTextAndCode)
{
    addCode(k4730, "s_adsl_stand", "3");
    addCode(k4730, "s_ping_type", "1");
    addCode(k4730, "s_protocol_type", "4");
    addCode(k4730, "r_line_status", "2");
    // With every Code_Def row of s_IP_dname_mode gone, this column has to fall back to its number.
    exec("delete from Code_Def where Table_Name='Detail_QV4730_Struct' and Field_Name='s_IP_dname_mode'");
    // Both languages read the same rows, and only LanguageName changes between the loads.
    for (const char* language : {"RUSSIAN", "ENGLISH"}) {
        LanguageName = S(language);
        const QString prefix = S(language) == S("ENGLISH") ? S("en ") : S("ru ");
        load4730({{S("s_function_type"), 1},
                  {S("s_adsl_stand"), 3},
                  {S("s_ping_type"), 1},
                  {S("s_IP_dname_mode"), 1},
                  {S("s_protocol_type"), 4},
                  {S("r_line_status"), 2}});
        const auto& s = TQv4730_setinnfo;
        // s_function_type has no addCode, so its text comes from the shipped vocabulary, and under
        // RUSSIAN the expected text is the Chinese one.
        EXPECT_EQ(s.function_type, S(language) == S("ENGLISH") ? S("Line BERT") : S("ADSL误码测试"));
        EXPECT_EQ(s.function_type_code, 1);
        EXPECT_EQ(s.adsl_stand, prefix + S("s_adsl_stand=3"));
        EXPECT_EQ(s.adsl_stand_code, 3);
        EXPECT_EQ(s.ping_type, prefix + S("s_ping_type=1"));
        EXPECT_EQ(s.ping_type_code, 1);
        // No Code_Def row: the code's number as its text, and the code all the same.
        EXPECT_EQ(s.IP_dname_mode, S("1"));
        EXPECT_EQ(s.IP_dname_mode_code, 1);
        EXPECT_EQ(s.protocol_type, prefix + S("s_protocol_type=4"));
        EXPECT_EQ(s.protocol_type_code, 4);
        EXPECT_EQ(TLine_basic_analysis.line_status, prefix + S("r_line_status=2"));
        EXPECT_EQ(TLine_basic_analysis.line_status_code, 2);
    }
}

// "Interleaved" and "I" map to the Russian text, and "Fast" maps to "FAST" even with leading
// spaces. The match is case sensitive, so lowercase words, "--" and empty text stay as stored.
TEST_F(AdslSummary, LineChannelTexts)
{
    const struct {
        const char* stored;
        const char* text;
    } cases[] = {
        {"Interleaved", "Внутренняя"},
        {"I", "Внутренняя"},
        {"Fast", "FAST"},
        {"  Fast", "FAST"},
        {"--", "--"},
        {"interleaved", "interleaved"},
        {"fast", "fast"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // r_line_mode goes along in each row to show that " G.DMT " is trimmed.
        load4730({{S("r_line_channel"), S(c.stored)}, {S("r_line_mode"), S(" G.DMT ")}});
        EXPECT_EQ(TLine_basic_analysis.line_channel, S(c.text)) << c.stored;
        EXPECT_EQ(TLine_basic_analysis.line_mode, S("G.DMT"));
    }
}

// Rates are trimmed and get "kbps". Capacity fractions become percentages, with 0.5 giving
// "50.000%" and 1.0 giving a bare "100%". An empty SNR still gets its "dB".
TEST_F(AdslSummary, TransmissionTexts)
{
    load4730({{S("r_lin_bit_rates_up"), S("512")},
              {S("r_lin_bit_rates_down"), S("8000")},
              {S("r_lin_max_rates_up"), S("1024")},
              {S("r_lin_max_rates_down"), S("8032  ")},
              {S("r_line_capacity_up"), 0.5},
              {S("r_line_capacity_down"), 1.0},
              {S("r_line_atten_up"), S("12.5")},
              {S("r_line_atten_down"), S("30")},
              {S("r_line_SNR_up"), S("9.0")},
              {S("r_line_SNR_down"), S("")},
              {S("r_line_tran_up"), S("-3.2")},
              {S("r_line_tran_down"), S("19.5")}});
    // The aggregate fills dv::TTrans_annlysis in declaration order, so this list must follow the
    // struct's field order.
    const dv::TTrans_annlysis expected{S("512kbps"), S("8000kbps"), S("1024kbps"), S("8032kbps"),
                                       S("50.000%"), S("100%"),     S("12.5dB"),   S("30dB"),
                                       S("9.0dB"),   S("dB"),       S("-3.2dBm"),  S("19.5dBm")};
    EXPECT_EQ(TTrans_annlysis, expected);

    // 0.0 gives "0%" with no decimals. 0.123456 × 100 = 12.3456, which is rounded to three places
    // as "12.346%".
    load4730({{S("r_line_capacity_up"), 0.0}, {S("r_line_capacity_down"), 0.123456}});
    EXPECT_EQ(TTrans_annlysis.line_capacity_up, S("0%"));
    EXPECT_EQ(TTrans_annlysis.line_capacity_down, S("12.346%"));
}

TEST_F(AdslSummary, BertAndPingTexts)
{
    const struct {
        const char* column;
        QVariant value;
        QString dv::TLine_BERT::*field;
        const char* text;
    } bert[] = {
        // The counter is shown through single precision, which keeps seven digits of it.
        {"r_error_bits", 1234567890123.0, &dv::TLine_BERT::error_bits, "1.234568E12"},
        {"r_error_bits", 16777216.0, &dv::TLine_BERT::error_bits, "16777216"},
        {"r_error_bits", 0.0, &dv::TLine_BERT::error_bits, "0"},
        {"r_error_bits", 17.0, &dv::TLine_BERT::error_bits, "17"},
        {"r_error_bits_rate", 0.000012345, &dv::TLine_BERT::error_bits_rate, "1.23E-005"},
        {"r_error_bits_rate", 0.0, &dv::TLine_BERT::error_bits_rate, "0"},
        {"r_total_bits", 1234.0, &dv::TLine_BERT::total_bits, "1234"},
        {"r_total_bits", 0.0, &dv::TLine_BERT::total_bits, "0"},
        {"r_total_bits", 5000000000.0, &dv::TLine_BERT::total_bits, "5.000E+009"},
        {"r_total_bits", QVariant(), &dv::TLine_BERT::total_bits, ""},
    };
    // 16777216 is 2^24 and exact in single precision, so it prints in full. 5000000000 is shown in
    // exponent form with three exponent digits, and a null total gives empty text.
    for (const auto& c : bert) {
        load4730({{S(c.column), c.value}});
        EXPECT_EQ(TLine_BERT.*c.field, S(c.text)) << c.column << " " << c.value.toString().toStdString();
    }

    // Ping counts show as integers, and the loss rate 0.5 shows as "50.000%", the same form as the
    // line capacity.
    load4730({{S("r_tx_msg"), 10},
              {S("r_respond_msg"), 5},
              {S("r_no_respond_msg"), 5},
              {S("r_los_msg_rate"), 0.5}});
    const dv::TSata_analysis ping{S("10"), S("5"), S("5"), S("50.000%")};
    EXPECT_EQ(TSata_analysis, ping);
}

TEST_F(AdslSummary, LinkAndAlarmCountsAsStored)
{
    // Each column holds its own field's name, so a row that fills the wrong field shows.
    Values values;
    const char* const link[] = {
        "line_LOS",
        "line_LOF",
        "line_ES_up",
        "line_ES_down",
        "line_SES_up",
        "line_SES_down",
        "line_UAS_up",
        "line_UAS_down",
        "line_SF_up",
        "line_SF_down",
        "line_SFErr_up",
        "line_SFErr_down",
        "line_RS_up",
        "line_RS_down",
        "line_RSCorr_up",
        "line_RSCorr_down",
        "line_RSUnCorr_up",
        "line_RSUnCorr_down",
        "line_bit_Errors_up",
        "line_bit_Errors_down",
        "line_CRC",
        "line_HEC_up",
        "line_HEC_down",
        "line_OCD_up",
        "line_OCD_down",
        "line_NCD_up",
        "line_NCD_down",
        "line_totoals_cells_up",
        "line_totoals_cells_down",
        "line_data_cells_up",
        "line_data_cells_down",
        "line_drop_cells_down",
    };
    // Each stored value is padded with a space on both sides, so the expectations also prove that
    // each count is trimmed.
    for (const char* name : link)
        values[S("r_") + S(name)] = S(" ") + S(name) + S(" ");
    // The alarm counts are stored as numbers. A stored 0 shows as "0" and not as empty text.
    values[S("r_down_trans_speed_count")] = 3;
    values[S("r_down_noise_admit_count")] = 0;
    values[S("r_down_chunnel_admit_count")] = 12;
    load4730(values);

    // This list must follow the declaration order of dv::TLink_analysis, one entry per field.
    const dv::TLink_analysis expected{
        S("line_LOS"),
        S("line_LOF"),
        S("line_ES_up"),
        S("line_ES_down"),
        S("line_SES_up"),
        S("line_SES_down"),
        S("line_UAS_up"),
        S("line_UAS_down"),
        S("line_SF_up"),
        S("line_SF_down"),
        S("line_SFErr_up"),
        S("line_SFErr_down"),
        S("line_RS_up"),
        S("line_RS_down"),
        S("line_RSCorr_up"),
        S("line_RSCorr_down"),
        S("line_RSUnCorr_up"),
        S("line_RSUnCorr_down"),
        S("line_bit_Errors_up"),
        S("line_bit_Errors_down"),
        S("line_CRC"),
        S("line_HEC_up"),
        S("line_HEC_down"),
        S("line_OCD_up"),
        S("line_OCD_down"),
        S("line_NCD_up"),
        S("line_NCD_down"),
        S("line_totoals_cells_up"),
        S("line_totoals_cells_down"),
        S("line_data_cells_up"),
        S("line_data_cells_down"),
        S("line_drop_cells_down"),
    };
    EXPECT_EQ(TLink_analysis, expected);
    const dv::TAlarm_analysis alarms{S("3"), S("0"), S("12")};
    EXPECT_EQ(TAlarm_analysis, alarms);
}

// A list of the numbers 1..n, each followed by ";".
QString countingList(int n)
{
    QString list;
    // For n = 3 this gives "1;2;3;", with every entry closed by its ";" as the tone lists store
    // them.
    for (int i = 1; i <= n; ++i)
        list += QString::number(i) + QLatin1Char(';');
    return list;
}

TEST_F(AdslSummary, ToneListsUnderACommaLocale)
{
    // A default-constructed QLocale captures the current default so that it can be restored below.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next setlocale call.
    const std::string savedC = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // where installed

    // The Hlog list has a leading space and an unreadable "x". The "x" gives 0 in its slot, and
    // the empty Bits list leaves every slot 0.
    load4730({{S("r_line_SNR"), S("12.5;13;")},
              {S("r_line_Hlog"), S(" -20.25;-21;x;")},
              {S("r_line_Bits"), S("")}});

    // Both locales are put back before any assertion, so a failing ASSERT cannot leave the German
    // locale in place for later tests.
    std::setlocale(LC_NUMERIC, savedC.c_str());
    QLocale::setDefault(saved);

    const auto& g = TGraph;
    EXPECT_EQ(g.snr_values[0], 12.5f);
    EXPECT_EQ(g.snr_values[1], 13.0f);
    EXPECT_EQ(g.hlog_values[0], -20.25f);
    EXPECT_EQ(g.hlog_values[1], -21.0f);
    // ASSERT stops at the first bad tone instead of reporting hundreds of failures.
    for (std::size_t i = 2; i < dv::kToneCount; ++i) {
        ASSERT_EQ(g.snr_values[i], 0.0f) << i;
        ASSERT_EQ(g.hlog_values[i], 0.0f) << i;
    }
    for (std::size_t i = 0; i < dv::kToneCount; ++i)
        ASSERT_EQ(g.bits_values[i], 0.0f) << i;
    // The texts were read to their end.
    EXPECT_EQ(g.line_SNR, S(""));
    EXPECT_EQ(g.line_Hlog, S(""));
    EXPECT_EQ(g.line_Bits, S(""));
}

TEST_F(AdslSummary, ToneListsReadAtMost512Entries)
{
    // Bits holds 600 entries and SNR exactly 512. The Bits text keeps the entries from 513 on,
    // which shows that 512 are taken, while the SNR text is left empty.
    load4730({{S("r_line_Bits"), countingList(600)}, {S("r_line_SNR"), countingList(512)}});
    for (std::size_t i = 0; i < dv::kToneCount; ++i) {
        ASSERT_EQ(TGraph.bits_values[i], static_cast<float>(i + 1)) << i;
        ASSERT_EQ(TGraph.snr_values[i], static_cast<float>(i + 1)) << i;
    }
    QString rest;
    for (int i = 513; i <= 600; ++i)
        rest += QString::number(i) + QLatin1Char(';');
    EXPECT_EQ(TGraph.line_Bits, rest);
    EXPECT_EQ(TGraph.line_SNR, S(""));
}

// TakeToneValues reads ";"-closed entries into the array and removes them from the text. A comma
// decimal, a value out of float range, inf and nan all give 0, and in the last case the fifth
// entry stays because the array has only four slots.
TEST_F(AdslSummary, ToneListPieces)
{
    const struct {
        const char* list;
        std::array<float, 4> values;
        const char* rest;
    } cases[] = {
        {"1;2;3;4;", {1, 2, 3, 4}, ""},
        {"1;;abc;4;", {1, 0, 0, 4}, ""},
        // An entry without its ";" is not read, and stays in the text.
        {"5;6", {5, 0, 0, 0}, "6"},
        {"7", {0, 0, 0, 0}, "7"},
        {"", {0, 0, 0, 0}, ""},
        {";;;", {0, 0, 0, 0}, ""},
        {"1,5;2;", {0, 2, 0, 0}, ""},
        {"1e300;-1e300;inf;nan;", {0, 0, 0, 0}, ""},
        {" 2.5 ;1e3;-0.125;3;9;", {2.5f, 1000, -0.125f, 3}, "9;"},
    };
    for (const auto& c : cases) {
        QString list = S(c.list);
        // The 9s show that every slot for a closed entry is written, even when the entry is
        // unreadable and becomes 0.
        std::array<float, 4> values{9, 9, 9, 9};
        TakeToneValues(list, values);
        EXPECT_EQ(values, c.values) << c.list;
        EXPECT_EQ(list, S(c.rest)) << c.list;
    }
}

// An empty failingColumn means no TRecordFieldError was thrown. A null speed limit still gets its
// unit ("kbps"), and a null 4720 protocol code takes the code 0 text, "PPPoE".
TEST_F(AdslSummary, AnEmptyRowLoadsEveryColumnOfTheSchema)
{
    // Only Bianh set: every column the loader names is in the table.
    EXPECT_EQ(failingColumn(k4730, {}, &LoadQV4730Summary), S(""));
    EXPECT_EQ(TQv4730_setinnfo.password, S("********"));
    EXPECT_EQ(TQv4730_setinnfo.down_trans_speed_limit, S("kbps"));
    EXPECT_EQ(failingColumn(k4720, {}, &LoadQV4720Summary), S(""));
    EXPECT_EQ(TStr_4720_result.protocol_type, S("PPPoE"));
}

// Each value cannot become its column's type: a word, "1x", 2.5 for an integer, 2^32 (4294967296)
// past 32 bits, a comma decimal, and 1e300 past float range.
TEST_F(AdslSummary, AColumnThatCannotBeReadNamesIt)
{
    const struct {
        const char* table;
        const char* column;
        QVariant value;
    } cases[] = {
        {k4730, "s_adsl_stand", S("three")}, {k4730, "s_function_type", S("1x")},
        {k4730, "s_line_err_time", 2.5},     {k4730, "r_line_status", 4294967296.0},
        {k4730, "r_total_bits", S("many")},  {k4720, "s_up_bit_rates_down", S("fast")},
        {k4720, "r_down_SNR", S("6,5")},     {k4720, "r_up_power", 1e300},
        {k4720, "r_adsl_stand", S("?")},
    };
    for (const auto& c : cases) {
        const Values values{{S(c.column), c.value}};
        const auto loader = S(c.table) == S(k4730) ? &LoadQV4730Summary : &LoadQV4720Summary;
        EXPECT_EQ(failingColumn(c.table, values, loader), S(c.column)) << c.column;
    }

    // Once the column is dropped, even an empty row fails, and the error names that column.
    exec("alter table Detail_QV4730_Struct drop column r_line_Bits");
    EXPECT_EQ(failingColumn(k4730, {}, &LoadQV4730Summary), S("r_line_Bits"));
}

// The QV4720 result keeps numbers as stored, so 65535 stays 65535 and is not shown as "OFF".
// Columns left unset come out as 0.
TEST_F(AdslSummary, QV4720NumbersAndTexts)
{
    load4720({{S("s_function_type"), 0},
              {S("s_adsl_stand"), 7},
              {S("r_adsl_stand"), 2},
              {S("s_protocol_type"), 1},
              {S("s_up_bit_rates_down"), 65535},
              {S("s_up_bit_rates_up"), 1024},
              {S("s_down_max_rates_up"), 24000},
              {S("s_up_SNR_down"), 6.0},
              {S("s_down_power_up"), 65535.0},
              {S("s_down_line_atten_down"), double{12.7f}},
              {S("r_up_bit_rates"), 1024},
              {S("r_down_max_rates"), 25000},
              {S("r_down_SNR"), 9.5},
              {S("r_up_power"), -1.25}});
    const auto& r = TStr_4720_result;
    EXPECT_EQ(r.function_type, S("线路参数测试"));
    EXPECT_EQ(r.function_type_code, 0);
    // The measured standard is named by the configured one's vocabulary,
    // which the database ships.
    EXPECT_EQ(r.adsl_stand, S("ADSL2"));
    EXPECT_EQ(r.adsl_stand_code, 2);
    EXPECT_EQ(r.protocol_type, S("PPPoA"));
    EXPECT_EQ(r.protocol_type_code, 1);
    EXPECT_EQ(r.up_bit_rates_down, 65535);
    EXPECT_EQ(r.up_bit_rates_up, 1024);
    EXPECT_EQ(r.down_max_rates_up, 24000);
    EXPECT_EQ(r.up_SNR_down, 6.0f);
    EXPECT_EQ(r.down_power_up, 65535.0f);
    EXPECT_EQ(r.down_line_atten_down, 12.7f);
    EXPECT_EQ(r.up_bit_rates, 1024);
    EXPECT_EQ(r.down_max_rates, 25000);
    EXPECT_EQ(r.down_SNR, 9.5f);
    EXPECT_EQ(r.up_power, -1.25f);
    EXPECT_EQ(r.up_max_rates, 0);
    EXPECT_EQ(r.up_SNR, 0.0f);
}

// Codes 0 to 2 have texts. Any other code gives empty text, but the code itself is still kept.
TEST_F(AdslSummary, QV4720ProtocolTexts)
{
    const struct {
        QVariant code;
        const char* text;
    } cases[] = {{0, "PPPoE"}, {1, "PPPoA"}, {2, "Bridge"}, {3, ""}, {5, ""}, {-1, ""}};
    for (const auto& c : cases) {
        // After a PPPoE record, as the browser opens one after the other.
        load4720({{S("s_protocol_type"), 0}});
        ASSERT_EQ(TStr_4720_result.protocol_type, S("PPPoE"));
        // Not emptied in between: the loader itself leaves no earlier text.
        putRow(k4720, {{S("s_protocol_type"), c.code}});
        loadRow(k4720, &LoadQV4720Summary);
        EXPECT_EQ(TStr_4720_result.protocol_type, S(c.text)) << c.code.toInt();
        EXPECT_EQ(TStr_4720_result.protocol_type_code, c.code.toInt());
    }
}

} // namespace
