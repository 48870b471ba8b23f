#pragma once
// Finding and identifying an instrument on the network link (TCP port 10860).
//
//   Idle --Start--> Connecting --CSock_ConnectConnect--> Identifying --CSock_ConnectRead--> Connected
//                       |                                    |                               |
//                       +-- tmrTCPTimer, CSock_ConnectError, CSock_ConnectDisconnect,   -----+--> Idle
//                           Deactivate (also an unknown model)
//
// On connecting the PC sends {8, 1} (04 00 00 00 08 01); the instrument answers {8, 1, status,
// model} (status 1: identified; otherwise it is in update mode) or {255, code}
// when it cannot serve (code 6: it is monitoring). The same 1 s timer guards
// the connection and the answer. The socket stays connected after the
// identification; the upload and tool windows open their own connections.
#include "clock_timer.h"

#include <QByteArray>
#include <QObject>
#include <QTcpSocket>

class TConnectHost;

class TTcpConnect : public QObject {
    Q_OBJECT
  public:
    enum class State { Idle, Connecting, Identifying, Connected };
    static const char* StateName(State s);
    static bool Declared(State from, State to);

    static constexpr quint16 kInstrumentPort = 10860;
    static constexpr int kTimeoutMs = 1000;

    explicit TTcpConnect(TConnectHost& host, QObject* parent = nullptr);
    ~TTcpConnect() override;

    // The network half of the connect action: connect to the instrument.
    void Start(const QString& address, quint16 port = kInstrumentPort);
    // The socket is connecting or connected.
    bool IsActive() const;
    // Ends the session: the close request {254, 1}, 10 ms, then the socket closes.
    void SendGoodbyeAndClose();
    // Closes the socket without a close request; the disconnect event follows.
    void Deactivate();

    // The socket's events.
    void CSock_ConnectConnecting();
    void CSock_ConnectConnect();
    void CSock_ConnectRead();
    void CSock_ConnectError(QAbstractSocket::SocketError error);
    void CSock_ConnectDisconnect();
    void tmrTCPTimer();

    State state() const { return state_; }
    // The error number shown as "Socket:#n" (the system's socket error numbers).
    static int SocketErrorCode(QAbstractSocket::SocketError error);
    // "Socket:#n" and, where it has them, the error in words.
    static QString SocketErrorStatus(QAbstractSocket::SocketError error);

    QTcpSocket CSock_Connect;
    ClockTimer tmrTCP;

  private:
    bool enter(State next);
    // Handles the complete replies in pending_; false when the socket closed meanwhile.
    bool takeReply();
    void identifyReply(int status, int model);
    void failureReply(int code);
    void sendRequest(std::uint8_t b0, std::uint8_t b1);
    void setStatus(const QString& text);

    TConnectHost& host_;
    State state_ = State::Idle;
    QByteArray pending_;
    // The socket is being closed by us; its own events are not the instrument's.
    bool closing_ = false;
};
