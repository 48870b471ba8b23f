// The clock timer on a virtual clock: ticks come from the clock, not from
// real time, and FireDue delivers those that are due at once.
#include "clock.h"
#include "clock_timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

class ClockTimerTest : public ::testing::Test {
  protected:
    void SetUp() override { qv::setClock(&clock); }
    void TearDown() override { qv::setClock(nullptr); }
    qv::VirtualClock clock;
};

TEST_F(ClockTimerTest, FireDueTicksOnlyTheTimersWhoseTimeHasCome)
{
    ClockTimer soon, later;
    int soonTicks = 0, laterTicks = 0;
    QObject::connect(&soon, &ClockTimer::timeout, [&] { ++soonTicks; });
    QObject::connect(&later, &ClockTimer::timeout, [&] { ++laterTicks; });
    soon.setInterval(1000);
    later.setInterval(5000);
    soon.start();
    later.start();

    ClockTimer::FireDue();
    EXPECT_EQ(soonTicks, 0);

    clock.advance(std::chrono::milliseconds(999));
    ClockTimer::FireDue();
    EXPECT_EQ(soonTicks, 0);

    // Two intervals passed: two ticks, as the timer's own look would give.
    clock.advance(std::chrono::milliseconds(1001));
    ClockTimer::FireDue();
    EXPECT_EQ(soonTicks, 2);
    EXPECT_EQ(laterTicks, 0);
    EXPECT_TRUE(soon.isActive());

    soon.stop();
    clock.advance(std::chrono::milliseconds(3000));
    ClockTimer::FireDue();
    EXPECT_EQ(soonTicks, 2);
    EXPECT_EQ(laterTicks, 1);
}

TEST_F(ClockTimerTest, FireDueSurvivesAHandlerThatDeletesATimer)
{
    auto first = std::make_unique<ClockTimer>();
    auto second = std::make_unique<ClockTimer>();
    int secondTicks = 0;
    QObject::connect(first.get(), &ClockTimer::timeout, [&] {
        first->stop();
        second.reset();
    });
    QObject::connect(second.get(), &ClockTimer::timeout, [&] { ++secondTicks; });
    first->setInterval(100);
    second->setInterval(100);
    first->start();
    second->start();
    clock.advance(std::chrono::milliseconds(100));
    ClockTimer::FireDue();
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(secondTicks, 0);
}

} // namespace
