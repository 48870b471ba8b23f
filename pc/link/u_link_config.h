#pragma once
// The link settings of config.ini beside the program:
//   [OPTION] MACHINE_TYPE          model expected at connect (default 0xFFFF; one byte is kept, so 255)
//   [OPTION] OEM_FACTORY_NO        OEM brand number (default 0)
//   [TYPE]   MACHINE_PROTOCOL_TYPE protocol width: 32 supported, 8 refused (default 0)
//   [UART]   CURRENT_UART_NUM      COM port of the live capture console
//   [NET]    TCP_PORT              the instruments' TCP port (default 10860)
//   [COM_PORTS] COM<n> = <device>  the serial ports by COM number, e.g. COM3=/dev/ttyUSB0;
//                                  without entries the ports present are discovered
#include <QString>

#include <cstdint>
#include <map>
#include <optional>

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
// Remembers the port on which telecontrol data last arrived; false with a
// reason when config.ini could not be written.
bool WriteCurrentUartNum(int port, QString* error = nullptr);
// [NET] TCP_PORT; 10860 when missing or not a port number.
quint16 ReadInstrumentPort();
// The [COM_PORTS] table; none when the section has no usable entry. Entries
// that name no COM port or no device are left out (and logged).
std::optional<std::map<int, QString>> ReadComPortTable();
// Puts the [COM_PORTS] table in place of port discovery; without one the
// ports stay as they are.
void ApplyComPortTable();
