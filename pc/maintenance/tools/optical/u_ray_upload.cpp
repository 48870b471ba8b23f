/*
 * Runs the meter's record upload over the serial port without touching widgets directly: every
 * screen change goes through TRayUploadHost. Start resets the counters, opens the port and sends
 * the identify request. Replies come in through OnComm, or straight into Receive, where
 * TMscomm_global assembles and checks the frame. HandleFrame then picks the next request by the
 * reply's command byte and times it with timer_com_resend. The request bytes sit in shared buffers
 * (WireText, SendBuf, RecvBuf) that TMscomm_global fills, so a command has to be prepared before
 * SendWire writes it. Timeout resends the same wire text, and Finish or Stop ends the run.
 */
#include "u_ray_upload.h"

#include "date_formats.h"
#include "link_globals.h"
#include "u_commfun.h"
#include "u_parse.h"

#include <QLoggingCategory>

#include <exception>

namespace {
Q_LOGGING_CATEGORY(lcRay, "qv.tools.rayupload")

constexpr unsigned kWarning = 0x30;

using Cursor = TRayUploadHost::Cursor;
} // namespace

TRayUpload::TRayUpload(TRayUploadHost& host, QObject* parent) : QObject(parent), host_(host)
{
    // This is only a starting value: SendWire sets the interval again before every send.
    timer_com_resend.setInterval(8000);
    connect(&MSCom_upload, &qv::SerialPort::commEvent, this, &TRayUpload::OnComm);
    connect(&timer_com_resend, &ClockTimer::timeout, this, &TRayUpload::Timeout);
}

TRayUpload::~TRayUpload() = default;

void TRayUpload::Configure()
{
    // Port settings are applied only for a serial connection; other connection types leave the
    // port untouched.
    if (ConnectType != 0)
        return;
    MSCom_upload.setCommPort(ComPortNo);
    MSCom_upload.setSettings(QStringLiteral("19200,N,8,1"));
    MSCom_upload.setInBufferSize(int(kLinkBufferSize));
    MSCom_upload.setReceiveThreshold(1);
}

void TRayUpload::Tell(const QString& text, unsigned flags)
{
    host_.ShowMessage(text, tr("Подсказка"), flags);
}

void TRayUpload::Start()
{
    // Counters, progress and buttons are reset before the port opens, so a second upload in the
    // same window starts from zero. Only Finish or the failure branch below turns the buttons back
    // on.
    SetDateTimeFormats();
    host_.SetButtonsEnabled(false);
    total_ = 0;
    received_ = 0;
    resends_ = 0;
    badFrames_ = 0;
    host_.SetProgress(0);
    // Closing the port and clearing the receive state drops any half-assembled reply left over
    // from an earlier run.
    MSCom_upload.close();
    TMscomm_global::ResetReceive();
    // A port that does not open was reported by OpenPort; nothing is sent.
    if (!TMscomm_global::OpenPort(MSCom_upload) || !TMscomm_global::PrepareCommand(3)) {
        host_.SetButtonsEnabled(true);
        return;
    }
    running_ = true;
    SendWire(kRayIdentifyMs);
    host_.SetIndicatorsEnabled(false);
    host_.SetCursor(Cursor::Hourglass);
}

void TRayUpload::SendWire(int intervalMs)
{
    // The interval is stored on the timer itself, so Timeout can reuse interval() and a resend
    // keeps the timeout of its own step.
    timer_com_resend.setInterval(intervalMs);
    // A failed write is only logged. The timer still starts, so the missing reply is handled by
    // Timeout's resends.
    if (!MSCom_upload.write(StrToVarByteArray(WireText)))
        qCWarning(lcRay) << "request not written:" << MSCom_upload.lastError();
    timer_com_resend.start();
}

void TRayUpload::SendTimedCommand(int command, int intervalMs)
{
    // Each new command gets its own resend allowance, separate from any resends spent on the step
    // before.
    resends_ = 0;
    if (TMscomm_global::PrepareCommand(command))
        SendWire(intervalMs);
}

