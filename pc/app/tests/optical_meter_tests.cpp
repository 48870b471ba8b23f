// The optical power meter from the main window: the upload entry opens the
// meter's own upload window on the configured port, and what it stores is
// listed by the record browser and opens in the optical power window.
#include "main_test_support.h"

#include "Detail_QV5610.h"
#include "Query_Master_Result.h"
#include "U_ShowStatus.h"
#include "u_data_list.h"
#include "u_display_records.h"
#include "u_link_config.h"
#include "u_main.h"
#include "u_set_adjust.h"
#include "u_upload_ray_result.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace maintest;

namespace {

// The byte at logical position k (k >= 2) of a wire frame.
std::uint8_t Logical(const QByteArray& wire, int k)
{
    // Logical bytes from position 2 on travel as two wire bytes whose low nibbles carry the high
    // half and then the low half. For k = 6, wire bytes 10 and 11 of 0x33 and 0x32 give 0x30 |
    // 0x02, which is 50.
    return std::uint8_t(std::uint8_t(wire[2 + 2 * (k - 2)]) << 4 |
                        (std::uint8_t(wire[3 + 2 * (k - 2)]) & 0x0F));
}

// Model 42 holding three records, named 1 to 3.
QByteArray MeterAnswer(const QByteArray& wire)
{
    // Requests shorter than 15 wire bytes get an empty answer, as do unknown commands below.
    if (wire.size() < 15)
        return {};
    // Logical byte 6 selects the command, and each reply begins by echoing it.
    switch (Logical(wire, 6)) {
    case 3:
        return replyFrame({3, 42});
    case 4:
        return replyFrame({4, 0x17});
    case 32:
        // Three stored records make the upload ask for three records, which is where the six
        // messages counted below come from.
        return replyFrame({32, 0, 3});
    case 50: {
        // The requested index comes back followed by index + 1, so index 0 comes back as 0, 1.
        const std::uint8_t index = Logical(wire, 8);
        std::vector<std::uint8_t> r{
            50, 0, index, std::uint8_t(index + 1), 0, 0, 0, 24, 5, 7, 8, 0, index, 24, 5, 7, 8, 30, index};
        r.resize(3 + 40, 0x22);
        return replyFrame(r);
    }
    default:
        return {};
    }
}

class OpticalMeterFromMain : public ConnectTest {};

} // namespace

// Uploads through the main window's toolbar entry, then browses the stored records and opens one
// in its detail window.
TEST_F(OpticalMeterFromMain, UploadEntryStoresTheRecordsTheBrowserOpens)
{
    FakeInstrument meter(MeterAnswer);
    ASSERT_TRUE(meter.ok());
    qv::IniFile ini(qv::homePath(QStringLiteral("config.ini")));
    // COM7 in config.ini points at the fake instrument, and ComPortNo 7 below selects that entry.
    ASSERT_TRUE(ini.writeString(QStringLiteral("COM_PORTS"), QStringLiteral("COM7"), meter.path()));
    ApplyComPortTable();
    TShowStatusFrm progress;
    ShowStatusFrm = &progress;
    auto frm = std::make_unique<Tfrm_main>(nullptr, ProgramWindows());
    MachineType = 42;
    LinkState = 1;
    ComPortNo = 7;
    // -1 makes the idle handler rebuild the menus for model 42 with a link, which enables the
    // upload entry checked next.
    frm->ShownLinkState = -1;
    frm->ApplicationEvents1Idle();
    ASSERT_TRUE(frm->tlb_upload->isEnabled());
    ASSERT_TRUE(frm->min_set->isVisible());

    QString caption;
    QString state;
    // Registered before the trigger opens the window modally; the handler uploads, waits until the
    // upload stops, reads the port status and closes the window.
    WhenModal<Tfrm_upload_ray_result>([&](Tfrm_upload_ray_result* w) {
        caption = w->windowTitle();
        w->btn_Upload->click();
        waitFor([w] { return !w->Upload.Running(); });
        state = w->panel_com_state->text();
        w->btn_close->click();
    });
    frm->tlb_upload->trigger();
    EXPECT_EQ(caption, QStringLiteral("测试记录上传窗口"));
    EXPECT_EQ(state, QStringLiteral("Все отчеты получены, обработка успешно завершена!"));
    EXPECT_EQ(texts(), std::vector<QString>{});
    EXPECT_EQ(meter.messages.size(), 6u); // 3, 4, 32 and three record requests

    int listed = 0;
    QString opened;
    WhenModal<TQuery_Master_Resultfrm>([&](TQuery_Master_Resultfrm* w) {
        listed = w->ListMaster->rowCount();
        // Nested so that it is already in place when NDetail opens the detail window from inside
        // the browser.
        WhenModal<TDetail_QV5610_Frm>([&](TDetail_QV5610_Frm* d) {
            opened = TPublicInfo.record_name;
            d->reject();
        });
        w->ListMaster->setRowSelected(0, true);
        w->NDetail->trigger();
        w->tbnExitClick();
    });
    frm->ac_findExecute();
    EXPECT_EQ(listed, 3);
    // Which record row 0 holds depends on the browser's order, so any of the three names is
    // accepted.
    EXPECT_TRUE(QStringList({"1", "2", "3"}).contains(opened)) << opened.toStdString();
    // The progress window is a local of this test, so the global pointer must not outlive it.
    ShowStatusFrm = nullptr;
}

TEST_F(OpticalMeterFromMain, ThresholdEntryOpensTheCalibrationWindowOwnedByTheMainWindow)
{
    auto frm = std::make_unique<Tfrm_main>(nullptr, ProgramWindows());
    MachineType = 45;
    LinkState = 1;
    frm->ShownLinkState = -1;
    frm->ApplicationEvents1Idle();
    ASSERT_TRUE(frm->min_set->isVisible());
    ASSERT_TRUE(frm->min_set->isEnabled());
    QObject* owner = nullptr;
    bool thresholds = true;
    WhenModal<Tfrm_set_adjust>([&](Tfrm_set_adjust* w) {
        owner = w->parent();
        thresholds = w->btn_threshold->isEnabled();
        w->reject();
    });
    frm->min_set->trigger();
    // The calibration window's parent is the main window itself, and for model 45 its threshold
    // button is disabled.
    EXPECT_EQ(owner, frm.get());
    EXPECT_FALSE(thresholds) << "model 45 calibrates only";
}
