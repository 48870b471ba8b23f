// The installed template and pictures, the exports read back by other
// programs (poppler, Python's html.parser, LibreOffice), and the view.
#include "app_home.h"
#include "cell_model.h"
#include "cell_view.h"
#include "message_box.h"
#include "sheet_painter.h"
#include "workbook_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace qv::wb;

namespace {

struct Ran {
    // Stays -1 when the program timed out or did not exit normally.
    int exitCode = -1;
    QString out;
};

// A program run with a bounded wait.
Ran run(const QString& program, const QStringList& args, int timeoutMs = 30000,
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Ran r;
    // On timeout the process is killed and waited for once more, so the QProcess is not destroyed
    // while still running. Only stderr is kept then.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        r.out = QStringLiteral("timed out: ") + QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    // A crash counts as -1 whatever exit code it left. Stdout comes first, then stderr.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A folder nothing can be written into, even by root.
QString readOnlyFolder(QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("readonly"));
    QDir().mkpath(path);
    // The owner keeps read and search but not write. Root ignores these bits, which access() then
    // reports as writable. In that case /proc is used instead, since regular files cannot be
    // created there.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray native = QFile::encodeName(path);
    return ::access(native.constData(), W_OK) == 0 ? QStringLiteral("/proc") : path;
}

// The HTML export as read by a parser: each table as a line "table N", then
// "cell ROW COL colspan rowspan TEXT" for every cell with content.
Ran htmlTables(const QString& html)
{
    // Rows count from 0 within each table. Columns count the td elements of a row, so a cell
    // spanned from above shifts later ones left. An img's src is cut to 21 characters, just
    // "data:image/png;base64". Cells without text or image are not printed.
    const QString script = QStringLiteral(R"PY(
import sys
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(self):
        super().__init__(); self.tables = 0; self.row = -1; self.col = 0; self.cell = None
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'table': self.tables += 1; self.row = -1; print('table', self.tables)
        elif tag == 'tr': self.row += 1; self.col = 0
        elif tag == 'td': self.cell = [a.get('colspan', '1'), a.get('rowspan', '1'), '']
        elif tag == 'img' and self.cell is not None: self.cell[2] += '[img %s]' % a['src'][:21]
    def handle_data(self, data):
        if self.cell is not None: self.cell[2] += data
    def handle_endtag(self, tag):
        if tag == 'td' and self.cell is not None:
            if self.cell[2]: print('cell', self.row, self.col, self.cell[0], self.cell[1], self.cell[2])
            self.col += 1; self.cell = None
P().feed(open(sys.argv[1], encoding='utf-8').read())
)PY");
    return run(QStringLiteral("python3"), {QStringLiteral("-c"), script, html});
}

} // namespace

