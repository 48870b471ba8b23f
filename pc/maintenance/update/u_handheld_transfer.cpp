/*
 * Sends a list of files to the handheld one at a time, over TCP through the socket handlers or
 * over the serial link through Port and the TMscomm_global codec, and builds the header, piece and
 * serial frames it sends. Each request arms ReplyTimer, and each reply handler acts only when
 * state_ matches the step it answers, so late or repeated replies fall through. Pauses between
 * steps run on pause_, and PauseDone resumes them from the state that After stored. fileIndex_
 * walks the files, with file_ holding the open file and size_ its length. Ending paths other than
 * Stop go through GoIdle, which stops both timers, closes the port and the file, and tells the
 * host.
 */
#include "u_handheld_transfer.h"

#include "cp1251.h"
#include "link_globals.h"
#include "u_NetData.h"
#include "u_commfun.h"
#include "update_boxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTcpSocket>

#include <algorithm>
#include <cstring>

// Keeps every default of THandheldTransferVariant and sets only the status texts, so the update
// windows get 2048-byte pieces, the start and end messages, and request 48 after the last serial
// file.
THandheldTransferVariant UpdateTransferVariant()
{
    THandheldTransferVariant v;
    v.StatusBeforeFile = QCoreApplication::translate("THandheldTransfer", "Передача файла:");
    v.SerialStatusBeforeFile = QCoreApplication::translate("THandheldTransfer", "Передача файла:");
    return v;
}

// Template synchronisation uses 1024-byte TCP pieces with no pauses around the header, no start or
// end messages, no status after each file and no serial request 48; the DoneText box takes the
// place of the success message, and 80 ms pass between encoding a serial piece and writing it.
THandheldTransferVariant SyncTransferVariant()
{
    THandheldTransferVariant v;
    v.PieceData = 1024;
    v.PauseBeforeHeaderMs = 0;
    v.PauseAfterHeaderMs = 0;
    v.PieceWaitMs = 2500;
    v.StatusBeforeFile = QCoreApplication::translate("THandheldTransfer", "Синхронизация файла:");
    v.SerialStatusBeforeFile = v.StatusBeforeFile;
    v.SendStartAndEnd = false;
    v.StatusAfterFile = false;
    v.NoAnswerFails = false;
    v.SerialStatusNamePart = true;
    v.SerialPiecePauseMs = 80;
    v.SerialFinish = false;
    v.BadFrameBox = true;
    v.DoneText = QCoreApplication::translate("THandheldTransfer", "Закончить");
    return v;
}

// Leaves the port untouched unless ConnectType is 0; only then is it set to ComPortNo at 19200
// baud.
void ConfigureSerial(THandheldTransfer& t)
{
    if (ConnectType != 0)
        return;
    t.Port.setCommPort(ComPortNo);
    t.Port.setSettings(QStringLiteral("19200,N,8,1"));
}

// Chooses between two texts depending on whether ProtocolType is 8 or any other value;
// OnSerialFrame calls it when ProtocolType is not 32 and then fails the transfer.
void ShowProtocolTypeError(THandheldTransferHost& host)
{
    const char* const c = "THandheldTransfer";
    if (ProtocolType == 8)
        host.ShowMessage(QCoreApplication::translate(c, "ПО используется только для 32-хбитных приборов!") +
                             QStringLiteral("\n\r") + QCoreApplication::translate(c, "Свяжитесь с производителем!"),
                         QCoreApplication::translate(c, "Подсказка"), kInfoFlags);
    else
        host.ShowMessage(
            QCoreApplication::translate(c, "Ошибки в записях о типах протоколов в файле конфигурации.") +
                QStringLiteral("\n\r") +
                QCoreApplication::translate(c, "Проверьте и в случае повреждения файла конфигурации сообщите нам."),
            QCoreApplication::translate(c, "Подсказка"), 0x2030);
}

QString NoAnswerText()
{
    return QCoreApplication::translate("THandheldTransfer", "Прибор не отвечает!");
}

QString TransferDoneText()
{
    return QCoreApplication::translate("THandheldTransfer", "Обновление удачно завершено.");
}

QString UpdateFailedText()
{
    return QCoreApplication::translate("THandheldTransfer", "Обновление неудачно. Проверьте прибор!");
}

