// The E1 record loaders: one detail row of known values in, the display
// texts of the current-record view out; and a record stored by the link's
// writer opening the termination window with its values filled.
#include "Detail_QV4830_TERMINAL.h"
#include "browser_fixture.h"
#include "e1_record_summary.h"
#include "link_globals.h"
#include "picture_folder.h"
#include "record_browser.h"
#include "record_opening.h"
#include "record_opening_fakes.h"
#include "u_dataview.h"
#include "u_parse.h"
#include "u_upload_areas.h"

#include <QLabel>

#include <cstring>
#include <map>
#include <memory>

#include <gtest/gtest.h>

namespace {

using opening_fakes::RecordingHost;

using Values = std::map<QString, QVariant>;

// Every test starts and ends with an empty record view. TearDown also resets MachineType,
// ByteOrder and Ttest_machine_inf so that no later test inherits them.
class E1Summary : public browser_fixture::BrowserDatabase {
  protected:
    void SetUp() override
    {
        BrowserDatabase::SetUp();
        ClearAll();
    }
    void TearDown() override
    {
        ClearAll();
        MachineType = 0;
        ByteOrder = 0;
        Ttest_machine_inf = {};
        BrowserDatabase::TearDown();
    }
    static void ClearAll()
    {
        // ClearAll empties both the current-record view and TPublicInfo, which the loaders read
        // for the record's identity.
        GetDataView().ClearCurrentRecord();
        dv::ClearRecord(TPublicInfo);
    }

    // A Code_Def row of the E1 table: Russian text "ru field=value", English "en field=value",
    // in place of the shipped row.
    void addCode(const char* field, const char* value)
    {
        // The matching row is deleted first, so each field and value has exactly one row. The
        // Chinese_desc column receives the "ru" text, which is what the tests expect under
        // RUSSIAN.
        qv::SqlQuery(db(), S("delete from Code_Def where Table_Name='Detail_QV4830_Struct' and Field_Name=:F "
                             "and Field_Value=:V"))
            .bindRaw(S("F"), S(field))
            .bindRaw(S("V"), S(value))
            .exec();
        qv::SqlQuery q(db(), S("insert into Code_Def(Table_Name, Field_Name, Field_Value, Chinese_desc, "
                               "english_desc) values ('Detail_QV4830_Struct', :F, :V, :R, :E)"));
        const QString key = S(field) + S("=") + S(value);
        q.bindRaw(S("F"), S(field))
            .bindRaw(S("V"), S(value))
            .bindRaw(S("R"), S("ru ") + key)
            .bindRaw(S("E"), S("en ") + key)
            .exec();
    }

