#include "u_splash.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(QV_BINARY_DIR "/bin/quorvanepro");

QProcess* startProgram(const QString& home, QObject* parent)
{
    auto* p = new QProcess(parent);
    p->setWorkingDirectory(QDir::tempPath()); // anywhere but the program's folder
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(kProgram,
             {QStringLiteral("--home"), home, QStringLiteral("-platform"), QStringLiteral("offscreen")});
    return p;
}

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
        if (!c.onStdout)
            EXPECT_TRUE(
                out.contains(QStringLiteral("Unknown argument \"%1\"").arg(QLatin1String(c.argument))))
                << qPrintable(out);
    }
    // None of them started the program: nothing was put into its folder.
    EXPECT_TRUE(QDir(home.path()).isEmpty());
}

TEST(Splash, VersionLabelSkipsTheSecondNumber)
{
    EXPECT_EQ(Tfrm_splash::VersionLabel(QStringLiteral("7.0.4.1063")), QStringLiteral("V 7.4 (Build 1063)"));
    EXPECT_EQ(Tfrm_splash::VersionLabel(QStringLiteral("7.0")), QString());
    Tfrm_splash splash;
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("CHINESE"));
}

} // namespace
