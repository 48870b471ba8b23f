/*
 * Implements the part of an upload that both links share. ResetUpload clears the shared flags,
 * counters and slots, marks the dialog busy, and returns the model's first time-out. The reply
 * timer and a single pause then drive the sequence forward. ParseUpload hands the filled slots to
 * the model's writer and keeps the result, which ShowUploadResult and ShowPictureFailures report
 * from. The paths that end an upload are EndUpload itself, StopAtLimit (which first parses the
 * complete records) and HandlerFailed (which calls Stop first); each stops the reply timer,
 * cancels any pause and enables the buttons again.
 */
#include "u_upload_session.h"

#include "DataFunc.h"
#include "date_formats.h"
#include "link_globals.h"
#include "tr_text.h"
#include "u_upload_areas.h"
#include "u_upload_rules.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <exception>
#include <utility>

namespace {
const qv::TrText kSessionHint{"TUploadSession", QT_TRANSLATE_NOOP("TUploadSession", "Подсказка")};
} // namespace

// The count is the caller's record count; the limit shown is kUploadSlotCount, the number of slots
// one upload can fill.
QString TooManyRecordsText(unsigned count)
{
    return QCoreApplication::translate("TUploadSession",
                                       "В приборе %1 записей, а за один раз можно загрузить не более %2. "
                                       "Удалите часть записей в приборе и повторите загрузку.")
        .arg(count)
        .arg(kUploadSlotCount);
}

QString UploadStoppedText(const QString& reason)
{
    return QCoreApplication::translate(
               "TUploadSession", "Загрузка остановлена: %1. Сохранены только полностью принятые записи.")
        .arg(reason);
}

// The 8000 ms interval is only a default, because StartReplyTimer sets each request's interval
// before starting. Only the pause timer's timeout is connected here.
TUploadSession::TUploadSession(TUploadHost& host, QObject* parent) : QObject(parent), host_(host)
{
    timer_com_resend.setInterval(8000);
    connect(&pause_, &ClockTimer::timeout, this, &TUploadSession::PauseTimeout);
}

bool TUploadSession::Pausing() const
{
    return pause_.isActive();
}

// Every upload starts from this state: ResendCount at 1, UploadStage at 0, and the two-pass flags
// cleared so the first pass comes first.
int TUploadSession::ResetUpload()
{
    TwoPassFlag = false;
    SecondPassDone = false;
    PicturesDone = false;
    SetDateTimeFormats();

    host_.SetButtonsEnabled(false);
    UploadBusy = true;
    host_.ClearUploadForm();
    host_.SetProgress(0);

    RecordCount = 0;
    BadFrameCount = 0;
    GraphBytesExpected = 0;
    GraphBytesReceived = 0;
    PieceOffset = 0;
    RecordSlots.Reset();
    GraphSlots.Reset();
    SavedRecordCount = 0;
    lastParse_ = {};
    host_.SetUploadSum({});
    host_.SetRecvSum({});
    ResendCount = 1;
    UploadStage = 0;
    // The first time-out depends on the connected model, so MachineType must be set before this
    // call.
    return upload::FirstTimeoutMs(MachineType);
}

void TUploadSession::StartReplyTimer(int ms)
{
    timer_com_resend.setInterval(ms);
    timer_com_resend.start();
}

// There is only one pause. A second After before the first fires replaces the pending step and
// restarts the timer, so the earlier step never runs.
void TUploadSession::After(int ms, std::function<void()> then)
{
    afterPause_ = std::move(then);
    pause_.setInterval(ms);
    pause_.start();
}

// Stopping the timer first makes each pause fire once. The step is taken out before it runs, so a
// step that calls After installs its own follow-up rather than having it cleared. A timeout after
// CancelPause finds no step and does nothing.
void TUploadSession::PauseTimeout()
{
    pause_.stop();
    auto then = std::exchange(afterPause_, nullptr);
    if (!then)
        return;
    // Only std::exception is caught here; anything else thrown by the step passes on.
    try {
        then();
    } catch (const std::exception& e) {
        HandlerFailed(e);
    }
}

// Stop runs before EndUpload, so the link is closed before the buttons are enabled. The dialog
// closes only after the message box.
void TUploadSession::HandlerFailed(const std::exception& e)
{
    qCWarning(lcUpload) << "upload failed:" << e.what();
    Stop();
    EndUpload(QString(), TUploadHost::Cursor::Arrow);
    ShowMessageBox(tr("接收数据出现异常，请关闭此窗口后重试"), tr("提示！"), 0x30);
    host_.CloseDialog();
}

