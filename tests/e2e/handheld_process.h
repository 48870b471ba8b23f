#pragma once
// VYRK-7340 as a child process: its program folder made by hh_fixture, started
// offscreen with its PC links from the command line, and ended (or killed in
// the middle of something) by its process id.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace e2e {

// Makes a handheld program folder with the fixture's records for a device
// variant (`records` of them, the fixture's four when 0); false with the
// tool's output when it failed.
bool MakeHandheldHome(const QString& home, int variant, QString* error, int records = 0);

class HandheldProcess {
  public:
    ~HandheldProcess();

    // Starts vyrk7340 on the folder with the TCP link on 127.0.0.1 at `tcpPort`
    // (0: any free port) and, when `serialTty` is not empty, the serial link on
    // it; returns once the program says its links serve, false with what it
    // said otherwise (bounded wait).
    bool Start(const QString& home, quint16 tcpPort, const QString& serialTty, QString* error);
    // The TCP port the program listens on.
    quint16 TcpPort() const { return port_; }
    bool Running() const { return process_.state() != QProcess::NotRunning; }
    // The exit status once it has ended by itself (-1 while running or after a crash).
    int ExitCode() const
    {
        return Running() || process_.exitStatus() != QProcess::NormalExit ? -1 : process_.exitCode();
    }
    // Holds the program where it is (SIGSTOP), so that nothing more is sent.
    void Freeze();
    // Ends it at once, as a pulled battery does (SIGKILL); waits until it is gone.
    void Kill();
    // What it wrote so far.
    QString Output();

  private:
    QProcess process_;
    QString output_;
    quint16 port_ = 0;
};

} // namespace e2e
