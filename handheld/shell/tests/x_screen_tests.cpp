// The program on a real X server, watched as a technician would: grabs of the
// X screen while the start-up and power-off pauses block the UI thread.
#include "xvfb_screen.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Larger than the program's 272 x 480 at the top left: part of the root
// shows beside it, as on a desktop.
constexpr QSize kScreen(400, 560);
constexpr QSize kProgram(272, 480);

QImage shippedPicture(const char* name)
{
    return QImage(QStringLiteral(QV_SOURCE_DIR "/data/handheld/home/") + QLatin1String(name), "BMP")
        .convertToFormat(QImage::Format_RGB32);
}

// The picture centred on the program's screen, every pixel as in the file.
bool showsPicture(const QImage& grab, const QImage& picture)
{
    const QPoint at((kProgram.width() - picture.width()) / 2, (kProgram.height() - picture.height()) / 2);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((grab.pixel(at.x() + x, at.y() + y) & 0xFFFFFF) != (picture.pixel(x, y) & 0xFFFFFF))
                return false;
    return true;
}

// Something other than the background drawn in the band of rows [top, bottom).
bool textInBand(const QImage& grab, QRgb background, int top, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int x = 5; x < 267; ++x)
            if ((grab.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF))
                return true;
    return false;
}

// The main dialog's title row: the title colour 0x996633 (RGB 33 66 99) at both ends.
bool showsMainDialog(const QImage& grab)
{
    const QRgb title = qRgb(0x33, 0x66, 0x99) & 0xFFFFFF;
    return (grab.pixel(1, 1) & 0xFFFFFF) == title && (grab.pixel(270, 1) & 0xFFFFFF) == title &&
           (grab.pixel(1, 20) & 0xFFFFFF) == title;
}

// When a picture was first and last seen on screen (ms since the program
// started), and how many grabs showed it.
struct Seen {
    qint64 first = -1;
    qint64 last = -1;
    int grabs = 0;
    void at(qint64 ms)
    {
        if (first < 0)
            first = ms;
        last = ms;
        ++grabs;
    }
};

} // namespace

TEST(ProgramOnXServer, TheSplashAndTheFarewellPictureAreOnScreenDuringTheirPauses)
{
    XvfbScreen screen;
    QString why;
    if (!screen.Start(kScreen, &why))
        GTEST_SKIP() << "no X server for the screen grabs: " << qPrintable(why);
    const QImage logo = shippedPicture("logo.bmp");
    const QImage goodbye = shippedPicture("goodbye.bmp");
    ASSERT_FALSE(logo.isNull());
    ASSERT_FALSE(goodbye.isNull());
    const QRgb splashBackground = logo.pixel(0, 0);

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess program;
    program.setProcessEnvironment(screen.ClientEnvironment());
    program.setProgram(QStringLiteral(QV_BINARY_DIR "/bin/vyrk7340"));
    program.setArguments({QStringLiteral("--home"), home.path()});
    QElapsedTimer clock;
    program.start();
    ASSERT_TRUE(program.waitForStarted(10000));
    clock.start();

    // Start-up: the splash (logo, product name, version) from its first paint
    // until the main dialog covers it; before, the screen stays black.
    Seen splash;
    bool mainShown = false;
    bool splashTexts = false;
    while (!mainShown && clock.elapsed() < 60000 && program.state() == QProcess::Running) {
        const QImage grab = screen.Grab(&why);
        ASSERT_FALSE(grab.isNull()) << qPrintable(why);
        if (showsPicture(grab, logo)) {
            splash.at(clock.elapsed());
            splashTexts =
                textInBand(grab, splashBackground, 410, 440) && textInBand(grab, splashBackground, 440, 470);
        }
        mainShown = showsMainDialog(grab);
    }
    ASSERT_TRUE(mainShown) << "the main dialog never came; " << program.readAllStandardError().constData();
    // The pause after the splash opens is 1000 ms.
    EXPECT_GE(splash.last - splash.first, 500)
        << "seen in " << splash.grabs << " grabs from " << splash.first << " to " << splash.last << " ms";
    EXPECT_TRUE(splashTexts) << "the product name and the version under the logo";

    // Power-off: the farewell picture for the 2 s before the program ends.
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    const qint64 powerKey = clock.elapsed();
    Seen farewell;
    while (program.state() == QProcess::Running && clock.elapsed() < powerKey + 60000) {
        const QImage grab = screen.Grab(&why);
        if (grab.isNull())
            break; // the program may end in the middle of a grab
        if (showsPicture(grab, goodbye))
            farewell.at(clock.elapsed());
        program.waitForFinished(0);
    }
    ASSERT_TRUE(program.state() == QProcess::NotRunning || program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().constData();
    // On screen through most of the 2000 ms pause, not only in a last flash before the end.
    EXPECT_GE(farewell.last - farewell.first, 1000)
        << "seen from " << farewell.first << " to " << farewell.last << " ms (" << farewell.grabs
        << " grabs), power key at " << powerKey;
}
