/*
 * Tests record search: BuildFindQuery turns a field index, comparison, typed value, model list,
 * description key and brand number into SQL with named parameters, and TPublicFindFrm is the
 * window that gathers those choices. The fixture stores five Master_Result rows whose names hold a
 * quote, a percent sign and an underscore, each with its own machine type and start time. run()
 * executes a built query with its parameters and returns the record numbers in result order. Tests
 * check the rows found and that typed text never appears in the SQL. Window tests use WhenModal
 * and recorded message boxes, with the language, link and brand globals set before each test.
 */
#include "forms_fixture.h"

#include "DataFunc.h"
#include "clock.h"
#include "find_statement.h"
#include "link_globals.h"
#include "sql_query.h"
#include "u_query_find.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Indexes in the window's field list. Index 0, the record number, is written as a bare 0 below.
constexpr int kNameField = 1;
constexpr int kStartField = 2;
constexpr int kLabelField = 5;

// A few stored records of several models, named to catch quoting and wildcards.
class RecordSearchTest : public FormsTest {
  protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        savedLanguage = LanguageName;
        LanguageName = QStringLiteral("RUSSIAN");
        OemFactoryNo = 0;
        LinkState = 0;
        // Going by the later tests: QV4830 names type 14; QV4830 and QV4810 together cover 14, 9
        // and 38; QV4750 covers 12.
        add("20240507001", "O'Brien line", 14, "2024-05-07 08:00:00");
        add("20240507002", "50% load", 9, "2024-05-07 09:00:00");
        add("20240507003", "500 load", 38, "2024-05-07 10:00:00");
        add("20240507004", "a_b", 34, "2024-05-07 11:00:00");
        add("20240507005", "axb", 12, "2024-05-07 12:00:00");
    }
    void TearDown() override
    {
        LanguageName = savedLanguage;
        LinkState = 0;
        MachineType = 0;
        FormsTest::TearDown();
    }
    void add(const char* bianh, const char* name, int type, const char* start)
    {
        qv::SqlQuery q(
            dm.cnnQuorvanePro,
            QStringLiteral("insert into Master_Result(Bianh, record_Name, Machine_type, Test_start_time, "
                           "Upload_time, s_function_type) values (:B, :N, :M, :S, :S, 'E1')"));
        // :S fills both the start and the upload time.
        q.bind(QStringLiteral("B"), QString::fromUtf8(bianh))
            .bind(QStringLiteral("N"), QString::fromUtf8(name))
            .bind(QStringLiteral("M"), type)
            .bind(QStringLiteral("S"), QString::fromUtf8(start))
            .exec();
    }
    TFindResult build(int field, FindOp op, const QString& value, const QString& models = {})
    {
        // DescKey() follows LanguageName, and the brand is the current OemFactoryNo, so both must
        // be set before building.
        return BuildFindQuery(dm.cnnQuorvanePro,
                              {field, static_cast<int>(op), value, models, DescKey(), OemFactoryNo});
    }
    // Record numbers the browser would list, in its order.
    QStringList run(const TFindResult& r)
    {
        qv::SqlQuery q(dm.cnnQuorvanePro, r.sql);
        // The values go in as bound parameters; they are never spliced into the SQL text.
        r.bindTo(q);
        QStringList found;
        for (q.open(); !q.eof(); q.next())
            found << q.text(QStringLiteral("bianh"));
        return found;
    }

    QString savedLanguage;
};

TEST_F(RecordSearchTest, EqualOnTheRecordNumberPassesTheValueAsAParameter)
{
    // The padded value is trimmed and bound as prmName, and the number itself is absent from the
    // SQL.
    const TFindResult r = build(0, FindOp::Equal, QStringLiteral(" 20240507003 "));
    EXPECT_FALSE(r.isClose());
    EXPECT_TRUE(r.sql.contains(QStringLiteral("m.Bianh = :prmName")));
    EXPECT_FALSE(r.sql.contains(QStringLiteral("20240507003")));
    ASSERT_FALSE(r.params.empty());
    EXPECT_EQ(r.params[0].first, QStringLiteral("prmName"));
    EXPECT_EQ(r.params[0].second.toString(), QStringLiteral("20240507003"));
    EXPECT_EQ(run(r), QStringList{QStringLiteral("20240507003")});

    // The other comparisons on a time column, newest first.
    EXPECT_EQ(run(build(kStartField, FindOp::GreaterOrEqual, QStringLiteral("2024-05-07 11:00:00"))),
              (QStringList{QStringLiteral("20240507005"), QStringLiteral("20240507004")}));
    EXPECT_EQ(run(build(kStartField, FindOp::Less, QStringLiteral("2024-05-07 09:00:00"))),
              QStringList{QStringLiteral("20240507001")});
}

