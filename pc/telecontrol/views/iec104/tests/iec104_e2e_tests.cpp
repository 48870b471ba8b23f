// Records of the QV4755 uploaded from the scripted instrument, each opened
// from the record browser's "Просмотр" in its detail window.
#include "Detail_QV4750_DataTD.h"
#include "Detail_QV4750_FSK.h"
#include "Detail_QV4760_BW104.h"
#include "Detail_QV4760_FZ104.h"
#include "Detail_QV4760_PING.h"
#include "Query_Master_Result.h"
#include "U_ShowStatus.h"
#include "u_data_list.h"
#include "upload_test_support.h"
#include "when_modal.h"

#include <QLabel>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class UploadToDetail : public uploadtest::UploadTest {
  protected:
    void SetUp() override
    {
        UploadTest::SetUp();
        progress = std::make_unique<TShowStatusFrm>();
        ShowStatusFrm = progress.get();
    }
    void TearDown() override
    {
        ShowStatusFrm = nullptr;
        progress.reset();
        UploadTest::TearDown();
    }
    // Opens the record from a fresh browser; `check` runs on its detail window
    // while it is up, and Esc closes it.
    template <class W> bool openInBrowser(const QString& name, std::function<void(W*)> check)
    {
        const auto master =
            rows(QStringLiteral("select Bianh from Master_Result where record_Name='%1'").arg(name));
        if (master.size() != 1)
            return false;
        const QString bianh = master[0]["Bianh"].toString();
        TQuery_Master_Resultfrm browser;
        browser.show();
        TDataListView* list = browser.ListMaster;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setSelected(list->topLevelItem(i)->text(0) == bianh);
        bool seen = false;
        bool closed = false;
        qv_test::WhenModal<W>(
            [&](W* window) {
                EXPECT_TRUE(window->windowTitle().endsWith(QLatin1Char('[') + bianh + QLatin1Char(']')))
                    << window->windowTitle().toStdString();
                check(window);
                QTest::keyClick(window, Qt::Key_Escape);
                closed = !window->isVisible();
            },
            &seen);
        browser.tbndetail->click();
        return seen && closed;
    }

    std::unique_ptr<TShowStatusFrm> progress;
};

// A record of the QV4755: name, function code, start and stop minute.
parsetest::Package record(const char* name, std::uint8_t function, std::uint8_t minute)
{
    parsetest::Package p(289);
    p.name(name, 8).u8(8, function).time(76, 11, 3, 7, 13, minute, 9).time(84, 11, 3, 7, 14, minute, 9);
    return p.u32(92, 3600);
}

// One outstation frame of four bytes in a capture record.
const uploadtest::Bytes kCapture{0x7B, 0x7B, 0x7B, 0x02, 0x00, 0x00, 0x01, 0x68, 0x04,
                                 0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0xB7, 0xB7, 0xB7};
constexpr std::uint8_t kIec104 = 14;
constexpr std::uint8_t kGuangdong104 = 16;
constexpr std::uint8_t kAsynchronous = 1;

} // namespace

TEST_F(UploadToDetail, EachRecordOpensInItsWindow)
{
    MachineType = 21;
    uploadtest::Handheld h;
    h.model = 21;
    h.records = {record("Mon", 3, 1).u8(11, kGuangdong104).u32(212, std::uint32_t(kCapture.size())).bytes(),
                 record("Sim", 4, 2).u8(11, kIec104).u32(212, std::uint32_t(kCapture.size())).bytes(),
                 record("Ping", 5, 3).u32(260, 10).u32(264, 9).bytes(),
                 record("Fsk", 1, 4).u8(17, kAsynchronous).bytes(), record("Data", 2, 5).bytes()};
    h.events = {kCapture, kCapture, {}, {}, {}};
    serial.data = h;
    ASSERT_TRUE(Upload());
    ASSERT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
    form.reset();

    EXPECT_TRUE(
        openInBrowser<TDetail_QV4760_BW104Frm>(QStringLiteral("Mon"), [&](TDetail_QV4760_BW104Frm* w) {
            EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("QV4760 报文监测明细[")));
            EXPECT_EQ(w->edtbaoweng->toPlainText(), QStringLiteral(" 68 04 01 02 03 04\n 从站：报文正确"));
            EXPECT_FALSE(ShowStatusFrm->isVisible());
        }));
    EXPECT_TRUE(
        openInBrowser<TDetail_QV4760_FZ104Frm>(QStringLiteral("Sim"), [&](TDetail_QV4760_FZ104Frm* w) {
            EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("QV4760 仿真主站明细[")));
            EXPECT_EQ(w->txtr_total_r_msgs->text(), QStringLiteral("1"));
            EXPECT_EQ(w->txtr_msg_error_rate->text(), QStringLiteral("100.000%"));
            EXPECT_FALSE(ShowStatusFrm->isVisible());
        }));
    EXPECT_TRUE(openInBrowser<TDetail_QV4760_PINGFrm>(QStringLiteral("Ping"), [&](TDetail_QV4760_PINGFrm* w) {
        EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("QV4755 以太网测试明细[")));
        EXPECT_EQ(w->lbl_send_count->text(), QStringLiteral("10"));
        EXPECT_EQ(w->lbl_rec_count->text(), QStringLiteral("9"));
        EXPECT_FALSE(ShowStatusFrm->isVisible());
    }));
    EXPECT_TRUE(openInBrowser<TDetail_QV4750_FSKFrm>(QStringLiteral("Fsk"), [&](TDetail_QV4750_FSKFrm* w) {
        EXPECT_EQ(w->label("txt1_s_pkt_Start_bit")->text(), QStringLiteral("1"));
        EXPECT_TRUE(w->label("lbl1_s_pkt_parity")->isVisibleTo(w));
        // No DianL_Stand_Parm row for the record's standard.
        EXPECT_EQ(w->label("txt1_r_center_frq")->text(), QStringLiteral("0"));
        EXPECT_EQ(w->label("txt1_r_tiaozp_frq")->text(), QStringLiteral("0"));
    }));
    EXPECT_TRUE(
        openInBrowser<TDetail_QV4750_DataTDFrm>(QStringLiteral("Data"), [&](TDetail_QV4750_DataTDFrm* w) {
            EXPECT_FALSE(w->label("lbl2_s_pkt_parity")->isVisibleTo(w));
        }));
}
