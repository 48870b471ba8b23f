// The optical power meter's two exchanges fed any replies between steps of
// the virtual clock: raw bytes, well-formed frames of any command and data
// (record replies with any index and record among them), frames with a wrong
// checksum and the boot loader's lone "U". Whatever came, once the input ran
// out and the clock went on the upload and the request must be over, with no
// timer left to fire, and the counts and progress within their bounds.
#include "fuzz_peers.h"
#include "fuzz_support.h"

#include "DataFunc.h"
#include "app_home.h"
#include "clock.h"
#include "clock_timer.h"
#include "link_globals.h"
#include "message_box.h"
#include "serial_ports.h"
#include "u_dm_comm.h"
#include "u_optical_adjust.h"
#include "u_ray_upload.h"

#include <QApplication>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

using qvfuzz::require;

namespace {

constexpr int kCom = 3;

struct Host : TRayUploadHost, TOpticalHost {
    void SetStatus(const QString&) override {}
    void SetProgress(int percent) override { require(percent >= 0 && percent <= 100, "progress 0..100"); }
    void SetButtonsEnabled(bool) override {}
    void SetIndicatorsEnabled(bool) override {}
    using TOpticalHost::SetCursor;
    void SetCursor(TRayUploadHost::Cursor) override {}
    int ShowMessage(const QString&, const QString&, unsigned) override { return 1; }
    void CloseWindow() override {}
    void ShowMessage(const QString&) override {}
    int ShowMessageBox(const QString&, const QString&, unsigned) override { return 1; }
};

void Drain(int master)
{
    char buf[8192];
    while (::read(master, buf, sizeof buf) > 0) {
    }
}

// One reply as the input chooses it.
QByteArray Reply(qvfuzz::Input& in)
{
    switch (in.u8() % 5) {
    case 0:
        return in.take(in.u8());
    case 1: {
        QByteArray payload(1, char(in.u8()));
        return qvfuzz::SerialReplyFrame(payload + in.take(in.u8() % 64));
    }
    case 2: {
        // A record reply: index, then a record of any length.
        QByteArray payload(1, char(50));
        payload.append(in.take(2));
        payload.append(in.take(in.u8() % 48));
        return qvfuzz::SerialReplyFrame(payload);
    }
    case 3: {
        QByteArray wire = qvfuzz::SerialReplyFrame(QByteArray(1, char(in.u8())) + in.take(in.u8() % 8));
        if (wire.size() > 4)
            wire[wire.size() - 2] = char(wire[wire.size() - 2] ^ 0x01); // checksum nibble
        return wire;
    }
    default:
        return QByteArray("U");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QApplication>();
    static QTemporaryDir dir;
    static qv::VirtualClock clock;
    static Tdm_comm dm;
    static bool created = false;
    if (!created) {
        qv::setAppHome(dir.path());
        dm.DataModuleCreate();
        created = true;
    }
    dm_comm = &dm;
    qv::setClock(&clock);
    qv::setMessageHandler([](const qv::MessageRequest&) { return int(qv::IdOk); });
    LanguageName = QStringLiteral("RUSSIAN");

    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return 0;
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    qv::setSerialPortTable(std::map<int, QString>{{kCom, QString::fromLocal8Bit(::ptsname(master))}});

    qvfuzz::Input in(data, size);
    ResetLinkState();
    ProtocolType = 32;
    ConnectType = 0;
    ComPortNo = kCom;
    MachineType = in.u8() & 1 ? 45 : 42;
    const bool thresholds = in.u8() & 1;
    {
        Host host;
        TRayUpload upload(host);
        TOpticalAdjust adjust(host);
        upload.Configure();
        adjust.Configure();
        if (thresholds)
            adjust.Send(kCalibrate1310 + in.u8() % 4, QByteArray(4, '\0'));
        else
            upload.Start();
        const auto step = [&](int ms) {
            clock.advance(std::chrono::milliseconds(ms));
            ClockTimer::FireDue();
            Drain(master);
        };
        while (!in.empty()) {
            if (in.u8() % 3 == 0) {
                step(in.u8() * 40);
                continue;
            }
            const QByteArray reply = Reply(in);
            if (thresholds)
                adjust.Receive(reply);
            else
                upload.Receive(reply);
            require(upload.Received() >= 0 && upload.BadFrames() <= kRayBadFrames,
                    "counts within their bounds");
            require(upload.Resends() <= kRayResends && adjust.Resends() <= kOpticalResends,
                    "at most 3 resends");
        }
        // Silence: each request is sent four times at most, 5 s apart at the longest.
        for (int i = 0; i < 40 && (upload.Running() || adjust.Waiting()); ++i)
            step(1000);
        require(!upload.Running() && !upload.timer_com_resend.isActive(), "the upload ends");
        require(!adjust.Waiting() && !adjust.Timer_resend.isActive(), "the request ends");
    }
    ::close(master);
    qv::setSerialPortTable(std::nullopt);
    qv::setMessageHandler({});
    qv::setClock(nullptr);
    dm_comm = nullptr;
    return 0;
}
