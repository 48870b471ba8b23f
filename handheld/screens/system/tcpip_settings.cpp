/*
 * Reads and writes the Ethernet adapter's TCP/IP values under its key in HKEY_LOCAL_MACHINE: the
 * DHCP flag, static address, mask, gateway, DHCP address and DNS. Each call opens its own
 * CRegistryKey, so no state is kept between calls. The written values take effect only after
 * RebindAdapter asks the adapter to rebind. The file also finds the address buttons and opens
 * their keypad.
 */
#include "tcpip_settings.h"

#include "network_adapter.h"
#include "registry.h"
#include "string_table.h"

namespace {

const QString kEnableDhcp = QStringLiteral("EnableDHCP");
const QString kIpAddress = QStringLiteral("IpAddress");
const QString kSubnetMask = QStringLiteral("Subnetmask");
const QString kDefaultGateway = QStringLiteral("DefaultGateway");
const QString kDhcpIpAddress = QStringLiteral("DhcpIpAddress");
const QString kDns = QStringLiteral("DNS");

bool openKey(CRegistryKey& key)
{
    return key.Open(HKEY_LOCAL_MACHINE, TcpIpKeyPath(QString::fromLatin1(kEthernetAdapter))) ==
           qv::kRegSuccess;
}

// Checks the value's size as a fixed buffer would: two bytes per UTF-16 unit plus one terminator
// for a string, two for a multi-string. A 15-character string needs (15 + 1) * 2 = 32 bytes. A
// missing value, another type or anything above kTcpIpStringBytes gives an empty string.
QString readString(const CRegistryKey& key, const QString& name)
{
    qv::RegistryValue v;
    if (key.QueryValue(name, &v) != qv::kRegSuccess)
        return {};
    qsizetype bytes = 0;
    if (v.type == qv::RegistryValue::Type::String)
        bytes = (v.text.size() + 1) * 2;
    else if (v.type == qv::RegistryValue::Type::MultiString)
        bytes = (v.text.size() + 2) * 2;
    else
        return {};
    // Too long for the buffer: the read fails and the cleared buffer stays empty.
    if (bytes > kTcpIpStringBytes)
        return {};
    return key.QueryString(name, {});
}

} // namespace

// Only the low byte of EnableDHCP counts, so 0x101 reads as 1. Under DHCP only ip is written, from
// DhcpIpAddress, and mask and gateway keep the caller's values. When the key cannot be opened,
// false is returned and no output is touched.
bool ReadTcpIpSettings(int* dhcp, QString* ip, QString* mask, QString* gateway)
{
    CRegistryKey key;
    if (!openKey(key))
        return false;
    // A missing flag is 0, a static address.
    *dhcp = static_cast<int>(key.QueryDword(kEnableDhcp, 0) & 0xFF);
    if (*dhcp != 0) {
        *ip = readString(key, kDhcpIpAddress);
    } else {
        *ip = readString(key, kIpAddress);
        *gateway = readString(key, kDefaultGateway);
        *mask = readString(key, kSubnetMask);
    }
    return true;
}

bool SetDhcpEnabled(int flag)
{
    CRegistryKey key;
    return openKey(key) && key.SetDword(kEnableDhcp, static_cast<std::uint32_t>(flag)) == qv::kRegSuccess;
}

// An empty gateway deletes DefaultGateway instead of storing an empty string. The result depends
// only on opening the key.
bool WriteStaticAddress(const QString& ip, const QString& mask, const QString& gateway)
{
    CRegistryKey key;
    if (!openKey(key))
        return false;
    key.SetString(kIpAddress, ip);
    key.SetString(kSubnetMask, mask);
    if (!gateway.isEmpty())
        key.SetString(kDefaultGateway, gateway);
    else
        key.DeleteValue(kDefaultGateway);
    return true;
}

void RebindAdapter()
{
    CurrentNetworkAdapter().Rebind(QString::fromLatin1(kEthernetAdapter));
}

bool ReadDns(QString* dns)
{
    CRegistryKey key;
    if (!openKey(key))
        return false;
    *dns = readString(key, kDns);
    return true;
}

bool WriteDns(const QString& dns)
{
    CRegistryKey key;
    return openKey(key) && key.SetString(kDns, dns) == qv::kRegSuccess;
}

// Returns a pointer into the static kAddressButtons table, or nullptr for any other id; OnCommand
// uses this to tell the address buttons apart.
const AddressButton* FindAddressButton(int id)
{
    for (const AddressButton& b : kAddressButtons)
        if (b.id == id)
            return &b;
    return nullptr;
}

std::optional<QString> AskAddress(SetupPopups& popups, const AddressButton& button, const QString& text)
{
    return popups.Keypad({LoadStringById(button.promptId), button.inputKind, text, Keypad::Numbers});
}