TEST(Template, InstalledReportTemplateAndStatusPictures)
{
    QTemporaryDir home;
    const QString before = qv::appHome();
    qv::setAppHome(home.path());
    QString error;
    // The files are installed into a temporary home, and the previous home is restored right away.
    // Later paths come from the temporary directory itself.
    ASSERT_TRUE(qv::installMissingFiles(QStringLiteral(":/pc/home"), &error)) << error.toStdString();
    qv::setAppHome(before);

    TCell c;
    const QString bpl = home.filePath(QStringLiteral("Bin/QVReport.bpl"));
    ASSERT_EQ(c.OpenFile(bpl, QString()), StatusDone) << c.lastError().toStdString();
    ASSERT_EQ(c.AppendSheetsFromFile(bpl, QString(), 1), StatusDone) << c.lastError().toStdString();
    ASSERT_EQ(c.GetSheetCount(), 2);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(c.GetColumnCount(s), 37);
        EXPECT_EQ(c.GetRowCount(s), 45);
        // Column 0 and row 0 are narrower margins; columns 1–36 are 18 pixels wide and rows 1–44
        // are 22 pixels high.
        EXPECT_LT(c.GetColumnWidth(0, s), 18);
        EXPECT_EQ(c.GetColumnWidth(1, s), 18);
        EXPECT_EQ(c.GetColumnWidth(36, s), 18);
        const Sheet& sh = *c.sheet(s);
        EXPECT_LT(sh.heights[0], 22);
        EXPECT_EQ(sh.heights[1], 22);
        EXPECT_EQ(sh.heights[44], 22);
        // Top and zones of row 3 and the footer row.
        EXPECT_EQ(c.blockAt(20, 2, s), QRect(QPoint(1, 1), QPoint(36, 2)));
        const int zones[][2] = {{1, 5}, {6, 12}, {13, 17}, {18, 24}, {25, 29}, {30, 36}};
        // Each zone is queried at its last column, which must still map back to the zone's first
        // column.
        for (const auto& z : zones)
            EXPECT_EQ(c.blockAt(z[1], 3, s), QRect(QPoint(z[0], 3), QPoint(z[1], 3)));
        EXPECT_EQ(c.blockAt(36, 44, s), QRect(QPoint(1, 44), QPoint(36, 44)));
        // An unmerged cell is its own 1x1 block.
        EXPECT_EQ(c.blockAt(5, 10, s), QRect(5, 10, 1, 1));
        const Cell& body = c.cell(10, 20, s);
        EXPECT_EQ(body.border, (std::array<int, 4>{2, 2, 2, 2}));
        EXPECT_EQ(c.book().fonts[body.font], QStringLiteral("Arial TUR"));
        EXPECT_EQ(body.fontSize, 9);
        EXPECT_EQ(body.styleCode, StyleReadOnly);
    }
    // A4 portrait: the sheet fits the page's proportions.
    const QSize px = sheetPixels(c, 0);
    // Height over width must be near √2 ≈ 1.414, within 0.1.
    EXPECT_NEAR(double(px.height()) / px.width(), 297.0 / 210.0, 0.1);

    struct Picture {
        const char* name;
        QColor mark;
    } pictures[] = {{"right.bmp", QColor(0, 160, 0)},
                    {"Error.bmp", QColor(220, 0, 0)},
                    {"off.bmp", QColor(128, 128, 128)}};
    for (const Picture& p : pictures) {
        const int index = c.AddImageFile(home.filePath(QStringLiteral("Bin/") + QLatin1String(p.name)));
        ASSERT_GE(index, 0) << p.name;
        const QImage& img = c.book().images[static_cast<std::size_t>(index)];
        EXPECT_EQ(img.size(), QSize(16, 16)) << p.name;
        int marked = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                marked += img.pixelColor(x, y) == p.mark;
        // More than 10 of the 256 pixels must carry the picture's mark colour.
        EXPECT_GT(marked, 10) << p.name;
        EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::white)) << p.name; // white ground
    }
}

TEST(Fonts, SansNamesHaveCyrillicAndCjkCourierIsMonospaced)
{
    // Each workbook sans name must resolve to an installed family that lists both Cyrillic and
    // Simplified Chinese writing systems.
    for (const char* name : {"Arial", "Arial TUR", "宋体", "MS Sans Serif"}) {
        const QString family = installedFamily(QString::fromUtf8(name));
        const auto systems = QFontDatabase::writingSystems(family);
        EXPECT_TRUE(systems.contains(QFontDatabase::Cyrillic)) << name << " -> " << family.toStdString();
        EXPECT_TRUE(systems.contains(QFontDatabase::SimplifiedChinese))
            << name << " -> " << family.toStdString();
    }
    EXPECT_TRUE(QFontDatabase::isFixedPitch(installedFamily(QStringLiteral("Courier New"))));
    // The workbook keeps the names it was given.
    TCell c;
    const int i = c.FindFontIndex(QStringLiteral("Courier New"));
    // The font table stores the requested name, not the installed family it maps to.
    EXPECT_EQ(c.book().fonts[i], QStringLiteral("Courier New"));
}

TEST(Exports, PdfHasAPagePerSheetWithTheTexts)
{
    QTemporaryDir dir;
    TCell c;
    fillSample(c);
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    ASSERT_EQ(c.ExportPdf(pdf, -1, 0, 0), StatusDone) << c.lastError().toStdString();
    const Ran info = run(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_EQ(info.exitCode, 0) << info.out.toStdString();
    // The sample has two sheets, and each sheet gives one page.
    EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))))
        << info.out.toStdString();
    // Only page 2 is extracted. "Кириллица" lies on the first sheet, so its absence shows the page
    // holds the second sheet alone.
    const Ran page2 =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                          QStringLiteral("2"), pdf, QStringLiteral("-")});
    ASSERT_EQ(page2.exitCode, 0) << page2.out.toStdString();
    for (const char* text : {"Страница 2", "из 2", "Тест Отчет", "帧长度", "√"})
        EXPECT_TRUE(page2.out.contains(QString::fromUtf8(text)))
            << text << " in: " << page2.out.toStdString();
    EXPECT_FALSE(page2.out.contains(QStringLiteral("Кириллица")));

    QTemporaryDir other;
    // With the default page arguments, the write into an unwritable folder must fail.
    EXPECT_EQ(c.ExportPdf(readOnlyFolder(other) + QStringLiteral("/report.pdf")), StatusFailed);
}

