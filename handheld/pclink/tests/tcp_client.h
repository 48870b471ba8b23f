#pragma once
// A PC on the loopback address for the TCP link tests: sends requests with
// their 4-byte header and reads replies with bounded waits.
#include <cstddef>
#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

class TcpClient {
  public:
    explicit TcpClient(std::uint16_t port);
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    bool connected() const { return m_fd >= 0; }
    bool sendRaw(const Bytes& bytes);
    // The header (the body length, 32-bit little-endian) and the body.
    bool request(const Bytes& body);
    // Up to `count` bytes; fewer when the wait ran out or the link closed.
    Bytes receive(std::size_t count, int timeoutMs = 10000);
    // True when nothing arrives within the time.
    bool quiet(int timeoutMs = 200);
    // True when the handheld closed the connection within the time.
    bool closedByPeer(int timeoutMs = 10000);
    void close();

  private:
    int m_fd = -1;
};

Bytes tcpHeader(std::size_t length);

// Another program's socket listening on a free loopback port, closed with
// the object; fd() is -1 when none could be made.
class LoopbackListener {
  public:
    LoopbackListener();
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int fd() const { return m_fd; }
    std::uint16_t port() const { return m_port; }

  private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};
