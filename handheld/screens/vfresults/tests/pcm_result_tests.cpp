// The VF-channel result frame through the program's own module list and main
// dialog on the simulated board (line A hears its own transmitter) and a
// virtual clock: its pages and paging, the basic-result and alarm pages of
// each frame structure, the single-error button, timed and scheduled starts,
// and a whole run from the launcher to Back.
#include "CE1Line.h"
#include "CErrorInsertion.h"
#include "CPCMFunction.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTerminalResAnalysisDlgs.h"
#include "globals.h"
#include "key_driver.h"
#include "launched_engine_test.h"
#include "list_ctrl.h"
#include "pcm_result_dlg.h"
#include "pcm_result_pages.h"
#include "result_screen_checks.h"
#include "shell_messages.h"
#include "start_settings.h"
#include "string_table.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using W = CPCMResultDlg;
using Texts = QStringList;

// Each test begins on the VF-channel set-up page opened by the launcher, with error insertion off
// unless the test sets a mode.
class PcmResultTest : public LaunchedEngineTest<CPCMFunction> {
  protected:
    void SetUp() override
    {
        launch(PageKind::CPCMSetBaseDlg, &CMainDlg::ShowPCMSetup);
        // If launching leaves engine_ null, the mode is not set, so a failed launch cannot crash
        // SetUp.
        if (engine_)
            engine_->SetErrorMode(CErrorInsertion::kOff);
    }
    // The frame as the set-up page's Start opens it, past its posted start.
    W& open(int frameType)
    {
        // The engine and the frame get the same frame type.
        engine_->SetFrameType(static_cast<std::uint8_t>(frameType));
        EXPECT_TRUE(main_->ShowPCMResult(engine_, frameType));
        auto* frame = dynamic_cast<W*>(main_->CurrentPage());
        EXPECT_NE(frame, nullptr);
        // Delivers the start the frame posts, so the test runs before anything is checked.
        QCoreApplication::sendPostedEvents();
        return *frame;
    }
    static QString caption(const CPCMResBaseDlg& page)
    {
        return page.GetDlgItemText(CTerminalResBaseDlg::kCaptionId);
    }
    // The slot of the one sub-page shown, -1 for none or several.
    static int shownSlot(const CPCMResBaseDlg& page)
    {
        int shown = -1;
        // Scans every slot: none visible, or two such as slots 1 and 2, gives -1.
        for (int slot = 0; slot < BasePagerModel::kSlots; ++slot) {
            const QWidget* sub = page.GetSubPage(slot);
            if (sub && sub->isVisibleTo(&page)) {
                if (shown >= 0)
                    return -1;
                shown = slot;
            }
        }
        return shown;
    }
};

} // namespace

TEST_F(PcmResultTest, FourPagesPagedByTheArrowsAndTheKeysWrapping)
{
    W& w = open(CE1Line::kPcm30);
    const Texts titles = {"Базовый анализ(1/4)", "Сек. с ошибками(2/4)", "Анализ сигнала(3/4)",
                          "Анализ цикла(4/4)"};
    EXPECT_EQ(w.GetDlgItemText(W::kTitleId), titles[0]);
    // True only when page n alone is visible and both the title and the current page index agree
    // with it.
    auto shownIs = [&](int n) {
        for (int i = 1; i <= 4; ++i)
            if (w.GetPage(i)->isVisibleTo(&w) != (i == n))
                return false;
        return w.GetDlgItemText(W::kTitleId) == titles[n - 1] && w.GetCurrentPage() == n;
    };
    // Previous from page 1 wraps to page 4, and Next from page 4 wraps back to 1; the Left and
    // Right keys do the same.
    w.Item<CSkinButton>(W::kPrevId)->click();
    EXPECT_TRUE(shownIs(4));
    w.Item<CSkinButton>(W::kNextId)->click();
    EXPECT_TRUE(shownIs(1));
    // The window answers every page key with -1, handled or not.
    EXPECT_EQ(qv::sendMessage(&w, WM_PAGE_KEY, qv::KeyLeft, 0), -1);
    EXPECT_TRUE(shownIs(4));
    EXPECT_EQ(qv::sendMessage(&w, WM_PAGE_KEY, qv::KeyRight, 0), -1);
    EXPECT_TRUE(shownIs(1));
    for (int n = 2; n <= 4; ++n) {
        qv::sendMessage(&w, WM_PAGE_KEY, qv::KeyRight, 0);
        EXPECT_TRUE(shownIs(n)) << n;
    }
    // Other keys do nothing here.
    EXPECT_EQ(qv::sendMessage(&w, WM_PAGE_KEY, qv::KeyOk, 0), -1);
    EXPECT_TRUE(shownIs(4));
    // No Save on this frame; the bottom row is settings, one error, start/stop.
    EXPECT_EQ(w.GetDlgItem(W::kSaveId), nullptr);
    EXPECT_EQ(w.GetDlgItemText(W::kStartStopId), QStringLiteral("Стоп"));
    EXPECT_EQ(w.GetDlgItemText(W::kSettingsId), QStringLiteral("Настройки"));
}

