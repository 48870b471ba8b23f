/*
 * Runs the TCP listener. Start binds and listens, creates an eventfd used for waking, and starts
 * AcceptThread, which polls the listening socket and the eventfd together. Each accepted
 * connection gets a Session in a std::list and a thread running CPcLinkSession. When a session
 * ends it marks itself done and writes the eventfd, and the accept thread then joins and removes
 * it. Close stops the accept thread first, then shuts down the open sockets and joins every
 * session thread.
 */
#include "PcLinkServer.h"

#include "PcLinkSession.h"

#include <QLoggingCategory>

#include <algorithm>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcServer, "hh.pclink.tcp")

// Pause after a failed accept (out of descriptors, say) before the next try.
constexpr int kAcceptRetryMs = 100;

} // namespace

CPcLinkServer::CPcLinkServer() = default;

CPcLinkServer::~CPcLinkServer()
{
    Close();
}

QString CPcLinkServer::LastError() const
{
    std::lock_guard lock(m_mutex);
    return m_error.text;
}

int CPcLinkServer::LastErrorNumber() const
{
    std::lock_guard lock(m_mutex);
    return m_error.number;
}

void CPcLinkServer::setError(const SystemFailure& failure)
{
    std::lock_guard lock(m_mutex);
    m_error = failure;
}

int CPcLinkServer::SessionCount() const
{
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const Session& s : m_sessions)
        n += s.done ? 0 : 1;
    return n;
}

int CPcLinkServer::Start(std::uint16_t port, std::uint8_t backlog)
{
    if (IsListening())
        return 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (!m_bindAddress.isEmpty() &&
        ::inet_pton(AF_INET, m_bindAddress.toLatin1().constData(), &address.sin_addr) != 1) {
        setError({QStringLiteral("\"%1\" is not an IPv4 address").arg(m_bindAddress)});
        return 0;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        setError(systemFailure(QStringLiteral("socket")));
        return 0;
    }
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, backlog) != 0) {
        setError(systemFailure(QStringLiteral("bind/listen")));
        ::close(fd);
        return 0;
    }
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeFd < 0) {
        setError(systemFailure(QStringLiteral("eventfd")));
        ::close(fd);
        return 0;
    }
    // Set only after every step has succeeded; IsListening reads this descriptor, so a failed
    // Start leaves the server not listening.
    m_listenFd = fd;
    m_port = ntohs(address.sin_port);
    m_running = true;
    m_acceptThread = std::thread(&CPcLinkServer::AcceptThread, this);
    qCInfo(lcServer) << "listening on port" << m_port;
    return 1;
}

void CPcLinkServer::Close()
{
    if (!IsListening())
        return;
    m_running = false;
    // The eventfd write ends the accept thread's poll, which otherwise waits with no time-out.
    wake();
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    {
        std::lock_guard lock(m_mutex);
        // The accept thread has been joined by now, so no session can be added while these sockets
        // are shut down.
        for (Session& s : m_sessions)
            if (!s.done && s.fd >= 0)
                ::shutdown(s.fd, SHUT_RDWR); // ends the session's receive
    }
    // Joined outside the lock: each session thread takes the mutex before it ends, so joining
    // while holding it would deadlock.
    for (Session& s : m_sessions)
        if (s.thread.joinable())
            s.thread.join();
    m_sessions.clear();
    ::close(m_listenFd);
    ::close(m_wakeFd);
    m_listenFd = m_wakeFd = -1;
    m_port = 0;
}

void CPcLinkServer::wake()
{
    const std::uint64_t one = 1;
    if (m_wakeFd >= 0) [[maybe_unused]]
        auto n = ::write(m_wakeFd, &one, sizeof one);
}

void CPcLinkServer::AcceptThread()
{
    while (m_running) {
        pollfd fds[] = {{m_listenFd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            break;
        // The read drains the counter so the next poll blocks again; each wake also reaps finished
        // sessions.
        if (fds[1].revents & POLLIN) {
            std::uint64_t count;
            [[maybe_unused]] auto n = ::read(m_wakeFd, &count, sizeof count);
            reapFinished();
        }
        if (!m_running)
            break;
        if (!(fds[0].revents & POLLIN))
            continue;
        const int client = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            // EINTR, EAGAIN and ECONNABORTED are retried at once. Other failures wait up to 100 ms
            // on the eventfd, so Close can still cut the pause short.
            if (errno != EINTR && errno != EAGAIN && errno != ECONNABORTED) {
                qCWarning(lcServer).noquote() << errnoText(QStringLiteral("accept"));
                pollfd wait{m_wakeFd, POLLIN, 0};
                ::poll(&wait, 1, kAcceptRetryMs);
            }
            continue;
        }
        std::lock_guard lock(m_mutex);
        const auto active =
            std::count_if(m_sessions.begin(), m_sessions.end(), [](const Session& s) { return !s.done; });
        // Only sessions not yet done count, so finished ones waiting to be reaped do not block a
        // new connection.
        if (active >= kMaxSessions) {
            qCWarning(lcServer) << "connection refused:" << active << "connections are served already";
            ::close(client);
            continue;
        }
        // A std::list keeps each element's address while others are added or removed, so the
        // session thread can hold a pointer to it.
        Session& s = m_sessions.emplace_back();
        s.fd = client;
        try {
            s.thread = std::thread(&CPcLinkServer::runSession, this, &s);
        } catch (const std::system_error& e) {
            // No thread for it: the connection is closed, the server goes on.
            qCWarning(lcServer) << "connection refused:" << e.what();
            ::close(client);
            // The failed session is still the back element, because the lock has been held since
            // emplace_back.
            m_sessions.pop_back();
        }
    }
}

void CPcLinkServer::runSession(Session* session)
{
    {
        // With ownsSocket false, the socket is left to this method, which closes it under the
        // lock.
        CPcLinkSession link(session->fd, false);
        link.Run();
    }
    {
        // Closed under the lock, so that Close never shuts down a number that
        // was closed and given to another file.
        std::lock_guard lock(m_mutex);
        ::close(session->fd);
        session->fd = -1;
        session->done = true;
    }
    // Tells the accept thread to reap this session.
    wake();
}

void CPcLinkServer::reapFinished()
{
    std::list<Session> finished;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_sessions.begin(); it != m_sessions.end();) {
            auto next = std::next(it);
            if (it->done)
                finished.splice(finished.end(), m_sessions, it);
            it = next;
        }
    }
    for (Session& s : finished)
        s.thread.join();
}
