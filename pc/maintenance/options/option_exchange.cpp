/*
 * Runs one options exchange with the instrument over a serial port, using a host interface to
 * reach the window. StartExchange opens the port and sends the identify request.
 * mscm_RWparameterComm collects reply bytes and passes each complete frame to HandleFrame, which
 * checks it and hands the command byte to HandleReply. An identify reply starts the pending read,
 * write or company-text request, and the final reply ends the exchange. tmr_resend_Info resends
 * the current request until a valid reply comes or the send limit is reached. SetIdle is the
 * single way back to idle: it stops both timers, drops the pending pause action and closes the
 * port.
 */
#include "option_exchange.h"

#include "DataFunc.h"
#include "link_globals.h"
#include "main_window_commands.h"
#include "message_box.h"
#include "u_FontLib.h"
#include "u_commfun.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {
constexpr unsigned kErrorBox = 0x10 | 0x40000;    // stop icon, topmost
constexpr unsigned kInfoBox = 0x40 | 0x40000;     // information, topmost
constexpr unsigned kQuestionBox = 0x24 | 0x40000; // Yes/No, question, topmost

QString errorCaption()
{
    return TOptionExchange::tr("错误");
}

QString hintCaption()
{
    return TOptionExchange::tr("Приглашение");
}
} // namespace

QString ConnectionFailText()
{
    return DescKey() == QLatin1String("simple_chinese") ? TOptionExchange::tr("通信失败!")
                                                        : TOptionExchange::tr("Connection fail!");
}

TOptionExchange::TOptionExchange(TOptionHost& host, QObject* parent) : QObject(parent), host_(host)
{
    // A receive threshold of 1 can raise a receive event before a whole frame has arrived, so
    // mscm_RWparameterComm must accept partial frames.
    mscm_RWparameter.setSettings(QStringLiteral("19200,N,8,1"));
    mscm_RWparameter.setInBufferSize(1024);
    mscm_RWparameter.setReceiveThreshold(1);
    connect(&mscm_RWparameter, &qv::SerialPort::commEvent, this, &TOptionExchange::mscm_RWparameterComm);
    connect(&tmr_resend_Info, &ClockTimer::timeout, this, &TOptionExchange::tmr_resend_InfoTimer);
    tmr_pause.setInterval(kFramePauseMs);
}

TOptionExchange::~TOptionExchange()
{
    // The timers stop before the port closes, so no timeout handler writes to a port that is
    // closing.
    tmr_resend_Info.stop();
    tmr_pause.stop();
    mscm_RWparameter.close();
}

void TOptionExchange::SetIdle(bool enabled)
{
    tmr_resend_Info.stop();
    tmr_pause.stop();
    // Dropping the pause action here stops a queued write frame from going out after the exchange
    // has ended.
    disconnect(&tmr_pause, &ClockTimer::timeout, this, nullptr);
    // With busy_ false, HandleFrame ignores any reply that still comes in.
    busy_ = false;
    host_.SetControlsEnabled(enabled);
    if (mscm_RWparameter.isOpen())
        mscm_RWparameter.close();
}

void TOptionExchange::Fail(const QString& text)
{
    SetIdle(true);
    host_.ShowMessage(text, errorCaption(), kErrorBox);
}

void TOptionExchange::StartExchange(int operation)
{
    // The main window's probe must not hold the same port.
    ReleaseMainComPort();
    if (mscm_RWparameter.isOpen())
        mscm_RWparameter.close();
    if (!TMscomm_global::OpenPort(mscm_RWparameter)) {
        SetIdle(true);
        return;
    }
    // Stale bytes and any half-read frame are cleared so they are not taken for the identify
    // reply.
    mscm_RWparameter.clearBuffers();
    TMscomm_global::ResetReceive();
    RecvText.clear();
    // busy_ is set before PrepareCommand, so its failure path must go through SetIdle to clear it
    // again.
    busy_ = true;
    PendingOperation = operation;
    if (!TMscomm_global::PrepareCommand(2)) {
        SetIdle(true);
        return;
    }
    // ResendCount counts sends, so the first send is 1; tmr_resend_InfoTimer stops once it reaches
    // kOptionSends.
    ResendCount = 1;
    WriteWire(kIdentifyResendMs);
}

