// The serial upload state machine fed arbitrary replies: a fake instrument on
// the master side of a pseudo-terminal answers each whole request with the
// next reply of the input's script (silence, raw wire bytes, a well-formed
// frame around any payload, or a record/event piece), then stays silent. The
// upload runs on a virtual clock through its headless host and must end.
#include "upload_harness.h"

#include "serial_ports.h"
#include "u_commfun.h"
#include "u_upload_serial.h"

#include <QByteArray>

#include <deque>
#include <map>

using namespace uploadfuzz;

namespace {

std::deque<Reply> script(qvfuzz::Input& in)
{
    std::deque<Reply> out;
    while (!in.empty()) {
        switch (in.u8() % 4) {
        case 0:
            out.push_back({true, {}});
            break;
        case 1:
            out.push_back({false, in.take(in.u16() % 4096)});
            break;
        case 2:
            out.push_back({false, qvfuzz::SerialReplyFrame(char(0xFF), in.take(in.u16() % 1100))});
            break;
        case 3: {
            // {33 or 34, record, piece, last, length (BE), 1024 data bytes}
            QByteArray p;
            p.append(char(in.u8() & 1 ? 34 : 33)).append(char(in.u8())).append(char(in.u8()));
            p.append(char(in.u8() & 1));
            const std::uint16_t length = in.u16();
            p.append(char(length >> 8)).append(char(length & 0xFF));
            p.append(in.take(std::min<std::size_t>(length, 1024)));
            p.resize(6 + 1024, '\0');
            out.push_back({false, qvfuzz::SerialReplyFrame(char(0xFF), p)});
            break;
        }
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Desk desk;
    static qvfuzz::Pty pty;
    static NullHost host;
    qvfuzz::Input in(data, size);
    const std::uint8_t model = in.u8();
    const std::uint8_t protocolChoice = in.u8();
    desk.ResetLink(model, protocolChoice < 250 ? 32 : protocolChoice == 250 ? 8 : 0, 0);
    ComPortNo = 3;
    qv::setSerialPortTable(std::map<int, QString>{{3, pty.SlavePath()}});
    std::deque<Reply> replies = script(in);
    pty.Flush();
    TMscomm_global::ResetReceive();

    TSerialUpload upload(host);
    const int first = upload.ResetUpload();
    upload.Configure();
    upload.Start(first);

    QByteArray requests;
    RunUntilEnded(
        desk.Clock(),
        [&] { return !UploadBusy && upload.state() == TSerialUpload::State::Idle && !upload.Pausing(); },
        [&] {
            const QByteArray got = pty.Read();
            if (got.isEmpty())
                return Pumped::Nothing;
            requests.append(got);
            bool replied = false;
            while (qvfuzz::TakeSerialRequest(requests)) {
                if (replies.empty())
                    continue;
                const Reply r = replies.front();
                replies.pop_front();
                if (!r.Silent)
                    pty.Write(r.Bytes);
                replied = true;
            }
            return replied ? Pumped::Replied : Pumped::Bytes;
        },
        [&] { return pty.Waiting() == 0 || !upload.MSCom_upload.isOpen(); });
    upload.Stop();
    require(upload.state() == TSerialUpload::State::Idle, "a stopped upload is idle");
    qv::setSerialPortTable(std::nullopt);
    return 0;
}
