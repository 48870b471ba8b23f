// The Ethernet adapter's stand-ins: the simulated DHCP lease, and the
// instrument's program run with checked addresses and no shell.
#include "board_setup.h"
#include "network_adapter.h"
#include "registry.h"
#include "shell_fixture.h"

#include <QFile>

namespace {

// The adapter name forms the registry section that writeTcpIp writes and is passed to every
// Rebind, so the two must match for Rebind to find its key.
const QString kAdapter = QStringLiteral("CS89001");

class NetworkAdapterTest : public ShellTest {
  protected:
    // Replaces the whole of Registry.ini with this one section, so values from an earlier write do
    // not carry over; each value line must end in CRLF, as the header does.
    void writeTcpIp(const QByteArray& values)
    {
        writeHomeFile(QStringLiteral("Registry.ini"),
                      "[HKEY_LOCAL_MACHINE\\Comm\\CS89001\\Parms\\TcpIp]\r\n" + values);
    }
    // Reads one value of the adapter's TcpIp key as a string, giving "(none)" when it is absent,
    // so the tests can check that no address was written.
    static QString value(const char* name)
    {
        CRegistryKey key;
        key.Open(HKEY_LOCAL_MACHINE, TcpIpKeyPath(kAdapter));
        return key.QueryString(QString::fromLatin1(name), QStringLiteral("(none)"));
    }
    // A program that notes its arguments, one run a line, and ends with `code`.
    QString recorder(int code = 0)
    {
        const QString path = qv::homePath(QStringLiteral("rebind.sh"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho \"$*\" >> '%1'\nexit %2\n")
                    .arg(qv::homePath(QStringLiteral("runs.txt")))
                    .arg(code)
                    .toUtf8());
        // Without owner execute permission the adapter could not start the script.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    }
    QByteArray runs() const
    {
        QFile f(qv::homePath(QStringLiteral("runs.txt")));
        // A missing runs.txt reads as empty, which is what the cases expect when the program did
        // not run.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(NetworkAdapterTest, TheSimulatedAdapterLeasesOnlyWithDhcpOn)
{
    SimulatedNetworkAdapter adapter(QStringLiteral("10.1.1.7"));
    writeTcpIp("EnableDHCP=DWORD:0\r\n");
    EXPECT_TRUE(adapter.Rebind(kAdapter));
    EXPECT_EQ(value("DhcpIpAddress"), QStringLiteral("(none)"));
    writeTcpIp("EnableDHCP=DWORD:1\r\n");
    EXPECT_TRUE(adapter.Rebind(kAdapter));
    EXPECT_EQ(value("DhcpIpAddress"), QStringLiteral("10.1.1.7"));
    adapter.SetLease({});
    EXPECT_TRUE(adapter.Rebind(kAdapter));
    EXPECT_EQ(value("DhcpIpAddress"), QStringLiteral("(none)")) << "no lease, no address";
    writeHomeFile(QStringLiteral("Registry.ini"), "");
    EXPECT_FALSE(adapter.Rebind(kAdapter)) << "no key";
    EXPECT_EQ(adapter.RebindCount(), 4);
}

TEST_F(NetworkAdapterTest, TheInstrumentsProgramGetsCheckedAddressesOnly)
{
    // Each case gives the TcpIp values, whether Rebind succeeds, and the exact lines the program
    // must have received. With DHCP on, the junk address is ignored and only "dhcp" is passed, and
    // a missing gateway is left out of the arguments. An address that looks like an option, one
    // with a command after it, or one with an octet over 255 keeps the program from running at
    // all.
    struct Case {
        QByteArray values;
        bool runs;
        const char* args;
    } cases[] = {
        {"EnableDHCP=DWORD:1\r\nIpAddress=SZ:junk\r\n", true, "dhcp\n"},
        {"IpAddress=SZ:10.0.0.5\r\nSubnetmask=SZ:255.255.255.0\r\nDefaultGateway=SZ:10.0.0.1\r\n", true,
         "static 10.0.0.5 255.255.255.0 10.0.0.1\n"},
        {"IpAddress=SZ:10.0.0.5\r\nSubnetmask=SZ:255.255.255.0\r\n", true, "static 10.0.0.5 255.255.255.0\n"},
        {"IpAddress=SZ:--help\r\nSubnetmask=SZ:255.255.255.0\r\n", false, ""},
        {"IpAddress=SZ:10.0.0.5\r\nSubnetmask=SZ:255.255.255.0\r\nDefaultGateway=SZ:10.0.0.1; reboot\r\n",
         false, ""},
        {"IpAddress=SZ:10.0.0.256\r\nSubnetmask=SZ:255.255.255.0\r\n", false, ""},
    };
    ProgramNetworkAdapter adapter(recorder());
    for (const Case& c : cases) {
        // Cleared for each case so that runs() shows only this case's run.
        QFile::remove(qv::homePath(QStringLiteral("runs.txt")));
        writeTcpIp(c.values);
        EXPECT_EQ(adapter.Rebind(kAdapter), c.runs) << c.values.constData();
        EXPECT_EQ(runs(), QByteArray(c.args)) << c.values.constData();
    }
    writeTcpIp("EnableDHCP=DWORD:1\r\n");
    QFile::remove(qv::homePath(QStringLiteral("runs.txt")));
    // The program does run (it records "dhcp") but exits with 1, and that exit code alone makes
    // Rebind fail.
    EXPECT_FALSE(ProgramNetworkAdapter(recorder(1)).Rebind(kAdapter)) << "a failing program";
    EXPECT_EQ(runs(), QByteArray("dhcp\n"));
    // An empty program path fails without running anything.
    EXPECT_FALSE(ProgramNetworkAdapter(QString()).Rebind(kAdapter)) << "none named";
}

TEST_F(NetworkAdapterTest, TheBoardSettingsChooseTheAdapter)
{
    writeTcpIp("EnableDHCP=DWORD:1\r\n");
    // A [Simulator] lease selects the simulated adapter.
    writeHomeFile(QStringLiteral("Board.ini"), "[Simulator]\r\nDhcpLease=10.1.1.7\r\n");
    QString error;
    std::unique_ptr<NetworkAdapter> adapter = OpenNetworkAdapterFromSettings(&error);
    ASSERT_TRUE(adapter) << qPrintable(error);
    adapter->Rebind(kAdapter);
    EXPECT_EQ(value("DhcpIpAddress"), QStringLiteral("10.1.1.7"));

    // [Board] Type=devmem together with a [Network] Rebind program selects the program adapter
    // instead.
    writeHomeFile(
        QStringLiteral("Board.ini"),
        QStringLiteral("[Board]\r\nType=devmem\r\n[Network]\r\nRebind=%1\r\n").arg(recorder()).toUtf8());
    adapter = OpenNetworkAdapterFromSettings(&error);
    ASSERT_TRUE(adapter) << qPrintable(error);
    EXPECT_TRUE(adapter->Rebind(kAdapter));
    EXPECT_EQ(runs(), QByteArray("dhcp\n"));

    // A lease of three octets is refused when the adapter is opened, with the reason written to
    // error.
    writeHomeFile(QStringLiteral("Board.ini"), "[Simulator]\r\nDhcpLease=10.1.1\r\n");
    EXPECT_FALSE(OpenNetworkAdapterFromSettings(&error));
    EXPECT_EQ(error,
              QStringLiteral("Board.ini: [Simulator] DhcpLease is not a dotted IPv4 address: \"10.1.1\""));
}

} // namespace
