/*
 * Runs template synchronisation over TCP or the serial port. TTemplateSync builds the table of six
 * local templates and their signatures, checks the instrument's model, asks for each template's
 * signature in turn, and collects in FileList the paths whose answers differ. After the sixth
 * answer, the 200 ms handover_ timer passes those files to THandheldTransfer, which on TCP takes
 * over the socket. tmrConnnect is the one reply timer for both links, and comparing_, closed_ and
 * closeAsked_ stop late ticks, socket data and port events from acting once the window closes.
 * Tfrm_Synchronize hosts all of it: it starts the sync on first show and stops it in done or its
 * destructor.
 */
#include "u_Synchronize.h"

#include "DataFunc.h"
#include "link_globals.h"
#include "u_NetData.h"
#include "u_RWTemplate.h"
#include "u_commfun.h"
#include "u_link_config.h"
#include "update_boxes.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTcpSocket>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The section argument handed to LoadFromFile when each template is read for its stored signature.
constexpr std::uint8_t kCodingSection = 14;
constexpr int kCompareDoneMs = 200;
constexpr int kInvalidCloseMs = 50;
// The serial signature is the frame bytes from index 8 up to but not including 47, so at most 39
// bytes; the frame's own data length can cut it shorter.
constexpr int kSerialSignatureEnd = 47; // decoded bytes 8 to 46

// A signature as the instrument sends it: text up to the first zero byte.
QString SignatureText(const QByteArray& bytes)
{
    // Padding after the first zero byte is left out of the comparison. Without a zero byte the
    // whole array counts. Upper-casing makes letter case irrelevant, so "ab12\0\0" gives "AB12".
    const auto zero = bytes.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? bytes : bytes.left(zero)).toUpper();
}

} // namespace

// Templates are numbered 0 to 5. Timer1 closes the window 50 ms after an invalid table. handover_
// waits 200 ms after the last answer before SendFiles. Serial events of the transfer's port reach
// OnComm.
TTemplateSync::TTemplateSync(THandheldTransferHost& host, QObject* parent)
    : QObject(parent), Transfer(*this, SyncTransferVariant()), host_(host)
{
    for (int i = 0; i < kSyncTemplates; ++i)
        Templates[std::size_t(i)].Index = i;
    ConfigureSerial(Transfer);
    connect(&tmrConnnect, &ClockTimer::timeout, this, &TTemplateSync::ReplyTimeout);
    Timer1.setInterval(kInvalidCloseMs);
    connect(&Timer1, &ClockTimer::timeout, this, [this] {
        Timer1.stop();
        CloseWindow();
    });
    handover_.setInterval(kCompareDoneMs);
    connect(&handover_, &ClockTimer::timeout, this, [this] {
        handover_.stop();
        SendFiles();
    });
    connect(&Transfer.Port, &qv::SerialPort::commEvent, this, &TTemplateSync::OnComm);
}

// closed_ is set first, so Close finds wasClosed true and shows no failure box, and any
// CloseWindow reached during teardown returns at once.
TTemplateSync::~TTemplateSync()
{
    closed_ = true;
    Close();
}

QString TTemplateSync::InvalidText()
{
    return tr("Invalid INI file");
}

QString TTemplateSync::FailedText()
{
    return tr("Не удалось провести синхронизацию!");
}

// Works through the templates in order, with file numbers 1 to 6. An empty computed signature or a
// failed load gives Unreadable, with the helpers' error text. A mismatch with the upper-cased
// stored signature gives Invalid. On an early return, entries after the failing one keep their
// previous values.
TTemplateSync::Table TTemplateSync::BuildTemplateTable(QString* error)
{
    for (TSyncTemplate& t : Templates) {
        t.Path = TemplateFileName(t.Index + 1);
        t.Signature = TemplateSignature(t.Path, error);
        if (t.Signature.isEmpty())
            return Table::Unreadable;
        if (!CurrentTemplate.LoadFromFile(t.Path, kCodingSection, error))
            return Table::Unreadable;
        t.StoredSignature = CurrentTemplate.CODING.MD5.toUpper();
        if (t.Signature != t.StoredSignature) {
            if (error)
                *error = InvalidText();
            return Table::Invalid;
        }
    }
    return Table::Ok;
}

