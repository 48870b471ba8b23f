/*
 * Finds the instrument by scanning COM1 to COM255: each existing port gets up to three probes,
 * paced by timer_com_connect, before the scan moves on. A first pass sends a command frame; for
 * models 20 and 36 a second pass sends 'U' to reach the boot loader. The private state (Idle,
 * FramePass, UPass, Ended) gates timer and serial events, and enter() mirrors it into the global
 * ComProbeState as 0 for frames and 1 for 'U'. Start() must begin every attempt. Received bytes go
 * through ConnectReply into identification, update mode, a further "?" query, or failure, and the
 * outcome is written to the shared globals LinkState, MachineType and ComPortNo.
 */
#include "u_connect_serial.h"

#include "DataFunc.h"
#include "link_globals.h"
#include "tr_text.h"
#include "u_commfun.h"
#include "u_connect_common.h"

#include <QLoggingCategory>
#include <QTimer>

#include <exception>

namespace {
Q_LOGGING_CATEGORY(lcSerial, "qv.connect.serial")

const qv::TrText kSerialHint{"TSerialConnect", QT_TRANSLATE_NOOP("TSerialConnect", "Подсказка")};
// The complete answer of a boot loader to the ISP synchronisation.
const QByteArray kSynchronized = QByteArrayLiteral("Synchronized\r\n");
const QByteArray kIspQuery = QByteArrayLiteral("?\r\n");
constexpr std::uint8_t kFrameStart = 0xFD;
// Port numbers above this end the scan.
constexpr int kLastComPort = 255;

bool isModel20or36()
{
    return MachineType == 20 || MachineType == 36;
}
} // namespace

const char* TSerialConnect::StateName(State s)
{
    switch (s) {
    case State::Idle:
        return "Idle";
    case State::FramePass:
        return "FramePass";
    case State::UPass:
        return "UPass";
    case State::Ended:
        return "Ended";
    }
    return "?";
}

// Idle and FramePass may be entered from any state, while UPass and Ended only follow a probing
// state; Idle to Ended, for example, is refused.
bool TSerialConnect::Declared(State from, State to)
{
    switch (to) {
    case State::Idle:
    case State::FramePass: // a new connect attempt may begin at any time
        return true;
    case State::UPass:
        return from == State::FramePass || from == State::UPass;
    case State::Ended:
        return from == State::FramePass || from == State::UPass;
    }
    return false;
}

TSerialConnect::TSerialConnect(TConnectHost& host, QObject* parent) : QObject(parent), host_(host)
{
    // Each time-out of this timer moves the probe to its next attempt or port.
    timer_com_connect.setInterval(kProbeIntervalMs);
    connect(&timer_com_connect, &ClockTimer::timeout, this, &TSerialConnect::timer_com_connectTimer);
    connect(&Mscom_connect, &qv::SerialPort::commEvent, this, &TSerialConnect::Mscom_connectComm);
}

TSerialConnect::~TSerialConnect()
{
    // Disconnected first, so that closing the port here sends no event into an object being
    // destroyed.
    QObject::disconnect(&Mscom_connect, nullptr, this, nullptr);
    Mscom_connect.close();
}

bool TSerialConnect::enter(State next)
{
    // Re-entering the current state changes nothing, so ComProbeState is not reset.
    if (next == state_)
        return true;
    if (!Declared(state_, next)) {
        qCWarning(lcSerial) << "refused transition" << StateName(state_) << "->" << StateName(next);
        return false;
    }
    qCDebug(lcSerial) << StateName(state_) << "->" << StateName(next);
    state_ = next;
    if (next == State::FramePass)
        ComProbeState = 0;
    else if (next == State::UPass)
        ComProbeState = 1;
    return true;
}

void TSerialConnect::setStatus(const QString& text)
{
    host_.SetStatusText(kProgressPanel, text);
}

void TSerialConnect::Start()
{
    // Every attempt starts unlinked; only protocol width 32 probes, while the other widths just
    // show their message and let the menus refresh.
    LinkState = 0;
    if (ProtocolType == 32) {
        // The scan restarts at COM1 with the first attempt and no ports found, and the first probe
        // carries command 2.
        ProbeAttempt = 1;
        PortsFound = 0;
        ComScanIndex = 1;
        QueryProbeCount = 0;
        answer_.clear();
        TMscomm_global::ResetReceive();
        enter(State::FramePass);
        SerialProbe(2);
    } else if (ProtocolType == 8) {
        ShowProtocol8Message();
        host_.SetShownLinkState(-1);
    } else {
        ShowConfigurationError();
        host_.SetShownLinkState(-1);
    }
}

