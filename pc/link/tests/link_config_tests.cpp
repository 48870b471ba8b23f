/*
 * Tests the link configuration functions against a config.ini kept in a fresh temporary
 * application home. They cover defaults for missing keys, changing the model while every other
 * byte of the file stays, refusing to replace a path that is not a readable file, reporting a
 * folder that cannot be written, and reading the instrument TCP port and the COM port table. SetUp
 * points the application home at the temporary folder, so LinkConfigPath() resolves inside it.
 * TearDown resets the globals MachineType, ProtocolType, OemFactoryNo and the serial port table so
 * no value leaks into the next test.
 */
#include "app_home.h"
#include "ini_file.h"
#include "link_globals.h"
#include "serial_ports.h"
#include "u_link_config.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

class LinkConfig : public ::testing::Test
{
  protected:
    void SetUp() override { qv::setAppHome(dir.path()); }
    void TearDown() override
    {
        // The read functions write these globals, so they go back to zero after each test; the
        // port table goes back to discovery.
        MachineType = 0;
        ProtocolType = 0;
        OemFactoryNo = 0;
        qv::setSerialPortTable(std::nullopt);
    }
    // Opening WriteOnly truncates, so each call replaces the whole file, which the port-case loop
    // relies on. ASSERT_TRUE in a void helper leaves only the helper, so a failed open is recorded
    // but the test carries on.
    void writeConfig(const QByteArray& text)
    {
        QFile f(LinkConfigPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Each test gets its own empty folder, removed when the fixture is destroyed, so no config.ini
    // survives from one test to the next.
    QTemporaryDir dir;
};

TEST_F(LinkConfig, MissingKeysGiveTheDefaults)
{
    writeConfig("[OPTION]\r\nOEM_FACTORY_NO=3\r\n");
    // Non-default values are set first to show that ReadMachineConfig overwrites them when the
    // keys are absent instead of leaving them alone.
    MachineType = 34;
    ProtocolType = 32;
    ReadMachineConfig();
    EXPECT_EQ(MachineType, 255); // 0xFFFF kept in one byte
    EXPECT_EQ(ProtocolType, 0);
    ReadOemFactoryNo();
    EXPECT_EQ(OemFactoryNo, 3);
    // The file has no [UART] section, which reads as port 0.
    EXPECT_EQ(ReadCurrentUartNum(), 0);
}

TEST_F(LinkConfig, ANewModelKeepsTheFilesCommentsAndOtherLines)
{
    // The file holds comment lines, a line with no '=' and a blank line, all with CRLF endings;
    // the write must keep every one of them.
    const QByteArray before = "; QuorvanePro settings\r\n"
                              "[OPTION]\r\n"
                              "; the connected model\r\n"
                              "MACHINE_TYPE=39\r\n"
                              "OEM_FACTORY_NO=0\r\n"
                              "a line without an equals sign\r\n"
                              "\r\n"
                              "[TYPE]\r\n"
                              "MACHINE_PROTOCOL_TYPE=32\r\n";
    writeConfig(before);
    QString error;
    ASSERT_TRUE(WriteMachineType(34, &error)) << error.toStdString();
    QFile f(LinkConfigPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The expected file is the original with only the one value changed, so any reordering, lost
    // line or changed line ending fails.
    EXPECT_EQ(f.readAll(), QByteArray(before).replace("MACHINE_TYPE=39", "MACHINE_TYPE=34"));
    ReadMachineConfig();
    EXPECT_EQ(MachineType, 34);
    EXPECT_EQ(ProtocolType, 32);
}

TEST_F(LinkConfig, AConfigFileThatCannotBeReadIsNotWrittenOver)
{
    // A socket stands where config.ini is: it exists, but no one can read it as a file.
    const QByteArray path = QFile::encodeName(LinkConfigPath());
    // Binding a Unix socket creates a filesystem node at the config path that exists but cannot be
    // opened as a file.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The strict bound leaves at least one zeroed byte of the zero-initialised sun_path as the
    // terminator after the copy.
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);

    QString error;
    EXPECT_FALSE(WriteMachineType(34, &error));
    EXPECT_TRUE(error.contains(LinkConfigPath())) << error.toStdString();
    const QFileInfo info(LinkConfigPath());
    EXPECT_TRUE(info.exists());
    // The write must fail and leave the socket in place; the message names the path.
    EXPECT_FALSE(info.isFile()) << "replaced by a file holding only the model";
    ::close(fd);
}

TEST_F(LinkConfig, ReadsAndWritesTheMachineType)
{
    writeConfig("[OPTION]\r\nMACHINE_TYPE=39\r\n[TYPE]\r\nMACHINE_PROTOCOL_TYPE=32\r\n[UART]\r\nCURRENT_UART_"
                "NUM=4\r\n");
    ReadMachineConfig();
    EXPECT_EQ(MachineType, 39);
    EXPECT_EQ(ProtocolType, 32);
    EXPECT_EQ(ReadCurrentUartNum(), 4);

    ASSERT_TRUE(WriteMachineType(34));
    ReadMachineConfig();
    EXPECT_EQ(MachineType, 34);
    const qv::IniFile ini(LinkConfigPath());
    // The write updated the existing MACHINE_TYPE key instead of adding a second one to [OPTION].
    EXPECT_EQ(ini.keys(QStringLiteral("OPTION")).size(), 1); // the same key, whatever its case
}

TEST_F(LinkConfig, UnwritableConfigIsReported)
{
    // The application home now names a folder that does not exist, so config.ini cannot be created
    // there.
    qv::setAppHome(dir.filePath(QStringLiteral("missing/folder")));
    QString why;
    EXPECT_FALSE(WriteMachineType(34, &why));
    EXPECT_FALSE(why.isEmpty());
}

TEST_F(LinkConfig, InstrumentPortComesFromTheNetSection)
{
    // An empty file gives 10860, and section and key match in any case. 0, 65536 and a non-numeric
    // value also fall back to 10860, so only values from 1 to 65535 are taken.
    const struct {
        const char* text;
        int port;
    } cases[] = {
        {"", 10860},
        {"[NET]\r\nTCP_PORT=40123\r\n", 40123},
        {"[net]\r\ntcp_port=1\r\n", 1},
        {"[NET]\r\nTCP_PORT=0\r\n", 10860},
        {"[NET]\r\nTCP_PORT=65536\r\n", 10860},
        {"[NET]\r\nTCP_PORT=port\r\n", 10860},
    };
    for (const auto& c : cases) {
        writeConfig(c.text);
        EXPECT_EQ(ReadInstrumentPort(), c.port) << c.text;
    }
}

TEST_F(LinkConfig, ComPortTableReplacesDiscoveryOnlyWhenItHasEntries)
{
    // Only COMn keys with a non-empty path are kept, with the name matched in any case and spaces
    // trimmed. Here COM3 and com12 survive, while LPT1, the empty COM4 and COM300 are dropped.
    writeConfig("[COM_PORTS]\r\nCOM3=/dev/pts/7\r\ncom12 = /dev/ttyUSB4 \r\nLPT1=/dev/lp0\r\nCOM4=\r\n"
                "COM300=/dev/ttyS9\r\n");
    const auto table = ReadComPortTable();
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(*table, (std::map<int, QString>{{3, QStringLiteral("/dev/pts/7")},
                                              {12, QStringLiteral("/dev/ttyUSB4")}}));
    ApplyComPortTable();
    EXPECT_EQ(qv::devicePathOfCom(3), QStringLiteral("/dev/pts/7"));
    // Once a table is applied it is the whole map: a port missing from it has no device path.
    EXPECT_EQ(qv::devicePathOfCom(1), QString()); // not in the table

    // Without usable entries the ports stay as they were.
    writeConfig("[COM_PORTS]\r\nLPT1=/dev/lp0\r\n");
    // A section with no usable COM entry gives no table at all, and applying it leaves the table
    // applied earlier in force.
    EXPECT_FALSE(ReadComPortTable().has_value());
    ApplyComPortTable();
    EXPECT_EQ(qv::devicePathOfCom(3), QStringLiteral("/dev/pts/7"));
    // Clearing the table brings back default discovery, where COM1 is /dev/ttyS0.
    qv::setSerialPortTable(std::nullopt);
    EXPECT_EQ(qv::devicePathOfCom(1), QStringLiteral("/dev/ttyS0"));
}

} // namespace
