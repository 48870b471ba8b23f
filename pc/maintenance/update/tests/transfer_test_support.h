#pragma once
// Fakes of the handheld for the transfer tests: a TCP peer that answers each
// length-prefixed message by a script, a serial peer on a pseudo-terminal
// pair, a recording window and a virtual clock driver.
#include "clock.h"
#include "clock_timer.h"
#include "link_globals.h"
#include "link_test_support.h"
#include "u_commfun.h"
#include "u_handheld_transfer.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <vector>

namespace transfertest {

struct RecordingHost : THandheldTransferHost {
    void SetStatus(const QString& text) override { statuses << text; }
    void SetProgress(int percent) override { progress.push_back(percent); }
    void SetProgressVisible(bool) override {}
    void SetBusyCursor(bool b) override { busy = b; }
    void ShowMessage(const QString& text, const QString& caption, unsigned) override
    {
        boxes << caption + QStringLiteral(": ") + text;
    }
    void TransferIdle() override { ++idles; }
    void CloseWindow() override { ++closes; }

    QStringList statuses;
    QStringList boxes;
    std::vector<int> progress;
    bool busy = false;
    int idles = 0;
    int closes = 0;
};

// Answers: body -> replies (each a separate write).
class TcpHandheld : public QObject {
  public:
    using Answer = std::function<std::vector<QByteArray>(const QByteArray& body)>;

    explicit TcpHandheld(Answer answer) : answer_(std::move(answer))
    {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            client_ = server_.nextPendingConnection();
            ++connections;
            connect(client_, &QTcpSocket::readyRead, this, [this] { Pump(); });
            connect(client_, &QTcpSocket::disconnected, this, [this] { closed = true; });
        });
    }
    quint16 Port() const { return server_.serverPort(); }
    void Send(const QByteArray& b)
    {
        client_->write(b);
        client_->flush();
    }

    std::vector<QByteArray> bodies;
    bool closed = false;
    int connections = 0;

  private:
    void Pump()
    {
        buffer_.append(client_->readAll());
        while (buffer_.size() >= 4) {
            const quint32 n = quint8(buffer_[0]) | quint8(buffer_[1]) << 8 | quint8(buffer_[2]) << 16 |
                              quint32(quint8(buffer_[3])) << 24;
            if (quint32(buffer_.size()) < 4 + n)
                return;
            const QByteArray body = buffer_.mid(4, n);
            buffer_.remove(0, 4 + n);
            bodies.push_back(body);
            for (const QByteArray& r : answer_(body))
                Send(r);
        }
    }

    Answer answer_;
    QTcpServer server_;
    QTcpSocket* client_ = nullptr;
    QByteArray buffer_;
};

// The handheld's usual answers to an update.
inline std::vector<QByteArray> Cooperative(const QByteArray& body, std::uint8_t model)
{
    const auto c = std::uint8_t(body[0]);
    if (c == 8)
        return {QByteArray("\x08\x00\x01", 3) + char(model)};
    if (c == 1 && body.size() > 1 && body[1] == 0)
        return {QByteArray("\x01\x02", 2)};
    if (c == 1 && body.size() > 1 && body[1] == 1)
        return {QByteArray("\x01\x01", 2)};
    if (c == 9)
        return {QByteArray("\x09\x00", 2)};
    if (c == 10)
        return {QByteArray("\x0A\x00", 2)};
    return {};
}

// A serial reply frame: command and data, checksum and nibble split added.
inline QByteArray SerialReply(const QByteArray& commandAndData, bool goodChecksum = true)
{
    QByteArray f;
    f.append(char(0xFD)).append(char(0xFF)).append(char(0)).append(char(0));
    const int n = int(commandAndData.size());
    f.append(char(n >> 8)).append(char(n & 0xFF));
    f.append(commandAndData);
    std::uint8_t sum = 0;
    for (int i = 1; i < f.size(); ++i)
        sum = std::uint8_t(sum + std::uint8_t(f[i]));
    f.append(char(sum + (goodChecksum ? 0 : 1)));
    QByteArray wire;
    wire.append(f[0]).append(f[1]);
    for (int i = 2; i < f.size(); ++i)
        wire.append(char((std::uint8_t(f[i]) >> 4) & 0x0F)).append(char(std::uint8_t(f[i]) & 0x0F));
    wire.append(char(0xFE));
    return wire;
}

// Joins the nibble pairs of a wire frame (FD FF, pairs, FE) back into the logical frame.
inline QByteArray Unwire(const QByteArray& wire)
{
    QByteArray f;
    if (wire.size() < 3)
        return f;
    f.append(wire[0]).append(wire[1]);
    for (int i = 2; i + 1 < wire.size() - 1; i += 2)
        f.append(char((std::uint8_t(wire[i]) << 4) | (std::uint8_t(wire[i + 1]) & 0x0F)));
    f.append(wire.back());
    return f;
}

// Drives the virtual clock and the event loop until the condition holds.
class ClockDriver {
  public:
    ClockDriver() { qv::setClock(&clock_); }
    ~ClockDriver() { qv::setClock(nullptr); }
    template <typename Cond> bool RunUntil(Cond cond, int virtualMs = 60000)
    {
        for (int spent = 0; !cond(); spent += 10) {
            if (spent > virtualMs)
                return false;
            // A millisecond of real time for the socket or the terminal per
            // ten of the program's, so a peer's answer comes before its time-out.
            QEventLoop loop;
            QTimer::singleShot(1, &loop, &QEventLoop::quit);
            loop.exec();
            clock_.advance(std::chrono::milliseconds(10));
            ClockTimer::FireDue();
        }
        return true;
    }
    qv::VirtualClock& Clock() { return clock_; }

  private:
    qv::VirtualClock clock_;
};

// The next whole wire frame (up to its FE) that the PC sent to the master end,
// running the clock meanwhile; empty when none came within virtualMs.
inline QByteArray NextWireFrame(ClockDriver& driver, linktest::PtyPair& pty, QByteArray& pending,
                                int virtualMs = 20000)
{
    while (true) {
        const int end = pending.indexOf(char(0xFE));
        if (end >= 0) {
            const QByteArray f = pending.left(end + 1);
            pending.remove(0, end + 1);
            return f;
        }
        char buf[4096];
        const bool got = driver.RunUntil(
            [&] {
                const ssize_t n = ::read(pty.masterFd(), buf, sizeof buf);
                if (n > 0)
                    pending.append(buf, n);
                return pending.contains(char(0xFE));
            },
            virtualMs);
        if (!got)
            return {};
    }
}

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The update windows' refusal of a file made for another model, and their
// failure to connect.
inline const QString kUnusable = QStringLiteral("Выбранный файл не подходит для подключенного прибора,\n\r"
                                                "Проверьте, или свяжитесь с технической поддержкой.");
inline const QString kNoConnect =
    QStringLiteral("Не удалось подключиься к прибору, закройте окно и попытайтесь еще разок!");

inline QString WriteFile(const QTemporaryDir& dir, const QString& name, int size)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7 + 3) & 0xFF);
    f.write(data);
    return path;
}

} // namespace transfertest
