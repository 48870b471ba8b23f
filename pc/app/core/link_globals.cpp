#include "link_globals.h"

std::uint8_t MachineType = 0;
int LinkState = 0;
std::int32_t OemFactoryNo = 0;
