// The VF-channel record summary: one Detail_QV4710_Struct row of known
// values in, TStr_4710_result out; and opening such records through the
// program's loaders.
#include "app_home.h"
#include "browser_fixture.h"
#include "record_opening.h"
#include "record_opening_fakes.h"
#include "u_dataview.h"
#include "vf_channel_summary.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <clocale>
#include <map>

#include <gtest/gtest.h>

namespace {

using opening_fakes::RecordingHost;

using Values = std::map<QString, QVariant>;

// Fixture that puts one Detail_QV4710_Struct row into the browser database and runs
// LoadQV4710Summary on it as a machine type 17 record; it also clears TStr_4710_result, the
// structure the loader fills.
class VfChannelSummary : public browser_fixture::BrowserDatabase {
  protected:
    void SetUp() override
    {
        BrowserDatabase::SetUp();
        ClearAll();
    }
    void TearDown() override
    {
        // Removing the .ENU file keeps an English setting from one test out of the next.
        QFile::remove(enuFile());
        ClearAll();
        BrowserDatabase::TearDown();
    }
    static void ClearAll()
    {
        GetDataView().ClearCurrentRecord();
        dv::ClearRecord(TPublicInfo);
        dv::ClearRecord(TStr_4710_result);
    }

    // The file that makes the program English: named like it, beside it.
    static QString enuFile()
    {
        // The program's complete base name with ".ENU" added, under qv::homePath; for an
        // executable named app it is app.ENU.
        return qv::homePath(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                            S(".ENU"));
    }
    // Only the file's presence matters, so an empty file is created. If the file cannot be
    // created, ASSERT_TRUE fails the test and returns from this helper.
    static void setEnglishProgram(bool on)
    {
        QFile f(enuFile());
        if (on)
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        else
            f.remove();
    }

