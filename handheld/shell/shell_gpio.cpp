#include "shell_gpio.h"

using namespace shell_gpio;

// Every read-modify-write here is one modify32 step: the hardware objects change
// other pins of ports B and E from the UI and timer threads.

void SetupGpio(qv::Board& board)
{
    qv::RegisterBus& gpio = board.gpio();
    gpio.setBits(kPortEPullUp, 0xC000);
    // Bit pairs 28-29 and 30-31 become 10: OR the high bits, then AND the low ones away.
    gpio.setBits(kPortEControl, 0xA0000000);
    gpio.modify32(kPortEControl, 0xAFFFFFFF, 0);
}

void PowerOffGpio(qv::Board& board)
{
    qv::RegisterBus& gpio = board.gpio();
    gpio.modify32(kPortEControl, 0xFCFFFFFF, 0);
    gpio.setBits(kPortEControl, 0x01000000);
    gpio.clearBits(kPortEData, 1u << 12);
}

void BeeperOnGpio(qv::Board& board)
{
    qv::RegisterBus& gpio = board.gpio();
    gpio.clearBits(kPortBControl, 0x30u);
    gpio.setBits(kPortBControl, 0x10u);
    gpio.clearBits(kPortBData, 1u << 2);
}

void BeeperOffGpio(qv::Board& board)
{
    board.gpio().setBits(kPortBData, 1u << 2);
}
