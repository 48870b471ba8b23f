#pragma once
// What crossed the link during an upload, and what it costs: the TCP
// exchanges worked out from the areas an upload filled (for the yardstick
// that sends the same bytes over a loopback socket), and the serial upload's
// bytes and the waits its own protocol imposed, read from the bytes a
// pseudo-terminal cable carried.
#include "u_upload_areas.h"
#include "u_upload_serial.h"

#include <QByteArray>

#include <cstddef>
#include <vector>

namespace bench {

inline constexpr int kGatherMs = TSerialUpload::kGatherMs;
inline constexpr int kEventStagePauseMs = 100;

// One request of the PC and the instrument's reply, in bytes on the wire.
struct Exchange {
    int request = 0;
    int reply = 0;
};

// The exchanges of a network upload from a model-34 instrument that filled
// the areas: identify, version and count; each record in pieces; each
// record's event data in pieces; the goodbye.
std::vector<Exchange> NetExchanges(const struct UploadedSlots& areas);
long Bytes(const std::vector<Exchange>& exchanges);

// Sends the exchanges over a loopback TCP connection, request then reply, to
// a thread that answers as the instrument would; the seconds it took, or a
// negative value when the socket failed.
double TimeLoopbackExchanges(const std::vector<Exchange>& exchanges);

// A serial upload's accounting: bytes in both directions, and the waits of
// the upload's state machine that ran.
struct SerialAccount {
    long bytes = 0;
    int gathers = 0;       // record and event pieces read after the fixed gather wait
    int recordPieces = 0;  // of them, replies to command 33
    long pieceBytes = 0;   // bytes of those piece replies
    int pauses = 0;        // the pause before the event stage
    int resends = 0;       // requests sent again after a reply time-out
    double timeoutsMs = 0; // the time-outs that expired before those resends
    double WireMs() const { return WireMs(bytes); }
    // The piece replies' own time on the wire, which each gather wait covers.
    double PieceWireMs() const { return WireMs(pieceBytes); }
    static double WireMs(long n) { return n * 10.0 / 19200.0 * 1e3; }
    double WaitsMs() const
    {
        return gathers * double{kGatherMs} + pauses * double{kEventStagePauseMs} + timeoutsMs;
    }
};
// From the bytes the PC sent and the bytes the instrument sent (framed).
SerialAccount AccountSerial(const QByteArray& requests, const QByteArray& replies);

} // namespace bench