// Rejects an empty name, any folder separator and NUL, then round-trips the name through code page
// 1251: a character the code page cannot hold comes back different and the name is refused. A name
// of 20 bytes with maxBytes 15 is refused too.
std::optional<QByteArray> HandheldFileName(const QString& name, int maxBytes)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)))
        return std::nullopt;
    const QByteArray bytes = qv::toCp1251(name);
    if (qv::fromCp1251(bytes) != name || bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}

// Builds the 40-byte TCP file header: byte 0 is 9, the code its acknowledgement also carries;
// bytes 4..7 hold the size low byte first (5000 gives 88 13 00 00); bytes 8..38 hold the name, cut
// at 31 bytes and zero-padded; byte 39 holds the file type.
QByteArray UpdateFileHeader(quint32 size, const QByteArray& name, std::uint8_t type)
{
    QByteArray h(kHeaderBytes, '\0');
    h[0] = 9;
    for (int i = 0; i < 4; ++i)
        h[4 + i] = char((size >> (8 * i)) & 0xFF);
    std::memcpy(h.data() + 8, name.constData(), std::size_t(std::min<qsizetype>(name.size(), kTcpNameBytes)));
    h[39] = char(type);
    return h;
}

// Builds the fixed 2054-byte TCP piece: byte 0 is 10, bytes 2..3 hold the data length low byte
// first, the data starts at byte 4, and byte 2052 holds the last-piece flag. A 904-byte final
// piece gives 88 03 in bytes 2..3 and 1 in byte 2052; data past 2048 bytes is cut, since 4 + 2048
// reaches the flag byte.
QByteArray UpdateFilePiece(const QByteArray& data, bool last)
{
    QByteArray p(kPieceBytes, '\0');
    p[0] = 10;
    const auto n = std::min<qsizetype>(data.size(), 2048);
    p[2] = char(n & 0xFF);
    p[3] = char((n >> 8) & 0xFF);
    std::memcpy(p.data() + 4, data.constData(), std::size_t(n));
    p[2052] = last ? 1 : 0;
    return p;
}

// Builds the 1053-byte serial piece frame before encoding. It starts with a 7-byte head whose last
// byte, 41, sits where OnSerialFrame reads the command, followed by the name in bytes 7..21 (at
// most 15 bytes). Byte 22 holds the last flag, bytes 23..24 the piece index and bytes 25..26 the
// data length, both low byte first. Up to 1024 data bytes start at byte 27, and the two closing
// bytes are FF FE.
QByteArray SerialPieceFrame(const QByteArray& name, bool last, std::uint16_t index, const QByteArray& data)
{
    QByteArray f(kSerialPieceFrame, '\0');
    const char head[] = {char(0xFD), char(0xFF), char(0xFF), char(0xFF), 0x04, 0x1D, 41};
    std::memcpy(f.data(), head, sizeof head);
    std::memcpy(f.data() + 7, name.constData(), std::size_t(std::min<qsizetype>(name.size(), kSerialNameBytes)));
    f[22] = last ? 1 : 0;
    f[23] = char(index & 0xFF);
    f[24] = char(index >> 8);
    const auto n = std::min<qsizetype>(data.size(), kSerialPieceData);
    f[25] = char(n & 0xFF);
    f[26] = char((n >> 8) & 0xFF);
    std::memcpy(f.data() + 27, data.constData(), std::size_t(n));
    f[1051] = char(0xFF);
    f[1052] = char(0xFE);
    return f;
}

void TUpdateReplyReader::Append(const QByteArray& bytes)
{
    buffer_.append(bytes);
}

// Returns one whole reply per call and leaves a partial one waiting. With 8 0 1 5 9 0 buffered,
// the first call yields code 8, Second 0 and Model 5 and removes four bytes, and the second call
// yields code 9; a lone 9 yields nothing until its second byte comes. A leading 255 clears
// everything buffered and is returned at once.
std::optional<TUpdateReplyReader::Reply> TUpdateReplyReader::Next()
{
    if (buffer_.isEmpty())
        return std::nullopt;
    const auto code = std::uint8_t(buffer_[0]);
    if (code == 255) {
        buffer_.clear();
        return Reply{255, 0, 0};
    }
    const int n = ReplyLength(code);
    if (buffer_.size() < n)
        return std::nullopt;
    Reply r{code, std::uint8_t(buffer_[1]), n == 4 ? std::uint8_t(buffer_[3]) : std::uint8_t(0)};
    buffer_.remove(0, n);
    return r;
}

