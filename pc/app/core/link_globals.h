#pragma once
// Link state shared by the whole desktop program: what instrument is connected
// and how, and the frame buffers of the serial link. Written by the connection,
// upload and instrument tool code, read everywhere.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

// Model code of the connected instrument (0 = none identified yet).
extern std::uint8_t MachineType;
// 0 none, 1 connected, 2 instrument in update mode.
extern int LinkState;
// OEM brand number from config.ini; filters Code_Def's model and brand rows.
extern std::int32_t OemFactoryNo;

// Dotted IP address of the instrument on the network link.
extern QString InstrumentIP;
// Protocol width from config.ini: 32 supported, 8 refused, anything else a configuration error.
extern int ProtocolType;
// Serial probe phase: 0 identify requests, 1 the single byte 'U'.
extern std::int8_t ComProbeState;
// COM port number being probed.
extern std::uint16_t ComScanIndex;
// Serial ports found in the current probe.
extern std::int16_t PortsFound;
// COM port on which the instrument answered; every serial window opens this one.
extern std::int16_t ComPortNo;
// 0 serial, 2 network.
extern std::int32_t ConnectType;
// An LPC2000 boot loader answered the connection probe with "Synchronized\r\n";
// the in-system programming window starts its own synchronisation from that.
extern bool BootLoaderSeen;

// Every frame buffer of the serial link holds this many bytes.
inline constexpr std::size_t kLinkBufferSize = 8192;
using LinkBuffer = std::array<std::uint8_t, kLinkBufferSize>;

// Request frame being built, its length, its wire form and that form's length.
extern LinkBuffer SendBuf;
extern std::int16_t FrameLen;
extern LinkBuffer WireBuf;
extern std::int16_t WireLen;
// The wire form of the last request, ready for the port or socket; resends use it unchanged.
extern QByteArray WireText;
// Raw received bytes of the frame being assembled.
extern LinkBuffer RawBuf;
extern std::uint16_t RawCount;
// Last decoded reply: 6 command, 7 status / model / error code / count, 8 model or
// piece, 9 last-piece flag, 10-11 data length (big-endian), 12 on data.
extern LinkBuffer RecvBuf;
// Raw length the reply was decoded from, and its decoded length (0: no valid frame).
extern std::uint16_t RecvRawLen;
extern std::int16_t RecvLen;
// Every byte of the serial reads since the caller last cleared it.
extern QByteArray RecvText;

// Byte order of uploaded record fields: 2 little-endian, anything else big-endian
// (for floats 1 also means little-endian).
extern std::uint8_t ByteOrder;

// The instrument whose records are being stored; parsers copy the versions into Master_Result.
struct TTestMachineInf {
    std::uint8_t MachineType = 0;
    QString SoftwareVer;
    QString HardwareVer;
};
extern TTestMachineInf Ttest_machine_inf;

// Back to the state at start-up: no instrument, no connection (the frame
// buffers are the codec's to reset).
void ResetLinkState();
