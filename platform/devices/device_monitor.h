#pragma once
// What devices are present, for code that wants to hear of arrivals and
// removals: serial ports (by COM number) and USB devices (by their place on
// the bus). Linux sends the program no such notice, so the owner polls the
// monitor from a timer of its own and gets the changes since the last look.
#include <QString>

#include <memory>
#include <vector>

namespace qv {

enum class DeviceKind { SerialPort, UsbDevice };

struct DeviceEntry {
    DeviceKind kind = DeviceKind::SerialPort;
    QString id; // "/dev/ttyUSB0", or the USB device's name on the bus ("1-1.2")
    bool operator==(const DeviceEntry&) const = default;
};

struct DeviceChange {
    bool arrived = false; // else removed
    DeviceEntry device;
};

// Where the list of present devices comes from.
class DeviceSource {
  public:
    virtual ~DeviceSource() = default;
    virtual std::vector<DeviceEntry> present() const = 0;
};

// The machine's own: the serial ports of listSerialPorts and the USB devices
// under /sys/bus/usb/devices.
std::unique_ptr<DeviceSource> systemDeviceSource();

// A list that tests set by hand.
class FakeDeviceSource final : public DeviceSource {
  public:
    std::vector<DeviceEntry> present() const override { return devices; }
    void add(DeviceKind kind, const QString& id) { devices.push_back({kind, id}); }
    void remove(DeviceKind kind, const QString& id);
    std::vector<DeviceEntry> devices;
};

class DeviceMonitor {
  public:
    // Takes the first look at once: what is present now is no arrival.
    explicit DeviceMonitor(std::unique_ptr<DeviceSource> source);
    // The arrivals and removals since the last look, removals first.
    std::vector<DeviceChange> poll();
    DeviceSource& source() { return *source_; }

  private:
    std::unique_ptr<DeviceSource> source_;
    std::vector<DeviceEntry> known_;
};

} // namespace qv
