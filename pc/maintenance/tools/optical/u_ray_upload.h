#pragma once
// The optical power meter's record upload, without its window: the meter
// holds its records one per request, and every reply 50 is stored as it
// comes.
//
//   Start --3 (5000 ms)--> reply 3, same model --4 (4000 ms)--> reply 4
//   --32 (4000 ms)--> reply 32, total > 0 --50 index 0 (1000 ms)--> reply 50
//   --50 index of the reply + 1 (1000 ms)--> ... reply 50 of the last --> idle
//
// Every request is timed and sent again up to three times before "Прибор не
// отвечает!". A frame that fails the check is counted and the request sent
// again by the timer; the third in a row ends the upload. An error reply
// (command 1), another model, an empty store or a record that cannot be
// stored end it too; records stored before stay.
#include "clock_timer.h"
#include "serial_port.h"

#include <QObject>
#include <QString>

#include <cstdint>

// The window, as the upload sees it.
class TRayUploadHost {
  public:
    enum class Cursor { Default, Arrow, Hourglass };
    virtual ~TRayUploadHost() = default;
    virtual void SetStatus(const QString& text) = 0;     // panel_com_state
    virtual void SetProgress(int percent) = 0;           // progrs_upload
    virtual void SetButtonsEnabled(bool enabled) = 0;    // btn_Upload and btn_close
    virtual void SetIndicatorsEnabled(bool enabled) = 0; // panel_com_state and progrs_upload
    virtual void SetCursor(Cursor cursor) = 0;
    virtual int ShowMessage(const QString& text, const QString& caption, unsigned flags) = 0;
    virtual void CloseWindow() = 0;
};

inline constexpr int kRayIdentifyMs = 5000;
inline constexpr int kRayStepMs = 4000;
inline constexpr int kRayRecordMs = 1000;
inline constexpr int kRayResends = 3;
inline constexpr int kRayBadFrames = 3;

class TRayUpload : public QObject {
    Q_OBJECT
  public:
    explicit TRayUpload(TRayUploadHost& host, QObject* parent = nullptr);
    ~TRayUpload() override;

    // The port settings of a serial connection (ConnectType 0).
    void Configure();
    // btn_UploadClick.
    void Start();
    // The receive event of the port.
    void OnComm(int event);
    // One read of the port (tests and fuzzing hand bytes of their own).
    void Receive(const QByteArray& bytes);
    // The reply timer ran out.
    void Timeout();
    // The window closes.
    void Stop();

    bool Running() const { return running_; }
    std::int32_t Total() const { return total_; }
    std::int32_t Received() const { return received_; }
    int Resends() const { return resends_; }
    int BadFrames() const { return badFrames_; }

    qv::SerialPort MSCom_upload;
    ClockTimer timer_com_resend;

  private:
    void HandleFrame();
    void BadFrame();
    void RecordReply();
    // Sends the request now in WireText and times it.
    void SendWire(int intervalMs);
    void SendTimedCommand(int command, int intervalMs);
    // The upload is over: timer stopped, buttons back.
    void Finish(TRayUploadHost::Cursor cursor);
    void Tell(const QString& text, unsigned flags = 0x40);

    TRayUploadHost& host_;
    std::int32_t total_ = 0;
    std::int32_t received_ = 0;
    int resends_ = 0;
    int badFrames_ = 0;
    bool running_ = false;
};
