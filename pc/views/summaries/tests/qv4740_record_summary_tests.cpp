// The QV4740 and QV4740A loaders, and the four ADSL loaders as the record
// browser runs them.
#include "adsl_record_summary.h"
#include "qv4740_record_summary.h"
#include "record_opening_fakes.h"
#include "summary_fixture.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

using summary_fixture::Values;

constexpr const char* k4740 = "Detail_QV4740_Struct";
constexpr const char* k4740A = "Detail_QV4740A_Struct";

// A trained line's row: every measurement, threshold and check non-zero.
Values trainedRow()
{
    Values v{
        {S("s_function_type"), 0},        {S("s_Line_stand_int"), 3},
        {S("r_Line_stand_int"), 1},       {S("r_line_link_state"), 1},
        {S("r_test_channels"), 1},        {S("r_rate_up"), 800},
        {S("r_rate_down"), 8000},         {S("r_max_up"), 1100},
        {S("r_max_down"), 12000},         {S("r_snr_up"), 9.5},
        {S("r_snr_down"), 7.25},          {S("r_attn_up"), 12.5},
        {S("r_attn_down"), 25.0},         {S("r_pwr_up"), 12.0},
        {S("r_pwr_down"), 19.5},          {S("r_capacity_up"), 72.5},
        {S("r_capacity_down"), 66.0},     {S("r_snr_up_err"), 1},
        {S("r_pwr_up_err"), 2},           {S("r_attn_up_err"), 3},
        {S("r_rate_up_err"), 4},          {S("r_max_up_err"), 5},
        {S("r_snr_down_err"), 6},         {S("r_pwr_down_err"), 7},
        {S("r_attn_down_err"), 8},        {S("r_rate_down_err"), 9},
        {S("r_max_down_err"), 10},        {S("s_snr_up_min"), 6.0},
        {S("s_snr_up_max"), 30.5},        {S("s_pwr_down_max"), 20.0},
        {S("s_rate_up_min"), 256},        {S("s_maxrate_down_max"), 24000},
        {S("s_snr_up_check"), 1},         {S("s_max_down_check"), 1},
        {S("r_graph_snr"), S("1.5,2.5")}, {S("r_graph_bit"), S("3,4")},
    };
    // Counters are numbered from 100 in listing order, so r_sef_local is 100, r_fec_fast_remote
    // (eighth) is 107, r_hec_fast_remote (twentieth) is 119 and r_ocd_fast_local (last) is 121.
    int n = 100;
    for (const char* counter :
         {"r_sef_local",      "r_sef_remote",      "r_los_local",      "r_los_remote",
          "r_fec_intl_local", "r_fec_intl_remote", "r_fec_fast_local", "r_fec_fast_remote",
          "r_crc_intl_local", "r_crc_intl_remote", "r_crc_fast_local", "r_crc_fast_remote",
          "r_ncd_intl_local", "r_ncd_intl_remote", "r_ncd_fast_local", "r_ncd_fast_remote",
          "r_hec_intl_local", "r_hec_intl_remote", "r_hec_fast_local", "r_hec_fast_remote",
          "r_ocd_intl_local", "r_ocd_fast_local"})
        v[S(counter)] = n++;
    return v;
}

class QV4740Summary : public summary_fixture::SummaryDatabase {};

