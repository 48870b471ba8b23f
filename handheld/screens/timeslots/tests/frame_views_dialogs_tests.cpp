// The frame and timeslot page and its two word views offscreen, on a
// recording frame analysis: the page's buttons and what they open, the views'
// look and cells, and their refreshes on a virtual clock.
#include "CColorLabel.h"
#include "CSkinButton.h"
#include "clock.h"
#include "frame_word_views.h"
#include "globals.h"
#include "list_ctrl.h"
#include "recording_frame_analysis.h"
#include "sys_colors.h"
#include "terminal_res_slot_dlg.h"
#include "timeslot_map_dlg.h"
#include "ui_test_util.h"

#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Each case installs the virtual clock and marks a test as running, then undoes both. Live views
// therefore see a running test unless a case clears g_testRunning.
class FrameViewsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        qv::setClock(&clock_);
        g_testRunning = 1;
    }
    void TearDown() override
    {
        g_testRunning = 0;
        qv::setClock(nullptr);
    }

    // Virtual time passes, then real time for the dialog timers to look.
    void advance(std::int64_t ms, const std::function<bool()>& until = {})
    {
        // With a condition the loop waits up to 5 s of real time for it; without one it just lets
        // 200 ms pass so timers that are due can fire.
        clock_.advance(std::chrono::milliseconds(ms));
        QDeadlineTimer deadline(until ? 5000 : 200);
        while (!deadline.hasExpired() && !(until && until()))
            QTest::qWait(5);
    }

    // The view gets the recording analysis and is created but not shown; the caller owns it.
    template <class View> std::unique_ptr<View> open(int live)
    {
        auto view = std::make_unique<View>(&analysis_, live);
        view->Create();
        return view;
    }
    // The page gets the recording capture as its measurements, so a map opened from it never
    // reaches the program's.
    std::unique_ptr<CTerminalResSlotDlg> openPage(int variant, int live)
    {
        auto page = std::make_unique<CTerminalResSlotDlg>(&analysis_, variant, live, nullptr, &capture_);
        page->Create();
        return page;
    }

    // Cells are read through the list control the view exposes.
    static QString cell(const FrameWordsViewDlg& v, int row, int col) { return v.List()->GetItemText(row, col); }

    qv::VirtualClock clock_;
    RecordingFrameAnalysis analysis_;
    RecordingMeasurements capture_;
};

} // namespace

TEST_F(FrameViewsTest, PageLabelsTheMultiframeButtonByFraming)
{
    // Each framing gets a fresh page, because the multiframe label is set in OnInitDialog.
    for (bool pcm31 : {false, true}) {
        analysis_.pcm31 = pcm31;
        auto page = openPage(1, 1);
        EXPECT_EQ(page->GetDlgItemText(CTerminalResSlotDlg::kFasNfasId), QStringLiteral("FAS/NFAS"));
        EXPECT_EQ(page->GetDlgItemText(CTerminalResSlotDlg::kMfasId),
                  pcm31 ? QStringLiteral("Тайм слот 16") : QStringLiteral("MFAS/NMFAS"));
        EXPECT_EQ(page->GetDlgItemText(CTerminalResSlotDlg::kSlotMapId), QStringLiteral("Карта тайм слотов"));
        for (int id : {CTerminalResSlotDlg::kFasNfasId, CTerminalResSlotDlg::kMfasId,
                       CTerminalResSlotDlg::kSlotMapId}) {
            EXPECT_FALSE(page->Item<CSkinButton>(id)->IsFlat()) << id;
        }
        // Every analysis call so far, the framing read included, must have run inside the results
        // read scope.
        for (const SlotCall& c : analysis_.calls)
            EXPECT_TRUE(c.inScope) << c.what;
    }
}

TEST_F(FrameViewsTest, PageButtonsRunTheirViewsOnThePagesAnalysisAndLiveFlag)
{
    for (int live : {0, 1}) {
        auto page = openPage(4, live);
        page->show();
        std::optional<std::pair<SlotFrameAnalysis*, int>> frame, multiframe;
        // The handler records the view's analysis and live flag, then ends the dialog so the
        // click's modal run returns.
        whenModal<CTerminalResFrameDlg>([&](CTerminalResFrameDlg& d) {
            frame = {d.Analysis(), d.Live()};
            d.EndDialog(IDOK);
        });
        QTest::mouseClick(page->Item<CSkinButton>(CTerminalResSlotDlg::kFasNfasId), Qt::LeftButton);
        EXPECT_EQ(frame, std::make_pair(static_cast<SlotFrameAnalysis*>(&analysis_), live));

        whenModal<CTerminalResMFrameDlg>([&](CTerminalResMFrameDlg& d) {
            multiframe = {d.Analysis(), d.Live()};
            d.EndDialog(IDOK);
        });
        QTest::mouseClick(page->Item<CSkinButton>(CTerminalResSlotDlg::kMfasId), Qt::LeftButton);
        EXPECT_EQ(multiframe, std::make_pair(static_cast<SlotFrameAnalysis*>(&analysis_), live));

        bool mapRan = false;
        whenModal<C2MResStatusDlg>([&](C2MResStatusDlg& d) {
            mapRan = true;
            EXPECT_EQ(d.Analysis(), &analysis_);
            EXPECT_EQ(d.Variant(), 4);
            EXPECT_EQ(d.Live(), live);
            EXPECT_EQ(d.Line(), 0);
            d.EndDialog(IDOK);
        });
        QTest::mouseClick(page->Item<CSkinButton>(CTerminalResSlotDlg::kSlotMapId), Qt::LeftButton);
        EXPECT_TRUE(mapRan) << live;
    }
}

