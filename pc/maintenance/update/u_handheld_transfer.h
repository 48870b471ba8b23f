#pragma once
// Sends files to the handheld over TCP or the serial framed link, one header
// or piece outstanding at a time. The windows that send files (the two update
// windows, the template synchronisation) differ only in THandheldTransferVariant.
//
// TCP (replies 8: four bytes; 1, 9, 10: two; 255 drops what is waiting):
//
//   Idle --Start--> Connecting --connected: {8,0}--> Identify --8,x,1,model: {1,0}--> Starting
//                                                                       | 1,2
//        +--------------------------------------------------------------+
//        v
//   PauseHeader --50 ms: header--> AwaitHeader --9--> PauseAfterHeader --250 ms: piece 1-->
//        ^                                                                  AwaitPiece --10: next piece
//        |                                     last piece acknowledged         |
//        +-- PauseAfterFile (next file) <--------------------------------------+
//                  | no file left: {1,1}
//                  v
//               Ending --1,1: {254,1}, success--> Idle (closed)
//
// Serial: Identify (request 2) --reply 2--> Entering (16) --reply 16--> AwaitPiece
//   (41 per piece; the echo of the last one moves to the next file) --> Finishing (48)
//   --reply 48--> success. Every request has the 3000 ms reply timer and 3 resends.
//
// Every state goes back to Idle when the transfer ends; the reply timer and
// the pauses run on the program clock, so nothing fires once Idle.
#include "clock_timer.h"
#include "serial_port.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QTcpSocket;

// The window that runs a transfer, as the transfer sees it.
class THandheldTransferHost {
  public:
    virtual ~THandheldTransferHost() = default;
    virtual void SetStatus(const QString& text) = 0;
    virtual void SetProgress(int percent) = 0;
    virtual void SetProgressVisible(bool visible) = 0;
    virtual void SetBusyCursor(bool busy) = 0;
    // ShowMessageBox of the program (the window passes it on).
    virtual void ShowMessage(const QString& text, const QString& caption, unsigned flags) = 0;
    // The transfer has ended where it stands: the window enables its controls.
    virtual void TransferIdle() = 0;
    // The transfer succeeded, or the instrument is another model (serial): the window closes.
    virtual void CloseWindow() = 0;
};

struct THandheldFile {
    QString Path;      // full path on the PC
    QByteArray Name;   // the name the handheld stores it under (code page 1251)
    std::uint8_t Type = 1;
    QString Kind;      // prefix of the status after the file (may be empty)
    int PauseAfterMs = 500;
};

struct THandheldTransferVariant {
    int PieceData = 2048;           // TCP data bytes per piece (the message stays 2054)
    int PauseBeforeHeaderMs = 50;
    int HeaderWaitMs = 2500;
    int PauseAfterHeaderMs = 250;
    int PieceWaitMs = 3000;
    QString StatusBeforeFile;       // + name part of the path (TCP)
    QString SerialStatusBeforeFile; // + full path (serial)
    bool SendStartAndEnd = true;    // 1,0 before the first and 1,1 after the last file (TCP)
    bool StatusAfterFile = true;    // "Передача завершена" / "Обновление неудачно." after a file (TCP)
    bool NoAnswerFails = true;      // a file left unacknowledged counts as a failed transfer
    bool SerialStatusNamePart = false; // the serial status names the file without its folder
    int SerialPiecePauseMs = 0;     // between encoding a serial piece and sending it
    bool SerialFinish = true;       // request 48 after the last file (the instrument restarts)
    bool BadFrameBox = false;       // three bad frames also get an error box
    QString DoneText;               // without start and end: shown before 254,1 when all went
};

// The variant of the template synchronisation: the files follow the
// comparison on the same connection, the instrument is not restarted.
THandheldTransferVariant SyncTransferVariant();

// The message boxes for a configuration whose protocol type is not 32.
void ShowProtocolTypeError(THandheldTransferHost& host);

// The variant of the two update windows.
THandheldTransferVariant UpdateTransferVariant();

// The serial port of a transfer on ComPortNo at 19200,N,8,1 when the link is serial.
class THandheldTransfer;
void ConfigureSerial(THandheldTransfer& t);

// Texts of the transfer.
QString NoAnswerText();
QString TransferDoneText();
QString UpdateFailedText();

// The bare name a file goes out under: Windows-1251, at most maxBytes, no
// folder part; none when the code page cannot carry it or it does not fit.
std::optional<QByteArray> HandheldFileName(const QString& name, int maxBytes);

