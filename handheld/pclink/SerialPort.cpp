/*
 * Runs a Linux tty in raw, non-blocking mode with a reader thread and a writer thread that share
 * one mutex, one condition variable and an eventfd used as the stop signal. Send and PostToWriter
 * append to a byte-limited queue that the writer drains in order, while the reader polls the tty
 * and hands blocks to OnReceive. Open creates both threads held by m_suspended, and ResumeThreads
 * releases them. Close clears m_running, signals the eventfd and joins each thread before closing
 * the descriptors. When the line hangs up, reopenLine keeps the descriptor number taken while it
 * retries.
 */
#include "SerialPort.h"

#include "ClockWait.h"
#include "errno_text.h"

#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcSerial, "hh.pclink.serial")

// Pause before trying a line again that reported an error or hung up (the
// cable pulled, say), so that a dead line is not polled in a loop.
constexpr int kLineRetryMs = 500;

// B0 is never a usable speed here, so it also marks a rate with no termios constant; applySettings
// turns that into an Open failure.
speed_t speedOf(unsigned rate)
{
    switch (rate) {
    case 110:
        return B110;
    case 300:
        return B300;
    case 600:
        return B600;
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default: // 14400 and 56000 have no Linux line speed
        return B0;
    }
}

// SetBaudRate accepts exactly these rates, so 14400 and 56000 are stored but then make Open fail
// in applySettings.
constexpr unsigned kRates[] = {110,   300,   600,   1200,  2400,  4800,  9600,
                               14400, 19200, 38400, 56000, 57600, 115200};

} // namespace

CSerialPort::CSerialPort() = default;

CSerialPort::~CSerialPort()
{
    Close();
}

QString CSerialPort::DefaultDevicePath(int port)
{
    // The port number counts from 1 and the gadget device from 0: port 3 gives /dev/ttyGS2.
    return QStringLiteral("/dev/ttyGS%1").arg(port - 1);
}

QString CSerialPort::LastError() const
{
    std::lock_guard lock(m_mutex);
    return m_error.text;
}

int CSerialPort::LastErrorNumber() const
{
    std::lock_guard lock(m_mutex);
    return m_error.number;
}

void CSerialPort::setError(const SystemFailure& failure)
{
    std::lock_guard lock(m_mutex);
    m_error = failure;
}

bool CSerialPort::SetBaudRate(unsigned rate)
{
    // Settings are read only by openLine, so a change while open would not reach the line and is
    // refused.
    if (IsOpen() || std::find(std::begin(kRates), std::end(kRates), rate) == std::end(kRates))
        return false;
    m_baudRate = rate;
    return true;
}

bool CSerialPort::SetParity(int code)
{
    if (IsOpen() || code < 0 || code > 4)
        return false;
    m_parity = code;
    return true;
}

bool CSerialPort::SetByteSize(int bits)
{
    if (IsOpen() || bits < 4 || bits > 8)
        return false;
    m_byteSize = bits;
    return true;
}

bool CSerialPort::SetStopBits(int code)
{
    if (IsOpen() || code < 0 || code > 2)
        return false;
    m_stopBits = code;
    return true;
}

bool CSerialPort::SetEventChar(char c)
{
    if (IsOpen())
        return false;
    m_eventChar = c; // Linux wakes the reader on every byte; kept for the settings' sake
    return true;
}

