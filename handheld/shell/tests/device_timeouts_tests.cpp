// The device time-outs in the registry file and the two drivers' stand-ins:
// a write lands in its key before its event is signalled; the power manager
// posts the power-off message after the idle time-out, counted again from
// every key, never with 0; the backlight goes off and comes on again.
#include "app_files.h"
#include "device_timeouts.h"
#include "dialog_timers.h"
#include "key_driver.h"
#include "named_events.h"
#include "shell_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

namespace {

class DeviceTimeoutsTest : public ShellTest {
  protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        QString error;
        ASSERT_TRUE(InstallMissingFiles(&error)) << qPrintable(error);
    }
    QByteArray registry() const
    {
        QFile f(qv::registryFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Lets the program's timers see the clock where it is now.
    static void settle() { QTest::qWait(3 * DialogTimers::kPollMs); }
    void advanceSeconds(int s)
    {
        clock_.advance(std::chrono::seconds(s));
        settle();
    }
};

TEST_F(DeviceTimeoutsTest, AWriteIsInItsKeyWhenItsEventArrivesAndEveryWriteSignals)
{
    CDeviceTimeouts timeouts;
    EXPECT_EQ(timeouts.GetPowerOffTimeout(), 0u) << "as shipped";
    EXPECT_EQ(timeouts.GetBacklightTimeout(), 0u);
    QObject listener;
    std::vector<std::uint32_t> seenPower, seenBacklight;
    qv::subscribeNamedEvent(QString::fromLatin1(kPowerOffTimeOutChange), &listener,
                            [&] { seenPower.push_back(CDeviceTimeouts().GetPowerOffTimeout()); });
    qv::subscribeNamedEvent(QString::fromLatin1(kBackLightChangeEvent), &listener,
                            [&] { seenBacklight.push_back(CDeviceTimeouts().GetBacklightTimeout()); });
    timeouts.SetPowerOffTimeout(3600);
    timeouts.SetPowerOffTimeout(3600);
    timeouts.SetBacklightTimeout(120);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(seenPower, (std::vector<std::uint32_t>{3600, 3600})) << "the same value signals again";
    EXPECT_EQ(seenBacklight, std::vector<std::uint32_t>{120});
    const QByteArray file = registry();
    EXPECT_TRUE(file.contains("[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Power\\Timeouts]\r\n"
                              "ACUserIdle=DWORD:3600\r\n"))
        << file.constData();
    EXPECT_TRUE(file.contains("[HKEY_CURRENT_USER\\ControlPanel\\BackLight]\r\nACTimeout=DWORD:120\r\n"))
        << file.constData();

    // A key that is not there: nothing is written or made, the event still comes.
    QFile::remove(qv::registryFilePath());
    timeouts.SetPowerOffTimeout(300);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(seenPower, (std::vector<std::uint32_t>{3600, 3600, 0}));
    EXPECT_FALSE(QFile::exists(qv::registryFilePath()));
}

TEST_F(DeviceTimeoutsTest, ThePowerManagerCountsIdleSecondsFromTheLastKey)
{
    CDeviceTimeouts().SetPowerOffTimeout(120);
    PowerOffCounter offs;
    PowerManagerStandIn power;
    EXPECT_EQ(power.TimeoutSeconds(), 120u) << "read at start";
    QWidget window;
    advanceSeconds(119);
    qv::sendMessage(&window, g_keyMessage, qv::KeyOk, 0);
    advanceSeconds(119);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(offs.count, 0) << "a key at 119 s starts the count again";
    advanceSeconds(1);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(offs.count, 1);
    advanceSeconds(600);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(offs.count, 1) << "once";

    // Never, read again when its event is signalled.
    QTest::mouseClick(&window, Qt::LeftButton);
    CDeviceTimeouts().SetPowerOffTimeout(0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(power.TimeoutSeconds(), 0u);
    advanceSeconds(3600);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(offs.count, 1) << "0 is never";
    CDeviceTimeouts().SetPowerOffTimeout(300);
    QCoreApplication::sendPostedEvents();
    advanceSeconds(1);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(offs.count, 2) << "idle for an hour already";
}

TEST_F(DeviceTimeoutsTest, TheBacklightGoesOffWhenIdleAndOnAtTheNextTouch)
{
    CDeviceTimeouts().SetBacklightTimeout(600);
    BacklightStandIn backlight;
    QWidget window;
    advanceSeconds(599);
    EXPECT_TRUE(backlight.IsOn());
    advanceSeconds(1);
    EXPECT_FALSE(backlight.IsOn());
    QTest::mouseClick(&window, Qt::LeftButton);
    EXPECT_TRUE(backlight.IsOn());
    EXPECT_FALSE(backlight.Idle());
}

} // namespace