TEST(Exports, TextHasALinePerRowTabSeparated)
{
    QTemporaryDir dir;
    TCell c;
    fillSample(c);
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    ASSERT_EQ(c.ExportText(path), StatusDone);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each row is eight tab-separated fields. A merged block's text sits in its first column, and
    // the columns it covers stay empty.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // Sheet 0's rows 0-7, a blank line, sheet 1's rows.
    ASSERT_GE(lines.size(), 17);
    EXPECT_EQ(lines[1], QStringLiteral("\tТест Отчет\t\t\t\t\t\t"));
    EXPECT_EQ(lines[2], QStringLiteral("\tКириллица\t帧长度\t√×－－\t\t\t\t"));
    EXPECT_EQ(lines[8], QString());
    EXPECT_EQ(lines[9 + 3], QStringLiteral("\t帧长度\t√\t\t\t\t\t"));
    QTemporaryDir other;
    EXPECT_EQ(c.ExportText(readOnlyFolder(other) + QStringLiteral("/report.txt")), StatusFailed);
}

TEST(Exports, HtmlHasATablePerSheetWithMergesAsSpans)
{
    QTemporaryDir dir;
    TCell c;
    fillSample(c);
    const QString html = dir.filePath(QStringLiteral("report.html"));
    ASSERT_EQ(c.ExportHtml(html), StatusDone);
    const Ran r = htmlTables(html);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Columns here count the <td>s of a row, as a browser lays them out.
    for (const char* expected :
         {"table 1", "cell 1 1 6 1 Тест Отчет", "cell 2 1 1 1 Кириллица", "cell 2 2 1 1 帧长度",
          "cell 2 3 1 1 √×－－", "cell 3 2 2 2 [img data:image/png;base64]", "cell 4 2 1 1 Успешно",
          "table 2", "cell 1 1 6 1 Тест Отчет", "cell 3 1 1 1 帧长度", "cell 3 2 1 1 √",
          "cell 7 1 6 1 Страница 2  из 2"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected << " in:\n"
                                                                 << r.out.toStdString();
    // Exactly one table per sheet.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^table "))).size(), 2);
    QTemporaryDir other;
    EXPECT_EQ(c.ExportHtml(readOnlyFolder(other) + QStringLiteral("/report.html")), StatusFailed);
}

// Rows 2 and 3 of the sample's first sheet hidden: row 2's texts, and the top
// row of the picture block (rows 3-4), which then shows from row 4 alone.
TEST(Exports, HiddenRowsAreLeftOutOfEveryExport)
{
    QTemporaryDir dir;
    TCell c;
    fillSample(c);
    c.HideRows(3, 2, 0);

    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    ASSERT_EQ(c.ExportPdf(pdf, 0, 0, 0), StatusDone) << c.lastError().toStdString();
    const Ran text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_EQ(text.exitCode, 0) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Успешно"))) << text.out.toStdString();
    EXPECT_FALSE(text.out.contains(QStringLiteral("Кириллица"))) << text.out.toStdString();

    const QString txt = dir.filePath(QStringLiteral("report.txt"));
    ASSERT_EQ(c.ExportText(txt), StatusDone);
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(lines[1], QStringLiteral("\tТест Отчет\t\t\t\t\t\t"));
    // Rows 2 and 3 are gone, so row 4 comes right after row 1. Rows 0, 1, 4, 5, 6 and 7 leave six
    // lines before the blank separator.
    EXPECT_EQ(lines[2], QStringLiteral("\t\t\t\tУспешно\t\t\t")); // row 4
    EXPECT_EQ(lines[6], QString());                               // six rows, then the second sheet

    const QString html = dir.filePath(QStringLiteral("report.html"));
    ASSERT_EQ(c.ExportHtml(html), StatusDone);
    const Ran r = htmlTables(html);
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("Кириллица"))) << r.out.toStdString();
    const QStringList cells = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The picture block now starts at row 4, so its rowspan drops to 1. It shares HTML row 2 with
    // "Успешно", which moves to the next td.
    for (const char* expected : {"cell 2 2 2 1 [img data:image/png;base64]", "cell 2 3 1 1 Успешно"})
        EXPECT_TRUE(cells.contains(QString::fromUtf8(expected))) << expected << " in:\n"
                                                                 << r.out.toStdString();

    // Excel keeps the rows, marked hidden (rows count from 1 there).
    const QString xlsx = dir.filePath(QStringLiteral("report.xlsx"));
    ASSERT_EQ(c.ExportExcel(xlsx), StatusDone) << c.lastError().toStdString();
    // Reads the first worksheet's XML from the xlsx zip and prints the r attribute of each row
    // marked hidden="1".
    const Ran rows = run(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral(R"PY(
import re, sys, zipfile
xml = zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode()
for m in re.finditer(r'<row r="(\d+)"[^>]*?hidden="1"', xml): print(m.group(1))
)PY"),
                                                     xlsx});
    ASSERT_EQ(rows.exitCode, 0) << rows.out.toStdString();
    EXPECT_EQ(rows.out, QStringLiteral("3\n4\n"));
}

