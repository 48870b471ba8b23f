#pragma once
// Every engine test starts from a fresh simulated board, fresh hardware
// objects and a fresh timer service on a virtual clock; run() lets virtual
// time pass with every timer firing at its own time.
#include "CMultimediaTimer.h"
#include "fresh_hardware.h"
#include "sim_trace.h"
#include "simulated_board.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { hw_ = std::make_unique<FreshHardware>(0); }
    void TearDown() override { hw_.reset(); }
    // A fresh board and hardware objects again, within one test.
    void restart()
    {
        hw_.reset();
        hw_ = std::make_unique<FreshHardware>(0);
    }
    qv::SimulatedBoard& board() { return hw_->board(); }
    qv::VirtualClock& clock() { return hw_->clock(); }
    std::int64_t now() const { return hw_->clock().monotonicMs(); }
    std::string traceText() { return qv::describe(board().events()); }
    CMultimediaTimer& timers() { return CMultimediaTimer::GetInstance(); }
    void run(std::int64_t ms) { ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(ms))); }

  private:
    std::unique_ptr<FreshHardware> hw_;
};