TEST_F(FrameViewsTest, ViewsLookAndClose)
{
    // A stored-record view, with live 0: the bold 16-pixel title in title colours, a disabled list
    // with its header hidden, and a raised close button.
    auto view = open<CTerminalResFrameDlg>(0);
    CColorLabel* title = view->Title();
    EXPECT_EQ(title->text(), QStringLiteral("FAS/NFAS"));
    EXPECT_EQ(title->TextColor(), kTitleTextColor);
    EXPECT_EQ(title->BkColor(), kTitleBkColor);
    EXPECT_TRUE(title->LabelFont().bold());
    EXPECT_EQ(title->LabelFont().pixelSize(), 16);
    EXPECT_EQ(view->GetDlgItem(FrameWordsViewDlg::kListId), view->List());
    EXPECT_FALSE(view->List()->isEnabled());
    EXPECT_TRUE(view->List()->isHeaderHidden());
    auto* close = view->Item<CSkinButton>(IDOK);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("Закрыть"));
    EXPECT_FALSE(close->IsFlat());

    view->show();
    int result = -1;
    // Clicking close must finish the dialog with IDOK.
    QObject::connect(view.get(), &QDialog::finished, [&](int r) { result = r; });
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(result, IDOK);
}

TEST_F(FrameViewsTest, FasNfasViewShowsTheWordsOfItsLayout)
{
    analysis_.fas = 0x1B;
    analysis_.nfas = 0xDF;
    for (int i = 0; i < 16; ++i)
        analysis_.crcWords[i] = static_cast<std::uint8_t>(i);

    auto plain = open<CTerminalResFrameDlg>(0);
    EXPECT_EQ(plain->List()->GetColumnCount(), 2);
    EXPECT_EQ(plain->List()->RowHeight(), 25);
    EXPECT_EQ(cell(*plain, 0, 1), QStringLiteral("Si     "));
    EXPECT_EQ(cell(*plain, 1, 0), QStringLiteral("FAS"));
    EXPECT_EQ(cell(*plain, 1, 1), QStringLiteral("00011011"));
    EXPECT_EQ(cell(*plain, 2, 1), QStringLiteral("Si A sa4-sa8"));
    EXPECT_EQ(cell(*plain, 3, 0), QStringLiteral("NFAS"));
    EXPECT_EQ(cell(*plain, 3, 1), QStringLiteral("11011111"));

    // A view opened after the CRC-4 flag is set shows the four-column, nine-row layout.
    analysis_.crc4 = true;
    auto crc = open<CTerminalResFrameDlg>(0);
    EXPECT_EQ(crc->Title()->text(), QStringLiteral("FAS/NFAS"));
    EXPECT_EQ(crc->List()->GetColumnCount(), 4);
    EXPECT_EQ(crc->List()->GetItemCount(), 9);
    EXPECT_EQ(cell(*crc, 0, 2), QStringLiteral("SMF1"));
    EXPECT_EQ(cell(*crc, 0, 3), QStringLiteral("SMF2"));
    EXPECT_EQ(cell(*crc, 1, 2), QStringLiteral("00000000"));
    EXPECT_EQ(cell(*crc, 1, 3), QStringLiteral("00001000"));
    EXPECT_EQ(cell(*crc, 8, 2), QStringLiteral("00000111"));
    EXPECT_EQ(cell(*crc, 8, 3), QStringLiteral("00001111"));
    for (const SlotCall& c : analysis_.calls)
        EXPECT_TRUE(c.inScope) << c.what;
}

