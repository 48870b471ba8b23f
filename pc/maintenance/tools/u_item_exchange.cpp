/*
 * Runs two request-and-reply exchanges with the instrument over a serial port or TCP, reporting to
 * a TItemHost window. TAliasExchange moves every alias item. On serial it sends command 2, then
 * sends the next item on each reply until all have answered. On TCP it identifies, checks the
 * machine type, paces out every item request on a timer, and ends when the reply for code 43
 * arrives. TSetRExchange moves the one item picked in Selected the same two ways. Both share the
 * serial frame helpers and global receive buffers, and each has a reply timer that reports an
 * instrument that stops answering.
 */
#include "u_item_exchange.h"

#include "link_globals.h"
#include "u_NetData.h"
#include "u_commfun.h"

#include <QCoreApplication>
#include <QTcpSocket>

#include <algorithm>

namespace {
// These are flag bits passed to TItemHost::ShowMessage; the checksum message ORs the error icon
// with task modality.
constexpr unsigned kErrorIcon = 0x10;
constexpr unsigned kWarningIcon = 0x30;
constexpr unsigned kInfoIcon = 0x40;
constexpr unsigned kTaskModal = 0x2000;
// kIdentify is the first TCP message after connecting, and its reply 8 carries the machine type;
// kGoodbye goes out before a TCP link is left.
constexpr std::uint8_t kGoodbye[] = {254, 1};
constexpr std::uint8_t kIdentify[] = {8, 0};

// A frame came in while the configured protocol width is not 32.
void ShowProtocolProblem(TItemHost& host)
{
    // Width 8 gets the 32-bit-only notice; any other width besides 32 gets the configuration-file
    // notice.
    if (ProtocolType == 8)
        host.ShowMessage(
            QCoreApplication::translate("TAliasExchange", "ПО используется только для 32-хбитных приборов!") +
                QStringLiteral("\n\r") +
                QCoreApplication::translate("TAliasExchange", "Свяжитесь с производителем!"),
            QCoreApplication::translate("TAliasExchange", "Подсказка"), kInfoIcon);
    else
        host.ShowMessage(
            QCoreApplication::translate("TAliasExchange",
                                        "Ошибки в записях о типах протоколов в файле конфигурации.") +
                QStringLiteral("\n\r") +
                QCoreApplication::translate(
                    "TAliasExchange", "Проверьте и в случае повреждения файла конфигурации сообщите нам."),
            QCoreApplication::translate("TAliasExchange", "Подсказка"), kWarningIcon);
}

void ShowChecksumProblem(TItemHost& host)
{
    host.ShowMessage(
        QCoreApplication::translate("TAliasExchange", "Ошибка в контрольной сумме принятого пакета!"),
        QCoreApplication::translate("TAliasExchange", "Ошибка"), kErrorIcon | kTaskModal);
}

// Collects serial bytes; true once a whole frame is in RecvBuf.
bool CollectFrame(qv::SerialPort& port)
{
    const QByteArray bytes = port.readAll();
    // An empty read leaves LinkState and the raw buffer as they were.
    if (bytes.isEmpty())
        return false;
    LinkState = 1;
    if (TMscomm_global::AppendRaw(bytes) != TMscomm_global::RawStatus::Complete)
        return false;
    // The receive state is reset right after unpacking, so the next frame starts in an empty raw
    // buffer.
    TMscomm_global::UnpackFrame(RawBuf.data(), RawCount);
    TMscomm_global::ResetReceive();
    // A frame that did not decode fails the check that follows.
    return true;
}

// The record of a serial reply 38, at byte 7 of the decoded frame.
ItemTextRecord SerialRecord()
{
    // With a RecvLen of 30, 21 bytes lie between, and at most kItemRecordBytes of them are taken;
    // a frame shorter than 9 bytes yields an empty record.
    const int held = std::max(0, int(RecvLen) - 9); // bytes between the command and the checksum
    const int n = std::min(kItemRecordBytes, held);
    return ItemTextRecord::FromBytes(QByteArray(reinterpret_cast<const char*>(RecvBuf.data() + 7), n));
}

void Configure(qv::SerialPort& port)
{
    // Both exchanges set up their ports this way. A receive threshold of 1 raises a comm event for
    // every arrival, so frames are collected piece by piece.
    port.setCommPort(ComPortNo);
    port.setSettings(QStringLiteral("19200,N,8,1"));
    port.setInBufferSize(int(kLinkBufferSize));
    port.setReceiveThreshold(1);
}
} // namespace