TEST_F(QV4740Summary, ATrainedLineLoadsEverything)
{
    // The same vocabulary column gets two codes, since both the set standard (3) and the found
    // standard (1) are looked up in it; each text comes back as the language prefix plus
    // column=code.
    addCode(k4740, "s_adsl_stand", "3");
    addCode(k4740, "s_adsl_stand", "1");
    addCode(k4740, "r_line_status", "1");
    load(k4740, trainedRow(), &LoadQV4740Summary);
    const auto& r = TStr_4740_result;
    EXPECT_EQ(r.function_type_code, 0);
    EXPECT_EQ(r.adsl_stand, S("ru s_adsl_stand=3"));
    EXPECT_EQ(r.Line_stand_int, 3);
    // The standard found uses the vocabulary of the one set.
    EXPECT_EQ(r.result_adsl_stand, S("ru s_adsl_stand=1"));
    EXPECT_EQ(r.result_stand_int, 1);
    EXPECT_EQ(r.line_link_state, 1);
    EXPECT_EQ(r.line_status, S("ru r_line_status=1"));
    EXPECT_EQ(r.test_channels, 1);
    EXPECT_EQ(r.rate_up, 800);
    EXPECT_EQ(r.rate_down, 8000);
    EXPECT_EQ(r.max_up, 1100);
    EXPECT_EQ(r.max_down, 12000);
    EXPECT_EQ(r.snr_up, 9.5f);
    EXPECT_EQ(r.snr_down, 7.25f);
    EXPECT_EQ(r.attn_up, 12.5f);
    EXPECT_EQ(r.attn_down, 25.0f);
    EXPECT_EQ(r.pwr_up, 12.0f);
    EXPECT_EQ(r.pwr_down, 19.5f);
    EXPECT_EQ(r.capacity_up, 72.5f);
    EXPECT_EQ(r.capacity_down, 66.0f);
    // The ten error columns load as text, in this order; the row holds 1 to 10, so each flag must
    // read as the decimal of its position plus one.
    const QString flags[] = {r.snr_up_err,    r.pwr_up_err,   r.attn_up_err,  r.rate_up_err,
                             r.max_up_err,    r.snr_down_err, r.pwr_down_err, r.attn_down_err,
                             r.rate_down_err, r.max_down_err};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(flags[i], QString::number(i + 1)) << i;
    EXPECT_EQ(r.sef_local, S("100"));
    EXPECT_EQ(r.fec_fast_remote, S("107"));
    EXPECT_EQ(r.hec_fast_remote, S("119"));
    EXPECT_EQ(r.ocd_fast_local, S("121"));
    EXPECT_EQ(r.snr_up_min, 6.0f);
    EXPECT_EQ(r.snr_up_max, 30.5f);
    EXPECT_EQ(r.pwr_down_max, 20.0f);
    EXPECT_EQ(r.rate_up_min, 256);
    EXPECT_EQ(r.maxrate_down_max, 24000);
    EXPECT_EQ(r.snr_up_check, 1);
    EXPECT_EQ(r.max_down_check, 1);
    // r_rate_up_check is not in the row and must load as 0.
    EXPECT_EQ(r.rate_up_check, 0);
    EXPECT_EQ(r.graph_snr, S("1.5,2.5"));
    EXPECT_EQ(r.graph_bit, S("3,4"));
}

TEST_F(QV4740Summary, AnUntrainedLineAfterATrainedOneHasNoMeasurements)
{
    load(k4740, trainedRow(), &LoadQV4740Summary);
    ASSERT_EQ(TStr_4740_result.rate_down, 8000);
    // This field is not in the row; it is set so the later comparison with a default-built
    // expected value proves the loader resets it.
    TStr_4740_result.snr_up_verdict = 1; // the window's, of the earlier record

    // Only the link state changes to 0, so every measurement, error flag and counter below drops
    // to its default, while the set values, thresholds, checks and graphs survive.
    Values untrained = trainedRow();
    untrained[S("r_line_link_state")] = 0;
    // Not emptied in between: the loader itself leaves nothing of the earlier record.
    putRow(k4740, untrained);
    loadRow(k4740, &LoadQV4740Summary);

    dv::TStr_4740_result expected;
    // The shipped texts of the untrained record's own codes.
    expected.function_type = S("线路参数测试");
    expected.adsl_stand = S("G.DMT");
    expected.result_adsl_stand = S("ADSL2+");
    expected.line_status = S("失败");
    expected.Line_stand_int = 3;
    expected.result_stand_int = 1;
    expected.test_channels = 1;
    expected.snr_up_min = 6.0f;
    expected.snr_up_max = 30.5f;
    expected.pwr_down_max = 20.0f;
    expected.rate_up_min = 256;
    expected.maxrate_down_max = 24000;
    expected.snr_up_check = 1;
    expected.max_down_check = 1;
    expected.graph_snr = S("1.5,2.5");
    expected.graph_bit = S("3,4");
    EXPECT_EQ(TStr_4740_result, expected);
}

TEST_F(QV4740Summary, AnUntrainedLineNeverReadsItsMeasurements)
{
    // A link state of 0 must stop the loader before it parses r_snr_up, so the bad text goes
    // unnoticed; state 2 counts as trained and the same text fails.
    Values row = trainedRow();
    row[S("r_line_link_state")] = 0;
    row[S("r_snr_up")] = S("not a number");
    EXPECT_EQ(failingColumn(k4740, row, &LoadQV4740Summary), S(""));
    row[S("r_line_link_state")] = 2;
    EXPECT_EQ(failingColumn(k4740, row, &LoadQV4740Summary), S("r_snr_up"));
}

