#pragma once
// The serial port that the desktop program's instrument windows own: a port
// number (or a device path), line settings as text ("19200,N,8,1"), the count
// of bytes waiting, one read of everything waiting, a write of bytes, and a
// receive notification once a threshold of bytes waits, and a notice when CTS
// changes (polled on ports that report their modem lines). Runs on the thread
// that owns it (the UI thread); events arrive through its event loop.
#include <QByteArray>
#include <QObject>
#include <QString>

class QSerialPort;
class QTimer;

namespace qv {

// Event codes delivered by SerialPort::commEvent.
enum SerialEvent {
    SerialReceive = 2,      // at least the threshold of bytes waits
    SerialCtsChange = 3,    // the CTS line changed (ports that report their modem lines)
    SerialLineError = 1000, // the line failed (device gone, read/write error); see lastError()
};

struct SerialSettings {
    int baud = 19200;
    char parity = 'N'; // N, E, O, M, S
    int dataBits = 8;  // 5..8
    int stopBits = 1;  // 1 or 2
};

// "19200,N,8,1" -> settings; false (and *out untouched) when the text does not fit.
bool parseSerialSettings(const QString& text, SerialSettings* out);

class SerialPort : public QObject
{
    Q_OBJECT
  public:
    explicit SerialPort(QObject* parent = nullptr);
    ~SerialPort() override;

    // The port by COM number (mapped to a device when opened) or by device path.
    void setCommPort(int number);
    int commPort() const { return number_; }
    void setDevicePath(const QString& path);
    // The device that open() uses: the explicit path, else the COM number's device.
    QString devicePath() const;

    // Takes effect at once when open; false on a text that does not fit.
    bool setSettings(const QString& text);
    QString settings() const;
    // Bytes the port buffers for reading before the program reads them (0 = no limit).
    void setInBufferSize(int bytes);
    // 0: no receive notification; n: notify when n or more bytes wait.
    void setReceiveThreshold(int bytes) { threshold_ = bytes; }

    bool open();
    void close();
    bool isOpen() const;
    // Why the last open, write or line operation failed.
    QString lastError() const { return error_; }

    qint64 inBufferCount() const;
    QByteArray readAll();
    // Queues all bytes and starts sending at once; false when closed or on error.
    bool write(const QByteArray& bytes);
    // Waits at most msecs until everything queued went out (tests, hand-over before close).
    bool waitForWritten(int msecs);
    // Drops what waits in both directions.
    void clearBuffers();

    // Raises the CTS-change notice as the line would (tests: pseudo-terminals
    // have no modem lines).
    void simulateCtsChange() { emit commEvent(SerialCtsChange); }

  signals:
    void commEvent(int event);

  private:
    void onReadyRead();
    void pollModemLines();
    void onError(int code);
    bool applySettings();

    QSerialPort* port_;
    QTimer* modemPoll_;
    int lastCts_ = -1; // -1: not known yet
    int number_ = 0;
    QString path_;
    SerialSettings settings_;
    int threshold_ = 0;
    QString error_;
};

} // namespace qv
