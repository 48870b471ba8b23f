/*
 * Polls a device monitor on a timer and turns each arrival or removal into a broadcast. The
 * broadcast reaches the OnUSBArrival or OnUSBRemove signal only when the device's interface class
 * is registered. Registrations are upper-cased GUID texts added through SetUsbGuid, so a class
 * must be registered there before Poll passes its devices on.
 */
#include "u_USB.h"

#include "DataFunc.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <exception>

namespace {
Q_LOGGING_CATEGORY(lcDevices, "qv.devices")

// The interface class whose devices a monitored device is.
QString ClassOf(const qv::DeviceEntry& e)
{
    // Serial ports count as the Ports class, and every other device kind counts as the USB device
    // class.
    return QLatin1String(e.kind == qv::DeviceKind::SerialPort ? kPortsClassGuid : kUsbDeviceClassGuid);
}
} // namespace

TDeviceDetect::TDeviceDetect(QObject* owner, std::unique_ptr<qv::DeviceSource> source)
    : QObject(owner), monitor_(source ? std::move(source) : qv::systemDeviceSource())
{
    (void)SetUsbGuid(QLatin1String(kUsbDeviceClassGuid));
    poll_.setInterval(PollMs);
    connect(&poll_, &ClockTimer::timeout, this, &TDeviceDetect::Poll);
    poll_.start();
}

TDeviceDetect::~TDeviceDetect() = default;

bool TDeviceDetect::IsGuidText(const QString& text)
{
    static const QRegularExpression guid(QStringLiteral(
        "^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    return guid.match(text).hasMatch();
}

bool TDeviceDetect::SetUsbGuid(const QString& text)
{
    if (text.isEmpty() || text == usbGuid_)
        return true;
    if (!IsGuidText(text))
        return false;
    usbGuid_ = text;
    RegisterNotification();
    return true;
}

bool TDeviceDetect::RegisterNotification()
{
    // Upper-casing lets a lower-case GUID match the upper-case class texts that ClassOf returns.
    // The contains check keeps a GUID that is set again after another from being listed twice.
    const QString upper = usbGuid_.toUpper();
    if (!registrations_.contains(upper))
        registrations_ << upper;
    return true;
}

void TDeviceDetect::Poll()
{
    for (const qv::DeviceChange& c : monitor_.poll()) {
        const QString cls = ClassOf(c.device);
        // Only a registered class is told of its devices.
        if (!registrations_.contains(cls))
            continue;
        qCInfo(lcDevices) << (c.arrived ? "arrived:" : "removed:") << c.device.id;
        // Each change becomes a device-interface broadcast, so HandleDeviceChange always passes it
        // on, and an override receives the same message.
        HandleDeviceChange(
            {c.arrived ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE, DBT_DEVTYP_DEVICEINTERFACE, cls});
    }
}

void TDeviceDetect::HandleDeviceChange(const TDeviceBroadcast& message)
{
    if (message.DeviceType != DBT_DEVTYP_DEVICEINTERFACE)
        return;
    if (message.Event == DBT_DEVICEARRIVAL)
        Raise(true);
    else if (message.Event == DBT_DEVICEREMOVECOMPLETE)
        Raise(false);
}

void TDeviceDetect::Raise(bool arrival)
{
    // A failing handler is shown and the notifier goes on.
    try {
        if (arrival)
            emit OnUSBArrival(this);
        else
            emit OnUSBRemove(this);
    } catch (const std::exception& e) {
        // The exception text is read in the local 8-bit encoding.
        ShowMessageBox(QString::fromLocal8Bit(e.what()),
                       QCoreApplication::translate("TDeviceDetect", "Ошибка"), 0x2010);
    }
}