void TSerialConnect::closePortAndTimer()
{
    if (Mscom_connect.isOpen())
        Mscom_connect.close();
    timer_com_connect.stop();
}

void TSerialConnect::CloseSerialProbe()
{
    closePortAndTimer();
    enter(State::Idle);
}

bool TSerialConnect::SerialProbe(int command)
{
    closePortAndTimer();
    // Starts from the current ComScanIndex and stops at the next port that exists; when none is
    // left the index ends at 256.
    for (; ComScanIndex <= kLastComPort; ++ComScanIndex) {
        if (TMscomm_global::IsSerialPort(QStringLiteral("COM%1").arg(ComScanIndex))) {
            Mscom_connect.setCommPort(ComScanIndex);
            ComPortNo = static_cast<std::int16_t>(ComScanIndex);
            ++PortsFound;
            break;
        }
    }
    if (ComScanIndex <= kLastComPort)
        return sendProbe(command);

    // Every port has been tried.
    if (PortsFound == 0) {
        setStatus(ConnectFailedText());
        enter(State::Ended);
        ShowMessageBox(tr("Не обнаружен СОМ-порт!"), kSerialHint, 0x2040);
        host_.SetShownLinkState(-1);
        return false;
    }
    // Other models, or a 'U' pass that has already run, end the attempt as a failure.
    if (!isModel20or36() || ComProbeState == 1) {
        setStatus(ConnectFailedText());
        enter(State::Ended);
        ShowConnectFailure();
        host_.SetShownLinkState(-1);
        LinkState = 0;
        return false;
    }
    // Models 20 and 36 may sit in their boot loader, which answers only 'U'.
    ComScanIndex = 1;
    enter(State::UPass);
    ProbeAttempt = 1;
    answer_.clear();
    if (TMscomm_global::OpenPort(Mscom_connect))
        Mscom_connect.write(QByteArrayLiteral("U"));
    timer_com_connect.start();
    return true;
}

bool TSerialConnect::sendProbe(int command)
{
    Mscom_connect.setSettings(QStringLiteral("19200,N,8,1"));
    Mscom_connect.setInBufferSize(1024);
    Mscom_connect.setReceiveThreshold(1);
    QByteArray probe = QByteArrayLiteral("U");
    // The command frame is sent only in the frame pass; in the 'U' pass the probe is a single 'U'
    // whatever command was passed.
    if (ComProbeState == 0) {
        TMscomm_global::PrepareCommand(command);
        probe = StrToVarByteArray(WireText);
    }
    bool written = TMscomm_global::OpenPort(Mscom_connect);
    if (written) {
        Mscom_connect.clearBuffers();
        answer_.clear();
        written = Mscom_connect.write(probe);
    }
    // A failed open or write is shown, but the timer still starts, so the next time-out moves the
    // scan on.
    if (!written) {
        setStatus(ConnectFailedText());
        host_.SetShownLinkState(-1);
    }
    timer_com_connect.start();
    return written;
}

void TSerialConnect::timer_com_connectTimer()
{
    // A late time-out after the probe has ended or been closed only stops the timer.
    if (state_ != State::FramePass && state_ != State::UPass) {
        qCDebug(lcSerial) << "probe time-out refused in" << StateName(state_);
        timer_com_connect.stop();
        return;
    }
    timer_com_connect.stop();
    if (!Mscom_connect.isOpen())
        TMscomm_global::OpenPort(Mscom_connect);
    const auto status = [this] {
        setStatus(tr("ПК присоединен к прибору с помощью СОМ-порта %1 для %2 раз ")
                      .arg(ComScanIndex)
                      .arg(ProbeAttempt));
    };
    // In the 'U' pass the probe is sent before ProbeAttempt grows, so attempts 1 and 2 each send
    // again and attempt 3 moves to the next port.
    if (ComProbeState != 0) {
        ComProbeState = 1;
        if (ProbeAttempt > 2) {
            ++ComScanIndex;
            ProbeAttempt = 1;
            status();
            SerialProbe('U');
        } else {
            status();
            SerialProbe('U');
            ++ProbeAttempt;
        }
        return;
    }
    // In the frame pass attempt 1 becomes 2, then 3, and once it is past 2 the next port starts at
    // 1, so each port gets three probes in all.
    if (ProbeAttempt > 2) {
        ++ComScanIndex;
        ProbeAttempt = 1;
    } else {
        ++ProbeAttempt;
    }
    status();
    SerialProbe(2);
}

