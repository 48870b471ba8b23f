// The options window's instrument exchange fed arbitrary replies: a fake ADSL
// tester on the master side of a pseudo-terminal answers each whole request
// with the next reply of the input's script (silence, raw bytes, a frame of
// any command around input bytes, or the tester's usual answer), cut into
// input-chosen pieces, then stays silent. On a virtual clock the exchange must
// end: nothing busy, no timer left to fire, the port closed.
#include "fuzz_peers.h"

#include "clock_timer.h"
#include "link_globals.h"
#include "option_exchange.h"

#include <QApplication>

#include <deque>
#include <memory>

using qvfuzz::Pumped;
using qvfuzz::require;

namespace {

// Does nothing on the window's callbacks and hands the exchange a fixed block and fixed company
// bytes. The only check it makes is that each shown block's user name fits its field.
class NullHost : public TOptionHost {
  public:
    void SetControlsEnabled(bool) override {}
    OptionParameterBlock ParameterBlock() const override
    {
        OptionParameterBlock b;
        b.OptionID = 3;
        // One pair is set off, so the block that is written mixes judged and off pairs.
        b.setOff(OptionPair::UpAtten);
        return b;
    }
    QByteArray CompanyBytes() const override
    {
        return QByteArray("\xB9\xAB"
                          "AB",
                          4);
    }
    void ShowParameterBlock(const OptionParameterBlock& block) override
    {
        require(FieldText(block.UserName).size() <= int(kOptionTextField), "a text within its field");
    }
    bool KeepCompanyText(QString*) override { return true; }
    void ShowWaitWindow() override {}
    void LinkEnded() override {}
    void SaveToDatabase() override {}
    // Every message gets the same fixed answer, and no window is shown.
    int ShowMessage(const QString&, const QString&, unsigned) override { return 7; }
};

// One scripted answer. Silent sends nothing, Bytes sends Data, and Usual builds the tester's
// answer from the request. Cuts are input-chosen split points in Data.
struct Reply {
    enum Kind { Silent, Bytes, Usual } What = Silent;
    QByteArray Data;
    std::vector<qsizetype> Cuts;
};

std::deque<Reply> script(qvfuzz::Input& in)
{
    std::deque<Reply> out;
    while (!in.empty()) {
        Reply r;
        // Selector modulo 5: 0 is silence, 1 is raw bytes of an input-chosen length, 2 is a reply
        // frame of an input-chosen command byte followed by input bytes, and 3 or 4 is the usual
        // answer. The usual answer is therefore drawn twice as often as the others.
        switch (in.u8() % 5) {
        case 0:
            break;
        case 1:
            r.What = Reply::Bytes;
            r.Data = in.take(in.u8());
            break;
        case 2: {
            r.What = Reply::Bytes;
            QByteArray p(1, char(in.u8()));
            p.append(in.take(in.u8()));
            r.Data = qvfuzz::SerialReplyFrame(p);
            break;
        }
        default:
            r.What = Reply::Usual;
            break;
        }
        // Zero to three cut points per reply. Each is one byte, so cuts fall within the first 255
        // bytes.
        for (int n = in.u8() % 4; n > 0; --n)
            r.Cuts.push_back(in.u8());
        out.push_back(r);
    }
    return out;
}

// The tester's answer to a wire request: identify with the model, a whole
// block for a read, the command itself for a write.
QByteArray usual(const QByteArray& wire, std::uint8_t model)
{
    // The request is rebuilt from its wire nibbles. Anything shorter than 6 bytes gets no answer,
    // and f[4] is taken as the command.
    const QByteArray f = qvfuzz::JoinNibbles(wire);
    if (f.size() < 6)
        return {};
    const auto command = std::uint8_t(f[4]);
    if (command == 2)
        return qvfuzz::SerialReplyFrame(QByteArray("\x02\x00", 2) + char(model));
    if (command == kReadParamsCommand)
        return qvfuzz::SerialReplyFrame(char(kReadParamsCommand) + QByteArray(int(kOptionBlockSize), '\x11'));
    return qvfuzz::SerialReplyFrame(QByteArray(1, char(command)));
}

struct Desk {
    Desk()
    {
        // Runs once for the process: the application and the virtual clock are installed before
        // any exchange starts.
        qvfuzz::application<QApplication>();
        qv::setClock(&clock);
    }
    qv::VirtualClock clock{QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10))};
};

constexpr auto kStep = std::chrono::milliseconds(20);
constexpr qint64 kQuietBoundMs = 60 * 1000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Static, so the application, host and pseudo-terminal outlive every input; each run only
    // flushes the terminal.
    static Desk desk;
    static NullHost host;
    static qvfuzz::Pty pty;

    qvfuzz::Input in(data, size);
    // The mode byte decides three things. Bits 3 and 4 both set give protocol type 8, otherwise
    // 32. Bit 5 takes the model from the next byte, otherwise 36. The low two bits give the
    // operation. E.g. 0x39 gives protocol 8, a model from the input and operation 1.
    const std::uint8_t mode = in.u8();
    ResetLinkState();
    LinkState = 1;
    ProtocolType = (mode & 0x18) == 0x18 ? 8 : 32;
    const std::uint8_t model = (mode & 0x20) ? in.u8() : 36;
    const int operation = mode % 4; // 0 is no operation at all
    std::deque<Reply> replies = script(in);

    auto exchange = std::make_unique<TOptionExchange>(host);
    // Bytes left over from the previous run are dropped before the exchange is pointed at the
    // port.
    pty.Flush();
    exchange->mscm_RWparameter.setDevicePath(pty.SlavePath());
    exchange->SetIdle(false);
    exchange->StartExchange(operation);

    QByteArray requests;
    const auto settled = [&] { return pty.Waiting() == 0; };
    const auto send = [&](const Reply& r) {
        qsizetype at = 0;
        for (const qsizetype cut : r.Cuts) {
            // Cuts that are not strictly increasing, or that lie outside the data, are skipped, so
            // pieces never overlap.
            if (cut <= at || cut >= r.Data.size())
                continue;
            pty.Write(r.Data.mid(at, cut - at));
            // Between pieces the event loop runs up to 20 short rounds until the terminal's
            // pending bytes are taken, so each piece arrives on its own.
            for (int i = 0; i < 20 && !settled(); ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            at = cut;
        }
        pty.Write(r.Data.mid(at));
    };
    const auto ended = [&] {
        return !exchange->Busy() && !exchange->tmr_resend_Info.isActive() && !exchange->tmr_pause.isActive();
    };

    qvfuzz::RunUntilEnded(
        desk.clock, kStep, kQuietBoundMs, [] { ClockTimer::FireDue(); }, ended,
        [&] {
            const QByteArray got = pty.Read();
            if (got.isEmpty())
                return Pumped::Nothing;
            requests.append(got);
            bool replied = false;
            // Every whole request takes the next reply. Once the script is used up, requests are
            // still taken off the buffer but get silence.
            while (const auto next = qvfuzz::TakeSerialRequest(requests)) {
                if (replies.empty())
                    continue;
                Reply r = replies.front();
                replies.pop_front();
                replied = true;
                if (r.What == Reply::Usual)
                    r.Data = usual(*next, model);
                if (r.What != Reply::Silent)
                    send(r);
            }
            // Replied when a script entry was used, Bytes when bytes came in without one.
            return replied ? Pumped::Replied : Pumped::Bytes;
        },
        settled);
    require(!exchange->mscm_RWparameter.isOpen(), "the port is closed once the exchange ended");
    exchange.reset();
    // A few event-loop rounds drain the events left after the exchange is destroyed, before the
    // next input.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return 0;
}
