/*
 * Tests the template report through a small subclass whose body only adds pages. The cases cover a
 * missing or broken template, a later page failing, the title's function name per machine type,
 * header cells, labels and footers on two pages, and the cell writers. SetUp opens record 17 and
 * fills the public and settings texts. runPages turns a thrown TReportError into its message so a
 * test can compare it, with an empty string meaning the run ended without error.
 */
#include "public_report.h"
#include "templated_fixture.h"

namespace {

using qv::reports::TReportError;

// A template report whose body adds `extraPages` pages, the clock moving on
// a minute before each.
class PagesReport : public TPublicReport {
  public:
    // Holds the test's clock by reference so the body can move it; extraPages counts the pages
    // added after the one WriteHeader makes.
    PagesReport(TCell* cell, qv::VirtualClock& clock, int extraPages)
        : TPublicReport(cell), clock_(clock), extraPages_(extraPages)
    {
    }
    void WriteBody(int, int) override
    {
        for (int i = 0; i < extraPages_; ++i) {
            // The clock moves before each extra page, so a header that read the clock at page time
            // would print a later time than the first page.
            clock_.advance(std::chrono::minutes(1));
            NewPage();
        }
    }

  private:
    qv::VirtualClock& clock_;
    int extraPages_;
};

class PublicReportTest : public TemplatedReportTest {
  protected:
    void SetUp() override
    {
        TemplatedReportTest::SetUp();
        // Record number and machine type 17 are shared by every test here; the record-number cell
        // and the title depend on them.
        openRecord(QStringLiteral("20240507001"), 17);
        TPublicInfo.model_name = QStringLiteral("QV4710");
        TPublicInfo.record_name = QStringLiteral("vf-1");
        TSetInfo.function_type = QStringLiteral("A-A");
    }
    // The message of the report error a run ends with, empty when it ends well.
    QString runPages(int extraPages)
    {
        PagesReport report(&cell, clock, extraPages);
        try {
            // Run drives WriteHeader, the body and WriteFooter, so a TReportError from any of them
            // is caught here.
            report.Run(17, 0);
        } catch (const TReportError& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

TEST_F(PublicReportTest, MissingOrBrokenTemplateEndsTheRunAndAddsNothing)
{
    // Snapshot of the whole control, compared after each failed run to show that the failure
    // changed nothing.
    const QString before = cell.dump();
    QFile::remove(binPath("QVReport.bpl"));
    EXPECT_EQ(runPages(0), QStringLiteral("Can not find file"));
    EXPECT_EQ(cell.dump(), before);

    // A template that is there but does not load: the message names it.
    QFile file(binPath("QVReport.bpl"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A file with a header but cut-off content: it exists, so it passes the isFile check, but it
    // fails to load.
    file.write("QVCELL 1 12\n{\"sheets\":");
    file.close();
    const QString message = runPages(0);
    // Only the start is compared, because the text after the path is the loader's own error.
    EXPECT_TRUE(message.startsWith(S("Can not load file ") + binPath("QVReport.bpl")))
        << message.toStdString();
    EXPECT_EQ(cell.dump(), before);
}

TEST_F(PublicReportTest, TemplateBrokenBeforeTheSecondPageKeepsTheFirst)
{
    class BreakingReport : public TPublicReport {
      public:
        // The body overwrites the template after the first page exists, so the second NewPage
        // fails on load.
        BreakingReport(TCell* cell, QString path) : TPublicReport(cell), path_(std::move(path)) {}
        void WriteBody(int, int) override
        {
            QFile file(path_);
            if (file.open(QIODevice::WriteOnly))
                file.write("not a workbook");
            file.close();
            NewPage();
        }

      private:
        QString path_;
    } report(&cell, binPath("QVReport.bpl"));
    EXPECT_THROW(report.Run(17, 0), TReportError);
    // The failed append leaves the first page and the page count as they were.
    EXPECT_EQ(cell.GetSheetCount(), 1);
    EXPECT_EQ(report.PageCount(), 1);
    EXPECT_EQ(text(1, 1), S("QV4710 A-A Тест Отчет"));
}

TEST_F(PublicReportTest, TheTitleNamesTheFunctionOfTheReportedRecord)
{
    // An Ethernet record keeps its function in its own record; the settings'
    // text may still be an E1 record's.
    TSetInfo.function_type = QStringLiteral("E1 TX/RX");
    // The settings record and the Ethernet result record hold different function names, so each
    // case shows which source the title took for that machine type.
    TStr_6620_result.function_type = QStringLiteral("RFC2544");
    const struct {
        int machineType;
        const char* model;
        const char* title;
    } cases[] = {
        {30, "QV6620", "QV6620 RFC2544 Тест Отчет"},
        {41, "QV6620R", "QV6620R RFC2544 Тест Отчет"},
        {17, "QV4710", "QV4710 E1 TX/RX Тест Отчет"},
    };
    for (const auto& c : cases) {
        TPublicInfo.machine_type = c.machineType;
        TPublicInfo.model_name = S(c.model);
        PagesReport report(&cell, clock, 0);
        report.Run(c.machineType, 0);
        // Reads row 1 of the last sheet in the shared control.
        EXPECT_EQ(text(1, 1, cell.GetSheetCount() - 1), S(c.title)) << c.machineType;
    }
    dv::ClearRecord(TStr_6620_result);
}

TEST_F(PublicReportTest, TwoPagesHeadersLabelsAndFooters)
{
    // One extra page, so two sheets in all.
    ASSERT_EQ(runPages(1), QString());
    ASSERT_EQ(cell.GetSheetCount(), 2);
    EXPECT_EQ(cell.GetSheetLabel(0), S("sheet1"));
    EXPECT_EQ(cell.GetSheetLabel(1), S("sheet2"));
    const char* printed[] = {
        "Время печати:", "2024-05-07 08:09:10", "Номер записи:", "20240507001", "Название отчета:", "vf-1"};
    const int columns[] = {1, 6, 13, 18, 25, 30};
    // Each sheet carries the creation time in its header, even though the clock moved before the
    // second page.
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(cell.GetColumnCount(s), 37);
        EXPECT_EQ(cell.GetRowCount(s), 45);
        EXPECT_EQ(text(1, 1, s), S("QV4710 A-A Тест Отчет"));
        EXPECT_EQ(fontOf(1, 1, s), S("Arial TUR"));
        EXPECT_EQ(at(1, 1, s).fontSize, 22);
        EXPECT_EQ(at(1, 1, s).alignment, 36);
        // The creation time on every page, though the clock moved on.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(text(columns[i], 3, s), S(printed[i])) << s << " " << columns[i];
            EXPECT_EQ(fontOf(columns[i], 3, s), S("Arial TUR"));
            EXPECT_EQ(at(columns[i], 3, s).fontSize, 9);
            EXPECT_EQ(at(columns[i], 3, s).alignment, 33);
        }
        EXPECT_EQ(cell.sheet(s)->switches, (std::array<int, 3>{0, 0, 1}));
    }
    // The footer on row 44 counts pages across the whole run.
    EXPECT_EQ(text(1, 44, 0), S("Страница 1  из 2"));
    EXPECT_EQ(text(1, 44, 1), S("Страница 2  из 2"));
    // Only the last footer is restyled.
    EXPECT_EQ(fontOf(1, 44, 1), S("Arial TUR"));
    EXPECT_EQ(at(1, 44, 1).fontSize, 9);
    EXPECT_EQ(at(1, 44, 1).alignment, 34);
    // The first page's footer keeps the framework font, because Finish restyles only the cell on
    // the last sheet.
    EXPECT_EQ(fontOf(1, 44, 0), S("Arial Unicode MS"));
}

TEST_F(PublicReportTest, SheetLabelsFollowTheLanguageKeyAndOnePageCountsOneOfOne)
{
    // Sheet labels follow the language key rather than the control; this key gives labels other
    // than the English ones.
    LanguageName = QStringLiteral("RUSSIAN");
    ASSERT_EQ(runPages(1), QString());
    EXPECT_EQ(cell.GetSheetLabel(0), S("第 1 页"));
    EXPECT_EQ(cell.GetSheetLabel(1), S("第 2 页"));

    // A fresh control with no extra pages yields one sheet and a footer counting one of one.
    TCell single;
    PagesReport report(&single, clock, 0);
    report.Run(17, 0);
    EXPECT_EQ(single.GetSheetCount(), 1);
    EXPECT_EQ(single.cellText(1, 44, 0), S("Страница 1  из 1"));
}

TEST_F(PublicReportTest, CellWriters)
{
    PagesReport report(&cell, clock, 0);
    // Two pages, so the writers are checked on sheet 1 and not only on the first sheet.
    report.NewPage();
    report.NewPage();
    const int sheet = 1;
    ASSERT_EQ(cell.GetCurrentSheet(), sheet);
    const std::size_t imagesBefore = cell.book().images.size();

    // With show false the cells still merge, but no image is added to the workbook.
    report.PlaceStatusPicture(3, 10, false, 1);
    EXPECT_EQ(block(3, 10, sheet), span(3, 10, 5, 10));
    EXPECT_EQ(at(3, 10, sheet).image, -1);
    EXPECT_EQ(cell.book().images.size(), imagesBefore);

    // Index 1 is the second name in StatusPictureNames; both images are converted to one format
    // before the pixel comparison.
    report.PlaceStatusPicture(3, 11, true, 1);
    EXPECT_EQ(block(3, 11, sheet), span(3, 11, 5, 11));
    const int image = at(3, 11, sheet).image;
    ASSERT_GE(image, 0);
    const QImage placed = cell.book().images[std::size_t(image)];
    const QImage error(binPath("Error.bmp"));
    EXPECT_EQ(placed.convertToFormat(QImage::Format_RGB32), error.convertToFormat(QImage::Format_RGB32));

    // 3 is one past the last index and 255 is the largest uint8_t; both place no image, yet the
    // merge is still made.
    for (std::uint8_t index : {std::uint8_t(3), std::uint8_t(255)}) {
        report.PlaceStatusPicture(3, 12, true, index);
        EXPECT_EQ(at(3, 12, sheet).image, -1) << int(index);
    }
    EXPECT_EQ(block(3, 12, sheet), span(3, 12, 5, 12));

    report.WriteCaptionBlock(7, 20, QStringLiteral("caption"));
    EXPECT_EQ(block(7, 20, sheet), span(7, 20, 11, 21));
    EXPECT_EQ(text(7, 20, sheet), QStringLiteral("caption"));
    EXPECT_EQ(at(7, 20, sheet).alignment, 36);

    report.WriteSpanText(2, 23, QStringLiteral("span"), 4);
    EXPECT_EQ(block(2, 23, sheet), span(2, 23, 5, 23));
    EXPECT_EQ(at(2, 23, sheet).alignment, 33);

    report.WriteUpDownLabels(20, 25);
    EXPECT_EQ(text(20, 25, sheet), S("Вверх"));
    EXPECT_EQ(text(20, 26, sheet), S("Вниз"));
    EXPECT_EQ(block(20, 26, sheet), span(20, 26, 21, 26));
    for (const QPoint p : {QPoint(7, 20), QPoint(2, 23), QPoint(20, 25), QPoint(20, 26)}) {
        EXPECT_EQ(fontOf(p.x(), p.y(), sheet), S("Arial TUR"));
        EXPECT_EQ(at(p.x(), p.y(), sheet).fontSize, 9);
        // Every writer sets the style code that wb::StyleReadOnly gives, read back here as 5.
        EXPECT_EQ(at(p.x(), p.y(), sheet).styleCode, 5);
    }
    // None of them moves the cursors.
    EXPECT_EQ(report.RowCursor(), 4);
    EXPECT_EQ(report.ColumnCursor(), 1);
}

} // namespace