// The one test that starts LibreOffice: it turns every sheet into a CSV file.
TEST(Exports, ExcelFileReadsBackInLibreOffice)
{
    QTemporaryDir dir;
    TCell c;
    fillSample(c);
    const QString xlsx = dir.filePath(QStringLiteral("report.xlsx"));
    // The export and the refused write run before the LibreOffice check, so they are tested even
    // when it is absent.
    ASSERT_EQ(c.ExportExcel(xlsx), StatusDone) << c.lastError().toStdString();
    QTemporaryDir other;
    EXPECT_EQ(c.ExportExcel(readOnlyFolder(other) + QStringLiteral("/report.xlsx")), StatusFailed);

    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed (scripts/setup installs it)";
    QDir(dir.path()).mkpath(QStringLiteral("home"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME and the profile path point into the temporary directory, so the conversion neither
    // reads nor changes the user's LibreOffice settings. The run gets four minutes.
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    // UTF-8 (76), every sheet into its own file (-1).
    const Ran r =
        run(office,
            {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
             QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
             QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"),
             QStringLiteral("--outdir"), dir.filePath(QStringLiteral("csv")), xlsx},
            240000, env);
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    // Each sheet lands in report-<sheet name>.csv. The split on commas is a plain one, which holds
    // only because the expected texts contain no commas or quotes.
    const auto readCsv = [&](const QString& sheet) {
        QFile f(dir.filePath(QStringLiteral("csv/report-") + sheet + QStringLiteral(".csv")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString() << "\n" << r.out.toStdString();
        std::vector<QStringList> rows;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
            rows.push_back(line.split(QLatin1Char(',')));
        return rows;
    };
    const auto at = [](const std::vector<QStringList>& rows, int row, int col) {
        return row < static_cast<int>(rows.size()) && col < rows[static_cast<std::size_t>(row)].size()
                   ? rows[static_cast<std::size_t>(row)][col]
                   : QStringLiteral("<none>");
    };
    const auto first = readCsv(QStringLiteral("Лист 1"));
    EXPECT_EQ(at(first, 1, 1), QStringLiteral("Тест Отчет"));
    // LibreOffice writes the covered part of a merged block as an empty field.
    EXPECT_EQ(at(first, 1, 2), QString()); // the rest of the merged block
    EXPECT_EQ(at(first, 2, 1), QStringLiteral("Кириллица"));
    EXPECT_EQ(at(first, 2, 2), QStringLiteral("帧长度"));
    EXPECT_EQ(at(first, 2, 3), QStringLiteral("√×－－"));
    EXPECT_EQ(at(first, 4, 4), QStringLiteral("Успешно"));
    EXPECT_EQ(at(first, 7, 1), QStringLiteral("Страница 1  из 2"));
    const auto second = readCsv(QStringLiteral("第二页"));
    EXPECT_EQ(at(second, 1, 1), QStringLiteral("Тест Отчет"));
    EXPECT_EQ(at(second, 3, 1), QStringLiteral("帧长度"));
    EXPECT_EQ(at(second, 3, 2), QStringLiteral("√"));
}

namespace {

// Accepts the modal dialog that the next call opens.
void acceptNextDialog()
{
    // Polls every 50 ms from the event loop that the dialog's exec runs. It accepts the first
    // modal dialog it finds and then deletes itself. Until then it keeps polling.
    auto* timer = new QTimer;
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->accept();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace

TEST(View, PrintsOneSheetToAPdfPrinter)
{
    QTemporaryDir dir;
    TCellView view;
    fillSample(view.cell());
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    view.printer().setOutputFormat(QPrinter::PdfFormat);
    view.printer().setOutputFileName(pdf);
    acceptNextDialog();
    // The printer writes to the PDF file set above, and the print dialog is accepted by the timer.
    view.PrintSheet(1, 1);
    const Ran info = run(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_EQ(info.exitCode, 0) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.out.toStdString();
    const Ran text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.out.contains(QStringLiteral("Страница 2"))) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("帧长度"))) << text.out.toStdString();
    // One page with the second sheet's texts and none from the first.
    EXPECT_FALSE(text.out.contains(QStringLiteral("Кириллица"))) << text.out.toStdString();
}

TEST(View, EditsTypedTextAndDropListsThatSurviveSaveAndOpen)
{
    QTemporaryDir dir;
    TCellView view;
    view.resize(600, 400);
    view.show();
    TCell& c = view.cell();
    fillSample(c);
    c.SetCellStyleCode(5, 5, 0, 1);

    // Read-only (style code 5) cells take no text.
    EXPECT_EQ(view.editCell(1, 2), nullptr);
    EXPECT_EQ(c.cellText(1, 2, 0), QStringLiteral("Кириллица"));

    auto* line = qobject_cast<QLineEdit*>(view.editCell(5, 5));
    ASSERT_NE(line, nullptr);
    // Typed key by key (the test library's key clicks know only ASCII).
    for (QChar ch : QStringLiteral("Годен"))
        QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    // Return commits the text to the cell and closes the editor.
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(c.cellText(5, 5, 0), QStringLiteral("Годен"));
    EXPECT_EQ(view.editor(), nullptr);

    auto* combo = qobject_cast<QComboBox*>(view.editCell(4, 4));
    ASSERT_NE(combo, nullptr);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // The drop list starts with an empty item, and the selection shows the cell's current text.
    EXPECT_EQ(items, (QStringList{QString(), QStringLiteral("Успешно"), QStringLiteral("неудачно")}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Успешно"));
    combo->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, which Qt sends only on user choice, so it is
    // emitted here to commit the item.
    emit combo->activated(2);
    EXPECT_EQ(c.cellText(4, 4, 0), QStringLiteral("неудачно"));

    const QString path = dir.filePath(QStringLiteral("typed.cll"));
    // Saving and reopening shows that both edits reached the workbook and not just the widgets.
    ASSERT_EQ(c.SaveFile(path, 0), StatusDone);
    TCell back;
    ASSERT_EQ(back.OpenFile(path, QString()), StatusDone);
    EXPECT_EQ(back.cellText(5, 5, 0), QStringLiteral("Годен"));
    EXPECT_EQ(back.cellText(4, 4, 0), QStringLiteral("неудачно"));

    // Sheet tabs follow the workbook.
    auto* tabs = view.findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("第二页"));
    // Choosing a tab switches the workbook's current sheet.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(c.GetCurrentSheet(), 1);
}

TEST(View, ExportDialogsWriteTheChosenFileAndReportAFailedWrite)
{
    QTemporaryDir dir;
    TCellView view;
    fillSample(view.cell());
    QString chosen = dir.filePath(QStringLiteral("chosen.txt"));
    QStringList captions;
    // The chooser returns whatever chosen holds at call time and records each caption, so no file
    // dialog opens.
    view.setFileChooser([&](const QString& caption, const QString&) {
        captions << caption;
        return chosen;
    });
    std::vector<qv::MessageRequest> shown;
    // Messages are recorded and answered with OK instead of being shown.
    qv::setMessageHandler([&](const qv::MessageRequest& r) {
        shown.push_back(r);
        return qv::IdOk;
    });
    view.ExportTextDialog();
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_TRUE(shown.empty());

    chosen = dir.filePath(QStringLiteral("chosen.xlsx"));
    view.ExportExcelDialog();
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("Экспорт в текстовый файл"), QStringLiteral("Экспорт в Excel")}));

    QTemporaryDir other;
    chosen = readOnlyFolder(other) + QStringLiteral("/chosen.xlsx");
    view.ExportExcelDialog();
    // The failed write gives exactly one error message, and it names the path.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, qv::MsgIcon::Error);
    EXPECT_TRUE(shown[0].text.contains(chosen)) << shown[0].text.toStdString();

    // Cancelled: nothing written, nothing shown.
    chosen.clear();
    view.ExportTextDialog();
    EXPECT_EQ(shown.size(), 1u);
    // The handler captures shown by reference, so it is cleared before that vector goes out of
    // scope.
    qv::setMessageHandler({});
}

TEST(View, PreviewAndPageSetUpOpenAndKeepThePrinter)
{
    TCellView view;
    fillSample(view.cell());
    view.printer().setOutputFormat(QPrinter::PdfFormat);
    view.printer().setPageOrientation(QPageLayout::Landscape);
    acceptNextDialog();
    view.PreviewSheet(1, 0);
    acceptNextDialog();
    view.PageSetupDialog();
    // Accepting the preview and page setup dialogs keeps the landscape orientation, and no modal
    // dialog is left open.
    EXPECT_EQ(view.printer().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