TEST_F(QV4740Summary, ColumnsThatCannotBeReadNameThemselves)
{
    // Each value either has the wrong type or is out of range for its column: negative, too large
    // for the column, fractional for an integer, or beyond float range for a float; a trained row
    // differs only in that column, so the failure names it.
    const struct {
        const char* column;
        QVariant value;
    } cases[] = {
        {"r_line_link_state", 256},  {"s_Line_stand_int", -1},    {"s_snr_up_check", 300},
        {"s_function_type", S("x")}, {"s_rate_up_min", 1.5},      {"s_attn_up_max", 1e40},
        {"r_sef_local", S("many")},  {"r_test_channels", S("?")},
    };
    for (const auto& c : cases) {
        Values row = trainedRow();
        row[S(c.column)] = c.value;
        EXPECT_EQ(failingColumn(k4740, row, &LoadQV4740Summary), S(c.column)) << c.column;
    }
    // Every column the loader reads is in the table.
    EXPECT_EQ(failingColumn(k4740, {}, &LoadQV4740Summary), S(""));
    EXPECT_EQ(failingColumn(k4740A, {}, &LoadQV4740ASummary), S(""));
}

TEST_F(QV4740Summary, TheQV4740AFunctionIsNamedByTheQV4740Vocabulary)
{
    // Codes are added under both tables; the QV4740A text must match the QV4740 one, and the row's
    // s_function_type is looked up under the vocabulary column S_Function_type.
    addCode(k4740, "S_Function_type", "0");
    addCode(k4740A, "S_Function_type", "0");
    for (const char* language : {"RUSSIAN", "ENGLISH"}) {
        LanguageName = S(language);
        // The prefix follows LanguageName: ENGLISH gives "en ", the other language "ru ".
        load(k4740A, {{S("s_function_type"), 0}}, &LoadQV4740ASummary);
        EXPECT_EQ(TStr_4740A_result.function_type,
                  (S(language) == S("ENGLISH") ? S("en ") : S("ru ")) + S("S_Function_type=0"));
        EXPECT_EQ(TStr_4740A_result.function_type_code, 0);
    }
}

QByteArray patternBlob(int size)
{
    // Bytes run 1 to 251 and repeat (index 250 holds 251, index 251 holds 1), so no copied byte is
    // ever zero and any zero in the block was never copied.
    QByteArray blob(size, '\0');
    for (int i = 0; i < size; ++i)
        blob[i] = static_cast<char>(i % 251 + 1);
    return blob;
}

TEST_F(QV4740Summary, ResultBlocksOfEverySize)
{
    const struct {
        int stored;
        std::size_t copied;
    } cases[] = {{4370, 4370}, {100, 100}, {4372, 4372}, {5000, 4372}, {0, 0}};
    for (const auto& c : cases) {
        // Over a block full of an earlier record's bytes.
        TStr_4740A_result.result_block.fill(0xEE);
        putRow(k4740A, {{S("r_result"), patternBlob(c.stored)}, {S("s_function_type"), 0}});
        loadRow(k4740A, &LoadQV4740ASummary);
        const auto& block = TStr_4740A_result.result_block;
        for (std::size_t i = 0; i < block.size(); ++i) {
            const int expected = i < c.copied ? static_cast<int>(i % 251 + 1) : 0;
            ASSERT_EQ(block[i], expected) << c.stored << " byte " << i;
        }
    }

    // A null r_result in a row that also has no s_function_type must leave the whole struct equal
    // to a default one.
    putRow(k4740A, {{S("r_result"), QVariant()}});
    TStr_4740A_result.result_block.fill(0xEE);
    loadRow(k4740A, &LoadQV4740ASummary);
    EXPECT_EQ(TStr_4740A_result, dv::TStr_4740A_result{});
}

// ---- As the record browser opens them -------------------------------------

using opening_fakes::RecordingHost;

