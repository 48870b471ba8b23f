// The Ethernet address settings of the PC connection page and of the address
// page of the network tests, over the registry file and the simulated
// adapter, with scripted pop-ups and keypads. Their links listen on loopback.
#include "CQVMessageBox.h"
#include "CTraceSetExDlg.h"
#include "PcLinks.h"
#include "ethernet_address_model.h"
#include "modal_runner.h"
#include "network_adapter.h"
#include "registry.h"
#include "shell_fixture.h"
#include "system_commu_model.h"
#include "tcpip_settings.h"
#include "terminal_fakes.h"

#include <QFile>

namespace {

using M = SystemCommuModel;
using A = EthernetAddressModel;

// The caption the address fields show while DHCP is on and no value is read for them.
const QString kNoData = QStringLiteral("нет данных");

class EthernetSettingsTest : public ShellTest {
  protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SetNetworkAdapter(&adapter_);
        // The page's link on a free loopback port, never on the device's.
        SetCommandLineLinks({{0, QStringLiteral("127.0.0.1"), {}}, true, false});
    }
    void TearDown() override
    {
        StopPcLinks();
        SetNetworkAdapter(nullptr);
        ShellTest::TearDown();
    }
    // The registry with the adapter's key holding `values` ("Name=TYPE:data"
    // lines), or without the key for nullptr.
    void writeTcpIp(const char* values)
    {
        // Every registry written here holds the power time-out key with ACUserIdle 600, which
        // starting the page's link rewrites.
        QByteArray text = "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Power\\Timeouts]\r\n"
                          "ACUserIdle=DWORD:600\r\n";
        if (values)
            text += QByteArray("[HKEY_LOCAL_MACHINE\\Comm\\CS89001\\Parms\\TcpIp]\r\n") + values;
        writeHomeFile(QStringLiteral("Registry.ini"), text);
    }
    QByteArray registryFile() const
    {
        QFile f(qv::registryFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A value of the adapter's key as "TYPE:data", empty when it is missing.
    static QString value(const char* name)
    {
        CRegistryKey key;
        qv::RegistryValue v;
        // A missing key and a missing value both give an empty string.
        if (key.Open(HKEY_LOCAL_MACHINE, TcpIpKeyPath(QStringLiteral("CS89001"))) != qv::kRegSuccess ||
            key.QueryValue(QString::fromLatin1(name), &v) != qv::kRegSuccess)
            return {};
        return qv::formatRegistryValue(v);
    }
    static QString text(const EditorControls& c, int id) { return c.At(id).text; }

    SimulatedNetworkAdapter adapter_;
    ScriptedPopups popups_;
    KeypadRecorder keypad_;
};

TEST_F(EthernetSettingsTest, StringValuesReadAsThroughTheDevicesHundredByteBuffer)
{
    // Forty-nine characters plus the terminator fill the 100-byte buffer exactly, so fifty read
    // empty.
    const QString fortyNine(49, QLatin1Char('1'));
    struct Case {
        QByteArray line;
        QString ip;
    } cases[] = {
        {"IpAddress=SZ:10.0.0.9", QStringLiteral("10.0.0.9")},
        {"IpAddress=SZ:" + fortyNine.toLatin1(), fortyNine},
        {"IpAddress=SZ:" + fortyNine.toLatin1() + "2", QString()},
        {"IpAddress=MULTI_SZ:10.0.0.1\\010.0.0.2", QStringLiteral("10.0.0.1")},
        {"IpAddress=MULTI_SZ:" + QByteArray(47, '1') + "\\01", QString()},
        {"IpAddress=DWORD:5", QString()},
        {"", QString()},
    };
    for (const Case& c : cases) {
        // 256 has a low byte of 0, so the flag reads 0 and the IP text comes from IpAddress.
        writeTcpIp("EnableDHCP=DWORD:256\r\n" + c.line + "\r\n");
        int dhcp = 9;
        // The outputs are pre-filled to show that each one is overwritten, a missing mask with an
        // empty string.
        QString ip = QStringLiteral("x"), mask = QStringLiteral("m"), gateway = QStringLiteral("g");
        ASSERT_TRUE(ReadTcpIpSettings(&dhcp, &ip, &mask, &gateway));
        EXPECT_EQ(dhcp, 0) << "the flag is EnableDHCP's low byte";
        EXPECT_EQ(ip, c.ip) << c.line.constData();
        EXPECT_EQ(mask, QString()) << "missing reads empty";
    }
    // No key: nothing changes; no flag: static.
    writeTcpIp(nullptr);
    int dhcp = 7;
    QString ip = QStringLiteral("keep");
    // One string is passed for all three outputs; with no key the call returns false and none of
    // them changes.
    EXPECT_FALSE(ReadTcpIpSettings(&dhcp, &ip, &ip, &ip));
    EXPECT_EQ(dhcp, 7);
    EXPECT_EQ(ip, QStringLiteral("keep"));
    writeTcpIp("IpAddress=SZ:1.2.3.4\r\n");
    // Without EnableDHCP the flag reads 0, that is static.
    EXPECT_TRUE(ReadTcpIpSettings(&dhcp, &ip, &ip, &ip));
    EXPECT_EQ(dhcp, 0);
}

TEST_F(EthernetSettingsTest, StaticAddressEntriesAreWrittenAndRebound)
{
    writeTcpIp("EnableDHCP=DWORD:0\r\nIpAddress=SZ:192.168.1.100\r\nSubnetmask=SZ:255.255.255.0\r\n"
               "DefaultGateway=SZ:192.168.1.8\r\n");
    M model;
    model.LoadPage();
    const EditorControls& c = model.Controls();
    EXPECT_TRUE(c.At(M::kStatic).checked);
    EXPECT_FALSE(c.At(M::kDhcp).checked);
    EXPECT_EQ(text(c, M::kIpAddress), QStringLiteral("192.168.1.100"));
    EXPECT_EQ(text(c, M::kGateway), QStringLiteral("192.168.1.8"));
    EXPECT_TRUE(c.At(M::kIpAddress).enabled);

    // Three entries, then an empty gateway; the later IP tap finds no answer left and cancels.
    keypad_.answers = {QStringLiteral("10.0.0.5"), QStringLiteral("255.255.255.0"),
                       QStringLiteral("10.0.0.1"), QString()};
    for (int id : {M::kIpAddress, M::kSubnetMask, M::kGateway})
        model.OnCommand(id, popups_);
    ASSERT_EQ(keypad_.asked.size(), 3u);
    EXPECT_EQ(keypad_.asked[0].prompt, QStringLiteral("IP адрес"));
    EXPECT_EQ(keypad_.asked[0].inputKind, 17);
    EXPECT_EQ(keypad_.asked[0].initialText, QStringLiteral("192.168.1.100"));
    EXPECT_EQ(keypad_.asked[1].prompt, QStringLiteral("Маска подсети"));
    EXPECT_EQ(keypad_.asked[2].prompt, QStringLiteral("Шлюз по умолчанию"));
    EXPECT_EQ(keypad_.asked[2].inputKind, 33);
    EXPECT_EQ(value("IpAddress"), QStringLiteral("SZ:10.0.0.5"));
    EXPECT_EQ(value("Subnetmask"), QStringLiteral("SZ:255.255.255.0"));
    EXPECT_EQ(value("DefaultGateway"), QStringLiteral("SZ:10.0.0.1"));
    EXPECT_EQ(value("EnableDHCP"), QStringLiteral("DWORD:0"));
    // Each accepted entry writes its value and rebinds the adapter once.
    EXPECT_EQ(adapter_.RebindCount(), 3) << "one rebind an entry";

    model.OnCommand(M::kGateway, popups_);
    // The empty gateway deletes DefaultGateway but leaves the other values as they were.
    EXPECT_EQ(value("DefaultGateway"), QString()) << "an empty gateway is deleted";
    EXPECT_EQ(value("IpAddress"), QStringLiteral("SZ:10.0.0.5"));
    EXPECT_EQ(adapter_.RebindCount(), 4);

    // Cancel changes nothing.
    model.OnCommand(M::kIpAddress, popups_);
    EXPECT_EQ(text(c, M::kIpAddress), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(adapter_.RebindCount(), 4);
}

TEST_F(EthernetSettingsTest, WithoutTheKeyTheDefaultsShowAndDhcpWritesNothing)
{
    writeTcpIp(nullptr);
    const QByteArray before = registryFile();
    M model;
    model.LoadPage();
    const EditorControls& c = model.Controls();
    // With no key, these defaults are shown and the static button is checked.
    EXPECT_EQ(text(c, M::kIpAddress), QStringLiteral("192.168.1.100"));
    EXPECT_EQ(text(c, M::kSubnetMask), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(text(c, M::kGateway), QStringLiteral("192.168.1.8"));
    EXPECT_TRUE(c.At(M::kStatic).checked);

    const auto started = clock_.now();
    model.OnCommand(M::kDhcp, popups_);
    for (int id : {M::kIpAddress, M::kSubnetMask, M::kGateway}) {
        EXPECT_EQ(text(c, id), kNoData);
        EXPECT_FALSE(c.At(id).enabled);
    }
    EXPECT_EQ(model.DhcpFlag(), 1);
    // Without the key the switch to DHCP has nothing to write, so the virtual clock shows no
    // kDhcpWaitMs wait and the adapter is not rebound, while the flag still becomes 1.
    EXPECT_EQ(clock_.now(), started) << "no wait without a write";
    EXPECT_EQ(adapter_.RebindCount(), 0);
    // The page's link start wrote ACUserIdle; the adapter's settings nothing.
    QByteArray after = registryFile();
    // Turning ACUserIdle's 0 back into 600 must reproduce the file as it was before, proving that
    // this is the only change.
    EXPECT_EQ(after.replace("ACUserIdle=DWORD:0", "ACUserIdle=DWORD:600"), before);
}

TEST_F(EthernetSettingsTest, DhcpWaitsASecondThenShowsTheLeaseAndStaticKeepsIt)
{
    struct Case {
        const char* lease;
        const char* shown;
    };
    for (const Case& k : {Case{"", "192.168.1.200"}, Case{"10.1.1.7", "10.1.1.7"}}) {
        writeTcpIp("EnableDHCP=DWORD:0\r\nIpAddress=SZ:192.168.1.100\r\nSubnetmask=SZ:255.255.0.0\r\n");
        adapter_.SetLease(QString::fromLatin1(k.lease));
        const int rebinds = adapter_.RebindCount();
        M model;
        model.LoadPage();
        const auto started = clock_.now();
        model.OnCommand(M::kDhcp, popups_);
        // The switch waits exactly kDhcpWaitMs on the virtual clock before reading the address.
        EXPECT_EQ(started.msecsTo(clock_.now()), M::kDhcpWaitMs);
        EXPECT_EQ(text(model.Controls(), M::kDhcpAddress), QString::fromLatin1(k.shown));
        EXPECT_TRUE(model.Controls().At(M::kDhcp).checked);
        EXPECT_FALSE(model.Controls().At(M::kStatic).checked);
        EXPECT_EQ(value("EnableDHCP"), QStringLiteral("DWORD:1"));
        EXPECT_EQ(adapter_.RebindCount(), rebinds + 1);

        model.OnCommand(M::kStatic, popups_);
        // Going back to static keeps the DHCP address and writes it as IpAddress; the mask is
        // written as read, and the gateway, read empty, is deleted.
        EXPECT_EQ(text(model.Controls(), M::kIpAddress), QString::fromLatin1(k.shown));
        EXPECT_EQ(text(model.Controls(), M::kDhcpAddress), QString());
        EXPECT_TRUE(model.Controls().At(M::kIpAddress).enabled);
        EXPECT_EQ(value("EnableDHCP"), QStringLiteral("DWORD:0"));
        EXPECT_EQ(value("IpAddress"), QStringLiteral("SZ:") + QString::fromLatin1(k.shown));
        EXPECT_EQ(value("Subnetmask"), QStringLiteral("SZ:255.255.0.0"));
        EXPECT_EQ(value("DefaultGateway"), QString()) << "the gateway read was empty";
        EXPECT_EQ(adapter_.RebindCount(), rebinds + 2);
    }
}

TEST_F(EthernetSettingsTest, UsbDisablesTheNetworkControlsAndEthernetWithDhcpOnlyChangesCaptions)
{
    writeTcpIp("EnableDHCP=DWORD:1\r\nDhcpIpAddress=SZ:10.1.1.7\r\n");
    MessageBoxRecorder boxes;
    // The USB link on a tty that is not there: said, the mode kept.
    SetCommandLineLinks({{0, QStringLiteral("127.0.0.1"), QStringLiteral("/nonexistent/tty")}, true, true});
    M model;
    model.LoadPage();
    const EditorControls& c = model.Controls();
    EXPECT_EQ(text(c, M::kDhcpAddress), QStringLiteral("10.1.1.7"));
    EXPECT_EQ(text(c, M::kIpAddress), kNoData);
    EXPECT_FALSE(c.At(M::kIpAddress).enabled);
    EXPECT_TRUE(c.At(M::kDhcp).enabled);

    // Row 1 picks USB and row 2 Ethernet; preset 2 shows that the pop-up opened on the current
    // Ethernet mode.
    popups_.answers = {1, 2};
    model.OnCommand(M::kLinkMode, popups_);
    EXPECT_EQ(popups_.choices.back().popup, SetupChoice::SystemCommu);
    EXPECT_EQ(popups_.choices.back().preset, 2);
    EXPECT_EQ(text(c, M::kLinkMode), QStringLiteral("порт USB"));
    for (int id : {M::kDhcp, M::kStatic, M::kIpAddress, M::kSubnetMask, M::kGateway})
        EXPECT_FALSE(c.At(id).enabled) << id;

    model.OnCommand(M::kLinkMode, popups_);
    EXPECT_EQ(text(c, M::kLinkMode), QStringLiteral("порт ethernet"));
    for (int id : {M::kDhcp, M::kStatic, M::kIpAddress, M::kSubnetMask, M::kGateway})
        EXPECT_TRUE(c.At(id).enabled) << id;
    // The single box comes from the USB link failing on the missing terminal; the USB caption was
    // kept anyway.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Ошибка"));
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("Не удалось запустить связь с ПК:\n")));

    const QByteArray before = registryFile();
    keypad_.answers = {QStringLiteral("10.0.0.9")};
    model.OnCommand(M::kIpAddress, popups_);
    // With DHCP on the IP keypad is preset with the DHCP address.
    EXPECT_EQ(keypad_.asked.back().initialText, QStringLiteral("10.1.1.7"));
    EXPECT_EQ(text(c, M::kIpAddress), QStringLiteral("10.0.0.9"));
    // While DHCP is on, an entered address only changes the caption.
    EXPECT_EQ(registryFile(), before) << "nothing applied while DHCP is on";
    EXPECT_EQ(adapter_.RebindCount(), 0);
}

TEST_F(EthernetSettingsTest, AddressPageSwitchesToStaticOnAnAddressAndWritesDnsAlone)
{
    writeTcpIp("EnableDHCP=DWORD:1\r\nDhcpIpAddress=SZ:10.1.1.7\r\nSubnetmask=SZ:255.0.0.0\r\n"
               "DefaultGateway=SZ:10.0.0.1\r\nDNS=SZ:8.8.8.8\r\n");
    keypad_.answers = {QStringLiteral("255.255.0.0"), QStringLiteral("10.1.1.1")};
    QByteArray afterEdits;
    // The wizard page's checks run inside the popups' wizard call, while the page is shown.
    popups_.duringWizard = [&](const QList<HhDialog*>& pages) {
        auto* page = dynamic_cast<CTraceSetExDlg*>(pages.value(0));
        ASSERT_NE(page, nullptr);
        const EditorControls& c = page->Model().Controls();
        EXPECT_EQ(text(c, A::kIpAddress), QStringLiteral("10.1.1.7"));
        // With DHCP on, mask and gateway show empty even though the key holds values for them.
        EXPECT_EQ(text(c, A::kSubnetMask), QString());
        EXPECT_EQ(text(c, A::kGateway), QString());
        EXPECT_EQ(text(c, A::kDns), QStringLiteral("8.8.8.8"));
        EXPECT_EQ(page->GetDlgItemText(A::kDns), QStringLiteral("8.8.8.8"));

        // Entering a mask switches to static: IpAddress gets the shown DHCP address, the mask is
        // written, the empty gateway is deleted, and the adapter is rebound once.
        qv::sendMessage(page, WM_COMMAND, A::kSubnetMask, 0);
        EXPECT_EQ(keypad_.asked.back().prompt, QStringLiteral("Маска подсети"));
        EXPECT_EQ(keypad_.asked.back().initialText, QString());
        EXPECT_EQ(value("EnableDHCP"), QStringLiteral("DWORD:0"));
        EXPECT_EQ(value("IpAddress"), QStringLiteral("SZ:10.1.1.7"));
        EXPECT_EQ(value("Subnetmask"), QStringLiteral("SZ:255.255.0.0"));
        EXPECT_EQ(value("DefaultGateway"), QString());
        EXPECT_EQ(adapter_.RebindCount(), 1);

        qv::sendMessage(page, WM_COMMAND, A::kDns, 0);
        EXPECT_EQ(keypad_.asked.back().prompt, QStringLiteral("DNS"));
        EXPECT_EQ(keypad_.asked.back().inputKind, 17);
        EXPECT_EQ(keypad_.asked.back().initialText, QStringLiteral("8.8.8.8"));
        EXPECT_EQ(value("DNS"), QStringLiteral("SZ:10.1.1.1"));
        EXPECT_EQ(page->GetDlgItemText(A::kDns), QStringLiteral("10.1.1.1"));
        // DNS is written alone and shown, without a rebind.
        EXPECT_EQ(adapter_.RebindCount(), 1) << "a DNS server is no reason to rebind";
        afterEdits = registryFile();
    };
    ShowEthernetAddressSettings(NetTestSettings::Trace, popups_);
    ASSERT_EQ(popups_.wizards.size(), 1u);
    EXPECT_EQ(popups_.wizards[0].first, QStringLiteral("Traceroute"));
    EXPECT_EQ(popups_.wizards[0].second, std::vector<int>{CTraceSetExDlg::kTemplate});
    // Closing the wizard adds no write to what the edits left.
    EXPECT_EQ(registryFile(), afterEdits) << "leaving writes nothing";

    popups_.duringWizard = nullptr;
    // The Ping variant opens the same page under its own title.
    ShowEthernetAddressSettings(NetTestSettings::Ping, popups_);
    EXPECT_EQ(popups_.wizards[1].first, QStringLiteral("Ping (Ethernet интерфейс)"));
}

TEST_F(EthernetSettingsTest, AddressPageWithoutTheKeyWritesNothing)
{
    writeTcpIp(nullptr);
    const QByteArray before = registryFile();
    keypad_.answers = {QStringLiteral("10.0.0.5"), QStringLiteral("1.1.1.1")};
    A model;
    model.LoadSettings();
    for (int id : {A::kIpAddress, A::kSubnetMask, A::kGateway, A::kDns})
        EXPECT_EQ(text(model.Controls(), id), QString());
    // Without the key the edits only change the captions; nothing is written and nothing is
    // rebound.
    model.OnCommand(A::kIpAddress, popups_);
    model.OnCommand(A::kDns, popups_);
    EXPECT_EQ(text(model.Controls(), A::kIpAddress), QStringLiteral("10.0.0.5")) << "the caption shows it";
    EXPECT_EQ(registryFile(), before);
    EXPECT_EQ(adapter_.RebindCount(), 0);
}

} // namespace
