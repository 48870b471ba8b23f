#pragma once
// The optical power meter's thresholds, calibration and record deletion,
// without their window: the checks of what the user typed, the meter's own
// request frames (byte 3 carries the model code) and the exchange of one
// request and its reply.
//
//   Send(51..55) --request, 1000 ms--> reply with the same command --> idle
//   silence: the same wire again, at most three times, then "Прибор не отвечает!"
//
// Each request starts with no resends spent. Bytes that leave the frame
// incomplete, and a frame that fails the check, keep the request timed.
#include "clock_timer.h"
#include "serial_port.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

inline constexpr int kThresholdRows = 10;
inline constexpr int kThresholdColumns = 9;
inline constexpr int kThresholdBytes = kThresholdRows * kThresholdColumns;
inline constexpr int kOpticalResendMs = 1000;
inline constexpr int kOpticalResends = 3;

enum OpticalCommand : std::uint8_t {
    kSetThresholds = 51,
    kCalibrate1310 = 52,
    kCalibrate1490 = 53,
    kCalibrate1550 = 54,
    kDeleteRecords = 55,
};

// The canned frame of a command (0xFF where a byte is filled later); empty
// for a command that has none.
QByteArray OpticalCommandImage(int command);
// The logical request: the image, data from byte 7, byte 2 = 0, byte 3 =
// the model code and the checksum. Empty when the command has no image or
// the data does not fit it.
QByteArray OpticalFrame(int command, std::uint8_t machineType, const QByteArray& data);
// The wire form of a logical frame (nibble pairs from byte 2, then FE).
QByteArray OpticalWire(const QByteArray& frame);

// The grid's column headers (0..9) and the default of a cell in rows 1..10.
QString ThresholdHeader(int column);
int ThresholdDefault(int column);
// The upper bound of a threshold column 1..9 (-40 is every column's lower bound).
int ThresholdUpper(int column);

struct TThresholdCheck {
    bool Ok = false;
    QByteArray Data;         // 90 bytes, row by row, when Ok
    int Row = 0, Column = 0; // the first cell refused (1-based)
    bool NotANumber = false; // that cell is to become a line feed
    QString Message;         // what the user is told
};
// cells[(row - 1) * 9 + column - 1]: the texts of rows 1..10, columns 1..9.
TThresholdCheck CheckThresholds(const QStringList& cells);

struct TCalibrationCheck {
    bool Ok = false;
    QByteArray Data;        // the value as a little-endian IEEE single, when Ok
    bool ClearEdit = false; // the text was no number
    QString Message;
};
// wavelength: 0 for 1310 nm, 1 for 1490 nm, 2 for 1550 nm.
TCalibrationCheck CheckCalibration(const QString& text, int wavelength);

// The window, as the exchange sees it.
class TOpticalHost {
  public:
    enum class Cursor { Default, Arrow };
    virtual ~TOpticalHost() = default;
    // The plain message dialog.
    virtual void ShowMessage(const QString& text) = 0;
    virtual int ShowMessageBox(const QString& text, const QString& caption, unsigned flags) = 0;
    virtual void SetCursor(Cursor) {}
};

class TOpticalAdjust : public QObject {
    Q_OBJECT
  public:
    explicit TOpticalAdjust(TOpticalHost& host, QObject* parent = nullptr);
    ~TOpticalAdjust() override;

    // The port settings of a serial connection (ConnectType 0).
    void Configure();
    // Opens the port when closed, times the request and sends it.
    bool Send(int command, const QByteArray& data = {});
    void OnComm(int event);
    // One read of the port (tests and fuzzing hand bytes of their own).
    void Receive(const QByteArray& bytes);
    void Timeout();
    void Stop();

    bool Waiting() const { return waiting_; }
    int Resends() const { return resends_; }
    const QByteArray& LastFrame() const { return frame_; }

    qv::SerialPort MSCom_adjust;
    ClockTimer Timer_resend;

  private:
    void Write();

    TOpticalHost& host_;
    QByteArray frame_;
    int resends_ = 0;
    bool waiting_ = false;
};
