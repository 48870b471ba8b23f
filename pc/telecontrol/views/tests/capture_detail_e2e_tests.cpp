// From the wire to the detail windows: a capture sent on a pseudo-terminal to
// the live console and saved, and a simulation record uploaded from the
// scripted instrument, each opened from the record browser's "Просмотр" in its
// detail window.
#include "Detail_QV4750_BW.h"
#include "Detail_QV4750_FZ.h"
#include "Query_Master_Result.h"
#include "U_ShowStatus.h"
#include "u_BWJST.h"
#include "u_data_list.h"
#include "upload_test_support.h"
#include "when_modal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Installs a progress window as the global ShowStatusFrm around each test, so the checks can
// assert that it is hidden while a detail window is up.
class CaptureToDetail : public uploadtest::UploadTest {
  protected:
    void SetUp() override
    {
        UploadTest::SetUp();
        progress = std::make_unique<TShowStatusFrm>();
        ShowStatusFrm = progress.get();
    }
    void TearDown() override
    {
        // The global is cleared before the window it points to is destroyed.
        ShowStatusFrm = nullptr;
        progress.reset();
        UploadTest::TearDown();
    }

    // Opens the record from a fresh browser; `check` runs on its detail window
    // while it is up, and Esc closes it.
    template <class W> bool openInBrowser(const QString& bianh, std::function<void(W*)> check)
    {
        TQuery_Master_Resultfrm browser;
        browser.show();
        TDataListView* list = browser.ListMaster;
        // Only the row whose first column equals bianh ends up selected; every other row is
        // deselected.
        for (int i = 0; i < list->rowCount(); ++i)
            list->setRowSelected(i, list->text(i, 0) == bianh);
        bool seen = false;
        bool closed = false;
        // WhenModal runs the callback on a W window while it is up, during the click below, and
        // sets seen.
        qv_test::WhenModal<W>(
            [&](W* window) {
                check(window);
                // Esc is sent to the window's box widget, and closed records whether that hid the
                // window.
                QTest::keyClick(window->box, Qt::Key_Escape);
                closed = !window->isVisible();
            },
            &seen);
        browser.tbndetail->click();
        // True only when a W window appeared and was closed by Esc.
        return seen && closed;
    }

    std::unique_ptr<TShowStatusFrm> progress;
};

TEST_F(CaptureToDetail, ConsoleCaptureOpensInTheMonitoringWindowRecounted)
{
    MachineType = 12;
    LanguageName = QStringLiteral("CHINESE");
    linktest::PtyPair console;
    ASSERT_TRUE(console.ok());
    qv::setSerialPortTable(std::map<int, QString>{{5, console.slavePath()}});
    TBWJSTFrm frm;
    frm.FormShow();
    frm.txts_msg_rule_type->setCurrentText(QStringLiteral("IEC101"));
    frm.edts_msg_rule_type->setCurrentText(QStringLiteral("IEC101"));
    frm.btnplayClick();
    ASSERT_EQ(frm.CurrentPort, 5);
    // Two good fixed frames and one with a wrong sum.
    const QByteArray bytes = QByteArray::fromHex("107B017C16107B017C16107B017D16");
    ASSERT_TRUE(console.write(bytes));
    // Waits until the whole capture has arrived, as uppercase hex.
    ASSERT_TRUE(
        linktest::waitFor([&] { return frm.CaptureText == QString::fromLatin1(bytes.toHex().toUpper()); }));
    ASSERT_TRUE(frm.btnsaveClick());
    const QString bianh = frm.edtBianh->text();
    frm.close();
    // Once the console is closed, port 3 is mapped to the fixture's scripted serial pty.
    qv::setSerialPortTable(std::map<int, QString>{{3, serial.pty.slavePath()}});

    EXPECT_TRUE(openInBrowser<TDetail_QV4750_BWFrm>(bianh, [&](TDetail_QV4750_BWFrm* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("QV4750 报文监测明细[") + bianh + QLatin1Char(']'));
        // The window recounts the saved data: 3 frames with 1 error, and 1/3 shows as 33.333%.
        EXPECT_EQ(w->txtr_total_r_msgs->text(), QStringLiteral("3"));
        EXPECT_EQ(w->txtr_error_msgs->text(), QStringLiteral("1"));
        EXPECT_EQ(w->txtr_msg_error_rate->text(), QStringLiteral("33.333%"));
        EXPECT_EQ(w->lblr_invalid_mags->text(), QStringLiteral("无效帧数：0"));
        EXPECT_TRUE(w->edtbaoweng->toPlainText().contains(QStringLiteral("结果：报文错误")));
        EXPECT_FALSE(ShowStatusFrm->isVisible());
    }));
}

TEST_F(CaptureToDetail, UploadedSimulationRecordOpensInTheSimulationWindow)
{
    MachineType = 12;
    parsetest::Package record(236);
    // The record is 236 bytes with function code 4, given the same name, times and duration fields
    // as the IEC 104 records.
    record.name("Sim", 8).u8(8, 4).time(76, 11, 3, 7, 13, 5, 9).time(84, 11, 3, 7, 14, 5, 9).u32(92, 3600);
    record.u8(11, 1).u8(68, 5).u32(212, 10);
    for (std::size_t i = 0; i < 5; ++i)
        record.u8(27 + i, std::uint8_t(i == 0 ? 0x10 : i == 4 ? 0x16 : 0x7B));
    uploadtest::Handheld h;
    h.model = 12;
    h.records = {record.bytes()};
    h.events = {{0x10, 0x7B, 0x01, 0x7C, 0x16, 0x10, 0x7B, 0x01, 0x7C, 0x16}};
    serial.data = h;
    ASSERT_TRUE(Upload());
    ASSERT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
    const auto master = rows(QStringLiteral("select Bianh from Master_Result where record_Name='Sim'"));
    ASSERT_EQ(master.size(), 1u);
    const QString bianh = master[0]["Bianh"].toString();
    form.reset();

    EXPECT_TRUE(openInBrowser<TDetail_QV4750_FZFrm>(bianh, [&](TDetail_QV4750_FZFrm* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("QV4750 仿真主站明细[") + bianh + QLatin1Char(']'));
        // The command label shows the five bytes written at offsets 27 to 31, followed by "...".
        EXPECT_EQ(w->settingLabels[10]->text(), QStringLiteral("命令编辑：10 7B 7B 7B 16 ..."));
        EXPECT_FALSE(w->edtwwwfsk->toPlainText().isEmpty());
        EXPECT_FALSE(ShowStatusFrm->isVisible());
    }));
}

} // namespace
