#pragma once
// What the Ethernet address page of the network tests does, without a
// window: it shows the adapter's address, mask, gateway and DNS server as
// read when it opens; an address entered switches the adapter to a static
// address made of the three captions and rebinds it; a DNS server entered is
// written alone. Nothing is written when the page is left.
#include "editor_models.h"
#include "setup_popups.h"

#include <QString>

class EthernetAddressModel {
  public:
    // Controls of template 326.
    static constexpr int kIpAddress = 1379;
    static constexpr int kSubnetMask = 1482;
    static constexpr int kGateway = 1505;
    static constexpr int kDns = 1509;

    void LoadSettings();
    // A tap on one of the four buttons.
    void OnCommand(int id, SetupPopups& popups);

    const EditorControls& Controls() const { return controls_; }
    int DhcpFlag() const { return dhcp_; }

    // The three captions as a static address: EnableDHCP 0, the values
    // written, the adapter rebound; stops at the first step that fails.
    void ApplyAddress();

  private:
    void onDns(SetupPopups& popups);

    EditorControls controls_;
    int dhcp_ = 0;
    QString ip_, mask_, gateway_, dns_;
};
