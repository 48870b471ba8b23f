#pragma once
// What the serial and the network upload share: the window they report to,
// the reply timer and the pauses, the start of an upload, the hand-over of
// the filled slots to the record parser and the display of what was stored,
// and the ways an upload ends.
#include "clock_timer.h"
#include "u_parse.h"
#include "u_upload_report.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <exception>
#include <functional>

// The upload dialog as the upload sees it.
class TUploadHost {
  public:
    enum class Cursor { Default, Arrow, Hourglass };

    virtual ~TUploadHost() = default;
    // panel_com_state
    virtual void SetStatus(const QString& text) = 0;
    // progrs_upload, 0..100
    virtual void SetProgress(int percent) = 0;
    // edt_upload_sum and edt_recv_sum
    virtual void SetUploadSum(const QString& text) = 0;
    virtual void SetRecvSum(const QString& text) = 0;
    // btn_Upload and btn_close
    virtual void SetButtonsEnabled(bool enabled) = 0;
    virtual void SetCursor(Cursor cursor) = 0;
    // Empties the eight edits, the memo and the tree.
    virtual void ClearUploadForm() = 0;
    // Adds the names to the tree, fills the edits from the first record and
    // adds the memo lines.
    virtual void ShowReport(const TUploadReport& report) = 0;
    virtual void CloseDialog() = 0;
};

class TUploadSession : public QObject {
    Q_OBJECT
  public:
    explicit TUploadSession(TUploadHost& host, QObject* parent = nullptr);

    // The reply time-out; its interval is set per request.
    ClockTimer timer_com_resend;
    // A pause of the sequence is running (the wait before parsing, before the
    // event stage, or for the rest of a reply); the reply timer is stopped then.
    bool Pausing() const;
    // The last parser run (WriterFound false when the model has no writer).
    const TParseResult& LastParse() const { return lastParse_; }

    // Steps shared by both links at the start of an upload: flags, counts and
    // slots reset, the form cleared, the dialog busy. Returns the first time-out.
    int ResetUpload();
    // The dialog closes: the link is closed and the upload ends where it stands.
    virtual void Stop() = 0;

  protected:
    void StartReplyTimer(int ms);
    void StopReplyTimer() { timer_com_resend.stop(); }
    // Runs `then` after ms on the program's clock (one pause at a time).
    void After(int ms, std::function<void()> then);
    void PauseTimeout();
    void CancelPause();
    // An error while a reply or a pause was handled: the upload stops, the
    // user is told and the dialog closes.
    void HandlerFailed(const std::exception& e);

    // The upload is over: buttons enabled, not busy, the status, the cursor and,
    // when given, the message.
    void EndUpload(const QString& status, TUploadHost::Cursor cursor, const QString& message = {},
                   unsigned flags = 0x2040, const QString& caption = tr("Подсказка"));
    // Hands the first `count` slots to the writer of the connected model; false
    // (reported to the user) when the model has none.
    bool ParseUpload(std::size_t count);
    // Shows the names, the first record and the counts of the last parser run.
    void ShowUploadResult(std::size_t count);
    // After a picture pass: the pictures that could not be stored, if any.
    void ShowPictureFailures();
    // Ends an upload that cannot go on (too many records, a piece that does not
    // fit): the records received completely are parsed and shown first.
    void StopAtLimit(const QString& reason, std::size_t completeRecords);

    TUploadHost& host_;

  private:
    ClockTimer pause_;
    std::function<void()> afterPause_;
    TParseResult lastParse_;
};

// The texts of the limits an upload refuses to go past.
QString TooManyRecordsText(unsigned count);
QString UploadStoppedText(const QString& reason);
