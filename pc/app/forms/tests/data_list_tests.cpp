/*
 * Tests the clipboard text builder, the list view's loading from queries, its selection, the row
 * model's edits and removals, and the block-based cell store. Most run against the fixture's
 * database connection, which is given three Master_Result rows.
 */
#include "forms_fixture.h"

#include "data_list_model.h"
#include "data_list_rows.h"
#include "data_list_text.h"
#include "sql_query.h"
#include "u_data_list.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstdint>
#include <vector>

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
    // With n = 2 the second row has one sub-item, so value(1) is empty and its line ends "c\t\n";
    // the header keeps all three captions whatever n is.
    EXPECT_EQ(ListCopyText(captions, rows, 2),
              QStringLiteral("Номер записи\tИмя\tМетка\n20240507001\ta\tb\n20240507002\tc\t\n"));
    // n = 0 leaves only each row's caption.
    EXPECT_EQ(ListCopyText(captions, rows, 0),
              QStringLiteral("Номер записи\tИмя\tМетка\n20240507001\n20240507002\n"));
    // With no captions and no rows there is still the header's line feed.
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
        // The Bianh values sort in insertion order; " first " carries blanks to show the loaded
        // text is trimmed.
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
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_FALSE(list.CanCopy);

    qv::SqlQuery q(dm.cnnQuorvanePro,
                   QStringLiteral("select Bianh, record_Name, Record_Label, Machine_type from Master_Result "
                                  "order by Bianh"));
    q.open();
    q.next(); // the list reopens the query whatever row it stands on
    list.LoadFromQuery(q);
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_TRUE(list.CanCopy);
    EXPECT_EQ(list.text(0, 0), QStringLiteral("20240507001"));
    EXPECT_EQ(list.text(0, 1), QStringLiteral("first"));
    EXPECT_EQ(list.text(2, 2), QStringLiteral("c"));
    EXPECT_EQ(list.text(2, 3), QString()); // a field beyond the columns is kept, empty here

    list.CanCopy = false; // an empty result leaves the flag alone
    list.LoadFromQuery(none);
    EXPECT_FALSE(list.CanCopy);
    list.LoadFromQuery(q); // adds to what is there
    EXPECT_EQ(list.rowCount(), 6);
}

TEST_F(DataListTest, CopyPutsTheSelectedRowsInListOrderOnTheClipboard)
{
    qv::SqlQuery q(
        dm.cnnQuorvanePro,
        QStringLiteral("select Bianh, record_Name, Record_Label from Master_Result order by Bianh"));
    list.LoadFromQuery(q);
    // Selected in the order 2 then 0, yet the expected text lists row 0 first.
    list.setRowSelected(2, true);
    list.setRowSelected(0, true);
    // A stale text shows that the copy replaces what the clipboard held.
    QGuiApplication::clipboard()->setText(QStringLiteral("stale"));
    // Two sub-items after each caption cover the three columns.
    list.CopySelectedToClipboard(2);
    EXPECT_EQ(
        QGuiApplication::clipboard()->text(),
        QStringLiteral("Номер записи\tИмя записи\tМетка\n20240507001\tfirst\ta\n20240507003\tthird\tc\n"));
}

// Every kind of cell reads as SqlQuery::text reads it: trimmed of every
// blank it knows (beyond ASCII too), numbers in its notation, bytes that are
// no UTF-8 replaced alike, null as empty.
TEST_F(DataListTest, StatementRowsReadAsTheQueryReadsThem)
{
    // An untyped column keeps each bound value's own storage class, so text, null, integers, reals
    // and blobs all reach the list.
    dm.cnnQuorvanePro.execScript(QStringLiteral("create table Cells (V)"));
    const QVariant values[] = {
        QStringLiteral("  Север 12 "),
        QStringLiteral("\u00a0\u3000сквозной\u2003"),
        QStringLiteral("\t\r\n"),
        QStringLiteral("\u00a0"),
        QStringLiteral("р"),                                 // ends in a byte of a wide blank's form
        QStringLiteral("\u2028 line \u00a0x\u00a0 y\u0085"), // blanks inside stay
        QString(),
        QVariant(),
        QVariant(qlonglong(-9000000000)),
        QVariant(2.5),
        QVariant(1e-7),
        QVariant(QByteArray::fromHex("d0a1ff20e280")),
        QVariant(QByteArray::fromHex("2000610020")),
    };
    qv::SqlQuery insert(dm.cnnQuorvanePro, QStringLiteral("insert into Cells values (:V)"));
    for (const QVariant& v : values)
        insert.bindRaw(QStringLiteral("V"), v).exec();
    // A text column holding bytes that are no UTF-8.
    dm.cnnQuorvanePro.execScript(QStringLiteral("insert into Cells values (cast(x'20d0ff20' as text))"));

    // Each value is selected twice so that a first and a later column are both checked.
    const QString sql = QStringLiteral("select V, V as W from Cells order by rowid");
    qv::SqlQuery q(dm.cnnQuorvanePro, sql);
    list.LoadFromQuery(q);
    qv::SqlQuery expected(dm.cnnQuorvanePro, sql);
    int row = 0;
    for (expected.open(); !expected.eof(); expected.next(), ++row) {
        EXPECT_EQ(list.text(row, 0), expected.text(QStringLiteral("V"))) << row;
        EXPECT_EQ(list.text(row, 1), expected.text(QStringLiteral("W"))) << row;
    }
    EXPECT_EQ(row, int(std::size(values)) + 1);
    EXPECT_EQ(list.rowCount(), row);
    // The leading no-break and ideographic spaces and the trailing em space are all trimmed.
    EXPECT_EQ(list.text(1, 0), QStringLiteral("сквозной"));
}

