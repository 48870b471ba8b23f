// Pop-ups on a real X server without a compositor, grabbed from the X screen.
#include "screen_probe.h"
#include "sys_colors.h"
#include "ui_test_util.h"
#include "xvfb_screen.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

QRgb rgb(const QImage& grab, int x, int y)
{
    return grab.pixel(x, y) & 0xFFFFFF;
}

// Pixels of the square whose top left is (left, top) that are not the backdrop's.
int notBackdrop(const QImage& grab, int left, int top)
{
    int wrong = 0;
    for (int y = top; y < top + 6; ++y)
        for (int x = left; x < left + 6; ++x)
            if (rgb(grab, x, y) != (ProbeBackdropPixel(x, y) & 0xFFFFFF))
                ++wrong;
    return wrong;
}

// Pixels of the grab in the button-face colour of the pop-ups.
int faceColoured(const QImage& grab)
{
    int n = 0;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x)
            n += rgb(grab, x, y) == sys(COLOR_BTNFACE) ? 1 : 0;
    return n;
}

// Runs the probe with the mode on the screen until it says "ready".
bool startProbe(QProcess& probe, const XvfbScreen& screen, const QString& mode, QByteArray* said)
{
    probe.setProcessEnvironment(screen.ClientEnvironment());
    probe.start(QStringLiteral(QV_UI_SCREEN_PROBE), {mode});
    if (!probe.waitForStarted(10000))
        return false;
    QElapsedTimer waited;
    waited.start();
    // A loaded machine may take a while to start the probe: a quiet second is no failure.
    while (!said->contains("ready\n") && waited.elapsed() < 30000 && probe.state() == QProcess::Running) {
        probe.waitForReadyRead(1000);
        *said += probe.readAllStandardOutput();
    }
    return said->contains("ready\n");
}

void endProbe(QProcess& probe)
{
    probe.closeWriteChannel();
    if (!probe.waitForFinished(10000))
        probe.kill();
    probe.waitForFinished(5000);
}

} // namespace

TEST(PopUpOnXServer, ModalPopUpsOverAModalWindowAreOnTheScreen)
{
    // A screen larger than the program's, as a desktop's: part of the root
    // shows beside our windows.
    XvfbScreen screen;
    QString why;
    if (!screen.Start(QSize(480, 640), &why))
        GTEST_SKIP() << "no X server for the screen grabs: " << qPrintable(why);
    // The stop question, the name keyboard, the settings wizard: each run
    // modally over a modal window, as the program runs them.
    for (const char* mode : {"message", "keyboard", "wizard"}) {
        SCOPED_TRACE(mode);
        QProcess probe;
        QByteArray said;
        ASSERT_TRUE(startProbe(probe, screen, QString::fromLatin1(mode), &said))
            << said.constData() << probe.readAllStandardError().constData();
        const QImage grab = screen.Grab(&why);
        ASSERT_FALSE(grab.isNull()) << qPrintable(why);
        // A pop-up drawn on the screen shows its face; one left black shows none.
        EXPECT_GT(faceColoured(grab), 2000);
        endProbe(probe);
    }
}

TEST(PopUpOnXServer, TheTwoUnpaintedCornersShowTheScreenBeneath)
{
    XvfbScreen screen;
    QString why;
    if (!screen.Start(kProbeScreen, &why))
        GTEST_SKIP() << "no X server for the screen grabs: " << qPrintable(why);
    QProcess probe;
    QByteArray said;
    ASSERT_TRUE(startProbe(probe, screen, QStringLiteral("shadow"), &said))
        << said.constData() << probe.readAllStandardError().constData();

    const QImage grab = screen.Grab(&why);
    ASSERT_FALSE(grab.isNull()) << qPrintable(why);
    const QRect p = kProbePopup;
    EXPECT_EQ(rgb(grab, 10, 10), ProbeBackdropPixel(10, 10) & 0xFFFFFF) << "the backdrop is on screen";
    // Top right (x >= W - 6, y < 6) and bottom left (x < 6, y >= H - 6).
    EXPECT_EQ(notBackdrop(grab, p.right() - 5, p.top()), 0);
    EXPECT_EQ(notBackdrop(grab, p.left(), p.bottom() - 5), 0);
    // The rest is the pop-up's own: outline, panel, the shadow bands.
    EXPECT_EQ(rgb(grab, p.left(), p.top()), 0x404040u);
    EXPECT_EQ(rgb(grab, p.center().x(), p.center().y()), sys(COLOR_BTNFACE));
    EXPECT_EQ(rgb(grab, p.right() - 2, p.center().y()), sys(COLOR_GRAYTEXT));
    EXPECT_EQ(rgb(grab, p.center().x(), p.bottom() - 2), sys(COLOR_GRAYTEXT));
    EXPECT_EQ(rgb(grab, p.right() - 2, p.top() + 6), sys(COLOR_GRAYTEXT))
        << "the band starts below the corner";
    EXPECT_EQ(rgb(grab, p.left() + 6, p.bottom() - 2), sys(COLOR_GRAYTEXT));

    endProbe(probe);
}
