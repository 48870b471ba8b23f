/*
 * Runs an upload over TCP as a state machine. Socket bytes collect in a TNetReplyReader, which
 * hands out whole replies sized by their code. OnReply takes a reply only in the state that
 * Expecting names for its code and passes it to a handler for that code. Each handler sends the
 * next request and moves state_ through enter, which refuses any step not declared. TakePiece
 * stores pieces into RecordSlots or GraphSlots record by record; after the last one, a 100 ms
 * pause parses them. Time-outs, socket errors, disconnects, failure replies and limits all end
 * with state_ at Idle.
 */
#include "u_upload_net.h"

#include "DataFunc.h"
#include "link_globals.h"
#include "u_NetData.h"
#include "u_commfun.h"
#include "u_upload_areas.h"
#include "u_upload_rules.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QSignalBlocker>
#include <QTcpSocket>

#include <exception>

namespace {

Q_LOGGING_CATEGORY(lcNetUpload, "qv.upload.net")

using State = TNetUpload::State;
using Cursor = TUploadHost::Cursor;

// One allowed step of the state machine. Declared accepts only the steps listed in kTransitions,
// besides the ends to Idle and Closing.
struct Transition {
    State from;
    State to;
};
// Count -> Count is the repeated count request of a two-pass model. Finishing -> Count starts its
// second pass, and Finishing -> PictureCount starts the picture stage of model 44.
constexpr Transition kTransitions[] = {
    {State::Idle, State::Connecting},       {State::Connecting, State::Identify},
    {State::Identify, State::Version},      {State::Identify, State::Blocked},
    {State::Version, State::Count},         {State::Count, State::Count},
    {State::Count, State::Records},         {State::Records, State::Events},
    {State::Records, State::Finishing},     {State::Events, State::Finishing},
    {State::Finishing, State::Count},       {State::Finishing, State::PictureCount},
    {State::PictureCount, State::Pictures}, {State::Pictures, State::Finishing},
};

// The request of the goodbye: the instrument closes the connection on it.
constexpr std::uint8_t kGoodbye[] = {254, 1};

} // namespace

QString LostLinkText()
{
    return QCoreApplication::translate("TNetUpload", "Связь с прибором потеряна, загрузка прервана!");
}

// Only the length after the two header bytes depends on the code. An unknown code has none, so
// Next returns its header alone and OnReply drops it as unexpected.
int TNetReplyReader::RemainderLength(std::uint8_t code)
{
    switch (code) {
    // Codes 8, 6 and 16 carry two bytes: for 8 the model is at index 1, and for 6 and 16 a
    // little-endian count.
    case 8:
    case 6:
    case 16:
        return 2;
    case 11:
    case 5: // item written: its code
        return 1;
    case 4: // item read, or template signature: a code and 40 bytes
        return kTemplateReplyRemainder;
    case 7:
    case 12:
    case 17:
    case 26:
        return kNetPieceRemainder;
    default:
        return 0;
    }
}

// Returns nothing until both header bytes and the whole remainder are buffered, so a reply split
// across several readyRead calls is joined. For example, a piece reply (code 7) needs 2 + 1030 =
// 1032 bytes before it is taken out.
std::optional<TNetReplyReader::Reply> TNetReplyReader::Next()
{
    if (buffer_.size() < 2)
        return std::nullopt;
    const auto code = static_cast<std::uint8_t>(buffer_[0]);
    const int rest = RemainderLength(code);
    if (buffer_.size() < 2 + rest)
        return std::nullopt;
    Reply r{code, static_cast<std::uint8_t>(buffer_[1]), buffer_.mid(2, rest)};
    // Only the reply taken is removed; bytes of the following reply stay for the next call.
    buffer_.remove(0, 2 + rest);
    return r;
}

TNetPiece ReadNetPiece(const QByteArray& rest)
{
    // Data below points into the bytes of rest, so the piece is used only while the reply is
    // alive, as TakePiece does. require covers the whole 1030-byte layout before any field is
    // read.
    const qv::ByteReader r(rest.constData(), static_cast<std::size_t>(rest.size()), "piece reply");
    r.require(0, kNetPieceRemainder);
    TNetPiece p;
    p.Record = r.u8(0);
    p.Piece = r.u8(1);
    p.Length = r.u16le(2);
    p.Data = r.data() + 4;
    // The flag sits after the full 1024-byte data area, at offset 1028, whatever Length says.
    p.Last = r.u8(4 + kNetPieceData) == 1;
    return p;
}

