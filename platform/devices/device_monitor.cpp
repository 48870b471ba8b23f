/*
 * Reports the devices that arrived and left between two looks at a device source. The system
 * source lists serial ports and the USB devices under sysfs, and the fake source is a list that
 * tests edit. The monitor keeps the list from its last look. poll() compares that list with a
 * fresh one both ways by kind and id, reports removals before arrivals, and then keeps the fresh
 * list.
 */
#include "device_monitor.h"

#include "serial_ports.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace qv {

namespace {

class SystemDeviceSource final : public DeviceSource {
  public:
    std::vector<DeviceEntry> present() const override
    {
        std::vector<DeviceEntry> out;
        for (const SerialPortEntry& p : listSerialPorts())
            out.push_back({DeviceKind::SerialPort, p.devicePath});
        // A device (not an interface "1-1:1.0", not a root hub "usb1") has its vendor id.
        const QDir bus(QStringLiteral("/sys/bus/usb/devices"));
        for (const QString& name : bus.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System))
            if (QFileInfo::exists(bus.filePath(name + QStringLiteral("/idVendor"))) &&
                !name.startsWith(QLatin1String("usb")))
                out.push_back({DeviceKind::UsbDevice, name});
        return out;
    }
};

// This is a linear search, so poll costs the product of the two list sizes.
bool contains(const std::vector<DeviceEntry>& list, const DeviceEntry& e)
{
    return std::find(list.begin(), list.end(), e) != list.end();
}

} // namespace

std::unique_ptr<DeviceSource> systemDeviceSource()
{
    return std::make_unique<SystemDeviceSource>();
}

void FakeDeviceSource::remove(DeviceKind kind, const QString& id)
{
    // std::erase drops every equal entry, duplicates included.
    std::erase(devices, DeviceEntry{kind, id});
}

// source_ is declared before known_, so it is already set when known_ calls present().
DeviceMonitor::DeviceMonitor(std::unique_ptr<DeviceSource> source)
    : source_(std::move(source)), known_(source_->present())
{
}

std::vector<DeviceChange> DeviceMonitor::poll()
{
    const std::vector<DeviceEntry> now = source_->present();
    std::vector<DeviceChange> changes;
    for (const DeviceEntry& e : known_)
        if (!contains(now, e))
            changes.push_back({false, e});
    for (const DeviceEntry& e : now)
        if (!contains(known_, e))
            changes.push_back({true, e});
    known_ = now;
    return changes;
}

} // namespace qv