TEST_F(RecordSearchTest, TheModelBoxRestrictsToTheNamedModels)
{
    const QStringList e1 = {QStringLiteral("20240507003"), QStringLiteral("20240507002"),
                            QStringLiteral("20240507001")};
    // Commas split the list with or without a following space. A value full of quotes and SQL
    // matches no model, so model names are compared as plain values.
    EXPECT_EQ(run(build(0, FindOp::Contains, QStringLiteral("2024"), QStringLiteral("QV4830,QV4810"))), e1);
    EXPECT_EQ(run(build(0, FindOp::Contains, QStringLiteral("2024"), QStringLiteral("QV4830, QV4810"))), e1);
    EXPECT_EQ(run(build(0, FindOp::Contains, QStringLiteral("2024"), QStringLiteral("QV4750"))),
              QStringList{QStringLiteral("20240507005")});
    EXPECT_TRUE(run(build(0, FindOp::Contains, QStringLiteral("2024"), QStringLiteral("QV9999"))).isEmpty());
    EXPECT_TRUE(run(build(0, FindOp::Contains, QStringLiteral("2024"), QStringLiteral("QV4830') or ('1'='1")))
                    .isEmpty());
    // The all-instruments text and an empty list both leave the models unfiltered.
    EXPECT_EQ(run(build(0, FindOp::Contains, QString(), QString::fromUtf8(kAllInstruments))).size(), 5);
    EXPECT_EQ(run(build(0, FindOp::Contains, QString(), QString())).size(), 5);

    OemFactoryNo = 7; // a brand without model rows lists nothing
    EXPECT_TRUE(run(build(0, FindOp::Contains, QString(), QString())).isEmpty());
}

TEST_F(RecordSearchTest, TypedQuotesAndWildcardsMatchOnlyLiterally)
{
    add("20240507006", "Линия 2М Север-7", 34, "2024-05-07 13:00:00");
    add("20240507007", "Е1 ПРД/ПРМ", 34, "2024-05-07 14:00:00");
    // "a_" finds a_b but not axb, and "%" finds only "50% load", so wildcards count as plain
    // characters. Contains and the edge matches ignore case even in Cyrillic. The Equal row in
    // lower case finds nothing.
    const struct {
        FindOp op;
        const char* value;
        QStringList found;
    } cases[] = {
        {FindOp::Contains, "O'Brien", {QStringLiteral("20240507001")}},
        {FindOp::Equal, "O'Brien line", {QStringLiteral("20240507001")}},
        {FindOp::Contains, "%", {QStringLiteral("20240507002")}},
        {FindOp::Contains, "0% l", {QStringLiteral("20240507002")}},
        {FindOp::StartsWith, "a_", {QStringLiteral("20240507004")}},
        {FindOp::EndsWith, "_b", {QStringLiteral("20240507004")}},
        {FindOp::EndsWith, " load", {QStringLiteral("20240507003"), QStringLiteral("20240507002")}},
        {FindOp::Contains, "a\\b", {}},
        {FindOp::StartsWith, "' or '1'='1", {}},
        {FindOp::Contains, "50%", {QStringLiteral("20240507002")}},
        {FindOp::Contains, "A_B", {QStringLiteral("20240507004")}},
        // Case is ignored beyond ASCII too.
        {FindOp::Contains, "север", {QStringLiteral("20240507006")}},
        {FindOp::Contains, "СЕВЕР", {QStringLiteral("20240507006")}},
        {FindOp::Contains, "прд", {QStringLiteral("20240507007")}},
        {FindOp::StartsWith, "линия 2м", {QStringLiteral("20240507006")}},
        {FindOp::EndsWith, "север-7", {QStringLiteral("20240507006")}},
        {FindOp::Equal, "линия 2м север-7", {}},
    };
    for (const auto& c : cases) {
        const TFindResult r = build(kNameField, c.op, QString::fromUtf8(c.value));
        EXPECT_EQ(run(r), c.found) << c.value;
        // The typed value is never copied into the SQL text.
        EXPECT_FALSE(r.sql.contains(QString::fromUtf8(c.value))) << c.value;
    }
}

TEST_F(RecordSearchTest, ListingEverythingOfATextFieldIsAskedFirst)
{
    // Only a blank (even whitespace-only) Contains, StartsWith or EndsWith on the record number,
    // name or label asks first. Equal, a non-blank value, or the start-time field does not ask.
    const struct {
        int field;
        FindOp op;
        const char* value;
        bool asks;
    } cases[] = {
        {kNameField, FindOp::Contains, "", true}, {kLabelField, FindOp::StartsWith, "  ", true},
        {0, FindOp::EndsWith, "", true},          {kNameField, FindOp::Contains, "x", false},
        {kNameField, FindOp::Equal, "", false},   {kStartField, FindOp::Contains, "", false},
    };
    auto request = [](int field, int op, const char* value) {
        TFindRequest r;
        r.field = field;
        r.op = op;
        r.value = QString::fromUtf8(value);
        return r;
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindAsksToListAll(request(c.field, static_cast<int>(c.op), c.value)), c.asks)
            << c.field << " " << static_cast<int>(c.op);
    // Field 7 and comparison 8 are outside the tables and throw out_of_range.
    EXPECT_THROW(FindAsksToListAll(request(7, 0, "")), std::out_of_range);
    EXPECT_THROW(build(0, static_cast<FindOp>(8), {}), std::out_of_range);
}