TEST_F(PcmResultTest, FrameStructureChoosesTheSubPagesAndTheAlarmRows)
{
    struct Case {
        int frameType;
        Texts captions; // from sub-page 1 on; empty: untitled
        Texts alarms;
    };
    const QString signal = QStringLiteral("Потеря сигнала"), ais = QStringLiteral("AIS"),
                  slip = QStringLiteral("Проскальз. Часов"), remote = QStringLiteral("Удал. Ошибки"),
                  remoteMf = QStringLiteral("Удал. Ошибки MF"), frame = QStringLiteral("Потеря кадров"),
                  cas = QStringLiteral("Потеря CAS MF"), crc = QStringLiteral("Потеря CRC MF");
    // Unframed has no captions and three alarm rows; CRC-4 framing adds two sub-pages and the CRC
    // MF row; PCM31 drops both multiframe rows.
    const Case cases[] = {
        {CE1Line::kUnframed, {}, {signal, ais, slip}},
        {CE1Line::kPcm30,
         {"FAS Ошибки(1/2)", "CODE Ошибки(2/2)"},
         {signal, ais, remote, remoteMf, frame, cas}},
        {CE1Line::kPcm30Crc,
         {"FAS Ошибки(1/4)", "CODE Ошибки(2/4)", "CRC4 Ошибки(3/4)", "E-BIT Ошибки(4/4)"},
         {signal, ais, remote, remoteMf, frame, cas, crc}},
        {CE1Line::kPcm31, {"FAS Ошибки(1/2)", "CODE Ошибки(2/2)"}, {signal, ais, remote, frame}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameType);
        W& w = open(c.frameType);
        CPCMResBaseDlg& base = *w.BasePage();
        // Slot 0 is never created for this frame.
        EXPECT_EQ(base.GetSubPage(0), nullptr) << "no bit-error sub-page";
        EXPECT_EQ(ListColumn(w.AlarmPage(), 0), c.alarms);
        EXPECT_EQ(shownSlot(base), 1) << "FAS first";
        auto* prev = base.Item<CSkinButton>(CTerminalResBaseDlg::kPrevId);
        auto* next = base.Item<CSkinButton>(CTerminalResBaseDlg::kNextId);
        // Unframed: the arrows leave slot 1 shown and the caption empty.
        if (c.captions.isEmpty()) {
            EXPECT_EQ(caption(base), QString());
            next->click();
            prev->click();
            prev->click();
            EXPECT_EQ(shownSlot(base), 1);
            EXPECT_EQ(caption(base), QString());
        } else {
            EXPECT_EQ(caption(base), c.captions.first());
            // Previous from the first caption wraps to the last, for example "(1/4)" to "(4/4)"
            // with CRC-4.
            prev->click();
            EXPECT_EQ(caption(base), c.captions.last());
            next->click();
            EXPECT_EQ(caption(base), c.captions.first());
            for (int i = 1; i < c.captions.size(); ++i) {
                next->click();
                EXPECT_EQ(caption(base), c.captions[i]);
            }
            // Next after the last caption wraps to the first.
            next->click();
            EXPECT_EQ(caption(base), c.captions.first());
        }
        // Leaving stops the test by the stop question.
        MessageBoxRecorder yes;
        // The recorder answers the stop question yes; deferred deletes then destroy the frame
        // before the next case opens one.
        main_->OnBack();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // ASSERT ends the test instead of opening the next case on a test still running.
        ASSERT_EQ(g_testRunning.load(), 0);
        EXPECT_FALSE(engine_->IsRunning());
    }
}

