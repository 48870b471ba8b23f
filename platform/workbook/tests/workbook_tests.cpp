// The workbook model and its files.
#include "cell_model.h"
#include "sheet_painter.h"
#include "workbook_file.h"
#include "workbook_fixture.h"

#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <climits>

#include <gtest/gtest.h>

using namespace qv::wb;

// A new workbook has one sheet. Inserting a sheet keeps sheet 0's counts and text. Deleting the
// current sheet moves the current index back to 0.
TEST(Workbook, CountsReadBackAndSheetsInsertAndDelete)
{
    TCell c;
    EXPECT_EQ(c.GetSheetCount(), 1);
    c.SetColumnCount(37, 0);
    c.SetRowCount(40, 0);
    EXPECT_EQ(c.GetColumnCount(0), 37);
    EXPECT_EQ(c.GetRowCount(0), 40);
    c.SetRowHeight(1, 25, 3, 0);
    c.SetColumnWidth(1, 18, 5, 0);
    // GetRowHeight is called without a sheet here; the current sheet is 0.
    EXPECT_EQ(c.GetRowHeight(3), 25);
    EXPECT_EQ(c.GetColumnWidth(5, 0), 18);

    c.SetCellText(2, 2, 0, QStringLiteral("first"));
    c.InsertSheets(1, 1);
    EXPECT_EQ(c.GetSheetCount(), 2);
    EXPECT_EQ(c.GetColumnCount(0), 37);
    c.SetCurrentSheet(1);
    EXPECT_EQ(c.GetCurrentSheet(), 1);
    c.DeleteSheets(1, 1);
    EXPECT_EQ(c.GetSheetCount(), 1);
    EXPECT_EQ(c.GetCurrentSheet(), 0);
    EXPECT_EQ(c.cellText(2, 2, 0), QStringLiteral("first"));
    // The last sheet stays.
    c.DeleteSheets(0, 5);
    EXPECT_EQ(c.GetSheetCount(), 1);
}