void TOptionExchange::WriteWire(int resendMs)
{
    // A failed write ends the exchange at once and shows the port's error; the resend timer is
    // never started.
    if (!mscm_RWparameter.write(StrToVarByteArray(WireText))) {
        Fail(tr("Не удалось передать запрос в порт: %1").arg(mscm_RWparameter.lastError()));
        return;
    }
    // The interval is kept on the timer, and tmr_resend_InfoTimer reads it back, so resends of a
    // write frame also wait 400 ms.
    tmr_resend_Info.setInterval(resendMs);
    tmr_resend_Info.start();
}

void TOptionExchange::SendReadParameters()
{
    if (!TMscomm_global::PrepareCommand(kReadParamsCommand)) {
        SetIdle(true);
        return;
    }
    ResendCount = 1;
    WriteWire(kIdentifyResendMs);
}

void TOptionExchange::SendLoadedFrame(const std::vector<std::uint8_t>& frame)
{
    if (!LoadOptionFrame(frame)) {
        Fail(tr("Кадр не помещается в буфер передачи"));
        return;
    }
    // The instrument needs a pause between the identify reply and a long frame.
    disconnect(&tmr_pause, &ClockTimer::timeout, this, nullptr);
    connect(&tmr_pause, &ClockTimer::timeout, this, [this] {
        // The action stops the timer and disconnects itself, so it runs once per SendLoadedFrame.
        tmr_pause.stop();
        disconnect(&tmr_pause, &ClockTimer::timeout, this, nullptr);
        ResendCount = 1;
        WriteWire(kWriteResendMs);
    });
    tmr_pause.start();
}

void TOptionExchange::SendWriteParameters()
{
    SendLoadedFrame(WriteParamsFrame(host_.ParameterBlock()));
}

void TOptionExchange::SendCompanyText()
{
    // Text longer than kCompanyTextBytes is cut to that many bytes before it is rendered and
    // framed.
    const QByteArray text = host_.CompanyBytes().left(static_cast<qsizetype>(kCompanyTextBytes));
    TextBitmap glyphs{};
    // A character without a glyph leaves the rest of the bitmap blank.
    (void)RenderTextBitmap(text, glyphs);
    SendLoadedFrame(CompanyTextFrame(text, glyphs));
}

void TOptionExchange::tmr_resend_InfoTimer()
{
    tmr_resend_Info.stop();
    // With kOptionSends at 3, the sends are counted 1, 2 and 3; the timeout after the third send
    // finds ResendCount equal to 3 and shows the failure box.
    if (ResendCount < kOptionSends) {
        ++ResendCount;
        // The port is reopened if something closed it between sends.
        if (!mscm_RWparameter.isOpen() && !TMscomm_global::OpenPort(mscm_RWparameter)) {
            SetIdle(true);
            return;
        }
        WriteWire(tmr_resend_Info.interval());
        return;
    }
    SetIdle(true);
    host_.ShowMessage(ConnectionFailText(), errorCaption(), kErrorBox);
}

void TOptionExchange::mscm_RWparameterComm(int event)
{
    if (event != qv::SerialReceive)
        return;
    // LinkState is set on any received bytes, before the frame is checked.
    LinkState = 1;
    tmr_resend_Info.stop();
    try {
        if (!TMscomm_global::ReadFrame(mscm_RWparameter)) {
            // The rest of the frame has one resend interval to come.
            if (busy_ && !tmr_pause.isActive())
                tmr_resend_Info.start();
            return;
        }
        // RecvText is cleared once a frame is complete, so the next frame starts empty.
        RecvText.clear();
        HandleFrame();
    } catch (const std::exception&) {
        SetIdle(true);
        host_.ShowMessage(tr(", закройте окно и попробуйте снова!"), errorCaption(), kErrorBox);
    }
}

