/*
 * Drives the serial upload as a small state machine: identify, version, record count, record
 * pieces, then, for some models, event-data pieces. Each request is written with a reply timer. An
 * expiry resends it up to three times before the upload ends, and bad frames, refused replies and
 * stale pieces all restart that timer. Every state change goes through enter, which checks the
 * transition table. Complete frames go to HandleFrame, which dispatches on the reply command.
 * Record and event pieces are gathered by a timer, because a long piece arrives in several receive
 * events. A finished upload is handed to ParseUpload and ShowUploadResult; a two-pass model then
 * repeats the count and records as its second pass.
 */
#include "u_upload_serial.h"

#include "DataFunc.h"
#include "link_globals.h"
#include "tr_text.h"
#include "u_commfun.h"
#include "u_record_fields.h"
#include "u_upload_areas.h"
#include "u_upload_rules.h"

#include <QLoggingCategory>

#include <cmath>
#include <exception>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcSerialUpload, "qv.upload.serial")

// The upload dialog's framed-protocol operations.
class TMScomm_upload : public TMscomm_global {};

using SerialState = TSerialUpload::State;
using Cursor = TUploadHost::Cursor;

const qv::TrText kSerialHint{"TSerialUpload", QT_TRANSLATE_NOOP("TSerialUpload", "Подсказка")};

struct SerialTransition {
    SerialState from;
    SerialState to;
};
// Any state may also go back to Idle. Count to Count is the second pass starting when the first
// pass had no records, and Events to Count is the second pass starting after the first pass's
// event data.
constexpr SerialTransition kSerialTransitions[] = {
    {SerialState::Idle, SerialState::Identify},     {SerialState::Identify, SerialState::Version},
    {SerialState::Version, SerialState::Count},     {SerialState::Count, SerialState::Records},
    {SerialState::Count, SerialState::Count},       {SerialState::Records, SerialState::EventPause},
    {SerialState::EventPause, SerialState::Events}, {SerialState::Events, SerialState::Count},
};

// The ratio is capped at 1 and rounded, so 3 of 8 gives 38, and a whole of zero gives 0.
int percent(double part, double whole)
{
    return whole > 0 ? static_cast<int>(std::lround(std::min(1.0, part / whole) * 100.0)) : 0;
}

} // namespace

const char* TSerialUpload::StateName(State s)
{
    static const char* const kNames[] = {"Idle",    "Identify",   "Version", "Count",
                                         "Records", "EventPause", "Events"};
    const auto i = static_cast<std::size_t>(s);
    return i < std::size(kNames) ? kNames[i] : "?";
}

bool TSerialUpload::Declared(State from, State to)
{
    if (to == State::Idle)
        return true; // every upload can end
    for (const SerialTransition& t : kSerialTransitions)
        if (t.from == from && t.to == to)
            return true;
    return false;
}

// Maps a reply command to the state that must be current to accept it; unknown commands map to
// Idle.
TSerialUpload::State TSerialUpload::Expecting(int command)
{
    switch (command) {
    case 3:
        return State::Identify;
    case 4:
        return State::Version;
    case 32:
        return State::Count;
    case 33:
        return State::Records;
    case 34:
        return State::Events;
    default:
        return State::Idle;
    }
}

TSerialUpload::TSerialUpload(TUploadHost& host, QObject* parent) : TUploadSession(host, parent)
{
    gather_.setInterval(kGatherMs);
    connect(&MSCom_upload, &qv::SerialPort::commEvent, this, &TSerialUpload::MSCom_uploadComm);
    connect(&timer_com_resend, &ClockTimer::timeout, this, &TSerialUpload::timer_com_resendTimer);
    connect(&gather_, &ClockTimer::timeout, this, &TSerialUpload::GatherTimeout);
}

TSerialUpload::~TSerialUpload() = default;

bool TSerialUpload::Pausing() const
{
    return TUploadSession::Pausing() || gather_.isActive();
}

// A refused transition is logged and state_ stays unchanged.
bool TSerialUpload::enter(State next)
{
    if (!Declared(state_, next)) {
        qCWarning(lcSerialUpload) << "refused:" << StateName(state_) << "->" << StateName(next);
        return false;
    }
    qCDebug(lcSerialUpload) << StateName(state_) << "->" << StateName(next);
    state_ = next;
    return true;
}