void TSerialConnect::Mscom_connectComm(int event)
{
    // Any event other than received data closes the port, ends a running probe, and passes 5 so
    // the next idle pass refreshes the menus.
    if (event != qv::SerialReceive) {
        qCWarning(lcSerial) << "serial line event" << event << Mscom_connect.lastError();
        closePortAndTimer();
        setStatus(tr("Ошибка подключения!"));
        host_.SetShownLinkState(5);
        if (state_ == State::FramePass || state_ == State::UPass)
            enter(State::Ended);
        return;
    }
    // Data after the probe has ended is read and dropped, so it cannot pile up in the buffer.
    if (state_ != State::FramePass && state_ != State::UPass) {
        // The probe is over; what still arrives is not an answer to it.
        if (Mscom_connect.isOpen())
            Mscom_connect.readAll();
        qCDebug(lcSerial) << "received bytes refused in" << StateName(state_);
        return;
    }
    // A message box shown while handling a reply runs its own event loop, which can deliver
    // another receive event; that event is only noted and handled afterwards.
    if (inReply_) {
        // A message box of the reply is up; this read waits until it closes.
        replyPending_ = true;
        return;
    }
    timer_com_connect.stop();
    bool handled = true;
    inReply_ = true;
    // An exception, such as a database error from identification, ends the probe; handled stays
    // true, so the timer is not restarted.
    try {
        handled = ConnectReply();
    } catch (const std::exception& e) {
        qCWarning(lcSerial) << "connection reply failed:" << e.what();
        closePortAndTimer();
        enter(State::Ended);
        host_.SetShownLinkState(5);
        setStatus(tr("Ошибка подключения!"));
    }
    inReply_ = false;
    // An unhandled reply ends the 'U' pass for models 20 and 36; otherwise the timer restarts
    // while probing, so the scan goes on.
    if (!handled) {
        if (ComProbeState == 1 && isModel20or36())
            enter(State::Ended);
        else if (state_ == State::FramePass || state_ == State::UPass)
            timer_com_connect.start();
    }
    // A deferred read is dispatched again through the event loop only if bytes are still waiting,
    // and only after inReply_ has been cleared.
    if (replyPending_) {
        replyPending_ = false;
        if (Mscom_connect.isOpen() && Mscom_connect.inBufferCount() > 0)
            QTimer::singleShot(0, this, [this] { Mscom_connectComm(qv::SerialReceive); });
    }
}

bool TSerialConnect::ConnectReply()
{
    // Raw text collects in answer_ across reads until ReadFrame reports a whole frame, which is
    // then judged from RecvBuf.
    RecvText.clear();
    const bool got = TMscomm_global::ReadFrame(Mscom_connect);
    answer_.append(RecvText);
    if (!got)
        return noFrameReply();
    answer_.clear();
    return frameReply();
}

void TSerialConnect::waitForAnswer()
{
    // The answer is awaited no longer than a probe; then the probe goes on.
    timer_com_connect.start();
}

// Each "?" query counts towards kMaxQueries, and returning true keeps the caller from starting the
// timer a second time.
bool TSerialConnect::sendQuery()
{
    ++QueryProbeCount;
    answer_.clear();
    Mscom_connect.write(kIspQuery);
    waitForAnswer();
    return true;
}

// Returns true because the probe has already ended and the caller must not restart the timer.
bool TSerialConnect::giveUp()
{
    closePortAndTimer();
    enter(State::Ended);
    ShowMessageBox(tr("Не удалось подключиься к прибору, закройте окно и попытайтесь еще разок!"),
                   kSerialHint, 0x2010);
    host_.EnableConnectEntries();
    setStatus(ConnectFailedText());
    return true;
}

