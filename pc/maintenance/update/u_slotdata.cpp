/*
 * Fetches the time-slot data as numbered pieces over a TCP connection or the serial framed link,
 * writes each piece to an output file as it arrives, and shows any file as hex bytes.
 * TSlotDataFetch drives the transfer: one reply timer, state_ and serial_ decide how each
 * time-out, socket signal and port event is handled. Serial frames pass through shared global
 * buffers (SendBuf, RecvBuf, RawBuf, WireText) filled by TMscomm_global. The fetch reports only
 * through TSlotDataHost, which Tfrm_slotdata implements by updating its status label, cursor,
 * message boxes and buttons.
 */
#include "u_slotdata.h"

#include "DataFunc.h"
#include "link_globals.h"
#include "u_NetData.h"
#include "u_commfun.h"
#include "u_link_config.h"
#include "update_boxes.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpSocket>

namespace {

constexpr unsigned kWarningFlags = 48;
constexpr unsigned kStopQuestionFlags = 0x2021;
constexpr std::uint8_t kSlotCommandTcp = 26;
constexpr int kSlotCommandSerial = 49;
// A serial reply holds the command at byte 6, the piece number (high, low) at 7 and 8, a
// last-piece flag at 9, and a big-endian byte count at 10 and 11.
constexpr int kSerialHeader = 12; // decoded bytes before the data
constexpr int kSerialTrailer = 2; // checksum and end byte

QString ReceivingText()
{
    return QCoreApplication::translate("Tfrm_slotdata", "正在接收时隙数据,请稍后...");
}

QString NoAnswer()
{
    return QCoreApplication::translate("Tfrm_slotdata", "Прибор не отвечает!");
}

QString HintCaption()
{
    return QCoreApplication::translate("Tfrm_slotdata", "Подсказка");
}

} // namespace

QString SlotDataDoneText()
{
    return QCoreApplication::translate("Tfrm_slotdata", "时隙数据接收完毕.");
}

QString SlotDataAbnormalText()
{
    return QCoreApplication::translate("Tfrm_slotdata", "接收数据出现异常，请关闭此窗口后重试");
}

QString SlotDataFailedText()
{
    return QCoreApplication::translate("Tfrm_slotdata", "Прием данных неудачен!");
}

// An empty array gives an empty text and no progress call, so the division is never by zero.
QString SlotDataHexText(const QByteArray& bytes, const std::function<void(int)>& progress)
{
    static const char kDigits[] = "0123456789ABCDEF";
    QString text;
    text.reserve(bytes.size() * 5);
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = std::uint8_t(bytes[i]);
        text += QLatin1String("0x");
        text += QLatin1Char(kDigits[b >> 4]);
        text += QLatin1Char(kDigits[b & 0x0F]);
        text += QLatin1Char(' ');
        if (progress)
            progress(int(i * 100 / size));
    }
    return text;
}

// ---- TSlotDataFetch ------------------------------------------------------------

TSlotDataFetch::TSlotDataFetch(TSlotDataHost& host, QObject* parent) : QObject(parent), host_(host)
{
    // Time-outs go to OnTimeout and port events to OnComm; these are where the serial path and
    // every waiting state are entered.
    connect(&ReplyTimer, &ClockTimer::timeout, this, &TSlotDataFetch::OnTimeout);
    Port.setInBufferSize(int(kLinkBufferSize));
    Port.setReceiveThreshold(1);
    connect(&Port, &qv::SerialPort::commEvent, this, &TSlotDataFetch::OnComm);
}

TSlotDataFetch::~TSlotDataFetch()
{
    Stop();
}