void TTemplateSync::Start(bool tcp, const QString& address, quint16 port)
{
    QString error;
    switch (BuildTemplateTable(&error)) {
    case Table::Invalid:
        // Timer1 runs while the message is shown, so the window closes 50 ms later without the
        // user.
        Timer1.start();
        host_.ShowMessage(error, QString(), 0x10);
        return;
    case Table::Unreadable:
        // The window stays open and idle until the user closes it.
        host_.ShowMessage(error, QString(), 0x10);
        return;
    case Table::Ok:
        break;
    }
    // Per-run state is reset before either link starts, so a second Start does not carry over old
    // results.
    failed_ = false;
    closeAsked_ = false;
    FileList.clear();
    TemplateNo = 0;
    comparing_ = true;
    tcp_ = tcp;
    if (tcp) {
        auto* s = new QTcpSocket(this);
        socket_ = s;
        connect(s, &QTcpSocket::connected, this, &TTemplateSync::OnConnected);
        connect(s, &QTcpSocket::readyRead, this, &TTemplateSync::OnReadyRead);
        connect(s, &QTcpSocket::disconnected, this, &TTemplateSync::CloseWindow);
        connect(s, &QTcpSocket::errorOccurred, this,
                [this](QAbstractSocket::SocketError e) { OnSocketError(int(e)); });
        // The reply timer is armed before connecting, so a connection that never completes ends in
        // NoAnswer after kSyncTcpReplyMs.
        Arm(kSyncTcpReplyMs);
        s->connectToHost(address, port);
        return;
    }
    TMscomm_global::ResetReceive();
    if (!Transfer.Port.isOpen() && !TMscomm_global::OpenPort(Transfer.Port)) {
        CloseWindow();
        return;
    }
    resends_ = 0;
    // Builds request 2, whose reply OnSerialFrame checks against MachineType. WriteWire sends it
    // and arms the 800 ms timer.
    if (!TMscomm_global::PrepareCommand(2)) {
        CloseWindow();
        return;
    }
    WriteWire();
}

// Stops every timer, the transfer and the socket (with goodbye). The failure box appears only on
// the first Close that finds a failure. failed_ is cleared afterwards, so only that call reports
// it.
bool TTemplateSync::Close()
{
    const bool wasClosed = closed_;
    closed_ = true;
    comparing_ = false;
    tmrConnnect.stop();
    Timer1.stop();
    handover_.stop();
    Transfer.Stop();
    CloseSocket(true);
    const bool failed = Failed();
    if (failed && !wasClosed)
        host_.ShowMessage(FailedText(), tr("错误"), 0x2010);
    failed_ = false;
    return failed;
}

// Asks the host only once. The host's close later reaches Close, which does the actual stopping.
void TTemplateSync::CloseWindow()
{
    if (closed_ || closeAsked_)
        return;
    closeAsked_ = true;
    comparing_ = false;
    tmrConnnect.stop();
    host_.CloseWindow();
}

void TTemplateSync::Arm(int ms)
{
    tmrConnnect.setInterval(ms);
    tmrConnnect.start();
}

void TTemplateSync::AskNextTemplate()
{
    // Ends the comparison once all six are asked or after a failure reply.
    if (TemplateNo > kSyncTemplates - 1 || failed_) {
        CloseWindow();
        return;
    }
    host_.SetStatus(tr("比较文件... ... ..."));
    const auto code = std::uint8_t(TemplateNo + 1);
    if (tcp_) {
        // The middle byte is 1 only for the last template. TemplateNo 5 gives {4, 1, 6}, and
        // TemplateNo 0 gives {4, 0, 1}.
        const char ask[] = {4, char(TemplateNo == kSyncTemplates - 1 ? 1 : 0), char(code)};
        SendTcp(QByteArray(ask, 3));
        Arm(kSyncTcpReplyMs);
        return;
    }
    resends_ = 0;
    if (!TMscomm_global::PrepareCommandWithParams(38, code)) {
        CloseWindow();
        return;
    }
    WriteWire();
}