const char* TNetUpload::StateName(State s)
{
    // Names follow the enum order; a value outside the table gives "?".
    static const char* const kNames[] = {"Idle",     "Connecting", "Identify", "Version",
                                         "Count",    "Records",    "Events",   "PictureCount",
                                         "Pictures", "Finishing",  "Blocked",  "Closing"};
    const auto i = static_cast<std::size_t>(s);
    return i < std::size(kNames) ? kNames[i] : "?";
}

// Idle is reachable from anywhere. Closing is reachable from any state but Idle, which OnFailure
// needs because a failure reply can come in any running state.
bool TNetUpload::Declared(State from, State to)
{
    // Every upload can end; a failure reply ends any upload that is running.
    if (to == State::Idle || (to == State::Closing && from != State::Idle))
        return true;
    for (const Transition& t : kTransitions)
        if (t.from == from && t.to == to)
            return true;
    return false;
}

// Idle here means a reply of that code is never taken; OnReply drops it.
TNetUpload::State TNetUpload::Expecting(std::uint8_t code)
{
    switch (code) {
    case 8:
        return State::Identify;
    case 11:
        return State::Version;
    case 6:
        return State::Count;
    case 7:
        return State::Records;
    case 12:
        return State::Events;
    case 16:
        return State::PictureCount;
    case 17:
        return State::Pictures;
    default:
        return State::Idle;
    }
}

TNetUpload::TNetUpload(TUploadHost& host, QObject* parent)
    : TUploadSession(host, parent), Port(upload::kInstrumentPort), CSock_upload(new QTcpSocket(this))
{
    // The socket's signals drive the whole upload; the error enum is passed on as an int.
    connect(CSock_upload, &QTcpSocket::connected, this, &TNetUpload::CSock_uploadConnect);
    connect(CSock_upload, &QTcpSocket::readyRead, this, &TNetUpload::CSock_uploadRead);
    connect(CSock_upload, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError e) { CSock_uploadError(static_cast<int>(e)); });
    connect(CSock_upload, &QTcpSocket::disconnected, this, &TNetUpload::CSock_uploadDisconnect);
    connect(&timer_com_resend, &ClockTimer::timeout, this, &TNetUpload::timer_com_resendTimer);
}

// Signals are blocked so that aborting runs no disconnect or error handler on an object being
// destroyed.
TNetUpload::~TNetUpload()
{
    QSignalBlocker quiet(CSock_upload);
    CSock_upload->abort();
}

bool TNetUpload::enter(State next)
{
    if (!Declared(state_, next)) {
        qCWarning(lcNetUpload) << "refused:" << StateName(state_) << "->" << StateName(next);
        return false;
    }
    qCDebug(lcNetUpload) << StateName(state_) << "->" << StateName(next);
    state_ = next;
    return true;
}

void TNetUpload::Start(int firstTimeoutMs)
{
    {
        // An earlier connection is aborted silently, so its disconnected signal cannot end the new
        // upload.
        QSignalBlocker quiet(CSock_upload);
        CSock_upload->abort();
    }
    // Leftover bytes of an earlier upload would otherwise be read as the first reply.
    reader_.Clear();
    timeoutMs_ = firstTimeoutMs;
    // state_ is set directly so that enter(Connecting) is always declared, whatever state an
    // earlier upload left.
    state_ = State::Idle;
    enter(State::Connecting);
    CSock_upload->connectToHost(InstrumentIP, Port);
    // This first time-out covers the connect; CSock_uploadConnect stops it.
    StartReplyTimer(timeoutMs_);
}

void TNetUpload::Stop()
{
    StopReplyTimer();
    CancelPause();
    // state_ goes to Idle before the goodbye, so a reply or disconnect that it causes is ignored
    // by the handlers.
    state_ = State::Idle;
    if (CSock_upload->state() == QAbstractSocket::ConnectedState)
        SendGoodbye();
    Deactivate();
}

// When connected, this flushes queued requests such as the goodbye and closes gracefully.
// Otherwise it aborts a pending connect. With signals blocked, no disconnect or error handler
// runs.
void TNetUpload::Deactivate()
{
    QSignalBlocker quiet(CSock_upload);
    if (CSock_upload->state() == QAbstractSocket::ConnectedState) {
        CSock_upload->flush();
        CSock_upload->disconnectFromHost();
    } else {
        CSock_upload->abort();
    }
    reader_.Clear();
}

