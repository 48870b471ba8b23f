// An IEC 104 monitoring record uploaded from the scripted instrument, opened
// from the record browser's "Просмотр", and its report reached through the
// detail window's Report button: exported, refused a folder, and a small
// table exported and imported back.
#include "Detail_QV4760_BW104.h"
#include "Detail_QV4760_FZ104.h"
#include "Detail_QV4760_PING.h"
#include "cell_view.h"
#include "iec104_upload_fixture.h"
#include "report_commands.h"
#include "telecontrol_report_hook.h"
#include "telecontrol_reports.h"
#include "u_report_4760.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using qv::reports::TFileDialogSpec;

using iec104test::kCapture;
using iec104test::kIec104;
using iec104test::record;

class UploadToReport : public iec104test::UploadToDetail {
  protected:
    void SetUp() override
    {
        UploadToDetail::SetUp();
        qv::reports::InstallTelecontrolReportRoutines();
    }
    void TearDown() override
    {
        SetTelecontrolReportRoutine(TelecontrolReport::QV4760, {});
        UploadToDetail::TearDown();
    }
    // Opens the record in its detail window W, clicks its Report button and
    // runs `check` on the report window; true when both came up and closed.
    template <class W>
    bool ReportFromBrowser(const QString& name, QToolButton* W::*reportButton,
                           std::function<void(Tfrm_4760_report*)> check)
    {
        bool reportSeen = false;
        const bool detailSeen = openInBrowser<W>(name, [&](W* detail) {
            qv_test::WhenModal<Tfrm_4760_report>(
                [&](Tfrm_4760_report* report) {
                    check(report);
                    QTest::keyClick(report, Qt::Key_Escape);
                },
                &reportSeen);
            EXPECT_TRUE((detail->*reportButton)->isEnabled());
            (detail->*reportButton)->click();
        });
        return detailSeen && reportSeen;
    }
};

// A folder nothing can be written into, even by root.
QString readOnlyFolder(QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("readonly"));
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0 ? QStringLiteral("/proc") : path;
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QStringLiteral("pdftotext did not finish");
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList texts2x3(TCell& cell)
{
    QStringList out;
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 3; ++col)
            out << cell.cellText(col, row, 0);
    return out;
}

// What the report window is checked for, while it is up.
void CheckReport(Tfrm_4760_report* report, qv::MessageRecorder& boxes)
{
    QTemporaryDir out;
    QString answer;
    report->SetFileChooser([&](const TFileDialogSpec&, const QString&, bool) { return answer; });
    EXPECT_EQ(report->windowTitle(), QString::fromUtf8("QV4760报表"));

    // PDF: the report's title and end mark, then "Конец".
    answer = out.filePath(QStringLiteral("report"));
    report->PdfItem->trigger();
    const QString text = pdfText(out.filePath(QStringLiteral("report.pdf")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("测试报表"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("【报 表 结 束】"))) << text.toStdString();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8("Конец"));

    // A folder that cannot be written: the failure, no "Конец".
    answer = readOnlyFolder(out) + QStringLiteral("/report");
    report->PdfItem->trigger();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[1].text.contains(answer)) << boxes.shown[1].text.toStdString();
    EXPECT_NE(boxes.shown[1].text, QString::fromUtf8("Конец"));

    // 2 x 3 texts exported as text and as Excel come back into the same cells.
    TCell& cell = report->Cell();
    cell.Clear();
    const QStringList table{QStringLiteral("a1"), QString::fromUtf8("帧长度"), QStringLiteral("c1"),
                            QStringLiteral("a2"), QString::fromUtf8("Тест"),   QStringLiteral("12.5")};
    for (int i = 0; i < table.size(); ++i)
        cell.SetCellText(1 + i % 3, 1 + i / 3, 0, table[i]);
    QString exportTo;
    report->CellView()->setFileChooser([&](const QString&, const QString&) { return exportTo; });
    exportTo = out.filePath(QStringLiteral("table.txt"));
    report->NoTextFile->trigger();
    cell.Clear();
    answer = exportTo;
    report->NTextFile->trigger();
    EXPECT_EQ(texts2x3(cell), table);

    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
        ADD_FAILURE() << "LibreOffice is not installed (scripts/setup installs it)";
        return;
    }
    exportTo = out.filePath(QStringLiteral("table.xlsx"));
    report->NoExcel->trigger();
    cell.Clear();
    answer = exportTo;
    report->btninput->click();
    EXPECT_EQ(texts2x3(cell), table);
    EXPECT_EQ(boxes.shown.size(), 2u);
}

} // namespace

TEST_F(UploadToReport, EachIec104RecordReportsFromItsDetailWindow)
{
    MachineType = 22;
    uploadtest::Handheld h;
    h.model = 22;
    h.records = {record("Mon", 3, 1).u8(11, kIec104).u32(212, std::uint32_t(kCapture.size())).bytes(),
                 record("Sim", 4, 2).u8(11, kIec104).u32(212, std::uint32_t(kCapture.size())).bytes(),
                 record("Ping", 5, 3).u32(260, 10).u32(264, 9).bytes()};
    h.events = {kCapture, kCapture, {}};
    serial.data = h;
    ASSERT_TRUE(Upload());
    ASSERT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
    form.reset();

    EXPECT_TRUE(ReportFromBrowser<TDetail_QV4760_BW104Frm>(
        QStringLiteral("Mon"), &TDetail_QV4760_BW104Frm::ToolButton4,
        [&](Tfrm_4760_report* report) { CheckReport(report, boxes); }));
    EXPECT_TRUE(ReportFromBrowser<TDetail_QV4760_FZ104Frm>(
        QStringLiteral("Sim"), &TDetail_QV4760_FZ104Frm::ToolButton7, [](Tfrm_4760_report* report) {
            // Without the direction flag the direction byte stays in the frame.
            EXPECT_EQ(report->Cell().cellText(2, 16, 0), QString::fromUtf8("          结果：报文错误"));
            EXPECT_EQ(report->Cell().cellText(1, 46, 0),
                      QString::fromUtf8("【报 表 结 束】 【第 1 页】【共 1 页】 "));
        }));
    EXPECT_TRUE(ReportFromBrowser<TDetail_QV4760_PINGFrm>(
        QStringLiteral("Ping"), &TDetail_QV4760_PINGFrm::btnreport, [](Tfrm_4760_report* report) {
            EXPECT_EQ(report->Cell().cellText(6, 14, 0), QStringLiteral("10"));
            EXPECT_EQ(report->Cell().cellText(18, 14, 0), QStringLiteral("9"));
        }));
}
