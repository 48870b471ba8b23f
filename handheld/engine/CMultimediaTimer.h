#pragma once
// The multimedia-timer service: periodic and one-shot timers with a period in
// ms, killed by id, whose callbacks all run on one timer thread. Time comes
// from qv::clock(), so on a virtual clock a timer fires when the clock is
// advanced to its time (AdvanceClock steps from one due time to the next).
// Delays are 64-bit (a test of 50 days is past 2^32 ms) and ids are 64-bit
// and never reused, so killing an id that has fired never hits a newer timer.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace qv {
class Clock;
class VirtualClock;
} // namespace qv

class CMultimediaTimer {
  public:
    using TimerId = std::uint64_t;
    using Callback = std::function<void()>;
    // A callback told its timer's id, as a window's timer callback needs to
    // say which of its timers fired.
    using IdCallback = std::function<void(TimerId)>;
    enum class Kind { OneShot, Periodic };

    static CMultimediaTimer& GetInstance();
    CMultimediaTimer();
    // Stops the timer thread; pending timers never fire.
    ~CMultimediaTimer();
    CMultimediaTimer(const CMultimediaTimer&) = delete;
    CMultimediaTimer& operator=(const CMultimediaTimer&) = delete;

    // Arms a timer that calls back delayMs from now (a periodic one again every
    // delayMs). The resolution is kept for what it says; the service keeps ms.
    // Returns the timer's id, or 0 for a delay of 0 or no callback.
    TimerId SetEvent(std::uint64_t delayMs, std::uint32_t resolutionMs, Callback callback, Kind kind);
    TimerId SetEventWithId(std::uint64_t delayMs, std::uint32_t resolutionMs, IdCallback callback, Kind kind);
    // Disarms a timer: 1 when it was armed, else 0 (a fired one-shot or an
    // unknown id: nothing changes). Once it returns the callback neither runs
    // nor will run, except when called on the timer thread (from a
    // callback): then the running callback ends on its own.
    int KillEvent(TimerId id);
    // The calling thread is the timer thread.
    bool IsTimerThread() const;
    // Timers armed.
    std::size_t ArmedCount() const;

    // Waits (at most `bound` of real time) until no callback is running and
    // none is due at the clock's time; false when the bound passed.
    bool WaitIdle(std::chrono::milliseconds bound = std::chrono::seconds(30));
    // Advances a virtual clock by `duration` one due time at a time, letting
    // the timer thread run what is due before going on, so that each callback
    // sees the time it was due at. (A plain advance fires what it passed over
    // at once, at the new time.)
    bool AdvanceClock(qv::VirtualClock& clock, std::chrono::milliseconds duration);

  private:
    struct Timer {
        IdCallback callback;
        std::uint64_t periodMs;
        std::int64_t dueMs;
        Kind kind;
    };

    void run();
    // The armed timer due first (ties: the older id); end() when none.
    std::map<TimerId, Timer>::iterator firstDueLocked();
    bool idleLocked();
    void wakeThreadLocked();

    mutable std::mutex mutex_;
    std::condition_variable changed_; // a callback ended, a timer was killed
    std::map<TimerId, Timer> timers_;
    TimerId nextId_ = 1;
    TimerId running_ = 0; // whose callback runs now
    bool stop_ = false;
    qv::Clock* waitingOn_ = nullptr;
    std::thread thread_;
    std::thread::id threadId_;
};
