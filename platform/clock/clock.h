#pragma once
// One clock for the whole program: code takes the time and sleeps through it,
// so that tests can run on a virtual clock where a simulated second passes at once.
#include <QDateTime>

#include <chrono>
#include <cstdint>
#include <limits>
#include <condition_variable>
#include <mutex>

namespace qv {

class Clock {
public:
    using Ms = std::chrono::milliseconds;
    virtual ~Clock() = default;
    // Local wall time (what the user sees on the clock).
    virtual QDateTime now() const = 0;
    // Monotonic milliseconds since an arbitrary start; for intervals and time-outs.
    virtual qint64 monotonicMs() const = 0;
    virtual void sleepFor(Ms duration) = 0;
    // Sets the local wall time that now() reads from here on (the user's
    // "set the clock"); monotonic time goes on undisturbed. False with a
    // plain reason when this clock cannot be set.
    virtual bool setLocalTime(const QDateTime& wall, QString* error);

    // A wait that the clock ends, for timer threads. Take a ticket before
    // looking at what to wait for; waitUntil then returns once monotonicMs()
    // reaches deadlineMs, or at once when wake() was called (or, on a virtual
    // clock, time was advanced) since the ticket was taken. It may return
    // early: the caller looks again.
    using WaitTicket = std::uint64_t;
    static constexpr qint64 kNoDeadline = std::numeric_limits<qint64>::max();
    WaitTicket waitTicket() const;
    virtual void waitUntil(qint64 deadlineMs, WaitTicket ticket) = 0;
    void wake();

protected:
    // Ends the waits of every waiter; returns with the ticket changed.
    void bumpTicket();
    mutable std::mutex waitMutex_;
    std::condition_variable waitChanged_;
    WaitTicket ticket_ = 0;
};

// The host's time. Setting it moves an offset kept by the program, so the
// host's clock stays as it is; only on the instrument, whose system clock is
// the program's own, does setting it set the system clock.
class RealClock : public Clock {
public:
    QDateTime now() const override;
    bool setLocalTime(const QDateTime& wall, QString* error) override;
    // Where setLocalTime goes: false (the default) the program's offset, true
    // the system clock (the instrument's board).
    static void setSetsSystemClock(bool on);
    qint64 monotonicMs() const override;
    void sleepFor(Ms duration) override;
    void waitUntil(qint64 deadlineMs, WaitTicket ticket) override;
};

// Time stands still until advanced; sleepFor advances it by the slept time
// and returns at once. Advancing ends every waitUntil, which then looks again.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(QDateTime start = QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    QDateTime now() const override;
    qint64 monotonicMs() const override;
    void sleepFor(Ms duration) override;
    void advance(Ms duration);
    void setNow(const QDateTime& wall);
    bool setLocalTime(const QDateTime& wall, QString* error) override;
    void waitUntil(qint64 deadlineMs, WaitTicket ticket) override;

private:
    mutable std::mutex mutex_;
    QDateTime start_;
    qint64 elapsedMs_ = 0;
};

Clock& clock();
// Installs a clock for the process (tests); nullptr goes back to the real one.
// The caller keeps ownership and must outlive its use.
void setClock(Clock* clock);

} // namespace qv
