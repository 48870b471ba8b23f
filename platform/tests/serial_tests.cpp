/*
 * Tests the mapping between COM numbers and Linux serial device names, the port table that can
 * replace device discovery, the strict parsing of settings text such as "19200,N,8,1", and a
 * SerialPort opened on a pseudo-terminal. The table set in one test is cleared again before that
 * test ends, so later tests see the device families again. The last test drives the port through
 * the Qt event loop, so it waits with a helper that pumps events instead of sleeping.
 */
#include "serial_port.h"
#include "serial_ports.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace qv;

TEST(SerialPorts, ComNumbersFollowTheDeviceFamilies)
{
    struct Case {
        const char* device;
        int number;
    };
    // Each family takes a block of COM numbers: ttyS0..31 give COM1..32, ttyUSB0..63 give
    // COM33..96, ttyACM0..63 give COM97..160, and ttyAMA15 gives COM176. A number past its family
    // (ttyS32), no digits, trailing junk, a sign or a pts path gives 0.
    const Case cases[] = {
        {"ttyS0", 1},          {"/dev/ttyS31", 32}, {"ttyS32", 0},     {"ttyUSB0", 33},
        {"/dev/ttyUSB63", 96}, {"ttyACM0", 97},     {"ttyACM63", 160}, {"ttyAMA15", 176},
        {"ttyUSB", 0},         {"ttyUSBx", 0},      {"pts/3", 0},      {"ttyS-1", 0},
    };
    for (const Case& c : cases) {
        const QString device = QString::fromLatin1(c.device);
        EXPECT_EQ(comNumberOfDevice(device), c.number) << c.device;
        // The reverse mapping builds the /dev/ path from the last path element, so "ttyS0" and
        // "/dev/ttyS0" both come back as "/dev/ttyS0".
        if (c.number > 0) {
            EXPECT_EQ(devicePathOfCom(c.number),
                      QStringLiteral("/dev/") + device.section(QLatin1Char('/'), -1));
        }
    }
    EXPECT_EQ(devicePathOfCom(0), QString());
    EXPECT_EQ(devicePathOfCom(200), QString());

    // Names are matched without regard to case and accepted only for COM1..COM255.
    EXPECT_EQ(comNumberFromName(QStringLiteral("COM3")), 3);
    EXPECT_EQ(comNumberFromName(QStringLiteral("com255")), 255);
    for (const char* bad : {"COM0", "COM256", "COM", "COM3x", "LPT1", "COM-1"})
        EXPECT_EQ(comNumberFromName(QString::fromLatin1(bad)), 0) << bad;
}

TEST(SerialPorts, TableReplacesDiscovery)
{
    // While a table is set, it is the whole list: numbers it lacks, even COM1, map to nothing.
    setSerialPortTable(
        std::map<int, QString>{{7, QStringLiteral("/dev/null")}, {8, QStringLiteral("/nonexistent")}});
    EXPECT_EQ(devicePathOfCom(7), QStringLiteral("/dev/null"));
    EXPECT_EQ(devicePathOfCom(1), QString());
    // The listing leaves out COM8, whose path does not exist, yet keeps /dev/null, which the probe
    // below refuses as no serial line.
    const auto ports = listSerialPorts();
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].name, QStringLiteral("COM7"));
    // Passing nothing restores the device families.
    setSerialPortTable(std::nullopt);
    EXPECT_EQ(devicePathOfCom(1), QStringLiteral("/dev/ttyS0"));

    QString why;
    // The reason names the path, then either the probe's own wording or the system's error text.
    EXPECT_FALSE(probeSerialDevice(QStringLiteral("/dev/null"), &why));
    EXPECT_EQ(why, QStringLiteral("/dev/null: not a serial line"));
    EXPECT_FALSE(probeSerialDevice(QStringLiteral("/nonexistent"), &why));
    EXPECT_EQ(why, QStringLiteral("/nonexistent: No such file or directory"));
}

TEST(SerialPorts, SettingsTextIsParsedStrictly)
{
    SerialSettings s;
    ASSERT_TRUE(parseSerialSettings(QStringLiteral("19200,N,8,1"), &s));
    EXPECT_EQ(s.baud, 19200);
    EXPECT_EQ(s.parity, 'N');
    EXPECT_EQ(s.dataBits, 8);
    EXPECT_EQ(s.stopBits, 1);
    ASSERT_TRUE(parseSerialSettings(QStringLiteral("9600,e,7,2"), &s));
    EXPECT_EQ(s.parity, 'E');
    for (const char* bad :
         {"", "19200,N,8", "19200,X,8,1", "0,N,8,1", "19200,N,9,1", "19200,N,8,3", "fast,N,8,1"})
        EXPECT_FALSE(parseSerialSettings(QString::fromLatin1(bad), &s)) << bad;
    EXPECT_EQ(s.baud, 9600); // untouched by refused texts

    // A refused text leaves the port's settings as they were when it was constructed.
    SerialPort port;
    EXPECT_FALSE(port.setSettings(QStringLiteral("19200,N,8")));
    EXPECT_EQ(port.settings(), QStringLiteral("19200,N,8,1"));
    // COM0 is reported as no choice, and a number with no device path as not present.
    port.setCommPort(0);
    EXPECT_FALSE(port.open());
    EXPECT_EQ(port.lastError(), QStringLiteral("No serial port chosen"));
    port.setCommPort(250);
    EXPECT_FALSE(port.open());
    EXPECT_EQ(port.lastError(), QStringLiteral("COM250 is not present"));
}

namespace {

// Runs the event loop until the condition holds or two seconds passed.
template <typename Cond> bool waitUntil(Cond cond)
{
    // The last check after the loop lets a condition that turned true during the final pass still
    // count.
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return cond();
}

} // namespace

TEST(SerialPortLine, ThresholdNoticeAndCtsChangeOnAPseudoTerminal)
{
    // grantpt and unlockpt must succeed before the slave side named by ptsname can be opened;
    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    std::vector<int> events;
    SerialPort port;
    // The device path is given directly, so no COM number or table is involved.
    port.setDevicePath(QString::fromLocal8Bit(::ptsname(master)));
    port.setReceiveThreshold(15);
    QObject::connect(&port, &SerialPort::commEvent, [&](int e) { events.push_back(e); });
    ASSERT_TRUE(port.open()) << port.lastError().toStdString();

    // Fifteen bytes in three pieces: one notice, when the fifteenth waits.
    for (int piece = 0; piece < 3; ++piece) {
        // Each piece is awaited before the next is written, so the port sees three separate
        // arrivals of 5, 10 and 15 bytes, and only the third reaches the threshold.
        ASSERT_EQ(::write(master, "abcde", 5), 5);
        ASSERT_TRUE(waitUntil([&] { return port.inBufferCount() == 5 * (piece + 1); }));
    }
    ASSERT_TRUE(waitUntil([&] { return !events.empty(); }));
    // Exactly one receive notice, because the arrivals below the threshold give none.
    EXPECT_EQ(events, std::vector<int>{SerialReceive});
    EXPECT_EQ(port.readAll(), QByteArray("abcdeabcdeabcde"));

    // A terminal has no modem lines to poll: the notice comes through the seam only.
    port.simulateCtsChange();
    // The change is reported synchronously, so no wait is needed.
    EXPECT_EQ(events, (std::vector<int>{SerialReceive, SerialCtsChange}));
    ::close(master);
}