std::uint8_t AliasCode(int index)
{
    // Indices 0..10 become codes 17..27, and later indices skip to 33, so index 11 gives 33 and
    // index 21 gives 43.
    return std::uint8_t(index <= 10 ? index + 17 : index + 22);
}

int AliasIndex(std::uint8_t code)
{
    // This is the inverse of AliasCode; codes 28..32 and any code outside both ranges give -1.
    if (code >= 17 && code <= 27)
        return code - 17;
    if (code >= 33 && code <= 43)
        return code - 33 + 11;
    return -1;
}

// ---- Aliases -------------------------------------------------------------

TAliasExchange::TAliasExchange(TItemHost& host, QObject* parent)
    : QObject(parent), host_(host), CSock_Alias(new QTcpSocket(this))
{
    // The serial port is configured once here; StartSerial only opens it.
    Configure(Port);
    connect(&Port, &qv::SerialPort::commEvent, this, &TAliasExchange::OnComm);
    connect(&tmr_Alias, &ClockTimer::timeout, this, &TAliasExchange::Timeout);
    connect(&pace_, &ClockTimer::timeout, this, &TAliasExchange::PaceNext);
    // pace_ sends one TCP item per tick, while tmr_Alias is the reply timer whose interval changes
    // with the stage.
    pace_.setInterval(kAliasPaceMs);
    connect(CSock_Alias, &QTcpSocket::connected, this, &TAliasExchange::CSock_AliasConnect);
    connect(CSock_Alias, &QTcpSocket::readyRead, this, &TAliasExchange::CSock_AliasRead);
    connect(CSock_Alias, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        // The instrument closing the connection is a disconnect, not a failure.
        if (e == QAbstractSocket::RemoteHostClosedError)
            return;
        error_ = true;
        // The requests stop at the flag; the reply timer reports a link that never answered.
        host_.SetButtons(true);
    });
    connect(CSock_Alias, &QTcpSocket::disconnected, this, [this] {
        // What was asked will not come; the reply timer reports it.
        if (pace_.isActive()) {
            // Marking every item as sent makes PaceNext end the pass, with the failure message if
            // error_ is set.
            pace_.stop();
            sent_ = kAliasCount;
            PaceNext();
        }
    });
}

TAliasExchange::~TAliasExchange()
{
    // Dropping the socket connections first keeps Stop's disconnect from running the handlers
    // above, which call into the host.
    disconnect(CSock_Alias, nullptr, this, nullptr);
    Stop();
}

void TAliasExchange::Idle()
{
    // Every end of an exchange comes here: both timers stop, and the window gets its cursor and
    // buttons back.
    tmr_Alias.stop();
    pace_.stop();
    busy_ = false;
    host_.SetBusyCursor(false);
    host_.SetButtons(true);
}

void TAliasExchange::Progress(int percent)
{
    host_.SetProgress(percent);
}

void TAliasExchange::StartSerial(Mode mode)
{
    serial_ = true;
    mode_ = mode;
    // resends_ is cleared only here, so the resend limit covers the whole serial pass, not each
    // item.
    resends_ = 0;
    // A port that fails to open leaves the buttons and busy_ untouched.
    if (!TMscomm_global::OpenPort(Port))
        return;
    host_.SetButtons(false);
    busy_ = true;
    TMscomm_global::ResetReceive();
    // Command 2 goes out first, and its reply starts the items in OnSerialFrame.
    if (!TMscomm_global::PrepareCommand(2)) {
        Idle();
        return;
    }
    host_.SetBusyCursor(true);
    WriteWire();
}

void TAliasExchange::WriteWire()
{
    // WireText holds whatever was prepared last, so a resend repeats the same request; the reply
    // timer restarts with the serial interval each time.
    Port.write(StrToVarByteArray(WireText));
    tmr_Alias.setInterval(kAliasSerialMs);
    tmr_Alias.start();
}

