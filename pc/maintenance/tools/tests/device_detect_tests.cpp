/*
 * Tests TDeviceDetect and qv::DeviceMonitor without hardware: a FakeDeviceSource supplies the
 * devices and a VirtualClock drives the poll timer. Detector installs the clock as the global one
 * and hands the fake source to a new detector. It keeps a raw pointer for adding and removing
 * devices, and counts OnUSBArrival and OnUSBRemove signals. Tests either call HandleDeviceChange
 * directly with one device-change message, or change the fake devices and call Tick so that one
 * poll runs.
 */
#include "u_USB.h"

#include "DataFunc.h"
#include "clock.h"
#include "message_box.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr const char* kSerial = "/dev/ttyUSB0";

struct Detector {
    Detector()
    {
        // The clock is installed before the detector exists so that the detector's poll timer runs
        // on virtual time.
        qv::setClock(&clock);
        auto fake = std::make_unique<qv::FakeDeviceSource>();
        // The pointer is taken before ownership moves into the detector; it stays usable while
        // detect lives.
        source = fake.get();
        detect = std::make_unique<TDeviceDetect>(nullptr, std::move(fake));
        QObject::connect(detect.get(), &TDeviceDetect::OnUSBArrival, [this](TDeviceDetect*) { ++arrivals; });
        QObject::connect(detect.get(), &TDeviceDetect::OnUSBRemove, [this](TDeviceDetect*) { ++removals; });
    }
    ~Detector()
    {
        // The detector is destroyed explicitly while the virtual clock is still installed; left to
        // member destruction it would go only after setClock(nullptr) had run.
        detect.reset();
        qv::setClock(nullptr);
    }
    // Lets the poll timer look once.
    void Tick()
    {
        // Advancing by exactly one poll period makes one poll due, which FireDue then runs.
        clock.advance(std::chrono::milliseconds(TDeviceDetect::PollMs));
        ClockTimer::FireDue();
    }

    qv::VirtualClock clock;
    qv::FakeDeviceSource* source = nullptr;
    std::unique_ptr<TDeviceDetect> detect;
    int arrivals = 0;
    int removals = 0;
};

TEST(DeviceDetect, DefaultClassAtCreationAndOneRegistrationPerNewText)
{
    Detector d;
    EXPECT_EQ(d.detect->UsbGuid(), QString::fromLatin1(kUsbDeviceClassGuid));
    EXPECT_EQ(d.detect->Registrations(), QStringList{kUsbDeviceClassGuid});
    // Setting the same class twice and then an empty string all succeed; only the first call adds
    // a registration, and the empty text leaves the held class as it was.
    ASSERT_TRUE(d.detect->SetUsbGuid(QString::fromLatin1(kPortsClassGuid)));
    ASSERT_TRUE(d.detect->SetUsbGuid(QString::fromLatin1(kPortsClassGuid)));
    ASSERT_TRUE(d.detect->SetUsbGuid(QString()));
    EXPECT_EQ(d.detect->UsbGuid(), QString::fromLatin1(kPortsClassGuid));
    EXPECT_EQ(d.detect->Registrations(), (QStringList{kUsbDeviceClassGuid, kPortsClassGuid}));

    // Not a GUID: the caller hears of it and nothing changes.
    for (const char* bad : {"4D36E978-E325-11CE-BFC1-08002BE10318", "{4D36E978-E325-11CE-BFC1-08002BE1031}",
                            "{4D36E978-E325-11CE-BFC1-08002BE1031G}", "serial"})
        EXPECT_FALSE(d.detect->SetUsbGuid(QString::fromLatin1(bad))) << bad;
    // The rejected texts lack the braces, have a last group one digit short, hold a non-hex digit,
    // or are a plain word; none of them changed the class or the registrations.
    EXPECT_EQ(d.detect->UsbGuid(), QString::fromLatin1(kPortsClassGuid));
    EXPECT_EQ(d.detect->Registrations().size(), 2);
}

