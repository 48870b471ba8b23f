// The QV4760 report window offscreen: its controls, the report built when it
// is shown, the save name, the imports and the detail windows' Report hook.
#include "cell_view.h"
#include "iec104_detail_texts.h"
#include "link_globals.h"
#include "report_4760.h"
#include "report_commands.h"
#include "report_routines.h"
#include "tc_report_fixture.h"
#include "telecontrol_report_hook.h"
#include "telecontrol_reports.h"
#include "u_report_4760.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace qv::reports;
using tcreport::S;

// Builds the QV4760 window on a monitoring record. The file-chooser hook records each request and
// returns `answer`; an empty answer stands for a cancelled dialog.
class Report4760WindowTest : public tcreport::TcReportTest {
  protected:
    void SetUp() override
    {
        TcReportTest::SetUp();
        TPublicInfo.model_name = S("QV4760");
        TPublicInfo.Bianh = S("20240507001");
        TSetInfo.function_type = S("报文监测");
        TSetInfo.function_type_code = Monitoring4760;
        window.SetFileChooser([this](const TFileDialogSpec& spec, const QString& proposed, bool save) {
            asked.push_back({spec.filter, spec.title, proposed, save});
            return answer;
        });
    }
    void TearDown() override
    {
        // MachineType is global and the save test changes it, so it is reset for the tests that
        // follow.
        MachineType = 0;
        TcReportTest::TearDown();
    }
    struct Asked {
        QString filter, title, proposed;
        bool save;
    };

    Tfrm_4760_report window;
    std::vector<Asked> asked;
    QString answer;
};

TEST_F(Report4760WindowTest, ControlsAndCaptions)
{
    EXPECT_EQ(window.objectName(), QStringLiteral("frm_4760_report"));
    EXPECT_EQ(window.windowTitle(), S("QV4760报表"));
    EXPECT_EQ(window.CellView()->objectName(), QStringLiteral("cellfsk"));
    QStringList bar;
    // Separators show as |, so the list checks the toolbar's grouping as well as object names and
    // captions.
    for (QAction* a : window.ToolBar1->actions()) {
        QWidget* w = window.ToolBar1->widgetForAction(a);
        bar << (a->isSeparator() ? QStringLiteral("|")
                                 : w->objectName() + u'=' + static_cast<QToolButton*>(w)->text());
    }
    EXPECT_EQ(bar,
              (QStringList{S("btnprint=打印(&P)"), S("btnpreview=打印预览(&V)"), "|",
                           S("btnset=页面设置(&G)"), "|", S("btnsave=保存(&S)"), S("btnopen=打开(&O)"), "|",
                           S("btnoutput=导出文件(&T)"), S("btninput=输入文件"), "|", S("btnExit=返回(&E)")}));
    QStringList menus;
    // The export menu's entries come first, then the import menu's.
    for (QMenu* menu : {window.menuoutput, window.menuinput})
        for (QAction* a : menu->actions())
            menus << a->objectName() + u'=' + a->text();
    EXPECT_EQ(menus,
              (QStringList{S("NoTextFile=文本文件(&T)"), S("NoExcel=Excel文件(&E)"), S("NHTML=HTML文件(&H)"),
                           S("PDFP1=PDF文件(&P)"), S("NExcel=Excel文件(&E)"), S("NTextFile=文本文件(&T)")}));

    // Both export dialogs carry the HTML dialog's title.
    window.NHTML->trigger();
    window.PdfItem->trigger();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, S("输出HTML文件"));
    EXPECT_EQ(asked[1].title, S("输出HTML文件"));
    // The PDF dialog's filter uses the same text|pattern form as the other dialogs.
    EXPECT_EQ(asked[1].filter, QStringLiteral("*.pdf|*.pdf"));
}

