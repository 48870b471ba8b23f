// "Подключение к ПК" as the technician and the PC meet it: the main dialog over
// the program's module list opens it from the system menu; a PC on the
// loopback address or on a pseudo-terminal talks to the link it runs; leaving
// it ends that link and the command line's serves again.
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CSystemSetCommuDlg.h"
#include "PcLinks.h"
#include "app_files.h"
#include "choice_list.h"
#include "device_timeouts.h"
#include "main_dialog_fixture.h"
#include "module_registry.h"
#include "named_events.h"
#include "network_adapter.h"
#include "pclink_fixture.h"
#include "program_modules.h"
#include "pty_pair.h"
#include "setting_popups.h"
#include "shell_fixture.h"
#include "shell_messages.h"
#include "system_commu_model.h"
#include "tcp_client.h"
#include "terminal_fakes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using M = SystemCommuModel;

// Pixels of a radio button's caption as drawn: clearly darker than the
// button face it stands on (a caption in the face's own grey has none).
int captionPixels(QRadioButton& radio)
{
    QStyleOptionButton option;
    option.initFrom(&radio);
    option.text = radio.text();
    const QRect caption = radio.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &radio);
    const QImage picture = radio.grab().toImage();
    int n = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        for (int x = caption.left(); x <= caption.right(); ++x)
            n += picture.rect().contains(x, y) && qGray(picture.pixel(x, y)) < 160 ? 1 : 0;
    return n;
}

// Descriptors of this process open on the file at path.
int openCount(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    int n = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
        n += QFileInfo(fds.filePath(fd)).symLinkTarget() == target;
    return n;
}

