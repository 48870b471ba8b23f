#pragma once
// What the main window and connection tests share: a program folder with a
// fresh database and config.ini, the virtual clock, a recording connection
// host, a scripted instrument on a pseudo-terminal and a fake instrument
// server on loopback.
#include "../../link/tests/link_test_support.h"
#include "../forms/tests/forms_fixture.h"

#include "DataFunc.h"
#include "clock.h"
#include "ini_file.h"
#include "link_globals.h"
#include "serial_ports.h"
#include "sql_query.h"
#include "u_commfun.h"
#include "u_connect_common.h"
#include "u_window_registry.h"

#include <QDialog>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <vector>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace maintest {

using linktest::hex;
using linktest::spaced;
using linktest::waitFor;

// The main window as the connection logic reports to it.
class FakeHost : public TConnectHost {
  public:
    void SetStatusText(int panel, const QString& text) override { panels[panel] = text; }
    void EnableConnectEntries() override { ++connectEnabled; }
    void SetShownLinkState(int value) override { shownLinkState = value; }

    std::map<int, QString> panels;
    int connectEnabled = 0;
    int shownLinkState = 0;
};

// Program folder, database, language, link globals and the virtual clock.
class ConnectTest : public FormsTest {
  protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        qv::setClock(&clock);
        LanguageName = QStringLiteral("RUSSIAN");
        ResetLinkState();
        ProtocolType = 32;
        TMscomm_global::ResetReceive();
        qv::setSerialPortTable(std::map<int, QString>{});
    }
    void TearDown() override
    {
        qv::setSerialPortTable(std::nullopt);
        qv::setClock(nullptr);
        LanguageName.clear();
        FormsTest::TearDown();
    }

    void writeConfig(const QString& section, const QString& key, int value)
    {
        qv::IniFile ini(qv::homePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(ini.writeInteger(section, key, value));
    }
    int configValue(const QString& section, const QString& key)
    {
        return qv::IniFile(qv::homePath(QStringLiteral("config.ini"))).readInteger(section, key, -1);
    }
    void addModel(int model, int oem, const QString& chinese, const QString& english)
    {
        qv::SqlQuery q(
            dm.cnnQuorvanePro,
            QStringLiteral("insert into Code_Def(Table_Name, Field_Name, Field_Value, Chinese_desc, "
                           "english_desc, OEM_Factory) values ('Machine_Type_Info', :F, :V, :C, :E, :O)"));
        q.bind(QStringLiteral("F"), QString::number(model))
            .bind(QStringLiteral("V"), chinese)
            .bind(QStringLiteral("C"), chinese)
            .bind(QStringLiteral("E"), english)
            .bind(QStringLiteral("O"), QString::number(oem))
            .exec();
    }
    // Lets the event loop run for a moment (for "nothing more happens" checks).
    static void settle(int msecs = 60)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < msecs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Moves the virtual clock on and lets the timers that watch it fire.
    void advance(int msecs)
    {
        clock.advance(std::chrono::milliseconds(msecs));
        settle();
    }
    std::vector<QString> texts() const
    {
        std::vector<QString> out;
        for (const qv::MessageRequest& r : boxes.shown)
            out.push_back(r.text);
        return out;
    }

    qv::VirtualClock clock;
};

// The wire form of an instrument's reply frame with command and data.
inline QByteArray replyFrame(std::vector<std::uint8_t> commandAndData)
{
    std::vector<std::uint8_t> f{0xFD, 0xFF, 0xFF, 0xFF, 0, static_cast<std::uint8_t>(commandAndData.size())};
    f.insert(f.end(), commandAndData.begin(), commandAndData.end());
    f.push_back(0);
    f.push_back(0xFE);
    TMscomm_global::SetChecksum(f.data(), f.size());
    std::vector<std::uint8_t> wire(2 * f.size() - 3);
    TMscomm_global::SplitNibbles(f.data(), f.size(), wire.data());
    return QByteArray(reinterpret_cast<const char*>(wire.data()), static_cast<qsizetype>(wire.size()));
}

// The identify request as the PC sends it.
inline const QByteArray kIdentifyRequest = hex("FD FF 00 00 00 00 00 00 00 01 00 02 00 02 FE");