TEST_F(RecordSearchTest, TheLanguageChoosesTheDescriptionColumns)
{
    LanguageName = QStringLiteral("ENGLISH");
    const TFindResult r = build(0, FindOp::Equal, QStringLiteral("20240507001"));
    qv::SqlQuery q(dm.cnnQuorvanePro, r.sql);
    r.bindTo(q);
    q.open();
    // ENGLISH selects the English description columns, eight columns in all.
    EXPECT_EQ(q.fieldNames().size(), 8);
    EXPECT_TRUE(q.hasField(QStringLiteral("English_Desc")));
    EXPECT_TRUE(q.hasField(QStringLiteral("English_function_Desc")));
    EXPECT_FALSE(q.hasField(QStringLiteral("chinese_desc")));
}

TEST_F(RecordSearchTest, ModelListHoldsTheBrandsModelsLastFirst)
{
    // Brand 0 lists each model once, in descending order; brand 7 has none.
    const QStringList names = FindModelNames(dm.cnnQuorvanePro, 0);
    EXPECT_TRUE(names.contains(QStringLiteral("QV4830")));
    EXPECT_EQ(names.count(QStringLiteral("QV4810")), 1);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    EXPECT_EQ(names, sorted);
    EXPECT_TRUE(FindModelNames(dm.cnnQuorvanePro, 7).isEmpty());
}

TEST_F(RecordSearchTest, ClosingByTheTitleBarLeavesClose)
{
    TPublicFindFrm frm;
    bool seen = false;
    // seen confirms the action ran. Closing by the title bar and by Cancel both leave a close
    // result.
    WhenModal<TPublicFindFrm>([](TPublicFindFrm* d) { d->close(); }, &seen);
    frm.exec();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(frm.Result().isClose());

    WhenModal<TPublicFindFrm>([](TPublicFindFrm* d) { d->btnCancel->click(); });
    frm.exec();
    EXPECT_TRUE(frm.Result().isClose());
}

TEST_F(RecordSearchTest, TheWindowOffersTheConnectedModelAndSearchesOnEnter)
{
    LinkState = 1;
    MachineType = 14;
    TPublicFindFrm frm;
    // The model box is rebuilt on each showing: linked with type 14 it picks QV4830; unlinked, the
    // second exec picks all instruments.
    WhenModal<TPublicFindFrm>([](TPublicFindFrm* d) {
        EXPECT_EQ(d->cmbmachineName->itemText(0), QString::fromUtf8(kAllInstruments));
        EXPECT_EQ(d->cmbmachineName->currentText(), QStringLiteral("QV4830"));
        d->cmbczh->setCurrentIndex(static_cast<int>(FindOp::Contains));
        d->edtValue->setText(QStringLiteral("2024"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(d->edtValue, &enter);
    });
    // Return in the value field searches and accepts, finding only the type 14 row.
    EXPECT_EQ(frm.exec(), QDialog::Accepted);
    ASSERT_FALSE(frm.Result().isClose());
    EXPECT_EQ(run(frm.Result()), QStringList{QStringLiteral("20240507001")});

    LinkState = 0;
    WhenModal<TPublicFindFrm>([](TPublicFindFrm* d) {
        EXPECT_EQ(d->cmbmachineName->currentText(), QString::fromUtf8(kAllInstruments));
        d->close();
    });
    frm.exec();
}

TEST_F(RecordSearchTest, TimeFieldsStartWithTheCurrentTime)
{
    qv::VirtualClock clock{QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10))};
    // The clock is reset at the end. A failed EXPECT does not stop the test, so the reset still
    // runs.
    qv::setClock(&clock);
    TPublicFindFrm frm;
    // Choosing the start-time field fills the value with the clock time; the label field clears
    // it.
    frm.cmbField->setCurrentIndex(kStartField);
    EXPECT_EQ(frm.edtValue->text(), QStringLiteral("2024-05-07 08:09:10"));
    frm.cmbField->setCurrentIndex(kLabelField);
    EXPECT_TRUE(frm.edtValue->text().isEmpty());
    qv::setClock(nullptr);
}

TEST_F(RecordSearchTest, CancellingTheListAllQuestionKeepsTheWindowOpen)
{
    // Answers are used in order: the first question gets Cancel, the second gets OK.
    boxes.answers = {qv::IdCancel, qv::IdOk};
    TPublicFindFrm frm;
    WhenModal<TPublicFindFrm>([this](TPublicFindFrm* d) {
        d->cmbField->setCurrentIndex(kNameField);
        // With the name field and an empty value, Find asks first. Cancel keeps the window open
        // and runs no search.
        d->btnFind->click();
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Вы уверены в поиске всех записей?"));
        EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Напришивается подсказка"));
        EXPECT_EQ(boxes.shown[0].flags, 33u);
        // This time the answer is OK, so the window accepts and its result lists all five rows.
        d->btnFind->click();
    });
    EXPECT_EQ(frm.exec(), QDialog::Accepted);
    EXPECT_EQ(run(frm.Result()).size(), 5);
}

} // namespace