// One answer of the comparison; true while more are to come.
void TTemplateSync::Compared(const QByteArray& signature)
{
    // Always uses the entry for the current TemplateNo. Callers must ensure it is below
    // kSyncTemplates.
    const TSyncTemplate& t = Templates[std::size_t(TemplateNo)];
    if (SignatureText(signature) != t.Signature.toUpper())
        FileList << t.Path;
    // Percent after this answer: with TemplateNo 2, (2+1)*100/6 = 50.
    host_.SetProgress((TemplateNo + 1) * 100 / kSyncTemplates);
    ++TemplateNo;
}

// Runs even when FileList is empty; the transfer then gets an empty list. Each file gets type 5
// and a 150 ms pause after it.
void TTemplateSync::SendFiles()
{
    if (closed_)
        return;
    host_.SetProgress(0);
    comparing_ = false;
    std::vector<THandheldFile> files;
    for (const QString& path : FileList) {
        THandheldFile f;
        f.Path = path;
        f.Name = QFileInfo(path).fileName().toLatin1();
        f.Type = 5;
        f.PauseAfterMs = 150;
        files.push_back(f);
    }
    if (tcp_) {
        // socket_ is cleared so CloseSocket can no longer close the socket once the transfer owns
        // it. A QPointer that went null means the socket was already deleted.
        QTcpSocket* s = socket_;
        socket_ = nullptr;
        if (!s) {
            CloseWindow();
            return;
        }
        s->disconnect(this);
        Transfer.ContinueTcp(std::move(files), s);
    } else {
        Transfer.ContinueSerial(std::move(files));
    }
}

void TTemplateSync::ReplyTimeout()
{
    tmrConnnect.stop();
    // Ticks after the comparison ended, for example during the handover or the transfer, are
    // ignored.
    if (!comparing_)
        return;
    if (tcp_) {
        NoAnswer();
        return;
    }
    // A TCP request is never resent. A serial one is written again until resends_ reaches
    // kSerialResends; then the port is closed and the window closes.
    if (resends_ < kSerialResends) {
        ++resends_;
        WriteWire();
        return;
    }
    Transfer.Port.close();
    host_.SetBusyCursor(false);
    host_.ShowMessage(NoAnswerText(), tr("Подсказка"), kInfoFlags);
    CloseWindow();
}

// ---- TCP -------------------------------------------------------------------

void TTemplateSync::SendTcp(const QByteArray& body)
{
    if (socket_)
        SocketSendWithLength(*socket_, reinterpret_cast<const std::uint8_t*>(body.constData()), int(body.size()));
}

void TTemplateSync::CloseSocket(bool sayGoodbye)
{
    // Signals are detached first, so the disconnected and error signals raised by the goodbye or
    // abort no longer reach CloseWindow or OnSocketError. deleteLater is used because this can run
    // inside one of the socket's own signals.
    if (!socket_)
        return;
    QTcpSocket* s = socket_;
    socket_ = nullptr;
    s->disconnect(this);
    if (sayGoodbye && s->state() == QAbstractSocket::ConnectedState) {
        const std::uint8_t bye[] = {254, 1};
        SocketSendWithLength(*s, bye, 2);
        s->waitForBytesWritten(10);
        s->disconnectFromHost();
    }
    s->abort();
    s->deleteLater();
}

void TTemplateSync::OnConnected()
{
    tmrConnnect.stop();
    // The identification request; its reply is code 8.
    SendTcp(QByteArray("\x08\x00", 2));
    Arm(kSyncTcpReplyMs);
}

void TTemplateSync::OnReadyRead()
{
    if (!socket_)
        return;
    reader_.Append(socket_->readAll());
    // One read may hold several replies or part of one. The loop stops when a reply closed the
    // socket (socket_ null) or ended the comparison.
    while (socket_ && comparing_) {
        const auto r = reader_.Next();
        if (!r)
            break;
        OnReply(*r);
    }
}

