#pragma once
// The link settings of config.ini beside the program:
//   [OPTION] MACHINE_TYPE          model expected at connect (default 0xFFFF; one byte is kept, so 255)
//   [OPTION] OEM_FACTORY_NO        OEM brand number (default 0)
//   [TYPE]   MACHINE_PROTOCOL_TYPE protocol width: 32 supported, 8 refused (default 0)
//   [UART]   CURRENT_UART_NUM      COM port of the live capture console
#include <QString>

#include <cstdint>

QString LinkConfigPath();
// MachineType and ProtocolType from config.ini.
void ReadMachineConfig();
// OemFactoryNo from config.ini.
void ReadOemFactoryNo();
// Writes [OPTION] machine_type after an instrument of another model was identified;
// false with a reason when config.ini could not be written.
bool WriteMachineType(std::uint8_t machineType, QString* error = nullptr);
// [UART] CURRENT_UART_NUM, 0 when missing.
int ReadCurrentUartNum();
