#pragma once
// Every hardware test starts from a fresh board and fresh hardware objects
// with the board variant word it chooses (start), and can print the board's
// trace in a failure message.
#include "fresh_hardware.h"
#include "sim_trace.h"
#include "simulated_board.h"

#include <gtest/gtest.h>

#include <memory>

class HwTest : public ::testing::Test {
  protected:
    void SetUp() override { start(0); }
    void TearDown() override { hw_.reset(); }
    void start(std::uint16_t variantWord)
    {
        hw_.reset();
        hw_ = std::make_unique<FreshHardware>(variantWord);
    }
    qv::SimulatedBoard& board() { return hw_->board(); }
    qv::VirtualClock& clock() { return hw_->clock(); }
    std::int64_t now() const { return hw_->clock().monotonicMs(); }
    std::string traceText() { return qv::describe(board().events()); }

  private:
    std::unique_ptr<FreshHardware> hw_;
};