class CommuPageRunTest : public ShellTest {
  protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(createHome());
        // The variant file has to be in the home before ReadVariantFile reads it, so the write
        // comes first.
        writeHomeFile(QString::fromLatin1(kVariantFileName), QByteArray("\x00\x00\x00", 3));
        ReadVariantFile();
        // The simulated adapter is installed before any page opens, so every Ethernet read, rebind
        // and lease in these tests goes through adapter_.
        SetNetworkAdapter(&adapter_);
        // Five records are stored, so the record-count reply the first test expects carries the
        // 0x05 that matches them.
        storeRecords(5);
        // The time-out starts at 600, so the page setting it to 0 is a real change and the event
        // below fires for it.
        CDeviceTimeouts().SetPowerOffTimeout(600);
        // Each time the named event fires, the listener appends the current time-out, so
        // powerOffSignals_ holds one value per event, in order.
        qv::subscribeNamedEvent(QString::fromLatin1(kPowerOffTimeOutChange), &listener_, [this] {
            powerOffSignals_.push_back(CDeviceTimeouts().GetPowerOffTimeout());
        });
        StartTestSystem(modules_);
        main_ = OpenMainDialog(modules_);
    }
    void TearDown() override
    {
        // The main dialog closes first, so an open page ends its link, then the remaining links
        // stop, and only then is the adapter removed.
        CloseMainDialog(main_);
        StopPcLinks();
        SetNetworkAdapter(nullptr);
        ShellTest::TearDown();
    }
    static void storeRecords(int count)
    {
        CDbAccess& db = CDbAccess::GetInstance();
        // ASSERT inside this static helper only returns from the helper, so a failed Open skips
        // the inserts but not the calling test.
        ASSERT_EQ(db.Open(), 1);
        for (int i = 0; i < count; ++i) {
            RecordSummary s;
            s.FunctionType = 1;
            s.start = {2024, 5, 7, 8, 0, 0};
            s.stop = {2024, 5, 7, 9, 0, 0};
            s.TestTime = 3600;
            EXPECT_EQ(db.InsertStorgeResult(s, QStringLiteral("rec %1").arg(i)), 1);
        }
        db.Close();
    }
    CSystemSetCommuDlg* openPage()
    {
        // System-menu entry 19 opens the PC connection page; processEvents lets it show, and the
        // cast gives nullptr when another page is current, which every caller asserts against.
        qv::sendMessage(main_.get(), WM_SYSTEM_MENU, 0, 19);
        QCoreApplication::processEvents();
        return dynamic_cast<CSystemSetCommuDlg*>(main_->CurrentPage());
    }
    // Back, and the page deleted as the main dialog's loop would.
    void leave()
    {
        qv::sendMessage(main_.get(), WM_COMMAND, CMainDlg::kBackId, 0);
        // Flushing deferred deletes destroys the page now, so its link has ended before the next
        // check runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Taps the link-mode button; its pop-up takes the row showing `row`.
    void chooseLinkMode(CSystemSetCommuDlg* page, const QString& row)
    {
        // The click on the link-mode button below blocks in the pop-up's modal loop, and this
        // zero-delay timer runs inside that loop to pick the row and press OK. An ASSERT failure
        // here only leaves the lambda.
        QTimer::singleShot(0, [row] {
            auto* p = dynamic_cast<CSettingPopupDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(p, nullptr);
            // indexOf gives -1 for a row the list lacks, which the EXPECT_GE then reports with the
            // row's text.
            const int r = p->Choices().RowTexts().indexOf(row);
            EXPECT_GE(r, 0) << qPrintable(row);
            p->Item<CChoiceList>(CSettingPopupDlg::kListId)->SetCurSel(r);
            QTest::mouseClick(p->Item<CSkinButton>(IDOK), Qt::LeftButton);
        });
        QTest::mouseClick(page->Item<CSkinButton>(M::kLinkMode), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Asks the record count over TCP; the reply (empty when none came).
    static Bytes recordCount(TcpClient& pc)
    {
        // An unconnected client or a failed send gives an empty reply without waiting; otherwise
        // it waits up to 5000 ms for a 4-byte answer.
        if (!pc.connected() || !pc.sendRaw({0x02, 0x00, 0x00, 0x00, 0x06, 0x00}))
            return {};
        return pc.receive(4, 5000);
    }

    SimulatedNetworkAdapter adapter_;
    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
    QObject listener_;
    std::vector<std::uint32_t> powerOffSignals_;
};

TEST_F(CommuPageRunTest, EthernetServesThePcWhileShownAndTheCommandLinesLinkAfter)
{
    // Port 0 lets the link take a free loopback port, read back through TcpLinkPort().
    SetCommandLineLinks({{0, QStringLiteral("127.0.0.1"), {}}, true, false});
    ASSERT_TRUE(RestartCommandLineLinks());
    // The count is taken while only the command line's link runs; after leaving, the page's link
    // threads must be gone and the count back to this.
    const int threadsBefore = threadCount();

    CSystemSetCommuDlg* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(main_->Title(), QStringLiteral("Подключение к ПК"));
    EXPECT_EQ(page->GetDlgItemText(M::kLinkMode), QStringLiteral("порт ethernet"));
    EXPECT_EQ(page->GetDlgItemText(M::kIpAddress), QStringLiteral("192.168.1.100"));
    EXPECT_TRUE(page->GetDlgItem(M::kStatic)->isEnabled());
    QCoreApplication::sendPostedEvents();
    // Opening the page set the time-out to 0 once, and the listener saw exactly that value after
    // the posted events were delivered.
    EXPECT_EQ(powerOffSignals_, std::vector<std::uint32_t>{0}) << "ACUserIdle 0, then the event";

    TcpClient pc(TcpLinkPort());
    // The reply's 0x05 matches the five records stored in SetUp.
    EXPECT_EQ(recordCount(pc), (Bytes{0x06, 0x01, 0x05, 0x00}));
    ASSERT_TRUE(pc.sendRaw({0x04, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00}));
    const Bytes record = pc.receive(1032, 5000);
    ASSERT_EQ(record.size(), 1032u);
    // Only the frame's first six bytes are checked; the rest of the 1032 is record data.
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 6), (Bytes{0x07, 0x01, 0x00, 0x00, 0xD8, 0x03}));

    leave();
    EXPECT_TRUE(pc.closedByPeer(2000)) << "every client ended within 2 s";
    EXPECT_TRUE(waitFor([&] { return threadCount() == threadsBefore; }, std::chrono::seconds(2)))
        << threadCount() << " threads, " << threadsBefore << " before";
    EXPECT_EQ(CDeviceTimeouts().GetPowerOffTimeout(), 0u) << "stays 0 once left";
    // A new client on the port TcpLinkPort() now reports reaches the command line's restarted
    // link, which answers the same count.
    TcpClient again(TcpLinkPort());
    EXPECT_EQ(recordCount(again), (Bytes{0x06, 0x01, 0x05, 0x00})) << "the command line's link again";

    // Without a link of the command line none runs once the page is left.
    page = openPage();
    ASSERT_NE(page, nullptr);
    // The command line's links are cleared while the page is open, so leaving it has none to
    // restart.
    SetCommandLineLinks({});
    leave();
    EXPECT_EQ(TcpLinkPort(), 0);
}