    // Same column and placeholder building as the telecontrol fixture; any column left out stays
    // null.
    void addRow(const Values& values)
    {
        QStringList columns{S("Bianh")};
        QStringList params{S(":Bianh")};
        for (const auto& [column, value] : values) {
            columns << column;
            params << S(":") + column;
        }
        qv::SqlQuery q(db(), S("insert into Detail_QV4710_Struct(%1) values (%2)")
                                 .arg(columns.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
        q.bindRaw(S("Bianh"), kBianh);
        for (const auto& [column, value] : values)
            q.bindRaw(column, value);
        q.exec();
    }

    // Clears everything, leaves the table with one row and sets the record number and machine type
    // 17 before the loader runs.
    void load(const Values& values)
    {
        ClearAll();
        db().execScript(S("delete from Detail_QV4710_Struct"));
        TPublicInfo.Bianh = kBianh;
        TPublicInfo.machine_type = 17;
        addRow(values);
        qv::SqlQuery q(db(), S("select * from Detail_QV4710_Struct where bianh=:bianh"));
        q.bind(S("Bianh"), kBianh).open();
        LoadQV4710Summary(q);
    }

    // Returns the column that TRecordFieldError names, or an empty string when the row loaded.
    QString failingColumn(const Values& values)
    {
        try {
            load(values);
        } catch (const TRecordFieldError& e) {
            return e.column();
        }
        return {};
    }

    const QString kBianh = S("20240507001");
};

// Line mode texts follow the .ENU file, not LanguageName. Codes 0 to 5 have texts; 9, 7 and -1
// give empty ones. A null mode reads as code 0.
TEST_F(VfChannelSummary, LineModesFollowTheProgramsLanguage)
{
    const struct {
        bool english;
        QVariant tx, rx;
        const char* txText;
        const char* rxText;
    } cases[] = {
        {true, 5, 2, "Unbalance", "FXS"},
        {true, 2, 5, "FXS", "Unbalance"},
        {false, 5, 5, "非平衡", "非平衡"},
        {false, 0, 1, "4W E&&M", "2W E&&M"},
        {true, 3, 4, "FXO", "MRD"},
        {false, 9, -1, "", ""},
        {true, 9, 7, "", ""},
        {false, QVariant(), QVariant(), "4W E&&M", "4W E&&M"},
    };
    for (const auto& c : cases) {
        setEnglishProgram(c.english);
        load({{S("bs_tx_a_linemode"), c.tx}, {S("bs_rx_a_linemode"), c.rx}});
        EXPECT_EQ(TStr_4710_result.tx_a_linemode, S(c.txText)) << c.tx.toInt() << " english " << c.english;
        EXPECT_EQ(TStr_4710_result.rx_a_linemode, S(c.rxText)) << c.rx.toInt() << " english " << c.english;
        // The rx code is copied even when it has no text; a null value compares as 0 through
        // toInt.
        EXPECT_EQ(TStr_4710_result.rx_a_linemode_code, c.rx.toInt());
    }
}

// Frame codes 0 to 3 have their own names, and every other code, 4, 7 and -1 alike, gets one
// fallback text. Coding has only 0 and 1; anything else is empty.
TEST_F(VfChannelSummary, FrameTypesAndCodings)
{
    const struct {
        int code;
        const char* text;
    } frames[] = {
        {0, "PCM30"},        {1, "PCM30CRC"},     {2, "PCM31CRC"},      {3, "PCM31"},
        {4, "Бесфрэймовый"}, {7, "Бесфрэймовый"}, {-1, "Бесфрэймовый"},
    };
    for (const auto& f : frames) {
        load({{S("bs_d_line_frame_type"), f.code}});
        EXPECT_EQ(TStr_4710_result.d_line_frame_type, S(f.text)) << f.code;
        // The raw frame code is kept even for codes that fall back.
        EXPECT_EQ(TStr_4710_result.d_line_frame_type_code, f.code);
    }
    const struct {
        int code;
        const char* text;
    } codings[] = {{0, "HDB3"}, {1, "AMI"}, {6, ""}, {-1, ""}};
    for (const auto& c : codings) {
        load({{S("bs_d_line_coding"), c.code}});
        EXPECT_EQ(TStr_4710_result.d_line_coding, S(c.text)) << c.code;
    }
}

// Relative and base levels get one decimal plus a spaced unit, and the frequency is an integer
// plus " Hz". Impedance texts are copied untrimmed, so "HI-Z " keeps its trailing space.
TEST_F(VfChannelSummary, LevelsAndFrequencyWithTheirUnits)
{
    load({{S("bs_tx_a_relative_elevel"), -12.5},
          {S("bs_rx_a_relative_elevel"), 4.0},
          {S("bs_base_frequency"), 1020},
          {S("bs_base_elevel"), -10.0},
          {S("bs_tx_a_out_r"), S("600")},
          {S("bs_rx_a_in_r"), S("HI-Z ")}});
    EXPECT_EQ(TStr_4710_result.tx_a_relative_elevel, S("-12.5 dBr"));
    EXPECT_EQ(TStr_4710_result.rx_a_relative_elevel, S("4.0 dBr"));
    EXPECT_EQ(TStr_4710_result.base_frequency, S("1020 Hz"));
    EXPECT_EQ(TStr_4710_result.base_elevel, S("-10.0 dBm0"));
    EXPECT_EQ(TStr_4710_result.tx_a_out_r, S("600"));
    EXPECT_EQ(TStr_4710_result.rx_a_in_r, S("HI-Z "));
}

TEST_F(VfChannelSummary, NumbersKeepTheirPointWhateverTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Copied into a std::string, because the pointer setlocale returns can be overwritten by the
    // next setlocale call.
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    // Where the machine has the locale, C's formatting sees the comma too.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    load({{S("bs_base_elevel"), -3.5}});
    // Copied so that both locales can be restored right after the load, before any expectation
    // runs.
    const dv::TStr_4710_result loaded = TStr_4710_result;
    std::setlocale(LC_NUMERIC, numeric.c_str());
    QLocale::setDefault(saved);

    // Null levels read as 0.
    EXPECT_EQ(loaded.tx_a_relative_elevel, S("0.0 dBr"));
    EXPECT_EQ(loaded.rx_a_relative_elevel, S("0.0 dBr"));
    EXPECT_EQ(loaded.base_elevel, S("-3.5 dBm0"));
    // A null frequency gives an empty number before the unit, while null levels read "0.0".
    EXPECT_EQ(loaded.base_frequency, S(" Hz"));
}

// Here the texts switch on LanguageName. The same row gives one set of texts under "RUSSIAN" and
// another under "ENGLISH", and d_out_r is the same in both.
TEST_F(VfChannelSummary, VocabularyTextsOfTheLanguageInForce)
{
    const Values row{{S("bs_d_out_r"), 1},
                     {S("bs_tx_clk_source"), 1},
                     {S("bs_pcm_coding_type"), 1},
                     {S("bs_signal_type"), 0},
                     {S("fs_test_device"), 4}};
    LanguageName = S("RUSSIAN");
    load(row);
    EXPECT_EQ(TStr_4710_result.d_out_r, S("120Ω"));
    EXPECT_EQ(TStr_4710_result.tx_clk_source, S("接口"));
    EXPECT_EQ(TStr_4710_result.pcm_coding_type, S("μ律"));
    EXPECT_EQ(TStr_4710_result.signal_type, S("随路信令"));
    EXPECT_EQ(TStr_4710_result.test_device, S("震荡器和电平表"));
    // The device code is copied as well as its text.
    EXPECT_EQ(TStr_4710_result.test_device_code, 4);

    LanguageName = S("ENGLISH");
    load(row);
    EXPECT_EQ(TStr_4710_result.d_out_r, S("120Ω"));
    EXPECT_EQ(TStr_4710_result.tx_clk_source, S("RX Clock"));
    EXPECT_EQ(TStr_4710_result.pcm_coding_type, S("μ-Law"));
    EXPECT_EQ(TStr_4710_result.signal_type, S("CAS"));
    EXPECT_EQ(TStr_4710_result.test_device, S("Shock && Level"));

    // Codes outside the tables have no text.
    load({{S("bs_d_out_r"), 2},
          {S("bs_tx_clk_source"), 3},
          {S("bs_pcm_coding_type"), -1},
          {S("bs_signal_type"), 1},
          {S("fs_test_device"), 5}});
    // Each code is outside its table, so each text comes out empty without any error.
    EXPECT_EQ(TStr_4710_result.d_out_r, S(""));
    EXPECT_EQ(TStr_4710_result.tx_clk_source, S(""));
    EXPECT_EQ(TStr_4710_result.pcm_coding_type, S(""));
    EXPECT_EQ(TStr_4710_result.signal_type, S(""));
    EXPECT_EQ(TStr_4710_result.test_device, S(""));
}

TEST_F(VfChannelSummary, StoredTextsComeBackExactly)
{
    const char* columns[] = {
        "r_level_values",       "r_freqtrait_values",    "r_leveltrait_values",
        "r_total_dis_values",   "r_noise_values",        "r_crosstalk_values",
        "r_return_loss_values", "r_conver_loss_values",  "r_trans_loss_values",
        "r_group_delay_values", "r_gd_dis_values",       "r_level_pts_up",
        "r_level_pts_down",     "r_freqtrait_pts_up",    "r_freqtrait_pts_down",
        "r_leveltrait_pts_up",  "r_leveltrait_pts_down", "r_total_dis_pts_up",
        "r_noise_pts_up",       "r_crosstalk_pts_up",    "r_return_loss_pts_up",
        "r_conver_loss_pts_up", "r_trans_loss_pts_up",   "r_group_delay_pts_up",
        "r_gd_dis_pts_up",      "bs_abcd_idle",          "bs_abcd_use",
        "bs_abcd_off_hook",     "bs_abcd_ring",          "fs_tx_slot",
        "fs_rx_slot",           "fs_test_items",         "es_tx_slot",
        "es_rx_slot",
    };
    Values row;
    for (const char* column : columns)
        row[S(column)] = S(" 300,-0.5;%1,1e-3; ").arg(S(column));
    row[S("r_e_Freq_value")] = 1020.5;
    load(row);
    const dv::TStr_4710_result& r = TStr_4710_result;
    const QString* fields[] = {
        &r.level_values,
        &r.freqtrait_values,
        &r.leveltrait_values,
        &r.total_dis_values,
        &r.noise_values,
        &r.crosstalk_values,
        &r.return_loss_values,
        &r.conver_loss_values,
        &r.trans_loss_values,
        &r.group_delay_values,
        &r.gd_dis_values,
        &r.level_pts_up,
        &r.level_pts_down,
        &r.freqtrait_pts_up,
        &r.freqtrait_pts_down,
        &r.leveltrait_pts_up,
        &r.leveltrait_pts_down,
        &r.total_dis_pts_up,
        &r.noise_pts_up,
        &r.crosstalk_pts_up,
        &r.return_loss_pts_up,
        &r.conver_loss_pts_up,
        &r.trans_loss_pts_up,
        &r.group_delay_pts_up,
        &r.gd_dis_pts_up,
        &r.abcd_idle,
        &r.abcd_use,
        &r.abcd_off_hook,
        &r.abcd_ring,
        &r.tx_slot,
        &r.rx_slot,
        &r.test_items,
        &r.es_tx_slot,
        &r.es_rx_slot,
    };
    // Ties the two lists together, so adding a column without its field fails to compile.
    static_assert(std::size(columns) == std::size(fields));
    for (std::size_t i = 0; i < std::size(columns); ++i)
        EXPECT_EQ(*fields[i], S(" 300,-0.5;%1,1e-3; ").arg(S(columns[i]))) << columns[i];
    // The frequency value is stored as a number and comes back as the text "1020.5".
    EXPECT_EQ(r.e_Freq_value, S("1020.5"));
}

TEST_F(VfChannelSummary, TheE1TestsNumbers)
{
    load({{S("fs_test_funciotn"), 8},
          {S("es_r"), 1},
          {S("es_coding"), 0},
          {S("es_frame"), 3},
          {S("es_tx_clk"), 2},
          {S("es_test_Pattern"), 5},
          {S("es_repeat"), 1},
          {S("es_Pattern_type"), 2},
          {S("es_err_insert"), 1},
          {S("eR_Signal_Loss"), 11},
          {S("er_ais"), 12},
          {S("er_CRC_MF_LS"), 13},
          {S("er_Line_frq"), 2048003},
          {S("er_Line_frq_dif"), 1.5},
          {S("er_signal_level"), -6},
          {S("er_total_bits"), S("123456789012")},
          {S("er_total_bits1"), S("abc")},
          {S("er_total_bits2"), S("")},
          {S("er_total_bits3"), S("42")},
          {S("er_total_bits4"), S("1.5")},
          {S("er_efs"), 3},
          {S("er_efs4"), 4},
          {S("er_cur_error_rate"), 1e-6},
          {S("er_avg_error_rate3"), 0.25},
          {S("eR_Es"), 7},
          {S("eR_Unava"), 9},
          {S("eR_Es_Rate"), 0.5},
          {S("eR_Unava_Rate"), 0.125}});
    const dv::TStr_4710_result& r = TStr_4710_result;
    EXPECT_EQ(r.test_funciotn, 8);
    EXPECT_EQ(r.es_r, 1);
    EXPECT_EQ(r.es_frame, 3);
    EXPECT_EQ(r.es_tx_clk, 2);
    EXPECT_EQ(r.es_test_Pattern, 5);
    EXPECT_EQ(r.es_repeat, 1);
    EXPECT_EQ(r.es_Pattern_type, 2);
    EXPECT_EQ(r.es_err_insert, 1);
    EXPECT_EQ(r.eR_Signal_Loss, 11);
    EXPECT_EQ(r.er_ais, 12);
    EXPECT_EQ(r.er_CRC_MF_LS, 13);
    EXPECT_EQ(r.er_Line_frq, 2048003);
    EXPECT_EQ(r.er_Line_frq_dif, 1.5);
    EXPECT_EQ(r.er_signal_level, -6);
    // A total-bits text that is a whole number is parsed into a 64-bit value; 123456789012 does
    // not fit in 32 bits.
    EXPECT_EQ(r.er_total_bits, 123456789012LL);
    // Total-bits texts that are not whole numbers, "abc", "" and "1.5", read as 0 without stopping
    // the load.
    EXPECT_EQ(r.er_total_bits1, 0);
    EXPECT_EQ(r.er_total_bits2, 0);
    EXPECT_EQ(r.er_total_bits3, 42);
    EXPECT_EQ(r.er_total_bits4, 0);
    EXPECT_EQ(r.er_efs, 3);
    EXPECT_EQ(r.er_efs4, 4);
    EXPECT_EQ(r.er_cur_error_rate, 1e-6);
    EXPECT_EQ(r.er_avg_error_rate3, 0.25);
    EXPECT_EQ(r.eR_Es, 7);
    EXPECT_EQ(r.eR_Unava, 9);
    EXPECT_EQ(r.eR_Es_Rate, 0.5);
    EXPECT_EQ(r.eR_Unava_Rate, 0.125);
}

TEST_F(VfChannelSummary, TheFunctionNameIsTheBrowsers)
{
    // The steps of load() are done by hand so that TSetInfo.function_type can be set after
    // ClearAll and before the loader runs.
    ClearAll();
    TSetInfo.function_type = S("话路测试");
    db().execScript(S("delete from Detail_QV4710_Struct"));
    addRow({});
    qv::SqlQuery q(db(), S("select * from Detail_QV4710_Struct where bianh=:bianh"));
    q.bind(S("Bianh"), kBianh).open();
    LoadQV4710Summary(q);
    // The function name comes from TSetInfo, not from any column of the row.
    EXPECT_EQ(TStr_4710_result.function_name, S("话路测试"));
}

TEST_F(VfChannelSummary, ANumberColumnThatIsNoNumberNamesItself)
{
    // Each bad value must name the column exactly as the table spells it. er_efs2 fails on
    // 4294967296, a value one past the 32-bit range.
    const struct {
        const char* column;
        QVariant stored;
    } cases[] = {
        {"fs_test_device", S("d")},
        {"bs_rx_a_linemode", S("2W")},
        {"bs_d_out_r", S("x")},
        {"bs_d_line_frame_type", S("1.5")},
        {"bs_tx_a_relative_elevel", S("high")},
        {"es_r", S("r")},
        {"er_efs2", 4294967296LL},
        {"eR_Unava_Rate", S("u")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failingColumn({{S(c.column), c.stored}}), S(c.column)) << c.column;
}

TEST_F(VfChannelSummary, RecordsOfTheProgramsTableOpenTheirWindow)
{
    const struct {
        int function;
        const char* window;
    } cases[] = {
        {0, "TDetail_QV4710_ResultFrm"}, {7, "TDetail_QV4710_ResultFrm"}, {8, "TDetail_QV4710_E1Frm"}};
    // Functions 0 and 7 open the result window and function 8 the E1 window; the function text
    // comes from the master record.
    for (const auto& c : cases) {
        db().execScript(S("delete from Master_Result; delete from Detail_QV4710_Struct"));
        addRecord(kBianh, 100, S("F"));
        addRow({{S("fs_test_funciotn"), c.function}});
        RecordingHost host;
        const TRecordLoaders loaders = ProgramRecordLoaders();
        TRecordOpener opener(db(), loaders, host);
        opener.Open(kBianh, S("F"));
        EXPECT_EQ(host.opened(), QStringList{S("open ") + S(c.window)})
            << host.events.join(S("|")).toStdString();
        // The function name is the browser's text "F" from Master_Result.
        EXPECT_EQ(TStr_4710_result.function_name, S("F"));
    }

    db().execScript(S("delete from Master_Result; delete from Detail_QV4710_Struct"));
    addRecord(kBianh, 17, S("F"));
    // bs_d_line_coding holds a code number, so the text "AMI" stops the load.
    addRow({{S("fs_test_funciotn"), 0}, {S("bs_d_line_coding"), S("AMI")}});
    RecordingHost host;
    const TRecordLoaders loaders = ProgramRecordLoaders();
    TRecordOpener opener(db(), loaders, host);
    opener.Open(kBianh, S("F"));
    EXPECT_TRUE(host.opened().isEmpty());
    // The failed load gives exactly one message, naming the column, and no window opens.
    ASSERT_EQ(host.messages().size(), 1);
    EXPECT_TRUE(host.messages()[0].contains(S("bs_d_line_coding"))) << host.messages()[0].toStdString();
}

} // namespace