THandheldTransfer::THandheldTransfer(THandheldTransferHost& host, THandheldTransferVariant variant,
                                     QObject* parent)
    : QObject(parent), host_(host), variant_(std::move(variant))
{
    // The timer is stopped first, so one arming gives one timeout. On serial the request is
    // resent; on TCP, NoAnswer counts the file as failed only while a header or piece
    // acknowledgement was awaited.
    connect(&ReplyTimer, &ClockTimer::timeout, this, [this] {
        ReplyTimer.stop();
        if (serial_)
            SerialTimeout();
        else
            NoAnswer(state_ == State::AwaitHeader || state_ == State::AwaitPiece);
    });
    connect(&pause_, &ClockTimer::timeout, this, &THandheldTransfer::PauseDone);
    Port.setInBufferSize(int(kLinkBufferSize));
    Port.setReceiveThreshold(1);
    connect(&Port, &qv::SerialPort::commEvent, this, &THandheldTransfer::OnComm);
}

THandheldTransfer::~THandheldTransfer()
{
    // stopping_ is set before Stop and stays set, so a GoIdle reached during teardown does not
    // call TransferIdle.
    stopping_ = true;
    Stop();
}

// This is the common end of a transfer: state Idle and cancelled_ set make a pending BeginFile or
// reply handler do nothing. The host hides progress and the busy cursor and, unless stopping, is
// told the transfer is idle. The socket is not closed here.
void THandheldTransfer::GoIdle()
{
    ReplyTimer.stop();
    pause_.stop();
    Port.close();
    CloseFile();
    state_ = State::Idle;
    cancelled_ = true;
    host_.SetProgressVisible(false);
    host_.SetBusyCursor(false);
    if (!stopping_)
        host_.TransferIdle();
}

// Shows a status only when a non-null text is given, so Fail() keeps the current status line.
void THandheldTransfer::Fail(const QString& status)
{
    failed_ = true;
    if (!status.isNull())
        host_.SetStatus(status);
    GoIdle();
}

void THandheldTransfer::Stop()
{
    // Stop never tells the host, and leaves progress and cursor as they were. stopping_ is raised
    // only while it runs and then restored, so a later transfer's GoIdle still reaches the host.
    const bool wasStopping = stopping_;
    stopping_ = true;
    ReplyTimer.stop();
    pause_.stop();
    if (socket_) {
        if (socket_->state() == QAbstractSocket::ConnectedState) {
            // The 254,1 goodbye goes only on a connected socket, with up to 10 ms for it to be
            // written before the socket is aborted.
            const std::uint8_t bye[] = {254, 1};
            SocketSendWithLength(*socket_, bye, 2);
            socket_->waitForBytesWritten(10);
        }
        CloseSocket();
    }
    Port.close();
    CloseFile();
    state_ = State::Idle;
    cancelled_ = true;
    stopping_ = wasStopping;
}

// socket_ is cleared and the socket's signals to this object are cut before abort, so abort cannot
// re-enter OnDisconnected or OnSocketError. deleteLater is used because this may run inside one of
// that socket's own signals.
void THandheldTransfer::CloseSocket()
{
    if (!socket_)
        return;
    QTcpSocket* s = socket_;
    socket_ = nullptr;
    s->disconnect(this);
    s->abort();
    s->deleteLater();
}

// Restarts the single reply timer, so a new request replaces whatever wait was running.
void THandheldTransfer::ArmReply(int ms)
{
    ReplyTimer.setInterval(ms);
    ReplyTimer.start();
}

// The pause state is set before the timer starts, so a reply arriving during the pause fails its
// state check in OnReply or OnSerialFrame and is ignored.
void THandheldTransfer::After(int ms, State pauseState)
{
    state_ = pauseState;
    pause_.setInterval(ms);
    pause_.start();
}

void THandheldTransfer::PauseDone()
{
    pause_.stop();
    // Resumes the step that After deferred, chosen by state_; a pause whose state was since
    // overwritten does nothing.
    switch (state_) {
    case State::PauseHeader:
        SendHeader();
        break;
    case State::PauseAfterHeader:
        piece_ = 0;
        SendNextPiece();
        break;
    case State::PauseAfterFile:
        // The file index advances only here, so fileIndex_ still names the finished file during
        // its pause.
        ++fileIndex_;
        BeginFile();
        break;
    case State::SerialPiecePause:
        state_ = State::SerialPiece;
        WriteWire();
        break;
    default:
        break;
    }
}

