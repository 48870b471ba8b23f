#pragma once
// The hardware objects are program-wide singletons created on first use and
// destroyed at exit. They are kept here rather than in function-local statics
// so that a test can start from fresh ones on the board and variant word it
// installed (ResetHardwareInstances).
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace hw_detail {
// Held while an instance is made; one constructor may ask for another instance.
std::recursive_mutex& creationMutex();
void registerDestroyer(std::function<void()> destroy);
} // namespace hw_detail

// The one instance of T (Tag tells apart several instances of one class).
template <class T, int Tag = 0> class HwInstance {
  public:
    template <class Make> static T& get(Make make)
    {
        if (T* p = instance_.load(std::memory_order_acquire))
            return *p;
        const std::lock_guard lock(hw_detail::creationMutex());
        if (T* p = instance_.load(std::memory_order_acquire))
            return *p;
        std::unique_ptr<T> made = make();
        T* p = made.release();
        instance_.store(p, std::memory_order_release);
        hw_detail::registerDestroyer([] { delete instance_.exchange(nullptr); });
        return *p;
    }

  private:
    static inline std::atomic<T*> instance_{nullptr};
};

// Destroys every hardware object, the newest first; the next GetInstance makes
// it again. Only while no other thread uses the hardware (tests, exit).
void ResetHardwareInstances();
