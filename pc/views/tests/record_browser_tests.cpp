// The record browser's rules without its window: the family table, the
// command rules, the list statement and the deletion.
#include "browser_fixture.h"
#include "model_families.h"
#include "record_browser.h"
#include "utf8_text.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace record_browser;
using browser_fixture::BrowserDatabase;
using browser_fixture::StatementRows;

// RecordTables gives C-string pointers; copying them into std::string makes EXPECT_EQ compare the
// text instead of the pointer values.
std::vector<std::string> names(const std::vector<const char*>& tables)
{
    return {tables.begin(), tables.end()};
}

// Each case lists machine type codes that must all map to the same tables in the same order. Codes
// 40 and 41 add the Ethernet detail table after the two E1 tables. The last case holds codes of no
// family, including 0 and a negative code, which must give no tables.
TEST(ModelFamilies, EveryCodeEmptiesItsFamilysTablesInOrder)
{
    using V = std::vector<std::string>;
    const V e1{"Detail_QV4830_Struct", "Event_QV4830_Struct"};
    struct Case {
        std::vector<int> codes;
        V tables;
    };
    const Case cases[] = {
        {{9, 13, 14, 15, 19, 25, 26, 28, 29, 31, 32, 34, 35, 38, 39}, e1},
        {{40, 41}, {"Detail_QV4830_Struct", "Event_QV4830_Struct", "Detail_QV6620_Struct"}},
        {{12, 21, 22, 37}, {"Detail_QV4750_Struct"}},
        {{16, 18}, {"Detail_QV4730_Struct"}},
        {{17, 100}, {"Detail_QV4710_Struct"}},
        {{20, 36}, {"Detail_QV4720_Struct"}},
        {{23, 24}, {"Detail_QV4740_Struct"}},
        {{30, 33}, {"Detail_QV6620_Struct"}},
        {{42}, {"Detail_QV5610_Struct"}},
        {{43}, {"Detail_QV4740A_Struct"}},
        {{44}, {"Detail_QV8810_Struct"}}, // its pictures stay
        {{0, 1, 11, 45, 77, 99, 101, -1}, {}},
    };
    // Every code is checked on its own, and a failure names the code.
    for (const Case& c : cases)
        for (int code : c.codes)
            EXPECT_EQ(names(RecordTables(code)), c.tables) << "code " << code;
}

// FamilyOf returns a pointer that is null for a code of no family, such as 77. The first line is
// an ASSERT because the lines after it dereference the result.
TEST(ModelFamilies, FamiliesAndChannels)
{
    ASSERT_NE(FamilyOf(35), nullptr);
    EXPECT_EQ(FamilyOf(35)->family, ModelFamily::E1);
    EXPECT_EQ(FamilyOf(35)->eventChart, EventChartRule::E1);
    // Code 9 belongs to the E1 family but is one-channel, so twoChannel is set per code, not per
    // family.
    EXPECT_FALSE(FamilyOf(9)->twoChannel);
    for (int code : {14, 15, 34, 35, 39, 40, 41})
        EXPECT_TRUE(FamilyOf(code)->twoChannel) << code;
    EXPECT_EQ(FamilyOf(30)->family, ModelFamily::QV6620);
    EXPECT_EQ(FamilyOf(43)->family, ModelFamily::QV4740A);
    EXPECT_EQ(FamilyOf(77), nullptr);
    // Every row of the family table must name at least one window; a failure prints that row's
    // detail table.
    for (const TModelFamily& row : ModelFamilies())
        EXPECT_FALSE(row.windows.empty()) << row.detailTable;
}

// The commands after UpdateCommands for a row, starting from `before`.
struct CommandCase {
    const char* what;
    int code;
    const char* function;
    // eventBefore is the event chart's visibility before the call; eventAfter is its expected
    // visibility and enabled state after it.
    bool eventBefore;
    bool eventAfter;
};