void TNetUpload::End(const QString& status, Cursor cursor, const QString& message)
{
    state_ = State::Idle;
    EndUpload(status, cursor, message);
}

void TNetUpload::Send(const std::uint8_t* body, int n, int timeoutMs)
{
    // Out at once, not when the event loop next comes round: the instrument
    // works on the request while the dialog shows the last reply.
    if (!ClientSendWithLength(*CSock_upload, body, n))
        qCWarning(lcNetUpload) << "request not sent:" << CSock_upload->errorString();
    CSock_upload->flush();
    // A time-out of 0 sends without a timer, as the goodbye does. Any other value is kept in
    // timeoutMs_ for later requests and for restarting after an ignored reply.
    if (timeoutMs > 0)
        StartReplyTimer(timeoutMs_ = timeoutMs);
}

void TNetUpload::SendShort(std::uint8_t command, std::uint8_t second, int timeoutMs)
{
    const std::uint8_t body[] = {command, second};
    Send(body, 2, timeoutMs);
}

void TNetUpload::SendPiece(std::uint8_t command, int timeoutMs)
{
    // Piece request {command, 0, record, piece}: for example, the third piece of record 5 is {7,
    // 0, 5, 2}.
    const std::uint8_t body[] = {command, 0, CurrentRecord, CurrentPiece};
    Send(body, 4, timeoutMs);
}

void TNetUpload::SendGoodbye()
{
    // Nothing is sent when not connected, so callers may call this in any state.
    if (CSock_upload->state() == QAbstractSocket::ConnectedState)
        Send(kGoodbye, 2, 0);
}

void TNetUpload::CSock_uploadConnect()
{
    // A connect that arrives outside Connecting, after the upload already ended, is ignored.
    if (state_ != State::Connecting)
        return;
    StopReplyTimer();
    host_.SetStatus(tr("Соединение успешно установлено"));
    enter(State::Identify);
    // {8, 0} asks the instrument to identify itself; its reply 8 is taken in Identify.
    SendShort(8, 0, timeoutMs_);
}

void TNetUpload::CSock_uploadRead()
{
    reader_.Append(CSock_upload->readAll());
    // A reply still coming in is due within the time-out of its request.
    while (state_ != State::Idle) {
        // A handler that ends the upload sets Idle, which stops this loop.
        const std::optional<TNetReplyReader::Reply> reply = reader_.Next();
        if (!reply) {
            if (!reader_.Empty())
                qCDebug(lcNetUpload) << "part of a reply in; waiting for the rest";
            return;
        }
        // Each whole reply stops the reply timer; the handler starts it again with its next
        // request.
        StopReplyTimer();
        // An exception from a handler goes to HandlerFailed rather than out of the Qt slot.
        try {
            OnReply(*reply);
        } catch (const std::exception& e) {
            HandlerFailed(e);
        }
    }
    // Reached only when a handler left the upload Idle: any bytes still buffered belong to no
    // running upload.
    reader_.Clear();
}

void TNetUpload::OnReply(const TNetReplyReader::Reply& r)
{
    // 255 is a failure reply in any state, so it is handled before the state check.
    if (r.Code == 255)
        return OnFailure(r);
    const State wanted = Expecting(r.Code);
    if (wanted == State::Idle || wanted != state_) {
        // Not the reply asked for; its length is unknown, so the rest is dropped.
        qCWarning(lcNetUpload) << "reply" << r.Code << "ignored in state" << StateName(state_);
        reader_.Clear();
        // The timer was stopped for this reply; restarting it keeps the awaited reply timed.
        StartReplyTimer(timeoutMs_);
        return;
    }
    switch (r.Code) {
    case 8:
        return OnIdentify(r);
    case 11:
        return OnVersion(r);
    case 6:
        return OnCount(r);
    case 7:
        return OnRecordPiece(r);
    case 12:
        return OnEventPiece(r);
    case 16:
        return OnPictureCount(r);
    case 17:
        return OnPicturePiece(r);
    }
}

