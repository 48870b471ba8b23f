/*
 * Tests StringTable three ways: loading the program's own string folder and looking up ids,
 * merging a folder of files with comments, escapes and a duplicate id, and refusing malformed
 * lines and non-UTF-8 files with one error each.
 */
#include "string_table.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A failed ASSERT inside a void helper only returns from the helper. The file is then missing, and
// the caller's later checks fail instead.
void writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is closed when f goes out of scope, so its content is written before LoadFolder
    // reads it.
    f.write(content);
}

} // namespace

// Every issue adds its own file to the program's table: an id given twice in
// two files must show here.
TEST(StringTable, ProgramTableLoadsWithoutErrors)
{
    StringTable table;
    EXPECT_TRUE(table.LoadFolder(QString::fromLatin1(kStringTableFolder)));
    EXPECT_TRUE(table.Errors().isEmpty()) << table.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ProgramStrings().Errors().isEmpty());
    EXPECT_EQ(LoadStringById(213), QStringLiteral("Да"));
    EXPECT_EQ(LoadStringById(214), QStringLiteral("Нет"));
    EXPECT_EQ(LoadStringById(215), QStringLiteral("OK"));
    EXPECT_EQ(LoadStringById(999999), QString());
}

TEST(StringTable, MergesFilesAndReportsADuplicateId)
{
    QTemporaryDir dir;
    // Comment lines, blank lines and a CR before the newline are skipped, while the spaces after
    // the tab stay part of the text.
    writeFile(dir, QStringLiteral("a.txt"), "# comment\n10\tfirst\r\n\n11\t  two  spaces\n");
    writeFile(dir, QStringLiteral("b.txt"), "12\tline\\nbreak \\\\ back\n10\tagain\n");
    // Only .txt files are loaded, so id 13 in notes.md never enters the table.
    writeFile(dir, QStringLiteral("notes.md"), "13\tignored\n");
    StringTable table;
    // LoadFolder reports failure because of the duplicate id 10, yet it keeps the first definition
    // and every other string.
    EXPECT_FALSE(table.LoadFolder(dir.path()));
    EXPECT_EQ(table.Text(10), QStringLiteral("first"));
    EXPECT_EQ(table.Text(11), QStringLiteral("  two  spaces"));
    EXPECT_EQ(table.Text(12), QStringLiteral("line\nbreak \\ back"));
    EXPECT_FALSE(table.Contains(13));
    ASSERT_EQ(table.Errors().size(), 1);
    EXPECT_EQ(table.Errors()[0],
              QStringLiteral("b.txt line 2: string 10 is already defined in a.txt line 2"));
}

TEST(StringTable, RefusesMalformedLinesAndBadEncoding)
{
    StringTable table;
    // Four bad lines: no tab, a non-numeric id, an empty id and a negative id. Only "5\tok" is
    // kept. With the bad encoding of y.txt that makes five errors.
    table.AddFile(QStringLiteral("x.txt"), "no tab here\nabc\ttext\n\ttext\n-4\tminus\n5\tok\n");
    table.AddFile(QStringLiteral("y.txt"), "6\t\xff\xfe\n");
    EXPECT_EQ(table.Size(), 1);
    EXPECT_EQ(table.Text(5), QStringLiteral("ok"));
    EXPECT_EQ(table.Errors().size(), 5);
    EXPECT_EQ(table.Errors().last(), QStringLiteral("y.txt: not valid UTF-8"));

    StringTable none;
    EXPECT_FALSE(none.LoadFolder(QStringLiteral("/nonexistent/strings")));
}