TEST(DataListModel, AFailureWhileReadingAddsNoRow)
{
    qv::Database db;
    db.open(QStringLiteral(":memory:"));
    db.execScript(QStringLiteral("create table T (V text); insert into T values ('a'), ('b'), ('c');"));
    TDataListModel model;
    model.setColumnCount(2);
    model.addRow({QStringLiteral(" kept ")});
    // The third row's second field fails to compute.
    qv::SqlQuery q(db,
                   QStringLiteral("select V, case when V = 'c' then abs(-9223372036854775807 - length(V)) "
                                  "else 1 end from T"));
    // For "c", -9223372036854775807 - 1 is the smallest 64-bit integer, and SQLite reports abs of
    // it as an integer overflow while stepping.
    q.open();
    // The failure comes on row "c", yet rows "a" and "b" are not added either, so the model keeps
    // only its one earlier row.
    EXPECT_THROW(model.appendRows(q), qv::DbError);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.text(0, 0), QStringLiteral(" kept ")); // a row added by hand stays as it is

    qv::SqlQuery good(db, QStringLiteral("select V from T order by V"));
    good.open();
    // appendRows returns how many rows it added, and it reads the query to its end.
    EXPECT_EQ(model.appendRows(good), 3);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.text(3, 0), QStringLiteral("c"));
    EXPECT_TRUE(good.eof());
}

