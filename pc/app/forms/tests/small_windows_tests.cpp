/*
 * Exercises the small status, waiting, input-box and about windows through their public widgets
 * and the globals they share. Timed windows run under a virtual clock installed per test, so time
 * moves only when the test advances it, while runUntil pumps real events until a condition holds.
 * Windows that free themselves are watched through QPointer, which turns null once their deferred
 * delete has run.
 */
#include "forms_fixture.h"

#include "U_ShowStatus.h"
#include "clock.h"
#include "link_globals.h"
#include "u_InputBoxFrm.h"
#include "u_WaitingFrm.h"
#include "u_about.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Lets events (and deferred deletes) run until `cond` holds, for at most 10 s.
bool runUntil(const std::function<bool()>& cond)
{
    // QElapsedTimer measures real time, not the virtual clock, so the 10 s limit still applies
    // while the test's clock stands still.
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > 10000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        // processEvents called outside a running event loop does not deliver deleteLater requests,
        // so they are flushed explicitly; without this a QPointer to a self-freeing window would
        // never become null.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

// Installs a fresh VirtualClock for each test and removes it in TearDown, so the global clock
// never points at a destroyed fixture member.
class OnVirtualClock : public ::testing::Test {
  protected:
    void SetUp() override { qv::setClock(&clock); }
    void TearDown() override { qv::setClock(nullptr); }
    qv::VirtualClock clock;
};

using ShowStatus = OnVirtualClock;

TEST_F(ShowStatus, StepProgressStopsAtTheTopAndNeverGoesBack)
{
    ShowStatusFrm = new TShowStatusFrm;
    EXPECT_EQ(ShowStatusFrm->size(), QSize(294, 28));
    QProgressBar* bar = ShowStatusFrm->ProgressBar;
    ShowStatusFrm->show();

    const qint64 start = clock.monotonicMs();
    // From 0, a requested 150 stops at 100 after 100 steps, and the virtual clock moves 100 ms,
    // one per step.
    StepProgress(150);
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(clock.monotonicMs() - start, 100); // one 1 ms pause per step

    bar->setValue(40);
    const qint64 before = clock.monotonicMs();
    // Targets at or below the current value (40, then 10) leave both the bar and the clock
    // untouched; 43 then moves it by 3 steps.
    StepProgress(40);
    StepProgress(10);
    EXPECT_EQ(bar->value(), 40);
    EXPECT_EQ(clock.monotonicMs(), before);
    StepProgress(43);
    EXPECT_EQ(bar->value(), 43);

    delete ShowStatusFrm;
    // Deleting the window is expected to clear the global pointer, which the following
    // StepProgress call relies on.
    EXPECT_EQ(ShowStatusFrm, nullptr);
    StepProgress(50); // no window: nothing to do
}

using Waiting = OnVirtualClock;

TEST_F(Waiting, ClosesItselfAfterSeventyTicksOfHalfASecond)
{
    QPointer<TWaitingFrm> w = new TWaitingFrm;
    EXPECT_EQ(w->size(), QSize(460, 42));
    w->show();
    EXPECT_EQ(w->ProgressBar->value(), 0);
    // Each tick is 500 ms. At 499 ms the bar must not have moved, and the last millisecond makes
    // it step. After 69 ticks the window is still open; the 70th closes it.
    for (int tick = 1; tick < 70; ++tick) {
        clock.advance(std::chrono::milliseconds(499));
        QApplication::processEvents();
        ASSERT_EQ(w->ProgressBar->value(), tick - 1);
        clock.advance(std::chrono::milliseconds(1));
        // The timer's step may need several event passes, so the test waits for it instead of
        // checking once.
        ASSERT_TRUE(runUntil([&] { return w->ProgressBar->value() == tick; })) << "tick " << tick;
    }
    EXPECT_TRUE(w->isVisible());
    clock.advance(std::chrono::milliseconds(500));
    EXPECT_TRUE(runUntil([&] { return w.isNull(); })) << "the window did not close and free itself";
}

TEST(InputBox, CancelLeavesTheTextAndOkTakesTheTypedOne)
{
    QString text = QStringLiteral("before");
    WhenModal<TfrmInputBox>([](TfrmInputBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Имя"));
        EXPECT_EQ(box->txtLabel->text(), QStringLiteral("Введите имя:"));
        EXPECT_EQ(box->edtinputBox->text(), QStringLiteral("before"));
        box->edtinputBox->setText(QStringLiteral("typed but cancelled"));
        box->btnCancel->click();
    });
    // Cancel returns false and leaves the caller's string as it was, although the edit had been
    // changed.
    EXPECT_FALSE(ShowInputBox(QStringLiteral("Имя"), QStringLiteral("Введите имя:"), text));
    EXPECT_EQ(text, QStringLiteral("before"));

    WhenModal<TfrmInputBox>([](TfrmInputBox* box) {
        box->edtinputBox->setText(QStringLiteral("after"));
        box->btnOK->click();
    });
    // OK returns true and copies the typed text back into the caller's string.
    EXPECT_TRUE(ShowInputBox(QStringLiteral("Имя"), QStringLiteral("Введите имя:"), text));
    EXPECT_EQ(text, QStringLiteral("after"));
}

TEST(InputBox, DefaultTexts)
{
    // Built directly, without ShowInputBox, the box keeps its default title and label.
    TfrmInputBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("提示"));
    EXPECT_EQ(box.txtLabel->text(), QStringLiteral("请在下面输入记录名称："));
}

