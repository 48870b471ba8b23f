// Opening a record: the dispatch by model and function, the load sequence and
// its progress, clearing, the pulse mask and the rate text, run headless with
// a recording host and recording loaders on a fixture database.
#include "PageFunc.h"
#include "browser_fixture.h"
#include "record_opening.h"
#include "record_opening_fakes.h"
#include "u_dataview.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using opening_fakes::RecordingHost;
using opening_fakes::RecordingLoaders;

// Loader runs are recorded under this table name; the two-channel cases expect it followed by the
// channel, " 11" for the main row and then " 10", while single-row records record the bare name.
const QString kE1 = S("Detail_QV4830_Struct");
const QString kQV6620 = S("Detail_QV6620_Struct");
// The host records a shown box as "message " followed by its text, so the tests compare against
// that prefix plus this text.
const QString kNoDetailRow = S("Подробные данные записи не найдены.");

// Every test starts from a cleared public record, a cleared current record in the data view and
// the default pulse mask scale, so values written by one test cannot satisfy the next.
class RecordOpening : public browser_fixture::BrowserDatabase {
  protected:
    void SetUp() override
    {
        BrowserDatabase::SetUp();
        dv::ClearRecord(TPublicInfo);
        GetDataView().ClearCurrentRecord();
        // Resetting here matters because PreparePulseMask and ClearCurrentRecord are expected to
        // keep the scale, so it would otherwise carry over between tests.
        PulseMaskScale = {};
    }

    // A Master_Result row with both function texts and the duration.
    void addMaster(const QString& bianh, int machineType, const QString& function,
                   const QString& english = {}, const QVariant& seconds = 60)
    {
        // The fixed start, stop and upload times are what ViewOfTheOpenedRecord expects back;
        // record_Name is stored as " name <bianh>" with a leading space, which an opening is
        // expected to trim to "name <bianh>". seconds is a QVariant so DurationText can store
        // text, null and out-of-range values.
        qv::SqlQuery q(db(), S("insert into Master_Result(Bianh, record_Name, Machine_type, Test_start_time, "
                               "Test_stop_time, Upload_time, s_function_type, English_function_Desc, "
                               "r_test_seconds) values (:B, :N, :M, :S, :E, :U, :F, :EF, :T)"));
        q.bindRaw(S("B"), bianh)
            .bindRaw(S("N"), S(" name ") + bianh)
            .bindRaw(S("M"), machineType)
            .bindRaw(S("S"), S("2024-05-07 08:00:00"))
            .bindRaw(S("E"), S("2024-05-07 09:00:00"))
            .bindRaw(S("U"), S("2024-05-08 10:00:00"))
            .bindRaw(S("F"), function)
            .bindRaw(S("EF"), english)
            .bindRaw(S("T"), seconds)
            .exec();
    }
    void addChannel(const QString& bianh, int channel)
    {
        // Is_reslut_main carries the channel: the cases use 11 for the main row and 10 for the
        // second one.
        qv::SqlQuery q(db(), S("insert into Detail_QV4830_Struct(Bianh, Is_reslut_main) values (:B, :C)"));
        q.bindRaw(S("B"), bianh).bindRaw(S("C"), channel).exec();
    }

    // The host and the loader runs are reset, so each result describes this opening alone. The
    // registry is built anew from loaders on every call, so effects set just before the call apply
    // to it. The record number is padded with spaces, so every opening also checks that it is
    // trimmed.
    TOpenOutcome open(const QString& bianh, const QString& function)
    {
        host = RecordingHost{};
        loaders.runs.clear();
        const TRecordLoaders registry = loaders.make();
        TRecordOpener opener(db(), registry, host);
        return opener.Open(S("  ") + bianh + S(" "), function);
    }

    RecordingHost host;
    RecordingLoaders loaders;
};

