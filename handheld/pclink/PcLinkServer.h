#pragma once
// CPcLinkServer: the TCP link on which the PC reaches the handheld (port 10860
// by default). An accept thread takes the connections; each is served by a
// thread of its own (CPcLinkSession). Up to kMaxSessions PCs can be connected
// at once.
#include "errno_text.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <thread>

class CPcLinkServer {
  public:
    static constexpr std::uint16_t kDefaultPort = 10860;
    static constexpr std::uint8_t kDefaultBacklog = 4;
    // Connections served at once; one more is closed as soon as it is accepted.
    static constexpr int kMaxSessions = 16;

    CPcLinkServer();
    ~CPcLinkServer();
    CPcLinkServer(const CPcLinkServer&) = delete;
    CPcLinkServer& operator=(const CPcLinkServer&) = delete;

    // The IPv4 address to listen on; empty (the default) listens on all interfaces.
    void SetBindAddress(const QString& address) { m_bindAddress = address; }

    // Listens on the port (0: any free one, see GetPort) and starts the accept
    // thread. 1 listening (also when it already was), 0 with LastError otherwise.
    int Start(std::uint16_t port = kDefaultPort, std::uint8_t backlog = kDefaultBacklog);
    // Stops listening, ends every connection and waits for all threads.
    void Close();

    bool IsListening() const { return m_listenFd >= 0; }
    std::uint16_t GetPort() const { return m_port; }
    QString LastError() const;
    // The errno of the last failure, 0 when it was no system call's.
    int LastErrorNumber() const;
    // Connections being served now.
    int SessionCount() const;

  private:
    struct Session {
        std::thread thread;
        int fd = -1;
        bool done = false;
    };

    void AcceptThread();
    void runSession(Session* session);
    void reapFinished();
    void wake();
    void setError(const SystemFailure& failure);

    QString m_bindAddress;
    int m_listenFd = -1;
    int m_wakeFd = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_running{false};
    std::thread m_acceptThread;
    mutable std::mutex m_mutex; // guards the sessions and the error text
    std::list<Session> m_sessions;
    SystemFailure m_error;
};