void TNetUpload::OnFailure(const TNetReplyReader::Reply& r)
{
    // The rest of the failure reply carries nothing the upload uses.
    reader_.Clear();
    // Second carries the instrument's error code, which DeviceErrorText turns into the status.
    qCWarning(lcNetUpload) << "the instrument refused in state" << StateName(state_) << "with code"
                           << r.Second;
    // The goodbye goes out before entering Closing. The instrument then closes and
    // CSock_uploadDisconnect ends the upload, or else the timer does.
    SendGoodbye();
    host_.SetStatus(TMscomm_global::DeviceErrorText(r.Second));
    enter(State::Closing);
    StartReplyTimer(timeoutMs_);
}

void TNetUpload::OnIdentify(const TNetReplyReader::Reply& r)
{
    // TwoPassFlag marks the first of the two count passes of a two-pass model; OnCount and
    // EventsIn clear it for the second.
    if (upload::IsTwoPassModel(MachineType))
        TwoPassFlag = true;
    // Rest[1] holds the model reported by the instrument; it must equal the expected MachineType.
    const auto model = static_cast<std::uint8_t>(r.Rest[1]);
    if (model == MachineType) {
        enter(State::Version);
        SendShort(11, 0, timeoutMs_);
        return;
    }
    // The upload stays blocked until the dialog is closed.
    enter(State::Blocked);
    ShowMessageBox(tr("Неверная модель ПО прибора, сотрите часть ссылок!"), tr("错误"), 0x30);
}

void TNetUpload::OnVersion(const TNetReplyReader::Reply& r)
{
    // Rest[0] is the single byte after the header of reply 11.
    TMscomm_global::SetVersionInfo(static_cast<std::uint8_t>(r.Rest[0]));
    enter(State::Count);
    SendShort(6, 0, timeoutMs_);
}

void TNetUpload::OnCount(const TNetReplyReader::Reply& r)
{
    // The two bytes after the header are a little-endian count: for example, bytes 0x05 0x00 give
    // 5.
    const std::uint16_t count = qv::ByteReader(r.Rest.constData(), 2).u16le(0);
    // A count beyond the slots ends the upload through Limit before anything is stored.
    if (count > kUploadSlotCount)
        return Limit(TooManyRecordsText(count));
    if (count != 0) {
        // From here on, every request uses the link's upload time-out instead of the first one
        // given to Start.
        timeoutMs_ = upload::kNetTimeoutMs;
        RecordCount = static_cast<std::uint8_t>(count);
        host_.SetUploadSum(QString::number(RecordCount));
        host_.SetStatus(tr("Прием общего количества записей..."));
        // Record, piece and byte offset start at zero, so the first request is piece 0 of record
        // 0.
        CurrentRecord = 0;
        CurrentPiece = 0;
        PieceOffset = 0;
        enter(State::Records);
        SendPiece(7, timeoutMs_);
        host_.SetCursor(Cursor::Hourglass);
        return;
    }
    // No records in the first pass of a two-pass model: the second pass is asked for at once.
    if (upload::IsTwoPassModel(MachineType) && TwoPassFlag) {
        TwoPassFlag = false;
        SecondPassDone = true;
        RecordSlots.ClearSlots(); // the next pass starts on empty slots
        RecordCount = 0;
        enter(State::Count);
        SendShort(6, 0, timeoutMs_);
        return;
    }
    NullData();
}

void TNetUpload::NullData()
{
    // End returns state_ to Idle and ends the upload; only then come the message and the closing
    // of the dialog.
    End(QString(), Cursor::Arrow);
    ShowMessageBox(tr("Null Data!"), tr("Приглашение"), 0x40);
    host_.CloseDialog();
}

void TNetUpload::OnPictureCount(const TNetReplyReader::Reply& r)
{
    const std::uint16_t count = qv::ByteReader(r.Rest.constData(), 2).u16le(0);
    if (count > kUploadSlotCount)
        return Limit(TooManyRecordsText(count));
    if (count == 0)
        return NullData();
    timeoutMs_ = upload::kNetTimeoutMs;
    RecordCount = static_cast<std::uint8_t>(count);
    CurrentRecord = 0;
    CurrentPiece = 0;
    PieceOffset = 0;
    // Pictures reuse RecordSlots, so the records already parsed are cleared first.
    RecordSlots.ClearSlots(); // pictures start on empty slots
    enter(State::Pictures);
    SendPiece(17, timeoutMs_);
    host_.SetCursor(Cursor::Hourglass);
}

