#pragma once
// TDeviceDetect: tells its window when a device of a registered interface
// class arrives or is removed. Each new UsbGuid text adds a registration
// beside the earlier ones (the default class comes first, at creation);
// registrations are never withdrawn. The Ports class stands for the serial
// ports, the default USB device class for USB devices; a timer on the
// program clock polls the device monitor and turns what changed into
// broadcasts for the classes registered.
#include "clock_timer.h"
#include "device_monitor.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

inline constexpr quint32 DBT_DEVICEARRIVAL = 0x8000;
inline constexpr quint32 DBT_DEVICEREMOVECOMPLETE = 0x8004;
inline constexpr quint32 DBT_DEVTYP_VOLUME = 2;
inline constexpr quint32 DBT_DEVTYP_DEVICEINTERFACE = 5;

// The interface classes known here.
inline constexpr const char* kUsbDeviceClassGuid = "{A5DCBF10-6530-11D2-901F-00C04FB951ED}";
inline constexpr const char* kPortsClassGuid = "{4D36E978-E325-11CE-BFC1-08002BE10318}";

// One device-change notice: the event (wParam) and the broadcast's device type
// and interface class.
struct TDeviceBroadcast {
    quint32 Event = 0;
    quint32 DeviceType = 0;
    QString ClassGuid;
};

class TDeviceDetect : public QObject {
    Q_OBJECT
  public:
    // Registers the default class; polls the system's devices, or the given
    // source (tests pass a fake).
    explicit TDeviceDetect(QObject* owner = nullptr, std::unique_ptr<qv::DeviceSource> source = {});
    ~TDeviceDetect() override;

    QString UsbGuid() const { return usbGuid_; }
    // An empty text or the one held is ignored; another valid one is held and
    // registered. False, and nothing changed, when the text is no GUID
    // ({8-4-4-4-12 hex digits}).
    [[nodiscard]] bool SetUsbGuid(const QString& text);
    // The classes registered so far, in order, upper-case.
    const QStringList& Registrations() const { return registrations_; }

    // Acts on an arrival or removal of an interface device; anything else is ignored.
    virtual void HandleDeviceChange(const TDeviceBroadcast& message);
    // Looks at the devices now (the timer does so every PollMs).
    void Poll();

    static constexpr int PollMs = 500;
    static bool IsGuidText(const QString& text);

  signals:
    void OnUSBArrival(TDeviceDetect* sender);
    void OnUSBRemove(TDeviceDetect* sender);

  private:
    bool RegisterNotification();
    void Raise(bool arrival);

    QString usbGuid_;
    QStringList registrations_;
    qv::DeviceMonitor monitor_;
    ClockTimer poll_;
};