inline constexpr int kTcpNameBytes = 31;
inline constexpr int kSerialNameBytes = 15;
inline constexpr int kHeaderBytes = 40;
inline constexpr int kPieceBytes = 2054;
inline constexpr int kSerialPieceFrame = 1053;
inline constexpr int kSerialPieceData = 1024;
inline constexpr int kReplyWaitMs = 5000;
inline constexpr int kSerialReplyMs = 3000;
inline constexpr int kSerialResends = 3;
inline constexpr quint16 kHandheldPort = 10860;

// UpdateFileHeader and UpdateFilePiece.
QByteArray UpdateFileHeader(quint32 size, const QByteArray& name, std::uint8_t type);
QByteArray UpdateFilePiece(const QByteArray& data, bool last);
// The logical serial piece frame (before the frame codec): 1053 bytes.
QByteArray SerialPieceFrame(const QByteArray& name, bool last, std::uint16_t index, const QByteArray& data);

// Cuts the instrument's TCP replies into whole ones: 8 -> four bytes, every
// other code two; after 255 whatever is waiting is dropped.
class TUpdateReplyReader {
  public:
    struct Reply {
        std::uint8_t Code = 0;
        std::uint8_t Second = 0;
        std::uint8_t Model = 0; // byte 3 of a reply 8
    };
    static int ReplyLength(std::uint8_t code) { return code == 8 ? 4 : 2; }
    void Append(const QByteArray& bytes);
    std::optional<Reply> Next();
    void Clear() { buffer_.clear(); }

  private:
    QByteArray buffer_;
};

class THandheldTransfer : public QObject {
    Q_OBJECT
  public:
    enum class State {
        Idle,
        Connecting,
        Identify,
        Starting,
        PauseHeader,
        AwaitHeader,
        PauseAfterHeader,
        AwaitPiece,
        PauseAfterFile,
        Ending,
        SerialIdentify,
        SerialEntering,
        SerialPiece,
        SerialPiecePause,
        SerialFinishing,
    };

    THandheldTransfer(THandheldTransferHost& host, THandheldTransferVariant variant, QObject* parent = nullptr);
    ~THandheldTransfer() override;

    // TCP to host:port (the window passes InstrumentIP and the configured port).
    void StartTcp(std::vector<THandheldFile> files, const QString& host, quint16 port);
    // Serial on the given port (the window configures it: ComPortNo, "19200,N,8,1").
    void StartSerial(std::vector<THandheldFile> files);
    // The files only, on a connection whose identify is done: the socket
    // (connected, taken over) or Port (open).
    void ContinueTcp(std::vector<THandheldFile> files, QTcpSocket* socket);
    void ContinueSerial(std::vector<THandheldFile> files);
    // The window closes or the user stops: 254,1 on an open connection, the
    // socket, the file and the port closed, nothing left to fire.
    void Stop();

    State state() const { return state_; }
    bool Busy() const { return state_ != State::Idle; }
    bool Failed() const { return failed_; }
    bool Cancelled() const { return cancelled_; }
    std::size_t FilesLeft() const { return files_.size() - fileIndex_; }

    qv::SerialPort Port;
    ClockTimer ReplyTimer;

  private:
    void GoIdle();
    void Fail(const QString& status = {});
    void SendTcp(const QByteArray& body);
    void ArmReply(int ms);
    void After(int ms, State pauseState);
    void PauseDone();

    // TCP
    void Adopt(QTcpSocket* s);
    void Begin(std::vector<THandheldFile> files, bool serial);
    void Finished();
    void OnConnected();
    void OnReadyRead();
    void OnReply(const TUpdateReplyReader::Reply& r);
    void OnDisconnected();
    void OnSocketError(int code);
    void NoAnswer(bool fileFailed);
    void BeginFile();
    void SendHeader();
    void SendNextPiece();
    void FileDone(bool ok);
    void CloseSocket();

    // Serial
    void OnComm(int event);
    void OnSerialFrame();
    void SendSerialRequest(int command);
    void WriteWire();
    void NextSerialFile();
    bool SendSerialPiece(std::uint16_t index);
    void SerialTimeout();

    bool OpenFile();
    void CloseFile();

    THandheldTransferHost& host_;
    THandheldTransferVariant variant_;
    State state_ = State::Idle;
    State pauseState_ = State::Idle;
    ClockTimer pause_;
    bool serial_ = false;
    bool failed_ = false;
    bool cancelled_ = true;

    std::vector<THandheldFile> files_;
    std::size_t fileIndex_ = 0;
    std::unique_ptr<QFile> file_;
    qint64 size_ = 0;
    int pieces_ = 0;
    int piece_ = 0; // TCP: pieces sent of the file; serial: index last sent

    QPointer<QTcpSocket> socket_;
    TUpdateReplyReader reader_;
    int resends_ = 0;
    bool stopping_ = false;
};