// Whether the event chart shows depends on both the family and the function text. Among the E1
// functions, TX/RX, DataCom and monitoring show the chart, while jitter, level and pulse template
// hide it. Other families hide it. An unknown code, and code 42, keep the chart's earlier
// visibility.
TEST(UpdateCommands, EventChartFollowsTheRecordsFamilyAndFunction)
{
    // The function texts in the cases are the Russian names, so the language is switched for this
    // test and restored at the end. Only EXPECTs are used, so the restore line is always reached.
    const QString savedLanguage = LanguageName;
    LanguageName = QStringLiteral("RUSSIAN");
    const CommandCase cases[] = {
        {"E1 TX/RX", 14, "Е1 ПРД/ПРМ", false, true},
        {"E1 DataCom", 9, "ДАТАКОМ", false, true},
        {"E1 jitter", 14, "Джиттер Е1", true, false},
        {"E1 level", 40, "Уровень Е1", true, false},
        {"E1 pulse template", 13, "Маска импульса E1", true, false},
        {"ADSL", 16, "ADSL误码测试", true, false},
        {"telecontrol", 12, "FSK误码测试", true, false},
        {"Ethernet", 30, "", true, false},
        {"35 is E1", 35, "Мониторинг Е1", false, true},
        {"35 E1 level", 35, "Уровень Е1", true, false},
        {"unknown code, shown before", 77, "Е1 ПРД/ПРМ", true, true},
        {"unknown code, hidden before", 77, "Е1 ПРД/ПРМ", false, false},
        {"optical keeps it, shown", 42, "", true, true},
        {"optical keeps it, hidden", 42, "", false, false},
    };
    for (const CommandCase& c : cases) {
        TBrowserCommands commands;
        // enabled starts as the opposite of visible. In the "unknown code, shown before" case the
        // chart starts visible but disabled, and must end both visible and enabled. So even a kept
        // visibility resets enabled to match it.
        commands.tbnEvent = {c.eventBefore, !c.eventBefore}; // enabled follows visibility afterwards
        UpdateCommands(commands, true, TSelectedRecord{c.code, S(c.function)});
        EXPECT_EQ(commands.tbnEvent.visible, c.eventAfter) << c.what;
        EXPECT_EQ(commands.tbnEvent.enabled, c.eventAfter) << c.what;
        EXPECT_EQ(commands.NEvent.visible, c.eventAfter) << c.what;
        EXPECT_EQ(commands.NEvent.enabled, c.eventAfter) << c.what;
        // With a selected row, every other command is shown and enabled whatever the family.
        for (const TCommand* on :
             {&commands.tbnFind, &commands.tbndetail, &commands.btnRecordLabel, &commands.tbnDel,
              &commands.tbnExit, &commands.NFind, &commands.NDetail, &commands.NLabel, &commands.NDel,
              &commands.NExit, &commands.nselAll, &commands.NCopy}) {
            EXPECT_TRUE(on->visible) << c.what;
            EXPECT_TRUE(on->enabled) << c.what;
        }
        EXPECT_TRUE(commands.tbsDetail && commands.tbsLabel) << c.what;
    }
    LanguageName = savedLanguage;
}

// A null selection is checked both with an empty list and with a list whose rows are all
// unselected.
TEST(UpdateCommands, WithoutASelectionOnlyFindAndExitAreUsable)
{
    for (const bool hasItems : {false, true}) {
        TBrowserCommands commands; // all on, as after a selected row
        UpdateCommands(commands, hasItems, std::nullopt);
        const std::string at = hasItems ? "items, none selected" : "empty list";
        for (const TCommand* c : {&commands.tbnFind, &commands.tbnExit, &commands.NFind, &commands.NExit}) {
            EXPECT_TRUE(c->visible) << at;
            EXPECT_TRUE(c->enabled) << at;
        }
        for (const TCommand* c : {&commands.tbndetail, &commands.btnRecordLabel, &commands.tbnDel,
                                  &commands.NDetail, &commands.NLabel, &commands.NDel}) {
            EXPECT_FALSE(c->visible) << at;
            EXPECT_FALSE(c->enabled) << at;
        }
        EXPECT_FALSE(commands.tbnEvent.visible) << at;
        EXPECT_FALSE(commands.NEvent.visible) << at;
        EXPECT_FALSE(commands.tbsDetail || commands.tbsLabel) << at;
        // Select all and copy go only with the list's last row.
        EXPECT_EQ(commands.nselAll.visible, hasItems) << at;
        EXPECT_EQ(commands.nselAll.enabled, hasItems) << at;
        EXPECT_EQ(commands.NCopy.visible, hasItems) << at;
        EXPECT_EQ(commands.NCopy.enabled, hasItems) << at;
    }
}