void TAliasExchange::SendSerial(int index)
{
    const std::uint8_t code = AliasCode(index);
    // Write mode takes the edit's text when the item is sent, not when the pass started.
    const bool ok = mode_ == Mode::Write ? PrepareItemWrite(ItemTextRecord::Make(code, host_.EditText(index)))
                                         : PrepareItemRead(code);
    if (!ok) {
        Idle();
        return;
    }
    if (!TMscomm_global::OpenPort(Port)) {
        Idle();
        return;
    }
    WriteWire();
}

void TAliasExchange::OnComm(int event)
{
    // Events outside a busy serial exchange are ignored, so a TCP exchange never reads the port.
    if (event != qv::SerialReceive || !busy_ || !serial_)
        return;
    tmr_Alias.stop();
    if (!CollectFrame(Port)) {
        // The rest of the frame has the reply time to come.
        tmr_Alias.start();
        return;
    }
    OnSerialFrame();
}

void TAliasExchange::OnSerialFrame()
{
    // The protocol width is checked before the checksum, and either failure ends the exchange.
    if (ProtocolType != 32) {
        ShowProtocolProblem(host_);
        Idle();
        return;
    }
    if (!TMscomm_global::CheckFrame()) {
        Idle();
        ShowChecksumProblem(host_);
        return;
    }
    // Byte 6 of the decoded frame is the command being answered.
    switch (RecvBuf[6]) {
    case 2:
        // This is the reply to command 2: counting restarts and item 0 goes out.
        counter_ = 0;
        SendSerial(0);
        Progress(4);
        return;
    case 38:
        // counter_ counts answered items; a record with an unknown code still advances it after
        // the message is shown.
        ++counter_;
        if (!TakeRecord(SerialRecord()))
            host_.ShowMessage(QCoreApplication::translate("TAliasExchange", "Считывание неудачно!"),
                              QCoreApplication::translate("TAliasExchange", "错误"), kErrorIcon);
        break;
    case 39:
        ++counter_;
        break;
    default:
        // Not an answer of this exchange: the reply timer still runs for it.
        tmr_Alias.start();
        return;
    }
    // The pass ends when counter_ reaches kAliasCount, which means every index from 0 up has had
    // its reply.
    if (counter_ > kAliasCount - 1) {
        Idle();
        if (mode_ == Mode::Read)
            host_.ShowMessage(QCoreApplication::translate("TAliasExchange", "读取选项别名成功！"),
                              QCoreApplication::translate("TAliasExchange", "Приглашение"), kInfoIcon);
        else
            host_.ShowMessage(QCoreApplication::translate("TAliasExchange", "Успех"),
                              QCoreApplication::translate("TAliasExchange", "Приглашение"), kInfoIcon);
        return;
    }
    SendSerial(counter_);
    // Adding 1 counts the item just sent as done, so the bar reaches 100 when the last item goes
    // out.
    Progress((counter_ + 1) * 100 / kAliasCount);
}

bool TAliasExchange::TakeRecord(const ItemTextRecord& r)
{
    // A code outside both alias ranges is refused, and no edit changes.
    const int index = AliasIndex(r.Code);
    if (index < 0)
        return false;
    host_.SetEditText(index, r.TextString());
    return true;
}

void TAliasExchange::Timeout()
{
    tmr_Alias.stop();
    if (!busy_)
        return;
    // On serial, a timeout resends the last request up to kItemResends times; on TCP, or on serial
    // after the last resend, the exchange gives up.
    if (serial_ && resends_ < kItemResends) {
        ++resends_;
        if (!TMscomm_global::OpenPort(Port)) {
            Idle();
            return;
        }
        WriteWire();
        return;
    }
    // Closing the port or aborting the socket drops any answer that might still arrive.
    if (serial_)
        Port.close();
    else
        CSock_Alias->abort();
    Idle();
    host_.ShowMessage(QCoreApplication::translate("TAliasExchange", "Прибор не отвечает!"),
                      QCoreApplication::translate("TAliasExchange", "Подсказка"), kInfoIcon);
}

