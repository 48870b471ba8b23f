// The QV4750 report window offscreen: caption and save name by instrument,
// its tool bar on an empty and on a built report, Esc, and a saved report
// with hidden rows opened again.
#include "blocks_test_support.h"
#include "cell_view.h"
#include "link_globals.h"
#include "page_test_support.h"
#include "u_report_4750.h"

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QToolButton>

using qv::reports::TFileDialogSpec;
using qv::reports::Tfrm_4750_report;

namespace {

class ReportWindowTest : public PagesTest {
  protected:
    void SetUp() override
    {
        // The base setup runs first; MachineType is global, so it is saved here and restored in
        // TearDown.
        PagesTest::SetUp();
        savedMachine_ = MachineType;
        // Code 1 with a synchronous mode makes every window build an FSK report with row 10
        // hidden, unless a test changes the record.
        TSetInfo.function_type = S("FSK误码测试");
        TSetInfo.function_type_code = 1;
        TSetInfo.sync_async_mode = S("同步");
    }
    void TearDown() override
    {
        MachineType = savedMachine_;
        PagesTest::TearDown();
    }
    // Answers every file dialog with `answer`, noting what it proposed.
    void chooseFiles(Tfrm_4750_report& w, const QString& answer)
    {
        // Replaces the window's file dialog. Only save dialogs note the proposed name; open
        // dialogs note "<open>", so proposals index only saves.
        w.SetFileChooser([this, answer](const TFileDialogSpec& spec, const QString& proposed, bool save) {
            dialogs << spec.title;
            proposals << (save ? proposed : QStringLiteral("<open>"));
            return answer;
        });
    }

    QStringList dialogs;
    QStringList proposals;

  private:
    std::uint8_t savedMachine_ = 0;
};

} // namespace

TEST_F(ReportWindowTest, CaptionAndSaveNameByInstrument)
{
    const struct {
        int machine;
        const char* caption;
        const char* saveName;
    } cases[] = {
        {37, "QV4750表报", "QV4750_FSK误码测试_20240507001"},
        {12, "QV4750表报", "QV4750_FSK误码测试_20240507001"},
        {21, "QV4755表报", "QV4755_FSK误码测试_20240507001"},
        {22, "QV4760表报", "QV4760_FSK误码测试_20240507001"},
        {99, "QV4750报表", "FSK误码测试_20240507001"},
    };
    for (const auto& c : cases) {
        MachineType = static_cast<std::uint8_t>(c.machine);
        Tfrm_4750_report w;
        // The caption depends on MachineType only once shown. Before show it is the default.
        EXPECT_EQ(w.windowTitle(), S("QV4750报表"));
        w.show();
        // Models 37 and 12 read QV4750, 21 reads QV4755 and 22 reads QV4760. Any other model keeps
        // the default caption, and its save name loses the model prefix, leaving function type,
        // "_" and record number.
        EXPECT_EQ(w.windowTitle(), S(c.caption)) << c.machine;
        chooseFiles(w, {});
        w.btnsave->click();
        EXPECT_EQ(proposals.value(0), S(c.saveName)) << c.machine;
        proposals.clear();
        w.close();
    }
}

TEST_F(ReportWindowTest, ToolBarCaptionsAndMenus)
{
    Tfrm_4750_report w;
    EXPECT_EQ(w.objectName(), QStringLiteral("frm_4750_report"));
    EXPECT_EQ(w.CellView()->objectName(), QStringLiteral("cellfsk"));
    const std::pair<QToolButton*, const char*> buttons[] = {
        {w.btnprint, "打印(&P)"}, {w.btnpreview, "打印预览(&V)"}, {w.btnset, "页面设置(&G)"},
        {w.btnsave, "保存(&S)"},  {w.btnopen, "打开(&O)"},        {w.btnoutput, "导出文件(&T)"},
        {w.btnExit, "返回(&E)"},  {w.btninput, "输入文件"},
    };
    for (const auto& [button, caption] : buttons) {
        ASSERT_NE(button, nullptr) << caption;
        EXPECT_EQ(button->text(), S(caption));
    }
    QStringList output, input;
    for (QAction* a : w.menuoutput->actions())
        output << a->objectName() + QLatin1Char('=') + a->text();
    for (QAction* a : w.menuinput->actions())
        input << a->objectName() + QLatin1Char('=') + a->text();
    EXPECT_EQ(output, (QStringList{S("NoTextFile=文本文件(&T)"), S("NoExcel=Excel文件(&E)"),
                                   S("NHTML=HTML文件(&H)"), S("PDFP1=PDF文件(&P)")}));
    EXPECT_EQ(input, (QStringList{S("NExcel=Excel文件(&E)"), S("NTextFile=文本文件(&T)")}));
}

// Function-type codes 0 and 5: nothing is built, the tool bar still works.
TEST_F(ReportWindowTest, OtherKindsGiveAnEmptyReportWhoseToolBarWorks)
{
    // Codes with no kind leave one empty sheet, yet saving still writes the file chosen.
    for (int code : {0, 5}) {
        TSetInfo.function_type_code = code;
        Tfrm_4750_report w;
        w.show();
        EXPECT_EQ(w.Cell().GetSheetCount(), 1) << code;
        EXPECT_TRUE(w.Cell().sheet(0)->cells.empty()) << code;
        const QString path = dir.filePath(QStringLiteral("empty%1.cll").arg(code));
        chooseFiles(w, path);
        w.btnsave->click();
        EXPECT_TRUE(QFile::exists(path)) << code;
        w.close();
    }
}

TEST_F(ReportWindowTest, PdfExportTakesItsExtensionAndEndsWithItsMessage)
{
    MachineType = 37;
    Tfrm_4750_report w;
    w.show();
    // The chosen name ends in .txt, but the file is written as x.pdf and no .txt file appears.
    chooseFiles(w, dir.filePath(QStringLiteral("x.txt")));
    w.PdfItem->trigger();
    const QString pdf = dir.filePath(QStringLiteral("x.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.txt"))));
    EXPECT_EQ(dialogs.value(0), S("输出HTML文件"));
    // Exactly one message box closes the export.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, S("Конец"));
    QProcess text;
    // This needs the pdftotext tool on the path, and waits at most 30 seconds for it.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(S("测试报表")));
}

TEST_F(ReportWindowTest, EscClosesTheWindowAsBackDoes)
{
    Tfrm_4750_report esc;
    esc.show();
    ASSERT_TRUE(esc.isVisible());
    QTest::keyClick(&esc, Qt::Key_Escape);
    EXPECT_FALSE(esc.isVisible());

    Tfrm_4750_report back;
    back.show();
    back.btnExit->click();
    EXPECT_FALSE(back.isVisible());
}

TEST_F(ReportWindowTest, SavedReportOpensAgainWithItsRowsHidden)
{
    const QString path = dir.filePath(QStringLiteral("fsk.cll"));
    {
        Tfrm_4750_report w;
        w.show();
        ASSERT_TRUE(w.Cell().IsRowHidden(10, 0));
        chooseFiles(w, path);
        w.btnsave->click();
        w.close();
    }
    // Code 0 builds nothing, so row 10 is visible until the saved file is opened. Opening it must
    // restore both the hidden row and the labels.
    TSetInfo.function_type_code = 0;
    Tfrm_4750_report again;
    again.show();
    ASSERT_FALSE(again.Cell().IsRowHidden(10, 0));
    chooseFiles(again, path);
    again.btnopen->click();
    EXPECT_TRUE(again.Cell().IsRowHidden(10, 0));
    EXPECT_EQ(again.Cell().cellText(1, 9, 0), S("波 特 率："));
}
