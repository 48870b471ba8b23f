#pragma once
// A FIFO of the FPGA emptied on a periodic multimedia timer: the capture FIFO
// (VF channel analysis, timeslot data store) and the character FIFO (pattern
// checker). It arms and kills the timer around the owner's own hardware
// steps and empties the FIFO byte by byte; where the bytes go, and what
// happens when they do not fit, stays with the owner.
//
// Start and Stop are serialised; a tick must not call them (it would wait for
// itself): it ends its own timer with StopFromTick.
#include "CMultimediaTimer.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>

class CFifoDrain {
  public:
    CFifoDrain(std::uint32_t periodMs, std::uint32_t resolutionMs, std::function<void()> tick);
    // Kills the timer when it runs; no hardware is touched.
    ~CFifoDrain();
    CFifoDrain(const CFifoDrain&) = delete;
    CFifoDrain& operator=(const CFifoDrain&) = delete;

    // If not running: runs startHardware, arms the periodic timer and returns
    // true; otherwise false and nothing happens.
    bool Start(const std::function<void()>& startHardware = {});
    // If running: kills the timer (a tick under way ends first), runs
    // stopHardware and returns true; otherwise false and nothing happens.
    bool Stop(const std::function<void()>& stopHardware = {});
    // From the drain's own tick, on the timer thread: no further tick.
    void StopFromTick();
    bool IsRunning() const { return running_.load(); }

    // Empties a FIFO: while hasData() says it holds a byte, reads one and
    // hands it to take. Returns the bytes read.
    template <class HasData, class Read, class Take>
    static std::size_t Empty(HasData&& hasData, Read&& read, Take&& take)
    {
        std::size_t n = 0;
        while (hasData()) {
            take(read());
            ++n;
        }
        return n;
    }

  private:
    CMultimediaTimer& timers_;
    const std::uint32_t periodMs_;
    const std::uint32_t resolutionMs_;
    std::function<void()> tick_;
    std::mutex control_;
    std::atomic<bool> running_{false};
    std::atomic<CMultimediaTimer::TimerId> timer_{0};
};
