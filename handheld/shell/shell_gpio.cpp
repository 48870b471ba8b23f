#include "shell_gpio.h"

using namespace shell_gpio;

void SetupGpio(qv::Board& board)
{
    qv::RegisterBus& gpio = board.gpio();
    gpio.setBits(kPortEPullUp, 0xC000);
    // Bit pairs 28-29 and 30-31 become 10: OR the high bits, then AND the low ones away.
    gpio.write32(kPortEControl, gpio.read32(kPortEControl) | 0xA0000000);
    gpio.write32(kPortEControl, gpio.read32(kPortEControl) & 0xAFFFFFFF);
}

void PowerOffGpio(qv::Board& board)
{
    qv::RegisterBus& gpio = board.gpio();
    gpio.write32(kPortEControl, gpio.read32(kPortEControl) & 0xFCFFFFFF);
    gpio.write32(kPortEControl, gpio.read32(kPortEControl) | 0x01000000);
    gpio.clearBits(kPortEData, 1u << 12);
}

void BeeperOnGpio(qv::Board& board)
{
    qv::RegisterBus& gpio = board.gpio();
    gpio.write32(kPortBControl, gpio.read32(kPortBControl) & ~0x30u);
    gpio.write32(kPortBControl, gpio.read32(kPortBControl) | 0x10u);
    gpio.clearBits(kPortBData, 1u << 2);
}

void BeeperOffGpio(qv::Board& board)
{
    board.gpio().setBits(kPortBData, 1u << 2);
}
