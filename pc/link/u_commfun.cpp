/*
 * Implements the serial frame codec on the shared buffers of link_globals.h. Sending runs
 * LoadCommand, which copies a canned request from kCommands into SendBuf, then EncodeFrame, which
 * zeroes bytes 2-3, sets the checksum and splits the frame into nibbles in WireBuf and WireText.
 * Receiving runs ReceiveBytes on each read: AppendRaw gathers raw bytes across reads in RawBuf
 * until FE ends a frame, UnpackFrame joins the nibbles into RecvBuf and sets RecvLen, and
 * CheckFrame or FrameProblem then judges the result. The file-level g_discarding and
 * g_receiveProblem carry overflow state between reads until ResetReceive clears them.
 */
#include "u_commfun.h"

#include "DataFunc.h"
#include "serial_port.h"
#include "serial_ports.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <cstring>
#include <exception>
#include <string_view>

namespace {

Q_LOGGING_CATEGORY(lcLink, "qv.link")

constexpr std::uint8_t kStart = 0xFD;
constexpr std::uint8_t kEnd = 0xFE;

// The canned requests: command code, N, and the leading data bytes that are
// not placeholders (the rest of the N - 1 data bytes are FF).
struct CannedCommand {
    std::uint8_t code;
    // N counts the command byte plus the data bytes, so N - 1 data bytes follow the code; it goes
    // big-endian into bytes 4-5.
    std::uint16_t n;
    // Copied over the start of the FF-filled data area; it must be at most N - 1 bytes or it runs
    // into the checksum slot.
    std::string_view data;
};

using namespace std::string_view_literals;
// LoadCommand searches this table linearly by code, and any code not listed is refused.
constexpr CannedCommand kCommands[] = {
    {1, 2, "\x00"sv},      {2, 1, ""sv},          {3, 1, ""sv},  {4, 1, ""sv},          {5, 7, ""sv},
    {6, 1, ""sv},          {7, 3, ""sv},          {8, 1, ""sv},  {9, 3, ""sv},          {10, 1, ""sv},
    {16, 3, "\x10\x10"sv}, {17, 7, "\x11\x11"sv}, {19, 7, ""sv}, {32, 1, ""sv},         {33, 3, ""sv},
    {34, 3, ""sv},         {36, 1, ""sv},         {38, 2, ""sv}, {48, 3, "\x30\x30"sv}, {49, 3, "\x00\x00"sv},
    {50, 3, "\x00\x00"sv}, {51, 91, ""sv},        {52, 5, ""sv}, {53, 5, ""sv},         {54, 5, ""sv},
    {55, 1, ""sv},
};

// Length of the frame with N bytes from the command on: header 6, checksum, end.
constexpr std::size_t frameLength(std::size_t n)
{
    // For N = 2, bytes 0-6 hold the header and command, byte 7 the data, byte 8 the checksum and
    // byte 9 FE, which makes 10 bytes.
    return n + 8;
}

QString hex(std::uint8_t b)
{
    // Two uppercase hex digits with a leading zero, so 10 gives "0A".
    return QStringLiteral("%1").arg(unsigned{b}, 2, 16, QLatin1Char('0')).toUpper();
}

// A raw frame that overran RawBuf is being skipped up to its end byte.
bool g_discarding = false;
// Set by AppendRaw and UnpackFrame, cleared only by ResetReceive, and returned by
// LastReceiveProblem.
QString g_receiveProblem;

} // namespace

bool TMscomm_global::LoadCommand(int code)
{
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [code](const CannedCommand& c) { return c.code == code; });
    // SendBuf and FrameLen stay untouched here, so a following EncodeFrame works on whatever frame
    // was loaded before.
    if (it == std::end(kCommands)) {
        ShowMessageBox(QCoreApplication::translate("TMscomm_global", "Неправильная команда!"),
                       QCoreApplication::translate("TMscomm_global", "Подсказка"), 0x40);
        return false;
    }
    const std::size_t length = frameLength(it->n);
    std::uint8_t* f = SendBuf.data();
    f[0] = kStart;
    f[1] = 0xFF;
    f[2] = 0xFF;
    f[3] = 0xFF;
    f[4] = static_cast<std::uint8_t>(it->n >> 8);
    f[5] = static_cast<std::uint8_t>(it->n & 0xFF);
    f[6] = it->code;
    // Slots 7 through L - 2 (data and checksum) get FF, then the table prefix overwrites their
    // start. For code 16, N = 3 gives L = 11: bytes 7-8 come from the table, and byte 9 stays FF
    // until EncodeFrame sets the checksum.
    std::fill(f + 7, f + length - 1, 0xFF);
    std::memcpy(f + 7, it->data.data(), it->data.size());
    f[length - 1] = kEnd;
    FrameLen = static_cast<std::int16_t>(length);
    return true;
}

