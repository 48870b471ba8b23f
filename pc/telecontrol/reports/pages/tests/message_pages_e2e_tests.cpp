// From an uploaded record to its message pages: a CDT monitoring record and an
// IEC101 simulation record uploaded from the scripted instrument, opened from
// the record browser's "Просмотр"; the report text their detail windows leave
// is laid out on the shipped templates, checked against the expected
// workbook dumps and exported to PDF.
//
// QV_WRITE_EXPECTED=1 writes the expected dumps (pages/tests/expected) anew.
#include "Detail_QV4750_BW.h"
#include "Detail_QV4750_FZ.h"
#include "Query_Master_Result.h"
#include "U_ShowStatus.h"
#include "cell_model.h"
#include "message_pages.h"
#include "report_progress.h"
#include "u_data_list.h"
#include "u_display_records.h"
#include "upload_test_support.h"
#include "when_modal.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Expected dumps are read from, and written to, the source tree under QV_SOURCE_DIR.
const QString kExpectedDir = QStringLiteral(QV_SOURCE_DIR "/pc/telecontrol/reports/pages/tests/expected/");

class UploadToPages : public uploadtest::UploadTest {
  protected:
    void SetUp() override
    {
        // The progress window is published through the global ShowStatusFrm for the page build to
        // show. The Bin templates are copied into the test's Bin folder, where the build reads
        // them.
        UploadTest::SetUp();
        progress = std::make_unique<TShowStatusFrm>();
        ShowStatusFrm = progress.get();
        QString error;
        ASSERT_TRUE(qv::installMissingFiles(QStringLiteral(QV_SOURCE_DIR "/data/pc/home/Bin"),
                                            dir.filePath(QStringLiteral("Bin")), &error))
            << error.toStdString();
        MachineType = 12;
        LanguageName = QStringLiteral("CHINESE");
    }
    void TearDown() override
    {
        // The global is cleared before the window it points to is destroyed.
        ShowStatusFrm = nullptr;
        progress.reset();
        UploadTest::TearDown();
    }

