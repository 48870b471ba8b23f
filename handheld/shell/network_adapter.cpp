/*
 * Reapplies an adapter's TCP/IP settings, read from the registry key at TcpIpKeyPath(adapter). The
 * simulated adapter counts rebinds and, under DHCP, writes or deletes its lease as DhcpIpAddress.
 * The program adapter runs an external program with either dhcp or static, ip, mask and an
 * optional gateway, waiting a bounded time for it to start and to end. CurrentNetworkAdapter
 * returns the adapter set through SetNetworkAdapter, or a static simulated one while none is set.
 */
#include "network_adapter.h"

#include "input_checks.h"
#include "registry.h"

#include <QProcess>
#include <QStringList>

namespace {

NetworkAdapter* g_adapter = nullptr;

// The device's TcpIp values that a rebind takes up.
struct TcpIpValues {
    bool dhcp = false;
    QString ip, mask, gateway;
};

bool readValues(const QString& adapter, TcpIpValues* values)
{
    CRegistryKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, TcpIpKeyPath(adapter)) != qv::kRegSuccess)
        return false;
    // Only the low byte counts: 0x100 reads as static and 0x101 as DHCP.
    values->dhcp = (key.QueryDword(QStringLiteral("EnableDHCP"), 0) & 0xFF) != 0;
    values->ip = key.QueryString(QStringLiteral("IpAddress"), {});
    values->mask = key.QueryString(QStringLiteral("Subnetmask"), {});
    values->gateway = key.QueryString(QStringLiteral("DefaultGateway"), {});
    return true;
}

} // namespace

QString TcpIpKeyPath(const QString& adapter)
{
    return QStringLiteral("\\Comm\\%1\\Parms\\TcpIp").arg(adapter);
}

bool SimulatedNetworkAdapter::Rebind(const QString& adapter)
{
    // Counted even when reading the values fails.
    ++rebinds_;
    TcpIpValues values;
    if (!readValues(adapter, &values))
        return false;
    // With static settings, nothing is written and the rebind counts as done.
    if (!values.dhcp)
        return true;
    CRegistryKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, TcpIpKeyPath(adapter)) != qv::kRegSuccess)
        return false;
    const QString name = QStringLiteral("DhcpIpAddress");
    // An empty lease removes the value instead of storing an empty string.
    if (lease_.isEmpty()) {
        key.DeleteValue(name);
        return true;
    }
    return key.SetString(name, lease_) == qv::kRegSuccess;
}

bool ProgramNetworkAdapter::Rebind(const QString& adapter)
{
    // No program configured means no rebind.
    if (program_.isEmpty())
        return false;
    TcpIpValues values;
    if (!readValues(adapter, &values))
        return false;
    QStringList args;
    if (values.dhcp) {
        args << QStringLiteral("dhcp");
    } else {
        // What reaches the program are addresses, never options or words.
        if (!IsIpAddress(values.ip) || !IsIpAddress(values.mask) ||
            !(values.gateway.isEmpty() || IsIpAddress(values.gateway))) {
            qWarning("Network adapter %s: a static address that is no dotted IPv4 address is not applied",
                     qUtf8Printable(adapter));
            return false;
        }
        // The addresses are passed trimmed, as separate arguments.
        args << QStringLiteral("static") << values.ip.trimmed() << values.mask.trimmed();
        if (!values.gateway.isEmpty())
            args << values.gateway.trimmed();
    }
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(program_, args);
    if (!run.waitForStarted(kRunLimitMs)) {
        qWarning("Network adapter %s: %s cannot be run: %s", qUtf8Printable(adapter),
                 qUtf8Printable(program_), qUtf8Printable(run.errorString()));
        return false;
    }
    if (!run.waitForFinished(kRunLimitMs)) {
        // After killing, the code waits again so the process can end before the QProcess goes out
        // of scope.
        run.kill();
        run.waitForFinished(kRunLimitMs);
        qWarning("Network adapter %s: %s did not end within %d ms", qUtf8Printable(adapter),
                 qUtf8Printable(program_), kRunLimitMs);
        return false;
    }
    // Success requires a normal exit with code 0; a crash or a nonzero code returns false.
    return run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

NetworkAdapter& CurrentNetworkAdapter()
{
    static SimulatedNetworkAdapter fallback;
    // A null adapter falls back to the simulated one.
    return g_adapter ? *g_adapter : fallback;
}

void SetNetworkAdapter(NetworkAdapter* adapter)
{
    g_adapter = adapter;
}
