// The browser's event chart command end to end, offscreen: a record stored by
// the link's E1 writer with its events; "График событий" opens the event
// window with the record's rows.
#include "DEvent_QV4830_Chart.h"
#include "Query_Master_Result.h"
#include "U_ShowStatus.h"
#include "browser_fixture.h"
#include "chart.h"
#include "link_globals.h"
#include "message_box.h"
#include "u_data_list.h"
#include "u_parse.h"
#include "u_upload_areas.h"
#include "utf8_text.h"

#include <QTimer>
#include <QToolButton>

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

namespace {

class BrowserEventChart : public browser_fixture::BrowserDatabase {
  protected:
    void SetUp() override
    {
        BrowserDatabase::SetUp();
        MachineType = 34;
        ByteOrder = 2;
        progress_ = std::make_unique<TShowStatusFrm>();
        ShowStatusFrm = progress_.get();
    }
    void TearDown() override
    {
        browser.reset();
        ShowStatusFrm = nullptr;
        progress_.reset();
        ByteOrder = 0;
        Ttest_machine_inf = {};
        BrowserDatabase::TearDown();
    }

    std::unique_ptr<TQuery_Master_Resultfrm> browser;

  private:
    std::unique_ptr<TShowStatusFrm> progress_;
};

// A TX/RX record with frame type 2, one-minute event periods, and two event
// entries of channel A: signal loss with 3 FAS and 4 bit errors, then AIS.
void PutRecordWithEvents(TRecordSlots& area, TGraphSlots& graphs)
{
    area.Reset();
    graphs.Reset();
    std::uint8_t* p = area.Slot[0].data();
    std::memset(p, 0, 984);
    std::memcpy(p, "Line A", 6);
    p[35] = 2; // frame type
    const std::uint8_t start[] = {11, 3, 5, 9, 7, 2};
    const std::uint8_t stop[] = {11, 3, 5, 10, 7, 2};
    std::memcpy(p + 372, start, 6);
    std::memcpy(p + 378, stop, 6);
    p[384] = 0x10; // 3600 s, little-endian
    p[385] = 0x0E;
    area.Received[0] = 984;
    area.ReceivedCount = 1;

    const std::uint8_t events[] = {
        0xFE, 11, 3, 5, 9, 30, 0, 0x01, 0x00, 0x11, 3, 0, 0, 0, 4, 0, 0, 0,
        0xFE, 11, 3, 5, 9, 31, 0, 0x02, 0x00, 0x00,
    };
    std::memcpy(graphs.Slot[0].data(), events, sizeof events);
    graphs.Lengths[0] = sizeof events;
    graphs.Received[0] = sizeof events;
}

TEST_F(BrowserEventChart, TheCommandOpensTheEventWindowWithTheRecordsRows)
{
    auto area = std::make_unique<TRecordSlots>();
    auto graphs = std::make_unique<TGraphSlots>();
    PutRecordWithEvents(*area, *graphs);
    ASSERT_EQ(GetParse().WriteRecords(34, TUploadPass::First, *area, *graphs, 1).Saved, 1);

    int windows = 0;
    QWidget* owner = nullptr;
    bool progressShown = true;
    int alarmBars = -1;
    std::vector<double> bitErrors;
    QStringList alarmRows;
    TDetailWindowRegistry registry;
    registry.set(S("TFrmEvent_QV4830_Chart"), [&](QWidget* o) -> QDialog* {
        ++windows;
        owner = o;
        progressShown = ShowStatusFrm->isVisible();
        auto* w = new TFrmEvent_QV4830_Chart(o);
        // Instead of waiting for the user: read what the window drew, then close it.
        QTimer::singleShot(0, w, [w, &alarmBars, &alarmRows, &bitErrors] {
            w->ChartWarn->sync();
            alarmBars = w->Series_Warns->count();
            for (const qv::AxisLabel& l : w->ChartWarn->leftAxis().labels())
                if (!l.text.isEmpty())
                    alarmRows << l.text;
            for (const auto& bar : w->ErrorSeries[event_chart::Series_BT]->bars())
                bitErrors.push_back(bar.y);
            w->accept();
        });
        return w;
    });

    browser = std::make_unique<TQuery_Master_Resultfrm>();
    browser->SetDetailWindows(std::move(registry));
    browser->show();
    TDataListView* list = browser->ListMaster;
    ASSERT_EQ(list->rowCount(), 1);
    list->setRowSelected(0, true);
    EXPECT_EQ(browser->tbnEvent->text(), S("График событий"));

    qv::MessageRecorder boxes;
    browser->tbnEvent->click();

    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(windows, 1);
    EXPECT_EQ(owner, browser.get());
    EXPECT_FALSE(progressShown);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    const TAncestorEventSettings& s = AncestorEventFrm;
    EXPECT_EQ(s.EventTable, S("Event_QV4830_Struct"));
    EXPECT_EQ(s.EventMode, S("-1"));
    EXPECT_EQ(s.AlarmKindCount, 8);
    EXPECT_EQ(s.ErrorKindCount, 5);
    EXPECT_EQ(s.slot(Rm_mf_alm_event).FieldName, S("Rm_mf_alm_event "));
    EXPECT_EQ(s.slot(Rm_mf_alm_event).Row, 4);
    EXPECT_EQ(s.slot(Crc_mf_ls_event).FieldName, S("Crc_mf_ls_event"));
    EXPECT_EQ(s.slot(Crc_mf_ls_event).Row, 7);
    // One bar per alarm entry plus the record's start markers.
    EXPECT_GE(alarmBars, 2);
    EXPECT_EQ(bitErrors, std::vector<double>{4});
    // The alarm chart names its eight rows by their captions, top row first.
    EXPECT_EQ(alarmRows.join(S(", ")).toStdString(),
              "Потеря сигнала, AIS, Потеря последовательности, Удаленная ошибка, Удаленная MF ошибка, "
              "Потеря кадров, Потеря CAS MF, Ошибка CRC MF");
}

} // namespace