TEST_F(RecordOpening, DispatchByModelAndFunction)
{
    // One opening per case: the machine code and list text select the family, detailRows seeds the
    // detail tables, and runs and window are the loader calls and window the opening is expected
    // to make.
    struct Case {
        const char* what;
        int code;
        const char* function;
        std::vector<const char*> detailRows; // tables, "11"/"10" for E1 channel rows
        std::function<void()> effect;        // what the loader of the record writes
        QStringList runs;
        const char* window; // nullptr: none
    };
    // Ethernet windows are chosen by the function type code the loader writes into the 6620
    // result, not by the list text: 20 gives the RFC2544 window, 7 the BERT window, and 5 none.
    const auto ethernetType = [](int type) { return [type] { TStr_6620_result.function_type_code = type; }; };
    // Two rows stand apart: code 44 opens its window although no loader runs, and code 77 belongs
    // to no family, so nothing runs, opens or shows.
    const Case cases[] = {
        {"two-channel monitoring",
         14,
         "Мониторинг Е1",
         {"11", "10"},
         {},
         {kE1 + S(" 11"), kE1 + S(" 10")},
         "TDetail_QV4830_HIZMSFrm"},
        {"single-channel monitoring", 9, "Мониторинг Е1", {"11"}, {}, {kE1}, "TDetail_QV4830_HIZFrm"},
        {"model 35 through",
         35,
         "Прозрачная передача Е1",
         {"11", "10"},
         {},
         {kE1 + S(" 11"), kE1 + S(" 10")},
         "TDetail_QV4830_HIZMSFrm"},
        {"mux and demux", 34, "Mux & Demux", {"11"}, {}, {kE1}, "TDetail_QV4830_CONVERFrm"},
        {"converter", 13, "Преобразователь протоколов", {"11"}, {}, {kE1}, "TDetail_QV4830_CONVERFrm"},
        {"termination", 15, "Е1 ПРД/ПРМ", {"11"}, {}, {kE1}, "TDetail_QV4830_TERMINALFrm"},
        {"level", 34, "Уровень Е1", {"11"}, {}, {kE1}, "TDetail_QV4830_LevelFrm"},
        {"datacom", 9, "ДАТАКОМ", {"11"}, {}, {kE1}, "TDetail_QV4830_DataFrm"},
        {"G.703", 41, "G.703 CO", {"11"}, {}, {kE1}, "TDetail_QV4830_G703Frm"},
        {"pulse", 14, "Маска импульса E1", {"11"}, {}, {kE1}, "TDetail_QV4830_PulseFrm"},
        {"jitter", 39, "Джиттер Е1", {"11"}, {}, {kE1}, "TDetail_QV4830_JITTERFrm"},
        {"E1 function without a window", 14, "FSK", {"11"}, {}, {kE1}, nullptr},
        {"Ethernet test of model 40",
         40,
         "RFC2544",
         {"Detail_QV6620_Struct"},
         ethernetType(20),
         {kQV6620},
         "TDetail_QV6620_RFC2544Frm"},
        {"Ethernet BERT",
         30,
         "BERT",
         {"Detail_QV6620_Struct"},
         ethernetType(7),
         {kQV6620},
         "TDetail_QV6620_BertFrm"},
        {"Ethernet type without a window",
         33,
         "X",
         {"Detail_QV6620_Struct"},
         ethernetType(5),
         {kQV6620},
         nullptr},
        {"QV4740A line parameters",
         43,
         "P",
         {"Detail_QV4740A_Struct"},
         [] { TStr_4740A_result.function_type_code = 0; },
         {S("Detail_QV4740A_Struct")},
         "TDetail_QV4740_ParamFrm"},
        {"QV4740 other function",
         23,
         "P",
         {"Detail_QV4740_Struct"},
         [] { TStr_4740_result.function_type_code = 1; },
         {S("Detail_QV4740_Struct")},
         nullptr},
        {"QV4710 E1",
         17,
         "P",
         {"Detail_QV4710_Struct"},
         [] { TStr_4710_result.test_funciotn = 8; },
         {S("Detail_QV4710_Struct")},
         "TDetail_QV4710_E1Frm"},
        {"QV4730 BERT",
         16,
         "ADSL误码测试",
         {"Detail_QV4730_Struct"},
         {},
         {S("Detail_QV4730_Struct")},
         "TDetail_QV4730_LineBERTFrm"},
        {"QV4720",
         36,
         "线路参数测试",
         {"Detail_QV4720_Struct"},
         {},
         {S("Detail_QV4720_Struct")},
         "TDetail_QV4720_LineparmFrm"},
        {"QV5610", 42, "", {"Detail_QV5610_Struct"}, {}, {S("Detail_QV5610_Struct")}, "TDetail_QV5610_Frm"},
        {"QV8810 runs no loader", 44, "", {"Detail_QV8810_Struct"}, {}, {}, "TDetail_QV8810_ResultFrm"},
        {"a code of no family", 77, "Е1 ПРД/ПРМ", {"11"}, {}, {}, nullptr},
    };
    // Each case gets its own record number (n = 1 gives "2024050001"), so the rows of different
    // cases never match in the shared fixture database.
    int n = 0;
    for (const Case& c : cases) {
        const QString bianh = QStringLiteral("2024050%1").arg(++n, 3, 10, QLatin1Char('0'));
        addMaster(bianh, c.code, S(c.function));
        for (const char* row : c.detailRows) {
            // The "11" and "10" entries become channel rows in the E1 table; any other entry is a
            // table name and gets one row through the fixture's addRow.
            if (QLatin1String(row) == QLatin1String("11") || QLatin1String(row) == QLatin1String("10"))
                addChannel(bianh, QString::fromLatin1(row).toInt());
            else
                addRow(row, bianh);
        }
        // Effects are cleared on every pass so that an earlier case's writer cannot run for this
        // case's tables; the effect is then bound to each detail table of the case.
        loaders.effects.clear();
        if (c.effect)
            for (const char* table : c.detailRows)
                loaders.effects[QString::fromLatin1(table)] = [&c](const qv::SqlQuery&, const QString&) {
                    c.effect();
                };
        const TOpenOutcome outcome = open(bianh, S(c.function));
        EXPECT_EQ(loaders.runs, c.runs) << c.what;
        // The host records a window it opened as "open <window name>", and at most one window may
        // open.
        EXPECT_EQ(host.opened(), c.window ? QStringList{S("open ") + S(c.window)} : QStringList{}) << c.what;
        EXPECT_EQ(outcome.window, c.window ? S(c.window) : QString()) << c.what;
        EXPECT_TRUE(host.messages().isEmpty()) << c.what;
        // Every known family shows progress, closes it after the last show, and ends with the
        // arrow cursor; code 77 must leave no host event at all.
        if (c.code != 77) {
            // The progress window is closed and the cursor back whatever opened.
            EXPECT_TRUE(host.events.contains(S("show"))) << c.what;
            EXPECT_EQ(host.events.lastIndexOf(S("close")) > host.events.lastIndexOf(S("show")), true)
                << c.what;
            EXPECT_EQ(host.events.last(), S("arrow")) << c.what;
        } else {
            EXPECT_TRUE(host.events.isEmpty()) << c.what;
        }
    }
}