void TAliasExchange::StartTcp(Mode mode, const QString& address, quint16 port)
{
    serial_ = false;
    mode_ = mode;
    // Any earlier connection is dropped and the reader is emptied, so leftover bytes are not taken
    // for replies of this pass.
    CSock_Alias->abort();
    reader_.Clear();
    busy_ = true;
    CSock_Alias->connectToHost(address, port);
    host_.SetBusyCursor(true);
    // The connect interval covers both connecting and the reply to the identify message.
    tmr_Alias.setInterval(kAliasConnectMs);
    tmr_Alias.start();
}

void TAliasExchange::SendTcp(const QByteArray& body)
{
    // Messages are dropped silently while the socket is not connected.
    if (CSock_Alias->state() == QAbstractSocket::ConnectedState)
        SocketSendWithLength(*CSock_Alias, reinterpret_cast<const std::uint8_t*>(body.constData()),
                             int(body.size()));
}

void TAliasExchange::CSock_AliasConnect()
{
    // The buttons are locked only once the connection stands, so a failed connect leaves them
    // usable.
    host_.SetButtons(false);
    SendTcp(QByteArray(reinterpret_cast<const char*>(kIdentify), 2));
}

void TAliasExchange::CSock_AliasRead()
{
    reader_.Append(CSock_Alias->readAll());
    while (const auto r = reader_.Next()) {
        // Replies that arrive after the exchange ended are still drained from the reader but are
        // not acted on.
        if (!busy_)
            continue;
        OnTcpReply(*r);
    }
}

void TAliasExchange::OnTcpReply(const TNetReplyReader::Reply& r)
{
    tmr_Alias.stop();
    switch (r.Code) {
    case 8:
        // Rest[1] of the identify reply is compared with MachineType; counter_ starts at 1 so the
        // bar shows a first step.
        if (std::uint8_t(r.Rest[1]) == MachineType) {
            counter_ = 1;
            sent_ = 0;
            host_.SetButtons(false);
            Progress(counter_ * 100 / kAliasCount);
            PaceNext();
        } else {
            // Nothing will be exchanged with this instrument: give the window back.
            SendTcp(QByteArray(reinterpret_cast<const char*>(kGoodbye), 2));
            CSock_Alias->disconnectFromHost();
            Idle();
            host_.ShowMessage(QCoreApplication::translate(
                                  "TAliasExchange", "Неверная модель ПО прибора, сотрите часть ссылок!"),
                              QCoreApplication::translate("TAliasExchange", "错误"), kWarningIcon);
        }
        return;
    case 4: {
        // A read reply carries the record: TakeRecord fills the matching edit, and the record's
        // code decides whether the pass is over.
        const ItemTextRecord rec = ItemTextRecord::FromBytes(r.Rest);
        ++counter_;
        Progress(counter_ * 100 / kAliasCount);
        TakeRecord(rec);
        TcpItemDone(rec.Code);
        return;
    }
    case 5:
        // A write reply carries only the item code, in Rest[0].
        ++counter_;
        Progress(counter_ * 100 / kAliasCount);
        TcpItemDone(std::uint8_t(r.Rest[0]));
        return;
    case 255:
        // The instrument refused, and error_ now stops further sends. While pace_ still runs, its
        // next tick ends the pass and shows the failure; otherwise the exchange ends here without
        // a message.
        SendTcp(QByteArray(reinterpret_cast<const char*>(kGoodbye), 2));
        error_ = true;
        if (!pace_.isActive())
            Idle();
        return;
    default:
        // Not asked for; what was asked still has its time to come.
        tmr_Alias.start();
        return;
    }
}

void TAliasExchange::TcpItemDone(std::uint8_t code)
{
    // Only the reply for code 43, the last alias code, ends the pass.
    if (code != 43) {
        // The rest of the replies have the item time to come.
        tmr_Alias.start();
        return;
    }
    SendTcp(QByteArray(reinterpret_cast<const char*>(kGoodbye), 2));
    pace_.stop();
    sent_ = kAliasCount;
    Idle();
    // The success message appears only if no failure was flagged during the pass.
    if (!error_)
        host_.ShowMessage(mode_ == Mode::Read
                              ? QCoreApplication::translate("TAliasExchange", "读取选项别名成功！")
                              : QCoreApplication::translate("TAliasExchange", "Успех"),
                          QCoreApplication::translate("TAliasExchange", "Приглашение"), kInfoIcon);
}

