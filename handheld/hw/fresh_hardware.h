#pragma once
// The one reset every hardware test starts from: a fresh simulated board with
// the board variant word the test chooses, on a virtual clock, installed for
// the process, and fresh hardware objects made on it. The destructor puts the
// process's board, clock and variant word back.
#include "clock.h"
#include "simulated_board.h"

#include <cstdint>

class FreshHardware {
  public:
    explicit FreshHardware(std::uint16_t variantWord);
    ~FreshHardware();
    FreshHardware(const FreshHardware&) = delete;
    FreshHardware& operator=(const FreshHardware&) = delete;

    qv::SimulatedBoard& board() { return board_; }
    qv::VirtualClock& clock() { return clock_; }

  private:
    qv::VirtualClock clock_;
    qv::SimulatedBoard board_;
    std::uint16_t savedVariant_;
};