// A channel row without a Master_Result row: the opening stops before any progress or loader, and
// machine_type keeps the 0 that SetUp left.
TEST_F(RecordOpening, ARecordNumberWithoutMasterRowOpensNothing)
{
    addChannel(S("20240507001"), 11);
    const TOpenOutcome outcome = open(S("20240507001"), S("Е1 ПРД/ПРМ"));
    EXPECT_TRUE(outcome.window.isEmpty());
    EXPECT_TRUE(host.events.isEmpty());
    EXPECT_TRUE(loaders.runs.isEmpty());
    EXPECT_EQ(TPublicInfo.machine_type, 0);
}

TEST_F(RecordOpening, ViewOfTheOpenedRecord)
{
    // 90061 seconds is 86400 + 3600 + 60 + 1, which gives "01Д01Ч01М01С" below. The list text is
    // passed with spaces around it, and TSetInfo.function_type is expected without them.
    addMaster(S("20240507001"), 14, S("Е1 ПРД/ПРМ"), S("E1 TX/RX"), 90061);
    addChannel(S("20240507001"), 11);
    open(S("20240507001"), S(" Е1 ПРД/ПРМ "));
    EXPECT_EQ(TPublicInfo.Bianh, S("20240507001"));
    EXPECT_EQ(TPublicInfo.machine_type, 14);
    // Code 14 maps to the model name checked here.
    EXPECT_EQ(TPublicInfo.model_name, S("QV4830"));
    EXPECT_EQ(TPublicInfo.record_name, S("name 20240507001"));
    EXPECT_EQ(TPublicInfo.start_time, S("2024-05-07 08:00:00"));
    EXPECT_EQ(TPublicInfo.stop_time, S("2024-05-07 09:00:00"));
    EXPECT_EQ(TPublicInfo.test_duration, S("01Д01Ч01М01С"));
    // The list's text until a loader writes its own.
    EXPECT_EQ(TSetInfo.function_type, S("Е1 ПРД/ПРМ"));
}

