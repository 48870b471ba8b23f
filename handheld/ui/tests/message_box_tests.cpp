/*
 * Drives the modal message box and the timed message window. DoMessageBox blocks until it is
 * answered, so the tests schedule a callback with whenModal that inspects the box once it is shown
 * and then presses a button or key. Answering OK gives 1 and cancel gives 2. MessageBoxRecorder
 * answers from a queue and logs each call without showing a window. The message-window tests turn
 * the window on with EnableMessageWnd, and each waits for the open window to close before ending.
 */
#include "CMessageWnd.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "key_driver.h"
#include "ui_test_util.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Filled inside the modal callback. The defaults (cancel visible, offset 999) make a callback that
// never ran fail the checks.
struct Seen {
    bool visibleCancel = true;
    QString okCaption;
    QString cancelCaption;
    int okCentreOffset = 999;
    bool hasIcon = false;
    int textLeft = 0;
};

// Runs DoMessageBox, looks at the box and presses the button with pressId.
int runBox(int oneButton, int iconKind, int pressId, Seen& seen)
{
    whenModal<CQVMessageBox>([&seen, pressId](CQVMessageBox& box) {
        auto* ok = box.Item<CSkinButton>(IDOK);
        auto* cancel = box.Item<CSkinButton>(IDCANCEL);
        seen.visibleCancel = cancel->isVisible();
        seen.okCaption = ok->text();
        seen.cancelCaption = cancel->text();
        // Horizontal distance of OK's centre from the box's centre. The one-button form allows at
        // most 1 pixel.
        seen.okCentreOffset = ok->geometry().center().x() - box.rect().center().x();
        seen.hasIcon = box.HasIcon();
        seen.textLeft = box.TextRect().left();
        // Pressed last, after everything is recorded, because the click ends the modal loop.
        QTest::mouseClick(box.Item<CSkinButton>(pressId), Qt::LeftButton);
    });
    return DoMessageBox(QStringLiteral("Ошибка"), QStringLiteral("Текст"), oneButton, iconKind);
}

} // namespace

TEST(MessageBox, OneButtonFormShowsACentredOk)
{
    Seen seen;
    EXPECT_EQ(runBox(1, 3, IDOK, seen), 1);
    EXPECT_FALSE(seen.visibleCancel);
    EXPECT_EQ(seen.okCaption, QStringLiteral("OK"));
    EXPECT_LE(std::abs(seen.okCentreOffset), 1);
    EXPECT_TRUE(seen.hasIcon);
    EXPECT_EQ(seen.textLeft, 4 + 55); // message area at x 4, text after the icon
}

TEST(MessageBox, TwoButtonFormAnswersYesAndNo)
{
    Seen seen;
    EXPECT_EQ(runBox(0, 1, IDOK, seen), 1);
    EXPECT_TRUE(seen.visibleCancel);
    EXPECT_EQ(seen.okCaption, QStringLiteral("Да"));
    EXPECT_EQ(seen.cancelCaption, QStringLiteral("Нет"));
    EXPECT_EQ(runBox(0, 1, IDCANCEL, seen), 2);
    EXPECT_EQ(runBox(5, 4, IDCANCEL, seen), 2); // any flag but 1 asks
    EXPECT_FALSE(seen.hasIcon);                 // kind 4: no icon
    EXPECT_EQ(seen.textLeft, 4 + 15);
}

TEST(MessageBox, EnterActsAsOkAndOtherKeysDoNothing)
{
    qv::KeyDriver driver;
    whenModal<CQVMessageBox>([](CQVMessageBox& box) {
        // Escape and Down are sent first. After 20 ms the timer checks the box is still open, then
        // Return closes it with answer 1.
        QTest::keyClick(&box, Qt::Key_Escape);
        QTest::keyClick(&box, Qt::Key_Down);
        QTimer::singleShot(20, &box, [&box] {
            EXPECT_TRUE(box.isVisible());
            QTest::keyClick(&box, Qt::Key_Return);
        });
    });
    EXPECT_EQ(DoMessageBox(QStringLiteral("Вопрос"), QStringLiteral("Сохранить?"), 0, 1), 1);
}

TEST(MessageBox, RecorderAnswersWithoutAWindow)
{
    MessageBoxRecorder recorder;
    recorder.answers.push_back(2);
    // The first call takes the queued 2. Each call's caption and icon kind are kept in shown.
    EXPECT_EQ(DoMessageBox(QStringLiteral("a"), QStringLiteral("b"), 0, 1), 2);
    EXPECT_EQ(DoMessageBox(QStringLiteral("c"), QStringLiteral("d"), 1, 3), 1);
    ASSERT_EQ(recorder.shown.size(), 2u);
    EXPECT_EQ(recorder.shown[1].caption, QStringLiteral("c"));
    EXPECT_EQ(recorder.shown[1].iconKind, 3);
}

TEST(MessageWnd, OneWindowAtATimeAndNoneWithoutPictureOrBothTexts)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("goodbye.bmp"));
    // If the window is disabled, or has neither both texts nor a readable picture, ShowMessageWnd
    // returns 0 and opens nothing.
    EnableMessageWnd(0);
    EXPECT_EQ(
        ShowMessageWnd(1000, missing, QStringLiteral("VYRK-7340"), QStringLiteral("V1.1.5"), 1, nullptr), 0);
    EnableMessageWnd(1);
    EXPECT_EQ(ShowMessageWnd(1000, missing, QString(), QString(), 1, nullptr), 0);
    EXPECT_EQ(OpenMessageWnd(), nullptr);

    ASSERT_EQ(
        ShowMessageWnd(100, missing, QStringLiteral("Анализатор#E1"), QStringLiteral("V1.1.5"), 0, nullptr),
        1);
    CMessageWnd* open = OpenMessageWnd();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->size(), QSize(272, 480)); // no picture: full screen, white
    EXPECT_EQ(open->BackgroundColor(), 0xFFFFFFu);
    // While one window is open, another request is refused with 0 and the same window stays open.
    EXPECT_EQ(ShowMessageWnd(100, missing, QStringLiteral("x"), QStringLiteral("y"), 1, nullptr), 0);
    EXPECT_EQ(OpenMessageWnd(), open);
    // Opened with 100 as its first argument, the window must close on its own within two seconds.
    QTRY_VERIFY_WITH_TIMEOUT(OpenMessageWnd() == nullptr, 2000); // closed by its timer
}

TEST(MessageWnd, PictureSetsTheBackgroundAndTheSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.bmp"));
    QImage picture(40, 30, QImage::Format_RGB32);
    // A single-colour 40 × 30 picture with one red pixel. The window takes the picture's size,
    // reports its fill as 0x996633 with red in the low byte, and draws the picture itself.
    picture.fill(QColor(0x33, 0x66, 0x99));
    picture.setPixel(20, 20, qRgb(255, 0, 0));
    ASSERT_TRUE(picture.save(path, "BMP"));
    EnableMessageWnd(1);
    ASSERT_EQ(ShowMessageWnd(60000, path, QString(), QString(), 0, nullptr), 1);
    CMessageWnd* wnd = OpenMessageWnd();
    EXPECT_EQ(wnd->size(), QSize(40, 30));
    EXPECT_EQ(wnd->BackgroundColor(), 0x996633u);
    const QImage img = renderOver(*wnd);
    EXPECT_EQ(rgbAt(img, 20, 20), 0xFF0000u);
    // Opened with 60000, so it is closed explicitly rather than left to its timer.
    wnd->Close();
    QTRY_VERIFY_WITH_TIMEOUT(OpenMessageWnd() == nullptr, 2000);
}
