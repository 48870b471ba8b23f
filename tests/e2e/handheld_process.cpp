/*
 * Runs the handheld programs as child processes. MakeHandheldHome runs hh_fixture to the end.
 * HandheldProcess starts vyrk7340 and polls its merged output until the program reports its PC
 * links; it can then stop or kill it. Both children get their environment from childEnvironment.
 * output_ gathers all text read so far, and Output must be called to read in new text before
 * matching on it.
 */
#include "handheld_process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <csignal>

#include <sys/types.h>

namespace e2e {
namespace {

// Start-up under the sanitizers, with the splash, takes a few seconds.
constexpr int kStartMs = 60000;
// Upper bound for hh_fixture to finish.
constexpr int kToolMs = 60000;

QProcessEnvironment childEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Killed children leave no leak report; a tool's singletons are no leak either.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    // Lets the Qt programs run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

} // namespace

bool MakeHandheldHome(const QString& home, int variant, QString* error, int records)
{
    QProcess tool;
    tool.setProcessEnvironment(childEnvironment());
    tool.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{home, QString::number(variant)};
    if (records > 0)
        args << QString::number(records);
    tool.start(QStringLiteral(QV_HH_FIXTURE), args);
    const bool done = tool.waitForFinished(kToolMs);
    // Success needs all three: the tool finished in time, exited normally and returned 0; a crash
    // or a non-zero code falls through to the error text.
    if (done && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
        return true;
    if (error)
        *error = QStringLiteral("hh_fixture %1 failed: %2")
                     .arg(args.join(' '), QString::fromLocal8Bit(tool.readAll()));
    // A tool still running after the timeout is killed before returning.
    if (!done)
        tool.kill();
    return false;
}

HandheldProcess::~HandheldProcess()
{
    Kill();
}

bool HandheldProcess::Start(const QString& home, quint16 tcpPort, const QString& serialTty, QString* error)
{
    // Clears the output and port of an earlier start, so that these can't end the wait below.
    output_.clear();
    port_ = 0;
    QStringList args{QStringLiteral("--home"),     home,
                     QStringLiteral("-platform"),  QStringLiteral("offscreen"),
                     QStringLiteral("--tcp-port"), QStringLiteral("127.0.0.1:%1").arg(tcpPort)};
    if (!serialTty.isEmpty())
        args << QStringLiteral("--serial") << serialTty;
    process_.setProcessEnvironment(childEnvironment());
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral(QV_VYRK7340), args);

    static const QRegularExpression tcpLine(QStringLiteral("PC link on TCP port (\\d+)"));
    const QString serialLine = QStringLiteral("PC link on the serial line ") + serialTty;
    QElapsedTimer t;
    t.start();
    // Ends early if the process exits; each pass pumps events, waits up to 20 ms for output and
    // appends it through Output.
    while (t.elapsed() < kStartMs && Running()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        process_.waitForReadyRead(20);
        Output();
        const QRegularExpressionMatch m = tcpLine.match(output_);
        // The port is read from the output, which also covers tcpPort 0; when a serial line was
        // given, its own line must have appeared too.
        if (m.hasMatch() && (serialTty.isEmpty() || output_.contains(serialLine))) {
            port_ = static_cast<quint16>(m.captured(1).toUInt());
            return true;
        }
    }
    if (error)
        *error = QStringLiteral("vyrk7340 %1 did not start its links: %2").arg(args.join(' '), Output());
    Kill();
    return false;
}

void HandheldProcess::Freeze()
{
    // Nothing here resumes the process; Kill's SIGKILL still ends a stopped process.
    if (Running())
        ::kill(static_cast<pid_t>(process_.processId()), SIGSTOP);
}

void HandheldProcess::Kill()
{
    if (!Running())
        return;
    process_.kill();
    // Waits up to 10 s for the killed process to be reaped, so that Running turns false.
    process_.waitForFinished(10000);
}

QString HandheldProcess::Output()
{
    output_ += QString::fromLocal8Bit(process_.readAll());
    return output_;
}

} // namespace e2e