    // Opens the record from a fresh browser in its detail window and closes it
    // with Esc; true when the window came up.
    template <class W> bool openInBrowser(const QString& bianh)
    {
        TQuery_Master_Resultfrm browser;
        browser.show();
        TDataListView* list = browser.ListMaster;
        // Only the row whose first column is the record's Bianh is selected, so the detail button
        // opens that record.
        for (int i = 0; i < list->rowCount(); ++i)
            list->setRowSelected(i, list->text(i, 0) == bianh);
        bool seen = false;
        // The handler is armed before the click, since the detail window opens modally inside it.
        // The handler presses Esc on the window's box and marks it as seen.
        qv_test::WhenModal<W>([&](W* window) { QTest::keyClick(window->box, Qt::Key_Escape); }, &seen);
        browser.tbndetail->click();
        return seen;
    }
    QString bianhOf(const char* name)
    {
        // Returns empty unless exactly one record has the name; the caller asserts against empty.
        const auto master = rows(QStringLiteral("select Bianh from Master_Result where record_Name='%1'")
                                     .arg(QLatin1String(name)));
        return master.size() == 1 ? master[0]["Bianh"].toString() : QString();
    }
    void expectDump(const TCell& cell, const QString& name)
    {
        const QString dump = cell.dump();
        QFile file(kExpectedDir + name);
        // With QV_WRITE_EXPECTED set, the dump is only written and never compared, so such a run
        // passes this check.
        if (qEnvironmentVariableIsSet("QV_WRITE_EXPECTED")) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(dump.toUtf8());
            return;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(dump, QString::fromUtf8(file.readAll())) << name.toStdString();
    }
    QString pdfText(TCell& cell, const char* name)
    {
        // The PDF takes the dump file's name inside the test directory.
        const QString pdf = dir.filePath(QLatin1String(name));
        EXPECT_EQ(cell.ExportPdf(pdf, -1, 0, 0), qv::wb::StatusDone) << cell.lastError().toStdString();
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        // A pdftotext run that does not finish within 30 seconds yields empty text, which then
        // fails both caption checks.
        if (!process.waitForFinished(30000))
            return {};
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    std::unique_ptr<TShowStatusFrm> progress;
};

TEST_F(UploadToPages, CdtMonitoringAndIec101SimulationRecords)
{
    // 14 CDT frames of a control word and 2 information words, a line and a
    // verdict line each: 28 lines, one more than the single page holds.
    std::vector<std::uint8_t> cdt;
    // The frame's bytes are repeated 14 times back to back into one event stream.
    for (int f = 0; f < 14; ++f)
        for (std::uint8_t b : {0xEB, 0x90, 0xEB, 0x90, 0xEB, 0x90, 0x71, 0x61, 0x02, 0x00, 0x01, 0x2C,
                               0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x01, 0x66, 0x77, 0x88, 0x99, 0xAA})
            cdt.push_back(b);
    parsetest::Package monitoring(236);
    monitoring.name("Cdt", 8).u8(8, 3).u8(11, 2).u32(212, std::uint32_t(cdt.size()));
    monitoring.time(76, 11, 3, 6, 9, 0, 0).time(84, 11, 3, 6, 10, 0, 0).u32(92, 3600);

    // 14 fixed frames: 28 lines, a first page and an empty end page.
    std::vector<std::uint8_t> iec101;
    for (int f = 0; f < 14; ++f)
        for (std::uint8_t b : {0x10, 0x7B, 0x01, 0x7C, 0x16})
            iec101.push_back(b);
    parsetest::Package simulation(236);
    simulation.name("Sim", 8).u8(8, 4).u8(11, 1).u8(68, 5).u32(212, std::uint32_t(iec101.size()));
    simulation.time(76, 11, 3, 7, 13, 5, 9).time(84, 11, 3, 7, 14, 5, 9).u32(92, 3600);
    // The record's bytes from offset 27 carry the first five bytes of the event stream.
    for (std::size_t i = 0; i < 5; ++i)
        simulation.u8(27 + i, iec101[i]);

    uploadtest::Handheld h;
    h.model = 12;
    // Each record goes with the event bytes at the same index.
    h.records = {monitoring.bytes(), simulation.bytes()};
    h.events = {cdt, iec101};
    serial.data = h;
    ASSERT_TRUE(Upload());
    // The upload must end without any message box; the upload form is then closed before the
    // browser opens.
    ASSERT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
    form.reset();

    struct Case {
        const char* record;
        const char* view;
        const char* dump;
        int sheets;
    };
    const Case cases[] = {
        {"Cdt", "BW", "cdt_monitoring.dump", 2},
        {"Sim", "FZ", "iec101_simulation.dump", 2},
    };
    for (const Case& c : cases) {
        const QString bianh = bianhOf(c.record);
        ASSERT_FALSE(bianh.isEmpty()) << c.record;
        // The capture is cleared first, so the non-empty check below shows that this detail window
        // filled it.
        TBaoWeng.CaptureReportText.clear();
        const bool monitoringView = QLatin1String(c.view) == QLatin1String("BW");
        ASSERT_TRUE(monitoringView ? openInBrowser<TDetail_QV4750_BWFrm>(bianh)
                                   : openInBrowser<TDetail_QV4750_FZFrm>(bianh))
            << c.record;
        ASSERT_FALSE(TBaoWeng.CaptureReportText.isEmpty()) << c.record;

        // A fixed clock keeps the print time in the header, and so the dump, the same on every
        // run.
        clock.setNow(QDateTime(QDate(2024, 5, 8), QTime(10, 11, 12)));
        TCell cell;
        qv::tc::TFrameGroup group;
        qv::tc::BuildMessagePages(cell, group, QLatin1String(c.view), TBaoWeng.CaptureReportText,
                                  TSetInfo.msg_rule_type);
        // The first page's header is written after the build, from the record the detail window
        // left current.
        qv::tc::WriteFirstPageHeader(cell, true);
        EXPECT_EQ(cell.GetSheetCount(), c.sheets) << c.record;
        // The progress window must be hidden again once the build returns.
        EXPECT_FALSE(ShowStatusFrm->isVisible());
        expectDump(cell, QLatin1String(c.dump));

        // Without pdftotext the PDF check is skipped and only the dump is compared.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            continue;
        const QString text = pdfText(cell, c.dump);
        // The first page's caption and the end caption must come through in the exported PDF's
        // text.
        EXPECT_TRUE(text.contains(QStringLiteral("【第 1 页】"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("【报 表 结 束】"))) << text.toStdString();
    }
}

} // namespace