// The numbers are joined with " , " between braces, set off by blank CRLF lines. The second case
// shows that the spaces around a number are trimmed. An empty selection gives a null string rather
// than empty braces.
TEST(Deletion, ConfirmationListsTheNumbersBetweenBraces)
{
    EXPECT_EQ(SelectedBianhText({QStringLiteral("7"), QStringLiteral("5")}),
              QStringLiteral("\r\n\r\n { 7 , 5 } \r\n\r\n"));
    EXPECT_EQ(SelectedBianhText({QStringLiteral(" 20240507001 ")}),
              QStringLiteral("\r\n\r\n { 20240507001 } \r\n\r\n"));
    EXPECT_EQ(SelectedBianhText({}), QString());
}

// Each record contributes one statement per table of its family, in family order and in input
// order: record 7 (code 12) gives one, record 5 (code 40) gives three. Record 4 (code 77) has no
// family and gives none. Master_Result comes last, as a single statement for all three records.
TEST(Deletion, PlanEmptiesEachRecordsTablesThenMasterResultOnce)
{
    const std::vector<TDeleteStatement> plan =
        DeletionPlan({{QStringLiteral("7"), 12}, {QStringLiteral("5"), 40}, {QStringLiteral("4"), 77}});
    const std::vector<std::pair<std::string, QStringList>> expected{
        {"Detail_QV4750_Struct", {QStringLiteral("7")}},
        {"Detail_QV4830_Struct", {QStringLiteral("5")}},
        {"Event_QV4830_Struct", {QStringLiteral("5")}},
        {"Detail_QV6620_Struct", {QStringLiteral("5")}},
        {"Master_Result", {QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("4")}},
    };
    ASSERT_EQ(plan.size(), expected.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].table, expected[i].first) << i;
        EXPECT_EQ(plan[i].bianhs, expected[i].second) << i;
    }
    // DeleteSql turns the record list into one numbered parameter per record, :b0 to :b2, in plan
    // order.
    EXPECT_EQ(DeleteSql(plan[4]), QStringLiteral("delete from Master_Result where bianh in (:b0,:b1,:b2)"));
    // An empty input plans nothing, not even a Master_Result statement.
    EXPECT_TRUE(DeletionPlan({}).empty());
}

class BrowserStore : public BrowserDatabase {
  protected:
    // Records 7 (telecontrol), 6 (E1, kept), 5 (E1 with Ethernet), 3 (model
    // 35), 2 (a code of no family) with rows in their tables.
    void addDeletionRecords()
    {
        addRecord(QStringLiteral("7"), 12);
        addRow("Detail_QV4750_Struct", QStringLiteral("7"));
        addRecord(QStringLiteral("6"), 14);
        // Record 6 has rows in every table but is never deleted, so it shows that deletion stays
        // within the chosen records.
        for (const char* t : {"Detail_QV4830_Struct", "Event_QV4830_Struct", "Detail_QV6620_Struct"})
            addRow(t, QStringLiteral("6"));
        addRecord(QStringLiteral("5"), 40);
        // Record 5 has two event rows, which shows that every row of a record goes, not only one.
        for (const char* t :
             {"Detail_QV4830_Struct", "Event_QV4830_Struct", "Event_QV4830_Struct", "Detail_QV6620_Struct"})
            addRow(t, QStringLiteral("5"));
        // Record 3 (code 35) also has an Ethernet detail row that its family does not list, so
        // that row must survive.
        addRecord(QStringLiteral("3"), 35);
        for (const char* t : {"Detail_QV4830_Struct", "Event_QV4830_Struct", "Detail_QV6620_Struct"})
            addRow(t, QStringLiteral("3"));
        addRecord(QStringLiteral("2"), 77);
        // Record 2's code has no family, so its detail row is left behind and only the master row
        // goes.
        addRow("Detail_QV4750_Struct", QStringLiteral("2"));
    }
};