void TSerialUpload::Configure()
{
    MSCom_upload.setCommPort(ComPortNo);
    MSCom_upload.setSettings(QStringLiteral("19200,N,8,1"));
    MSCom_upload.setInBufferSize(8192);
    MSCom_upload.setReceiveThreshold(1);
}

// Every previous state is dropped, and Idle is forced directly rather than through enter. If the
// port cannot be opened, the upload ends at once with the arrow cursor.
void TSerialUpload::Start(int firstTimeoutMs)
{
    timeoutMs_ = firstTimeoutMs;
    recordsDone_ = 0;
    eventsDone_ = 0;
    gather_.stop();
    state_ = State::Idle;
    MSCom_upload.close();
    if (!TMScomm_upload::OpenPort(MSCom_upload)) {
        End(QString(), Cursor::Arrow);
        return;
    }
    MSCom_upload.clearBuffers();
    TMScomm_upload::ResetReceive();
    enter(State::Identify);
    SendUploadRequest(3);
    host_.SetCursor(Cursor::Hourglass);
}

void TSerialUpload::Stop()
{
    StopReplyTimer();
    CancelPause();
    gather_.stop();
    MSCom_upload.close();
    state_ = State::Idle;
}

void TSerialUpload::End(const QString& status, Cursor cursor, const QString& message, bool closePort)
{
    gather_.stop();
    if (closePort)
        MSCom_upload.close();
    state_ = State::Idle;
    EndUpload(status, cursor, message);
}

// A record or event-data request starts from record 0, piece 0, so only that piece is accepted as
// its first reply.
void TSerialUpload::SendUploadRequest(int command)
{
    if (command == 33 || command == 34) {
        TMScomm_upload::PrepareCommandWithParams(command, 0);
        wantRecord_ = 0;
        wantPiece_ = 0;
    } else {
        TMScomm_upload::PrepareCommand(command);
    }
    WriteRequest();
}

// The record and piece indices go into bytes 7 and 8 before the frame is encoded. They are also
// kept as the only piece the next reply may carry, and timeoutMs is stretched for the slow models.
void TSerialUpload::SendPieceRequest(int command, std::uint8_t record, std::uint8_t piece, int timeoutMs)
{
    TMScomm_upload::LoadCommand(command);
    SendBuf[7] = record;
    SendBuf[8] = piece;
    TMScomm_upload::EncodeFrame();
    wantRecord_ = record;
    wantPiece_ = piece;
    timeoutMs_ = LaterTimeoutMs(timeoutMs);
    WriteRequest();
}

void TSerialUpload::WriteRequest()
{
    if (!MSCom_upload.write(StrToVarByteArray(WireText)))
        qCWarning(lcSerialUpload) << "request not written:" << MSCom_upload.lastError();
    // A request that did not go out is sent again when the reply timer expires.
    StartReplyTimer(timeoutMs_);
}

int TSerialUpload::LaterTimeoutMs(int ms) const
{
    return upload::LaterTimeoutMs(MachineType, ms);
}

// Input that arrives in Idle or during the pause before events is read and thrown away. LinkState
// is set and the reply timer is stopped on any accepted input. Piece states go through the
// gathering path, and every other state reads one framed reply, restarting the timer while the
// reply is still partial.
void TSerialUpload::MSCom_uploadComm(int event)
{
    if (event == qv::SerialLineError) {
        // The line is gone; the reply timer reopens the port and resends.
        qCWarning(lcSerialUpload) << "serial line failed:" << MSCom_upload.lastError();
        MSCom_upload.close();
        return;
    }
    if (event != qv::SerialReceive || MSCom_upload.inBufferCount() <= 0)
        return;
    if (state_ == State::Idle || state_ == State::EventPause) {
        MSCom_upload.readAll(); // nothing was asked for
        return;
    }
    LinkState = 1;
    StopReplyTimer();
    if (state_ == State::Records || state_ == State::Events) {
        // A piece is taken as soon as its frame is whole. On a 19,200-baud line
        // it takes about 1.1 s, so its first byte gives it kGatherMs to come in.
        if (!gather_.isActive())
            gather_.start();
        ReadPiece(false);
        return;
    }
    try {
        if (TMScomm_upload::ReadFrame(MSCom_upload))
            OnFrame();
        else
            StartReplyTimer(timeoutMs_); // the rest of the reply is due within the time-out
    } catch (const std::exception& e) {
        HandlerFailed(e);
    }
}

