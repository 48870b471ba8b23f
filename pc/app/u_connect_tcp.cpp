/*
 * Drives the network connect: Start opens the socket and arms the 1 s timer, the connected event
 * sends the identify request and re-arms the timer, and each read appends to pending_ and takes
 * whole replies off its front through takeReply, which hands them to identifyReply or
 * failureReply. The timer and every disconnect, including our own Deactivate, end in Idle with
 * LinkState 0 and the shown link state -1, which makes the main window's idle check refresh its
 * menus. State changes pass through enter, which checks them against Declared, and closing_ keeps
 * the socket's events from our own close out of the handlers.
 */
#include "u_connect_tcp.h"

#include "DataFunc.h"
#include "clock.h"
#include "link_globals.h"
#include "u_NetData.h"
#include "u_connect_common.h"

#include <QLoggingCategory>

#include <exception>

namespace {
// Transitions, refused events and ignored replies are logged to this category; the debug lines
// appear only when it is enabled.
Q_LOGGING_CATEGORY(lcTcp, "qv.connect.tcp")

constexpr std::uint8_t kIdentify = 8;
// First byte of a reply that refuses service; its second byte is the reason.
constexpr std::uint8_t kFailureReply = 255;
// First byte of the close request, sent here always with 1 as its second byte.
constexpr std::uint8_t kClose = 254;
// Reason byte in a refusal that gets its own message box.
constexpr int kMonitoring = 6;
} // namespace

// Names for log lines; "?" is only reached by a value outside the enum.
const char* TTcpConnect::StateName(State s)
{
    switch (s) {
    case State::Idle:
        return "Idle";
    case State::Connecting:
        return "Connecting";
    case State::Identifying:
        return "Identifying";
    case State::Connected:
        return "Connected";
    }
    return "?";
}

// Idle may follow any state, itself included; each other state only its predecessor, so reaching
// Connected takes Connecting and then Identifying.
bool TTcpConnect::Declared(State from, State to)
{
    switch (to) {
    case State::Idle:
        return true;
    case State::Connecting:
        return from == State::Idle;
    case State::Identifying:
        return from == State::Connecting;
    case State::Connected:
        return from == State::Identifying;
    }
    return false;
}

namespace {
// The system's number of each socket error and what it means to the user.
struct SocketErrorText {
    QAbstractSocket::SocketError error;
    int code;
    const char* words; // nullptr: the number alone
};
// Each error maps to the system number shown after "Socket:#"; an error not listed here shows its
// Qt enum value instead.
constexpr SocketErrorText kSocketErrors[] = {
    {QAbstractSocket::ConnectionRefusedError, 10061,
     QT_TRANSLATE_NOOP("TTcpConnect", "в подключении отказано")},
    {QAbstractSocket::RemoteHostClosedError, 10054, nullptr}, // reported as a disconnect
    {QAbstractSocket::HostNotFoundError, 11001, QT_TRANSLATE_NOOP("TTcpConnect", "адрес не найден")},
    {QAbstractSocket::SocketTimeoutError, 10060, QT_TRANSLATE_NOOP("TTcpConnect", "время ожидания истекло")},
    {QAbstractSocket::NetworkError, 10065, QT_TRANSLATE_NOOP("TTcpConnect", "сеть недоступна")},
    {QAbstractSocket::SocketAccessError, 10013, QT_TRANSLATE_NOOP("TTcpConnect", "нет доступа к сети")},
    {QAbstractSocket::SocketResourceError, 10055,
     QT_TRANSLATE_NOOP("TTcpConnect", "не хватает ресурсов системы")},
};

// Linear search over the table; nullptr for an error not in it.
const SocketErrorText* FindSocketError(QAbstractSocket::SocketError error)
{
    for (const SocketErrorText& e : kSocketErrors)
        if (e.error == error)
            return &e;
    return nullptr;
}
} // namespace

// Worked: ConnectionRefusedError gives 10061; an unlisted error gives static_cast<int> of its Qt
// enum value.
int TTcpConnect::SocketErrorCode(QAbstractSocket::SocketError error)
{
    const SocketErrorText* e = FindSocketError(error);
    return e ? e->code : static_cast<int>(error);
}

// Worked: HostNotFoundError gives "Socket:#11001 (" + its translated words + ")";
// RemoteHostClosedError has no words, so only "Socket:#10054".
QString TTcpConnect::SocketErrorStatus(QAbstractSocket::SocketError error)
{
    const QString code = QStringLiteral("Socket:#%1").arg(SocketErrorCode(error));
    const SocketErrorText* e = FindSocketError(error);
    return e && e->words ? code + QStringLiteral(" (") + tr(e->words) + QLatin1Char(')') : code;
}

TTcpConnect::~TTcpConnect()
{
    // The socket goes after the timer; its last events must not reach this object.
    QObject::disconnect(&CSock_Connect, nullptr, this, nullptr);
    // abort closes at once and discards unsent data, so no close request goes out from here.
    CSock_Connect.abort();
}