// Opens files_[fileIndex_] afresh, showing the open error on failure, and records size_, from
// which the piece counts are derived.
bool THandheldTransfer::OpenFile()
{
    CloseFile();
    const THandheldFile& f = files_[fileIndex_];
    file_ = std::make_unique<QFile>(f.Path);
    if (!file_->open(QIODevice::ReadOnly)) {
        host_.ShowMessage(file_->errorString(), QString(), 0);
        file_.reset();
        return false;
    }
    size_ = file_->size();
    return true;
}

void THandheldTransfer::CloseFile()
{
    file_.reset();
}

// ---- TCP -------------------------------------------------------------------

void THandheldTransfer::StartTcp(std::vector<THandheldFile> files, const QString& host, quint16 port)
{
    // Stop runs first, so a socket, port or file left from an earlier run is closed before the
    // fields are reset.
    Stop();
    serial_ = false;
    files_ = std::move(files);
    fileIndex_ = 0;
    failed_ = false;
    cancelled_ = false;
    reader_.Clear();
    state_ = State::Connecting;
    auto* s = new QTcpSocket(this);
    Adopt(s);
    // Also bounds the connect itself.
    ArmReply(kReplyWaitMs);
    s->connectToHost(host, port);
}

// Takes ownership of a socket, new or handed over by ContinueTcp, and routes its connected,
// readyRead, disconnected and error signals to the handlers here.
void THandheldTransfer::Adopt(QTcpSocket* s)
{
    s->setParent(this);
    socket_ = s;
    connect(s, &QTcpSocket::connected, this, &THandheldTransfer::OnConnected);
    connect(s, &QTcpSocket::readyRead, this, &THandheldTransfer::OnReadyRead);
    connect(s, &QTcpSocket::disconnected, this, &THandheldTransfer::OnDisconnected);
    connect(s, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError e) { OnSocketError(static_cast<int>(e)); });
}

// Reset shared by the two Continue paths: timers are stopped and counters and flags cleared, while
// state_, the socket and the port are left to the caller.
void THandheldTransfer::Begin(std::vector<THandheldFile> files, bool serial)
{
    ReplyTimer.stop();
    pause_.stop();
    serial_ = serial;
    files_ = std::move(files);
    fileIndex_ = 0;
    failed_ = false;
    cancelled_ = false;
    resends_ = 0;
    reader_.Clear();
}

void THandheldTransfer::ContinueTcp(std::vector<THandheldFile> files, QTcpSocket* socket)
{
    CloseSocket();
    Begin(std::move(files), false);
    Adopt(socket);
    // A socket that is already down goes to OnDisconnected, which ends the transfer only if state_
    // is not Idle.
    if (socket->state() != QAbstractSocket::ConnectedState) {
        OnDisconnected();
        return;
    }
    // A non-Idle state before BeginFile lets the reply handlers and OnReadyRead's loop treat the
    // transfer as running.
    state_ = State::PauseAfterFile;
    BeginFile();
    // Bytes buffered before the handover raise no new readyRead, so they are read here.
    if (socket_ && socket_->bytesAvailable() > 0)
        OnReadyRead();
}

void THandheldTransfer::ContinueSerial(std::vector<THandheldFile> files)
{
    // Takes over an open port whose identify and entry are done, and goes straight to piece 0 of
    // the first file.
    Begin(std::move(files), true);
    state_ = State::SerialPiece;
    host_.SetProgressVisible(true);
    NextSerialFile();
}

// All files went, without start and end messages: the window says so and closes.
void THandheldTransfer::Finished()
{
    if (!variant_.DoneText.isEmpty())
        host_.ShowMessage(variant_.DoneText, tr("Приглашение"), 0x40);
    // The goodbye goes only when a socket exists; on the serial path this part is skipped, as
    // NextSerialFile has already closed the port.
    if (socket_) {
        SendTcp(QByteArray("\xFE\x01", 2));
        socket_->flush();
        CloseSocket();
    }
    GoIdle();
    host_.CloseWindow();
}

// Sends nothing once socket_ is null, so the goodbye calls after CloseSocket or on serial do
// nothing.
void THandheldTransfer::SendTcp(const QByteArray& body)
{
    if (socket_)
        SocketSendWithLength(*socket_, reinterpret_cast<const std::uint8_t*>(body.constData()), int(body.size()));
}

// The connect wait ends here; after 8,0, the reply 8 is awaited for kReplyWaitMs in Identify.
void THandheldTransfer::OnConnected()
{
    ReplyTimer.stop();
    host_.SetStatus(tr("Соединение успешно установлено"));
    SendTcp(QByteArray("\x08\x00", 2));
    host_.SetBusyCursor(true);
    state_ = State::Identify;
    ArmReply(kReplyWaitMs);
}

