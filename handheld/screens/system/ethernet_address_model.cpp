/*
 * Reads the adapter's settings into strings and captions, and writes them back from the captions.
 * An address entered becomes a static setting in three steps. A DNS server entered is written
 * alone, without a rebind.
 */
#include "ethernet_address_model.h"

#include "tcpip_settings.h"

namespace {

constexpr int kDnsKeypadKind = 17;

} // namespace

void EthernetAddressModel::LoadSettings()
{
    // The DHCP flag is read too, but only the four strings are shown.
    ReadTcpIpSettings(&dhcp_, &ip_, &mask_, &gateway_);
    ReadDns(&dns_);
    controls_.SetText(kIpAddress, ip_);
    controls_.SetText(kSubnetMask, mask_);
    controls_.SetText(kGateway, gateway_);
    controls_.SetText(kDns, dns_);
}

void EthernetAddressModel::OnCommand(int id, SetupPopups& popups)
{
    if (id == kDns) {
        onDns(popups);
        return;
    }
    const AddressButton* button = FindAddressButton(id);
    if (!button)
        return;
    // Any found id other than the IP and mask buttons is taken as the gateway.
    const QString& text = id == kIpAddress ? ip_ : id == kSubnetMask ? mask_ : gateway_;
    const std::optional<QString> entered = AskAddress(popups, *button, text);
    // A cancelled entry changes nothing.
    if (!entered)
        return;
    // The caption is set before ApplyAddress, which reads all three addresses from the captions.
    controls_.SetText(id, *entered);
    ApplyAddress();
}

void EthernetAddressModel::ApplyAddress()
{
    // With DHCP on, the captions not edited are empty and are written so.
    ip_ = controls_.At(kIpAddress).text;
    mask_ = controls_.At(kSubnetMask).text;
    gateway_ = controls_.At(kGateway).text;
    // dhcp_ is cleared only after the adapter accepted DHCP off; a failed write leaves the adapter
    // without a rebind.
    if (!SetDhcpEnabled(0))
        return;
    dhcp_ = 0;
    if (!WriteStaticAddress(ip_, mask_, gateway_))
        return;
    RebindAdapter();
}

void EthernetAddressModel::onDns(SetupPopups& popups)
{
    const std::optional<QString> entered =
        popups.Keypad({QStringLiteral("DNS"), kDnsKeypadKind, dns_, Keypad::Numbers});
    if (!entered)
        return;
    dns_ = *entered;
    controls_.SetText(kDns, dns_);
    // The DNS server is written alone, with no rebind.
    WriteDns(dns_);
}