void TUploadSession::CancelPause()
{
    pause_.stop();
    afterPause_ = nullptr;
}

// A null status leaves the status text as it is, while an empty non-null one is passed on. A box
// is shown only for a non-empty message.
void TUploadSession::EndUpload(const QString& status, TUploadHost::Cursor cursor, const QString& message,
                               unsigned flags, const QString& caption)
{
    StopReplyTimer();
    CancelPause();
    host_.SetButtonsEnabled(true);
    UploadBusy = false;
    if (!status.isNull())
        host_.SetStatus(status);
    host_.SetCursor(cursor);
    if (!message.isEmpty())
        ShowMessageBox(message, caption, flags);
}

// The previous result is dropped first, so a model without a parser pass, or a zero count, leaves
// lastParse_ empty with WriterFound false. A zero count still returns true. Example: count 3 on a
// model with no pass leaves WriterFound false, so the upload ends with the unknown-model status
// and false is returned.
bool TUploadSession::ParseUpload(std::size_t count)
{
    lastParse_ = {};
    const std::optional<TUploadPass> pass = upload::ParserPass(MachineType);
    if (pass && count > 0) {
        lastParse_ = GetParse().WriteRecords(MachineType, *pass, RecordSlots, GraphSlots, count);
        // Failures and warnings are only logged here; the user sees them through ShowUploadResult
        // and ShowPictureFailures.
        for (const TParseFailure& f : lastParse_.Failures)
            qCWarning(lcUpload) << f.Text();
        for (const TParseFailure& w : lastParse_.Warnings)
            qCWarning(lcUpload) << w.WarningText();
    }
    if (lastParse_.WriterFound || count == 0)
        return true;
    // Nothing of this pass is stored; say so instead of showing earlier counts.
    SavedRecordCount = 0;
    EndUpload(tr("Не опознан тип прибора!"), TUploadHost::Cursor::Arrow,
              tr("ПО не совместимо с данными текущего прибора, свяжитесь с производителем!"));
    return false;
}

// Without a writer the report is built without the parse result and the status text is left
// unchanged. With a writer, the status is either the all-done text or the count of failures.
void TUploadSession::ShowUploadResult(std::size_t count)
{
    const TUploadReport report =
        BuildUploadReport(MachineType, count, lastParse_.WriterFound ? &lastParse_ : nullptr);
    host_.ShowReport(report);
    if (report.LookupFailed)
        ShowMessageBox(tr("Ошибка при попытке отобразить загруженные отчеты!"), kSessionHint, 0x2040);
    if (lastParse_.WriterFound && lastParse_.Failures.empty())
        host_.SetStatus(tr("Все отчеты получены, обработка успешно завершена!"));
    else if (lastParse_.WriterFound)
        host_.SetStatus(tr("Не удалось сохранить загруженных записей: %1; причины указаны "
                           "в списке результатов.")
                            .arg(lastParse_.Failures.size()));
    host_.SetCursor(TUploadHost::Cursor::Arrow);
    // Models 40 and 41 stay busy until their second pass is in, unless the
    // parse ended the upload.
    const bool secondPassPending =
        upload::IsTwoPassModel(MachineType) && !SecondPassDone && lastParse_.WriterFound;
    host_.SetButtonsEnabled(!secondPassPending);
    UploadBusy = secondPassPending;
}

// All failures of the last run go into one box, one line each.
void TUploadSession::ShowPictureFailures()
{
    if (lastParse_.Failures.empty())
        return;
    QStringList lines;
    for (const TParseFailure& f : lastParse_.Failures)
        lines << f.Text();
    ShowMessageBox(lines.join(QLatin1Char('\n')), kSessionHint, 0x2030);
}

// Both timers stop first, so no resend or pause step runs while the complete records are parsed.
// With none complete nothing is parsed, and the reason is used as both status and message. The
// EndUpload at the end always enables the buttons and clears UploadBusy, even when
// ShowUploadResult left a two-pass model busy.
void TUploadSession::StopAtLimit(const QString& reason, std::size_t completeRecords)
{
    qCWarning(lcUpload) << "upload stopped:" << reason;
    StopReplyTimer();
    CancelPause();
    if (completeRecords > 0) {
        ParseUpload(completeRecords);
        ShowUploadResult(completeRecords);
    }
    EndUpload(reason, TUploadHost::Cursor::Arrow, reason, 0x2030);
}