bool TSlotDataFetch::OpenOutput(const QString& path)
{
    out_.close();
    out_.setFileName(path);
    // Truncate empties an existing file, so a new fetch never appends to an old one.
    if (out_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    host_.ShowMessage(out_.errorString(), HintCaption(), kInfoFlags);
    return false;
}

bool TSlotDataFetch::StartTcp(const QString& outputPath, const QString& address, quint16 port)
{
    // The connection of an earlier fetch is closed without a goodbye.
    CloseSocket(false);
    // The socket is already gone, so Stop sends no {254,1} goodbye on the earlier connection.
    Stop();
    if (!OpenOutput(outputPath))
        return false;
    serial_ = false;
    low_ = high_ = 0;
    // Bytes left over from an earlier fetch are dropped so they are not read as pieces of this
    // one.
    reader_.Clear();
    socket_ = new QTcpSocket(this);
    connect(socket_, &QTcpSocket::connected, this, &TSlotDataFetch::OnConnected);
    connect(socket_, &QTcpSocket::readyRead, this, &TSlotDataFetch::OnReadyRead);
    connect(socket_, &QTcpSocket::disconnected, this, &TSlotDataFetch::OnDisconnected);
    connect(socket_, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError e) { OnSocketError(int(e)); });
    state_ = State::Connecting;
    socket_->connectToHost(address, port);
    // This timer also limits the connect: if it runs out while still Connecting, OnTimeout ends
    // the fetch with "no answer".
    ArmReply(kSlotFirstWaitMs);
    return true;
}

bool TSlotDataFetch::StartSerial(const QString& outputPath)
{
    Stop();
    if (!OpenOutput(outputPath))
        return false;
    serial_ = true;
    repeats_ = 0;
    askedHigh_ = 0;
    askedLow_ = 0;
    // The receive buffers are reset and the port is reopened fresh, so nothing from an earlier
    // exchange is kept.
    TMscomm_global::ResetReceive();
    Port.close();
    if (!TMscomm_global::OpenPort(Port) || !TMscomm_global::PrepareCommand(kSlotCommandSerial)) {
        Port.close();
        out_.close();
        return false;
    }
    // The encoded request is copied, so a repeat after a time-out sends exactly the same bytes.
    lastWire_ = WireText;
    state_ = State::Awaiting;
    SendWire();
    ArmReply(kSlotFirstWaitMs);
    host_.SetBusyCursor(true);
    host_.SetStatus(ReceivingText());
    return true;
}

// Stop makes no host calls, so the destructor and closeEvent can use it without touching the
// window.
void TSlotDataFetch::Stop()
{
    ReplyTimer.stop();
    CloseSocket(true);
    Port.close();
    out_.close();
    state_ = State::Idle;
}

void TSlotDataFetch::End(const QString& message, const QString& caption, unsigned flags)
{
    ReplyTimer.stop();
    out_.close();
    // End never closes the socket. Every TCP path that ends with an error calls CloseSocket first.
    if (serial_)
        Port.close();
    state_ = State::Idle;
    host_.SetBusyCursor(false);
    host_.FetchIdle();
    if (!message.isEmpty())
        host_.ShowMessage(message, caption, flags);
}

// On success the socket and serial port are left open. The next Start or Stop closes them.
void TSlotDataFetch::Done()
{
    ReplyTimer.stop();
    out_.close();
    state_ = State::Idle;
    host_.SetBusyCursor(false);
    host_.FetchIdle();
    host_.SetStatus(SlotDataDoneText());
}

void TSlotDataFetch::Abnormal()
{
    End(SlotDataAbnormalText(), QCoreApplication::translate("Tfrm_slotdata", "提示！"), kWarningFlags);
}

void TSlotDataFetch::ArmReply(int ms)
{
    ReplyTimer.setInterval(ms);
    ReplyTimer.start();
}

void TSlotDataFetch::OnTimeout()
{
    ReplyTimer.stop();
    if (state_ == State::Idle)
        return;
    // TCP gets one wait with no retries.
    if (!serial_) {
        CloseSocket(false);
        End(NoAnswer(), HintCaption(), kInfoFlags);
        return;
    }
    // The request is sent again at most kSlotSerialRepeats times, so it goes out four times in all
    // before "no answer".
    if (repeats_ >= kSlotSerialRepeats) {
        End(NoAnswer(), HintCaption(), kInfoFlags);
        return;
    }
    ++repeats_;
    // The port may have been closed by OnComm event 3, so it is reopened before the resend.
    if (!Port.isOpen() && !TMscomm_global::OpenPort(Port)) {
        End();
        return;
    }
    SendWire();
    // The timer restarts with its last interval: 5 s for the first request, 60 s for later pieces.
    ReplyTimer.start();
}

// ---- TCP -----------------------------------------------------------------------