// Fires once the gather time after a piece's first byte has passed. Its only job is to read the
// piece with the gather marked as ended.
void TSerialUpload::GatherTimeout()
{
    gather_.stop();
    if (state_ != State::Records && state_ != State::Events)
        return;
    ReadPiece(true);
}

// A discarded piece clears RecvLen, so the frame check then runs on an empty receive buffer.
void TSerialUpload::ReadPiece(bool gatherEnded)
{
    // TimedReadFrame: everything waiting, no boot-answer rule.
    switch (TMScomm_upload::AppendRaw(MSCom_upload.readAll())) {
    case TMscomm_global::RawStatus::Complete:
        TMScomm_upload::UnpackFrame(RawBuf.data(), RawCount);
        break;
    case TMscomm_global::RawStatus::Discarded:
        RecvLen = 0;
        break;
    case TMscomm_global::RawStatus::Incomplete:
        // Still short when the gather time is up: the rest is due within the
        // reply time-out, whose expiry asks again.
        if (gatherEnded)
            StartReplyTimer(timeoutMs_);
        return;
    }
    gather_.stop();
    try {
        OnFrame();
    } catch (const std::exception& e) {
        HandlerFailed(e);
    }
}

// Only protocol type 32 is uploaded; type 8 and every other type end the upload with their own
// messages. On a good frame, the previous bad-frame count is kept in badBefore_ before the count
// is reset.
void TSerialUpload::OnFrame()
{
    if (ProtocolType == 8) {
        End(QString(), Cursor::Arrow,
            tr("ПО используется только для 32-хбитных приборов!") + QStringLiteral("\n\r") +
                tr("Свяжитесь с производителем!"),
            true);
        return;
    }
    if (ProtocolType != 32) {
        End(QString(), Cursor::Arrow, QString(), true);
        ShowMessageBox(tr("Ошибки в записях о типах протоколов в файле конфигурации.") +
                           QStringLiteral("\n\r") +
                           tr("Проверьте и в случае повреждения файла конфигурации сообщите нам."),
                       kSerialHint, 0x2030);
        return;
    }
    if (!TMScomm_upload::CheckFrame()) {
        BadFrame();
        return;
    }
    badBefore_ = std::exchange(BadFrameCount, 0);
    HandleFrame();
}

// The reply timer's expiry requests the frame again. The third consecutive bad frame ends the
// upload with a prompt to check the connection.
void TSerialUpload::BadFrame()
{
    qCWarning(lcSerialUpload) << "bad frame:"
                              << TMScomm_upload::FrameProblem(
                                     RecvBuf.data(), static_cast<std::size_t>(std::max<int>(RecvLen, 0)));
    host_.SetStatus(tr(" Получен неверный пакет данных, отправлен запрос на повторную передачу..."));
    ++BadFrameCount;
    StartReplyTimer(timeoutMs_); // its expiry resends
    if (BadFrameCount > 2) {
        const QString text =
            tr("Приняты три последовательных пакета данных с ошибками, проверьтеподключение к прибору!");
        End(text, Cursor::Default, text, true);
    }
}

void TSerialUpload::Refuse(const char* why)
{
    qCWarning(lcSerialUpload) << "reply" << RecvBuf[6] << "refused in state" << StateName(state_) << ":"
                              << why;
    StartReplyTimer(timeoutMs_);
}

// Command 1 is the device's error reply, and the request is repeated when the timer expires. A
// known reply that does not match the current state is refused rather than acted on.
void TSerialUpload::HandleFrame()
{
    const int command = RecvBuf[6];
    if (command == 1) {
        TMScomm_upload::ShowDeviceError();
        host_.SetStatus(tr("Ошибка при приеме данных, отправлен запрос на повторную посылку!"));
        host_.SetCursor(Cursor::Arrow);
        StartReplyTimer(timeoutMs_);
        return;
    }
    const State wanted = Expecting(command);
    if (wanted == State::Idle) {
        ShowMessageBox(tr("Неизвестная команда!"), kSerialHint, 0x2040);
        host_.SetCursor(Cursor::Arrow);
        StartReplyTimer(timeoutMs_); // the request is sent again when it expires
        return;
    }
    if (wanted != state_)
        return Refuse("not the reply asked for");
    switch (command) {
    case 3:
        return OnIdentity();
    case 4:
        return OnVersion();
    case 32:
        return OnCount();
    case 33:
        return OnRecordPiece();
    case 34:
        return OnEventPiece();
    }
}

