// The 80C51 updater's two receive handlers fed any bytes between steps of
// the virtual clock: raw bytes to the ISP and the framed handler, reply
// frames of any command, and the loader's usual answers ("U", the echo of
// the record sent, ".", read-back lines of any address, right or wrong).
// Started from normal operation or from boot mode, the update must end once
// the input ran out and the clock went on (success, a refusal or a give-up,
// nothing left to fire), with the window unlocked whichever way it ended.
#include "fuzz_support.h"

#include "DataFunc.h"
#include "clock.h"
#include "clock_timer.h"
#include "device_monitor.h"
#include "link_globals.h"
#include "message_box.h"
#include "u_updatesoft8.h"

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

// A read-back line of 16 bytes at the address: the file's digits, or erased flash.
QByteArray ReadBackLine(const Tfrm_updatesoft8& w, int address, bool right)
{
    QByteArray digits(32, 'F');
    if (right && w.Image())
        digits = w.Image()->ExpectedImageText.mid(qsizetype(2) * address, 32).replace('\0', 'F');
    return "\r\n" + QByteArray::number(address, 16).rightJustified(4, '0').toUpper() + '=' + digits + "\r\n.";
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
    const bool bootMode = in.u8() & 1;
    QFile image(dir.filePath(QStringLiteral("ANY_V12.hex")));
    image.open(QIODevice::WriteOnly | QIODevice::Truncate);
    image.write(":020000040000FA\r\n:03000000020030CB\r\n:0500300075816080FEF7\r\n:00000001FF\r\n");
    image.close();

    Tfrm_updatesoft8::State() = {};
    Tfrm_updatesoft8::State().ModelId = QStringLiteral("ANY");
    LinkState = bootMode ? 2 : 1;
    {
        Tfrm_updatesoft8 w(nullptr, std::make_unique<qv::FakeDeviceSource>());
        w.MSCom_updatesoft.setDevicePath(QString::fromLocal8Bit(::ptsname(master)));
        w.ChooseFile(image.fileName());
        w.ShowPage(QStringLiteral("writeflash_page"));
        w.Btn_start_updateClick();
        const auto step = [&](int ms) {
            clock.advance(std::chrono::milliseconds(ms));
            ClockTimer::FireDue();
            Drain(master);
        };
        while (!in.empty()) {
            switch (in.u8() % 5) {
            case 0:
                w.MSCom_updatesoftComm8(in.take(in.u8() % 64));
                break;
            case 1:
                step(in.u8() * 100);
                break;
            case 2:
                w.MSCom_updatesoftComm32(in.take(in.u8()));
                break;
            case 3:
                w.MSCom_updatesoftComm32(ReplyFrame(in.u8()));
                break;
            default:
                switch (in.u8() % 6) {
                case 0:
                    w.MSCom_updatesoftComm8("U");
                    break;
                case 1:
                    w.MSCom_updatesoftComm8(".\r\n");
                    break;
                case 2:
                    w.MSCom_updatesoftComm8(WireText);
                    break;
                case 3:
                    w.MSCom_updatesoftComm8(WireText + ".\r\n");
                    break;
                default: {
                    const int address = in.u16();
                    w.MSCom_updatesoftComm8(ReadBackLine(w, address, in.u8() & 1));
                    break;
                }
                }
                break;
            }
        }
        // Silence: the longest wait is the erase's, 40 s and 5 s more.
        for (int i = 0; i < 400 && (w.timer_resend_connect.isActive() || w.Waiting()); ++i)
            step(1000);
        require(!w.timer_resend_connect.isActive() && !w.Waiting(), "the update ends");
        require(!w.MouseLock.Installed(), "the window is unlocked");
    }
    ::close(master);
    qv::setMessageHandler({});
    qv::setClock(nullptr);
    return 0;
}
