#pragma once
// What crossed the link during an upload, and what it costs: the TCP
// exchanges worked out from the areas an upload filled (for the yardstick
// that sends the same bytes over a loopback socket), and the serial upload's
// bytes, their transfer and the waits its own protocol imposed, read from the
// bytes a pseudo-terminal cable carried and when it carried them.
#include "pty_cable.h"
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

// A serial upload's accounting: bytes in both directions, how long they took
// to cross, and the waits of the upload's state machine that ran. A piece is
// taken as soon as its frame is whole, so its wait is its own transfer; only
// a piece still incomplete kGatherMs after its first byte costs a wait.
struct SerialAccount {
    long bytes = 0;
    int pieces = 0;        // record and event piece replies
    int recordPieces = 0;  // of them, replies to command 33
    long pieceBytes = 0;   // bytes of those piece replies
    int givenUp = 0;       // pieces still incomplete kGatherMs after their first byte
    double transferMs = 0; // every frame's first byte to its end byte on the cable (pieces given up aside)
    int pauses = 0;        // the pause before the event stage
    int resends = 0;       // requests sent again after a reply time-out
    double timeoutsMs = 0; // the time-outs that expired before those resends
    // What the bytes would take on a 19,200-baud line (10 bits a byte).
    double WireMs() const { return WireMs(bytes); }
    double PieceWireMs() const { return WireMs(pieceBytes); }
    static double WireMs(long n) { return n * 10.0 / 19200.0 * 1e3; }
    // The protocol's own waits, beyond the bytes' transfer.
    double WaitsMs() const
    {
        return givenUp * double{kGatherMs} + pauses * double{kEventStagePauseMs} + timeoutsMs;
    }
};
// From the bytes the PC sent and the bytes the instrument sent (framed), with
// the times the cable read them.
SerialAccount AccountSerial(const QByteArray& requests, const std::vector<e2e::PtyCable::Read>& requestReads,
                            const QByteArray& replies, const std::vector<e2e::PtyCable::Read>& replyReads);

} // namespace bench
