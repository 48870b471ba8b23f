#pragma once
// The upload over the network link: requests go out length-prefixed on the
// dialog's own connection to the instrument; replies come back as bare bytes
// of a fixed size per reply code, in however many segments the network makes.
//
//          Start                CSock_uploadConnect: {8,0}       reply 8: {11,0}
//   Idle ---------> Connecting ----------------------> Identify -----------------> Version
//    ^                                                    | reply 8, other model       |
//    |                                                    v                 reply 11:  |
//    |                                                 Blocked (until closed)  {6,0}   v
//    |     reply 6, 0 records, 40/41 first pass: {6,0} again          +---------- Count
//    |                                                                |             |
//    |        reply 7, all in, event models: {12,0,0,0}               | reply 6:    |
//    |   Events <------------------------------------------ Records <-+ {7,0,0,0}   |
//    |     | reply 12, all in                                  | all in, no events  |
//    |     v                                                   v                    |
//    +-- Finishing (pause, ParseUpload, ShowUploadResult) <----+                    |
//          | 40/41 first pass: {6,0} --> Count       44: {16,0} --> PictureCount    |
//          |                                          reply 16: {17,0,0,0} --> Pictures
//          |                                          reply 17, all in --> Finishing
//    Any state -- reply 255: {254,1} --> Closing (ends on disconnect or time-out)
//
// Every state goes back to Idle when the upload ends: a time-out (no resends
// on this link), a socket error or disconnect, no records, a limit, or Stop.
// A reply is taken only in the state that asked for it.
#include "u_upload_session.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

class QTcpSocket;

// Status and message when the instrument closes the connection during an upload.
QString LostLinkText();

// What follows the header of a reply 4 (an item's text or a template signature).
inline constexpr int kTemplateReplyRemainder = 41;

// Cuts the byte stream of the instrument's replies into whole replies: two
// header bytes {code, x}, then the fixed remainder of the code.

class TNetReplyReader {
  public:
    struct Reply {
        std::uint8_t Code = 0;
        std::uint8_t Second = 0;
        QByteArray Rest;
    };
    // Bytes after the header: 8 -> 2, 11 and 5 -> 1, 6 and 16 -> 2, 4 -> 41 (an
    // item's text or a template signature), 7, 12, 17 and 26 -> 1030, others 0.
    static int RemainderLength(std::uint8_t code);

    void Append(const QByteArray& bytes) { buffer_.append(bytes); }
    // The next whole reply, none while it is still incomplete.
    std::optional<Reply> Next();
    void Clear() { buffer_.clear(); }
    bool Empty() const { return buffer_.isEmpty(); }

  private:
    QByteArray buffer_;
};

// A record, event or picture piece as the network link sends it after its header.
struct TNetPiece {
    std::uint8_t Record = 0;
    std::uint8_t Piece = 0;
    std::uint16_t Length = 0; // as the reply says; at most kNetPieceData fit
    const std::uint8_t* Data = nullptr;
    bool Last = false;
};
inline constexpr int kNetPieceRemainder = 1030;
inline constexpr std::uint16_t kNetPieceData = 1024;
// Record 0, piece 1, length 2-3 (little-endian), 1024 data bytes, last-piece flag 1028, pad.
TNetPiece ReadNetPiece(const QByteArray& rest);

class TNetUpload : public TUploadSession {
    Q_OBJECT
  public:
    enum class State {
        Idle,
        Connecting,
        Identify,
        Version,
        Count,
        Records,
        Events,
        PictureCount,
        Pictures,
        Finishing,
        Blocked,
        Closing
    };
    static const char* StateName(State s);
    static bool Declared(State from, State to);
    // The state in which a reply of this code is taken (Idle: never).
    static State Expecting(std::uint8_t code);

    explicit TNetUpload(TUploadHost& host, QObject* parent = nullptr);
    ~TNetUpload() override;

    // btn_UploadClick on the network link, after ResetUpload: connects to
    // InstrumentIP at Port.
    void Start(int firstTimeoutMs);
    // The dialog closes: {254, 1} when connected, then the connection is closed.
    void Stop() override;

    void CSock_uploadConnect();
    void CSock_uploadRead();
    void CSock_uploadError(int code);
    void CSock_uploadDisconnect();
    void timer_com_resendTimer();

    State state() const { return state_; }
    QTcpSocket& Socket() { return *CSock_upload; }

    quint16 Port;

  private:
    bool enter(State next);
    void Send(const std::uint8_t* body, int n, int timeoutMs);
    void SendShort(std::uint8_t command, std::uint8_t second, int timeoutMs);
    void SendPiece(std::uint8_t command, int timeoutMs);
    void SendGoodbye();
    void Deactivate();
    void OnReply(const TNetReplyReader::Reply& r);
    void OnIdentify(const TNetReplyReader::Reply& r);
    void OnVersion(const TNetReplyReader::Reply& r);
    void OnCount(const TNetReplyReader::Reply& r);
    void OnPictureCount(const TNetReplyReader::Reply& r);
    void OnFailure(const TNetReplyReader::Reply& r);
    // Stores a piece and asks for the next one; true when it was the last of its record.
    bool TakePiece(const TNetReplyReader::Reply& r, bool intoGraphs);
    // Asks for piece 0 of the next record; false when this was the last record.
    bool NextRecord(std::uint8_t command);
    // The upload is over: the connection closed, the buttons back.
    void Finish();
    void OnRecordPiece(const TNetReplyReader::Reply& r);
    void OnEventPiece(const TNetReplyReader::Reply& r);
    void OnPicturePiece(const TNetReplyReader::Reply& r);
    void RecordsIn();
    void EventsIn();
    void NullData();
    std::size_t CompleteRecords() const;
    void Limit(const QString& reason);
    void End(const QString& status, TUploadHost::Cursor cursor, const QString& message = {});

    QTcpSocket* CSock_upload;
    TNetReplyReader reader_;
    State state_ = State::Idle;
    int timeoutMs_ = 2000;
    std::uint8_t CurrentRecord = 0;
    std::uint8_t CurrentPiece = 0;
};