bool TNetUpload::TakePiece(const TNetReplyReader::Reply& r, bool intoGraphs)
{
    // Each piece is stored at PieceOffset, the sum of the lengths before it. For example, pieces
    // of 1024, 1024 and 300 bytes land at 0, 1024 and 2048 and leave PieceOffset at 2348.
    const TNetPiece p = ReadNetPiece(r.Rest);
    // A length beyond the data area would reach past the reply's bytes, so the upload stops
    // instead.
    if (p.Length > kNetPieceData) {
        Limit(UploadStoppedText(tr("в ответе указано %1 байт данных, а ответ вмещает не более %2")
                                    .arg(p.Length)
                                    .arg(kNetPieceData)));
        return false;
    }
    QString error;
    const bool stored = intoGraphs ? GraphSlots.StoreAt(CurrentRecord, static_cast<std::size_t>(PieceOffset),
                                                        p.Data, p.Length, &error)
                                   : RecordSlots.StoreAt(CurrentRecord, static_cast<std::size_t>(PieceOffset),
                                                         p.Data, p.Length, &error);
    // A refusal from StoreAt ends the upload, with its reason as the text.
    if (!stored) {
        Limit(UploadStoppedText(error));
        return false;
    }
    PieceOffset += p.Length;
    // The last piece asks for nothing; the caller chooses between the next record and the next
    // stage.
    if (p.Last)
        return true;
    ++CurrentPiece;
    // The reply code doubles as the request: 7, 12 and 17 are both request and reply of their
    // stage.
    SendPiece(r.Code, timeoutMs_);
    return false;
}

bool TNetUpload::NextRecord(std::uint8_t command)
{
    // CurrentRecord is zero-based. With RecordCount 3, records 0, 1 and 2 are asked for, and after
    // record 2 this returns false.
    if (CurrentRecord + 1 >= RecordCount)
        return false;
    ++CurrentRecord;
    CurrentPiece = 0;
    PieceOffset = 0;
    SendPiece(command, timeoutMs_);
    return true;
}

void TNetUpload::Finish()
{
    // Set directly rather than through enter, since Idle is the end of any state.
    state_ = State::Idle;
    Deactivate();
    host_.SetButtonsEnabled(true);
    UploadBusy = false;
}

void TNetUpload::OnRecordPiece(const TNetReplyReader::Reply& r)
{
    if (!TakePiece(r, false))
        return;
    // The next record is asked for first; the dialog shows this one meanwhile.
    const int done = CurrentRecord + 1;
    const bool more = NextRecord(7);
    // done is taken before NextRecord moves CurrentRecord: finishing record 2 of 4 gives 3 * 100 /
    // 4 = 75 percent.
    host_.SetProgress(done * 100 / RecordCount);
    ++RecordSlots.ReceivedCount;
    host_.SetRecvSum(QString::number(RecordSlots.ReceivedCount));
    if (more)
        return;
    // After the second pass of a two-pass model, the event stage is skipped.
    const bool secondPass = upload::IsTwoPassModel(MachineType) && SecondPassDone;
    if (upload::NetHasEventStage(MachineType) && !secondPass) {
        // Events are asked for from record 0 again, one event set per record.
        CurrentRecord = 0;
        CurrentPiece = 0;
        PieceOffset = 0;
        enter(State::Events);
        SendPiece(12, timeoutMs_);
        return;
    }
    host_.SetProgress(100);
    // Model 44 goes on with its pictures on the same connection.
    if (MachineType != 44)
        SendGoodbye();
    enter(State::Finishing);
    // The pause comes before parsing. In Finishing, the disconnect that follows the goodbye and
    // any timer event are ignored.
    After(100, [this] { RecordsIn(); });
}

void TNetUpload::RecordsIn()
{
    const std::size_t count = RecordSlots.ReceivedCount;
    // A parse that ended the upload (no writer) starts no picture stage.
    const bool parsed = ParseUpload(count);
    ShowUploadResult(count);
    // A failed parse ends the upload here, so model 44 gets no picture stage.
    if (!parsed) {
        SendGoodbye();
        return Finish();
    }
    if (MachineType == 44) {
        PicturesDone = true;
        enter(State::PictureCount);
        // {16, 0} asks for the picture count, which is taken in PictureCount on the same
        // connection.
        SendShort(16, 0, timeoutMs_);
        return;
    }
    Finish();
}