// Handles whole replies one at a time. The loop rechecks socket_ and state_ after each one,
// because a reply can close the socket or end the transfer and later replies must not act on it.
void THandheldTransfer::OnReadyRead()
{
    if (!socket_)
        return;
    reader_.Append(socket_->readAll());
    while (socket_ && state_ != State::Idle) {
        const auto r = reader_.Next();
        if (!r)
            break;
        OnReply(*r);
    }
}

void THandheldTransfer::OnReply(const TUpdateReplyReader::Reply& r)
{
    // Codes 8, 1, 9 and 10 act only in the state that awaits them and are otherwise dropped
    // without touching the timer; 255 acts in any state, and unknown codes are dropped.
    switch (r.Code) {
    case 8:
        if (state_ != State::Identify)
            return;
        ReplyTimer.stop();
        // Model is byte 3 of the four-byte reply 8; a mismatch ends the transfer before any file
        // is opened.
        if (r.Model == MachineType) {
            if (variant_.SendStartAndEnd) {
                SendTcp(QByteArray("\x01\x00", 2));
                state_ = State::Starting;
                ArmReply(kReplyWaitMs);
            } else {
                BeginFile();
            }
        } else {
            GoIdle();
            host_.ShowMessage(tr("Неверная модель ПО прибора, сотрите часть ссылок!"), tr("错误"), 0x2030);
        }
        return;
    case 1:
        // Second 2 acknowledges the start 1,0 and Second 1 acknowledges the end 1,1; a 1 with any
        // other Second or state is ignored.
        if (r.Second == 2 && state_ == State::Starting) {
            ReplyTimer.stop();
            BeginFile();
        } else if (r.Second == 1 && state_ == State::Ending) {
            ReplyTimer.stop();
            SendTcp(QByteArray("\xFE\x01", 2));
            if (socket_)
                socket_->flush();
            CloseSocket();
            GoIdle();
            host_.ShowMessage(TransferDoneText(), tr("Приглашение"), kInfoFlags);
            host_.CloseWindow();
        }
        return;
    case 9:
        if (state_ != State::AwaitHeader)
            return;
        ReplyTimer.stop();
        // After the header acknowledgement, the piece counter restarts at 0, either at once or in
        // PauseDone after PauseAfterHeaderMs.
        if (variant_.PauseAfterHeaderMs > 0) {
            After(variant_.PauseAfterHeaderMs, State::PauseAfterHeader);
        } else {
            piece_ = 0;
            SendNextPiece();
        }
        return;
    case 10:
        if (state_ != State::AwaitPiece)
            return;
        ReplyTimer.stop();
        SendNextPiece();
        return;
    case 255:
        ReplyTimer.stop();
        SendTcp(QByteArray("\xFE\x01", 2));
        reader_.Clear();
        // The handheld ends its side on 254, 1; the window must not say it twice.
        if (socket_)
            socket_->flush();
        CloseSocket();
        Fail();
        return;
    default:
        return;
    }
}

void THandheldTransfer::BeginFile()
{
    // BeginFile is also the re-entry point after each file's pause, so cancelled_ or a missing
    // socket makes a late call do nothing. Past the last file, 1,1 is sent when SendStartAndEnd is
    // set; otherwise Finished reports success directly.
    if (cancelled_ || !socket_)
        return;
    if (fileIndex_ >= files_.size()) {
        if (variant_.SendStartAndEnd) {
            SendTcp(QByteArray("\x01\x01", 2));
            state_ = State::Ending;
            ArmReply(kReplyWaitMs);
        } else {
            Finished();
        }
        return;
    }
    const THandheldFile& f = files_[fileIndex_];
    host_.SetStatus(variant_.StatusBeforeFile + QFileInfo(f.Path).fileName());
    host_.SetProgressVisible(true);
    host_.SetProgress(0);
    if (variant_.PauseBeforeHeaderMs > 0)
        After(variant_.PauseBeforeHeaderMs, State::PauseHeader);
    else
        SendHeader();
}