// The Code_Def row names model 14 for brand 3 only. Of the four records, 002 was never uploaded
// and 004 is another model, so only 003 and 001 are listed, in that order. The columns are joined
// by '|'.
TEST_F(BrowserStore, DefaultListHoldsTheModelsUploadedRecordsOfTheBrand)
{
    exec("insert into Code_Def(Table_Name, Field_Name, Field_Value, Chinese_desc, english_desc, OEM_Factory) "
         "values ('Machine_Type_Info', '14', 'QV4830', 'QV4830 OEM', 'QV4830 EN', '3')");
    addRecord(QStringLiteral("20240507001"), 14);
    addRecord(QStringLiteral("20240507003"), 14);
    addRecord(QStringLiteral("20240507002"), 14, S("Е1 ПРД/ПРМ"), false); // never uploaded
    addRecord(QStringLiteral("20240507004"), 13);

    const auto rows = [this](const QString& key, int model, int oem) {
        return StatementRows(db(), DefaultListQuery(key, model, oem));
    };
    EXPECT_EQ(rows(QStringLiteral("simple_chinese"), 14, 3),
              (QStringList{S("20240507003|name 20240507003|QV4830 OEM|Е1 ПРД/ПРМ|2024-05-07 08:00:00|"
                             "2024-05-07 09:00:00|label 20240507003|2024-05-08 10:00:00"),
                           S("20240507001|name 20240507001|QV4830 OEM|Е1 ПРД/ПРМ|2024-05-07 08:00:00|"
                             "2024-05-07 09:00:00|label 20240507001|2024-05-08 10:00:00")}));
    // With the English key, both the model name and the function come from the English columns.
    EXPECT_EQ(rows(QStringLiteral("english_desc"), 14, 3).value(0),
              S("20240507003|name 20240507003|QV4830 EN|E1 TX/RX|2024-05-07 08:00:00|"
                "2024-05-07 09:00:00|label 20240507003|2024-05-08 10:00:00"));
    // Brand 4 has no Code_Def row for model 14, so the list is empty even though the records
    // exist.
    EXPECT_TRUE(rows(QStringLiteral("simple_chinese"), 14, 4).isEmpty()) << "no model row of brand 4";
    EXPECT_TRUE(rows(QStringLiteral("simple_chinese"), 13, 3).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("simple_chinese"), 13, 0).size(), 1) << "the seed rows are brand 0";
    // The count covers every Master_Result row, including the record never uploaded and the other
    // model's record, and is returned as text.
    EXPECT_EQ(CountAllRecords(db()), QStringLiteral("4"));
}

// With the English key, a null or empty English text on a telecontrol code is replaced by a name
// taken from the detail row's function code. A stored non-empty text is listed as is. With no
// detail row, or on the E1 code 14, the column stays empty. The Chinese key always lists the
// stored function text.
TEST_F(BrowserStore, EnglishListNamesTelecontrolRecordsStoredWithoutEnglishFunctionText)
{
    // Older telecontrol uploads and console records hold the Chinese text only.
    const struct {
        const char* bianh;
        int machineType;
        const char* function;
        const char* english; // nullptr: null
        int detailCode;      // the detail row's function code; 0: no detail row
        const char* listed;
    } cases[] = {
        {"20240507001", 12, "报文监测", nullptr, 3, "Message Monitoring"},
        {"20240507002", 21, "FSK误码测试", "", 1, "FSK BERT"},
        {"20240507003", 22, "以太网测试", "Stored text", 5, "Stored text"},
        {"20240507004", 37, "仿真主站", nullptr, 0, ""},
        {"20240507005", 14, "Е1 ПРД/ПРМ", "", 0, ""},
    };
    for (const auto& c : cases) {
        addRecord(QString::fromLatin1(c.bianh), c.machineType, S(c.function));
        // addRecord's English text is overwritten so that each case stores exactly a null, an
        // empty or a given text.
        qv::SqlQuery(db(), QStringLiteral("update Master_Result set English_function_Desc=:E where Bianh=:B"))
            .bind(QStringLiteral("E"), c.english ? QVariant(QString::fromUtf8(c.english)) : QVariant())
            .bind(QStringLiteral("B"), QString::fromLatin1(c.bianh))
            .exec();
        // A detailCode of 0 leaves the record without a Detail_QV4750_Struct row.
        if (c.detailCode)
            qv::SqlQuery(db(), QStringLiteral("insert into Detail_QV4750_Struct(Bianh, s_function_type) "
                                              "values (:B, :F)"))
                .bind(QStringLiteral("B"), QString::fromLatin1(c.bianh))
                .bind(QStringLiteral("F"), c.detailCode)
                .exec();
    }
    for (const auto& c : cases) {
        for (const char* key : {"english_desc", "simple_chinese"}) {
            // Brand 0 is used because the seed Code_Def rows belong to brand 0.
            const TFindResult query = DefaultListQuery(QString::fromLatin1(key), c.machineType, 0);
            qv::SqlQuery q(db(), query.sql);
            query.bindTo(q);
            q.open();
            ASSERT_FALSE(q.eof()) << c.bianh;
            const bool english = key[0] == 'e';
            // Column 3 of the list is the function text.
            EXPECT_EQ(q.text(q.fieldNames().at(3)), S(english ? c.listed : c.function))
                << c.bianh << " " << key;
        }
    }
}