// Values that are not a non-negative int give "0": text past 2147483647, -1, empty text and null.
// 2147483647 is 24855 days (2147472000 s) plus 11647 s, which is 3 h 14 min 7 s. Leading zero
// fields are dropped (59 gives "59С"), but the seconds always show, so 0 gives "00С".
TEST_F(RecordOpening, DurationText)
{
    const struct {
        QVariant stored;
        const char* text;
    } cases[] = {
        {S("2147483648"), "0"},
        {-1, "0"},
        {S(""), "0"},
        {QVariant(), "0"},
        {90061, "01Д01Ч01М01С"},
        {2147483647, "24855Д03Ч14М07С"},
        {59, "59С"},
        {0, "00С"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString bianh = QStringLiteral("20240507%1").arg(++n, 3, 10, QLatin1Char('0'));
        addMaster(bianh, 14, S("Е1 ПРД/ПРМ"), {}, c.stored);
        addChannel(bianh, 11);
        open(bianh, S("Е1 ПРД/ПРМ"));
        EXPECT_EQ(TPublicInfo.test_duration, S(c.text)) << c.stored.toString().toStdString();
    }
    // Called directly, text that is not a number throws TRecordFieldError instead of giving "0".
    EXPECT_THROW(TRecordOpener::TestDurationText(S("12x")), TRecordFieldError);
}

// A two-channel E1 record is used so that both channel rows pass through the progress bar.
TEST_F(RecordOpening, ProgressAndPausesOfAnE1Opening)
{
    addMaster(S("20240507001"), 14, S("Мониторинг Е1"));
    addChannel(S("20240507001"), 11);
    addChannel(S("20240507001"), 10);
    const qint64 before = qv::clock().monotonicMs();
    open(S("20240507001"), S("Мониторинг Е1"));
    // Run to 100 from 50: one 1 ms pause per step, on the program's clock.
    EXPECT_EQ(qv::clock().monotonicMs() - before, 50);
    // The expected bars are a 40,90 pair twice (the record has two channel rows), then 0, then
    // each value from 51 to 100, then a final 100.
    std::vector<int> expected{40, 90, 40, 90, 0};
    for (int i = 51; i <= 100; ++i)
        expected.push_back(i);
    expected.push_back(100);
    EXPECT_EQ(host.bars, expected);
    // Before the window opens, the host sees only the progress shown, the arrow cursor restored
    // and the progress closed.
    EXPECT_EQ(host.beforeOpen(), (QStringList{S("show"), S("arrow"), S("close")}));
}

// from0 is 5, 10, then every value from 1 to 100, then 100. qv4720 is 5, 10, then the 51 even
// values from 0 to 100, then 100. The QV4740 record stops after 5 and 10 with no pause.
TEST_F(RecordOpening, ProgressOfTheOtherFamilies)
{
    std::vector<int> from0{5, 10};
    for (int i = 1; i <= 100; ++i)
        from0.push_back(i);
    from0.push_back(100);
    std::vector<int> qv4720{5, 10};
    for (int i = 0; i <= 50; ++i)
        qv4720.push_back(2 * i);
    qv4720.push_back(100);
    const struct {
        int code;
        const char* table;
        const char* function;
        std::vector<int> bars;
        qint64 pause;
    } cases[] = {
        {44, "Detail_QV8810_Struct", "", from0, 100},
        {42, "Detail_QV5610_Struct", "", from0, 100},
        {23, "Detail_QV4740_Struct", "", {5, 10}, 0},
        {20, "Detail_QV4720_Struct", "线路参数测试", qv4720, 51 + 50},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString bianh = QStringLiteral("20240507%1").arg(++n, 3, 10, QLatin1Char('0'));
        addMaster(bianh, c.code, S(c.function));
        // One row in the family's table is enough for the opening to reach its progress run.
        addRow(c.table, bianh);
        const qint64 before = qv::clock().monotonicMs();
        open(bianh, S(c.function));
        EXPECT_EQ(host.bars, c.bars) << c.code;
        EXPECT_EQ(qv::clock().monotonicMs() - before, c.pause) << c.code;
    }
}

// The first record's loader writes jitter and error fields; the second record's loader writes
// nothing, so only clearing at the start of an opening can leave them empty.
TEST_F(RecordOpening, AnOpeningClearsWhatTheEarlierRecordLeft)
{
    addMaster(S("20240507001"), 34, S("Джиттер Е1"));
    addChannel(S("20240507001"), 11);
    addMaster(S("20240507002"), 9, S("Е1 ПРД/ПРМ"));
    addChannel(S("20240507002"), 11);
    // The writer checks the record number so that only the first record's loading writes these
    // fields.
    loaders.effects[kE1] = [](const qv::SqlQuery& row, const QString&) {
        if (row.text(S("Bianh")) == S("20240507001")) {
            TSetInfo.jitter_freq = S("20 Hz");
            TBasicAnalyse.Total_errors = S("7");
        }
    };
    open(S("20240507001"), S("Джиттер Е1"));
    ASSERT_EQ(TSetInfo.jitter_freq, S("20 Hz"));
    open(S("20240507002"), S("Е1 ПРД/ПРМ"));
    EXPECT_EQ(host.opened(), QStringList{S("open TDetail_QV4830_TERMINALFrm")});
    EXPECT_TRUE(TSetInfo.jitter_freq.isEmpty());
    EXPECT_TRUE(TBasicAnalyse.Total_errors.isEmpty());
}

// The loader runs once per channel row: the 11 run writes the settings and the main result, and
// the 10 run writes the slave result. All three must remain, so nothing is cleared between the two
// runs.
TEST_F(RecordOpening, TheSecondChannelKeepsWhatTheMainChannelWrote)
{
    addMaster(S("20240507001"), 34, S("Мониторинг Е1"));
    addChannel(S("20240507001"), 11);
    addChannel(S("20240507001"), 10);
    loaders.effects[kE1] = [](const qv::SqlQuery&, const QString& channel) {
        if (channel == S("11")) {
            TSetInfo.frame_type = S("PCM31");
            MainResult.BasicAnalyse.Total_errors = S("1");
        } else {
            SlaveResult.BasicAnalyse.Total_errors = S("2");
        }
    };
    open(S("20240507001"), S("Мониторинг Е1"));
    EXPECT_EQ(TSetInfo.frame_type, S("PCM31"));
    EXPECT_EQ(MainResult.BasicAnalyse.Total_errors, S("1"));
    EXPECT_EQ(SlaveResult.BasicAnalyse.Total_errors, S("2"));
}

// The first opening succeeds and sets the pattern, so each failing case below also shows that a
// failed opening clears what the earlier record left.
TEST_F(RecordOpening, WithoutItsDetailRowARecordShowsTheMessageAndOpensNothing)
{
    addMaster(S("20240507001"), 14, S("Е1 ПРД/ПРМ"));
    addChannel(S("20240507001"), 11);
    loaders.effects[kE1] = [](const qv::SqlQuery&, const QString&) { TSetInfo.pattern = S("2^15-1"); };
    open(S("20240507001"), S("Е1 ПРД/ПРМ"));
    ASSERT_EQ(TSetInfo.pattern, S("2^15-1"));

    const struct {
        int code;
        const char* function;
        const char* row; // the only detail row, or nullptr
    } cases[] = {
        {14, "Е1 ПРД/ПРМ", nullptr},   {34, "Мониторинг Е1", "10"}, // a second channel alone
        {9, "Мониторинг Е1", nullptr}, {40, "RFC2544", nullptr},    // looked up in both tables
        {30, "BERT", nullptr},         {44, "", nullptr},           {12, "FSK误码测试", nullptr},
    };
    // n starts at 1 so that the case numbers begin at 002, leaving 20240507001 to the first
    // record.
    int n = 1;
    for (const auto& c : cases) {
        const QString bianh = QStringLiteral("20240507%1").arg(++n, 3, 10, QLatin1Char('0'));
        addMaster(bianh, c.code, S(c.function));
        if (c.row)
            addChannel(bianh, QString::fromLatin1(c.row).toInt());
        open(bianh, S(c.function));
        EXPECT_TRUE(host.opened().isEmpty()) << c.code;
        EXPECT_EQ(host.messages(), QStringList{S("message ") + kNoDetailRow}) << c.code;
        // Progress is closed and the cursor back before the box comes up.
        const qsizetype box = host.events.indexOf(S("message ") + kNoDetailRow);
        // lastIndexOf searches backward from the box, so it finds the last close issued before the
        // message.
        EXPECT_LT(host.events.lastIndexOf(S("close"), box), box) << c.code;
        EXPECT_TRUE(TSetInfo.pattern.isEmpty()) << c.code;
        // The record name is still filled, so the public record info is read from Master_Result
        // before the detail row is found missing.
        EXPECT_EQ(TPublicInfo.record_name, S("name ") + bianh) << c.code;
    }
}

TEST_F(RecordOpening, ALoaderStoppedByAColumnNamesItAndOpensNothing)
{
    addMaster(S("20240507001"), 34, S("Мониторинг Е1"));
    addChannel(S("20240507001"), 11);
    addChannel(S("20240507001"), 10);
    // RecordField on a column the row lacks stops the loader on the second channel, after the
    // first channel has already loaded.
    loaders.effects[kE1] = [](const qv::SqlQuery& row, const QString& channel) {
        if (channel == S("10"))
            RecordField(row, S("s_no_such_column"));
    };
    open(S("20240507001"), S("Мониторинг Е1"));
    EXPECT_TRUE(host.opened().isEmpty());
    ASSERT_EQ(host.messages().size(), 1);
    EXPECT_TRUE(host.messages()[0].contains(S("s_no_such_column"))) << host.messages()[0].toStdString();
    // The failure box is the last host event, after the progress and cursor events.
    EXPECT_EQ(host.events.last(), host.messages()[0]);
}

TEST_F(RecordOpening, AKindWithoutLoaderOrWindowOpensNothingAndClosesProgress)
{
    addMaster(S("20240507001"), 14, S("Е1 ПРД/ПРМ"));
    addChannel(S("20240507001"), 11);
    {
        // An empty registry means no loader for any table: nothing opens and no box shows, yet
        // progress is still closed and the cursor restored.
        RecordingHost bare;
        const TRecordLoaders none;
        TRecordOpener opener(db(), none, bare);
        EXPECT_TRUE(opener.Open(S("20240507001"), S("Е1 ПРД/ПРМ")).window.isEmpty());
        EXPECT_TRUE(bare.opened().isEmpty());
        EXPECT_TRUE(bare.messages().isEmpty());
        EXPECT_EQ(bare.events.last(), S("arrow"));
        EXPECT_TRUE(bare.events.contains(S("close")));
    }
    RecordingHost windowless;
    // The host treats this window as unavailable, so the loader runs but no window opens.
    windowless.missing << S("TDetail_QV4830_TERMINALFrm");
    const TRecordLoaders registry = loaders.make();
    TRecordOpener opener(db(), registry, windowless);
    EXPECT_TRUE(opener.Open(S("20240507001"), S("Е1 ПРД/ПРМ")).window.isEmpty());
    EXPECT_EQ(loaders.runs, QStringList{kE1});
    EXPECT_TRUE(windowless.opened().isEmpty());
    EXPECT_TRUE(windowless.events.contains(S("close")));
}

TEST_F(RecordOpening, LoadersAreKeyedByTheFamilyTablesOnly)
{
    TRecordLoaders registry;
    // Registration accepts only the family table names, spelled exactly: case, a trailing space,
    // appended SQL, an empty name and Master_Result are all refused.
    EXPECT_TRUE(registry.set(kE1, {}));
    EXPECT_TRUE(registry.set(S("Detail_QV6620_Struct"), {}));
    for (const char* refused : {"Master_Result", "detail_qv4830_struct", "Detail_QV4830_Struct ",
                                "Detail_QV4830_Struct; drop table Master_Result", ""})
        EXPECT_FALSE(registry.set(S(refused), {})) << refused;
    EXPECT_EQ(registry.find(S("Master_Result")), nullptr);

    RecordingHost h;
    TRecordOpener opener(db(), registry, h);
    // A refused name never reaches the registry, so LoadRecordSummary reports NoLoader for it.
    EXPECT_EQ(opener.LoadRecordSummary(S("Master_Result"), S("1")), TLoadStatus::NoLoader);
    // The 6620 table was registered, but with an empty loader, and LoadChannelSummary still
    // reports NoLoader for it.
    EXPECT_EQ(opener.LoadChannelSummary(S("Detail_QV6620_Struct"), S("1"), S("11")), TLoadStatus::NoLoader);
}

// For code 21, the window is chosen by the stored s_function_type together with the rule type that
// the loader writes. The simulation cases expect steps 11 and 18 before opening. FSK, data channel
// and the unknown text close progress before the window opens.
TEST_F(RecordOpening, TelecontrolByTheStoredFunctionText)
{
    const struct {
        const char* what;
        const char* language;
        const char* stored;
        const char* rule;
        const char* window;
        bool closesBeforeOpen;
        QStringList steps;
    } cases[] = {
        {"monitoring, 104 rule", "RUSSIAN", "报文监测", "广东104", "TDetail_QV4760_BW104Frm", false, {}},
        {"monitoring, 101 rule", "RUSSIAN", "报文监测", "IEC101", "TDetail_QV4750_BWFrm", false, {}},
        {"simulation, 101 rule",
         "RUSSIAN",
         "仿真主站",
         "IEC101",
         "TDetail_QV4750_FZFrm",
         false,
         {S("step 11"), S("step 18")}},
        {"simulation, 104 rule",
         "RUSSIAN",
         "仿真主站",
         "IEC104",
         "TDetail_QV4760_FZ104Frm",
         false,
         {S("step 11"), S("step 18")}},
        {"FSK", "RUSSIAN", "FSK误码测试", "", "TDetail_QV4750_FSKFrm", true, {}},
        {"data channel", "RUSSIAN", "数据通道测试", "", "TDetail_QV4750_DataTDFrm", true, {}},
        {"ping", "RUSSIAN", "以太网测试", "", "TDetail_QV4760_PINGFrm", false, {}},
        {"English list", "ENGLISH", "报文监测", "广东104", "TDetail_QV4760_BW104Frm", false, {}},
        {"English FSK", "ENGLISH", "FSK误码测试", "", "TDetail_QV4750_FSKFrm", true, {}},
        {"unknown", "RUSSIAN", "其他", "", nullptr, true, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // LanguageName is a global and keeps its value after the test, so every case sets it.
        LanguageName = S(c.language);
        const QString bianh = QStringLiteral("20240507%1").arg(++n, 3, 10, QLatin1Char('0'));
        // The telecontrol writers leave the English text empty; the English list shows it.
        addMaster(bianh, 21, S(c.stored), {});
        addRow("Detail_QV4750_Struct", bianh);
        const QString rule = S(c.rule);
        // The rule is copied into the lambda because the writer runs after this loop pass's locals
        // have gone.
        loaders.effects[S("Detail_QV4750_Struct")] = [rule](const qv::SqlQuery&, const QString&) {
            TSetInfo.msg_rule_type = rule;
        };
        // With ENGLISH the list passes empty text, so the same windows opening in those cases
        // shows that the choice goes by the stored text.
        const QString listText = LanguageName == S("ENGLISH") ? QString() : S(c.stored);
        open(bianh, listText);
        EXPECT_EQ(host.opened(), c.window ? QStringList{S("open ") + S(c.window)} : QStringList{}) << c.what;
        EXPECT_EQ(host.beforeOpen().contains(S("close")), c.closesBeforeOpen) << c.what;
        EXPECT_EQ(host.beforeOpen().filter(QRegularExpression(S("^step "))), c.steps) << c.what;
        EXPECT_EQ(host.events.last(), S("arrow")) << c.what;
    }
}

TEST_F(RecordOpening, PreparePulseMask)
{
    // A default scale is base 128, amplitudes 2.844 and -0.474, and 7 divisions.
    const dv::TPulseMaskScale start;
    EXPECT_EQ(start.base, 128);
    EXPECT_DOUBLE_EQ(start.upper, 2.844);
    EXPECT_DOUBLE_EQ(start.lower, -0.474);
    EXPECT_EQ(start.divisions, 7);

    const struct {
        int interface1, interface2;
        double upper, lower;
    } cases[] = {
        {0, 1, 2.844, -0.474}, {1, 0, 3.6, -0.6}, {2, 1, 3.6, -0.6},
        {2, 0, 2.844, -0.474}, {5, 0, 9.0, -9.0}, // kept as it was
        {2, 7, 9.0, -9.0},
    };
    for (const auto& c : cases) {
        // The starting value is a scale no case chooses (base 0, ±9.0, 3 divisions), so each case
        // shows whether the scale was rewritten. Base is set back to 128 in every case, even when
        // the amplitudes are kept.
        PulseMaskScale = {0, 9.0, -9.0, 3};
        TSetInfo.line_interface1_code = c.interface1;
        TSetInfo.line_interface2_code = c.interface2;
        TJITTER_PULSE.pulse_value.clear();
        TRecordOpener::PreparePulseMask();
        EXPECT_EQ(PulseMaskScale.base, 128) << c.interface1 << "/" << c.interface2;
        EXPECT_DOUBLE_EQ(PulseMaskScale.upper, c.upper) << c.interface1 << "/" << c.interface2;
        EXPECT_DOUBLE_EQ(PulseMaskScale.lower, c.lower) << c.interface1 << "/" << c.interface2;
        // Divisions become 7 only when amplitudes are chosen: 1/0 and 2/1 give 3.6/-0.6, and 0/1
        // and 2/0 give 2.844/-0.474, while 5/0 and 2/7 keep ±9.0 and 3 divisions.
        EXPECT_EQ(PulseMaskScale.divisions, c.upper == 9.0 ? 3 : 7) << c.interface1 << "/" << c.interface2;
    }
    // The outlines are drawn on the chosen scale: the "OUT" mask tops out at
    // the upper amplitude's 1.2 x nominal.
    PulseMaskScale = {};
    TSetInfo.line_interface1_code = 1;
    TRecordOpener::PreparePulseMask();
    // With interface 1 on the default scale, the outlines have 7 upper and 9 lower points. No
    // pulse points come out while pulse_value is left empty from the loop.
    EXPECT_EQ(UpperMaskPoints.size(), 7u);
    EXPECT_EQ(LowerMaskPoints.size(), 9u);
    EXPECT_TRUE(PulsePoints.empty());

    // Clearing the view keeps the scale.
    GetDataView().ClearCurrentRecord();
    // ClearCurrentRecord leaves the 3.6 chosen above in place.
    EXPECT_DOUBLE_EQ(PulseMaskScale.upper, 3.6);
}

TEST_F(RecordOpening, ThePulseWindowOpensOnItsScale)
{
    addMaster(S("20240507001"), 14, S("Маска импульса E1"));
    addChannel(S("20240507001"), 11);
    // The loader writes interface 1, and the scale checked afterwards matches it, so the mask is
    // prepared after the record loads.
    loaders.effects[kE1] = [](const qv::SqlQuery&, const QString&) { TSetInfo.line_interface1_code = 1; };
    open(S("20240507001"), S("Маска импульса E1"));
    EXPECT_EQ(host.opened(), QStringList{S("open TDetail_QV4830_PulseFrm")});
    EXPECT_DOUBLE_EQ(PulseMaskScale.upper, 3.6);
    EXPECT_DOUBLE_EQ(PulseMaskScale.lower, -0.6);
}

// E1RateText writes "2048" or "1000" from the function text, the language and the converter type,
// and leaves the text alone for any other combination.
TEST_F(RecordOpening, E1RateText)
{
    const struct {
        const char* language;
        const char* function;
        int converter;
        const char* text;
    } cases[] = {
        {"RUSSIAN", "Е1 ПРД/ПРМ", 0, "2048"},
        {"RUSSIAN", "Мониторинг Е1", 0, "2048"},
        {"RUSSIAN", "Прозрачная передача Е1", 0, "2048"},
        {"RUSSIAN", "ДАТАКОМ", 0, "1000"},
        {"RUSSIAN", "G.703 CO", 0, "1000"},
        {"RUSSIAN", "Преобразователь протоколов", 0, "1000"},
        {"RUSSIAN", "Преобразователь протоколов", 1, "2048"},
        {"RUSSIAN", "Преобразователь протоколов", 2, "1000"},
        {"RUSSIAN", "Преобразователь протоколов", 3, "2048"},
        {"RUSSIAN", "Преобразователь протоколов", 7, "unchanged"},
        {"RUSSIAN", "Маска импульса E1", 0, "unchanged"},
        {"RUSSIAN", "E1 TX/RX", 0, "unchanged"},
        {"ENGLISH", "E1 TX/RX", 0, "2048"},
        {"ENGLISH", "PROTOCOL CONVERTER", 3, "2048"},
        {"", "", 0, "unchanged"},
    };
    // Each case reports a pass by leaving "unchanged" in place, which is how the cases with no
    // rate show that nothing was written.
    for (const auto& c : cases) {
        LanguageName = S(c.language);
        TSetInfo.function_type = S(c.function);
        TSetInfo.interface_convert_type = c.converter;
        // The converter cases trace: 1 and 3 give 2048, 0 and 2 give 1000, and 7 leaves the text
        // alone. English names give a rate only when LanguageName is ENGLISH.
        QString text = S("unchanged");
        TRecordOpener::E1RateText(text);
        EXPECT_EQ(text, S(c.text)) << c.language << " " << c.function << " " << c.converter;
    }
}

} // namespace
