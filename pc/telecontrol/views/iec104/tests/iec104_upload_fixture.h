#pragma once
// Telecontrol records uploaded from the scripted instrument and opened from
// the record browser's "Просмотр" in their detail windows, with the program's
// progress window in place.
#include "Query_Master_Result.h"
#include "U_ShowStatus.h"
#include "u_data_list.h"
#include "upload_test_support.h"
#include "when_modal.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace iec104test {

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
        for (int i = 0; i < list->rowCount(); ++i)
            list->setRowSelected(i, list->text(i, 0) == bianh);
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

// A record of the QV4755 or QV4760: name, function code, start and stop minute.
inline parsetest::Package record(const char* name, std::uint8_t function, std::uint8_t minute)
{
    parsetest::Package p(289);
    p.name(name, 8).u8(8, function).time(76, 11, 3, 7, 13, minute, 9).time(84, 11, 3, 7, 14, minute, 9);
    return p.u32(92, 3600);
}

// One outstation frame of four bytes in a capture record.
inline const uploadtest::Bytes kCapture{0x7B, 0x7B, 0x7B, 0x02, 0x00, 0x00, 0x01, 0x68, 0x04,
                                        0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0xB7, 0xB7, 0xB7};
inline constexpr std::uint8_t kIec104 = 14;
inline constexpr std::uint8_t kGuangdong104 = 16;
inline constexpr std::uint8_t kAsynchronous = 1;

} // namespace iec104test