bool TSerialConnect::noFrameReply()
{
    // The boot loader means update mode: the model is set to 42 and LinkState to 2.
    if (answer_ == kSynchronized) {
        // An LPC2000 boot loader answered the ISP synchronisation.
        BootLoaderSeen = true;
        timer_com_connect.stop();
        enter(State::Ended);
        MachineType = 42;
        setStatus(UpdateModeText());
        host_.EnableConnectEntries();
        LinkState = 2;
        ShowMessageBox(UpdateModeText(), kSerialHint, 0x2040);
        return true;
    }
    // A part of the synchronisation answer, such as "Synchro", waits for the rest.
    if (kSynchronized.startsWith(answer_)) {
        waitForAnswer(); // the rest of it is on its way
        return true;
    }
    if (!answer_.isEmpty() && static_cast<std::uint8_t>(answer_.front()) == kFrameStart) {
        // The start of a frame: its rest comes in later reads, within the probe
        // time. A query now would land in the middle of it.
        waitForAnswer();
        return true;
    }
    // Any other answer gets another "?" query until kMaxQueries is reached, then the attempt is
    // abandoned.
    if (QueryProbeCount < kMaxQueries)
        return sendQuery();
    return giveUp();
}

// A 'U' reply closes the port and timer; otherwise the port stays open and the connect entries are
// enabled again, and both cases set LinkState 2.
bool TSerialConnect::updateMode(bool closePort)
{
    if (closePort)
        closePortAndTimer();
    enter(State::Ended);
    setStatus(UpdateModeText());
    if (!closePort)
        host_.EnableConnectEntries();
    LinkState = 2;
    ShowMessageBox(UpdateModeText(), kSerialHint, 0x2040);
    return true;
}

bool TSerialConnect::frameReply()
{
    const LinkBuffer& r = RecvBuf;
    // Returning false here makes Mscom_connectComm restart the probe timer while the probe is
    // still running.
    if (ProtocolType == 8) {
        setStatus(tr("ПО используется только для 32-хбитных приборов, проверьте."));
        ShowProtocol8Message();
        host_.SetShownLinkState(-1);
        return false;
    }
    if (ProtocolType != 32) {
        setStatus(tr("Не удалось открыть файл конфигурации."));
        ShowConfigurationError();
        host_.SetShownLinkState(-1);
        return false;
    }
    // A frame starting 0xFD 0xFF is checked first; on a bad checksum that particular byte pattern
    // resends command 2, and any other pattern is queried again while queries remain.
    if (r[0] == 0xFD && r[1] == 0xFF) {
        if (!TMscomm_global::CheckFrame()) {
            if (r[3] == 0x0F && r[5] == 0x0F && r[9] == 0xFE) {
                TMscomm_global::PrepareCommand(2);
                answer_.clear();
                Mscom_connect.write(StrToVarByteArray(WireText));
                waitForAnswer();
                return true;
            }
            if (QueryProbeCount < kMaxQueries)
                return sendQuery();
            setStatus(ConnectFailedText());
            host_.SetShownLinkState(-1);
            ShowMessageBox(tr("Ошибка в контрольной сумме принятого пакета!"), tr("Ошибка"), 0x2010);
            return false;
        }
        if (r[6] == 1) { // the instrument refused
            setStatus(ConnectFailedText());
            host_.SetShownLinkState(-1);
            return false;
        }
        // A zero at byte 7 is answered as update mode with the port left open.
        if (r[7] == 0)
            return updateMode(false);
    } else if (r[0] == 'U') {
        return updateMode(true);
    } else if (r[0] != 0xFD) {
        if (QueryProbeCount < kMaxQueries)
            return sendQuery();
        return giveUp();
    }
    // Frames matching either byte pattern are queried again while queries remain; after the limit
    // they are identified as they are.
    if (((r[8] == 0xFE && r[14] == 0xFE) || (r[6] == 2 && r[7] == 2)) && QueryProbeCount < kMaxQueries)
        return sendQuery();
    return identify();
}

bool TSerialConnect::identify()
{
    // Byte 8 of the frame holds the model number, and IdentifyModel may throw, which
    // Mscom_connectComm catches.
    const int model = RecvBuf[8];
    closePortAndTimer();
    if (IdentifyModel(model, host_)) {
        enter(State::Ended);
        return true;
    }
    host_.EnableConnectEntries();
    ShowMessageBox(tr("Не опознан тип прибора!"), kSerialHint, 0x2040);
    LinkState = 0;
    // An unknown model returns false in the 'U' state. For models 20 and 36 the probe then ends;
    // otherwise the restarted timer finds ProbeAttempt 6, past 2, and moves to the next port with
    // a 'U' probe.
    ProbeAttempt = 6;
    enter(State::UPass);
    setStatus(QString());
    return false;
}
