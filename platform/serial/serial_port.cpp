/*
 * Wraps a QSerialPort for one instrument window. The port is chosen by COM number or by device
 * path. Line settings are parsed from text and pushed to the open port by applySettings, and each
 * failure is kept as text for lastError. Incoming data raises SerialReceive once the waiting count
 * reaches the threshold, and line faults raise SerialLineError. A timer reads the CTS bit through
 * the descriptor and reports its changes. open() must succeed before reads, writes or polling do
 * anything, and close() stops the timer before closing the port.
 */
#include "serial_port.h"

#include "serial_ports.h"

#include <QSerialPort>
#include <QStringList>
#include <QTimer>

#include <sys/ioctl.h>

namespace qv {

bool parseSerialSettings(const QString& text, SerialSettings* out)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    // One flag per number field. The parity field needs none because it is checked by its length
    // and letter.
    bool ok[3] = {};
    SerialSettings s;
    // Each field is trimmed and parity is upper-cased, so " 9600 , e , 7 , 2 " yields baud 9600,
    // parity 'E', 7 data bits and 2 stop bits.
    s.baud = parts[0].trimmed().toInt(&ok[0]);
    const QString parity = parts[1].trimmed().toUpper();
    s.dataBits = parts[2].trimmed().toInt(&ok[1]);
    s.stopBits = parts[3].trimmed().toInt(&ok[2]);
    // Any failure returns before *out is written, so the caller's settings stay as they were. For
    // example, "19200,N,9,1" fails on the data bits and "19200,NO,8,1" fails on the parity length.
    if (!ok[0] || !ok[1] || !ok[2] || s.baud <= 0 || parity.size() != 1 ||
        !QStringLiteral("NEOMS").contains(parity) || s.dataBits < 5 || s.dataBits > 8 ||
        (s.stopBits != 1 && s.stopBits != 2))
        return false;
    s.parity = parity[0].toLatin1();
    *out = s;
    return true;
}

namespace {
// How often the modem lines of an open port are looked at.
constexpr int kModemPollMs = 100;
} // namespace

SerialPort::SerialPort(QObject* parent)
    : QObject(parent), port_(new QSerialPort(this)), modemPoll_(new QTimer(this))
{
    modemPoll_->setInterval(kModemPollMs);
    // The timer only runs between a successful open() that found readable modem lines and close(),
    // or until one poll fails.
    connect(modemPoll_, &QTimer::timeout, this, &SerialPort::pollModemLines);
    connect(port_, &QSerialPort::readyRead, this, &SerialPort::onReadyRead);
    connect(port_, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) { onError(static_cast<int>(e)); });
}

SerialPort::~SerialPort()
{
    close();
}

void SerialPort::setCommPort(int number)
{
    // Clearing the path makes devicePath() fall back to the device mapped from this number.
    number_ = number;
    path_.clear();
}

void SerialPort::setDevicePath(const QString& path)
{
    path_ = path;
    // A path outside the known bands gives number 0. open() still uses the path, since path_ is
    // not empty.
    number_ = comNumberOfDevice(path);
}

QString SerialPort::devicePath() const
{
    return path_.isEmpty() ? devicePathOfCom(number_) : path_;
}

bool SerialPort::setSettings(const QString& text)
{
    SerialSettings s;
    if (!parseSerialSettings(text, &s)) {
        error_ = QStringLiteral("Invalid port settings \"%1\"").arg(text);
        return false;
    }
    settings_ = s;
    // While closed the settings are only stored and true is returned. While open they are stored
    // even if applying them fails.
    return !port_->isOpen() || applySettings();
}

QString SerialPort::settings() const
{
    // The parser upper-cases parity, so text read back here can differ in case from what was set
    // ("9600,e,7,2" reads back as "9600,E,7,2").
    return QStringLiteral("%1,%2,%3,%4")
        .arg(settings_.baud)
        .arg(QLatin1Char(settings_.parity))
        .arg(settings_.dataBits)
        .arg(settings_.stopBits);
}

void SerialPort::setInBufferSize(int bytes)
{
    port_->setReadBufferSize(bytes);
}

bool SerialPort::applySettings()
{
    QSerialPort::Parity parity = QSerialPort::NoParity;
    switch (settings_.parity) {
    case 'E':
        parity = QSerialPort::EvenParity;
        break;
    case 'O':
        parity = QSerialPort::OddParity;
        break;
    case 'M':
        parity = QSerialPort::MarkParity;
        break;
    case 'S':
        parity = QSerialPort::SpaceParity;
        break;
    // 'N' and any other letter keep NoParity. parseSerialSettings admits only N, E, O, M and S.
    default:
        break;
    }
    const bool ok =
        port_->setBaudRate(settings_.baud) && port_->setParity(parity) &&
        port_->setDataBits(static_cast<QSerialPort::DataBits>(settings_.dataBits)) &&
        port_->setStopBits(settings_.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
        port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!ok)
        error_ = port_->errorString();
    return ok;
}