void TAliasExchange::PaceNext()
{
    pace_.stop();
    // Requests go out one per pace tick without waiting for replies. Each send restarts the reply
    // timer with the item interval, so it can only time out after sending has stopped.
    if (sent_ < kAliasCount && !error_) {
        const std::uint8_t code = AliasCode(sent_);
        SendTcp(mode_ == Mode::Read ? ItemReadMessage(code)
                                    : ItemWriteMessage(ItemTextRecord::Make(code, host_.EditText(sent_))));
        ++sent_;
        tmr_Alias.setInterval(kAliasItemMs);
        tmr_Alias.start();
        pace_.start();
        return;
    }
    // Both passes are out (or a failure stopped them).
    sent_ = kAliasCount;
    // With no error, the pass stays open for the remaining replies; only a failure ends it here.
    if (error_) {
        Idle();
        host_.ShowMessage(mode_ == Mode::Read
                              ? QCoreApplication::translate("TAliasExchange", "Считывание неудачно!")
                              : QCoreApplication::translate("TAliasExchange", "Сбой"),
                          QCoreApplication::translate("TAliasExchange", "错误"), kErrorIcon);
    }
}

void TAliasExchange::Stop()
{
    // Stops both timers and clears busy_ without touching the window. A connected link gets the
    // goodbye, flushed before disconnecting, and abort then drops anything left.
    tmr_Alias.stop();
    pace_.stop();
    busy_ = false;
    if (CSock_Alias->state() == QAbstractSocket::ConnectedState) {
        SendTcp(QByteArray(reinterpret_cast<const char*>(kGoodbye), 2));
        CSock_Alias->flush();
        CSock_Alias->disconnectFromHost();
    }
    CSock_Alias->abort();
    Port.close();
}

// ---- Impedance values ----------------------------------------------------

namespace {
// Position i holds the code of edit i and radio button i.
constexpr std::uint8_t kSetRCodes[] = {'1', '2', '3', '4', 'A', 'B', 'C'};

} // namespace

int TSetRExchange::EditIndex(std::uint8_t code)
{
    // For example, code 'B' gives 5 and CodeOf(5) gives 'B'; an unknown code gives -1, and CodeOf
    // gives 0 for any index outside 0..6.
    for (int i = 0; i < 7; ++i)
        if (kSetRCodes[i] == code)
            return i;
    return -1;
}

std::uint8_t TSetRExchange::CodeOf(int index)
{
    return index >= 0 && index < 7 ? kSetRCodes[index] : 0;
}

TSetRExchange::TSetRExchange(TItemHost& host, QObject* parent)
    : QObject(parent), host_(host), ClientSocket1(new QTcpSocket(this))
{
    Configure(Port);
    connect(&Port, &qv::SerialPort::commEvent, this, &TSetRExchange::OnComm);
    Timer1.setInterval(kSetRTimeoutMs);
    // Timer1 fires once per start; it reports through the host but leaves the port and socket
    // open.
    connect(&Timer1, &ClockTimer::timeout, this, [this] {
        Timer1.stop();
        host_.ShowMessage(QCoreApplication::translate("TSetRExchange", "timeout"), {}, 0);
    });
    connect(ClientSocket1, &QTcpSocket::readyRead, this, &TSetRExchange::ClientSocket1Read);
}

TSetRExchange::~TSetRExchange()
{
    Stop();
}

void TSetRExchange::OpenTcp(const QString& address, quint16 port)
{
    Serial = false;
    // Any earlier connection is dropped before connecting again.
    ClientSocket1->abort();
    ClientSocket1->connectToHost(address, port);
}

void TSetRExchange::Read()
{
    Start(false);
}

void TSetRExchange::Write()
{
    Start(true);
}

