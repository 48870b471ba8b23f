/*
 * Builds the optical meter's command frames, turns threshold-grid and calibration text into raw
 * bytes, and runs one request-reply exchange per command over the serial port with timed resends.
 * A frame starts from a fixed image for its command (OpticalCommandImage). OpticalFrame then fills
 * in the data, model and checksum, and OpticalWire converts it to the longer form written to the
 * port. TOpticalAdjust::Send writes a frame and arms Timer_resend. Receive feeds bytes into the
 * receive state shared through TMscomm_global and reports to the host once a whole frame passes
 * its check, while Timeout resends up to kOpticalResends times and then closes the port. The flag
 * waiting_ links the three, since only a request still waiting is resent or re-armed.
 */
#include "u_optical_adjust.h"

#include "link_globals.h"
#include "u_commfun.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <bit>
#include <cmath>

namespace {
Q_LOGGING_CATEGORY(lcOptical, "qv.tools.optical")

constexpr unsigned kInformation = 0x40;
// Lower bound shared by every threshold cell and every calibration value.
constexpr int kLowest = -40;
// Longest calibration text accepted, counted as typed: "-40.000" has seven characters and is
// refused even though -40 is in range.
constexpr int kCalibrationChars = 6;

// One entry per command: its code and how many data bytes its frame carries.
struct CommandImage {
    int command;
    int dataBytes;
};
// OpticalCommandTable: FD FF FF FF, N (command and data) high byte first,
// the command, the data, checksum and FE.
constexpr CommandImage kImages[] = {
    {kSetThresholds, kThresholdBytes},
    {kCalibrate1310, 4},
    {kCalibrate1490, 4},
    {kCalibrate1550, 4},
    {kDeleteRecords, 0},
};

// Column titles of the grid: column 0 titles the row numbers, then three columns per wavelength.
// QT_TRANSLATE_NOOP only marks them, and they are translated when ThresholdHeader reads them.
const char* const kHeaders[10] = {
    QT_TRANSLATE_NOOP("Tfrm_set_adjust", "序号"),
    QT_TRANSLATE_NOOP("Tfrm_set_adjust", "1310nm通过[-40,10]"),
    QT_TRANSLATE_NOOP("Tfrm_set_adjust", "报警[-40,10]"),
    QT_TRANSLATE_NOOP("Tfrm_set_adjust", "失败[-40,10]"),
    QT_TRANSLATE_NOOP("Tfrm_set_adjust", "1490nm通过[-40,10]"),
    QT_TRANSLATE_NOOP("Tfrm_set_adjust", "报警[-40,10]"),
    QT_TRANSLATE_NOOP("Tfrm_set_adjust", "失败[-40,10]"),
    QT_TRANSLATE_NOOP("Tfrm_set_adjust", "1550nm通过[-40,25]"),
    QT_TRANSLATE_NOOP("Tfrm_set_adjust", "报警[-40,25]"),
    QT_TRANSLATE_NOOP("Tfrm_set_adjust", "失败[-40,25]"),
};

QString Tr(const char* text)
{
    return QCoreApplication::translate("Tfrm_set_adjust", text);
}

QString NumberMessage()
{
    return QCoreApplication::translate("Tfrm_set_adjust", "请输入数字");
}

QString RangePrefix()
{
    return QCoreApplication::translate("Tfrm_set_adjust", "输入参数范围");
}
} // namespace

// Worked example for kCalibrate1490 with four data bytes: n = 5 gives 00 05, then the command,
// five FF (four data bytes and the checksum) and FE, 13 bytes in all. A command not in kImages
// gives an empty array, which OpticalFrame and Send treat as a refusal.
QByteArray OpticalCommandImage(int command)
{
    for (const CommandImage& c : kImages) {
        if (c.command != command)
            continue;
        const int n = 1 + c.dataBytes;
        QByteArray image("\xFD\xFF\xFF\xFF", 4);
        image.append(char(n >> 8)).append(char(n & 0xFF)).append(char(command));
        image.append(QByteArray(c.dataBytes + 1, char(0xFF))); // data and checksum
        return image.append(char(0xFE));
    }
    return {};
}

// An image is 9 bytes plus its data bytes, so size − 9 is the room for data; shorter data leaves
// the remaining data bytes as FF. The model goes in byte 3 with byte 2 zeroed, and the checksum is
// set last because it covers those bytes. With model 42 the delete frame becomes FD FF 00 2A 00 01
// 37 61 FE.
QByteArray OpticalFrame(int command, std::uint8_t machineType, const QByteArray& data)
{
    QByteArray frame = OpticalCommandImage(command);
    if (frame.isEmpty() || data.size() > frame.size() - 9)
        return {};
    frame.replace(7, data.size(), data);
    frame[2] = 0;
    frame[3] = char(machineType);
    TMscomm_global::SetChecksum(reinterpret_cast<std::uint8_t*>(frame.data()), std::size_t(frame.size()));
    return frame;
}