void TRayUpload::Finish(Cursor cursor)
{
    running_ = false;
    timer_com_resend.stop();
    host_.SetButtonsEnabled(true);
    host_.SetCursor(cursor);
}

void TRayUpload::OnComm(int event)
{
    // An event that arrives with nothing in the input buffer is ignored, and that includes a CTS
    // change.
    if (MSCom_upload.inBufferCount() <= 0)
        return;
    if (event != qv::SerialReceive) {
        if (event == qv::SerialCtsChange)
            MSCom_upload.close();
        return;
    }
    Receive(MSCom_upload.readAll());
}

void TRayUpload::Receive(const QByteArray& bytes)
{
    try {
        if (bytes.isEmpty())
            return;
        LinkState = 1;
        // The timer restarts after a partial frame only if a request was being timed. Bytes that
        // arrive after Finish therefore arm nothing.
        const bool timing = timer_com_resend.isActive();
        timer_com_resend.stop();
        // ReceiveBytes adds the bytes to the reply being assembled and returns true once a whole
        // frame is in.
        if (!TMscomm_global::ReceiveBytes(bytes)) {
            // The rest of the frame is still to come: the request stays timed.
            if (timing)
                timer_com_resend.start();
            return;
        }
        // The receive state is cleared before the checks, so the next frame starts clean even when
        // this one is thrown away.
        TMscomm_global::ResetReceive();
        // After the upload's end a late or stray frame starts nothing again.
        if (ProtocolType != 32 || !running_)
            return;
        if (!TMscomm_global::CheckFrame()) {
            BadFrame();
            return;
        }
        // A good frame clears the count, so only bad frames in a row, not bad frames in total, can
        // end the upload.
        badFrames_ = 0;
        HandleFrame();
    } catch (const std::exception& e) {
        qCWarning(lcRay) << "reply handler failed:" << e.what();
        Finish(Cursor::Default);
        host_.ShowMessage(tr("接收数据出现异常，请关闭此窗口后重试"), tr("提示！"), kWarning);
        host_.CloseWindow();
    }
}

void TRayUpload::BadFrame()
{
    qCInfo(lcRay) << "bad frame, count" << badFrames_ + 1;
    host_.SetStatus(tr(" Получен неверный пакет данных, отправлен запрос на повторную передачу..."));
    ++badFrames_;
    // Receive stopped the timer; restarting it lets Timeout send the same request again. With
    // kRayBadFrames = 3, the third bad frame in a row falls through, and Finish stops this timer
    // again.
    timer_com_resend.start();
    if (badFrames_ < kRayBadFrames)
        return;
    MSCom_upload.close();
    Finish(Cursor::Default);
    const QString text =
        tr("Приняты три последовательных пакета данных с ошибками, проверьтеподключение к прибору!");
    host_.SetStatus(text);
    Tell(text);
}

void TRayUpload::HandleFrame()
{
    // Byte 6 of the reply is its command; the data starts at byte 7.
    switch (RecvBuf[6]) {
    case 1:
        TMscomm_global::ShowDeviceError();
        host_.SetStatus(tr("Ошибка при приеме данных, отправлен запрос на повторную посылку!"));
        Finish(Cursor::Arrow);
        return;
    case 3:
        // Byte 7 of reply 3 carries the meter's model. A model other than MachineType ends the
        // upload.
        if (RecvBuf[7] == MachineType) {
            SendTimedCommand(4, kRayStepMs);
            host_.SetCursor(Cursor::Hourglass);
            return;
        }
        Finish(Cursor::Arrow);
        Tell(tr("Вы выбрали новый типа прибора, попытайтесь подключиться к прибору снова!"));
        return;
    case 4:
        TMscomm_global::SetVersionInfo(RecvBuf[7]);
        host_.SetStatus(tr("Прием суммы результатов теста..."));
        SendTimedCommand(32, kRayStepMs);
        host_.SetCursor(Cursor::Hourglass);
        return;
    case 32: {
        // The total is a big-endian 16-bit count: bytes 0x01, 0x2C give 300. A total of 0 ends the
        // run with a message instead of asking for records.
        total_ = RecvBuf[7] * 256 + RecvBuf[8];
        if (total_ == 0) {
            Finish(Cursor::Arrow);
            const QString text = tr("В памяти приборов не сохранено отчетов о тестах!");
            host_.SetStatus(text);
            Tell(text);
            return;
        }
        host_.SetStatus(tr("Прием общего количества записей..."));
        SendTimedCommand(50, kRayRecordMs);
        host_.SetCursor(Cursor::Hourglass);
        return;
    }
    case 50:
        RecordReply();
        return;
    default:
        Finish(Cursor::Arrow);
        Tell(tr("Неизвестная команда!"));
        return;
    }
}

