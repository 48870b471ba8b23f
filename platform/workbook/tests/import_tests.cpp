// The table readers: tab-separated text (the inverse of the text export) and
// CSV, their refusals, and the imports that replace a workbook.
#include "cell_model.h"
#include "workbook_file.h"
#include "workbook_fixture.h"
#include "workbook_import.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qv::wb;

namespace {

// Builds a QString from UTF-8 bytes, so the Cyrillic and CJK literals in the expected lists
// compare as the same text the parsers produce.
QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Every sheet as "label: CxR" and its texts as "col,row=text", in order.
QStringList Cells(const Book& book)
{
    QStringList out;
    for (const Sheet& s : book.sheets) {
        // The key is printed second-then-first, so a key whose first member is the row reads as
        // "col,row". For example, text "b" at row 1, column 2 gives "2,1=b".
        out << QStringLiteral("%1: %2x%3").arg(s.label).arg(s.columns()).arg(s.rows());
        for (const auto& [key, c] : s.cells)
            out << QStringLiteral("%1,%2=%3").arg(key.second).arg(key.first).arg(c.text);
    }
    return out;
}

QString WriteFile(QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros return from the function and
    // only work in void functions. The QFile closes when it goes out of scope, so the bytes are on
    // disk before the caller reads the path.
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

} // namespace

TEST(TextImport, ReadsTabSeparatedRowsAndSheets)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList cells;
    };
    // A blank line starts a new sheet. In "two sheets", row 0 "\t\t" gives three empty columns and
    // row 1 puts a at column 1 and b at column 2, so Sheet1 is 3x2. "x" then forms Sheet2 at 1x1.
    // An empty file still yields one 1x1 sheet.
    const Case cases[] = {
        {"two sheets", "\t\t\n\ta\tb\n\nx\n", {"Sheet1: 3x2", "1,1=a", "2,1=b", "Sheet2: 1x1", "0,0=x"}},
        {"CRLF and a byte-order mark",
         "\xEF\xBB\xBF"
         "a\tb\r\n\tc\r\n",
         {"Sheet1: 2x2", "0,0=a", "1,0=b", "1,1=c"}},
        {"no last line break", "a\t\tc", {"Sheet1: 3x1", "0,0=a", "2,0=c"}},
        {"UTF-8 texts", "帧长度\tТест\n", {"Sheet1: 2x1", S("0,0=帧长度"), S("1,0=Тест")}},
        {"empty file", "", {"Sheet1: 1x1"}},
    };
    for (const Case& c : cases) {
        Book book;
        QString error;
        ASSERT_TRUE(parseTextTable(c.bytes, QStringLiteral("t.txt"), &book, &error))
            << c.name << ": " << error.toStdString();
        EXPECT_EQ(Cells(book), c.cells) << c.name;
    }
}

TEST(TextImport, RefusesWhatDoesNotFitWithAReason)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    // Each input passes its limit by one: kMaxColumns tabs make kMaxColumns+1 fields, and
    // kMaxRows+1 lines hold one "x" each. A single cell has kMaxText+1 characters. Every message
    // starts with the file name.
    const Case cases[] = {
        {"not UTF-8", "a\t\xFF\xFE\n", "t.txt: не текст в кодировке UTF-8"},
        {"too many columns", QByteArray(kMaxColumns, '\t') + "x\n", "t.txt: больше 256 столбцов"},
        {"too many rows", QByteArray(kMaxRows + 1, 'x').replace('x', "x\n"), "t.txt: больше 10000 строк"},
        {"too many sheets", QByteArray(kMaxSheets, '\n').prepend("x\n"), "t.txt: больше 256 листов"},
        {"a text too long", QByteArray(kMaxText + 1, 'x'), "t.txt: текст ячейки длиннее 32767 знаков"},
    };
    for (const Case& c : cases) {
        Book book;
        // A font list that no parse would produce, used to check that a refused file leaves the
        // book untouched.
        book.fonts = {QStringLiteral("kept")};
        QString error;
        EXPECT_FALSE(parseTextTable(c.bytes, QStringLiteral("t.txt"), &book, &error)) << c.name;
        EXPECT_EQ(error, S(c.reason)) << c.name;
        EXPECT_EQ(book.fonts, QStringList{QStringLiteral("kept")}) << c.name;
    }
}

