#pragma once
// Link state shared by the whole desktop program: what instrument is connected
// and how. Written by the connection and upload code, read everywhere.
#include <QString>

#include <cstdint>

// Model code of the connected instrument (0 = none identified yet).
extern std::uint8_t MachineType;
// 0 none, 1 connected, 2 instrument in update mode.
extern int LinkState;
// OEM brand number from config.ini; filters Code_Def's model and brand rows.
extern std::int32_t OemFactoryNo;
