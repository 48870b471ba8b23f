#pragma once
// Serial ports by number, as the desktop program counts them (COM1 .. COM255).
// Linux names its ports by driver, so each driver family gets a fixed band of
// numbers; a port keeps its number however many others come and go:
//   ttyS0..31    -> COM1..COM32     (native UARTs)
//   ttyUSB0..63  -> COM33..COM96    (USB-serial adapters)
//   ttyACM0..63  -> COM97..COM160   (USB CDC-ACM instruments)
//   ttyAMA0..15  -> COM161..COM176  (ARM board UARTs)
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace qv {

inline constexpr int kMaxComNumber = 255;

struct SerialPortEntry {
    int number = 0;      // COM number
    QString name;        // "COM33"
    QString devicePath;  // "/dev/ttyUSB0"
    QString description; // what the system says of the device, may be empty
};

// "COM3" (any case) -> 3; 0 for anything else or a number outside 1..255.
int comNumberFromName(const QString& name);
// COM number of a device ("ttyUSB0" or "/dev/ttyUSB0" -> 33); 0 when it has none.
int comNumberOfDevice(const QString& device);
// Device path of a COM number ("/dev/ttyUSB0"); empty when no device maps to it.
// Honours the table set by setSerialPortTable.
QString devicePathOfCom(int number);

// The serial ports present, ordered by COM number.
std::vector<SerialPortEntry> listSerialPorts();

// Replaces discovery by a fixed table of COM number -> device path (tests use
// pseudo-terminals); std::nullopt restores discovery of the real devices.
void setSerialPortTable(std::optional<std::map<int, QString>> table);

// Opens the device for reading and writing and checks that it is a serial
// line that nobody holds exclusively; closes it again. False with a reason
// when it cannot be opened or is no terminal device.
bool probeSerialDevice(const QString& path, QString* error = nullptr);

} // namespace qv
