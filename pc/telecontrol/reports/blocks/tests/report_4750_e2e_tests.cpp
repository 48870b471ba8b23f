// Records of the QV4750 uploaded from the scripted instrument, opened from the
// record browser's "Просмотр" in their detail windows, whose Report buttons
// open the QV4750 report window on the record shown.
#include "Detail_QV4750_BW.h"
#include "Detail_QV4750_DataTD.h"
#include "Detail_QV4750_FSK.h"
#include "Detail_QV4750_FZ.h"
#include "Query_Master_Result.h"
#include "blocks_test_support.h"
#include "cell_model.h"
#include "message_pages.h"
#include "tc_upload_report_fixture.h"
#include "u_data_list.h"
#include "u_display_records.h"
#include "u_report_4750.h"
#include "upload_test_support.h"
#include "when_modal.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Reaches each uploaded record's report only through the windows a user would open, checking which
// window is parented to which.
class UploadToReport : public tcreport::UploadedTelecontrol {
  protected:
    // Opens the record from a fresh browser in its detail window W, presses
    // its Report button and runs `check` on the report window, which Esc then
    // closes, as it closes the detail window after it.
    template <class W>
    bool reportFromBrowser(const QString& name, std::function<void(Tfrm_4750_report*)> check)
    {
        // Exactly one Master_Result row must carry the name; otherwise the helper gives up with
        // false before opening any window.
        const auto master =
            rows(QStringLiteral("select Bianh from Master_Result where record_Name='%1'").arg(name));
        if (master.size() != 1)
            return false;
        const QString bianh = master[0]["Bianh"].toString();
        TQuery_Master_Resultfrm browser;
        browser.show();
        TDataListView* list = browser.ListMaster;
        // Only the row whose first column equals the record's Bianh is left selected, so the
        // detail button opens that record.
        for (int i = 0; i < list->rowCount(); ++i)
            list->setRowSelected(i, list->text(i, 0) == bianh);
        bool detailSeen = false, reportSeen = false, closed = false;
        // Each modal handler is registered before the click that shows its window. The inner one
        // for the report is set up before the Report button is pressed.
        qv_test::WhenModal<W>(
            [&](W* detail) {
                qv_test::WhenModal<Tfrm_4750_report>(
                    [&](Tfrm_4750_report* report) {
                        EXPECT_EQ(report->parentWidget(), detail);
                        // The report is built from the global record that the detail window
                        // loaded, so its Bianh must be the selected one.
                        EXPECT_EQ(TPublicInfo.Bianh, bianh);
                        check(report);
                        QTest::keyClick(report, Qt::Key_Escape);
                    },
                    &reportSeen);
                EXPECT_TRUE(detail->reportButton->isEnabled());
                detail->reportButton->click();
                QTest::keyClick(detail, Qt::Key_Escape);
                closed = !detail->isVisible();
            },
            &detailSeen);
        // True only if the detail and report windows both appeared and the detail window was gone
        // after Esc.
        browser.tbndetail->click();
        return detailSeen && reportSeen && closed;
    }
};

// A QV4750 record: name, function code, start and stop minute.
parsetest::Package record(const char* name, std::uint8_t function, std::uint8_t minute)
{
    parsetest::Package p(236);
    // The two times differ only in their fifth field, 13 against 14, with the given minute in
    // both.
    p.name(name, 8).u8(8, function).time(76, 11, 3, 7, 13, minute, 9).time(84, 11, 3, 7, 14, minute, 9);
    return p.u32(92, 3600);
}

using uploadtest::HexBytes;

// An IEC 101 variable frame of n user bytes (checked good) and fixed frames:
// its report text at the monitoring width is 3 lines, each fixed frame's 2.
std::string iec101Capture(int fixedFrames)
{
    // The frame starts with 68, 1E, 1E, 68. Its 30 user bytes are (7i + 3) & 0xFF, which never
    // wrap since the largest is 206. Their sum is 3135 = 0xC3F, so the checksum byte is 3F,
    // followed by the end byte 16.
    std::string hex = "681E1E68";
    unsigned sum = 0;
    for (int i = 0; i < 30; ++i) {
        const unsigned b = static_cast<unsigned>(i * 7 + 3) & 0xFF;
        sum += b;
        hex += QByteArray(1, char(b)).toHex().toUpper().toStdString();
    }
    hex += QByteArray(1, char(sum & 0xFF)).toHex().toUpper().toStdString() + "16";
    // Each fixed frame adds two report lines to the variable frame's three, so 12 frames give the
    // 27 lines asserted for the monitoring record.
    for (int i = 0; i < fixedFrames; ++i)
        hex += "1049014A16";
    return hex;
}