class About : public ::testing::Test {
  protected:
    void TearDown() override { OemFactoryNo = saved; }
    // Captured when the fixture is built, before the test changes the global, and put back in
    // TearDown so later tests see the original number.
    std::int32_t saved = OemFactoryNo;
};

TEST_F(About, PageTitleAndVersionFollowTheBrand)
{
    const struct {
        int oem;
        const char* page;
        const char* title;
        int points;
    } cases[] = {
        {0, "qv", "QuorvanePro", 14}, {4, "mk", "QuorvanePro", 14},
        {8, "RN", "QuorvanePro", 14}, {16, "wt", "Tindmoor Manage Center", 11},
        {3, "qv", "QuorvanePro", 14}, // any other number keeps the first page
    };
    // The four listed numbers each pick a page; 3 stands for any other value and falls back to the
    // first page.
    for (const auto& c : cases) {
        OemFactoryNo = c.oem;
        QPointer<Tfrm_about> box = new Tfrm_about(QStringLiteral("7.0.4.1063"));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Справка"));
        EXPECT_EQ(box->Notebook1->currentWidget()->objectName(), QString::fromLatin1(c.page)) << c.oem;
        EXPECT_EQ(box->lblTitle->text(), QString::fromLatin1(c.title)) << c.oem;
        EXPECT_EQ(box->lblTitle->font().pointSize(), c.points) << c.oem;
        // The four-part version 7.0.4.1063 is shown as V 7.4 (Build 1063): the first and third
        // parts, then the last as the build number.
        EXPECT_EQ(box->labver->text(), QStringLiteral("V 7.4 (Build 1063)"));
        const int titleCentre = box->lblTitle->x() + box->lblTitle->width() / 2;
        const int boxCentre = box->GroupBox1->x() + box->GroupBox1->width() / 2;
        // The title must sit centred over the group box; a 1 px tolerance absorbs the integer
        // halving of odd widths.
        EXPECT_LE(std::abs(titleCentre - boxCentre), 1);
        delete box;
    }
    // A version with only two parts yields an empty string.
    EXPECT_EQ(Tfrm_about::VersionText(QStringLiteral("7.0")), QString());
}

TEST_F(About, FreesItselfWhenClosed)
{
    QPointer<Tfrm_about> seen;
    bool shown = false;
    WhenModal<Tfrm_about>(
        [&](Tfrm_about* box) {
            seen = box;
            box->btnOK->click();
        },
        &shown);
    // Execute shows the box modally; after OK closes it, the box is expected to free itself, which
    // runUntil waits for.
    Tfrm_about::Execute(QStringLiteral("1.0.0.1"));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(runUntil([&] { return seen.isNull(); }));
}

} // namespace
