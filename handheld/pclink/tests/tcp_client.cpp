/*
 * Test-side TCP peers for the link tests. TcpClient connects to a port on the loopback address,
 * puts a 4-byte little-endian length in front of each request body, and reads replies with
 * deadlines. LoopbackListener owns a listening socket on a loopback port that the kernel picks.
 * Every TcpClient call works on the one descriptor made in the constructor; after a failed connect
 * or close() that descriptor is -1, which connected() reports. receive, quiet and closedByPeer
 * poll before they read, so none of them blocks longer than its timeout.
 */
#include "tcp_client.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

TcpClient::TcpClient(std::uint16_t port)
{
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // On failure the descriptor is closed and m_fd is left at -1, so connected() is false and the
    // destructor has nothing to close.
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    // TCP_NODELAY sends each small write at once, so tests that split a request into timed pieces
    // see those pieces leave separately.
    const int on = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

TcpClient::~TcpClient()
{
    close();
}

void TcpClient::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool TcpClient::sendRaw(const Bytes& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // send may write only part of the buffer, hence the loop. MSG_NOSIGNAL makes a write to a
        // socket the peer has closed return an error instead of raising SIGPIPE.
        const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Little-endian low 32 bits; for example, 2054 gives 06 08 00 00.
Bytes tcpHeader(std::size_t length)
{
    return {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
            static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
}

bool TcpClient::request(const Bytes& body)
{
    Bytes all = tcpHeader(body.size());
    all.insert(all.end(), body.begin(), body.end());
    return sendRaw(all);
}

Bytes TcpClient::receive(std::size_t count, int timeoutMs)
{
    Bytes out;
    // One deadline covers all reads, so several partial arrivals cannot stretch the wait past
    // timeoutMs.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (out.size() < count) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                .count();
        pollfd p{m_fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
            break;
        std::uint8_t buffer[4096];
        // Reading no more than the missing count leaves the bytes of any later reply in the socket
        // for the next call.
        const ssize_t n = ::recv(m_fd, buffer, std::min(sizeof buffer, count - out.size()), 0);
        if (n <= 0)
            break;
        out.insert(out.end(), buffer, buffer + n);
    }
    return out;
}

bool TcpClient::quiet(int timeoutMs)
{
    pollfd p{m_fd, POLLIN, 0};
    // Nothing is consumed; readable data, a hangup or an error all make poll return nonzero and
    // the result false.
    return ::poll(&p, 1, timeoutMs) == 0;
}

bool TcpClient::closedByPeer(int timeoutMs)
{
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return false;
    std::uint8_t b;
    // recv returns 0 only on an orderly close. If data arrived instead, one byte of it is consumed
    // and the result is false.
    return ::recv(m_fd, &b, 1, 0) == 0;
}

LoopbackListener::LoopbackListener()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // Port 0 in the bind lets the kernel choose a free port, which getsockname reads back. Any
    // failure closes the socket and leaves fd() at -1 and port() at 0.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_port = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