// A reply from a different model than the selected one ends the upload. Two-pass models set
// TwoPassFlag here, so the first parse goes to the first pass.
void TSerialUpload::OnIdentity()
{
    if (RecvBuf[7] != MachineType) {
        End(QString(), Cursor::Arrow,
            tr("Вы выбрали новый типа прибора, попытайтесь подключиться к прибору снова!"), true);
        return;
    }
    UploadStage = 1;
    enter(State::Version);
    timeoutMs_ = LaterTimeoutMs(400);
    if (upload::IsTwoPassModel(MachineType))
        TwoPassFlag = true;
    SendUploadRequest(4);
    host_.SetCursor(Cursor::Hourglass);
}

void TSerialUpload::OnVersion()
{
    TMScomm_upload::SetVersionInfo(RecvBuf[7]);
    UploadStage = 2;
    enter(State::Count);
    host_.SetStatus(tr("Прием суммы результатов теста..."));
    timeoutMs_ = LaterTimeoutMs(400);
    SendUploadRequest(32);
    host_.SetCursor(Cursor::Hourglass);
}

// A count above the slot capacity stops the upload at its limit. A count of zero starts the second
// pass of a two-pass model that is still in its first pass; any other zero count ends the upload
// with the no-records message.
void TSerialUpload::OnCount()
{
    host_.SetStatus(tr("Получено общее количество результатов тестов!"));
    RecordCount = RecvBuf[7];
    if (RecordCount > kUploadSlotCount) {
        Limit(TooManyRecordsText(RecordCount));
        return;
    }
    if (RecordCount != 0) {
        host_.SetUploadSum(QString::number(RecordCount));
        UploadStage = 3;
        enter(State::Records);
        host_.SetStatus(tr("Прием общего количества записей..."));
        timeoutMs_ = LaterTimeoutMs(3000);
        SendUploadRequest(33);
        host_.SetCursor(Cursor::Hourglass);
        return;
    }
    if (upload::IsTwoPassModel(MachineType) && TwoPassFlag) {
        StartSecondPass();
        return;
    }
    const QString text = tr("В памяти приборов не сохранено отчетов о тестах!");
    End(text, Cursor::Arrow, text);
}

// Only the record slots are emptied for the second pass. With SecondPassDone set and TwoPassFlag
// cleared, ParserPass then selects the second pass.
void TSerialUpload::StartSecondPass()
{
    SecondPassDone = true;
    TwoPassFlag = false;
    RecordSlots.ClearSlots(); // the next pass starts on empty slots
    recordsDone_ = 0;
    enter(State::Count);
    timeoutMs_ = LaterTimeoutMs(400);
    SendUploadRequest(32);
}

template <class Slots>
TSerialUpload::PieceTaken TSerialUpload::TakePiece(Slots& area, int command, int timeoutMs,
                                                   std::uint8_t* record, std::uint16_t* stored)
{
    // Record index 7, piece 8, last-piece flag 9, data length 10-11 (big-endian), data from 12.
    const qv::ByteReader received(RecvBuf.data(), static_cast<std::size_t>(std::max<int>(RecvLen, 0)),
                                  "reply");
    // The frame's own body (offsets 0 to 5 + N), not what else the read held:
    // a second frame or the checksum is never taken as data.
    const std::size_t n = received.u16be(4);
    // Below six body bytes, offsets 10 and 11 lie outside the frame, so the data length cannot be
    // read.
    if (n < 6)
        throw qv::BoundsError("piece reply of " + std::to_string(n) + " body bytes has no data length");
    const qv::ByteReader frame = received.sub(0, 6 + n, "piece reply");
    *record = frame.u8(7);
    const std::uint8_t piece = frame.u8(8);
    const bool last = frame.u8(9) == 1;
    const std::uint16_t length = frame.u16be(10);
    // The data must fit the frame body: n = 106 gives a 112-byte frame whose data, from offset 12,
    // holds at most 100 bytes.
    if (length > n - 6) {
        qCWarning(lcSerialUpload) << "piece" << *record << piece << "claims" << length
                                  << "data bytes, its frame holds" << n - 6;
        // Bad like a wrong checksum: counted on from the bad frames before it.
        BadFrameCount = badBefore_;
        BadFrame();
        return PieceTaken::Dropped;
    }
    // Only the exact piece last requested is stored. Any other piece leaves the reply timer
    // running, and its expiry asks for the requested piece.
    if (*record != wantRecord_ || piece != wantPiece_) {
        // A late answer to a request that was sent again; its data is already in.
        qCWarning(lcSerialUpload) << "stale piece" << *record << piece << "while waiting for" << wantRecord_
                                  << wantPiece_;
        StartReplyTimer(timeoutMs_);
        return PieceTaken::Dropped;
    }
    // A piece 0 starts a new record, so it is refused once the announced number of records is
    // already stored.
    if (piece == 0 && area.ReceivedCount >= RecordCount) {
        Refuse("more records than announced");
        return PieceTaken::Dropped;
    }
    QString error;
    if (!area.StorePiece(piece == 0, RecvBuf.data() + 12, length, &error)) {
        Limit(UploadStoppedText(error));
        return PieceTaken::Dropped;
    }
    if (stored)
        *stored = length;
    // Pieces that are not last are chained automatically: the next piece of the same record is
    // requested with the caller's time-out.
    if (last)
        return PieceTaken::Last;
    SendPieceRequest(command, *record, static_cast<std::uint8_t>(piece + 1), timeoutMs);
    return PieceTaken::More;
}