bool CSerialPort::applySettings(int fd, SystemFailure* error) const
{
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        *error = systemFailure(m_devicePath);
        return false;
    }
    ::cfmakeraw(&t);
    const speed_t speed = speedOf(m_baudRate);
    if (speed == B0) {
        *error = {QStringLiteral("%1 baud is not offered by the serial driver").arg(m_baudRate)};
        return false;
    }
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    // Indexed by m_byteSize - 4: 8 bits gives index 4, CS8, and 5 bits gives index 1, CS5; index 0
    // is never used because fewer than 5 bits are rejected just below.
    static constexpr tcflag_t kSizes[] = {CS5, CS5, CS6, CS7, CS8};
    if (m_byteSize < 5) {
        *error = {QStringLiteral("%1 data bits are not offered by the serial driver").arg(m_byteSize)};
        return false;
    }
    // Clears size, parity, stop-bit and hardware flow bits that cfmakeraw leaves, so that only the
    // chosen settings take effect.
    t.c_cflag = (t.c_cflag & ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS)) | kSizes[m_byteSize - 4];
    t.c_cflag |= CLOCAL | CREAD;
    switch (m_parity) {
    case 1:
        t.c_cflag |= PARENB | PARODD;
        break;
    case 2:
        t.c_cflag |= PARENB;
        break;
    case 3:
        t.c_cflag |= PARENB | CMSPAR | PARODD;
        break;
    case 4:
        t.c_cflag |= PARENB | CMSPAR;
        break;
    default:
        break;
    }
    if (m_parity != 0)
        t.c_iflag |= INPCK;
    if (m_stopBits != 0)
        t.c_cflag |= CSTOPB; // one and a half or two
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With O_NONBLOCK and both values 0, read returns at once with whatever is waiting; all
    // waiting is done by poll.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        *error = systemFailure(m_devicePath);
        return false;
    }
    const int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd, TIOCMBIS, &lines); // a pseudo-terminal has no modem lines
    return true;
}

int CSerialPort::openLine(SystemFailure* error) const
{
    const int fd =
        ::open(QFile::encodeName(m_devicePath).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = systemFailure(m_devicePath);
        return -1;
    }
    // TIOCEXCL makes later opens of the same tty fail. An empty error text means the ioctl failed,
    // so errno is recorded as the cause.
    if (::ioctl(fd, TIOCEXCL) != 0 || !applySettings(fd, error)) {
        if (error->text.isEmpty())
            *error = systemFailure(m_devicePath);
        ::close(fd);
        return -1;
    }
    ::tcflush(fd, TCIOFLUSH);
    return fd;
}

int CSerialPort::Open(int port)
{
    if (IsOpen())
        return 1;
    // The path is fixed on the first Open; later Opens keep it even with another port number.
    if (m_devicePath.isEmpty())
        m_devicePath = DefaultDevicePath(port);
    SystemFailure error;
    m_fd = openLine(&error);
    if (m_fd < 0) {
        setError(error);
        return 0;
    }
    // Close writes to it once and nothing reads it, so it stays readable and wakes every later
    // poll and pause.
    m_stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_stopFd < 0) {
        setError(systemFailure(QStringLiteral("eventfd")));
        ::close(m_fd);
        m_fd = -1;
        return 0;
    }
    {
        // Each Open starts with an empty queue and both threads suspended.
        std::lock_guard lock(m_mutex);
        m_suspended = true;
        m_resumed = false;
        m_queue.clear();
        m_queuedBytes = 0;
    }
    m_running = true;
    m_reader = std::thread(&CSerialPort::ReadThread, this);
    m_writer = std::thread(&CSerialPort::WriteThread, this);
    return 1;
}

void CSerialPort::Close()
{
    if (!IsOpen())
        return;
    ResumeThreads(); // a held thread must see the stop request
    {
        // Under the mutex: a thread between its check of the flag and its
        // wait would otherwise miss the wake-up below for good.
        std::lock_guard lock(m_mutex);
        m_running = false;
    }
    // Makes the eventfd readable, which ends the blocking polls in ReadThread and WriteAll and any
    // pause; notify_all wakes threads waiting on the condition variable.
    const std::uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(m_stopFd, &one, sizeof one);
    m_wake.notify_all();
    ::tcflush(m_fd, TCIFLUSH);
    if (m_reader.joinable())
        m_reader.join();
    ::tcflush(m_fd, TCOFLUSH);
    if (m_writer.joinable())
        m_writer.join();
    ::close(m_stopFd);
    ::close(m_fd);
    // IsOpen now reports false, so WriteAll and a second Close do nothing.
    m_stopFd = m_fd = -1;
    std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_queuedBytes = 0;
}

