/*
 * Tests the serial port wrapper and the TMscomm_global helpers over a pseudo-terminal whose slave
 * end is mapped to COM3, while COM4 maps to a device path that does not exist. The test writes and
 * reads the master end as the instrument would. It checks a request and reply frame exchange with
 * the reply arriving in pieces, port discovery, an open failure shown in a message box, and a line
 * error when the far end closes. SetUp sets the language to Russian so the box texts are compared
 * in that language, and clears the receive state the frame reader keeps between calls.
 */
#include "link_test_support.h"

#include "DataFunc.h"
#include "message_box.h"
#include "serial_port.h"
#include "serial_ports.h"
#include "u_commfun.h"

#include <gtest/gtest.h>

using linktest::hex;
using linktest::PtyPair;
using linktest::spaced;
using linktest::waitFor;

namespace {

class SerialLink : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Every test talks through the pseudo-terminal, so none can run without it.
        ASSERT_TRUE(pty.ok());
        LanguageName = QStringLiteral("RUSSIAN");
        qv::setSerialPortTable(
            std::map<int, QString>{{3, pty.slavePath()}, {4, QStringLiteral("/nonexistent/tty")}});
        // The receive buffer and RecvText are global; clearing them keeps an earlier test's bytes
        // out of this frame.
        TMscomm_global::ResetReceive();
        RecvText.clear();
    }
    void TearDown() override
    {
        qv::setSerialPortTable(std::nullopt);
        LanguageName.clear();
    }

    // Sets the port up as the instrument windows do.
    void configure(qv::SerialPort& port, int number)
    {
        port.setCommPort(number);
        ASSERT_TRUE(port.setSettings(QStringLiteral("19200,N,8,1")));
        port.setInBufferSize(8192);
        // A threshold of one byte lets each written chunk raise its own receive event, which the
        // chunked exchange test counts.
        port.setReceiveThreshold(1);
    }

    PtyPair pty;
    // Records every message box the code under test shows, so the tests can check the text and
    // flags instead of blocking on a dialog.
    qv::MessageRecorder boxes;
};

TEST_F(SerialLink, ExchangesAFrameWithTheInstrument)
{
    qv::SerialPort port;
    configure(port, 3);
    bool gotFrame = false;
    int events = 0;
    QObject::connect(&port, &qv::SerialPort::commEvent, &port, [&](int event) {
        if (event != qv::SerialReceive)
            return;
        ++events;
        // The OR keeps gotFrame true once a complete frame has been read, even if later events
        // find nothing new.
        gotFrame = TMscomm_global::ReadFrame(port) || gotFrame;
    });

    ASSERT_TRUE(TMscomm_global::OpenPort(port));
    // PrepareCommand fills WireText with the command as text, which is turned into bytes and sent;
    // the instrument side must see exactly these 15 bytes.
    ASSERT_TRUE(TMscomm_global::PrepareCommand(2));
    ASSERT_TRUE(port.write(StrToVarByteArray(WireText)));
    EXPECT_EQ(spaced(pty.read(15)), QStringLiteral("FD FF 00 00 00 00 00 00 00 01 00 02 00 02 FE"));

    // The reply arrives in three chunks; each wakes the port.
    const QByteArray reply = hex("FD FF 0F 0F 0F 0F 00 00 00 03 00 02 00 01 02 02 02 05 FE");
    // The 19-byte reply is split into 5, 9 and 5 bytes, so only the last chunk carries the closing
    // FE.
    for (const QByteArray& chunk : {reply.left(5), reply.mid(5, 9), reply.mid(14)}) {
        const int before = events;
        ASSERT_TRUE(pty.write(chunk));
        // Waiting for both a new event and an empty input buffer makes sure ReadFrame has taken
        // the chunk before gotFrame is checked.
        ASSERT_TRUE(waitFor([&] { return events > before && port.inBufferCount() == 0; }));
        if (chunk.endsWith('\xFE'))
            break;
        // A partial frame must not count as received.
        EXPECT_FALSE(gotFrame);
    }
    ASSERT_TRUE(waitFor([&] { return gotFrame; }));
    EXPECT_TRUE(TMscomm_global::CheckFrame());
    EXPECT_EQ(RecvBuf[6], 2);
    EXPECT_EQ(RecvBuf[7], 1);
    EXPECT_EQ(RecvBuf[8], 34);
    EXPECT_EQ(RecvText, reply);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SerialLink, DiscoveryFindsThePortsThatArePresent)
{
    // COM4's device path does not exist, COM5 is not in the table, and /dev/null exists but has no
    // serial line, so only COM3 passes.
    EXPECT_TRUE(TMscomm_global::IsSerialPort(QStringLiteral("COM3")));
    EXPECT_FALSE(TMscomm_global::IsSerialPort(QStringLiteral("COM4")));
    EXPECT_FALSE(TMscomm_global::IsSerialPort(QStringLiteral("COM5")));
    EXPECT_FALSE(TMscomm_global::IsSerialPort(QStringLiteral("/dev/null"))); // no serial line

    const auto ports = qv::listSerialPorts();
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].number, 3);
    EXPECT_EQ(ports[0].name, QStringLiteral("COM3"));
    EXPECT_EQ(ports[0].devicePath, pty.slavePath());

    // A port that another window holds is not offered again.
    qv::SerialPort holder;
    configure(holder, 3);
    // While this port holds COM3 open, discovery must treat COM3 as unavailable.
    ASSERT_TRUE(holder.open());
    EXPECT_FALSE(TMscomm_global::IsSerialPort(QStringLiteral("COM3")));
}

TEST_F(SerialLink, OpenFailureIsShownAndLineLossReported)
{
    qv::SerialPort missing;
    configure(missing, 4);
    EXPECT_FALSE(TMscomm_global::OpenPort(missing));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Не удалось открыть COM порт!"));
    EXPECT_EQ(boxes.shown[0].flags, 0x2040u);
    // Writing to a port that failed to open is refused.
    EXPECT_FALSE(missing.write(QByteArray("U")));

    qv::SerialPort port;
    configure(port, 3);
    ASSERT_TRUE(TMscomm_global::OpenPort(port));
    bool lost = false;
    QObject::connect(&port, &qv::SerialPort::commEvent, &port,
                     [&](int event) { lost = lost || event == qv::SerialLineError; });
    // Closing the master end hangs up the slave, which the port must report as a line error with a
    // message.
    pty.closeMaster(); // the instrument's cable is pulled
    ASSERT_TRUE(waitFor([&] { return lost; }));
    EXPECT_FALSE(port.lastError().isEmpty());
}

} // namespace