TEST_F(PcmResultTest, SingleErrorButtonOnlyInErrorModeZero)
{
    // Only kSingle expects an enabled button.
    const std::pair<std::uint8_t, bool> cases[] = {
        {CErrorInsertion::kSingle, true}, {CErrorInsertion::kRate, false}, {CErrorInsertion::kOff, false}};
    for (const auto& [mode, enabled] : cases) {
        SCOPED_TRACE(int(mode));
        engine_->SetErrorMode(mode);
        W& w = open(CE1Line::kPcm31);
        QWidget* button = w.GetDlgItem(W::kSingleErrorId);
        ASSERT_NE(button, nullptr);
        // The button is always shown; only whether it is enabled varies.
        EXPECT_TRUE(button->isVisibleTo(&w));
        EXPECT_EQ(button->isEnabled(), enabled);
        // A later change of the mode leaves the button as it was.
        engine_->SetErrorMode(enabled ? CErrorInsertion::kOff : CErrorInsertion::kSingle);
        EXPECT_EQ(button->isEnabled(), enabled);
        MessageBoxRecorder yes;
        main_->OnBack();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PcmResultTest, EveryTickRefreshesAllFourSubPagesAndThePageBehind)
{
    W& w = open(CE1Line::kPcm30Crc);
    // WaitUntil polls until the elapsed display catches up with the virtual clock; a failure
    // prints the text it saw.
    ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(3500)));
    ASSERT_TRUE(WaitUntil([&] { return w.GetDlgItemText(W::kElapsedId).endsWith("00D00H00M02S"); }))
        << w.GetDlgItemText(W::kElapsedId).toStdString();
    // Error-free seconds count on every sub-page, shown or hidden.
    for (int slot = 1; slot < BasePagerModel::kSlots; ++slot) {
        SCOPED_TRACE(slot);
        // Row 1, column 1 of each sub-page.
        EXPECT_GE(w.BasePage()->GetSubPage(slot)->GetList()->GetItemText(1, 1).toInt(), 1);
    }
    // Line A hears its own transmitter, so the signal page reports the 2048000 Hz line rate.
    EXPECT_EQ(w.SignalPage()->GetList()->GetItemText(0, 1), QStringLiteral("2048000 Hz"));
}