std::size_t TSerialUpload::CompleteRecords() const
{
    // Records of the event models are complete with their event data.
    const upload::SerialRecordKind kind = upload::SerialKind(MachineType);
    const bool withEvents = kind == upload::SerialRecordKind::RecordsThenEvents ||
                            (kind == upload::SerialRecordKind::TwoPass && !SecondPassDone);
    return withEvents ? eventsDone_ : recordsDone_;
}

// The complete-record count is taken before the port closes, then handed to StopAtLimit along with
// the reason.
void TSerialUpload::Limit(const QString& reason)
{
    const std::size_t complete = CompleteRecords();
    gather_.stop();
    MSCom_upload.close();
    state_ = State::Idle;
    StopAtLimit(reason, complete);
}

// The first pass of a two-pass model behaves like RecordsThenEvents. The second pass and the
// RecordsOnly models parse as soon as the last record is in.
void TSerialUpload::OnRecordPiece()
{
    switch (upload::SerialKind(MachineType)) {
    case upload::SerialRecordKind::Refused:
        End(tr("Не опознан тип прибора!"), Cursor::Arrow,
            tr("ПО не совместимо с данными текущего прибора, свяжитесь с производителем!"), true);
        return;
    case upload::SerialRecordKind::RecordsOnly:
        if (RecordPieceReceived())
            Complete();
        return;
    case upload::SerialRecordKind::RecordsThenEvents:
        RecordPieceReceived();
        return;
    case upload::SerialRecordKind::TwoPass:
        if (SecondPassDone) {
            if (RecordPieceReceived())
                Complete();
        } else if (TwoPassFlag) {
            RecordPieceReceived();
        }
        return;
    }
}

// Returns true only when the last piece of the last record is stored and the model parses without
// event data. For model 12, a 4-byte field at offset 212 of each record adds to the expected
// event-data size. For the event models, the event stage starts after a 100 ms pause in which
// input is discarded.
bool TSerialUpload::RecordPieceReceived()
{
    std::uint8_t record = 0;
    if (TakePiece(RecordSlots, 33, 2000, &record) != PieceTaken::Last)
        return false;
    const std::size_t q = RecordSlots.ReceivedCount;
    recordsDone_ = q;
    host_.SetProgress(percent(static_cast<double>(q), RecordCount));
    host_.SetRecvSum(QString::number(q));
    // The event-data size only guides the progress bar; a record too short to
    // hold it is refused by its writer later.
    if (const qv::ByteReader rec = RecordSlots.Record(q - 1); MachineType == 12 && rec.fits(212, 4))
        GraphBytesExpected += ReadInt32Field(rec, 212);
    if (q < RecordCount) {
        SendPieceRequest(33, static_cast<std::uint8_t>(record + 1), 0, 2000);
        return false;
    }
    switch (MachineType) {
    case 12:
    case 22:
    case 37:
        host_.SetStatus(tr("Прием графика результатов теста..."));
        break;
    case 16:
    case 18:
        host_.SetStatus(tr("Прием данных графика ТЧ канала..."));
        break;
    default:
        host_.SetStatus(tr("Прием верменных параметров тайм слота......"));
        break;
    }
    host_.SetProgress(100);
    const upload::SerialRecordKind kind = upload::SerialKind(MachineType);
    if (kind == upload::SerialRecordKind::RecordsOnly ||
        (kind == upload::SerialRecordKind::TwoPass && SecondPassDone)) {
        UploadStage = 0;
        host_.SetStatus(tr("Прием данных окончен, идет обработка данных......"));
        StopReplyTimer();
        host_.SetButtonsEnabled(false);
        UploadBusy = true;
        return true;
    }
    StopReplyTimer();
    enter(State::EventPause);
    After(100, [this] { StartEventStage(); });
    return false;
}