// Every call below names a sheet, cell, edge, table index or range that does not exist. The dump
// must come out unchanged.
TEST(Workbook, AddressesOutsideTheSheetsChangeNothing)
{
    TCell c;
    c.SetColumnCount(5, 0);
    c.SetRowCount(5, 0);
    const QString before = c.dump();
    c.SetCellText(0, 0, 7, QStringLiteral("x")); // sheet 7 of a one-sheet workbook
    c.SetCellText(5, 0, 0, QStringLiteral("x")); // column past the end
    c.SetCellText(0, -1, 0, QStringLiteral("x"));
    c.SetCellBorder(1, 1, 0, 4, 1); // no fifth edge
    c.SetCellFont(1, 1, 0, 99);     // no such font
    c.SetCellTextColor(1, 1, 0, 99);
    c.SetCellImage(1, 1, 0, -1, PlaceFit); // -1 places nothing
    c.SetColumnCount(3, 7);
    c.SetRowHeight(1, 30, 9, 0);
    c.SetCurrentSheet(7);
    c.SelectCell(9, 9);
    c.MergeCells(3, 3, 5, 5); // reaches past the sheet
    c.ResetRange(0, 0, 4, 4, 7, ResetAll);
    // Corners at the int limits reach past the sheet on every side, so no merge may be made.
    c.MergeCells(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(c.dump(), before);
    // The sheet holds no cell content yet. Resetting its whole extent with extreme corners must
    // therefore leave the dump equal too.
    c.ResetRange(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, ResetAll); // the whole sheet
    EXPECT_EQ(c.dump(), before);
    EXPECT_EQ(c.GetColumnCount(7), 0);
    EXPECT_EQ(c.cellText(0, 0, 7), QString());
}

// A merge that overlaps older ones removes them. Both (1,1)-(3,1) and (5,1)-(6,2) touch
// (2,1)-(5,1), so only that block and the untouched (8,8)-(9,9) remain. Cells of the removed
// blocks become 1 x 1 again.
TEST(Workbook, MergeOverMergesReplacesThemAndCoveredTextStaysHidden)
{
    TCell c;
    c.SetColumnCount(10, 0);
    c.MergeCells(1, 1, 3, 1);
    c.MergeCells(5, 1, 6, 2);
    c.MergeCells(8, 8, 9, 9);
    c.MergeCells(2, 1, 5, 1); // overlaps the first two
    const auto& merges = c.sheet(0)->merges;
    ASSERT_EQ(merges.size(), 2u);
    EXPECT_EQ(c.blockAt(3, 1, 0), QRect(QPoint(2, 1), QPoint(5, 1)));
    EXPECT_EQ(c.blockAt(1, 1, 0), QRect(1, 1, 1, 1));
    EXPECT_EQ(c.blockAt(6, 2, 0), QRect(6, 2, 1, 1));

    // A covered cell still stores its text and gives it back, but isCovered reports it as lying
    // under the block's top-left cell (2,1).
    c.SetCellText(4, 1, 0, QStringLiteral("covered"));
    EXPECT_TRUE(c.isCovered(4, 1, 0));
    EXPECT_FALSE(c.isCovered(2, 1, 0));
    EXPECT_EQ(c.cellText(4, 1, 0), QStringLiteral("covered"));

    // Reset 32 clears content, format and merges of the block.
    c.SetCellBorder(2, 1, 0, 0, BorderThinBlack);
    // Range (0,0)-(5,1) contains the whole block (2,1)-(5,1). It loses its cells' content and its
    // merge, while (8,8)-(9,9) stays.
    c.ResetRange(0, 0, 5, 1, 0, ResetAll);
    EXPECT_TRUE(c.cell(2, 1, 0).isDefault());
    EXPECT_TRUE(c.cell(4, 1, 0).isDefault());
    ASSERT_EQ(c.sheet(0)->merges.size(), 1u);
    EXPECT_EQ(c.sheet(0)->merges[0], QRect(QPoint(8, 8), QPoint(9, 9)));
}

// With 1, a missing font or colour is appended, and the same index comes back when asked again.
// Green lands right after red. With 0, a missing name gives -1.
TEST(Workbook, TableLookUpsAddMissingEntriesWithStableIndexes)
{
    TCell c;
    const int arial = c.FindFontIndex(QStringLiteral("Arial TUR"), 1);
    const int courier = c.FindFontIndex(QStringLiteral("Courier New"), 1);
    EXPECT_NE(arial, courier);
    EXPECT_EQ(c.FindFontIndex(QStringLiteral("Arial TUR"), 1), arial);
    EXPECT_EQ(c.FindFontIndex(QStringLiteral("Tahoma"), 0), -1);
    const int red = c.FindColorIndex(0xFF0000, 1);
    EXPECT_EQ(c.FindColorIndex(0x00FF00, 1), red + 1);
    EXPECT_EQ(c.FindColorIndex(0xFF0000, 1), red);
    EXPECT_EQ(c.book().colors[static_cast<std::size_t>(red)], 0xFF0000u);
}

// A leading line break gives an empty first item and a trailing one adds none. That makes three
// items for the first string and two for a string without outer breaks.
TEST(Workbook, DropListItems)
{
    EXPECT_EQ(dropListItems(QStringLiteral("\nУспешно\nнеудачно\n")),
              (QStringList{QString(), QStringLiteral("Успешно"), QStringLiteral("неудачно")}));
    EXPECT_EQ(dropListItems(QStringLiteral("a\nb")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

// A file that starts like a bitmap but does not decode gives -1. So does a missing file. Neither
// adds anything to the image table.
TEST(Workbook, UnreadablePictureFileGivesMinusOne)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.bmp"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BM not really a picture");
    f.close();
    TCell c;
    EXPECT_EQ(c.AddImageFile(junk), -1);
    EXPECT_EQ(c.AddImageFile(dir.filePath(QStringLiteral("missing.bmp"))), -1);
    EXPECT_TRUE(c.book().images.empty());
}

// Sheet 0 has 20 rows here (0 to 19). Hidden rows keep their cells and numbers but take no height.
// Five hidden rows leave 15 times the default height. Row 5 starts after rows 0 and 1 only, at 2
// times the default. The block (1..3, 2) lies wholly in hidden row 2, so it is 0 high.
TEST(Workbook, HiddenRowsKeepTheirNumbersAndCellsAndTakeNoRoom)
{
    TCell c;
    c.SetCurrentSheet(0);
    c.MergeCells(1, 2, 3, 2);
    c.SetCellText(1, 2, 0, QStringLiteral("before"));
    c.HideRows(4, 2, 0);   // corners in any order
    c.HideRows(18, 25, 0); // past the last row (19): only 18 and 19
    c.HideRows(1, 1, 5);   // no such sheet
    c.SetCellText(1, 3, 0, QStringLiteral("written after"));
    for (int row : {2, 3, 4, 18, 19})
        EXPECT_TRUE(c.IsRowHidden(row, 0)) << row;
    for (int row : {1, 5, 17, 20})
        EXPECT_FALSE(c.IsRowHidden(row, 0)) << row;
    EXPECT_EQ(c.cellText(1, 2, 0), QStringLiteral("before"));
    EXPECT_EQ(c.cellText(1, 3, 0), QStringLiteral("written after"));
    EXPECT_EQ(c.GetRowCount(0), 20);
    EXPECT_EQ(c.GetRowHeight(3), kDefaultRowHeight);
    EXPECT_EQ(sheetPixels(c, 0).height(), 15 * kDefaultRowHeight);
    EXPECT_EQ(rowY(*c.sheet(0), 5), 2 * kDefaultRowHeight);
    EXPECT_EQ(blockPixels(c, 0, 2, 2).height(), 0);
    EXPECT_TRUE(c.dump().contains(QStringLiteral("\n hidden 2 3 4 18 19\n"))) << c.dump().toStdString();
    // Rows cut off are no longer hidden when the sheet grows again.
    c.SetRowCount(19, 0);
    c.SetRowCount(20, 0);
    EXPECT_FALSE(c.IsRowHidden(19, 0));
    EXPECT_TRUE(c.IsRowHidden(18, 0));
}

// ResetTexts over (4,2)-(1,1) clears texts inside the range but keeps formats and merges. A cell
// that held only text becomes default. Column 5 lies outside the range and keeps its text.
TEST(Workbook, ResetOfTextsKeepsFormatsAndMerges)
{
    TCell c;
    c.SetCurrentSheet(0);
    c.MergeCells(3, 1, 1, 1); // corners in any order make the same block
    c.SetCellText(1, 1, 0, QStringLiteral("title"));
    c.SetCellFontStyle(1, 1, 0, FontBold);
    c.SetCellText(2, 2, 0, QStringLiteral("plain"));
    c.SetCellText(5, 1, 0, QStringLiteral("outside"));
    c.ResetRange(4, 2, 1, 1, 0, ResetTexts);
    EXPECT_EQ(c.cellText(1, 1, 0), QString());
    EXPECT_EQ(c.cell(1, 1, 0).fontStyle, FontBold);
    EXPECT_EQ(c.blockAt(2, 1, 0), QRect(QPoint(1, 1), QPoint(3, 1)));
    EXPECT_TRUE(c.cell(2, 2, 0).isDefault());
    EXPECT_EQ(c.cellText(5, 1, 0), QStringLiteral("outside"));
    // Any other code than the two changes nothing.
    c.SetCellText(1, 1, 0, QStringLiteral("kept"));
    c.ResetRange(1, 1, 4, 2, 0, 2);
    EXPECT_EQ(c.cellText(1, 1, 0), QStringLiteral("kept"));
    // ResetAll also undoes the merge, so (2,1) becomes its own 1 x 1 block.
    c.ResetRange(1, 1, 4, 2, 0, ResetAll);
    EXPECT_TRUE(c.cell(1, 1, 0).isDefault());
    EXPECT_EQ(c.blockAt(2, 1, 0), QRect(2, 1, 1, 1));
}

namespace {

// An unopenable file gives an empty array, so content checks on it simply find nothing.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failing ASSERT in this void helper returns only from the helper, not from the calling test.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// Saving and reopening must give the same dump, both before and after hiding rows on sheet 1. The
// reloaded dump must also hold the texts, the drop list with escaped line breaks, the first merge,
// both quoted labels and the picture size.
TEST(WorkbookFile, SaveThenOpenGivesTheSameDump)
{
    QTemporaryDir dir;
    TCell c;
    fillSample(c);
    const QString path = dir.filePath(QStringLiteral("report.cll"));
    ASSERT_EQ(c.SaveFile(path, 0), StatusDone) << c.lastError().toStdString();
    // Without hidden rows the file has no key for them, as files had before.
    EXPECT_FALSE(fileBytes(path).contains("\"hidden\""));
    TCell back;
    ASSERT_EQ(back.OpenFile(path, QString()), StatusDone) << back.lastError().toStdString();
    EXPECT_EQ(back.dump(), c.dump());
    c.HideRows(5, 6, 1);
    ASSERT_EQ(c.SaveFile(path, 0), StatusDone) << c.lastError().toStdString();
    ASSERT_EQ(back.OpenFile(path, QString()), StatusDone) << back.lastError().toStdString();
    EXPECT_TRUE(back.IsRowHidden(6, 1));
    EXPECT_EQ(back.dump(), c.dump());
    // The details the dump must carry are there.
    const QString d = back.dump();
    // The drop list is looked up with a literal backslash-n, because the dump writes line breaks
    // escaped.
    for (const char* part : {"Кириллица", "帧长度", "√×－－", "\\nУспешно\\nнеудачно\\n", "merge 1,1-6,1",
                             "\"Лист 1\"", "\"第二页\"", "16x16"})
        EXPECT_TRUE(d.contains(QString::fromUtf8(part))) << part;
}

// A byte-order mark inside a text (an imported cell may carry one) is kept:
// the JSON reader would drop it unescaped.
TEST(WorkbookFile, AByteOrderMarkInsideATextSurvivesSaving)
{
    QTemporaryDir dir;
    TCell c;
    const QString text = QChar(0xFEFF) + QString::fromUtf8("帧长度");
    c.SetCellText(1, 1, 0, text);
    const QString path = dir.filePath(QStringLiteral("bom.cll"));
    ASSERT_EQ(c.SaveFile(path, 0), StatusDone) << c.lastError().toStdString();
    TCell back;
    ASSERT_EQ(back.OpenFile(path, QString()), StatusDone) << back.lastError().toStdString();
    EXPECT_EQ(back.cellText(1, 1, 0), text);
}

// Each damaged file must fail both OpenFile and AppendSheetsFromFile. Each must leave its reason
// fragment in lastError and leave the target's dump untouched.
TEST(WorkbookFile, BadFilesAreRefusedWholeAndTheWorkbookStays)
{
    QTemporaryDir dir;
    TCell good;
    fillSample(good);
    const QString goodPath = dir.filePath(QStringLiteral("good.cll"));
    ASSERT_EQ(good.SaveFile(goodPath), StatusDone);
    const QByteArray bytes = fileBytes(goodPath);
    // The header is the first line: QVCELL, a version and the body length, as reheader rebuilds
    // it.
    const qsizetype eol = bytes.indexOf('\n');

    QByteArray random(4096, '\0');
    // A fixed seed gives the same random bytes on every run.
    QRandomGenerator gen(7);
    for (char& ch : random)
        ch = static_cast<char>(gen.bounded(256));
    QByteArray bigHeader = bytes;
    // This header claims a body far longer than the file.
    bigHeader.replace(0, eol, "QVCELL 1 999999999999");
    QByteArray tooManyRows = bytes;
    // kMaxRows extra heights ahead of the existing ones push the row count past kMaxRows.
    tooManyRows.replace("\"heights\":[", "\"heights\":[" + QByteArray("20,").repeated(kMaxRows));
    // An edited body keeps a header that gives its true length.
    const auto reheader = [eol](QByteArray& b) {
        const QByteArray body = b.mid(eol + 1);
        b = "QVCELL 1 " + QByteArray::number(body.size()) + '\n' + body;
    };
    reheader(tooManyRows);
    QByteArray badIndex = bytes;
    // The first font index 1 in the body becomes 7, an index outside the file's font table.
    badIndex.replace("\"font\":1,", "\"font\":7,");
    reheader(badIndex);
    QByteArray version = bytes;
    // The first eight bytes, "QVCELL 1", are replaced so the header names version 9.
    version.replace(0, 8, "QVCELL 9");
    const auto hiding = [&](const QByteArray& rows) {
        QByteArray b = bytes;
        // A hidden key goes just before the switches key, and then the header length is fixed.
        b.replace("\"switches\":", "\"hidden\":" + rows + ",\n\"switches\":");
        reheader(b);
        return b;
    };

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"truncated", bytes.left(bytes.size() - 10), "по заголовку"},
        {"header only", bytes.left(eol + 1), "по заголовку"},
        {"random", random, "книги"},
        {"empty", QByteArray(), "нет заголовка книги"},
        {"oversized length", bigHeader, "по заголовку"},
        {"too many rows", tooManyRows, "высоты строк"},
        {"font index outside the table", badIndex, "шрифт ячейки"},
        {"unknown version", version, "формат книги 9"},
        {"hidden row past the sheet", hiding("[8]"), "скрытая строка"},
        {"hidden row twice", hiding("[3,3]"), "строка 3 скрыта дважды"},
        {"hidden rows not a list", hiding("3"), "скрытые строки"},
    };
    // The target holds one text, so any partial load would show in its dump.
    TCell target;
    target.SetCellText(1, 1, 0, QStringLiteral("kept"));
    const QString before = target.dump();
    const QString path = dir.filePath(QStringLiteral("bad.cll"));
    for (const Case& k : cases) {
        writeBytes(path, k.bytes);
        EXPECT_EQ(target.OpenFile(path), StatusFailed) << k.name;
        EXPECT_TRUE(target.lastError().contains(QString::fromUtf8(k.reason)))
            << k.name << ": " << target.lastError().toStdString();
        EXPECT_EQ(target.AppendSheetsFromFile(path, QString(), 1), StatusFailed) << k.name;
        EXPECT_EQ(target.dump(), before) << k.name;
    }

    // Larger than any workbook may be: refused before it is read.
    QFile big(path);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // resize grows the file to one byte over kMaxFileBytes without writing contents. The refusal
    // must come from the size alone.
    ASSERT_TRUE(big.resize(kMaxFileBytes + 1));
    big.close();
    EXPECT_EQ(target.OpenFile(path), StatusFailed);
    EXPECT_TRUE(target.lastError().contains(QStringLiteral("больше"))) << target.lastError().toStdString();
    EXPECT_EQ(target.dump(), before);
}

TEST(WorkbookFile, SaveIntoAMissingFolderFails)
{
    QTemporaryDir dir;
    TCell c;
    EXPECT_EQ(c.SaveFile(dir.filePath(QStringLiteral("no/such/folder/x.cll"))), StatusFailed);
    EXPECT_FALSE(c.lastError().isEmpty());
}

// Appending from a file must map each cell's font and colour indexes into this workbook's tables.
// The look-ups made beforehand give this workbook entries of its own. The appended sheet must then
// name the same font and colour values as the source.
TEST(WorkbookFile, AppendMovesTablesIndexes)
{
    QTemporaryDir dir;
    TCell other;
    fillSample(other);
    const QString path = dir.filePath(QStringLiteral("other.cll"));
    ASSERT_EQ(other.SaveFile(path), StatusDone);

    TCell c;
    c.FindFontIndex(QStringLiteral("Tahoma"));
    c.FindColorIndex(0x123456);
    // With 1 as the last argument, the two source sheets follow the existing sheet 0 as sheets 1
    // and 2.
    ASSERT_EQ(c.AppendSheetsFromFile(path, QString(), 1), StatusDone) << c.lastError().toStdString();
    ASSERT_EQ(c.GetSheetCount(), 3);
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < 8; ++row) {
            const Cell& a = other.cell(col, row, 0);
            const Cell& b = c.cell(col, row, 1);
            EXPECT_EQ(b.text, a.text);
            EXPECT_EQ(c.book().fonts[b.font], other.book().fonts[a.font]);
            EXPECT_EQ(c.book().colors[static_cast<std::size_t>(b.textColor)],
                      other.book().colors[static_cast<std::size_t>(a.textColor)]);
        }
    // The fitted picture's cell now points at image 0, the only image in this workbook.
    EXPECT_EQ(c.cell(2, 3, 1).image, 0);
    EXPECT_EQ(c.book().images.size(), 1u);
}