void THandheldTransfer::SendHeader()
{
    // A file that cannot be opened ends the whole transfer through FileDone(false).
    if (!OpenFile()) {
        FileDone(false);
        return;
    }
    const THandheldFile& f = files_[fileIndex_];
    SendTcp(UpdateFileHeader(quint32(size_), f.Name, f.Type));
    // Size 5000 with PieceData 2048 gives (5000 + 2047) / 2048 = 3 pieces; an empty file gives 0,
    // so its header acknowledgement leads straight to FileDone(true). The header carries the size
    // cut to 32 bits.
    pieces_ = int((size_ + variant_.PieceData - 1) / variant_.PieceData);
    piece_ = 0;
    state_ = State::AwaitHeader;
    ArmReply(variant_.HeaderWaitMs);
}

void THandheldTransfer::SendNextPiece()
{
    // Completion is tested first, so the acknowledgement of the last piece leads to FileDone(true)
    // before the connection checks.
    if (piece_ >= pieces_) {
        FileDone(true);
        return;
    }
    if (cancelled_ || !socket_ || socket_->state() != QAbstractSocket::ConnectedState || failed_) {
        FileDone(false);
        return;
    }
    ++piece_;
    const bool last = piece_ == pieces_;
    // Every piece but the last carries PieceData bytes and the last takes the rest: with size
    // 5000, piece 3 reads 5000 - 2 * 2048 = 904 bytes. A short read fails the file.
    const qint64 length = last ? size_ - qint64(pieces_ - 1) * variant_.PieceData : variant_.PieceData;
    const QByteArray data = file_->read(length);
    if (data.size() != length) {
        FileDone(false);
        return;
    }
    SendTcp(UpdateFilePiece(data, last));
    // Progress is pieces sent over pieces: piece 2 of 3 shows 66.
    host_.SetProgress(piece_ * 100 / pieces_);
    state_ = State::AwaitPiece;
    ArmReply(variant_.PieceWaitMs);
}

void THandheldTransfer::FileDone(bool ok)
{
    // Progress is hidden either way. A failure sends 254,1, closes the socket and ends the whole
    // transfer; success waits the file's PauseAfterMs in PauseAfterFile before PauseDone moves to
    // the next file.
    CloseFile();
    const THandheldFile& f = files_[fileIndex_];
    host_.SetProgressVisible(false);
    if (!ok) {
        if (variant_.StatusAfterFile)
            host_.SetStatus(f.Kind + tr("Обновление неудачно."));
        failed_ = true;
        if (socket_) {
            SendTcp(QByteArray("\xFE\x01", 2));
            CloseSocket();
        }
        GoIdle();
        return;
    }
    if (variant_.StatusAfterFile)
        host_.SetStatus(f.Kind + tr("Передача завершена"));
    After(f.PauseAfterMs, State::PauseAfterFile);
}

void THandheldTransfer::NoAnswer(bool fileFailed)
{
    // Runs on a TCP reply timeout, Connecting included. The goodbye and socket close happen in
    // every case. failed_ and the per-file failure status are set only when a header or piece was
    // awaited, NoAnswerFails holds and a file is current; otherwise the transfer just goes idle
    // with the no-answer box.
    if (state_ == State::Idle)
        return;
    SendTcp(QByteArray("\xFE\x01", 2));
    if (socket_)
        socket_->flush();
    CloseSocket();
    host_.SetStatus(tr("Отключено"));
    if (fileFailed && variant_.NoAnswerFails && fileIndex_ < files_.size()) {
        failed_ = true;
        GoIdle();
        host_.ShowMessage(NoAnswerText(), tr("Подсказка"), kInfoFlags);
        host_.SetStatus(files_[fileIndex_].Kind + tr("Обновление неудачно."));
        return;
    }
    GoIdle();
    host_.ShowMessage(NoAnswerText(), tr("Подсказка"), kInfoFlags);
}

void THandheldTransfer::OnDisconnected()
{
    // The instrument closed the connection: the transfer ends without a box and without setting
    // failed_.
    if (state_ == State::Idle)
        return;
    CloseSocket();
    host_.SetStatus(tr("Отключено"));
    GoIdle();
}

void THandheldTransfer::OnSocketError(int code)
{
    // Any other socket error ends the transfer as failed, with the error's numeric code in the
    // status.
    if (state_ == State::Idle)
        return;
    // The instrument closing the connection is the disconnect, not an error.
    if (code == QAbstractSocket::RemoteHostClosedError)
        return;
    CloseSocket();
    host_.SetStatus(QStringLiteral("Socket:#%1").arg(code));
    Fail();
}

// ---- Serial ----------------------------------------------------------------

