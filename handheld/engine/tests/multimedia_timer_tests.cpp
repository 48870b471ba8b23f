// The multimedia-timer service: periodic and one-shot timers firing at their
// times on the virtual clock, killed by id, all on one timer thread.
#include "CMultimediaTimer.h"
#include "engine_fixture.h"

#include "clock.h"

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Kind = CMultimediaTimer::Kind;

// What the callbacks saw: (timer tag, clock time), in firing order.
struct Log {
    // Guards both vectors, because callbacks append on the timer thread while the test thread
    // calls take().
    std::mutex mutex;
    std::vector<std::pair<int, std::int64_t>> fired;
    std::vector<std::thread::id> threads;
    // The returned callback captures this, so the Log must outlive every timer that can still fire
    // it.
    CMultimediaTimer::Callback note(int tag)
    {
        return [this, tag] {
            const std::lock_guard lock(mutex);
            fired.emplace_back(tag, qv::clock().monotonicMs());
            threads.push_back(std::this_thread::get_id());
        };
    }
    // Empties fired in one locked step; threads is not cleared.
    std::vector<std::pair<int, std::int64_t>> take()
    {
        const std::lock_guard lock(mutex);
        return std::exchange(fired, {});
    }
};

using Fired = std::vector<std::pair<int, std::int64_t>>;

class MultimediaTimerTest : public EngineTest {};

} // namespace

TEST_F(MultimediaTimerTest, PeriodicAndOneShotFireAtTheirTimesInOrder)
{
    Log log;
    const auto periodic = timers().SetEvent(100, 1, log.note(1), Kind::Periodic);
    const auto once = timers().SetEvent(250, 1, log.note(2), Kind::OneShot);
    // Due at the same time as the periodic one's 3rd tick: the older id first.
    timers().SetEvent(300, 1, log.note(3), Kind::OneShot);
    ASSERT_NE(periodic, 0u);
    ASSERT_NE(once, 0u);
    EXPECT_EQ(timers().ArmedCount(), 3u);
    run(450);
    // Periodic 100 ms ticks at 100, 200, 300 and 400; the 250 ms one-shot fires between; at 300
    // the periodic tick comes before tag 3 because its id is older. At 450 only the periodic timer
    // is still armed.
    EXPECT_EQ(log.take(), (Fired{{1, 100}, {1, 200}, {2, 250}, {1, 300}, {3, 300}, {1, 400}}));
    EXPECT_EQ(timers().ArmedCount(), 1u);
    // A fired one-shot timer is no longer armed; the periodic one is killed once.
    EXPECT_EQ(timers().KillEvent(once), 0);
    EXPECT_EQ(timers().KillEvent(periodic), 1);
    EXPECT_EQ(timers().KillEvent(periodic), 0);
    run(1000);
    EXPECT_TRUE(log.take().empty());
    // No timer for a delay of 0 or without a callback.
    EXPECT_EQ(timers().SetEvent(0, 1, log.note(4), Kind::Periodic), 0u);
    EXPECT_EQ(timers().SetEvent(10, 1, {}, Kind::OneShot), 0u);
}

// The periodic timer fires at 30, 60 and 90 and the logged one-shot at 70, giving four entries.
// The unlogged 50 ms callback records whether IsTimerThread was true inside it.
TEST_F(MultimediaTimerTest, CallbacksRunOnOneTimerThread)
{
    Log log;
    std::atomic<bool> onTimerThread{false};
    timers().SetEvent(30, 1, log.note(1), Kind::Periodic);
    timers().SetEvent(70, 1, log.note(2), Kind::OneShot);
    timers().SetEvent(
        50, 1, [&] { onTimerThread = timers().IsTimerThread(); }, Kind::OneShot);
    run(100);
    ASSERT_EQ(log.take().size(), 4u);
    for (const auto& id : log.threads)
        EXPECT_EQ(id, log.threads.front());
    EXPECT_NE(log.threads.front(), std::this_thread::get_id());
    EXPECT_TRUE(onTimerThread);
    EXPECT_FALSE(timers().IsTimerThread());
}