    // A detail row of the record with these values (every other column null).
    void addRow(const Values& values, const char* channel = nullptr)
    {
        // Bianh is always the first column. Columns and parameters are appended in the same map
        // order, so their positions match.
        QStringList columns{S("Bianh")};
        QStringList params{S(":Bianh")};
        for (const auto& [column, value] : values) {
            columns << column;
            params << S(":") + column;
        }
        // The channel string goes into Is_reslut_main, which loadChannel selects by.
        if (channel) {
            columns << S("Is_reslut_main");
            params << S(":Is_reslut_main");
        }
        qv::SqlQuery q(db(), S("insert into Detail_QV4830_Struct(%1) values (%2)")
                                 .arg(columns.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
        q.bindRaw(S("Bianh"), kBianh);
        for (const auto& [column, value] : values)
            q.bindRaw(column, value);
        if (channel)
            q.bindRaw(S("Is_reslut_main"), S(channel));
        q.exec();
    }

    // Loads a one-row record of the machine type and model.
    void load(const Values& values, int machineType = 14, const char* model = "QV4830")
    {
        // The table is emptied so that the select finds only this row. TPublicInfo carries the
        // machine type and model the loader goes by, so it is set before the load.
        ClearAll();
        db().execScript(S("delete from Detail_QV4830_Struct"));
        TPublicInfo.Bianh = kBianh;
        TPublicInfo.machine_type = machineType;
        TPublicInfo.model_name = S(model);
        addRow(values);
        qv::SqlQuery q(db(), S("select * from Detail_QV4830_Struct where bianh=:bianh"));
        q.bind(S("Bianh"), kBianh).open();
        LoadE1Summary(q);
    }

    // The column that stopped the load; empty when it went through.
    QString failingColumn(const Values& values, int machineType = 14)
    {
        // Only TRecordFieldError is caught, so any other failure still ends the test.
        try {
            load(values, machineType);
        } catch (const TRecordFieldError& e) {
            return e.column();
        }
        return {};
    }

    // Unlike load, this clears nothing. Loading two channels one after the other therefore keeps
    // what the first one wrote, and ASSERT_FALSE stops the test if the channel has no row.
    void loadChannel(const char* channel, int machineType = 34)
    {
        TPublicInfo.Bianh = kBianh;
        TPublicInfo.machine_type = machineType;
        qv::SqlQuery q(db(), S("select * from Detail_QV4830_Struct where ((bianh=:bianh) and "
                               "(Is_reslut_main=:Is_reslut_main))"));
        q.bind(S("Bianh"), kBianh).bind(S("Is_reslut_main"), S(channel)).open();
        ASSERT_FALSE(q.eof());
        LoadE1ChannelRecord(q, S(channel));
    }

    const QString kBianh = S("20240507001");
};

// The slot mask is read bit 0 first. Mask 1 gives "*" followed by 31 dots, and 2147483648 (bit 31)
// puts the "*" last.
TEST_F(E1Summary, SlotMapsAndPatterns)
{
    const struct {
        QVariant mask;
        QString text;
    } maps[] = {
        {4294967295LL, QString(32, u'*')},
        {1, S("*") + QString(31, u'.')},
        {0, QString(32, u'.')},
        {2147483648LL, QString(31, u'.') + S("*")},
    };
    for (const auto& m : maps) {
        load({{S("s_rx_slot"), m.mask}, {S("s_tx_slot"), m.mask}});
        EXPECT_EQ(TSetInfo.rx_slot, m.text) << m.mask.toString().toStdString();
        EXPECT_EQ(TSetInfo.tx_slot, m.text) << m.mask.toString().toStdString();
    }

    // The 16-bit pattern is written in binary padded to 16 digits, so 0xA001 gives
    // 1010000000000001. Empty text and null give empty text.
    const struct {
        QVariant stored;
        const char* text;
    } patterns[] = {{1, "0000000000000001"}, {0xA001, "1010000000000001"}, {S(""), ""}, {QVariant(), ""}};
    for (const auto& p : patterns) {
        load({{S("s_pattern_16bit"), p.stored}});
        EXPECT_EQ(TSetInfo.pattern_16bit, S(p.text)) << p.stored.toString().toStdString();
    }

    // The record's own model decides, not the instrument connected now.
    MachineType = 14;
    // Only these machine types show the 32-bit pattern in hex. -1 shows as 0xFFFFFFFF, and with
    // type 14 the field stays empty even while MachineType is 34.
    for (int model : {34, 35, 39, 40, 41}) {
        load({{S("s_pattern_32bit"), 255}}, model);
        EXPECT_EQ(TSetInfo.pattern_32bit, S("0xFF")) << model;
    }
    load({{S("s_pattern_32bit"), -1}}, 34);
    EXPECT_EQ(TSetInfo.pattern_32bit, S("0xFFFFFFFF"));
    MachineType = 34;
    load({{S("s_pattern_32bit"), 255}}, 14);
    EXPECT_EQ(TSetInfo.pattern_32bit, S(""));
}

TEST_F(E1Summary, RatesAndBandwidths)
{
    addCode("s_sync_tx_rate", "6");
    // The count is written in two digits: 5 gives "05*64kb/s".
    load({{S("s_Dc_lin_speed_N"), 5}});
    EXPECT_EQ(TSetInfo.Dc_lin_speed_N, S("05*64kb/s"));
    EXPECT_EQ(TSetInfo.Dc_lin_speed_N_code, 5);
    load({{S("s_Dc_lin_speed_N"), 12}});
    EXPECT_EQ(TSetInfo.Dc_lin_speed_N, S("12*64kb/s"));

    // Code 6 takes its Code_Def text and 5 has a fixed text. Above 6, the number of 64 kb/s
    // channels is the code minus 6, so 14 gives "08*64Kb/s".
    const struct {
        int stored;
        const char* text;
    } rates[] = {{6, "ru s_sync_tx_rate=6"}, {5, "19.2kb/s"}, {7, "01*64Kb/s"}, {14, "08*64Kb/s"}, {38, "32*64Kb/s"}};
    for (const auto& r : rates) {
        load({{S("s_sync_tx_rate"), r.stored}});
        EXPECT_EQ(TSetInfo.sync_tx_rate, S(r.text)) << r.stored;
    }

    // With converter 1 or 2 and frame 0 the bandwidth is 32 channels. Converter 1 with frame 2,
    // and converter 3, take the rx count. Converter 0 takes the tx count, and converter 4 gives
    // the bare count with no unit.
    const struct {
        int converter, frame, txSum, rxSum;
        const char* bandwidth;
    } widths[] = {
        {1, 0, 3, 6, "32*64kb/s"}, {1, 2, 3, 6, "06*64kb/s"}, {3, 1, 3, 12, "12*64kb/s"},
        {0, 1, 3, 6, "03*64kb/s"}, {2, 0, 3, 6, "32*64kb/s"}, {4, 1, 3, 6, "03"},
    };
    for (const auto& w : widths) {
        load({{S("s_interface_convert_type"), w.converter},
              {S("s_frame_type"), w.frame},
              {S("s_Tx_slot_sum"), w.txSum},
              {S("s_rx_slot_sum"), w.rxSum}});
        EXPECT_EQ(TSetInfo.Tx_slot_sum, S(w.bandwidth)) << w.converter << " " << w.frame;
        // The rx count is always shown in two digits, whichever converter case applied.
        EXPECT_EQ(TSetInfo.rx_slot_sum, QStringLiteral("%1").arg(w.rxSum, 2, 10, QLatin1Char('0')));
    }

    // The threshold is stored in tenths, so 15 gives "1.5UI". Unreadable text gives "0.0UI"
    // without stopping the load.
    const struct {
        QVariant stored;
        const char* text;
    } thresholds[] = {{15, "1.5UI"}, {0, "0.0UI"}, {S("x"), "0.0UI"}, {125, "12.5UI"}};
    for (const auto& t : thresholds) {
        load({{S("s_hit_threshold"), t.stored}});
        EXPECT_EQ(TSetInfo.hit_threshold, S(t.text)) << t.stored.toString().toStdString();
    }

    // With clock type 1 the offset shows "Нет" whatever is stored. With clock type 0 the stored
    // offset is shown with " PPM".
    load({{S("s_Tx_clk_dif"), S("12")}, {S("s_tx_clk_type"), 1}});
    EXPECT_EQ(TSetInfo.Tx_clk_dif, S("Нет"));
    load({{S("s_Tx_clk_dif"), S("12")}, {S("s_tx_clk_type"), 0}});
    EXPECT_EQ(TSetInfo.Tx_clk_dif, S("12 PPM"));
}

// Functions 0 to 2 give 2048 and functions 9 and 10 give 1000. Function 12 depends on the
// converter, and functions 6 and 7 give empty text. The stored 77 is never shown, and both
// languages give the same result.
TEST_F(E1Summary, BlockLengthFollowsTheFunction)
{
    const struct {
        int function, converter;
        const char* blockLen;
    } cases[] = {{0, 0, "2048"},  {1, 0, "2048"},  {2, 0, "2048"},  {9, 0, "1000"},
                 {10, 0, "1000"}, {12, 0, "1000"}, {12, 2, "1000"}, {12, 1, "2048"},
                 {12, 3, "2048"}, {12, 4, ""},     {6, 0, ""},      {7, 0, ""}};
    for (const char* language : {"RUSSIAN", "ENGLISH"}) {
        LanguageName = S(language);
        for (const auto& c : cases) {
            load({{S("s_function_type"), c.function},
                  {S("s_interface_convert_type"), c.converter},
                  {S("s_block_len"), 77}});
            EXPECT_EQ(TSetInfo.block_len, S(c.blockLen))
                << language << " " << c.function << " " << c.converter;
            EXPECT_EQ(TSetInfo.function_type_code, c.function);
        }
    }
}

TEST_F(E1Summary, CodeTextsUseTheirVocabularyAndTheLanguageInForce)
{
    addCode("s_pattern", "3");
    addCode("s_pattern_Data", "3");
    addCode("s_tx_interface_type", "1");
    addCode("s_rx_interface_type", "1");
    addCode("r_signal_level", "2");
    addCode("s_pulse_polarity", "1");

    const struct {
        int function;
        const char* pattern;
    } patterns[] = {
        {9, "s_pattern_Data=3"}, {12, "s_pattern_Data=3"}, {0, "s_pattern=3"}, {10, "s_pattern=3"}};
    for (const char* language : {"RUSSIAN", "ENGLISH"}) {
        LanguageName = S(language);
        const QString prefix = S(language) == S("RUSSIAN") ? S("ru ") : S("en ");
        // Functions 9 and 12 name the stored s_pattern through the s_pattern_Data vocabulary, and
        // the other functions through s_pattern's own.
        for (const auto& p : patterns) {
            load({{S("s_function_type"), p.function}, {S("s_pattern"), 3}});
            EXPECT_EQ(TSetInfo.pattern, prefix + S(p.pattern)) << language << " " << p.function;
            EXPECT_EQ(TSetInfo.pattern_code, 3);
        }
        load({{S("s_tx_interface_type"), 1},
              {S("s_rx_interface_type"), 1},
              {S("r_signal_level"), 2},
              {S("s_pulse_polarity"), 1}});
        EXPECT_EQ(TSetInfo.tx_interface_type, prefix + S("s_tx_interface_type=1"));
        EXPECT_EQ(TSetInfo.rx_interface_type, prefix + S("s_tx_interface_type=1"));
        // The signal level gets " dB" appended after its vocabulary text.
        EXPECT_EQ(TSignalAnalyse.signal_level, prefix + S("r_signal_level=2 dB"));
        EXPECT_EQ(TSetInfo.pulse_polarity, prefix + S("s_pulse_polarity=1"));
        EXPECT_EQ(TSetInfo.pulse_polarity_code, 1);
    }
    LanguageName = S("RUSSIAN");
    load({{S("s_function_type"), 9}});
    EXPECT_EQ(TSetInfo.function_type, S("ДАТАКОМ"));
    // No Code_Def row: the code's number, not an error and never an empty field.
    load({{S("s_polarity"), 7}});
    EXPECT_EQ(TSetInfo.polarity, S("7"));
    // pkt_start_bit is "1" even though the row stores no such column.
    EXPECT_EQ(TSetInfo.pkt_start_bit, S("1"));
}

TEST_F(E1Summary, ModelRulesForIdleWordAndJitter)
{
    // Model 14 shows the idle word as eight binary digits, so 5 gives 00000101. With type 34 and
    // another model name the field stays empty.
    load({{S("s_insert_signal_idle_word"), 5}}, 14, "QV4830");
    EXPECT_EQ(TSetInfo.insert_signal_idle_word, S("00000101"));
    load({{S("s_insert_signal_idle_word"), 5}}, 34, "VYRK-7340");
    EXPECT_EQ(TSetInfo.insert_signal_idle_word, S(""));

    // On these types the frequency gets "Hz", and the amplitude is shown with two decimals and
    // "UI".
    for (int model : {34, 35, 39, 40, 41}) {
        load({{S("s_jitter_freq"), 100}, {S("s_jitter_ampl"), 1.5}}, model);
        EXPECT_EQ(TSetInfo.jitter_freq, S("100Hz")) << model;
        EXPECT_EQ(TSetInfo.jitter_ampl, S("1.50UI")) << model;
    }
    // An earlier record's jitter never shows with a model without it.
    load({{S("s_jitter_freq"), 100}, {S("s_jitter_ampl"), 1.5}}, 9);
    EXPECT_EQ(TSetInfo.jitter_freq, S(""));
    EXPECT_EQ(TSetInfo.jitter_ampl, S(""));
}

// Counts up to 999999999 show as stored. From 1000000000 on, stored as number or as text, they
// show in exponent form, and so does a negative count. Null gives empty text.
TEST_F(E1Summary, ErrorCountsRatiosAndPercentages)
{
    const struct {
        QVariant stored;
        const char* text;
    } counts[] = {{0, "0"},
                  {1234, "1234"},
                  {999999999, "999999999"},
                  {1000000000.0, "1.000E+009"},
                  {S("1000000000"), "1.000E+009"},
                  {-5, "-5.000E+000"},
                  {QVariant(), ""}};
    for (const auto& c : counts) {
        load({{S("r_Total_errors_BT"), c.stored}, {S("r_Total_errors_EBIT"), c.stored}});
        EXPECT_EQ(TBasicAnalyse.Total_errors_BT, S(c.text)) << c.stored.toString().toStdString();
        EXPECT_EQ(TBasicAnalyse.Total_errors_EBIT, S(c.text)) << c.stored.toString().toStdString();
    }

    // Empty or unreadable ratios give "0", a ratio of 1 gives "100%", and any other ratio gives
    // exponent form.
    const struct {
        QVariant stored;
        const char* text;
    } ratios[] = {{S(""), "0"}, {0, "0"}, {1, "100%"}, {0.00012, "1.200E-004"}, {S("x"), "0"}};
    for (const auto& r : ratios) {
        load({{S("r_Avg_error_rate_BT"), r.stored}, {S("r_Block_avg_er"), r.stored}});
        EXPECT_EQ(TBasicAnalyse.Avg_error_rate_BT, S(r.text)) << r.stored.toString().toStdString();
        EXPECT_EQ(TBasicAnalyse.Block_avg_er, S(r.text)) << r.stored.toString().toStdString();
    }

    // The fraction is multiplied by 100 and shown with three decimals, so 0.000123 becomes 0.0123,
    // which gives "0.012%".
    const struct {
        QVariant stored;
        const char* text;
    } percents[] = {{0.25, "25.000%"}, {1, "100%"}, {S(""), "0%"}, {0, "0%"}, {0.000123, "0.012%"}};
    for (const auto& p : percents) {
        load({{S("r_Baies821"), p.stored}, {S("r_Bber"), p.stored}, {S("r_Bai_efs_BT"), p.stored}});
        EXPECT_EQ(TG821Analyse.Baies821, S(p.text)) << p.stored.toString().toStdString();
        EXPECT_EQ(TG826Analyse.Bber, S(p.text)) << p.stored.toString().toStdString();
        EXPECT_EQ(TBasicAnalyse.Bai_efs_BT, S(p.text)) << p.stored.toString().toStdString();
    }

    load({{S("r_Efs_BT"), 17},
          {S("r_es821"), 3},
          {S("r_Rx_unava"), 9},
          {S("r_Octet_loss"), 4},
          {S("r_Event_sum"), 21},
          {S("r_Bbe"), 8}});
    EXPECT_EQ(TBasicAnalyse.Efs_BT, S("17"));
    EXPECT_EQ(TBasicAnalyse.Bbe, S("8"));
    EXPECT_EQ(TG821Analyse.es821, S("3"));
    EXPECT_EQ(TM2100Analyse.Rx_unava, S("9"));
    EXPECT_EQ(TWanrnSecond.Octet_loss, S("4"));
    EXPECT_EQ(TEventRecord.Event_sum, S("21"));
    // Not this loader's: the other model's fields stay empty.
    EXPECT_EQ(TBasicAnalyse.Total_errors, S(""));
    EXPECT_EQ(TG821Analyse.Es, S(""));
}

TEST_F(E1Summary, LineRateAndDeviation)
{
    // A line rate of 0 gives "N/A" for both the rate and its deviation, with the numeric value 0.
    // The unreadable deviation is then never read.
    load({{S("r_Line_frq"), 0}, {S("r_Line_frq_dif"), S("x")}}, 34);
    EXPECT_EQ(TSignalAnalyse.Line_frq, S("N/A Hz"));
    EXPECT_EQ(TSignalAnalyse.Line_frq_dif, S("N/A PPM"));
    EXPECT_EQ(TSignalAnalyse.Line_frq_value, 0);

    // On these types the deviation is rounded to a whole number: 3.6 gives 4 and -2.5 gives -3.
    // Type 14 keeps 3.6.
    for (int model : {34, 35, 39, 40, 41}) {
        load({{S("r_Line_frq"), 2048000}, {S("r_Line_frq_dif"), 3.6}}, model);
        EXPECT_EQ(TSignalAnalyse.Line_frq, S("2048000 Hz")) << model;
        EXPECT_EQ(TSignalAnalyse.Line_frq_dif, S("4 PPM")) << model;
        EXPECT_EQ(TSignalAnalyse.Line_frq_value, 2048000);
    }
    load({{S("r_Line_frq"), 2048000}, {S("r_Line_frq_dif"), 3.6}}, 14);
    EXPECT_EQ(TSignalAnalyse.Line_frq_dif, S("3.6 PPM"));
    load({{S("r_Line_frq"), 2048000}, {S("r_Line_frq_dif"), -2.5}}, 34);
    EXPECT_EQ(TSignalAnalyse.Line_frq_dif, S("-3 PPM"));
}

TEST_F(E1Summary, JitterPulseAndLevel)
{
    // Jitter values are stored in hundredths of UI: 12 gives "-0.12UI" on the negative peak and
    // 150 gives "1.50UI". The pulse amplitude 237 gives "2.37V", and the overshoot 1234 gives
    // "12.34%".
    load({{S("r_jp_cur_negative_peak"), 12},
          {S("r_jp_cur_peak_peak"), 150},
          {S("r_jp_total_plus_peak"), 5},
          {S("r_jp_total_negative_peak"), 0},
          {S("r_jp_cur_hit_count"), 4},
          {S("r_jp_width_ratio"), 98},
          {S("r_jp_pulsevp"), 237},
          {S("r_jp_pulse_db"), 0.5},
          {S("r_jp_rising_edge"), 20},
          {S("r_jp_over_shoot"), 1234},
          {S("r_lr_p_level"), 237},
          {S("r_lr_n_level"), 300},
          {S("r_lr_p_level_db"), 6},
          {S("r_lr_level_db"), -1.234},
          {S("r_lr_signalloss"), 1}});
    const dv::TJITTER_PULSE& j = TJITTER_PULSE;
    EXPECT_EQ(j.cur_negative_peak, S("-0.12UI"));
    EXPECT_EQ(j.cur_peak_peak, S("1.50UI"));
    EXPECT_EQ(j.total_plus_peak, S("0.05UI"));
    EXPECT_EQ(j.total_negative_peak, S("-0.00UI"));
    EXPECT_EQ(j.cur_hit_count, S("4"));
    EXPECT_EQ(j.cur_hit_secs, S("-"));
    EXPECT_EQ(j.cur_hit_free_secs, S("-"));
    EXPECT_EQ(j.width_ratio, S("0.98"));
    EXPECT_EQ(j.pulsevp, S("2.37V"));
    EXPECT_EQ(j.pulse_db, S("(0.50 dB)"));
    EXPECT_EQ(j.pulse_summary, S("2.37V(0.50 dB)"));
    EXPECT_EQ(j.rising_edge, S("20ns"));
    EXPECT_EQ(j.over_shoot, S("12.34%"));
    EXPECT_EQ(j.under_shoot, S("0.00%"));
    EXPECT_EQ(j.pulse_graph_file, DetailPicturePath(S("TempPulseGraph.bmp")));
    EXPECT_FALSE(j.pulse_graph_file.isEmpty());
    const dv::TLevel& l = TLevel;
    EXPECT_EQ(l.p_level, S("2.37V"));
    // 300 gives "3V" without decimals, while the positive level 237 keeps its "2.37V".
    EXPECT_EQ(l.n_level, S("3V"));
    EXPECT_EQ(l.p_level_db, S("6.00dB"));
    EXPECT_EQ(l.level_db, S("-1.23dB"));
    EXPECT_EQ(l.signalloss, S("1"));
    EXPECT_EQ(l.level_graph_file, DetailPicturePath(S("TempLevelGraph.bmp")));

    // The width shown is the negative pulse's for polarity code 0.
    const Values widths{{S("r_jp_width_negative"), 240}, {S("r_jp_width_pulse"), 250}};
    Values inverted = widths;
    inverted[S("s_pulse_polarity")] = 0;
    load(inverted);
    EXPECT_EQ(TJITTER_PULSE.width_pulse, S("240ns"));
    EXPECT_EQ(TJITTER_PULSE.width_negative, S("240"));
    Values normal = widths;
    normal[S("s_pulse_polarity")] = 1;
    load(normal);
    EXPECT_EQ(TJITTER_PULSE.width_pulse, S("250ns"));
}

TEST_F(E1Summary, AConversionThatFailsNamesItsColumn)
{
    const struct {
        const char* column;
        QVariant stored;
        int model;
    } cases[] = {
        {"s_function_type", S("x"), 14},
        {"s_frame_type", S("two"), 14},
        {"s_pattern", S("p"), 14},
        {"s_pattern_16bit", S("p"), 14},
        {"s_pattern_32bit", S("p"), 34},
        {"s_rx_slot", S("all"), 14},
        {"s_tx_slot", S("1.5"), 14},
        {"s_insert_signal_idle_word", S("i"), 14},
        {"s_sync_tx_rate", S("fast"), 14},
        {"s_jitter_ampl", S("a"), 34},
        {"r_Total_errors_BT", S("many"), 14},
        {"r_Efs_BT", S("ok"), 14},
    };
    for (const auto& c : cases) {
        Values values{{S(c.column), c.stored}};
        // r_Efs_BT is shown as stored text and never converted, so even "ok" loads without error.
        if (S(c.column) == S("r_Efs_BT")) {
            // A stored text is shown as it is.
            EXPECT_EQ(failingColumn(values, c.model), S(""));
            continue;
        }
        EXPECT_EQ(failingColumn(values, c.model), S(c.column)) << c.column;
    }
    // Read on the analysers with them only.
    EXPECT_EQ(failingColumn({{S("s_pattern_32bit"), S("p")}, {S("s_jitter_ampl"), S("a")}}, 14), S(""));
    // Type 14 still reads the line rate as a number. The deviation is converted only on the
    // analyser types; on type 14 it is shown as stored, giving "d PPM".
    EXPECT_EQ(failingColumn({{S("r_Line_frq"), S("fast")}}, 14), S("r_Line_frq"));
    EXPECT_EQ(failingColumn({{S("r_Line_frq"), 2048000}, {S("r_Line_frq_dif"), S("d")}}, 34),
              S("r_Line_frq_dif"));
    EXPECT_EQ(failingColumn({{S("r_Line_frq"), 2048000}, {S("r_Line_frq_dif"), S("d")}}, 14), S(""));
    EXPECT_EQ(TSignalAnalyse.Line_frq_dif, S("d PPM"));
}

TEST_F(E1Summary, TwoChannelsFillTheirOwnResults)
{
    // The vocabulary has rows for the master frame codes 2 and 0. The expectations show that the
    // slave frame text comes from s_frame_type's vocabulary and not from s_frame_type_slave's.
    addCode("s_frame_type", "2");
    addCode("s_frame_type", "0");
    addCode("s_line_interface1_slave", "1");
    addCode("s_is_double_inspect", "1");
    addCode("s_frame_type_slave", "2");
    // Row "11" carries text in s_insert_signal_idle_word_slave. Its slave frame type is 0, so that
    // text is never converted and the field shows "Нет".
    addRow({{S("s_function_type"), 1},
            {S("s_is_double_inspect"), 1},
            {S("s_frame_type"), 2},
            {S("s_insert_signal_idle_word"), 0x55},
            {S("s_line_interface1_slave"), 1},
            {S("s_frame_type_slave"), 0},
            {S("s_insert_signal_idle_word_slave"), S("not read")},
            {S("s_statistics_interval"), 3},
            {S("r_Total_errors_BT"), 1234},
            {S("r_Bbe"), 99},
            {S("r_Line_frq"), 2048000},
            {S("r_Line_frq_dif"), 3.6},
            {S("r_es821"), 5}},
           "11");
    // Row "10" stores text in s_frame_type, and it loads only because that channel reads no
    // settings.
    addRow({{S("s_frame_type"), S("never read")}, {S("r_Total_errors_BT"), 0}, {S("r_Line_frq"), 0}}, "10");

    loadChannel("11");
    EXPECT_EQ(TSetInfo.function_type, S("Мониторинг Е1"));
    EXPECT_EQ(TSetInfo.function_type_code, 1);
    EXPECT_EQ(TSetInfo.is_double_inspect, S("ru s_is_double_inspect=1"));
    EXPECT_EQ(TSetInfo.is_double_inspect_code, 1);
    EXPECT_EQ(TSetInfo.frame_type, S("ru s_frame_type=2"));
    EXPECT_EQ(TSetInfo.frame_type_code, 2);
    EXPECT_EQ(TSetInfo.insert_signal_idle_word, S("01010101"));
    EXPECT_EQ(TSetInfo.line_interface1_slave, S("ru s_line_interface1_slave=1"));
    EXPECT_EQ(TSetInfo.frame_type_slave, S("ru s_frame_type=0"));
    EXPECT_EQ(TSetInfo.frame_type_slave_code, 0);
    EXPECT_EQ(TSetInfo.insert_signal_idle_word_slave, S("Нет"));
    EXPECT_EQ(TSetInfo.statistics_interval_code, 3);
    EXPECT_EQ(MainResult.BasicAnalyse.Total_errors_BT, S("1234"));
    EXPECT_EQ(MainResult.BasicAnalyse.Bbe, S(""));
    EXPECT_EQ(MainResult.SignalAnalyse.Line_frq, S("2048000 Hz"));
    EXPECT_EQ(MainResult.SignalAnalyse.Line_frq_dif, S("4 PPM"));
    // The one-row records and the second channel are not this row's.
    EXPECT_EQ(SlaveResult, dv::TResult{});
    EXPECT_EQ(TBasicAnalyse, dv::TBasicAnalyse{});
    EXPECT_EQ(TG821Analyse, dv::TG821Analyse{});
    EXPECT_EQ(TSignalAnalyse, dv::TSignalAnalyse{});
    EXPECT_EQ(TSetInfo.block_len, S(""));

    // These snapshots show that loading channel "10" leaves the settings and the first channel's
    // results untouched.
    const dv::TSetInfo settings = TSetInfo;
    const dv::TResult main = MainResult;
    loadChannel("10");
    EXPECT_EQ(TSetInfo, settings);
    EXPECT_EQ(MainResult, main);
    EXPECT_EQ(SlaveResult.BasicAnalyse.Total_errors_BT, S("0"));
    EXPECT_EQ(SlaveResult.SignalAnalyse.Line_frq, S("N/A Hz"));
    EXPECT_EQ(SlaveResult.SignalAnalyse.Line_frq_dif, S("N/A PPM"));

    // Any other mode writes nothing.
    ClearAll();
    // Even with a row present, a mode other than "11" or "10" fills nothing.
    qv::SqlQuery q(db(), S("select * from Detail_QV4830_Struct where Is_reslut_main=11"));
    q.open();
    LoadE1ChannelRecord(q, S("12"));
    EXPECT_EQ(TSetInfo, dv::TSetInfo{});
    EXPECT_EQ(MainResult, dv::TResult{});
}

TEST_F(E1Summary, AnUnframedChannelNeverReadsItsIdleWord)
{
    addRow({{S("s_frame_type"), 0}, {S("s_insert_signal_idle_word"), S("junk")}}, "11");
    loadChannel("11");
    EXPECT_EQ(TSetInfo.insert_signal_idle_word, S("Нет"));
}

TEST_F(E1Summary, ABadColumnOfATwoChannelRecordOpensNoWindow)
{
    addRecord(kBianh, 34, S("Мониторинг Е1"));
    addRow({{S("s_frame_type"), S("two")}}, "11");
    // The first channel's bad frame type stops the whole record, although the second row is
    // readable.
    addRow({{S("s_frame_type"), 1}}, "10");
    RecordingHost host;
    const TRecordLoaders loaders = ProgramRecordLoaders();
    TRecordOpener opener(db(), loaders, host);
    opener.Open(kBianh, S("Мониторинг Е1"));
    EXPECT_TRUE(host.opened().isEmpty());
    // The host records exactly one message, and that message names the failing column.
    ASSERT_EQ(host.messages().size(), 1);
    EXPECT_TRUE(host.messages()[0].contains(S("s_frame_type"))) << host.messages()[0].toStdString();
}

// A termination record as the analyser uploads it, little-endian: function 0,
// balanced interface, PCM30 framing, pattern 2^15-1, clock offset 12 PPM,
// 7 errored seconds (25 %), line rate 2048000 Hz off by 2.75 PPM.
void PutTerminationRecord(TRecordSlots& area)
{
    // The slot is reset and then its 984 bytes are zeroed, so every field not set below reads as
    // 0.
    area.Reset();
    std::uint8_t* p = area.Slot[0].data();
    std::memset(p, 0, 984);
    std::memcpy(p, "Line A", 6);
    const std::uint8_t start[] = {11, 3, 5, 9, 7, 2};
    const std::uint8_t stop[] = {11, 3, 5, 10, 7, 2};
    std::memcpy(p + 372, start, 6);
    std::memcpy(p + 378, stop, 6);
    p[384] = 0x10; // 3600 s
    p[385] = 0x0E;
    // The lowest byte is written first, so 7 is stored as 07 00 00 00.
    const auto u32 = [p](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            p[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    const auto f32 = [&u32](std::size_t at, float v) {
        // The bits are copied with memcpy, so the float's exact bytes are stored without reading
        // it through another type.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        u32(at, bits);
    };
    p[33] = 1;         // s_line_interface1
    p[35] = 1;         // s_frame_type
    p[36] = 2;         // s_pattern
    p[54] = 12;        // s_tx_clk_dif
    u32(524, 7);       // r_ES821
    f32(564, 0.25f);   // r_BAIES821
    u32(660, 2048000); // r_line_frq
    f32(664, 2.75f);   // r_line_frq_dif
    // Received and ReceivedCount tell the writer that one record of 984 bytes is waiting in slot
    // 0.
    area.Received[0] = 984;
    area.ReceivedCount = 1;
}

TEST_F(E1Summary, AnUploadedRecordOpensTheTerminationWindowFilled)
{
    MachineType = 34;
    ByteOrder = 2;
    auto area = std::make_unique<TRecordSlots>();
    auto graphs = std::make_unique<TGraphSlots>();
    graphs->Reset();
    PutTerminationRecord(*area);
    ASSERT_EQ(GetParse().WriteRecords(34, TUploadPass::First, *area, *graphs, 1).Saved, 1);
    // The browser's default list query finds the record just saved. The first column holds its
    // Bianh, and kFunctionColumn holds the function the opener takes.
    const TFindResult rows = record_browser::DefaultListQuery(DescKey(), 34, 0);
    qv::SqlQuery list(db(), rows.sql);
    rows.bindTo(list);
    list.open();
    ASSERT_FALSE(list.eof());
    const QStringList names = list.fieldNames();
    const QString bianh = list.value(names[0]).toString();
    const QString function = list.value(names[record_browser::kFunctionColumn]).toString();
    list.close();

    RecordingHost host;
    const TRecordLoaders loaders = ProgramRecordLoaders();
    TRecordOpener opener(db(), loaders, host);
    // The opener picks the window from the record. RecordingHost records each window opened and
    // each message instead of showing them.
    opener.Open(bianh, function);
    ASSERT_EQ(host.opened(), QStringList{S("open TDetail_QV4830_TERMINALFrm")})
        << host.events.join(S("|")).toStdString();
    EXPECT_TRUE(host.messages().isEmpty());

    TDetail_QV4830_TERMINALFrm window;
    window.show();
    const auto text = [&window](const char* name) {
        const auto* label = window.findChild<QLabel*>(S(name));
        EXPECT_NE(label, nullptr) << name;
        return label ? label->text() : QString();
    };
    EXPECT_EQ(text("txtrecord_Name"), S("Line A"));
    EXPECT_EQ(text("txts_function_type"), S("Е1 ПРД/ПРМ"));
    EXPECT_EQ(text("txts_Tx_clk_dif"), S("12 PPM"));
    // The coded settings in the shipped vocabulary.
    EXPECT_EQ(text("txts_line_interface1"), S("Баланс"));
    // HDB3 is stored nowhere in the record, so it is the shipped text for code 0 of
    // s_line_interface2.
    EXPECT_EQ(text("txts_line_interface2"), S("HDB3"));
    EXPECT_EQ(text("txts_frame_type"), S("PCM30"));
    EXPECT_EQ(text("txts_pattern"), S("2^15-1"));
    EXPECT_EQ(text("txtr_es821"), S("7"));
    EXPECT_EQ(text("txtr_Baies821"), S("25.000%"));
    EXPECT_EQ(text("txtr_Line_frq"), S("2048000 Hz"));
    // On type 34 the stored 2.75 PPM is rounded to 3.
    EXPECT_EQ(text("txtr_Line_frq_dif"), S("3 PPM"));
    EXPECT_EQ(text("txtr_Total_errors_BT"), S("0"));
    EXPECT_EQ(text("txtr_Avg_error_rate_BT"), S("0"));
}

} // namespace