int CSerialPort::ResumeThreads()
{
    if (!m_reader.joinable() || !m_writer.joinable())
        return 0;
    {
        std::lock_guard lock(m_mutex);
        m_suspended = false;
        m_resumed = true;
    }
    m_wake.notify_all();
    return 1;
}

int CSerialPort::SuspendThreads()
{
    if (!m_reader.joinable() || !m_writer.joinable())
        return 0;
    std::lock_guard lock(m_mutex);
    m_suspended = true;
    return 1;
}

bool CSerialPort::stopping() const
{
    return !m_running.load();
}

bool CSerialPort::pause(int ms) const
{
    pollfd p{m_stopFd, POLLIN, 0};
    // A result above 0 means the stop descriptor became readable before the deadline.
    return PollUntil(&p, 1, ClockNowMs() + ms) > 0;
}

bool CSerialPort::waitRunnable()
{
    std::unique_lock lock(m_mutex);
    // Stopping also ends the wait, so Close can end a suspended thread.
    m_wake.wait(lock, [this] { return !m_suspended || stopping(); });
    return !stopping();
}

int CSerialPort::Send(const std::uint8_t* bytes, std::size_t count)
{
    if (count == 0 || bytes == nullptr)
        return 0;
    return PostToWriter({kWriteMessage, std::vector<std::uint8_t>(bytes, bytes + count)});
}

int CSerialPort::PostToWriter(ThreadMessage message)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_writer.joinable() || stopping())
            return 0;
        // Only writes count against the limit. For example, 64 000 queued bytes plus a 2 000-byte
        // write give 66 000, which exceeds 65 536, so the write is dropped.
        if (message.id == kWriteMessage && m_queuedBytes + message.bytes.size() > kMaxQueuedBytes) {
            qCWarning(lcSerial) << "write of" << message.bytes.size()
                                << "bytes dropped: the line takes nothing";
            return 0;
        }
        m_queuedBytes += message.bytes.size();
        m_queue.push_back(std::move(message));
    }
    m_wake.notify_all();
    return 1;
}

