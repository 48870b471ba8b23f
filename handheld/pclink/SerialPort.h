#pragma once
// CSerialPort: a serial line of the handheld (a Linux tty; on the instrument
// the USB gadget port) with a reader thread, which hands received bytes in
// blocks to OnReceive, and a writer thread, which writes the blocks posted to
// its queue in the order of posting. Both threads are created suspended by
// Open and start with ResumeThreads; they wait on the tty or their queue.
// When the other end hangs up, the reader closes the device and opens it
// again every 500 ms until it is back.
#include "errno_text.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class CSerialPort {
  public:
    // The write request of the writer's queue.
    static constexpr unsigned kWriteMessage = 1034;
    static constexpr std::size_t kReadBlockSize = 4096;
    // Replies waiting at most before the link drops requests: the PC waits for
    // each reply, so a longer queue means a peer that reads nothing.
    static constexpr std::size_t kMaxQueuedWrites = 4;
    // Bytes waiting at most; Send refuses more.
    static constexpr std::size_t kMaxQueuedBytes = 64 * 1024;

    struct ThreadMessage {
        unsigned id = 0;
        std::vector<std::uint8_t> bytes;
    };

    CSerialPort();
    // A derived class closes the port in its own destructor, before its
    // receive operation is gone.
    virtual ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // The tty that Open uses; empty gives the default device of the port number.
    void SetDevicePath(const QString& path) { m_devicePath = path; }
    QString GetDevicePath() const { return m_devicePath; }
    // The USB gadget port of a port number: 1 -> /dev/ttyGS0.
    static QString DefaultDevicePath(int port);

    // Opens the device with the line settings, threads created suspended. 1 open
    // (also when it already was), 0 with LastError, the port closed.
    int Open(int port = 1);
    // Stops both threads and closes the device; nothing when closed.
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    QString LastError() const;
    // The errno of the last failure, 0 when it was no system call's.
    int LastErrorNumber() const;

    // Starts the suspended threads (writer first); 1, or 0 when there are none.
    virtual int ResumeThreads();
    // Holds both threads before their next block; 1, or 0 when there are none.
    int SuspendThreads();

    // Queues a copy of the bytes for the writer; 1 queued, 0 when the port has
    // no writer, count is 0 or the queue holds kMaxQueuedBytes already.
    virtual int Send(const std::uint8_t* bytes, std::size_t count);
    int PostToWriter(ThreadMessage message);
    // Messages waiting for the writer.
    std::size_t QueuedWrites() const;

    // Line settings, taken only while the port is closed and only valid values;
    // false when ignored. Parity 0 none, 1 odd, 2 even, 3 mark, 4 space; stop
    // bits 0 one, 1 one and a half, 2 two.
    bool SetBaudRate(unsigned rate);
    bool SetParity(int code);
    bool SetByteSize(int bits);
    bool SetStopBits(int code);
    bool SetEventChar(char c);
    unsigned GetBaudRate() const { return m_baudRate; }
    int GetParity() const { return m_parity; }
    int GetByteSize() const { return m_byteSize; }
    int GetStopBits() const { return m_stopBits; }

  protected:
    // Called on the reader thread with every received block.
    virtual void OnReceive(const std::uint8_t* bytes, std::size_t count) = 0;
    // The writer's handling of a message: kWriteMessage writes the bytes (1
    // written, -1 not: the writer then ends); other messages give 0.
    virtual int OnThreadMessage(const ThreadMessage& message);
    // Writes all bytes; 0 when there are none, the port is closed or stopping.
    int WriteAll(const std::uint8_t* bytes, std::size_t count);
    // True once Close has asked the threads to end. Virtual so that a test can
    // hold a thread inside its check.
    virtual bool stopping() const;

  private:
    void ReadThread();
    void WriteThread();
    bool applySettings(int fd, SystemFailure* error) const;
    // Opens the device with the line settings; the descriptor, or -1 and why.
    int openLine(SystemFailure* error) const;
    // After a hang-up: closes the device and opens it again every 500 ms
    // (program clock) until it is back; false when the port closes meanwhile.
    bool reopenLine();
    // Waits while the threads are suspended; false when the port is stopping.
    bool waitRunnable();
    // Waits up to `ms` for the stop request; true when it came.
    bool pause(int ms) const;
    void setError(const SystemFailure& failure);

    QString m_devicePath;
    int m_fd = -1;
    int m_stopFd = -1;
    std::thread m_reader;
    std::thread m_writer;
    char m_eventChar = 0;
    unsigned m_baudRate = 19200;
    int m_parity = 0;
    int m_byteSize = 8;
    int m_stopBits = 0;
    std::atomic<bool> m_running{false};

    mutable std::mutex m_mutex; // guards the queue, the suspension and the error
    std::condition_variable m_wake;
    std::deque<ThreadMessage> m_queue;
    std::size_t m_queuedBytes = 0;
    bool m_suspended = true;
    bool m_resumed = false;
    SystemFailure m_error;
};