namespace {

// Whether either of two neighbouring pixels has the colour (a 1-pixel line on
// a cell's edge lands on one side of it).
bool nearColour(const QImage& img, int x, int y, QColor colour, bool horizontal)
{
    const QPoint other = horizontal ? QPoint(x, y - 1) : QPoint(x - 1, y);
    return img.pixelColor(x, y) == colour || img.pixelColor(other) == colour;
}

} // namespace

// Four 40-pixel columns and three 20-pixel rows make a 160 x 60 sheet. Cell (1,0) gets black edges
// and (3,0) grey ones. A 16 x 16 red picture is fitted into an 80 x 20 block and stretched over an
// 80 x 40 block.
TEST(Painter, DrawsEdgesByCodeAndPlacesPicturesInTheirBlock)
{
    TCell c;
    c.SetColumnCount(4, 0);
    c.SetRowCount(3, 0);
    for (int col = 0; col < 4; ++col)
        c.SetColumnWidth(1, 40, col, 0);
    for (int row = 0; row < 3; ++row)
        c.SetRowHeight(1, 20, row, 0);
    for (int edge = 0; edge < 4; ++edge) {
        c.SetCellBorder(1, 0, 0, edge, BorderThinBlack);
        c.SetCellBorder(3, 0, 0, edge, BorderThinGrey);
    }
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    const int picture = c.addImage(red);
    c.MergeCells(0, 1, 1, 1); // 80 x 20: fitted, the picture is 20 x 20 in the middle
    c.SetCellImage(0, 1, 0, picture, PlaceFit, 2, 2);
    c.MergeCells(2, 1, 3, 2); // 80 x 40: stretched over the whole block
    c.SetCellImage(2, 1, 0, picture, PlaceStretch, 2, 2);

    QImage img(sheetPixels(c, 0), QImage::Format_ARGB32);
    ASSERT_EQ(img.size(), QSize(160, 60));
    // The blue ground shows any pixel the painter leaves unpainted, so the white checks prove that
    // empty cells are filled.
    img.fill(Qt::blue);
    {
        QPainter p(&img);
        paintSheet(p, c, 0);
    }
    const QColor black(Qt::black), grey(0x80, 0x80, 0x80), white(Qt::white), redC(Qt::red);
    // Cell (1,0) starts at x 40, so its 1-pixel left edge is at x 40 or 39.
    EXPECT_TRUE(nearColour(img, 40, 10, black, false));                                 // left edge of (1,0)
    EXPECT_TRUE(nearColour(img, 60, 0, black, true) || img.pixelColor(60, 0) == black); // top edge
    EXPECT_TRUE(nearColour(img, 120, 10, grey, false));                                 // left edge of (3,0)
    EXPECT_EQ(img.pixelColor(20, 10), white); // no edges, no content
    // Fitted: 20 x 20 at x 30-49.
    EXPECT_EQ(img.pixelColor(40, 30), redC);
    EXPECT_EQ(img.pixelColor(25, 30), white);
    EXPECT_EQ(img.pixelColor(55, 30), white);
    // Stretched: the whole 80 x 40 block.
    EXPECT_EQ(img.pixelColor(83, 23), redC);
    EXPECT_EQ(img.pixelColor(156, 56), redC);
}