TEST_F(Report4760WindowTest, ShowingBuildsTheReportOnceAndEscCloses)
{
    // One short frame in a captured record gives two report lines, the first starting with 68 at
    // row 14.
    TBaoWeng.FrameList =
        tcview::JoinFrameList(tcview::ListIec104Frames(QStringLiteral("7B7B7B020000016804010203040000B7B7B7"),
                                                       tcview::Iec104View::Monitoring)
                                  .lines);
    const QDateTime shownAt = clock.now();
    // Showing the window builds the report, and the report time is the clock's value at that
    // moment.
    window.show();
    EXPECT_EQ(window.windowTitle(), S("QV4760报表"));
    EXPECT_EQ(window.ReportTime(), shownAt);
    TCell& cell = window.Cell();
    EXPECT_EQ(cell.cellText(1, 1, 0), S("QV4760 报文监测测试报表"));
    EXPECT_EQ(cell.cellText(2, 14, 0), S("68"));
    EXPECT_EQ(cell.cellText(1, 46, 0), S("【报 表 结 束】 【第 1 页】【共 1 页】 "));
    // The templates' own sheet label and widths stay.
    EXPECT_EQ(cell.GetSheetLabel(0), S("第1页"));
    EXPECT_EQ(cell.GetColumnWidth(6, 0), 18);
    // Progress events: hourglass cursor, progress shown, two closes, then the arrow cursor back.
    EXPECT_EQ(progress.events, (QStringList{"hourglass", "show", "close", "close", "arrow"}));
    EXPECT_EQ(progress.positions.front(), 0);
    EXPECT_EQ(progress.positions.back(), 100);

    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(Report4760WindowTest, SaveProposesTheModelAndFunction)
{
    struct Case {
        int machineType;
        const char* name;
    };
    // Machine types 12 and 37 propose QV4750, 21 proposes QV4755 and 22 proposes QV4760. Type 34
    // gets no model prefix, so the name starts with the function.
    for (const Case& c : {Case{12, "QV4750_报文监测_20240507001"}, Case{37, "QV4750_报文监测_20240507001"},
                          Case{21, "QV4755_报文监测_20240507001"}, Case{22, "QV4760_报文监测_20240507001"},
                          Case{34, "报文监测_20240507001"}}) {
        MachineType = std::uint8_t(c.machineType);
        asked.clear();
        window.btnsave->click();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].proposed, S(c.name)) << c.machineType;
        EXPECT_EQ(asked[0].filter, S("报表文件(*.cll)|*.cll|所有文件(*.*)|*.*"));
    }
    // Slashes are dropped from the serial number, so ../x becomes ..x in the proposed name.
    TPublicInfo.Bianh = S("../x");
    asked.clear();
    window.btnsave->click();
    EXPECT_EQ(asked.at(0).proposed, S("报文监测_..x"));
}

TEST_F(Report4760WindowTest, TextImportReplacesTheWorkbookOrNamesTheFile)
{
    TCell& cell = window.Cell();
    const QString text = dir.filePath(QStringLiteral("table.txt"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first line and the first field are empty, so 甲 and 乙 land at columns 1 and 2 of row
        // 1.
        f.write("\t\t\n\t甲\t乙\n");
    }
    answer = text;
    window.NTextFile->trigger();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].save);
    EXPECT_EQ(asked[0].filter, S("文本文件(*.txt)|*.txt|所有文件(*.*)|*.*"));
    EXPECT_EQ(cell.cellText(1, 1, 0), S("甲"));
    EXPECT_EQ(cell.cellText(2, 1, 0), S("乙"));
    EXPECT_TRUE(boxes.shown.empty());

    const QString before = cell.dump();
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A byte that is not UTF-8 makes the import fail with a message naming the file, and the
        // workbook stays as it was.
        f.write("\xFF\n");
    }
    window.NTextFile->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(text)) << boxes.shown[0].text.toStdString();
    EXPECT_EQ(boxes.shown[0].caption, S("输入文件"));
    EXPECT_EQ(cell.dump(), before);

    // Cancelled: nothing happens.
    answer.clear();
    // The Excel import filter takes both xlsx and xls; no message follows the cancelled dialog.
    window.NExcel->trigger();
    EXPECT_EQ(asked.back().filter, S("Excel文件(*.xlsx *.xls)|*.xlsx;*.xls|所有文件(*.*)|*.*"));
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(cell.dump(), before);
}

TEST(TelecontrolReportHook, FilledAtStartShowsTheQV4760Window)
{
    // The QV4760 routine is cleared first, so the check shows that
    // InstallTelecontrolReportRoutines fills it.
    SetTelecontrolReportRoutine(TelecontrolReport::QV4760, {});
    InstallTelecontrolReportRoutines();
    ASSERT_TRUE(HasTelecontrolReportRoutine(TelecontrolReport::QV4760));
    QWidget owner;
    QString shown;
    QWidget* parent = nullptr;
    // The shower hook records the window's class and parent instead of showing the window.
    SetReportWindowShower([&](QDialog& w) {
        shown = w.metaObject()->className();
        parent = w.parentWidget();
    });
    // An empty record is enough for the window to be built.
    dv::ClearRecord(TSetInfo);
    EXPECT_TRUE(RunTelecontrolReport(TelecontrolReport::QV4760, &owner));
    SetReportWindowShower({});
    SetTelecontrolReportRoutine(TelecontrolReport::QV4760, {});
    // The routine built a Tfrm_4760_report parented on the owner it was given.
    EXPECT_EQ(shown, QStringLiteral("qv::reports::Tfrm_4760_report"));
    EXPECT_EQ(parent, &owner);
}

} // namespace