void TRayUpload::RecordReply()
{
    // This is worked out before received_ is incremented. With total 3: the first record gives 0
    // >= 2, false, and progress becomes 66; the second gives 1 >= 2, false, and progress 100; the
    // third gives 2 >= 2, true, and the run ends. With total 1, the first record is the last.
    const bool last = received_ >= total_ - 1;
    // The writer empties the reply buffer: the index is read first.
    const int next = (RecvBuf[7] * 256 + RecvBuf[8] + 1) & 0xFFFF;
    const TParseResult stored = GetParse().WriteQV5610Record();
    if (!stored.Failures.empty()) {
        const QString text = stored.Failures.front().Text();
        qCWarning(lcRay) << "record not stored:" << text;
        Finish(Cursor::Arrow);
        host_.SetStatus(text);
        Tell(text, kWarning);
        return;
    }
    if (last) {
        host_.SetStatus(tr("Все отчеты получены, обработка успешно завершена!"));
        host_.SetProgress(100);
        Finish(Cursor::Arrow);
        return;
    }
    ++received_;
    // Example: received_ 1 of total_ 3 gives (1 + 1) * 100 / 3 = 66.
    host_.SetProgress(int((qint64(received_) + 1) * 100 / total_));
    // The template for command 50 is reloaded. Bytes 7 and 8 then get the next index, high byte
    // first, and EncodeFrame rebuilds the wire text from SendBuf.
    if (!TMscomm_global::LoadCommand(50))
        return;
    SendBuf[7] = std::uint8_t(next >> 8);
    SendBuf[8] = std::uint8_t(next & 0xFF);
    resends_ = 0;
    if (TMscomm_global::EncodeFrame())
        SendWire(kRayRecordMs);
}

void TRayUpload::Timeout()
{
    // The timer is stopped first, so a timeout that arrives after the run has ended leaves nothing
    // armed.
    timer_com_resend.stop();
    if (!running_)
        return;
    // For a serial connection the same request is resent up to kRayResends times, reopening the
    // port each time. That gives four sends in all: the first, then one after each of three
    // timeouts, and the fourth timeout gives up. ConnectType 2 gives up at the first timeout; any
    // other type returns without finishing.
    if (ConnectType == 0) {
        if (resends_ < kRayResends) {
            ++resends_;
            host_.SetStatus(tr("Соединение установлено!"));
            host_.SetStatus(tr("Отправка") + QString::number(resends_) +
                            tr("раз направлен запрос на анализатор!"));
            if (!TMscomm_global::OpenPort(MSCom_upload)) {
                Finish(Cursor::Default);
                return;
            }
            SendWire(timer_com_resend.interval());
            return;
        }
        MSCom_upload.close();
    } else if (ConnectType != 2) {
        return;
    }
    Finish(Cursor::Default);
    const QString text = tr("Прибор не отвечает!");
    host_.SetStatus(text);
    Tell(text);
}

void TRayUpload::Stop()
{
    // Unlike Finish, this makes no host calls, so the window can call it while it is closing or
    // being destroyed.
    running_ = false;
    timer_com_resend.stop();
    MSCom_upload.close();
}
