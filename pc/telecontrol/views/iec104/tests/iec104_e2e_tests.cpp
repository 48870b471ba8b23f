// Records of the QV4755 uploaded from the scripted instrument, each opened
// from the record browser's "Просмотр" in its detail window.
#include "Detail_QV4750_DataTD.h"
#include "Detail_QV4750_FSK.h"
#include "Detail_QV4760_BW104.h"
#include "Detail_QV4760_FZ104.h"
#include "Detail_QV4760_PING.h"
#include "iec104_upload_fixture.h"

#include <QLabel>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using iec104test::kAsynchronous;
using iec104test::kCapture;
using iec104test::kGuangdong104;
using iec104test::kIec104;
using iec104test::record;
using iec104test::UploadToDetail;

// Uploads five records from a scripted handheld, then opens each by record name through
// openInBrowser. Each check asserts the detail window type chosen for the record and fields taken
// from its bytes and events.
TEST_F(UploadToDetail, EachRecordOpensInItsWindow)
{
    MachineType = 21;
    uploadtest::Handheld h;
    h.model = 21;
    // record(name, function, minute) gives each record its own function code and start minute, and
    // the chained calls overlay fields at fixed offsets. For example, offset 212 of the two
    // capture records holds kCapture.size(), which is 18.
    h.records = {record("Mon", 3, 1).u8(11, kGuangdong104).u32(212, std::uint32_t(kCapture.size())).bytes(),
                 record("Sim", 4, 2).u8(11, kIec104).u32(212, std::uint32_t(kCapture.size())).bytes(),
                 record("Ping", 5, 3).u32(260, 10).u32(264, 9).bytes(),
                 record("Fsk", 1, 4).u8(17, kAsynchronous).bytes(), record("Data", 2, 5).bytes()};
    // Events pair with records by position: the first two records get kCapture and the other three
    // get nothing.
    h.events = {kCapture, kCapture, {}, {}, {}};
    serial.data = h;
    ASSERT_TRUE(Upload());
    // If any message box appeared during the upload, its texts are printed with the failure.
    ASSERT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
    form.reset();

    EXPECT_TRUE(
        openInBrowser<TDetail_QV4760_BW104Frm>(QStringLiteral("Mon"), [&](TDetail_QV4760_BW104Frm* w) {
            EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("QV4760 报文监测明细[")));
            // The expected bytes 68 04 01 02 03 04 are the frame inside kCapture, between its 7B
            // and B7 runs.
            EXPECT_EQ(w->edtbaoweng->toPlainText(), QStringLiteral(" 68 04 01 02 03 04\n 从站：报文正确"));
            EXPECT_FALSE(ShowStatusFrm->isVisible());
        }));
    EXPECT_TRUE(
        openInBrowser<TDetail_QV4760_FZ104Frm>(QStringLiteral("Sim"), [&](TDetail_QV4760_FZ104Frm* w) {
            EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("QV4760 仿真主站明细[")));
            EXPECT_EQ(w->txtr_total_r_msgs->text(), QStringLiteral("1"));
            // With one received frame counted as an error, the rate is 1/1, which shows as
            // 100.000%.
            EXPECT_EQ(w->txtr_msg_error_rate->text(), QStringLiteral("100.000%"));
            EXPECT_FALSE(ShowStatusFrm->isVisible());
        }));
    EXPECT_TRUE(openInBrowser<TDetail_QV4760_PINGFrm>(QStringLiteral("Ping"), [&](TDetail_QV4760_PINGFrm* w) {
        EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("QV4755 以太网测试明细[")));
        // These counts are the u32 values written at offsets 260 (10) and 264 (9) of the Ping
        // record.
        EXPECT_EQ(w->lbl_send_count->text(), QStringLiteral("10"));
        EXPECT_EQ(w->lbl_rec_count->text(), QStringLiteral("9"));
        EXPECT_FALSE(ShowStatusFrm->isVisible());
    }));
    EXPECT_TRUE(openInBrowser<TDetail_QV4750_FSKFrm>(QStringLiteral("Fsk"), [&](TDetail_QV4750_FSKFrm* w) {
        EXPECT_EQ(w->label("txt1_s_pkt_Start_bit")->text(), QStringLiteral("1"));
        // The Fsk record, with kAsynchronous at offset 17, expects its parity row shown.
        EXPECT_TRUE(w->label("lbl1_s_pkt_parity")->isVisibleTo(w));
        // No DianL_Stand_Parm row for the record's standard.
        EXPECT_EQ(w->label("txt1_r_center_frq")->text(), QStringLiteral("0"));
        EXPECT_EQ(w->label("txt1_r_tiaozp_frq")->text(), QStringLiteral("0"));
    }));
    EXPECT_TRUE(
        openInBrowser<TDetail_QV4750_DataTDFrm>(QStringLiteral("Data"), [&](TDetail_QV4750_DataTDFrm* w) {
            // The Data record leaves that byte unset and expects its parity row hidden.
            EXPECT_FALSE(w->label("lbl2_s_pkt_parity")->isVisibleTo(w));
        }));
}