TTcpConnect::TTcpConnect(TConnectHost& host, QObject* parent) : QObject(parent), host_(host)
{
    // Set once; every start() without an argument reuses these 1000 ms.
    tmrTCP.setInterval(kTimeoutMs);
    connect(&tmrTCP, &ClockTimer::timeout, this, &TTcpConnect::tmrTCPTimer);
    // Only entering ConnectingState is reported, as status text; a state change caused by our own
    // close is skipped.
    connect(&CSock_Connect, &QAbstractSocket::stateChanged, this, [this](QAbstractSocket::SocketState s) {
        if (s == QAbstractSocket::ConnectingState && !closing_)
            CSock_ConnectConnecting();
    });
    connect(&CSock_Connect, &QAbstractSocket::connected, this, &TTcpConnect::CSock_ConnectConnect);
    connect(&CSock_Connect, &QIODevice::readyRead, this, &TTcpConnect::CSock_ConnectRead);
    connect(&CSock_Connect, &QAbstractSocket::errorOccurred, this, &TTcpConnect::CSock_ConnectError);
    // During Deactivate this is skipped because Deactivate calls CSock_ConnectDisconnect itself,
    // so each close runs the handler once.
    connect(&CSock_Connect, &QAbstractSocket::disconnected, this, [this] {
        if (!closing_)
            CSock_ConnectDisconnect();
    });
}

// Staying in the same state succeeds silently; a refused transition leaves state_ unchanged and is
// only logged, and callers such as CSock_ConnectConnect stop on false.
bool TTcpConnect::enter(State next)
{
    if (next == state_)
        return true;
    if (!Declared(state_, next)) {
        qCWarning(lcTcp) << "refused transition" << StateName(state_) << "->" << StateName(next);
        return false;
    }
    qCDebug(lcTcp) << StateName(state_) << "->" << StateName(next);
    state_ = next;
    return true;
}

void TTcpConnect::setStatus(const QString& text)
{
    host_.SetStatusText(kProgressPanel, text);
}

// An active socket is closed first; its disconnect handler puts state_ back to Idle, so the move
// to Connecting is declared. connectToHost returns at once, and the connected, error or timer
// event decides what follows.
void TTcpConnect::Start(const QString& address, quint16 port)
{
    if (IsActive())
        Deactivate();
    // Bytes left from an earlier session must not be read as the start of a new reply.
    pending_.clear();
    enter(State::Connecting);
    CSock_Connect.connectToHost(address, port);
    tmrTCP.start();
}

bool TTcpConnect::IsActive() const
{
    // True in host lookup, connecting, connected and closing alike.
    return CSock_Connect.state() != QAbstractSocket::UnconnectedState;
}

void TTcpConnect::sendRequest(std::uint8_t b0, std::uint8_t b1)
{
    const std::uint8_t request[2] = {b0, b1};
    // A failed send is only logged; the flush is still tried.
    if (!SocketSendWithLength(CSock_Connect, request, 2))
        qCWarning(lcTcp) << "request" << b0 << b1 << "not sent:" << CSock_Connect.errorString();
    CSock_Connect.flush();
}

void TTcpConnect::SendGoodbyeAndClose()
{
    // The close request goes out only on a fully connected socket, while Deactivate below handles
    // any active state; the 10 ms pause lets the request leave before the socket closes.
    if (CSock_Connect.state() == QAbstractSocket::ConnectedState)
        sendRequest(kClose, 1);
    qv::clock().sleepFor(std::chrono::milliseconds(10));
    Deactivate();
}

void TTcpConnect::Deactivate()
{
    if (!IsActive())
        return;
    // closing_ spans both calls so that error and disconnect events they raise during the close
    // are ignored by the handlers.
    closing_ = true;
    CSock_Connect.disconnectFromHost(); // what was written still goes out
    // disconnectFromHost may finish at once when nothing is left to write; if the socket is still
    // closing, abort forces it unconnected, so IsActive is false on return.
    if (CSock_Connect.state() != QAbstractSocket::UnconnectedState)
        CSock_Connect.abort();
    closing_ = false;
    pending_.clear();
    // Closing the socket reports a disconnect like the instrument closing it.
    CSock_ConnectDisconnect();
}

void TTcpConnect::CSock_ConnectConnecting()
{
    setStatus(tr("Идет подключение..."));
}

void TTcpConnect::CSock_ConnectConnect()
{
    // Stopping and restarting gives the answer a full kTimeoutMs of its own instead of what was
    // left of the connect time.
    tmrTCP.stop();
    // A refused transition sends nothing and leaves the timer stopped.
    if (!enter(State::Identifying))
        return;
    // The identify request announces 4 bytes and carries 2, as instruments
    // have always received it (they take the body in one receive).
    static const QByteArray kIdentifyRequest = QByteArray::fromHex("040000000801");
    if (CSock_Connect.write(kIdentifyRequest) != kIdentifyRequest.size())
        qCWarning(lcTcp) << "identify request not sent:" << CSock_Connect.errorString();
    CSock_Connect.flush();
    tmrTCP.start(); // no answer within the same time counts as no connection
}