void THandheldTransfer::StartSerial(std::vector<THandheldFile> files)
{
    Stop();
    serial_ = true;
    files_ = std::move(files);
    fileIndex_ = 0;
    failed_ = false;
    cancelled_ = false;
    resends_ = 0;
    // The receive state is reset before the port opens; a port that cannot be opened fails the
    // transfer at once, and request 2 starts identification.
    TMscomm_global::ResetReceive();
    if (!TMscomm_global::OpenPort(Port)) {
        Fail();
        return;
    }
    SendSerialRequest(2);
    state_ = State::SerialIdentify;
}

void THandheldTransfer::WriteWire()
{
    // A closed port is reopened first. Each write sends WireText as it stands, so a resend repeats
    // it, and each write arms the 3000 ms reply wait.
    if (!Port.isOpen() && !TMscomm_global::OpenPort(Port)) {
        Fail();
        return;
    }
    Port.write(StrToVarByteArray(WireText));
    ArmReply(kSerialReplyMs);
}

void THandheldTransfer::SendSerialRequest(int command)
{
    if (!TMscomm_global::PrepareCommand(command)) {
        Fail();
        return;
    }
    // The resend count restarts with each new request.
    resends_ = 0;
    WriteWire();
}

void THandheldTransfer::SerialTimeout()
{
    if (state_ == State::Idle)
        return;
    // Successive timeouts take resends_ from 0 to 1, 2 and 3, each rewriting the request; the
    // fourth timeout fails the transfer with the no-answer box.
    if (resends_ < kSerialResends) {
        ++resends_;
        WriteWire();
        return;
    }
    failed_ = true;
    GoIdle();
    host_.ShowMessage(NoAnswerText(), tr("Подсказка"), kInfoFlags);
}

void THandheldTransfer::OnComm(int event)
{
    // Only event 2 is handled, and nothing is handled once Idle. A partial or discarded frame
    // rearms the wait rather than failing; a whole frame is unpacked, the receive state is reset
    // for the next one, and the frame is handled.
    if (event != 2 || state_ == State::Idle)
        return;
    const QByteArray bytes = Port.readAll();
    if (bytes.isEmpty())
        return;
    LinkState = 1;
    switch (TMscomm_global::AppendRaw(bytes)) {
    case TMscomm_global::RawStatus::Incomplete:
    case TMscomm_global::RawStatus::Discarded:
        // The rest of the reply (or the next one) has the reply time to come.
        ArmReply(kSerialReplyMs);
        return;
    case TMscomm_global::RawStatus::Complete:
        break;
    }
    TMscomm_global::UnpackFrame(RawBuf.data(), RawCount);
    TMscomm_global::ResetReceive();
    OnSerialFrame();
}

void THandheldTransfer::OnSerialFrame()
{
    // Checks run in order: protocol type, frame checksum, then command against state. A bad
    // checksum only rearms the wait and sends nothing. It shares resends_ with the timeouts, so
    // three bad frames with no good one between fail the transfer, and fewer do if timeouts
    // already raised the count.
    if (ProtocolType != 32) {
        ShowProtocolTypeError(host_);
        Fail();
        return;
    }
    if (!TMscomm_global::CheckFrame()) {
        host_.SetStatus(tr("Ошибка в контрольной сумме принятого пакета!"));
        ++resends_;
        if (resends_ < kSerialResends) {
            ArmReply(kSerialReplyMs);
            return;
        }
        const QString text = tr("Приняты три последовательных пакета данных с ошибками, проверьтеподключение к прибору!");
        if (variant_.BadFrameBox)
            host_.ShowMessage(text, tr("错误"), 0x2010);
        Fail(text);
        return;
    }
    // A byte the reply does not hold reads as -1, never as a byte of an older reply.
    const auto at = [](int i) { return i < RecvLen ? int(RecvBuf[std::size_t(i)]) : -1; };
    // Byte 6 holds the command, at the position where SerialPieceFrame puts 41.
    const int command = RecvBuf[6];
    if (state_ == State::SerialPiecePause)
        return; // the next piece is on its way
    if (command == 2 && state_ == State::SerialIdentify) {
        resends_ = 0;
        // Byte 8 of the identify reply must equal MachineType; otherwise the window closes with a
        // prompt to reconnect and LinkState returns to 0.
        if (at(8) == MachineType) {
            host_.SetBusyCursor(true);
            state_ = State::SerialEntering;
            SendSerialRequest(16);
            return;
        }
        GoIdle();
        host_.ShowMessage(tr("Вы выбрали новый типа прибора, попытайтесь подключиться к прибору снова!"),
                          tr("Подсказка"), kInfoFlags);
        LinkState = 0;
        host_.CloseWindow();
        return;
    }
    if (command == 16 && state_ == State::SerialEntering) {
        resends_ = 0;
        host_.SetProgressVisible(true);
        NextSerialFile();
        return;
    }
    if (command == 41 && state_ == State::SerialPiece) {
        // The echoed index is in bytes 23 and 24, low byte first; a reply too short to hold byte
        // 24 gives -1, which matches no piece index.
        const int echoed = at(24) < 0 ? -1 : at(23) | (at(24) << 8);
        if (echoed != piece_)
            return; // an echo of an earlier piece: the outstanding one keeps its timer

        resends_ = 0;
        // Byte 22 echoes the last-piece flag: when set, the next file starts; when clear, the next
        // index goes out.
        if (at(22) == 1) {
            ++fileIndex_;
            NextSerialFile();
        } else {
            SendSerialPiece(std::uint16_t(piece_ + 1));
        }
        return;
    }
    // The reply to 48 ends the serial transfer as a success.
    if (command == 48 && state_ == State::SerialFinishing) {
        GoIdle();
        host_.ShowMessage(TransferDoneText(), tr("Приглашение"), kInfoFlags);
        host_.CloseWindow();
        return;
    }
    // Any command that does not match its state ends the transfer as failed.
    failed_ = true;
    GoIdle();
    host_.ShowMessage(tr("Неизвестная команда!"), tr("Подсказка"), kInfoFlags);
}

