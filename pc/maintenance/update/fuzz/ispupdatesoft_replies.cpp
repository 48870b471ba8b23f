// The ISP updater's two receive handlers fed any bytes between steps of the
// virtual clock: raw bytes to whichever handler the window has switched to,
// receive events, the usual answers of the boot loader (the echo of the last
// request and a result, OK or RESEND), whole reply frames of any command, and
// pauses. Started from normal operation or from boot mode (with or without
// the boot loader seen), the update must end once the input ran out and the
// clock went on (success or a give-up, nothing left to fire), and the window
// is unlocked whichever way it ended.
#include "fuzz_support.h"

#include "DataFunc.h"
#include "clock.h"
#include "clock_timer.h"
#include "link_globals.h"
#include "message_box.h"
#include "serial_port.h"
#include "u_IspUpdatesoft.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

using qvfuzz::require;

namespace {

QByteArray ReplyFrame(std::uint8_t command)
{
    QByteArray logical("\xFD\xFF\x00\x00\x00\x01", 6);
    logical.append(char(command));
    unsigned sum = 0;
    for (qsizetype i = 1; i < logical.size(); ++i)
        sum += std::uint8_t(logical[i]);
    logical.append(char(sum));
    QByteArray wire = logical.left(2);
    for (qsizetype i = 2; i < logical.size(); ++i)
        wire.append(char(std::uint8_t(logical[i]) >> 4)).append(char(logical[i] & 0x0F));
    return wire.append('\xFE');
}

void Drain(int master)
{
    char buf[8192];
    while (::read(master, buf, sizeof buf) > 0) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QApplication>();
    static QTemporaryDir dir;
    static qv::VirtualClock clock;
    qv::setClock(&clock);
    qv::setMessageHandler([](const qv::MessageRequest&) { return int(qv::IdOk); });
    LanguageName = QStringLiteral("RUSSIAN");
    ProtocolType = 32;

    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return 0;
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

    qvfuzz::Input in(data, size);
    const std::uint8_t mode = in.u8();
    const int imageSize = kIspMinImageBytes + in.u16() % 16384;
    QFile image(dir.filePath(QStringLiteral("ANY_V12.BIN")));
    image.open(QIODevice::WriteOnly | QIODevice::Truncate);
    image.write(QByteArray(imageSize, '\x5A'));
    image.close();

    Tfrm_IspUpdatesoft::State() = {};
    Tfrm_IspUpdatesoft::State().ModelId = QStringLiteral("ANY");
    LinkState = mode & 1 ? 2 : 1;
    BootLoaderSeen = mode & 2;
    {
        Tfrm_IspUpdatesoft w(nullptr, std::make_unique<qv::FakeDeviceSource>());
        w.MSCom_updatesoft.setDevicePath(QString::fromLocal8Bit(::ptsname(master)));
        w.ChooseFile(image.fileName());
        w.ShowPage(QStringLiteral("writeflash_page"));
        w.Btn_start_updateClick();
        const auto step = [&](int ms) {
            clock.advance(std::chrono::milliseconds(ms));
            ClockTimer::FireDue();
            Drain(master);
        };
        const auto feed = [&](const QByteArray& bytes) {
            if (w.ReceiveHandler() == Tfrm_IspUpdatesoft::Handler::Isp)
                w.IspReply(bytes);
            else
                w.ReceiveFramed(bytes);
        };
        static const char* const kResults[] = {"0\r\n", "OK\r\n", "RESEND\r\n", "1\r\n", ""};
        while (!in.empty()) {
            switch (in.u8() % 5) {
            case 0:
                feed(in.take(in.u8()));
                break;
            case 1:
                step(in.u8() * 20);
                break;
            case 2:
                feed(WireText + kResults[in.u8() % 5]);
                break;
            case 3:
                feed(ReplyFrame(in.u8()));
                break;
            default:
                w.MSCom_updatesoftComm8(qv::SerialReceive);
                break;
            }
        }
        // Silence: at most five sends of the longest time-out, the fallback
        // to 9600 baud and the waits.
        for (int i = 0; i < 400 && (w.timer_resend_connect.isActive() || w.Waiting()); ++i)
            step(1000);
        require(!w.timer_resend_connect.isActive() && !w.Waiting(), "the update ends");
        require(!w.MouseLock.Installed(), "the window is unlocked");
        require(w.Panel1->isEnabled(), "the panel is enabled again");
    }
    BootLoaderSeen = false;
    ::close(master);
    qv::setMessageHandler({});
    qv::setClock(nullptr);
    return 0;
}
