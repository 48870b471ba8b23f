/*
 * Runs the built program as a child process with a temporary home and the offscreen platform. A
 * first instance must create its database and default config.ini in that home, and a second
 * instance must end by itself with code 0 while the first keeps running. Help and bad arguments
 * must print the usage without creating anything in the home. The splash window is then built
 * in-process and checked for layout, colours, painted pixels and its version label.
 */
#include "u_splash.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The program's path comes from the QV_BINARY_DIR macro, so the binary must be built before these
// tests run.
const QString kProgram = QStringLiteral(QV_BINARY_DIR "/bin/quorvanepro");

QProcess* startProgram(const QString& home, QObject* parent)
{
    auto* p = new QProcess(parent);
    // Any file that later turns up in the home can therefore only come from the --home argument.
    p->setWorkingDirectory(QDir::tempPath()); // anywhere but the program's folder
    // The child's standard error goes straight to the test's own, while standard output stays
    // readable through the QProcess.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(kProgram,
             {QStringLiteral("--home"), home, QStringLiteral("-platform"), QStringLiteral("offscreen")});
    return p;
}

// Polls every 20 ms and gives up once more than ms milliseconds have passed; the condition is
// checked before the clock, so a condition already true returns true at once.
bool waitFor(const std::function<bool()>& cond, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

TEST(Startup, SecondInstanceEndsAtOnceAndDatabaseLiesInTheHome)
{
    QTemporaryDir home;
    QObject owner;
    QProcess* first = startProgram(home.path(), &owner);
    ASSERT_TRUE(first->waitForStarted(5000));
    const QString db = home.filePath(QStringLiteral("DataBase/ManageDB.db"));
    // The database file is the sign that the first instance has got past its start-up, so the
    // second instance is started only after it exists.
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(db); }, 20000)) << "database not created in the home";
    // A first start also puts the default configuration there.
    const QString config = home.filePath(QStringLiteral("config.ini"));
    ASSERT_TRUE(QFileInfo::exists(config));
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("MACHINE_PROTOCOL_TYPE=32"));

    QProcess* second = startProgram(home.path(), &owner);
    // It ends by itself, without a window to close; how fast is the start-up benchmark's business.
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);

    // The first instance never ends by itself, so it is killed; owner deletes both QProcess
    // objects when it goes out of scope.
    first->kill();
    first->waitForFinished(5000);
}

TEST(Startup, HelpAndUnknownArgumentsPrintTheUsageAndEnd)
{
    QTemporaryDir home;
    const struct {
        const char* argument;
        int exitCode;
        bool onStdout;
    } cases[] = {{"--help", 0, true}, {"-h", 0, true}, {"--frobnicate", 2, false}, {"extra", 2, false}};
    for (const auto& c : cases) {
        QProcess p;
        p.start(kProgram, {QStringLiteral("--home"), home.path(), QString::fromLatin1(c.argument),
                           QStringLiteral("-platform"), QStringLiteral("offscreen")});
        ASSERT_TRUE(p.waitForFinished(30000)) << c.argument;
        EXPECT_EQ(p.exitCode(), c.exitCode) << c.argument;
        const QString out =
            QString::fromLocal8Bit(c.onStdout ? p.readAllStandardOutput() : p.readAllStandardError());
        EXPECT_TRUE(out.contains(QLatin1String("usage: quorvanepro [--home DIR]"))) << qPrintable(out);
        // Only the error cases must also name the offending argument in quotes.
        if (!c.onStdout)
            EXPECT_TRUE(
                out.contains(QStringLiteral("Unknown argument \"%1\"").arg(QLatin1String(c.argument))))
                << qPrintable(out);
    }
    // None of them started the program: nothing was put into its folder.
    EXPECT_TRUE(QDir(home.path()).isEmpty());
}

// The message handler is a plain function pointer, so its captureless lambda can only collect into
// a global.
QStringList g_warnings;

// The splash as it first shows: borders, colours and the texts placed by
// their widths once they are painted, without a warning on the way.
TEST(Splash, FirstPaintPlacesTheTextsByTheirWidths)
{
    g_warnings.clear();
    // Everything but debug and info messages is recorded while the splash is built, shown and
    // grabbed; the previous handler is restored before any assertion can return early.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                g_warnings << m;
        });
    Tfrm_splash splash;
    splash.show();
    const QImage shot = splash.grab().toImage();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_warnings.isEmpty()) << qPrintable(g_warnings.join(QLatin1Char('\n')));

    EXPECT_EQ(splash.size(), QSize(346, 190));
    // The 300-pixel progress bar is centred in the 346-pixel window, so its x is 23, and the two
    // labels align with it.
    EXPECT_EQ(splash.Progrs_sart->x(), (346 - 300) / 2);
    EXPECT_EQ(splash.lblwait->x(), splash.Progrs_sart->x());
    EXPECT_EQ(splash.Version->x(), splash.Progrs_sart->x());
    EXPECT_EQ(splash.Version->size(), splash.Version->sizeHint());
    // Labver starts 6 pixels after Version's last column: with Version at x 23 and 50 wide,
    // right() is 72, so Labver sits at 79.
    EXPECT_EQ(splash.Labver->pos(), QPoint(splash.Version->geometry().right() + 1 + 6, splash.Version->y()));
    EXPECT_EQ(splash.Labver->size(), splash.Labver->sizeHint());
    for (const QLabel* l : {splash.lblwait, splash.Version, splash.Labver})
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(0, 189, 39)) << qPrintable(l->text());

    // A grey border two pixels wide around sky blue.
    ASSERT_EQ(shot.size(), splash.size() * shot.devicePixelRatio());
    // The points include both border rows at the corner, the last column and the last row, all
    // inside the 2-pixel frame.
    for (const QPoint at : {QPoint(0, 0), QPoint(1, 1), QPoint(345, 100), QPoint(100, 189)})
        EXPECT_EQ(shot.pixelColor(at), QColor(0x80, 0x80, 0x80)) << at.x() << "," << at.y();
    // The first and last pixels inside the frame and one in the middle must be sky blue.
    for (const QPoint at : {QPoint(2, 2), QPoint(343, 187), QPoint(170, 50)})
        EXPECT_EQ(shot.pixelColor(at), QColor(0x87, 0xCE, 0xEB)) << at.x() << "," << at.y();
    // Labver's text is drawn where it now stands.
    bool green = false;
    const QRect labver = splash.Labver->geometry();
    // Sky blue has more blue than green, so a pixel whose green exceeds its blue by more than 40
    // can only be label text; the scan stops at the first such pixel.
    for (int y = labver.top(); y <= labver.bottom() && !green; ++y)
        for (int x = labver.left(); x <= labver.right() && !green; ++x)
            green = shot.pixelColor(x, y).green() > shot.pixelColor(x, y).blue() + 40;
    EXPECT_TRUE(green);
}

TEST(Splash, VersionLabelSkipsTheSecondNumber)
{
    // The second component is dropped and the fourth becomes the build, and a two-part version
    // yields an empty label.
    EXPECT_EQ(Tfrm_splash::VersionLabel(QStringLiteral("7.0.4.1063")), QStringLiteral("V 7.4 (Build 1063)"));
    EXPECT_EQ(Tfrm_splash::VersionLabel(QStringLiteral("7.0")), QString());
    Tfrm_splash splash;
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("CHINESE"));
}

} // namespace