bool TMscomm_global::EncodeFrame()
{
    // The wire form (2L - 3 bytes) must fit WireBuf; a frame needs header and checksum.
    const auto length = static_cast<std::size_t>(std::max<int>(FrameLen, 0));
    // Below 4, the loop range and end index in SplitNibbles would fall outside the frame. A frame
    // of L = 10 needs 17 wire bytes.
    if (length < 4 || 2 * length - 3 > kLinkBufferSize) {
        qCWarning(lcLink) << "request frame of" << FrameLen << "bytes cannot be encoded";
        WireLen = 0;
        WireText.clear();
        return false;
    }
    // Zeroed before the checksum because Sum8 covers bytes from 1 on, so the checksum counts these
    // bytes as 0 instead of the FF that LoadCommand wrote.
    SendBuf[2] = 0;
    SendBuf[3] = 0;
    SetChecksum(SendBuf.data(), length);
    SplitNibbles(SendBuf.data(), length, WireBuf.data());
    // Two plain bytes, L - 3 bytes as nibble pairs, then FE: 2(L - 3) + 3 bytes, which is 17 for L
    // = 10.
    WireLen = static_cast<std::int16_t>(2 * (length - 3) + 3);
    WireText = BytesToText(WireBuf.data(), static_cast<std::size_t>(WireLen));
    return true;
}

bool TMscomm_global::PrepareCommand(int code)
{
    LoadCommand(code);
    return EncodeFrame();
}

bool TMscomm_global::PrepareCommandWithParams(int code, std::uint8_t value)
{
    LoadCommand(code);
    // Fills the two bytes after the command; with N = 3 these are both data bytes, and the
    // checksum slot follows at 9.
    SendBuf[7] = value;
    SendBuf[8] = value;
    return EncodeFrame();
}

bool TMscomm_global::ReadFrame(qv::SerialPort& port)
{
    if (!port.isOpen())
        return false;
    // readAll may return only part of a frame; AppendRaw keeps what came so far until a later call
    // brings the FE.
    return ReceiveBytes(port.readAll());
}

bool TMscomm_global::ReceiveBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return false;
    // RecvText keeps every byte read, whatever AppendRaw makes of them.
    RecvText.append(bytes);
    switch (AppendRaw(bytes)) {
    case RawStatus::Complete:
        UnpackFrame(RawBuf.data(), RawCount);
        return true;
    case RawStatus::Discarded:
        // Hand the caller an invalid frame so that its bad-frame handling runs.
        RecvBuf[0] = 0;
        // RecvLen 0 makes CheckFrame() false.
        RecvRawLen = 0;
        RecvLen = 0;
        return true;
    case RawStatus::Incomplete:
        break;
    }
    // An instrument in boot or update mode answers with a single 'U'.
    if (static_cast<std::uint8_t>(bytes[0]) == 'U') {
        // Only RecvBuf[0] changes here, and RecvLen keeps its earlier value.
        RecvBuf[0] = 'U';
        return true;
    }
    return false;
}

TMscomm_global::RawStatus TMscomm_global::AppendRaw(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return RawStatus::Incomplete;
    // Only a read that begins with FD starts a new frame.
    if (static_cast<std::uint8_t>(bytes[0]) == kStart) {
        // A new FD also ends the skipping of an overlong frame, so the new frame is kept.
        RawCount = 0;
        g_discarding = false;
    }
    bool discardedEnded = false;
    for (const char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        // On overflow everything held so far is dropped and skipping begins, so the rest of this
        // frame is ignored up to its FE.
        if (!g_discarding && RawCount >= kLinkBufferSize) {
            g_receiveProblem = QStringLiteral("Frame longer than %1 bytes discarded").arg(kLinkBufferSize);
            qCWarning(lcLink) << g_receiveProblem;
            RawCount = 0;
            g_discarding = true;
        }
        if (g_discarding) {
            // The FE of the dropped frame is not stored, and bytes after it in the same read fill
            // RawBuf from index 0.
            if (b == kEnd) {
                g_discarding = false;
                discardedEnded = true;
            }
            continue;
        }
        RawBuf[RawCount++] = b;
    }
    // Complete takes precedence over Discarded when bytes after a skipped frame's FE end in FE
    // within the same read.
    if (RawCount > 0 && RawBuf[RawCount - 1] == kEnd)
        return RawStatus::Complete;
    return discardedEnded ? RawStatus::Discarded : RawStatus::Incomplete;
}