std::size_t CSerialPort::QueuedWrites() const
{
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

int CSerialPort::OnThreadMessage(const ThreadMessage& message)
{
    if (message.id != kWriteMessage)
        return 0;
    // WriteAll gives 0 only when closed or stopping; the resulting -1 ends WriteThread.
    return WriteAll(message.bytes.data(), message.bytes.size()) ? 1 : -1;
}

int CSerialPort::WriteAll(const std::uint8_t* bytes, std::size_t count)
{
    if (bytes == nullptr || !IsOpen())
        return 0;
    while (count > 0) {
        if (stopping())
            return 0;
        // The descriptor is non-blocking, so a write may take only part of the bytes; the loop
        // advances past what was written.
        const ssize_t n = ::write(m_fd, bytes, count);
        if (n > 0) {
            bytes += n;
            count -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // While the tty has no room, the writer waits for room or for the stop request. An error
        // or hang-up falls through to the retry pause.
        if (n < 0 && errno == EAGAIN) {
            pollfd p[] = {{m_fd, POLLOUT, 0}, {m_stopFd, POLLIN, 0}};
            ::poll(p, 2, -1);
            if (p[1].revents & POLLIN)
                return 0;
            if (!(p[0].revents & (POLLERR | POLLHUP | POLLNVAL)))
                continue;
        }
        // The line failed: tried again until it comes back or the port closes.
        if (pause(kLineRetryMs))
            return 0;
    }
    return 1;
}

void CSerialPort::WriteThread()
{
    while (waitRunnable()) {
        ThreadMessage message;
        {
            std::unique_lock lock(m_mutex);
            // Waking on m_suspended lets a suspension interrupt an idle wait; the continue then
            // returns to waitRunnable, which holds the thread.
            m_wake.wait(lock, [this] { return !m_queue.empty() || stopping() || m_suspended; });
            if (stopping())
                break;
            if (m_suspended || m_queue.empty())
                continue;
            message = std::move(m_queue.front());
            m_queue.pop_front();
            // Keeps m_queuedBytes equal to the bytes still held, so the limit in PostToWriter
            // stays accurate.
            m_queuedBytes -= message.bytes.size();
        }
        if (OnThreadMessage(message) == -1)
            break;
    }
}

bool CSerialPort::reopenLine()
{
    qCWarning(lcSerial).noquote() << m_devicePath << "hung up; opened again when it comes back";
    // The device is closed; its descriptor number stays taken (by /dev/null)
    // until the device is back, so that the writer never writes to a number
    // that another file has been given.
    const int placeholder = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    // dup3 closes the tty and puts /dev/null on m_fd's number in one step. If /dev/null cannot be
    // opened, the tty stays on that number.
    if (placeholder >= 0) {
        ::dup3(placeholder, m_fd, O_CLOEXEC);
        ::close(placeholder);
    }
    for (;;) {
        if (pause(kLineRetryMs))
            return false;
        SystemFailure error;
        // openLine applies the settings and TIOCEXCL again. The new descriptor is moved onto
        // m_fd's number, so both threads keep using the same number.
        const int fd = openLine(&error);
        if (fd < 0)
            continue;
        ::dup3(fd, m_fd, O_CLOEXEC);
        ::close(fd);
        qCInfo(lcSerial).noquote() << m_devicePath << "is back";
        return true;
    }
}

void CSerialPort::ReadThread()
{
    // Reads fill at most kReadBlockSize - 1 bytes, and the block is zero-filled after each
    // hand-off, so a zero byte always follows the received data.
    std::vector<std::uint8_t> block(kReadBlockSize, 0);
    std::size_t fill = 0;
    while (waitRunnable()) {
        pollfd p[] = {{m_fd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            qCWarning(lcSerial).noquote() << errnoText(QStringLiteral("poll"));
            break;
        }
        if (p[1].revents & POLLIN)
            break;
        // A hang-up skips reading and goes straight to the flush and reopen below.
        bool hungUp = (p[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        if (!hungUp && !(p[0].revents & POLLIN))
            continue;
        // A suspension that arrived during the poll holds the thread here, before it reads
        // anything.
        if (!waitRunnable())
            break;
        // Read what waits, handing it on whenever the line has no more or the
        // block is nearly full.
        while (!hungUp) {
            const ssize_t got = ::read(m_fd, block.data() + fill, kReadBlockSize - 1 - fill);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && errno == EAGAIN)
                break;
            // A 0 or an error other than EINTR and EAGAIN counts as a hang-up.
            if (got <= 0) { // 0 after the poll reported input: the other end hung up
                hungUp = true;
                break;
            }
            fill += static_cast<std::size_t>(got);
            int queued = 0;
            ::ioctl(m_fd, FIONREAD, &queued);
            // FIONREAD tells how many bytes still wait. For example, 300 bytes read with 0 waiting
            // are handed on at once, and a block reaching 4095 bytes is handed on even while more
            // wait.
            if (fill >= kReadBlockSize - 1 || queued == 0) {
                OnReceive(block.data(), fill);
                std::fill(block.begin(), block.end(), 0);
                fill = 0;
            }
            if (queued == 0 || stopping())
                break;
        }
        if (hungUp) {
            // Bytes read before the hang-up are delivered before the line is reopened.
            if (fill > 0) {
                OnReceive(block.data(), fill);
                std::fill(block.begin(), block.end(), 0);
                fill = 0;
            }
            if (!reopenLine())
                break;
        }
    }
    // Input that arrived after the last read is discarded so that a later Open starts clean.
    if (IsOpen())
        ::tcflush(m_fd, TCIFLUSH);
}