bool SerialPort::open()
{
    if (port_->isOpen())
        return true;
    const QString path = devicePath();
    if (path.isEmpty()) {
        error_ = number_ > 0 ? QStringLiteral("COM%1 is not present").arg(number_)
                             : QStringLiteral("No serial port chosen");
        return false;
    }
    port_->setPortName(path);
    if (!port_->open(QIODevice::ReadWrite)) {
        error_ = QStringLiteral("%1: %2").arg(path, port_->errorString());
        return false;
    }
    // A port that cannot take the settings is closed again, so it never stays open with line
    // settings it does not have.
    if (!applySettings()) {
        port_->close();
        return false;
    }
    error_.clear();
    // Resetting to -1 makes the first poll only record a baseline, without emitting a change.
    lastCts_ = -1;
    pollModemLines();
    // Still -1 after the poll means the descriptor refused TIOCMGET (for example a
    // pseudo-terminal), so polling never starts for that port.
    if (lastCts_ >= 0)
        modemPoll_->start();
    return true;
}

void SerialPort::close()
{
    modemPoll_->stop();
    if (port_->isOpen())
        port_->close();
}

void SerialPort::pollModemLines()
{
    // Read through the descriptor: a port without modem lines (a pseudo-terminal)
    // refuses the request, and QSerialPort would report that as a line fault.
    int bits = 0;
    if (!port_->isOpen() || ::ioctl(static_cast<int>(port_->handle()), TIOCMGET, &bits) != 0) {
        modemPoll_->stop();
        return;
    }
    const int cts = (bits & TIOCM_CTS) ? 1 : 0;
    // No change is reported on the first reading after open, because lastCts_ is still -1 at that
    // point.
    const bool changed = lastCts_ >= 0 && cts != lastCts_;
    lastCts_ = cts;
    if (changed)
        emit commEvent(SerialCtsChange);
}

bool SerialPort::isOpen() const
{
    return port_->isOpen();
}

qint64 SerialPort::inBufferCount() const
{
    return port_->isOpen() ? port_->bytesAvailable() : 0;
}

QByteArray SerialPort::readAll()
{
    return port_->isOpen() ? port_->readAll() : QByteArray();
}

bool SerialPort::write(const QByteArray& bytes)
{
    if (!port_->isOpen()) {
        error_ = QStringLiteral("The port is not open");
        return false;
    }
    if (bytes.isEmpty()) {
        error_ = QStringLiteral("Nothing to send");
        return false;
    }
    // A short write counts as a failure, and the port's own error text is kept.
    if (port_->write(bytes) != bytes.size()) {
        error_ = port_->errorString();
        return false;
    }
    port_->flush(); // hand the bytes to the driver now, not at the next event loop turn
    return true;
}

bool SerialPort::waitForWritten(int msecs)
{
    if (!port_->isOpen())
        return false;
    // Each wait is bounded by msecs, and the loop repeats until nothing is queued. The first wait
    // that sees no progress ends it with false.
    while (port_->bytesToWrite() > 0)
        if (!port_->waitForBytesWritten(msecs))
            return false;
    return true;
}

void SerialPort::clearBuffers()
{
    if (port_->isOpen())
        port_->clear(QSerialPort::AllDirections);
}

void SerialPort::onReadyRead()
{
    // This fires on every readyRead while enough bytes wait. For example, with threshold 4, one
    // event comes when 3 bytes wait and then 2 more arrive, and more events follow on later
    // arrivals if nothing is read.
    if (threshold_ > 0 && port_->bytesAvailable() >= threshold_)
        emit commEvent(SerialReceive);
}

void SerialPort::onError(int code)
{
    const auto e = static_cast<QSerialPort::SerialPortError>(code);
    // Open failures are reported by open() itself; a time-out is no line fault.
    if (e == QSerialPort::NoError || e == QSerialPort::TimeoutError ||
        e == QSerialPort::DeviceNotFoundError || e == QSerialPort::PermissionError ||
        e == QSerialPort::OpenError)
        return;
    // Only errors that arrive after a successful open reach this point, and they replace the text
    // that lastError returns.
    error_ = port_->errorString();
    emit commEvent(SerialLineError);
}

} // namespace qv