void TMscomm_global::UnpackFrame(const std::uint8_t* raw, std::size_t count)
{
    if (count > kLinkBufferSize) {
        g_receiveProblem = QStringLiteral("Frame of %1 raw bytes exceeds the buffer").arg(count);
        RecvRawLen = 0;
        RecvLen = 0;
        return;
    }
    // Copying is skipped when raw already is RecvBuf; memmove also handles overlapping ranges.
    if (raw != RecvBuf.data())
        std::memmove(RecvBuf.data(), raw, count);
    RecvRawLen = static_cast<std::uint16_t>(count);
    if (count < 5) {
        // Too short to hold even one nibble pair and the end byte.
        RecvLen = 0;
        return;
    }
    // Joins the pairs in place: a raw frame of 17 bytes gives 7 joined bytes at 2-8 and FE at 9,
    // so RecvLen is 10.
    RecvLen = static_cast<std::int16_t>(PackNibbles(RecvBuf.data(), count));
}

QString TMscomm_global::FrameProblem(const std::uint8_t* frame, std::size_t length)
{
    if (length > kLinkBufferSize)
        return QStringLiteral("length %1 exceeds the buffer").arg(length);
    if (length < frameLength(0))
        return QStringLiteral("length %1, a frame has at least %2 bytes").arg(length).arg(frameLength(0));
    if (frame[0] != kStart)
        return QStringLiteral("starts with %1, not FD").arg(hex(frame[0]));
    // Bytes 4-5 are read big-endian, and the length check above guarantees they exist.
    const std::size_t n = static_cast<std::size_t>(frame[4]) << 8 | frame[5];
    if (frameLength(n) > length)
        return QStringLiteral("length %1, header says %2").arg(length).arg(frameLength(n));
    // Sums bytes 1 through 5 + N, the same range SetChecksum covers for a frame of N + 8 bytes;
    // the byte at 7 + N is not examined.
    const std::uint8_t sum = Sum8(frame, 1, 5 + n);
    if (sum != frame[6 + n])
        return QStringLiteral("checksum %1, computed %2").arg(hex(frame[6 + n]), hex(sum));
    return {};
}

bool TMscomm_global::CheckFrame(const std::uint8_t* frame, std::size_t length)
{
    return FrameProblem(frame, length).isEmpty();
}

bool TMscomm_global::CheckFrame()
{
    // A buffer left by Discarded or by a raw frame shorter than 5 bytes has RecvLen 0 and fails
    // before any byte is read.
    return RecvLen > 0 && CheckFrame(RecvBuf.data(), static_cast<std::size_t>(RecvLen));
}

QString TMscomm_global::LastReceiveProblem()
{
    return g_receiveProblem;
}

void TMscomm_global::ResetReceive()
{
    RawCount = 0;
    g_discarding = false;
    // Without clearing g_discarding, a new frame whose first read does not begin with FD would be
    // skipped up to its FE.
    g_receiveProblem.clear();
}

QString TMscomm_global::DeviceErrorText(int code)
{
    static const char* const kTexts[] = {
        QT_TRANSLATE_NOOP("TMscomm_global", "команда не может быть идентифицирована!"),
        QT_TRANSLATE_NOOP("TMscomm_global", "контрольная сумма команды некорректна!"),
        QT_TRANSLATE_NOOP("TMscomm_global", "ошибка параметра время&дата!"),
        QT_TRANSLATE_NOOP("TMscomm_global", "ошибочный параметр статуса обновления!"),
        QT_TRANSLATE_NOOP("TMscomm_global", "неверный параметр стертой секции ПО!"),
        QT_TRANSLATE_NOOP("TMscomm_global", "контрольная сумма приложения программы некорректна!"),
        QT_TRANSLATE_NOOP("TMscomm_global", "код ошибки хранения!"),
        QT_TRANSLATE_NOOP("TMscomm_global", "прибор не вошел в статус обновления!"),
        QT_TRANSLATE_NOOP("TMscomm_global", "прибор вошел в статус обновления!"),
        QT_TRANSLATE_NOOP("TMscomm_global", "неверный номер программного модуля!"),
        QT_TRANSLATE_NOOP("TMscomm_global", "код ошибки записи!"),
        QT_TRANSLATE_NOOP("TMscomm_global", "неверный номер события!"),
    };
    // Codes 0-11 index the table; any other value, including the rest of the 0-255 range of
    // RecvBuf[7], gets the generic text.
    const char* tail = code >= 0 && code < static_cast<int>(std::size(kTexts))
                           ? kTexts[code]
                           : QT_TRANSLATE_NOOP("TMscomm_global", "код ошибки не может быть идентифицирован!");
    // QT_TRANSLATE_NOOP only marks the texts, so they are translated here at run time and joined
    // behind the translated prefix.
    return QCoreApplication::translate("TMscomm_global", "Получено <Сообщение об ошибке прибора>, ") +
           QCoreApplication::translate("TMscomm_global", tail);
}