void TTcpConnect::CSock_ConnectRead()
{
    // Bytes in Idle or Connecting are read and dropped so they do not stay buffered in the socket.
    if (state_ != State::Identifying && state_ != State::Connected) {
        CSock_Connect.readAll();
        qCDebug(lcTcp) << "received bytes refused in" << StateName(state_);
        return;
    }
    pending_.append(CSock_Connect.readAll());
    try {
        // Called until nothing complete is left, so several replies in one read are all handled
        // and a partial one waits in pending_ for the next read.
        while (takeReply()) {
        }
    } catch (const std::exception& e) {
        qCWarning(lcTcp) << "identification failed:" << e.what();
        Deactivate();
        setStatus(tr("Ошибка подключения!"));
    }
}

// Takes one reply off the front: an identify answer needs 4 bytes, a refusal or any other pair
// takes 2. False when fewer bytes are there or a handler has already brought the machine to Idle.
// Worked: pending_ 08 01 01 14 FF 06 gives identifyReply(1, 20), then failureReply(6), then false.
bool TTcpConnect::takeReply()
{
    if (pending_.size() < 2 || state_ == State::Idle)
        return false;
    const auto b0 = static_cast<std::uint8_t>(pending_[0]);
    const auto b1 = static_cast<std::uint8_t>(pending_[1]);
    if (b0 == kIdentify) {
        if (pending_.size() < 4)
            return false; // the rest of the reply is on its way
        const auto status = static_cast<std::uint8_t>(pending_[2]);
        const auto model = static_cast<std::uint8_t>(pending_[3]);
        pending_.remove(0, 4);
        tmrTCP.stop();
        identifyReply(status, model);
    } else if (b0 == kFailureReply) {
        pending_.remove(0, 2);
        tmrTCP.stop();
        failureReply(b1);
    } else {
        // Not an answer to the identify request; the timer still waits for one.
        qCDebug(lcTcp) << "reply" << b0 << b1 << "ignored";
        pending_.remove(0, 2);
    }
    return true;
}

// Status 1 with a model IdentifyModel accepts keeps the socket open in Connected; any other status
// is taken as update mode. An unknown model closes the socket and shows a message.
void TTcpConnect::identifyReply(int status, int model)
{
    if (status != 1) {
        LinkState = 2; // instrument in update mode
        enter(State::Connected);
        return;
    }
    if (IdentifyModel(model, host_)) {
        enter(State::Connected);
        return;
    }
    Deactivate();
    ShowMessageBox(tr("Не опознан тип прибора!"), tr("Подсказка"), 0x2040);
    ComProbeState = 1;
    setStatus(QString());
    // Deactivate's disconnect handler already set these and ShownLinkState -1; this repeats
    // LinkState 0 after the message box.
    LinkState = 0;
}

// Any refusal is answered with the close request, but the socket stays open here and state_ stays
// Identifying; takeReply has already stopped the timer, so no time-out follows.
void TTcpConnect::failureReply(int code)
{
    sendRequest(kClose, 1);
    if (code == kMonitoring)
        ShowMessageBox(tr("мониторинг!"), tr("Приглашение"), 0x40);
    // The attempt is over: the connect entries come back.
    host_.SetShownLinkState(-1);
}

// Errors raised by our own close are ignored. The failure dialog appears only when LinkState was
// not already 0; a first connect that fails shows only the status text.
void TTcpConnect::CSock_ConnectError(QAbstractSocket::SocketError error)
{
    if (closing_)
        return;
    if (error == QAbstractSocket::RemoteHostClosedError) {
        // The instrument ended the session; the disconnect event reports it.
        return;
    }
    qCWarning(lcTcp) << "socket error" << error << CSock_Connect.errorString();
    tmrTCP.stop();
    setStatus(SocketErrorStatus(error));
    if (LinkState != 0)
        ShowConnectFailure();
    LinkState = 0;
    host_.SetShownLinkState(-1);
    // While the socket is still active, state_ is left as it is; a later disconnect or Deactivate
    // brings it to Idle.
    if (!IsActive()) {
        pending_.clear();
        enter(State::Idle);
    }
}

// Shared by the instrument closing the link and by Deactivate. ShownLinkState -1 against LinkState
// 0 makes the next idle check refresh the menus and re-enable the connect entries.
void TTcpConnect::CSock_ConnectDisconnect()
{
    tmrTCP.stop();
    // The model panel no longer names a connected instrument (the handheld,
    // for one, closes a link that has been idle for a minute).
    host_.SetStatusText(kModelPanel, QString());
    setStatus(tr("Отключено"));
    LinkState = 0;
    host_.SetShownLinkState(-1);
    enter(State::Idle);
}

void TTcpConnect::tmrTCPTimer()
{
    // One shot per arming; the stop keeps it from repeating.
    tmrTCP.stop();
    // A time-out in Idle or Connected is late and is ignored.
    if (state_ != State::Connecting && state_ != State::Identifying) {
        qCDebug(lcTcp) << "time-out refused in" << StateName(state_);
        return;
    }
    Deactivate();
    // Deactivate's disconnect handler has just set the progress text; this failure text replaces
    // it.
    setStatus(ConnectFailedText());
    LinkState = 0;
    ShowConnectFailure();
    host_.SetShownLinkState(-1);
}
