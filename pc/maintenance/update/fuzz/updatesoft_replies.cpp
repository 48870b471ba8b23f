// The framed updater's receive handler fed any bytes between steps of the
// virtual clock: input bytes, whole reply frames of any command, and pauses.
// Started from normal operation or from boot mode with an image of an
// input-chosen size, the update must end once the input ran out and the
// clock went on (success or a give-up, nothing left to fire), and the mouse
// lock is lifted whichever way it ended.
#include "fuzz_support.h"

#include "DataFunc.h"
#include "clock.h"
#include "clock_timer.h"
#include "link_globals.h"
#include "message_box.h"
#include "u_updatesoft.h"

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
    const bool bootMode = in.u8() & 1;
    const int imageSize = in.u16() % 4097;
    QFile image(dir.filePath(QStringLiteral("ANY_V12.hex")));
    image.open(QIODevice::WriteOnly | QIODevice::Truncate);
    image.write(QByteArray(imageSize, '\x5A'));
    image.close();

    Tfrm_updatesoft::State() = {};
    Tfrm_updatesoft::State().ModelId = QStringLiteral("ANY");
    LinkState = bootMode ? 2 : 1;
    {
        Tfrm_updatesoft w;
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
            switch (in.u8() % 3) {
            case 0:
                w.ReceiveFramed(in.take(in.u8()));
                break;
            case 1:
                step(in.u8() * 100);
                break;
            default:
                w.ReceiveFramed(ReplyFrame(in.u8()));
                break;
            }
        }
        // Silence: at most five sends of the longest time-out, and the pauses.
        for (int i = 0; i < 200 && (w.timer_resend_connect.isActive() || w.Waiting()); ++i)
            step(1000);
        require(!w.timer_resend_connect.isActive() && !w.Waiting(), "the update ends");
        require(!w.MouseLock.Installed(), "the mouse lock is lifted");
        require(LinkState == 0 || imageSize == 0, "an update that ran leaves no instrument connected");
    }
    ::close(master);
    qv::setMessageHandler({});
    qv::setClock(nullptr);
    return 0;
}