// The clock jumps straight to 350 without AdvanceClock, so the three due ticks (100, 200, 300) all
// run late, each stamped 350; WaitIdle lets them finish before the log is read.
TEST_F(MultimediaTimerTest, APlainAdvanceFiresWhatItPassedOverAtOnce)
{
    Log log;
    timers().SetEvent(100, 1, log.note(1), Kind::Periodic);
    clock().advance(std::chrono::milliseconds(350));
    ASSERT_TRUE(timers().WaitIdle());
    EXPECT_EQ(log.take(), (Fired{{1, 350}, {1, 350}, {1, 350}}));
}

TEST_F(MultimediaTimerTest, ATimerKillsItselfFromItsCallback)
{
    std::atomic<int> calls{0};
    CMultimediaTimer::TimerId id = 0;
    std::atomic<bool> killed{false};
    id = timers().SetEvent(
        100, 1,
        [&] {
            // KillEvent called from inside the timer's own callback must return 1 without waiting
            // on that callback, or the timer thread would block.
            if (++calls == 2)
                killed = timers().KillEvent(id) == 1;
        },
        Kind::Periodic);
    run(1000);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(killed);
    EXPECT_EQ(timers().ArmedCount(), 0u);
}

// The killer returns finished as seen just after KillEvent, so true shows that KillEvent blocked
// until the running callback completed, which only happens once release is set.
TEST_F(MultimediaTimerTest, KillWaitsForARunningCallbackToEnd)
{
    std::promise<void> entered;
    std::promise<void> release;
    auto released = release.get_future().share();
    std::atomic<bool> finished{false};
    const auto id = timers().SetEvent(
        10, 1,
        [&] {
            entered.set_value();
            released.wait_for(std::chrono::seconds(30));
            finished = true;
        },
        Kind::OneShot);
    clock().advance(std::chrono::milliseconds(10));
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    auto killer = std::async(std::launch::async, [&] {
        timers().KillEvent(id);
        return finished.load();
    });
    release.set_value();
    ASSERT_EQ(killer.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_TRUE(killer.get());
}

// The first one-shot fires at 10; the second, armed at 10 with a 10 ms delay, fires at 20. Because
// the id is not reused, killing the stale id cannot remove the newer timer.
TEST_F(MultimediaTimerTest, AFiredIdIsNeverGivenAgainSoItsKillSparesANewerTimer)
{
    Log log;
    const auto first = timers().SetEvent(10, 1, log.note(1), Kind::OneShot);
    run(10);
    const auto second = timers().SetEvent(10, 1, log.note(2), Kind::OneShot);
    EXPECT_NE(second, first);
    // Killing the fired id, or one never given, changes nothing.
    EXPECT_EQ(timers().KillEvent(first), 0);
    EXPECT_EQ(timers().KillEvent(second + 1000), 0);
    run(10);
    EXPECT_EQ(log.take(), (Fired{{1, 10}, {2, 20}}));
}

// 4,320,001,500 exceeds 4,294,967,295, the largest 32-bit value. One millisecond short of the
// delay nothing has fired; at the full delay the callback gets its own id and the exact due time.
TEST_F(MultimediaTimerTest, DelaysPast32BitsFireOnTimeAndCallbacksKnowTheirId)
{
    // 50 days and 1.5 s: 4,320,001,500 ms does not fit in 32 bits.
    constexpr std::uint64_t kDelay = 4'320'001'500;
    std::promise<std::pair<CMultimediaTimer::TimerId, std::int64_t>> fired;
    const std::int64_t start = now();
    const auto id = timers().SetEventWithId(
        kDelay, 5,
        [&](CMultimediaTimer::TimerId own) {
            fired.set_value({own, qv::clock().monotonicMs()});
        },
        Kind::OneShot);
    run(static_cast<std::int64_t>(kDelay) - 1);
    auto result = fired.get_future();
    EXPECT_EQ(result.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    run(1);
    ASSERT_EQ(result.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(result.get(), std::make_pair(id, start + static_cast<std::int64_t>(kDelay)));
}

// A standalone instance on the real clock rather than the singleton on virtual time; the callback
// may run late but never before 20 ms have passed.
TEST(MultimediaTimerRealClock, AOneShotTimerFiresOnTheRealClock)
{
    CMultimediaTimer timers;
    std::promise<std::int64_t> fired;
    const std::int64_t armedAt = qv::clock().monotonicMs();
    timers.SetEvent(
        20, 1, [&] { fired.set_value(qv::clock().monotonicMs()); }, Kind::OneShot);
    auto when = fired.get_future();
    ASSERT_EQ(when.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_GE(when.get() - armedAt, 20);
}