void TSlotDataFetch::CloseSocket(bool goodbye)
{
    if (!socket_)
        return;
    QTcpSocket* s = socket_;
    // socket_ is cleared and the socket's signals are cut before abort, so its disconnected signal
    // cannot reach OnDisconnected and end the fetch a second time.
    socket_ = nullptr;
    s->disconnect(this);
    if (goodbye && s->state() == QAbstractSocket::ConnectedState) {
        const std::uint8_t bye[] = {254, 1};
        SocketSendWithLength(*s, bye, 2);
        // This waits at most 10 ms for the goodbye to leave.
        s->waitForBytesWritten(10);
    }
    s->abort();
    // deleteLater is used because this can run from inside one of the socket's own signals.
    s->deleteLater();
}

void TSlotDataFetch::SendTcp(const QByteArray& body, bool)
{
    if (socket_)
        SocketSendWithLength(*socket_, reinterpret_cast<const std::uint8_t*>(body.constData()), int(body.size()));
}

void TSlotDataFetch::OnConnected()
{
    if (state_ != State::Connecting)
        return;
    ReplyTimer.stop();
    state_ = State::Awaiting;
    // The first request has no piece bytes; later requests add low and high in GetResultPack.
    SendTcp(QByteArray("\x1A\x00", 2), false);
    ArmReply(kSlotFirstWaitMs);
}

void TSlotDataFetch::GetResultPack()
{
    // The timer is armed before the send, so a reply can never arrive before its time-out is
    // running.
    ArmReply(kSlotFirstWaitMs);
    SendTcp(QByteArray("\x1A\x00", 2) + char(low_) + char(high_), true);
}

void TSlotDataFetch::OnReadyRead()
{
    if (!socket_)
        return;
    // The socket is always drained, so bytes that arrive while not Awaiting are thrown away, not
    // buffered.
    const QByteArray bytes = socket_->readAll();
    if (state_ != State::Awaiting || bytes.isEmpty())
        return;
    reader_.Append(bytes);
    // The loop handles every reply already buffered, and stops once a reply ends the fetch.
    while (state_ == State::Awaiting) {
        const auto r = reader_.Next();
        if (!r) {
            // The rest of a piece has the reply time to come.
            if (!reader_.Empty())
                ArmReply(kSlotFirstWaitMs);
            return;
        }
        // A 255 reply gets the {254,1} goodbye and ends the fetch as failed.
        if (r->Code == 255) {
            SendTcp(QByteArray("\xFE\x01", 2), false);
            End(SlotDataFailedText(), HintCaption(), kInfoFlags);
            return;
        }
        if (r->Code != kSlotCommandTcp)
            continue;
        ReplyTimer.stop();
        host_.SetStatus(ReceivingText());
        const TNetPiece p = ReadNetPiece(r->Rest);
        if (p.Length > kNetPieceData) {
            Abnormal();
            return;
        }
        if (out_.write(reinterpret_cast<const char*>(p.Data), p.Length) != p.Length) {
            End(out_.errorString(), HintCaption(), kInfoFlags);
            return;
        }
        if (p.Last) {
            reader_.Clear();
            Done();
            return;
        }
        // The counter is two bytes, low first. For example, low 255 and high 0 become piece 256
        // (low 0, high 1).
        if (low_ == 255) {
            low_ = 0;
            ++high_;
        } else {
            ++low_;
        }
        GetResultPack();
    }
}

void TSlotDataFetch::OnDisconnected()
{
    // Once Done or End has run, a later disconnect, such as the instrument closing the connection
    // left open, is ignored.
    if (state_ == State::Idle)
        return;
    CloseSocket(false);
    End(LostLinkText(), HintCaption(), kInfoFlags);
}

void TSlotDataFetch::OnSocketError(int code)
{
    if (state_ == State::Idle || !socket_)
        return;
    // The instrument closing the connection is the disconnect, not an error.
    if (code == QAbstractSocket::RemoteHostClosedError)
        return;
    // The message is read before CloseSocket, which schedules the socket for deletion.
    const QString why = socket_->errorString();
    CloseSocket(false);
    host_.SetStatus(QStringLiteral("Socket:#%1").arg(code));
    End(why, HintCaption(), kInfoFlags);
}

// ---- Serial --------------------------------------------------------------------

void TSlotDataFetch::SendWire()
{
    Port.write(StrToVarByteArray(lastWire_));
}