TEST_F(QV4740Summary, TheBrowserLoadsEachADSLFamilyWithItsLoader)
{
    const TRecordLoaders loaders = ProgramRecordLoaders();
    // Each of the four ADSL tables needs a loader with summary set and channel unset.
    for (const char* table : {"Detail_QV4730_Struct", "Detail_QV4720_Struct", k4740, k4740A}) {
        const TRecordLoader* loader = loaders.find(S(table));
        ASSERT_NE(loader, nullptr) << table;
        EXPECT_TRUE(loader->summary) << table;
        EXPECT_FALSE(loader->channel) << table;
    }

    // A QV4740 line-parameter record opens the parameter window, filled.
    addRecord(kBianh, 23, S("线路参数测试"));
    Values row = trainedRow();
    putRow(k4740, row);
    RecordingHost host;
    TRecordOpener opener(db(), loaders, host);
    opener.Open(kBianh, S("线路参数测试"));
    // Opening a trained QV4740 record must record exactly one event, opening the parameter window,
    // after the struct has been filled.
    EXPECT_EQ(host.opened(), QStringList{S("open TDetail_QV4740_ParamFrm")})
        << host.events.join(S("|")).toStdString();
    EXPECT_EQ(TStr_4740_result.rate_down, 8000);

    // A column it cannot read is named to the user and opens nothing.
    row[S("r_line_link_state")] = S("up");
    putRow(k4740, row);
    RecordingHost failing;
    TRecordOpener again(db(), loaders, failing);
    again.Open(kBianh, S("线路参数测试"));
    EXPECT_TRUE(failing.opened().isEmpty());
    ASSERT_EQ(failing.messages().size(), 1);
    EXPECT_TRUE(failing.messages()[0].contains(S("r_line_link_state")))
        << failing.messages()[0].toStdString();
}

TEST_F(QV4740Summary, TheBrowserOpensAQV4740ARecordByItsFunction)
{
    addRecord(kBianh, 43, S("线路参数测试"));
    // A 4370-byte result with function 0 opens the QV4740 parameter window; byte 4369 holds 4369 %
    // 251 + 1 = 103, and byte 4370 stays zero.
    putRow(k4740A, {{S("r_result"), patternBlob(4370)}, {S("s_function_type"), 0}});
    const TRecordLoaders loaders = ProgramRecordLoaders();
    RecordingHost host;
    TRecordOpener opener(db(), loaders, host);
    opener.Open(kBianh, S("线路参数测试"));
    EXPECT_EQ(host.opened(), QStringList{S("open TDetail_QV4740_ParamFrm")})
        << host.events.join(S("|")).toStdString();
    EXPECT_EQ(TStr_4740A_result.result_block[4369], 4369 % 251 + 1);
    EXPECT_EQ(TStr_4740A_result.result_block[4370], 0);

    // Another function opens no window.
    putRow(k4740A, {{S("r_result"), patternBlob(10)}, {S("s_function_type"), 1}});
    RecordingHost other;
    TRecordOpener again(db(), loaders, other);
    again.Open(kBianh, S("线路参数测试"));
    EXPECT_TRUE(other.opened().isEmpty());
    EXPECT_EQ(TStr_4740A_result.function_type_code, 1);
}

TEST_F(QV4740Summary, TheBrowserLoadsQV4730AndQV4720Records)
{
    const TRecordLoaders loaders = ProgramRecordLoaders();
    addRecord(kBianh, 16, S("PING"));
    putRow("Detail_QV4730_Struct", {{S("s_function_type"), 2}, {S("r_los_msg_rate"), 0.25}});
    RecordingHost host;
    TRecordOpener opener(db(), loaders, host);
    // LoadRecord loads a table directly, without opening a window; a loss rate of 0.25 is shown as
    // 25.000%.
    EXPECT_EQ(opener.LoadRecord(S("Detail_QV4730_Struct"), kBianh), TLoadStatus::Loaded);
    EXPECT_EQ(TQv4730_setinnfo.function_type_code, 2);
    EXPECT_EQ(TSata_analysis.los_msg_rate, S("25.000%"));

    // Master_Result is emptied so that only the QV4720 record stands under kBianh.
    exec("delete from Master_Result");
    addRecord(kBianh, 20, S("线路参数测试"));
    putRow("Detail_QV4720_Struct", {{S("s_function_type"), 0}, {S("r_down_bit_rates"), 8128}});
    // The same opener loads a second table; r_down_bit_rates comes through as down_bit_rates.
    EXPECT_EQ(opener.LoadRecord(S("Detail_QV4720_Struct"), kBianh), TLoadStatus::Loaded);
    EXPECT_EQ(TStr_4720_result.down_bit_rates, 8128);
}

} // namespace