// The padded " 7 " still removes record 7, and the empty entry neither fails nor removes another
// record, because record 6 survives in every table.
TEST_F(BrowserStore, DeletingRemovesEveryRowOfTheRecordsAndNoOther)
{
    addDeletionRecords();
    DeleteRecords(db(), {QStringLiteral(" 7 "), QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2"),
                         QStringLiteral("")});
    const std::pair<const char*, std::vector<const char*>> gone[] = {
        {"7", {"Master_Result", "Detail_QV4750_Struct"}},
        {"5", {"Master_Result", "Detail_QV4830_Struct", "Event_QV4830_Struct", "Detail_QV6620_Struct"}},
        {"3", {"Master_Result", "Detail_QV4830_Struct", "Event_QV4830_Struct"}},
        {"2", {"Master_Result"}},
    };
    for (const auto& [bianh, tables] : gone)
        for (const char* table : tables)
            EXPECT_EQ(count(table, QString::fromLatin1(bianh)), 0) << table << " " << bianh;
    // Model 35 loses only its family's E1 tables; its Ethernet row stays.
    EXPECT_EQ(count("Detail_QV6620_Struct", QStringLiteral("3")), 1) << "model 35 keeps no Ethernet rows";
    EXPECT_EQ(count("Detail_QV4750_Struct", QStringLiteral("2")), 1)
        << "a code of no family loses only its master";
    for (const char* table :
         {"Master_Result", "Detail_QV4830_Struct", "Event_QV4830_Struct", "Detail_QV6620_Struct"})
        EXPECT_EQ(count(table, QStringLiteral("6")), 1) << table;
}

// One table at a time is made to refuse deletes through a trigger. DeleteRecords must then throw a
// DbError carrying the trigger's message and leave the whole database as it was, so the statements
// already run for earlier tables must be undone too.
TEST_F(BrowserStore, AFailureOnAnyStatementRemovesNothing)
{
    addDeletionRecords();
    // Statements of records 7 and 5: 4750, 4830, events, 6620, Master_Result.
    const char* statements[] = {"Detail_QV4750_Struct", "Detail_QV4830_Struct", "Event_QV4830_Struct",
                                "Detail_QV6620_Struct", "Master_Result"};
    for (const char* failing : statements) {
        const QString trigger = QStringLiteral("CREATE TRIGGER fail BEFORE DELETE ON %1 BEGIN "
                                               "SELECT RAISE(ABORT, 'forced failure'); END")
                                    .arg(QLatin1String(failing));
        db().execScript(trigger);
        const QSet<QString> before = dump();
        try {
            DeleteRecords(db(), {QStringLiteral("7"), QStringLiteral("5")});
            // Reached only if DeleteRecords returns without throwing.
            ADD_FAILURE() << "no error when deleting from " << failing << " fails";
        } catch (const qv::DbError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("forced failure"))) << e.what();
        }
        EXPECT_EQ(dump(), before) << failing;
        // The trigger is dropped so that the next pass can create its own trigger named fail, and
        // so that only that pass's table refuses deletes.
        exec("DROP TRIGGER fail");
    }
}

// Every table the family table names, including the optional event and extra detail tables, must
// exist in the database the fixture creates.
TEST_F(BrowserStore, EveryFamilyTableIsInTheProgramsDatabase)
{
    for (const TModelFamily& row : ModelFamilies())
        for (const char* table : {row.detailTable, row.eventTable, row.extraDetailTable})
            if (table) {
                EXPECT_TRUE(db().tableExists(QString::fromLatin1(table))) << table;
            }
}

} // namespace