void TTemplateSync::OnReply(const TNetReplyReader::Reply& r)
{
    switch (r.Code) {
    case 8:
        tmrConnnect.stop();
        // The model byte is Rest[1]. On a mismatch the timer is already stopped, so the window
        // stays open until the user closes it.
        if (r.Rest.size() > 1 && std::uint8_t(r.Rest[1]) == MachineType)
            AskNextTemplate();
        else
            host_.ShowMessage(tr("Неверная модель ПО прибора, сотрите часть ссылок!"), tr("错误"), 0x2030);
        return;
    case 4:
        // Answers arriving after the sixth are dropped.
        if (TemplateNo > kSyncTemplates - 1)
            return;
        tmrConnnect.stop();
        Compared(r.Rest.mid(1, kSyncSignatureBytes));
        if (TemplateNo > kSyncTemplates - 1) {
            if (r.Second == 1) {
                host_.SetProgress(100);
                handover_.start();
            } else {
                // The instrument has not closed the comparison: nothing more is asked.
                TemplateNo = 7;
            }
            return;
        }
        AskNextTemplate();
        return;
    case 255:
        tmrConnnect.stop();
        // failed_ makes Close show FailedText when the window closes.
        failed_ = true;
        CloseSocket(true);
        CloseWindow();
        return;
    default:
        return;
    }
}

void TTemplateSync::NoAnswer()
{
    CloseSocket(true);
    host_.SetBusyCursor(false);
    host_.ShowMessage(NoAnswerText(), tr("Подсказка"), kInfoFlags);
    CloseWindow();
}

void TTemplateSync::OnSocketError(int code)
{
    // The instrument closing the connection is the disconnect.
    if (code == QAbstractSocket::RemoteHostClosedError) {
        CloseSocket(false);
        CloseWindow();
        return;
    }
    // Other socket errors show their numeric code and count as a failure.
    host_.SetStatus(QStringLiteral("Socket:#%1").arg(code));
    failed_ = true;
    CloseSocket(false);
    CloseWindow();
}

// ---- Serial ----------------------------------------------------------------

void TTemplateSync::WriteWire()
{
    // The port is reopened if it is closed, so a resend still reaches the instrument.
    if (!Transfer.Port.isOpen() && !TMscomm_global::OpenPort(Transfer.Port)) {
        CloseWindow();
        return;
    }
    Transfer.Port.write(StrToVarByteArray(WireText));
    Arm(kSyncSerialReplyMs);
}

void TTemplateSync::OnComm(int event)
{
    // Only event 2 is handled. While the transfer is busy the port's bytes are left for it.
    if (event != 2 || !comparing_ || Transfer.Busy())
        return;
    const QByteArray bytes = Transfer.Port.readAll();
    if (bytes.isEmpty())
        return;
    LinkState = 1;
    tmrConnnect.stop();
    // Bytes are collected until AppendRaw reports a complete frame. Each partial piece restarts
    // the 800 ms timer.
    if (TMscomm_global::AppendRaw(bytes) != TMscomm_global::RawStatus::Complete) {
        // The rest of the reply has the reply time to come.
        Arm(kSyncSerialReplyMs);
        return;
    }
    TMscomm_global::UnpackFrame(RawBuf.data(), RawCount);
    TMscomm_global::ResetReceive();
    OnSerialFrame();
}