void TNetUpload::OnEventPiece(const TNetReplyReader::Reply& r)
{
    if (!TakePiece(r, true))
        return;
    // Lengths keeps each record's event byte count, the final offset after its last piece.
    GraphSlots.Lengths[CurrentRecord] = static_cast<std::uint32_t>(PieceOffset);
    const int done = CurrentRecord + 1;
    const bool more = NextRecord(12);
    host_.SetProgress(done * 100 / RecordCount);
    ++GraphSlots.ReceivedCount;
    host_.SetRecvSum(QString::number(GraphSlots.ReceivedCount));
    if (more)
        return;
    enter(State::Finishing);
    After(100, [this] { EventsIn(); });
}

void TNetUpload::EventsIn()
{
    // The record count is passed, not the event count; the event data waits in GraphSlots.
    const std::size_t count = RecordSlots.ReceivedCount;
    const bool parsed = ParseUpload(count);
    // Only a successful first pass of a two-pass model goes on: its slots are cleared and the
    // count is asked for again.
    if (parsed && upload::IsTwoPassModel(MachineType) && TwoPassFlag) {
        ShowUploadResult(count);
        RecordSlots.ClearSlots(); // the next pass starts on empty slots
        RecordCount = 0;
        TwoPassFlag = false;
        SecondPassDone = true;
        enter(State::Count);
        SendShort(6, 0, timeoutMs_);
        return;
    }
    SendGoodbye();
    ShowUploadResult(count);
    Finish();
}

void TNetUpload::OnPicturePiece(const TNetReplyReader::Reply& r)
{
    if (!TakePiece(r, false))
        return;
    // Pictures are counted per record received, with no progress step of their own.
    ++RecordSlots.ReceivedCount;
    if (NextRecord(17))
        return;
    host_.SetProgress(100);
    SendGoodbye();
    enter(State::Finishing);
    // The parse runs after the goodbye; ShowPictureFailures comes after Finish has enabled the
    // buttons again.
    After(100, [this] {
        ParseUpload(RecordSlots.ReceivedCount);
        Finish();
        ShowPictureFailures();
    });
}

// The records that can still be kept when a limit stops the upload, which depends on the stage
// reached.
std::size_t TNetUpload::CompleteRecords() const
{
    switch (state_) {
    case State::Records:
        // Records of the event models are complete with their event data.
        if (upload::NetHasEventStage(MachineType) && !(upload::IsTwoPassModel(MachineType) && SecondPassDone))
            return 0;
        return RecordSlots.ReceivedCount;
    case State::Events:
        return GraphSlots.ReceivedCount;
    case State::Pictures:
        return RecordSlots.ReceivedCount;
    default:
        return 0;
    }
}

void TNetUpload::Limit(const QString& reason)
{
    // Read before state_ becomes Idle, because the answer depends on the current stage.
    const std::size_t complete = CompleteRecords();
    state_ = State::Idle;
    SendGoodbye();
    Deactivate();
    StopAtLimit(reason, complete);
}

void TNetUpload::timer_com_resendTimer()
{
    StopReplyTimer();
    // Finishing is a local pause and Idle is no upload, so neither of them can time out.
    if (state_ == State::Idle || state_ == State::Finishing)
        return;
    const QString text = tr("Прибор не отвечает!");
    // The request is not repeated; one missing reply ends the upload, with the same text as status
    // and message.
    state_ = State::Idle;
    UploadBusy = false;
    Deactivate();
    End(text, Cursor::Default, text);
}

void TNetUpload::CSock_uploadError(int code)
{
    // The instrument closing the connection is a disconnect, not an error.
    if (code == QAbstractSocket::RemoteHostClosedError || state_ == State::Idle)
        return;
    qCWarning(lcNetUpload) << "socket error" << code << CSock_upload->errorString();
    StopReplyTimer();
    // The status shows both the socket's error code and its text.
    End(QStringLiteral("Socket:#%1 (%2)").arg(code).arg(CSock_upload->errorString()), Cursor::Arrow);
}

void TNetUpload::CSock_uploadDisconnect()
{
    // After the goodbye the instrument closes; the parsing pause goes on.
    if (state_ == State::Idle || state_ == State::Finishing)
        return;
    StopReplyTimer();
    // In Closing, after a failure reply, the disconnect is the expected end; OnFailure has already
    // put the device's error in the status.
    if (state_ == State::Closing)
        return End(QString(), Cursor::Arrow);
    // The instrument went away in the middle: say so, not just enable the buttons.
    qCWarning(lcNetUpload) << "the instrument closed the connection in state" << StateName(state_);
    End(LostLinkText(), Cursor::Arrow, LostLinkText());
}