TEST(DataListModel, EditsAndRemovalsKeepEveryOtherRow)
{
    TDataListModel model;
    model.setHeaderLabels({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(model.columnCount(), 2);
    model.setColumnCount(3);
    EXPECT_EQ(model.headerText(2), QStringLiteral("3")); // a new column is captioned with its number
    for (int r = 0; r < 200; ++r)
        model.addRow({QString::number(r), QStringLiteral("x%1").arg(r)});
    model.setText(5, 1, QStringLiteral("changed"));
    model.setText(6, 4, QStringLiteral("beyond")); // the row widens
    EXPECT_EQ(model.text(5, 1), QStringLiteral("changed"));
    EXPECT_EQ(model.text(6, 0), QStringLiteral("6"));
    EXPECT_EQ(model.text(6, 3), QString());
    EXPECT_EQ(model.text(6, 4), QStringLiteral("beyond"));

    // A few runs go one by one; many (every even row) in one go.
    model.removeRowsAt({7, 0, 1, 7, 199, 500});
    // The duplicate 7 and the out-of-range 500 are ignored, so rows 0, 1, 7 and 199 go and 196
    // remain. Old rows 2, 5, 6 and 8 now sit at 0, 3, 4 and 5.
    ASSERT_EQ(model.rowCount(), 196);
    EXPECT_EQ(model.text(0, 0), QStringLiteral("2"));
    EXPECT_EQ(model.text(3, 1), QStringLiteral("changed"));
    EXPECT_EQ(model.text(4, 4), QStringLiteral("beyond"));
    EXPECT_EQ(model.text(5, 0), QStringLiteral("8"));
    QList<int> even;
    for (int r = 0; r < model.rowCount(); r += 2)
        even << r;
    // Removing every even position of the 196 leaves 98 rows: the first is old row 3, then old row
    // 5 ("changed"), and the last is old row 198.
    model.removeRowsAt(even);
    ASSERT_EQ(model.rowCount(), 98);
    EXPECT_EQ(model.text(0, 0), QStringLiteral("3"));
    EXPECT_EQ(model.text(1, 1), QStringLiteral("changed"));
    EXPECT_EQ(model.text(97, 0), QStringLiteral("198"));
}

TEST_F(DataListTest, SelectionIsReadInListOrder)
{
    for (int r = 0; r < 6; ++r)
        list.addRow({QString::number(r)});
    EXPECT_EQ(list.firstSelectedRow(), -1);
    list.setRowSelected(4, true);
    list.setRowSelected(1, true);
    list.setRowSelected(2, true);
    EXPECT_EQ(list.selectedRows(), (QList<int>{1, 2, 4}));
    EXPECT_EQ(list.firstSelectedRow(), 1);
    list.setRowSelected(1, false);
    EXPECT_FALSE(list.isRowSelected(1));
    EXPECT_EQ(list.firstSelectedRow(), 2);
    list.removeRowsAt({2});
    EXPECT_EQ(list.selectedRows(), QList<int>{3}); // row 4 moved up
    list.selectAll();
    EXPECT_EQ(list.selectedRows().size(), 5);
    // Setting the current row drops the earlier selection and selects only that row.
    list.setCurrentRow(0);
    EXPECT_EQ(list.selectedRows(), QList<int>{0});
    EXPECT_EQ(list.currentRow(), 0);
}

} // namespace

namespace {

// The store against a plain table of the same cells, through many blocks:
// short and long cells (a length of several bytes, one cell larger than any
// block), rows without cells, a failed fill rolled back, edits and removals.
TEST(DataListRows, KeepsEveryCellThroughBlocksEditsAndRemovals)
{
    data_list::TListRows rows;
    std::vector<std::vector<QByteArray>> expected;
    std::uint32_t seed = 7;
    // A linear congruential generator with a fixed seed builds the same rows on every run.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    const auto randomCell = [&](int i) {
        const std::uint32_t kind = next() % 100;
        // Of each 100 kinds, 80 give cells under 40 bytes, 19 give 100 to 499 bytes and 1 gives
        // 70000 bytes.
        const int length = kind < 80 ? int(next() % 40) : kind < 99 ? 100 + int(next() % 400) : 70000;
        return QByteArray(length, char('a' + i % 26));
    };
    const auto addRows = [&](int count) {
        for (int r = 0; r < count; ++r) {
            std::vector<QByteArray> row;
            const int width = int(next() % 9);
            for (int c = 0; c < width; ++c) {
                row.push_back(randomCell(r + c));
                rows.addCell(row.back());
            }
            rows.endRow();
            expected.push_back(std::move(row));
        }
    };
    const auto same = [&] {
        ASSERT_EQ(rows.size(), int(expected.size()));
        for (int r = 0; r < rows.size(); ++r) {
            ASSERT_EQ(rows.width(r), int(expected[r].size())) << r;
            // c runs one past the width to check that a cell beyond the row reads as an empty
            // array.
            for (int c = 0; c <= rows.width(r); ++c)
                ASSERT_EQ(rows.cell(r, c).toByteArray(), c < rows.width(r) ? expected[r][c] : QByteArray())
                    << r << "," << c;
        }
    };
    addRows(3000);
    rows.addCell(QByteArray(5 * 1024 * 1024, 'x')); // beyond the largest block
    rows.endRow();
    expected.push_back({QByteArray(5 * 1024 * 1024, 'x')});
    same();

    // The 500 rows and the unfinished row added after the mark must vanish on rollBack, since
    // expected never receives them.
    const data_list::TListRows::Mark mark = rows.mark();
    for (int r = 0; r < 500; ++r) {
        rows.addCell(QByteArray(300, 'z'));
        rows.endRow();
    }
    rows.addCell(QByteArray(20, 'z')); // a row cut short by a failure
    rows.rollBack(mark);
    addRows(2000);
    same();

    // Column 12 widens row 10 to 13 cells, and those in between read empty.
    rows.setCell(10, 12, "wide");
    expected[10].resize(13);
    expected[10][12] = "wide";
    rows.setCell(11, 0, QByteArray(1000, 'e'));
    // Row 11 may have had no cells, in which case setCell adds its first.
    if (expected[11].empty())
        expected[11].resize(1);
    expected[11][0] = QByteArray(1000, 'e');
    // Both bounds are inclusive: 100 to 199 removes 100 rows, like the erase of positions 100 up
    // to 200.
    rows.removeRange(100, 199);
    expected.erase(expected.begin() + 100, expected.begin() + 200);
    // The positions refer to the rows before removal, so expected erases them from the highest
    // down to keep the lower indexes valid.
    rows.remove({0, 5, 6, 4000});
    for (int r : {4000, 6, 5, 0})
        expected.erase(expected.begin() + r);
    same();

    rows.clear();
    expected.clear();
    addRows(4000);
    same();
}

} // namespace