constexpr std::uint8_t kIec101 = 1;
constexpr std::uint8_t kNoProtocol = 0;
constexpr std::uint8_t kAsynchronous = 1;

} // namespace

TEST_F(UploadToReport, EachDetailWindowsReportButtonOpensTheReportOfItsRecord)
{
    // Machine type 12 gives the "QV4750表报" caption, as the window tests show.
    MachineType = 12;
    const uploadtest::Bytes capture = HexBytes(iec101Capture(12));
    uploadtest::Handheld h;
    h.model = 12;
    parsetest::Package sim = record("Sim", 4, 4).u8(11, kNoProtocol).u8(16, 1).u8(72, 0).u8(68, 10);
    tcreport::PutSimulationCommand(sim);
    // There is one record per function code, 1 to 4. Each record's value at offset 212 matches the
    // byte count of its event: the capture's size for Mon, and 5 for the five bytes of
    // "1049014A16" for Sim.
    h.records = {record("Fsk", 1, 1).u8(17, kAsynchronous).bytes(), record("Data", 2, 2).bytes(),
                 record("Mon", 3, 3).u8(11, kIec101).u32(212, std::uint32_t(capture.size())).bytes(),
                 sim.u32(212, 5).bytes()};
    h.events = {{}, {}, capture, HexBytes("1049014A16")};
    serial.data = h;
    ASSERT_TRUE(Upload());
    // The upload must finish without any message box; the joined texts of any box shown are
    // printed on failure.
    ASSERT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
    // The upload form is released before the browser opens, so only the browser and its windows
    // remain.
    form.reset();

    EXPECT_TRUE(reportFromBrowser<TDetail_QV4750_FSKFrm>(S("Fsk"), [](Tfrm_4750_report* w) {
        const TCell& c = w->Cell();
        EXPECT_EQ(w->windowTitle(), S("QV4750表报"));
        EXPECT_TRUE(c.cellText(1, 1, 0).endsWith(S("测试报表 "))) << c.cellText(1, 1, 0).toStdString();
        EXPECT_EQ(c.cellText(5, 2, 0), TPublicInfo.Bianh);
        EXPECT_EQ(c.cellText(8, 2, 0), S("Fsk"));
        EXPECT_EQ(c.cellText(2, 10, 0), S("1"));
        EXPECT_FALSE(c.IsRowHidden(10, 0));
    }));
    EXPECT_TRUE(reportFromBrowser<TDetail_QV4750_DataTDFrm>(S("Data"), [](Tfrm_4750_report* w) {
        const TCell& c = w->Cell();
        EXPECT_EQ(c.cellText(8, 2, 0), S("Data"));
        EXPECT_TRUE(c.IsRowHidden(8, 0));
        EXPECT_TRUE(c.IsRowHidden(9, 0));
    }));
    EXPECT_TRUE(reportFromBrowser<TDetail_QV4750_BWFrm>(S("Mon"), [](Tfrm_4750_report* w) {
        const TCell& c = w->Cell();
        // 27 lines do not fit one page, so the report must span exactly two sheets.
        ASSERT_EQ(qv::tc::CountLines(TBaoWeng.CaptureReportText), 27);
        ASSERT_EQ(c.GetSheetCount(), 2);
        EXPECT_EQ(c.cellText(1, 5, 0), S("功能类型："));
        EXPECT_EQ(c.cellText(16, 5, 0), S("FSK"));
        EXPECT_EQ(c.cellText(1, 49, 0), S("【第 1 页】【共 2 页】    "));
        EXPECT_EQ(c.GetSheetLabel(1), S("第2页"));
        EXPECT_EQ(c.cellText(1, 50, 1), S("【报 表 结 束】  【第 2 页】【共 2 页】    "));
        EXPECT_EQ(c.cellText(29, 2, 0), S("Mon"));
    }));
    EXPECT_TRUE(reportFromBrowser<TDetail_QV4750_FZFrm>(S("Sim"), [](Tfrm_4750_report* w) {
        const TCell& c = w->Cell();
        EXPECT_EQ(c.cellText(16, 6, 0), S("68 0C 0C 68 53 01 40..."));
        EXPECT_EQ(c.cellText(1, 8, 0), S("停 止 位："));
        for (int row : {9, 10, 11})
            EXPECT_TRUE(c.IsRowHidden(row, 0)) << row;
    }));
}
