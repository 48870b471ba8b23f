#pragma once
// One clock for the whole program: code takes the time and sleeps through it,
// so that tests can run on a virtual clock where a simulated second passes at once.
#include <QDateTime>

#include <chrono>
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
};

class RealClock final : public Clock {
public:
    QDateTime now() const override;
    qint64 monotonicMs() const override;
    void sleepFor(Ms duration) override;
};

// Time stands still until advanced; sleepFor advances it by the slept time
// and returns at once.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(QDateTime start = QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    QDateTime now() const override;
    qint64 monotonicMs() const override;
    void sleepFor(Ms duration) override;
    void advance(Ms duration);
    void setNow(const QDateTime& wall);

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
