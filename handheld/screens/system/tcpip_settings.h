#pragma once
// The Ethernet adapter's IPv4 settings where the device keeps them: the
// registry key HKEY_LOCAL_MACHINE "\Comm\CS89001\Parms\TcpIp", opened for each
// read or write and closed right after. Both Ethernet pages (the PC
// connection page and the address page of the network tests) go through
// these, and through the one table of address buttons.
#include "setup_popups.h"

#include <QString>

#include <array>
#include <optional>

inline constexpr const char* kEthernetAdapter = "CS89001";

// A string value is read into a 100-byte buffer cleared first: one that needs
// more (over 49 characters), is missing or is no text reads empty; a
// multi-string gives its first string.
inline constexpr int kTcpIpStringBytes = 100;

// The DHCP flag from EnableDHCP (its low byte; 0 when missing). With DHCP on
// the IP text becomes DhcpIpAddress and mask and gateway stay as they are;
// with DHCP off the IP, gateway and mask texts become IpAddress,
// DefaultGateway and Subnetmask. False, changing nothing, when the key cannot
// be opened.
bool ReadTcpIpSettings(int* dhcp, QString* ip, QString* mask, QString* gateway);
// Writes EnableDHCP (DWORD); false when the key cannot be opened or the write fails.
bool SetDhcpEnabled(int flag);
// Writes IpAddress and Subnetmask (SZ), and DefaultGateway when the gateway
// is not empty, else deletes it; false only when the key cannot be opened.
bool WriteStaticAddress(const QString& ip, const QString& mask, const QString& gateway);
// Makes the adapter take up the settings; a failure is silent.
void RebindAdapter();
// DNS; false, changing nothing, when the key cannot be opened.
bool ReadDns(QString* dns);
bool WriteDns(const QString& dns);

// The address buttons both pages have: the keypad's prompt and input kind
// (17 a dotted IPv4 address, 33 the same or empty).
struct AddressButton {
    int id;
    int promptId;
    int inputKind;
};
inline constexpr int kIpAddressButton = 1379;
inline constexpr int kSubnetMaskButton = 1482;
inline constexpr int kGatewayButton = 1505;
inline constexpr std::array<AddressButton, 3> kAddressButtons{{
    {kIpAddressButton, 423, 17},
    {kSubnetMaskButton, 422, 17},
    {kGatewayButton, 575, 33},
}};
// The row of an address button; nullptr for another id.
const AddressButton* FindAddressButton(int id);
// The numeric keypad with the button's prompt and kind, preset with text;
// the address entered, or nullopt when it was cancelled.
std::optional<QString> AskAddress(SetupPopups& popups, const AddressButton& button, const QString& text);