TEST(TextImport, ExportedTextComesBackIntoTheSameCells)
{
    QTemporaryDir dir;
    TCell c;
    fillSample(c);
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    ASSERT_EQ(c.ExportText(path), StatusDone);
    TCell back;
    ASSERT_EQ(back.ImportText(path), StatusDone) << back.lastError().toStdString();
    ASSERT_EQ(back.GetSheetCount(), c.GetSheetCount());
    // A covered cell, one inside a merged block other than its first, must come back empty because
    // only the block's own text is exported.
    for (int sheet = 0; sheet < c.GetSheetCount(); ++sheet)
        for (int row = 0; row < c.GetRowCount(sheet); ++row)
            for (int col = 0; col < c.GetColumnCount(sheet); ++col)
                EXPECT_EQ(back.cellText(col, row, sheet),
                          c.isCovered(col, row, sheet) ? QString() : c.cellText(col, row, sheet))
                    << sheet << ":" << col << "," << row;

    // A refused file leaves the workbook as it was and names itself.
    const QString before = back.dump();
    // 0xC0 cannot start valid UTF-8, so this file is refused.
    const QString bad = WriteFile(dir, "bad.txt", "\xC0\n");
    EXPECT_EQ(back.ImportText(bad), StatusFailed);
    EXPECT_TRUE(back.lastError().startsWith(bad)) << back.lastError().toStdString();
    EXPECT_EQ(back.ImportText(dir.filePath(QStringLiteral("missing.txt"))), StatusFailed);
    // Neither the undecodable file nor the missing one changes any part of the dump.
    EXPECT_EQ(back.dump(), before);
}

TEST(CsvImport, ReadsQuotedFields)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList cells;
    };
    // Parsed sheets have an empty label, hence ": 3x2". A doubled quote inside quotes is one
    // quote. A line break inside quotes stays in the cell, and CRLF ends a row.
    const Case cases[] = {
        {"plain", ",a\n,,b\n", {": 3x2", "1,0=a", "2,1=b"}},
        {"quoted comma and quote", "\"x,y\",\"say \"\"hi\"\"\"\n", {": 2x1", "0,0=x,y", "1,0=say \"hi\""}},
        {"line break inside quotes", "\"two\nlines\"\r\nb\r\n", {": 1x2", "0,0=two\nlines", "0,1=b"}},
        {"no last line break", "a,b", {": 2x1", "0,0=a", "1,0=b"}},
    };
    for (const Case& c : cases) {
        Sheet sheet;
        QString error;
        ASSERT_TRUE(parseCsvSheet(c.bytes, QStringLiteral("c.csv"), &sheet, &error)) << c.name;
        Book book;
        book.sheets.push_back(sheet);
        EXPECT_EQ(Cells(book), c.cells) << c.name;
    }
    Sheet sheet;
    QString error;
    EXPECT_FALSE(parseCsvSheet("a,\"open\n", QStringLiteral("c.csv"), &sheet, &error));
    EXPECT_EQ(error, S("c.csv: кавычка не закрыта"));

    // Sheets keep LibreOffice's names, in its order.
    Book book;
    // An unnamed sheet is named from its position, so the second one becomes "Sheet2". An empty
    // list is refused because it has no sheets at all.
    ASSERT_TRUE(bookFromCsvSheets({{S("第二页"), "a\n"}, {QString(), "b\n"}}, QStringLiteral("x.xlsx"), &book,
                                  &error));
    EXPECT_EQ(Cells(book), (QStringList{S("第二页: 1x1"), "0,0=a", "Sheet2: 1x1", "0,0=b"}));
    EXPECT_FALSE(bookFromCsvSheets({}, QStringLiteral("x.xlsx"), &book, &error));
    EXPECT_EQ(error, S("x.xlsx: не от 1 до 256 листов"));
}

TEST(ExcelImport, MissingFileIsRefusedWithoutStartingLibreOffice)
{
    QTemporaryDir dir;
    TCell c;
    c.SetCellText(1, 1, 0, QStringLiteral("kept"));
    const QString before = c.dump();
    const QString missing = dir.filePath(QStringLiteral("none.xlsx"));
    // The file does not exist, so the import fails with an open error naming the path, and the
    // workbook dump stays as it was.
    EXPECT_EQ(c.ImportExcel(missing), StatusFailed);
    EXPECT_TRUE(c.lastError().startsWith(S("Не удалось открыть ") + missing)) << c.lastError().toStdString();
    EXPECT_EQ(c.dump(), before);
}