// Input under four bytes gives an empty result. The output is sized 2n − 3 because the two lead
// bytes and the end byte stay single while every other byte becomes two. A 9-byte frame therefore
// gives 15 bytes before BytesToText turns them into text.
QByteArray OpticalWire(const QByteArray& frame)
{
    if (frame.size() < 4)
        return {};
    QByteArray wire(2 * frame.size() - 3, '\0');
    TMscomm_global::SplitNibbles(reinterpret_cast<const std::uint8_t*>(frame.constData()),
                                 std::size_t(frame.size()), reinterpret_cast<std::uint8_t*>(wire.data()));
    return TMscomm_global::BytesToText(reinterpret_cast<const std::uint8_t*>(wire.constData()),
                                       std::size_t(wire.size()));
}

QString ThresholdHeader(int column)
{
    return column >= 0 && column < 10 ? Tr(kHeaders[column]) : QString();
}

// Column 0 and any column outside 1-9 default to 0.
int ThresholdDefault(int column)
{
    static constexpr int kDefaults[10] = {0, 10, -20, -40, 10, -20, -40, 25, -20, -40};
    return column >= 1 && column < 10 ? kDefaults[column] : 0;
}

// Columns 7 and up allow up to 25; all lower columns allow up to 10.
int ThresholdUpper(int column)
{
    return column >= 7 ? 25 : 10;
}

// Walks the cells row by row, nine to a row, and stops at the first refused cell, reporting its
// 1-based row and column. A missing cell reads as an empty string and so fails as not a number. On
// success the result is reset, which clears Row and Column. Each value is kept as a signed byte,
// so -20 becomes 0xEC.
TThresholdCheck CheckThresholds(const QStringList& cells)
{
    TThresholdCheck out;
    QByteArray data(kThresholdBytes, '\0');
    for (int row = 1; row <= kThresholdRows; ++row) {
        for (int column = 1; column <= kThresholdColumns; ++column) {
            const int at = (row - 1) * kThresholdColumns + (column - 1);
            bool number = false;
            // Only whole numbers in base 10 pass; "1.5" fails here and is reported as not a
            // number.
            const int value = cells.value(at).toInt(&number, 10);
            out.Row = row;
            out.Column = column;
            if (!number) {
                out.NotANumber = true;
                out.Message = NumberMessage();
                return out;
            }
            // Column 6 is the last one with upper bound 10, which matches how ThresholdUpper
            // splits the columns.
            if (value < kLowest || value > ThresholdUpper(column)) {
                out.Message =
                    RangePrefix() + (column <= 6 ? QStringLiteral("[-40, 10]") : QStringLiteral("[-40, 25]"));
                return out;
            }
            data[at] = char(std::int8_t(value));
        }
    }
    out = {};
    out.Ok = true;
    out.Data = data;
    return out;
}

TCalibrationCheck CheckCalibration(const QString& text, int wavelength)
{
    static const QRegularExpression decimal(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    TCalibrationCheck out;
    bool number = decimal.match(text).hasMatch();
    const double value = number ? text.trimmed().toDouble(&number) : 0.0;
    // Only a text that is not a number asks the caller to clear the edit; the range refusal below
    // keeps the text.
    if (!number || !std::isfinite(value)) {
        out.ClearEdit = true;
        out.Message = NumberMessage();
        return out;
    }
    const double upper = wavelength == 2 ? 25.0 : 10.0;
    // The length check uses the untrimmed text, so spaces count toward the six characters.
    if (value < kLowest || value > upper || text.size() > kCalibrationChars) {
        out.Message = RangePrefix() + (wavelength == 2 ? QStringLiteral("[-40.00, 25.00]")
                                                       : QStringLiteral("[-40.00, 10.00]"));
        return out;
    }
    // The value is sent as a float's four bytes, low byte first: -12.5 is 0xC1480000, sent as 00
    // 00 48 C1.
    const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(value));
    out.Ok = true;
    for (int i = 0; i < 4; ++i)
        out.Data.append(char((bits >> (8 * i)) & 0xFF));
    return out;
}

// ---- The exchange ---------------------------------------------------------------------------

TOpticalAdjust::TOpticalAdjust(TOpticalHost& host, QObject* parent) : QObject(parent), host_(host)
{
    Timer_resend.setInterval(kOpticalResendMs);
    connect(&MSCom_adjust, &qv::SerialPort::commEvent, this, &TOpticalAdjust::OnComm);
    connect(&Timer_resend, &ClockTimer::timeout, this, &TOpticalAdjust::Timeout);
}

