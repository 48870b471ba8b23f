/*
 * Defines the shared link globals with their start-up values; ResetLinkState later returns the
 * identification and connection fields to these same values.
 */
#include "link_globals.h"

std::uint8_t MachineType = 0;
int LinkState = 0;
std::int32_t OemFactoryNo = 0;

QString InstrumentIP;
int ProtocolType = 0;
std::int8_t ComProbeState = 0;
std::uint16_t ComScanIndex = 0;
std::int16_t PortsFound = 0;
std::int16_t ComPortNo = 0;
std::int32_t ConnectType = 0;
bool BootLoaderSeen = false;

LinkBuffer SendBuf{};
std::int16_t FrameLen = 0;
LinkBuffer WireBuf{};
std::int16_t WireLen = 0;
QByteArray WireText;
LinkBuffer RawBuf{};
std::uint16_t RawCount = 0;
LinkBuffer RecvBuf{};
std::uint16_t RecvRawLen = 0;
std::int16_t RecvLen = 0;
QByteArray RecvText;

std::uint8_t ByteOrder = 0;
TTestMachineInf Ttest_machine_inf;

// Only the instrument, connection and probe fields are cleared; the frame buffers, their lengths
// and the received texts keep whatever they last held.
void ResetLinkState()
{
    MachineType = 0;
    LinkState = 0;
    ProtocolType = 0;
    OemFactoryNo = 0;
    ComProbeState = 0;
    ComScanIndex = 0;
    PortsFound = 0;
    ComPortNo = 0;
    ConnectType = 0;
    BootLoaderSeen = false;
    InstrumentIP.clear();
    ByteOrder = 0;
    Ttest_machine_inf = {};
}
