#pragma once
// Fetches the handheld's time-slot data file piece by piece into a file the
// user names, over TCP (26) or the serial framed link (49), and shows any
// file as hexadecimal bytes.
//
// TCP:    Idle --StartTcp--> Connecting --connected: {26,0}--> Awaiting
//         Awaiting --26, not last: {26,0,low,high}--> Awaiting
//         Awaiting --26, last--> Idle (done; the connection stays open)
// Serial: Idle --StartSerial: 49 (0,0)--> Awaiting --49, not last: 49 (next)--> Awaiting
//         Awaiting --49, last--> Idle (done)
// A serial reply to a piece other than the one asked for (a late answer to a
// repeated request) is dropped and the wait goes on.
// Every other end (time-out, 255, bad frame, a count the piece cannot hold,
// disconnect, error, Stop) goes to Idle with the output file closed.
#include "clock_timer.h"
#include "serial_port.h"
#include "u_upload_net.h"

#include <QByteArray>
#include <QDialog>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTcpSocket;

// The window that runs a fetch, as the fetch sees it.
class TSlotDataHost {
  public:
    virtual ~TSlotDataHost() = default;
    virtual void SetStatus(const QString& text) = 0;
    virtual void SetBusyCursor(bool busy) = 0;
    virtual void ShowMessage(const QString& text, const QString& caption, unsigned flags) = 0;
    // The fetch has ended, well or not: the window enables its buttons.
    virtual void FetchIdle() = 0;
};

QString SlotDataDoneText();
QString SlotDataAbnormalText();
QString SlotDataFailedText();

// Every byte as "0x%.2X "; progress(i * 100 / size) after each byte i.
QString SlotDataHexText(const QByteArray& bytes, const std::function<void(int)>& progress = {});

inline constexpr int kSlotFirstWaitMs = 5000;
inline constexpr int kSlotPieceWaitMs = 60000;
inline constexpr int kSlotSerialRepeats = 3;
inline constexpr int kSlotSerialData = 1024;

class TSlotDataFetch : public QObject {
    Q_OBJECT
  public:
    enum class State { Idle, Connecting, Awaiting };

    explicit TSlotDataFetch(TSlotDataHost& host, QObject* parent = nullptr);
    ~TSlotDataFetch() override;

    // Creates (or empties) the output file and asks for piece 0; false, with a
    // message, when the file cannot be created or the port not opened.
    bool StartTcp(const QString& outputPath, const QString& address, quint16 port);
    bool StartSerial(const QString& outputPath);
    // The window closes: the output file and the port closed, {254,1} on an open connection.
    void Stop();

    bool Busy() const { return state_ != State::Idle; }
    State state() const { return state_; }
    bool OutputOpen() const { return out_.isOpen(); }
    // TCP piece counter: low byte and high byte.
    std::uint8_t PieceLow() const { return low_; }
    std::uint8_t PieceHigh() const { return high_; }

    qv::SerialPort Port;
    ClockTimer ReplyTimer;

  private:
    bool OpenOutput(const QString& path);
    void End(const QString& message = {}, const QString& caption = {}, unsigned flags = 0);
    void Done();
    void Abnormal();
    void ArmReply(int ms);
    void OnTimeout();

    // TCP
    void CloseSocket(bool goodbye);
    void SendTcp(const QByteArray& body, bool separate);
    void OnConnected();
    void OnReadyRead();
    void OnDisconnected();
    void OnSocketError(int code);
    void GetResultPack();

    // Serial
    void SendWire();
    void OnComm(int event);
    void OnSerialFrame();
    void SaveSerialPiece();

    TSlotDataHost& host_;
    State state_ = State::Idle;
    bool serial_ = false;
    QFile out_;
    QPointer<QTcpSocket> socket_;
    TNetReplyReader reader_;
    std::uint8_t low_ = 0;
    std::uint8_t high_ = 0;
    QByteArray lastWire_;
    int repeats_ = 0;
    // The serial piece asked for; a reply naming another is dropped.
    std::uint8_t askedHigh_ = 0;
    std::uint8_t askedLow_ = 0;
};

class Tfrm_slotdata : public QDialog, public TSlotDataHost {
    Q_OBJECT
  public:
    explicit Tfrm_slotdata(QWidget* owner = nullptr);
    ~Tfrm_slotdata() override;

    QPushButton* btn_look = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* btn_upload = nullptr;
    QPushButton* btn_close = nullptr;
    QLabel* panel1 = nullptr;
    QProgressBar* GG_Process = nullptr;
    TSlotDataFetch Fetch;

    bool BusyFlag() const { return busy_; }

    // The click handlers run their file dialog and pass its answer on.
    void btn_uploadClick();
    void btn_lookClick();
    void btn_closeClick();
    bool UploadTo(const QString& path);
    bool Look(const QString& path);

    // TSlotDataHost
    void SetStatus(const QString& text) override;
    void SetBusyCursor(bool busy) override;
    void ShowMessage(const QString& text, const QString& caption, unsigned flags) override;
    void FetchIdle() override;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

  private:
    bool busy_ = false;
};