TOpticalAdjust::~TOpticalAdjust() = default;

void TOpticalAdjust::Configure()
{
    // Only connection type 0 configures the serial port; for any other type the port is left as it
    // is.
    if (ConnectType != 0)
        return;
    MSCom_adjust.setCommPort(ComPortNo);
    MSCom_adjust.setSettings(QStringLiteral("19200,N,8,1"));
    MSCom_adjust.setInBufferSize(int(kLinkBufferSize));
    MSCom_adjust.setReceiveThreshold(1);
}

// The frame is built and the port opened before any state changes, so an unknown command,
// oversized data or a port that won't open returns false and leaves the previous exchange's state
// alone. The shared receive state is reset before writing, so this request's reply is read from a
// fresh start. The timer starts before the write, so a request that never arrives is also resent.
bool TOpticalAdjust::Send(int command, const QByteArray& data)
{
    const QByteArray frame = OpticalFrame(command, MachineType, data);
    if (frame.isEmpty())
        return false;
    if (!TMscomm_global::OpenPort(MSCom_adjust))
        return false;
    frame_ = frame;
    WireText = OpticalWire(frame);
    resends_ = 0;
    waiting_ = true;
    TMscomm_global::ResetReceive();
    Timer_resend.start();
    Write();
    return true;
}

void TOpticalAdjust::Write()
{
    // A failed write is only logged; the timer is already running, so Timeout still resends the
    // request.
    if (!MSCom_adjust.write(StrToVarByteArray(WireText)))
        qCWarning(lcOptical) << "request not written:" << MSCom_adjust.lastError();
}

void TOpticalAdjust::OnComm(int event)
{
    // Acts only on receive events that have bytes waiting.
    if (event != qv::SerialReceive || MSCom_adjust.inBufferCount() <= 0)
        return;
    Receive(MSCom_adjust.readAll());
}

void TOpticalAdjust::Receive(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    // Stopping first means any incoming bytes push the timeout back.
    Timer_resend.stop();
    const bool whole = TMscomm_global::ReceiveBytes(bytes);
    // A whole frame resets the receive state whether or not it passes the check, so the next reply
    // is read from the start.
    if (whole)
        TMscomm_global::ResetReceive();
    if (!whole || !TMscomm_global::CheckFrame()) {
        // Not a reply yet: the request stays timed.
        if (waiting_)
            Timer_resend.start();
        return;
    }
    waiting_ = false;
    // Byte 6 of the reply echoes the command it answers.
    const int command = RecvBuf[6];
    if (command >= kSetThresholds && command <= kCalibrate1550) {
        host_.ShowMessage(QCoreApplication::translate("Tfrm_set_adjust", "设置成功"));
    } else if (command == kDeleteRecords) {
        host_.ShowMessage(QCoreApplication::translate("Tfrm_set_adjust", "删除成功"));
    } else {
        host_.ShowMessageBox(QCoreApplication::translate("Tfrm_set_adjust", "Неизвестная команда!"),
                             QCoreApplication::translate("Tfrm_set_adjust", "Подсказка"), kInformation);
        host_.SetCursor(TOpticalHost::Cursor::Arrow);
    }
}

void TOpticalAdjust::Timeout()
{
    Timer_resend.stop();
    if (!waiting_)
        return;
    // For any connection type other than 0 the request is dropped without a resend or a message.
    if (ConnectType != 0) {
        waiting_ = false;
        return;
    }
    // After the first write come kOpticalResends more; the tests see four frames in all for a
    // silent meter.
    if (resends_ < kOpticalResends) {
        ++resends_;
        // If the port cannot be reopened, the request ends without a message.
        if (!TMscomm_global::OpenPort(MSCom_adjust)) {
            waiting_ = false;
            return;
        }
        Write();
        Timer_resend.start();
        return;
    }
    waiting_ = false;
    // Giving up closes the port and restores the cursor before the user is told.
    MSCom_adjust.close();
    host_.SetCursor(TOpticalHost::Cursor::Default);
    host_.ShowMessageBox(QCoreApplication::translate("Tfrm_set_adjust", "Прибор не отвечает!"),
                         QCoreApplication::translate("Tfrm_set_adjust", "Подсказка"), kInformation);
}

void TOpticalAdjust::Stop()
{
    // Clearing waiting_ means neither a Timeout nor Receive's re-arm will send this request again.
    waiting_ = false;
    Timer_resend.stop();
    MSCom_adjust.close();
}