TEST_F(FrameViewsTest, MultiframeViewShowsCasOrTs16)
{
    analysis_.mfas = 0x0;
    analysis_.nmfas = 0xB;
    for (int t = 0; t < 32; ++t)
        analysis_.abcd[t] = static_cast<std::uint8_t>(t & 0xF);
    for (int k = 0; k < 16; ++k)
        analysis_.ts16[k] = static_cast<std::uint8_t>(0xF0 | k);

    auto cas = open<CTerminalResMFrameDlg>(0);
    EXPECT_EQ(cas->Title()->text(), QStringLiteral("MFAS/NMFAS"));
    EXPECT_EQ(cas->List()->RowHeight(), 19);
    EXPECT_EQ(cas->List()->GetItemCount(), 17);
    EXPECT_EQ(cell(*cas, 0, 1), QStringLiteral("0000"));
    EXPECT_EQ(cell(*cas, 0, 3), QStringLiteral("1011"));
    EXPECT_EQ(cell(*cas, 2, 1), QStringLiteral("0001"));
    EXPECT_EQ(cell(*cas, 9, 2), QStringLiteral("CH16"));
    EXPECT_EQ(cell(*cas, 9, 3), QStringLiteral("0001"));
    EXPECT_EQ(cell(*cas, 16, 3), QStringLiteral("1111"));

    // With PCM-31 framing a newly opened multiframe view shows timeslot 16 bytes instead of CAS
    // nibbles: 0xF0 reads 11110000.
    analysis_.pcm31 = true;
    auto ts16 = open<CTerminalResMFrameDlg>(0);
    EXPECT_EQ(ts16->Title()->text(), QStringLiteral("Тайм слот 16"));
    EXPECT_EQ(ts16->List()->RowHeight(), 25);
    EXPECT_EQ(ts16->List()->GetItemCount(), 9);
    EXPECT_EQ(cell(*ts16, 0, 1), QStringLiteral("MSB LSB"));
    EXPECT_EQ(cell(*ts16, 1, 0), QStringLiteral("F01"));
    EXPECT_EQ(cell(*ts16, 1, 1), QStringLiteral("11110000"));
    EXPECT_EQ(cell(*ts16, 8, 2), QStringLiteral("F16"));
    EXPECT_EQ(cell(*ts16, 8, 3), QStringLiteral("11111111"));
    for (const SlotCall& c : analysis_.calls)
        EXPECT_TRUE(c.inScope) << c.what;
}

// With live 0 nothing refreshes. After 3 s of virtual time each getter has been called once, and
// the cell keeps the first value, 0x01.
TEST_F(FrameViewsTest, StoredRecordViewIsFilledOnce)
{
    analysis_.fas = 0x01;
    auto frame = open<CTerminalResFrameDlg>(0);
    auto multiframe = open<CTerminalResMFrameDlg>(0);
    EXPECT_FALSE(frame->Refreshing());
    EXPECT_FALSE(multiframe->Refreshing());
    analysis_.fas = 0x02;
    advance(3000);
    EXPECT_EQ(analysis_.count("GetFasWord"), 1);
    EXPECT_EQ(analysis_.count("GetAbcdNibbles"), 1);
    EXPECT_EQ(cell(*frame, 1, 1), QStringLiteral("00000001"));
}

// A live view reads once when created and then again as virtual seconds pass while a test runs.
TEST_F(FrameViewsTest, LiveViewRefreshesUntilOneSecondAfterTheTestStops)
{
    auto frame = open<CTerminalResFrameDlg>(1);
    auto multiframe = open<CTerminalResMFrameDlg>(1);
    ASSERT_TRUE(frame->Refreshing());
    ASSERT_TRUE(multiframe->Refreshing());
    EXPECT_EQ(analysis_.count("GetFasWord"), 1);

    analysis_.fas = 0x0F;
    analysis_.nmfas = 0x5;
    // Waits until both views have read a second time and show the new FAS 0x0F and NMFAS 0x5.
    advance(1000, [&] { return analysis_.count("GetFasWord") == 2 && analysis_.count("GetMfasSpareNibble") == 2; });
    EXPECT_EQ(cell(*frame, 1, 1), QStringLiteral("00001111"));
    EXPECT_EQ(cell(*multiframe, 0, 3), QStringLiteral("0101"));

    // Once the test stops, one more read takes 0xF0, and then both views stop refreshing: three
    // reads in all.
    g_testRunning = 0;
    analysis_.fas = 0xF0;
    advance(1000, [&] { return !frame->Refreshing() && !multiframe->Refreshing(); });
    EXPECT_FALSE(frame->Refreshing());
    EXPECT_FALSE(multiframe->Refreshing());
    EXPECT_EQ(analysis_.count("GetFasWord"), 3);
    EXPECT_EQ(cell(*frame, 1, 1), QStringLiteral("11110000"));

    // Later changes are not read: the counts stay at 3 and the cell keeps 11110000.
    analysis_.fas = 0xAA;
    advance(3000);
    EXPECT_EQ(analysis_.count("GetFasWord"), 3);
    EXPECT_EQ(analysis_.count("GetMfasSpareNibble"), 3);
    EXPECT_EQ(cell(*frame, 1, 1), QStringLiteral("11110000"));
    for (const SlotCall& c : analysis_.calls)
        EXPECT_TRUE(c.inScope) << c.what;
}