void TSerialUpload::StartEventStage()
{
    host_.SetProgress(0);
    host_.SetRecvSum(QStringLiteral("0"));
    UploadStage = 4;
    enter(State::Events);
    timeoutMs_ = LaterTimeoutMs(4000);
    SendUploadRequest(34);
    host_.SetCursor(Cursor::Hourglass);
}

void TSerialUpload::OnEventPiece()
{
    bool complete = false;
    try {
        complete = GraphPieceReceived();
    } catch (const std::exception& e) {
        qCWarning(lcSerialUpload) << "event data not taken:" << e.what();
        const QString text = tr("Не удалось сохранить отчет о тесте!");
        End(text, Cursor::Arrow, text, true);
        return;
    }
    if (!complete)
        return;
    Complete();
}

// Progress follows the event-data bytes when model 12 announced their total, and otherwise the
// number of records. When a record's event data is finished, the area's fill offset is stored as
// that record's length entry, and the next record is requested from piece 0.
bool TSerialUpload::GraphPieceReceived()
{
    std::uint8_t record = 0;
    std::uint16_t length = 0;
    const PieceTaken taken = TakePiece(GraphSlots, 34, 4000, &record, &length);
    if (taken == PieceTaken::Dropped)
        return false;
    const std::size_t q2 = GraphSlots.ReceivedCount;
    GraphBytesReceived += length;
    host_.SetProgress(GraphBytesExpected != 0 ? percent(GraphBytesReceived, GraphBytesExpected)
                                              : percent(static_cast<double>(q2), RecordCount));
    if (taken == PieceTaken::More)
        return false;
    host_.SetRecvSum(QString::number(q2));
    GraphSlots.Lengths[q2 - 1] = static_cast<std::uint32_t>(GraphSlots.FillOffset);
    eventsDone_ = q2;
    if (q2 < RecordCount) {
        SendPieceRequest(34, static_cast<std::uint8_t>(record + 1), 0, 4000);
        return false;
    }
    host_.SetProgress(100);
    host_.SetStatus(tr("Прием данных окончен, идет обработка данных......"));
    StopReplyTimer();
    host_.SetButtonsEnabled(false);
    UploadBusy = true;
    return true;
}

// twoPass is read before parsing, because the parse result decides whether the second pass starts.
// The port stays open and state_ is left alone only when a second pass follows the results.
void TSerialUpload::Complete()
{
    const bool twoPass = upload::IsTwoPassModel(MachineType) && TwoPassFlag;
    const std::size_t count = RecordSlots.ReceivedCount;
    // A parse that ended the upload (no writer) starts no second pass.
    const bool parsed = ParseUpload(count);
    const bool startSecondPass = parsed && twoPass;
    if (!startSecondPass) {
        state_ = State::Idle;
        MSCom_upload.close();
    }
    ShowUploadResult(count);
    if (startSecondPass)
        StartSecondPass();
}

// The request is written again up to three times, and the port is reopened first if a line error
// closed it. Once the resends are used up, the upload ends with a message that the instrument does
// not reply.
void TSerialUpload::timer_com_resendTimer()
{
    StopReplyTimer();
    if (state_ == State::Idle)
        return;
    if (ResendCount < 3) {
        ++ResendCount;
        host_.SetStatus(tr("Соединение установлено!"));
        host_.SetStatus(tr("Отправка") + QString::number(ResendCount) +
                        tr("раз направлен запрос на анализатор!"));
        if (!MSCom_upload.isOpen())
            TMScomm_upload::OpenPort(MSCom_upload);
        WriteRequest();
        return;
    }
    const QString text = tr("Прибор не отвечает!");
    End(text, Cursor::Default, text, true);
}
