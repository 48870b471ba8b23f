#pragma once
// What the PC connection page ("Подключение к ПК") does, without a window: it
// runs one PC link while it exists (Ethernet when it opens, USB or none as
// chosen; the command line's links wait meanwhile and start again once it is
// gone) and edits the Ethernet adapter's address (DHCP, or a static address,
// mask and gateway), written to the registry and taken up by a rebind.
#include "editor_models.h"
#include "setup_popups.h"

#include <QString>

class SystemCommuModel {
  public:
    // Controls of template 271.
    static constexpr int kIpAddress = 1379;
    static constexpr int kSubnetMask = 1482;
    static constexpr int kLinkMode = 1485;
    static constexpr int kGateway = 1505;
    static constexpr int kDhcp = 1393;
    static constexpr int kStatic = 1394;
    static constexpr int kDhcpAddress = 1395;

    enum Mode { kOff = 0, kUsb = 1, kEthernet = 2 };
    // What an empty DHCP address shows after the wait.
    static constexpr const char* kNoLeaseAddress = "192.168.1.200";
    static constexpr int kDhcpWaitMs = 1000;

    SystemCommuModel();
    // Ends the page's link and starts the command line's again.
    ~SystemCommuModel();
    SystemCommuModel(const SystemCommuModel&) = delete;
    SystemCommuModel& operator=(const SystemCommuModel&) = delete;

    // Opening: Ethernet mode with its link, then the address settings.
    void LoadPage();
    // A tap on a button or radio button; a disabled one does nothing.
    void OnCommand(int id, SetupPopups& popups);

    const EditorControls& Controls() const { return controls_; }
    int LinkMode() const { return linkMode_; }
    int DhcpFlag() const { return dhcp_; }
    QString IpText() const { return ip_; }
    QString MaskText() const { return mask_; }
    QString GatewayText() const { return gateway_; }

    // Makes the running link match the link mode: the old link ends first,
    // also when the mode did not change; a link that cannot start is said.
    void SwitchLinkMode();
    void ShowLinkMode(int mode);
    void EnableNetworkControls(bool enable);
    void EnableAddressButtons(bool enable);
    // With a static address: the shown address, mask and gateway are written
    // and the adapter rebound. Nothing while DHCP is on.
    void ApplyStaticAddress();

  private:
    void onLinkModeButton(SetupPopups& popups);
    void onDhcp();
    void onStatic();
    void onAddressButton(int id, SetupPopups& popups);
    void showNoData();
    void showAddresses();

    EditorControls controls_;
    int linkMode_ = kEthernet;
    int dhcp_ = 0;
    QString ip_ = QStringLiteral("192.168.1.100");
    QString mask_ = QStringLiteral("255.255.255.0");
    QString gateway_ = QStringLiteral("192.168.1.8");
};