void TOptionExchange::HandleFrame()
{
    if (!busy_)
        return; // a late reply after the exchange ended
    if (ProtocolType == 8) {
        SetIdle(true);
        host_.ShowMessage(tr("ПО используется только для 32-хбитных приборов!") + QStringLiteral("\n\r") +
                              tr("Свяжитесь с производителем!"),
                          tr("Подсказка"), 0x2040);
        return;
    }
    if (ProtocolType != 32) {
        SetIdle(true);
        host_.ShowMessage(tr("Ошибки в записях о типах протоколов в файле конфигурации.") +
                              QStringLiteral("\n\r") +
                              tr("Проверьте и в случае повреждения файла конфигурации сообщите нам."),
                          tr("Подсказка"), 0x2030);
        return;
    }
    // The check on RecvLen keeps RecvBuf[6] inside the received bytes; a bad frame lets the timer
    // resend the same request and counts as one send.
    if (!TMscomm_global::CheckFrame() || RecvLen < 7) {
        tmr_resend_Info.start();
        return;
    }
    const std::uint8_t command = RecvBuf[6];
    // A refusal is asked again, and counts towards the three sends.
    if (command == 1) {
        tmr_resend_Info.start();
        return;
    }
    // A valid reply resets the count, so the next request again gets three sends.
    ResendCount = 1;
    HandleReply(command);
}

void TOptionExchange::HandleReply(std::uint8_t command)
{
    switch (command) {
    case 2: {
        // The model byte sits at RecvBuf[8]; a frame too short to hold it gives 0, which fails the
        // model check.
        const std::uint8_t model = RecvLen > 8 ? RecvBuf[8] : 0;
        if (model != 20 && model != 36) {
            SetIdle(true);
            host_.ShowMessage(tr("Ошибка типа прибора!"), errorCaption(), kErrorBox);
            return;
        }
        // A value of PendingOperation outside the enum, like None, falls through to the message
        // below.
        switch (static_cast<OptionOperation>(PendingOperation)) {
        case OptionOperation::CompanyText:
            SendCompanyText();
            return;
        case OptionOperation::ReadSet:
            SendReadParameters();
            return;
        case OptionOperation::WriteSet:
            SendWriteParameters();
            return;
        case OptionOperation::None:
            break;
        }
        SetIdle(true);
        host_.ShowMessage(tr("Укажите тип ошибок!"), errorCaption(), kErrorBox);
        return;
    }
    case kWriteParamsCommand:
        // SetIdle comes first, which stops the timers and closes the port before the wait window
        // and the question run.
        SetIdle(true);
        host_.ShowWaitWindow();
        LinkState = 0;
        host_.LinkEnded();
        SetMainConnectEnabled(true);
        SetMainStatusText(1, QString());
        if (host_.ShowMessage(tr("Запись прошла успешно. Зарезервировать?"), hintCaption(), kQuestionBox) ==
            qv::IdYes)
            host_.SaveToDatabase();
        return;
    case kReadParamsCommand: {
        OptionParameterBlock block;
        QString error;
        // HandleFrame has already made sure RecvLen is at least 7, so RecvLen - 2 cannot wrap; the
        // last two received bytes are not passed to the decoder.
        if (!DecodeReadReply(RecvBuf.data(), static_cast<std::size_t>(RecvLen) - 2, block, &error)) {
            Fail(error);
            return;
        }
        // The block is shown before SetIdle re-enables the controls.
        host_.ShowParameterBlock(block);
        SetIdle(true);
        host_.ShowMessage(tr("Считывание успешно!"), hintCaption(), kInfoBox);
        return;
    }
    case kWriteCompanyCommand: {
        QString error;
        // The instrument has already accepted the text, so a failure here is reported through Fail
        // rather than by resending.
        if (!host_.KeepCompanyText(&error)) {
            Fail(tr("Прибор принял текст, но сохранить его не удалось: %1").arg(error));
            return;
        }
        SetIdle(true);
        host_.ShowMessage(tr("Обновление успешно завершено."), hintCaption(), kInfoBox);
        return;
    }
    default:
        // Back to idle: the window would otherwise stay disabled until closed.
        SetIdle(true);
        host_.ShowMessage(tr("Order Error!"), errorCaption(), kErrorBox);
        return;
    }
}
