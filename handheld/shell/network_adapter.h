#pragma once
// The Ethernet adapter in place of the device's driver: a rebind makes it
// take up the IPv4 settings under its TcpIp key in the registry
// ("\Comm\<adapter>\Parms\TcpIp"). Neither stand-in changes the host's
// network: the simulated one only answers a DHCP request with the lease it
// is given; on an instrument a program of the board's settings applies them.
#include <QString>

#include <memory>

// The registry key of an adapter's IPv4 settings, under HKEY_LOCAL_MACHINE.
QString TcpIpKeyPath(const QString& adapter);

class NetworkAdapter {
  public:
    virtual ~NetworkAdapter() = default;
    // Rereads the adapter's settings; false when the adapter did not take
    // them (on the device nobody looks).
    virtual bool Rebind(const QString& adapter) = 0;
};

// With EnableDHCP 1 a rebind writes the lease as DhcpIpAddress (SZ); with no
// lease DHCP obtains nothing and the value is deleted. A static rebind
// changes nothing. UI thread.
class SimulatedNetworkAdapter final : public NetworkAdapter {
  public:
    explicit SimulatedNetworkAdapter(QString lease = {}) : lease_(std::move(lease)) {}
    bool Rebind(const QString& adapter) override;
    void SetLease(const QString& lease) { lease_ = lease; }
    int RebindCount() const { return rebinds_; }

  private:
    QString lease_;
    int rebinds_ = 0;
};

// Runs `program` (no shell) with "dhcp", or with "static", the address, the
// mask and the gateway when one is set; each address must be dotted IPv4,
// else nothing runs. Waits for it a bounded time. An empty program does
// nothing.
class ProgramNetworkAdapter final : public NetworkAdapter {
  public:
    static constexpr int kRunLimitMs = 10000;
    explicit ProgramNetworkAdapter(QString program) : program_(std::move(program)) {}
    bool Rebind(const QString& adapter) override;

  private:
    QString program_;
};

// The program's adapter: the one installed, else a simulated adapter with no
// lease of the process's own.
NetworkAdapter& CurrentNetworkAdapter();
// nullptr goes back to the default; the caller keeps ownership.
void SetNetworkAdapter(NetworkAdapter* adapter);
