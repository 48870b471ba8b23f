// Pop-ups on a real X server without a compositor, grabbed from the X screen.
#include "screen_probe.h"
#include "sys_colors.h"
#include "xvfb_screen.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

QRgb rgb(const QImage& grab, int x, int y)
{
    return grab.pixel(x, y) & 0xFFFFFF;
}

QRgb sys(int index)
{
    return ToQColor(GetSysColor(index)).rgb() & 0xFFFFFF;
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

} // namespace

TEST(PopUpOnXServer, TheTwoUnpaintedCornersShowTheScreenBeneath)
{
    XvfbScreen screen;
    QString why;
    if (!screen.Start(kProbeScreen, &why))
        GTEST_SKIP() << "no X server for the screen grabs: " << qPrintable(why);
    QProcess probe;
    probe.setProcessEnvironment(screen.ClientEnvironment());
    probe.start(QStringLiteral(QV_UI_SCREEN_PROBE), {});
    ASSERT_TRUE(probe.waitForStarted(10000));
    QByteArray said;
    QElapsedTimer waited;
    waited.start();
    // A loaded machine may take a while to start the probe: a quiet second is no failure.
    while (!said.contains("ready\n") && waited.elapsed() < 30000 && probe.state() == QProcess::Running) {
        probe.waitForReadyRead(1000);
        said += probe.readAllStandardOutput();
    }
    ASSERT_TRUE(said.contains("ready\n")) << said.constData() << probe.readAllStandardError().constData();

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

    probe.closeWriteChannel();
    if (!probe.waitForFinished(10000))
        probe.kill();
    probe.waitForFinished(5000);
}