void TSlotDataFetch::OnComm(int event)
{
    if (state_ == State::Idle || !serial_)
        return;
    if (event == 3) {
        Port.close();
        return;
    }
    if (event != 2)
        return;
    const QByteArray bytes = Port.readAll();
    if (bytes.isEmpty())
        return;
    // Any bytes received mark the global link as up.
    LinkState = 1;
    switch (TMscomm_global::AppendRaw(bytes)) {
    case TMscomm_global::RawStatus::Incomplete:
    case TMscomm_global::RawStatus::Discarded:
        // The rest of the frame has the reply time to come.
        ReplyTimer.start();
        return;
    case TMscomm_global::RawStatus::Complete:
        break;
    }
    ReplyTimer.stop();
    TMscomm_global::UnpackFrame(RawBuf.data(), RawCount);
    // RecvBuf now holds the decoded frame, and the raw buffer is reset for the next one.
    TMscomm_global::ResetReceive();
    OnSerialFrame();
}

void TSlotDataFetch::OnSerialFrame()
{
    if (!TMscomm_global::CheckFrame()) {
        End(SlotDataFailedText(), HintCaption(), kInfoFlags);
        return;
    }
    if (RecvBuf[6] == kSlotCommandSerial) {
        if (RecvBuf[7] != askedHigh_ || RecvBuf[8] != askedLow_) {
            // For example, after a repeated request for (0,5), a late reply to (0,4) is dropped
            // here.
            ReplyTimer.start(); // not the piece asked for: still waiting for it
            return;
        }
        SaveSerialPiece();
        return;
    }
    End(QCoreApplication::translate("Tfrm_slotdata", "Неизвестная команда!"), HintCaption(), kInfoFlags);
}

void TSlotDataFetch::SaveSerialPiece()
{
    // This is the number of data bytes the frame can hold after its 12-byte header and 2-byte
    // trailer.
    const int holds = RecvLen - kSerialHeader - kSerialTrailer;
    if (holds < 0) {
        Abnormal();
        return;
    }
    // For example, bytes 0x04 0x00 give 1024, the largest piece allowed.
    const int count = RecvBuf[10] << 8 | RecvBuf[11];
    if (count > kSlotSerialData || count > holds) {
        Abnormal();
        return;
    }
    if (out_.write(reinterpret_cast<const char*>(RecvBuf.data() + kSerialHeader), count) != count) {
        End(out_.errorString(), HintCaption(), kInfoFlags);
        return;
    }
    if (RecvBuf[9] == 1) {
        Done();
        return;
    }
    const std::uint8_t high = RecvBuf[7];
    const std::uint8_t low = RecvBuf[8];
    if (!TMscomm_global::LoadCommand(kSlotCommandSerial)) {
        End();
        return;
    }
    // The next piece is the reply's number plus one, with a carry. For example, (0,255) is
    // followed by (1,0).
    askedHigh_ = low == 255 ? std::uint8_t(high + 1) : high;
    askedLow_ = low == 255 ? 0 : std::uint8_t(low + 1);
    // LoadCommand has just refilled SendBuf, so the piece number is written into it before
    // EncodeFrame builds the new WireText.
    SendBuf[7] = askedHigh_;
    SendBuf[8] = askedLow_;
    if (!TMscomm_global::EncodeFrame()) {
        End();
        return;
    }
    lastWire_ = WireText;
    // Each new piece gets its own full set of repeats and the longer 60 s wait.
    repeats_ = 0;
    SendWire();
    ArmReply(kSlotPieceWaitMs);
}

// ---- Tfrm_slotdata -------------------------------------------------------------