void TSetRExchange::Start(bool write)
{
    write_ = write;
    // Serial sends command 2 first, and the item request follows on its reply.
    if (Serial) {
        if (!TMscomm_global::OpenPort(Port))
            return;
        TMscomm_global::ResetReceive();
        if (!TMscomm_global::PrepareCommand(2))
            return;
        Port.write(StrToVarByteArray(WireText));
        Timer1.start();
        return;
    }
    // TCP sends the item request straight away, for the code selected now.
    const int index = EditIndex(Selected);
    if (index < 0) {
        host_.ShowMessage(QCoreApplication::translate("TSetRExchange", "Index Error!"), {}, 0);
        return;
    }
    const QByteArray body = write ? ItemWriteMessage(ItemTextRecord::Make(Selected, host_.EditText(index)))
                                  : ItemReadMessage(Selected);
    // Length first, then the message: what ClientSendWithLength sends.
    ClientSendWithLength(*ClientSocket1, reinterpret_cast<const std::uint8_t*>(body.constData()),
                         int(body.size()));
    Timer1.start();
}

void TSetRExchange::OnComm(int event)
{
    if (event != qv::SerialReceive)
        return;
    // Timer1 is restarted only if it was running, so unasked-for bytes do not start a timeout.
    const bool timing = Timer1.isActive();
    Timer1.stop();
    if (!CollectFrame(Port)) {
        if (timing)
            Timer1.start();
        return;
    }
    OnSerialFrame();
}

void TSetRExchange::OnSerialFrame()
{
    if (ProtocolType != 32) {
        ShowProtocolProblem(host_);
        return;
    }
    if (!TMscomm_global::CheckFrame()) {
        ShowChecksumProblem(host_);
        return;
    }
    switch (RecvBuf[6]) {
    case 2: {
        // The item asked for is the one selected now.
        const int index = EditIndex(Selected);
        // Write needs a valid edit index to get the text, while read sends the code alone.
        if (write_) {
            if (index < 0) {
                host_.ShowMessage(QCoreApplication::translate("TSetRExchange", "Index Error!"), {}, 0);
                return;
            }
            if (!PrepareItemWrite(ItemTextRecord::Make(Selected, host_.EditText(index))))
                return;
        } else if (!PrepareItemRead(Selected)) {
            return;
        }
        if (!TMscomm_global::OpenPort(Port))
            return;
        Port.write(StrToVarByteArray(WireText));
        Timer1.start();
        return;
    }
    case 38:
        // Each serial exchange ends on its reply: a record fills its edit, and 39 shows OK.
        TakeRecord(SerialRecord());
        return;
    case 39:
        host_.ShowMessage(QCoreApplication::translate("TSetRExchange", "OK"), {}, 0);
        return;
    default:
        return;
    }
}

void TSetRExchange::TakeRecord(const ItemTextRecord& r)
{
    const int index = EditIndex(r.Code);
    if (index < 0) {
        host_.ShowMessage(QCoreApplication::translate("TSetRExchange", "Error"), {}, 0);
        return;
    }
    host_.SetEditText(index, r.TextString());
    host_.ShowMessage(QCoreApplication::translate("TSetRExchange", "OK"), {}, 0);
}

void TSetRExchange::ClientSocket1Read()
{
    reader_.Append(ClientSocket1->readAll());
    while (const auto r = reader_.Next()) {
        // Only replies 4 and 5 stop the timer; any other reply leaves it running.
        if (r->Code != 4 && r->Code != 5)
            continue;
        Timer1.stop();
        if (r->Code == 4)
            TakeRecord(ItemTextRecord::FromBytes(r->Rest));
        else
            host_.ShowMessage(QCoreApplication::translate("TSetRExchange", "OK"), {}, 0);
    }
}

void TSetRExchange::Stop()
{
    Timer1.stop();
    if (ClientSocket1->state() == QAbstractSocket::ConnectedState) {
        // The goodbye is flushed before disconnecting, so it leaves before abort drops the link.
        ClientSendWithLength(*ClientSocket1, kGoodbye, 2);
        ClientSocket1->flush();
        ClientSocket1->disconnectFromHost();
    }
    ClientSocket1->abort();
    Port.close();
}
