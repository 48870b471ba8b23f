#include "forms_fixture.h"

#include "data_list_text.h"
#include "sql_query.h"
#include "u_data_list.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(ListCopyText, CaptionsThenSelectedRowsTabSeparatedEachEndingInOneLineFeed)
{
    const QStringList captions = {QStringLiteral(" Номер записи "), QStringLiteral("Имя"),
                                  QStringLiteral("Метка")};
    const std::vector<TListRow> rows = {
        {QStringLiteral("20240507001"), {QStringLiteral(" a "), QStringLiteral("b")}},
        {QStringLiteral("20240507002"), {QStringLiteral("c")}}, // fewer sub-items than asked
    };
    EXPECT_EQ(ListCopyText(captions, rows, 2),
              QStringLiteral("Номер записи\tИмя\tМетка\n20240507001\ta\tb\n20240507002\tc\t\n"));
    EXPECT_EQ(ListCopyText(captions, rows, 0),
              QStringLiteral("Номер записи\tИмя\tМетка\n20240507001\n20240507002\n"));
    EXPECT_EQ(ListCopyText({}, {}, 3), QStringLiteral("\n"));
}

class DataListTest : public FormsTest {
  protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        list.setColumnCount(3);
        list.setHeaderLabels(
            {QStringLiteral("Номер записи"), QStringLiteral("Имя записи"), QStringLiteral("Метка")});
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        dm.cnnQuorvanePro.execScript(
            QStringLiteral("insert into Master_Result(Bianh, record_Name, Record_Label) values "
                           "('20240507001', ' first ', 'a'), ('20240507002', 'second', ''), ('20240507003', "
                           "'third', 'c');"));
    }
    TDataListView list;
};

TEST_F(DataListTest, LoadFromQueryAddsOneTrimmedItemPerRow)
{
    qv::SqlQuery none(dm.cnnQuorvanePro, QStringLiteral("select Bianh from Master_Result where Bianh='x'"));
    list.LoadFromQuery(none);
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_FALSE(list.CanCopy);

    qv::SqlQuery q(dm.cnnQuorvanePro,
                   QStringLiteral("select Bianh, record_Name, Record_Label, Machine_type from Master_Result "
                                  "order by Bianh"));
    q.open();
    q.next(); // the list reopens the query whatever row it stands on
    list.LoadFromQuery(q);
    ASSERT_EQ(list.topLevelItemCount(), 3);
    EXPECT_TRUE(list.CanCopy);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("20240507001"));
    EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("first"));
    EXPECT_EQ(list.topLevelItem(2)->text(2), QStringLiteral("c"));
    EXPECT_EQ(list.topLevelItem(2)->text(3), QString()); // a field beyond the columns is kept, empty here

    list.CanCopy = false; // an empty result leaves the flag alone
    list.LoadFromQuery(none);
    EXPECT_FALSE(list.CanCopy);
    list.LoadFromQuery(q); // adds to what is there
    EXPECT_EQ(list.topLevelItemCount(), 6);
}

TEST_F(DataListTest, CopyPutsTheSelectedRowsInListOrderOnTheClipboard)
{
    qv::SqlQuery q(
        dm.cnnQuorvanePro,
        QStringLiteral("select Bianh, record_Name, Record_Label from Master_Result order by Bianh"));
    list.LoadFromQuery(q);
    list.topLevelItem(2)->setSelected(true);
    list.topLevelItem(0)->setSelected(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("stale"));
    list.CopySelectedToClipboard(2);
    EXPECT_EQ(
        QGuiApplication::clipboard()->text(),
        QStringLiteral("Номер записи\tИмя записи\tМетка\n20240507001\tfirst\ta\n20240507003\tthird\tc\n"));
}

} // namespace
