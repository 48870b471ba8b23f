#pragma once
// The event upload buffer: the closed periods of an event log as the PC reads
// them after a record. One entry per period, 10 to 30 bytes, little-endian:
//
//   0 marker (0xFE channel 1, 0xFC channel 2) | 1-6 end time: year mod 100,
//   month, day, hour, minute, second | 7 alarms: bit 0 SignalLoss, 1 AIS,
//   2 FrameLoss, 3 CRCMFrameLoss, 4 CASMFrameLoss, 5 PatternLoss, 6 RemoteAlarm,
//   7 RemoteMFAlarm | 8 alarms: bit 0 ClockSlip, 1 OctetLoss, 2 ClockLoss |
//   9 count mask: bit 0 FASError, 1 CRC4Error, 2 E_BitError, 3 CodeError,
//   4 BitError | 10.. one 32-bit count per set mask bit, in bit order.
//
// There is no header and no terminator; the transport carries the length.
#include <cstdint>

class CEventRecord;
class CEventRecordList;

inline constexpr int kEventEntryMaxSize = 30;

// Writes one entry at `out` (room for kEventEntryMaxSize bytes); returns its length.
int WriteEventEntry(const CEventRecord& record, std::uint8_t marker, std::uint8_t* out);

// Writes the entries of the records a walk visits (those before the first one
// with IsValid 0), stopping before fewer than kEventEntryMaxSize bytes of the
// capacity would remain, so that an entry is never cut. Returns the bytes written.
int SerializeEventRecords(const CEventRecordList& records, std::uint8_t marker, std::uint8_t* buffer,
                          int capacity);