void TMscomm_global::ShowDeviceError()
{
    const QString caption = QCoreApplication::translate("TMscomm_global", "Подсказка");
    // If a std::exception is thrown while building or showing the text, a second message box with
    // a fixed text is shown instead.
    try {
        ShowMessageBox(DeviceErrorText(RecvBuf[7]), caption, 0x30);
    } catch (const std::exception&) {
        ShowMessageBox(QCoreApplication::translate("TMscomm_global", "Получен сигнал прерывания"), caption,
                       0x30);
    }
}

bool TMscomm_global::IsSerialPort(const QString& name)
{
    const int number = qv::comNumberFromName(name);
    // A COM number maps to its device path, and a name starting with '/' is used as the path
    // itself. Any other name gives an empty path and false without probing.
    const QString path =
        number > 0 ? qv::devicePathOfCom(number) : (name.startsWith(QLatin1Char('/')) ? name : QString());
    return !path.isEmpty() && qv::probeSerialDevice(path);
}

bool TMscomm_global::OpenPort(qv::SerialPort& port)
{
    if (port.open())
        return true;
    qCWarning(lcLink) << "cannot open serial port:" << port.lastError();
    ShowMessageBox(QCoreApplication::translate("TMscomm_global", "Не удалось открыть COM порт!"),
                   QCoreApplication::translate("TMscomm_global", "Подсказка"), 0x2040);
    return false;
}

void TMscomm_global::SetVersionInfo(std::uint8_t version)
{
    Ttest_machine_inf.MachineType = MachineType;
    // Splits the value decimally, so 23 gives "2.3" and 5 gives "0.5".
    Ttest_machine_inf.SoftwareVer = QStringLiteral("%1.%2").arg(version / 10).arg(version % 10);
    Ttest_machine_inf.HardwareVer = QStringLiteral("0");
    ByteOrder = 2;
}

std::uint8_t TMscomm_global::Sum8(const std::uint8_t* bytes, std::size_t from, std::size_t to)
{
    unsigned sum = 0;
    // The range includes to, and the cast keeps the sum mod 256.
    for (std::size_t i = from; i <= to; ++i)
        sum += bytes[i];
    return static_cast<std::uint8_t>(sum);
}

void TMscomm_global::SetChecksum(std::uint8_t* frame, std::size_t length)
{
    // Slot L - 2 takes the sum of bytes 1 through L - 3, which is 1 through 5 + N.
    frame[length - 2] = Sum8(frame, 1, length - 3);
}

void TMscomm_global::SplitNibbles(const std::uint8_t* frame, std::size_t length, std::uint8_t* out)
{
    out[0] = frame[0];
    out[1] = frame[1];
    // Bytes 2 through L - 2 become pairs at out[2] through out[2L - 5], and out[2L - 4] then takes
    // FE, giving 2L - 3 bytes.
    for (std::size_t k = 2; k <= length - 2; ++k) {
        out[2 + 2 * (k - 2)] = frame[k] >> 4;
        out[3 + 2 * (k - 2)] = frame[k] & 0x0F;
    }
    out[2 * length - 4] = kEnd;
}

std::size_t TMscomm_global::PackNibbles(std::uint8_t* buffer, std::size_t rawLength)
{
    // Fewer than 3 bytes cannot hold the two plain bytes and the end byte.
    if (rawLength < 3)
        return 0;
    const std::size_t n = (rawLength - 3) / 2;
    // Write index 2 + j never passes read index 2 + 2j, so no pair is overwritten before it is
    // read; only the low nibble of each second byte is kept.
    for (std::size_t j = 0; j < n; ++j)
        buffer[2 + j] = static_cast<std::uint8_t>((buffer[2 + 2 * j] << 4) | (buffer[3 + 2 * j] & 0x0F));
    buffer[2 + n] = kEnd;
    // A raw frame of 2L - 3 bytes gives L; with an even raw count the division drops the odd byte,
    // so 18 bytes still give 10.
    return n + 3;
}

QByteArray TMscomm_global::BytesToText(const std::uint8_t* bytes, std::size_t count)
{
    // QByteArray copies the bytes into its own storage.
    return QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(count));
}
