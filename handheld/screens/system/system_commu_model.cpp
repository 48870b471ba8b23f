/*
 * Drives the PC connection page on top of an EditorControls set, shared by every handler with
 * linkMode_, dhcp_ and the three address texts. LoadPage starts the Ethernet link and reads the
 * adapter's registry values. OnCommand routes each tap to the link-mode, DHCP, static or address
 * handler. The destructor gives the ports back to the command line's links. When a link cannot
 * start, its errno is turned into a reason through kFailureReasons and shown in a message box.
 */
#include "system_commu_model.h"

#include "CQVMessageBox.h"
#include "PcLinks.h"
#include "SerialPort.h"
#include "clock.h"
#include "device_timeouts.h"
#include "string_table.h"
#include "tcpip_settings.h"

#include <cerrno>
#include <chrono>

namespace {

constexpr int kStrOff = 346;
constexpr int kStrUsb = 585;
constexpr int kStrEthernet = 424;
constexpr int kStrNoData = 539;
constexpr int kStrError = 417;
constexpr int kStrLinkFailed = 1675;
constexpr int kStrSystemError = 1683;
constexpr int kIconError = 3;

// Why a link did not start, in the words of the box, by errno.
struct FailureReason {
    int errorNumber;
    int stringId;
};
// 1678 "устройство не найдено", 1679 "нет доступа", 1680 "устройство занято",
// 1681 "порт уже занят", 1682 "это не последовательный порт".
constexpr FailureReason kFailureReasons[] = {
    {ENOENT, 1678}, {ENODEV, 1678}, {ENXIO, 1678},  {EACCES, 1679},     {EPERM, 1679},
    {EROFS, 1679},  {EBUSY, 1680},  {ENOTTY, 1682}, {EADDRINUSE, 1681},
};

// Returns the text of the first table entry whose errno matches. An unknown number gives the
// system-error text, a space and the number, so errno 5 yields that text followed by " 5". Zero
// gives the system-error text alone.
QString failureReason(int errorNumber)
{
    for (const FailureReason& r : kFailureReasons)
        if (r.errorNumber == errorNumber)
            return LoadStringById(r.stringId);
    const QString text = LoadStringById(kStrSystemError);
    return errorNumber != 0 ? text + QLatin1Char(' ') + QString::number(errorNumber) : text;
}

} // namespace

// The DHCP and static radio buttons are made one group, which is what CheckInGroup in OnCommand
// works on.
SystemCommuModel::SystemCommuModel()
{
    controls_.AddGroup({kDhcp, kStatic});
}

// Both of the page's links are stopped before the command line's links are restarted. A restart
// failure can only be logged as a warning, since a destructor cannot return it.
SystemCommuModel::~SystemCommuModel()
{
    StopSerialLink();
    StopTcpLink();
    QString error;
    if (!RestartCommandLineLinks(&error))
        qWarning("VYRK-7340: %s", qUtf8Printable(error));
}

// The mode is forced to Ethernet on every opening, whatever was chosen before. With DHCP the
// leased address goes into kDhcpAddress, and the address buttons show the no-data text and are
// disabled. Otherwise the buttons show ip_, mask_ and gateway_ and are enabled. If the registry
// key cannot be opened, the fields keep their earlier values, which at first are the defaults.
void SystemCommuModel::LoadPage()
{
    linkMode_ = kEthernet;
    ShowLinkMode(linkMode_);
    SwitchLinkMode();
    ReadTcpIpSettings(&dhcp_, &ip_, &mask_, &gateway_);
    if (dhcp_ != 0) {
        controls_.SetCheck(kStatic, false);
        controls_.SetCheck(kDhcp, true);
        controls_.SetText(kDhcpAddress, ip_);
        showNoData();
        EnableAddressButtons(false);
    } else {
        controls_.SetCheck(kStatic, true);
        controls_.SetCheck(kDhcp, false);
        controls_.SetText(kDhcpAddress, QString());
        showAddresses();
        EnableAddressButtons(true);
    }
}

// A tap on a disabled or hidden control is dropped first. CheckInGroup then runs for every id
// before dispatch, so a radio button is checked even when onDhcp or onStatic returns early. An id
// that matches no handler does nothing more.
void SystemCommuModel::OnCommand(int id, SetupPopups& popups)
{
    const EditorControl& c = controls_.At(id);
    if (!c.enabled || !c.visible)
        return;
    controls_.CheckInGroup(id);
    if (id == kLinkMode)
        onLinkModeButton(popups);
    else if (id == kDhcp)
        onDhcp();
    else if (id == kStatic)
        onStatic();
    else if (FindAddressButton(id))
        onAddressButton(id, popups);
}

void SystemCommuModel::SwitchLinkMode()
{
    // Each start ends whatever link runs, the command line's among them.
    const PcLinkSettings settings = PageLinkSettings();
    QString error;
    int errorNumber = 0;
    bool started = true;
    QString where;
    // Off and any unknown mode stop both links and return before the power-off timeout is touched.
    // Only a mode that runs a link changes that timeout.
    switch (linkMode_) {
    case kEthernet:
        started = StartTcpLink(settings, &error, &errorNumber);
        where = LoadStringById(kStrEthernet) + QLatin1Char(' ') + QString::number(settings.tcpPort);
        break;
    case kUsb:
        started = StartSerialLink(settings, &error, &errorNumber);
        where = LoadStringById(kStrUsb) + QLatin1Char(' ') +
                (settings.serialDevice.isEmpty() ? CSerialPort::DefaultDevicePath(1) : settings.serialDevice);
        break;
    default:
        StopSerialLink();
        StopTcpLink();
        return;
    }
    // The PC may take its time: the device must not switch itself off meanwhile.
    CDeviceTimeouts().SetPowerOffTimeout(0);
    // The caption keeps the mode, so that choosing it again tries again.
    if (!started) {
        qWarning("VYRK-7340: %s", qUtf8Printable(error));
        // The box body is the link-failed text, a newline, where, ": " and the errno reason, shown
        // under the error caption with button kind 1 and the error icon.
        DoMessageBox(LoadStringById(kStrError),
                     LoadStringById(kStrLinkFailed) + QLatin1Char('\n') + where + QStringLiteral(": ") +
                         failureReason(errorNumber),
                     1, kIconError);
    }
}