void TTemplateSync::OnSerialFrame()
{
    if (ProtocolType != 32) {
        ShowProtocolTypeError(host_);
        CloseWindow();
        return;
    }
    // resends_ is shared with ReplyTimeout. The third bad frame in a row closes the window, and a
    // good frame resets the count to 0.
    if (!TMscomm_global::CheckFrame()) {
        host_.SetStatus(tr("Ошибка в контрольной сумме принятого пакета!"));
        ++resends_;
        if (resends_ > 2) {
            const QString text =
                tr("Приняты три последовательных пакета данных с ошибками, проверьтеподключение к прибору!");
            host_.SetStatus(text);
            host_.ShowMessage(text, tr("错误"), 0x2010);
            CloseWindow();
            return;
        }
        // The reply timer asks again.
        Arm(kSyncSerialReplyMs);
        return;
    }
    resends_ = 0;
    const int command = RecvBuf[6];
    if (command == 2) {
        if (RecvLen > 8 && RecvBuf[8] == MachineType) {
            host_.SetProgress(0);
            AskNextTemplate();
            host_.SetBusyCursor(true);
            return;
        }
        host_.SetBusyCursor(false);
        host_.ShowMessage(tr("Вы выбрали новый типа прибора, попытайтесь подключиться к прибору снова!"),
                          tr("Подсказка"), kInfoFlags);
        LinkState = 0;
        CloseWindow();
        return;
    }
    if (command == 38 && TemplateNo < kSyncTemplates) {
        // Only what the frame's data holds: a short reply is not read past its end.
        const int dataEnd = 6 + ((int(RecvBuf[4]) << 8) | RecvBuf[5]);
        const int end = std::min({kSerialSignatureEnd, dataEnd, int(RecvLen)});
        const QByteArray sig = end > 8 ? QByteArray(reinterpret_cast<const char*>(RecvBuf.data()) + 8, end - 8)
                                       : QByteArray();
        Compared(sig);
        if (TemplateNo < kSyncTemplates) {
            AskNextTemplate();
            return;
        }
        host_.SetProgress(100);
        handover_.start();
        return;
    }
    host_.ShowMessage(tr("Неизвестная команда!"), tr("Подсказка"), kInfoFlags);
    host_.SetBusyCursor(false);
    CloseWindow();
}

// ---- Tfrm_Synchronize ------------------------------------------------------

Tfrm_Synchronize::Tfrm_Synchronize(QWidget* owner)
    : QDialog(owner, Qt::Tool), Sync(*this, this)
{
    setObjectName(QStringLiteral("Tfrm_Synchronize"));
    setWindowTitle(tr("同步配置文件"));
    pnl_msg = new QLabel(this);
    pnl_msg->setObjectName(QStringLiteral("pnl_msg"));
    pnl_msg->setAlignment(Qt::AlignCenter);
    pnl_msg->setLayoutDirection(Qt::RightToLeft);
    GG_Process = new QProgressBar(this);
    GG_Process->setObjectName(QStringLiteral("GG_Process"));
    GG_Process->setRange(0, 100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnl_msg, 1);
    layout->addWidget(GG_Process);
    resize(360, 120);
}

Tfrm_Synchronize::~Tfrm_Synchronize()
{
    closing_ = true;
    Sync.Close();
}

void Tfrm_Synchronize::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (started_)
        return;
    started_ = true;
    // Only the first show starts the sync. ConnectType 2 selects TCP.
    Sync.Start(ConnectType == 2, InstrumentIP, ReadInstrumentPort());
}

void Tfrm_Synchronize::done(int result)
{
    // closing_ is set before Close, so a CloseWindow raised while stopping queues no second done.
    closing_ = true;
    Sync.Close();
    QDialog::done(result);
}

void Tfrm_Synchronize::SetStatus(const QString& text)
{
    pnl_msg->setText(text);
}

void Tfrm_Synchronize::SetProgress(int percent)
{
    GG_Process->setValue(percent);
}

void Tfrm_Synchronize::SetBusyCursor(bool busy)
{
    setCursor(busy ? Qt::WaitCursor : Qt::ArrowCursor);
}

void Tfrm_Synchronize::ShowMessage(const QString& text, const QString& caption, unsigned flags)
{
    ShowMessageBox(text, caption, flags);
}

void Tfrm_Synchronize::CloseWindow()
{
    if (closing_)
        return;
    // Later: the request may come from inside a socket or port handler.
    QMetaObject::invokeMethod(this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
}