TEST_F(CommuPageRunTest, UsbServesOnTheTtyAt19200Then8N1AndEndsWithThePage)
{
    PtyPair pty;
    ASSERT_TRUE(pty.valid());
    // The terminal path is given, so choosing USB opens the pty's terminal end.
    SetCommandLineLinks({{0, QStringLiteral("127.0.0.1"), pty.terminalPath()}, true, true});
    CSystemSetCommuDlg* page = openPage();
    ASSERT_NE(page, nullptr);
    // While the page is in Ethernet mode the TCP link is listening, so the port is non-zero; it is
    // kept to show that connecting to it fails after the switch.
    const std::uint16_t tcpPort = TcpLinkPort();
    ASSERT_NE(tcpPort, 0);

    chooseLinkMode(page, QStringLiteral("порт USB"));
    EXPECT_EQ(page->GetDlgItemText(M::kLinkMode), QStringLiteral("порт USB"));
    for (int id : {M::kDhcp, M::kStatic, M::kIpAddress, M::kSubnetMask, M::kGateway})
        EXPECT_FALSE(page->GetDlgItem(id)->isEnabled()) << id;
    // Greyed, not gone: the two captions still read on the page.
    for (int id : {M::kDhcp, M::kStatic}) {
        auto* radio = page->Item<QRadioButton>(id);
        EXPECT_TRUE(radio->isVisibleTo(main_.get())) << id;
        // More than 20 dark pixels in the caption area means the text is still drawn legibly on a
        // disabled button.
        EXPECT_GT(captionPixels(*radio), 20) << id;
    }
    EXPECT_FALSE(TcpClient(tcpPort).connected()) << "the TCP link is gone";
    EXPECT_EQ(TcpLinkPort(), 0);

    // Held open by the test too, so that the master end never hangs up.
    const int tty = ::open(pty.terminalPath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(tty, 0);
    termios t{};
    ASSERT_EQ(::tcgetattr(tty, &t), 0);
    // The link set the terminal to 19200 baud both ways, 8 data bits, no parity and one stop bit.
    EXPECT_EQ(::cfgetispeed(&t), B19200);
    EXPECT_EQ(::cfgetospeed(&t), B19200);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
    // A PC frame with the single byte 32 is sent; the link's reply is compared byte for byte.
    ASSERT_TRUE(pty.write(pcFrame({32})));
    EXPECT_EQ(pty.readFrame(5000), (Bytes{0xFD, 0xFF, 0x0F, 0x0F, 0x0F, 0x0F, 0x00, 0x00, 0x00, 0x02, 0x02,
                                          0x00, 0x00, 0x05, 0x02, 0x04, 0xFE}));
    // Two descriptors are open on the terminal: the link's and the test's own.
    EXPECT_EQ(openCount(pty.terminalPath()), 2);

    leave();
    // Still two after leaving: the page's link closed its descriptor and the command line's serial
    // link opened one.
    EXPECT_EQ(openCount(pty.terminalPath()), 2) << "the command line's serial link on it again";
    SetCommandLineLinks({});
    StopPcLinks();
    // With no command-line links and all links stopped, only the test's descriptor remains.
    EXPECT_EQ(openCount(pty.terminalPath()), 1);
    ::close(tty);
}

TEST_F(CommuPageRunTest, OffEndsTheLinkAndAMissingTtyIsSaidWithTheModeKept)
{
    PtyPair pty;
    ASSERT_TRUE(pty.valid());
    MessageBoxRecorder boxes;
    ScriptedPopups popups;
    {
        SetCommandLineLinks({{0, QStringLiteral("127.0.0.1"), pty.terminalPath()}, true, true});
        // The model is driven without a dialog; the scripted pop-up gives row 1 (USB) and then row
        // 0 (off).
        M model;
        model.LoadPage();
        popups.answers = {1, 0};
        model.OnCommand(M::kLinkMode, popups);
        // The USB link holds one descriptor on the terminal.
        EXPECT_EQ(openCount(pty.terminalPath()), 1);
        QCoreApplication::sendPostedEvents();
        // One 0 came from LoadPage starting the Ethernet link and one from the switch to USB.
        EXPECT_EQ(powerOffSignals_, (std::vector<std::uint32_t>{0, 0})) << "Ethernet, then USB";
        powerOffSignals_.clear();
        model.OnCommand(M::kLinkMode, popups);
        EXPECT_EQ(model.Controls().At(M::kLinkMode).text, QStringLiteral("Выключено"));
        EXPECT_EQ(openCount(pty.terminalPath()), 0);
        EXPECT_EQ(TcpLinkPort(), 0);
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(powerOffSignals_.empty()) << "off leaves the time-out alone";
        SetCommandLineLinks({});
    }
    // Neither mode change in the block above showed a message box.
    EXPECT_TRUE(boxes.shown.empty());

    // A terminal path that does not exist makes the USB choice fail with one error box, and the
    // caption still reads USB.
    SetCommandLineLinks({{0, QStringLiteral("127.0.0.1"), QStringLiteral("/nonexistent/tty")}, true, true});
    CSystemSetCommuDlg* page = openPage();
    ASSERT_NE(page, nullptr);
    chooseLinkMode(page, QStringLiteral("порт USB"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Ошибка"));
    EXPECT_EQ(
        boxes.shown[0].text,
        QStringLiteral("Не удалось запустить связь с ПК:\nпорт USB /nonexistent/tty: устройство не найдено"));
    EXPECT_EQ(boxes.shown[0].iconKind, 3);
    EXPECT_EQ(page->GetDlgItemText(M::kLinkMode), QStringLiteral("порт USB"));
    SetCommandLineLinks({});
}

// A port another program listens on: the box says which port and why, in
// the words of the rest of the box.
TEST_F(CommuPageRunTest, ATakenPortIsSaidInRussian)
{
    // The listener keeps its port taken for the whole test, so the page's link cannot listen on
    // it.
    const LoopbackListener other; // another program's
    ASSERT_GE(other.fd(), 0);
    const std::uint16_t port = other.port();
    SetCommandLineLinks({{port, QStringLiteral("127.0.0.1"), {}}, true, false});
    MessageBoxRecorder boxes;
    // Opening the page starts the link on the taken port, and that failure is shown at once in one
    // box naming the port.
    ASSERT_NE(openPage(), nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Не удалось запустить связь с ПК:\nпорт ethernet %1: порт уже занят").arg(port));
    leave();
    SetCommandLineLinks({});
}

} // namespace