void THandheldTransfer::NextSerialFile()
{
    CloseFile();
    // Past the last file, SerialFinish chooses between request 48 and Finished, whose socket part
    // is skipped on serial.
    if (fileIndex_ >= files_.size()) {
        if (!variant_.SerialFinish) {
            Port.close();
            Finished();
            return;
        }
        state_ = State::SerialFinishing;
        SendSerialRequest(48);
        host_.SetStatus(QString());
        return;
    }
    if (!OpenFile()) {
        Fail();
        return;
    }
    host_.SetProgress(0);
    if (!SendSerialPiece(0))
        return;
    // The status is set only after piece 0 is queued, so a read failure leaves the earlier status
    // in place.
    const QString& path = files_[fileIndex_].Path;
    host_.SetStatus(variant_.SerialStatusBeforeFile +
                    (variant_.SerialStatusNamePart ? QFileInfo(path).fileName() : path));
    host_.SetBusyCursor(true);
}

bool THandheldTransfer::SendSerialPiece(std::uint16_t index)
{
    // Pieces are read by seeking to index * 1024, so any index can be rebuilt. Size 2048 gives
    // count 2, and index 1 is the last piece, reading 2048 - 1024 = 1024 bytes. An empty file
    // gives count 0 and is reported as a read error, as is an index past the end.
    const int count = int((size_ + kSerialPieceData - 1) / kSerialPieceData);
    const bool last = index + 1 == count;
    const qint64 length = last ? size_ - qint64(count - 1) * kSerialPieceData : kSerialPieceData;
    if (count == 0 || index >= count || !file_->seek(qint64(index) * kSerialPieceData)) {
        host_.ShowMessage(tr("Ошибка чтения файла!"), QString(), 0);
        Fail();
        return false;
    }
    const QByteArray data = file_->read(length);
    if (data.size() != length) {
        host_.ShowMessage(file_->errorString(), QString(), 0);
        Fail();
        return false;
    }
    const QByteArray frame = SerialPieceFrame(files_[fileIndex_].Name, last, index, data);
    // The frame reaches the codec through SendBuf and FrameLen; a failed EncodeFrame ends the
    // transfer.
    std::memcpy(SendBuf.data(), frame.constData(), std::size_t(frame.size()));
    FrameLen = std::int16_t(frame.size());
    if (!TMscomm_global::EncodeFrame()) {
        Fail();
        return false;
    }
    piece_ = index;
    resends_ = 0;
    // Progress counts the piece just queued: index 0 of 2 shows 50.
    host_.SetProgress((index + 1) * 100 / count);
    // With a pause, the reply timer is stopped so no resend fires before the piece is written;
    // PauseDone writes it and arms the wait.
    if (variant_.SerialPiecePauseMs > 0) {
        ReplyTimer.stop();
        After(variant_.SerialPiecePauseMs, State::SerialPiecePause);
        return true;
    }
    state_ = State::SerialPiece;
    WriteWire();
    return true;
}
