#pragma once
// The serial framed protocol of the desktop program. Every request and reply is
// one frame:
//
//   0 FD | 1 FF | 2-3 reserved | 4-5 N (big-endian) | 6 command | 7.. data (N-1)
//   | 6+N checksum (sum of bytes 1..5+N, mod 256) | 7+N FE
//
// On the wire bytes 0 and 1 go as they are, every byte from 2 through the
// checksum as two bytes (high nibble, low nibble), then the single end byte FE,
// so FD and FE never occur inside a frame.
//
// All operations work on the shared frame buffers of link_globals.h, so only one
// exchange may be in progress in the whole program. Windows with a serial port
// call these through an empty subclass of their own (TMSComm_main, ...).
#include "link_globals.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace qv {
class SerialPort;
}

class TMscomm_global
{
  public:
    // Copies the canned request frame of the code into SendBuf and sets FrameLen.
    // An unknown code shows "Неправильная команда!" and leaves both as they were.
    static bool LoadCommand(int code);
    // Sets bytes 2-3 to 0, the checksum, and builds WireBuf/WireLen/WireText.
    // False (and nothing to send) when FrameLen is outside what the buffers hold.
    static bool EncodeFrame();
    static bool PrepareCommand(int code);
    // LoadCommand, SendBuf[7] := SendBuf[8] := value, EncodeFrame.
    static bool PrepareCommandWithParams(int code, std::uint8_t value);

    // The receive step of a window's receive event: reads everything waiting on
    // the port. True when a frame (or the boot answer 'U' at RecvBuf[0]) is in RecvBuf.
    static bool ReadFrame(qv::SerialPort& port);
    // ReadFrame on bytes already read from the port.
    static bool ReceiveBytes(const QByteArray& bytes);

    enum class RawStatus { Incomplete, Complete, Discarded };
    // Collects one read into RawBuf: a read that begins with FD starts a new frame;
    // Complete when the last byte held is FE. A frame that would exceed RawBuf is
    // dropped whole (its bytes up to its FE are skipped) and reported once it ends
    // as Discarded.
    static RawStatus AppendRaw(const QByteArray& bytes);

    // Copies count raw bytes into RecvBuf and joins the nibble pairs; RecvLen :=
    // (count - 3) / 2 + 3. A raw frame shorter than 5 bytes or longer than the
    // buffer gives RecvLen 0 (no valid frame).
    static void UnpackFrame(const std::uint8_t* raw, std::size_t count);
    // True when the frame starts with FD, its N fits the length and the checksum matches.
    static bool CheckFrame(const std::uint8_t* frame, std::size_t length);
    // CheckFrame on RecvBuf and RecvLen.
    static bool CheckFrame();
    // What is wrong with a frame (empty when CheckFrame would pass).
    static QString FrameProblem(const std::uint8_t* frame, std::size_t length);
    // Why the last raw frame was dropped (empty when none was).
    static QString LastReceiveProblem();
    // Forgets any partly received frame.
    static void ResetReceive();

    // The instrument's error text for a refusal code (RecvBuf[7] of a command-1 reply).
    static QString DeviceErrorText(int code);
    // Shows the text of the error code at RecvBuf[7].
    static void ShowDeviceError();

    // True when the named port ("COM3", or a device path) is a serial line that opens.
    static bool IsSerialPort(const QString& name);
    // Opens the port when closed; on failure shows "Не удалось открыть COM порт!".
    static bool OpenPort(qv::SerialPort& port);

    // Version reply: software version (v div 10).(v mod 10), hardware "0", ByteOrder 2.
    static void SetVersionInfo(std::uint8_t version);

    // The building blocks of the codec.
    static std::uint8_t Sum8(const std::uint8_t* bytes, std::size_t from, std::size_t to);
    static void SetChecksum(std::uint8_t* frame, std::size_t length);
    // Wire form of a frame of length L (L >= 4) into out, 2L - 3 bytes.
    static void SplitNibbles(const std::uint8_t* frame, std::size_t length, std::uint8_t* out);
    // Joins the nibble pairs of a raw frame of R bytes in place; returns the decoded length.
    static std::size_t PackNibbles(std::uint8_t* buffer, std::size_t rawLength);
    static QByteArray BytesToText(const std::uint8_t* bytes, std::size_t count);
};

// The byte form that a port's output takes; WireText already is one.
inline QByteArray StrToVarByteArray(const QByteArray& text)
{
    return text;
}