TEST(DeviceDetect, OnlyInterfaceArrivalsAndRemovalsRaiseEvents)
{
    Detector d;
    struct Case {
        quint32 event;
        quint32 type;
        const char* cls;
        int arrivals;
        int removals;
    } const cases[] = {
        {DBT_DEVICEREMOVECOMPLETE, 5, kUsbDeviceClassGuid, 0, 1},
        {DBT_DEVICEREMOVECOMPLETE, 5, kPortsClassGuid, 0, 1},
        // The class is not compared with the one held.
        {DBT_DEVICEARRIVAL, 5, "{00000000-0000-0000-0000-000000000000}", 1, 0},
        {DBT_DEVICEARRIVAL, DBT_DEVTYP_VOLUME, kUsbDeviceClassGuid, 0, 0},
        {DBT_DEVICEREMOVECOMPLETE, DBT_DEVTYP_VOLUME, kUsbDeviceClassGuid, 0, 0},
        {0x8001 /* query remove */, 5, kPortsClassGuid, 0, 0},
        {0x8003 /* remove pending */, 5, kPortsClassGuid, 0, 0},
        {0x0007 /* nodes changed */, 5, kPortsClassGuid, 0, 0},
    };
    for (const Case& c : cases) {
        // Counters are reset per row so each expectation covers one message only.
        d.arrivals = d.removals = 0;
        // Only arrivals and complete removals with device type 5 count; volume notifications and
        // the other event codes raise nothing.
        d.detect->HandleDeviceChange({c.event, c.type, QString::fromLatin1(c.cls)});
        EXPECT_EQ(d.arrivals, c.arrivals) << std::hex << c.event << " " << c.type;
        EXPECT_EQ(d.removals, c.removals) << std::hex << c.event << " " << c.type;
    }
}

TEST(DeviceDetect, MonitoredDevicesOfRegisteredClassesOnly)
{
    Detector d;
    // Only the USB device class is registered: a serial port coming and going says nothing.
    d.source->add(qv::DeviceKind::SerialPort, kSerial);
    // Before the Ports class is added, a serial port's arrival and removal over two polls raise
    // nothing.
    d.Tick();
    d.source->remove(qv::DeviceKind::SerialPort, kSerial);
    d.Tick();
    EXPECT_EQ(d.arrivals + d.removals, 0);
    d.source->add(qv::DeviceKind::UsbDevice, "1-1.2");
    d.Tick();
    EXPECT_EQ(d.arrivals, 1);

    // As the update windows set it: the Ports class besides the default one.
    ASSERT_TRUE(d.detect->SetUsbGuid(QString::fromLatin1(kPortsClassGuid)));
    // Once the Ports class is registered, the same serial port counts as an arrival.
    d.source->add(qv::DeviceKind::SerialPort, kSerial);
    d.Tick();
    EXPECT_EQ(d.arrivals, 2);
    d.source->remove(qv::DeviceKind::SerialPort, kSerial);
    d.source->remove(qv::DeviceKind::UsbDevice, "1-1.2");
    // One poll reports both removals, one device from each registered class.
    d.Tick();
    EXPECT_EQ(d.removals, 2);
    d.Tick();
    EXPECT_EQ(d.removals, 2); // told once
}

TEST(DeviceDetect, AFailingHandlerIsShownAndTheNotifierGoesOn)
{
    Detector d;
    // The recorder captures message boxes instead of showing them, so the test can read their
    // text.
    qv::MessageRecorder boxes;
    // LanguageName is set here and cleared at the end so later tests see it empty again.
    LanguageName = QStringLiteral("RUSSIAN");
    QObject::connect(d.detect.get(), &TDeviceDetect::OnUSBRemove,
                     [](TDeviceDetect*) { throw std::runtime_error("handler failed"); });
    // The throwing handler is connected after the fixture's counter; the detector catches its
    // exception and shows the exception text as a box.
    d.detect->HandleDeviceChange({DBT_DEVICEREMOVECOMPLETE, 5, QString::fromLatin1(kPortsClassGuid)});
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("handler failed"));
    // A later arrival is still delivered, so the failure did not stop notification.
    d.detect->HandleDeviceChange({DBT_DEVICEARRIVAL, 5, QString::fromLatin1(kPortsClassGuid)});
    EXPECT_EQ(d.arrivals, 1);
    LanguageName.clear();
}

TEST(DeviceMonitor, ReportsWhatChangedSinceTheLastLook)
{
    auto fake = std::make_unique<qv::FakeDeviceSource>();
    fake->add(qv::DeviceKind::SerialPort, "/dev/ttyS0");
    qv::FakeDeviceSource* source = fake.get();
    // DeviceMonitor is used on its own here: each poll returns the changes since the previous
    // poll.
    qv::DeviceMonitor monitor(std::move(fake));
    EXPECT_TRUE(monitor.poll().empty()); // present at the start is no arrival
    source->add(qv::DeviceKind::UsbDevice, "2-1");
    source->remove(qv::DeviceKind::SerialPort, "/dev/ttyS0");
    // In this case the removal is listed before the arrival.
    const std::vector<qv::DeviceChange> changes = monitor.poll();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FALSE(changes[0].arrived);
    EXPECT_EQ(changes[0].device.id, QStringLiteral("/dev/ttyS0"));
    EXPECT_TRUE(changes[1].arrived);
    EXPECT_EQ(changes[1].device.id, QStringLiteral("2-1"));
    EXPECT_TRUE(monitor.poll().empty());
}

} // namespace
