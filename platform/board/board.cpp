/*
 * Holds the process's board pointer: board() returns the one set with setBoard, else a
 * SimulatedBoard made on first use.
 */
#include "board.h"

#include "simulated_board.h"

#include <atomic>

namespace qv {

const char* busBlockName(BusBlock block)
{
    switch (block) {
    case BusBlock::Page:
        return "page";
    case BusBlock::Gpio:
        return "gpio";
    case BusBlock::Adc:
        return "adc";
    case BusBlock::Iic:
        return "iic";
    case BusBlock::BusConfig:
        return "bus";
    }
    // Reached only for a value outside the enum.
    return "?";
}

namespace {

std::atomic<Board*> g_board{nullptr};

Board& defaultBoard()
{
    static SimulatedBoard board;
    return board;
}

} // namespace

Board& board()
{
    Board* b = g_board.load();
    return b ? *b : defaultBoard();
}

void setBoard(Board* b)
{
    g_board.store(b);
}

} // namespace qv