TEST_F(PcmResultTest, TimedAndScheduledStartsFollowTheVfStartSettings)
{
    // Timed: 5 s, stopped 6.5 s after opening without a message.
    PcmStartType = kTimedStart;
    PcmTestLength = 5;
    {
        MessageBoxRecorder boxes;
        W& w = open(CE1Line::kPcm30);
        ASSERT_EQ(g_testRunning.load(), 1);
        // At 6499 ms the test still runs; one more millisecond stops it, so the boundary lies
        // exactly 6.5 s after opening.
        ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(6499)));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(g_testRunning.load(), 1);
        ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(1)));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(g_testRunning.load(), 0);
        EXPECT_FALSE(engine_->IsRunning());
        EXPECT_EQ(w.GetDlgItemText(W::kStartStopId), QStringLiteral("Старт"));
        // The timed stop puts the start type back to manual and leaves nothing unsaved.
        EXPECT_EQ(PcmStartType, kManualStart);
        EXPECT_EQ(g_resultUnsaved.load(), 0);
        EXPECT_TRUE(boxes.shown.empty());
        // Back on the test the timer stopped asks nothing.
        main_->OnBack();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(boxes.shown.empty());
    }
    // Scheduled for a moment already past: 253, "Старт", nothing started.
    PcmStartType = kScheduledStart;
    // A start time already past.
    PcmStartTime = {2001, 1, 1, 0, 0, 0};
    MessageBoxRecorder boxes;
    W& w = open(CE1Line::kPcm30);
    // Exactly one warning, string 253, and the button offers Start.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Внимание"));
    EXPECT_EQ(boxes.shown[0].text, LoadStringById(253));
    EXPECT_EQ(w.GetDlgItemText(W::kStartStopId), QStringLiteral("Старт"));
    EXPECT_EQ(g_testRunning.load(), 0);
    EXPECT_FALSE(engine_->IsRunning());
    // The operator starts it by hand.
    w.Item<CSkinButton>(W::kStartStopId)->click();
    EXPECT_EQ(g_testRunning.load(), 1);
    EXPECT_TRUE(engine_->IsRunning());
    EXPECT_EQ(w.GetDlgItemText(W::kStartStopId), QStringLiteral("Стоп"));
    // Starting by hand adds no box.
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(PcmResultTest, FromTheLauncherThroughStopAndStartToBack)
{
    // PCM30 sending a remote alarm (alarm 6) to itself.
    engine_->SetFrameType(CE1Line::kPcm30);
    engine_->SetAlarmType(6);
    ASSERT_TRUE(main_->ShowPCMResult(engine_, CE1Line::kPcm30));
    auto* w = dynamic_cast<W*>(main_->CurrentPage());
    ASSERT_NE(w, nullptr);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(g_testRunning.load(), 1);
    ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(4500)));
    ASSERT_TRUE(WaitUntil([&] { return w->GetDlgItemText(W::kElapsedId).endsWith("00D00H00M03S"); }))
        << w->GetDlgItemText(W::kElapsedId).toStdString();
    // The full elapsed line: a padded label, then days, hours, minutes and seconds.
    EXPECT_EQ(w->GetDlgItemText(W::kElapsedId), QStringLiteral("начало тестов          00D00H00M03S"));
    EXPECT_EQ(w->SignalPage()->GetList()->GetItemText(0, 1), QStringLiteral("2048000 Hz"));
    const Texts names = ListColumn(w->AlarmPage(), 0);
    // The remote-alarm row is found by name, since rows differ by frame type; after three seconds
    // its count is at least 2.
    const int remote = static_cast<int>(names.indexOf(QStringLiteral("Удал. Ошибки")));
    ASSERT_GE(remote, 0);
    EXPECT_GE(w->AlarmPage()->GetList()->GetItemText(remote, 1).toInt(), 2);

    {
        MessageBoxRecorder boxes;
        // Stop asks one question, which the recorder answers yes, so the test stops.
        w->Item<CSkinButton>(W::kStartStopId)->click();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Внимание"));
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Остановить тест?"));
    }
    EXPECT_EQ(g_testRunning.load(), 0);
    EXPECT_FALSE(engine_->IsRunning());
    // Stopping leaves nothing unsaved, because this test keeps no records.
    EXPECT_EQ(g_resultUnsaved.load(), 0);
    EXPECT_EQ(w->GetDlgItemText(W::kStartStopId), QStringLiteral("Старт"));
    {
        // Start again: no question, a new run from zero.
        MessageBoxRecorder boxes;
        w->Item<CSkinButton>(W::kStartStopId)->click();
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(g_testRunning.load(), 1);
        // Starting again begins the elapsed count from zero.
        EXPECT_EQ(engine_->GetElapsedSeconds(), 0u);
        EXPECT_EQ(g_resultUnsaved.load(), 0);
        // A second Stop asks again: one box in this scope.
        w->Item<CSkinButton>(W::kStartStopId)->click();
        ASSERT_EQ(boxes.shown.size(), 1u);
    }
    // The settings list of the VF-channel engine.
    const QStringList settings = SettingsListTexts(*w, W::kSettingsId);
    // The list holds the engine's frame type; a failure prints every entry.
    EXPECT_TRUE(settings.contains(QStringLiteral("PCM30"))) << settings.join('|').toStdString();
    // Back on a stopped test: no question, the frame goes.
    MessageBoxRecorder boxes;
    // Back on a stopped test asks nothing and removes the frame.
    main_->OnBack();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_NE(main_->CurrentPage(), w);
}

TEST_F(PcmResultTest, TheLauncherOpensTheFrameOnlyForTheVfEngine)
{
    // A Datacom engine fails the factory's dynamic_cast, so ShowPCMResult opens nothing and
    // returns false.
    auto* other = modules_.Activate(EngineKind::Datacom);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(main_->ShowPCMResult(other, 1));
}