// An instrument on a pseudo-terminal: what the PC sends is split into
// messages (a frame up to FE, "?\r\n", or the single byte 'U'), and each is
// answered by the script.
class FakeInstrument : public QObject {
  public:
    using Script = std::function<QByteArray(const QByteArray& message)>;
    explicit FakeInstrument(Script script = {}) : script_(std::move(script))
    {
        // Holding the terminal open keeps the master readable while the PC's port is closed.
        if (pty.ok())
            slave_ = ::open(pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        // Raw, so that nothing is echoed or held for a line while the PC's port is closed.
        termios raw{};
        if (slave_ >= 0 && ::tcgetattr(slave_, &raw) == 0) {
            ::cfmakeraw(&raw);
            ::tcsetattr(slave_, TCSANOW, &raw);
        }
        notifier_ = new QSocketNotifier(pty.masterFd(), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { onRead(); });
    }
    ~FakeInstrument() override
    {
        if (slave_ >= 0)
            ::close(slave_);
    }
    void setScript(Script script) { script_ = std::move(script); }
    bool ok() const { return pty.ok() && slave_ >= 0; }
    QString path() const { return pty.slavePath(); }
    int count(const QByteArray& message) const
    {
        return static_cast<int>(std::count(messages.begin(), messages.end(), message));
    }
    void send(const QByteArray& bytes) { pty.write(bytes); }

    linktest::PtyPair pty;
    std::vector<QByteArray> messages;

  private:
    void onRead()
    {
        char buf[4096];
        const ssize_t n = ::read(pty.masterFd(), buf, sizeof buf);
        if (n <= 0)
            return;
        pending_.append(buf, n);
        for (QByteArray m = take(); !m.isEmpty(); m = take()) {
            messages.push_back(m);
            if (script_) {
                const QByteArray reply = script_(m);
                if (!reply.isEmpty())
                    pty.write(reply);
            }
        }
    }
    QByteArray take()
    {
        if (pending_.isEmpty())
            return {};
        qsizetype end = 0;
        if (pending_.startsWith('\xFD'))
            end = pending_.indexOf('\xFE') + 1;
        else if (pending_.startsWith('?'))
            end = pending_.indexOf('\n') + 1;
        else
            end = 1;
        if (end <= 0)
            return {};
        const QByteArray m = pending_.left(end);
        pending_.remove(0, end);
        return m;
    }

    Script script_;
    QSocketNotifier* notifier_;
    QByteArray pending_;
    int slave_ = -1;
};

// An instrument's TCP server on a free loopback port; each request it receives
// (bytes of one read) is answered by the script.
class FakeServer : public QObject {
  public:
    using Script = std::function<QByteArray(const QByteArray& received)>;
    explicit FakeServer(Script script = {}) : script_(std::move(script))
    {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                client = s;
                ++connections;
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    const QByteArray data = s->readAll();
                    received.append(data);
                    if (script_) {
                        const QByteArray reply = script_(data);
                        if (!reply.isEmpty())
                            s->write(reply);
                    }
                });
                connect(s, &QTcpSocket::disconnected, this, [this] { ++disconnects; });
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    void setScript(Script script) { script_ = std::move(script); }

    QByteArray received;
    QPointer<QTcpSocket> client;
    int connections = 0;
    int disconnects = 0;

  private:
    QTcpServer server_;
    Script script_;
};

// A window that closes itself as soon as its modal loop runs.
inline QDialog* closingWindow(QWidget* owner)
{
    auto* d = new QDialog(owner);
    QTimer::singleShot(0, d, &QDialog::accept);
    return d;
}

// Every entry with a test factory that records which window opened and its owner.
struct OpenedWindow {
    MainWindowId id;
    QWidget* owner;
};
inline TWindowRegistry TestWindows(std::vector<OpenedWindow>* opened)
{
    TWindowRegistry r;
    for (int i = 0; i < kMainWindowCount; ++i) {
        const auto id = static_cast<MainWindowId>(i);
        r.set(id, [opened, id](QWidget* owner) {
            opened->push_back({id, owner});
            return closingWindow(owner);
        });
    }
    return r;
}

} // namespace maintest
