#pragma once
// The upload over the serial framed link.
//
//            Start: request 3
//   Idle -------------------------> Identify --OnIdentity: request 4--> Version
//    ^                                                                    |
//    |                                       OnVersion: request 32        |
//    |                    +-----------------------------------------------+
//    |                    v
//    |                  Count --OnCount: request 33 {0,0}--> Records --RecordPieceReceived-->
//    |                    ^   \_ OnCount: 0 records, 40/41 first pass: request 32 again (Count)
//    |                    |                                   | all records, event models
//    |                    |                                   v
//    |  StartSecondPass   |   Events <--PauseTimeout: 34 {0,0}-- EventPause
//    |  (40/41)           +--- | GraphPieceReceived: all event data in
//    |                         v
//    +------------- Complete: ParseUpload, ShowUploadResult
//
// Every state goes back to Idle when the upload ends: done, no records, a
// refused model, three time-outs in one upload (timer_com_resendTimer), three
// bad frames in a row, a limit (StopAtLimit) or Stop. A reply is taken only
// in the state that asked for it; any other is refused and the reply timer
// goes on (its expiry resends the request).
#include "serial_port.h"
#include "u_upload_session.h"

#include <cstdint>

class TSerialUpload : public TUploadSession {
    Q_OBJECT
  public:
    enum class State { Idle, Identify, Version, Count, Records, EventPause, Events };
    static const char* StateName(State s);
    // Whether the upload may go from one state to the other.
    static bool Declared(State from, State to);
    // The state in which a reply of this command is taken (Idle: never).
    static State Expecting(int command);

    explicit TSerialUpload(TUploadHost& host, QObject* parent = nullptr);
    ~TSerialUpload() override;

    // FormCreate on the serial link: port ComPortNo, "19200,N,8,1", 8192-byte
    // buffers, a receive event for every byte.
    void Configure();
    // btn_UploadClick on the serial link, after ResetUpload.
    void Start(int firstTimeoutMs);
    // The dialog closes: the port is closed and the upload ends where it stands.
    void Stop() override;

    // Receive and line events of the port.
    void MSCom_uploadComm(int event);
    // The reply time-out: the last request again, up to two times an upload.
    void timer_com_resendTimer();

    State state() const { return state_; }
    bool Pausing() const;

    qv::SerialPort MSCom_upload;

    static constexpr int kGatherMs = 1200;

  private:
    bool enter(State next);
    void SendUploadRequest(int command);
    void SendPieceRequest(int command, std::uint8_t record, std::uint8_t piece, int timeoutMs);
    void WriteRequest();
    // The time-out of a later request: its own, or 40 s for the slow models.
    int LaterTimeoutMs(int ms) const;
    void GatherTimeout();
    // Reads what is waiting into the frame of the piece and handles the frame
    // once its end byte is in; an incomplete one is left to wait, or, when the
    // gather time has ended, to the reply time-out.
    void ReadPiece(bool gatherEnded);
    void OnFrame();
    void HandleFrame();
    void Refuse(const char* why);
    void BadFrame();
    void OnIdentity();
    void OnVersion();
    void OnCount();
    void OnRecordPiece();
    void OnEventPiece();
    void StartEventStage();
    void StartSecondPass();
    void Complete();
    bool RecordPieceReceived();
    bool GraphPieceReceived();
    enum class PieceTaken { Dropped, More, Last };
    // Stores the piece of the reply in the slots and asks for the next piece
    // of its record; Dropped when the reply was not taken (stale, too many
    // records, or a limit that ended the upload).
    template <class Slots>
    PieceTaken TakePiece(Slots& area, int command, int timeoutMs, std::uint8_t* record,
                         std::uint16_t* stored = nullptr);
    // Records that can be parsed when the upload stops early.
    std::size_t CompleteRecords() const;
    void Limit(const QString& reason);
    void End(const QString& status, TUploadHost::Cursor cursor, const QString& message = {},
             bool closePort = false);

    State state_ = State::Idle;
    // The longest wait, from the first byte of a piece of stages 3 and 4, for
    // its frame to be whole.
    ClockTimer gather_;
    int timeoutMs_ = 2000;
    // The piece the last request asked for; a reply for another one is stale.
    std::uint8_t wantRecord_ = 0;
    std::uint8_t wantPiece_ = 0;
    // Records whose last piece, and records whose event data, are in.
    std::size_t recordsDone_ = 0;
    std::size_t eventsDone_ = 0;
    // Bad frames in a row before the frame being handled.
    int badBefore_ = 0;
};