Tfrm_slotdata::Tfrm_slotdata(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Fetch(*this)
{
    setObjectName(QStringLiteral("frm_slotdata"));
    setWindowTitle(tr("时隙数据"));
    setStyleSheet(QStringLiteral("QDialog { background: #A6CAF0; }"));
    resize(520, 360);
    btn_look = new QPushButton(tr("查看(&F)"), this);
    btn_look->setGeometry(10, 10, 100, 26);
    btn_upload = new QPushButton(tr("上传保存(&U)"), this);
    btn_upload->setGeometry(120, 10, 100, 26);
    btn_close = new QPushButton(tr("关闭(&C)"), this);
    btn_close->setGeometry(410, 10, 100, 26);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setStyleSheet(QStringLiteral("background: #C0DCC0;"));
    Memo1->setGeometry(10, 44, 500, 270);
    panel1 = new QLabel(this);
    panel1->setGeometry(10, 320, 300, 30);
    GG_Process = new QProgressBar(this);
    GG_Process->setRange(0, 100);
    GG_Process->setGeometry(320, 325, 190, 20);
    GG_Process->hide();
    connect(btn_look, &QPushButton::clicked, this, &Tfrm_slotdata::btn_lookClick);
    connect(btn_upload, &QPushButton::clicked, this, &Tfrm_slotdata::btn_uploadClick);
    connect(btn_close, &QPushButton::clicked, this, &Tfrm_slotdata::btn_closeClick);

    // The upload button reflects the link state when the dialog opens; FetchIdle enables it again
    // after every fetch.
    btn_upload->setEnabled(LinkState == 1);
    // Port settings are applied only for a serial link that is up, since the TCP path never uses
    // Port.
    if (ConnectType == 0 && LinkState == 1) {
        Fetch.Port.setCommPort(ComPortNo);
        Fetch.Port.setSettings(QStringLiteral("19200,N,8,1"));
    }
}

Tfrm_slotdata::~Tfrm_slotdata()
{
    Fetch.Stop();
}

void Tfrm_slotdata::btn_uploadClick()
{
    GG_Process->hide();
    const QString path = QFileDialog::getSaveFileName(this);
    if (!path.isEmpty())
        UploadTo(path);
}

bool Tfrm_slotdata::UploadTo(const QString& path)
{
    GG_Process->hide();
    Memo1->clear();
    btn_look->setEnabled(false);
    btn_close->setEnabled(false);
    btn_upload->setEnabled(false);
    // busy_ is set before the start, so closeEvent asks before stopping. FetchIdle clears it again
    // if the start fails.
    busy_ = true;
    // ConnectType 2 uses TCP; any other value uses the serial link.
    const bool started = ConnectType == 2 ? Fetch.StartTcp(path, InstrumentIP, ReadInstrumentPort())
                                          : Fetch.StartSerial(path);
    if (!started)
        FetchIdle();
    return started;
}

void Tfrm_slotdata::btn_lookClick()
{
    SetStatus(QString());
    const QString path = QFileDialog::getOpenFileName(this);
    if (!path.isEmpty())
        Look(path);
}

bool Tfrm_slotdata::Look(const QString& path)
{
    SetStatus(QString());
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ShowMessage(f.errorString(), tr("Подсказка"), kInfoFlags);
        return false;
    }
    Memo1->clear();
    GG_Process->show();
    const QByteArray bytes = f.readAll();
    // shown holds the last percent set, so the bar updates at most about 100 times, not once per
    // byte.
    int shown = -1;
    const QString text = SlotDataHexText(bytes, [this, &shown](int percent) {
        if (percent != shown)
            GG_Process->setValue(shown = percent);
    });
    Memo1->appendPlainText(text);
    GG_Process->setValue(100);
    return true;
}

void Tfrm_slotdata::btn_closeClick()
{
    close();
}

void Tfrm_slotdata::SetStatus(const QString& text)
{
    panel1->setText(text);
}

void Tfrm_slotdata::SetBusyCursor(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void Tfrm_slotdata::ShowMessage(const QString& text, const QString& caption, unsigned flags)
{
    ShowMessageBox(text, caption, flags);
}

void Tfrm_slotdata::FetchIdle()
{
    btn_look->setEnabled(true);
    btn_close->setEnabled(true);
    btn_upload->setEnabled(true);
    busy_ = false;
}

void Tfrm_slotdata::reject()
{
    close();
}

void Tfrm_slotdata::closeEvent(QCloseEvent* e)
{
    if (busy_) {
        // Only an answer of 1 goes on with closing; any other answer keeps the window open and the
        // fetch running.
        if (ShowMessageBox(tr("Вы уверены в остановке загрузки?"), tr("Подсказка"), kStopQuestionFlags) != 1) {
            e->ignore();
            return;
        }
        busy_ = false;
    }
    Fetch.Stop();
    e->accept();
    // The dialog is finished with Rejected after the close is accepted, which ends a modal exec.
    done(QDialog::Rejected);
}