// Only USB and Ethernet touch the network controls: USB disables the radios and address buttons,
// and Ethernet enables them. Off and unknown modes change only the caption and leave the controls
// as they were.
void SystemCommuModel::ShowLinkMode(int mode)
{
    switch (mode) {
    case kOff:
        controls_.SetText(kLinkMode, LoadStringById(kStrOff));
        break;
    case kUsb:
        controls_.SetText(kLinkMode, LoadStringById(kStrUsb));
        EnableNetworkControls(false);
        break;
    case kEthernet:
        controls_.SetText(kLinkMode, LoadStringById(kStrEthernet));
        EnableNetworkControls(true);
        break;
    default:
        controls_.SetText(kLinkMode, QString());
        break;
    }
}

void SystemCommuModel::EnableNetworkControls(bool enable)
{
    controls_.Enable(kStatic, enable);
    controls_.Enable(kDhcp, enable);
    EnableAddressButtons(enable);
}

void SystemCommuModel::EnableAddressButtons(bool enable)
{
    for (const AddressButton& b : kAddressButtons)
        controls_.Enable(b.id, enable);
}

// The values are taken from the button captions, not from the stored fields, so whatever the
// buttons show is what gets written. The rebind happens only when both the DHCP flag and the
// static address were written.
void SystemCommuModel::ApplyStaticAddress()
{
    if (dhcp_ != 0)
        return;
    ip_ = controls_.At(kIpAddress).text;
    mask_ = controls_.At(kSubnetMask).text;
    gateway_ = controls_.At(kGateway).text;
    if (SetDhcpEnabled(0) && WriteStaticAddress(ip_, mask_, gateway_))
        RebindAdapter();
}

// A cancelled pop-up leaves the mode and the link untouched. Any chosen mode, the current one
// included, goes through SwitchLinkMode and so restarts its link.
void SystemCommuModel::onLinkModeButton(SetupPopups& popups)
{
    const std::optional<int> mode = popups.Choose({SetupChoice::SystemCommu, linkMode_});
    if (!mode)
        return;
    linkMode_ = *mode;
    ShowLinkMode(linkMode_);
    SwitchLinkMode();
}

// Only the first switch flips dhcp_ and blanks the buttons. The registry write, rebind, wait and
// re-read run on every tap, and ReadTcpIpSettings then overwrites dhcp_ with the registry's flag.
// If the flag cannot be written, the page still shows DHCP but nothing is rebound.
void SystemCommuModel::onDhcp()
{
    if (dhcp_ == 0) {
        dhcp_ = 1;
        showNoData();
        EnableAddressButtons(false);
    }
    // Also when DHCP was on already: asked again, and the address shown anew.
    if (!SetDhcpEnabled(1))
        return;
    RebindAdapter();
    // The call blocks for kDhcpWaitMs (1000 ms) so that the adapter can get a lease before the
    // address is read back.
    qv::clock().sleepFor(std::chrono::milliseconds(kDhcpWaitMs));
    ReadTcpIpSettings(&dhcp_, &ip_, &mask_, &gateway_);
    // ip_ keeps this fallback, so switching to static afterwards shows it and ApplyStaticAddress
    // writes it as the static address.
    if (ip_.isEmpty())
        ip_ = QString::fromLatin1(kNoLeaseAddress);
    controls_.SetText(kDhcpAddress, ip_);
}

// Only acts when dhcp_ is exactly 1. Because dhcp_ is the low byte of the registry DWORD, another
// nonzero flag makes the tap do nothing beyond the radio check. The captions are filled and dhcp_
// cleared before ApplyStaticAddress, because that function reads the captions and returns early
// while dhcp_ is nonzero.
void SystemCommuModel::onStatic()
{
    if (dhcp_ != 1)
        return;
    // After DHCP the address is the one DHCP gave.
    showAddresses();
    controls_.SetText(kDhcpAddress, QString());
    dhcp_ = 0;
    ApplyStaticAddress();
    EnableAddressButtons(true);
}

// FindAddressButton cannot return null here, because OnCommand dispatches only ids it found. Any
// id other than the address and the mask reads gateway_. The keypad starts from the stored value,
// not from the caption.
void SystemCommuModel::onAddressButton(int id, SetupPopups& popups)
{
    const AddressButton& button = *FindAddressButton(id);
    const QString& text = id == kIpAddress ? ip_ : id == kSubnetMask ? mask_ : gateway_;
    const std::optional<QString> entered = AskAddress(popups, button, text);
    if (!entered)
        return;
    // The texts follow the captions only where a static address is applied.
    controls_.SetText(id, *entered);
    ApplyStaticAddress();
}

void SystemCommuModel::showNoData()
{
    for (const AddressButton& b : kAddressButtons)
        controls_.SetText(b.id, LoadStringById(kStrNoData));
}

void SystemCommuModel::showAddresses()
{
    controls_.SetText(kIpAddress, ip_);
    controls_.SetText(kSubnetMask, mask_);
    controls_.SetText(kGateway, gateway_);
}
