#pragma once
// An auto-reset event whose waits run on the program's clock: set() lets one
// wait through (or the next one, when none waits) and clears itself as it does;
// a wait with a time-out ends when the clock reaches it, so that on a virtual
// clock it ends only as the clock is advanced.
#include <atomic>
#include <cstdint>

namespace qv {

class AutoResetEvent {
  public:
    void set();
    void reset() { signalled_.store(false); }
    // Takes the signal if it is set; never waits.
    bool tryTake() { return signalled_.exchange(false); }
    // Waits at most timeoutMs of clock time for the signal; true when it was taken.
    bool wait(std::int64_t timeoutMs);
    // As wait, but also ends (false) once stop reads true.
    bool wait(std::int64_t timeoutMs, const std::atomic<bool>& stop);

  private:
    std::atomic<bool> signalled_{false};
};

} // namespace qv
